/*
 * Runs the input validators on fixed inputs, each alone or inside a TextValidator chain. In most
 * tables the type is a plain number cast to TextValidator::ValidatorType, and the options go in
 * through addValidator() for a chain or setOptionsForValidator() for a single validator. Results
 * are read from the returned state, the hint, the log and the caller's string, which the decimal
 * validators rewrite. The decimal point depends on the CProjectLocaleData singleton, so init()
 * sets it before every row and only qmlDoubleValidator() changes it afterwards.
 */
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/validators/datetimevalidator.h"
#include "libsharedbase/validators/doublevalidator.h"
#include "libsharedbase/validators/intvalidator.h"
#include "libsharedbase/validators/regexpvalidator.h"
#include "libsharedbase/validators/stringlengthvalidator.h"
#include "libsharedbase/validators/textvalidator.h"
#include "libsharedbase/validators/validationdoublevalidator.h"

#include "testsupport/logcapture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using Tavrin::Shared::CProjectLocaleData;
using Tavrin::Shared::RegExpValidator;
using Tavrin::Shared::TextValidator;
using Tavrin::Shared::Validator;

Q_DECLARE_METATYPE(TextValidator::ValidatorType)

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyChain();
    void hints_data();
    void hints();
    void chain_data();
    void chain();
    void singleStates_data();
    void singleStates();
    void rejectionsLogged_data();
    void rejectionsLogged();
    void decimalRewritesCallersText();
    void maskPattern_data();
    void maskPattern();
    void longPatternRejected();
    void qmlDoubleValidator_data();
    void qmlDoubleValidator();
};

void TestValidators::init()
{
    CProjectLocaleData::instance()->setLocale("UK", "ENG"); // decimal point "."
}

void TestValidators::emptyChain()
{
    TextValidator chain;
    QString text = "anything";
    QVERIFY(chain.validate(text, true));
    QCOMPARE(chain.hint(), QString());
    QVERIFY(!chain.hasHint());
    QStringList signalsSeen;
    connect(&chain, &TextValidator::hintChanged, this, [&] { signalsSeen << "hint"; });
    connect(&chain, &TextValidator::hasHintChanged, this, [&] { signalsSeen << "hasHint"; });
    chain.addValidator(TextValidator::ValidatorInt);
    // hasHint turns true once a validator is in the chain, even one without options that adds no
    // text, so it does not promise a non-empty hint().
    QVERIFY(chain.hasHint());
    QCOMPARE(chain.hint(), QString());
    QCOMPARE(signalsSeen, QStringList({"hint", "hasHint"}));
    QCOMPARE(chain.validatorTypes(),
             QVector<TextValidator::ValidatorType>({TextValidator::ValidatorInt}));
}

void TestValidators::hints_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<QVariantMap>>("options");
    QTest::addColumn<QString>("expected");
    // Each option set gives one line, and validators follow in the order added: bottom 0 and top
    // 100 make two lines, the not-empty check a third.
    QTest::newRow("int range then not empty")
            << QList<int>({TextValidator::ValidatorInt, TextValidator::ValidatorNotEmpty})
            << QList<QVariantMap>({{{"bottom", 0}, {"top", 100}}, {}})
            << "Minimum value larger or equal 0\nMaximum value smaller or equal 100\n"
               "Expression can not be empty";
    QTest::newRow("decimal with step")
            << QList<int>({TextValidator::ValidatorDouble})
            << QList<QVariantMap>({{{"bottom", -1.5}, {"step", 0.25}}})
            << "Minimum value larger or equal -1.5\nValue quantized with step size 0.25";
    QTest::newRow("length and date")
            << QList<int>({TextValidator::ValidatorLength, TextValidator::ValidatorDateTimeMask})
            << QList<QVariantMap>({{{"top", 5}}, {{"format", "yyyy-MM-dd"}}})
            << "Maximum length smaller or equal 5\nDate have to match format: yyyy-MM-dd";
    QTest::newRow("mask shows the mask as set")
            << QList<int>({TextValidator::ValidatorNumericalMask})
            << QList<QVariantMap>({{{"pattern", "000.00"}}})
            << "Expression have to match pattern: 000.00";
    QTest::newRow("unknown type and unknown key")
            << QList<int>({42}) << QList<QVariantMap>({{{"nothing", 1}}}) << "";
}

