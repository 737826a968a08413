/*
 * Runs the validator against a small project database built once from the SQL rows below, and
 * checks the logs it returns, the rule files it lists and that the databases stay as they were.
 * initTestCase puts a rule file in the validator's folder, creates and loads the project and makes
 * it and its job active; the tests then go through one process-wide runner. That runner keeps its
 * stored log and its last rule file from one test to the next, so the order of the tests counts.
 * The last two tests mostly feed hand-made rules and results straight to the formatting methods.
 */
#include "validatortestsupport.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/icatalogfilenameprovider.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/projectfixture.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsettings/appstate.h"
#include "libvalidator/rule.h"
#include "libvalidator/validationresults.h"
#include "libvalidator/validatorrunner.h"
#include "testsupport/logcapture.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace Tavrin::Validator;
using namespace ValidatorTest;
using Tavrin::Database::CDatabaseLibrary;

namespace {

// Gives a file name to one catalogue id, the "cat-sec" that job j1 carries in
// JOB_DefSectionCat_REF, and a null string to other ids. The name ISYBAU-2013.xml is what the rule
// file names in these tests are built around.
class FixtureCatalogs : public ICatalogFileNameProvider
{
public:
    QString findCatalogFileName(const QString &catalogId) override
    {
        return catalogId == QLatin1String("cat-sec") ? QStringLiteral("ISYBAU-2013.xml")
                                                     : QString();
    }
};

// Two sections and a lateral with their inspections, observations with continuous-defect codes,
// a deleted section, and the meta database's equipment and operators.
const char PROJECT_ROWS[] =
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_DefSectionCat_REF) VALUES "
        "('j1', 'Job 1', 'TVI', 'cat-sec');"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1', 'prj-T', 'NOD', 'N1', 1);"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type) VALUES ('ni1', 'n1', 'X');"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_Deleted) VALUES ('s1', 'prj-T', 'SEC', 'S1', 1, NULL), "
        "('s2', 'prj-T', 'SEC', 'S2', 2, NULL), ('l1', 'prj-T', 'LAT', 'L1', 3, NULL), "
        "('s3', 'prj-T', 'SEC', 'S3', 4, '2026-01-01');"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_Camera_REF, "
        "INS_Operator_REF, INS_Deleted) VALUES "
        "('5d2c6a3e-1f7b-4c1e-9a55-000000000001', 's1', 'X', 'I-1', 'eq1', 'op1', NULL), "
        "('5d2c6a3e-1f7b-4c1e-9a55-000000000002', 's2', 'X', 'I-2', 'eq2', NULL, NULL), "
        "('5d2c6a3e-1f7b-4c1e-9a55-000000000003', 'l1', 'X', 'I-3', 'eq1', 'op1', NULL), "
        "('5d2c6a3e-1f7b-4c1e-9a55-000000000004', 's3', 'X', 'I-4', 'eq2', NULL, "
        "'2026-01-01');"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Distance, "
        "OBS_CD_Code1, OBS_OpCode, OBS_ClockPos1) VALUES "
        "('o1', '5d2c6a3e-1f7b-4c1e-9a55-000000000001', 1, 0, NULL, 'BCD', 12), "
        "('o2', '5d2c6a3e-1f7b-4c1e-9a55-000000000001', 2, 10, 'A1', 'BAB', 3), "
        "('o3', '5d2c6a3e-1f7b-4c1e-9a55-000000000001', 3, 12, 'M1', 'BAB', 3), "
        "('o4', '5d2c6a3e-1f7b-4c1e-9a55-000000000001', 4, 20, 'B1', 'BAB', 13), "
        "('o5', '5d2c6a3e-1f7b-4c1e-9a55-000000000001', 5, 25.5, 'A2', 'BBA', 14), "
        "('o6', '5d2c6a3e-1f7b-4c1e-9a55-000000000003', 1, 1, NULL, 'BAB', 6), "
        "('o7', '5d2c6a3e-1f7b-4c1e-9a55-000000000004', 1, 1, 'A1', 'BCA', 20);";
