/*
 * Runs CDatabaseIO against real SQLite files: the statement texts it builds, the rows it writes
 * and reads, and the log lines it leaves when something fails. initTestCase loads the table
 * descriptors and creates a project and a meta database in a temporary directory; later tests
 * reach them through connection(). Where the file itself matters, the sqlite3 tool looks at it
 * independently of Qt. The last group checks getLastExecutedQuery, which puts bound values back
 * into a statement for the log and masks secret ones. Qt Test runs the slots in the order of their
 * declaration, and some tests count on tables that earlier ones left empty.
 */
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/tablecolumns.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include "sqlite3tool.h"
#include "testsupport/logcapture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using ValueHash = CDatabaseIO::ValueHash;

namespace {

// A value of the column's declared kind that survives the round trip unchanged.
QVariant sampleValue(const QString &column, const QString &declaredType, int variant)
{
    // The length of the column name is added so that columns get different numbers: JOB_Key gives
    // 1007 for variant 1 and 2007 for variant 2. A mix-up of two columns with names of unequal
    // length then shows.
    if (declaredType == QLatin1String("INT") || declaredType == QLatin1String("BIGINT"))
        return QVariant(qlonglong(1000 * variant + column.size()));
    // Variant 1 gives 1 and variant 2 gives 0, so an update really changes the bit.
    if (declaredType == QLatin1String("BIT"))
        return QVariant(qlonglong(variant % 2));
    // Only the start is compared, since the declaration may go on with a precision. A quarter is
    // exact in binary, so 1.25 can be compared for equality after the round trip.
    if (declaredType.startsWith(QLatin1String("NUMERIC")))
        return QVariant(variant + 0.25);
    // The explicit length keeps the bytes from the leading zero on; without it the array would end
    // before its first byte.
    if (declaredType == QLatin1String("BLOB"))
        return QVariant(QByteArray("\x00\x01\xFEpng", 6) + QByteArray::number(variant));
    // The variant fills the last digit of the day, so it has to stay between 1 and 9.
    if (declaredType == QLatin1String("DATETIME"))
        return QVariant(QStringLiteral("2024-03-0%1 14:07:09.042").arg(variant));
    // Other types are treated as text. The letter outside ASCII shows whether the encoding
    // survives, and the column name makes the value unique within its row.
    return QVariant(QStringLiteral("%1-%2-ä").arg(column).arg(variant));
}

} // namespace

class TestDatabaseIO : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void keyConditionAndRowQuery_data();
    void keyConditionAndRowQuery();
    void fixedStatements_data();
    void fixedStatements();
    void twoColumnStatementsFollowOneOrder();
    void roundTrip_data();
    void roundTrip();
    void unknownColumnsAreRefused_data();
    void unknownColumnsAreRefused();
    void skippedKeysWarn();
    void onlySkippedKeysGiveNoStatement();
    // A new test that leaves rows behind belongs after roundTrip, which expects each table to be
    // empty once its own row is gone.
    void skippedSingleColumnWritesNothing();
    void readOfMissingRowEmptiesTheHash();
    void rowsOfManyKeysInOneRead();
    void statementsSurviveAReopenedConnection();
    void tableTypeOutOfRange();
    void failedStatementIsLoggedWithoutSecrets();
    void failureLinesCarryTheirValuesInOrder();
    void rebuiltQuery_data();
    void rebuiltQuery();
    void rebuiltQueryKeepsBindOrderPastSixteenValues();
    void questionMarkInAValueDoesNotMoveThePassword();

private:
    QSqlDatabase connection(bool project);

    // The directory and the databases in it are deleted when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_projectPath;
    QString m_metaPath;
};

void TestDatabaseIO::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The table, key and column names used in the tests come from these descriptors, so they have
    // to be loaded first.
    CTableDescriptors::initialize();
    m_projectPath = m_dir.filePath(QStringLiteral("project.db3"));
    m_metaPath = m_dir.filePath(QStringLiteral("meta.db3"));
    QVERIFY(CDatabaseFileCreator::createDatabases(m_projectPath, m_metaPath));
    // This connection has no tables. It serves the tests that rebuild a statement and never run
    // it.
    QSqlDatabase memory =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("memory"));
    memory.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(memory.open());
}

void TestDatabaseIO::cleanupTestCase()
{
    CTableDescriptors::finalize();
}

QSqlDatabase TestDatabaseIO::connection(bool project)
{
    const QString name = project ? QStringLiteral("project") : QStringLiteral("meta");
    // Adding a connection under a name already in use would replace the old one, so an existing
    // one is handed out again.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(project ? m_projectPath : m_metaPath);
    database.open();
    return database;
}

