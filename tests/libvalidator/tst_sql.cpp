/*
 * Builds SQL from scopes and data records, compares the text exactly with expected strings and
 * runs it through the sqlite3 tool against a database created once for the whole run. The named
 * scopes are shared objects that tests change by adding fields, parent links and data records, so
 * they are rebuilt before a test or data row starts. The table-driven tests get a scope, add
 * fields in a set order, build the statement and only then compare and run it. Separate tests
 * cover restriction and info text handling, column positions in a real result row, and the check
 * that a text holds a single SELECT.
 */
#include "validatortestsupport.h"

#include "libvalidator/qtsqlquery.h"
#include "libvalidator/scope.h"

#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Validator::Scope;
using namespace ValidatorTest;

// The statements of the scopes and data records, byte for byte, and run by the sqlite3 tool on
// databases of the real schema.
class TestValidatorSql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void baseStatementsExecute();
    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills a
    // table, and the second runs once per row of it.
    void mainStatements_data();
    void mainStatements();
    void dataRecordStatements_data();
    void dataRecordStatements();
    void restrictionsAndInfoExpressions();
    void dataRecordWithoutScopeKeyKeepsColumnsInStep();
    void singleSelectCheck_data();
    void singleSelectCheck();

private:
    // Kept out of the private slots section, because Qt Test would otherwise treat a slot there as
    // a test function.
    bool executes(const QString &statement);

    // Owns the directory of the databases and deletes it when the test object is destroyed, so it
    // has to live as long as the paths below are in use.
    QTemporaryDir m_dir;
    QString m_database;
    QString m_meta;
};

// A failure here makes Qt Test skip the test functions, so they can rely on both paths being set.
void TestValidatorSql::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(createSchemaDatabases(m_dir.path(), m_database, m_meta));
}

// Qt Test calls this before each data row as well as before each plain test. Without it, fields
// added by one row would stay in the shared scope, and the next row would get extra columns and
// shifted indexes.
void TestValidatorSql::init()
{
    Scope::reinitializeAllNamedScopes();
}

// Checks that SQLite accepts the statement, which covers syntax, table names and column names; the
// output is dropped. No value is passed for @INSPK, and SQLite reads an unbound parameter as NULL,
// so a statement with it still runs but its comparison matches no rows.
bool TestValidatorSql::executes(const QString &statement)
{
    bool ok = false;
    runSqlite3(m_database, statement + QLatin1Char(';'), &ok);
    return ok;
}

// Runs the statements of the scopes with only their built-in fields, before a test adds its own. A
// column name that doesn't fit the schema therefore shows up here, apart from errors in added
// fields.
void TestValidatorSql::baseStatementsExecute()
{
    const QList<Scope::NamedScopes> built = {Scope::Sections,
                                             Scope::Laterals,
                                             Scope::Nodes,
                                             Scope::SectionObservations,
                                             Scope::LateralObservations,
                                             Scope::NodeObservations,
                                             Scope::SectionObservationMedia,
                                             Scope::LateralObservationMedia,
                                             Scope::NodeObservationMedia,
                                             Scope::NodeParts,
                                             Scope::NodeEntries,
                                             Scope::SectionJobPositions};
    for (Scope::NamedScopes kind : built) {
        Scope *scope = Scope::getNamedScope(kind);
        QVERIFY(scope);
        // The null id and the random id take different paths: with a null id the statement has no
        // inspection condition, with a real one it compares a key with @INSPK.
        for (const QUuid &inspection : {QUuid(), QUuid::createUuid()}) {
            const QString statement = scope->getSqlCommandWithKtmetaTranslation(
                                                   QStringLiteral("MySqlConnection"), inspection)
                                              .second;
            QVERIFY2(executes(statement), qPrintable(statement));
        }
    }
    // These two kinds have no scope, so callers that go through the enum values must expect a null
    // pointer for them.
    QVERIFY(!Scope::getNamedScope(Scope::LateralJobPositions));
    QVERIFY(!Scope::getNamedScope(Scope::NodeJobPositions));
    // Compares pointers, so it also relies on getNamedScope returning the same object for repeated
    // calls with one kind. The order of the list counts too.
    QCOMPARE(Scope::getNamedScope(Scope::Sections)->getSubScopes(),
             (QList<Scope *>{Scope::getNamedScope(Scope::SectionObservations),
                             Scope::getNamedScope(Scope::SectionJobPositions)}));
    // The position of a name in m_fields is its column number in the result, so the order matters
    // as much as the content.
    QCOMPARE(Scope::getNamedScope(Scope::NodeParts)->m_fields,
             (QStringList{"NOP_PK", "INS_PK", "NOP_Node_FK"}));
}

