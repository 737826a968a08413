/*
 * Checks what overlay texts show when they are bound to database columns. One small project and
 * one catalog template are built for the whole run. Each test then creates texts on a fresh
 * overlay rig, emits AppState signals by hand and reads the text back at once. The remembered
 * inspection, the caption resolver and AppState are shared by the whole process, so they are reset
 * around the tests. The resolver must hold the template before a text is formatted.
 */
#include "fakeoverlaybackends.h"
#include "libprojectdb/projectfixture.h"

#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libsettings/appstate.h"
#include "libtemplates/cbooleancolumn.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cdatecolumn.h"
#include "libtemplates/cdecimalcolumn.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"
#include "libtemplates/ctimecolumn.h"
#include "libvideooverlay/cosddomaindatasource.h"
#include "libvideooverlay/cosddomaindatasourcefactory.h"
#include "libvideooverlay/cosddomainstatictextdatasource.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "testsupport/logcapture.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace Tavrin::VideoOverlay;
using Tavrin::AppState;
using Tavrin::Database::CDomainObjectPointer;
using Tavrin::Templates::CTemplateColumn;

namespace DomainSourceTest {

// Section S1 with a pipe inspection and two observations, node N1 with a node inspection; both
// inspections belong to job "Contract 7".
const char domainProjectRows[] =
        "UPDATE PROJECT SET PRJ_Owner = '';"
        "INSERT INTO JOB (JOB_PK, JOB_Type, JOB_Key) VALUES ('job1','STD','Contract 7');"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_Length, "
        "OBJ_Material, OBJ_Street) VALUES ('s1','prj-A','SEC','S1',1,12.3456,'P1','Main street');"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Job_FK, INS_Type, INS_Key, "
        "INS_SortOrder, "
        "INS_StartDate, INS_StartTime, INS_Weather) VALUES ('i1','s1','job1','SEC','I1',1,"
        "'2026-03-01 00:00:00.000','2026-03-01 14:35:00.000','2');"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, OBS_Memo, "
        "OBS_Distance, OBS_SortOrder) VALUES ('o1','i1','BAB','Crack','near joint',4.5,1),"
        "('o2','i1','BBB','Deposit','  ',6,2);"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-A','NOD','N1',1);"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Job_FK, INS_Type, INS_Key, INS_SortOrder, "
        "INS_Weather) VALUES ('ni1','n1','job1','NOD','NI1',1,'9');";

// Column may be any column type with a default constructor and these four setters. Table and bound
// name together identify a column, since INS_Weather occurs in both SECINSP and NODINSP. The
// result is a raw pointer that the caller has to hand on.
template<typename Column>
Column *templateColumn(const char *bound, const char *table, const char *caption)
{
    auto *column = new Column();
    column->setBoundColumn(QLatin1String(bound));
    column->setTableName(QLatin1String(table));
    column->setCaption(QLatin1String(caption));
    column->setVisible(true);
    return column;
}

// A stored value can correspond to the item or to the internal value, while the caption is what
// gets displayed: P1 leads to "Polyvinyl chloride" through the internal value, 2 leads to "Rain"
// through the item.
Tavrin::Templates::CListItem *listItem(const char *item, const char *caption,
                                       const char *internal = "")
{
    auto *entry = new Tavrin::Templates::CListItem();
    entry->setItem(QLatin1String(item));
    entry->setCaption(QLatin1String(caption));
    entry->setInternalValue(QLatin1String(internal));
    return entry;
}

// Builds one program view with the columns and the two lists they refer to by name. OBJ_Street is
// left without a column, and the row "no template column" relies on that. Changing a format, flag
// or list here changes the texts expected in columnValues_data.
QSharedPointer<Tavrin::Templates::CCatalogTemplate> fixtureTemplate()
{
    auto length =
            templateColumn<Tavrin::Templates::CDecimalColumn>("OBJ_Length", "SECTION", "Length");
    length->setPrecision(2);
    auto weather =
            templateColumn<Tavrin::Templates::CTextColumn>("INS_Weather", "SECINSP", "Weather");
    // The list is found by the name given to setDataSource, which must equal the name passed to
    // addItemList below.
    weather->setTypeFlags(2);
    weather->setDataSource(QStringLiteral("Weather"));
    auto nodeWeather = templateColumn<Tavrin::Templates::CTextColumn>("INS_Weather", "NODINSP",
                                                                      "Node weather");
    // Same bound column as the section weather, but another table and caption.
    // hiddenByInspectionKind tells the two texts apart by these captions.
    nodeWeather->setTypeFlags(2);
    nodeWeather->setDataSource(QStringLiteral("Weather"));
    auto material =
            templateColumn<Tavrin::Templates::CTextColumn>("OBJ_Material", "SECTION", "Material");
    // Unlike the weather columns this one also carries 0x20. Its stored value P1 is no item of the
    // Material list, only the internal value of the item PVC.
    material->setTypeFlags(2 | 0x20);
    material->setDataSource(QStringLiteral("Material"));
    auto date = templateColumn<Tavrin::Templates::CDateColumn>("INS_StartDate", "SECINSP", "Date");
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto time = templateColumn<Tavrin::Templates::CTimeColumn>("INS_StartTime", "SECINSP", "Time");
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    auto key = templateColumn<Tavrin::Templates::CTextColumn>("INS_Key", "SECINSP", "Inspection");
    auto job = templateColumn<Tavrin::Templates::CTextColumn>("JOB_Key", "JOB", "Job");
    auto project = templateColumn<Tavrin::Templates::CTextColumn>("PRJ_Key", "PROJECT", "Project");
    auto observation = templateColumn<Tavrin::Templates::CTextColumn>("OBS_Observation", "SECOBS",
                                                                      "Observation");
    // Fallbacks: a list value matching no item, a list the template lacks, a boolean and a
    // date column over texts that are neither.
    auto sectionKey =
            templateColumn<Tavrin::Templates::CTextColumn>("OBJ_Key", "SECTION", "Section");
    // The section key S1 is looked up in a list holding only 1, 2 and 9, so the lookup finds
    // nothing.
    sectionKey->setTypeFlags(2);
    sectionKey->setDataSource(QStringLiteral("Weather"));
    auto sectionType =
            templateColumn<Tavrin::Templates::CTextColumn>("OBJ_Type", "SECTION", "Kind");
    // No list of this name is added to the template, which also produces the warning expected in
    // formattingFailuresLogged.
    sectionType->setTypeFlags(1);
    sectionType->setDataSource(QStringLiteral("NoSuchList"));
    auto inspectionType =
            templateColumn<Tavrin::Templates::CBooleanColumn>("INS_Type", "SECINSP", "Flag");
    auto jobType = templateColumn<Tavrin::Templates::CDateColumn>("JOB_Type", "JOB", "Job date");
    // JOB_Type holds STD, which cannot be read as a date, so this format is never applied to it.
    jobType->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    auto view = new Tavrin::Templates::CProgramView();
    view->setKey(QStringLiteral("detail_s_inspection"));
    view->setColumns({length, weather, nodeWeather, material, date, time, key, job, project,
                      observation, sectionKey, sectionType, inspectionType, jobType});
    auto tpl = QSharedPointer<Tavrin::Templates::CCatalogTemplate>::create();
    tpl->setProgramViews({view});
    tpl->addItemList(QStringLiteral("Weather"),
                     {listItem("1", "Dry"), listItem("2", "Rain"), listItem("9", "Snow")});
    tpl->addItemList(QStringLiteral("Material"),
                     {listItem("PVC", "Polyvinyl chloride", "P1"), listItem("CO", "Concrete")});
    return tpl;
}

} // namespace DomainSourceTest