void TestDatabaseIO::keyConditionAndRowQuery_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");

    // The position in the list is the table type, so the order matters. Some key names occur in
    // two tables, such as OBJ_PK in SECTION and NODE.
    const char *rows[][2] = {
            {"PROJECT", "PRJ_PK"},  {"JOB", "JOB_PK"},      {"SECTION", "OBJ_PK"},
            {"SECINSP", "INS_PK"},  {"SECOBS", "OBS_PK"},   {"NODE", "OBJ_PK"},
            {"NODINSP", "INS_PK"},  {"METAVER", "VER_PK"},  {"PARTICIPANT", "P_PK"},
            {"CONTACT", "C_PK"},    {"OPERATOR", "OP_PK"},  {"EQUIPMENT", "EQ_PK"},
            {"SECOBSMM", "OMM_PK"}, {"NODOBSMM", "OMM_PK"}, {"LOCATION", "LOC_PK"},
            {"SECMES", "MES_PK"},   {"SECMP", "MP_PK"},     {"JOBPX", "JPX_PK"},
            {"USRVER", "VER_PK"},   {"DOCU", "DOC_PK"},     {"NODOBS", "OBS_PK"},
            {"NODPART", "NOP_PK"},  {"NODENTRY", "NOE_PK"}};
    for (int type = 0; type < 23; ++type)
        QTest::newRow(rows[type][0]) << type << rows[type][0] << rows[type][1];
}

void TestDatabaseIO::keyConditionAndRowQuery()
{
    QFETCH(int, type);
    QFETCH(QString, table);
    QFETCH(QString, key);
    // The condition ends in a placeholder: the key value is bound later and never becomes part of
    // the text.
    QCOMPARE(CDatabaseIO::whereQueryPartForTable(DBTableType(type)),
             QStringLiteral("WHERE (%1 = ?)").arg(key));
    QCOMPARE(CDatabaseIO::objectContentQueryStringFromTable(DBTableType(type)),
             QStringLiteral("SELECT * FROM %1 WHERE (%2 = ?) LIMIT 1;").arg(table, key));
}

void TestDatabaseIO::fixedStatements_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");

    // With a single column the hash has one possible order, so the whole text can be compared.
    QTest::newRow("insert one column")
            << CDatabaseIO::createInsertStatement(DBTableTypeSection, {{"OBJ_PK", 1}})
            << "INSERT INTO SECTION(OBJ_PK) VALUES (?);";
    QTest::newRow("one-column update")
            << CDatabaseIO::createUpdateStatement(DBTableTypeNode, "OBJ_Key")
            << "UPDATE NODE SET OBJ_Key = ? WHERE (OBJ_PK = ?);";
    // The explicit ValueHash picks the overload for many columns, which must build the same form
    // of statement as the one for a single column name.
    QTest::newRow("many-column update, one column")
            << CDatabaseIO::createUpdateStatement(DBTableTypeSection, ValueHash{{"OBJ_Key", 1}})
            << "UPDATE SECTION SET OBJ_Key = ? WHERE (OBJ_PK = ?);";
    // Unlike the insert and update texts, this one has neither brackets around the condition nor a
    // closing semicolon.
    QTest::newRow("delete") << CDatabaseIO::createDeleteStatement(DBTableTypeNode)
                            << "DELETE FROM NODE WHERE OBJ_PK = ?";
    QTest::newRow("delete media") << CDatabaseIO::createDeleteStatement(DBTableTypeNodObsMm)
                                  << "DELETE FROM NODOBSMM WHERE OMM_PK = ?";
    QTest::newRow("row query") << CDatabaseIO::objectContentQueryStringFromTable(DBTableTypeProject)
                               << "SELECT * FROM PROJECT WHERE (PRJ_PK = ?) LIMIT 1;";
}

void TestDatabaseIO::fixedStatements()
{
    QFETCH(QString, statement);
    QTEST(statement, "expected");
}

// With two keys the hash decides the order; columns and placeholders keep it.
void TestDatabaseIO::twoColumnStatementsFollowOneOrder()
{
    const ValueHash values{{"OBJ_PK", 1}, {"OBJ_Key", 2}};
    const QString insert = CDatabaseIO::createInsertStatement(DBTableTypeSection, values);
    const QString update = CDatabaseIO::createUpdateStatement(
            DBTableTypeSection, ValueHash{{"OBJ_Key", 1}, {"OBJ_Type", 2}});
    // Both orders are right, because QHash promises none. The write then has to bind its values in
    // the order of the columns in the text.
    QVERIFY2(insert == QLatin1String("INSERT INTO SECTION(OBJ_PK, OBJ_Key) VALUES (?, ?);")
                     || insert
                                == QLatin1String(
                                        "INSERT INTO SECTION(OBJ_Key, OBJ_PK) VALUES (?, ?);"),
             qPrintable(insert));
    QVERIFY2(update
                             == QLatin1String("UPDATE SECTION SET OBJ_Key = ?, OBJ_Type = ? WHERE "
                                              "(OBJ_PK = ?);")
                     || update
                                == QLatin1String("UPDATE SECTION SET OBJ_Type = ?, OBJ_Key = ? "
                                                 "WHERE (OBJ_PK = ?);"),
             qPrintable(update));
}

