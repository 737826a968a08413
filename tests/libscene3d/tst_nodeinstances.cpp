// The nodes of a large network drawn as instances: rendered by Qt 3D with Mesa's software OpenGL
// under an X server of the test's own, they look like the node entities they stand for, and a
// real press on one wakes it into an entity of its own that is selected and dragged.
#include "instancedscene.h"
#include "libscene3d/scene/nodeinstances.h"
#include "renderedframes.h"

using namespace Tavrin::View3d;
using namespace InstancedScene;

namespace {

// The area around a node of the test's size (6 m across, at most 6 m below its top) where the
// camera shows it.
QRect around(const Scene &scene, const QVector3D &top)
{
    QRect area;
    for (const float x : {-3.0f, 3.0f})
        for (const float y : {-6.0f, 0.0f})
            for (const float z : {-3.0f, 3.0f})
                area |= QRect(scene.onScreen(top + QVector3D(x, y, z)), QSize(1, 1));
    return area.adjusted(-4, -4, 4, 4);
}

} // namespace

class TestNodeInstances : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parkedNodesLookLikeTheirEntities_data();
    void parkedNodesLookLikeTheirEntities();
    void pressWakesSelectsAndDragsAParkedNode();
    void nearerObjectTakesThePress_data();
    void nearerObjectTakesThePress();
};

void TestNodeInstances::initTestCase()
{
    RenderedFrames::collectShaderWarnings();
}

void TestNodeInstances::parkedNodesLookLikeTheirEntities_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVector3D>("centre");
    QTest::newRow("manhole") << QString() << QVector3D();
    QTest::newRow("building") << QStringLiteral("BLD") << QVector3D();
    // The unit shapes at the origin are far out of view: culling goes by the instances.
    QTest::newRow("manhole far from the origin") << QString() << QVector3D(600, 0, 900);
}

// Two nodes mirrored across the camera's and the light's plane: one an entity, one an instance.
// Drawn alike, their pixels match in number and colour.
void TestNodeInstances::parkedNodesLookLikeTheirEntities()
{
    QFETCH(QString, type);
    QFETCH(QVector3D, centre);
    Scene scene(centre);
    Node *entity = scene.node(QStringLiteral("n-entity"), centre + QVector3D(8, 0, 0), type);
    Node *parked = scene.node(QStringLiteral("n-parked"), centre + QVector3D(-8, 0, 0), type);
    NodeInstances *instances = NodeInstances::of(scene.root);
    instances->park(parked);
    QVERIFY(parked->isParked());
    QVERIFY(!parked->geometry());
    QCOMPARE(parked->parentNode(), instances->holder());
    QVERIFY(QTest::qWaitFor(
            [&] { return instances->drawnManholes() + instances->drawnBuildings() == 1; }, 5000));
    QVERIFY(scene.show());

    const QRect entityArea = around(scene, entity->position());
    const QRect parkedArea = around(scene, parked->position());
    int entityCount = 0;
    int parkedCount = 0;
    QColor entityColour;
    QColor parkedColour;
    QImage frame;
    for (int attempt = 0; attempt < 20; ++attempt) {
        frame = scene.frame();
        entityColour = meanLit(frame, entityArea, &entityCount);
        parkedColour = meanLit(frame, parkedArea, &parkedCount);
        if (entityCount > 200 && parkedCount > 200)
            break;
        QTest::qWait(300);
    }
    QVERIFY2(RenderedFrames::shaderWarnings().isEmpty(),
             qPrintable(RenderedFrames::shaderWarnings()));
    if (parkedCount < 200 || std::abs(entityCount - parkedCount) > entityCount / 10)
        frame.save(QDir::temp().filePath(QStringLiteral("tst_nodeinstances.png")));
    QVERIFY2(entityCount > 200, qPrintable(QString::number(entityCount)));
    QVERIFY2(std::abs(entityCount - parkedCount) <= entityCount / 10,
             qPrintable(QStringLiteral("%1 %2").arg(entityCount).arg(parkedCount)));
    const int difference = std::abs(entityColour.red() - parkedColour.red())
                           + std::abs(entityColour.green() - parkedColour.green())
                           + std::abs(entityColour.blue() - parkedColour.blue());
    QVERIFY2(
            difference <= 24,
            qPrintable(
                    QStringLiteral("%1 against %2").arg(parkedColour.name(), entityColour.name())));
}