// The expected texts fix the layout of a statement: built-in key columns first, then the added
// fields in the order they were requested, then any columns the builder needs itself.
void TestValidatorSql::mainStatements_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("parentLink");
    QTest::addColumn<bool>("withInspection");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("placeholders");

    // With an inspection given, its comparison comes first and the scope's own condition is put in
    // parentheses behind AND. The parentheses keep the two parts separate even if the scope's
    // condition were to contain an OR.
    QTest::newRow("sections with @INSPK")
            << int(Scope::Sections) << QStringList{"OBJ_Key"} << QString() << true
            << R"(SELECT "SECTION"."OBJ_PK","SECINSP"."INS_PK","SECTION"."OBJ_Key" FROM SECTION JOIN SECINSP ON "SECTION"."OBJ_PK" = "SECINSP"."INS_Section_FK" WHERE "SECINSP"."INS_PK" = @INSPK AND (NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECTION"."OBJ_Deleted" IS NULL AND "SECINSP"."INS_Deleted" IS NULL) ORDER BY "SECTION"."OBJ_SortOrder")"
            << QStringList();
    // Both fields go through the same reference column, spelled once in lower case. They must
    // share the alias J0, so the reference is matched without regard to case and NODE is joined
    // only once.
    QTest::newRow("shared join J0")
            << int(Scope::Nodes) << QStringList{"OBJ_Node_REF.OBJ_Key", "obj_node_ref.OBJ_Type"}
            << QString() << false
            << R"(SELECT "NODE"."OBJ_PK","NODINSP"."INS_PK",J0.OBJ_Key,J0.OBJ_Type FROM NODE JOIN NODINSP ON "NODE"."OBJ_PK" = "NODINSP"."INS_Node_FK" LEFT JOIN NODE AS J0 ON "NODE"."OBJ_Node_REF" = "J0"."OBJ_PK" WHERE "NODE"."OBJ_Deleted" IS NULL AND "NODINSP"."INS_Deleted" IS NULL ORDER BY "NODE"."OBJ_SortOrder")"
            << QStringList();
    // Aliases are numbered by first use, while the JOIN clauses are sorted by reference column.
    // OBJ_ToNode_REF is requested first and gets J0, OBJ_FromNode_REF gets J1, yet the J1 join is
    // written first because "From" sorts before "To".
    QTest::newRow("two joins in the order of their reference columns")
            << int(Scope::Sections)
            << QStringList{"OBJ_ToNode_REF.OBJ_Key", "OBJ_FromNode_REF.OBJ_Key"} << QString()
            << false
            << R"(SELECT "SECTION"."OBJ_PK","SECINSP"."INS_PK",J0.OBJ_Key,J1.OBJ_Key FROM SECTION JOIN SECINSP ON "SECTION"."OBJ_PK" = "SECINSP"."INS_Section_FK" LEFT JOIN NODE AS J1 ON "SECTION"."OBJ_FromNode_REF" = "J1"."OBJ_PK" LEFT JOIN NODE AS J0 ON "SECTION"."OBJ_ToNode_REF" = "J0"."OBJ_PK" WHERE NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECTION"."OBJ_Deleted" IS NULL AND "SECINSP"."INS_Deleted" IS NULL ORDER BY "SECTION"."OBJ_SortOrder")"
            << QStringList();
    // The reference columns of meta fields are selected too, behind the other fields.
    QTest::newRow("meta placeholders")
            << int(Scope::Sections)
            << QStringList{"INS_Camera_REF.EQ_Name", "INS_Operator_REF.OP_Name1", "INS_Camera_REF"}
            << QString() << false
            << R"(SELECT "SECTION"."OBJ_PK","SECINSP"."INS_PK",NULL AS KTMETA__01,NULL AS KTMETA__02,"SECINSP"."INS_Camera_REF","SECINSP"."INS_Operator_REF" FROM SECTION JOIN SECINSP ON "SECTION"."OBJ_PK" = "SECINSP"."INS_Section_FK" WHERE NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECTION"."OBJ_Deleted" IS NULL AND "SECINSP"."INS_Deleted" IS NULL ORDER BY "SECTION"."OBJ_SortOrder")"
            << QStringList{"KTMETA__01=KTMETA__EQUIPMENT__EQ_PK__INS_Camera_REF__EQ_Name01",
                           "KTMETA__02=KTMETA__OPERATOR__OP_PK__INS_Operator_REF__OP_Name102"};
    // The parent link is already a built-in column here, so it isn't selected twice. Sorting by it
    // before OBS_SortOrder keeps the rows of one parent together.
    QTest::newRow("parent link first in a sub scope's order")
            << int(Scope::SectionObservations) << QStringList{"OBS_OpCode"}
            << QStringLiteral("OBS_Inspection_FK") << true
            << R"(SELECT "SECOBS"."OBS_PK","SECOBS"."OBS_Inspection_FK","SECOBS"."OBS_OpCode" FROM SECOBS JOIN SECINSP ON "SECOBS"."OBS_Inspection_FK" = "SECINSP"."INS_PK" JOIN SECTION ON "SECINSP"."INS_Section_FK" = "SECTION"."OBJ_PK" WHERE "SECOBS"."OBS_Inspection_FK" = @INSPK AND (NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "SECOBS"."OBS_Deleted" IS NULL) ORDER BY "SECOBS"."OBS_Inspection_FK","SECOBS"."OBS_SortOrder")"
            << QStringList();
    QTest::newRow("media rows grouped by their observation")
            << int(Scope::SectionObservationMedia) << QStringList{"OMM_FileName"}
            << QStringLiteral("OMM_Observation_FK") << false
            << R"(SELECT OMM_PK,OMM_Observation_FK,OMM_FileName FROM SECOBSMM JOIN SECOBS ON "SECOBSMM"."OMM_Observation_FK" = "SECOBS"."OBS_PK" JOIN SECINSP ON "SECOBS"."OBS_Inspection_FK" = "SECINSP"."INS_PK" JOIN SECTION ON "SECINSP"."INS_Section_FK" = "SECTION"."OBJ_PK" WHERE NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "SECOBS"."OBS_Deleted" IS NULL AND "SECOBSMM"."OMM_Deleted" IS NULL ORDER BY "SECOBSMM"."OMM_Observation_FK","SECOBSMM"."OMM_SortOrder")"
            << QStringList();
    // POS_Object_REF is neither built in nor requested, so the builder appends it as the last
    // column. It also stands without a table name in ORDER BY, whereas POS_Distance has one there.
    QTest::newRow("job positions are not qualified")
            << int(Scope::SectionJobPositions) << QStringList{"POS_Distance"}
            << QStringLiteral("POS_Object_REF") << false
            << R"(SELECT POS_PK,INS_PK,POS_Distance,POS_Object_REF FROM JOBPOS JOIN SECINSP ON "JOBPOS"."POS_Inspection_REF" = "SECINSP"."INS_PK" JOIN SECTION ON "SECINSP"."INS_Section_FK" = "SECTION"."OBJ_PK" WHERE NOT "SECTION"."OBJ_Type" = 'LAT' AND "SECINSP"."INS_Deleted" IS NULL AND "JOBPOS"."POS_Deleted" IS NULL ORDER BY POS_Object_REF,"JOBPOS"."POS_Distance")"
            << QStringList();
    // $CodeSequence is no column of the schema. It is replaced by the inspection key under the
    // alias CS, which keeps its place in the column order.
    QTest::newRow("code sequence of a node inspection")
            << int(Scope::Nodes) << QStringList{"$CodeSequence"} << QString() << false
            << R"(SELECT "NODE"."OBJ_PK","NODINSP"."INS_PK","NODINSP"."INS_PK" AS CS FROM NODE JOIN NODINSP ON "NODE"."OBJ_PK" = "NODINSP"."INS_Node_FK" WHERE "NODE"."OBJ_Deleted" IS NULL AND "NODINSP"."INS_Deleted" IS NULL ORDER BY "NODE"."OBJ_SortOrder")"
            << QStringList();
}