void TestDatabaseIO::roundTrip_data()
{
    QTest::addColumn<int>("type");
    // The row names come from the descriptors, which works because Qt Test calls this function
    // after initTestCase.
    for (int type = 0; type < 23; ++type)
        QTest::newRow(qPrintable(CTableDescriptors::tableNameFromTableType(DBTableType(type))))
                << type;
}

// Every column of every object table through insert, read, update and delete,
// with the sqlite3 tool as witness of what reached the file.
void TestDatabaseIO::roundTrip()
{
    QFETCH(int, type);
    const auto tableType = DBTableType(type);
    // Types 7 to 11 live in the meta database, the others in the project database.
    const bool project = type < 7 || type > 11;
    QSqlDatabase database = connection(project);
    const QString path = project ? m_projectPath : m_metaPath;
    const QString table = CTableDescriptors::tableNameFromTableType(tableType);
    const QString primaryKey = CTableDescriptors::primaryKeyFieldFromTable(tableType);

    QHash<QString, QString> declared;
    QSqlQuery info(database);
    // The declared types are read from the created file, so sampleValue follows the real schema
    // and not a second list kept here.
    QVERIFY(info.exec(
            QStringLiteral("SELECT name, type FROM pragma_table_info('%1');").arg(table)));
    while (info.next())
        declared.insert(info.value(0).toString(), info.value(1).toString());

    // The type is padded with zeros to twelve digits, so type 5 ends in 000000000005 and the key
    // has the length of a UUID.
    const QString key =
            QStringLiteral("0b1e0c2a-1111-4a4a-9c9c-%1").arg(type, 12, 10, QLatin1Char('0'));
    ValueHash row;
    for (const QString &column : CTableDescriptors::columnNamesFromTable(tableType))
        row.insert(column, sampleValue(column, declared.value(column), 1));
    // This must follow the loop, which has put a sample value into the key column as well.
    row.insert(primaryKey, key);
    QVERIFY(CDatabaseIO::writeNewObjectToDatabase(tableType, row, database));

    QCOMPARE(runSqlite3(path, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '%3';")
                                      .arg(table, primaryKey, key)),
             QStringLiteral("1"));

    ValueHash read;
    QVERIFY(CDatabaseIO::readObjectDataFromDatabase(tableType, key, read, database));
    // Equal sizes rule out extra columns in the result; the loop below then compares the values
    // one by one.
    QCOMPARE(read.size(), row.size());
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        QVERIFY2(read.value(it.key()) == it.value(), qPrintable(it.key()));

    // A handful of columns at once, then one column alone.
    ValueHash changes;
    const QStringList columns = row.keys();
    for (const QString &column : columns) {
        // The key column is left out, since changing it would make the row unreachable under the
        // key used below.
        if (column != primaryKey && changes.size() < 5)
            changes.insert(column, sampleValue(column, declared.value(column), 2));
    }
    QVERIFY(CDatabaseIO::writeObjectDataToDatabase(tableType, key, changes, database));
    const QString timeStamp = CTableDescriptors::timeStampFieldFromTable(tableType);
    // This is the overload for one column. It runs after the larger update so that its time stamp
    // is the one that stays.
    QVERIFY(CDatabaseIO::writeObjectDataToDatabase(
            tableType, key, timeStamp, QStringLiteral("2025-01-02 03:04:05.006"), database));
    QVERIFY(CDatabaseIO::readObjectDataFromDatabase(tableType, key, read, database));
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // The time stamp column may be among the five changed ones. Its value was then overwritten
        // by the second update, so it is checked separately.
        if (it.key() != timeStamp)
            QVERIFY2(read.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    // Read by the tool, the value shows that the text is stored as given, with its milliseconds.
    QCOMPARE(runSqlite3(path, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4';")
                                      .arg(timeStamp, table, primaryKey, key)),
             QStringLiteral("2025-01-02 03:04:05.006"));

    QVERIFY(CDatabaseIO::deleteObjectFromDatabase(tableType, key, database));
    // The count covers the whole table and not just this key, so the delete must work and no
    // earlier test may have left a row.
    QCOMPARE(runSqlite3(path, QStringLiteral("SELECT count(*) FROM %1;").arg(table)),
             QStringLiteral("0"));
    // Reading a key without a row is reported as false.
    QVERIFY(!CDatabaseIO::readObjectDataFromDatabase(tableType, key, read, database));
}

void TestDatabaseIO::unknownColumnsAreRefused_data()
{
    QTest::addColumn<QString>("column");
    // Column names can't be bound like values and have to go into the SQL text itself. Set in
    // there, this one would close the column list and start another statement.
    QTest::newRow("injection") << "OBJ_Key) VALUES (1); DROP TABLE NODE; --";
    // The column exists, but in PROJECT, so the check has to go by table.
    QTest::newRow("other table's column") << "PRJ_Key";
    // SQLite ignores the case of column names; the check here doesn't.
    QTest::newRow("wrong case") << "obj_key";
    QTest::newRow("unknown") << "OBJ_NoSuchColumn";
}

void TestDatabaseIO::unknownColumnsAreRefused()
{
    QFETCH(QString, column);
    QSqlDatabase database = connection(true);
    LogCapture log;
    // Two good columns accompany the bad one, which shows that one unknown name refuses the whole
    // write and isn't just dropped.
    const ValueHash values{{"OBJ_PK", "k1"}, {"OBJ_Type", "NOD"}, {column, "x"}};
    QVERIFY(CDatabaseIO::createInsertStatement(DBTableTypeNode, values).isNull());
    QVERIFY(!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeNode, values, database));
    // An update that matches no row is no error in SQLite, so false here comes from the refused
    // column and not from the missing row k1.
    QVERIFY(!CDatabaseIO::writeObjectDataToDatabase(DBTableTypeNode, "k1", values, database));
    QVERIFY(!CDatabaseIO::writeObjectDataToDatabase(DBTableTypeNode, "k1", column, "x", database));
    QVERIFY(CDatabaseIO::createUpdateStatement(DBTableTypeNode, column).isNull());
    // Refused names are logged under DatabaseIO, while statements that fail in the database are
    // logged under DatabaseLibrary.
    QVERIFY(!log.texts("[Log][error  ]", QStringLiteral("DatabaseIO")).isEmpty());
    // The table must still exist and still be empty after the attempts.
    QCOMPARE(runSqlite3(m_projectPath, "SELECT count(*) FROM sqlite_master WHERE name = 'NODE';"),
             QStringLiteral("1"));
    QCOMPARE(runSqlite3(m_projectPath, "SELECT count(*) FROM NODE;"), QStringLiteral("0"));
}

