#include "../libprojectdb/projectfixture.h"

#include "libphotoassist/paitem.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libsettings/appstate.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"

#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Tavrin::PhotoAssistent;
using namespace Tavrin::Database;

namespace {

const char sectionRows[] =
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, OBJ_Size1)"
        " VALUES ('s12','prj-P','SEC','S12',1,12),('s1','prj-P','SEC','S1',2,1),"
        "('s250','prj-P','SEC','S250',3,250),('s300','prj-P','SEC','S300',4,300),"
        "('sx','prj-P','SEC','SX',5,'wide'),('s0','prj-P','SEC','S0',6,0);";

// A template whose only program view names the unit of "OBJ_Size1" (none when empty).
QSharedPointer<Tavrin::Templates::CCatalogTemplate> sizeTemplate(const QString &distance,
                                                                 const QString &sizeUnit)
{
    auto catalogTemplate = QSharedPointer<Tavrin::Templates::CCatalogTemplate>::create();
    catalogTemplate->setUnit(distance);
    if (!sizeUnit.isEmpty()) {
        auto *view = new Tavrin::Templates::CProgramView;
        view->setKey(QStringLiteral("detail_s"));
        auto *column = new Tavrin::Templates::CTextColumn;
        column->setBoundColumn(QStringLiteral("OBJ_Size1"));
        column->setUnit(sizeUnit);
        view->setColumns({column});
        catalogTemplate->setProgramViews({view});
    }
    return catalogTemplate;
}

int countPixels(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                ++n;
    return n;
}

} // namespace

class TestPaItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void viewportAndClick();
    void measurementByName();
    void anglesAreClamped();
    void cameraHeightAndRearCircle();
    void percentageFollowsTheMeasurement();
    void fieldOfView();
    void smallProperties();
    void structurePipeSize_data();
    void structurePipeSize();
    void grabbedFrameShowsTheModel();

private:
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    std::unique_ptr<QQuickWindow> m_window;
    PaItem *m_item = nullptr;
};

void TestPaItem::initTestCase()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "P", QLatin1String(sectionRows),
                                              QString(), m_fixture));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
}

void TestPaItem::cleanupTestCase()
{
    Tavrin::AppState::instance()->setActiveStructure({});
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    CDatabaseLibrary::finalize();
}

void TestPaItem::init()
{
    Tavrin::AppState::instance()->setActiveStructure({});
    PaItem::sharedMainPipeDiameter() = 300;
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(1000, 600);
    m_item = new PaItem(m_window->contentItem());
    m_item->setSize(QSizeF(1000, 600));
}

void TestPaItem::cleanup()
{
    m_window.reset();
    m_item = nullptr;
}

void TestPaItem::viewportAndClick()
{
    QCOMPARE(m_item->viewportRect(), QRectF(200, 0, 600, 600));
    QCOMPARE(m_item->pipe().m_miniGL.viewportRect, QRectF(200, 0, 600, 600));
    QCOMPARE(m_item->joint().m_miniGL.viewportRect, QRectF(200, 0, 600, 600));
    // The crack width keeps the touch in viewport fractions: (50, 10) of 600.
    m_item->setiWantToMeasure(QStringLiteral("CrackWidth"));
    QSignalSpy two(m_item, &PaItem::isTwoHitpointListChanged);
    m_item->mouseClick(250, 10);
    QCOMPARE(m_item->pipe().m_hitPoints.size(), size_t(1));
    QCOMPARE(m_item->pipe().m_hitPoints[0].position, Vec3(50.0 / 600, 10.0 / 600, 0));
    m_item->mouseClick(260.9, 10);
    QCOMPARE(m_item->pipe().m_hitPoints[1].position.x, 60.0 / 600);
    QVERIFY(m_item->isTwoHitpointList());
    QCOMPARE(two.count(), 1);
    m_item->undo();
    QVERIFY(!m_item->isTwoHitpointList());
    // A tall item gets its square in the middle.
    m_item->setSize(QSizeF(400, 1000));
    QCOMPARE(m_item->viewportRect(), QRectF(0, 300, 400, 400));
    // No touch lands while a fitting is shown.
    m_item->setiWantToMeasure(QStringLiteral("BendAngle"));
    m_item->mouseClick(200, 500);
    QVERIFY(m_item->pipe().m_hitPoints.empty());
}

