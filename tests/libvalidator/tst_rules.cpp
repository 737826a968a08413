/*
 * Applies rules written as XML snippets to records made by hand and checks which records fail and
 * what enters the results. Fixture hangs an observations scope under a sections scope and ties it
 * to a reader and a data access; rule parses a snippet into that scope, records wraps rows of
 * values, and proceedWithRules walks them. The failures then stand in access.m_results, where
 * failedRecords finds them. A field gets its column when it is first named, so the rules have to
 * be added before the rows are laid out. The comparison tests skip the walk and call evaluate on a
 * single check, and resultLookUps fills a results object by hand.
 */
#include "validatortestsupport.h"

#include "libvalidator/rule.h"
#include "libvalidator/validatordataaccess.h"
#include "libvalidator/validatorxmlreader.h"
#include "testsupport/logcapture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Validator;
using namespace ValidatorTest;

namespace {

// A sub scope of observations under a sections scope, reporting into a data access's results.
struct Fixture
{
    // The order of the two keys fixes the columns: 0 holds the record's own key and 1 the key of
    // its inspection, under which failures are grouped. Rows built in the tests rely on these
    // positions.
    Fixture()
    {
        parent.addSubScope(&scope);
        scope.addRecordKey(QStringLiteral("OBS_PK"));
        scope.addRecordKey(QStringLiteral("OBS_Inspection_FK"));
        scope.m_reader = &reader;
    }

    Rule &rule(const QString &xml)
    {
        scope.addXmlRule(xmlElement(xml));
        // The scope holds its rules through pointers, so the reference stays valid while further
        // rules are added. Tests make use of this and keep several rules, or checks inside them,
        // at the same time.
        return *scope.m_rules.last();
    }

    // Records of the fields OBS_PK, OBS_Inspection_FK and the ones the rules added.
    QList<Record> records(QVector<QVector<QVariant>> &rows)
    {
        // A record holds pointers to the values in rows, not copies. The rows must outlive the
        // records and must not be resized in between, and a value replaced during the walk shows
        // in the row.
        QList<Record> result;
        for (QVector<QVariant> &row : rows) {
            Record record;
            for (QVariant &value : row)
                record.append(&value);
            result.append(record);
        }
        return result;
    }

    QStringList failedRecords() const
    {
        QStringList keys;
        // Joins each failure to its sub object by key, so the result follows the order in which
        // the failures were added. What comes back is the info text, hence the scope needs an info
        // expression that names the record.
        for (const Failures &failure : access.m_results.m_failures) {
            for (const SubObjects &sub : access.m_results.m_subObjects) {
                if (sub.key == failure.subKey)
                    keys.append(sub.infoText);
            }
        }
        return keys;
    }

    ValidatorDataAccess access;
    ValidatorXmlReader reader{&access};
    Scope parent{Scope::Sections};
    Scope scope{Scope::SectionObservations};
};

} // namespace

// Each comparison with the edge cases that matter, and the rules around the checks.
class TestValidatorRules : public QObject
{
    Q_OBJECT

private slots:
    void comparisons_data();
    void comparisons();
    void fileExists();
    void ruleElement();
    void ruleOperators_data();
    void ruleOperators();
    void bitFlagNumbers();
    void failuresAndMainObjects();
    void topScopeRecords();
    void scopeVariablesInComparisons();
    void resultLookUps();
    void ruleVariablesFollowTheRecordsTheRuleAppliesTo();
};