// Adds the row's fields to the shared scope, sets the parent link and compares the pair returned
// by the builder: first the placeholder map, second the SQL text.
void TestValidatorSql::mainStatements()
{
    QFETCH(int, scope);
    QFETCH(QStringList, fields);
    QFETCH(QString, parentLink);
    QFETCH(bool, withInspection);
    QFETCH(QString, expected);
    QFETCH(QStringList, placeholders);

    Scope *named = Scope::getNamedScope(Scope::NamedScopes(scope));
    for (const QString &field : fields)
        named->getOrCreateField(field, QString());
    named->m_parentLinkField = parentLink;
    // A random id doesn't disturb the exact comparison, because the statement contains the name
    // @INSPK and not the id itself.
    const QUuid inspection = withInspection ? QUuid::createUuid() : QUuid();
    const auto command = named->getSqlCommandWithKtmetaTranslation(
            QStringLiteral("MySqlConnection"), inspection);
    QCOMPARE(command.second, expected);
    QStringList map;
    // The map is flattened to "key=value" strings so that a difference is readable in the test
    // output. The expected list has to follow the map's iteration order.
    for (auto it = command.first.constBegin(); it != command.first.constEnd(); ++it)
        map.append(it.key() + QLatin1Char('=') + it.value());
    QCOMPARE(map, placeholders);
    QVERIFY2(executes(command.second), qPrintable(command.second));
    // Built again, the statement does not repeat the parent link.
    QCOMPARE(
            named->getSqlCommandWithKtmetaTranslation(QStringLiteral("MySqlConnection"), inspection)
                    .second,
            expected);
}

