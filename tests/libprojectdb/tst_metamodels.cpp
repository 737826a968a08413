/*
 * Runs the meta list models against real SQLite files and checks results from two sides: through
 * the model's own interface and through the sqlite3 tool, which shows what reached the file. One
 * global meta database is created at the start and shared by the tests, with its three tables
 * emptied before each run, so rows never carry over. A typical test fills rows with plain SQL,
 * loads a model, edits through it and waits for the pending flag to fall before it compares. That
 * wait matters because loads and writes can finish after the call that asked for them has
 * returned. Signal spies are set up before the action they watch, as a signal sent earlier would
 * not be counted.
 */
#include "sqlite3tool.h"

#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/models/metaequipmentmodel.h"
#include "libprojectdb/models/metaoperatorsmodel.h"
#include "libprojectdb/models/metaparticipantmodel.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "libmisc/capplicationdirectories.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// Turns a schema column name into the key under which records hold its value, so "P_Name1" gives
// ":p_name1". Tests go through the model's own conversion here, while literals such as ":p_type"
// in the data tables state the expected result by hand.
QString key(const char *column)
{
    return MetaBaseModel::sqlColumnToPlaceholderKey(QString::fromLatin1(column));
}

// Keys are read as Latin-1, but a char literal given as a value becomes a QString through
// QVariant, which reads UTF-8; that is why "Hölzer" can be a value here. If a key is given twice,
// the later entry wins.
QVariantMap map(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    QVariantMap values;
    for (const auto &entry : entries)
        values.insert(QString::fromLatin1(entry.first), entry.second);
    return values;
}

// The columns of a table in the real schema, as the sqlite3 tool reads them.
QStringList schemaColumns(const QString &database, const QString &table)
{
    // The flag starts as false so that a tool that could not run counts as a failure.
    bool ok = false;
    const QString out = runSqlite3(
            database, QStringLiteral("SELECT name FROM pragma_table_info('%1');").arg(table), &ok);
    // An empty list means the tool failed. A successful call gives at least one element, because
    // splitting an empty text yields a list with one empty string.
    return ok ? out.split(QLatin1Char('\n')) : QStringList();
}

// An entity file of one contractor with the given number of properties, the first its name.
QByteArray entityFile(int properties, const QByteArray &header = "[Corvane.entityfile]")
{
    // The header is a parameter so that a test can write a file with the wrong one and otherwise
    // identical content.
    QByteArray text = header + "\n";
    // Property numbers start at 1. For index 2 the loop writes "1\property\2\code=x",
    // "1\property\2\id=2" and "1\property\2\value=" with nothing after it; index 1 alone carries
    // the text "Bau F".
    for (int index = 1; index <= properties; ++index) {
        const QByteArray i = QByteArray::number(index);
        text += "1\\property\\" + i + "\\code=x\n1\\property\\" + i + "\\id=" + i
                + "\n1\\property\\" + i + "\\value=" + (index == 1 ? "Bau F" : "") + "\n";
    }
    // The size entry states the same number as the properties written above, so a file with 9 or
    // 11 of them is consistent in itself and differs just in the count.
    text += "1\\property\\size=" + QByteArray::number(properties) + "\n1\\type=contractor\n";
    return text;
}

} // namespace

// The meta list models over real meta databases made by the schema: the global "Meta.db3" in a
// temporary projects folder, a project's meta database and imported files.
class TestMetaModels : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these slots by name and runs the tests in the order declared. initTestCase()
    // comes first, cleanupTestCase() last, and init() before each test function and each of its
    // data rows. A slot ending in "_data" supplies the rows for the function of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void recordTypes_data();
    void recordTypes();
    void recordEquality_data();
    void recordEquality();
    void nullAndEmptySurviveAStatement();
    void blobSurvivesAnUpdate();
    void statementTexts();
    void loadsByTypeAndSorts();
    void editedRecordLeavesTheOtherRowsAlone();
    void loadsTheProjectMetaDatabase();
    void threeInsertsInARow();
    void typeChangeMovesTheRow();
    void removeOfAnUnknownKeyReleasesTheWrite();
    void writeDuringLoadCompletes();
    void taskThatCannotBeMadeReleasesTheWrite();
    void newRecordsHoldEveryColumn();
    void roleTables_data();
    void roleTables();
    void editingAndLookups();
    void importsWithoutDuplicates();
    void failedImportIsClosedAndTheNextWorks();
    void importRowsWithoutPrimaryKeyArrive();
    void transferThatCannotStartIsAFailure();
    void entityFileRowsStopAtAWriteThatCannotStart();
    void entityFileErrorsAndWarnings_data();
    void entityFileErrorsAndWarnings();
    void nameUpdateResorts();

private:
    // The file name is appended directly, so this relies on projectDirectory() ending in a
    // separator.
    QString globalMeta() const
    {
        return CApplicationDirectories::projectDirectory() + QStringLiteral("Meta.db3");
    }
    // Runs a statement outside the models, so test data doesn't depend on the code under test.
    // QVERIFY2 returns from this helper alone: a failing statement marks the test as failed, but
    // the calling test goes on to its next line.
    void sql(const QString &database, const QString &statement)
    {
        bool ok = false;
        runSqlite3(database, statement, &ok);
        QVERIFY2(ok, qPrintable(statement));
    }
    // Starts a load and waits up to ten seconds for it to end. True says just that no load is
    // pending any more; a load that was refused at once gives true as well, so callers check the
    // rows afterwards.
    static bool loaded(MetaBaseModel &model)
    {
        model.load();
        return QTest::qWaitFor([&model] { return !model.pendingModelReload(); }, 10000);
    }
    // Waits for writes that were already asked for. When none has started it returns true
    // immediately, so it must follow a call that raises the flag before returning, as insert()
    // does. Imports need a stronger condition, because their write may start later.
    static bool writesDone(MetaBaseModel &model)
    {
        return QTest::qWaitFor([&model] { return !model.pendingDBwrite(); }, 10000);
    }
    // A client of the global storage whose rows a test fills.
    static void setUp(MetaBaseModel &model, MetaEnums::MetaEntryType type,
                      MetaEnums::MetaStorageLocation location = MetaEnums::GLOBAL)
    {
        // The type decides which rows a load fetches: CLIENT gives the participants coded "CLI",
        // ALL gives every participant. It therefore has to be set before load().
        model.setMetaEntryType(type);
        model.setMetaStorageLocation(location);
    }
    // Creates a database with the real schema in the temporary folder and runs the given
    // statements on it. Returns its path, or an empty string if either step failed, so callers
    // verify that the path is not empty.
    QString makeImportDatabase(const QString &name, const QString &rows);

    // Holds the databases and entity files the tests create and deletes them when the test object
    // is destroyed. File names are shared by all tests, so two tests that use the same name would
    // work on the same file.
    QTemporaryDir m_dir;
};

void TestMetaModels::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // From here on globalMeta() points into the temporary folder. This has to come before the
    // lines below, which ask for that path to create the folder and the database.
    CApplicationDirectories::setProjectDir(m_dir.path());
    CDatabaseLibrary::initialize();
    // The project directory may be a folder that does not exist yet, and SQLite does not create
    // missing folders for a new file.
    QVERIFY(QDir().mkpath(CApplicationDirectories::projectDirectory()));
    QVERIFY(CDatabaseFileCreator::createMetaDatabase(globalMeta()));
}

// Runs once after the last test, while the temporary folder still exists.
void TestMetaModels::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestMetaModels::init()
{
    // The rows are deleted and the file is kept, so a connection still open on it goes on seeing
    // the same database. roleTables() depends on this: it inserts the same primary keys for each
    // of its data rows and would otherwise collide on the second one.
    sql(globalMeta(),
        QStringLiteral("DELETE FROM PARTICIPANT; DELETE FROM OPERATOR; DELETE FROM EQUIPMENT;"));
}