void TestValidatorRules::comparisons_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QList<bool>>("expected");

    // This null still carries the type of a text, as a NULL from a text column would, whereas a
    // default QVariant has no type at all.
    const QVariant nullText(QVariant::String);
    const auto row = [](const char *name, const char *check, const QVariantList &values,
                        const QList<bool> &expected) {
        QTest::newRow(name) << QString::fromUtf8(check) << values << expected;
    };
    row("CONTAINS is a substring test", R"(<check field="A" compare="CONTAINS" value="BC"/>)",
        {"ABC", "BCA", "XBCY", "B C", "bc"}, {true, true, true, false, true});
    row("CONTAINS with case",
        R"(<check field="A" compare="CONTAINS" value="BC" casesensitive="true"/>)",
        {"xbcx", "XBCX"}, {false, true});
    row("CONTAINS any listed item", R"(<check field="A" compare="CONTAINS" value="BC,XY"/>)",
        {"aXYb", "ab"}, {true, false});
    row("ENDSWITH", R"(<check field="A" compare="ENDSWITH" value="BC"/>)",
        {"ABC", "BCA", "", nullText}, {true, false, false, false});
    row("STARTSWITH with a list", R"(<check field="A" compare="STARTSWITH" value="A,B"/>)",
        {"Bx", "Cx"}, {true, false});
    row("ENDSWITH on numbers matches every value",
        R"(<check field="A" compare="ENDSWITH" value="7"/>)", {12, 17}, {true, true});
    // A check settles on comparing numbers or texts with the first value it sees, and the same
    // check is used for a whole row, so the order of the values matters here. After the number 5,
    // the text "5" is read as a number and matches.
    row("EQUALS numeric once tested with a number",
        R"(<check field="A" compare="EQUALS" value="5"/>)", {5, 6, QStringLiteral("5")},
        {true, false, true});
    // Starting with a text, the check compares texts: the number 5 becomes "5" and matches, while
    // "5.0" does not, though it is the same number.
    row("EQUALS textual once tested with a text",
        R"(<check field="A" compare="EQUALS" value="5"/>)",
        {QStringLiteral("5"), 5, QStringLiteral("5.0")}, {true, true, false});
    row("EQUALS ignores case by default", R"(<check field="A" compare="EQUALS" value="abc"/>)",
        {"ABC"}, {true});
    row("EQUALS without a value matches every valid value",
        R"(<check field="A" compare="EQUALS"/>)", {"x", 3, nullText}, {true, true, false});
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it would be rounded to
    // 16777216. The first value would then match as well.
    row("integers above 2^24 compare exactly",
        R"(<check field="A" compare="EQUALS" value="16777217"/>)",
        {qlonglong(16777216), qlonglong(16777217), qlonglong(16777218)}, {false, true, false});
    // 9007199254740993 is 2^53 + 1 and a double rounds it down by one. If the bound alone went
    // through a double, the equal first value would count as greater.
    row("large integers order exactly",
        R"(<check field="A" compare="&gt;" value="9007199254740993"/>)",
        {qlonglong(9007199254740993LL), qlonglong(9007199254740994LL)}, {false, true});
    row("NOT matches a NULL value", R"(<check field="A" compare="NOT" value="X"/>)",
        {nullText, "X", "Y"}, {true, false, true});
    // A text that is no number counts as 0.
    row("<= on numbers", R"(<check field="A" compare="&lt;=" value="2.5"/>)",
        {2.5, 2.6, QStringLiteral("abc")}, {true, false, true});
    row("RANGE without bounds", R"(<check field="A" compare="RANGE"/>)", {5, QStringLiteral("abc")},
        {true, true});
    row("RANGE reads a decimal comma", R"(<check field="A" compare="RANGE" from="1.4" to="1.6"/>)",
        {QStringLiteral("1,5"), QStringLiteral("1.7")}, {true, false});
    row("RANGE reads a text NaN as no number",
        R"(<check field="A" compare="RANGE" from="0" to="10"/>)",
        {QStringLiteral("NaN"), QStringLiteral("nan"), QStringLiteral("5")}, {false, false, true});
    // Steps count from the lower bound: 2.5 is five steps of 0.5, while 2.7 lies between two
    // steps. 10.5 and -0.5 are on the grid, but outside the bounds.
    row("RANGE with steps", R"(<check field="A" compare="RANGE" from="0" to="10" steps="0.5"/>)",
        {2.5, 2.7, 10.5, -0.5}, {true, false, false, false});
    row("LEN", R"(<check field="A" compare="LEN" from="1" to="3"/>)", {"", "abc", "abcd", nullText},
        {false, true, false, false});
    row("LEN of NULL is 0", R"(<check field="A" compare="LEN" to="3"/>)", {nullText}, {true});
    // The comparison keeps to the case although the attribute says no, so "a" is not found. Items
    // are compared whole, so "AB" matches neither of them.
    row("IN ignores the case attribute",
        R"(<check field="A" compare="IN" value="A,B" casesensitive="no"/>)", {"a", "A", "B", "AB"},
        {false, true, true, false});
    row("IN of numbers", R"(<check field="A" compare="IN" value="1,2"/>)", {2, 3}, {true, false});
    row("NOTIN", R"(<check field="A" compare="NOTIN" value="A,B"/>)", {nullText, "", "C", "A"},
        {true, true, true, false});
    // Flag names stand for bit numbers counted from 1, here 1 and 4, whose masks are 1 and 8. One
    // listed bit is enough: 8 has bit 4 and 1 has bit 1, but 2 has only bit 2. The text "1,4"
    // checked in comparisons shows that the names are replaced when the rule is read.
    row("BITON with flag names",
        R"(<check field="JOB_CONDITION" compare="BITON" value="~CLEAN,~REHAB"/>)", {8, 2, 1, 0},
        {true, false, true, false});
    // An unknown flag name becomes bit number 0, and with that the check accepts whatever the
    // column holds.
    row("BITON with a flag the column lacks",
        R"(<check field="JOB_CONDITION" compare="BITON" value="~NOPE"/>)", {0, 4}, {true, true});
    // The 3 is a bit number and not a mask. Bit 3 has the mask 4, so 4 passes, while the value 3
    // has only bits 1 and 2 set.
    row("BITON with bit numbers", R"(<check field="A" compare="BITON" value="3"/>)", {4, 3},
        {true, false});
    row("EMPTY", R"(<check field="A" compare="EMPTY"/>)", {nullText, "", "x"}, {true, true, false});
    row("negated NOTEMPTY matches NULL", R"(<check field="A" compare="NOTEMPTY" negate=" true "/>)",
        {nullText, "x"}, {true, false});
    row("a converted NaN equals no number",
        R"(<check field="A" compare="EQUALS" value="5" convert="NUMERICVALUEOF"/>)",
        {QStringLiteral("NaN"), QStringLiteral("5"), QStringLiteral("6")}, {false, true, false});
    row("a converted NaN counts as 0 in an order",
        R"(<check field="A" compare="&gt;=" value="5" convert="NUMERICVALUEOF"/>)",
        {QStringLiteral("NaN"), QStringLiteral("7")}, {false, true});
    row("YEAROF conversion",
        R"(<check field="A" compare="EQUALS" value="2020" convert=" yearof "/>)",
        {QStringLiteral("2020-05-06"), QStringLiteral("2021-05-06")}, {true, false});
}

