/*
 * Builds inspection reports from set-ups and checks what comes out, from the data sources of a
 * single part to the finished PDF or SVG pages. The factory tests turn one part set-up into a
 * report object and read its sources, parameters and renderers without printing. The later tests
 * run whole set-ups, either through a worker in the test's own thread, where run returns when the
 * work is done, or through the front object, whose result arrives by signal and has to be waited
 * for. Both kinds share one fixture project with its templates, a second loaded project and one
 * temporary folder, so a test that changes shared state puts it back. Printed output is judged by
 * outside tools that read the page count and text.
 */
#include "outsidetools.h"
#include "reportfixture.h"
#include "reportsetups.h"

#include "../testsupport/logcapture.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libreporting/config/cdefaultreportconfigurator.h"
#include "libreporting/creportgenerator.h"
#include "libreporting/creportsetup.h"
#include "libreporting/datasources/collectiondatasource.h"
#include "libreporting/datasources/validatordatasource.h"
#include "libreporting/generator/creportfactory.h"
#include "libreporting/generator/creportgeneratorworker.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportdatasource.h"
#include "libreporting/setups/c3dsetup.h"
#include "libreporting/setups/cinclinationsetup.h"
#include "libreporting/setups/clateralinspectionsetup.h"
#include "libreporting/setups/clegendofclasssetup.h"
#include "libreporting/setups/cpipeinspectionphotos1setup.h"
#include "libreporting/setups/cpipeinspectionphotos3setup.h"
#include "libreporting/setups/cprojectinfosetup.h"
#include "libreporting/setups/cprojectphotos1setup.h"
#include "libreporting/setups/cprojectphotos3setup.h"
#include "libreporting/setups/csectioninspectionsetup.h"
#include "libreporting/setups/ctableofcontentssetup.h"
#include "libreporting/setups/cvalidatorsetup.h"
#include "libreporting/setups/inspectionsummarysetup.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatelegenddataitem.h"
#include "libvalidator/validatorrunner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Tavrin::Reporting;
using Configurator = CDefaultReportConfigurator;

namespace {

// The macro has to expand to a string literal, because it is joined to the slash at compile time.
// The result is the full path of a layout file that a part set-up takes as its first argument.
QString layout(const char *name)
{
    return QStringLiteral(REPORT_LAYOUT_DIR "/") + QLatin1String(name);
}

QStringList dataSourceIds(const NCReport &report)
{
    // The ids keep the order in which the report lists its sources. The factory test compares
    // whole lists, so a source registered at another place fails just like a missing one.
    QStringList ids;
    for (const NCReportDataSource *source : report.dataSources())
        ids << source->id();
    return ids;
}

// The page number the contents page gives for the entry whose description contains text (the
// first line with the text that ends in a number).
int contentsPage(const QString &contents, const QString &text)
{
    for (const QString &line : contents.split(QLatin1Char('\n'))) {
        // A line that has the text but no number at its end is passed over and the search goes on,
        // so a bare heading with the same words does not hide the entry below it.
        if (!line.contains(text))
            continue;
        // The pattern is tied to the end of the line, so the leading report number is not taken:
        // "12 Validator Report 13" gives 13, not 12. Trailing blanks are allowed because the text
        // is laid out in columns.
        const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("(\\d+)\\s*$")).match(line);
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    // No page has a negative number, so a caller that checks for a value above 0 also catches a
    // missing entry.
    return -1;
}

// The text of every page, read at once.
QStringList pdfPagesText(const QString &pdf)
{
    // The -layout option keeps a contents entry and its page number on one line, which
    // contentsPage relies on. The lone dash sends the text to standard output instead of a file.
    QStringList pages =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                    .split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // one empty. Just that one piece is dropped; a blank page at the end of the document still
    // leaves its own entry, and the list size stays equal to the page count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The first page after the contents page on which a title appears; -1 when none.
int firstPageWith(const QStringList &pages, int contentsPage, const QString &text)
{
    // Pages count from 1 and the list from 0, hence the minus one below. The search covers pages
    // before the contents as well as after it.
    for (int page = 1; page <= pages.size(); ++page) {
        // The contents page names the titles of the other parts, so without this exception a title
        // whose part starts later would be found there first. The parameter hides the function of
        // the same name in this body.
        if (page != contentsPage && pages.at(page - 1).contains(text))
            return page;
    }
    return -1;
}

// Two jobs whose default templates differ by kind, the known template first for sections and
// second for laterals; section S with inspection IS, whose first inclination measurement has no
// point and whose second has two; lateral L with inspection IL, measured with two points.
const char *secondProjectRows()
{
    // Both jobs carry the same two template references, but crosswise, so reading the second job
    // instead of the first would swap the results of the legend test. Measurement m0 has sort
    // order 1 and no points, m1 has sort order 2 and the points p1 and p2; the inclination test
    // needs them in that order. The rows refer to the project as prj-TWO, in step with the name
    // TWO given when the fixture is made.
    return "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_DefSectionTpl_REF, "
           "JOB_DefLateralTpl_REF) VALUES "
           "('j1','Job 1','TVI',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f','no-such-template'),"
           "('j2','Job 2','TVI',2,'no-such-template','5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f');"
           "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
           "('n1','prj-TWO','NOD','N1',1),('n2','prj-TWO','NOD','N2',2);"
           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
           "OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_Unit, OBJ_SortOrder) VALUES "
           "('s','prj-TWO','SEC','S','n1','n2',300,10,'mm',1),"
           "('l','prj-TWO','LAT','L','n1','n2',150,4,'mm',2);"
           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
           "INS_Template_REF, INS_InspectedLength, INS_Control, INS_SortOrder) VALUES "
           "('is','s','SEC','IS',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',10,0,1),"
           "('il','l','LAT','IL',1,'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f',4,0,2);"
           "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_X_AxisUnit, "
           "MES_SortOrder) VALUES ('m0','is','INC','m',1),('m1','is','INC','m',2),"
           "('ml','il','INC','m',3);"
           "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, MP_State, "
           "MP_SortOrder) VALUES ('p1','m1',0,1,0,1),('p2','m1',10,2,0,2),"
           "('p3','ml',0,1,0,3),('p4','ml',4,1.5,0,4);";
}

QSharedPointer<Tavrin::Database::CPipeInspectionObject> firstInspection(
        const QSharedPointer<Tavrin::Database::CGenericPipeObject> &pipe)
{
    // A null pipe and a pipe without inspections both give null, so callers check the result once
    // instead of checking the pipe and the count first.
    return pipe && pipe->inspectionCount() > 0 ? pipe->inspection(0) : nullptr;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase first,
// cleanupTestCase last, and a slot ending in _data before the test it feeds. The tests work on the
// same member objects, so what one of them leaves changed is seen by those after it.
class TestReportGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void factoryRegistersWhatEachPartPrints_data();
    void factoryRegistersWhatEachPartPrints();
    void factoryWithoutWhatAPartNeedsGivesNoReport();
    void validatorPartPrintsItsOwnProjectsLog();
    void summaryCollectionsHoldTheSetupsInspections();
    void projectUnitFollowsTheDistanceUnit_data();
    void projectUnitFollowsTheDistanceUnit();
    void jobSourcesWithoutJobHaveNoRows();
    void legendReadsTheFirstJobsTemplateOfItsKind();
    void inclinationReadsTheFirstMeasurementOnly();
    void everyOptionGivesOnePdfWithTrueContents();
    void contentsOverTwoPagesShiftTheLaterParts();
    void svgRunListsItsOwnPagesOnly();
    void setupsThatEndAtOnce();
    void unreadableLayoutIsAnError_data();
    void unreadableLayoutIsAnError();
    void outputWithoutTypeEndsWithAnError();
    void cancelInEachPass_data();
    void cancelInEachPass();
    void runDuringARunIsBusy();
    void generatorGoneDuringARunCancelsIt();
    void concurrentRunsKeepTheirOwnContents();

private:
    CReportSetup *fullSetup(const QString &fileName, Configurator::OutputType type) const;
    CReportSetup *manyPartsSetup(const QString &fileName, int validatorParts) const;

    // Declared first and therefore destroyed last: the folder with the project files and the
    // printed reports is removed after the members below it are gone.
    QTemporaryDir m_dir;
    RunProjectFixture m_fixture;
    TestSupport::FixtureProject m_secondFiles;
    QSharedPointer<Tavrin::Database::CProjectObject> m_second;
};

void TestReportGenerator::initTestCase()
{
    // The signal spies store the error argument in a QVariant, and it may also cross threads in a
    // queued call. Both need the type to be known to the meta-object system before the first spy
    // is made.
    qRegisterMetaType<CReportGenerator::Error>();
    QVERIFY(m_fixture.setUp(m_dir.path()));
    // The second project goes into a folder of its own under the same temporary directory and is
    // loaded after the fixture's project. The tests on legends and inclination use it where the
    // order of jobs or measurements matters.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.filePath(QStringLiteral("second")), QStringLiteral("TWO"),
            QString::fromLatin1(secondProjectRows()), QString(), m_secondFiles));
    m_second = TestSupport::loadFixtureProject(m_secondFiles.folder);
    QVERIFY(m_second);
}

