/*
 * Checks where plans end up in the scene: placed from settings, carried along by the camera while
 * locked, aligned by picked points and stacked by floor. The results are read back from the
 * transform of a SitePlan, a plan with no file behind it. Alignment goes through a
 * BackgroundController, which needs its target plan set first. FloorNav is one shared instance
 * that outlives a test, so its plans, heights and current floor have to be cleared after each
 * test, before the root entity goes.
 */
#include "libscene3d/plans/backgroundcontroller.h"
#include "libscene3d/plans/floornav.h"
#include "libscene3d/plans/ibackgroundplan.h"

#include <Qt3DRender/QCamera>

#include <QSignalSpy>
#include <QtTest>

using Tavrin::View3d::BackgroundController;
using Tavrin::View3d::FloorNav;
using Tavrin::View3d::IBackgroundPlan;

namespace {

// A plan with the reference point of a 100 x 50 picture.
class SitePlan : public IBackgroundPlan
{
public:
    // Without a reference the point is (0, 0, 0), so the plan is placed by its own origin.
    SitePlan(Qt3DCore::QEntity *root, Qt3DRender::QCamera *camera, QVector3D reference = {})
        : IBackgroundPlan(root, camera), m_reference(reference)
    { }
    QString renderableType() const override { return QStringLiteral("testplan"); }
    QVector3D getAdditionalTranslationCorrect() const override { return m_reference; }
    // Cancelling and loading are both empty, so no test depends on a picture file or on loading
    // being finished.
    void cancelFileLoading() override { }
    void load() override { }

private:
    QVector3D m_reference;
};

// Compares by distance with an absolute tolerance of 0.001, because a turn by 90 degrees leaves
// tiny remainders where a 0 is expected and a relative comparison fails there.
bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-3f;
}

QString text(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

} // namespace

class TestPlanPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placementFromSettings();
    void elevationAndName();
    void lockFollowsTheCamera();

    void alignment_data();
    void alignment();
    void degeneratePicksChangeNothing();
    void alignmentOfALockedPlan();
    void withoutTarget();

    void floorHeights();
    void currentFloor();
    void floorPlans();

private:
    Qt3DCore::QEntity *m_root = nullptr;
    Qt3DRender::QCamera *m_camera = nullptr;
};

// Runs before each test. The camera looks almost straight down from a height of 50; the 0.01 in Z
// keeps the view direction from being parallel to the camera's default up vector (0, 1, 0), which
// would leave its orientation undefined.
void TestPlanPlacement::init()
{
    m_root = new Qt3DCore::QEntity;
    m_camera = new Qt3DRender::QCamera(m_root);
    m_camera->setPosition(QVector3D(0, 50, 0.01f));
    m_camera->setViewCenter(QVector3D(0, 0, 0));
}

// Runs after each test, also after a failed one. The loop covers the floors 0 to 4 that the tests
// touch, and index -1 stands for no current floor.
void TestPlanPlacement::cleanup()
{
    for (int floor = -1; floor <= 5; ++floor)
        FloorNav::instance()->setFloorPlan(floor, nullptr);
    FloorNav::instance()->setFloorValues({});
    FloorNav::instance()->setCurrentFloorIndex(-1);
    // Plans dropped from FloorNav may still wait for their deferred deletion. It is carried out
    // here, while the root entity that is their parent still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete m_root;
}

void TestPlanPlacement::placementFromSettings()
{
    // The reference point is half the width and half the depth of the picture, 50 and 25, with Z
    // negative.
    SitePlan plan(m_root, m_camera, QVector3D(50, 0, -25));
    // Scaling by 2 takes the reference point to (100, 0, -50), so the plan has to be shifted by
    // (-100, 0, 50) for that point to land on the position (0, 0, 0).
    plan.setPosRotScaleFromPlanSettings(QVector3D(0, 0, 0), QVector3D(0, 0, 0), QVector3D(2, 1, 2));
    const QMatrix4x4 m = plan.transform()->matrix();
    QVERIFY2(near(m.map(QVector3D(50, 0, -25)), QVector3D(0, 0, 0)),
             qPrintable(text(m.map(QVector3D(50, 0, -25)))));

    // Only the turn about the vertical counts; the reference point lands on the position.
    plan.setPosRotScaleFromPlanSettings(QVector3D(7, 1, 3), QVector3D(10, 30, 20),
                                        QVector3D(2, 1, 2));
    const QMatrix4x4 tilted = plan.transform()->matrix();
    plan.setPosRotScaleFromPlanSettings(QVector3D(7, 1, 3), QVector3D(0, 30, 0),
                                        QVector3D(2, 1, 2));
    QVERIFY(qFuzzyCompare(tilted, plan.transform()->matrix()));
    // One check serves both placements, as their matrices were just found equal. The 30 degree
    // turn must not carry the reference point away from (7, 1, 3).
    QVERIFY(near(tilted.map(QVector3D(50, 0, -25)), QVector3D(7, 1, 3)));
}

