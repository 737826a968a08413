// A new lateral takes values over from the section it starts at, through the bridge's value
// transfer and the core application's template cache, as in the program.
#include "../libprojectdb/projectfixture.h"
#include "../libqmlbridge/testapplication.h"

#include "libcatalogmodels/lateralsectionconnectionhelper.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libsettings/appstate.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CoreApplication;

namespace {

// Both ids are repeated as plain text in projectRows and must be changed there too. The f0000000
// id used by i2 is deliberately in neither constant, so installTemplates does not register it.
const QString projectTemplateId = QStringLiteral("d0000000-0000-4000-8000-00000000000d");
const QString sourceTemplateId = QStringLiteral("e0000000-0000-4000-8000-00000000000e");

// The project's sections take the project template; inspection i1 was made with the source
// template, i2 with one the registry does not know.
const char projectRows[] =
        "UPDATE PROJECT SET PRJ_DefTemplate_REF = 'd0000000-0000-4000-8000-00000000000d';"
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES ('j1','Job','TVI',1);"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-T','NOD','N1',1),('n2','prj-T','NOD','N2',2);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
        "OBJ_ToNode_REF, OBJ_Material, OBJ_Size1, OBJ_Size2, OBJ_Distance, OBJ_Length, "
        "OBJ_Profile, OBJ_AssetNumber, OBJ_SortOrder) VALUES ('s1','prj-T','SEC','S1','n1','n2',"
        "'PVC',999,444,42.25,33.5,'EI','A-7',1);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
        "INS_Template_REF, INS_SortOrder) VALUES "
        "('i1','s1','SEC','I1',1,'e0000000-0000-4000-8000-00000000000e',1),"
        "('i2','s1','SEC','I2',1,'f0000000-0000-4000-8000-00000000000f',2);";

// False if the fixture cannot be opened or the target cannot be written; initTestCase then stops
// at its check of installTemplates.
bool copyFixture(const QString &name, const QString &target)
{
    QFile source(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fixtures/") + name);
    return source.open(QIODevice::ReadOnly) && writeTestFile(target, source.readAll());
}

// The registry and the two templates in the application folder, new template form.
bool installTemplates()
{
    // This folder belongs to the application, not to the temporary directories, so it is emptied
    // here first and removed again in cleanupTestCase.
    const QString folder =
            CApplicationDirectories::applicationDirectory() + QStringLiteral("templates_new/");
    QDir(folder).removeRecursively();
    // Links each template id to a key that equals the file's base name, for instance
    // lateral-project to lateral-project.xml.
    const QString registry =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<NewDataSet>\n"
                           "  <SYSTPL><TPL_PK>%1</TPL_PK><TPL_Key>lateral-project</TPL_Key>"
                           "<TPL_Type>SEC</TPL_Type></SYSTPL>\n"
                           "  <SYSTPL><TPL_PK>%2</TPL_PK><TPL_Key>lateral-source</TPL_Key>"
                           "<TPL_Type>SEC</TPL_Type></SYSTPL>\n</NewDataSet>\n")
                    .arg(projectTemplateId, sourceTemplateId);
    // The chain of && stops at the first failure, so the registry is written only after both
    // template files are in place.
    return copyFixture(QStringLiteral("lateral-project.xml"), folder + "lateral-project.xml")
           && copyFixture(QStringLiteral("lateral-source.xml"), folder + "lateral-source.xml")
           && writeTestFile(CApplicationDirectories::readonlyConfigDirectory()
                                    + QStringLiteral("CatalogTemplateRegistry.xml"),
                            registry.toUtf8());
}

} // namespace

// Both data rows work on the same loaded project. Each creates a lateral with an id of its own,
// lat-1 or lat-2, so they don't get in each other's way.
class TestLateralTemplate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void valuesFromTheStartSection_data();
    void valuesFromTheStartSection();

private:
    // The two folders are declared before the project pointer and so are removed after it is
    // released.
    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
};

