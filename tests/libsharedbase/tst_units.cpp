/*
 * Tests length conversion, the formatting of numbers and byte sizes, the trimming of number texts
 * and a tolerant comparison of doubles. Most tests are tables: a _data function fills the rows,
 * and the function of the same name checks them one by one against the exact text or value
 * expected. The tests share no members. The process-wide locale is changed in one test, which
 * restores it before it checks its results.
 */
#include "testsupport/logcapture.h"

#include "libsharedbase/locale/doubleformater.h"
#include "libsharedbase/locale/sizeformater.h"
#include "libsharedbase/units/cconversionservices.h"
#include "libsharedbase/units/doublecomparer.h"
#include "libsharedbase/units/lengthunitsconverter.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Tavrin::Shared;

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void conversionFactors();
    void convertLength_data();
    void convertLength();
    void unknownTargetIsLogged();
    void nanResults_data();
    void nanResults();
    void formatDouble_data();
    void formatDouble();
    void formatIgnoresLocale();
    void formatText_data();
    void formatText();
    void trim_data();
    void trim();
    void size_data();
    void size();
    void fuzzy_data();
    void fuzzy();
};

void TestUnits::conversionFactors()
{
    QCOMPARE(CConversionServices::convertMetersToFeet(1.0), 3.2808);
    QCOMPARE(CConversionServices::convertMetersToInches(2.0), 2 * 39.3700787);
    QCOMPARE(CConversionServices::convertFeetToMeters(10.0), 3.048);
    // The factor to feet is rounded to four decimals, so the way there and back does not return 1
    // but 3.2808 * 0.3048 = 0.99998784.
    QCOMPARE(
            CConversionServices::convertFeetToMeters(CConversionServices::convertMetersToFeet(1.0)),
            3.2808 * 0.3048);
    QCOMPARE(CConversionServices::toMegabytes(1048576), 1.0f);
    QCOMPARE(CConversionServices::toMegabytes(0), 0.0f);
    // A megabyte is 1024 * 1024 = 1048576 bytes here, and fractions are kept: 1572864 / 1048576 =
    // 1.5.
    QCOMPARE(CConversionServices::toMegabytes(1572864), 1.5f);
}

void TestUnits::convertLength_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("ft to m") << "ft"
                             << "m" << 1.0 << 0.3048;
    QTest::newRow("m to ft") << "m"
                             << "ft" << 1.0 << 3.280839895013123;
    // The last digits are floating-point rounding. QCOMPARE allows doubles a relative difference
    // of about 1e-12, so a plain 1.0 would pass as well.
    QTest::newRow("inch to ft") << "inch"
                                << "ft" << 12.0 << 0.9999999999999998;
    QTest::newRow("mm to cm") << "mm"
                              << "cm" << 25.0 << 2.5;
    // The expected value goes by way of metres: 2.54 cm is 0.0254 m, and divided by 0.0254 m per
    // inch that gives 1.
    QTest::newRow("cm to inch") << "cm"
                                << "inch" << 2.54 << (2.54 / 100) / 0.0254;
    QTest::newRow("m to mm") << "m"
                             << "mm" << 1.5 << 1500.0;
    // Equal names return the value even when the name is no known unit; the next row shows that km
    // as a source otherwise gives 0.
    QTest::newRow("equal non-units") << "km"
                                     << "km" << 5.0 << 5.0;
    QTest::newRow("unknown source") << "km"
                                    << "m" << 5.0 << 0.0;
    QTest::newRow("upper-case source") << "M"
                                       << "ft" << 5.0 << 0.0;
    // An unknown target, unlike an unknown source, does not give 0. The source is metres here, so
    // the 5 returned is both the input and the length in metres.
    QTest::newRow("unknown target keeps value") << "m"
                                                << "km" << 5.0 << 5.0;
    QTest::newRow("in is not inch") << "m"
                                    << "in" << 7.0 << 7.0;
}

void TestUnits::convertLength()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, value);
    QFETCH(double, expected);
    // For the rows that expect 0.0 the tolerance of QCOMPARE shrinks to nothing, so the result
    // must be exactly zero.
    QCOMPARE(LengthUnitsConverter::convert(from, to, value), expected);
}