void TestPlanPlacement::elevationAndName()
{
    SitePlan plan(m_root, m_camera);
    // The second argument is the flags value that transformFlags() returns. The elevation set next
    // may replace only Y: X, Z and the flags 8 have to survive it.
    plan.transform()->setTranslation(QVector3D(4, 1, -2), 8);
    plan.setElevation(-3.5f);
    QCOMPARE(plan.transform()->translation(), QVector3D(4, -3.5f, -2));
    QCOMPARE(plan.transformFlags(), 8);
    plan.setFullPath(QStringLiteral("/a/b/plan.png"));
    QCOMPARE(plan.fileName(), QStringLiteral("plan.png"));
}

void TestPlanPlacement::lockFollowsTheCamera()
{
    SitePlan plan(m_root, m_camera);
    plan.transform()->setTranslation(QVector3D(3, -1, 4), 0);
    QSignalSpy lockChanged(&plan, &IBackgroundPlan::layerLockChanged);
    plan.setLock(true);
    // Locking a locked plan is no change and must not emit the signal a second time.
    plan.setLock(true);
    QCOMPARE(lockChanged.size(), 1);

    // A pan in the top view moves the plan along in X and Z; its height stays.
    m_camera->translateWorld(QVector3D(10, 0, -6), Qt3DRender::QCamera::TranslateViewCenter);
    // The view centre moves along with the camera, so its direction stays and the plan takes over
    // the plain shift: (3, -1, 4) plus (10, 0, -6) is (13, -1, -2).
    QVERIFY2(near(plan.transform()->translation(), QVector3D(13, -1, -2)),
             qPrintable(text(plan.transform()->translation())));

    plan.setLock(false);
    QCOMPARE(lockChanged.size(), 2);
    // Once unlocked, the plan has to stay where the last pan left it although the camera moves on
    // by (5, 0, 5).
    m_camera->translateWorld(QVector3D(5, 0, 5), Qt3DRender::QCamera::TranslateViewCenter);
    QVERIFY(near(plan.transform()->translation(), QVector3D(13, -1, -2)));
}

// Each row names an operation and its four points. A point in planPoints, given in the plan's own
// coordinates, has to land on the entry of landOn with the same index; scale is the plan's scale
// afterwards.
void TestPlanPlacement::alignment_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVector<QVector3D>>("points");
    QTest::addColumn<QVector<QVector3D>>("planPoints");
    QTest::addColumn<QVector<QVector3D>>("landOn");
    QTest::addColumn<QVector3D>("scale");

    // The first pair is the section on the plan, the second pair where it belongs. The section
    // points to +X and its target to +Z, a turn of -90 degrees about Y, and both are 1 long, so
    // the scale stays 1.
    QTest::newRow("place by map: +X becomes +Z, moved by (10, 0, 10)")
            << "rotate" << QVector<QVector3D>{{0, 0, 0}, {1, 0, 0}, {10, 0, 10}, {10, 0, 11}}
            << QVector<QVector3D>{{0, 0, 0}, {1, 0, 0}}
            << QVector<QVector3D>{{10, 0, 10}, {10, 0, 11}} << QVector3D(1, 1, 1);
    // The section is 2 long and its target 4, which gives the factor 2 in X and Z. The point (2,
    // 0, 0) goes to 2 * 2 + 5 = 9 in X. Y keeps the scale 1.
    QTest::newRow("scale and place by map")
            << "scale" << QVector<QVector3D>{{0, 0, 0}, {2, 0, 0}, {5, 0, 5}, {9, 0, 5}}
            << QVector<QVector3D>{{0, 0, 0}, {2, 0, 0}} << QVector<QVector3D>{{5, 0, 5}, {9, 0, 5}}
            << QVector3D(2, 1, 2);
    // The third point carries the wanted length, 10, and the fourth is empty. The section is 2
    // long, so the factor is 5. Its first point stays fixed, which puts the end at Z = 1 + 5 * 2 =
    // 11.
    QTest::newRow("scale by a length of 10 m")
            << "value" << QVector<QVector3D>{{1, 0, 1}, {1, 0, 3}, {10, 0, 0}, {}}
            << QVector<QVector3D>{{1, 0, 1}, {1, 0, 3}} << QVector<QVector3D>{{1, 0, 1}, {1, 0, 11}}
            << QVector3D(5, 1, 5);
    // The first point is the south end and stays in place; the plan turns about it until the
    // second lies in +Z. The last two points are empty.
    QTest::newRow("north: +X becomes +Z about the south point")
            << "north" << QVector<QVector3D>{{0, 0, 0}, {1, 0, 0}, {}, {}}
            << QVector<QVector3D>{{0, 0, 0}, {1, 0, 0}} << QVector<QVector3D>{{0, 0, 0}, {0, 0, 1}}
            << QVector3D(1, 1, 1);
}