void TestValidatorRules::comparisons()
{
    QFETCH(QString, check);
    QFETCH(QVariantList, values);
    QFETCH(QList<bool>, expected);

    // Each row gets a new fixture, as a check keeps the kind of comparison that its first value
    // gave it.
    Fixture fixture;
    Rule &rule =
            fixture.rule(QStringLiteral("<rule id=\"1\">") + check + QStringLiteral("</rule>"));
    QVERIFY(!rule.getIsValidationErrorOccured());
    Rule::CheckField &field = rule.m_checks.first();
    for (int i = 0; i < values.size(); ++i)
        QVERIFY2(field.evaluate(values.at(i)) == expected.at(i),
                 qPrintable(QStringLiteral("value %1: %2").arg(i).arg(values.at(i).toString())));
    if (check.contains(QLatin1String("~CLEAN")))
        QCOMPARE(field.m_valueText, QStringLiteral("1,4"));
}

void TestValidatorRules::fileExists()
{
    QTemporaryDir dir;
    const QString project = dir.path() + QStringLiteral("/project");
    QVERIFY(QDir().mkpath(project + QStringLiteral("/Photos/sub/folder")));
    QVERIFY(writeTextFile(project + QStringLiteral("/Photos/sub/file.jpg"), "x"));
    QVERIFY(writeTextFile(dir.path() + QStringLiteral("/outside.txt"), "x"));
    // The link itself lies inside the permitted folder and only its target outside. It is there to
    // show that the resolved path decides, not the path as written.
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/outside.txt"),
                        project + QStringLiteral("/Photos/link.txt")));

    Fixture fixture;
    fixture.reader.m_projectPath = project;
    Rule &rule = fixture.rule(
            R"(<rule id="1"><check field="A" compare="FILEEXISTS" projectsubfolder="Photos"/></rule>)");
    Rule::CheckField &field = rule.m_checks.first();
    QVERIFY(field.evaluate(QStringLiteral("sub\\file.jpg")));
    QVERIFY(field.evaluate(QStringLiteral("sub/./file.jpg")));
    // A NULL names no file, so there is nothing to miss and the check passes.
    QVERIFY(field.evaluate(QVariant(QVariant::String)));
    QVERIFY(!field.evaluate(QStringLiteral("sub\\folder")));
    QVERIFY(!field.evaluate(QStringLiteral("sub\\missing.jpg")));
    // From project/Photos two steps up lead to the temporary folder, where outside.txt does exist.
    // The check thus fails because of the place, and it has to do so with either kind of slash.
    QVERIFY(!field.evaluate(QStringLiteral("../../outside.txt")));
    QVERIFY(!field.evaluate(QStringLiteral("..\\..\\outside.txt")));
    QVERIFY(!field.evaluate(QStringLiteral("link.txt")));
    // Without a project path there is no folder to look in, so even the file accepted above now
    // fails.
    fixture.reader.m_projectPath.clear();
    QVERIFY(!field.evaluate(QStringLiteral("sub\\file.jpg")));
}

void TestValidatorRules::ruleElement()
{
    Fixture fixture;
    // An id that is no number becomes -1. Without a fail element the rule counts as an error with
    // an empty text.
    const Rule &bare = fixture.rule(R"(<rule id="x" description="d"/>)");
    QCOMPARE(bare.m_id, -1);
    QVERIFY(bare.m_isError);
    QCOMPARE(bare.m_failText, QString());
    // The first fail element decides alone. It has no level, which makes the rule a warning, and
    // the ERROR of the second one is not looked at.
    const Rule &warning =
            fixture.rule(R"(<rule id="7"><fail>text</fail><fail level="ERROR">no</fail></rule>)");
    QVERIFY(!warning.m_isError);
    QCOMPARE(warning.m_failText, QStringLiteral("text"));
    // Operator and level are read without regard to blanks and case, and an operator that is not
    // known, such as "xor", gives None. The fail element is found even though another element
    // wraps it.
    const Rule &error = fixture.rule(
            R"(<rule id="8" checkoperator=" OR " conditionoperator="xor"><x><fail level=" error ">t</fail></x></rule>)");
    QVERIFY(error.m_isError);
    QCOMPARE(error.m_checkOperator, Rule::Or);
    QCOMPARE(error.m_conditionOperator, Rule::None);
    // The condition names no field and is dropped. The two EQUALS checks fall together because "a"
    // and "A" are the same field, and the value 2 becomes an alternative to 1. NOT is another
    // comparison and stays a check of its own, which makes two.
    const Rule &merged = fixture.rule(R"(<rule id="9">
        <condition compare="EQUALS" value="1"/>
        <check field="a" compare="EQUALS" value="1"/><check field="A" compare="EQUALS" value="2"/>
        <check field="a" compare="NOT" value="3"/></rule>)");
    QCOMPARE(merged.m_conditions.size(), 0);
    QCOMPARE(merged.m_checks.size(), 2);
    QCOMPARE(merged.m_checks.first().m_orValues.size(), 1);
    QCOMPARE(merged.m_validatePropertyName, QStringLiteral("a"));
    // Unlike the operators, a comparison name is not trimmed, so the leading blank makes it
    // unknown. The error is set on the rule and on its scope as well.
    const Rule &unknown =
            fixture.rule(R"(<rule id="10"><check field="A" compare=" EQUALS"/></rule>)");
    QVERIFY(unknown.getIsValidationErrorOccured());
    QVERIFY(fixture.scope.getIsValidationErrorOccured());
    Rule orphan(nullptr, xmlElement(R"(<rule id="1"/>)"));
    QVERIFY(orphan.getIsValidationErrorOccured());
    QVERIFY(!Rule(&fixture.scope,
                  xmlElement(
                          R"(<rule id="1"><check field="$codesequence" compare="CONTAINS"/></rule>)"))
                     .m_validatePropertyName.isEmpty());
}