// The keys eq1, eq2 and op1 are the ones the SECINSP rows above name in INS_Camera_REF and
// INS_Operator_REF. The two sets of rows go into different databases, so a key changed here has to
// be changed there too.
const char META_ROWS[] =
        "INSERT INTO EQUIPMENT (EQ_PK, EQ_Key, EQ_Type, EQ_Display) VALUES ('eq1', 'E1', 'CAM', "
        "'Cam 1'), ('eq2', 'E2', 'CAM', 'Cam 2');"
        "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1) VALUES ('op1', 'OP', 'Smith');";

} // namespace

// The runner end to end on a fixture project: the rule-file list, the log against a golden
// file, the validity of a stored log, and databases that no rule file can change.
class TestValidatorRunner : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots in the order declared, with initTestCase first and cleanupTestCase
    // last, and takes a slot ending in _data as the source of rows for the test of the same name.
    // storedLogIsValidBeforeAnyRun has to stay ahead of the tests that store a log.
    void initTestCase();
    void cleanupTestCase();
    void storedLogIsValidBeforeAnyRun();
    void ruleFileList_data();
    void ruleFileList();
    void logEqualsTheGoldenFile();
    void startedRunQueriesOffTheCallingThread();
    void storedLogValidity();
    void runReadsTheActiveProjectWhateverTheRolesName();
    void runsNeverChangeTheDatabases_data();
    void runsNeverChangeTheDatabases();
    void malformedRuleFile();
    void reportLayout();
    void failureCheckList();

private:
    void write(const QString &name, const QByteArray &content);
    QByteArray fingerprint() const;

    // Holds the databases of the fixture projects and deletes them with the test object. Being the
    // first member, it is destroyed after the others.
    QTemporaryDir m_dir;
    // File names are appended to this path without a separator, so it has to end in one.
    QString m_directory;
    TestSupport::FixtureProject m_fixture;
    // Shared with AppState while it is the active project; cleanupTestCase makes AppState let go
    // before it unloads the project.
    QSharedPointer<Tavrin::Database::CProjectObject> m_project;
    // Handed to CatalogConfigData as a bare pointer, so it has to live until cleanupTestCase sets
    // that pointer back to null.
    FixtureCatalogs m_catalogs;
};

// The steps build on each other: the rows and PRJ_Path are written before the project is loaded,
// and the job is looked up in the loaded project. A failure here keeps Qt Test from running any of
// the tests.
void TestValidatorRunner::initTestCase()
{
    // A fixed version keeps text that carries it the same from build to build.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0-test"));
    m_directory = CApplicationDirectories::dataValidatorDirectory();
    // This folder lies outside m_dir and may hold rule files of an earlier run, which could turn
    // up in the list that ruleFileList compares as a whole.
    QDir(m_directory).removeRecursively();
    QVERIFY(QDir().mkpath(m_directory));
    // The tests work on a copy, since storedLogValidity cuts this file in half for a while.
    QFile rules(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/Company_ISYBAU-2013.xml"));
    QVERIFY(rules.open(QIODevice::ReadOnly));
    write(QStringLiteral("Company_ISYBAU-2013.xml"), rules.readAll());

    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("T"),
                                              QLatin1String(PROJECT_ROWS), QLatin1String(META_ROWS),
                                              m_fixture));
    // The temporary folder has a new name in each run, so the path can't be a constant in
    // PROJECT_ROWS.
    QVERIFY(runSql(m_fixture.database,
                   QStringLiteral("UPDATE PROJECT SET PRJ_Path = '%1';").arg(m_fixture.folder)));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_catalogs);
    Tavrin::AppState::instance()->setActiveProject(m_project);
    Tavrin::AppState::instance()->setActiveJob(
            m_project->lookupObject(Tavrin::Database::DBTableTypeJob, QStringLiteral("j1")));
    QVERIFY(Tavrin::AppState::instance()->getActiveJob());
}

