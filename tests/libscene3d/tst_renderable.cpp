/*
 * Checks how an entity's position, rotation and matrix, the flags that say where they came from,
 * and the signals about them move together. Writes go through Renderable to its FlaggedTransform,
 * which changes the flags first and the value second; Renderable then announces the change and,
 * once changes have paused, a single editingFinished. The tests build their entities on the stack
 * and share no state. Several of them depend on real time, measured against
 * kEditingFinishedDelayMs.
 */
#include "libscene3d/scene/flaggedtransform.h"
#include "libscene3d/scene/renderable.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

using Tavrin::View3d::FlaggedTransform;
using Tavrin::View3d::Renderable;

class TestRenderable : public QObject
{
    Q_OBJECT

private slots:
    void flagRules_data();
    void flagRules();
    void unchangedFlagsEmitNothing();
    void flagsChangeBeforeTheValue();
    void oneEditingFinishedAfterABurst();
    void listenerConnectedAfterTheChange_data();
    void listenerConnectedAfterTheChange();
    void cancelledEntityKeepsNoTimer();
    void qmlMoveWithoutFlags();
    void setTransformCopiesTheMatrix();
    void identity();
    void qmlBindingsFollowTheTransform();
};

namespace RenderableTest {

// Supplies just the type name, so the tests see the behaviour of Renderable itself.
class Plain : public Renderable
{
public:
    using Renderable::Renderable;
    QString renderableType() const override { return QStringLiteral("plain"); }
};

} // namespace RenderableTest

using RenderableTest::Plain;

// A written 0 leaves the flags alone, and another value replaces them as a whole: 8 written with 4
// gives 4, not 12, and 4 written with 2 | 64 gives 66. The flag 1 by itself doesn't bind the
// position.
void TestRenderable::flagRules_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("positionBound");
    QTest::newRow("0 keeps GPS") << 8 << 0 << 8 << true;
    QTest::newRow("Manual replaces GPS, not adds") << 8 << 4 << 4 << true;
    QTest::newRow("observations only are not bound") << 0 << 1 << 1 << false;
    QTest::newRow("a whole set") << 4 << (2 | 64) << 66 << true;
}

void TestRenderable::flagRules()
{
    QFETCH(int, initial);
    QFETCH(int, written);
    QFETCH(int, expected);
    QFETCH(bool, positionBound);
    Plain entity;
    // The initial flags are set again before each kind of write, since the write before has
    // changed them.
    entity.setTransformFlags(initial);
    entity.setPosition(QVector3D(1, 2, 3), written);
    QCOMPARE(entity.position(), QVector3D(1, 2, 3));
    QCOMPARE(entity.transformFlags(), expected);
    QCOMPARE(entity.transform()->positionBound(), positionBound);
    // The same rule for rotations and whole matrices.
    entity.setTransformFlags(initial);
    entity.setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 30), written);
    QCOMPARE(entity.transformFlags(), expected);
    entity.setTransformFlags(initial);
    entity.transform()->setRotationY(45, written);
    QCOMPARE(entity.transformFlags(), expected);
    // The angle is read back from a rotation, so it is compared with a tolerance.
    QVERIFY(std::fabs(entity.transform()->rotationY() - 45) < 1e-3f);
}

// Setting a flag that is set, clearing one that isn't, and writing the same or no flags are all
// silent. Only the two real changes count: 8 | 4 = 12, then 12 without 8 = 4.
void TestRenderable::unchangedFlagsEmitNothing()
{
    FlaggedTransform transform(8);
    QSignalSpy flags(&transform, &FlaggedTransform::flagsChanged);
    transform.resetFlags(8);
    transform.setFlag(8);
    transform.unsetFlag(4);
    transform.resetFlagsIfKnown(0);
    QCOMPARE(flags.size(), 0);
    transform.setFlag(4);
    QCOMPARE(transform.getFlags(), 12);
    transform.unsetFlag(8);
    QCOMPARE(transform.getFlags(), 4);
    QCOMPARE(flags.size(), 2);
}