using namespace DomainSourceTest;

// The project, template manager, resolver and factory live for the whole run, the rig only for one
// test or data row. m_pool and m_registry are declared before m_templateManager, which is
// constructed with them, so they are destroyed after it. m_dir comes first and therefore removes
// the project folder last.
class TestDomainDatasource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init and cleanup around every data row too, so each row of columnValues starts
    // with a new manager and no current inspection.
    void init();
    void cleanup();
    void columnValues_data();
    void columnValues();
    void formattingFailuresLogged();
    void hiddenByInspectionKind();
    void latestObservationFollowed();
    void connectionsByPrefix_data();
    void connectionsByPrefix();
    void projectStaticText();

private:
    CVideoOverlayText *inspectionText(const QString &table, const QString &column,
                                      bool captionShown = false);
    // These three lookups return null when the parent object is missing, so a test can check the
    // result before using it.
    CDomainObjectPointer pipeInspection() const;
    CDomainObjectPointer nodeInspection() const;
    CDomainObjectPointer observation(int index) const;

    QTemporaryDir m_dir;
    QThreadPool m_pool;
    Tavrin::CATManagement::CCatalogTemplateRegistry m_registry;
    std::unique_ptr<Tavrin::CATManagement::CTemplateManager> m_templateManager;
    QSharedPointer<TemplateCaptionResolver> m_resolver;
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    std::unique_ptr<COsdDomainDatasourceFactory> m_factory;
    std::unique_ptr<FakeOverlayRig> m_rig;
    // Borrowed from m_rig and valid only between init and cleanup.
    CVideoOverlayManager *m_manager = nullptr;
};