void TestMetaModels::recordTypes_data()
{
    // "values" is the map a record is built from. The other two columns are what it must report:
    // its meta type and its object type, where participants give 10, operators 12 and equipment
    // 13.
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("objectType");

    // CLIENT acts as a starting point for participants: the code in ":p_type" then decides the
    // final type.
    const QVariant client = int(MetaEnums::CLIENT);
    QTest::newRow("empty") << QVariantMap() << int(MetaEnums::INVALID) << 0;
    // The code wins over the given type: CLIENT together with "CON" ends as CONTRACTOR.
    QTest::newRow("client with CON") << map({{"__metaType", client}, {":p_type", "CON"}})
                                     << int(MetaEnums::CONTRACTOR) << 10;
    // A participant type without a usable code becomes NONE, not the type that was passed in. The
    // two rows after this one show the same for an empty code and for "cli", since codes are
    // compared with case.
    QTest::newRow("client without code")
            << map({{"__metaType", client}}) << int(MetaEnums::NONE) << 0;
    QTest::newRow("client, empty code")
            << map({{"__metaType", client}, {":p_type", ""}}) << int(MetaEnums::NONE) << 0;
    QTest::newRow("client, lower case")
            << map({{"__metaType", client}, {":p_type", "cli"}}) << int(MetaEnums::NONE) << 0;
    // For an operator the participant code is not consulted, so "CLI" in the same map changes
    // nothing.
    QTest::newRow("operator keeps its type")
            << map({{"__metaType", int(MetaEnums::OPERATOR)}, {":p_type", "CLI"}})
            << int(MetaEnums::OPERATOR) << 12;
    QTest::newRow("equipment") << map({{"__metaType", int(MetaEnums::EQUIPMENT)}})
                               << int(MetaEnums::EQUIPMENT) << 13;
    // Without the "__metaType" entry the code alone is not enough: the record stays INVALID
    // although ":p_type" holds a known code.
    QTest::newRow("no type key") << map({{":p_type", "CLI"}}) << int(MetaEnums::INVALID) << 0;
    QTest::newRow("enumerator name") << map({{"__metaType", "MANAGER"}, {":p_type", "MAN"}})
                                     << int(MetaEnums::MANAGER) << 10;
    // A text that names no enumerator does not make the record invalid. The code still decides, so
    // "bogus" with "CON" gives CONTRACTOR.
    QTest::newRow("no enumerator") << map({{"__metaType", "bogus"}, {":p_type", "CON"}})
                                   << int(MetaEnums::CONTRACTOR) << 10;
    // ALL selects rows and describes no single entry, which is why its object type is 0.
    QTest::newRow("all") << map({{"__metaType", int(MetaEnums::ALL)}}) << int(MetaEnums::ALL) << 0;
    // QML hands numbers over as doubles.
    QTest::newRow("operator as a double")
            << map({{"__metaType", 3.0}}) << int(MetaEnums::OPERATOR) << 12;
}

void TestMetaModels::recordTypes()
{
    QFETCH(QVariantMap, values);
    QFETCH(int, type);
    QFETCH(int, objectType);
    const Record record(values);
    QCOMPARE(int(record.metaType()), type);
    QCOMPARE(int(record.objectType()), objectType);
    // The constructor takes the type out of the map and keeps it apart, so the values hold columns
    // and no type entry.
    QVERIFY(!record.constDataHelper().contains(QStringLiteral("__metaType")));
    // toSqlValues() puts the type back among the values. An INVALID record is written without the
    // entry, so reading it again gives INVALID once more.
    const QVariantMap out = record.toSqlValues();
    QCOMPARE(out.contains(QStringLiteral("__metaType")), type != MetaEnums::INVALID);
    if (type != MetaEnums::INVALID)
        QCOMPARE(out.value(QStringLiteral("__metaType")).toInt(), type);
    // The map form rebuilds the same record; copies carry values and type.
    const Record rebuilt(out);
    QCOMPARE(rebuilt.constDataHelper(), record.constDataHelper());
    QCOMPARE(rebuilt.metaType(), record.metaType());
    const Record copy(record);
    QCOMPARE(copy.toSqlValues(), out);
    // The hash form must carry as many entries as the map form, the type entry included.
    QCOMPARE(copy.toVariantHash().size(), out.size());
}

void TestMetaModels::recordEquality_data()
{
    // Both directions of the comparison are listed because equality is not symmetric: the keys of
    // the left record decide what is compared. "diffKeys" must be in ascending order, as it is
    // compared with the keys of a sorted map.
    QTest::addColumn<QVariantMap>("a");
    QTest::addColumn<QVariantMap>("b");
    QTest::addColumn<bool>("aEqualsB");
    QTest::addColumn<bool>("bEqualsA");
    QTest::addColumn<QStringList>("diffKeys");

    const QVariant client = int(MetaEnums::CLIENT);
    const QVariantMap base = map({{"__metaType", client},
                                  {":p_type", "CLI"},
                                  {":p_name1", "Hölzer"},
                                  {":p_pk", "a"},
                                  {":p_key", "k1"},
                                  {":p_timestamp", "t1"},
                                  {":p_sortorder", "1"}});
    // A copy that differs in key, second key, time stamp and sort order, the four columns that a
    // comparison of participants leaves out.
    QVariantMap other = base;
    other.insert(key("P_PK"), QStringLiteral("b"));
    other.insert(key("P_Key"), QStringLiteral("k2"));
    other.insert(key("P_TimeStamp"), QStringLiteral("t2"));
    other.insert(key("P_SortOrder"), QStringLiteral("2"));
    // The records count as equal, yet diff() still lists all four columns. Equality answers
    // whether it is the same contact, diff() what differs in the data.
    QTest::newRow("only bookkeeping differs")
            << base << other << true << true
            << QStringList{":p_key", ":p_pk", ":p_sortorder", ":p_timestamp"};
    QVariantMap renamed = base;
    renamed.insert(key("P_Name1"), QStringLiteral("Hoelzer"));
    QTest::newRow("name differs") << base << renamed << false << false << QStringList{":p_name1"};
    // The right record has one column more. Seen from the left nothing is missing or different, so
    // it is equal and the difference is empty; seen from the right, ":p_phone" finds no partner
    // and the records differ.
    QVariantMap wider = base;
    wider.insert(key("P_Phone"), QStringLiteral("123"));
    QTest::newRow("extra column on the right") << base << wider << true << false << QStringList();
    // The unknown code "XYZ" makes the type NONE, and no columns are left out for that type. A
    // different primary key is then enough to make the records unequal.
    QVariantMap none = base;
    none.insert(key("P_Type"), QStringLiteral("XYZ"));
    QVariantMap otherNone = none;
    otherNone.insert(key("P_PK"), QStringLiteral("b"));
    QTest::newRow("no type ignores nothing")
            << none << otherNone << false << false << QStringList{":p_pk"};
    // An operator record that also carries a participant's key column, to show that the ignored
    // columns depend on the record's type.
    const QVariantMap op = map({{"__metaType", int(MetaEnums::OPERATOR)},
                                {":op_pk", "a"},
                                {":op_name1", "Mira"},
                                {":p_pk", "x"}});
    QVariantMap otherOp = op;
    otherOp.insert(key("OP_PK"), QStringLiteral("b"));
    otherOp.insert(key("P_PK"), QStringLiteral("y"));
    // The change in ":p_pk" makes the records unequal, since for an operator that is a column like
    // any other. The difference lists both keys, as it does for participants.
    QTest::newRow("operator ignores its own key only")
            << op << otherOp << false << false << QStringList{":op_pk", ":p_pk"};
}

void TestMetaModels::recordEquality()
{
    QFETCH(QVariantMap, a);
    QFETCH(QVariantMap, b);
    QFETCH(bool, aEqualsB);
    QFETCH(bool, bEqualsA);
    QFETCH(QStringList, diffKeys);
    const Record left(a);
    const Record right(b);
    QCOMPARE(left == right, aEqualsB);
    QCOMPARE(right == left, bEqualsA);
    const Record difference = left.diff(right);
    // A difference is a set of columns and no entry of its own, so it has no type even when both
    // sides share one.
    QCOMPARE(difference.metaType(), MetaEnums::INVALID);
    // The keys come out sorted, which is why the expected lists are written in that order.
    QCOMPARE(difference.constDataHelper().keys(), diffKeys);
    // The difference carries the right side's values: what the left record would have to take over
    // to match.
    for (const QString &k : diffKeys)
        QCOMPARE(difference.value(k), right.value(k));
}

void TestMetaModels::nullAndEmptySurviveAStatement()
{
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    // A new record already holds each column, so the columns not set below reach the INSERT
    // statement as null values.
    QVariantMap record = clients.newRecord(MetaEnums::CLIENT).toMap();
    record.insert(key("P_Name1"), QStringLiteral("Nullwerk"));
    // This string is empty but not null. The difference is the point of the test: a null QString
    // stands for NULL, an empty one for a text of length zero.
    record.insert(key("P_Name2"), QString(QLatin1String("")));
    clients.insert(record);
    QVERIFY(writesDone(clients));
    // P_Name2 was set to the empty text and P_Name3 was left alone. The expected "0|1|1|CLI"
    // reads: P_Name2 is not NULL, it equals '', P_Name3 is NULL, and the type code was filled in
    // by newRecord().
    const QString check = QStringLiteral(
            "SELECT P_Name2 IS NULL, P_Name2 = '', P_Name3 IS NULL, P_Type FROM PARTICIPANT;");
    QCOMPARE(runSqlite3(globalMeta(), check), QStringLiteral("0|1|1|CLI"));
    // Read back and written again: NULL stays NULL, the empty text stays empty.
    QVERIFY(loaded(clients));
    QCOMPARE(clients.rowCount(), 1);
    QVariantMap stored = clients.data(clients.index(0), MetaParticipantModel::RecordRole).toMap();
    QVERIFY(stored.value(key("P_Name3")).toString().isNull());
    // Changing an unrelated column is enough, because an update writes back the other columns too.
    // A NULL that was turned into '' while loading would show in the second check.
    stored.insert(key("P_Phone"), QStringLiteral("0711"));
    clients.update(stored);
    QVERIFY(writesDone(clients));
    QCOMPARE(runSqlite3(globalMeta(), check), QStringLiteral("0|1|1|CLI"));
    QCOMPARE(runSqlite3(globalMeta(), QStringLiteral("SELECT P_Phone FROM PARTICIPANT;")),
             QStringLiteral("0711"));
}