// A listener to the translation that reads the flags must find the new ones, so their order is
// fixed: flags first.
void TestRenderable::flagsChangeBeforeTheValue()
{
    FlaggedTransform transform(0);
    QStringList order;
    connect(&transform, &FlaggedTransform::flagsChanged, this,
            [&] { order << QStringLiteral("flags"); });
    connect(&transform, &Qt3DCore::QTransform::translationChanged, this,
            [&] { order << QStringLiteral("translation"); });
    transform.setTranslation(QVector3D(1, 0, 0), 4);
    QCOMPARE(order, (QStringList{QStringLiteral("flags"), QStringLiteral("translation")}));
}

void TestRenderable::oneEditingFinishedAfterABurst()
{
    Plain entity;
    QSignalSpy changed(&entity, &Renderable::transformChanged);
    QSignalSpy finished(&entity, &Renderable::editingFinished);
    QElapsedTimer sinceLast;
    // The pauses of 100 ms are shorter than the settling time, so each change starts the wait anew
    // and no end is announced within the burst.
    for (int i = 1; i <= 10; ++i) {
        entity.setPosition(QVector3D(float(i), 0, 0), 0);
        sinceLast.start();
        QTest::qWait(100);
    }
    QCOMPARE(changed.size(), 10);
    QVERIFY(finished.wait(10000));
    // Measured from the last change, as the clock restarts with each one. Two milliseconds are
    // allowed for the timer's precision.
    QVERIFY2(sinceLast.elapsed() >= Renderable::kEditingFinishedDelayMs - 2,
             qPrintable(QString::number(sinceLast.elapsed())));
    // Gives a wrongly pending second signal time to arrive.
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
}

// Entities nobody listens to keep no timer; one connected while the burst settles still hears
// its end, 750 ms after the last change, and a cancelled burst stays silent.
void TestRenderable::listenerConnectedAfterTheChange_data()
{
    QTest::addColumn<int>("connectAfterMs");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<int>("expected");
    // With 750 ms to settle, a listener after 400 ms is still in time, while one after 1000 ms has
    // missed the end.
    QTest::newRow("at once") << 0 << false << 1;
    QTest::newRow("while it settles") << 400 << false << 1;
    QTest::newRow("after it settled") << 1000 << false << 0;
    QTest::newRow("cancelled, then connected") << 200 << true << 0;
}

void TestRenderable::listenerConnectedAfterTheChange()
{
    QFETCH(int, connectAfterMs);
    QFETCH(bool, cancelled);
    QFETCH(int, expected);
    Plain entity;
    entity.setPosition(QVector3D(1, 0, 0), 0);
    QElapsedTimer sinceChange;
    sinceChange.start();
    if (cancelled)
        entity.cancelEditingFinished();
    QTest::qWait(connectAfterMs);
    QSignalSpy finished(&entity, &Renderable::editingFinished);
    qint64 heardAt = -1;
    connect(&entity, &Renderable::editingFinished, this, [&] { heardAt = sinceChange.elapsed(); });
    // Adds up to at least 1150 ms since the change: connecting at 0 waits 1150, at 200 waits 950,
    // at 400 waits 750. The end has thus passed in each row before the signals are counted.
    QTest::qWait(Renderable::kEditingFinishedDelayMs + 400 - std::min(connectAfterMs, 400));
    QCOMPARE(finished.size(), expected);
    if (expected)
        QVERIFY2(heardAt >= Renderable::kEditingFinishedDelayMs - 2,
                 qPrintable(QString::number(heardAt)));
}

// An entity built from what is stored keeps no timer of its own, and its next edit still ends in
// one editingFinished. The timer is no child: the entity's transform stays its only child.
void TestRenderable::cancelledEntityKeepsNoTimer()
{
    Plain entity;
    const QObjectList children = entity.children();
    // Connected before the first change, because without a listener the entity wouldn't keep a
    // timer that could be checked.
    QSignalSpy finished(&entity, &Renderable::editingFinished);
    entity.setPosition(QVector3D(1, 0, 0), 8);
    QVERIFY(entity.keepsEditTimer());
    // A timer made as a child object would show up in this list.
    QCOMPARE(entity.children(), children);
    entity.cancelEditingFinished();
    QVERIFY(!entity.keepsEditTimer());
    QTest::qWait(Renderable::kEditingFinishedDelayMs + 200);
    QCOMPARE(finished.size(), 0);
    // Cancelling ends only the pending wait; later edits are announced as before.
    entity.setPosition(QVector3D(2, 0, 0), 4);
    QVERIFY(finished.wait(Renderable::kEditingFinishedDelayMs + 1000));
    QCOMPARE(finished.size(), 1);
}

