/*
 * Runs the validator's value arithmetic against fixed expectations, at two levels. The first table
 * calls Scope's static functions directly, so a row needs no scope, record or XML. The second
 * builds one Variable from an XML element inside a Scope, gives it a starting value and feeds it a
 * single record. The sequence test then lets a scope walk whole lists of records through
 * proceedWithRules, where variables keep their value from one record to the next and rule failures
 * collect in the data access object. The error test covers broken set-ups and the table of method
 * names.
 */
#include "validatortestsupport.h"

#include "libvalidator/scope.h"
#include "libvalidator/validatordataaccess.h"
#include "libvalidator/validatorxmlreader.h"
#include "libvalidator/variable.h"

#include <QtTest>

#include <cmath>

using namespace Tavrin::Validator;
using namespace ValidatorTest;

// QTest keeps table cells by meta type, so the function type has to be declared before addColumn
// and QFETCH can carry it.
Q_DECLARE_METATYPE(std::function<QVariant()>)

// Value functions and variables: what each method makes of a record value, and how values carry
// from record to record.
class TestValidatorValues : public QObject
{
    Q_OBJECT

private slots:
    void valueFunctions_data();
    void valueFunctions();
    void variableMethods_data();
    void variableMethods();
    void variablePatternsOverASequence();
    void variableErrors();
};

