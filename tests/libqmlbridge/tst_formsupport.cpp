/*
 * Exercises the QML-facing accessors, default values, template loaders, report classes and project
 * form against a small project database that initTestCase fills by SQL and loads once. The tests
 * fetch their objects from that shared project through two lookup helpers, hand them to a freshly
 * made object under test, and follow it with signal spies and return values. Two local
 * configurators feed the report generator with set-ups that are absent, empty or slow to process.
 * The directories and templates have to be in place before the project is loaded. Reports share
 * one user directory, so their file names have to differ, and a few tests change application-wide
 * state such as the active project or the projects folder.
 */
#include "libapplogic/coreapplication.h"
#include "libapplogic/cprojectpropertylistmodelprivate.h"
#include "libapplogic/cvalidator.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/cmvcatalogandtemplateloader.h"
#include "libqmlbridge/cmvcombinedpipeinspectionhelper.h"
#include "libqmlbridge/cmvdomainobjectdataaccessor.h"
#include "libqmlbridge/cmvobjectdefaultvalueprovider.h"
#include "libqmlbridge/cmvprojectpropertylistmodel.h"
#include "libqmlbridge/cmvreportconfigurator.h"
#include "libqmlbridge/cmvreportgenerator.h"
#include "libqmlbridge/cmvtemplateloader.h"
#include "libqmlbridge/cmvvirtualdomainobjectdataaccessor.h"
#include "libreporting/creportsetup.h"
#include "libreporting/setups/cvalidatorsetup.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"
#include "libtemplates/ccatalogtemplate.h"

#include "../libreporting/outsidetools.h"
#include "../libreporting/reportfixture.h"
#include "testapplication.h"
#include "testsupport/logcapture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::CATManagement::CCatalogAndTemplateLoader;
using Tavrin::CATManagement::CTemplateLoader;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CMVCatalogAndTemplateLoader;
using Tavrin::QmlWrapper::CMVCombinedPipeInspectionHelper;
using Tavrin::QmlWrapper::CMVDomainObjectDataAccessor;
using Tavrin::QmlWrapper::CMVObjectDefaultValueProvider;
using Tavrin::QmlWrapper::CMVProjectPropertyListModel;
using Tavrin::QmlWrapper::CMVReportConfigurator;
using Tavrin::QmlWrapper::CMVReportGenerator;
using Tavrin::QmlWrapper::CMVTemplateLoader;
using Tavrin::QmlWrapper::CMVVirtualDomainObjectDataAccessor;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::Reporting::CReportGenerator;

namespace {

// Hands out an empty report set-up with the given file name, or none.
class SetupConfigurator : public Tavrin::Reporting::CReportConfigurator
{
public:
    // With withSetup false the file name is never used, since createReportSetup returns before
    // reading it.
    SetupConfigurator(bool withSetup, const QString &fileName)
        : m_withSetup(withSetup), m_fileName(fileName)
    { }
    // Each call makes a new set-up and keeps no pointer to it, so releasing it is up to the
    // caller.
    Tavrin::Reporting::CReportSetup *createReportSetup() const override
    {
        // The null result stands for a configurator with nothing to report; the "no set-up" row
        // expects the generator to stay still then, without state change or error.
        if (!m_withSetup)
            return nullptr;
        auto *setup = new Tavrin::Reporting::CReportSetup;
        // The name is handed on unchecked, also when empty, because the "set-up without file name"
        // row needs the generator itself to refuse it with 0xA0103.
        setup->setFileName(m_fileName);
        return setup;
    }

private:
    bool m_withSetup;
    QString m_fileName;
};

// A set-up of many one-page validator parts of the project: a run of several seconds.
class LongRunConfigurator : public Tavrin::Reporting::CReportConfigurator
{
public:
    // The default of 400 parts keeps a run going long enough to delete the generator in the middle
    // of it; secondRunWhileBusy passes 20, because it has to wait for the whole report.
    LongRunConfigurator(const QSharedPointer<CProjectObject> &project, const QString &fileName,
                        int parts = 400)
        : m_project(project), m_fileName(fileName), m_parts(parts)
    { }
    // Every call builds the full set of parts again, so one configurator can serve several runs,
    // as reportGeneratorGoneDuringARun does with a cancelled and a complete one.
    Tavrin::Reporting::CReportSetup *createReportSetup() const override
    {
        using namespace Tavrin::Reporting;
        auto *setup = new CReportSetup;
        setup->setFileName(m_fileName);
        setup->setOutputType(OutputTypePDF);
        // CORVANE_SOURCE_DIR has to expand to a string literal: the compiler joins it with the
        // path that follows, and no joining happens at run time.
        const QString layout =
                QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts/Validator.ncr");
        // One part gives one page, which makes the page count predictable: m_parts = 20 leads to
        // the 20 pages that secondRunWhileBusy counts in the PDF.
        for (int i = 0; i < m_parts; ++i)
            setup->addReportPartSetup(new CValidatorSetup(layout, {}, {}, m_project));
        return setup;
    }

private:
    // A shared pointer, so the project stays alive for as long as the configurator can still build
    // set-ups from it.
    QSharedPointer<CProjectObject> m_project;
    QString m_fileName;
    int m_parts;
};

// Waits for the loader to leave the loading state.
bool settled(const CTemplateLoader &loader)
{
    // True means only that loading has ended, whether with a template, with an error or with none,
    // so callers compare the status afterwards. The condition is tested before any waiting, so a
    // loader that is already done returns at once, and events are processed in between so that a
    // load can finish. After 10 seconds of loading the result is false.
    return QTest::qWaitFor(
            [&loader] { return loader.templateStatus() != CTemplateLoader::TemplateStatusLoading; },
            10000);
}

} // namespace

// The forms' accessors, default values, combination flag and loaders inside a core application
// with a template registry of its own.
class TestFormSupport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name and runs them in the order declared here, this one
    // before all tests and cleanupTestCase after them. A slot ending in _data fills the rows for
    // the test of the same name and is not run as a test itself.
    void initTestCase();
    void cleanupTestCase();
    void existingObjectAccessor();
    void newObjectAccessorProject();
    void initializeObjectData_data();
    void initializeObjectData();
    void defaultValuesFollowTheLoader();
    void combinationFlag_data();
    void combinationFlag();
    void templateLoaderUsesTheCore();
    void catalogAndTemplateReadiness();
    void reportType_data();
    void reportType();
    void autoSelectObjects_data();
    void autoSelectObjects();
    void reportConfiguratorSettings();
    void reportGenerator_data();
    void reportGenerator();
    void reportGeneratorGoneDuringARun();
    void secondRunWhileBusy();
    void layoutFilesOfTheActiveProjectsTemplate();
    void sectionReportThroughTheLoaders();
    void photoCountsAreReadOffTheScreensThread();
    void projectFormKnowsTheProjectsFolder();
    void newProjectNameStaysCheckedWhenTheContextIsRenewed();
    void projectFormType();

