/*
 * Checks a picture file that is laid into the 3D scene as a background plane: its size and place,
 * the refusal of files that are too large or damaged, and the painting into its texture. Most
 * tests write a picture to a temporary folder, build a plan under a root entity, connect their
 * spies and only then call load(). The result comes later through the event loop, as a finished
 * signal or as a cancellation with its reason. The map projector is shared by the whole process
 * and its scale changes the plane's size, so it is reset between tests.
 */
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/backgroundimage.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/sceneroot.h"
#include "libscene3d/scene/selectionawareness.h"
#include "testsupport/logcapture.h"

#include <Qt3DRender/QCamera>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::View3d::BackgroundImage;
using Tavrin::View3d::IBackgroundPlan;
using Tavrin::View3d::SizeInfo;

class TestImagePlan : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test method and each data row, so the scale of the 60 degree row does not
    // reach the tests that expect scale 1.
    void cleanup() { Tavrin::View3d::GdalGeoProjector::instance()->deinit(); }
    void planeOfThePicture_data();
    void planeOfThePicture();
    void withoutACameraUnderTheLowestManhole();
    void tooLarge();
    void missingFile();
    void cutPictureThenAWholeOne();
    void turnedPicture();
    void pictureIsPaintedIntoTheTexture_data();
    void pictureIsPaintedIntoTheTexture();
};

void TestImagePlan::planeOfThePicture_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSizeF>("plane");
    QTest::addColumn<QVector3D>("reference");
    // Where the map set up the projector; 0 for none (scale 1).
    QTest::addColumn<double>("latitude");
    // The longer side becomes 100 units at scale 1 and the other keeps the picture's ratio: 2000 x
    // 1000 gives 100 x 50. The reference is half the width in x and minus half the height in z, so
    // (50, 0, -25).
    QTest::newRow("wide") << QSize(2000, 1000) << QSizeF(100, 50) << QVector3D(50, 0, -25) << 0.0;
    QTest::newRow("high") << QSize(1000, 2000) << QSizeF(50, 100) << QVector3D(25, 0, -50) << 0.0;
    // The limit itself is still accepted: 4048 pixels a side load here, while tooLarge() expects
    // 4049 to be refused.
    QTest::newRow("largest") << QSize(4048, 4048) << QSizeF(100, 100) << QVector3D(50, 0, -50)
                             << 0.0;
    // Pseudo-Mercator at 60 degrees north: the scene scale is cos 60 = 0.5.
    QTest::newRow("wide, scale 0.5")
            << QSize(2000, 1000) << QSizeF(50, 25) << QVector3D(25, 0, -12.5f) << 60.0;
}

void TestImagePlan::planeOfThePicture()
{
    QFETCH(QSize, pixels);
    QFETCH(QSizeF, plane);
    QFETCH(QVector3D, reference);
    QFETCH(double, latitude);
    if (latitude != 0) {
        auto *projector = Tavrin::View3d::GdalGeoProjector::instance();
        // Set up before the plan is built and loaded, so that the plane is sized with this scale.
        projector->initFromMap(latitude, 10, 0);
        QVERIFY(projector->initialized());
        QVERIFY(qAbs(projector->scale() - 0.5) < 1e-9);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path));

    Qt3DCore::QEntity root;
    // A child of root although both are on the stack. Declared after root, the camera is destroyed
    // first and leaves root's children; in the other order root would delete a stack object.
    Qt3DRender::QCamera camera(&root);
    camera.setViewCenter(QVector3D(12, 0, -7));
    BackgroundImage plan(path, &root, &camera);
    QVERIFY(!plan.isEnabled());
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    QSignalSpy cancelled(&plan, &IBackgroundPlan::backgroundLoadingWasCancelled);
    // Before load() there is no picture to export. Afterwards the export has the file's own pixel
    // size, not the size of the plane.
    QVERIFY(plan.loadImageForExport().isNull());
    plan.load();
    // wait() returns true only for a signal that arrives while it waits, so the result must come
    // after load() has returned. The 60 seconds are an upper limit, not a delay.
    QVERIFY(finished.wait(60000));
    QCOMPARE(cancelled.size(), 0);
    QVERIFY(plan.isEnabled());
    QCOMPARE(plan.fullPath(), path);
    QCOMPARE(plan.planeSize(), plane);
    QCOMPARE(plan.getAdditionalTranslationCorrect(), reference);
    // With a camera given, the plan is placed at the camera's view centre.
    QCOMPARE(plan.position(), QVector3D(12, 0, -7));
    QCOMPARE(plan.loadImageForExport().size(), pixels);
}

// Loaded while no camera places it, the plan lies at the lowest manhole's height, not at 0.
void TestImagePlan::withoutACameraUnderTheLowestManhole()
{
    using Tavrin::View3d::LowestManholeTracker;
    using Tavrin::View3d::Node;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path));

    Tavrin::View3d::SceneRoot root;
    // A manhole of the scene, 3 m deep, its cover 0.5 m up.
    auto *deep = new Node(nullptr, QStringLiteral("deep"));
    deep->setPosition(QVector3D(0, 0.5f, 0), 8);
    // From here root owns the node and deletes it, so the test does not.
    deep->setParent(&root);
    deep->setDepth(3);
    // The lowest point is the node's height less its depth: 0.5 - 3 = -2.5. It is checked before
    // the plan is built, so a failure here points to the tracker and not to the plan.
    QCOMPARE(LowestManholeTracker::instance()->getCurrentLowestY(), -2.5f);
    BackgroundImage plan(path, &root, nullptr);
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan.load();
    QVERIFY(finished.wait(60000));
    QCOMPARE(plan.position().y(), -2.5f);
}