void TestPlanPlacement::alignment()
{
    QFETCH(QString, operation);
    QFETCH(QVector<QVector3D>, points);
    QFETCH(QVector<QVector3D>, planPoints);
    QFETCH(QVector<QVector3D>, landOn);
    QFETCH(QVector3D, scale);

    SitePlan plan(m_root, m_camera);
    BackgroundController controller;
    controller.setTargetPlan(&plan);
    // An operation that is none of the three named ones runs the north direction.
    const QByteArray method = operation == "rotate"  ? "rotatePlanFile"
                              : operation == "scale" ? "scalePlanFile"
                              : operation == "value" ? "setPlanScaleWithSectionAndValue"
                                                     : "setPlanNorthDirection";
    // The call goes by name, so a renamed method or a changed signature still compiles;
    // invokeMethod() then returns false and the check fails.
    QVERIFY(QMetaObject::invokeMethod(&controller, method.constData(), Q_ARG(QVector3D, points[0]),
                                      Q_ARG(QVector3D, points[1]), Q_ARG(QVector3D, points[2]),
                                      Q_ARG(QVector3D, points[3])));
    const QMatrix4x4 m = plan.transform()->matrix();
    for (int i = 0; i < planPoints.size(); ++i)
        QVERIFY2(near(m.map(planPoints[i]), landOn[i]), qPrintable(text(m.map(planPoints[i]))));
    // Two mapped points fix the scale only along the section. Comparing all three factors also
    // covers the direction across it and the height.
    QVERIFY2(near(plan.transform()->scale3D(), scale),
             qPrintable(text(plan.transform()->scale3D())));
}