void TestValidatorSql::dataRecordStatements_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("expected");

    // QString::arg puts the table name in for each %1 and the position column for %2. With SECOBS
    // and OBS_Distance the third column becomes "SECOBS"."OBS_Distance"; for nodes it is
    // "NODOBS"."OBS_Depth".
    const QString cdColumns = QStringLiteral(
            R"("%1"."OBS_PK","%1"."OBS_Inspection_FK","%1"."%2","%1"."OBS_CD_Code1","%1"."OBS_CD_Code2","%1"."OBS_SortOrder","%1"."OBS_ClockPos1","%1"."OBS_ClockPos2","%1"."OBS_C1_Value","%1"."OBS_C2_Value","%1"."OBS_Q1_Value","%1"."OBS_Q2_Value","%1"."OBS_Q3_Value","%1"."OBS_O1_Value","%1"."OBS_O2_Value","%1"."OBS_O3_Value","%1"."OBS_OpCode")");
    const QString cdTail = QStringLiteral(
            R"( FROM %1 WHERE "%1"."OBS_Deleted" IS NULL AND NOT ("%1"."OBS_CD_Code1" IS NULL OR "%1"."OBS_CD_Code1" = '') ORDER BY "%1"."OBS_Inspection_FK", "%1"."OBS_SortOrder")");
    // The keyconnect column is selected first although it isn't in the field list, and without a
    // restriction there is no WHERE clause.
    QTest::newRow("plain")
            << R"(<datarecord name="ops" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK"/>)"
            << QStringList{"OBS_OpCode"}
            << R"(SELECT "SECOBS"."OBS_Inspection_FK","SECOBS"."OBS_OpCode" FROM SECOBS)";
    // Bracketed names turn into quoted names with the table in front: [OBS_OpCode] becomes
    // "SECOBS"."OBS_OpCode". The key requested in lower case matches the existing first column and
    // adds no second one.
    QTest::newRow("plain with restriction")
            << R"(<datarecord name="ops" table="SECOBS" keyconnect="OBS_Inspection_FK" scopekey="INS_PK" restriction="[OBS_OpCode] = 'BAB'"/>)"
            << QStringList{"obs_inspection_fk", "OBS_OpCode"}
            << R"(SELECT "SECOBS"."OBS_Inspection_FK","SECOBS"."OBS_OpCode" FROM SECOBS WHERE "SECOBS"."OBS_OpCode" = 'BAB')";
    // A table name ending in ~CD switches to a fixed column list, condition and order. Neither the
    // restriction nor the requested OBS~CD_IsStart reaches the SQL.
    QTest::newRow("continuous defects of sections")
            << R"(<datarecord name="cd" table="SECOBS~CD" keyconnect="OBS_PK" scopekey="OBS_PK" restriction="ignored"/>)"
            << QStringList{"OBS~CD_IsStart"}
            << QStringLiteral("SELECT ") + cdColumns.arg("SECOBS", "OBS_Distance")
                       + cdTail.arg("SECOBS");
    QTest::newRow("continuous defects of nodes")
            << R"(<datarecord name="cd" table="NODOBS~CD" keyconnect="OBS_PK" scopekey="OBS_PK"/>)"
            << QStringList()
            << QStringLiteral("SELECT ") + cdColumns.arg("NODOBS", "OBS_Depth")
                       + cdTail.arg("NODOBS");
}

