// The ground grid: its square size over the camera distance in metric and imperial steps, the
// switch of units, its snapping to whole lines, and the line mesh it is drawn with.
#include "libscene3d/scene/gridplane.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QSignalSpy>
#include <Qt3DCore/QTransform>
#include <Qt3DExtras/QPerVertexColorMaterial>
#include <Qt3DRender/QAttribute>
#include <Qt3DRender/QBuffer>
#include <Qt3DRender/QGeometry>
#include <Qt3DRender/QGeometryRenderer>
#include <QtTest>

#include <memory>

using namespace Tavrin::View3d;
using Tavrin::Shared::GlobalLocaleData;

namespace {

// The grid takes its units from the shared locale data, so this call is how a test switches
// between metric and imperial steps. The setting belongs to the process and outlives the test that
// made it.
void useLocale(QLocale::Language language, QLocale::Country country)
{
    GlobalLocaleData::instance()->setDeviceLocale(QLocale(language, country));
}

// Reads the first transform among the grid's components. An empty list gives null here, where
// at(0) would assert.
Qt3DCore::QTransform *transformOf(const GridPlane &grid)
{
    return grid.componentsOfType<Qt3DCore::QTransform>().value(0);
}

} // namespace

class TestGridPlane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void squareSizeFollowsTheDistance_data();
    void squareSizeFollowsTheDistance();
    void walksBackDownToTheDefault();
    void switchingUnitsRescalesTheGrid();
    void repositionSnapsTowardsZero_data();
    void repositionSnapsTowardsZero();
    void meshHoldsTheLinesOnce();

private:
    // Parent of the grids. As a member it outlives them, since they are locals of the test
    // methods: a grid goes first and takes itself out of its parent's children.
    Qt3DCore::QEntity m_scene;
};

// Qt Test calls this before each test method and before each data row, so a row that switched to
// feet cannot change the units of the next.
void TestGridPlane::init()
{
    useLocale(QLocale::German, QLocale::Germany);
}

void TestGridPlane::cleanupTestCase()
{
    useLocale(QLocale::German, QLocale::Germany);
}

void TestGridPlane::squareSizeFollowsTheDistance_data()
{
    QTest::addColumn<bool>("imperial");
    QTest::addColumn<float>("distance");
    QTest::addColumn<float>("size");
    // The three rows around 2 m fix which side the edge belongs to: a new grid at exactly 2.0
    // still has 1 m squares, and 2.5 has 2 m squares.
    QTest::newRow("below the first step") << false << 1.99f << 1.0f;
    QTest::newRow("on the first step") << false << 2.0f << 1.0f;
    QTest::newRow("past the first step") << false << 2.5f << 2.0f;
    QTest::newRow("below the last step") << false << 4999.0f << 2000.0f;
    // Past the end of the table the size stays at its last step of 5000 m instead of growing with
    // the distance.
    QTest::newRow("far beyond the table") << false << 100000.0f << 5000.0f;
    // Sizes are in metres in both systems: 10 ft is 3.048 m and 20000 ft is 6096 m. At 3.0 the
    // camera is still nearer than 10 ft, so the imperial default of 1.27 m holds.
    QTest::newRow("ten feet") << true << 4.0f << 3.048f;
    QTest::newRow("below ten feet") << true << 3.0f << 1.27f;
    QTest::newRow("twenty thousand feet") << true << 7000.0f << 6096.0f;
}