void TestReportGenerator::cleanupTestCase()
{
    // The pointer is still null when initTestCase stopped before the second project was loaded. It
    // is unloaded before the fixture is torn down, the reverse of the order in which the two were
    // set up.
    if (m_second)
        TestSupport::unloadFixtureProject(m_second);
    m_fixture.tearDown();
}

CReportSetup *TestReportGenerator::fullSetup(const QString &fileName,
                                             Configurator::OutputType type) const
{
    // The callers hold the returned set-up in a scoped pointer, so it is theirs to delete. The
    // fixture supplies the project and inspections the set-up refers to and has to outlive it.
    return fullReportSetup(m_fixture, fileName, type);
}

CReportSetup *TestReportGenerator::manyPartsSetup(const QString &fileName, int validatorParts) const
{
    // The set-up holds one project information part, one contents part and then the given number
    // of validator parts. In the tests below, that number alone decides how many pages come out.
    return manyPartsReportSetup(m_fixture, fileName, validatorParts);
}

void TestReportGenerator::factoryRegistersWhatEachPartPrints_data()
{
    // The type column holds the number of the report part, which the test below switches on or
    // casts to the part type. A row has to stream its values in the order of these columns and
    // with matching types.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("dataSources");
    QTest::addColumn<QString>("pipeType"); // empty: no such parameter
    QTest::addColumn<QString>("renderer"); // empty: none

    const QStringList people{"ParticipantClient", "ParticipantContractor", "ParticipantManager"};
    // With this list the first row expands to Project, Job, the client, the contractor, the
    // manager and Translations, in that order. The validator row adds the job and the people
    // separately, because its own source stands between them.
    const QStringList jobAndPeople = QStringList{"Job"} + people;
    QTest::newRow("project information")
            << 1 << QStringList{"Project"} + jobAndPeople + QStringList{"Translations"} << ""
            << "";
    QTest::newRow("contents") << 2
                              << QStringList{"Project"} + jobAndPeople
                                         + QStringList{"toc", "Translations"}
                              << ""
                              << "";
    QTest::newRow("section inspection") << 3
                                        << QStringList{"Section", "SectionInspection", "Project"}
                                                   + jobAndPeople + QStringList{"Translations"}
                                        << ""
                                        << "CPipe";
    QTest::newRow("lateral inspection") << 4
                                        << QStringList{"Project", "Lateral", "LateralInspection"}
                                                   + jobAndPeople + QStringList{"Translations"}
                                        << ""
                                        << "CPipe";
    // The inclination part differs from its neighbours: it registers no job and, of the three
    // participants, just the contractor. It is also the one row that expects the CInclination
    // renderer.
    QTest::newRow("inclination") << 5 << QStringList{"Project",
                                                     "PipeInspection",
                                                     "ParticipantContractor",
                                                     "InclinationTolerance",
                                                     "Inclination",
                                                     "Section",
                                                     "Translations"}
                                 << "Section"
                                 << "CInclination";
    QTest::newRow("observation photos, one a page")
            << 7
            << QStringList{"PipeInspection", "PipeObservationPhoto", "Project"} + jobAndPeople
                       + QStringList{"Translations"}
            << "Section"
            << "";
    // The same sources as in the row before, but made from a lateral's inspection, so that the
    // pipe type parameter is seen to follow the pipe and not the part.
    QTest::newRow("observation photos of a lateral")
            << 8
            << QStringList{"PipeInspection", "PipeObservationPhoto", "Project"} + jobAndPeople
                       + QStringList{"Translations"}
            << "Lateral"
            << "";
    QTest::newRow("project photos, one a page")
            << 9
            << QStringList{"Project", "ProjectPhoto"} + jobAndPeople + QStringList{"Translations"}
            << ""
            << "";
    QTest::newRow("project photos, three a page")
            << 10 << QStringList{"Project", "ProjectPhoto", "Translations"} << ""
            << "";
    QTest::newRow("section summary")
            << 11
            << QStringList{"SectionSummary", "Project"} + jobAndPeople
                       + QStringList{"SectionInspection", "PipeObservation", "Translations"}
            << ""
            << "";
    QTest::newRow("lateral summary")
            << 12
            << QStringList{"LateralSummary", "Project"} + jobAndPeople
                       + QStringList{"LateralInspection", "PipeObservation", "Translations"}
            << ""
            << "";
    QTest::newRow("3D plan") << 13
                             << QStringList{"Project", "3DPhoto", "3DPhotoLegend"} + jobAndPeople
                                        + QStringList{"Translations"}
                             << ""
                             << "";
    QTest::newRow("validator") << 14
                               << QStringList{"Project", "Job", "Validator"} + people
                                          + QStringList{"Translations"}
                               << ""
                               << "";
    QTest::newRow("section legend")
            << 15 << QStringList{"Project", "Legend"} + jobAndPeople + QStringList{"Translations"}
            << ""
            << "";
    QTest::newRow("lateral legend")
            << 16 << QStringList{"Project", "Legend"} + jobAndPeople + QStringList{"Translations"}
            << ""
            << "";
}