void TestRenderable::qmlMoveWithoutFlags()
{
    Plain entity;
    entity.setPosition(QVector3D(2, 3, 4), 8);
    // As QML calls it: by name, one argument.
    QVERIFY(QMetaObject::invokeMethod(&entity, "move", Q_ARG(QVector3D, QVector3D(1, 0, 0))));
    // The move is relative: (2, 3, 4) plus (1, 0, 0). Called without flags it replaces the 8 by 1,
    // whereas the property write below keeps what is there.
    QCOMPARE(entity.position(), QVector3D(3, 3, 4));
    QCOMPARE(entity.transformFlags(), 1);
    // The property writes keep the flags.
    QVERIFY(entity.setProperty("position", QVector3D(0, 0, 0)));
    QCOMPARE(entity.transformFlags(), 1);
}

void TestRenderable::setTransformCopiesTheMatrix()
{
    Plain entity;
    entity.setTransformFlags(16);
    FlaggedTransform other(0);
    other.setTranslation(QVector3D(5, 6, 7), 0);
    QSignalSpy changed(&entity, &Renderable::transformChanged);
    entity.setTransform(&other);
    QCOMPARE(entity.position(), QVector3D(5, 6, 7));
    // Only the matrix is taken over: the entity keeps its 16 although the other transform has 0.
    QCOMPARE(entity.transformFlags(), 16);
    // How many signals the first copy causes is left open; the second, with nothing to change,
    // must add exactly one.
    const int afterFirst = changed.size();
    QVERIFY(afterFirst >= 1);
    // Nothing changes, yet it is announced.
    entity.setTransform(&other);
    QCOMPARE(changed.size(), afterFirst + 1);
}

void TestRenderable::identity()
{
    Plain a;
    Plain b;
    QVERIFY(a.guid().startsWith(QLatin1String("rnd_")));
    QVERIFY(a.guid() != b.guid());
    QCOMPARE(a.guid(), a.property("guid").toString());
    a.setPosition(QVector3D(1, 1, 1), 4);
    b.setPosition(QVector3D(9, 9, 9), 4);
    // The answer is the entity's own position, whichever partner is given, and also for null.
    QCOMPARE(a.connectionPoint(&b), QVector3D(1, 1, 1));
    QCOMPARE(a.connectionPoint(nullptr), QVector3D(1, 1, 1));
    QVERIFY(qobject_cast<Tavrin::View3d::HasTransform *>(&a));
}

// A QML binding is a listener like any other: the screens' bindings on an entity's position and
// flags follow every change of its transform, also one made on the transform itself.
void TestRenderable::qmlBindingsFollowTheTransform()
{
    // Declared before the engine and the QML object, and so destroyed after them: the bindings
    // don't outlive what they read.
    Plain entity;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("entity"), &entity);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "QtObject { property var position: entity.position;"
                      " property int flags: entity.transformFlags }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    // A null object means the QML didn't compile; the message then says why.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("position").value<QVector3D>(), QVector3D(0, 0, 0));
    // Calls the base class's setter by its full name, past the overload with flags, as code that
    // knows only a plain Qt transform would.
    entity.transform()->Qt3DCore::QTransform::setTranslation(QVector3D(3, 0, 0));
    QCOMPARE(object->property("position").value<QVector3D>(), QVector3D(3, 0, 0));
    entity.setPosition(QVector3D(5, 0, 0), 8);
    QCOMPARE(object->property("position").value<QVector3D>(), QVector3D(5, 0, 0));
    QCOMPARE(object->property("flags").toInt(), 8);
}

QTEST_MAIN(TestRenderable)
#include "tst_renderable.moc"