// Takes the setup down in reverse: AppState drops the job and then the project, the catalogue
// pointer is cleared while m_catalogs still exists, and the connections are closed before the
// project is unloaded and the library finalized.
void TestValidatorRunner::cleanupTestCase()
{
    Tavrin::AppState::instance()->setActiveJob({});
    Tavrin::AppState::instance()->setActiveProject({});
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
    Tavrin::Database::ConnectionManager::instance()->closeAll();
    // Null if initTestCase failed before the project was loaded; Qt Test calls this method even
    // then.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    CDatabaseLibrary::finalize();
}

// A failed QVERIFY in here marks the running test as failed but returns only from this helper, so
// the caller carries on.
void TestValidatorRunner::write(const QString &name, const QByteArray &content)
{
    QVERIFY(writeTextFile(m_directory + name, content));
}

// Joins the hashes of the project and the meta database, so a change in either one changes the
// result. Tests take it before and after a run and compare.
QByteArray TestValidatorRunner::fingerprint() const
{
    return sha256(m_fixture.database) + sha256(m_fixture.meta);
}

// With no stored log there is nothing that could be out of date, so the answer has to be true. The
// run in between passes false and stores nothing, but it does make a file that doesn't exist the
// runner's latest one; the answer stays true only if that file isn't run again.
void TestValidatorRunner::storedLogIsValidBeforeAnyRun()
{
    ValidatorRunner *runner = ValidatorRunner::instance();
    // Readers that hold the runner as const ask it too.
    const ValidatorRunner &reader = *runner;
    QVERIFY(reader.getPreviouslyGeneratedReport().isEmpty());
    // Nothing runs: an unreadable file would otherwise make the answer false.
    runner->runValidationAndGenerateReport(QStringLiteral("Nothing.xml"), false);
    QVERIFY(runner->isPreviouslyGeneratedReportStillValid());
}

// Job j1 leads through "cat-sec" to ISYBAU-2013.xml, and the expected file is that name with
// Company_ in front. Country A gets the variant with _STRANG before the extension. Without a job
// there is no catalogue to go by, and the list is empty.
void TestValidatorRunner::ruleFileList_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("withJob");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("country A") << "A" << true << QStringList{"Company_ISYBAU-2013_STRANG.xml"};
    QTest::newRow("other country") << "D" << true << QStringList{"Company_ISYBAU-2013.xml"};
    QTest::newRow("no job") << "D" << false << QStringList();
}

void TestValidatorRunner::ruleFileList()
{
    QFETCH(QString, country);
    QFETCH(bool, withJob);
    QFETCH(QStringList, expected);

    // Near misses around the expected names: a NOD part, lower case, another name altogether, an
    // upper-case extension, a leading dot. The first entry is wanted for country A and has to be
    // left out for D.
    const QStringList extra{"Company_ISYBAU-2013_STRANG.xml",
                            "Company_ISYBAU-2013_NOD_STRANG.xml",
                            "Company_ISYBAU-2013_NOD.xml",
                            "company_isybau-2013.xml",
                            "Other.xml",
                            "Z_ISYBAU-2013.XML",
                            ".Hidden_ISYBAU-2013.xml"};
    for (const QString &name : extra)
        write(name, "<r/>");
    // A folder with a fitting name shows that only files are listed.
    QVERIFY(QDir().mkpath(m_directory + QStringLiteral("Folder_ISYBAU-2013.xml")));
    auto *state = Tavrin::AppState::instance();
    const auto job = state->getActiveJob();
    // The country is left as set here, which is why the later tests that use the default rule file
    // set it again themselves.
    m_project->updateValue(QStringLiteral("PRJ_Country"), country);
    if (!withJob)
        state->setActiveJob({});
    // Both results are collected before anything is compared. A failed QCOMPARE returns at once,
    // so comparing here would leave the extra files in place and the job cleared for the tests
    // that follow.
    const QStringList files =
            ValidatorRunner::instance()->getListOfValidationFiles().toStringList();
    const QString defaultRun = ValidatorRunner::instance()->runDefaultValidationAndGenerateReport();
    state->setActiveJob(job);
    for (const QString &name : extra)
        QVERIFY(QFile::remove(m_directory + name));
    QVERIFY(QDir(m_directory).rmdir(QStringLiteral("Folder_ISYBAU-2013.xml")));
    QCOMPARE(files, expected);
    // The default run gives an empty text exactly when there is no file to run.
    QCOMPARE(defaultRun.isEmpty(), expected.isEmpty());
}