void TestReportGenerator::factoryRegistersWhatEachPartPrints()
{
    QFETCH(int, type);
    QFETCH(QStringList, dataSources);
    QFETCH(QString, pipeType);
    QFETCH(QString, renderer);
    const auto project = m_fixture.project;
    const auto ia = m_fixture.inspection("ia");
    const auto il = m_fixture.inspection("il");
    QScopedPointer<CReportPartSetup> setup;
    const QString header = QStringLiteral("ACME");
    const QString logo = QStringLiteral("/logo.png");
    // The section parts get inspection ia and the lateral parts il. There is neither a row nor a
    // case for 6, and 15 and 16 go to the default branch, so a new row with another number needs a
    // case of its own or it will be built as a legend.
    switch (type) {
    case 1:
        setup.reset(new CProjectInfoSetup({}, header, logo, project));
        break;
    case 2:
        setup.reset(new CTableOfContentsSetup({}, header, logo, {}, project));
        break;
    case 3:
        setup.reset(new CSectionInspectionSetup({}, header, logo, ia, project));
        break;
    case 4:
        setup.reset(new CLateralInspectionSetup({}, header, logo, il, project));
        break;
    case 5:
        setup.reset(new CInclinationSetup({}, header, logo, ia, project));
        break;
    case 7:
        setup.reset(new CPipeInspectionPhotos1Setup({}, header, logo, ia, project));
        break;
    case 8:
        setup.reset(new CPipeInspectionPhotos3Setup({}, header, logo, il, project));
        break;
    case 9:
        setup.reset(new CProjectPhotos1Setup({}, header, logo, project));
        break;
    case 10:
        setup.reset(new CProjectPhotos3Setup({}, header, logo, project));
        break;
    case 11:
    case 12:
        // One class serves both summaries. For type 11 the list holds ia and for type 12 it holds
        // il, and the cast number tells the class which of the two kinds to print.
        setup.reset(new InspectionSummarySetup({}, header, logo, {type == 11 ? ia : il}, project,
                                               ReportPartType(type)));
        break;
    case 13:
        setup.reset(new C3DSetup({}, header, logo, project, {}, 1));
        break;
    case 14:
        setup.reset(new CValidatorSetup({}, header, logo, project));
        break;
    default:
        setup.reset(new CLegendOfClassSetup({}, header, logo, project, ReportPartType(type)));
    }
    // The factory hands over a new report that the caller owns; the scoped pointer deletes it at
    // the end of the row, including when a check below returns early.
    QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(*setup, QString()));
    QVERIFY(report);
    QCOMPARE(dataSourceIds(*report), dataSources);
    QCOMPARE(report->parameter(QStringLiteral("Company-Text")).toString(), header);
    QCOMPARE(report->parameter(QStringLiteral("Company-Logo")).toString(), logo);
    QCOMPARE(report->parameter(QStringLiteral("ProjectUnit")).toString(), QStringLiteral("m"));
    // For a part without this parameter the report gives an invalid value, whose text is empty and
    // so equals the empty column.
    QCOMPARE(report->parameter(QStringLiteral("PipeType")).toString(), pipeType);
    // Reports made by the factory have event handling switched on. A cancel that is queued to a
    // busy worker depends on events being handled in the middle of a pass.
    QVERIFY(report->processEvents());
    // Both renderers are looked up for each row, so an unexpected one fails too. For "CPipe" the
    // first round wants a renderer and the second wants null; for an empty column both want null.
    for (const char *id : {"CPipe", "CInclination"})
        QCOMPARE(report->graphItemRenderer(QLatin1String(id)) != nullptr,
                 renderer == QLatin1String(id));
}

