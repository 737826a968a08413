// The nodes of a large network drawn as instances: rendered by Qt 3D with Mesa's software OpenGL
// under an X server of the test's own, they look like the node entities they stand for, and a
// real press on one wakes it into an entity of its own that is selected and dragged.
#include "instancedscene.h"
#include "libscene3d/scene/nodeinstances.h"
#include "renderedframes.h"

#include <Qt3DExtras/QCylinderGeometry>
#include <Qt3DExtras/QSphereGeometry>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QObjectPicker>
#include <algorithm>
#include <array>
#include <cstring>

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

// One drawn instance: offset and scale, as the instance buffer holds them.
using InstanceValues = std::array<float, 6>;

struct Drawn
{
    QVector<InstanceValues> manholes;
    QVector<InstanceValues> buildings;
    QVector<float> manholeBounds;
    QVector<float> buildingBounds;
};

QVector<float> floatsOf(const QByteArray &data, int count)
{
    QVector<float> values(count);
    std::memcpy(values.data(), data.constData(), size_t(count) * sizeof(float));
    return values;
}

// What the instances handed to Qt 3D, read back from their buffers.
Drawn drawnBy(NodeInstances *instances)
{
    Drawn drawn;
    const auto attributes = instances->findChildren<Qt3DRender::QAttribute *>();
    for (Qt3DRender::QAttribute *attribute : attributes) {
        const bool building =
                qobject_cast<Qt3DExtras::QSphereGeometry *>(attribute->parent()) != nullptr;
        // The manholes far from the camera are drawn by a coarse cylinder of their own.
        const auto *cylinder = qobject_cast<Qt3DExtras::QCylinderGeometry *>(attribute->parent());
        const bool far = cylinder && cylinder->slices() == NodeInstances::kFarSlices;
        const int count = building ? instances->drawnBuildings()
                          : far    ? instances->drawnFarManholes()
                                   : instances->drawnManholes() - instances->drawnFarManholes();
        if (attribute->name() == QLatin1String("instanceOffset")) {
            const QVector<float> values = floatsOf(attribute->buffer()->data(), 6 * count);
            QVector<InstanceValues> &list = building ? drawn.buildings : drawn.manholes;
            for (int i = 0; i < count; ++i) {
                InstanceValues one;
                std::copy(values.begin() + 6 * i, values.begin() + 6 * i + 6, one.begin());
                list.append(one);
            }
            std::sort(list.begin(), list.end());
        } else if (attribute->name() == QLatin1String("instanceBounds") && count > 0) {
            QVector<float> &bounds = building ? drawn.buildingBounds : drawn.manholeBounds;
            const QVector<float> these = floatsOf(attribute->buffer()->data(), 6);
            if (bounds.isEmpty()) {
                bounds = these;
            } else {
                for (int i = 0; i < 3; ++i) {
                    bounds[i] = std::min(bounds[i], these[i]);
                    bounds[i + 3] = std::max(bounds[i + 3], these[i + 3]);
                }
            }
        }
    }
    return drawn;
}

// The box around the manholes drawn with the coarse cylinder.
QVector<float> farBounds(NodeInstances *instances)
{
    const auto attributes = instances->findChildren<Qt3DRender::QAttribute *>();
    for (Qt3DRender::QAttribute *attribute : attributes) {
        const auto *cylinder = qobject_cast<Qt3DExtras::QCylinderGeometry *>(attribute->parent());
        if (cylinder && cylinder->slices() == NodeInstances::kFarSlices
            && attribute->name() == QLatin1String("instanceBounds"))
            return floatsOf(attribute->buffer()->data(), 6);
    }
    return {};
}