void TestPaItem::measurementByName()
{
    m_item->setiWantToMeasure(QStringLiteral("CrackWidth"));
    m_item->mouseClick(300, 300);
    QSignalSpy name(m_item, &PaItem::iWantToMeasureChanged);
    QSignalSpy view(m_item, &PaItem::viewModeChanged);
    QSignalSpy sizes(&m_item->pipe(), &Pipe::hitPointListSizeChanged);
    m_item->setiWantToMeasure(QStringLiteral("BendAngle"));
    QCOMPARE(m_item->viewObject(), 2);
    QCOMPARE(m_item->measureType(), 5);
    QVERIFY(m_item->pipe().m_hitPoints.empty());
    QCOMPARE(sizes.count(), 1);
    QCOMPARE(name.count(), 1);
    QCOMPARE(view.count(), 0);
    m_item->setiWantToMeasure(QStringLiteral("BendAngle"));
    QCOMPARE(name.count(), 1);
    QCOMPARE(sizes.count(), 1);
    // Unknown names show the main pipe with no mode: touches land on the wall.
    m_item->setiWantToMeasure(QStringLiteral("waterlevel"));
    QCOMPARE(m_item->viewObject(), 0);
    QCOMPARE(m_item->pipe().m_measureMode, MeasureModeNone);
    QCOMPARE(m_item->measureType(), 0);
    QCOMPARE(PaItem::measurementFor("CrossSection").measureMode, int(MeasureModeCrossSection));
    QCOMPARE(PaItem::measurementFor("BranchAngle").viewObject, 1);
}

void TestPaItem::anglesAreClamped()
{
    QSignalSpy angle(m_item, &PaItem::angleChanged);
    m_item->setAngle(20);
    QCOMPARE(m_item->lateral().getAngleDeg(), 30.0);
    QCOMPARE(m_item->bend().m_angleDeg, 20.0);
    QCOMPARE(m_item->joint().m_angleDeg, 20.0);
    QCOMPARE(angle.last().first().toDouble(), 30.0);
    m_item->setAngle(160);
    QCOMPARE(m_item->lateral().getAngleDeg(), 150.0);
    QCOMPARE(m_item->bend().m_angleDeg, 90.0);
    m_item->setViewMode(1);
    QCOMPARE(m_item->angle(), 150.0);
    m_item->setViewMode(2);
    QCOMPARE(m_item->angle(), 90.0);
    m_item->setViewMode(3);
    QCOMPARE(m_item->angle(), 0.0);
}

void TestPaItem::cameraHeightAndRearCircle()
{
    QSignalSpy height(m_item, &PaItem::cameraHeightChanged);
    m_item->setCameraHeight(150);
    for (PipeBase *view :
         {static_cast<PipeBase *>(&m_item->pipe()), static_cast<PipeBase *>(&m_item->lateral()),
          static_cast<PipeBase *>(&m_item->bend()), static_cast<PipeBase *>(&m_item->joint())})
        QCOMPARE(view->m_cameraHeight, 1.0);
    QCOMPARE(height.last().first().toDouble(), 150.0);
    m_item->setRearCircleActive(true);
    QVERIFY(m_item->joint().m_rearCircleActive);
    m_item->setCameraHeight(20);
    QCOMPARE(m_item->cameraHeight(), 1.0);
    QCOMPARE(height.last().first().toDouble(), 20.0);
}

void TestPaItem::percentageFollowsTheMeasurement()
{
    m_item->setiWantToMeasure(QStringLiteral("CrossSection"));
    m_item->pipe().m_hitPoints.emplace_back(Vec3(0.1, 0, 0));
    m_item->setPercentage(40);
    QCOMPARE(m_item->pipe().m_cylinder.crossSectionFraction, 0.4);
    QCOMPARE(m_item->pipe().m_hitPoints.size(), size_t(1));
    QVERIFY(std::fabs(m_item->pipe().m_hitPoints[0].position.z + 0.4 * 3) < 1e-12);
    QCOMPARE(m_item->lateral().m_lateralDiameterPercent, 0.4);
    m_item->setiWantToMeasure(QStringLiteral("WaterLevel"));
    m_item->pipe().m_hitPoints.emplace_back(Vec3(0.1, 0, 0));
    QSignalSpy percentage(m_item, &PaItem::percentageChanged);
    m_item->setPercentage(40);
    QVERIFY(m_item->pipe().m_hitPoints.empty());
    QCOMPARE(m_item->percentage(), 0.4);
    QCOMPARE(percentage.last().first().toDouble(), 40.0);
}

void TestPaItem::fieldOfView()
{
    QSignalSpy fov(m_item, &PaItem::vertFovChanged);
    m_item->setFovDeg(0);
    m_item->setFovDeg(37.5);
    QCOMPARE(fov.count(), 0);
    m_item->setFovDeg(60);
    QCOMPARE(fov.count(), 1);
    QCOMPARE(m_item->getFovDeg(), 60.0);
    QCOMPARE(m_item->bend().m_miniGL.fovYDEG, 60.0);
    QCOMPARE(m_item->joint().m_miniGL.fovYDEG, 60.0);
    QCOMPARE(m_item->lateral().m_miniGL.fovYDEG, 60.0);
}