// The database library has to be initialized before the project is created and loaded. A failing
// QVERIFY leaves the function early, and Qt Test then skips the tests but still calls
// cleanupTestCase.
void TestDomainDatasource::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Tavrin::Database::CDatabaseLibrary::initialize();
    TestSupport::FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "A", QLatin1String(domainProjectRows),
                                              QString(), project));
    m_project = TestSupport::loadFixtureProject(project.folder);
    QVERIFY(m_project);
    m_templateManager = std::make_unique<Tavrin::CATManagement::CTemplateManager>(
            m_pool, m_registry, m_dir.path());
    m_resolver = QSharedPointer<TemplateCaptionResolver>::create(*m_templateManager);
    // setTemplate is called by name, so the argument types must match its signature as text;
    // invokeMethod returns false otherwise. The direct connection runs it before the call returns,
    // so the template is in place for the first text.
    QVERIFY(QMetaObject::invokeMethod(
            m_resolver.data(), "setTemplate", Qt::DirectConnection,
            Q_ARG(Tavrin::Base::GUID, QStringLiteral("t")),
            Q_ARG(QSharedPointer<Tavrin::Templates::CCatalogTemplate>, fixtureTemplate())));
    // The datasource class takes the resolver through a static setter, while the factory gets the
    // same instance through its constructor.
    COsdDomainDatasource::setCaptionResolver(m_resolver);
    m_factory = std::make_unique<COsdDomainDatasourceFactory>(m_resolver);
}

// Lets go of the static references first, then of the factory and resolver, and only then unloads
// the project. The database library is finalized last, because unloading still works on a loaded
// project.
void TestDomainDatasource::cleanupTestCase()
{
    COsdDomainDatasource::rememberDomainObject({});
    COsdDomainDatasource::setCaptionResolver({});
    m_factory.reset();
    m_resolver.reset();
    // Null when initTestCase stopped before the project was loaded.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    Tavrin::Database::CDatabaseLibrary::finalize();
}

// A text built while an inspection is remembered shows a value immediately. Without this reset,
// columnValues could not expect an empty text from its first element.
void TestDomainDatasource::init()
{
    COsdDomainDatasource::rememberDomainObject({});
    m_rig = std::make_unique<FakeOverlayRig>();
    m_manager = m_rig->manager.get();
}

// Drops the rig before the remembered object. m_manager is not cleared and must not be used again
// until init assigns it.
void TestDomainDatasource::cleanup()
{
    m_rig.reset();
    COsdDomainDatasource::rememberDomainObject({});
}