void TestValidatorRunner::logEqualsTheGoldenFile()
{
    m_project->updateValue(QStringLiteral("PRJ_Country"), QStringLiteral("D"));
    const QByteArray before = fingerprint();
    ValidatorRunner *runner = ValidatorRunner::instance();
    const QString log = runner->runDefaultValidationAndGenerateReport();
    // Even a normal run has to leave both databases byte for byte as they were.
    QCOMPARE(fingerprint(), before);
    QCOMPARE(runner->getPreviouslyGeneratedReport(), log);
    QFile golden(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/validation.log"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(golden.readAll());
    // Prints the whole log on a mismatch, so that it can be compared with the golden file line by
    // line.
    if (ValidatorRunner::removeLineWithDate(log) != expected)
        qWarning().noquote() << "log:\n" << log;
    QCOMPARE(ValidatorRunner::removeLineWithDate(log), expected);
    // The date line: the date on the left, the count ending at column 90.
    const QStringList lines = log.split(QLatin1Char('\n'));
    // The widths add up to the 90 columns checked below: 17 characters of date and time, 47 blanks
    // and 26 for "Total No. of Inspections 2".
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d {47}Total "
                                              "No. of Inspections 2$"))
                    .match(lines.at(9))
                    .hasMatch());
    QCOMPARE(lines.at(9).size(), 90);
    // The connections are back to what they were.
    QSqlQuery query(Tavrin::Database::ConnectionManager::instance()->connectionData());
    // While query_only is on, SQLite refuses writes on the connection; 0 shows that the run hasn't
    // left it that way.
    QVERIFY(query.exec(QStringLiteral("PRAGMA query_only")) && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

// A started run gives the log a run on the calling thread gives, under its own number, and opens
// no database connection on the calling thread; a number not asked for is another run's.
void TestValidatorRunner::startedRunQueriesOffTheCallingThread()
{
    m_project->updateValue(QStringLiteral("PRJ_Country"), QStringLiteral("D"));
    ValidatorRunner *runner = ValidatorRunner::instance();
    const QString here = runner->runDefaultValidationAndGenerateReport();
    // Makes sure that the reference is a real log, so the comparison below can't succeed with two
    // empty texts.
    QVERIFY(here.contains(QLatin1String("VALIDATION LOG FOR")));
    // Connected before the runs start, so neither of the two signals can be missed.
    QSignalSpy finished(runner, &ValidatorRunner::validationFinished);
    // Created only after the direct run above, which queries on this thread by design and would
    // blur the check at the end.
    LogCapture log;
    const int first = runner->startValidation(QString());
    const int second = runner->startValidation(QStringLiteral("Nothing.xml"));
    QVERIFY(second != first);
    // Keeps the event loop turning until both runs have reported, or fails after the macro's
    // timeout.
    QTRY_COMPARE(finished.size(), 2);
    QString firstLog;
    // The runs may finish in either order, so the log is picked by its number and not by its
    // position. If no signal carries that number, firstLog stays empty and the comparison fails.
    for (const QList<QVariant> &signal : qAsConst(finished)) {
        if (signal.at(0).toInt() == first)
            firstLog = signal.at(1).toString();
    }
    QCOMPARE(ValidatorRunner::removeLineWithDate(firstLog),
             ValidatorRunner::removeLineWithDate(here));
    const QStringList onThisThread = log.linesContaining(QStringLiteral("on main thread"));
    QVERIFY2(onThisThread.isEmpty(), qPrintable(onThisThread.join(QLatin1Char('\n'))));
}

// Several projects may be loaded and the process-wide roles name only one of them: a run reads
// the active project's files.
void TestValidatorRunner::runReadsTheActiveProjectWhateverTheRolesName()
{
    // Holds none of the rows above, so a run that read this project could not give the log of the
    // active one.
    TestSupport::FixtureProject other;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Other"), QString(),
                                              QString(), other));
    ValidatorRunner *runner = ValidatorRunner::instance();
    const QString file = QStringLiteral("Company_ISYBAU-2013.xml");
    const QString own = runner->runValidationAndGenerateReport(file, false);
    // Pins the reference to a log with inspections in it; two equal error texts would otherwise
    // pass the last comparison.
    QVERIFY(own.contains(QLatin1String("Total No. of Inspections 2")));

    Tavrin::Database::ConnectionManager *connections =
            Tavrin::Database::ConnectionManager::instance();
    const QString data = connections->dbName();
    const QString meta = connections->metaDbName();
    QString log;
    // Qt ties a database connection to the thread that opened it, so a new thread can't reuse one
    // opened earlier under the old names. The lambda writes to locals by reference, which works
    // without a lock because wait() returns before they are read again.
    QThread *thread = QThread::create([&] {
        connections->setDbName(other.database);
        connections->setMetaDbName(other.meta);
        log = runner->runValidationAndGenerateReport(file, false);
    });
    thread->start();
    thread->wait();
    delete thread;
    // The names are process-wide, so they are put back before the comparison, which returns early
    // when it fails.
    connections->setDbName(data);
    connections->setMetaDbName(meta);
    QCOMPARE(ValidatorRunner::removeLineWithDate(log), ValidatorRunner::removeLineWithDate(own));
}