void TestValidators::hints()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<QVariantMap>, options);
    QFETCH(QString, expected);
    TextValidator chain;
    QSignalSpy hintSpy(&chain, &TextValidator::hintChanged);
    for (int i = 0; i < types.size(); ++i)
        chain.addValidator(static_cast<TextValidator::ValidatorType>(types[i]), options[i]);
    QCOMPARE(chain.hint(), expected);
    QCOMPARE(chain.property("hint").toString(), expected);
    // One signal for each addValidator(), even when the text stays the same, as for type 42.
    QCOMPARE(hintSpy.size(), types.size());
}

void TestValidators::chain_data()
{
    // The type column holds the enum's numeric values: in this and the later tables 0 is decimal,
    // 1 int, 2 regexp, 3 mask, 4 date, 5 length and 6 not empty. Reordering the enum would run the
    // rows against other validators.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("expected");
    // Allows 0, 5 and 10. 7 falls between two steps, while 15 and -5 lie on the grid but outside
    // the range, so they test the bounds alone.
    const QVariantMap grid{{"bottom", 0}, {"top", 10}, {"step", 5}};
    QTest::newRow("int 5 on grid") << 1 << grid << "5" << false << true;
    QTest::newRow("int 10 on grid") << 1 << grid << "10" << false << true;
    QTest::newRow("int 7 off grid") << 1 << grid << "7" << false << false;
    QTest::newRow("int 15 above") << 1 << grid << "15" << false << false;
    QTest::newRow("int -5 below") << 1 << grid << "-5" << false << false;
    QTest::newRow("int percent") << 1 << grid << "5%" << false << true;
    // Empty text passes a lenient check and fails a strict one; the not-empty type further down
    // rejects it even when lenient.
    QTest::newRow("int empty lenient") << 1 << grid << "" << false << true;
    QTest::newRow("int empty strict") << 1 << grid << "" << true << false;
    QTest::newRow("decimal empty lenient") << 0 << QVariantMap() << "" << false << true;
    QTest::newRow("decimal empty strict") << 0 << QVariantMap() << "" << true << false;
    QTest::newRow("not empty single blank") << 6 << QVariantMap() << " " << true << true;
    QTest::newRow("not empty empty") << 6 << QVariantMap() << "" << false << false;
    // The text abc is no number. Taken as 0 it would become the top and reject 2000000000; instead
    // the default top stays.
    QTest::newRow("bad option value keeps default")
            << 1 << QVariantMap({{"top", "abc"}}) << "2000000000" << true << true;
}

void TestValidators::chain()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, options);
    QFETCH(QString, text);
    QFETCH(bool, strict);
    QFETCH(bool, expected);
    TextValidator chain;
    chain.addValidator(static_cast<TextValidator::ValidatorType>(type), options);
    QString copy = text;
    QCOMPARE(chain.validate(copy, strict), expected);
}

