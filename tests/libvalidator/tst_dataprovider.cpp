/*
 * Checks how the rows of a scope are read from SQLite into a DataProvider and how data records
 * widen them with further columns. Most tests take a named scope, add data records as XML text,
 * request fields for them and let ValidatorDataAccess::getDataProvider build the rows, which are
 * then compared by key or by column index. The named scopes are shared by the whole process, so
 * init resets them before each test. Other tests drive a bare DataProvider by hand or examine
 * QtSqlQuery itself, with its error texts, bound values and refusal to write.
 */
#include "validatortestsupport.h"

#include "libvalidator/contdefectdata.h"
#include "libvalidator/dataprovider.h"
#include "libvalidator/qtsqlquery.h"
#include "libvalidator/validatordataaccess.h"
#include "testsupport/logcapture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Validator;
using namespace ValidatorTest;

namespace {

// Observation rows: key, inspection, sort order, distance, continuous-defect code, operation
// code, first clock position.
QString observation(const char *key, const char *inspection, int sortOrder, double distance,
                    const char *code, const char *opCode, int clock = 12)
{
    // Each arg call fills the lowest numbers still open, so the chain has to follow the order of
    // the columns. The code gets its quotes before it is put in, which lets a null pointer become
    // the SQL word NULL instead of a quoted text. Keys and codes go in unchanged and must not
    // contain a quote.
    return QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, "
                          "OBS_Distance, OBS_CD_Code1, OBS_OpCode, OBS_ClockPos1) VALUES "
                          "('%1', '%2', %3, %4, %5, '%6', %7);")
            .arg(QLatin1String(key), QLatin1String(inspection))
            .arg(sortOrder)
            .arg(distance)
            .arg(code ? QStringLiteral("'%1'").arg(QLatin1String(code)) : QStringLiteral("NULL"),
                 QLatin1String(opCode))
            .arg(clock);
}

} // namespace

// The rows of a scope with its data records joined in, and the continuous-defect sequences.
class TestValidatorDataProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void continuousDefectSequences();
    void plainDataRecords();
    void repeatedKeysKeepLaterColumnsInPlace();
    void parameters_data();
    void parameters();
    void wrongColumnCount();
    void reading();
    void inspectionKeyRestrictsTheRows();
    void queryInterface();

private:
    // Looks a row up by its key and returns its values by field name.
    QVariantMap rowOf(const DataProvider &provider, const QString &key) const;

    QTemporaryDir m_dir;
    QString m_database;
    QString m_meta;
    QSqlDatabase m_connection;
};

// Builds the rows once for all tests; they only read them, so the counts and distances below hold
// in any test order.
void TestValidatorDataProvider::initTestCase()
{
    QVERIFY(createSchemaDatabases(m_dir.path(), m_database, m_meta));
    // All three inspections belong to one section, so the section scope yields three rows for it.
    // i3 gets no observation and shows what a row looks like when a data record finds nothing.
    QString rows = QStringLiteral(
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1', 'p', 'SEC', 'S1', 1);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type) VALUES ('i1', 's1', 'X'), "
            "('i2', 's1', 'X'), ('i3', 's1', 'X');");
    // i1: one defect over four observations and an observation without a code.
    rows += observation("o1", "i1", 1, 10, "A1", "BAB", 3)
            + observation("o2", "i1", 2, 12, "M1", "BAB", 3)
            + observation("o3", "i1", 3, 15, "M1", "BBA", 3)
            + observation("o4", "i1", 4, 20, "B1", "BBA", 3)
            + observation("o5", "i1", 5, 22, nullptr, "BCA");
    // i2: two defects, the second without an end, and an end that matches no start.
    rows += observation("p1", "i2", 1, 5, "A1", "BAB") + observation("p2", "i2", 2, 7, "A2", "BAB")
            + observation("p3", "i2", 3, 8, "B1", "BAB")
            + observation("p4", "i2", 4, 9, "M2", "BAB")
            + observation("p5", "i2", 5, 9.5, "B7", "BAB");
    // The distances give each defect its own figures: in i1 the defect runs from 10 to 20, in i2
    // the first runs from 5 to 8 and the second starts at 7 with its last change at 9.
    QVERIFY(runSql(m_database, rows));
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("provider"));
    m_connection.setDatabaseName(m_database);
    QVERIFY(m_connection.open());
}