// The check runs the latest rule file again and compares the result with the stored log. The test
// changes a row and then the rule file, and undoes each change, so the return to true shows that
// nothing else caused the false answer.
void TestValidatorRunner::storedLogValidity()
{
    ValidatorRunner *runner = ValidatorRunner::instance();
    // Leaving out the second argument stores the log, unlike the runs here that pass false.
    const QString stored =
            runner->runValidationAndGenerateReport(QStringLiteral("Company_ISYBAU-2013.xml"));
    QVERIFY(runner->isPreviouslyGeneratedReportStillValid());
    // A minute later only the date line differs, which the comparison leaves out.
    QString later = stored;
    // The blank in the pattern ties it to the date line, where the padding follows the time.
    later.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d ")), QStringLiteral("23:59 "));
    QVERIFY(later != stored);
    QCOMPARE(ValidatorRunner::removeLineWithDate(later),
             ValidatorRunner::removeLineWithDate(stored));

    // A new failure: a clock position out of range.
    QVERIFY(runSql(m_fixture.database, "UPDATE SECOBS SET OBS_ClockPos1 = 0 WHERE OBS_PK = 'o6';"));
    QVERIFY(!runner->isPreviouslyGeneratedReportStillValid());
    QVERIFY(runSql(m_fixture.database, "UPDATE SECOBS SET OBS_ClockPos1 = 6 WHERE OBS_PK = 'o6';"));
    QVERIFY(runner->isPreviouslyGeneratedReportStillValid());

    // A rule file that no longer parses.
    const QString path = m_directory + QStringLiteral("Company_ISYBAU-2013.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    // Half of the file leaves elements unclosed, so it can't be read as XML.
    write(QStringLiteral("Company_ISYBAU-2013.xml"), original.left(original.size() / 2));
    QVERIFY(!runner->isPreviouslyGeneratedReportStillValid());
    write(QStringLiteral("Company_ISYBAU-2013.xml"), original);
    QVERIFY(runner->isPreviouslyGeneratedReportStillValid());

    // An unstored run changes the file that the check runs, not the stored log.
    write(QStringLiteral("Empty_ISYBAU-2013.xml"), "<r/>");
    const QString other =
            runner->runValidationAndGenerateReport(QStringLiteral("Empty_ISYBAU-2013.xml"), false);
    QCOMPARE(runner->getPreviouslyGeneratedReport(), stored);
    QVERIFY(other.contains(QLatin1String("Settings: Empty_ISYBAU-2013.xml")));
    QVERIFY(!runner->isPreviouslyGeneratedReportStillValid());
    QVERIFY(QFile::remove(m_directory + QStringLiteral("Empty_ISYBAU-2013.xml")));
    // Makes the company file the runner's latest one again, because the file used just before has
    // been removed. Passing false keeps the stored log as it is.
    runner->runValidationAndGenerateReport(QStringLiteral("Company_ISYBAU-2013.xml"), false);
}

// Each row is a complete rule file whose restriction holds more than a plain condition. The error
// column says whether the run has to end in ERROR_TEXT; the databases have to stay unchanged
// either way.
void TestValidatorRunner::runsNeverChangeTheDatabases_data()
{
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<bool>("error");
    QTest::newRow("restriction with a DELETE") << QByteArray(
            R"(<r><rules restriction="1 = 1; DELETE FROM SECTION"><rule id="1"><check field="OBJ_Key" compare="EMPTY"/></rule></rules></r>)")
                                               << true;
    QTest::newRow("restriction with an UPDATE") << QByteArray(
            R"(<r><rules restriction="1 = 1; UPDATE SECTION SET OBJ_Key = 'X'"><rule id="1"><check field="OBJ_Key" compare="EMPTY"/></rule></rules></r>)")
                                                << true;
    // The restriction of a data record belongs to a different element and table than that of the
    // rules, so it gets a row of its own.
    QTest::newRow("data record restriction with a DROP") << QByteArray(
            R"(<r><rules><foreigndata><datarecord name="d" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK" restriction="1 = 1; DROP TABLE SECOBS"/></foreigndata><rule id="1"><check field="OBS_OpCode" datarecord="d" compare="EMPTY"/></rule></rules></r>)")
                                                         << true;
    // Still one SELECT: it runs, and reads only.
    QTest::newRow("restriction that ends the statement in a comment") << QByteArray(
            R"(<r><rules restriction="1 = 1) --"><rule id="1"><check field="OBJ_Key" compare="EMPTY"/></rule></rules></r>)")
                                                                      << false;
    // The semicolon is inside a comment and starts no second statement, so simply searching the
    // text for one would wrongly turn this file down.
    QTest::newRow("restriction with a semicolon in a comment") << QByteArray(
            R"(<r><rules restriction="1 = 1 /* a; b */"><rule id="1"><check field="OBJ_Key" compare="EMPTY"/></rule></rules></r>)")
                                                               << false;
    // The character reference &#10; reaches the SQL as a line break and ends the -- comment, so
    // the DELETE is live. The apostrophe in "it's" opens no string; code that thought so would
    // read the semicolon as part of a literal and miss the second statement.
    QTest::newRow("restriction with a quote in a comment before a DELETE") << QByteArray(
            R"(<r><rules restriction="1 = 1 -- it's&#10;; DELETE FROM SECTION"><rule id="1"><check field="OBJ_Key" compare="EMPTY"/></rule></rules></r>)")
                                                                           << true;
}

void TestValidatorRunner::runsNeverChangeTheDatabases()
{
    QFETCH(QByteArray, rules);
    QFETCH(bool, error);
    write(QStringLiteral("Hostile.xml"), rules);
    const QByteArray before = fingerprint();
    const QString log = ValidatorRunner::instance()->runValidationAndGenerateReport(
            QStringLiteral("Hostile.xml"), false);
    // Checked in both directions: files marked as errors give exactly the error text, and the
    // others have to give something else.
    QCOMPARE(log == QString::fromUtf8(ValidatorRunner::ERROR_TEXT), error);
    QCOMPARE(fingerprint(), before);
    bool ok = false;
    // Looks for the key that the UPDATE row tries to set. ok is checked as well, so a query that
    // failed doesn't count as an answer.
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT COUNT(*) FROM SECTION WHERE OBJ_Key = 'X';"), &ok),
             QStringLiteral("0"));
    QVERIFY(ok);
    QVERIFY(QFile::remove(m_directory + QStringLiteral("Hostile.xml")));
}