void TestDatabaseIO::skippedKeysWarn()
{
    QSqlDatabase database = connection(true);
    LogCapture log;
    // V_Client_REF has the prefix of keys that are skipped. Unlike an unknown column it doesn't
    // stop the write; the other three are stored.
    const ValueHash values{
            {"OBJ_PK", "s1"}, {"OBJ_Project_FK", "p"}, {"OBJ_Type", "SEC"}, {"V_Client_REF", "c"}};
    const QString statement = CDatabaseIO::createInsertStatement(DBTableTypeSection, values);
    QVERIFY(!statement.contains(QLatin1String("V_Client_REF")));
    // The placeholder goes together with its column, otherwise the values bound later would shift.
    QCOMPARE(statement.count(QLatin1Char('?')), 3);
    QVERIFY(CDatabaseIO::writeNewObjectToDatabase(DBTableTypeSection, values, database));
    QCOMPARE(runSqlite3(m_projectPath, "SELECT OBJ_Type FROM SECTION WHERE OBJ_PK = 's1';"),
             QStringLiteral("SEC"));
    QVERIFY(CDatabaseIO::deleteObjectFromDatabase(DBTableTypeSection, "s1", database));

    const QStringList warnings = log.texts("[Log][warning]", QStringLiteral("DatabaseIO"));
    QCOMPARE(warnings.size(), 2); // once per build: the statement alone, then inside the write
    QVERIFY(log.content().contains(QLatin1String("Template Error: \"\nColumn name string: ")));
}

void TestDatabaseIO::onlySkippedKeysGiveNoStatement()
{
    QSqlDatabase database = connection(true);
    LogCapture log;
    // Two prefixed keys and an empty one are all skipped, which leaves no column to write.
    const ValueHash values{{"V_Manager_REF", "m"}, {"", "x"}, {"V_OBJ_Shape_WKT_X", 1.0}};
    QVERIFY(CDatabaseIO::createInsertStatement(DBTableTypeNode, values).isNull());
    // The count is taken right after one build, before the calls below can add warnings: one for
    // each of the three keys.
    QCOMPARE(log.texts("[Log][warning]", QStringLiteral("DatabaseIO")).size(), 3);
    // With nothing left to write, the insert reports failure; a single skipped column in an
    // update, tested next, counts as success.
    QVERIFY(!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeNode, values, database));
    QVERIFY(CDatabaseIO::createUpdateStatement(DBTableTypeNode, values).isNull());
}