void TestValidatorRules::ruleOperators_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("failed");

    // Records r1 to r4 of one inspection, with the values of field A in this order.
    const QVariantList values{1, 2, 3, 2};
    QTest::newRow("repeated checks accept any of their values")
            << R"(<rule id="1"><check field="A" compare="EQUALS" value="1"/><check field="A" compare="EQUALS" value="2"/></rule>)"
            << values << QStringList{"r3"};
    QTest::newRow("and: the first failing check adds the only failure")
            << R"(<rule id="1" checkoperator="and"><check field="A" compare="&gt;" value="1"/><check field="A" compare="&lt;" value="3"/></rule>)"
            << values << QStringList{"r1", "r3"};
    QTest::newRow("or: a failure only when no check passes")
            << R"(<rule id="1" checkoperator="or"><check field="A" compare="EQUALS" value="1"/><check field="A" compare="EQUALS" value="3"/></rule>)"
            << values << QStringList{"r2", "r4"};
    // r1 breaks the check too, since 1 is not 2, but it does not meet the condition and is never
    // checked. Of the values 2, 3 and 2 that remain, only r3 fails.
    QTest::newRow("conditions filter the records")
            << R"(<rule id="1"><condition field="A" compare="&gt;" value="1"/><check field="A" compare="EQUALS" value="2"/></rule>)"
            << values << QStringList{"r3"};
    QTest::newRow("a condition on the previous record skips the first")
            << R"(<rule id="1"><condition field="A" record="prev" compare="NOTEMPTY"/><check field="A" compare="EQUALS" value="1"/></rule>)"
            << values << QStringList{"r2", "r3", "r4"};
    // A condition on the first record holds for r1 alone and one on the last for r4 alone. No
    // record of the four meets both, so the check for 9, which each of them would fail, is never
    // reached.
    QTest::newRow("conditions on first and last")
            << R"(<rule id="1"><condition field="A" record="first" compare="NOTEMPTY"/><condition field="B" record="last" compare="NOTEMPTY"/><check field="A" compare="EQUALS" value="9"/></rule>)"
            << values << QStringList();
    QTest::newRow("a condition on last only")
            << R"(<rule id="1"><condition field="A" record="last" compare="NOTEMPTY"/><check field="A" compare="EQUALS" value="9"/></rule>)"
            << values << QStringList{"r4"};
    // The values 1, 2, 3, 2 rise up to r3, then 2 is not greater than 3 and r4 fails. r1 has
    // nothing before it, so the check is skipped and the record passes.
    QTest::newRow("$prevvalue: rising values, the first record skipped")
            << R"(<rule id="1"><check field="A" compare="&gt;" value="$prevvalue"/></rule>)"
            << values << QStringList{"r4"};
    // A skipped check is not a passed one. With "or" at least one check has to pass, so r1, whose
    // only check is skipped, fails here.
    QTest::newRow("$prevvalue alone under or fails the first record")
            << R"(<rule id="1" checkoperator="or"><check field="A" compare="&gt;" value="$prevvalue"/></rule>)"
            << values << QStringList{"r1", "r4"};
    QTest::newRow("$nextvalue")
            << R"(<rule id="1"><check field="A" compare="&lt;" value="$nextvalue"/></rule>)"
            << values << QStringList{"r3"};
    // r1 and r3 look at a 2 in the record after them, while r2 looks at the 3 of r3 and fails. r4
    // has no next record and passes with its own 2; $nextvalue above differs in that it skips the
    // last record.
    QTest::newRow("a check on the next record, the last reads its own")
            << R"(<rule id="1"><check field="A" record="next" compare="EQUALS" value="2"/></rule>)"
            << values << QStringList{"r2"};
    QTest::newRow("value field of the same record")
            << R"(<rule id="1"><check field="A" compare="EQUALS" valuefield="B"/></rule>)" << values
            << QStringList{"r1", "r3"};
    QTest::newRow("a check beyond the record fails")
            << R"(<rule id="1"><check field="A" compare="EMPTY"/><check field="C" datarecord="none" compare="EMPTY"/></rule>)"
            << values << QStringList{"r1", "r2", "r3", "r4"};
    QTest::newRow("a rule without checks never fails")
            << R"(<rule id="1"><condition field="A" compare="EQUALS" value="2"/></rule>)" << values
            << QStringList();
}