void TestValidatorRunner::malformedRuleFile()
{
    // The rule element is still open when rules is closed, so the XML is not well formed.
    write(QStringLiteral("Broken.xml"), "<r><rules><rule id=\"1\"></rules>");
    const QString log = ValidatorRunner::instance()->runValidationAndGenerateReport(
            QStringLiteral("Broken.xml"), false);
    // Pins the length of the text itself; comparing with ERROR_TEXT alone would go along with any
    // edit of that constant.
    QCOMPARE(log.size(), 242);
    QCOMPARE(log, QString::fromUtf8(ValidatorRunner::ERROR_TEXT));
    QVERIFY(!log.endsWith(QLatin1Char('\n')));
    QVERIFY(QFile::remove(m_directory + QStringLiteral("Broken.xml")));
}

void TestValidatorRunner::reportLayout()
{
    // The title has 27 characters, which leaves 63 of the 90 columns; half of that, rounded up, is
    // 32 blanks on the left. Nothing is added on the right.
    QCOMPARE(ValidatorRunner::setTextInMiddle(QStringLiteral("Tavrin ZD - Data Validation")),
             QString(32, QLatin1Char(' ')) + QStringLiteral("Tavrin ZD - Data Validation"));
    // Text that fills the line or is longer comes back as it is, neither padded nor cut.
    const QString ninety(90, QLatin1Char('x'));
    QCOMPARE(ValidatorRunner::setTextInMiddle(ninety), ninety);
    QCOMPARE(ValidatorRunner::setTextInMiddle(ninety + QLatin1Char('y')),
             ninety + QLatin1Char('y'));
    Rules rule;
    rule.id = 7;
    // At level 1 the line is indented by 3, so 49 characters and the colon end at column 53,
    // beyond column 40 where the fail text would start. It then follows the colon directly.
    rule.description = QString(49, QLatin1Char('d'));
    rule.failText = QStringLiteral("fail");
    QCOMPARE(ValidatorRunner::formatBrokenRule(&rule, 1),
             QStringLiteral("   ") + rule.description + QStringLiteral(":fail (7)"));
    rule.description = QStringLiteral("short");
    // Level 2 indents by 6, "short" and the colon reach column 12, and blanks fill the line up to
    // column 40.
    QCOMPARE(ValidatorRunner::formatBrokenRule(&rule, 2).indexOf(QLatin1String("fail")), 40);
    QCOMPARE(ValidatorRunner::formatBrokenRule(nullptr, 1), QString());
    QCOMPARE(ValidatorRunner::removeLineWithDate(QStringLiteral("no phrase")),
             QStringLiteral("no phrase"));
    // The line is found by its phrase and goes together with its line break, so no empty line is
    // left behind; text without the phrase is returned unchanged.
    QCOMPARE(ValidatorRunner::removeLineWithDate(
                     QStringLiteral("a\nb Total No. of Inspections 3\nc")),
             QStringLiteral("a\nc"));

    // One failure of the inspection and two in one observation, all errors.
    ValidationResults results;
    const QUuid inspection = QUuid::createUuid();
    const QUuid observation = QUuid::createUuid();
    // The third value is the number of failures of the rule and has to agree with the m_failures
    // list below: one for rule 1, two for rule 2.
    results.appendRule(Rules{1, QStringLiteral("Own"), 1, QStringLiteral("f1"), true, false, {}});
    results.appendRule(Rules{2, QStringLiteral("Obs"), 2, QStringLiteral("f2"), true, false, {}});
    // The 3 covers the inspection's own failure and the two of its observation.
    results.appendMainObject(MainObjects{inspection, QStringLiteral("Insp"), {}, 3});
    results.appendSubObject(SubObjects{observation, inspection, QStringLiteral("Obs 1"), 2});
    // Each entry names the rule, the inspection and the observation; a null observation marks a
    // failure of the inspection itself.
    results.m_failures = {
            {1, inspection, {}}, {2, inspection, observation}, {2, inspection, observation}};
    const QString section = ValidatorRunner::instance()->generateReportErrorSection(results);
    QVERIFY(section.startsWith(QStringLiteral("Insp (3 failures):\n   Own:")));
    QVERIFY(section.contains(QStringLiteral("\n\n   Obs 1\n      Obs:")));
    // The inspection total takes in the failures of the observations, so the two totals overlap
    // and don't add up to a grand total.
    QVERIFY(section.contains(QStringLiteral("Total errors   in inspections  :   3\n")));
    QVERIFY(section.contains(QStringLiteral("Total errors   in observations :   2\n")));
    results.m_errorOccurred = true;
    // clear() keeps the error flag, and with the flag set the report is nothing but the error
    // text.
    results.clear();
    QVERIFY(results.m_errorOccurred);
    QCOMPARE(ValidatorRunner::instance()->generateReport(results, {}, true),
             QString::fromUtf8(ValidatorRunner::ERROR_TEXT));
}