void TestValidatorSql::dataRecordStatements()
{
    QFETCH(QString, element);
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);

    Scope *scope = Scope::getNamedScope(Scope::Sections);
    scope->addXmlDataRecord(xmlElement(element));
    Scope::DataRecord *record = scope->m_dataRecords.first().data();
    // Passing the record's name sends the field to that record's list instead of the scope's own;
    // an empty name, as used further down, means the scope itself.
    for (const QString &field : fields)
        scope->getOrCreateField(field, record->m_name);
    QCOMPARE(record->createSql(), expected);
    QVERIFY2(executes(record->createSql()), qPrintable(record->createSql()));
    QCOMPARE(record->m_keyConnectIndex, 0);
    // getOrCreateField returns the index of a known field and appends an unknown one. The
    // comparison holds only if the record had already entered its scope key in the scope's fields
    // when it was added.
    QCOMPARE(record->m_scopeKeyIndex, scope->getOrCreateField(record->m_scopeKey, QString()));
}

void TestValidatorSql::restrictionsAndInfoExpressions()
{
    // Constructed directly, this scope starts without the built-in key columns that named scopes
    // have, so the first field added gets index 0.
    Scope scope(Scope::Sections);
    scope.setRestriction(QString());
    QCOMPARE(scope.m_condition, QString());
    scope.setRestriction(QStringLiteral("[SECTION].[OBJ_Key] = 'A'"));
    QCOMPARE(scope.m_condition, QStringLiteral(R"("SECTION"."OBJ_Key" = 'A')"));
    // A second restriction narrows the first instead of replacing it, and both are parenthesised
    // before being joined with AND.
    scope.setRestriction(QStringLiteral("[SECTION].[OBJ_Key] <> 'B'"));
    QCOMPARE(scope.m_condition,
             QStringLiteral(R"(("SECTION"."OBJ_Key" = 'A') AND ("SECTION"."OBJ_Key" <> 'B'))"));

    // Lookup ignores case and the first spelling is kept, so the later OBJ_Key finds index 0 and
    // m_fields still holds obj_key.
    QCOMPARE(scope.getOrCreateField(QStringLiteral("obj_key"), QString()), 0);
    QCOMPARE(scope.getOrCreateField(QStringLiteral("OBJ_Key"), QString()), 0);
    QCOMPARE(scope.m_fields, QStringList{"obj_key"});
    // An unknown data record name gives -1 and creates nothing; the field list compared below has
    // no "x" in it.
    QCOMPARE(scope.getOrCreateField(QStringLiteral("x"), QStringLiteral("missing")), -1);

    // Field names in braces are replaced by placeholder numbers, with any format after the colon
    // kept. OBJ_Key finds the existing field 0, while INS_Date is new and is appended as field 1.
    scope.setInfoExpression(QStringLiteral("Section {OBJ_Key} inspected {INS_Date:dd.MM.yyyy}"));
    QCOMPARE(scope.m_infoExpression, QStringLiteral("Section {0} inspected {1:dd.MM.yyyy}"));
    QCOMPARE(scope.m_infoFieldIndexes, (QList<qint32>{0, 1}));
    QCOMPARE(scope.m_fields, (QStringList{"obj_key", "INS_Date"}));

    Scope plain(Scope::Sections);
    plain.setInfoExpression(QStringLiteral("No placeholders"));
    QCOMPARE(plain.getRecordInfoText({}), QStringLiteral("No placeholders"));
    QCOMPARE(Scope::getNamedScope(Scope::SectionObservations)
                     ->getOrCreateField(QStringLiteral("OBS_PK"), QString()),
             0);

    // The type of the value decides how the placeholder is filled. A date follows the given
    // format, a double gets two decimals despite the date format, an integer gives the error text,
    // and an empty string leaves just the two surrounding blanks.
    const QString text = QStringLiteral("a {0:dd.MM.yyyy} b");
    QCOMPARE(Scope::putArgumentInQuery(text, QDate(2024, 2, 29), 0),
             QStringLiteral("a 29.02.2024 b"));
    QCOMPARE(Scope::putArgumentInQuery(text, 2.5, 0), QStringLiteral("a 2.50 b"));
    QCOMPARE(Scope::putArgumentInQuery(text, 0, 0), QStringLiteral("a (INVALID FORMAT) b"));
    QCOMPARE(Scope::putArgumentInQuery(text, QString(), 0), QStringLiteral("a  b"));
    // Only the placeholder with the given number is replaced, so {0} stays when argument 1 is
    // filled in. A placeholder without its closing brace is left as it is.
    QCOMPARE(Scope::putArgumentInQuery(QStringLiteral("{0}-{1}"), QStringLiteral("K"), 1),
             QStringLiteral("{0}-K"));
    QCOMPARE(Scope::putArgumentInQuery(QStringLiteral("{2"), QStringLiteral("K"), 2),
             QStringLiteral("{2"));
}

