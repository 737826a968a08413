/*
 * Drives DXF and PDF background plans through loading, cancelling and failing, and checks the
 * signals, log lines and files that result. Each test builds a plan under a root entity, attaches
 * its signal spies before calling load(), and then runs the event loop until the asynchronous
 * result arrives. The DXF tests choose a reader through a static directory setting and one row
 * sets up the shared projector, so cleanup() resets both between tests. The PDF tests write their
 * own input and keep project and upload in separate temporary directories.
 */
#include "libdxf/dxfworker.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/backgrounddxf.h"
#include "libscene3d/plans/backgroundimagepdf.h"
#include "testsupport/logcapture.h"

#include <Qt3DCore/QTransform>
#include <Qt3DRender/QCamera>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::DXF::DXFWorker;
using Tavrin::View3d::BackgroundDxf;
using Tavrin::View3d::BackgroundImagePdf;
using Tavrin::View3d::IBackgroundPlan;

namespace {

// Runs the generator script synchronously and returns the drawing's path, or an empty string when
// the script exits with an error, which the caller has to check. The file lives only as long as
// dir, so the caller must keep that object until the plan is done.
QString siteDrawing(const QTemporaryDir &dir)
{
    const QString dxf = dir.filePath(QStringLiteral("site.dxf"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(CORVANE_SOURCE_DIR "/tests/libdxf/makedrawing.py"), dxf,
                  dxf + QStringLiteral(".json")});
    python.waitForFinished(120000);
    return python.exitCode() == 0 ? dxf : QString();
}

} // namespace

class TestDrawingPlans : public QObject
{
    Q_OBJECT

private slots:
    // The reader ends each size answer with a silence of this length (2 s on the unit); it
    // answers from memory once the drawing is parsed.
    void initTestCase() { DXFWorker::setAnswerWaitMs(400); }
    // QtTest calls this after each data row, even when a failed QVERIFY has left the test function
    // early. Resets placed at the end of a test would be skipped in that case and its settings
    // would leak into the next one.
    void cleanup()
    {
        DXFWorker::setReaderDirectory(QString::fromLatin1(DXFWorker::defaultReaderDirectory()));
        Tavrin::View3d::GdalGeoProjector::instance()->deinit();
    }
    void drawingLandsAtTheViewCentre_data();
    void drawingLandsAtTheViewCentre();
    void drawingCancelled();
    void drawingCrossingTheCancelIsDropped();
    void drawingUnreadable();
    void pdfPlanFromAnUpload_data();
    void pdfPlanFromAnUpload();
    void pdfConverterWroteNoPicture();
};

void TestDrawingPlans::drawingLandsAtTheViewCentre_data()
{
    // Where the map set up the projector (0 for none) and the scene scale that gives.
    QTest::addColumn<double>("latitude");
    QTest::addColumn<float>("scale");
    QTest::newRow("no projector") << 0.0 << 1.0f;
    // Pseudo-Mercator stretches lengths by 1/cos(latitude). At 60 degrees that is a factor of 2,
    // so the scene scale is cos(60°) = 0.5.
    QTest::newRow("pseudo-Mercator at 60 degrees north") << 60.0 << 0.5f;
}

void TestDrawingPlans::drawingLandsAtTheViewCentre()
{
    QFETCH(double, latitude);
    QFETCH(float, scale);
    if (latitude != 0)
        Tavrin::View3d::GdalGeoProjector::instance()->initFromMap(latitude, 10, 0);
    QTemporaryDir dir;
    const QString dxf = siteDrawing(dir);
    QVERIFY(!dxf.isEmpty());
    DXFWorker::setReaderDirectory(QStringLiteral(TRACEWELL_DIR));
    Qt3DCore::QEntity root;
    Qt3DRender::QCamera camera(&root);
    camera.setViewCenter(QVector3D(10, 0, 20));
    BackgroundDxf plan(dxf, &root, &camera);
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan.load();
    QVERIFY(finished.wait(120000));
    QVERIFY(plan.isReady());
    QVERIFY(plan.isEnabled());
    QCOMPARE(plan.fullPath(), dxf);
    // In the ground plane the crop offset cancels out: a drawing point q lands on the view
    // centre plus q times the projector's scale in x and z.
    const QMatrix4x4 m = plan.transform()->matrix() * plan.drawingTransform()->matrix();
    const QVector3D offset = plan.drawing()->property("dxfCropOffset").value<QVector3D>();
    // A null offset would let the position checks below pass without showing that anything cancels
    // out.
    QVERIFY(!offset.isNull());
    for (const QVector3D &q : {QVector3D(0, 0, 0), QVector3D(2, 0, 4)}) {
        // The matrix product applies drawingTransform() first and transform() second. The origin
        // tests the translation alone, the second point the scale too: with scale 0.5, (2, 0, 4)
        // must land at x = 10 + 1 = 11 and z = 20 + 2 = 22. Height is left unchecked.
        const QVector3D landed = m.map(q);
        QVERIFY(qAbs(landed.x() - (10 + scale * q.x())) < 1e-3f);
        QVERIFY(qAbs(landed.z() - (20 + scale * q.z())) < 1e-3f);
    }
}