void TestPaItem::smallProperties()
{
    m_item->setClock(30);
    QCOMPARE(m_item->clock(), 0);
    QCOMPARE(m_item->bend().m_zRotationDeg, 120.0);
    QCOMPARE(m_item->pipe().m_zRotationDeg, 0.0);
    QCOMPARE(m_item->xxx(), QStringLiteral("file:///") + QDir::currentPath() + "/Connection.jpg");
    QSignalSpy downstream(m_item, &PaItem::bendDownstreamChanged);
    m_item->setViewDownstream(true);
    QCOMPARE(downstream.count(), 0);
    m_item->setViewDownstream(false);
    QCOMPARE(downstream.count(), 1);
    // The last diameter set on any item is taken over by the next one.
    m_item->setDiameter(450);
    PaItem second;
    QCOMPARE(second.diameter(), 450.0);
    QCOMPARE(second.pipe().m_cylinder.diameterM, 0.45);
    QCOMPARE(second.bend().m_diameterM, 0.45);
    // A pipe of no size is refused.
    QSignalSpy diameter(m_item, &PaItem::diameterChanged);
    m_item->setDiameter(0);
    m_item->setDiameter(-5);
    QCOMPARE(diameter.count(), 0);
    QCOMPARE(m_item->diameter(), 450.0);
}

void TestPaItem::structurePipeSize_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("diameter");
    QTest::newRow("12 inch") << "s12"
                             << "ft"
                             << "inch" << 304.0;
    QTest::newRow("1 ft") << "s1"
                          << "ft"
                          << "ft" << 304.0;
    QTest::newRow("250 mm") << "s250"
                            << "m"
                            << "mm" << 250.0;
    QTest::newRow("metric project without a unit") << "s300"
                                                   << "m"
                                                   << "" << 300.0;
    QTest::newRow("not a number") << "sx"
                                  << "m"
                                  << "mm" << 111.0;
    QTest::newRow("size 0") << "s0"
                            << "m"
                            << "mm" << 111.0;
}

void TestPaItem::structurePipeSize()
{
    QFETCH(QString, section);
    QFETCH(QString, distance);
    QFETCH(QString, unit);
    QFETCH(double, diameter);
    Tavrin::Shared::CProjectLocaleData::instance()->takeLoadedTemplate(sizeTemplate(distance, unit),
                                                                       true, "cat", "CH", "DEU");
    m_item->setDiameter(111);
    const CDomainObjectPointer structure =
            m_project->findChildObjectById(ObjectTypeSection, section);
    QVERIFY(structure);
    QVERIFY(Tavrin::AppState::instance()->setActiveStructure(structure));
    QCOMPARE(m_item->diameter(), diameter);
    QCOMPARE(m_item->pipe().m_cylinder.diameterM, diameter * 0.001);
    // A new item picks up the active structure at once.
    if (diameter != 111.0) {
        PaItem::sharedMainPipeDiameter() = 500;
        PaItem fresh;
        QCOMPARE(fresh.diameter(), diameter);
    }
}

void TestPaItem::grabbedFrameShowsTheModel()
{
    // The frame as the scene graph asks the item for it: painted at the item's size.
    auto frameOf = [this]() {
        QImage frame(1000, 600, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        m_item->paint(&painter);
        return frame;
    };
    m_item->setiWantToMeasure(QStringLiteral("WaterLevel"));
    m_item->setPercentage(40);
    m_item->setViewStyle(ViewStyleMinimal);
    const PASettings colours;
    QImage frame = frameOf();
    QVERIFY(countPixels(frame, colours.colCylinder1) > 200);
    // The water in the measure colour, all inside the square.
    QVERIFY(countPixels(frame, colours.colMeasures) > 100);
    QCOMPARE(countPixels(frame.copy(0, 0, 190, 600), colours.colCylinder1), 0);
    QCOMPARE(countPixels(frame.copy(810, 0, 190, 600), colours.colMeasures), 0);
    QCOMPARE(m_item->pipe().m_measure1, 0.4);
    // The style "nothing" leaves only the water.
    m_item->setViewStyle(ViewStyleNothing);
    frame = frameOf();
    QCOMPARE(countPixels(frame, colours.colCylinder1), 0);
    QVERIFY(countPixels(frame, colours.colMeasures) > 100);
    // A bend shows its rings in the fittings' colours and no water.
    m_item->setiWantToMeasure(QStringLiteral("BendAngle"));
    m_item->setViewStyle(ViewStyleMaximal);
    m_item->setAngle(45);
    frame = frameOf();
    // The joint ring solid; the straight piece and the bend dimmed outside the (empty) outline.
    int yellowish = 0;
    int reddish = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.blue() == 0 && c.red() > 30 && std::abs(c.red() - c.green()) < 8)
                ++yellowish;
            if (c.red() > 30 && c.green() == 0 && c.blue() == 0)
                ++reddish;
        }
    }
    QVERIFY(countPixels(frame, colours.colCylinder1) > 100);
    QVERIFY2(yellowish > 100 && reddish > 100,
             qPrintable(QStringLiteral("%1 %2").arg(yellowish).arg(reddish)));
    QCOMPARE(countPixels(frame, colours.colMeasures), 0);
}

QTEST_MAIN(TestPaItem)
#include "tst_paitem.moc"