void TestValidatorRules::ruleOperators()
{
    QFETCH(QString, rule);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, failed);

    Fixture fixture;
    // The info text of a record becomes its first key, r1 to r4, which is what the expected lists
    // are written in.
    fixture.scope.setInfoExpression(QStringLiteral("{OBS_PK}"));
    fixture.rule(rule);
    // Returns the column of the field and adds one if the rule did not name it. Both calls come
    // before the rows are made, because the rows take their width from m_fields.
    const int a = fixture.scope.getOrCreateField(QStringLiteral("A"), QString());
    const int b = fixture.scope.getOrCreateField(QStringLiteral("B"), QString());
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < values.size(); ++i) {
        QVector<QVariant> row(fixture.scope.m_fields.size());
        row[0] = QStringLiteral("r%1").arg(i + 1);
        row[1] = QStringLiteral("insp");
        row[a] = values.at(i);
        row[b] = 2;
        rows.append(row);
    }
    QList<Record> records = fixture.records(rows);
    // "none" names no data record: its field lies beyond the record.
    for (Record &record : records)
        record.removeLast();
    if (!rule.contains(QLatin1String("datarecord")))
        records = fixture.records(rows);
    fixture.scope.proceedWithRules(records);
    QCOMPARE(fixture.failedRecords(), failed);
    // A rule enters the results with its first failure only, so a rule that was never broken
    // leaves the list empty.
    QCOMPARE(fixture.access.m_results.m_rules.isEmpty(), failed.isEmpty());
    if (!failed.isEmpty()) {
        QCOMPARE(fixture.access.m_results.m_rules.first().failureCount, failed.size());
        QCOMPARE(fixture.access.m_results.m_mainObjects.size(), 1);
        QCOMPARE(fixture.access.m_results.m_mainObjects.first().failureCount, failed.size());
    }
    // Switched off, the same rule adds nothing.
    Fixture off;
    // A second fixture is needed because the first one's results already hold failures. Its fields
    // are created in the same order, so they get the same columns and the old rows still fit.
    off.rule(rule).m_disabled = true;
    off.scope.getOrCreateField(QStringLiteral("A"), QString());
    off.scope.getOrCreateField(QStringLiteral("B"), QString());
    QList<Record> again = off.records(rows);
    off.scope.proceedWithRules(again);
    QVERIFY(off.access.m_results.m_failures.isEmpty());
}

void TestValidatorRules::bitFlagNumbers()
{
    QCOMPARE(Rule::getBitFlagNumber(QStringLiteral("ANY"), QStringLiteral("7")), 7);
    QCOMPARE(Rule::getBitFlagNumber(QStringLiteral("job_condition"), QStringLiteral("~CLEAN")), 1);
    QCOMPARE(Rule::getBitFlagNumber(QStringLiteral("JOB_CONDITION"), QStringLiteral("~NOPE")), 0);
    QCOMPARE(Rule::getBitFlagNumber(QStringLiteral("X"), QStringLiteral("123")), 123);
    QCOMPARE(Rule::getBitFlagNumber(QStringLiteral("POS_CONTROL"), QStringLiteral("~PICTURE3")), 8);
    QCOMPARE(Rule::getBitFlagNumber(QStringLiteral("NOP_CONDITION"),
                                    QStringLiteral("~COVERTYPEREMOVABLECENTER")),
             49);
    // The size of the table is pinned, so whoever adds or removes a flag has to change this number
    // too.
    QCOMPARE(Rule::m_bitFlagConstants().size(), 160);
}