private:
    // Looks up an object of the shared project and wraps it in the handle type the QML classes
    // take. For a project or a job the id is ignored, which is why callers pass an empty one.
    CQmlDomainObject object(ObjectType type, const QString &id) const
    {
        if (type == ObjectTypeProject)
            return CQmlDomainObject(m_project);
        // The project's first job, which the tests expect to be the j1 inserted by initTestCase:
        // its id is what they compare INS_Job_FK with.
        if (type == ObjectTypeJob)
            return CQmlDomainObject(m_project->job(0));
        return CQmlDomainObject(m_project->findChildObjectById(type, id));
    }
    // Goes through the pipe, so pipeType has to be the pipe's real type: "i7" is found under "l1"
    // only with ObjectTypeLateral, although sections and laterals are inserted into the same
    // SECTION table.
    CQmlDomainObject inspection(const QString &pipe, ObjectType pipeType, const QString &id) const
    {
        return object(pipeType, pipe).getChildObjectById(ObjectTypePipeInspection, id);
    }

    // Both directories are deleted when these members are destroyed. Members go in reverse order
    // of declaration, so m_project lets go of its object before the folders disappear.
    QTemporaryDir m_userDir;
    QTemporaryDir m_projectDir;
    // Loaded once and used by most tests, whose expected keys, ids and counts rely on its rows
    // staying as initTestCase inserted them.
    QSharedPointer<CProjectObject> m_project;
};

void TestFormSupport::initTestCase()
{
    // An invalid temporary directory has no usable path, so this is checked before the paths are
    // handed to the application's directories.
    QVERIFY(m_userDir.isValid() && m_projectDir.isValid());
    CApplicationDirectories::setUserDir(m_userDir.path());
    CApplicationDirectories::setProjectDir(m_projectDir.path());
    // T-S and T-L are the templates that load. T-MISSING is the entry with a null string as its
    // third value, and loading it is expected to end in TemplateStatusError. The job below also
    // names T-N, which is not installed here: the node inspection rows compare only its id.
    QVERIFY(installTemplatesAndInit(
            {{"T-S", "tpl_s", ""}, {"T-L", "tpl_l", ""}, {"T-MISSING", "tpl_missing", QString()}}));

    TestSupport::FixtureProject fixture;
    // The rows are chosen for the later tests. Job j1 has a different default template for
    // sections, laterals and nodes, so a result shows which one was picked. s1 and l1 each have
    // two inspections with directions 1 and 2 and INS_Control 1; s2 differs by the 0 of i4, and s3
    // has a single inspection. The foreign key prj-Forms has to match the project name "Forms"
    // given to the fixture.
    QVERIFY(TestSupport::createFixtureProject(
            m_projectDir.path(), "Forms",
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefSectionTpl_REF, "
            "JOB_DefLateralTpl_REF, JOB_DefNodeTpl_REF, JOB_SortOrder) VALUES "
            "('j1','Job 1','TVI','T-S','T-L','T-N',1);"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
            "('n1','prj-Forms','NOD','N1',1);"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1','prj-Forms','SEC','S1',1),('s2','prj-Forms','SEC','S2',2),"
            "('s3','prj-Forms','SEC','S3',3),('l1','prj-Forms','LAT','L1',4);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
            "INS_Control, INS_SortOrder) VALUES ('i1','s1','SEC','I1',1,1,1),"
            "('i2','s1','SEC','I2',2,1,2),('i3','s2','SEC','I3',1,1,1),"
            "('i4','s2','SEC','I4',2,0,2),('i5','s3','SEC','I5',1,1,1),"
            "('i6','l1','SEC','I6',1,1,1),('i7','l1','SEC','I7',2,1,2);",
            "", fixture));
    m_project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(m_project);
}

void TestFormSupport::cleanupTestCase()
{
    // Qt Test calls this slot even after initTestCase failed, and m_project is still null if that
    // happened before the project was loaded.
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
    removeInstalledTemplates();
}

void TestFormSupport::existingObjectAccessor()
{
    CMVDomainObjectDataAccessor accessor;
    // Two spies, because setting the object emits the accessor's own signal and the one inherited
    // from its base class, and the counts of both are checked.
    QSignalSpy changed(&accessor, &CMVDomainObjectDataAccessor::dbObjectChanged);
    QSignalSpy baseChanged(&accessor, &CDomainObjectDataAccessor::domainObjectChanged);
    const CQmlDomainObject section = object(ObjectTypeSection, "s1");
    // A handler of the binding signal (the edit screen's) sees the handle and project already
    // set, and the handle's own signal came first.
    QStringList seen;
    Tavrin::Database::CDomainObjectPointer handleAtBinding;
    QSharedPointer<Tavrin::Database::CProjectObject> projectAtBinding;
    // The lambdas write to locals by reference. That holds because the accessor is local as well,
    // so the connections end with this test.
    connect(&accessor, &CMVDomainObjectDataAccessor::dbObjectChanged, this,
            [&seen] { seen << QStringLiteral("dbObject"); });
    // The values are copied while the signal is being delivered. Reading the accessor only after
    // setDBObject would not show whether they were already set when a bound screen reacted.
    connect(&accessor, &CDomainObjectDataAccessor::domainObjectChanged, this, [&] {
        seen << QStringLiteral("domainObject");
        handleAtBinding = accessor.dbObject().object();
        projectAtBinding = accessor.projectObject();
    });
    accessor.setDBObject(section);
    QCOMPARE(seen, (QStringList{"dbObject", "domainObject"}));
    QCOMPARE(handleAtBinding, section.object());
    QCOMPARE(projectAtBinding, m_project);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(baseChanged.count(), 1);
    QCOMPARE(accessor.domainObject(), section.object());
    QCOMPARE(accessor.projectObject(), m_project);
    QCOMPARE(accessor.dbObject().object(), section.object());
    // "S1" is the key inserted for s1, so the value really comes from the object just set.
    QCOMPARE(accessor.readValue("OBJ_Key", false).toString(), QStringLiteral("S1"));

    // Another handle of the same object changes nothing.
    accessor.setDBObject(CQmlDomainObject(section.object()));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(baseChanged.count(), 1);

    // An empty handle is a real change after s1: it is announced once more and clears both the
    // object and the project that was derived from it.
    accessor.setDBObject(CQmlDomainObject());
    QCOMPARE(changed.count(), 2);
    QVERIFY(!accessor.domainObject());
    QVERIFY(!accessor.projectObject());
    QVERIFY(!accessor.dbObject().isValid());
}