// What a rebuild from nothing draws for these nodes: each one's shape read from the node itself.
Drawn expectedFor(const QList<Node *> &nodes)
{
    Drawn drawn;
    const auto bound = [](QVector<float> &box, const InstanceValues &v) {
        if (box.isEmpty())
            box = {v[0] - v[3], v[1] - v[4], v[2] - v[5], v[0] + v[3], v[1] + v[4], v[2] + v[5]};
        for (int i = 0; i < 3; ++i) {
            box[i] = std::min(box[i], v[i] - v[3 + i]);
            box[3 + i] = std::max(box[3 + i], v[i] + v[3 + i]);
        }
    };
    for (Node *node : nodes) {
        if (!node->isParked() || !node->isVisible())
            continue;
        const QString kind = node->meshKind();
        const QVector3D top = node->position();
        const float r = node->radius();
        if (kind == QLatin1String("CON"))
            continue;
        if (kind == QLatin1String("BLD")) {
            const InstanceValues v{top.x(), top.y() - r, top.z(), r, r, r};
            drawn.buildings.append(v);
            bound(drawn.buildingBounds, v);
        } else {
            const float length = node->depth();
            const InstanceValues v{top.x(), top.y() - length / 2, top.z(), r, length, r};
            drawn.manholes.append(v);
            bound(drawn.manholeBounds, v);
        }
    }
    std::sort(drawn.manholes.begin(), drawn.manholes.end());
    std::sort(drawn.buildings.begin(), drawn.buildings.end());
    return drawn;
}

QString describe(const Drawn &drawn)
{
    QStringList lines;
    const auto add = [&lines](const char *what, const QVector<InstanceValues> &list) {
        for (const InstanceValues &v : list)
            lines << QStringLiteral("%1 %2 %3 %4 / %5 %6 %7")
                             .arg(QLatin1String(what))
                             .arg(v[0])
                             .arg(v[1])
                             .arg(v[2])
                             .arg(v[3])
                             .arg(v[4])
                             .arg(v[5]);
    };
    add("manhole", drawn.manholes);
    add("building", drawn.buildings);
    return lines.join(QLatin1Char('\n'));
}

bool sameFloats(const QVector<float> &a, const QVector<float> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-4f)
            return false;
    return true;
}

bool sameInstances(const QVector<InstanceValues> &a, const QVector<InstanceValues> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!sameFloats(QVector<float>(a[i].begin(), a[i].end()),
                        QVector<float>(b[i].begin(), b[i].end())))
            return false;
    return true;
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
    void changesInAnyOrderDrawAsARebuild_data();
    void changesInAnyOrderDrawAsARebuild();
    void farManholesAreDrawnCoarseUntilTheCameraComesNear();
    void nodesOffTheScreenAreLeftOutUntilTheViewNearsThem();
    void parkedNodeKeepsOnlyValuesAndWakesAsItWas();
    void parkedNodeListenedToKeepsItsTransform();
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

void TestNodeInstances::changesInAnyOrderDrawAsARebuild_data()
{
    // Steps on nodes a to e, all parked first; "|" lets the queued rebuild run in between.
    QTest::addColumn<QString>("steps");
    QTest::newRow("moved after a rebuild") << "move b | move c move b";
    QTest::newRow("resized and deepened") << "| widen a deepen c | deepen a";
    QTest::newRow("hidden and shown") << "hide b | hide d show b | show d hide a";
    QTest::newRow("kind changed") << "building c | connection a building b | manhole c";
    QTest::newRow("forgotten keeps the others' records")
            << "| move e forget a | move d forget b move e";
    QTest::newRow("forgotten last") << "| forget e move d | forget d";
    QTest::newRow("woken, moved, parked again")
            << "| wake b move b | move a park b | move b wake a";
    QTest::newRow("woken then forgotten") << "wake a forget b | move e wake c forget a";
    QTest::newRow("all in one slice")
            << "move a widen b hide c building d wake e forget b move d park e";
    QTest::newRow("mixed over many rebuilds")
            << "| building a | move a | wake a | widen a | park a | hide e | forget c | move e"
               " | show e | deepen d | forget a | move b";
}