void TestPlanPlacement::degeneratePicksChangeNothing()
{
    SitePlan plan(m_root, m_camera);
    // The plan starts away from the origin, so an operation that wrongly reset it to the identity
    // would be noticed as well.
    plan.transform()->setTranslation(QVector3D(1, 2, 3), 0);
    const QMatrix4x4 before = plan.transform()->matrix();
    BackgroundController controller;
    controller.setTargetPlan(&plan);
    QSignalSpy degenerate(&controller, &BackgroundController::degeneratePick);
    const QVector3D p(4, 0, 4);
    // A section whose two ends coincide has neither length nor direction. It is tried as the
    // section on the plan and, in the next call, as its target.
    controller.scalePlanFile(p, p, {0, 0, 0}, {1, 0, 0});
    controller.scalePlanFile({0, 0, 0}, {1, 0, 0}, p, p);
    controller.setPlanScaleWithSectionAndValue(p, p, {10, 0, 0}, {});
    // The section is valid here but the wanted length is 0, which would shrink the plan to
    // nothing.
    controller.setPlanScaleWithSectionAndValue({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {});
    controller.rotatePlanFile(p, p, {0, 0, 0}, {1, 0, 0});
    controller.setPlanNorthDirection(p, p, {}, {});
    // Six calls, six signals: each refused pick is reported exactly once.
    QCOMPARE(degenerate.size(), 6);
    QCOMPARE(plan.transform()->matrix(), before);
}

void TestPlanPlacement::alignmentOfALockedPlan()
{
    SitePlan plan(m_root, m_camera);
    BackgroundController controller;
    controller.setTargetPlan(&plan);
    controller.rotatePlanFile({0, 0, 0}, {1, 0, 0}, {10, 0, 10}, {10, 0, 11});
    // While the plan is unlocked, an alignment leaves planInCamera() at the identity.
    QCOMPARE(plan.planInCamera(), QMatrix4x4());

    plan.setLock(true);
    // Aligning a locked plan keeps the lock and has to renew planInCamera(), so that the camera's
    // matrix times this value gives the plan's new matrix.
    controller.rotatePlanFile({0, 0, 0}, {1, 0, 0}, {20, 0, 20}, {20, 0, 21});
    QVERIFY(plan.isLocked());
    QVERIFY(qFuzzyCompare(plan.planInCamera(),
                          m_camera->transform()->matrix().inverted() * plan.transform()->matrix()));

    QSignalSpy changed(&controller, &BackgroundController::targetPlanChanged);
    // Setting the plan that is already the target must not emit the change signal.
    controller.setTargetPlan(&plan);
    QCOMPARE(changed.size(), 0);
}

void TestPlanPlacement::withoutTarget()
{
    BackgroundController controller;
    // Has to be registered before the call. The test also fails if this message never comes.
    QTest::ignoreMessage(QtCriticalMsg, "target plan of type IBackground must be set");
    controller.rotatePlanFile({0, 0, 0}, {1, 0, 0}, {10, 0, 10}, {10, 0, 11});
}

void TestPlanPlacement::floorHeights()
{
    FloorNav *floors = FloorNav::instance();
    auto *ground = new SitePlan(m_root, m_camera);
    auto *second = new SitePlan(m_root, m_camera);
    auto *top = new SitePlan(m_root, m_camera);
    // Floor 1 stays without a plan on purpose: its height still has to count for the floors above.
    floors->setFloorPlan(0, ground);
    floors->setFloorPlan(2, second);
    floors->setFloorPlan(3, top);
    QSignalSpy changed(floors, &FloorNav::floorValuesChanged);
    // A floor lies at the sum of the values up to and including its own: 0 for floor 0, 0 + 3 + 3
    // = 6 for floor 2 and 9 for floor 3.
    floors->setFloorValues({0, 3, 3, 3});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(ground->transform()->translation().y(), 0.0f);
    QCOMPARE(second->transform()->translation().y(), 6.0f);
    QCOMPARE(top->transform()->translation().y(), 9.0f);

    // A value that is no number is stored as 0, so floor 2 drops to 1.5 + 0 + 2.5 = 4.
    floors->setFloorValues({1.5, QStringLiteral("upstairs"), 2.5});
    QCOMPARE(floors->floorValues(), (QVariantList{1.5, 0.0, 2.5}));
    QCOMPARE(second->transform()->translation().y(), 4.0f);
    // Beyond the values a floor keeps its height.
    QCOMPARE(top->transform()->translation().y(), 9.0f);
}

void TestPlanPlacement::currentFloor()
{
    FloorNav *floors = FloorNav::instance();
    auto *ground = new SitePlan(m_root, m_camera);
    auto *first = new SitePlan(m_root, m_camera);
    floors->setFloorPlan(0, ground);
    floors->setFloorPlan(1, first);
    QSignalSpy changed(floors, &FloorNav::currentFloorChanged);
    floors->setCurrentFloorIndex(1);
    QVERIFY(first->isEnabled());
    QVERIFY(!ground->isEnabled());
    floors->setCurrentFloorIndex(1);
    QCOMPARE(changed.size(), 1);
    // Index -1 disables the plans of both floors and counts as a change, while setting index 1
    // again did not.
    floors->setCurrentFloorIndex(-1);
    QVERIFY(!first->isEnabled());
    QVERIFY(!ground->isEnabled());
    QCOMPARE(changed.size(), 2);
}

void TestPlanPlacement::floorPlans()
{
    FloorNav *floors = FloorNav::instance();
    QVERIFY(!floors->getFloorPlan(4));
    auto *old = new SitePlan(m_root, m_camera);
    QPointer<SitePlan> watched(old);
    QSignalSpy set(floors, &FloorNav::floorSet);
    floors->setFloorPlan(2, old);
    // The same plan on the same floor is no change, so floorSet stays at one signal.
    floors->setFloorPlan(2, old);
    QCOMPARE(set.size(), 1);

    auto *replacement = new SitePlan(m_root, m_camera);
    // FloorNav owns the plans it is given: the replaced one is destroyed, so a caller must not
    // delete it or go on using it.
    floors->setFloorPlan(2, replacement);
    QCOMPARE(set.size(), 2);
    // The deletion may be deferred, and the QPointer turns null only once the object is really
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
    QCOMPARE(floors->getFloorPlan(2), replacement);

    QPointer<SitePlan> watchedReplacement(replacement);
    // A null plan empties the floor. That deletes the plan and emits floorSet like any other
    // change.
    floors->setFloorPlan(2, nullptr);
    QCOMPARE(set.size(), 3);
    QVERIFY(!floors->hasFloorPlan(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watchedReplacement.isNull());

    auto *moved = new SitePlan(m_root, m_camera);
    moved->setPosition(QVector3D(5, 1, 5), 0);
    floors->setFloorPlan(3, moved);
    // The given vector is subtracted from the plan's position: (5, 1, 5) minus (2, 0, -1) is (3,
    // 1, 6).
    floors->resetPosition(QVector3D(2, 0, -1));
    QCOMPARE(moved->position(), QVector3D(3, 1, 6));
}

QTEST_MAIN(TestPlanPlacement)
#include "tst_planplacement.moc"