void TestDatabaseIO::skippedSingleColumnWritesNothing()
{
    QSqlDatabase database = connection(true);
    LogCapture log;
    // The row doesn't exist and yet the result is true, because a skipped column ends the call
    // before any statement is needed. It leaves no log line either, unlike skipped keys in a hash.
    QVERIFY(CDatabaseIO::writeObjectDataToDatabase(DBTableTypeJob, "no-such-row", "V_Manager_REF",
                                                   "x", database));
    QVERIFY(CDatabaseIO::skipKey(QString()));
    // The prefix is matched by case, so a name starting with a small v is treated as an ordinary
    // column.
    QVERIFY(!CDatabaseIO::skipKey(QStringLiteral("v_lower")));
    QVERIFY(log.lines().isEmpty());
    // A null row key is refused even though the column is valid.
    QVERIFY(!CDatabaseIO::writeObjectDataToDatabase(DBTableTypeJob, QString(), "JOB_Key", "x",
                                                    database));
}

void TestDatabaseIO::readOfMissingRowEmptiesTheHash()
{
    QSqlDatabase database = connection(true);
    LogCapture log;
    // The old entry shows that the hash is emptied on failure too, so a caller can't take earlier
    // values for the row's.
    ValueHash values{{"stale", 1}};
    QVERIFY(!CDatabaseIO::readObjectDataFromDatabase(DBTableTypeJob, "missing", values, database));
    QVERIFY(values.isEmpty());
    // A missing row is an ordinary result and not worth a log line.
    QVERIFY(log.lines().isEmpty());
}

// More keys than one statement takes: every stored row comes back, by its key, whole.
void TestDatabaseIO::rowsOfManyKeysInOneRead()
{
    QSqlDatabase database = connection(true);
    // One transaction around the inserts saves a commit to disk for every row.
    QVERIFY(database.transaction());
    QSqlQuery insert(database);
    QVERIFY(insert.prepare(QStringLiteral(
            "INSERT INTO JOB (JOB_PK, JOB_Type, JOB_SortOrder) VALUES (?, 'TVI', ?)")));
    QStringList keys;
    for (int i = 0; i < 1203; ++i) {
        const QString key = QStringLiteral("many-%1").arg(i);
        // The key is noted before the skip below, so the read also asks for keys that have no row.
        keys.append(key);
        // Every seventh key has no row.
        if (i % 7 == 3)
            continue;
        // Positional binding starts again at the first placeholder after each exec, so the
        // prepared statement can be reused as it is.
        insert.addBindValue(key);
        insert.addBindValue(i);
        QVERIFY(insert.exec());
    }
    QVERIFY(database.commit());
    // The leftover entry has to disappear, as in the read of a single row.
    QHash<QString, ValueHash> rows{{QStringLiteral("stale"), {}}};
    QVERIFY(CDatabaseIO::readObjectsDataFromDatabase(DBTableTypeJob, keys, rows, database));
    // The skipped numbers are 3, 10, 17 and so on up to 1200, which makes 172 of them and leaves
    // 1031 rows.
    QCOMPARE(rows.size(), 1203 - 172);
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(rows.contains(keys.at(i)), i % 7 != 3);
        if (i % 7 != 3) {
            ValueHash single;
            QVERIFY(CDatabaseIO::readObjectDataFromDatabase(DBTableTypeJob, keys.at(i), single,
                                                            database));
            // The row read in bulk must equal the one read alone, so both ways give the same
            // columns and value types.
            QCOMPARE(rows.value(keys.at(i)), single);
            QCOMPARE(rows.value(keys.at(i)).value(QStringLiteral("JOB_SortOrder")).toInt(), i);
        }
    }
    // An empty list of keys is a success with an empty result, while an invalid table type below
    // is a failure.
    QVERIFY(CDatabaseIO::readObjectsDataFromDatabase(DBTableTypeJob, {}, rows, database));
    QVERIFY(rows.isEmpty());
    QVERIFY(!CDatabaseIO::readObjectsDataFromDatabase(DBTableTypeNone, keys, rows, database));
}