// Nodes moved, resized, hidden, woken and forgotten in any order and any slicing draw exactly
// the instances that reading every parked node afresh would draw.
void TestNodeInstances::changesInAnyOrderDrawAsARebuild()
{
    QFETCH(QString, steps);
    Scene scene;
    NodeInstances *instances = NodeInstances::of(scene.root);
    QMap<QString, Node *> nodes;
    for (const QString name : {"a", "b", "c", "d", "e"}) {
        const float at = float(nodes.size());
        nodes.insert(name, scene.node(QStringLiteral("n-") + name, QVector3D(at * 7, -at, at * 3)));
        instances->park(nodes.value(name));
    }
    const auto settle = [] {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    };
    int moves = 0;
    const QStringList tokens = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == QLatin1String("|")) {
            settle();
            continue;
        }
        const QString verb = tokens[i];
        Node *node = nodes.value(tokens.value(++i));
        QVERIFY2(node, qPrintable(steps));
        ++moves;
        if (verb == QLatin1String("move"))
            node->setPosition(node->position() + QVector3D(1.5f * moves, 0.25f, -moves), 8);
        else if (verb == QLatin1String("widen"))
            node->setDiameter(node->diameter() + 2.0f);
        else if (verb == QLatin1String("deepen"))
            node->setDepth(node->depth() + 3.0f);
        else if (verb == QLatin1String("hide"))
            node->setVisible(false);
        else if (verb == QLatin1String("show"))
            node->setVisible(true);
        else if (verb == QLatin1String("building"))
            node->setNodeType(QStringLiteral("BLD"));
        else if (verb == QLatin1String("connection"))
            node->setNodeType(QStringLiteral("CON"));
        else if (verb == QLatin1String("manhole"))
            node->setNodeType(QStringLiteral("MAN"));
        else if (verb == QLatin1String("wake"))
            instances->wake(node);
        else if (verb == QLatin1String("park"))
            instances->park(node);
        else if (verb == QLatin1String("forget"))
            delete nodes.take(tokens[i]);
        else
            QFAIL(qPrintable(verb));
    }
    settle();
    const Drawn expected = expectedFor(nodes.values());
    const Drawn drawn = drawnBy(instances);
    QVERIFY2(sameInstances(drawn.manholes, expected.manholes)
                     && sameInstances(drawn.buildings, expected.buildings),
             qPrintable(describe(drawn) + QStringLiteral("\nexpected\n") + describe(expected)));
    QVERIFY(sameFloats(drawn.manholeBounds, expected.manholeBounds));
    QVERIFY(sameFloats(drawn.buildingBounds, expected.buildingBounds));
    int parked = 0;
    for (Node *node : qAsConst(nodes))
        parked += node->isParked();
    QCOMPARE(instances->parkedCount(), parked);
}

// A manhole far from the camera, a few pixels wide there, is drawn with the coarse cylinder; it
// is drawn with the full one again once the camera comes back near it.
void TestNodeInstances::farManholesAreDrawnCoarseUntilTheCameraComesNear()
{
    Scene scene;
    NodeInstances *instances = NodeInstances::of(scene.root);
    // 6 m wide: coarse from 480 m on. The camera looks along the line of both: 40 m from the
    // first, 2 km from the second.
    Qt3DRender::QCamera *camera = scene.window.camera();
    camera->setPosition(QVector3D(0, 0, -40));
    camera->setViewCenter(QVector3D(0, 0, 0));
    instances->park(scene.node(QStringLiteral("n-near"), QVector3D(0, 0, 0)));
    instances->park(scene.node(QStringLiteral("n-far"), QVector3D(0, 0, 2000)));
    QTRY_COMPARE(instances->drawnManholes(), 2);
    QCOMPARE(instances->drawnFarManholes(), 1);
    camera->setPosition(QVector3D(0, 4000, -4000));
    QTRY_COMPARE(instances->drawnFarManholes(), 2);
    QCOMPARE(instances->drawnManholes(), 2);
    camera->setPosition(QVector3D(0, 0, 2040));
    camera->setViewCenter(QVector3D(0, 0, 2000));
    QTRY_COMPARE(instances->drawnFarManholes(), 1);
    QCOMPARE(instances->drawnManholes(), 2);
    QCOMPARE(instances->culledCount(), 0);
    // Which: the one now far is the first, at the origin.
    const QVector<float> bounds = farBounds(instances);
    QCOMPARE(bounds.size(), 6);
    QVERIFY2(bounds[2] < 10 && bounds[5] < 10, qPrintable(QString::number(bounds[2])));
}