void TestFormSupport::newObjectAccessorProject()
{
    CMVVirtualDomainObjectDataAccessor accessor;
    QSignalSpy changed(&accessor, &CMVVirtualDomainObjectDataAccessor::projectObjectChanged);
    accessor.setProjectObject(object(ObjectTypeProject, QString()));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(accessor.projectObject(), m_project);
    // A second wrapper around the same project is no change, so the count stays at 1.
    accessor.setProjectObject(CQmlDomainObject(m_project));
    QCOMPARE(changed.count(), 1);
    // A section is no project: the accessor is left without one.
    const CQmlDomainObject section = object(ObjectTypeSection, "s1");
    // The handle given is kept and announced although it yields no project. projectObject() is
    // then null while qmlProjectObject() still returns the section, so a null project does not
    // imply an empty handle.
    accessor.setProjectObject(section);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!accessor.projectObject());
    QCOMPARE(accessor.qmlProjectObject().object(), section.object());
}

void TestFormSupport::initializeObjectData_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("parentType"); // -1: the three-argument form
    // Names that initializeObjectData looks up in its table of handles; their order in the list is
    // the order in which the accessor receives the objects.
    QTest::addColumn<QStringList>("related");
    // 0 stands for a refused call, after which the accessor has no type and the two columns that
    // follow are not checked.
    QTest::addColumn<int>("resultType");
    QTest::addColumn<QString>("templateId");
    QTest::addColumn<QString>("job");
    const int inspection = ObjectTypePipeInspection;
    // The template comes from the job, chosen by the kind of pipe: a section takes
    // JOB_DefSectionTpl_REF, which is T-S for j1, and a lateral takes T-L.
    QTest::newRow("inspection of a section")
            << inspection << -1 << QStringList{"project", "job", "section"} << inspection << "T-S"
            << "j1";
    QTest::newRow("inspection of a lateral")
            << inspection << -1 << QStringList{"project", "job", "lateral"} << inspection << "T-L"
            << "j1";
    // The job alone is enough to fill INS_Job_FK, but without a pipe nothing tells which of its
    // templates applies, so the template stays empty.
    QTest::newRow("inspection without pipe")
            << inspection << -1 << QStringList{"project", "job"} << inspection << ""
            << "j1";
    QTest::newRow("the section wins whatever the order")
            << inspection << -1 << QStringList{"lateral", "job", "section"} << inspection << "T-S"
            << "j1";
    QTest::newRow("numbers and empty entries never match")
            << inspection << -1 << QStringList{"number", "empty", "job", "lateral"} << inspection
            << "T-L"
            << "j1";
    // The node itself carries neither a template nor a job; both appear in the next row, where j1
    // is added and its node template T-N is taken.
    QTest::newRow("node inspection, node alone")
            << int(ObjectTypeNodeInspection) << -1 << QStringList{"node"}
            << int(ObjectTypeNodeInspection) << ""
            << "";
    QTest::newRow("node inspection, node and job")
            << int(ObjectTypeNodeInspection) << -1 << QStringList{"node", "job"}
            << int(ObjectTypeNodeInspection) << "T-N"
            << "j1";
    // An explicit parent type overrules the related objects: a section is in the list, yet the
    // lateral template T-L is expected.
    QTest::newRow("given parent type: lateral")
            << inspection << int(ObjectTypeLateral) << QStringList{"job", "section"} << inspection
            << "T-L"
            << "j1";
    // 99 matches no parent type, and there is no falling back to the section in the list. Only the
    // job is still taken over.
    QTest::newRow("given parent type out of range")
            << inspection << 99 << QStringList{"job", "section"} << inspection << ""
            << "j1";
    QTest::newRow("operator") << int(ObjectTypeOperator) << -1 << QStringList{}
                              << int(ObjectTypeOperator) << ""
                              << "";
    // The two forms accept different types: an operator is initialised by the three-argument form
    // in the row above and refused by the four-argument form, which is chosen here by a parent
    // type of 0.
    QTest::newRow("operator, four arguments: nothing")
            << int(ObjectTypeOperator) << 0 << QStringList{} << 0 << ""
            << "";
    QTest::newRow("section") << int(ObjectTypeSection) << -1 << QStringList{}
                             << int(ObjectTypeSection) << ""
                             << "";
    QTest::newRow("node part") << int(ObjectTypeNodePart) << 0 << QStringList{}
                               << int(ObjectTypeNodePart) << ""
                               << "";
    // Observations are refused although their type exists, unlike 28 and -1 in the next rows,
    // which do not name a usable type at all.
    QTest::newRow("observation: nothing")
            << int(ObjectTypePipeObservation) << -1 << QStringList{} << 0 << ""
            << "";
    QTest::newRow("type 28: nothing") << 28 << -1 << QStringList{} << 0 << ""
                                      << "";
    QTest::newRow("type -1: nothing") << -1 << -1 << QStringList{} << 0 << ""
                                      << "";
}

void TestFormSupport::initializeObjectData()
{
    QFETCH(int, objectType);
    QFETCH(int, parentType);
    QFETCH(QStringList, related);
    QFETCH(int, resultType);
    QFETCH(QString, templateId);
    QFETCH(QString, job);
    // The related objects travel as variants, as they would in a list coming from QML. "number"
    // and "empty" are there to show that entries which hold no handle are passed over.
    const QHash<QString, QVariant> handles = {
            {"project", QVariant::fromValue(object(ObjectTypeProject, QString()))},
            {"job", QVariant::fromValue(object(ObjectTypeJob, QString()))},
            {"section", QVariant::fromValue(object(ObjectTypeSection, "s1"))},
            {"lateral", QVariant::fromValue(object(ObjectTypeLateral, "l1"))},
            {"node", QVariant::fromValue(object(ObjectTypeNode, "n1"))},
            {"number", QVariant(42)},
            {"empty", QVariant()},
    };
    QVariantList relatedObjects;
    // An unknown name gives an invalid variant here, the same as "empty", so names in the rows
    // have to match the keys above exactly.
    for (const QString &name : related)
        relatedObjects.append(handles.value(name));
    CMVVirtualDomainObjectDataAccessor accessor;
    accessor.setProjectObject(CQmlDomainObject(m_project));
    // Attached only after the project is set, so the count covers initializeObjectData alone.
    QSignalSpy typeChanged(&accessor, &CBaseDomainObjectDataAccessor::objectTypeChanged);
    const QVariantMap defaults{{"OBJ_Memo", "from the template"}};
    // A negative parent type cannot be passed on as a real one, so it serves as the mark for the
    // overload without that argument. 0 and 99 do go to the four-argument form.
    if (parentType < 0)
        accessor.initializeObjectData(objectType, defaults, relatedObjects);
    else
        accessor.initializeObjectData(objectType, defaults, parentType, relatedObjects);
    QCOMPARE(int(accessor.objectType()), resultType);
    // A refused call must leave no trace: the type remains 0, nothing is announced, and the memo
    // from the defaults is not found in the change set.
    if (resultType == 0) {
        QCOMPARE(typeChanged.count(), 0);
        QVERIFY(accessor.getChangeSet().readValue(ObjectTypeSection, "OBJ_Memo").isNull());
        return;
    }
    // The template and job fields exist for inspections only, so for rows such as "section" or
    // "operator" the test ends with the type comparison.
    if (resultType == ObjectTypePipeInspection || resultType == ObjectTypeNodeInspection) {
        QCOMPARE(accessor.readValue("INS_Template_REF", true).toString(), templateId);
        QCOMPARE(accessor.readValue("INS_Job_FK", true).toString(), job);
    }
}

