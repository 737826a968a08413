// A real click on a rendered entity selects it, and a real drag moves it: Qt 3D renders the scene
// with Mesa's software OpenGL under an X server of the test's own, and its picking reaches the
// touch control.
#include "libscene3d/interaction/touchcontrol.h"
#include "libscene3d/interaction/utils3d.h"
#include "libscene3d/scene/label.h"
#include "libscene3d/scene/node.h"
#include "libscene3d/scene/nodegeometry.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/sceneroot.h"
#include "renderedframes.h"

#include <Qt3DExtras/QCuboidMesh>
#include <Qt3DExtras/QForwardRenderer>
#include <Qt3DExtras/QPhongMaterial>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DInput/QMouseHandler>
#include <Qt3DLogic/QFrameAction>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QPickingSettings>
#include <Qt3DRender/QRenderSettings>
#include <QtTest>

using namespace Tavrin::View3d;

namespace {

// A 640x480 window whose camera looks down at the origin from 40 m up and back, and a scene root
// on it that picks by triangles.
SceneRoot *sceneLookingDown(Qt3DExtras::Qt3DWindow &window)
{
    window.resize(640, 480);
    auto *root = new SceneRoot;
    Qt3DRender::QCamera *camera = window.camera();
    camera->lens()->setPerspectiveProjection(30.0f, 640.0f / 480.0f, 1.0f, 10000.0f);
    camera->setPosition(QVector3D(0, 40, -40));
    camera->setViewCenter(QVector3D(0, 0, 0));
    camera->setUpVector(QVector3D(0, 1, 0));
    root->setCamera(camera);
    root->setSceneWidth(640);
    root->setSceneHeight(480);
    window.renderSettings()->pickingSettings()->setPickMethod(
            Qt3DRender::QPickingSettings::TrianglePicking);
    return root;
}

// A press on the node where the camera shows it, eight moves of 10 px to the right and a release,
// tried again where the press found no pick (the window's first frames): true once a drag ran.
bool dragAcross(Qt3DExtras::Qt3DWindow &window, Qt3DRender::QCamera *camera, Node *node,
                TouchControl *control)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QPoint from = Utils3d::instance()
                                    ->pointWorldToScreen(camera, node->position(), 640, 480)
                                    .toPoint();
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
        // The pick arrives a frame or two later and holds the object's picks while it moves.
        if (!QTest::qWaitFor([&] { return control->customPicker()->picker()->signalsBlocked(); },
                             3000)) {
            QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, from);
            continue;
        }
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(&window, from + QPoint(10 * step, 0));
            QTest::qWait(60);
        }
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, from + QPoint(80, 0));
        if (QTest::qWaitFor([&] { return !control->customPicker()->picker()->signalsBlocked(); },
                            3000))
            return true;
    }
    return false;
}

} // namespace

class TestRenderedPick : public QObject
{
    Q_OBJECT

private slots:
    void clickSelectsTheEntity();
    void firstDragOfAnUntouchedNode();
};

void TestRenderedPick::clickSelectsTheEntity()
{
    Qt3DExtras::Qt3DWindow window;
    SceneRoot *root = sceneLookingDown(window);
    Qt3DRender::QCamera *camera = window.camera();

    auto *node = new Node(root, QStringLiteral("n-click"));
    // Only placed nodes can be selected.
    node->setTransformFlags(8);
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    auto *mesh = new Qt3DExtras::QCuboidMesh;
    mesh->setXExtent(6);
    mesh->setYExtent(6);
    mesh->setZExtent(6);
    node->addComponent(mesh);
    node->addComponent(new Qt3DExtras::QPhongMaterial(node));
    auto *control = new TouchControl(node, false);
    node->setTouchControl(control);
    control->allow(true);

    window.setRootEntity(root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    // Let a few frames render before clicking.
    QTest::qWait(1500);
    const QPointF centre =
            Utils3d::instance()->pointWorldToScreen(camera, node->position(), 640, 480);
    QVERIFY(!root->isSelected(node->guid()));
    // The first frames may still be on their way: click again until the pick arrives.
    bool selected = false;
    for (int attempt = 0; attempt < 5 && !selected; ++attempt) {
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        selected = QTest::qWaitFor([&] { return root->isSelected(node->guid()); }, 3000);
    }
    QVERIFY(selected);
    QCOMPARE(control->mode(), TouchControlBase::Translation);

    // The selected node follows a real drag: the press reaches it through its picker, the moves
    // and the release through the scene's one mouse handler, none of the node's own.
    QVERIFY(node->findChildren<Qt3DInput::QMouseHandler *>().isEmpty());
    const QVector3D before = node->position();
    QVERIFY(dragAcross(window, camera, node, control));
    const QVector3D after = node->position();
    QVERIFY2((after - before).length() > 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(after.x()).arg(after.y()).arg(after.z())));
    QCOMPARE(after.y(), before.y());
    QCOMPARE(node->transformFlags(), 4);
    SceneEntities::instance()->getNodes()->clear();
}

// A node as the scene makes it, with its own control and drawn by its manhole geometry alone:
// the first real click and drag reach it, and the drag leaves no entity and no running frame
// action behind.
void TestRenderedPick::firstDragOfAnUntouchedNode()
{
    Qt3DExtras::Qt3DWindow window;
    SceneRoot *root = sceneLookingDown(window);
    Qt3DRender::QCamera *camera = window.camera();

    auto *node = new Node(root, QStringLiteral("n-first"));
    node->setTransformFlags(8);
    node->setDiameter(8.0);
    node->setDepth(4.0);
    SceneEntities::instance()->getNodes()->insert(node->guid(), node);
    auto *control = qobject_cast<TouchControl *>(node->touchControl());
    QVERIFY(control);
    control->allow(true);
    const auto entitiesUnder = [node] {
        return node->findChildren<Qt3DCore::QEntity *>();
    };
    QCOMPARE(entitiesUnder().size(), 1);
    QVERIFY(qobject_cast<Geometry::NodeGeometry *>(entitiesUnder().value(0)));

    window.setRootEntity(root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QTest::qWait(1500);
    const QVector3D before = node->position();
    QVERIFY(dragAcross(window, camera, node, control));
    QVERIFY(root->isSelected(node->guid()));
    const QVector3D after = node->position();
    QVERIFY2((after - before).length() > 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(after.x()).arg(after.y()).arg(after.z())));
    QCOMPARE(after.y(), before.y());
    QCOMPARE(node->transformFlags(), 4);
    // Selected, it shows its label; nothing of its control stands in the scene.
    const auto children =
            node->findChildren<Qt3DCore::QEntity *>(QString(), Qt::FindDirectChildrenOnly);
    for (Qt3DCore::QEntity *child : children)
        QVERIFY2(qobject_cast<Geometry::NodeGeometry *>(child) || qobject_cast<Label *>(child),
                 child->metaObject()->className());
    const auto actions = root->findChildren<Qt3DLogic::QFrameAction *>();
    QVERIFY(!actions.isEmpty());
    for (Qt3DLogic::QFrameAction *action : actions)
        QVERIFY(!action->isEnabled());
    SceneEntities::instance()->getNodes()->clear();
}

int main(int argc, char *argv[])
{
    return RenderedFrames::runUnderXvfb<TestRenderedPick>(argc, argv, "tst_renderedpick");
}

#include "tst_renderedpick.moc"
