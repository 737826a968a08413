// The arrow handles of the touch control and the coordinate tripod: the axis a press reports,
// where the two arrows lie, and the tripod's registry and visibility.
#include "libscene3d/interaction/axisarrows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QGoochMaterial>
#include <Qt3DRender/QMaterial>
#include <Qt3DRender/QMesh>
#include <Qt3DRender/QObjectPicker>
#include <Qt3DRender/QParameter>
#include <QtTest>

using namespace Tavrin::View3d;

namespace {

// Searches the whole object tree below the handle and keeps the entities that carry a mesh, so
// helper entities without one do not disturb the count of arrows.
QList<Qt3DCore::QEntity *> arrowEntities(const AxisControlArrows &arrows)
{
    QList<Qt3DCore::QEntity *> found;
    for (Qt3DCore::QEntity *entity : arrows.findChildren<Qt3DCore::QEntity *>()) {
        if (!entity->componentsOfType<Qt3DRender::QMesh>().isEmpty())
            found << entity;
    }
    return found;
}

} // namespace

// QtTest runs the slots in the order of their declaration on one object, and a _data slot fills
// the table for the slot of the same name. The order matters for the tripods: their registry is
// static, and tripodsAreKeptByName() expects it to be empty when it starts, since it checks for
// arrow_1, arrow_2 and a total of three.
class TestAxisArrows : public QObject
{
    Q_OBJECT

private slots:
    void pressReportsTheNormalisedAxis_data();
    void pressReportsTheNormalisedAxis();
    void arrowsPointAwayOnBothSides();
    void tripodsAreKeptByName();
    void tripodHidesTheArrowsOfZeroAxes();
    void modelsHoldTheirShapes_data();
    void modelsHoldTheirShapes();

private:
    // Parent of the handles and tripods. It outlives the single tests, and the tripods from
    // create() that have it as parent are deleted along with it.
    Qt3DCore::QEntity m_scene;
};

// Normals and axes come in lengths other than 1 as well, so a handle that passed its axis on
// unchanged would fail: the slanted axis (3, 0, 4) has length 5 and must be reported as (0.6, 0,
// 0.8).
void TestAxisArrows::pressReportsTheNormalisedAxis_data()
{
    QTest::addColumn<QVector3D>("normal");
    QTest::addColumn<QVector3D>("axis");
    QTest::addColumn<QVector3D>("reported");
    QTest::newRow("top, x") << QVector3D(0, 1, 0) << QVector3D(1, 0, 0) << QVector3D(1, 0, 0);
    QTest::newRow("top, long z") << QVector3D(0, 3, 0) << QVector3D(0, 0, 7) << QVector3D(0, 0, 1);
    QTest::newRow("front, short y")
            << QVector3D(0, 0, -2) << QVector3D(0, 0.25f, 0) << QVector3D(0, 1, 0);
    QTest::newRow("slanted") << QVector3D(0, 1, 0) << QVector3D(3, 0, 4)
                             << QVector3D(0.6f, 0, 0.8f);
}

void TestAxisArrows::pressReportsTheNormalisedAxis()
{
    QFETCH(QVector3D, normal);
    QFETCH(QVector3D, axis);
    QFETCH(QVector3D, reported);
    AxisControlArrows arrows(&m_scene, normal, axis, 0.1f);
    QSignalSpy selected(&arrows, &AxisControlArrows::controlAxisSelected);
    QSignalSpy deselected(&arrows, &AxisControlArrows::controlAxisDeselected);
    QVERIFY(arrows.picker());
    // The picker's signal is emitted by hand, so neither a window nor a real pick is needed. The
    // event is null, which means that the handle's reaction to a press or release must not read
    // it.
    emit arrows.picker()->pressed(nullptr);
    QCOMPARE(selected.count(), 1);
    // The fuzzy comparison works per component and relative to its size: it forgives rounding in
    // 0.6 and 0.8, but a component expected to be 0 must be exactly 0.
    QVERIFY(qFuzzyCompare(selected.at(0).at(0).value<QVector3D>(), reported));
    // The press alone must not deselect; that signal belongs to the release.
    QCOMPARE(deselected.count(), 0);
    emit arrows.picker()->released(nullptr);
    QCOMPARE(deselected.count(), 1);
    QCOMPARE(arrows.normal(), normal.normalized());
    // One picker takes the presses of both arrows.
    QCOMPARE(arrows.findChildren<Qt3DRender::QObjectPicker *>().size(), 1);
}