void TestFormSupport::defaultValuesFollowTheLoader()
{
    CMVObjectDefaultValueProvider provider;
    QSignalSpy values(&provider, &CMVObjectDefaultValueProvider::defaultValuesChanged);
    QSignalSpy typeChanged(&provider, &CMVObjectDefaultValueProvider::objectTypeChanged);
    QSignalSpy loaderChanged(&provider, &CMVObjectDefaultValueProvider::templateLoaderChanged);
    // The type is set before there is a loader, which must announce the type but no default
    // values.
    provider.setQmlObjectType(CDatabaseManager::ObjectTypeSection);
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(provider.qmlObjectType(), CDatabaseManager::ObjectTypeSection);

    CMVTemplateLoader loader;
    // The second call with the same loader must not announce it again. A loader that has no
    // template yet also brings no new values, since the provider had none before.
    provider.setTemplateLoader(&loader);
    provider.setTemplateLoader(&loader);
    QCOMPARE(loaderChanged.count(), 1);
    QCOMPARE(values.count(), 0);

    loader.setTemplateId("T-S");
    // Loading finishes later, so the count may be read only after the loader has settled; by then
    // the provider has to have reacted to the ready template.
    QVERIFY(settled(loader));
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusReady);
    QCOMPARE(values.count(), 1);
    loader.setTemplateId("T-L");
    QVERIFY(settled(loader));
    QCOMPARE(values.count(), 2);
    // A failed load leaves the loader without template, and the provider with it.
    loader.setTemplateId("T-MISSING");
    QVERIFY(settled(loader));
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusError);
    QVERIFY(!loader.catalogTemplate());
    QCOMPARE(values.count(), 3);

    // A type outside the data model is none; a new template then announces nothing.
    provider.setQmlObjectType(CDatabaseManager::ObjectType(28));
    QCOMPARE(provider.objectType(), ObjectTypeInvalid);
    // Two type changes so far: first to section, now to invalid.
    QCOMPARE(typeChanged.count(), 2);
    // The loader does go from error to ready here, but with an invalid type there are no values to
    // offer, so the count stays at 3.
    loader.setTemplateId("T-S");
    QVERIFY(settled(loader));
    QCOMPARE(values.count(), 3);

    // A loader handed over with its template ready gives the template at once.
    CMVTemplateLoader second;
    second.setTemplateId("T-L");
    QVERIFY(settled(second));
    provider.setQmlObjectType(CDatabaseManager::ObjectTypeLateral);
    // The expected counts below are relative, because changing the type just above may announce
    // values itself while the first loader still holds T-S.
    const int before = values.count();
    // This loader has finished, so no further status change will come to prompt the provider; it
    // has to fetch the template during the hand-over itself.
    provider.setTemplateLoader(&second);
    QCOMPARE(values.count(), before + 1);
    // The first loader is no longer followed: its template going away changes nothing.
    loader.setTemplateId(QString());
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusNone);
    QCOMPARE(values.count(), before + 1);
    // The followed loader's template going away is handed on: the form has no defaults left.
    second.setTemplateId(QString());
    QCOMPARE(second.templateStatus(), CTemplateLoader::TemplateStatusNone);
    QCOMPARE(values.count(), before + 2);
    // No loader: no template again, which is no change.
    provider.setTemplateLoader(nullptr);
    QCOMPARE(values.count(), before + 2);
    QVERIFY(!provider.templateLoader());
}

void TestFormSupport::combinationFlag_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("combinable");
    // The flag needs two inspections of the pipe that run in opposite directions and both have
    // INS_Control 1. s1 has I1 with direction 1 and I2 with direction 2, both with control 1, so
    // it qualifies; in s2 the second one has control 0, and s3 has no second one.
    QTest::newRow("opposite directions, both abandoned") << int(ObjectTypeSection) << "s1" << true;
    QTest::newRow("one not abandoned") << int(ObjectTypeSection) << "s2" << false;
    QTest::newRow("one inspection") << int(ObjectTypeSection) << "s3" << false;
    QTest::newRow("lateral") << int(ObjectTypeLateral) << "l1" << true;
    QTest::newRow("a node is no pipe") << int(ObjectTypeNode) << "n1" << false;
}

void TestFormSupport::combinationFlag()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, combinable);
    CMVCombinedPipeInspectionHelper helper;
    QSignalSpy changed(&helper, &CMVCombinedPipeInspectionHelper::dbObjectChanged);
    const CQmlDomainObject handle = object(ObjectType(type), id);
    // The handle has to be valid for the node too. Otherwise an invalid dbObject() below could
    // simply come from a failed lookup and not from the helper turning the node away.
    QVERIFY(handle.isValid());
    helper.setDBObject(handle);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(helper.canCreateCombinedInspection(), combinable);
    // A handle of another type is not stored: the helper then reports no object, but it still
    // emits dbObjectChanged, as the count above requires for every row.
    const bool pipe = type == ObjectTypeSection || type == ObjectTypeLateral;
    QCOMPARE(helper.dbObject().isValid(), pipe);
    if (pipe)
        QCOMPARE(helper.dbObject().object(), handle.object());
    // The same handle again still announces itself.
    helper.setDBObject(handle);
    QCOMPARE(changed.count(), 2);
}

void TestFormSupport::templateLoaderUsesTheCore()
{
    CMVTemplateLoader loader;
    loader.setTemplateId("T-S");
    QVERIFY(settled(loader));
    QCOMPARE(loader.templateStatus(), CTemplateLoader::TemplateStatusReady);
    QVERIFY(loader.catalogTemplate());
    // Comparing with the entry in the core's cache shows that the loader went through the shared
    // template manager and did not load a private copy.
    QCOMPARE(loader.catalogTemplate(),
             CoreApplication::instance()->templateManager()->getTemplateFromCache("T-S"));
}