// Prepared statements are kept per thread; a closed and reopened or a replaced
// connection must still be served, and the file must not stay locked.
void TestDatabaseIO::statementsSurviveAReopenedConnection()
{
    // A separate file is used because its connection is closed and removed several times, which
    // would disturb the shared ones.
    const QString path = m_dir.filePath(QStringLiteral("reopen.db3"));
    QVERIFY(CDatabaseFileCreator::createProjectDatabase(path));
    const ValueHash row{{"LOC_PK", "l1"}, {"LOC_Type", "ADR"}, {"LOC_Key", "first"}};
    ValueHash read;
    LogCapture log;
    for (int round = 0; round < 3; ++round) {
        {
            // The inner block ends the life of this handle before removeDatabase, which needs all
            // handles and queries of the connection to be gone.
            QSqlDatabase database =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopen"));
            database.setDatabaseName(path);
            QVERIFY(database.open());
            // The file outlives the connection, so the row written in round 0 serves the later
            // rounds.
            if (round == 0)
                QVERIFY(CDatabaseIO::writeNewObjectToDatabase(DBTableTypeLocation, row, database));
            // The first pass reads on a new connection, the second on the same one after it was
            // closed and opened again. A statement prepared before the close is no longer valid by
            // then.
            for (int pass = 0; pass < 2; ++pass) {
                QVERIFY(CDatabaseIO::readObjectDataFromDatabase(DBTableTypeLocation, "l1", read,
                                                                database));
                QCOMPARE(read.value("LOC_Key").toString(), QStringLiteral("first"));
                database.close();
                QVERIFY(database.open());
            }
            // While the statement is kept, another connection can still write.
            bool ok = false;
            // A kept SELECT that wasn't reset would hold its read lock, and this write from
            // outside would fail.
            runSqlite3(path, QStringLiteral("UPDATE LOCATION SET LOC_Memo = 'r%1';").arg(round),
                       &ok);
            QVERIFY(ok);
        }
        // The next round adds a new connection under the same name, so a statement kept by name
        // alone would belong to the removed one.
        QSqlDatabase::removeDatabase(QStringLiteral("reopen"));
    }
    QVERIFY(log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary")).isEmpty());
}

void TestDatabaseIO::tableTypeOutOfRange()
{
    QSqlDatabase database = connection(true);
    LogCapture log;
    // The values are the first one past the last table, one below zero and one far outside.
    for (const int type : {23, -1, 1000}) {
        const auto t = DBTableType(type);
        QVERIFY(CDatabaseIO::whereQueryPartForTable(t).isNull());
        QVERIFY(CDatabaseIO::objectContentQueryStringFromTable(t).isNull());
        QVERIFY(CDatabaseIO::createDeleteStatement(t).isNull());
        QVERIFY(CDatabaseIO::createUpdateStatement(t, QStringLiteral("OBJ_Key")).isNull());
        ValueHash values{{"stale", 1}};
        // The out-of-range type fails like a missing row does: the result is false and the hash is
        // emptied.
        QVERIFY(!CDatabaseIO::readObjectDataFromDatabase(t, "k", values, database));
        QVERIFY(values.isEmpty());
        QVERIFY(!CDatabaseIO::deleteObjectFromDatabase(t, "k", database));
    }
    // No error from the database means that no statement was sent there; the type was turned down
    // before.
    QVERIFY(log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary")).isEmpty());
}

// A NOT NULL column left out makes the insert fail: the line carries the
// statement with its values, but never a password.
void TestDatabaseIO::failedStatementIsLoggedWithoutSecrets()
{
    QSqlDatabase database = connection(true);
    LogCapture log;
    // The two passwords must be masked while the ordinary values stay readable, so that the line
    // is still of use in finding the cause.
    const ValueHash values{{"PRJ_PK", "p-1"},
                           {"PRJ_MetaPassword", "hunter2"},
                           {"PRJ_MediaPassword", "s3cret"},
                           {"PRJ_Description", "visible text"}};
    QVERIFY(!CDatabaseIO::writeNewObjectToDatabase(DBTableTypeProject, values, database));
    const QStringList errors = log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary"));
    // One failed write gives one line, not one for each layer it passes.
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QLatin1String("Database query execution failed")));
    QVERIFY(errors.first().contains(QLatin1String("'visible text'")));
    QVERIFY(errors.first().contains(QLatin1String("'p-1'")));
    // The whole captured log is searched, not just the error lines, since a secret could show up
    // at another level.
    QVERIFY(!log.content().contains(QLatin1String("hunter2")));
    QVERIFY(!log.content().contains(QLatin1String("s3cret")));
    // One mask stands for each password, so the values are replaced and not left out.
    QCOMPARE(errors.first().count(QLatin1String("'***'")), 2);
}