void TestValidatorValues::valueFunctions_data()
{
    QTest::addColumn<std::function<QVariant()>>("call");
    QTest::addColumn<QVariant>("expected");

    // A default QVariant marks rows where the function must give no result at all, which is not
    // the same as a valid QVariant holding an empty date or text.
    const QVariant invalid;
    const QVariant stamp = QDateTime(QDate(2021, 3, 4), QTime(12, 34, 56));
    const auto row = [](const char *name, std::function<QVariant()> call, const QVariant &result) {
        QTest::newRow(name) << call << result;
    };
    row(
            "YEAROF of an ISO text",
            [] { return Scope::calculateYearOf(QStringLiteral("2021-03-04T12:00:00")); }, 2021);
    // Text that is no date still gives a valid result: 0, the year QDate reports for an invalid
    // date. An empty input or a plain number gives none.
    row(
            "YEAROF of abc", [] { return Scope::calculateYearOf(QStringLiteral("abc")); }, 0);
    row(
            "YEAROF of nothing", [] { return Scope::calculateYearOf(QVariant()); }, invalid);
    row(
            "YEAROF of a number", [] { return Scope::calculateYearOf(2021); }, invalid);
    row(
            "MONTHOF", [stamp] { return Scope::calculateMonthOf(stamp); }, 3);
    row(
            "DAYOF", [stamp] { return Scope::calculateDayOf(stamp); }, 4);
    row(
            "MINUTEOF", [stamp] { return Scope::calculateMinuteOf(stamp); }, 34);
    row(
            "MINUTEOF of abc", [] { return Scope::calculateMinuteOf(QStringLiteral("abc")); }, -1);
    row(
            "HOUROF is the time of day", [stamp] { return Scope::calculateHourOf(stamp); },
            QTime(12, 34, 56));
    row(
            "TIMEOF", [stamp] { return Scope::calculateTimeOf(stamp); }, QTime(12, 34, 56));
    row(
            "DATEOF", [stamp] { return Scope::calculateDateOf(stamp); }, stamp);
    // The result is a valid QVariant that holds an invalid QDateTime; an invalid QVariant would
    // fail the first check in valueFunctions().
    row(
            "DATEOF of a text that is no ISO date",
            [] { return Scope::calculateDateOf(QStringLiteral("abc")); }, QDateTime());
    row(
            "NUMERICVALUEOF of 12.5",
            [] { return Scope::calculateNumericValueOf(QStringLiteral("12.5")); }, 12.5);
    row(
            "NUMERICVALUEOF with blanks",
            [] { return Scope::calculateNumericValueOf(QStringLiteral(" 7 ")); }, 7.0);
    // A text that is no number comes back unchanged as text, so a caller can't take the result for
    // a double without checking.
    row(
            "NUMERICVALUEOF of abc",
            [] { return Scope::calculateNumericValueOf(QStringLiteral("abc")); },
            QStringLiteral("abc"));
    row(
            "NUMERICVALUEOF of a key",
            [] { return Scope::calculateNumericValueOf(QVariant::fromValue(QUuid::createUuid())); },
            invalid);
    row(
            "NUMERICVALUEOF of a date-time",
            [stamp] { return Scope::calculateNumericValueOf(stamp); }, stamp);
    // The flag false means divide, true multiply. A zero divisor leaves the dividend as it is,
    // only turned into a double: int 10 becomes 10.0.
    row(
            "CALCULATEDIVIDE by 0",
            [] { return Scope::calculateMultiplyDivide(10, false, QStringLiteral("0")); }, 10.0);
    // With the scaling of qFuzzyCompare the difference between 1 + 1e-13 and 1 counts as about
    // 0.1, within the bound of 1, so this divisor is treated as zero.
    row(
            "CALCULATEDIVIDE by almost 0",
            [] { return Scope::calculateMultiplyDivide(10, false, QStringLiteral("1e-13")); },
            10.0);
    // 1 + 1e-12 already differs from 1 by more than the fuzzy bound: a real division.
    row(
            "CALCULATEDIVIDE by 1e-12 divides",
            [] { return Scope::calculateMultiplyDivide(10, false, QStringLiteral("1e-12")); },
            10.0 / 1e-12);
    row(
            "CALCULATEDIVIDE by 4",
            [] { return Scope::calculateMultiplyDivide(10, false, QStringLiteral("4")); }, 2.5);
    row(
            "CALCULATEDIVIDE of nothing",
            [] { return Scope::calculateMultiplyDivide(QVariant(), false, QStringLiteral("4")); },
            invalid);
    row(
            "CALCULATEMULTIPLY of a text number",
            [] {
                return Scope::calculateMultiplyDivide(QStringLiteral("2.5"), true,
                                                      QStringLiteral("4"));
            },
            10.0);
    row(
            "CALCULATESUBTRACT",
            [] { return Scope::calculateAddSubtract(10, false, QStringLiteral("2.5")); }, 7.5);
    row(
            "CALCULATEADD of a key",
            [] {
                return Scope::calculateAddSubtract(QVariant::fromValue(QUuid::createUuid()), true,
                                                   QStringLiteral("1"));
            },
            invalid);
    // Asking for 5 characters of a text of 3 gives an empty text, unlike QString::left, which
    // would return the whole of abc.
    row(
            "TEXTLEFT longer than the text",
            [] {
                return QVariant(Scope::calculateTextValue(Variable::TextLeft, QStringLiteral("abc"),
                                                          QStringLiteral("5")));
            },
            QString());
    row(
            "TEXTLEFT",
            [] {
                return QVariant(Scope::calculateTextValue(
                        Variable::TextLeft, QStringLiteral("abcdef"), QStringLiteral("2")));
            },
            QStringLiteral("ab"));
    row(
            "TEXTRIGHT",
            [] {
                return QVariant(Scope::calculateTextValue(
                        Variable::TextRight, QStringLiteral("abcdef"), QStringLiteral("2")));
            },
            QStringLiteral("ef"));
    // The parameter is a start counted from 1 and a length: 2,3 on ABCDEF starts at B and takes
    // three characters, BCD.
    row(
            "TEXTSUBSTR with a length",
            [] {
                return QVariant(Scope::calculateTextValue(
                        Variable::TextSubstr, QStringLiteral("ABCDEF"), QStringLiteral("2,3")));
            },
            QStringLiteral("BCD"));
    row(
            "TEXTSUBSTR to the end",
            [] {
                return QVariant(Scope::calculateTextValue(
                        Variable::TextSubstr, QStringLiteral("ABCDEF"), QStringLiteral("2")));
            },
            QStringLiteral("BCDEF"));
    // Blanks and letter case in the expression don't matter. The coordinate is returned as the
    // text 1.5 and not as a double.
    row(
            "WKT x with blanks and small letters",
            [] {
                return Scope::calculateWktValue(QStringLiteral("POINT ZM(1.5 2 3 4)"),
                                                QStringLiteral("= getx ( )"));
            },
            QStringLiteral("1.5"));
    row(
            "WKT y",
            [] {
                return Scope::calculateWktValue(QStringLiteral("POINT ZM(1.5 2 3 4)"),
                                                QStringLiteral("=GETY()"));
            },
            QStringLiteral("2"));
    row(
            "WKT z",
            [] {
                return Scope::calculateWktValue(QStringLiteral("POINT ZM(1.5 2 3 4)"),
                                                QStringLiteral("=GETZ()"));
            },
            QStringLiteral("3"));
    row(
            "WKT unknown expression",
            [] {
                return Scope::calculateWktValue(QStringLiteral("POINT ZM(1 2 3 4)"),
                                                QStringLiteral("=GETM()"));
            },
            invalid);
    row(
            "WKT of nothing",
            [] { return Scope::calculateWktValue(QVariant(), QStringLiteral("=GETX()")); },
            invalid);
}