void TestDrawingPlans::drawingCancelled()
{
    // A reader that never finishes parsing.
    QTemporaryDir readerDir;
    // The link gives the fake reader the file name Tracewell inside a private directory, next to
    // the behaviour and request files used below.
    QFile::link(QStringLiteral(FAKE_READER), readerDir.filePath(QStringLiteral("Tracewell")));
    QFile behaviour(readerDir.filePath(QStringLiteral("behaviour.json")));
    QVERIFY(behaviour.open(QIODevice::WriteOnly));
    behaviour.write(R"({"answers": {"begin": [{"text": "Data ready", "pause": 40}]}})");
    behaviour.close();
    DXFWorker::setReaderDirectory(readerDir.path());

    LogCapture log;
    Qt3DCore::QEntity root;
    BackgroundDxf plan(QStringLiteral("/plans/site.dxf"), &root, nullptr);
    QSignalSpy cancelled(&plan, &IBackgroundPlan::backgroundLoadingWasCancelled);
    QSignalSpy corrupted(&plan, &IBackgroundPlan::fileCorrupted);
    plan.load();
    // Waiting for the request file ensures that the reader is already at work, so the cancel hits
    // a running load and not one still starting.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(readerDir.filePath("requests.txt")); },
                            20000));
    plan.cancelFileLoading();
    // No event loop runs between the cancel and this check, so the signal has to be emitted from
    // within cancelFileLoading() itself.
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(QTest::qWaitFor([&] { return plan.children().isEmpty() || !plan.isReady(); }, 100));
    // The empty result after the cancel is swallowed.
    QTest::qWait(3000);
    // The wait kept the event loop running, so a late worker result would have been delivered and
    // would show up in these counts.
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(corrupted.size(), 0);
    QVERIFY(log.texts("[Log][error  ]", "Tavrin::DXF_3d").isEmpty());
    // Cancelling a plan that is already cancelled must not emit the signal a second time.
    plan.cancelFileLoading();
    QCOMPARE(cancelled.size(), 1);
}

// The reader's drawing may already be on its way when the operator cancels: the plan told the
// cancellation, so it shows nothing and reports no finished load.
void TestDrawingPlans::drawingCrossingTheCancelIsDropped()
{
    QTemporaryDir readerDir;
    QFile::link(QStringLiteral(FAKE_READER), readerDir.filePath(QStringLiteral("Tracewell")));
    QFile behaviour(readerDir.filePath(QStringLiteral("behaviour.json")));
    QVERIFY(behaviour.open(QIODevice::WriteOnly));
    behaviour.write(R"({"answers": {"begin": [{"text": "Data ready", "pause": 40}]}})");
    behaviour.close();
    DXFWorker::setReaderDirectory(readerDir.path());

    Qt3DCore::QEntity root;
    BackgroundDxf plan(QStringLiteral("/plans/site.dxf"), &root, nullptr);
    QSignalSpy cancelled(&plan, &IBackgroundPlan::backgroundLoadingWasCancelled);
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan.load();
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(readerDir.filePath("requests.txt")); },
                            20000));
    plan.cancelFileLoading();
    QCOMPARE(cancelled.size(), 1);
    // The drawing the worker had handed over before the cancel reached it.
    QPointer<Qt3DCore::QEntity> drawing = new Qt3DCore::QEntity;
    // Calling the handler directly fixes the order, cancel first and drawing second, which real
    // timing could not give reliably.
    plan.onLoadingFinished(drawing);
    // QPointer turns null when its object is destroyed. The plan therefore owns the entity passed
    // in, even one it drops, and must delete it before returning; a deleteLater() would still be
    // pending here.
    QVERIFY(!drawing);
    QCOMPARE(finished.size(), 0);
    QVERIFY(!plan.isReady());
    QVERIFY(!plan.isEnabled());
    QVERIFY(plan.fullPath().isEmpty());
    // Gives a finished signal sent through the event queue time to arrive.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 0);
}

void TestDrawingPlans::drawingUnreadable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.dxf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no drawing\n");
    // Closing flushes the text to disk before the reader opens the file.
    file.close();
    DXFWorker::setReaderDirectory(QStringLiteral(TRACEWELL_DIR));
    LogCapture log;
    Qt3DCore::QEntity root;
    BackgroundDxf plan(path, &root, nullptr);
    QSignalSpy corrupted(&plan, &IBackgroundPlan::fileCorrupted);
    plan.load();
    QVERIFY(corrupted.wait(60000));
    QCOMPARE(corrupted.first().at(0).value<Tavrin::Base::CErrorCode>().errorCode(), 0x150101u);
    // Comparing the whole list demands exactly one error line, so a duplicate report fails too.
    QCOMPARE(log.texts("[Log][error  ]", "Tavrin::DXF_3d"),
             QStringList{"Failed to load image from path: " + path});
    QVERIFY(!plan.isEnabled());
}

