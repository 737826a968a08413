// The link buttons of a pipe's form in the real program under an X server of the test's own with
// Mesa's software OpenGL: in a 3D project whose 3D page was never shown, the to-node's button
// makes the 3D scene and opens the node selection; the street's button opens the geo position
// tool, whose address (from a geocoding stub on the loopback interface) goes into the form; a tap
// on another node in the node selection makes it the pipe's end. Saving the form stores both,
// read back with sqlite3. Once home's 3D page showed, both buttons open their screens again.
// Inside the pipe's inspection the 3D page's address input takes its labels from the template.
// Every step is saved as a picture (in the folder of CORVANE_SCREENSHOT_DIR, else the test's
// working folder).

#include "bootsplash.h"
#include "catalogprojectfixture.h"
#include "corvaneapplication.h"
#include "programenvironment.h"
#include "view3dwalkhelpers.h"

#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/capplicationstatedata.h"
#include "libqmlbridge/merivaneqmlnamespace.h"
#include "libqmlbridge/qmlwrapperlibrary.h"
#include "libsettings/appstate.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString homeKey = QStringLiteral("Screens::InspectionScreen");
const QString formKey = QStringLiteral("ProjectOverview::EditObjectScreen");

// Three nodes in pseudo-Mercator metres near the map's ground, one pipe from the first to the
// second; the third stands 10 m north of the second, with no pipe. The job names the data
// template of the catalog fixture, whose pipe form has the node and street rows.
QString networkRows()
{
    return QStringLiteral(
            "UPDATE PROJECT SET PRJ_Type = 'PRO3D', PRJ_Country = 'D', PRJ_Language = 'DEU';"
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_DefSectionTpl_REF) "
            "VALUES ('job', 'Job', 'TVI', 1, 'T-d-sec');"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_Shape_WKT) VALUES "
            "('n1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N1', 1, 'POINT ZM (500000 5700000 1 8)'),"
            "('n2', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N2', 2, 'POINT ZM (500010 5700000 1 8)'),"
            "('n3', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N3', 3, "
            "'POINT ZM (500010 5700010 1 8)');"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_FromNode_REF, OBJ_ToNode_REF) VALUES "
            "('s1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S1', 1, 'n1', 'n2');"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
            "INS_InspectionDir, INS_Shape_WKT) VALUES "
            "('i1', 's1', 'SEC', 1, 1, 'LINESTRING ZM (500000 5700000 0.5 0, 500010 5700000 0.5 "
            "0)');");
}

// The pipe template's street and city rows under captions of their own; the country has no row.
bool captionAddressRows(const QString &applicationFolder)
{
    const QString path = QDir(applicationFolder).filePath(QStringLiteral("templates/tpl sec.xml"));
    QString text = QString::fromUtf8(CatalogProjectFixture::readSource(path));
    const QString street = QStringLiteral("<COL_Caption>OBJ_Street</COL_Caption>");
    if (!text.contains(street))
        return false;
    text.replace(street, QStringLiteral("<COL_Caption>Strasse und Hausnummer</COL_Caption>"));
    QString city = CatalogProjectFixture::templateColumn(
            QStringLiteral("S"), QStringLiteral("OBJ_City"), QStringLiteral("SECTION"), 5, false);
    city.replace(QStringLiteral("<COL_Caption>OBJ_City</COL_Caption>"),
                 QStringLiteral("<COL_Caption>Ortschaft</COL_Caption>"));
    text.replace(QStringLiteral("</TavrinTemplate>"), city + QStringLiteral("</TavrinTemplate>"));
    return writeTestFile(path, text.toUtf8());
}

} // namespace

class TestLinkWalk : public QObject, private ProgramWalker
{
    Q_OBJECT

public:
    explicit TestLinkWalk(CorvaneApplication &application) : ProgramWalker(application, 250) { }

private slots:
    void initTestCase();
    void nodeButtonMakesTheScene();
    void streetButtonTakesTheAddressOfTheMap();
    void nodeButtonTakesTheNodeChosenInTheView();
    void savedFormStoresBoth();
    void linksOpenAfterThe3dPage();
    void addressInputTakesTheTemplateLabels();
    void cleanupTestCase() { goHome(); }

private:
    QString stored(const QString &sql) const { return runSqlite3(m_database, sql).trimmed(); }