// A record without a scopekey still takes a position in the scope's field list, and the statement
// must select a column for it. Otherwise the values after it would be read one column too far
// left.
void TestValidatorSql::dataRecordWithoutScopeKeyKeepsColumnsInStep()
{
    Scope *scope = Scope::getNamedScope(Scope::Sections);
    scope->addXmlDataRecord(
            xmlElement(R"(<datarecord name="d" table="SECOBS" keyconnect="OBS_Inspection_FK"/>)"));
    const int key = scope->getOrCreateField(QStringLiteral("OBJ_Key"), QString());
    // OBJ_PK and INS_PK hold positions 0 and 1, the missing scope key holds 2, so the new field
    // gets 3.
    QCOMPARE(key, 3);
    QVERIFY(runSql(m_database,
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                   "VALUES ('s1', 'p', 'SEC', 'KEY1', 1);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type) VALUES ('i1', 's1', "
                   "'X');"));
    const QString statement =
            scope->getSqlCommandWithKtmetaTranslation(QStringLiteral("MySqlConnection"), QUuid())
                    .second;
    bool ok = false;
    const QString row = runSqlite3(m_database, statement + QLatin1Char(';'), &ok);
    QVERIFY2(ok, qPrintable(statement));
    // Four values separated by bars match positions 0 to 3. The third is empty, and KEY1 stands at
    // position 3, the index returned above.
    QCOMPARE(row, QStringLiteral("s1|i1||KEY1"));
    // The database is shared by the test functions and init resets only the scopes, so the
    // inserted rows are removed here.
    QVERIFY(runSql(m_database, "DELETE FROM SECINSP; DELETE FROM SECTION;"));
}

// Quotes and semicolons count only outside comments, and comments only outside quotes.
void TestValidatorSql::singleSelectCheck_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("single");
    QTest::newRow("plain") << "SELECT 1 FROM SECTION" << true;
    // The keyword is recognised in any case and after blanks or line breaks.
    QTest::newRow("lower case, leading blanks") << "  \n select 1" << true;
    QTest::newRow("not a select") << "DELETE FROM SECTION" << false;
    QTest::newRow("second statement") << "SELECT 1; DELETE FROM SECTION" << false;
    QTest::newRow("semicolon in a string") << "SELECT 1 WHERE OBJ_Key = ';'" << true;
    QTest::newRow("semicolon in brackets") << "SELECT [a;b] FROM SECTION" << true;
    QTest::newRow("semicolon in a line comment") << "SELECT 1 -- a; b\nFROM SECTION" << true;
    QTest::newRow("semicolon in a block comment") << "SELECT 1 /* a; b */ FROM SECTION" << true;
    // If the apostrophe in the comment opened a string, the semicolon on the next line would count
    // as part of it and the DELETE would go unnoticed.
    QTest::newRow("quote in a line comment, then a second statement")
            << "SELECT 1 -- it's\n; DELETE FROM SECTION" << false;
    QTest::newRow("quote in a block comment, then a second statement")
            << "SELECT 1 /* it's */; DELETE FROM SECTION" << false;
    // The reverse case: if the dashes inside the string started a comment, the rest of the line,
    // with its second statement, would be skipped.
    QTest::newRow("comment marks in a string") << "SELECT '--' ; DELETE FROM SECTION" << false;
    QTest::newRow("comment before the select") << "/* count */ -- all\nSELECT 1" << true;
    QTest::newRow("select only in a comment") << "-- SELECT\nDELETE FROM SECTION" << false;
    // SQLite lets an unclosed block comment run to the end of the input, so the semicolon in it
    // separates nothing.
    QTest::newRow("open block comment to the end") << "SELECT 1 /* ; DELETE" << true;
}

void TestValidatorSql::singleSelectCheck()
{
    QFETCH(QString, statement);
    QFETCH(bool, single);
    QCOMPARE(Tavrin::Validator::QtSqlQuery::isSingleSelect(statement), single);
}

// Provides a main function with a QCoreApplication, so no display is needed. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestValidatorSql)
#include "tst_sql.moc"