// A logo stored as a blob by another program; an edit of another field writes every column back.
void TestMetaModels::blobSurvivesAnUpdate()
{
    // The value contains a zero byte and bytes that are not valid UTF-8, so a detour through text
    // would cut or change it.
    sql(globalMeta(), QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_LogoImage) "
                                     "VALUES ('b1','CLI','Bild',X'89504E470D0A1A0A00FF80C3');"));
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QVERIFY(loaded(clients));
    QVariantMap stored = clients.data(clients.index(0), MetaParticipantModel::RecordRole).toMap();
    stored.insert(key("P_Phone"), QStringLiteral("0711"));
    clients.update(stored);
    QVERIFY(writesDone(clients));
    // typeof() is checked beside the bytes, since the same content bound as text would be stored
    // with another type.
    QCOMPARE(
            runSqlite3(globalMeta(), QStringLiteral("SELECT typeof(P_LogoImage), hex(P_LogoImage), "
                                                    "P_Phone FROM PARTICIPANT;")),
            QStringLiteral("blob|89504E470D0A1A0A00FF80C3|0711"));
}

// Compares the statement texts character by character and does not run them. Expected texts are
// built from the columns of the real schema, so a new column in the schema fails here until the
// model knows it too, in the same position.
void TestMetaModels::statementTexts()
{
    MetaParticipantModel clients;
    QStringList columns = schemaColumns(globalMeta(), QStringLiteral("PARTICIPANT"));
    QCOMPARE(columns.size(), 62);
    // P_LanID exists in the table but is left out of the participant statements, so 61 of the 62
    // columns remain. removeAll() returning 1 also proves that the schema has the column.
    QVERIFY(columns.removeAll(QStringLiteral("P_LanID")) == 1);
    // The two blanks after SELECT are part of the expected text.
    const QString select =
            QStringLiteral("SELECT  ") + columns.join(QStringLiteral(", ")) + " FROM PARTICIPANT";
    QCOMPARE(clients.prepareQuery(MetaBaseModel::GetRows), select);
    QCOMPARE(clients.prepareQuery(MetaBaseModel::GetRowsOfType),
             select + QStringLiteral(" WHERE P_Type=:p_type"));
    // The count gives the number of placeholders, numbered from 0: 3 yields ":p_pk0", ":p_pk1" and
    // ":p_pk2".
    QCOMPARE(clients.prepareQuery(MetaBaseModel::GetRowsByMultiPK, 3),
             select + QStringLiteral(" WHERE P_PK IN ( :p_pk0, :p_pk1, :p_pk2)"));
    QCOMPARE(clients.prepareQuery(MetaBaseModel::GetRowByRowId),
             select + QStringLiteral(" WHERE ROWID=:rowid"));
    QCOMPARE(clients.prepareQuery(MetaBaseModel::RemoveRow),
             QStringLiteral("DELETE FROM PARTICIPANT WHERE P_PK=:p_pk"));
    QStringList placeholders;
    QStringList assignments;
    for (const QString &column : qAsConst(columns)) {
        placeholders << MetaBaseModel::sqlColumnToPlaceholderKey(column);
        // The primary key is left out of the SET list, as it is the value the WHERE clause looks
        // for. Its placeholder still appears in the INSERT statement.
        if (column != QLatin1String("P_PK"))
            assignments << column + QLatin1Char('=') + placeholders.last();
    }
    QCOMPARE(clients.prepareQuery(MetaBaseModel::AddRow),
             QStringLiteral("INSERT INTO PARTICIPANT( %1) VALUES( %2)")
                     .arg(columns.join(QStringLiteral(", ")),
                          placeholders.join(QStringLiteral(", "))));
    QCOMPARE(clients.prepareQuery(MetaBaseModel::UpdateRow),
             QStringLiteral("UPDATE PARTICIPANT SET %1 WHERE P_PK=:p_pk")
                     .arg(assignments.join(QLatin1Char(','))));
    // Numbers the values the same way as the statement for several keys, so that "a" is bound to
    // ":p_pk0" and "b" to ":p_pk1". Both sides must keep the same suffixes or the values stay
    // unbound.
    QCOMPARE(MetaBaseModel::prepareSqlValues(QStringLiteral(":p_pk"), {"a", "b"}),
             map({{":p_pk0", "a"}, {":p_pk1", "b"}}));
    // Only the participant table loses a column.
    MetaOperatorsModel operators;
    QCOMPARE(operators.prepareQuery(MetaBaseModel::GetRows),
             QStringLiteral("SELECT  ")
                     + schemaColumns(globalMeta(), QStringLiteral("OPERATOR"))
                               .join(QStringLiteral(", "))
                     + QStringLiteral(" FROM OPERATOR"));
}

void TestMetaModels::loadsByTypeAndSorts()
{
    // Six participants, four of them clients: one with an empty name and two whose names differ
    // just in case. The row with the unknown code "XYZ" should show up in the model for ALL and
    // not among the clients.
    sql(globalMeta(),
        QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                       "('1','CLI','Zeta'),('2','CLI','abc'),('3','CLI',''),('4','CLI','ABC'),"
                       "('5','CON','Bau'),('6','XYZ','Other');"
                       "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1) VALUES "
                       "('o1','UKN','Mira'),('o2','ABC','Jon');"));
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QSignalSpy reload(&clients, &MetaBaseModel::pendingModelReloadChanged);
    QVERIFY(loaded(clients));
    // The flag changes exactly twice, once up when the load starts and once down when it ends.
    QCOMPARE(reload.count(), 2);
    QCOMPARE(clients.rowCount(), 4);
    QStringList names;
    for (int row = 0; row < clients.rowCount(); ++row) {
        names << clients.data(clients.index(row), MetaParticipantModel::CompanyRole).toString();
        QCOMPARE(clients.records().at(row).metaType(), MetaEnums::CLIENT);
    }
    // "abc" and "ABC" sort equal, so either may come first.
    QCOMPARE(names.first(), QString());
    // Names sort without regard to case and the empty name comes first: "", then "abc" and "ABC",
    // then "Zeta". A plain comparison by character code would put "Zeta" before "abc".
    QCOMPARE(names.last(), QStringLiteral("Zeta"));
    QCOMPARE(names.mid(1, 2).join(QLatin1Char(',')).toLower(), QStringLiteral("abc,abc"));

    MetaOperatorsModel operators;
    setUp(operators, MetaEnums::OPERATOR);
    QVERIFY(loaded(operators));
    // Operators are not filtered by their code: "UKN" and "ABC" both arrive.
    QCOMPARE(operators.rowCount(), 2);
    MetaParticipantModel all;
    setUp(all, MetaEnums::ALL);
    QVERIFY(loaded(all));
    QCOMPARE(all.rowCount(), 6);
}

// The rows of one load share their keys: a key added to or removed from one record is
// that record's alone.
void TestMetaModels::editedRecordLeavesTheOtherRowsAlone()
{
    sql(globalMeta(),
        QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Phone) VALUES "
                       "('1','CLI','Alpha','111'),('2','CLI','Beta','222');"));
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QVERIFY(loaded(clients));
    QCOMPARE(clients.rowCount(), 2);
    // Taken before the edit, so that the second row can be compared as a whole afterwards.
    const QVariantMap before = clients.records().at(1).constDataHelper();
    // This is a copy. The edits below must stay in it and reach neither the model's own first row
    // nor its neighbour.
    Record edited = clients.records().at(0);
    // The two new keys sort after and before the existing ones, so keys are added at both ends of
    // the shared order as well as one removed from within it.
    edited.setValue(QStringLiteral(":zz_note"), QStringLiteral("added"));
    edited.setValue(QStringLiteral(":aa_first"), QStringLiteral("first"));
    edited.removeValue(key("P_Name1"));
    edited.setValue(key("P_Phone"), QStringLiteral("999"));
    // Setting the type code moves the record's meta type along, which the check for MANAGER below
    // relies on.
    edited.setValue(key("P_Type"), QStringLiteral("MAN"));

    const QVariantMap values = edited.constDataHelper();
    // Two keys added and one removed leave one more than before. The changed phone number and type
    // code replace values and do not count.
    QCOMPARE(values.size(), before.size() + 1);
    QCOMPARE(values.value(QStringLiteral(":zz_note")).toString(), QStringLiteral("added"));
    QCOMPARE(values.value(QStringLiteral(":aa_first")).toString(), QStringLiteral("first"));
    QVERIFY(!edited.hasValue(key("P_Name1")));
    // Asking for a removed key gives a null value, so hasValue() is needed to tell a missing
    // column from a NULL one.
    QVERIFY(edited.value(key("P_Name1")).isNull());
    QCOMPARE(edited.value(key("P_Phone")).toString(), QStringLiteral("999"));
    QCOMPARE(edited.metaType(), MetaEnums::MANAGER);
    // A record with its own set of keys must still survive the way through the map form.
    QCOMPARE(Record(edited.toSqlValues()).constDataHelper(), values);

    // Looks at all loaded rows, including the one the edited copy was taken from.
    for (const Record &row : clients.records()) {
        QVERIFY(!row.hasValue(QStringLiteral(":zz_note")));
        QVERIFY(row.hasValue(key("P_Name1")));
        QCOMPARE(row.metaType(), MetaEnums::CLIENT);
    }
    QCOMPARE(clients.records().at(0).value(key("P_Name1")).toString(), QStringLiteral("Alpha"));
    QCOMPARE(clients.records().at(0).value(key("P_Phone")).toString(), QStringLiteral("111"));
    QCOMPARE(clients.records().at(1).constDataHelper(), before);
}