void TestValidatorRules::failuresAndMainObjects()
{
    LogCapture log;
    Fixture fixture;
    fixture.scope.setInfoExpression(QStringLiteral("Obs {OBS_PK}"));
    Rule &rule = fixture.rule(
            R"(<rule id="7" description="D"><check field="OBS_PK" compare="EMPTY"/></rule>)");
    // Two observations of one inspection break the rule.
    QVector<QVector<QVariant>> rows{{QStringLiteral("o1"), QStringLiteral("insp")},
                                    {QStringLiteral("o2"), QStringLiteral("insp")}};
    QList<Record> records = fixture.records(rows);
    fixture.scope.proceedWithRules(records);
    const ValidationResults &results = fixture.access.m_results;
    QCOMPARE(results.m_rules.size(), 1);
    QCOMPARE(results.m_rules.first().id, 7);
    QCOMPARE(results.m_rules.first().description, QStringLiteral("D"));
    QCOMPARE(results.m_rules.first().failureCount, 2);
    const QUuid inspection = recordKey(QStringLiteral("insp"));
    QCOMPARE(results.m_mainObjects.size(), 1);
    QCOMPARE(results.m_mainObjects.first().key, inspection);
    QCOMPARE(results.m_mainObjects.first().failureCount, 2);
    // Only observations have been walked, so the inspection's entry carries the text of a null
    // UUID in place of a key text. In topScopeRecords, where the section itself is walked, that
    // text is the section's key.
    QCOMPARE(results.m_mainObjects.first().keyText, QUuid().toString());
    QCOMPARE(results.m_subObjects.size(), 2);
    QCOMPARE(results.m_failures.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const SubObjects &sub = results.m_subObjects.at(i);
        QCOMPARE(sub.key, recordKey(rows.at(i).at(0)));
        QCOMPARE(sub.mainKey, inspection);
        QCOMPARE(sub.infoText, QStringLiteral("Obs o%1").arg(i + 1));
        QCOMPARE(sub.failureCount, 1);
        const Failures &failure = results.m_failures.at(i);
        QCOMPARE(failure.ruleId, 7);
        QCOMPARE(failure.mainKey, inspection);
        QCOMPARE(failure.subKey, sub.key);
    }
    // Checked before the next steps, as each of them sets an error flag on purpose.
    QVERIFY(!fixture.scope.getIsValidationErrorOccured());

    // A record of one value is refused and leaves the results alone.
    QVariant only(QStringLiteral("x"));
    // A failure needs the key of the record and that of its inspection, columns 0 and 1. With one
    // value the second key is missing, so the call has to stop before it touches the lists or the
    // counters.
    Record single{&only};
    fixture.scope.addFailure(&rule, single);
    QCOMPARE(log.linesContaining(QStringLiteral("INTERNAL ERROR: Incorrect parameters passed to "
                                                "addFailure function."))
                     .size(),
             1);
    QCOMPARE(results.m_failures.size(), 2);
    QCOMPARE(results.m_rules.first().failureCount, 2);
    QVERIFY(fixture.scope.getIsValidationErrorOccured());

    // Neither the scope nor its parent has a reader: nothing is recorded.
    Scope parent{Scope::Sections};
    Scope orphan{Scope::SectionObservations};
    parent.addSubScope(&orphan);
    orphan.addXmlRule(xmlElement(R"(<rule id="8"><check field="OBS_PK" compare="EMPTY"/></rule>)"));
    // addFailure records without evaluating the check, so a record of the other scope will do. The
    // reader is looked up in the scope and then in its parent, and both are null here.
    orphan.addFailure(orphan.m_rules.first().data(), records.first());
    QCOMPARE(log.linesContaining(QStringLiteral("INTERNAL ERROR: ValidatorXmlReader is null in "
                                                "addFailure function."))
                     .size(),
             1);
    QVERIFY(orphan.getIsValidationErrorOccured());
    QCOMPARE(results.m_failures.size(), 2);
    // The parent's reader serves a sub scope without one of its own.
    parent.m_reader = &fixture.reader;
    orphan.addFailure(orphan.m_rules.first().data(), records.first());
    QCOMPARE(results.m_failures.size(), 3);
    QCOMPARE(results.m_failures.last().ruleId, 8);
}

void TestValidatorRules::topScopeRecords()
{
    ValidatorDataAccess access;
    ValidatorXmlReader reader(&access);
    Scope top(Scope::Sections);
    // In a top scope, column 0 gives the key text of the entry and column 1 the inspection's key
    // under which it is registered. The info expression then adds OBJ_Key as column 2 and the rule
    // its special field as column 3, so the order of these calls decides how the rows below have
    // to look.
    top.addRecordKey(QStringLiteral("OBJ_PK"));
    top.addRecordKey(QStringLiteral("INS_PK"));
    top.m_reader = &reader;
    top.setInfoExpression(QStringLiteral("Section {OBJ_Key}"));
    top.addXmlRule(xmlElement(
            R"(<rule id="1"><check field="$CodeSequence" compare="STARTSWITH" value=",BAB"/></rule>)"));
    QCOMPARE(top.m_specialFieldIndex, 3);
    const QString inspection = QUuid::createUuid().toString();
    reader.m_codeSequences.insert(recordKey(inspection), QStringLiteral(",BAB,BCA,"));

    // The statement puts the inspection key into the special column; the walk replaces it by
    // the inspection's codes, so the rule holds and the inspection is registered without
    // failures.
    QVector<QVariant> row{QStringLiteral("s1"), inspection, QStringLiteral("S1"), inspection};
    Record record;
    for (QVariant &value : row)
        record.append(&value);
    // With false the rules are run, with true the record is only registered. A full walk that
    // finds no failure still leaves an entry, with a count of 0.
    top.proceedWithRules(record, false);
    QCOMPARE(row.at(3).toString(), QStringLiteral(",BAB,BCA,"));
    const ValidationResults &results = access.m_results;
    QCOMPARE(results.m_mainObjects.size(), 1);
    QCOMPARE(results.m_mainObjects.first().key, recordKey(inspection));
    QCOMPARE(results.m_mainObjects.first().keyText, QStringLiteral("s1"));
    QCOMPARE(results.m_mainObjects.first().infoText, QStringLiteral("Section S1"));
    QCOMPARE(results.m_mainObjects.first().failureCount, 0);
    QVERIFY(results.m_failures.isEmpty());

    // Registering only: a second record of the same inspection adds no entry, and a record of
    // another inspection is registered without its rules being run.
    QVector<QVariant> other{QStringLiteral("s2"), QUuid::createUuid().toString(),
                            QStringLiteral("S2"), QStringLiteral("none")};
    Record second;
    for (QVariant &value : other)
        second.append(&value);
    top.proceedWithRules(record, true);
    top.proceedWithRules(second, true);
    QCOMPARE(results.m_mainObjects.size(), 2);
    QCOMPARE(results.m_mainObjects.last().infoText, QStringLiteral("Section S2"));
    QCOMPARE(other.at(3).toString(), QStringLiteral("none"));
    QVERIFY(results.m_failures.isEmpty());
    // Walked in full, the other inspection has no codes: its empty sequence breaks the rule.
    top.proceedWithRules(second, false);
    // No codes were stored for this inspection, so the walk writes an empty text over "none"
    // instead of leaving the old value to be compared. The failure is then counted on the entry
    // that registering made.
    QCOMPARE(other.at(3).toString(), QString());
    QCOMPARE(results.m_failures.size(), 1);
    QCOMPARE(results.m_mainObjects.last().failureCount, 1);
}