// Parked nodes far off the screen are not drawn, and whatever the camera does, each node whose
// middle it shows is drawn by the turn after the camera got there.
void TestNodeInstances::nodesOffTheScreenAreLeftOutUntilTheViewNearsThem()
{
    Scene scene;
    NodeInstances *instances = NodeInstances::of(scene.root);
    // 15 by 15 nodes 20 m apart, 280 m across.
    QList<QVector3D> middles;
    for (int i = 0; i < 15; ++i) {
        for (int j = 0; j < 15; ++j) {
            const QVector3D top((i - 7) * 20.0f, 0, (j - 7) * 20.0f);
            instances->park(scene.node(QStringLiteral("n-%1-%2").arg(i).arg(j), top));
            // Its middle, which the test's nodes have within 6 m below their top.
            middles.append(top - QVector3D(0, 3, 0));
        }
    }
    QCOMPARE(instances->parkedCount(), 225);
    // The program's narrow view from afar: 990 m away it sees about 70 by 50 m.
    Qt3DRender::QCamera *camera = scene.window.camera();
    camera->setFieldOfView(3.0f);
    struct Step
    {
        const char *what;
        QVector3D position;
        QVector3D centre;
        bool culls;
    };
    const QVector3D above(0, 700, -700);
    const QList<Step> steps{
            {"as it starts", above, {0, 0, 0}, true},
            {"a small pan", QVector3D(10, 0, 0) + above, {10, 0, 0}, true},
            {"a pan of most of a view", QVector3D(45, 0, 0) + above, {45, 0, 0}, true},
            {"another", QVector3D(90, 0, 0) + above, {90, 0, 0}, true},
            {"a jump to a corner", QVector3D(130, 0, 130) + above, {130, 0, 130}, true},
            {"zoomed out over all", {0, 6000, -6000}, {0, 0, 0}, false},
            {"zoomed in again", QVector3D(-100, 0, -100) + above, {-100, 0, -100}, true},
            {"tilted to the horizon", {0, 30, -1000}, {0, 0, 0}, true},
            {"turned round", {0, 30, 1000}, {0, 0, 0}, true},
            {"low over them, looking ahead", {0, 12, -200}, {0, 0, -60}, true},
            {"a step aside", {6, 12, -200}, {6, 0, -60}, true},
            {"another", {12, 12, -200}, {12, 0, -60}, true},
            {"in among them", {3, -3, 3}, {3, -3, 400}, true},
            {"a step aside there", {1, -3, 3}, {1, -3, 400}, true},
    };
    for (const Step &step : steps) {
        camera->setPosition(step.position);
        camera->setViewCenter(step.centre);
        // What waited for the camera is packed in the next turn.
        QCoreApplication::processEvents();
        const QMatrix4x4 toClip = camera->projectionMatrix() * camera->viewMatrix();
        QVector<InstanceValues> drawn = drawnBy(instances).manholes;
        int shown = 0;
        for (const QVector3D &middle : middles) {
            const QVector4D clip = toClip * QVector4D(middle, 1.0f);
            if (clip.w() <= 0 || std::abs(clip.x()) > clip.w() || std::abs(clip.y()) > clip.w())
                continue;
            ++shown;
            const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const auto &v) {
                return v[0] == middle.x() && v[2] == middle.z();
            });
            QVERIFY2(found, qPrintable(QStringLiteral("%1: the node at %2, %3 is not drawn (%4 "
                                                      "drawn, %5 left out)")
                                               .arg(QLatin1String(step.what))
                                               .arg(middle.x())
                                               .arg(middle.z())
                                               .arg(drawn.size())
                                               .arg(instances->culledCount())));
        }
        QVERIFY2(shown > 0, step.what);
        QCOMPARE(instances->drawnManholes() + instances->culledCount(), 225);
        QVERIFY2((instances->culledCount() > 0) == step.culls,
                 qPrintable(QStringLiteral("%1: %2 left out")
                                    .arg(QLatin1String(step.what))
                                    .arg(instances->culledCount())));
    }
}