// One line per rule number in ascending order: a number with failures from its entry in the
// results, every other rule of the file from the rule itself, a switched-off one as DISABLED.
void TestValidatorRunner::failureCheckList()
{
    Scope sections(Scope::Sections);
    Scope laterals(Scope::Laterals);
    QList<QSharedPointer<Rule>> rules;
    // Each rule gets a bare pointer to its scope, so both scopes are declared before the list and
    // outlive it.
    const auto add = [&](Scope &scope, const char *xml, bool disabled) {
        rules.append(QSharedPointer<Rule>::create(&scope, xmlElement(QLatin1String(xml))));
        rules.last()->m_disabled = disabled;
    };
    // The numbers are added as 9, 5, 5, 3, 12 and expected as 3, 5, 9, 12, which rules out both
    // the order of the file and a sort as text, where 12 would come first.
    add(sections, R"(<rule id="9"><fail level="error">never</fail></rule>)", false);
    add(sections, R"(<rule id="5"><fail level="error">five</fail></rule>)", true);
    // Number 5 exists twice, switched off for sections and active for laterals. It still gets a
    // single line, which reads ENABLED because the results hold an entry for it.
    add(laterals, R"(<rule id="5"><fail level="error">five</fail></rule>)", false);
    // Without a level attribute the rule counts as a warning; the upper-case ERROR of the next one
    // still counts as an error.
    add(sections, R"(<rule id="3"><fail>off</fail></rule>)", true);
    add(sections, R"(<rule id="12"><fail level="ERROR">twelve</fail></rule>)", false);
    ValidationResults results;
    results.appendRule(Rules{5, QStringLiteral("d"), 2, QStringLiteral("five"), true, false, {}});

    // Sets the count flush right at column 90. "ENABLED  Error   5 : five" has 25 characters and
    // "2 failed" has 8, so 57 blanks go between them.
    const auto entry = [](const QString &left, const QString &right) {
        return left + QString(90 - left.size() - right.size(), QLatin1Char(' ')) + right
               + QLatin1Char('\n');
    };
    const QString rule(90, QChar(0x2500));
    const QString expected =
            rule + QLatin1Char('\n')
            + ValidatorRunner::setTextInMiddle(QStringLiteral("Failure check list"))
            + QLatin1Char('\n') + rule + QLatin1Char('\n')
            + entry(QStringLiteral("DISABLED Warning 3 : off"), QStringLiteral("0 failed"))
            + entry(QStringLiteral("ENABLED  Error   5 : five"), QStringLiteral("2 failed"))
            + entry(QStringLiteral("ENABLED  Error   9 : never"), QStringLiteral("0 failed"))
            + entry(QStringLiteral("ENABLED  Error   12 : twelve"), QStringLiteral("0 failed"));
    QCOMPARE(ValidatorRunner::instance()->generateReportFailureCheckList(results, rules), expected);
}

// Creates a QCoreApplication, which provides the event loop that QTRY_COMPARE needs without
// requiring a display. The moc output is included below because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TestValidatorRunner)
#include "tst_runner.moc"