// The text, then each value after a blank: the statement, the database's and the driver's error
// texts, and for a statement that ran the rebuilt and the executed statement as well.
void TestDatabaseIO::failureLinesCarryTheirValuesInOrder()
{
    QSqlDatabase meta = connection(false);
    bool ok = false;
    // The row is needed because SQLite checks NOT NULL when it updates a row; without a match the
    // second statement would succeed.
    runSqlite3(m_metaPath,
               QStringLiteral("INSERT INTO OPERATOR(OP_PK, OP_Type, OP_Name1) VALUES ('op-line', "
                              "'T', 'Ann');"),
               &ok);
    QVERIFY(ok);
    LogCapture log;
    // The meta database has no PROJECT table: the statement does not prepare.
    QVERIFY(!CDatabaseIO::writeObjectDataToDatabase(DBTableTypeProject, "p", "PRJ_Key", "k", meta));
    // A null type breaks NOT NULL: the statement prepares but does not run.
    QVERIFY(!CDatabaseIO::writeObjectDataToDatabase(DBTableTypeOperator, "op-line", "OP_Type",
                                                    QVariant(), meta));
    const QStringList errors = log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary"));
    // The first line ends after the error texts, since nothing was run. The second also has the
    // rebuilt statement, in which the null appears as '', and then the driver's text with the
    // names Qt gives to positional placeholders.
    QCOMPARE(errors,
             QStringList({"Database query preparation failed UPDATE PROJECT SET PRJ_Key = ? WHERE "
                          "(PRJ_PK = ?); no such table: PROJECT Unable to execute statement",
                          "Database query execution failed UPDATE OPERATOR SET OP_Type = ? WHERE "
                          "(OP_PK = ?); NOT NULL constraint failed: OPERATOR.OP_Type Unable to "
                          "fetch row UPDATE OPERATOR SET OP_Type = '' WHERE (OP_PK = 'op-line'); "
                          // The driver's own form of the statement it ran.
                          "UPDATE OPERATOR SET OP_Type = :a WHERE (OP_PK = :bb);"}));
}

void TestDatabaseIO::rebuiltQuery_data()
{
    // A row fills either the positional or the named values and leaves the other container empty.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("positional");
    QTest::addColumn<QVariantMap>("named");
    QTest::addColumn<QString>("expected");

    QTest::newRow("row query") << "SELECT * FROM JOB WHERE (JOB_PK = ?) LIMIT 1;"
                               << QVariantList{"abc"} << QVariantMap()
                               << "SELECT * FROM JOB WHERE (JOB_PK = 'abc') LIMIT 1;";
    QTest::newRow("named") << "UPDATE docu SET DOC_FileName = :name WHERE DOC_PK = :id"
                           << QVariantList() << QVariantMap{{":name", "a.jpg"}, {":id", "k"}}
                           << "UPDATE docu SET DOC_FileName = 'a.jpg' WHERE DOC_PK = 'k'";
    QTest::newRow("no placeholders") << "SELECT 1" << QVariantList() << QVariantMap() << "SELECT 1";
    QTest::newRow("null value") << "UPDATE JOB SET JOB_Key = ? WHERE (JOB_PK = ?);"
                                << QVariantList{QVariant(), "j"} << QVariantMap()
                                << "UPDATE JOB SET JOB_Key = '' WHERE (JOB_PK = 'j');";
    QTest::newRow("password set")
            << "UPDATE PARTICIPANT SET P_Password = ? WHERE (P_PK = ?);" << QVariantList{"pw", "p"}
            << QVariantMap() << "UPDATE PARTICIPANT SET P_Password = '***' WHERE (P_PK = 'p');";
    // In an insert the column name stands far from its value. The second column has to be matched
    // with the second placeholder to mask the right one.
    QTest::newRow("social security insert")
            << "INSERT INTO OPERATOR(OP_PK, OP_SocialSecurityNo, OP_Key) VALUES (?, ?, ?);"
            << QVariantList{"o", "123-45", "K"} << QVariantMap()
            << "INSERT INTO OPERATOR(OP_PK, OP_SocialSecurityNo, OP_Key) VALUES ('o', '***', 'K');";
    QTest::newRow("named password")
            << "UPDATE PARTICIPANT SET P_Password = :p_password WHERE P_PK = :id" << QVariantList()
            << QVariantMap{{":p_password", "pw"}, {":id", "x"}}
            << "UPDATE PARTICIPANT SET P_Password = '***' WHERE P_PK = 'x'";
    // Replacing the next question mark again and again would take the one inside 'call back?' for
    // a placeholder and put pk1 into the memo. Inserted values must not be searched again.
    QTest::newRow("question mark in a value")
            << "UPDATE PARTICIPANT SET P_Password = ?, P_Memo = ? WHERE (P_PK = ?)"
            << QVariantList{"TopSecretPW", "call back?", "pk1"} << QVariantMap()
            << "UPDATE PARTICIPANT SET P_Password = '***', P_Memo = 'call back?' WHERE (P_PK = "
               "'pk1')";
    // A question mark within quotes is part of a literal and uses up no bound value, so 'j' goes
    // to the second one.
    QTest::newRow("question mark quoted in the statement")
            << "SELECT * FROM JOB WHERE JOB_Memo <> 'why?' AND JOB_PK = ?" << QVariantList{"j"}
            << QVariantMap() << "SELECT * FROM JOB WHERE JOB_Memo <> 'why?' AND JOB_PK = 'j'";
    // The memo contains the name of another placeholder. Replacing name by name over the whole
    // text could set the password there, outside the column that gets masked.
    QTest::newRow("placeholder name in a value")
            << "UPDATE PARTICIPANT SET P_Password = :pw, P_MemoExt = :zmemo WHERE P_PK = :id"
            << QVariantList()
            << QVariantMap{{":zmemo", "see :pw"}, {":pw", "TopSecretPW"}, {":id", "k"}}
            << "UPDATE PARTICIPANT SET P_Password = '***', P_MemoExt = 'see :pw' WHERE P_PK = 'k'";
    // The map yields :id before :idx. A plain replacement of :id would turn :idx into 'k'x, so a
    // name has to be matched as a whole.
    QTest::newRow("one name the prefix of another")
            << "UPDATE docu SET DOC_FileName = :idx WHERE DOC_PK = :id" << QVariantList()
            << QVariantMap{{":id", "k"}, {":idx", "a.jpg"}}
            << "UPDATE docu SET DOC_FileName = 'a.jpg' WHERE DOC_PK = 'k'";
}