// Takes the default parameters of an inspection text and overrides the column, table, caption
// switch and enabled state. The datasource itself is only tested for null, since the tests read
// everything from the text it feeds. Returns null if the factory supplies no datasource.
CVideoOverlayText *TestDomainDatasource::inspectionText(const QString &table, const QString &column,
                                                        bool captionShown)
{
    ElementParam param = ElementParam::createInspTextDefault();
    param.insert(QStringLiteral("columnBound"), column);
    param.insert(QStringLiteral("TDIR_Key"), table);
    param.insert(QStringLiteral("captionEnabled"), captionShown);
    param.insert(QStringLiteral("enabled"), true);
    CVideoOverlayText *text = m_manager->createText();
    if (!m_factory->getDatasource(text, param))
        return nullptr;
    return text;
}

// Finds the section by its primary key s1 and returns its first inspection, i1. The static cast is
// not checked at run time, so the object type asked for must be the one that is a
// CGenericPipeObject.
CDomainObjectPointer TestDomainDatasource::pipeInspection() const
{
    auto section =
            m_project
                    ->findChildObjectById(Tavrin::Database::ObjectTypeSection, QStringLiteral("s1"))
                    .staticCast<Tavrin::Database::CGenericPipeObject>();
    return section ? section->inspection(0) : nullptr;
}

// Node counterpart of pipeInspection: goes through n1 to ni1, whose weather value is 9.
CDomainObjectPointer TestDomainDatasource::nodeInspection() const
{
    auto node =
            m_project->findChildObjectById(Tavrin::Database::ObjectTypeNode, QStringLiteral("n1"))
                    .staticCast<Tavrin::Database::CNodeObject>();
    return node ? node->inspection(0) : nullptr;
}

// The index follows OBS_SortOrder from the fixture rows: 0 is o1 with code BAB, 1 is o2 with code
// BBB.
CDomainObjectPointer TestDomainDatasource::observation(int index) const
{
    auto inspection = pipeInspection().staticCast<Tavrin::Database::CPipeInspectionObject>();
    return inspection ? inspection->observation(index) : nullptr;
}

// Each row names a table, a column or a path to it, and the expected text. A trailing asterisk in
// the expected text asks for a matching beginning only, so such a character cannot be part of a
// literal expectation.
void TestDomainDatasource::columnValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << "SECINSP"
                          << "INS_Key"
                          << "I1";
    // Stored as 12.3456 and rounded to the column's precision of 2.
    QTest::newRow("decimal precision") << "SECTION"
                                       << "OBJ_Length"
                                       << "12.35";
    QTest::newRow("value list caption") << "SECINSP"
                                        << "INS_Weather"
                                        << "Rain";
    QTest::newRow("value list by internal value") << "SECTION"
                                                  << "OBJ_Material"
                                                  << "Polyvinyl chloride";
    QTest::newRow("date") << "SECINSP"
                          << "INS_StartDate"
                          << "01.03.2026";
    // In the locale's short form, seconds or not.
    QTest::newRow("time") << "SECINSP"
                          << "INS_StartTime"
                          << "14:35*";
    QTest::newRow("job") << "JOB"
                         << "JOB_Key"
                         << "Contract 7";
    // The path starts at the inspection, follows INS_Job_FK to job1 and reads JOB_Key there. It
    // has to give the same text as the plain JOB_Key above.
    QTest::newRow("job through a path") << "JOB"
                                        << "INS_Job_FK.JOB_Key"
                                        << "Contract 7";
    QTest::newRow("project") << "PROJECT"
                             << "PRJ_Key"
                             << "A";
    // With no column in the template there is nothing to format by, so the stored text appears as
    // it is.
    QTest::newRow("no template column") << "SECTION"
                                        << "OBJ_Street"
                                        << "Main street";
    QTest::newRow("list value matching no item") << "SECTION"
                                                 << "OBJ_Key"
                                                 << "S1";
    QTest::newRow("value list missing") << "SECTION"
                                        << "OBJ_Type"
                                        << "SEC";
    QTest::newRow("boolean unchanged") << "SECINSP"
                                       << "INS_Type"
                                       << "SEC";
    QTest::newRow("date column over no date") << "JOB"
                                              << "JOB_Type"
                                              << "STD";
    // The placeholder is what a text shows if it is built while an inspection, but no observation,
    // is known.
    QTest::newRow("observation before one is created") << "SECOBS"
                                                       << "OBS_OpCode"
                                                       << "<not source>";
}