void TestMetaModels::loadsTheProjectMetaDatabase()
{
    const QString meta = m_dir.filePath(QStringLiteral("project/Meta.db3"));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("project"))));
    QVERIFY(CDatabaseFileCreator::createMetaDatabase(meta));
    sql(meta, QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                             "('p1','MAN','Projektleitung'),('p2','CLI','Stadt');"));
    // The connection manager is given the project's file before the model loads from the project
    // storage.
    ConnectionManager::instance()->setMetaDbName(meta);
    MetaParticipantModel managers;
    managers.setMetaEntryType(MetaEnums::MANAGER);
    // Setting a path is enough to switch the storage to ACTIVE_PROJECT, which the next line
    // checks; no separate call for the location is needed.
    managers.setProjectPath(m_dir.filePath(QStringLiteral("project")));
    QCOMPARE(managers.metaStorageLocation(), MetaEnums::ACTIVE_PROJECT);
    QVERIFY(loaded(managers));
    // One of the two rows is a manager; the client "p2" is filtered out as in the global database.
    QCOMPARE(managers.rowCount(), 1);
    QCOMPARE(managers.keyByIndex(0), QStringLiteral("p1"));
    // An empty path, or the global storage, go back to "Meta.db3" of the projects folder.
    managers.setProjectPath(QString());
    QCOMPARE(managers.metaStorageLocation(), MetaEnums::GLOBAL);
    // The folder "x" need not exist, because nothing is loaded while it is set. Choosing the
    // global storage afterwards must clear the path, so that path and location never contradict
    // each other.
    managers.setProjectPath(QStringLiteral("x"));
    managers.setMetaStorageLocation(MetaEnums::GLOBAL);
    QVERIFY(managers.projectPath().isEmpty());
    QVERIFY(loaded(managers));
    // init() emptied the global database, so finding no manager proves that the rows no longer
    // come from the project's file.
    QCOMPARE(managers.rowCount(), 0);
}

void TestMetaModels::threeInsertsInARow()
{
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    // Counts the changes of the flag over all three inserts together.
    QSignalSpy writing(&clients, &MetaBaseModel::pendingDBwriteChanged);
    QSignalSpy created(&clients, &MetaBaseModel::newRecordCreated);
    for (const char *name : {"Erste", "Zweite", "Dritte"}) {
        QVariantMap record = clients.newRecord(MetaEnums::CLIENT).toMap();
        record.insert(key("P_Name1"), QString::fromLatin1(name));
        // Key and time stamp given by the caller must not be used: insert() replaces both. This is
        // what lets a record be inserted again without colliding with its own earlier row.
        record.insert(key("P_PK"), QStringLiteral("given"));
        record.insert(key("P_TimeStamp"), QStringLiteral("2000-01-01 00:00:00.000"));
        clients.insert(record);
    }
    QVERIFY(clients.pendingDBwrite());
    QVERIFY(writesDone(clients));
    // Three inserts but two changes: the flag goes up with the first write and comes down after
    // the last. Were it lowered after each one, a caller would take the series for finished too
    // early.
    QCOMPARE(writing.count(), 2);
    QCOMPARE(created.count(), 3);
    QStringList keys;
    // The first argument of newRecordCreated is the primary key of the new row, and it is sent
    // once for each insert.
    for (const QList<QVariant> &signal : qAsConst(created))
        keys << signal.first().toString();
    QVERIFY(!keys.contains(QStringLiteral("given")));
    // Sorted because the query below orders its keys, while the signals arrive in the order of the
    // writes.
    keys.sort();
    QStringList stored =
            runSqlite3(globalMeta(), QStringLiteral("SELECT P_PK FROM PARTICIPANT ORDER BY P_PK;"))
                    .split(QLatin1Char('\n'));
    QCOMPARE(stored, keys);
    QCOMPARE(runSqlite3(globalMeta(),
                        QStringLiteral("SELECT count(*) FROM PARTICIPANT WHERE P_TimeStamp "
                                       "LIKE '2000%';")),
             QStringLiteral("0"));
    // The model took up the new rows without a load, and in sorted order: "Dritte", "Erste",
    // "Zweite". Role 0 of a participant is the company name.
    QCOMPARE(clients.rowCount(), 3);
    QCOMPARE(clients.data(clients.index(0), 0).toString(), QStringLiteral("Dritte"));
}

void TestMetaModels::typeChangeMovesTheRow()
{
    MetaParticipantModel clients;
    MetaParticipantModel contractors;
    setUp(clients, MetaEnums::CLIENT);
    setUp(contractors, MetaEnums::CONTRACTOR);
    // This connection is what brings the row into the second model. The clients model announces
    // the change of type, and the contractors model answers by loading again.
    connect(&clients, &MetaBaseModel::participantTypeChangedToContractor, &contractors,
            &MetaBaseModel::load);
    QVariantMap record = clients.newRecord(MetaEnums::CLIENT).toMap();
    record.insert(key("P_Name1"), QStringLiteral("Wechsel"));
    clients.insert(record);
    QVERIFY(writesDone(clients));
    // Loads once before the change, so that the later count of 1 can come just from the signal.
    QVERIFY(loaded(contractors));
    QCOMPARE(contractors.rowCount(), 0);

    QSignalSpy moved(&clients, &MetaBaseModel::participantTypeChangedToContractor);
    QSignalSpy updated(&contractors, &MetaBaseModel::modelUpdateRequest);
    QVariantMap stored = clients.data(clients.index(0), MetaParticipantModel::RecordRole).toMap();
    stored.insert(key("P_Type"), QStringLiteral("CON"));
    clients.update(stored);
    QVERIFY(writesDone(clients));
    // Waits instead of comparing at once, since the signal may be delivered after the write flag
    // has fallen.
    QTRY_COMPARE(moved.count(), 1);
    // The row no longer fits the type CLIENT, so the model drops it without a new load.
    QCOMPARE(clients.rowCount(), 0);
    QTRY_COMPARE(contractors.rowCount(), 1);
    QCOMPARE(contractors.records().first().metaType(), MetaEnums::CONTRACTOR);
    QCOMPARE(runSqlite3(globalMeta(), QStringLiteral("SELECT P_Type FROM PARTICIPANT;")),
             QStringLiteral("CON"));
    // The same update in the clients model, which no longer holds the row, changes nothing.
    QSignalSpy clientsUpdated(&clients, &MetaBaseModel::modelUpdateRequest);
    // The file still has this row, so the statement itself succeeds. The model finds no row of its
    // own with that key and must not announce a change.
    clients.update(stored);
    QVERIFY(writesDone(clients));
    QCOMPARE(clientsUpdated.count(), 0);
}

void TestMetaModels::removeOfAnUnknownKeyReleasesTheWrite()
{
    sql(globalMeta(), QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                                     "('k1','CLI','Eins'),('k2','CLI','Zwei');"));
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QVERIFY(loaded(clients));
    // A map with just the key is enough for a removal. The key matches no row, so nothing is
    // deleted, but the write has to end all the same.
    clients.remove(map({{":p_pk", "unknown"}}));
    clients.remove(clients.data(clients.index(0), MetaParticipantModel::RecordRole).toMap());
    // Both removals are under way together. If the one without a match did not give up its share
    // of the pending state, the flag would stay up and this wait would run out.
    QVERIFY(writesDone(clients));
    // "Eins" sorts first, so the row removed through index 0 was "k1".
    QCOMPARE(clients.rowCount(), 1);
    QCOMPARE(clients.keyByIndex(0), QStringLiteral("k2"));
    QCOMPARE(runSqlite3(globalMeta(), QStringLiteral("SELECT P_PK FROM PARTICIPANT;")),
             QStringLiteral("k2"));
}