void TestReportGenerator::factoryWithoutWhatAPartNeedsGivesNoReport()
{
    const auto ib = m_fixture.inspection("ib");
    // The capture starts before the first call, so the count at the end covers the whole test.
    LogCapture log;
    // Nothing measured: no report, and that is no fault.
    QVERIFY(!CReportFactory::createReportFromSetup(
            CInclinationSetup({}, {}, {}, ib, m_fixture.project), QString()));
    // Checked at once, before the cases below add lines with the same tag.
    QVERIFY(!log.content().contains(QLatin1String("ReportFactory")));
    // The P91 layout type and unknown types make no report.
    QVERIFY(!CReportFactory::createReportFromSetup(
            CLegendOfClassSetup({}, {}, {}, m_fixture.project, ReportPartTypeInclinationP91),
            QString()));
    QVERIFY(!CReportFactory::createReportFromSetup(
            CLegendOfClassSetup({}, {}, {}, m_fixture.project, ReportPartType(0)), QString()));
    // Missing project, inspection or template: no report and a log line.
    QVERIFY(!CReportFactory::createReportFromSetup(CProjectInfoSetup({}, {}, {}, nullptr),
                                                   QString()));
    QVERIFY(!CReportFactory::createReportFromSetup(
            CSectionInspectionSetup({}, {}, {}, nullptr, m_fixture.project), QString()));
    // The summary gets an empty list of inspections, which counts as a missing inspection although
    // the project itself is there.
    QVERIFY(!CReportFactory::createReportFromSetup(
            InspectionSummarySetup({}, {}, {}, {}, m_fixture.project, ReportPartTypeSectionSummary),
            QString()));
    // Taking the template out of the fixture's map makes the legend's lookup fail while the
    // project still refers to it. The pointer keeps the template alive, and the insert below
    // returns it under the same key, where the legend test looks for it.
    const auto held = m_fixture.templates.templates.take(
            QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"));
    QVERIFY(!CReportFactory::createReportFromSetup(
            CLegendOfClassSetup({}, {}, {}, m_fixture.project, ReportPartTypeLegendOfClassSection),
            QString()));
    m_fixture.templates.templates.insert(QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"),
                                         held);
    // One line each for the missing project, the missing inspection, the empty summary list and
    // the missing template. The unmeasured inclination and the two unusable part types add none.
    QCOMPARE(log.content().count(QLatin1String("[ReportFactory]")), 4);
}

// The validator page holds the last log only when it was made over the report's own project,
// whichever project the data role names (the one loaded last).
void TestReportGenerator::validatorPartPrintsItsOwnProjectsLog()
{
    using Tavrin::Database::ConnectionManager;
    using Tavrin::Validator::ValidatorRunner;
    ConnectionManager *manager = ConnectionManager::instance();
    ValidatorRunner *runner = ValidatorRunner::instance();
    const auto project = m_fixture.project;
    const QString own = project->databaseFileName();
    const QString other = m_dir.filePath(QStringLiteral("other.db3"));
    // The copy has the same contents as the project's own database, so the file name is what
    // distinguishes the two validations below.
    QVERIFY(QFile::copy(own, other));
    const QString roleName = manager->dbName();
    // Each call builds a fresh report, so it shows the state of the runner and the data role at
    // that moment. Failures come back as text because QVERIFY cannot be used in a lambda that
    // returns a value; the text then shows up in the failed comparison.
    const auto printedLog = [&] {
        QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(
                CValidatorSetup({}, {}, {}, project), QString()));
        if (!report)
            return QStringLiteral("no report");
        for (NCReportDataSource *source : report->dataSources()) {
            if (auto *validator = qobject_cast<ValidatorDataSource *>(source))
                return validator->pages().join(QString());
        }
        return QStringLiteral("no validator data source");
    };
    const auto nameTheDataRole = [&](const QString &name) {
        // The role's file may not stay open on this thread, under any connection.
        manager->closeData();
        manager->close(manager->dbName());
        manager->setDbName(name);
    };
    // A rule file that cannot be read gives the error log, which is the one stored.
    const QString log = QString::fromLatin1(ValidatorRunner::ERROR_TEXT);

    // Validated over its own database while another project is the last one loaded.
    runner->runValidation(QStringLiteral("no-such-rules.xml"), true, manager->connection(own),
                          manager->connection(project->metaDatabaseFileName()));
    nameTheDataRole(other);
    // The role names the copy at this point, yet the log is printed. The part therefore compares
    // the validated file with its own project's database and not with the role.
    QCOMPARE(printedLog(), log);

    // The other project's log does not pass for this one's, although the data role names it.
    runner->runValidation(QStringLiteral("no-such-rules.xml"), true, manager->connection(other),
                          manager->connection(project->metaDatabaseFileName()));
    // The text is kept and the role set back before the checks, so a failing check does not leave
    // the following tests with the data role on the copied file.
    const QString notValidated = printedLog();
    nameTheDataRole(roleName);
    QVERIFY(notValidated != log);
    QVERIFY(notValidated.contains(QLatin1String("not been validated")));
}

// The summary lists every section of the project, its collections exactly the set-up's
// inspections and all their observations.
void TestReportGenerator::summaryCollectionsHoldTheSetupsInspections()
{
    // The inspections are given with ib before ia, against the order of their names, so that the
    // comparison below shows the set-up's order being kept and not a sorted one.
    const InspectionSummarySetup setup({}, {}, {},
                                       {m_fixture.inspection("ib"), m_fixture.inspection("ia")},
                                       m_fixture.project, ReportPartTypeSectionSummary);
    QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(setup, QString()));
    QVERIFY(report);
    NCReportDataSource *summary = report->dataSource(QStringLiteral("SectionSummary"));
    // Three rows although the set-up names two inspections: the rows are the project's sections,
    // and the inspections do not limit them.
    QCOMPARE(summary->rowCount(), 3);
    QCOMPARE(summary->value(QStringLiteral("TotalLength()")).toString(), QStringLiteral("40.50"));
    auto *inspections =
            qobject_cast<CollectionDataSource *>(report->dataSource("SectionInspection"));
    auto *observations =
            qobject_cast<CollectionDataSource *>(report->dataSource("PipeObservation"));
    // The casts give null when a source is missing or of another class, so this has to pass before
    // the pointers are used.
    QVERIFY(inspections && observations);
    QVERIFY(inspections->useApiOnly());
    QVERIFY(!observations->useApiOnly());
    // The ids of both collections go into one list, inspections first. The observations follow the
    // order of their inspections: ob1 belongs to ib and comes before oa1 and oa2 of ia.
    QStringList ids;
    for (const auto &object : inspections->sourceObjects())
        ids << object->id();
    for (const auto &object : observations->sourceObjects())
        ids << object->id();
    QCOMPARE(ids, (QStringList{"ib", "ia", "ob1", "oa1", "oa2"}));

    // The same filling reached directly, with a gap in the list.
    CollectionDataSource moreInspections(QStringLiteral("SectionInspection"));
    CollectionDataSource moreObservations(QStringLiteral("PipeObservation"));
    // The null entry in the middle is skipped and does not end the filling: ib and its observation
    // ob1 still arrive. With ia first this time, the observations of ia lead as well.
    CReportFactory::fillInspectionAndObservationDataSource(
            &moreInspections, &moreObservations,
            {m_fixture.inspection("ia"), nullptr, m_fixture.inspection("ib")});
    ids.clear();
    for (const auto &object : moreInspections.sourceObjects())
        ids << object->id();
    for (const auto &object : moreObservations.sourceObjects())
        ids << object->id();
    QCOMPARE(ids, (QStringList{"ia", "ib", "oa1", "oa2", "ob1"}));
}

void TestReportGenerator::projectUnitFollowsTheDistanceUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("feet") << int(Tavrin::Base::Feet) << "ft";
    QTest::newRow("metres") << int(Tavrin::Base::Meter) << "m";
}