// A parked node holds no transform, control, picker or idle timer, only the values they had: a
// change while parked is drawn by its instance and told as the transform would tell it, and it
// wakes with the same place, turn, flags, allowance, name and selection.
void TestNodeInstances::parkedNodeKeepsOnlyValuesAndWakesAsItWas()
{
    Scene scene;
    Node *node = scene.node(QStringLiteral("n-values"), QVector3D(5, -1, 3));
    node->setName(QStringLiteral("MH 7"));
    Node *other = scene.node(QStringLiteral("n-other"), QVector3D(-9, 0, 4));
    NodeInstances *instances = NodeInstances::of(scene.root);
    // Woken once and left: what the entity made for the scene goes again.
    instances->park(node);
    instances->wake(node);
    QVERIFY(node->touchControl());
    instances->park(node);
    instances->park(other);
    QVERIFY(node->transformReleased());
    QVERIFY(!node->touchControl());
    QVERIFY(!node->geometry());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(node->components().isEmpty());
    QVERIFY(node->findChildren<Qt3DRender::QObjectPicker *>().isEmpty());
    QVERIFY(node->findChildren<TouchControl *>().isEmpty());
    QVERIFY(node->findChildren<Qt3DCore::QTransform *>().isEmpty());
    // The edit timer of the last move goes once that edit is finished; then the parked node
    // has no child object left at all.
    QTRY_VERIFY(!node->keepsEditTimer());
    QCOMPARE(node->children(), QObjectList());

    QSignalSpy told(node, &Renderable::transformChanged);
    const QVector3D moved(11, -2, 6);
    node->setPosition(moved, 16);
    QVERIFY(node->transformReleased());
    QCOMPARE(node->position(), moved);
    QCOMPARE(node->transformFlags(), 16);
    // The flags, then the place, as the flagged transform tells them.
    QCOMPARE(told.count(), 2);
    QMatrix4x4 placed;
    placed.translate(moved);
    QCOMPARE(node->transformMatrix(), placed);
    QTRY_VERIFY(sameInstances(drawnBy(instances).manholes, expectedFor({node, other}).manholes));
    QCOMPARE(drawnBy(instances).manholes.size(), 2);

    QVERIFY(scene.root->selectOneByDomainGuid(node->guid()).isValid());
    QVERIFY(!node->isParked());
    FlaggedTransform *transform = node->existingTransform();
    QVERIFY(transform);
    QVERIFY(node->components().contains(transform));
    QCOMPARE(transform->translation(), moved);
    QCOMPARE(transform->rotation(), QQuaternion());
    QCOMPARE(transform->scale3D(), QVector3D(1, 1, 1));
    QCOMPARE(transform->getFlags(), 16);
    QCOMPARE(node->name(), QStringLiteral("MH 7"));
    QVERIFY(node->isTouchControlAllowed());
    QVERIFY(scene.root->isSelected(node->guid()));
    QVERIFY(node->geometry());
    // Its transform tells its changes again once it is made.
    node->setPosition(moved + QVector3D(1, 0, 0), 0);
    QCOMPARE(told.count(), 3);
    QCOMPARE(instances->parkedCount(), 1);

    // Let go, it parks and lets its transform go again.
    scene.root->deselectByDomainGuid(node->guid());
    QTRY_VERIFY(node->isParked());
    QVERIFY(node->transformReleased());
    QCOMPARE(node->position(), moved + QVector3D(1, 0, 0));
}

// Someone listening to a parked node's transform (a section following its start node) keeps it:
// the transform stays and goes on telling its moves.
void TestNodeInstances::parkedNodeListenedToKeepsItsTransform()
{
    Scene scene;
    Node *node = scene.node(QStringLiteral("n-followed"), QVector3D(2, 0, 2));
    QVector3D followed;
    QObject follower;
    connect(node->transform(), &Qt3DCore::QTransform::translationChanged, &follower,
            [&followed](const QVector3D &at) { followed = at; });
    NodeInstances *instances = NodeInstances::of(scene.root);
    instances->park(node);
    QVERIFY(node->isParked());
    QVERIFY(!node->transformReleased());
    QVERIFY(!node->touchControl());
    node->setPosition(QVector3D(4, 0, 2), 8);
    QCOMPARE(followed, QVector3D(4, 0, 2));
    QTRY_VERIFY(sameInstances(drawnBy(instances).manholes, expectedFor({node}).manholes));
}

int main(int argc, char *argv[])
{
    return RenderedFrames::runUnderXvfb<TestNodeInstances>(argc, argv, "tst_nodeinstances");
}

#include "tst_nodeinstances.moc"