void TestMetaModels::writeDuringLoadCompletes()
{
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QSignalSpy created(&clients, &MetaBaseModel::newRecordCreated);
    QSignalSpy errors(&clients, &MetaBaseModel::sqlErrorOccurred);
    // Deliberately not waited for: the insert below has to start while this load may still be
    // running.
    clients.load();
    QVariantMap record = clients.newRecord(MetaEnums::CLIENT).toMap();
    record.insert(key("P_Name1"), QStringLiteral("Während"));
    clients.insert(record);
    QVERIFY(writesDone(clients));
    QCOMPARE(created.count(), 1);
    QTRY_VERIFY(!clients.pendingModelReload());
    QCOMPARE(errors.count(), 0);
    // A load asked for during the write runs once the write is done, and once only however
    // often it was asked for.
    QSignalSpy resets(&clients, &QAbstractItemModel::modelReset);
    // The same record is inserted a second time, which works because insert() gives it a fresh
    // key.
    clients.insert(record);
    clients.load();
    clients.load();
    QVERIFY(writesDone(clients));
    // The write flag can fall before the model shows both rows, so the row count is awaited on its
    // own.
    QVERIFY(QTest::qWaitFor([&clients] { return clients.rowCount() == 2; }, 10000));
    QTRY_VERIFY(!clients.pendingModelReload());
    // Statements run in turn: once a later write is done, every load asked for before it is
    // too. One reset for the new row, one for the load.
    clients.remove(map({{":p_pk", "none"}}));
    QVERIFY(writesDone(clients));
    QCOMPARE(resets.count(), 2);
}

// Creates a situation in which a database task cannot even be set up, and checks that the write
// flag doesn't stay raised afterwards.
void TestMetaModels::taskThatCannotBeMadeReleasesTheWrite()
{
    // This thread holding another global meta database makes every global task refuse.
    const QString other = m_dir.filePath(QStringLiteral("Other.db3"));
    QVERIFY(CDatabaseFileCreator::createMetaDatabase(other));
    ConnectionManager::instance()->setGlobalMetaDbName(other);
    // Asking for the connection opens it in this thread, and that open connection is what blocks
    // the tasks; setting the name alone is not what is tested here.
    QVERIFY(ConnectionManager::instance()->connectionGlobalMeta().isOpen());
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QSignalSpy writing(&clients, &MetaBaseModel::pendingDBwriteChanged);
    QSignalSpy errors(&clients, &MetaBaseModel::sqlErrorOccurred);
    clients.insert(clients.newRecord(MetaEnums::CLIENT).toMap());
    // No waiting is needed: the refusal is reported before insert() returns.
    QCOMPARE(errors.count(), 1);
    QVERIFY(!clients.pendingDBwrite());
    // The flag still went up and down once, so whoever follows the signal sees a complete pair.
    QCOMPARE(writing.count(), 2);
    clients.load();
    QVERIFY(!clients.pendingModelReload());
    // Closing the other file frees this thread for global tasks again. It must happen before the
    // test ends too, as later tests use the same connection manager.
    ConnectionManager::instance()->closeAllByName(other);
    // Once the other file is closed the model writes again.
    clients.insert(clients.newRecord(MetaEnums::CLIENT).toMap());
    QVERIFY(writesDone(clients));
    // The count is still the 1 from the first insert, so neither the refused load nor the second
    // insert reported an error through this signal.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(runSqlite3(globalMeta(), QStringLiteral("SELECT count(*) FROM PARTICIPANT;")),
             QStringLiteral("1"));
}

void TestMetaModels::newRecordsHoldEveryColumn()
{
    MetaParticipantModel participants;
    MetaOperatorsModel operators;
    MetaEquipmentModel equipment;
    // Lists each model with its table, the type to create, the key of its type column and the code
    // expected in it. Participants appear twice, as their code follows from the type.
    const struct
    {
        MetaBaseModel *model;
        const char *table;
        MetaEnums::MetaEntryType type;
        const char *typeKey;
        const char *code;
    } cases[] = {{&participants, "PARTICIPANT", MetaEnums::CLIENT, ":p_type", "CLI"},
                 {&participants, "PARTICIPANT", MetaEnums::MANAGER, ":p_type", "MAN"},
                 {&operators, "OPERATOR", MetaEnums::OPERATOR, ":op_type", "UKN"},
                 {&equipment, "EQUIPMENT", MetaEnums::EQUIPMENT, ":eq_type", "UKN"}};
    for (const auto &c : cases) {
        const QVariantMap record = c.model->newRecord(c.type).toMap();
        const QStringList columns = schemaColumns(globalMeta(), QString::fromLatin1(c.table));
        // One entry more than the table has columns, for "__metaType". A participant thus has 62 +
        // 1 = 63 entries; P_LanID is included here although the statements leave it out.
        QCOMPARE(record.size(), columns.size() + 1);
        for (const QString &column : columns)
            QVERIFY(record.contains(MetaBaseModel::sqlColumnToPlaceholderKey(column)));
        QCOMPARE(record.value(QString::fromLatin1(c.typeKey)).toString(),
                 QString::fromLatin1(c.code));
        QCOMPARE(record.value(QStringLiteral("__metaType")).toInt(), int(c.type));
    }
    QCOMPARE(schemaColumns(globalMeta(), QStringLiteral("OPERATOR")).size(), 44);
    QCOMPARE(schemaColumns(globalMeta(), QStringLiteral("EQUIPMENT")).size(), 41);
    // A type that belongs to another model gives a record with nothing but type 0 and no columns.
    // INVALID, checked next, gives an entirely empty map.
    QCOMPARE(operators.newRecord(MetaEnums::CLIENT).toMap(), map({{"__metaType", 0}}));
    QVERIFY(participants.newRecord(MetaEnums::INVALID).toMap().isEmpty());
    QVERIFY(participants.isParticipantType(MetaEnums::MANAGER));
    QVERIFY(!participants.isParticipantType(MetaEnums::OPERATOR));
    QVERIFY(operators.isOperatorType(MetaEnums::OPERATOR));
    QVERIFY(equipment.isEquipmentType(MetaEnums::EQUIPMENT));
}

void TestMetaModels::roleTables_data()
{
    // "table" picks the model in roleTables(): 8 for participants, 10 for operators and 11 for
    // equipment. Role numbers start again at 0 for each model, so the same number means different
    // columns.
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("company") << 8 << 0 << QByteArray("modelData_Company") << QVariant("Firma");
    QTest::newRow("participant id") << 8 << 1 << QByteArray("modelData_Id") << QVariant("p1");
    // Role 2 has data but no name, so C++ code can read it by number while a lookup by name cannot
    // reach it. An empty name here stands for that.
    QTest::newRow("type, unnamed") << 8 << 2 << QByteArray() << QVariant("CLI");
    QTest::newRow("time stamp") << 8 << 3 << QByteArray("modelData_TimeStamp") << QVariant("t");
    QTest::newRow("responsible") << 8 << 5 << QByteArray("modelData_ResponsiblePerson")
                                 << QVariant("Frau A");
    QTest::newRow("phone") << 8 << 6 << QByteArray("modelData_Phone") << QVariant("0711");
    // A number outside the model's roles has neither a name nor a value.
    QTest::newRow("unknown role") << 8 << 9 << QByteArray() << QVariant();
    QTest::newRow("operator id") << 10 << 0 << QByteArray("modelData_Id") << QVariant("o1");
    QTest::newRow("operator") << 10 << 1 << QByteArray("modelData_Operator") << QVariant("Mira");
    QTest::newRow("certificate") << 10 << 2 << QByteArray("modelData_CertificateNo")
                                 << QVariant("Z-9");
    QTest::newRow("mail") << 10 << 3 << QByteArray("modelData_EMail") << QVariant("m@x");
    // The role has a name although it yields no value for this row, so name and value are checked
    // apart.
    QTest::newRow("object") << 10 << 4 << QByteArray("modelData_Object") << QVariant();
    QTest::newRow("equipment id") << 11 << 0 << QByteArray("modelData_Id") << QVariant("e1");
    QTest::newRow("equipment type") << 11 << 1 << QByteArray("modelData_Type") << QVariant("CAM");
    QTest::newRow("brand") << 11 << 2 << QByteArray("modelData_Brand") << QVariant("Tavrin");
    QTest::newRow("model") << 11 << 3 << QByteArray("modelData_Model") << QVariant("M1");
}

