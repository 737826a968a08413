// The scene drawn by Qt 3D with Mesa's software OpenGL under an X server of the test's own:
// a label and an on-top marker stay visible in front of a pipe that covers them, the crawler's
// model loads, and no shader fails to build.
#include "libscene3d/interaction/globalnav.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/crawler.h"
#include "libscene3d/scene/effects.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/sceneroot.h"
#include "renderedframes.h"

#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QCuboidMesh>
#include <Qt3DExtras/QCylinderMesh>
#include <Qt3DExtras/QForwardRenderer>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QMaterial>
#include <Qt3DRender/QMesh>
#include <Qt3DRender/QParameter>
#include <Qt3DRender/QRenderCapture>
#include <QtTest>

using namespace Tavrin::View3d;
using RenderedFrames::countIn;

namespace {

constexpr int kSceneWidth = 640;
constexpr int kSceneHeight = 480;

// The test gives it neither mesh nor material, so it only lends a label a position in the scene to
// hang on.
class LabelAnchor : public Renderable
{
public:
    explicit LabelAnchor(Qt3DCore::QEntity *parent) : Renderable(parent) { }
    QString renderableType() const override { return QStringLiteral("anchor"); }
};

// Compares channel by channel, with the limit itself still counted as near: at tolerance 12 a
// wanted red of 64 takes 52 to 76. One channel out of range is enough to fail.
bool near(const QColor &c, const QColor &wanted, int tolerance)
{
    return qAbs(c.red() - wanted.red()) <= tolerance
           && qAbs(c.green() - wanted.green()) <= tolerance
           && qAbs(c.blue() - wanted.blue()) <= tolerance;
}

} // namespace

class TestRenderedScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelAndMarkerStayInFrontOfAPipe();
};

// After QTest's own handler, which replaces any installed before the run.
void TestRenderedScene::initTestCase()
{
    RenderedFrames::collectShaderWarnings();
}