// Runs every row along both ways a value can arrive: through the signal to a text that already
// exists, and through the remembered inspection to a text built afterwards.
void TestDomainDatasource::columnValues()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, text);
    const CDomainObjectPointer inspection = pipeInspection();
    QVERIFY(inspection);
    // For "14:35*" the asterisk is cut off, so both 14:35 and 14:35:00 match.
    const auto matches = [&text](const QString &shown) {
        return text.endsWith(QLatin1Char('*')) ? shown.startsWith(text.chopped(1)) : shown == text;
    };
    // Built while no inspection is current: shows nothing until the signal.
    CVideoOverlayText *element = inspectionText(table, column);
    QVERIFY(element);
    QCOMPARE(element->text(), QString());
    // The inspection key's text follows the inspection and makes it current for all.
    CVideoOverlayText *key = inspectionText(QStringLiteral("SECINSP"), QStringLiteral("INS_Key"));
    // The comparisons directly below need the connected slots to run inside this emit; a queued
    // delivery would leave the texts empty.
    emit AppState::instance()->activeInspectionChanged(inspection);
    QCOMPARE(key->text(), QStringLiteral("I1"));
    // A column starting with OBS_ does not listen to the inspection signal, so the early element
    // stays empty in that row. Only the late text is compared there.
    if (!column.startsWith(QLatin1String("OBS_")))
        QVERIFY2(matches(element->text()), qPrintable(element->text()));
    // Built while an inspection is current: shows its value at once.
    CVideoOverlayText *late = inspectionText(table, column);
    QVERIFY2(matches(late->text()), qPrintable(late->text()));
    QVERIFY(!late->contextHidden());
}

// Both values still appear unformatted in columnValues; here the log entries are checked.
// Remembering the inspection directly makes each text format its value while it is built, without
// any signal.
void TestDomainDatasource::formattingFailuresLogged()
{
    COsdDomainDatasource::rememberDomainObject(pipeInspection());
    // Must exist before the texts are created, because the messages are written during their
    // construction.
    LogCapture log;
    QVERIFY(inspectionText(QStringLiteral("SECTION"), QStringLiteral("OBJ_Type")));
    QVERIFY(inspectionText(QStringLiteral("JOB"), QStringLiteral("JOB_Type")));
    // The whole list is compared, so a second warning, even the same one repeated, would fail.
    QCOMPARE(log.texts("[Log][warning]", QStringLiteral("VideoOverlayLibrary")),
             QStringList{QStringLiteral("No details list found for column OBJ_Type")});
    QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("VideoOverlayLibrary")),
             QStringList{QStringLiteral("Wrong QDate conversion from STD")});
}

