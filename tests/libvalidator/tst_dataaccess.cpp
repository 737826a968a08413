/*
 * Runs complete rule validations over two SQLite files, one with project rows and one with
 * equipment rows, and compares results, failures and code sequences with values counted by hand.
 * The fixture creates, fills and opens both databases once; each test then wraps the open
 * connections in QtSqlQuery objects, gives a ValidatorXmlReader its rule text from a buffer
 * together with a ValidatorDataAccess, and starts the run with getDataFromDb. The connections and
 * rows are shared by the tests, so a change to a row shifts the expected counts of several of
 * them.
 */
#include "validatortestsupport.h"

#include "libvalidator/qtsqlquery.h"
#include "libvalidator/validatordataaccess.h"
#include "libvalidator/validatorxmlreader.h"
#include "testsupport/logcapture.h"

#include <QBuffer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Validator;
using namespace ValidatorTest;

namespace {

// Full UUID texts, because the run reports code sequences under QUuid keys which the test rebuilds
// from these constants. A text in another form would become a null QUuid, and several such
// inspections would fall together into one hash entry.
const char INSPECTION_A[] = "3f0c9a10-0000-4000-8000-00000000000a";
const char INSPECTION_B[] = "3f0c9a10-0000-4000-8000-00000000000b";
const char INSPECTION_C[] = "3f0c9a10-0000-4000-8000-00000000000c";
const char INSPECTION_D[] = "3f0c9a10-0000-4000-8000-00000000000d";

// Inspection A with three observations (and a deleted one), B with two, D without any, C
// deleted with an observation that is not; a node inspection; one camera in the meta database.
QString projectRows()
{
    // %1 to %4 stand for inspections A to D and each occurrence is replaced. The observations of A
    // are inserted as a2, a1, a3 with sort orders 2, 1, 3, so that a result in insertion order
    // would be noticed. The code ZZZ belongs only to a deleted observation and must appear
    // nowhere.
    return QStringLiteral(
                   "INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type, PRJ_Path) VALUES ('p', 'K', "
                   "'P', "
                   "'/prj');"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_SortOrder) VALUES ('s1', 'p', 'SEC', 'S1', 1), ('s2', 'p', 'SEC', 'S2', "
                   "2);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                   "INS_Camera_REF, INS_Deleted) VALUES ('%1', 's1', 'X', 'A', 'eq1', NULL), "
                   "('%2', 's2', 'X', 'B', 'eq9', NULL), ('%3', 's1', 'X', 'C', 'eq1', "
                   "'2026-01-01'), ('%4', 's2', 'X', 'D', 'eq1', NULL);"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "VALUES ('n1', 'p', 'NOD', 'N1', 1);"
                   "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type) VALUES ('ni1', 'n1', "
                   "'X');"
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_OpCode, "
                   "OBS_Deleted) VALUES ('a2', '%1', 2, 'BCA', NULL), ('a1', '%1', 1, 'BAB', "
                   "NULL), ('a3', '%1', 3, 'BDD', NULL), ('a4', '%1', 4, 'ZZZ', '2026-01-01'), "
                   "('b1', '%2', 1, 'BXX', NULL), ('b2', '%2', 2, 'BYY', NULL), ('c1', '%3', 1, "
                   "'BAB', NULL);")
            .arg(QLatin1String(INSPECTION_A), QLatin1String(INSPECTION_B),
                 QLatin1String(INSPECTION_C), QLatin1String(INSPECTION_D));
}

// Rule 1 reads a meta field, rule 2 the code sequence (always true), rule 3 fails the third
// observation of each inspection: a counter that starts again on each inspection's group.
const char RULE_FILE[] = R"(<validation>
  <rules infoexpr="{INS_Key}">
    <rule id="1" description="Camera">
      <check field="INS_Camera_REF.EQ_Display" compare="EQUALS" value="Cam 1"/>
      <fail level="error">camera</fail>
    </rule>
    <rule id="2" description="Codes">
      <check field="$CodeSequence" compare="STARTSWITH" value=","/>
    </rule>
    <rules infoexpr="{OBS_PK}">
      <variables>
        <item name="count" method="CALCULATEADD" parameters="1" emptyvalue="0"/>
      </variables>
      <rule id="3" description="Third">
        <check field="count" compare="&lt;" value="2"/>
        <fail level="error">third</fail>
      </rule>
    </rules>
  </rules>