void TestReportGenerator::projectUnitFollowsTheDistanceUnit()
{
    QFETCH(int, unit);
    QFETCH(QString, text);
    auto *locale = Tavrin::Shared::CProjectLocaleData::instance();
    // The locale object is shared by the whole process, so its unit is remembered and set back as
    // soon as the report exists, before a check can end the test.
    const Tavrin::Base::DistanceUnit before = locale->distanceUnitType();
    locale->setUnitType(Tavrin::Base::DistanceUnit(unit));
    QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(
            CProjectInfoSetup({}, {}, {}, m_fixture.project), QString()));
    locale->setUnitType(before);
    QVERIFY(report);
    // The parameter is read after the old unit is back and still gives the text of the row. The
    // unit is thus fixed when the report is made.
    QCOMPARE(report->parameter(QStringLiteral("ProjectUnit")).toString(), text);
}

// A project without a job still names the job and its three participants, each without a row;
// with a job the job source has its row.
void TestReportGenerator::jobSourcesWithoutJobHaveNoRows()
{
    const QStringList jobSources{"Job", "ParticipantClient", "ParticipantContractor",
                                 "ParticipantManager"};
    {
        // The counterpart with a job: one row in the job source. This shows that the zero rows
        // below come from the missing job and not from a source that stays empty in both cases.
        QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(
                CProjectInfoSetup({}, {}, {}, m_fixture.project), QString()));
        QVERIFY(report && report->dataSource(QStringLiteral("Job")));
        QCOMPARE(report->dataSource(QStringLiteral("Job"))->rowCount(), 1);
    }
    // A project made without extra rows has no job; the count below confirms this before the
    // reports are built on it.
    TestSupport::FixtureProject files;
    QVERIFY(TestSupport::createFixtureProject(m_dir.filePath(QStringLiteral("bare")),
                                              QStringLiteral("NOJOB"), QString(), QString(),
                                              files));
    auto bare = TestSupport::loadFixtureProject(files.folder);
    QVERIFY(bare);
    QCOMPARE(bare->jobCount(), 0);
    // Three kinds of part that register the job and its participants are tried with the same
    // project. The shared pointers delete the set-ups when the list ends with the loop.
    for (const auto &setup : std::initializer_list<QSharedPointer<CReportPartSetup>>{
                 QSharedPointer<CReportPartSetup>(new CProjectInfoSetup({}, {}, {}, bare)),
                 QSharedPointer<CReportPartSetup>(new CProjectPhotos1Setup({}, {}, {}, bare)),
                 QSharedPointer<CReportPartSetup>(new CValidatorSetup({}, {}, {}, bare))}) {
        QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(*setup, QString()));
        QVERIFY(report);
        for (const QString &id : jobSources) {
            NCReportDataSource *source = report->dataSource(id);
            // The source has to exist even without a row. The message names the id, since the loop
            // would otherwise not tell which of the four is missing.
            QVERIFY2(source, qPrintable(id));
            QCOMPARE(source->rowCount(), 0);
        }
    }
    // The reports and set-ups made from this project are gone by now, so nothing built in the loop
    // still refers to it when it is unloaded.
    QVERIFY(TestSupport::unloadFixtureProject(bare));
}

// The section legend reads the first job's default section template, the lateral legend its
// default lateral template: with only the section template at hand, only the section legend is
// made.
void TestReportGenerator::legendReadsTheFirstJobsTemplateOfItsKind()
{
    const auto project = m_second;
    QCOMPARE(project->jobCount(), 2);
    // The first job refers to the known template for sections and to a missing one for laterals.
    // The second job has them the other way round, so reading it would give a lateral legend and
    // no section legend.
    QScopedPointer<NCReport> sections(CReportFactory::createReportFromSetup(
            CLegendOfClassSetup({}, {}, {}, project, ReportPartTypeLegendOfClassSection),
            QString()));
    QScopedPointer<NCReport> laterals(CReportFactory::createReportFromSetup(
            CLegendOfClassSetup({}, {}, {}, project, ReportPartTypeLegendOfClassLateral),
            QString()));
    QVERIFY(sections);
    QVERIFY(sections->dataSource(QStringLiteral("Legend")));
    QVERIFY(!laterals);

    // One template for both kinds: each legend part lists that template's legend of its kind.
    const auto catalogTemplate = m_fixture.templates.templates.value(
            QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"));
    QVERIFY(catalogTemplate);
    // The flag chooses the kind: false for sections, true for laterals. Both lists are kept
    // because the template is shared with the other tests.
    const auto sectionLegend = catalogTemplate->getLegendOfClassification(false);
    const auto lateralLegend = catalogTemplate->getLegendOfClassification(true);
    // Lists of different length, one item for sections and two for laterals, make a mix-up of the
    // kinds visible in the row counts.
    catalogTemplate->setLegendOfClassification({Tavrin::Templates::CTemplateLegendDataItem()},
                                               {Tavrin::Templates::CTemplateLegendDataItem(),
                                                Tavrin::Templates::CTemplateLegendDataItem()});
    sections.reset(CReportFactory::createReportFromSetup(
            CLegendOfClassSetup({}, {}, {}, m_fixture.project, ReportPartTypeLegendOfClassSection),
            QString()));
    laterals.reset(CReportFactory::createReportFromSetup(
            CLegendOfClassSetup({}, {}, {}, m_fixture.project, ReportPartTypeLegendOfClassLateral),
            QString()));
    // Put back before the checks, so a failure leaves the shared template as it was. The counts
    // below are still 1 and 2, so the sources do not depend on what the template holds after the
    // report is made.
    catalogTemplate->setLegendOfClassification(sectionLegend, lateralLegend);
    QVERIFY(sections && laterals);
    QCOMPARE(sections->dataSource(QStringLiteral("Legend"))->rowCount(), 1);
    QCOMPARE(laterals->dataSource(QStringLiteral("Legend"))->rowCount(), 2);
}

// Only the first measurement counts: points in a later one give no report. A lateral's part says
// "Lateral" and still names its pipe's source "Section".
void TestReportGenerator::inclinationReadsTheFirstMeasurementOnly()
{
    QCOMPARE(m_second->sectionCount(), 1);
    QCOMPARE(m_second->lateralCount(), 1);
    const auto section = firstInspection(m_second->section(0));
    const auto lateral = firstInspection(m_second->lateral(0));
    QVERIFY(section && lateral);
    // The first measurement, m0, has no points and the second, m1, has two. If the factory looked
    // for the first measurement with points, it would find m1 and make a report here.
    QCOMPARE(section->inclinationMeasurementCount(), 2);
    QCOMPARE(section->inclinationMeasurement(1)->measurementPointCount(), 2);
    QVERIFY(!CReportFactory::createReportFromSetup(CInclinationSetup({}, {}, {}, section, m_second),
                                                   QString()));

    // The lateral's single measurement ml has the points p3 and p4, so its first measurement is
    // usable and a report is made.
    QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(
            CInclinationSetup({}, {}, {}, lateral, m_second), QString()));
    QVERIFY(report);
    QCOMPARE(report->parameter(QStringLiteral("PipeType")).toString(), QStringLiteral("Lateral"));
    NCReportDataSource *pipe = report->dataSource(QStringLiteral("Section"));
    QVERIFY(pipe && !report->dataSource(QStringLiteral("Lateral")));
    QCOMPARE(pipe->rowCount(), 1);
}