void TestFormSupport::catalogAndTemplateReadiness()
{
    using L = CCatalogAndTemplateLoader;
    CMVCatalogAndTemplateLoader loader;
    QSignalSpy ready(&loader, &CMVCatalogAndTemplateLoader::readyChanged);
    loader.setTemplateStatus(L::TemplateStatusReady);
    loader.setCatalogStatus(L::CatalogStatusReady);
    // Two of the three conditions hold at this point. Readiness needs the template ready, the
    // catalog ready and the profile valid together, and as it was false from the start nothing has
    // been announced.
    loader.setCatalogProfileStatus(L::CatalogProfileStatusInvalid);
    QVERIFY(!loader.ready());
    QCOMPARE(ready.count(), 0);
    loader.setCatalogProfileStatus(L::CatalogProfileStatusValid);
    QVERIFY(loader.ready());
    QCOMPARE(ready.count(), 1);
    // A change that leaves the readiness as it is emits nothing.
    loader.setCatalogStatus(L::CatalogStatusError);
    QCOMPARE(ready.count(), 2);
    loader.setTemplateStatus(L::TemplateStatusLoading);
    QCOMPARE(ready.count(), 2);
    QVERIFY(!loader.ready());
    // The catalog is still in error here, so the template alone does not restore readiness; the
    // following catalog change does, which makes the third and last signal.
    loader.setTemplateStatus(L::TemplateStatusReady);
    loader.setCatalogStatus(L::CatalogStatusReady);
    QCOMPARE(ready.count(), 3);
    QVERIFY(loader.ready());
}

void TestFormSupport::reportType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("reportType");
    QTest::newRow("project") << int(ObjectTypeProject) << ""
                             << int(CMVReportConfigurator::ReportTypeProject);
    QTest::newRow("section") << int(ObjectTypeSection) << "s1"
                             << int(CMVReportConfigurator::ReportTypeSection);
    QTest::newRow("lateral") << int(ObjectTypeLateral) << "l1"
                             << int(CMVReportConfigurator::ReportTypeLateral);
    // Jobs and nodes are valid objects without a report type of their own, so they give the same
    // invalid type as a missing object.
    QTest::newRow("job") << int(ObjectTypeJob) << ""
                         << int(CMVReportConfigurator::ReportTypeInvalid);
    QTest::newRow("node") << int(ObjectTypeNode) << "n1"
                          << int(CMVReportConfigurator::ReportTypeInvalid);
    QTest::newRow("no object") << 0 << "" << int(CMVReportConfigurator::ReportTypeInvalid);
}

void TestFormSupport::reportType()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(int, reportType);
    CMVReportConfigurator configurator;
    // Type 0 marks the row without object and gets an empty handle, since object() would go
    // looking for a child of that type.
    const CQmlDomainObject handle = type ? object(ObjectType(type), id) : CQmlDomainObject();
    QCOMPARE(int(configurator.getReportType(handle)), reportType);
}

void TestFormSupport::autoSelectObjects_data()
{
    QTest::addColumn<int>("type");
    // Used only by the inspection rows, where the inspection is looked up through its pipe; the
    // other rows leave it empty.
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("project");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("laterals");
    const QStringList allSections{"i1", "i2", "i3", "i4", "i5"};
    const QStringList allLaterals{"i6", "i7"};
    // A pipe selects more than its own inspections: s2 has only i3 and i4, but all five section
    // inspections and both lateral ones are expected, the same as for the project.
    QTest::newRow("a section reports the whole project")
            << int(ObjectTypeSection) << ""
            << "s2" << true << allSections << allLaterals;
    QTest::newRow("a lateral likewise") << int(ObjectTypeLateral) << ""
                                        << "l1" << true << allSections << allLaterals;
    QTest::newRow("the project") << int(ObjectTypeProject) << ""
                                 << "" << true << allSections << allLaterals;
    // An inspection narrows the choice to itself, and it goes into the list that fits its pipe,
    // leaving the other list empty.
    QTest::newRow("a lateral's inspection alone")
            << int(ObjectTypePipeInspection) << "l1"
            << "i7" << true << QStringList{} << QStringList{"i7"};
    QTest::newRow("a section's inspection alone")
            << int(ObjectTypePipeInspection) << "s2"
            << "i4" << true << QStringList{"i4"} << QStringList{};
    // A node still determines the project, although there is nothing to select for it. Only an
    // empty handle leaves the project null.
    QTest::newRow("a node: nothing") << int(ObjectTypeNode) << ""
                                     << "n1" << true << QStringList{} << QStringList{};
    QTest::newRow("no object") << 0 << ""
                               << "" << false << QStringList{} << QStringList{};
}

void TestFormSupport::autoSelectObjects()
{
    QFETCH(int, type);
    QFETCH(QString, pipe);
    QFETCH(QString, id);
    QFETCH(bool, project);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, laterals);
    CQmlDomainObject handle;
    if (type == ObjectTypePipeInspection) {
        // The fixture's ids begin with the kind of pipe, so "l1" asks for a lateral and "s2" for a
        // section.
        handle = inspection(pipe, pipe.startsWith('l') ? ObjectTypeLateral : ObjectTypeSection, id);
    } else if (type) {
        handle = object(ObjectType(type), id);
    }
    CMVReportConfigurator configurator;
    // Earlier choices are replaced, also by empty lists.
    configurator.autoSelectObjectsFromObject(object(ObjectTypeProject, QString()));
    configurator.autoSelectObjectsFromObject(handle);
    // Ids are compared as lists, so the order of the inspections is checked along with the
    // selection.
    const auto ids = [](const QList<CMVReportConfigurator::InspectionPointer> &inspections) {
        QStringList result;
        for (const auto &inspection : inspections)
            result.append(inspection->id());
        return result;
    };
    QCOMPARE(ids(configurator.sectionInspections()), sections);
    QCOMPARE(ids(configurator.lateralInspections()), laterals);
    // The first comparison tells whether it is the shared project, the second that a project which
    // is not expected is really null and not just a different one.
    QCOMPARE(configurator.project() == m_project, project);
    QCOMPARE(configurator.project().isNull(), !project);
}

void TestFormSupport::reportConfiguratorSettings()
{
    // The cast is not checked at run time. It is right because main creates a TestApplication as
    // the one core application.
    auto *application = static_cast<TestApplication *>(CoreApplication::instance());
    // Puts the header back to its default before the configurator is made, so the expected text
    // does not depend on what ran earlier.
    application->resetCompanyHeaderTextAndLogo();
    CMVReportConfigurator configurator;
    QCOMPARE(configurator.companyHeaderText(), QStringLiteral("Default header"));
    QVERIFY(!configurator.reportLayoutFiles().isEmpty());
    // With no project open the configurator has to offer the same layouts as the application
    // settings.
    QCOMPARE(configurator.reportLayoutFiles(),
             CApplicationSettings::instance()->reportLayoutFiles());
    QVERIFY(!configurator.project());
}

