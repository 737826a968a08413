// The ground grid and the arrow handles drawn by Qt 3D with Mesa's software OpenGL under an X
// server of the test's own: the grid's black lines appear and go with the grid switch, the
// arrow models load and are drawn on top, and a click on an arrow selects its axis.
#include "libscene3d/interaction/axisarrows.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/gridplane.h"
#include "libscene3d/scene/sceneroot.h"
#include "renderedframes.h"

#include <QSignalSpy>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QForwardRenderer>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QMesh>
#include <Qt3DRender/QPickingSettings>
#include <Qt3DRender/QRenderCapture>
#include <Qt3DRender/QRenderSettings>
#include <QtTest>

#include <functional>

using namespace Tavrin::View3d;
using RenderedFrames::countIn;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Runs of dark pixels along one row: one per grid line crossing it.
int darkRuns(const QImage &image, int row)
{
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, row);
        const bool dark = c.red() < 90 && c.green() < 90 && c.blue() < 90;
        if (dark && !inside)
            ++runs;
        inside = dark;
    }
    return runs;
}

} // namespace

class TestRenderedGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gridAndArrowsAreDrawn();

private:
    QImage capture(Qt3DRender::QRenderCapture *capture, const std::function<bool(QImage)> &done);
};

void TestRenderedGrid::initTestCase()
{
    RenderedFrames::collectShaderWarnings();
}

// Frames until one satisfies the test or the attempts run out; the last one in any case.
QImage TestRenderedGrid::capture(Qt3DRender::QRenderCapture *capture,
                                 const std::function<bool(QImage)> &done)
{
    QImage frame;
    for (int attempt = 0; attempt < 20; ++attempt) {
        Qt3DRender::QRenderCaptureReply *reply = capture->requestCapture();
        if (!QTest::qWaitFor([reply] { return reply->isComplete(); }, 20000)) {
            delete reply;
            break;
        }
        frame = reply->image().convertToFormat(QImage::Format_RGB32);
        delete reply;
        if (done(frame))
            break;
        QTest::qWait(300);
    }
    return frame;
}