void TestAxisArrows::arrowsPointAwayOnBothSides()
{
    const float distance = 0.5f;
    AxisControlArrows arrows(&m_scene, QVector3D(0, 1, 0), QVector3D(1, 0, 0), distance);
    // The handle's own transform, without the placement of the single arrows, which is multiplied
    // in further down.
    const QMatrix4x4 frame = arrows.transform()->matrix();
    // Local z along the axis, local y along the normal, local x across.
    QVERIFY(qFuzzyCompare(frame.map(QVector3D(0, 0, 1)), QVector3D(1, 0, 0)));
    QVERIFY(qFuzzyCompare(frame.map(QVector3D(0, 1, 0)), QVector3D(0, 1, 0)));
    // Local x lands on (0, 0, -1), the cross product of the normal (0, 1, 0) and the axis (1, 0,
    // 0). Adding 1 to the components lifts the two expected zeros to 1, where the fuzzy comparison
    // tolerates rounding.
    QVERIFY(qFuzzyCompare(frame.map(QVector3D(1, 0, 0)) + QVector3D(1, 1, 1), QVector3D(1, 1, 0)));
    const QList<Qt3DCore::QEntity *> heads = arrowEntities(arrows);
    QCOMPARE(heads.size(), 2);
    QList<float> tips;
    for (Qt3DCore::QEntity *arrow : heads) {
        auto *mesh = arrow->componentsOfType<Qt3DRender::QMesh>().value(0);
        QCOMPARE(mesh->source(), QUrl(QStringLiteral("qrc:/models/dirArrow.obj")));
        // value(0) yields a null pointer for an arrow without a material, which the next check
        // turns into a plain failure instead of a crash.
        auto *material = arrow->componentsOfType<Qt3DRender::QMaterial>().value(0);
        QVERIFY(material && material->effect());
        QCOMPARE(material->parameters().size(), 1);
        QCOMPARE(material->parameters().at(0)->name(), QStringLiteral("handleColor"));
        QCOMPARE(material->parameters().at(0)->value().value<QColor>(),
                 QColor(QStringLiteral("green")));
        auto *place = arrow->componentsOfType<Qt3DCore::QTransform>().value(0);
        QVERIFY(qFuzzyCompare(place->scale3D(), QVector3D(0.5f, 1, 2)));
        // The model's base at 0 and its tip at -2.03 on its z axis, in world terms.
        const QMatrix4x4 world = frame * place->matrix();
        const QVector3D base = world.map(QVector3D(0, 0, 0));
        const QVector3D tip = world.map(QVector3D(0, 0, -2.028722f));
        // With a distance of 0.5 the base lies 0.6 from the centre. The z scale of 2 stretches the
        // model to about 4.06, so the tip lies near 4.66 and passes the next check, which asks for
        // more than 4.6.
        QVERIFY(qAbs(qAbs(base.x()) - 1.2f * distance) < 1e-5f);
        QVERIFY(qAbs(tip.x()) > qAbs(base.x()) + 4);
        tips << tip.x();
    }
    // The product is negative only if the tips lie on opposite sides of the centre; two arrows on
    // the same side would give a positive one.
    QVERIFY(tips.at(0) * tips.at(1) < 0);
}

void TestAxisArrows::tripodsAreKeptByName()
{
    // An empty name makes create() number the tripod itself: arrow_1, then arrow_2.
    CoordArrows *first = CoordArrows::create(&m_scene, QString());
    CoordArrows *second = CoordArrows::create(&m_scene, QString());
    QVERIFY(first != second);
    QCOMPARE(CoordArrows::arrows().value(QStringLiteral("arrow_1")), first);
    QCOMPARE(CoordArrows::arrows().value(QStringLiteral("arrow_2")), second);
    CoordArrows *named = CoordArrows::create(&m_scene, QStringLiteral("origin"));
    // A known name returns the existing tripod, and the null parent passed here is ignored: the
    // next line still finds the first parent. Four calls therefore leave three entries.
    QCOMPARE(CoordArrows::create(nullptr, QStringLiteral("origin")), named);
    QCOMPARE(named->parent(), &m_scene);
    QCOMPARE(CoordArrows::arrows().size(), 3);
    named->moveTo(QVector3D(1, 2, 3));
    QCOMPARE(named->transform()->translation(), QVector3D(1, 2, 3));
    // The direction given is where the tripod's own +y axis points afterwards.
    named->rotateTo(QVector3D(1, 0, 0));
    QVERIFY(qFuzzyCompare(named->transform()->rotation().rotatedVector(QVector3D(0, 1, 0)),
                          QVector3D(1, 0, 0)));
}