void TestValidatorValues::valueFunctions()
{
    QFETCH(std::function<QVariant()>, call);
    QFETCH(QVariant, expected);
    const QVariant result = call();
    QCOMPARE(result.isValid(), expected.isValid());
    if (expected.isValid()) {
        // QVariant's comparison treats an int 10 and a double 10.0 as equal, so the type has to be
        // checked on its own.
        QCOMPARE(result.userType(), expected.userType());
        QCOMPARE(result, expected);
    }
}

// Each row holds the variable's XML element, the value of column F, whether the record is the
// first of its sequence, the variable's value before the call and the value expected after it.
void TestValidatorValues::variableMethods_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("expected");

    const QVariant none;
    // The first two characters, 12, are turned into the double 12.0; in the next row ab is no
    // number and the earlier 7 stays.
    QTest::newRow("NUMERICTEXTLEFT of 12ab")
            << R"(<item name="v" method="NUMERICTEXTLEFT" field="F" parameters="2"/>)"
            << QVariant(QStringLiteral("12ab")) << false << none << QVariant(12.0);
    QTest::newRow("NUMERICTEXTLEFT of ab12 keeps the value")
            << R"(<item name="v" method="NUMERICTEXTLEFT" field="F" parameters="2"/>)"
            << QVariant(QStringLiteral("ab12")) << false << QVariant(7) << QVariant(7);
    // The method name in small letters works from XML, although getMethodNameFromString() answers
    // -1 for currentday in variableErrors().
    QTest::newRow("TEXTLEFT gives text")
            << R"(<item name="v" method="textleft" field="F" parameters="2"/>)"
            << QVariant(QStringLiteral("12ab")) << false << none << QVariant(QStringLiteral("12"));
    QTest::newRow("INITIALVALUE on the first record")
            << R"(<item name="v" method="INITIALVALUE" parameters="10"/>)" << none << true
            << QVariant(3) << QVariant(10.0);
    // Off the first record neither the parameter 10 nor the empty value 1 is applied: the 3
    // carries on.
    QTest::newRow("INITIALVALUE on a later record")
            << R"(<item name="v" method="INITIALVALUE" parameters="10" emptyvalue="1"/>)" << none
            << false << QVariant(3) << QVariant(3);
    QTest::newRow("INITIAL never runs on single records")
            << R"(<item name="v" method="INITIALVALUE" parameters="10" emptyvalue="1"/>)" << none
            << false << none << none;
    QTest::newRow("method with blanks takes the parameter number")
            << R"(<item name="v" method=" VALUE " parameters="4"/>)" << none << false << QVariant(1)
            << QVariant(4.0);
    QTest::newRow("unknown method without parameter keeps the value")
            << R"(<item name="v" method="NOPE"/>)" << none << false << QVariant(1) << QVariant(1);
    QTest::newRow("VALUE of a number") << R"(<item name="v" method="VALUE" parameters="2.5"/>)"
                                       << none << false << none << QVariant(2.5);
    // A null text is still a valid QVariant. It is taken over as it is, type included, and the
    // parameter 9 doesn't step in for it.
    QTest::newRow("VALUEOF of a NULL column")
            << R"(<item name="v" method="VALUEOF" field="F" parameters="9"/>)"
            << QVariant(QVariant::String) << false << none << QVariant(QVariant::String);
    QTest::newRow("VALUEOF of a column")
            << R"(<item name="v" method="VALUEOF" field="F"/>)" << QVariant(QStringLiteral("x"))
            << false << none << QVariant(QStringLiteral("x"));
    QTest::newRow("YEAROF") << R"(<item name="v" method="YEAROF" field="F"/>)"
                            << QVariant(QStringLiteral("2020-01-02")) << false << none
                            << QVariant(2020);
    // On the first record the empty value replaces the old 5 and nothing is added, so counting
    // starts at 0 and not at 1.
    QTest::newRow("counter starts at the empty value")
            << R"(<item name="v" method="CALCULATEADD" parameters="1" emptyvalue="0"/>)" << none
            << true << QVariant(5.0) << QVariant(0.0);
    QTest::newRow("counter adds")
            << R"(<item name="v" method="CALCULATEADD" parameters="1" emptyvalue="0"/>)" << none
            << false << QVariant(5.0) << QVariant(6.0);
    QTest::newRow("CURRENTYEAR") << R"(<item name="v" method="CURRENTYEAR"/>)" << none << false
                                 << none << QVariant(QDate::currentDate().year());
    QTest::newRow("CURRENTDATE") << R"(<item name="v" method="CURRENTDATE"/>)" << none << false
                                 << none << QVariant(QDate::currentDate());
}