void TestLateralTemplate::initTestCase()
{
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid());
    // Directories and templates are set up before init(), so the core application starts with the
    // temporary folders and finds the registry already there.
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    QVERIFY(installTemplates());
    CoreApplication::instance()->init();
    Tavrin::CATManagement::CTemplateManager *manager =
            CoreApplication::instance()->templateManager();
    QVERIFY(manager);
    // Both templates are read into the cache, as opening the project and its forms does.
    QVERIFY(manager->loadTemplateSync(projectTemplateId));
    QVERIFY(manager->loadTemplateSync(sourceTemplateId));
    // Loading alone is not enough for the test: a template missing from the cache would blur the
    // difference between the two data rows.
    QVERIFY(manager->getTemplateFromCache(projectTemplateId));
    QVERIFY(manager->getTemplateFromCache(sourceTemplateId));

    QVERIFY(TestSupport::createFixtureProject(m_projectDir.path(), "T", QLatin1String(projectRows),
                                              QString(), m_fixture));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    // The id comes from the UPDATE PROJECT statement in projectRows, which makes this the template
    // for the project's sections.
    QCOMPARE(m_project->templateID(), projectTemplateId);
    Tavrin::AppState::instance()->setActiveProject(m_project);
}

void TestLateralTemplate::cleanupTestCase()
{
    // Undoes the setting made in initTestCase before the project is unloaded.
    Tavrin::AppState::instance()->setActiveProject({});
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    QDir(CApplicationDirectories::applicationDirectory() + QStringLiteral("templates_new/"))
            .removeRecursively();
    removeInstalledTemplates();
}

// The row column holds eight values joined by "|", in the order of the SELECT in the test
// function; a changed column order has to be changed in both places.
void TestLateralTemplate::valuesFromTheStartSection_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("lateral");
    QTest::addColumn<QString>("row");
    // Material, size 1, type, distance, size 2, length, profile, asset number. Only columns both
    // templates offer for input go over; the lateral keeps its type and the observation's first
    // size; size 2 (not in the source template), the length (read-only in the project's) and
    // the profile and asset number (in one template only) do not go.
    QTest::newRow("source template cached") << "i1"
                                            << "lat-1"
                                            << "PVC|160|LAT|42.25|200|null|null|null";
    // Nothing in common with a template that cannot be found: the observation's values alone.
    QTest::newRow("source template unknown") << "i2"
                                             << "lat-2"
                                             << "null|160|LAT|4.5|200|null|null|null";
}

void TestLateralTemplate::valuesFromTheStartSection()
{
    QFETCH(QString, inspection);
    QFETCH(QString, lateral);
    QFETCH(QString, row);
    // Both objects are taken from the loaded project, because the helper is handed the inspection
    // itself and not its id.
    const CDomainObjectPointer section = m_project->findChildObjectById(ObjectTypeSection, "s1");
    QVERIFY(section);
    const CDomainObjectPointer source =
            section->findChildObjectById(ObjectTypePipeInspection, inspection);
    QVERIFY(source);

    LateralSectionConnectionHelper helper;
    QSignalSpy ready(&helper, &LateralSectionConnectionHelper::lateralReady);
    QSignalSpy failed(&helper, &LateralSectionConnectionHelper::lateralFailed);
    CDomainObjectChangeSet changes;
    changes.writeValues(ObjectTypePipeObservation, {{"OBS_LateralSection_REF", lateral},
                                                    {"OBS_Distance", 4.5},
                                                    {"OBS_Q1_Value", 160},
                                                    {"OBS_Q2_Value", 200}});
    // The key is the id in capitals, such as LAT-1 for lat-1. It must not be empty, as an empty
    // key would ask for an update of an existing lateral.
    helper.createLateralSectionLink(changes, lateral.toUpper(), "s1", "S1", m_project,
                                    m_project->job(0), source);
    QVERIFY(ready.wait(20000));
    QCOMPARE(failed.count(), 0);
    // ifnull() turns a missing value into the word "null", so that it can be told from an empty
    // text in the joined row.
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT ifnull(OBJ_Material, 'null'), OBJ_Size1, OBJ_Type, "
                                       "OBJ_Distance, OBJ_Size2, ifnull(OBJ_Length, 'null'), "
                                       "ifnull(OBJ_Profile, 'null'), ifnull(OBJ_AssetNumber, "
                                       "'null') FROM SECTION WHERE OBJ_PK = '%1';")
                                .arg(lateral)),
             row);
}

// Written out because the test needs a TestApplication, which the usual Qt Test macros would not
// create. It is constructed before the test object and so outlives it, including the project
// pointer the test holds.
int main(int argc, char *argv[])
{
    TestApplication application(argc, argv);
    TestLateralTemplate test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lateraltemplate.moc"