void TestDatabaseIO::rebuiltQuery()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, positional);
    QFETCH(QVariantMap, named);
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("memory")));
    // The result is not checked: the memory database has no tables, so statements that name one
    // don't prepare. The text and the bound values are enough for the rebuilding.
    query.prepare(statement);
    for (const QVariant &value : positional)
        query.addBindValue(value);
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        query.bindValue(it.key(), it.value());
    QTEST(getLastExecutedQuery(query), "expected");
}

void TestDatabaseIO::rebuiltQueryKeepsBindOrderPastSixteenValues()
{
    QStringList placeholders;
    QStringList expected;
    // The values are all different, v0 to v19, so any two that changed places would show up in the
    // comparison.
    for (int i = 0; i < 20; ++i) {
        placeholders.append(QStringLiteral("?"));
        expected.append(QStringLiteral("'v%1'").arg(i));
    }
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("memory")));
    query.prepare(QStringLiteral("SELECT %1;").arg(placeholders.join(QLatin1String(", "))));
    for (int i = 0; i < 20; ++i)
        query.addBindValue(QStringLiteral("v%1").arg(i));
    QCOMPARE(getLastExecutedQuery(query),
             QStringLiteral("SELECT %1;").arg(expected.join(QLatin1String(", "))));
}

// A read-only connection makes every write fail; whatever order the hash gives the
// columns, the memo's "?" must not carry the password into the log.
void TestDatabaseIO::questionMarkInAValueDoesNotMoveThePassword()
{
    QSqlDatabase readOnly =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read-only"));
    readOnly.setDatabaseName(m_metaPath);
    // The option takes effect when the connection opens, so it has to be set before open.
    readOnly.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY(readOnly.open());
    const char *others[] = {"P_Key",   "P_Display", "P_Title",    "P_Name1",
                            "P_Name2", "P_Name3",   "P_Address1", "P_City"};
    LogCapture log;
    // The rounds vary the set of columns and with it the order in the hash. Round 9, for example,
    // adds two columns from index 1 on: P_Display with v0 and P_Title with v1.
    for (int i = 0; i < 30; ++i) {
        ValueHash values{{"P_Password", "TopSecretPW"}, {"P_MemoExt", "Is this right?"}};
        for (int k = 0; k < 1 + i % 8; ++k)
            values.insert(QString::fromLatin1(others[(i + k) % 8]), QStringLiteral("v%1").arg(k));
        QVERIFY(!CDatabaseIO::writeObjectDataToDatabase(DBTableTypeParticipant, "pk1", values,
                                                        readOnly));
    }
    const QStringList errors = log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary"));
    // Every round must have failed in the database and logged one line; with fewer, the loop below
    // would prove less than it seems to.
    QCOMPARE(errors.size(), 30);
    for (const QString &line : errors) {
        QVERIFY2(!line.contains(QLatin1String("TopSecretPW")), qPrintable(line));
        // The memo has to appear complete, with its question mark, which shows that no other value
        // was put in its place.
        QVERIFY2(line.contains(QLatin1String("P_MemoExt = 'Is this right?'")), qPrintable(line));
        QVERIFY2(line.contains(QLatin1String("P_Password = '***'")), qPrintable(line));
    }
    readOnly.close();
}

QTEST_GUILESS_MAIN(TestDatabaseIO)
#include "tst_databaseio.moc"