void TestValidators::singleStates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    const int invalid = QValidator::Invalid, acceptable = QValidator::Acceptable;
    // Without a bottom, zero and negative numbers have to pass. A default of
    // std::numeric_limits<double>::min() would reject both, as that is the smallest positive
    // normal value and not the lowest one.
    QTest::newRow("decimal zero without bottom") << 0 << QVariantMap() << "0" << acceptable;
    QTest::newRow("decimal negative without bottom") << 0 << QVariantMap() << "-1" << acceptable;
    QTest::newRow("decimal half") << 0 << QVariantMap() << "0.5" << acceptable;
    QTest::newRow("decimal comma") << 0 << QVariantMap() << "1,5" << acceptable;
    QTest::newRow("decimal garbage") << 0 << QVariantMap() << "1x" << invalid;
    // Comparisons with NaN are false, so checks for below bottom or above top would let it through
    // even with a range of 0 to 1; it needs a rejection of its own.
    QTest::newRow("decimal nan") << 0 << QVariantMap() << "nan" << invalid;
    QTest::newRow("decimal NaN in a range")
            << 0 << QVariantMap({{"bottom", 0}, {"top", 1}}) << "NaN" << invalid;
    QTest::newRow("decimal infinity") << 0 << QVariantMap() << "inf" << invalid;
    QTest::newRow("decimal negative infinity") << 0 << QVariantMap() << "-inf" << invalid;
    QTest::newRow("decimal below bottom") << 0 << QVariantMap({{"bottom", 0}}) << "-0.1" << invalid;
    QTest::newRow("decimal above top") << 0 << QVariantMap({{"top", 1}}) << "1.01" << invalid;
    // 0.1 has no exact double, and 0.3 / 0.1 gives 2.9999999999999996, so the step check needs a
    // tolerance. It must still be small enough to reject 0.35, which is 3.5 steps.
    const QVariantMap tenths{{"bottom", 0}, {"step", 0.1}};
    QTest::newRow("decimal 0.3 on tenths") << 0 << tenths << "0.3" << acceptable;
    QTest::newRow("decimal 0.35 off tenths") << 0 << tenths << "0.35" << invalid;
    // With no bottom the grid starts at zero: -1.5 is three steps of 0.5 below it, while 1.2 would
    // be 2.4 steps.
    QTest::newRow("decimal grid from zero without bottom")
            << 0 << QVariantMap({{"step", 0.5}}) << "-1.5" << acceptable;
    QTest::newRow("decimal off grid without bottom")
            << 0 << QVariantMap({{"step", 0.5}}) << "1.2" << invalid;
    QTest::newRow("decimal tiny step is none")
            << 0 << QVariantMap({{"step", 1e-13}}) << "0.123" << acceptable;
    // Counted from the int minimum, 5 would lie 2147483653 above it, which is no multiple of 5, so
    // the grid has to start at zero here too. -10 is then two steps down and 7 is 1.4 steps up.
    QTest::newRow("int grid from zero without bottom")
            << 1 << QVariantMap({{"step", 5}}) << "5" << acceptable;
    QTest::newRow("int grid negative without bottom")
            << 1 << QVariantMap({{"step", 5}}) << "-10" << acceptable;
    QTest::newRow("int off grid without bottom")
            << 1 << QVariantMap({{"step", 5}}) << "7" << invalid;
    // The distance from bottom is 4294967295, too large for a 32-bit int, so it needs a wider
    // type; it is odd and thus off a grid of 2. The minimum is written as a subtraction because
    // 2147483648 does not fit an int.
    QTest::newRow("int extremes do not overflow")
            << 1 << QVariantMap({{"bottom", -2147483647 - 1}, {"step", 2}}) << "2147483647"
            << invalid;
    QTest::newRow("int not a number") << 1 << QVariantMap() << "5.5" << invalid;
    QTest::newRow("length six over five") << 5 << QVariantMap({{"top", 5}}) << "abcdef" << invalid;
    QTest::newRow("length empty with bottom zero")
            << 5 << QVariantMap({{"bottom", 0}}) << "" << acceptable;
    QTest::newRow("length too short") << 5 << QVariantMap({{"bottom", 2}}) << "a" << invalid;
    // 2020 is a leap year, so the 29th exists and the 30th does not: the day is checked, not just
    // the shape. An unfinished date is Invalid, not Intermediate.
    const QVariantMap date{{"format", "yyyy-MM-dd"}};
    QTest::newRow("date valid") << 4 << date << "2020-02-29" << acceptable;
    QTest::newRow("date impossible") << 4 << date << "2020-02-30" << invalid;
    QTest::newRow("date partial") << 4 << date << "2020-02" << invalid;
    // Each 0 stands for one digit and the point for itself, so the comma that the decimal type
    // accepts fails here. Too few digits are Invalid as well.
    const QVariantMap mask{{"pattern", "000.00"}};
    QTest::newRow("mask match") << 3 << mask << "123.45" << acceptable;
    QTest::newRow("mask short") << 3 << mask << "12.45" << invalid;
    QTest::newRow("mask comma") << 3 << mask << "123,45" << invalid;
    QTest::newRow("mask partial") << 3 << mask << "123.4" << invalid;
    QTest::newRow("regexp whole text")
            << 2 << QVariantMap({{"pattern", "[A-Z]{2}\\d+"}}) << "AB12" << acceptable;
    QTest::newRow("regexp not partial")
            << 2 << QVariantMap({{"pattern", "[A-Z]{2}"}}) << "ABC" << invalid;
    QTest::newRow("regexp case") << 2 << QVariantMap({{"pattern", "abc"}}) << "ABC" << invalid;
    QTest::newRow("regexp broken pattern")
            << 2 << QVariantMap({{"pattern", "("}}) << "(" << invalid;
    // An unset pattern acts like an empty one that must cover the whole text, so only empty text
    // fits.
    QTest::newRow("regexp without pattern, a text") << 2 << QVariantMap() << "abc" << invalid;
    QTest::newRow("regexp without pattern, empty") << 2 << QVariantMap() << "" << acceptable;
    QTest::newRow("mask without pattern") << 3 << QVariantMap() << "123" << invalid;
}