void TestValidatorRules::scopeVariablesInComparisons()
{
    Fixture fixture;
    for (const char *name : {"limit", "lo", "hi"})
        fixture.scope.addXmlVariable(xmlElement(
                QStringLiteral(R"(<item name="%1" method="INITIALVALUE" parameters="0"/>)")
                        .arg(QLatin1String(name))));
    // The three references point at checks of different rules and are used side by side further
    // down. They all read the same scope, so one setVariableValue changes the outcome of more than
    // one check.
    Rule::CheckField &equals =
            fixture.rule(R"(<rule id="1"><check field="A" compare="EQUALS" value="limit"/></rule>)")
                    .m_checks.first();
    Rule::CheckField &negated =
            fixture.rule(R"(<rule id="2"><check field="A" compare="EQUALS" value="limit" negate="TRUE"/></rule>)")
                    .m_checks.first();
    Rule::CheckField &range =
            fixture.rule(R"(<rule id="3"><check field="A" compare="RANGE" from="lo" to="hi"/></rule>)")
                    .m_checks.first();
    QCOMPARE(range.m_rangeFromVariable, QStringLiteral("lo"));

    // The comparison follows the variable from record to record.
    fixture.scope.setVariableValue(QStringLiteral("limit"), 5);
    QVERIFY(equals.evaluate(5));
    QVERIFY(!negated.evaluate(5));
    fixture.scope.setVariableValue(QStringLiteral("limit"), QStringLiteral("6"));
    QVERIFY(!equals.evaluate(5));
    QVERIFY(equals.evaluate(6));
    // A text that is no number counts as 0; it does not accept every number.
    fixture.scope.setVariableValue(QStringLiteral("limit"), QStringLiteral("12,5"));
    QVERIFY(!equals.evaluate(5));
    QVERIFY(negated.evaluate(5));
    // The text "12,5" counts as 0, so 0 is now the equal value. The decimal comma that RANGE reads
    // in a record's value is not understood here.
    QVERIFY(equals.evaluate(0));

    // A variable without data (a previous record on the first one) accepts every value.
    fixture.scope.m_variables.value(QStringLiteral("limit"))->m_noData = true;
    QVERIFY(equals.evaluate(5));
    // negate does not turn this acceptance round: without data, the plain and the negated check
    // both pass, even for an invalid value.
    QVERIFY(negated.evaluate(5));
    QVERIFY(negated.evaluate(QVariant()));

    // The bounds of a range come from their variables when it is evaluated.
    fixture.scope.setVariableValue(QStringLiteral("lo"), 1);
    fixture.scope.setVariableValue(QStringLiteral("hi"), 3);
    QVERIFY(range.evaluate(2));
    QVERIFY(!range.evaluate(4));
    fixture.scope.setVariableValue(QStringLiteral("hi"), QStringLiteral("4.5"));
    QVERIFY(range.evaluate(4));
    QVERIFY(!range.evaluate(0));
}