void TestReportGenerator::everyOptionGivesOnePdfWithTrueContents()
{
    const QString pdf = m_dir.filePath(QStringLiteral("full.pdf"));
    QScopedPointer<CReportSetup> setup(fullSetup(pdf, Configurator::OutputTypePDF));
    CReportGenerator generator;
    // The spies are attached before the run starts, since a signal sent earlier would not be
    // recorded.
    QSignalSpy ready(&generator, &CReportGenerator::outputReady);
    QSignalSpy failed(&generator, &CReportGenerator::errorOccurred);
    generator.run(*setup);
    // The wait runs this thread's event loop, through which the result from the generator's thread
    // arrives. It ends with the first signal or fails after 60 seconds.
    QVERIFY(ready.wait(60000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(ready.first().first().toStringList(), QStringList{pdf});
    QCOMPARE(generator.state(), CReportGenerator::StateIdle);
    // The start value differs from success, so the check below cannot pass on a code that was
    // never filled in.
    int exitCode = -1;
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &exitCode);
    QCOMPARE(exitCode, 0);

    const QStringList pages = pdfPagesText(pdf);
    // The two counts come from different sources, the split text and the document itself. If they
    // differed, the page numbers taken from the list further down would be wrong.
    QCOMPARE(pages.size(), pdfPageCount(pdf));
    QVERIFY(pages.size() > 10);
    // Index 1 is page 2, where the contents are expected. The size check above has to come first,
    // as reading past the end of the list would end the whole program.
    const QString contents = pages.at(1);
    QVERIFY(contents.contains(QLatin1String("Table of Contents")));
    // Each entry names the page on which its part really begins.
    for (const QString &title :
         {QStringLiteral("Project Information"), QStringLiteral("Section Summary"),
          QStringLiteral("Lateral Summary"), QStringLiteral("Validator Report")}) {
        // The number printed in the contents is compared with the page found by searching the
        // text. Page 2 is left out of that search because it lists the same titles.
        const int listed = contentsPage(contents, title);
        QVERIFY2(listed > 0, qPrintable(title));
        QCOMPARE(firstPageWith(pages, 2, title), listed);
    }
    // The contents part lists itself as well, with the page it stands on.
    QCOMPARE(contentsPage(contents, QStringLiteral("Table of Contents")), 2);
}

void TestReportGenerator::contentsOverTwoPagesShiftTheLaterParts()
{
    const QString pdf = m_dir.filePath(QStringLiteral("many.pdf"));
    QScopedPointer<CReportSetup> setup(manyPartsSetup(pdf, 40));
    CReportGeneratorWorker worker;
    QSignalSpy ready(&worker, &CReportGeneratorWorker::outputReady);
    // The worker runs in this thread, so the call returns after the last pass and the signal has
    // already been counted on the next line.
    QVERIFY(worker.run(setup.data()));
    QCOMPARE(ready.count(), 1);
    // 1 project information page, 2 contents pages, 40 validator pages.
    QCOMPARE(pdfPageCount(pdf), 43);
    const QString first = pdfPageText(pdf, 2);
    const QString second = pdfPageText(pdf, 3);
    QVERIFY(first.contains(QLatin1String("Table of Contents")));
    // The title is absent from page 4, so the contents end on page 3 and the first validator part
    // begins here.
    QVERIFY(!pdfPageText(pdf, 4).contains(QLatin1String("Table of Contents")));
    // Report numbers and pages of the parts after the contents: part n (n >= 3) begins on
    // page n + 1.
    const QStringList lines = (first + QLatin1Char('\n') + second).split(QLatin1Char('\n'));
    int checked = 0;
    for (const QString &line : lines) {
        // The whole line has to match, with the report number in front and the page at the end.
        // The first validator part is report 3 on page 4 and the last is report 42 on page 43: one
        // more each time, because the contents take two pages.
        const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s+Validator Report\\s+(\\d+)\\s*$"))
                        .match(line);
        if (!match.hasMatch())
            continue;
        QCOMPARE(match.captured(2).toInt(), match.captured(1).toInt() + 1);
        ++checked;
    }
    // The loop skips lines that do not match, so it would also pass if it found none. The count
    // makes sure that each of the 40 parts was compared.
    QCOMPARE(checked, 40);
    // The pattern wants a line break on both sides of the entry. The ones added around the text
    // let it match on the first or last line of the page too. The contents are report 2 and begin
    // on page 2.
    QVERIFY(QRegularExpression(QStringLiteral("\\n\\s*2\\s+Table of Contents\\s+2\\s*\\n"))
                    .match(QLatin1Char('\n') + first + QLatin1Char('\n'))
                    .hasMatch());
    worker.clear();
}

void TestReportGenerator::svgRunListsItsOwnPagesOnly()
{
    QDir dir(m_dir.filePath(QStringLiteral("svg")));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    // The name begins like the output file and has the same ending, so a run that collected its
    // pages by searching the folder for similar names would list this file as well.
    const QString unrelated = dir.filePath(QStringLiteral("Report_old.svg"));
    QFile old(unrelated);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    old.close();
    QScopedPointer<CReportSetup> setup(
            manyPartsSetup(dir.filePath(QStringLiteral("Report.svg")), 3));
    // The set-up helper is shared with the PDF tests, so the type is set here; the run then writes
    // a file for each page.
    setup->setOutputType(OutputTypeSVG);
    CReportGenerator generator;
    QSignalSpy ready(&generator, &CReportGenerator::outputReady);
    generator.run(*setup);
    QVERIFY(ready.wait(60000));
    const QStringList files = ready.first().first().toStringList();
    // One project information page, one contents page and three validator pages.
    QCOMPARE(files.size(), 5);
    QStringList sorted = files;
    sorted.sort();
    // The list arrives in sorted order, so a receiver can use it as it stands.
    QCOMPARE(files, sorted);
    QVERIFY(!files.contains(unrelated));
    for (const QString &file : files) {
        QVERIFY(QFileInfo(file).isAbsolute());
        QVERIFY(QFile::exists(file));
    }
    QVERIFY(QFile::exists(unrelated));
    // The five pages of this run and the older file: nothing else was left in the folder and
    // nothing was removed.
    QCOMPARE(dir.entryList({QStringLiteral("*.svg")}, QDir::Files).size(), 6);
}

void TestReportGenerator::setupsThatEndAtOnce()
{
    CReportGeneratorWorker worker;
    QSignalSpy ready(&worker, &CReportGeneratorWorker::outputReady);
    QSignalSpy failed(&worker, &CReportGeneratorWorker::errorOccurred);

    // Without a set-up the run ends with a signal as well as the return value, so a listener that
    // sees only signals learns of it too.
    QVERIFY(!worker.run(nullptr));
    // Taking the entry out empties the spy again, so each step below reads its own signal and the
    // count near the end shows that the last two steps raised no error.
    QCOMPARE(failed.takeFirst().first().value<CReportGenerator::Error>(),
             CReportGenerator::ErrorInternal);

    // The part itself is complete; what is missing is the output file name, and this has an error
    // code of its own.
    CReportSetup unnamed;
    unnamed.addReportPartSetup(
            new CProjectInfoSetup(layout("ProjectInformation.ncr"), {}, {}, m_fixture.project));
    QVERIFY(!worker.run(&unnamed));
    QCOMPARE(failed.takeFirst().first().value<CReportGenerator::Error>(),
             CReportGenerator::ErrorInvalidReportSetup);

    CReportSetup empty;
    empty.setFileName(m_dir.filePath(QStringLiteral("empty.pdf")));
    // Nothing to print is a success: the run returns true and announces an empty list of files, so
    // a waiting listener is still told that it ended.
    QVERIFY(worker.run(&empty));
    QCOMPARE(ready.takeFirst().first().toStringList(), QStringList());

    // A contents part with no other part to list counts as nothing to print, even with a file name
    // and an output type. No file appears on the disk.
    CReportSetup contentsOnly;
    contentsOnly.setFileName(m_dir.filePath(QStringLiteral("contents.pdf")));
    contentsOnly.setOutputType(OutputTypePDF);
    contentsOnly.addReportPartSetup(new CTableOfContentsSetup(layout("TableOfContents.ncr"), {}, {},
                                                              QString(), m_fixture.project));
    QVERIFY(worker.run(&contentsOnly));
    QCOMPARE(ready.takeFirst().first().toStringList(), QStringList());
    QVERIFY(!QFile::exists(contentsOnly.fileName()));
    QCOMPARE(failed.count(), 0);
    // The number for a failed contents page is checked through the conversion alone, without a run
    // that fails in that way.
    QCOMPARE(CReportGenerator::createErrorCode(CReportGenerator::ErrorGeneratingTableOfContents)
                     .errorCode(),
             0xA0105u);
}

void TestReportGenerator::unreadableLayoutIsAnError_data()
{
    QTest::addColumn<bool>("inSubReport");
    QTest::newRow("part") << false;
    QTest::newRow("sub-report part") << true;
}

void TestReportGenerator::unreadableLayoutIsAnError()
{
    QFETCH(bool, inSubReport);
    const QString missing = m_dir.filePath(QStringLiteral("nowhere/Missing.ncr"));
    // The set-up is declared before the generator and therefore destroyed after it, so it is still
    // there for as long as the generator lives.
    CReportSetup setup;
    setup.setFileName(m_dir.filePath(QStringLiteral("missing.pdf")));
    setup.setOutputType(OutputTypePDF);
    // In the sub-report row the outer part gets a layout that exists, so the error can come only
    // from the part nested inside it.
    auto *info = new CProjectInfoSetup(inSubReport ? layout("ProjectInformation.ncr") : missing, {},
                                       {}, m_fixture.project);
    if (inSubReport)
        info->addSubReportPart(new CValidatorSetup(missing, {}, {}, m_fixture.project));
    setup.addReportPartSetup(info);
    CReportGenerator generator;
    QSignalSpy failed(&generator, &CReportGenerator::errorOccurred);
    QSignalSpy ready(&generator, &CReportGenerator::outputReady);
    generator.run(setup);
    QVERIFY(failed.wait(30000));
    const auto error = failed.first().first().value<CReportGenerator::Error>();
    // Both rows expect the same code, so a nested part's unreadable layout is reported like that
    // of a part at the top.
    QCOMPARE(CReportGenerator::createErrorCode(error).errorCode(), 0xA0104u);
    QCOMPARE(ready.count(), 0);
    // The generator is idle again once the error has been announced, and the check below shows
    // that no output file was left behind.
    QCOMPARE(generator.state(), CReportGenerator::StateIdle);
    QVERIFY(!QFile::exists(setup.fileName()));
}

// Before, a run whose last pass wrote nothing ended without any signal and the generator stayed
// busy for good.
void TestReportGenerator::outputWithoutTypeEndsWithAnError()
{
    CReportSetup setup;
    setup.setFileName(m_dir.filePath(QStringLiteral("typeless.pdf")));
    // A file name and a printable part, but no output type: the set-up is good enough to start the
    // run, and the error comes from the run itself.
    setup.addReportPartSetup(
            new CProjectInfoSetup(layout("ProjectInformation.ncr"), {}, {}, m_fixture.project));
    CReportGenerator generator;
    QSignalSpy failed(&generator, &CReportGenerator::errorOccurred);
    generator.run(setup);
    QVERIFY(failed.wait(30000));
    QCOMPARE(failed.first().first().value<CReportGenerator::Error>(),
             CReportGenerator::ErrorInternal);
    // The state is polled while events are handled, as the error may arrive before the generator
    // has gone back to idle.
    QTRY_COMPARE(generator.state(), CReportGenerator::StateIdle);
}

void TestReportGenerator::cancelInEachPass_data()
{
    QTest::addColumn<int>("pass");
    QTest::newRow("layout pass") << 1;
    QTest::newRow("numbering pass") << 2;
    QTest::newRow("final pass") << 3;
}

// The cancel is queued to the worker as the pass begins and handled while the pass runs.
void TestReportGenerator::cancelInEachPass()
{
    QFETCH(int, pass);
    const QString pdf = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    QScopedPointer<CReportSetup> setup(manyPartsSetup(pdf, 6));
    CReportGeneratorWorker worker;
    QSignalSpy cancelled(&worker, &CReportGeneratorWorker::cancelled);
    QSignalSpy failed(&worker, &CReportGeneratorWorker::errorOccurred);
    QSignalSpy ready(&worker, &CReportGeneratorWorker::outputReady);
    // The signal is sent in this thread, so the lambda runs straight away inside the pass. The
    // queued call does not run there: it waits until the worker next handles events, which puts
    // the cancel in the middle of the chosen pass instead of before its start.
    connect(&worker, &CReportGeneratorWorker::passStarted, &worker, [&](int started) {
        if (started == pass)
            QMetaObject::invokeMethod(&worker, "cancel", Qt::QueuedConnection);
    });
    // A cancelled run returns false like a failed one. The signals tell them apart: one cancelled
    // and no error.
    QVERIFY(!worker.run(setup.data()));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(ready.count(), 0);
    QVERIFY(!QFile::exists(pdf));
    // The search by the beginning of the name also finds leftovers with another ending, which the
    // check for the PDF alone would miss.
    QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("cancelled*")}).isEmpty());

    // Through the front object: operationCancelled and idle again.
    CReportGenerator generator;
    QSignalSpy operationCancelled(&generator, &CReportGenerator::operationCancelled);
    QSignalSpy frontReady(&generator, &CReportGenerator::outputReady);
    QSignalSpy frontFailed(&generator, &CReportGenerator::errorOccurred);
    // The set-up of the cancelled run is used again, so a cancel does not spoil it for a later
    // run. The pass number plays no part here, because the cancel follows the start directly.
    generator.run(*setup);
    generator.cancel();
    // The signal is expected through the event loop. One sent from within cancel itself would have
    // come before the wait, which watches for a new one.
    QVERIFY(operationCancelled.wait(30000));
    QCOMPARE(frontReady.count(), 0);
    QCOMPARE(frontFailed.count(), 0);
    QCOMPARE(generator.state(), CReportGenerator::StateIdle);
    QVERIFY(!QFile::exists(pdf));
}