void TestFormSupport::reportGenerator_data()
{
    QTest::addColumn<bool>("withConfigurator");
    QTest::addColumn<bool>("withSetup");
    QTest::addColumn<QString>("fileName");
    // Either "nothing", "error" or "output"; the code column is compared only for "error".
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<uint>("code");
    QTest::newRow("no configurator") << false << false << ""
                                     << "nothing" << 0u;
    QTest::newRow("no set-up") << true << false << ""
                               << "nothing" << 0u;
    // The report library's code: module 0x0A, component 1, an invalid set-up.
    QTest::newRow("set-up without file name") << true << true << ""
                                              << "error" << 0xA0103u;
    // A set-up without parts counts as a valid run: it reports its output and no error.
    QTest::newRow("set-up without parts") << true << true << "report.pdf"
                                          << "output" << 0u;
}

void TestFormSupport::reportGenerator()
{
    QFETCH(bool, withConfigurator);
    QFETCH(bool, withSetup);
    QFETCH(QString, fileName);
    QFETCH(QString, outcome);
    QFETCH(uint, code);
    // Declared before the generator, which gets only a plain pointer to it, so that the generator
    // is destroyed first and never refers to a configurator that is gone.
    SetupConfigurator configurator(withSetup, fileName);
    CMVReportGenerator generator;
    QSignalSpy configuratorChanged(&generator, &CMVReportGenerator::reportConfiguratorChanged);
    QSignalSpy errors(&generator, &CMVReportGenerator::errorOccurred);
    QSignalSpy output(&generator, &CReportGenerator::outputReady);
    QSignalSpy states(&generator, &CReportGenerator::stateChanged);
    if (withConfigurator) {
        generator.setReportConfigurator(&configurator);
        // Setting the same configurator again must not be announced, hence a count of 1 after two
        // calls.
        generator.setReportConfigurator(&configurator);
        QCOMPARE(configuratorChanged.count(), 1);
    }
    generator.run();
    if (outcome == "nothing") {
        // Absence cannot be waited for, so signals get 50 ms to arrive before the counts are
        // expected to be zero. No state change may show either, meaning the run did not even
        // start.
        QTest::qWait(50);
        QCOMPARE(states.count(), 0);
        QCOMPARE(errors.count() + output.count(), 0);
        return;
    }
    // Waits for whichever signal comes first, so a run with the wrong outcome fails in the
    // comparisons below instead of using up the time limit.
    QVERIFY(QTest::qWaitFor([&] { return errors.count() + output.count() > 0; }, 10000));
    // The generator may still be finishing when its signal arrives, so the idle state is polled
    // and not expected immediately.
    QTRY_COMPARE_WITH_TIMEOUT(generator.state(), CReportGenerator::StateIdle, 10000);
    if (outcome == "output") {
        QCOMPARE(output.count(), 1);
        QCOMPARE(errors.count(), 0);
    } else {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(0).value<Tavrin::Base::CErrorCode>().errorCode(), code);
    }
}

// The screen that owns the generator may go while its report is made: the run is cancelled and
// waited for before the set-up it reads is freed, and no report is written.
void TestFormSupport::reportGeneratorGoneDuringARun()
{
    const QString pdf = m_userDir.filePath(QStringLiteral("gone.pdf"));
    LongRunConfigurator configurator(m_project, pdf);
    // On the heap, so that the test can destroy it in the middle of a run.
    auto *generator = new CMVReportGenerator;
    generator->setReportConfigurator(&configurator);
    generator->run();
    // The state is already Processing when run() returns. That is checked first, because deleting
    // an idle generator would prove nothing about cancelling.
    QCOMPARE(generator->state(), CReportGenerator::StateProcessing);
    delete generator;
    // Looked at directly after the deletion, with no waiting: the destructor returns only when the
    // run has ended, so nothing can write the file afterwards.
    QVERIFY(!QFile::exists(pdf));
    // The pattern also finds a partly written file that has a further ending after the name.
    QVERIFY(QDir(m_userDir.path()).entryList({QStringLiteral("gone*")}).isEmpty());

    // The same set-up made whole takes the time the cancel saved.
    CMVReportGenerator whole;
    QSignalSpy output(&whole, &CReportGenerator::outputReady);
    whole.setReportConfigurator(&configurator);
    whole.run();
    QVERIFY(output.wait(120000));
    QVERIFY(QFile::exists(pdf));
}