void TestGridPlane::squareSizeFollowsTheDistance()
{
    QFETCH(bool, imperial);
    QFETCH(float, distance);
    QFETCH(float, size);
    if (imperial)
        useLocale(QLocale::English, QLocale::UnitedStates);
    // Built after the locale is set, so the first comparison sees the default size that the
    // constructor picks for those units.
    auto grid = std::make_unique<GridPlane>(&m_scene, new Qt3DExtras::QPerVertexColorMaterial);
    QCOMPARE(grid->squareSize(), imperial ? 1.27f : 1.0f);
    // Connected after construction, so it counts the signals of resizeForDistance() alone.
    QSignalSpy sizes(grid.get(), &GridPlane::gridSquareSizeChanged);
    grid->resizeForDistance(distance);
    QCOMPARE(grid->squareSize(), size);
    QCOMPARE(grid->lastDistance(), distance);
    // A signal only for a new size, and the grid 50 squares wide.
    QCOMPARE(sizes.count(), qFuzzyCompare(size, imperial ? 1.27f : 1.0f) ? 0 : 1);
    // In the rows that keep the default size the spy is empty and at(0) would be out of range.
    if (!sizes.isEmpty())
        QCOMPARE(sizes.at(0).at(0).toFloat(), size);
    QCOMPARE(transformOf(*grid)->scale3D(), QVector3D(50 * size, 50 * size, 1));
}

// Sizes must shrink as well as grow: 600 gives 500, then 25 gives 20 and 1 gives the default. All
// three calls change the size, hence three signals.
void TestGridPlane::walksBackDownToTheDefault()
{
    GridPlane grid(&m_scene, nullptr);
    QSignalSpy sizes(&grid, &GridPlane::gridSquareSizeChanged);
    grid.resizeForDistance(600);
    QCOMPARE(grid.squareSize(), 500.0f);
    grid.resizeForDistance(25);
    QCOMPARE(grid.squareSize(), 20.0f);
    grid.resizeForDistance(1);
    QCOMPARE(grid.squareSize(), 1.0f);
    QCOMPARE(sizes.count(), 3);
    QCOMPARE(transformOf(grid)->scale3D(), QVector3D(50, 50, 1));
}

// The grid must follow a change of locale by itself: between the switch and the checks no method
// that changes the grid is called.
void TestGridPlane::switchingUnitsRescalesTheGrid()
{
    GridPlane grid(&m_scene, nullptr);
    grid.resizeForDistance(2.5f);
    QCOMPARE(grid.squareSize(), 2.0f);
    QSignalSpy sizes(&grid, &GridPlane::gridSquareSizeChanged);
    useLocale(QLocale::English, QLocale::UnitedStates);
    QVERIFY(GridPlane::imperialUnits());
    // Back at the imperial default: the 2 m squares must not stay on screen.
    QCOMPARE(grid.squareSize(), 1.27f);
    // At the stored distance of 2.5 m the first imperial step, 3.048 m, is not reached, so the
    // size falls to 1.27 m. The transform must follow: 50 * 1.27 = 63.5.
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(sizes.at(0).at(0).toFloat(), 1.27f);
    QCOMPARE(transformOf(grid)->scale3D(), QVector3D(63.5f, 63.5f, 1));
    // Far enough for an imperial step.
    grid.resizeForDistance(20);
    QCOMPARE(grid.squareSize(), 15.24f);
    useLocale(QLocale::German, QLocale::Germany);
    QCOMPARE(grid.squareSize(), 20.0f);
    // One signal for the switch to feet (1.27), one for the resize (15.24, which is 50 ft) and one
    // for the switch back (20).
    QCOMPARE(sizes.count(), 3);
    QCOMPARE(transformOf(grid)->scale3D(), QVector3D(1000, 1000, 1));
}

void TestGridPlane::repositionSnapsTowardsZero_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<QVector3D>("centre");
    QTest::addColumn<QVector3D>("position");
    // Snapping cuts towards zero on both sides: -0.35 becomes -0.3, where rounding down would give
    // -0.4. The height y passes through unchanged.
    QTest::newRow("negative") << 1.0f << QVector3D(-0.35f, 4, 0.25f) << QVector3D(-0.3f, 4, 0.2f);
    QTest::newRow("positive") << 1.0f << QVector3D(0.35f, -1, -0.25f) << QVector3D(0.3f, -1, -0.2f);
    // Lines every 2 m.
    QTest::newRow("larger squares") << 25.0f << QVector3D(-5.5f, 0, 13) << QVector3D(-4, 0, 12);
}