void TestRenderedGrid::gridAndArrowsAreDrawn()
{
    Qt3DExtras::Qt3DWindow window;
    window.resize(kWidth, kHeight);
    window.renderSettings()->pickingSettings()->setPickMethod(
            Qt3DRender::QPickingSettings::TrianglePicking);
    auto *root = new SceneRoot;
    Qt3DRender::QCamera *camera = window.camera();
    camera->lens()->setPerspectiveProjection(45.0f, float(kWidth) / kHeight, 0.1f, 1000.0f);
    // The QML camera's factor between its distance and the grid's.
    camera->setProperty("viewVectorLenToFovScale", 1.0f);
    root->setCamera(camera);
    root->setSceneWidth(kWidth);
    root->setSceneHeight(kHeight);
    // Straight down from 10 m: +z is up on the screen, +x to the left.
    camera->setUpVector(QVector3D(0, 0, 1));
    camera->setPosition(QVector3D(0.3f, 10, 0.2f));
    camera->setViewCenter(QVector3D(0.3f, 0, 0.2f));
    GridPlane *grid = root->gridPlane();
    QCOMPARE(grid->squareSize(), 10.0f);
    // Lines every metre, snapped to whole metres.
    QVERIFY(grid->position().length() < 1e-5f);
    auto *forward = qobject_cast<Qt3DExtras::QForwardRenderer *>(window.activeFrameGraph());
    QVERIFY(forward);
    forward->setClearColor(QColor(194, 194, 194));
    auto *renderCapture = new Qt3DRender::QRenderCapture;
    forward->setParent(renderCapture);
    window.setActiveFrameGraph(renderCapture);

    // Flat handles along x at the origin, and a tripod lower down the screen.
    auto *arrows = new AxisControlArrows(root, QVector3D(0, 1, 0), QVector3D(2, 0, 0), 0.5f);
    QSignalSpy selected(arrows, &AxisControlArrows::controlAxisSelected);
    CoordArrows *tripod = CoordArrows::create(root, QStringLiteral("test"));
    tripod->moveTo(QVector3D(0.3f, 0, -2.8f));

    window.setRootEntity(root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QList<Qt3DRender::QMesh *> meshes = arrows->findChildren<Qt3DRender::QMesh *>();
    meshes << tripod->findChildren<Qt3DRender::QMesh *>();
    QCOMPARE(meshes.size(), 5);
    for (Qt3DRender::QMesh *mesh : meshes)
        QTRY_COMPARE_WITH_TIMEOUT(mesh->status(), Qt3DRender::QMesh::Ready, 30000);

    const auto toScreen = [camera](const QVector3D &world) {
        return Utils3d::instance()->pointWorldToScreen(camera, world, kWidth, kHeight).toPoint();
    };
    // A row half a metre off the grid lines along x, clear of arrows and tripod.
    const int row = toScreen(QVector3D(0, 0, 2.5f)).y();
    const QRect leftHead(toScreen(QVector3D(3, 0, 0)) - QPoint(10, 4), QSize(20, 8));
    const QRect rightShaft(toScreen(QVector3D(-2.4f, 0, 0)) - QPoint(10, 4), QSize(20, 8));
    const QRect tripodArea(toScreen(QVector3D(0.3f, 0, -2.8f)) - QPoint(12, 12), QSize(25, 25));
    const auto isGreen = [](QColor c) {
        return c.green() > 100 && c.red() < 60 && c.blue() < 60;
    };
    const auto isRed = [](QColor c) {
        return c.red() > 150 && c.green() < 60 && c.blue() < 60;
    };
    const auto drawn = [&](const QImage &frame) {
        return darkRuns(frame, row) >= 8
               && countIn(frame, leftHead, isGreen) > leftHead.width() * leftHead.height() / 2
               && countIn(frame, rightShaft, isGreen) > rightShaft.width() * rightShaft.height() / 2
               && countIn(frame, tripodArea, isRed) > 10;
    };
    QImage frame = capture(renderCapture, drawn);
    QVERIFY2(RenderedFrames::shaderWarnings().isEmpty(),
             qPrintable(RenderedFrames::shaderWarnings()));
    if (!drawn(frame))
        frame.save(QDir::temp().filePath(QStringLiteral("tst_renderedgrid.png")));
    QVERIFY2(drawn(frame), qPrintable(QStringLiteral("lines %1 green %2/%3 red %4")
                                              .arg(darkRuns(frame, row))
                                              .arg(countIn(frame, leftHead, isGreen))
                                              .arg(countIn(frame, rightShaft, isGreen))
                                              .arg(countIn(frame, tripodArea, isRed))));
    // About one line a metre across a view some 11 m wide.
    QVERIFY(darkRuns(frame, row) <= 14);

    // A real click on one arrow selects the axis, normalised.
    bool picked = false;
    for (int attempt = 0; attempt < 5 && !picked; ++attempt) {
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, leftHead.center());
        picked = QTest::qWaitFor([&] { return !selected.isEmpty(); }, 3000);
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, leftHead.center());
    }
    QVERIFY(picked);
    QCOMPARE(selected.at(0).at(0).value<QVector3D>(), QVector3D(1, 0, 0));

    // Switched off, the grid leaves the row bare while the arrows stay.
    root->setGridVisible(false);
    frame = capture(renderCapture, [&](const QImage &image) {
        return darkRuns(image, row) == 0 && countIn(image, leftHead, isGreen) > 0;
    });
    QCOMPARE(darkRuns(frame, row), 0);
    QVERIFY(countIn(frame, leftHead, isGreen) > 0);
}

int main(int argc, char *argv[])
{
    return RenderedFrames::runUnderXvfb<TestRenderedGrid>(argc, argv, "tst_renderedgrid");
}

#include "tst_renderedgrid.moc"