// A second run while a report is made is refused with the busy code; the running report keeps
// its own set-up and is written whole under its own name.
void TestFormSupport::secondRunWhileBusy()
{
    const QString first = m_userDir.filePath(QStringLiteral("first.pdf"));
    const QString second = m_userDir.filePath(QStringLiteral("second.pdf"));
    LongRunConfigurator running(m_project, first, 20);
    LongRunConfigurator refused(m_project, second, 20);
    CMVReportGenerator generator;
    QSignalSpy errors(&generator, &CMVReportGenerator::errorOccurred);
    QSignalSpy output(&generator, &CReportGenerator::outputReady);
    generator.setReportConfigurator(&running);
    generator.run();
    QCOMPARE(generator.state(), CReportGenerator::StateProcessing);
    // The configurator may be exchanged during a run, because the running report works from the
    // set-up it was given at the start.
    generator.setReportConfigurator(&refused);
    generator.run();
    // The refusal is reported before run() returns, so no waiting is needed. Its code, 0xA0102,
    // differs from the 0xA0103 of an invalid set-up.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).value<Tavrin::Base::CErrorCode>().errorCode(), 0xA0102u);
    QVERIFY(output.wait(120000));
    QCOMPARE(output.first().first().toStringList(), QStringList{first});
    // All twenty one-page parts have to be there, so the refused run neither cut the first report
    // short nor added pages to it.
    QCOMPARE(pdfPageCount(first), 20);
    QVERIFY(!QFile::exists(second));
    // Counted once more after the report is complete, so that an error arriving late would be
    // noticed.
    QCOMPARE(errors.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(generator.state(), CReportGenerator::StateIdle, 10000);
}

// A configurator made while a project is open takes the layouts of the project's template.
void TestFormSupport::layoutFilesOfTheActiveProjectsTemplate()
{
    using Tavrin::Reporting::ReportPartTypeLateralInspection;
    using Tavrin::Reporting::ReportPartTypeSectionInspection;
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_projectDir.path(), "Danish",
            "UPDATE PROJECT SET PRJ_DefTemplate_REF = '93e627e3-b91e-48bf-a44b-af40d27a7453';", "",
            fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    // Has to come before the configurator is made, since it picks its layouts according to the
    // project that is open at that moment.
    Tavrin::AppState::instance()->setActiveProject(project);
    // A second reference for the clean-up, which needs the project for unloading after the test
    // has given up its own. It is declared before the guard and so outlives it.
    QSharedPointer<CProjectObject> keep = project;
    // Runs on every way out, including the early return of a failed check, so that neither the
    // active project nor its report templates carry over to later tests. The project is taken out
    // of the application state before it is unloaded.
    const auto cleanup = qScopeGuard([&keep] {
        Tavrin::AppState::instance()->setActiveProject({});
        CApplicationSettings::instance()->updateReportTemplates(QString());
        TestSupport::unloadFixtureProject(keep);
    });
    project.reset();
    {
        // In a block of its own, so that this configurator is gone before the project is closed
        // below.
        CMVReportConfigurator configurator;
        // Only the end of the path is compared, as the folder in front depends on where the
        // layouts are found; the message shows the whole path on failure.
        QVERIFY2(configurator.reportLayoutFiles()
                         .value(ReportPartTypeSectionInspection)
                         .endsWith(QStringLiteral("/SectionInspectionDanDas.ncr")),
                 qPrintable(
                         configurator.reportLayoutFiles().value(ReportPartTypeSectionInspection)));
        QVERIFY(configurator.reportLayoutFiles()
                        .value(ReportPartTypeLateralInspection)
                        .endsWith(QStringLiteral("/LateralInspectionDanDas.ncr")));
    }
    // Closed again: the standard layouts.
    Tavrin::AppState::instance()->setActiveProject({});
    // A new configurator is made for the check, because the layouts are those of the time it is
    // created.
    CMVReportConfigurator configurator;
    QVERIFY(configurator.reportLayoutFiles()
                    .value(ReportPartTypeSectionInspection)
                    .endsWith(QStringLiteral("/SectionInspection.ncr")));
}

void TestFormSupport::sectionReportThroughTheLoaders()
{
    const QString layouts = QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts/");
    CMVReportConfigurator configurator;
    using namespace Tavrin::Reporting;
    // Takes the layouts straight from the source folder, so the report does not depend on the
    // settings in effect.
    configurator.setReportLayoutFiles(standardLayoutFiles(layouts));
    // The protocol of inspection i1 alone, as its screen's report button asks for it.
    configurator.autoSelectObjectsFromObject(inspection("s1", ObjectTypeSection, "i1"));
    // i2 lies in the same section, so a size of 1 shows that only the inspection asked for was
    // selected.
    QCOMPARE(configurator.sectionInspections().size(), 1);
    const QString pdf = m_userDir.filePath(QStringLiteral("section.pdf"));
    configurator.setPipeInspectionProtocolIncluded(true);
    configurator.setOutputType(CDefaultReportConfigurator::OutputTypePDF);
    configurator.setFileName(pdf);

    CMVReportGenerator generator;
    QSignalSpy errors(&generator, &CMVReportGenerator::errorOccurred);
    QSignalSpy output(&generator, &CReportGenerator::outputReady);
    generator.setReportConfigurator(&configurator);
    generator.run();
    QVERIFY(QTest::qWaitFor([&] { return errors.count() + output.count() > 0; }, 60000));
    // The message may be built even when there is no error. value(0) then gives an empty entry,
    // where first() would require the list to have one. The code is printed in hexadecimal, the
    // form used for such codes in this file.
    QVERIFY2(errors.isEmpty(),
             qPrintable(QString::number(
                     errors.value(0).value(0).value<Tavrin::Base::CErrorCode>().errorCode(), 16)));
    QTRY_COMPARE_WITH_TIMEOUT(generator.state(), CReportGenerator::StateIdle, 30000);
    QCOMPARE(output.first().first().toStringList(), QStringList{pdf});

    // The inspection's data on page 1, then its pipe graph: one page without observations.
    const int pages = pdfPageCount(pdf);
    QCOMPARE(pages, 2);
    const QString first = pdfPageText(pdf, 1);
    // The page has to carry the title, the project name, the keys of section and inspection, and
    // the page number; on failure the whole text of the page is shown.
    for (const char *text : {"Section Inspection Report", "Forms", "S1", "I1", "Page 1"})
        QVERIFY2(first.contains(QLatin1String(text)), qPrintable(first));
    QVERIFY(pdfPageText(pdf, 2).contains(QStringLiteral("Page 2")));
    // pdftoppm draws every page.
    const QString stem = m_userDir.filePath(QStringLiteral("page"));
    // Starts at -1 so that it cannot pass for success unless the tool has reported an exit code.
    int exitCode = -1;
    // 20 dpi keeps the pictures small; only their number matters. pdftoppm writes one file per
    // page and uses the stem as the beginning of each name.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf, stem},
            &exitCode);
    QCOMPARE(exitCode, 0);
    // Counts by name in the shared user directory, so other tests must not leave files there that
    // match page*.png.
    QCOMPARE(QDir(m_userDir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files).size(),
             pages);
}