// The table decides the visibility: SECINSP is hidden for a node inspection, NODINSP for a pipe
// inspection, PROJECT for neither. Captions are switched on to make an empty value distinguishable
// from an untouched text.
void TestDomainDatasource::hiddenByInspectionKind()
{
    CVideoOverlayText *section =
            inspectionText(QStringLiteral("SECINSP"), QStringLiteral("INS_Weather"), true);
    CVideoOverlayText *node =
            inspectionText(QStringLiteral("NODINSP"), QStringLiteral("INS_Weather"), true);
    CVideoOverlayText *project =
            inspectionText(QStringLiteral("PROJECT"), QStringLiteral("PRJ_Key"), true);
    emit AppState::instance()->activeInspectionChanged(pipeInspection());
    QVERIFY(!section->contextHidden());
    QCOMPARE(section->text(), QStringLiteral("Weather: Rain"));
    QVERIFY(node->contextHidden());
    QVERIFY(!node->visible());
    // A hidden text keeps its caption and separator but loses its value, so nothing follows "Node
    // weather: ".
    QCOMPARE(node->text(), QStringLiteral("Node weather: "));
    QVERIFY(!project->contextHidden());

    emit AppState::instance()->activeInspectionChanged(nodeInspection());
    QVERIFY(section->contextHidden());
    QVERIFY(!node->contextHidden());
    QCOMPARE(node->text(), QStringLiteral("Node weather: Snow"));
    QVERIFY(!project->contextHidden());
    // The project is reached from a node inspection as well as from a pipe inspection.
    QCOMPARE(project->text(), QStringLiteral("Project: A"));

    // A null inspection suits both kinds, so both texts are shown again. The value is then a
    // single space, which after the separator gives the two spaces expected below. The remembered
    // inspection is cleared as well.
    emit AppState::instance()->activeInspectionChanged({});
    QVERIFY(!section->contextHidden());
    QVERIFY(!node->contextHidden());
    QCOMPARE(section->text(), QStringLiteral("Weather:  "));
    QVERIFY(!COsdDomainDatasource::currentInspection());
}

// Follows two observations in turn. OBS_Observation joins the remark from OBS_Memo with " / ", so
// o1 gives "Crack / near joint", while OBS_OpCode shows its own value alone.
void TestDomainDatasource::latestObservationFollowed()
{
    CVideoOverlayText *text =
            inspectionText(QStringLiteral("SECOBS"), QStringLiteral("OBS_Observation"));
    CVideoOverlayText *opcode =
            inspectionText(QStringLiteral("SECOBS"), QStringLiteral("OBS_OpCode"));
    CVideoOverlayText *inspection =
            inspectionText(QStringLiteral("SECINSP"), QStringLiteral("INS_Key"));
    emit AppState::instance()->observationCreated(observation(0));
    QCOMPARE(text->text(), QStringLiteral("Crack / near joint"));
    QCOMPARE(opcode->text(), QStringLiteral("BAB"));
    emit AppState::instance()->observationCreated(observation(1));
    // A blank remark adds nothing.
    QCOMPARE(text->text(), QStringLiteral("Deposit"));
    QCOMPARE(opcode->text(), QStringLiteral("BBB"));
    // Not connected to observations: keeps what it had.
    QCOMPARE(inspection->text(), QString());
    // An observation of a node inspection hides section observation texts.
    emit AppState::instance()->activeInspectionChanged(nodeInspection());
    // The inspection signal does not reach an OBS_ column, so the last observation's text remains.
    QCOMPARE(text->text(), QStringLiteral("Deposit"));
    QCOMPARE(inspection->contextHidden(), true);
}

// The prefix of the bound column selects the signal a text follows: observationCreated for OBS_,
// activeInspectionChanged for the other known prefixes, neither for an unknown one. No row expects
// both.
void TestDomainDatasource::connectionsByPrefix_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("followsInspection");
    QTest::addColumn<bool>("followsObservation");
    QTest::newRow("PRJ_") << "PRJ_Key" << true << false;
    QTest::newRow("INS_") << "INS_Key" << true << false;
    QTest::newRow("V_INS_") << "V_INS_Customer" << true << false;
    QTest::newRow("JOB_ in a path") << "INS_Job_FK.JOB_Key" << true << false;
    QTest::newRow("OBJ_") << "OBJ_Key" << true << false;
    QTest::newRow("OBS_") << "OBS_Memo" << false << true;
    QTest::newRow("other") << "XYZ_Key" << false << false;
}