// The destructor waits for the worker only as long as the cancel takes: no report is written.
void TestReportGenerator::generatorGoneDuringARunCancelsIt()
{
    const QString pdf = m_dir.filePath(QStringLiteral("gone.pdf"));
    // With 200 parts the run takes long enough to be still under way when the generator is deleted
    // on the lines below.
    QScopedPointer<CReportSetup> setup(manyPartsSetup(pdf, 200));
    auto *generator = new CReportGenerator;
    generator->run(*setup);
    QCOMPARE(generator->state(), CReportGenerator::StateProcessing);
    // The files are looked for after the destructor has returned, when the worker can no longer
    // write. The search covers partial files that share the name.
    delete generator;
    QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("gone*")}).isEmpty());
}

void TestReportGenerator::runDuringARunIsBusy()
{
    const QString pdf = m_dir.filePath(QStringLiteral("busy.pdf"));
    QScopedPointer<CReportSetup> setup(manyPartsSetup(pdf, 4));
    CReportGenerator generator;
    QSignalSpy state(&generator, &CReportGenerator::stateChanged);
    QSignalSpy failed(&generator, &CReportGenerator::errorOccurred);
    QSignalSpy ready(&generator, &CReportGenerator::outputReady);
    generator.run(*setup);
    // The change to processing happens inside run, before events are handled, so a second call can
    // be turned away at once.
    QCOMPARE(state.count(), 1);
    generator.run(*setup);
    // The refusal is sent within the call too: the spy already holds it without a wait. The state
    // does not change, so a listener sees no false end of the first run.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().value<CReportGenerator::Error>(), CReportGenerator::ErrorBusy);
    QCOMPARE(state.count(), 1);
    QCOMPARE(generator.state(), CReportGenerator::StateProcessing);
    QVERIFY(ready.wait(60000));
    QCOMPARE(ready.first().first().toStringList(), QStringList{pdf});
    // The second change is the return to idle. The refused call added neither a state change nor a
    // second error, and the first run finished with its own file.
    QCOMPARE(state.count(), 2);
    QCOMPARE(failed.count(), 1);
}