</validation>)";

} // namespace

// One validation over a project database and its meta database through the data access.
class TestValidatorDataAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void runOverTheProject();
    void selectorsChooseTheTopScopes();
    void failuresEndTheRun();

private:
    // Holds the database files and deletes them when the test object goes, which is after the
    // connections have been closed.
    QTemporaryDir m_dir;
    // Handles to the two named connections. Both must be empty again before the connections are
    // removed by name.
    QSqlDatabase m_data;
    QSqlDatabase m_meta;
};

// When a check fails here, QtTest runs none of the tests, so they can take filled and open
// databases for granted.
void TestValidatorDataAccess::initTestCase()
{
    QString database;
    QString meta;
    QVERIFY(createSchemaDatabases(m_dir.path(), database, meta));
    QVERIFY(runSql(database, projectRows()));
    // Only eq1 gets a row. A and D refer to it and can resolve "Cam 1" for rule 1; B refers to
    // eq9, which has no row.
    QVERIFY(runSql(meta, QStringLiteral("INSERT INTO EQUIPMENT (EQ_PK, EQ_Key, EQ_Type, "
                                        "EQ_Display) VALUES ('eq1', 'E1', 'CAM', 'Cam 1');")));
    // Named connections leave Qt's default connection alone. A name may be used once at a time:
    // adding a connection under a taken name replaces the earlier one.
    m_data = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("access-data"));
    m_data.setDatabaseName(database);
    QVERIFY(m_data.open());
    m_meta = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("access-meta"));
    m_meta.setDatabaseName(meta);
    QVERIFY(m_meta.open());
}

void TestValidatorDataAccess::cleanupTestCase()
{
    m_data.close();
    m_meta.close();
    // A QSqlDatabase is a counted handle. With one still held, removeDatabase warns that the
    // connection is in use, so the members are emptied first.
    m_data = QSqlDatabase();
    m_meta = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("access-data"));
    QSqlDatabase::removeDatabase(QStringLiteral("access-meta"));
}