void TestValidatorValues::variableMethods()
{
    QFETCH(QString, element);
    QFETCH(QVariant, field);
    QFETCH(bool, initial);
    QFETCH(QVariant, before);
    QFETCH(QVariant, expected);

    Scope scope(Scope::Sections);
    // The two keys take columns 0 and 1, so the F named in the XML element is read from index 2,
    // where the record below holds it.
    scope.addRecordKey(QStringLiteral("OBJ_PK"));
    scope.addRecordKey(QStringLiteral("INS_PK"));
    scope.addXmlVariable(xmlElement(element));
    Variable &variable = *scope.m_variables.value(QStringLiteral("v"));
    variable.m_value = before;
    QVector<QVariant> values{QStringLiteral("o"), QStringLiteral("i"), field};
    // A Record holds pointers into the vector, so the vector must neither grow nor go away before
    // calculate() has run.
    Record record{&values[0], &values[1], &values[2]};
    variable.calculate(&record, initial);
    QCOMPARE(variable.m_value.isValid(), expected.isValid());
    QCOMPARE(variable.m_value.userType(), expected.userType());
    QCOMPARE(variable.m_value, expected);
    QVERIFY(!variable.m_noData);
    QVERIFY(!variable.m_isValidationErrorOccured);
}

void TestValidatorValues::variablePatternsOverASequence()
{
    // A counter, a start value and a carried-over value across two sequences of observations;
    // a rule fails every record whose value differs from the previous record's by the counter.
    Scope parent(Scope::Sections);
    Scope scope(Scope::SectionObservations);
    parent.addSubScope(&scope);
    scope.addRecordKey(QStringLiteral("OBS_PK"));
    scope.addRecordKey(QStringLiteral("OBS_Inspection_FK"));
    ValidatorDataAccess access;
    ValidatorXmlReader reader(&access);
    scope.m_reader = &reader;
    scope.addXmlVariable(xmlElement(
            R"(<item name="count" method="CALCULATEADD" parameters="1" emptyvalue="0"/>)"));
    scope.addXmlVariable(xmlElement(R"(<item name="first" method="INITIALVALUEOF" field="D"/>)"));
    scope.addXmlVariable(
            xmlElement(R"(<item name="prevD" method="VALUEOF" field="D" record="prev"/>)"));
    // Fails when D is not the previous D plus 1; the first record has no previous one and so
    // passes.
    scope.addXmlRule(xmlElement(R"(<rule id="1"><check field="D" compare="EQUALS" value="expected"/>
        <variable name="expected" method="CALCULATEADD" field="D" parameters="1"/></rule>)"));
    // NOPE is unknown and has no parameter, so this variable changes nothing itself and merely
    // holds what the rule's variable of the same name worked out. The rule compares with the value
    // carried over: o1 leaves 10 + 1 = 11, o2 passes with 11 and leaves 12, o3 has 13 and fails.
    scope.addXmlVariable(xmlElement(R"(<item name="expected" method="NOPE"/>)"));

    // Columns are the observation key, the inspection key and D; the records below point into
    // these rows, which have to stay unchanged while the scope works.
    QVector<QVector<QVariant>> rows = {
            {"o1", "a", 10}, {"o2", "a", 11}, {"o3", "a", 13}, {"o4", "b", 20}, {"o5", "b", 21}};
    QList<Record> first;
    QList<Record> second;
    for (int i = 0; i < rows.size(); ++i)
        (i < 3 ? first : second).append(Record{&rows[i][0], &rows[i][1], &rows[i][2]});
    scope.proceedWithRules(first);
    // o1 sets the counter to 0, o2 and o3 add 1 each, which gives 2. prevD trails by one record:
    // at o3 it holds the 11 of o2.
    QCOMPARE(scope.getVariableValue(QStringLiteral("count")), QVariant(2.0));
    QCOMPARE(scope.getVariableValue(QStringLiteral("first")), QVariant(10));
    QCOMPARE(scope.getVariableValue(QStringLiteral("prevD")), QVariant(11));
    scope.proceedWithRules(second);
    QCOMPARE(scope.getVariableValue(QStringLiteral("count")), QVariant(1.0));
    QCOMPARE(scope.getVariableValue(QStringLiteral("first")), QVariant(20));
    QVERIFY(!scope.isVariableWithoutData(QStringLiteral("prevD")));
    // o3 (13 after 11) fails; o4 starts a new sequence but "expected" carries 14 from o3.
    QCOMPARE(access.m_results.m_failures.size(), 2);
    QCOMPARE(access.m_results.m_failures.at(0).subKey, recordKey(QStringLiteral("o3")));
    QCOMPARE(access.m_results.m_failures.at(1).subKey, recordKey(QStringLiteral("o4")));

    // The first record of a sequence has no previous record: no data, value kept.
    Variable &previous = *scope.m_variables.value(QStringLiteral("prevD"));
    previous.calculate(nullptr, true);
    QVERIFY(previous.m_noData);
    QVERIFY(scope.isVariableWithoutData(QStringLiteral("prevD")));
    // The 20 was read from o4 while o5 was current; a look back without a record leaves it in
    // place, so isVariableWithoutData() is what tells a stale value from a fresh one.
    QCOMPARE(previous.m_value, QVariant(20));
}

void TestValidatorValues::variableErrors()
{
    Variable orphan(nullptr, xmlElement(R"(<item name="v" method="VALUE"/>)"));
    QVERIFY(orphan.m_isValidationErrorOccured);

    Scope scope(Scope::Sections);
    scope.addRecordKey(QStringLiteral("OBJ_PK"));
    scope.addRecordKey(QStringLiteral("INS_PK"));
    scope.addXmlVariable(xmlElement(R"(<item name="v" method="VALUEOF" field="F"/>)"));
    QVariant only = 1;
    // F needs the third column, but this record has one: the error is flagged on the variable and
    // can be seen on its scope too.
    Record shortRecord{&only};
    scope.m_variables.first()->calculate(&shortRecord, false);
    QVERIFY(scope.m_variables.first()->m_isValidationErrorOccured);
    QVERIFY(scope.getIsValidationErrorOccured());
    // These numbers pin the order of the method enum: a name inserted in the middle shifts those
    // after it and fails here. The lookup is exact, so small letters give -1.
    QCOMPARE(Variable::getMethodNameFromString(QStringLiteral("CURRENTDAY")), 21);
    QCOMPARE(Variable::getMethodNameFromString(QStringLiteral("currentday")), -1);
    const QHash<QString, int> methods = Variable::initializeMapStringMethodNamesToEnum();
    QCOMPARE(methods.size(), 22);
    QCOMPARE(methods.value(QStringLiteral("NUMERICVALUEOF")), 13);
    QCOMPARE(methods.value(QStringLiteral("CALCULATEDIVIDE")), 17);
    // A decimal comma isn't read as a point; the result is NaN, which equals nothing, itself
    // included, so it needs std::isnan.
    QVERIFY(std::isnan(scope.m_variables.first()->convertToDoubleOrNan(QStringLiteral("1,5"))));
}

QTEST_GUILESS_MAIN(TestValidatorValues)
#include "tst_values.moc"