// Builds the scene, waits for the window and the model, works out by projection where each object
// should appear, then counts colours in those rectangles of captured frames. The pipe is nearer to
// the camera than the labels and the marker, so their colours turn up there only if they are drawn
// over it.
void TestRenderedScene::labelAndMarkerStayInFrontOfAPipe()
{
    Qt3DExtras::Qt3DWindow window;
    window.resize(kSceneWidth, kSceneHeight);
    auto *root = new SceneRoot;
    Qt3DRender::QCamera *camera = window.camera();
    camera->lens()->setPerspectiveProjection(45.0f, float(kSceneWidth) / kSceneHeight, 0.1f,
                                             1000.0f);
    camera->setPosition(QVector3D(0, 0, -10));
    camera->setViewCenter(QVector3D(0, 0, 0));
    camera->setUpVector(QVector3D(0, 1, 0));
    root->setCamera(camera);
    root->setSceneWidth(kSceneWidth);
    root->setSceneHeight(kSceneHeight);
    auto *forward = qobject_cast<Qt3DExtras::QForwardRenderer *>(window.activeFrameGraph());
    QVERIFY(forward);
    forward->setClearColor(Qt::black);
    auto *capture = new Qt3DRender::QRenderCapture;
    // The capture node goes to the top of the frame graph with the renderer as its child, so that
    // what it captures is the renderer's output. The clear colour set on the renderer still holds.
    forward->setParent(capture);
    window.setActiveFrameGraph(capture);

    // A red pipe 1 unit in front of the camera, across the middle of the screen.
    auto *pipe = new Qt3DCore::QEntity(root);
    auto *cylinder = new Qt3DExtras::QCylinderMesh(pipe);
    cylinder->setRadius(0.25f);
    cylinder->setLength(10);
    auto *pipeMaterial = new Qt3DExtras::QPhongMaterial(pipe);
    // Full red ambient keeps the pipe red where little light falls, and black specular leaves out
    // a highlight that could lift green and blue past the limit of 80 in isRed.
    pipeMaterial->setAmbient(Qt::red);
    pipeMaterial->setDiffuse(Qt::red);
    pipeMaterial->setSpecular(Qt::black);
    auto *pipePlace = new Qt3DCore::QTransform(pipe);
    // The cylinder mesh stands along y, so a quarter turn about z lays it along x. One unit from
    // the camera the view is about 1.1 units wide, so a length of 10 runs off both sides of the
    // screen.
    pipePlace->setRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 90));
    pipePlace->setTranslation(QVector3D(0, 0, -9));
    pipe->addComponent(cylinder);
    pipe->addComponent(pipeMaterial);
    pipe->addComponent(pipePlace);

    // A labelled object far behind the pipe, in the middle of the screen.
    auto *anchor = new LabelAnchor(root);
    anchor->setPosition(QVector3D(0, 0, 5), 0);
    ImageLabel *label = ImageLabel::create(anchor, root, QStringLiteral("MH 1234"));
    label->addMesh();
    // A second label beside it, in a colour of its own: the labels share their effect, each
    // shows the texture of its look.
    auto *otherAnchor = new LabelAnchor(root);
    // Seen from behind the origin towards +z, -x is on the right. At 15 units the scale is about
    // 39 px per unit, so this label's anchor lies some 155 px right of the middle.
    otherAnchor->setPosition(QVector3D(-4, 0, 5), 0);
    ImageLabel *other = ImageLabel::create(otherAnchor, root, QStringLiteral("MH 5678"));
    other->setBackgroundColor(QColor(249, 135, 64));
    other->adjustSizeToText();
    other->addMesh();

    // A green on-top marker behind the pipe, below the label.
    auto *marker = new Qt3DCore::QEntity(root);
    auto *box = new Qt3DExtras::QCuboidMesh(marker);
    auto *markerMaterial = new Qt3DRender::QMaterial(marker);
    markerMaterial->setEffect(new OnTopEffect(markerMaterial));
    markerMaterial->addParameter(
            new Qt3DRender::QParameter(QStringLiteral("handleColor"), QColor(Qt::green)));
    auto *markerPlace = new Qt3DCore::QTransform(marker);
    // At 15 units from the camera, 0.3 units down is about 12 px below the middle of the screen,
    // and the box's default side of 1 unit about 40 px, far more than the 7 px square sampled
    // later.
    markerPlace->setTranslation(QVector3D(0, -0.3f, 5));
    marker->addComponent(box);
    marker->addComponent(markerMaterial);
    marker->addComponent(markerPlace);

    // The crawler, active, with its model read from the library's resources.
    auto *crawler = new Crawler(root);
    crawler->setPosition(QVector3D(3, 3, 10), 0);
    crawler->setActive(true);

    window.setRootEntity(root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    // QMesh loads its file in the background, so the status is polled; a model that can't be read
    // never becomes Ready and fails the test here.
    QTRY_COMPARE_WITH_TIMEOUT(crawler->bodyMesh()->status(), Qt3DRender::QMesh::Ready, 30000);

    const QPointF anchorOnScreen = Utils3d::instance()->pointWorldToScreen(
            camera, anchor->position(), kSceneWidth, kSceneHeight);
    const QPointF corner = label->screenPosition();
    // The label's size is in world units; dividing by the world size of one pixel gives the size
    // on screen in pixels.
    const QSizeF labelPixels(label->width() / ImageLabel::m_screenHeightWorldPerPixel,
                             label->height() / ImageLabel::m_screenHeightWorldPerPixel);
    // Inside the label, clear of its edges.
    const QRect labelArea = QRectF(corner + QPointF(2, 2), labelPixels - QSizeF(4, 4)).toRect();
    // The first label's size serves here too; both texts have seven characters.
    const QRect otherArea =
            QRectF(other->screenPosition() + QPointF(2, 2), labelPixels - QSizeF(4, 4)).toRect();
    // If the two areas overlapped, the checks that neither shows the other's colour would make no
    // sense.
    QVERIFY(!otherArea.intersects(labelArea));
    const QPointF markerOnScreen = Utils3d::instance()->pointWorldToScreen(
            camera, QVector3D(0, -0.3f, 5), kSceneWidth, kSceneHeight);
    const QRect markerArea(markerOnScreen.toPoint() - QPoint(3, 3), QSize(7, 7));
    // Near the left edge, away from the labels and the marker around and right of the middle, so
    // nothing drawn on top of the pipe lowers its red count.
    const QRect pipeArea(20, int(anchorOnScreen.y()) - 5, 60, 10);
    // The pipe covers both.
    const float pipeHalfHeight = 0.25f / (2 * std::tan(float(M_PI) / 8)) * kSceneHeight;
    // At 1 unit the view is 2 * tan(22.5°), about 0.83 units, high, so the radius of 0.25 comes to
    // about 145 px. Screen y grows downwards: the label's top has to be below the pipe's upper
    // edge and the marker's bottom above its lower one.
    QVERIFY(labelArea.top() > anchorOnScreen.y() - pipeHalfHeight);
    QVERIFY(markerArea.bottom() < anchorOnScreen.y() + pipeHalfHeight);

    const auto isRed = [](QColor c) {
        return c.red() > 150 && c.green() < 80 && c.blue() < 80;
    };
    // The background the first label shows without being given one. The other label's colour has
    // red and blue exchanged, 185 apart in each, so no pixel can pass both tests.
    const auto isLabel = [](QColor c) {
        return near(c, QColor(64, 135, 249), 12);
    };
    const auto isOther = [](QColor c) {
        return near(c, QColor(249, 135, 64), 12);
    };
    const auto isGreen = [](QColor c) {
        return c.green() > 200 && c.red() < 60 && c.blue() < 60;
    };
    QImage frame;
    bool drawn = false;
    // The first frames may come before the textures and meshes have arrived.
    for (int attempt = 0; attempt < 20 && !drawn; ++attempt) {
        Qt3DRender::QRenderCaptureReply *reply = capture->requestCapture();
        QVERIFY(QTest::qWaitFor([reply] { return reply->isComplete(); }, 20000));
        frame = reply->image().convertToFormat(QImage::Format_RGB32);
        delete reply;
        // Text takes up part of a label, so a third of the area in its background colour is
        // enough, where pipe and marker need more than half. A single pixel of the other label's
        // colour fails the frame, which catches labels that share one texture.
        drawn = countIn(frame, pipeArea, isRed) > pipeArea.width() * pipeArea.height() / 2
                && countIn(frame, labelArea, isLabel) > labelArea.width() * labelArea.height() / 3
                && countIn(frame, otherArea, isOther) > otherArea.width() * otherArea.height() / 3
                && countIn(frame, labelArea, isOther) == 0
                && countIn(frame, otherArea, isLabel) == 0
                && countIn(frame, markerArea, isGreen)
                           > markerArea.width() * markerArea.height() / 2;
        if (!drawn)
            QTest::qWait(500);
    }
    // Checked before the colours, so that a shader that fails to build is reported by its own
    // message and not as missing pixels.
    QVERIFY2(RenderedFrames::shaderWarnings().isEmpty(),
             qPrintable(RenderedFrames::shaderWarnings()));
    // Saved first, because QVERIFY2 leaves the function when it fails.
    if (!drawn)
        frame.save(QDir::temp().filePath(QStringLiteral("tst_renderedscene.png")));
    // QString::arg fills the lowest-numbered marker left, so %6, though third in the text, takes
    // the last argument, the second label's count.
    QVERIFY2(drawn, qPrintable(QStringLiteral("red %1 label %2 other %6 green %3 in %4x%5")
                                       .arg(countIn(frame, pipeArea, isRed))
                                       .arg(countIn(frame, labelArea, isLabel))
                                       .arg(countIn(frame, markerArea, isGreen))
                                       .arg(frame.width())
                                       .arg(frame.height())
                                       .arg(countIn(frame, otherArea, isOther))));
}

int main(int argc, char *argv[])
{
    return RenderedFrames::runUnderXvfb<TestRenderedScene>(argc, argv, "tst_renderedscene");
}

#include "tst_renderedscene.moc"