// A project just loaded has read no photo list: the report's photo parts are still there (a
// set-up of photo parts alone makes a document), and the screens' thread asks the database
// nothing for them, neither at the start nor while the report is made.
void TestFormSupport::photoCountsAreReadOffTheScreensThread()
{
    using namespace Tavrin::Reporting;
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_projectDir.path(), "Photos",
            QString::fromLatin1(reportProjectRows()).replace("prj-NAME", "prj-Photos"), "",
            fixture));
    QSharedPointer<CProjectObject> fresh = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(fresh);
    // This project belongs to the test alone, so it is unloaded here and not in cleanupTestCase,
    // also when a check fails early.
    const auto cleanup = qScopeGuard([&fresh] { TestSupport::unloadFixtureProject(fresh); });
    const auto inspection = fresh->lookupObject(ObjectTypePipeInspection, "i1")
                                    .staticCast<Tavrin::Database::CPipeInspectionObject>();
    QVERIFY(inspection);
    // The condition the test depends on: had the photo list been read already, the report would
    // have no reason to query it, and the log would stay empty whatever thread did the work.
    QVERIFY(!inspection->hasObjectList(Tavrin::Database::ObjectListTypePipeObservationPhotos));

    CMVReportConfigurator configurator;
    configurator.setReportLayoutFiles(
            standardLayoutFiles(QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts/")));
    configurator.setProject(fresh);
    configurator.setSectionInspections({inspection});
    // Switched off so that only the photo pages remain; the page count at the end leaves no room
    // for any other part.
    configurator.setInclinationProtocol(CDefaultReportConfigurator::NoInclinationProtocol);
    configurator.setPipeInspectionPhotosPerPage(CDefaultReportConfigurator::PhotosPerPage3);
    configurator.setProjectPhotosPerPage(CDefaultReportConfigurator::PhotosPerPage3);
    const QString pdf = m_userDir.filePath(QStringLiteral("photos.pdf"));
    configurator.setOutputType(CDefaultReportConfigurator::OutputTypePDF);
    configurator.setFileName(pdf);

    CMVReportGenerator generator;
    QSignalSpy errors(&generator, &CMVReportGenerator::errorOccurred);
    QSignalSpy output(&generator, &CReportGenerator::outputReady);
    generator.setReportConfigurator(&configurator);
    // Capturing begins directly before the run, so queries made while loading the project and
    // choosing the options are not counted, but those made by the start of the run are.
    LogCapture log;
    generator.run();
    QCOMPARE(generator.state(), CReportGenerator::StateProcessing);
    // The run keeps the options it started with.
    configurator.setFileName(m_userDir.filePath(QStringLiteral("later.pdf")));
    QVERIFY(QTest::qWaitFor([&] { return errors.count() + output.count() > 0; }, 60000));
    QVERIFY(errors.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(generator.state(), CReportGenerator::StateIdle, 30000);
    QCOMPARE(output.first().first().toStringList(), QStringList{pdf});
    // The inspection's three photos on two pages, then the project's on two more.
    QCOMPARE(pdfPageCount(pdf), 4);
    QVERIFY(pdfPageText(pdf, 1).contains(QStringLiteral("Observation Pictures")));
    QVERIFY(pdfPageText(pdf, 2).contains(QStringLiteral("S1_3.jpg")));
    QVERIFY(pdfPageText(pdf, 3).contains(QStringLiteral("Project Photos")));
    // Database access is recognised by this phrase in the log. Any such line fails the test, and
    // the message lists the lines one below the other.
    const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
    QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
}

// The form's name check sees the core's projects folder, which holds "Forms", and leaves the
// displayed project its own name; a handle of another type in the project's place is no project.
void TestFormSupport::projectFormKnowsTheProjectsFolder()
{
    using Model = CMVProjectPropertyListModel;
    const int nameRow = 0;
    // Validates first and then reads the result of the first row. The default of -1 keeps an empty
    // result list from being taken for one of the codes compared here.
    const auto nameResult = [](Model &model) {
        model.validateModel();
        return model.queryValidationResults().value(0, -1);
    };
    // Application-wide, and the folder the fixture projects are created in, so "Forms" exists
    // there as a project to collide with.
    CoreApplication::instance()->setProjectsRootPath(m_projectDir.path());
    Model model;
    // As the editing screen has it: a loaded project is checked while it is edited.
    model.setInEditMode(true);
    QCOMPARE(model.queryValidationResults().size(), model.validationResults().size());
    // Lower case on purpose: "forms" has to count as a duplicate of the existing "Forms".
    QVERIFY(model.setData(model.index(nameRow), QStringLiteral("forms"), Model::RoleInputValue));
    QCOMPARE(nameResult(model),
             int(Tavrin::AppLogic::CValidator::ValidationFailedProjectNameDuplicate));

    model.displayProjectAndJobData(object(ObjectTypeProject, QString()),
                                   object(ObjectTypeJob, QString()));
    QCOMPARE(model.data(model.index(nameRow), Model::RoleInputValue).toString(),
             m_project->projectName());
    // The same name was a duplicate before; it is accepted now because the project on display is
    // the one that owns the folder.
    QCOMPARE(nameResult(model), int(Tavrin::AppLogic::CValidator::ValidationSuccess));
    const QList<int> results = model.queryValidationResults();
    const auto stored = model.validationResults();
    QCOMPARE(results.size(), stored.size());
    // The two lists have to agree row by row: the one for QML holds the same results as plain
    // numbers.
    for (int row = 0; row < results.size(); ++row)
        QCOMPARE(results.at(row), int(stored.at(row)));

    // With a job where the project belongs, the model has no project on display, so the exemption
    // from the line above ends and the project's own name is a duplicate again.
    model.displayProjectAndJobData(object(ObjectTypeJob, QString()), CQmlDomainObject());
    QVERIFY(model.setData(model.index(nameRow), m_project->projectName(), Model::RoleInputValue));
    QCOMPARE(nameResult(model),
             int(Tavrin::AppLogic::CValidator::ValidationFailedProjectNameDuplicate));

    // Taking the last settings starts a new project: its name is checked against every folder.
    Model fresh;
    fresh.getLastProjectSettings();
    // Upper case this time, "FORMS", so the comparison ignores case for a new project as well.
    QVERIFY(fresh.setData(fresh.index(nameRow), m_project->projectName().toUpper(),
                          Model::RoleInputValue));
    QCOMPARE(nameResult(fresh),
             int(Tavrin::AppLogic::CValidator::ValidationFailedProjectNameDuplicate));
}

// A new project has no folder of its own: the name typed so far stays a duplicate of "Forms"
// after a change that renews the name check (a name part here, a catalog on the screen).
void TestFormSupport::newProjectNameStaysCheckedWhenTheContextIsRenewed()
{
    using Model = CMVProjectPropertyListModel;
    using Row = Tavrin::AppLogic::CProjectPropertyListModelPrivate::PropertyIndex;
    const int duplicate = int(Tavrin::AppLogic::CValidator::ValidationFailedProjectNameDuplicate);
    CoreApplication::instance()->setProjectsRootPath(m_projectDir.path());
    Model model;
    model.getLastProjectSettings();
    QVERIFY(model.setData(model.index(Row::PropertyIndexProjectName), QStringLiteral("Forms"),
                          Model::RoleInputValue));
    // Read without calling validateModel, so setting the name has to have checked it already.
    QCOMPARE(model.queryValidationResults().value(Row::PropertyIndexProjectName), duplicate);

    // Another row that forms part of the project name. Changing it renews the check, and the new
    // check must not take the typed name for the project's own.
    QVERIFY(model.setData(model.index(Row::PropertyIndexGlenmarPrefix), QStringLiteral("1234"),
                          Model::RoleInputValue));
    model.validateModel();
    QCOMPARE(model.queryValidationResults().value(Row::PropertyIndexProjectName), duplicate);
    // The duplicate has to count for the form as a whole too, not only in its own row.
    QVERIFY(model.hasValidationErrors());
}

void TestFormSupport::projectFormType()
{
    CMVProjectPropertyListModel model;
    // 3D is allowed first, so that the two calls below are what decides the project type;
    // isZDProject() has to stay false through both.
    model.setProject3dAllowed(true);
    model.enable3DInspection(true);
    QVERIFY(model.is3dproject());
    QVERIFY(!model.isZDProject());
    model.enable3DInspection(false);
    QVERIFY(!model.is3dproject());
    QVERIFY(!model.isZDProject());
}

int main(int argc, char *argv[])
{
    // Written out instead of using QTEST_MAIN because the tests need a TestApplication. It is
    // created before the test object and therefore destroyed after it, so the application still
    // exists when the last project references are released.
    TestApplication application(argc, argv);
    TestFormSupport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formsupport.moc"