void TestValidatorDataAccess::runOverTheProject()
{
    // QBuffer works on this array by pointer and does not copy it, so the array must outlive both
    // readers that take their rules from it.
    QByteArray content(RULE_FILE);
    QBuffer file(&content);
    ValidatorDataAccess access;
    ValidatorXmlReader reader(&file, false, &access);
    QVERIFY(!reader.m_errorOccurred);
    QtSqlQuery data(m_data);
    QtSqlQuery meta(m_meta);
    // The flags after the queries are the section, lateral and node selectors, all off; the null
    // QUuid restricts the run to no single inspection; the last flag is the job-position selector.
    const ValidationResults *results =
            reader.getDataFromDb(&data, &meta, false, false, false, QUuid(), false);
    QVERIFY(results);
    QVERIFY(!results->m_errorOccurred);
    QCOMPARE(results->m_projectKey, QStringLiteral("K"));
    QCOMPARE(reader.m_projectPath, QStringLiteral("/prj"));

    // Every non-deleted section inspection, its live codes in sort order; no node inspection.
    QHash<QUuid, QString> sequences;
    // Every code is followed by a comma and the text also begins with one, so D without
    // observations still has "," and not an empty text. C must be absent although its observation
    // c1 is live, because the inspection itself is deleted.
    sequences.insert(QUuid(QLatin1String(INSPECTION_A)), QStringLiteral(",BAB,BCA,BDD,"));
    sequences.insert(QUuid(QLatin1String(INSPECTION_B)), QStringLiteral(",BXX,BYY,"));
    sequences.insert(QUuid(QLatin1String(INSPECTION_D)), QStringLiteral(","));
    QCOMPARE(reader.m_codeSequences, sequences);

    // A's camera is found in the meta database; B's key is in no row of it. D has no failure
    // and is gone from the results; the groups of A (three) and B (two) count apart.
    QStringList objects;
    // The info text is the INS_Key named by the outer infoexpr. A counts one failure from rule 3,
    // B one from rule 1.
    for (const MainObjects &object : results->m_mainObjects)
        objects.append(object.infoText + QLatin1Char('=') + QString::number(object.failureCount));
    QCOMPARE(objects, (QStringList{"A=1", "B=1"}));
    QStringList failures;
    // A failure is written as its rule id plus the info text of the sub object with the same key.
    // Rule 1 belongs to the inspection and matches no sub object, so it stays "1". For rule 3 the
    // counter reads 0, 1, 2 at a1, a2, a3, and 2 is no longer below 2, which gives "3 a3". B only
    // reaches 1.
    for (const Failures &failure : results->m_failures) {
        QString text = QString::number(failure.ruleId);
        for (const SubObjects &sub : results->m_subObjects) {
            if (sub.key == failure.subKey)
                text += QLatin1Char(' ') + sub.infoText;
        }
        failures.append(text);
    }
    // The order of the failures is not part of the check.
    failures.sort();
    QCOMPARE(failures, (QStringList{"1", "3 a3"}));

    // A meta database that is not open leaves every meta field empty, without an error: A's
    // and D's cameras are then unknown too.
    QSqlDatabase closed =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("meta-closed"));
    {
        // The inner block ends the reader and the query on the closed connection before that
        // connection is removed.
        QBuffer again(&content);
        ValidatorDataAccess withoutMeta;
        ValidatorXmlReader second(&again, false, &withoutMeta);
        QtSqlQuery closedMeta(closed);
        const ValidationResults *other =
                second.getDataFromDb(&data, &closedMeta, false, false, false, QUuid(), false);
        QVERIFY(other && !other->m_errorOccurred);
        QStringList rules;
        for (const Failures &failure : other->m_failures)
            rules.append(QString::number(failure.ruleId));
        rules.sort();
        // Rule 1 now fails for A, B and D, while rule 3 still fails for a3: the project data is
        // read as before.
        QCOMPARE(rules, (QStringList{"1", "1", "1", "3"}));
    }
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("meta-closed"));
}

// The kind selectors walk only the top scopes of their kinds, none set walks every kind; the
// job-position selector walks only scopes with job positions, which this file has none of.
void TestValidatorDataAccess::selectorsChooseTheTopScopes()
{
    // The expected number counts inspections with a failure, not inspections walked. D is walked
    // with A and B but fails no rule, so the section runs give 2 and not 3.
    const struct
    {
        const char *name;
        bool sections;
        bool laterals;
        bool nodes;
        bool jobPositions;
        int objects;
    } cases[] = {{"none", false, false, false, false, 2},
                 {"sections", true, false, false, false, 2},
                 {"sections and nodes", true, false, true, false, 2},
                 {"laterals", false, true, false, false, 0},
                 {"nodes", false, false, true, false, 0},
                 {"job positions", false, false, false, true, 0}};
    for (const auto &c : cases) {
        // Reader, buffer and queries are made anew for each selector, so no state of one run
        // reaches the next.
        QByteArray content(RULE_FILE);
        QBuffer file(&content);
        ValidatorDataAccess access;
        ValidatorXmlReader reader(&file, false, &access);
        QtSqlQuery data(m_data);
        QtSqlQuery meta(m_meta);
        // The inspection key stands between the node and the job-position flag, so the four
        // selectors are not neighbours in the call.
        const ValidationResults *results = reader.getDataFromDb(
                &data, &meta, c.sections, c.laterals, c.nodes, QUuid(), c.jobPositions);
        // The case name goes into the message, since the line number alone would not tell which
        // pass of the loop failed.
        QVERIFY2(results && !results->m_errorOccurred, c.name);
        QVERIFY2(results->m_mainObjects.size() == c.objects, c.name);
        // Failures and objects must agree: no object means an empty failure list, two objects mean
        // at least one entry.
        QVERIFY2(results->m_failures.isEmpty() == (c.objects == 0), c.name);
    }
}