    // From home to the pipe's form through the inspections overview.
    bool openPipeForm()
    {
        if (!goHome() || !openMenuAtPage(0)
            || !tapNamed(QStringLiteral("openProjectOverviewButton"))
            || !waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen")))
            return false;
        QTest::qWait(300);
        if (!tapText(QStringLiteral("S1")) || !tapNamed(QStringLiteral("editButton")))
            return false;
        return waitForScreen(formKey);
    }
    // The text the form's row of that column shows.
    QString rowText(const QString &column)
    {
        return value(QStringLiteral("pageStack.currentItem.structureModel.getValueByRoleValue("
                                    "268, \"%1\", 262)")
                             .arg(column))
                .toString();
    }
    QPoint screenPointOf(const QVector3D &point) { return windowPointOfScene(*this, point); }
    QString selectedGuid() { return selectedSceneGuid(*this); }
    // A row's link button, once the form has built its rows.
    bool tapLink(const QString &column)
    {
        const QString name = QStringLiteral("linkButton_") + column;
        QDeadlineTimer deadline(10000);
        while (!findVisible(currentScreen(), name) && !deadline.hasExpired())
            QTest::qWait(50);
        return tapNamed(name);
    }
    bool enabledNamed(const QString &name) { return enabledOnScreen(*this, name); }

    HttpStub m_stub;
    QTemporaryDir m_projects;
    QString m_database;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
};

void TestLinkWalk::initTestCase()
{
    QTRY_VERIFY_WITH_TIMEOUT(m_application.isInitialized(), 60000);
    QVERIFY(openShotFolder());
    QVERIFY(answerStartQuestions());
    // The map starts over the middle of the pipe, where the scene's origin then lies.
    QVERIFY(useMapStub(*this, m_stub, 5700005, 500005));

    m_project = openFixtureProject(m_projects.path(), QStringLiteral("Links3d"), networkRows(),
                                   QStringLiteral("job"), m_database);
    QVERIFY(m_project);
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.project3dActive")).toBool(), 10000);
    // The 3D page never showed: the scene is not made yet.
    QVERIFY(!value(QStringLiteral("!!window3d.scene3d")).toBool());
}

// The 3D page never showed, so there is no scene: the to-node's button makes it and opens the
// node selection on the pipe's to-node; Cancel leaves the row as it was.
void TestLinkWalk::nodeButtonMakesTheScene()
{
    QVERIFY(openPipeForm());
    QVERIFY(tapLink(QStringLiteral("OBJ_ToNode_REF")));
    // The waiting box shows while the scene is made.
    QVERIFY(value(QStringLiteral("waitingBox_Main.visible")).toBool());
    QTest::qWait(100);
    const QImage waiting = windowPicture();
    waiting.save(shotFolder().filePath(QStringLiteral("linkwalk-starting-3d-view.png")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeSelectionScreen"), 30000));
    QVERIFY(value(QStringLiteral("window3d.scene3d.completionSent")).toBool());
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("n2"), 10000);
    QVERIFY(!value(QStringLiteral("waitingBox_Main.visible")).toBool());
    shot(QStringLiteral("linkwalk-node-selection-first.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(formKey));
    QCOMPARE(value(QStringLiteral("pageStack.currentItem.structureModel.downstreamNodeId.id"))
                     .toString(),
             QStringLiteral("n2"));
}

// The tool asks the stub for the place under its cursor, and OK writes the street with its house
// number into the form's row.
void TestLinkWalk::streetButtonTakesTheAddressOfTheMap()
{
    QVERIFY(openPipeForm());
    QTest::qWait(300);
    shot(QStringLiteral("linkwalk-pipe-form.png"));
    QVERIFY(tapLink(QStringLiteral("OBJ_Street")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::GeoPosTool")));
    QTRY_VERIFY_WITH_TIMEOUT(m_stub.requests().filter(QStringLiteral("/reverse")).size() > 0,
                             15000);
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("okButton")), 10000);
    shot(QStringLiteral("linkwalk-geo-position-tool.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(formKey));
    QTRY_COMPARE_WITH_TIMEOUT(rowText(QStringLiteral("OBJ_Street")), QStringLiteral("Lindenweg 12"),
                              5000);
    QVERIFY(value(QStringLiteral("pageStack.currentItem.structureModel.dataModified")).toBool());
    // The address the tool found is the last address of the unit now, with its place.
    const auto setting = [this](const char *key) {
        return value(QStringLiteral("merivane.appSettings.getCustomSetting(\"%1\", \"\")")
                             .arg(QLatin1String(key)))
                .toString();
    };
    QCOMPARE(setting("LASTADDRESSPOSITIONSTREET"), QStringLiteral("Lindenweg 12"));
    QCOMPARE(setting("LASTADDRESSPOSITIONCITY"), QStringLiteral("Musterstadt"));
    QVERIFY2(std::abs(setting("LASTADDRESSPOSITIONLAT").toDouble() - latitudeOf(5700005)) < 1e-3,
             qPrintable(setting("LASTADDRESSPOSITIONLAT")));
    shot(QStringLiteral("linkwalk-street-taken.png"));
}

// The node selection shows the pipe's to-node chosen; a tap on the third node chooses that one,
// and OK makes it the row's node.
void TestLinkWalk::nodeButtonTakesTheNodeChosenInTheView()
{
    QCOMPARE(currentKey(), formKey);
    QVERIFY(tapLink(QStringLiteral("OBJ_ToNode_REF")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeSelectionScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("n2"), 10000);
    // The camera moves over the chosen node first, close enough for the manholes to be tapped
    // (50 of a 20 degree lens; the start view lay five times farther, the nodes dots).
    QTRY_VERIFY_WITH_TIMEOUT(
            !value(QStringLiteral("window3d.scene3d.camera.animationsRunning")).toBool(), 10000);
    const double close =
            50
            / value(QStringLiteral("window3d.scene3d.camera.viewVectorLenToFovScale")).toDouble();
    QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(value(QStringLiteral("window3d.scene3d.camera.viewVectorLength")).toDouble()
                     - close)
                    < 1,
            5000);
    // The labels come back half a second after the camera rests.
    QTest::qWait(700);
    shot(QStringLiteral("linkwalk-node-selection.png"));
    const QVector3D third =
            value(QStringLiteral(
                          "window3d.scene3d.sceneRoot.getRenderableByDomainGuid(\"n3\").position"))
                    .value<QVector3D>();
    const QPoint at = screenPointOf(third);
    QVERIFY(!at.isNull());
    QTest::mouseClick(m_application.mainWindow(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("n3"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("okButton")), 5000);
    shot(QStringLiteral("linkwalk-other-node.png"));
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QVERIFY(waitForScreen(formKey));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("pageStack.currentItem.structureModel.downstreamNodeId.id"))
                    .toString(),
            QStringLiteral("n3"), 5000);
}

// OK on the form writes the pipe with its new end and street into the project database.
void TestLinkWalk::savedFormStoresBoth()
{
    QCOMPARE(currentKey(), formKey);
    QVERIFY(tapNamed(QStringLiteral("okButton")));
    QTRY_VERIFY_WITH_TIMEOUT(currentKey() != formKey, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(stored(QStringLiteral("SELECT OBJ_ToNode_REF FROM SECTION WHERE "
                                                    "OBJ_PK = 's1'")),
                              QStringLiteral("n3"), 10000);
    QCOMPARE(stored(QStringLiteral("SELECT OBJ_Street FROM SECTION WHERE OBJ_PK = 's1'")),
             QStringLiteral("Lindenweg 12"));
    // The node chosen keeps its place: the view's shape of it went back with the pipe.
    const QString shape =
            stored(QStringLiteral("SELECT OBJ_Shape_WKT FROM NODE WHERE OBJ_PK = 'n3'"));
    const QStringList values = shape.mid(shape.indexOf(QLatin1Char('(')) + 1)
                                       .remove(QLatin1Char(')'))
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY2(values.size() >= 3, qPrintable(shape));
    QVERIFY2(std::abs(values.at(0).toDouble() - 500010) < 0.01
                     && std::abs(values.at(1).toDouble() - 5700010) < 0.01,
             qPrintable(shape));
}

// Once home's 3D page showed, the window lives there; both buttons still open their screens, and
// the page shows the window again afterwards.
void TestLinkWalk::linksOpenAfterThe3dPage()
{
    QVERIFY(goHome());
    QVERIFY(enterHomeWithThe3dPage(*this));
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("window3d.visible && window3d.width > 400")).toBool(), 10000);
    QVERIFY(openPipeForm());
    QVERIFY(tapLink(QStringLiteral("OBJ_Street")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::GeoPosTool")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(formKey));
    QVERIFY(tapLink(QStringLiteral("OBJ_ToNode_REF")));
    QVERIFY(waitForScreen(QStringLiteral("View3d::NodeSelectionScreen")));
    QTRY_COMPARE_WITH_TIMEOUT(selectedGuid(), QStringLiteral("n3"), 10000);
    shot(QStringLiteral("linkwalk-node-selection-after-3d-page.png"));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(formKey));
    // Home opens on its video page; the 3D page shows the window again.
    QVERIFY(goHome());
    QVERIFY(tapNamed(QStringLiteral("slideLeftButton")));
    QTRY_VERIFY_WITH_TIMEOUT(
            value(QStringLiteral("window3d.visible && window3d.width > 400")).toBool(), 10000);
    shot(QStringLiteral("linkwalk-3d-page-after-links.png"));
}

// Inside the pipe's inspection, the 3D page's address button asks for the address under the
// labels of the pipe's template: its own captions of street and city, the default one of the
// country, which the template has no row for.
void TestLinkWalk::addressInputTakesTheTemplateLabels()
{
    QVERIFY(goHome());
    QVERIFY(openMenuAtPage(0));
    QVERIFY(tapNamed(QStringLiteral("openProjectOverviewButton")));
    QVERIFY(waitForScreen(QStringLiteral("ProjectOverview::ProjectOverviewScreen")));
    QTest::qWait(300);
    QVERIFY2(enterInspectionOf(*this, QStringLiteral("S1")), qPrintable(currentKey()));
    QTRY_COMPARE_WITH_TIMEOUT(
            value(QStringLiteral("merivane.appStateData.activeStructure.id()")).toString(),
            QStringLiteral("s1"), 5000);
    QVERIFY(tapNamed(QStringLiteral("leftGoToPopup")));
    QTRY_VERIFY_WITH_TIMEOUT(enabledNamed(QStringLiteral("leftGoToAddress")), 5000);
    // The panel slides open in 200 ms.
    QTest::qWait(400);
    QVERIFY(tapNamed(QStringLiteral("leftGoToAddress")));
    QVERIFY(waitForScreen(QStringLiteral("Input::GpsAddressInputScreen")));
    QTest::qWait(300);
    shot(QStringLiteral("linkwalk-address-template-labels.png"));
    for (const char *label : {"Strasse und Hausnummer", "Ortschaft", "Country"})
        QVERIFY2(findText(QLatin1String(label)), label);
    QVERIFY(!findText(QStringLiteral("Street")));
    QVERIFY(tapNamed(QStringLiteral("cancelButton")));
    QVERIFY(waitForScreen(homeKey));
}

int main(int argc, char *argv[])
{
    if (!runUnderUdevTestbed(argc, argv))
        return 1;
    ProgramEnvironment environment;
    if (!environment.start("tst_linkwalk"))
        return 1;
    // The catalogs and data templates of a catalog project, before the program reads them.
    const QString application = CApplicationDirectories::applicationDirectoryFor(
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    if (!CatalogProjectFixture::install(application,
                                        environment.rootPath() + QStringLiteral("/media/userdata"))
        || !captionAddressRows(application))
        return 1;
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    return runProgramWalk<TestLinkWalk>(argc, argv);
}

#include "tst_linkwalk.moc"