void TestUnits::unknownTargetIsLogged()
{
    LogCapture log;
    LengthUnitsConverter::convert("m", "ft", 1.0);
    LengthUnitsConverter::convert("km", "m", 1.0);
    // Still empty after a valid conversion and one with an unknown source: of these three calls
    // only the one with an unknown target logs.
    QVERIFY(log.lines().isEmpty());
    LengthUnitsConverter::convert("m", "km", 1.0);
    QCOMPARE(log.texts("[Log][error  ]", "LengthUnitsConverter"),
             QStringList{"DistanceUnitsConverter - Units converter not found"});
}

void TestUnits::nanResults_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("value");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN equal units") << "m"
                                     << "m" << nan;
    // An empty name gives NaN, which sets it apart from an unknown name such as km.
    QTest::newRow("empty source") << ""
                                  << "m" << 1.0;
    QTest::newRow("empty target") << "m"
                                  << "" << 1.0;
    // The two names are equal, yet the value 1.0 does not come back: emptiness takes precedence
    // over equality.
    QTest::newRow("both empty") << ""
                                << "" << 1.0;
}

void TestUnits::nanResults()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, value);
    // NaN is not equal even to itself, so these rows have a test of their own that asks isnan
    // instead of comparing.
    QVERIFY(std::isnan(LengthUnitsConverter::convert(from, to, value)));
}

void TestUnits::formatDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty 2.5") << 2.5 << ""
                               << "2.5";
    QTest::newRow("empty 3.0") << 3.0 << ""
                               << "3";
    QTest::newRow("empty 0.1") << 0.1 << ""
                               << "0.1";
    QTest::newRow("empty 0") << 0.0 << ""
                             << "0";
    QTest::newRow("empty 100") << 100.0 << ""
                               << "100";
    QTest::newRow("empty -1.25") << -1.25 << ""
                                 << "-1.25";
    QTest::newRow("0.00 of 3") << 3.0 << "0.00"
                               << "3.00";
    // Rounds to a whole number first, 7.6 to 8, then pads with zeros to two characters. The width
    // is a minimum: 123 in the next row keeps its three digits.
    QTest::newRow("00 of 7.6") << 7.6 << "00"
                               << "08";
    QTest::newRow("00 of 123") << 123.0 << "00"
                               << "123";
    // A tie goes to the even neighbour: 2.5 becomes 2, while 3.5 becomes 4.
    QTest::newRow("0 half to even 2.5") << 2.5 << "0"
                                        << "2";
    QTest::newRow("0 half to even 3.5") << 3.5 << "0"
                                        << "4";
    // No tie: the double nearest to 2.675 is slightly smaller than that, so it rounds down to
    // 2.67.
    QTest::newRow("0.00 exact value 2.675") << 2.675 << "0.00"
                                            << "2.67";
    QTest::newRow("00.00 positive") << 1.5 << "00.00"
                                    << "01.50";
    // The sign counts towards the width of five: -1.50 already fills it and gets no zero, whereas
    // 1.50 has four characters and becomes 01.50.
    QTest::newRow("00.00 padding after sign") << -1.5 << "00.00"
                                              << "-1.50";
    QTest::newRow("00.000 of 1.5") << 1.5 << "00.000"
                                   << "01.500";
    QTest::newRow("00.000 negative") << -0.25 << "00.000"
                                     << "-0.250";
    // This format gives six significant digits instead of three decimals, and a number too large
    // for that is written with an exponent.
    QTest::newRow("other format, exponent") << 1234567.891 << "0.000"
                                            << "1.23457e+06";
    QTest::newRow("other format, short") << 12.5 << "#"
                                         << "12.5";
    QTest::newRow("case-sensitive format") << 12.5 << "0.0"
                                           << "12.5";
}

void TestUnits::formatDouble()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(DoubleFormater::toString(value, format), expected);
}

// A locale with a decimal comma must not leak into the texts.
void TestUnits::formatIgnoresLocale()
{
    // The QByteArray copies the name, which is needed because the text returned by setlocale may
    // be overwritten by the next call.
    const QByteArray before = setlocale(LC_NUMERIC, nullptr);
    const QLocale previous;
    setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed; the Qt default locale always
    QLocale::setDefault(QLocale(QLocale::German));
    const QString fixed = DoubleFormater::toString(1.5, "00.00");
    const QString plain = DoubleFormater::toString(1.5, "");
    const QString parsed = DoubleFormater::toString(QStringLiteral("2.25"), "0.00");
    // Both locales are restored before the first QCOMPARE, since a failing one returns at once and
    // would leave the German locale to the tests that follow.
    setlocale(LC_NUMERIC, before.constData());
    QLocale::setDefault(previous);
    QCOMPARE(fixed, QStringLiteral("01.50"));
    QCOMPARE(plain, QStringLiteral("1.5"));
    QCOMPARE(parsed, QStringLiteral("2.25"));
}