// The operator's report in the generator's thread and an export worker in this thread at the
// same time: each contents page lists its own parts only.
void TestReportGenerator::concurrentRunsKeepTheirOwnContents()
{
    const QString operatorPdf = m_dir.filePath(QStringLiteral("operator.pdf"));
    const QString exportPdf = m_dir.filePath(QStringLiteral("export.pdf"));
    QScopedPointer<CReportSetup> operatorSetup(manyPartsSetup(operatorPdf, 12));
    QScopedPointer<CReportSetup> exportSetup(manyPartsSetup(exportPdf, 3));
    CReportGenerator generator;
    QSignalSpy ready(&generator, &CReportGenerator::outputReady);
    CReportGeneratorWorker worker;
    QString exportScratch;
    // The name is taken while the export run is under way and checked after it. Each pass stores
    // it again, so the last pass decides what is compared below.
    connect(&worker, &CReportGeneratorWorker::passStarted, &worker,
            [&](int) { exportScratch = worker.tocFileName(); });
    // The order matters: this call returns at once and leaves the work to the other thread, while
    // the worker's run below keeps this thread busy. Started the other way round, the two would
    // run one after the other.
    generator.run(*operatorSetup);
    QVERIFY(worker.run(exportSetup.data()));
    // The export run handles events, so the operator's report may already have been announced.
    QVERIFY(ready.count() == 1 || ready.wait(60000));
    QVERIFY(!exportScratch.isEmpty());
    // A fixed name in the temporary folder would be shared by both runs, and one could then read
    // the contents written by the other.
    QVERIFY(exportScratch != QDir(QDir::tempPath()).absoluteFilePath("TavrinTOC.txt"));
    QVERIFY(!QFile::exists(exportScratch)); // gone with the run
    // One project information page, one contents page and 12 validator pages make 14; with 3
    // validator pages the export has 5.
    QCOMPARE(pdfPageCount(operatorPdf), 14);
    QCOMPARE(pdfPageCount(exportPdf), 5);
    // The counts are taken from the contents page of each file. Entries that strayed from one run
    // into the other would raise one of them above its own number of parts.
    QCOMPARE(pdfPageText(operatorPdf, 2).count(QLatin1String("Validator Report")), 12);
    QCOMPARE(pdfPageText(exportPdf, 2).count(QLatin1String("Validator Report")), 3);
}

// Provides the main function with an application object, which the event loops and queued signals
// above need. The include after it brings in the generated meta-object code, necessary here
// because the test class is declared in a source file and not in a header.
QTEST_MAIN(TestReportGenerator)
#include "tst_reportgenerator.moc"