void TestValidatorRules::resultLookUps()
{
    ValidationResults results;
    const QUuid inspection = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const QUuid observation = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    // Two entries of one rule number are never made by the walk; the look-up gives the first.
    results.m_rules = {Rules{3, QStringLiteral("a"), 1, {}, true, false, {}},
                       Rules{5, QStringLiteral("b"), 1, {}, true, false, {}},
                       Rules{3, QStringLiteral("c"), 1, {}, true, false, {}}};
    results.m_subObjects = {SubObjects{observation, inspection, QStringLiteral("o1"), 2},
                            SubObjects{QUuid::createUuid(), other, QStringLiteral("x"), 1},
                            SubObjects{second, inspection, QStringLiteral("o2"), 1}};
    // Each entry gives the rule, the main object and the sub object. An empty third part is a null
    // key and means that the inspection itself broke the rule.
    results.m_failures = {{3, inspection, {}},
                          {5, inspection, observation},
                          {3, other, {}},
                          {5, inspection, second},
                          {3, inspection, observation}};

    QVERIFY(results.getRuleForRuleId(4) == nullptr);
    // The look-ups return pointers into the lists, not copies, so the addresses can be compared.
    // Such a pointer is stale once the list is changed or cleared; at() is used here because it
    // does not detach the list.
    QVERIFY(results.getRuleForRuleId(3) == &results.m_rules.at(0));
    QVERIFY(results.getRuleForRuleId(5) == &results.m_rules.at(1));

    QList<int> byMain;
    // Packs a failure into one number: the rule times ten, plus 1 if a sub object is named. Rule 3
    // on the inspection gives 30 and rule 5 on an observation 51. The entry of the other
    // inspection is missing from the result.
    for (const Failures *failure : results.getFailuresForMainObjectId(inspection))
        byMain.append(failure->ruleId * 10 + (failure->subKey.isNull() ? 0 : 1));
    QCOMPARE(byMain, (QList<int>{30, 51, 51, 31}));
    QCOMPARE(results.getFailuresForMainObjectId(QUuid::createUuid()).size(), 0);
    // The null key gives the failures of the inspections themselves.
    const QList<const Failures *> own = results.getFailuresForSubObjectId(QUuid());
    QCOMPARE(own.size(), 2);
    QVERIFY(own.at(0) == &results.m_failures.at(0));
    QVERIFY(own.at(1) == &results.m_failures.at(2));
    const QList<const Failures *> ofObservation = results.getFailuresForSubObjectId(observation);
    QCOMPARE(ofObservation.size(), 2);
    QVERIFY(ofObservation.at(0) == &results.m_failures.at(1));
    QVERIFY(ofObservation.at(1) == &results.m_failures.at(4));

    const QList<const SubObjects *> subs = results.getSubObjectsForMainObjectId(inspection);
    QCOMPARE(subs.size(), 2);
    QVERIFY(subs.at(0) == &results.m_subObjects.at(0));
    QVERIFY(subs.at(1) == &results.m_subObjects.at(2));

    // Clearing empties the lists and keeps what the run set.
    results.m_mainObjects = {MainObjects{inspection, QStringLiteral("i"), {}, 3}};
    results.m_projectKey = QStringLiteral("P-1");
    results.m_errorOccurred = true;
    results.clear();
    QVERIFY(results.m_rules.isEmpty());
    QVERIFY(results.m_mainObjects.isEmpty());
    QVERIFY(results.m_subObjects.isEmpty());
    QVERIFY(results.m_failures.isEmpty());
    QCOMPARE(results.m_projectKey, QStringLiteral("P-1"));
    QVERIFY(results.m_errorOccurred);
    // After clearing, a look-up has to give null and not the entry that was there before.
    QVERIFY(results.getRuleForRuleId(3) == nullptr);
    QVERIFY(results.findMainObject(inspection) == nullptr);
}

// A rule variable counts only the records that meet the conditions, whether or not a check
// fails and whether or not the rule is switched off; one without a scope variable of its name
// counts inside the rule alone.
void TestValidatorRules::ruleVariablesFollowTheRecordsTheRuleAppliesTo()
{
    for (const bool disabled : {false, true}) {
        Fixture fixture;
        // The scope's own method adds nothing to the variable: the 3 expected at the end comes
        // from the rule's variable of the same name alone.
        fixture.scope.addXmlVariable(
                xmlElement(R"(<item name="hits" method="NOPE" emptyvalue="0"/>)"));
        // Of the values 1, 2, 3, 2 and 0, the condition lets 2, 3 and 2 through, and of these only
        // the 3 breaks the check.
        Rule &rule = fixture.rule(R"(<rule id="1">
            <condition field="A" compare="&gt;" value="1"/>
            <check field="A" compare="EQUALS" value="2"/>
            <variable name="hits" method="CALCULATEADD" parameters="1" emptyvalue="0"/>
            <variable name="inner" method="CALCULATEADD" parameters="1" emptyvalue="0"/></rule>)");
        rule.m_disabled = disabled;
        const int a = fixture.scope.getOrCreateField(QStringLiteral("A"), QString());
        QVector<QVector<QVariant>> rows;
        for (const int value : {1, 2, 3, 2, 0}) {
            QVector<QVariant> row(fixture.scope.m_fields.size());
            row[0] = QStringLiteral("r");
            row[1] = QStringLiteral("insp");
            row[a] = value;
            rows.append(row);
        }
        QList<Record> records = fixture.records(rows);
        fixture.scope.proceedWithRules(records);
        // Three records meet the condition: the scope's 0 gets 1 added for each of them; the
        // rule's own counter starts at its empty value 0 on the first of them.
        QCOMPARE(fixture.scope.getVariableValue(QStringLiteral("hits")), QVariant(3.0));
        QVERIFY(!fixture.scope.hasVariable(QStringLiteral("inner")));
        // The first record that applies sets the empty value 0 and the two after it add 1 each, so
        // this counter ends one below the scope's.
        QCOMPARE(rule.m_variables.at(1).m_value, QVariant(2.0));
        // Being switched off changes the failures and nothing else: the counters above have the
        // same values in both passes.
        QCOMPARE(fixture.access.m_results.m_failures.size(), disabled ? 0 : 1);
    }
}

QTEST_GUILESS_MAIN(TestValidatorRules)
#include "tst_rules.moc"