void TestUnits::formatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not a number") << "abc"
                                  << "00.000"
                                  << "abc";
    QTest::newRow("not a number, empty format") << "abc"
                                                << ""
                                                << "abc";
    QTest::newRow("1.5 with 00.000") << "1.5"
                                     << "00.000"
                                     << "01.500";
    // Only a dot is accepted as the decimal mark, so this text is no number and comes back
    // unchanged, like abc.
    QTest::newRow("comma is no decimal mark") << "1,5"
                                              << "0.00"
                                              << "1,5";
    QTest::newRow("360 empty format") << "360"
                                      << ""
                                      << "360";
    // Empty text stays empty and is not taken for zero, which the format would show as 0.
    QTest::newRow("empty text") << ""
                                << "0"
                                << "";
}

void TestUnits::formatText()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(DoubleFormater::toString(text, format), expected);
}

void TestUnits::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2.500000") << "2.500000"
                              << "2.5";
    // Once the zeros after the dot are gone the dot goes too, leaving 2 and not 2 with a bare dot.
    QTest::newRow("2.000000") << "2.000000"
                              << "2";
    QTest::newRow("0.000000") << "0.000000"
                              << "0";
    QTest::newRow("100") << "100"
                         << "100";
    // Without a dot the trailing zeros belong to the value, and removing them would turn 1000 into
    // 1.
    QTest::newRow("no dot keeps zeros") << "1000"
                                        << "1000";
    QTest::newRow("first character stays") << "0.0"
                                           << "0";
    QTest::newRow("dot only") << "."
                              << "";
    QTest::newRow("trailing dot") << "5."
                                  << "5";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUnits::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DoubleFormater::TrimString(text), expected);
}

void TestUnits::size_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << qint64(0) << "0.0 B";
    QTest::newRow("1023") << qint64(1023) << "1023.0 B";
    QTest::newRow("1024") << qint64(1024) << "1.0 KB";
    QTest::newRow("1536") << qint64(1536) << "1.5 KB";
    // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in
    // KB, and 1023.999 rounds to 1024.0.
    QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
    // Computed in qint64 because 5 * 2^30 does not fit into a 32-bit int.
    QTest::newRow("5 GiB") << qint64(5) * (qint64(1) << 30) << "5.0 GB";
    QTest::newRow("-5") << qint64(-5) << "-5.0 B";
    // Negative sizes are not scaled, however large their magnitude.
    QTest::newRow("-5000 stays bytes") << qint64(-5000) << "-5000.0 B";
    // The maximum is 2^63 - 1, and 2^63 / 2^60 = 8, hence 8.0 EB after rounding.
    QTest::newRow("max") << std::numeric_limits<qint64>::max() << "8.0 EB";
}

void TestUnits::size()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(SizeFormater::toString(bytes), expected);
}

void TestUnits::fuzzy_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("equal");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("0.1+0.2 vs 0.3") << 0.1 + 0.2 << 0.3 << true;
    QTest::newRow("0 vs 1e-13") << 0.0 << 1e-13 << true;
    QTest::newRow("0 vs 1e-11") << 0.0 << 1e-11 << false;
    // These are 2e-12 apart and count as equal, while the 9 steps at 1000 below, only about
    // 1.02e-12, do not: close to zero another measure applies than for larger values.
    QTest::newRow("-1e-12 vs 1e-12") << -1e-12 << 1e-12 << true;
    QTest::newRow("NaN vs NaN") << nan << nan << false;
    // The operator == would call two infinities equal; this comparison does not.
    QTest::newRow("inf vs inf") << inf << inf << false;
    QTest::newRow("1 vs 2") << 1.0 << 2.0 << false;
    // The factor is 2^-43, the gap between neighbouring doubles around 1000, so this row and the
    // next mark the limit: 8 steps apart is equal, 9 is not.
    QTest::newRow("8 steps") << 1000.0 << 1000.0 + 8 * 1.1368683772161603e-13 << true;
    QTest::newRow("9 steps") << 1000.0 << 1000.0 + 9 * 1.1368683772161603e-13 << false;
}

void TestUnits::fuzzy()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, equal);
    QCOMPARE(DoubleComparer::fuzzyCompare(a, b), equal);
    // The result must not depend on the order of the arguments.
    QCOMPARE(DoubleComparer::fuzzyCompare(b, a), equal);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