void TestNodeInstances::pressWakesSelectsAndDragsAParkedNode()
{
    Scene scene;
    Node *node = scene.node(QStringLiteral("n-press"), QVector3D(0, 0, 0));
    Node *other = scene.node(QStringLiteral("n-other"), QVector3D(-12, 0, 8));
    NodeInstances *instances = NodeInstances::of(scene.root);
    instances->park(node);
    instances->park(other);
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnManholes() == 2; }, 5000));
    QVERIFY(scene.show());

    const QVector3D before = node->position();
    const QPoint from = scene.onScreen(before);
    QVERIFY(press(scene, from, [&] { return scene.root->isSelected(node->guid()); }));
    QVERIFY(!node->isParked());
    QVERIFY(node->geometry());
    QCOMPARE(node->parentNode(), scene.root);
    QVERIFY(other->isParked());
    QVERIFY(!scene.root->isSelected(other->guid()));
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnManholes() == 1; }, 5000));

    // The press goes on as a drag of the woken node, through the scene's mouse handler.
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(&scene.window, from + QPoint(10 * step, 0));
        QTest::qWait(60);
    }
    QTest::mouseRelease(&scene.window, Qt::LeftButton, Qt::NoModifier, from + QPoint(80, 0));
    auto *control = qobject_cast<TouchControl *>(node->touchControl());
    QVERIFY(QTest::qWaitFor([&] { return !control->customPicker()->picker()->signalsBlocked(); },
                            3000));
    const QVector3D after = node->position();
    QVERIFY2((after - before).length() > 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(after.x()).arg(after.y()).arg(after.z())));
    QCOMPARE(after.y(), before.y());
    QCOMPARE(other->position(), QVector3D(-12, 0, 8));
}

void TestNodeInstances::nearerObjectTakesThePress_data()
{
    QTest::addColumn<bool>("parkedInFront");
    QTest::newRow("parked node in front of an entity") << true;
    QTest::newRow("entity in front of a parked node") << false;
}

// Two nodes on one line of sight, one parked, one an entity with its picker: whichever is nearer
// the camera is selected, and the other is left as it was.
void TestNodeInstances::nearerObjectTakesThePress()
{
    QFETCH(bool, parkedInFront);
    Scene scene;
    const QVector3D eye(0, 40, -40);
    const QVector3D nearTop(0, 0, 0);
    // Further along the same ray, 20 m on: its top where the ray through the near one's top goes.
    const QVector3D farTop = nearTop + (nearTop - eye).normalized() * 20.0f;
    Node *nearNode = scene.node(QStringLiteral("n-near"), nearTop);
    Node *farNode = scene.node(QStringLiteral("n-far"), farTop);
    NodeInstances *instances = NodeInstances::of(scene.root);
    Node *parked = parkedInFront ? nearNode : farNode;
    instances->park(parked);
    QVERIFY(QTest::qWaitFor([&] { return instances->drawnManholes() == 1; }, 5000));
    QVERIFY(scene.show());

    // Just below the near top's centre, on its cap and in front of the far one.
    const QPoint at = scene.onScreen(nearTop) + QPoint(0, 2);
    QVERIFY(press(scene, at, [&] {
        return scene.root->isSelected(nearNode->guid()) || scene.root->isSelected(farNode->guid());
    }));
    QTest::mouseRelease(&scene.window, Qt::LeftButton, Qt::NoModifier, at);
    // Both had their say by now.
    QTest::qWait(500);
    QVERIFY(scene.root->isSelected(nearNode->guid()));
    QVERIFY(!scene.root->isSelected(farNode->guid()));
    QVERIFY(!nearNode->isParked());
    QCOMPARE(farNode->isParked(), !parkedInFront);
    QCOMPARE(nearNode->position(), nearTop);
    QCOMPARE(farNode->position(), farTop);
}

int main(int argc, char *argv[])
{
    return RenderedFrames::runUnderXvfb<TestNodeInstances>(argc, argv, "tst_nodeinstances");
}

#include "tst_nodeinstances.moc"