void TestGridPlane::repositionSnapsTowardsZero()
{
    QFETCH(float, distance);
    QFETCH(QVector3D, centre);
    QFETCH(QVector3D, position);
    GridPlane grid(&m_scene, nullptr);
    // The size must be set before the move, as it decides the line spacing. The mesh is 0.1 wide
    // with 50 gaps, so 0.002 each; at size 20 the scale is 1000 and the lines lie 2 m apart, which
    // takes -5.5 to -4 and 13 to 12.
    grid.resizeForDistance(distance);
    QSignalSpy moved(&grid, &GridPlane::positionChanged);
    grid.reposition(centre);
    // Compared with a tolerance because multiples of 0.1 have no exact float value.
    QVERIFY((grid.position() - position).length() < 1e-5f);
    QCOMPARE(moved.count(), 1);
    // The mesh's x/y plane lies on the horizontal plane.
    const QVector3D up = transformOf(grid)->rotation().rotatedVector(QVector3D(0, 0, 1));
    QVERIFY((up - QVector3D(0, -1, 0)).length() < 1e-6f);
}

void TestGridPlane::meshHoldsTheLinesOnce()
{
    GridPlane grid(&m_scene, nullptr);
    auto *mesh = grid.componentsOfType<Qt3DRender::QGeometryRenderer>().value(0);
    QVERIFY(mesh);
    QCOMPARE(mesh->primitiveType(), Qt3DRender::QGeometryRenderer::Lines);
    // 51 lines in each of two directions with two ends each: 51 * 2 * 2 = 204 vertices.
    QCOMPARE(mesh->vertexCount(), 204);
    QCOMPARE(mesh->instanceCount(), 1);
    const QVector<Qt3DRender::QAttribute *> attributes = mesh->geometry()->attributes();
    QCOMPARE(attributes.size(), 2);
    QCOMPARE(attributes.at(0)->name(), Qt3DRender::QAttribute::defaultPositionAttributeName());
    QCOMPARE(attributes.at(1)->name(), Qt3DRender::QAttribute::defaultColorAttributeName());
    // Position and colour share one buffer, vertex by vertex: three floats of position, then three
    // of colour. The colour therefore starts at byte 12 and the next vertex at byte 24.
    QCOMPARE(attributes.at(1)->byteOffset(), 12u);
    for (const Qt3DRender::QAttribute *attribute : attributes) {
        QCOMPARE(attribute->byteStride(), 24u);
        QCOMPARE(attribute->count(), 204u);
        QCOMPARE(attribute->vertexSize(), 3u);
    }
    const QByteArray data = attributes.at(0)->buffer()->data();
    // The loop below reads raw floats up to the last vertex, so the size has to be checked first.
    QCOMPARE(data.size(), 204 * 24);
    const auto *values = reinterpret_cast<const float *>(data.constData());
    // Both start on the wrong side of the expected range of -0.05 to 0.05, so the first vertex
    // replaces them.
    float low = 1;
    float high = -1;
    for (int vertex = 0; vertex < 204; ++vertex) {
        const float *v = values + 6 * vertex;
        QCOMPARE(v[2], 0.0f);
        QCOMPARE(QVector3D(v[3], v[4], v[5]), QVector3D(0, 0, 0));
        low = std::min({low, v[0], v[1]});
        high = std::max({high, v[0], v[1]});
    }
    QCOMPARE(low, -0.05f);
    QCOMPARE(high, 0.05f);
    // Line 25 of 51 runs through the centre, in both directions.
    QVERIFY(qAbs(values[6 * 100]) < 1e-6f);
    QVERIFY(qAbs(values[6 * 102 + 1]) < 1e-6f);
    // A new size and a camera move change only the transform.
    grid.resizeForDistance(300);
    grid.reposition(QVector3D(7, 0, 7));
    // The same pointer shows that the mesh was not replaced, and the same bytes that its vertices
    // were not written anew.
    QCOMPARE(grid.componentsOfType<Qt3DRender::QGeometryRenderer>().value(0), mesh);
    QCOMPARE(attributes.at(0)->buffer()->data(), data);
}

QTEST_MAIN(TestGridPlane)
#include "tst_gridplane.moc"