void TestValidatorDataProvider::init()
{
    // A named scope keeps the data records and fields added to it. Without the reset, a test would
    // find the columns of an earlier one in its rows, and the checked column positions would
    // shift. QtTest calls this before each data row as well.
    Scope::reinitializeAllNamedScopes();
}

void TestValidatorDataProvider::cleanupTestCase()
{
    m_connection.close();
    // The handle is emptied first, because a connection is removed cleanly only when nothing
    // refers to it.
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("provider"));
}

// The first column holds the key of the scope's own table. When a field name occurs twice, the map
// keeps the value of the later column, so tests with repeated names compare by index instead. An
// unknown key gives an empty map.
QVariantMap TestValidatorDataProvider::rowOf(const DataProvider &provider, const QString &key) const
{
    for (const DataProvider::Row &row : provider.m_rows) {
        if (row.value(0).toString() == key) {
            QVariantMap values;
            for (int i = 0; i < provider.m_fieldNames.size(); ++i)
                values.insert(provider.m_fieldNames.at(i), row.value(i));
            return values;
        }
    }
    return {};
}

// The code's letter gives the role of an observation and its digit ties the observations of one
// defect together: A1 starts defect 1, M1 continues it, B1 ends it. The computed columns are
// checked for a closed defect, an open one and an end without a start.
void TestValidatorDataProvider::continuousDefectSequences()
{
    Scope *scope = Scope::getNamedScope(Scope::SectionObservations);
    // The table name with "~CD" selects the computed columns instead of plain ones. The parameters
    // are written with stray blanks and mixed case, so the whole path from the XML to the rows has
    // to cope with them.
    scope->addXmlDataRecord(xmlElement(
            R"(<datarecord name="cd" table="SECOBS~CD" keyconnect="OBS_PK" scopekey="OBS_PK" parameters=" start = A ; END=B;CHANGE=M"/>)"));
    const QStringList properties{
            "OBS~CD_SequenceNumber", "obs~cd_distanceincd", "OBS~CD_Length",
            "OBS~CD_StartDistance",  "OBS~CD_EndDistance",  "OBS~CD_HasEnd",
            "OBS~CD_IsInSequence",   "OBS~CD_IsAnyChange",  "OBS~CD_IsInvalid"};
    // Requested fields become columns in the order of these calls, after the key column of the
    // record. One name is in lower case: it must be matched all the same and keep its spelling in
    // the field names.
    for (const QString &property : properties)
        scope->getOrCreateField(property, QStringLiteral("cd"));
    QtSqlQuery query(m_connection);
    ValidatorDataAccess access;
    const auto provider = access.getDataProvider(&query, query.getConnectionName(), scope, QUuid());
    QVERIFY(!provider->m_errorOccurred);
    // Read after the rows are built. The scope's own two columns take positions 0 and 1, so the
    // record begins at 2.
    QCOMPARE(scope->getDataRecordOrNull(QStringLiteral("cd"))->m_firstColumn, 2);
    QCOMPARE(provider->m_fieldNames.mid(2, 3),
             (QStringList{"OBS_PK", "OBS~CD_SequenceNumber", "obs~cd_distanceincd"}));

    // A failed check leaves only this lambda, so the calls after it still run and report their own
    // keys.
    const auto check = [&](const char *key, int sequence, const QVariant &inDefect,
                           const QVariant &length, const QVariant &end, bool change) {
        // An empty map means that the key was not among the rows; without this test the checks
        // below would compare nothing but missing values.
        const QVariantMap row = rowOf(*provider, QLatin1String(key));
        QVERIFY2(!row.isEmpty(), key);
        QCOMPARE(row.value("OBS~CD_SequenceNumber").toInt(), sequence);
        QCOMPARE(row.value("obs~cd_distanceincd"), inDefect);
        QCOMPARE(row.value("OBS~CD_Length"), length);
        QCOMPARE(row.value("OBS~CD_EndDistance"), end);
        QCOMPARE(row.value("OBS~CD_IsAnyChange").toBool(), change);
        // OBS_PK is the key column of the scope and of the record too. The map holds the later
        // one, which stays null even where the record has values.
        QCOMPARE(row.value("OBS_PK").isNull(), true);
    };
    // The four observations of the defect, each on its own row.
    check("o1", 1, 0.0, 10.0, 20.0, false);
    // o2 lies at 12 and the defect starts at 10, so it is 2 into the defect. Length 20 - 10 = 10
    // and end 20 are on every row of the defect, also on those before the end.
    check("o2", 1, 2.0, 10.0, 20.0, false);
    // Here the operation code turns from BAB to BBA. The code M1 alone is not a change: o2 has it
    // too, with the values of o1, and is not marked.
    check("o3", 1, 5.0, 10.0, 20.0, true);
    check("o4", 1, 10.0, 10.0, 20.0, false);
    QVERIFY(rowOf(*provider, "o1").value("OBS~CD_IsInSequence").toBool());
    // No code: no row of the record, empty columns.
    QVERIFY(!rowOf(*provider, "o5").value("OBS~CD_SequenceNumber").isValid());
    // i2: numbered from 1 again; the open defect has no end and its change gives the length.
    check("p1", 1, 0.0, 3.0, 8.0, false);
    // The end at 8 less the start at 5 gives 3, both as the position of p3 and as the length on p1
    // and p3.
    check("p3", 1, 3.0, 3.0, 8.0, false);
    // Defect 2 starts at 7 and its last change lies at 9, so the length is 9 - 7 = 2, while the
    // end distance stays missing.
    check("p2", 2, 0.0, 2.0, QVariant(), false);
    check("p4", 2, 2.0, 2.0, QVariant(), false);
    QVERIFY(!rowOf(*provider, "p2").value("OBS~CD_HasEnd").toBool());
    // B7 ends a defect that never started: the row has the record's columns with sequence number 0
    // and no distances, and it is neither in a sequence nor marked invalid.
    check("p5", 0, QVariant(), QVariant(), QVariant(), false);
    QVERIFY(!rowOf(*provider, "p5").value("OBS~CD_IsInSequence").toBool());
    QVERIFY(!rowOf(*provider, "p5").value("OBS~CD_IsInvalid").toBool());
}