// Both signals are sent with null objects, since a connected text then turns into a single space
// and an unconnected one stays unchanged. The table is the same in every row, leaving the column
// as the only difference.
void TestDomainDatasource::connectionsByPrefix()
{
    QFETCH(QString, column);
    QFETCH(bool, followsInspection);
    QFETCH(bool, followsObservation);
    LogCapture log;
    CVideoOverlayText *text = inspectionText(QStringLiteral("OTHER"), column);
    QVERIFY(text);
    emit AppState::instance()->activeInspectionChanged({});
    QCOMPARE(text->text(), followsInspection ? QStringLiteral(" ") : QString());
    // The marker makes the second signal visible, as a text following inspections already holds
    // the space. INS_Key goes from empty to space, then x and x; OBS_Memo stays empty, then x and
    // space.
    text->setText(QStringLiteral("x"));
    emit AppState::instance()->observationCreated({});
    QCOMPARE(text->text(), followsObservation ? QStringLiteral(" ") : QStringLiteral("x"));
    // Exactly one debug message is expected for XYZ_Key, which gets no connection, and none for
    // the known prefixes.
    QCOMPARE(log.texts("[Log][debug  ]", QStringLiteral("VideoOverlayLibrary"))
                     .filter(QStringLiteral("not found connection for column"))
                     .size(),
             followsInspection || followsObservation ? 0 : 1);
}

// A static project text falls back to its caption when there is no project or no such column. The
// datasource is constructed directly here, without the factory, the resolver or a remembered
// inspection.
void TestDomainDatasource::projectStaticText()
{
    ElementParam param;
    param.insert(QStringLiteral("type"), 0);
    param.insert(QStringLiteral("columnBound"), QStringLiteral("PRJ_Key"));
    param.insert(QStringLiteral("caption"), QStringLiteral("Project"));
    param.insert(QStringLiteral("enabled"), true);
    // The starting point has to be no active project, or the first text would show its key at once
    // instead of the caption.
    AppState::instance()->setActiveProject({});
    CVideoOverlayText *text = m_manager->createText();
    new COsdDomainStaticTextDatasource(text, param);
    QCOMPARE(text->text(), QStringLiteral("Project"));
    // Only the signal is emitted; AppState itself still has no active project. The text must
    // therefore take the project from the signal's argument.
    emit AppState::instance()->activeProjectChanged(m_project);
    QCOMPARE(text->text(), QStringLiteral("A"));
    emit AppState::instance()->activeProjectChanged({});
    QCOMPARE(text->text(), QStringLiteral("Project"));
    // Built while the project is active: its value at once.
    AppState::instance()->setActiveProject(m_project);
    CVideoOverlayText *late = m_manager->createText();
    new COsdDomainStaticTextDatasource(late, param);
    QCOMPARE(late->text(), QStringLiteral("A"));
    // A column the project does not have shows the caption.
    param.insert(QStringLiteral("columnBound"), QStringLiteral("PRJ_NoSuchColumn"));
    CVideoOverlayText *missing = m_manager->createText();
    new COsdDomainStaticTextDatasource(missing, param);
    QCOMPARE(missing->text(), QStringLiteral("Project"));
    // A column that holds an empty text shows it empty, not the caption.
    param.insert(QStringLiteral("columnBound"), QStringLiteral("PRJ_Owner"));
    // The project was active for the two texts before. Clearing it lets the next text start from
    // its caption, so the change made by the signal can be seen.
    AppState::instance()->setActiveProject({});
    CVideoOverlayText *owner = m_manager->createText();
    new COsdDomainStaticTextDatasource(owner, param);
    QCOMPARE(owner->text(), QStringLiteral("Project"));
    emit AppState::instance()->activeProjectChanged(m_project);
    QCOMPARE(owner->text(), QString());
    // AppState outlives this test, so the project must not remain active when cleanupTestCase
    // unloads it.
    AppState::instance()->setActiveProject({});
}

// Supplies main with an application object and runs the private slots. The moc include after it is
// needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestDomainDatasource)
#include "tst_domaindatasource.moc"