// Each failure sets the error flag and ends the run where it happened.
void TestValidatorDataAccess::failuresEndTheRun()
{
    // SQLite creates the missing file on open, so this connection is open but has no tables, and
    // the first query on the project fails.
    QTemporaryDir dir;
    QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    bare.setDatabaseName(dir.path() + QStringLiteral("/bare.db3"));
    QVERIFY(bare.open());
    QSqlDatabase closed =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
    {
        // The cases hold copies of the connection handles, so this block must end before the
        // connections are removed.
        const struct
        {
            // The message is a part of the expected log line. The project key shows how far a run
            // came: it is empty when the run ends before the project row is read, and K when the
            // failure comes later. The compare text " EQUALS" is unknown because of its leading
            // blank.
            const char *name;
            QByteArray rules;
            QSqlDatabase data;
            bool nullMeta;
            const char *message;
            QString projectKey;
        } cases[] = {
                {"no meta query", RULE_FILE, m_data, true,
                 "INTERNAL ERROR: SqlQueryInt cannot be null.", QString()},
                {"closed connection", RULE_FILE, closed, false,
                 "Database is closed or locked. Validation is skipped. ", QString()},
                {"no project table", RULE_FILE, bare, false,
                 "INTERNAL ERROR: Project query failed: ", QString()},
                {"a rule that failed to build", R"(<validation><rules>
                     <rule id="1"><check field="INS_Key" compare=" EQUALS" value="A"/></rule>
                   </rules></validation>)",
                 m_data, false, "Unknown compare text", QStringLiteral("K")},
                {"a data record statement that fails", R"(<validation><rules>
                     <foreigndata><datarecord name="d" table="SECOBS" keyconnect="OBS_Inspection_FK"
                       scopekey="INS_PK" restriction="[NOPE] = 1"/></foreigndata>
                     <rule id="1"><check field="OBS_OpCode" datarecord="d" compare="EMPTY"/></rule>
                   </rules></validation>)",
                 m_data, false,
                 "INTERNAL ERROR: append data record query failed: ", QStringLiteral("K")},
        };
        for (const auto &c : cases) {
            // Made before the reader, so that lines logged while the rules are parsed are captured
            // as well.
            LogCapture log;
            QByteArray content = c.rules;
            QBuffer file(&content);
            ValidatorDataAccess access;
            ValidatorXmlReader reader(&file, false, &access);
            QtSqlQuery data(c.data);
            QtSqlQuery meta(m_meta);
            const ValidationResults *results = reader.getDataFromDb(
                    &data, c.nullMeta ? nullptr : &meta, false, false, false, QUuid(), false);
            // A failed run still returns a result object, and the flag in it carries the failure.
            QVERIFY2(results && results->m_errorOccurred, c.name);
            QVERIFY2(!log.linesContaining(QLatin1String(c.message)).isEmpty(), c.name);
            // Also the runs that got as far as the project key hand out no objects.
            QVERIFY2(results->m_mainObjects.isEmpty(), c.name);
            QCOMPARE(results->m_projectKey, c.projectKey);
        }
    }
    bare.close();
    // The copies in the table are gone by now; these two handles are the last.
    bare = QSqlDatabase();
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    QSqlDatabase::removeDatabase(QStringLiteral("closed"));
}

// A QCoreApplication is enough to load the SQL driver, so the test needs no display.
QTEST_GUILESS_MAIN(TestValidatorDataAccess)
#include "tst_dataaccess.moc"