void TestAxisArrows::tripodHidesTheArrowsOfZeroAxes()
{
    CoordArrows tripod(&m_scene);
    // In the order x, y, z: green, red, blue.
    const QColor colours[3] = {QColor(0, 255, 0), QColor(255, 0, 0), QColor(0, 0, 255)};
    const QVector3D directions[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        Qt3DCore::QEntity *arrow = tripod.arrow(axis);
        QCOMPARE(arrow->componentsOfType<Qt3DRender::QMesh>().value(0)->source(),
                 QUrl(QStringLiteral("qrc:/models/arrow.obj")));
        QCOMPARE(tripod.material(axis)->parameters().at(0)->value().value<QColor>(), colours[axis]);
        // The model points along +y; each arrow is turned onto its own axis.
        auto *place = arrow->componentsOfType<Qt3DCore::QTransform>().value(0);
        QVERIFY(qFuzzyCompare(place->rotation().rotatedVector(QVector3D(0, 1, 0)),
                              directions[axis]));
        QCOMPARE(place->scale(), 3.0f);
    }
    // Any clearly nonzero component shows its arrow, so -1 counts as visible, while 0.000001 is
    // taken for zero. Hiding removes the material from the entity's components; the arrow entity
    // itself stays.
    tripod.setArrowVisible(QVector3D(1, 0.000001f, -1));
    QVERIFY(tripod.arrow(0)->components().contains(tripod.material(0)));
    QVERIFY(!tripod.arrow(1)->components().contains(tripod.material(1)));
    QVERIFY(tripod.arrow(2)->components().contains(tripod.material(2)));
    // Swaps x and y: the x arrow loses its material and the y arrow gets its own back. The last
    // check makes sure that it is attached once and not twice.
    tripod.setArrowVisible(QVector3D(0, 1, 1));
    QVERIFY(!tripod.arrow(0)->components().contains(tripod.material(0)));
    QVERIFY(tripod.arrow(1)->components().contains(tripod.material(1)));
    QCOMPARE(tripod.arrow(1)->componentsOfType<Qt3DRender::QMaterial>().size(), 1);
}

// Low and high are the corners of the model's bounding box. They carry what other tests rely on:
// the direction arrow reaches to z = -2.028722, the tip used in arrowsPointAwayOnBothSides(), and
// the axis arrow extends along +y, from 0.001 to 0.348.
void TestAxisArrows::modelsHoldTheirShapes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<int>("texcoords");
    QTest::addColumn<int>("normals");
    QTest::addColumn<int>("faces");
    QTest::addColumn<QVector3D>("low");
    QTest::addColumn<QVector3D>("high");
    QTest::newRow("direction arrow")
            << QStringLiteral("dirArrow.obj") << QStringList() << 11 << 11 << 0 << 10
            << QVector3D(-1, 0, -2.028722f) << QVector3D(1, 0, 0.004636f);
    QTest::newRow("axis arrow") << QStringLiteral("arrow.obj")
                                << QStringList{QStringLiteral("Cone")} << 97 << 0 << 66 << 67
                                << QVector3D(-0.018f, 0.001f, -0.024f)
                                << QVector3D(0.028f, 0.348f, 0.022f);
}

// Counted by a script of its own from the copies compiled into the library.
void TestAxisArrows::modelsHoldTheirShapes()
{
    QFETCH(QString, model);
    QFETCH(QStringList, objects);
    QFETCH(int, vertices);
    QFETCH(int, texcoords);
    QFETCH(int, normals);
    QFETCH(int, faces);
    QFETCH(QVector3D, low);
    QFETCH(QVector3D, high);
    QFile resource(QStringLiteral(":/models/") + model);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    // Python cannot open a path inside Qt's resources, so the model is copied to a real file
    // first; the folder is removed when the test ends.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString copy = folder.filePath(model);
    QFile out(copy);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(resource.readAll());
    // Closing flushes the copy to disk before the script reads it.
    out.close();
    QProcess python;
    // OBJ_COUNT_SCRIPT is a macro from outside this code and must expand to a string literal with
    // the script's path.
    python.start(QStringLiteral("python3"), {QStringLiteral(OBJ_COUNT_SCRIPT), copy});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(python.exitCode(), 0);
    // The script's result is keyed by the path it was given. Output that is not JSON yields an
    // empty object whose counts read as 0, which the vertex check catches, as it expects 11 or 97.
    const QJsonObject counts =
            QJsonDocument::fromJson(python.readAllStandardOutput()).object().value(copy).toObject();
    // An empty list means that the object names are not checked, as for the direction arrow.
    if (!objects.isEmpty())
        QCOMPARE(counts.value(QStringLiteral("objects")).toVariant().toStringList(), objects);
    QCOMPARE(counts.value(QStringLiteral("vertices")).toInt(), vertices);
    QCOMPARE(counts.value(QStringLiteral("texcoords")).toInt(), texcoords);
    QCOMPARE(counts.value(QStringLiteral("normals")).toInt(), normals);
    QCOMPARE(counts.value(QStringLiteral("faces")).toInt(), faces);
    QCOMPARE(counts.value(QStringLiteral("dangling")).toInt(), 0);
    const QJsonArray lows = counts.value(QStringLiteral("low")).toArray();
    const QJsonArray highs = counts.value(QStringLiteral("high")).toArray();
    // The loop below reads three elements from both arrays, so their sizes are checked first.
    QCOMPARE(lows.size(), 3);
    QCOMPARE(highs.size(), 3);
    for (int axis = 0; axis < 3; ++axis) {
        QVERIFY2(qAbs(lows.at(axis).toDouble() - low[axis]) < 0.002, qPrintable(model));
        QVERIFY2(qAbs(highs.at(axis).toDouble() - high[axis]) < 0.002, qPrintable(model));
    }
}

QTEST_MAIN(TestAxisArrows)
#include "tst_axisarrows.moc"