void TestMetaModels::roleTables()
{
    QFETCH(int, table);
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    // All three tables get one row for each data row, whichever model is under test. The values
    // differ from column to column, so a role wired to the wrong column is noticed.
    sql(globalMeta(),
        QStringLiteral(
                "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_TimeStamp, P_Responsible, "
                "P_Phone) VALUES ('p1','CLI','Firma','t','Frau A','0711');"
                "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1, OP_CertificateNo, OP_HomeMail) "
                "VALUES ('o1','UKN','Mira','Z-9','m@x');"
                "INSERT INTO EQUIPMENT (EQ_PK, EQ_Key, EQ_Type, EQ_Brand, EQ_Model) VALUES "
                "('e1','k','CAM','Tavrin','M1');"));
    MetaParticipantModel participants;
    MetaOperatorsModel operators;
    MetaEquipmentModel equipment;
    // The casts give the branches of the conditional expression a common type, which two unrelated
    // derived pointers do not have.
    MetaBaseModel *model = table == 8    ? static_cast<MetaBaseModel *>(&participants)
                           : table == 10 ? static_cast<MetaBaseModel *>(&operators)
                                         : &equipment;
    setUp(*model, table == 8    ? MetaEnums::CLIENT
                  : table == 10 ? MetaEnums::OPERATOR
                                : MetaEnums::EQUIPMENT);
    QVERIFY(loaded(*model));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->data(model->index(0), role), value);
    // value() on a missing role returns an empty byte array, which matches the empty name used for
    // unnamed and unknown roles.
    QCOMPARE(model->roleNames().value(role), name);
    if (!name.isEmpty())
        QCOMPARE(model->modelDataByRoleNameString(0, QString::fromLatin1(name)), value);
    // The role for the whole record follows after the model's other roles or lies between them: 5
    // for operators, 4 for participants and equipment. That is why role 4 of participants is
    // missing from the data table.
    const int recordRole = table == 10 ? 5 : 4;
    QCOMPARE(model->roleNames().value(recordRole), QByteArray("modelData_Record"));
    QCOMPARE(model->data(model->index(0), recordRole).toMap(),
             model->records().first().toSqlValues());
    // The model has one row, so index 1 is invalid and must give an invalid value for the tested
    // role.
    QVERIFY(!model->data(model->index(1), role).isValid());
}

void TestMetaModels::editingAndLookups()
{
    sql(globalMeta(),
        QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Phone) VALUES "
                       "('p1','CLI','Alpha','1'),('p2','CLI','Beta','2');"
                       "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1) VALUES ('o1','UKN','Mira');"
                       "INSERT INTO EQUIPMENT (EQ_PK, EQ_Key, EQ_Type) VALUES ('e1','k','CAM');"));
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QVERIFY(loaded(clients));
    // A row out of range gives an empty text and not an invalid value.
    QCOMPARE(clients.modelDataByRoleNameString(-1, QStringLiteral("modelData_Phone")),
             QVariant(QString(QLatin1String(""))));
    // An unknown role name falls back to role 0, the company name, so the second row answers
    // "Beta".
    QCOMPARE(clients.modelDataByRoleNameString(1, QStringLiteral("no such role")),
             QVariant(QStringLiteral("Beta")));
    QCOMPARE(clients.indexByKey(QStringLiteral("p2")), 1);
    QCOMPARE(clients.indexByKey(QStringLiteral("p9")), -1);
    // Index 2 is one past the last row. Like -1 it gives a null string, which a caller can tell
    // from a real key.
    QVERIFY(clients.keyByIndex(2).isNull());
    QVERIFY(clients.keyByIndex(-1).isNull());
    QCOMPARE(clients.recordbyRef(QStringLiteral("p2")).toMap().value(key("P_Name1")).toString(),
             QStringLiteral("Beta"));
    QVERIFY(!clients.recordbyRef(QStringLiteral("p9")).isValid());
    const QVariantMap beta = clients.recordbyRef(QStringLiteral("p2")).toMap();
    QVariantMap copy = beta;
    copy.insert(key("P_PK"), QStringLiteral("other"));
    // The search uses the comparison of records, which ignores the primary key of a participant. A
    // copy of "Beta" with another key is therefore still found in row 1.
    QCOMPARE(clients.findIndexes(copy), QList<int>{1});
    QVERIFY(clients.findIndexes(map({{":p_name1", "Gamma"}})).isEmpty());
    QCOMPARE(clients.recordMetaType(beta), MetaEnums::CLIENT);
    QCOMPARE(clients.recordObjectType(beta), 10);

    QSignalSpy changed(&clients, &QAbstractItemModel::dataChanged);
    // Single columns cannot be set through their roles; just the role for the whole record is
    // accepted.
    QVERIFY(!clients.setData(clients.index(0), copy, MetaParticipantModel::CompanyRole));
    QVariantMap withoutPhone = beta;
    withoutPhone.remove(key("P_Phone"));
    // The given record replaces the stored one completely. A column missing from it is missing
    // from the row afterwards and is not kept from before, as the phone number shows.
    QVERIFY(clients.setData(clients.index(1), withoutPhone, MetaParticipantModel::RecordRole));
    QVERIFY(!clients.data(clients.index(1), MetaParticipantModel::PhoneRole).isValid());
    // Neither call to setData() announces a change through dataChanged, so a view would not be
    // told by it.
    QCOMPARE(changed.count(), 0);

    // Operators and equipment find their rows by their own primary key.
    MetaOperatorsModel operators;
    setUp(operators, MetaEnums::OPERATOR);
    QVERIFY(loaded(operators));
    QCOMPARE(operators.indexByKey(QStringLiteral("o1")), 0);
    QCOMPARE(operators.keyByIndex(0), QStringLiteral("o1"));
    MetaEquipmentModel equipment;
    setUp(equipment, MetaEnums::EQUIPMENT);
    QVERIFY(loaded(equipment));
    QCOMPARE(equipment.indexByKey(QStringLiteral("e1")), 0);
    QCOMPARE(equipment.keyByIndex(0), QStringLiteral("e1"));
    // Operators cannot be merged into a model of participants, and a null target is turned down
    // with false, too.
    QVERIFY(!operators.mergeContactsTo(&clients));
    QVERIFY(!clients.mergeContactsTo(nullptr));
}

QString TestMetaModels::makeImportDatabase(const QString &name, const QString &rows)
{
    const QString path = m_dir.filePath(name);
    // A file left from an earlier call with the same name is removed, so the new database holds
    // just the given rows.
    QFile::remove(path);
    if (!CDatabaseFileCreator::createMetaDatabase(path))
        return QString();
    bool ok = false;
    runSqlite3(path, rows, &ok);
    return ok ? path : QString();
}