void TestDrawingPlans::pdfPlanFromAnUpload_data()
{
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<QSize>("pixels");
    // A point is 1/72 inch, so 360 x 180 points are 5 x 2.5 inches, or 400 x 200 pixels at 80 dots
    // per inch. The larger page measures 200 x 100 inches; its picture is held to 4048 pixels on
    // the long side and keeps the 2:1 shape.
    QTest::newRow("ordinary page") << QSizeF(360, 180) << QSize(400, 200);
    // At 80 dots per inch 16,000 x 8,000 pixels, which the plan would refuse as too large.
    QTest::newRow("200-inch page") << QSizeF(14400, 7200) << QSize(4048, 2024);
}

void TestDrawingPlans::pdfPlanFromAnUpload()
{
    QFETCH(QSizeF, points);
    QFETCH(QSize, pixels);
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath(QStringLiteral("Misc/Docu")));
    QTemporaryDir upload;
    // The space and the upper-case extension are deliberate: the name must survive conversion,
    // with .PDF replaced by .png.
    const QString pdf = upload.filePath(QStringLiteral("Lage Plan.PDF"));
    {
        // The inner scope destroys the painter and then the writer, which completes the PDF before
        // the plan reads it. The page size is set before painting starts so that it applies to the
        // first page.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(points, QPageSize::Point));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::red);
    }
    Qt3DCore::QEntity root;
    Qt3DRender::QCamera camera(&root);
    BackgroundImagePdf plan(pdf, project.path() + QLatin1Char('/'), &root, &camera);
    plan.setRemovesSourceWhenConverted(true);
    QSignalSpy finished(&plan, &IBackgroundPlan::backgroundLoadingFinished);
    plan.load();
    QVERIFY(finished.wait(60000));
    const QString png = project.path() + QStringLiteral("/Misc/Docu/Lage Plan.png");
    QCOMPARE(plan.fullPath(), png);
    QCOMPARE(QImageReader(png).size(), pixels);
    // Both rows expect the same plane, since its size follows the 2:1 shape and not the pixel
    // count.
    QCOMPARE(plan.planeSize(), QSizeF(100, 50));
    QVERIFY(!QFile::exists(pdf));
}

// The converter ends normally but leaves no picture: the plan reports a corrupted file with the
// image plans' code, warns once, and tells no cancellation; the upload stays.
void TestDrawingPlans::pdfConverterWroteNoPicture()
{
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath(QStringLiteral("Misc/Docu")));
    QTemporaryDir upload;
    const QString pdf = upload.filePath(QStringLiteral("plan.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::red);
    }
    QTemporaryDir bin;
    // This script takes the converter's name, and its directory goes to the front of PATH, so a
    // lookup by name finds it before an installed pdftoppm.
    QFile wrapper(bin.filePath(QStringLiteral("pdftoppm")));
    QVERIFY(wrapper.open(QIODevice::WriteOnly));
    wrapper.write("#!/bin/sh\nexit 0\n");
    wrapper.close();
    wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + oldPath);

    LogCapture log;
    Qt3DCore::QEntity root;
    Qt3DRender::QCamera camera(&root);
    BackgroundImagePdf plan(pdf, project.path() + QLatin1Char('/'), &root, &camera);
    plan.setRemovesSourceWhenConverted(true);
    QSignalSpy corrupted(&plan, &IBackgroundPlan::fileCorrupted);
    QSignalSpy cancelled(&plan, &IBackgroundPlan::backgroundLoadingWasCancelled);
    QSignalSpy problem(&plan, &IBackgroundPlan::pdfConverterProblem);
    plan.load();
    // The result is stored and PATH restored before QVERIFY, because a failing QVERIFY returns at
    // once and would leave the changed PATH to later tests.
    const bool reported = corrupted.wait(60000);
    qputenv("PATH", oldPath);
    QVERIFY(reported);
    QCOMPARE(corrupted.first().at(0).value<Tavrin::Base::CErrorCode>().errorCode(), 0x150201u);
    const QString png = project.path() + QStringLiteral("/Misc/Docu/plan.png");
    QCOMPARE(log.texts("[Log][warning]", QStringLiteral("Tavrin::BackgroundImagePdf")),
             QStringList{QStringLiteral("Failed to load image from path: ") + png});
    // The queued release after the failure tells nothing either.
    QCoreApplication::processEvents();
    // A second pass delivers events that were queued during the first.
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.size(), 0);
    QCOMPARE(problem.size(), 0);
    QVERIFY(!plan.isEnabled());
    QVERIFY(plan.fullPath().isEmpty());
    // Removal was requested, yet the source may go only after a picture has been produced.
    QVERIFY(QFile::exists(pdf));
}

// The Q_OBJECT class is defined in this .cpp, so the moc file has to be included here for its
// meta-object code to be built.
QTEST_MAIN(TestDrawingPlans)
#include "tst_drawingplans.moc"