void TestValidators::singleStates()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, options);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QScopedPointer<Validator> validator(
            TextValidator::createNewValidator(static_cast<TextValidator::ValidatorType>(type)));
    TextValidator::setOptionsForValidator(validator.data(), options);
    int position = -1;
    QCOMPARE(int(validator->validate(text, position)), expected);
}

void TestValidators::rejectionsLogged_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedLine");
    QTest::newRow("int garbage keeps percent") << 1 << QVariantMap() << "x%"
                                               << "[IntValidator]Cannot validate 'x%'  .";
    // A readable number outside the range is rejected without a log line; the int validator logs
    // text it cannot read. The length validator, by contrast, logs a broken limit.
    QTest::newRow("int above top silent") << 1 << QVariantMap({{"top", 1}}) << "5"
                                          << "";
    // Both commas become points before the conversion fails, so the log shows the rewritten text.
    QTest::newRow("decimal after rewrite") << 0 << QVariantMap() << "1,2,3"
                                           << "[DoubleValidator]Cannot validate '1.2.3'  .";
    QTest::newRow("decimal not a number") << 0 << QVariantMap() << "NaN"
                                          << "[DoubleValidator]Cannot validate 'NaN'  .";
    QTest::newRow("length") << 5 << QVariantMap({{"top", 1}}) << "ab"
                            << "[StringLengthValidator]Cannot validate 'ab'  .";
    QTest::newRow("date") << 4 << QVariantMap({{"format", "yyyy"}}) << "x"
                          << "[DateTimeValidator]Cannot validate 'x'  .";
    QTest::newRow("regexp") << 2 << QVariantMap({{"pattern", "a"}}) << "b"
                            << "[RegExpValidator]Cannot validate 'b'  .";
}

void TestValidators::rejectionsLogged()
{
    QFETCH(int, type);
    QFETCH(QVariantMap, options);
    QFETCH(QString, text);
    QFETCH(QString, expectedLine);
    QScopedPointer<Validator> validator(
            TextValidator::createNewValidator(static_cast<TextValidator::ValidatorType>(type)));
    TextValidator::setOptionsForValidator(validator.data(), options);
    LogCapture log;
    int position = -1;
    QCOMPARE(validator->validate(text, position), QValidator::Invalid);
    const QStringList lines = log.lines().filter("Cannot validate");
    if (expectedLine.isEmpty()) {
        // contains() is true for an empty string, so a silent rejection needs its own check.
        QVERIFY(lines.isEmpty());
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(expectedLine), qPrintable(lines.first()));
    }
}