// Tests the layout of the columns when one data record matches nothing.
void TestValidatorDataProvider::plainDataRecords()
{
    // The first data record (by name) finds no rows, the second joins the codes of the
    // inspection; every row keeps the same width.
    Scope *scope = Scope::getNamedScope(Scope::Sections);
    // b is added before a, yet a's columns come first in the field names below, so the order of
    // adding does not decide the layout.
    scope->addXmlDataRecord(xmlElement(
            R"(<datarecord name="b" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK" restriction="[OBS_OpCode] = 'BCA'"/>)"));
    scope->addXmlDataRecord(xmlElement(
            R"(<datarecord name="a" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK" restriction="[OBS_OpCode] = 'NONE'"/>)"));
    // Each record brings its key column and then its requested fields: a takes positions 2 and 3,
    // b takes 4 to 6. A record without rows still takes its places, otherwise b would slide to 2.
    scope->getOrCreateField(QStringLiteral("OBS_OpCode"), QStringLiteral("a"));
    scope->getOrCreateField(QStringLiteral("OBS_OpCode"), QStringLiteral("b"));
    scope->getOrCreateField(QStringLiteral("OBS_Distance"), QStringLiteral("b"));
    QtSqlQuery query(m_connection);
    ValidatorDataAccess access;
    const auto provider = access.getDataProvider(&query, query.getConnectionName(), scope, QUuid());
    QVERIFY(!provider->m_errorOccurred);
    QCOMPARE(provider->m_fieldNames,
             (QStringList{"OBJ_PK", "INS_PK", "OBS_Inspection_FK", "OBS_OpCode",
                          "OBS_Inspection_FK", "OBS_OpCode", "OBS_Distance"}));
    QCOMPARE(scope->getDataRecordOrNull(QStringLiteral("a"))->m_firstColumn, 2);
    QCOMPARE(scope->getDataRecordOrNull(QStringLiteral("b"))->m_firstColumn, 4);
    // One row for each inspection, i2 and i3 included, though neither has an observation with the
    // code BCA.
    QCOMPARE(provider->m_rows.size(), 3);
    for (const DataProvider::Row &row : provider->m_rows) {
        QCOMPARE(row.size(), 7);
        // Column 1 is INS_PK, columns 5 and 6 are the code and distance of b. Only i1 matches,
        // through o5 at distance 22; in the other rows both columns are empty and read as an empty
        // text and 0.
        const bool joined = row.at(1).toString() == QLatin1String("i1");
        QCOMPARE(row.at(5).toString(), joined ? QStringLiteral("BCA") : QString());
        QCOMPARE(row.at(6).toDouble(), joined ? 22.0 : 0.0);
    }
}

// A data record with several rows for one inspection gives that inspection's row one set of its
// columns; the next data record's columns stay where its fields point.
void TestValidatorDataProvider::repeatedKeysKeepLaterColumnsInPlace()
{
    Scope *scope = Scope::getNamedScope(Scope::Sections);
    // Without a restriction, a finds five observations for i1 and five for i2. If each of them
    // added its two columns, the row of i1 would hold 2 + 5 * 2 + 2 = 14 values instead of 6, and
    // the columns of b would be read from the wrong places.
    scope->addXmlDataRecord(xmlElement(
            R"(<datarecord name="a" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK"/>)"));
    scope->addXmlDataRecord(xmlElement(
            R"(<datarecord name="b" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK" restriction="[OBS_OpCode] = 'BCA'"/>)"));
    scope->getOrCreateField(QStringLiteral("OBS_PK"), QStringLiteral("a"));
    // The returned index counts from the first column of the record, where the key column is 0.
    // Added to m_firstColumn it gives the position in the row, here 4 + 1 = 5.
    const int code = scope->getOrCreateField(QStringLiteral("OBS_OpCode"), QStringLiteral("b"));
    QtSqlQuery query(m_connection);
    ValidatorDataAccess access;
    const auto provider = access.getDataProvider(&query, query.getConnectionName(), scope, QUuid());
    QVERIFY(!provider->m_errorOccurred);
    const int first = scope->getDataRecordOrNull(QStringLiteral("b"))->m_firstColumn;
    QCOMPARE(provider->m_fieldNames.at(first + code), QStringLiteral("OBS_OpCode"));
    for (const DataProvider::Row &row : provider->m_rows) {
        // Every row must be exactly as wide as the list of field names, whether its inspection has
        // five observations or none.
        QCOMPARE(row.size(), provider->m_fieldNames.size());
        const QString inspection = row.at(1).toString();
        QCOMPARE(row.at(first + code).toString(),
                 inspection == QLatin1String("i1") ? QStringLiteral("BCA") : QString());
        // Column 3 is a's OBS_PK. Which of the observations supplies it is left open; it must be
        // filled for i1 and i2 and empty for i3.
        QCOMPARE(row.at(3).toString().isEmpty(), inspection == QLatin1String("i3"));
    }
}

void TestValidatorDataProvider::parameters_data()
{
    // Each row gives a parameter text, the name to look up in it and the value expected back.
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Blanks around names and values are dropped, and "start" is found under START.
    QTest::newRow("blanks and case") << " start = A ; END=B;CHANGE=M"
                                     << "START"
                                     << "A";
    QTest::newRow("change") << " start = A ; END=B;CHANGE=M"
                            << "CHANGE"
                            << "M";
    // When a name is given twice, the first value counts.
    QTest::newRow("first of two") << "END=B;END=C"
                                  << "END"
                                  << "B";
    // A missing name gives this marker and not an empty text.
    QTest::newRow("missing") << "START=A"
                             << "END"
                             << "#UNSPECIFIED";
    // SEQUENCESTART is the exception: it falls back to 1, both when it is missing and when its
    // value is not a number, as in the next row.
    QTest::newRow("sequence start missing") << "START=A"
                                            << "SEQUENCESTART"
                                            << "1";
    QTest::newRow("sequence start no number") << "SEQUENCESTART=x"
                                              << "SEQUENCESTART"
                                              << "1";
    QTest::newRow("sequence start") << "SEQUENCESTART=5"
                                    << "SEQUENCESTART"
                                    << "5";
}

void TestValidatorDataProvider::parameters()
{
    QFETCH(QString, parameters);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The lookup needs neither rows nor a query, so a temporary provider is enough.
    QCOMPARE(DataProvider().appendDataRecordCdGetParameter(parameters, name), expected);
}

// Feeds the continuous-defect step a statement with one column too few and expects an error with
// the provider's columns unchanged.
void TestValidatorDataProvider::wrongColumnCount()
{
    LogCapture log;
    Scope *scope = Scope::getNamedScope(Scope::SectionObservations);
    scope->addXmlDataRecord(xmlElement(
            R"(<datarecord name="cd" table="SECOBS~CD" keyconnect="OBS_PK" scopekey="OBS_PK"/>)"));
    Scope::DataRecord *record = scope->getDataRecordOrNull(QStringLiteral("cd"));
    QString statement = record->createSqlCd();
    // Cuts one column out of the generated statement. The replacement does nothing if the
    // generated spelling changes; the full statement would then run without an error and the check
    // of m_errorOccurred below would fail.
    statement.replace(QStringLiteral(",\"SECOBS\".\"OBS_OpCode\""), QString());
    QtSqlQuery query(m_connection);
    DataProvider provider;
    query.prepare(QStringLiteral("SELECT \"SECOBS\".\"OBS_PK\" FROM SECOBS"));
    // The provider needs rows with OBS_PK as their key before a record can be appended to them.
    provider.fromSqlQuery(&query, 0, {});
    const int width = provider.m_fieldNames.size();
    // The same query object is prepared again, so the first result must have been read into the
    // provider by now.
    query.prepare(statement);
    provider.appendDataRecordCd(&query, record);
    QVERIFY(provider.m_errorOccurred);
    // Exactly one line: the error is reported for the statement and not once for each row.
    QCOMPARE(log.linesContaining(
                        QStringLiteral("appendDataRecordCd: Query should returns 17 fields!."))
                     .size(),
             1);
    // No field name may be added on failure, or the names would no longer match the width of the
    // rows.
    QCOMPARE(provider.m_fieldNames.size(), width);
}

// Walks the read position by hand: each read moves to one row and returns false when there is none
// left.
void TestValidatorDataProvider::reading()
{
    DataProvider provider;
    QVERIFY(!provider.read());
    // Rows are set directly and the index is put to the start, whatever the failed read on the
    // empty provider left there.
    provider.m_rows = {{1}, {2}};
    provider.m_readIndex = 0;
    QVERIFY(provider.read());
    QCOMPARE(provider.m_currentRow->first(), QVariant(1));
    QVERIFY(provider.read());
    QVERIFY(!provider.read());
    // m_currentRow refers to a row of m_rows, so both must be cleared together, or the pointer
    // would outlive its row.
    provider.dispose();
    QCOMPARE(provider.m_readIndex, 0);
    QVERIFY(!provider.m_currentRow);
    QVERIFY(provider.m_rows.isEmpty());
}

// A run for one inspection binds its key into the statements of the scopes: only that
// inspection's rows come back, and the statement does not fail.
void TestValidatorDataProvider::inspectionKeyRestrictsTheRows()
{
    // This test has a database of its own, because the inspection is passed as a QUuid and the
    // short keys of the shared rows, such as i1, cannot be written as one.
    QTemporaryDir dir;
    QString database;
    QString meta;
    QVERIFY(createSchemaDatabases(dir.path(), database, meta));
    const QUuid first(QStringLiteral("7a1e0c52-3b4d-4e6f-8a9b-000000000001"));
    const QUuid second(QStringLiteral("7a1e0c52-3b4d-4e6f-8a9b-000000000002"));
    // Stored without braces, while QUuid::toString adds them by default; the comparison in SQL is
    // between texts, so both sides must have the same form.
    const QString firstKey = first.toString(QUuid::WithoutBraces);
    const QString secondKey = second.toString(QUuid::WithoutBraces);
    // Each section has one inspection. The first has one observation and the second has two, so
    // rows of the wrong inspection change the keys that come back.
    QVERIFY(runSql(database,
                   QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                                  "OBJ_Key, OBJ_SortOrder) VALUES ('s1', 'p', 'SEC', 'S1', 1), "
                                  "('s2', 'p', 'SEC', 'S2', 2);"
                                  "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type) VALUES "
                                  "('%1', 's1', 'X'), ('%2', 's2', 'X');")
                                   .arg(firstKey, secondKey)
                           + observation("o1", qPrintable(firstKey), 1, 1, nullptr, "BAB")
                           + observation("o2", qPrintable(secondKey), 1, 2, nullptr, "BCA")
                           + observation("o3", qPrintable(secondKey), 2, 3, nullptr, "BCD")));
    QSqlDatabase connection =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspection"));
    connection.setDatabaseName(database);
    QVERIFY(connection.open());
    {
        // The queries live inside this block, so they are gone when the connection is removed.
        const struct
        {
            Scope::NamedScopes scope;
            QUuid inspection;
            QStringList keys;
        } cases[] = {
                {Scope::Sections, first, {QStringLiteral("s1")}},
                {Scope::Sections, second, {QStringLiteral("s2")}},
                {Scope::SectionObservations, first, {QStringLiteral("o1")}},
                {Scope::SectionObservations, second, {QStringLiteral("o2"), QStringLiteral("o3")}}};
        for (const auto &c : cases) {
            // init runs once for the whole test function, so each pass resets the scopes itself.
            Scope::reinitializeAllNamedScopes();
            QtSqlQuery query(connection);
            ValidatorDataAccess access;
            const auto provider = access.getDataProvider(
                    &query, query.getConnectionName(), Scope::getNamedScope(c.scope), c.inspection);
            // A parameter that does not fit its statement would show up here, with the text of the
            // database error.
            QVERIFY2(!provider->m_errorOccurred, qPrintable(query.getLastErrorText()));
            QStringList keys;
            for (const DataProvider::Row &row : provider->m_rows)
                keys.append(row.value(0).toString());
            // The order counts as well: o2 comes before o3 by its sort order.
            QCOMPARE(keys, c.keys);
        }
        // The statement of a data record that follows has no inspection parameter.
        Scope::reinitializeAllNamedScopes();
        Scope *scope = Scope::getNamedScope(Scope::Sections);
        scope->addXmlDataRecord(xmlElement(
                R"(<datarecord name="d" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK"/>)"));
        scope->getOrCreateField(QStringLiteral("OBS_OpCode"), QStringLiteral("d"));
        QtSqlQuery query(connection);
        ValidatorDataAccess access;
        // One query object serves the scope's statement, with the inspection bound, and then the
        // record's. A value left over from the first would not fit the parameter count of the
        // second, and the run would fail.
        const auto provider =
                access.getDataProvider(&query, query.getConnectionName(), scope, second);
        QVERIFY2(!provider->m_errorOccurred, qPrintable(query.getLastErrorText()));
        QCOMPARE(provider->m_rows.size(), 1);
        QCOMPARE(provider->m_rows.first().value(0).toString(), QStringLiteral("s2"));
        // Column 2 is the record's key and column 3 its code. The inspection has BCA and BCD, and
        // the row takes the code of the first.
        QCOMPARE(provider->m_rows.first().value(3).toString(), QStringLiteral("BCA"));
    }
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("inspection"));
}

void TestValidatorDataProvider::queryInterface()
{
    // A connection named like the server's still works in the SQLite dialect.
    {
        QSqlDatabase named = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QStringLiteral("SqlConnection"));
        named.setDatabaseName(m_database);
        QVERIFY(named.open());
        QtSqlQuery query(named);
        QVERIFY(query.isOpen());
        // The name handed on is not the name the connection was opened with. It is this value that
        // the callers above pass to getDataProvider.
        QCOMPARE(query.getConnectionName(), QStringLiteral("MySqlConnection"));

        const QString failing = QStringLiteral("SELECT OBS_PK FROM NO_SUCH_TABLE");
        QVERIFY(!query.exec(failing));
        // The text is put together from the database message, the driver message, the error code
        // and the statement, so a log line alone shows which query failed.
        QCOMPARE(query.getLastErrorText(),
                 QStringLiteral("no such table: NO_SUCH_TABLE Unable to execute statement code: 1 "
                                "for query: ")
                         + failing);

        // Named input values, in both placeholder forms the statements use.
        for (const QString &placeholder : {QStringLiteral(":INSPK"), QStringLiteral("@INSPK")}) {
            // The sort order above 3 leaves o4 and o5 of the five observations of i1, so both the
            // bound key and the literal condition have to work.
            query.prepare(QStringLiteral("SELECT OBS_PK FROM SECOBS WHERE OBS_Inspection_FK = %1 "
                                         "AND OBS_SortOrder > 3 ORDER BY OBS_SortOrder")
                                  .arg(placeholder));
            // The name is bound with its prefix, in the same form as in the statement.
            query.bindValue(placeholder, QStringLiteral("i1"));
            QVERIFY2(query.exec(), qPrintable(query.getLastErrorText()));
            QStringList keys;
            while (query.next())
                keys.append(query.record().value(0).toString());
            // Releases the result, since an unfinished SELECT keeps its read lock in SQLite.
            query.finish();
            QCOMPARE(keys, (QStringList{QStringLiteral("o4"), QStringLiteral("o5")}));
        }

        // Nothing but a read reaches the database.
        QVERIFY(!query.exec(QStringLiteral("DELETE FROM SECOBS")));
        // A refused statement still leaves an error text that names it.
        QVERIFY(query.getLastErrorText().endsWith(QStringLiteral("for query: DELETE FROM SECOBS")));
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM SECOBS")));
        QVERIFY(query.next());
        // The five observations of i1 and the five of i2 are all still there; the false result of
        // exec alone would not prove that.
        QCOMPARE(query.record().value(0).toInt(), 10);
        query.finish();
    }
    // The handle and the query ended with the block above, so the connection is no longer in use.
    QSqlDatabase::removeDatabase(QStringLiteral("SqlConnection"));

    // A database that does not open: the query says so and hands on the connection's error.
    {
        QSqlDatabase closed =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
        // SQLite can create a missing file but not the folders above it, so the open fails.
        closed.setDatabaseName(m_dir.path() + QStringLiteral("/no/such/folder/x.db3"));
        QVERIFY(!closed.open());
        QtSqlQuery query(closed);
        QVERIFY(!query.isOpen());
        // Checked before the comparison, because two empty texts would be equal too.
        QVERIFY(!query.getDatabaseLastErrorText().isEmpty());
        // This text belongs to the connection and differs from getLastErrorText, which speaks of
        // the last statement; none has run here.
        QCOMPARE(query.getDatabaseLastErrorText(), closed.lastError().text());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("closed"));
}

QTEST_GUILESS_MAIN(TestValidatorDataProvider)
#include "tst_dataprovider.moc"