void TestMetaModels::importsWithoutDuplicates()
{
    // Two clients, one contractor and one manager, plus a row with the unknown code "XYZ" that no
    // target model takes. All share the same P_Key, which must not make them count as duplicates.
    const QString importFile = makeImportDatabase(
            QStringLiteral("contacts.db3"),
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Key, P_Type, P_Name1, P_SortOrder) "
                           "VALUES ('i1','k','CLI','Stadt A',7),('i2','k','CLI','Stadt B',8),"
                           "('i3','k','CON','Bau C',9),('i4','k','MAN','Amt D',1),"
                           "('i5','k','XYZ','Anders',2);"));
    QVERIFY(!importFile.isEmpty());
    const QString datFile = m_dir.filePath(QStringLiteral("contacts.dat"));
    {
        QFile dat(datFile);
        QVERIFY(dat.open(QIODevice::WriteOnly));
        // Same layout as entityFile(10), except that the record has the number 3, so records in a
        // file need not start at 1.
        QByteArray text = "[Corvane.entityfile]\n";
        for (int index = 1; index <= 10; ++index) {
            const QByteArray i = QByteArray::number(index);
            text += "3\\property\\" + i + "\\code=x\n3\\property\\" + i + "\\id=" + i
                    + "\n3\\property\\" + i + "\\value=" + (index == 1 ? "Neu E" : "") + "\n";
        }
        text += "3\\property\\size=10\n3\\type=contractor\n";
        dat.write(text);
    }
    MetaParticipantModel clients;
    MetaParticipantModel contractors;
    MetaParticipantModel managers;
    setUp(clients, MetaEnums::CLIENT);
    setUp(contractors, MetaEnums::CONTRACTOR);
    setUp(managers, MetaEnums::MANAGER);
    // Takes one import through its whole course: load the targets, prepare the source, merge into
    // each target, close the source. A failing QVERIFY leaves just this lambda, and the test goes
    // on behind the call.
    const auto importOnce = [&](MetaEnums::MetaStorageLocation storage, const QString &path) {
        // The targets start from the rows that the import before this one left in the database.
        QVERIFY(loaded(clients) && loaded(contractors) && loaded(managers));
        MetaParticipantModel source;
        // The source takes all types, since the file is shared out among three targets afterwards.
        setUp(source, MetaEnums::ALL, storage);
        source.setImportFilePath(path);
        QSignalSpy prepared(&source, &MetaBaseModel::transferPrepared);
        source.prepareTransfer();
        QTRY_COMPARE(prepared.count(), 1);
        // A transfer from a database reaches the target once the rows were read.
        for (MetaBaseModel *target : {&clients, &contractors, &managers}) {
            QSignalSpy writing(target, &MetaBaseModel::pendingDBwriteChanged);
            // False is no failure in this loop; whether something was wrongly left out or added
            // shows in the counts below.
            if (source.mergeContactsTo(target)) {
                // Waiting for a lowered flag alone would succeed at once, because the write may
                // not have begun. Two changes mean it went up and came down again.
                QVERIFY(QTest::qWaitFor(
                        [&] { return writing.count() >= 2 && !target->pendingDBwrite(); }, 10000));
            }
        }
        // Closed at the end of each run, so that the next import can open its own file.
        source.closeImportDB();
    };
    const QString count =
            QStringLiteral("SELECT P_Type, count(*) FROM PARTICIPANT GROUP BY P_Type;");
    importOnce(MetaEnums::IMPORT_DB, importFile);
    QCOMPARE(runSqlite3(globalMeta(), count), QStringLiteral("CLI|2\nCON|1\nMAN|1"));
    QCOMPARE(clients.rowCount(), 2);
    // The same file a second time leaves all counts as they were.
    importOnce(MetaEnums::IMPORT_DB, importFile);
    QCOMPARE(runSqlite3(globalMeta(), count), QStringLiteral("CLI|2\nCON|1\nMAN|1"));
    // The entity file adds one contractor, "Neu E", so "CON" goes from 1 to 2; repeating it below
    // adds nothing.
    importOnce(MetaEnums::IMPORT_DAT, datFile);
    QCOMPARE(runSqlite3(globalMeta(), count), QStringLiteral("CLI|2\nCON|2\nMAN|1"));
    importOnce(MetaEnums::IMPORT_DAT, datFile);
    QCOMPARE(runSqlite3(globalMeta(), count), QStringLiteral("CLI|2\nCON|2\nMAN|1"));
    // Imported rows are new rows: new keys, the source's key column kept.
    QCOMPARE(runSqlite3(globalMeta(),
                        QStringLiteral("SELECT count(*) FROM PARTICIPANT WHERE P_PK LIKE 'i%';")),
             QStringLiteral("0"));
    // A property without text is stored as NULL, so the first field is 1. The second field is
    // blank because the tool prints nothing for a NULL or empty phone number.
    QCOMPARE(runSqlite3(globalMeta(),
                        QStringLiteral("SELECT P_Name2 IS NULL, P_Phone FROM PARTICIPANT WHERE "
                                       "P_Name1 = 'Neu E';")),
             QStringLiteral("1|"));
}

void TestMetaModels::failedImportIsClosedAndTheNextWorks()
{
    const QString broken = m_dir.filePath(QStringLiteral("broken.db3"));
    // A proper SQLite file that lacks the expected tables, so it can be opened and the failure
    // comes from the statement.
    sql(broken, QStringLiteral("CREATE TABLE X (a TEXT); INSERT INTO X VALUES ('b');"));
    MetaParticipantModel source;
    setUp(source, MetaEnums::ALL, MetaEnums::IMPORT_DB);
    source.setImportFilePath(broken);
    QSignalSpy errors(&source, &MetaBaseModel::sqlErrorOccurred);
    QSignalSpy prepared(&source, &MetaBaseModel::transferPrepared);
    source.prepareTransfer();
    QTRY_COMPARE(errors.count(), 1);
    // After an error there is no transferPrepared, so a caller has to listen to both signals to
    // learn how the preparation ended.
    QCOMPARE(prepared.count(), 0);
    // The failed import is closed like a successful one; the second file is opened after that.
    source.closeImportDB();

    const QString good = makeImportDatabase(
            QStringLiteral("second.db3"),
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                           "('s1','MAN','Zweite Datei');"));
    MetaParticipantModel next;
    setUp(next, MetaEnums::ALL, MetaEnums::IMPORT_DB);
    next.setImportFilePath(good);
    QSignalSpy nextPrepared(&next, &MetaBaseModel::transferPrepared);
    next.prepareTransfer();
    QTRY_COMPARE(nextPrepared.count(), 1);
    QCOMPARE(next.rowCount(), 1);
    QCOMPARE(next.records().first().metaType(), MetaEnums::MANAGER);
    next.closeImportDB();
    // An empty import path prepares nothing.
    MetaParticipantModel idle;
    QSignalSpy idlePrepared(&idle, &MetaBaseModel::transferPrepared);
    // No path was set. The signal count is checked without waiting.
    idle.prepareTransfer();
    QCOMPARE(idlePrepared.count(), 0);
}

// A contact database made elsewhere may hold a row whose primary key is NULL, which SQLite lets a
// primary key column hold: the row is imported all the same and the target's write ends.
void TestMetaModels::importRowsWithoutPrimaryKeyArrive()
{
    const QString importFile = makeImportDatabase(
            QStringLiteral("nullkey.db3"),
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_Phone) VALUES "
                           "('n1','CLI','Mit Schluessel','1'),(NULL,'CLI','Ohne Schluessel','2'),"
                           "(NULL,'MAN','Amt ohne Schluessel','3');"));
    QVERIFY(!importFile.isEmpty());
    MetaParticipantModel clients;
    MetaParticipantModel managers;
    setUp(clients, MetaEnums::CLIENT);
    setUp(managers, MetaEnums::MANAGER);
    QVERIFY(loaded(clients) && loaded(managers));
    MetaParticipantModel source;
    setUp(source, MetaEnums::ALL, MetaEnums::IMPORT_DB);
    source.setImportFilePath(importFile);
    QSignalSpy prepared(&source, &MetaBaseModel::transferPrepared);
    source.prepareTransfer();
    QTRY_COMPARE(prepared.count(), 1);
    for (MetaBaseModel *target :
         {static_cast<MetaBaseModel *>(&clients), static_cast<MetaBaseModel *>(&managers)}) {
        QSignalSpy writing(target, &MetaBaseModel::pendingDBwriteChanged);
        // Unlike in importOnce() the result must be true, because the empty targets have rows to
        // take from this file.
        QVERIFY(source.mergeContactsTo(target));
        QVERIFY(QTest::qWaitFor([&] { return writing.count() >= 2 && !target->pendingDBwrite(); },
                                10000));
    }
    source.closeImportDB();
    // The last field checks that rows without a key received one on import. Ordering by the phone
    // number fixes the sequence, as the new keys are not predictable.
    QCOMPARE(runSqlite3(globalMeta(),
                        QStringLiteral("SELECT P_Type, P_Name1, P_Phone, P_PK IS NOT NULL FROM "
                                       "PARTICIPANT ORDER BY P_Phone;")),
             QStringLiteral("CLI|Mit Schluessel|1|1\nCLI|Ohne Schluessel|2|1\n"
                            "MAN|Amt ohne Schluessel|3|1"));
    QCOMPARE(clients.rowCount(), 2);
    QCOMPARE(managers.rowCount(), 1);
}

// The rows of an imported database are read by a statement of their own; when it cannot be made
// the import must hear of it, not wait for rows that never come.
void TestMetaModels::transferThatCannotStartIsAFailure()
{
    const QString importFile = makeImportDatabase(
            QStringLiteral("unreadable.db3"),
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                           "('u1','CLI','Nie Gelesen');"));
    QVERIFY(!importFile.isEmpty());
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QVERIFY(loaded(clients));
    MetaParticipantModel source;
    setUp(source, MetaEnums::ALL, MetaEnums::IMPORT_DB);
    source.setImportFilePath(importFile);
    QSignalSpy prepared(&source, &MetaBaseModel::transferPrepared);
    // The preparation has to succeed first; the obstacle is put up afterwards, so that it hits the
    // separate statement that reads the rows.
    source.prepareTransfer();
    QTRY_COMPARE(prepared.count(), 1);
    // This thread holding another imported database makes the export's statement refuse.
    const QString other = m_dir.filePath(QStringLiteral("OtherImport.db3"));
    QVERIFY(CDatabaseFileCreator::createMetaDatabase(other));
    ConnectionManager::instance()->setImportedMetaDB(other);
    // Opening the connection in this thread is the step that makes the next statement on the
    // imported database refuse.
    QVERIFY(ConnectionManager::instance()->connectionImportedMeta().isOpen());
    QSignalSpy errors(&source, &MetaBaseModel::sqlErrorOccurred);
    QSignalSpy writing(&clients, &MetaBaseModel::pendingDBwriteChanged);
    // Both ways of handing rows over, by a list of keys and as a whole, must answer false at once.
    QVERIFY(!source.exportRecords({QStringLiteral("u1")}, &clients));
    QVERIFY(!source.mergeContactsTo(&clients));
    // Two refused calls, but one error signal in total.
    QCOMPARE(errors.count(), 1);
    ConnectionManager::instance()->closeAllByName(other);
    source.closeImportDB();
    // The target's flag was not raised at all, so nobody is left waiting for rows from this
    // import.
    QCOMPARE(writing.count(), 0);
    QVERIFY(!clients.pendingDBwrite());
    QCOMPARE(runSqlite3(globalMeta(), QStringLiteral("SELECT count(*) FROM PARTICIPANT;")),
             QStringLiteral("0"));
}