void TestValidators::decimalRewritesCallersText()
{
    Tavrin::Shared::DoubleValidator validator;
    QString text = "1,5";
    int position = -1;
    QCOMPARE(validator.validate(text, position), QValidator::Acceptable);
    QCOMPARE(text, QString("1.5"));
    // The chain hands each validator its own copy.
    TextValidator chain;
    chain.addValidator(TextValidator::ValidatorDouble);
    // The pattern wants a comma. If the decimal validator's rewritten 1.5 were passed on, this one
    // would reject it and the strict check below would fail.
    chain.addValidator(TextValidator::ValidatorRegExp, {{"pattern", "\\d,\\d"}});
    QString typed = "1,5";
    QVERIFY(chain.validate(typed, true));
    QCOMPARE(typed, QString("1,5"));
}

void TestValidators::maskPattern_data()
{
    // A run of zeros becomes one digit class with its length, and the point is escaped to stand
    // for itself: A00-0 gives A, [0-9]{2}, a dash and [0-9]{1}. A run still open at the end of the
    // mask has to be written out too.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits and point") << "000.00"
                                      << "^[0-9]{3}\\.[0-9]{2}$";
    QTest::newRow("letters and dash") << "A00-0"
                                      << "^A[0-9]{2}-[0-9]{1}$";
    QTest::newRow("empty") << ""
                           << "^$";
    QTest::newRow("trailing run") << "X0000"
                                  << "^X[0-9]{4}$";
}

void TestValidators::maskPattern()
{
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    RegExpValidator validator(true);
    validator.setPattern(mask);
    QCOMPARE(validator.pattern(), expected);
    QCOMPARE(validator.property("pattern").toString(), expected);
    RegExpValidator plain(false);
    plain.setPattern(mask);
    QCOMPARE(plain.pattern(), mask);
}

void TestValidators::longPatternRejected()
{
    RegExpValidator validator(false);
    // Pattern and text are the same run of letters, so the text would match if the pattern were
    // used. Invalid shows that one character over the maximum gets a pattern refused.
    validator.setPattern(QString(RegExpValidator::MaximumPatternLength + 1, 'a'));
    QString text(RegExpValidator::MaximumPatternLength + 1, 'a');
    int position = -1;
    QCOMPARE(validator.validate(text, position), QValidator::Invalid);
    // A catastrophic pattern still returns in bounded time.
    RegExpValidator nested(false);
    // There are 2^39 ways to split 40 letters among the nested groups, and without a b none
    // succeeds, so plain backtracking would go through them all. The match has to be cut short and
    // count as Invalid.
    nested.setPattern("(a+)+b");
    QString attack(40, 'a');
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(nested.validate(attack, position), QValidator::Invalid);
    QVERIFY(timer.elapsed() < 5000);
}

void TestValidators::qmlDoubleValidator_data()
{
    // The typed separator is rewritten to the locale's own, so point and comma both work. A number
    // outside the range gives Intermediate, since further typing may still correct it; text that
    // is no number is Invalid.
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rewritten");
    QTest::addColumn<int>("expected");
    QTest::newRow("comma locale, point typed") << "D"
                                               << "DEU"
                                               << "12.5"
                                               << "12,5" << int(QValidator::Acceptable);
    QTest::newRow("comma locale, above top") << "D"
                                             << "DEU"
                                             << "95,5"
                                             << "95,5" << int(QValidator::Intermediate);
    QTest::newRow("point locale, comma typed") << "UK"
                                               << "ENG"
                                               << "-12,5"
                                               << "-12.5" << int(QValidator::Acceptable);
    QTest::newRow("not a number") << "UK"
                                  << "ENG"
                                  << "nan"
                                  << "nan" << int(QValidator::Invalid);
}

void TestValidators::qmlDoubleValidator()
{
    QFETCH(QString, country);
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(QString, rewritten);
    QFETCH(int, expected);
    CProjectLocaleData::instance()->setLocale(country, language);
    Tavrin::Shared::Validation::DoubleValidator validator(-89, 89, 3);
    int position = typed.size();
    QCOMPARE(int(validator.validate(typed, position)), expected);
    QCOMPARE(typed, rewritten);
}

QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