void TestImagePlan::tooLarge()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.png"));
    // One pixel too wide but only 10 high: a single side past the limit is enough, however small
    // the picture is as a whole.
    QImage image(4049, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QVERIFY(image.save(path));

    Qt3DCore::QEntity root;
    BackgroundImage plan(path, &root, nullptr);
    QSignalSpy tooLarge(&plan, &IBackgroundPlan::fileTooLarge);
    QSignalSpy cancelled(&plan, &IBackgroundPlan::backgroundLoadingWasCancelled);
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan.load();
    QVERIFY(cancelled.wait(60000));
    // The test waits for the cancellation and then counts the reason, so the reason must have been
    // signalled by then.
    QCOMPARE(tooLarge.size(), 1);
    SizeInfo expected;
    expected.currentWidth = 4049;
    expected.currentHeight = 10;
    // Four bytes per pixel of the decoded picture: 4049 * 10 * 4 = 161960. It is not the size of
    // the file on disk.
    expected.currentSize = 161960;
    QCOMPARE(tooLarge.first().at(0).value<SizeInfo>(), expected);
    // Keeps the event loop running a little longer, so that a finished signal arriving after the
    // cancellation would be caught.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 0);
    QVERIFY(!plan.isEnabled());
    QCOMPARE(plan.fullPath(), QString());
}

// A file that cannot be opened is reported like a damaged one: the same signal and error code as
// in cutPictureThenAWholeOne(), and a single log line with the path.
void TestImagePlan::missingFile()
{
    LogCapture log;
    Qt3DCore::QEntity root;
    BackgroundImage plan(QStringLiteral("/nonexistent/plan.png"), &root, nullptr);
    QSignalSpy corrupted(&plan, &IBackgroundPlan::fileCorrupted);
    QSignalSpy cancelled(&plan, &IBackgroundPlan::backgroundLoadingWasCancelled);
    plan.load();
    QVERIFY(cancelled.wait(60000));
    QCOMPARE(corrupted.size(), 1);
    QCOMPARE(corrupted.first().at(0).value<Tavrin::Base::CErrorCode>().errorCode(), 0x150201u);
    QCOMPARE(log.texts("[Log][error  ]", "Tavrin::BackgroundImage"),
             QStringList{"Failed to load image from path: /nonexistent/plan.png"});
}

void TestImagePlan::cutPictureThenAWholeOne()
{
    QTemporaryDir dir;
    QImage image(800, 600, QImage::Format_RGB32);
    // Varied pixels give the JPEG plenty of image data, so half of the file still reaches well
    // beyond its headers.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x * y) & 0xff));
    }
    const QString whole = dir.filePath(QStringLiteral("whole.jpg"));
    QVERIFY(image.save(whole));
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    QVERIFY(QFile::copy(whole, cut));
    QFile file(cut);
    // The headers stay whole and still give a valid size, but the image data ends early. A decoder
    // may return a partly filled picture for such a file, and the plan has to refuse it.
    QVERIFY(file.resize(file.size() / 2));

    LogCapture log;
    Qt3DCore::QEntity root;
    BackgroundImage refused(cut, &root, nullptr);
    QSignalSpy corrupted(&refused, &IBackgroundPlan::fileCorrupted);
    QSignalSpy cancelled(&refused, &IBackgroundPlan::backgroundLoadingWasCancelled);
    refused.load();
    QVERIFY(cancelled.wait(60000));
    QCOMPARE(corrupted.size(), 1);
    QCOMPARE(corrupted.first().at(0).value<Tavrin::Base::CErrorCode>().errorCode(), 0x150201u);
    QCOMPARE(log.texts("[Log][error  ]", "Tavrin::BackgroundImage"),
             QStringList{"Failed to load image from path: " + cut});
    QVERIFY(!refused.isEnabled());
    QCOMPARE(refused.fullPath(), QString());

    // The next plan, a whole picture, loads as ever.
    BackgroundImage plan(whole, &root, nullptr);
    // The refused plan still exists under the same root, so its failed load must not hold up this
    // one.
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan.load();
    QVERIFY(finished.wait(60000));
    QVERIFY(plan.isEnabled());
    QCOMPARE(plan.fullPath(), whole);
}

// Needs no load(), so the path does not have to exist. map() treats the vector as a point, so a
// shift in the matrix would show up here as well as a wrong turn or scale.
void TestImagePlan::turnedPicture()
{
    Qt3DCore::QEntity root;
    BackgroundImage plan(QStringLiteral("/x.png"), &root, nullptr);
    QCOMPARE(plan.fullTransformMatrix().map(QVector3D(1, 0, 0)), QVector3D(-1, 0, 0));
}

void TestImagePlan::pictureIsPaintedIntoTheTexture_data()
{
    QTest::addColumn<QSize>("pixels");
    // Qt's painted texture starts at 256 x 256 and paints on a change of size only.
    QTest::newRow("the texture's first size") << QSize(256, 256);
    QTest::newRow("another size") << QSize(300, 200);
}

void TestImagePlan::pictureIsPaintedIntoTheTexture()
{
    QFETCH(QSize, pixels);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path));

    Qt3DCore::QEntity root;
    BackgroundImage plan(path, &root, nullptr);
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan.load();
    QVERIFY(finished.wait(60000));
    const auto textures = plan.findChildren<Tavrin::View3d::PaintedTextureImage *>();
    // Checked before first() is used, which needs a list that is not empty.
    QCOMPARE(textures.size(), 1);
    QCOMPARE(textures.first()->size(), pixels);
    // The picture is let go once painted: one still held never reached the texture.
    QVERIFY(!textures.first()->holdsImage());
}

QTEST_MAIN(TestImagePlan)
#include "tst_imageplan.moc"