// The rows of an entity file go to the target one insert each: once the target cannot start a
// write, the rows after it are not handed over, each to be refused and told again.
void TestMetaModels::entityFileRowsStopAtAWriteThatCannotStart()
{
    const QString datFile = m_dir.filePath(QStringLiteral("three.dat"));
    {
        QFile dat(datFile);
        QVERIFY(dat.open(QIODevice::WriteOnly));
        QByteArray text = "[Corvane.entityfile]\n";
        // Writes three complete client records with ten properties each, named "Kunde 1" to "Kunde
        // 3". Ten is the count that raises no warning.
        for (int record = 1; record <= 3; ++record) {
            const QByteArray r = QByteArray::number(record);
            for (int index = 1; index <= 10; ++index) {
                const QByteArray i = QByteArray::number(index);
                text += r + "\\property\\" + i + "\\code=x\n" + r + "\\property\\" + i + "\\id=" + i
                        + "\n" + r + "\\property\\" + i
                        + "\\value=" + (index == 1 ? "Kunde " + r : QByteArray()) + "\n";
            }
            text += r + "\\property\\size=10\n" + r + "\\type=client\n";
        }
        dat.write(text);
    }
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QVERIFY(loaded(clients));
    MetaParticipantModel source;
    setUp(source, MetaEnums::ALL, MetaEnums::IMPORT_DAT);
    source.setImportFilePath(datFile);
    QSignalSpy prepared(&source, &MetaBaseModel::transferPrepared);
    source.prepareTransfer();
    QTRY_COMPARE(prepared.count(), 1);
    QCOMPARE(source.rowCount(), 3);
    // This thread holding another global meta database makes every global task refuse.
    const QString other = m_dir.filePath(QStringLiteral("OtherGlobal.db3"));
    QVERIFY(CDatabaseFileCreator::createMetaDatabase(other));
    // From here until the other database is closed, writes to the global one are refused, while
    // the source already holds its rows in memory.
    ConnectionManager::instance()->setGlobalMetaDbName(other);
    QVERIFY(ConnectionManager::instance()->connectionGlobalMeta().isOpen());
    QSignalSpy errors(&clients, &MetaBaseModel::sqlErrorOccurred);
    // The result is stored and the other database closed before anything is verified. A failing
    // QVERIFY returns from the test, and the connection would then stay open and block the tests
    // that follow.
    const bool merged = source.mergeContactsTo(&clients);
    ConnectionManager::instance()->closeAllByName(other);
    QVERIFY(!merged);
    // Three rows were waiting but one error is reported, so the transfer ended with the first
    // refused insert.
    QCOMPARE(errors.count(), 1);
    QVERIFY(!clients.pendingDBwrite());
    QCOMPARE(runSqlite3(globalMeta(), QStringLiteral("SELECT count(*) FROM PARTICIPANT;")),
             QStringLiteral("0"));
}

void TestMetaModels::entityFileErrorsAndWarnings_data()
{
    // "events" lists the signals in the exact order expected, and "rows" is the number of records
    // left in the model.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("rows");

    // Ten properties are the complete set: this file is announced as prepared, while 9 and 11
    // properties lead to warnings 1 and 2.
    QTest::newRow("complete") << entityFile(10)
                              << QStringList{"reset begins", "reset ends", "update", "prepared"}
                              << 1;
    // The error is told while the reset is still open; nothing is prepared.
    QTest::newRow("no header") << entityFile(10, "[Other]")
                               << QStringList{"reset begins", "error 2", "reset ends", "update"}
                               << 0;
    // A warning takes the place of the preparation; the rows are usable.
    QTest::newRow("too few properties")
            << entityFile(9) << QStringList{"reset begins", "reset ends", "update", "warning 1"}
            << 1;
    QTest::newRow("too many properties")
            << entityFile(11) << QStringList{"reset begins", "reset ends", "update", "warning 2"}
            << 1;
}

void TestMetaModels::entityFileErrorsAndWarnings()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, events);
    QFETCH(int, rows);
    const QString good = m_dir.filePath(QStringLiteral("good.dat"));
    const QString tested = m_dir.filePath(QStringLiteral("tested.dat"));
    // Writes a good file and the one under test, so that the model has rows from the first when it
    // reads the second.
    for (const auto &file :
         {std::make_pair(good, entityFile(10)), std::make_pair(tested, content)}) {
        QFile dat(file.first);
        QVERIFY(dat.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Compares the number of bytes written, as a partly written file would look like a parser
        // fault.
        QVERIFY(dat.write(file.second) == file.second.size());
    }
    MetaParticipantModel source;
    setUp(source, MetaEnums::ALL, MetaEnums::IMPORT_DAT);
    // Rows of an earlier file do not outlive a later one.
    source.setImportFilePath(good);
    source.prepareTransfer();
    // Checked without waiting: an entity file is read completely before prepareTransfer() returns.
    // The order of events below depends on that as well.
    QCOMPARE(source.rowCount(), 1);

    QStringList seen;
    // The connections are made after the first file was read, so just the events of the tested
    // file are recorded.
    connect(&source, &QAbstractItemModel::modelAboutToBeReset, this,
            [&seen] { seen << QStringLiteral("reset begins"); });
    connect(&source, &QAbstractItemModel::modelReset, this,
            [&seen] { seen << QStringLiteral("reset ends"); });
    connect(&source, &MetaBaseModel::modelUpdateRequest, this,
            [&seen] { seen << QStringLiteral("update"); });
    connect(&source, &MetaBaseModel::transferPrepared, this,
            [&seen] { seen << QStringLiteral("prepared"); });
    connect(&source, &MetaBaseModel::parserError, this,
            [&seen](int error) { seen << QStringLiteral("error %1").arg(error); });
    connect(&source, &MetaBaseModel::parserWarning, this,
            [&seen](int warning) { seen << QStringLiteral("warning %1").arg(warning); });
    source.setImportFilePath(tested);
    source.prepareTransfer();
    // Compares order and number, so an extra, missing or swapped signal fails the test.
    QCOMPARE(seen, events);
    QCOMPARE(source.rowCount(), rows);
    // The flag must be down after an error too, or the model would seem to be loading for ever.
    QVERIFY(!source.pendingModelReload());
    // With the wrong header the list is empty, and first() may not be called on an empty list.
    if (rows > 0) {
        QCOMPARE(source.records().first().metaType(), MetaEnums::CONTRACTOR);
        QCOMPARE(source.data(source.index(0), MetaParticipantModel::CompanyRole).toString(),
                 QStringLiteral("Bau F"));
    }
}

void TestMetaModels::nameUpdateResorts()
{
    sql(globalMeta(), QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
                                     "('a','CLI','Alpha'),('b','CLI','Beta');"));
    MetaParticipantModel clients;
    setUp(clients, MetaEnums::CLIENT);
    QVERIFY(loaded(clients));
    QCOMPARE(clients.keyByIndex(0), QStringLiteral("a"));
    QStringList seen;
    connect(&clients, &QAbstractItemModel::dataChanged, this,
            [&seen](const QModelIndex &from, const QModelIndex &to) {
                // The row numbers are read when the signal arrives, so they show where the row was
                // at that moment and not where it ends up.
                seen << QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row());
            });
    connect(&clients, &MetaBaseModel::modelUpdateRequest, this,
            [&seen] { seen << QStringLiteral("update"); });
    QVariantMap alpha = clients.recordbyRef(QStringLiteral("a")).toMap();
    // "Zulu" moves the row from the first place to the last, behind "Beta".
    alpha.insert(key("P_Name1"), QStringLiteral("Zulu"));
    clients.update(alpha);
    QVERIFY(writesDone(clients));
    // The change is announced for row 0, the old place, and the general update follows. The extra
    // parentheses keep the macro from splitting the list at its comma.
    QTRY_COMPARE(seen, (QStringList{"changed 0-0", "update"}));
    // The renamed row now sorts last; its type did not change, so it stays.
    QCOMPARE(clients.rowCount(), 2);
    // The key moved to row 1 together with the new name, so the whole record was sorted and not
    // just the displayed text.
    QCOMPARE(clients.keyByIndex(1), QStringLiteral("a"));
    QCOMPARE(clients.data(clients.index(1), MetaParticipantModel::CompanyRole).toString(),
             QStringLiteral("Zulu"));
}

// Supplies main() with an application object, whose event loop the waiting helpers need. The
// include after it is required because a class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(TestMetaModels)
#include "tst_metamodels.moc"
