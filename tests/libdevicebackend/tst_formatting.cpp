/*
 * Checks the texts CFormatUtils makes and the conversions of CConversionHelpers. Functions ending
 * in _data fill a table, and Qt Test runs the slot of the same name once per row. The formatted
 * texts depend on the process-wide default QLocale, so each formatting test holds a DefaultLocale
 * while it compares.
 */
#include "libdevicebackend/backend/formatutils.h"

#include <QTest>

using Velk::Backend::CConversionHelpers;
using Velk::Backend::CFormatUtils;

namespace {

// Makes a locale the default for one scope.
struct DefaultLocale
{
    // Changes the default for the whole process. The destructor goes back to the C locale and not
    // to the one before, so two of these must not be nested.
    explicit DefaultLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void localeTable_data()
    {
        // The order here is the order of the values streamed into each row, and QFETCH finds a
        // column by its name and type.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("meters");
        QTest::addColumn<QString>("vimo");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("millimeters");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("smallUnit");
        // 12.5 as a number; 10 m; -5 m aligned; 10 m/min; -3.7 mm; -1 °C.
        QTest::newRow("en_GB") << "en_GB"
                               << "12.50"
                               << "10.00 m"
                               << "      -5.00 m"
                               << "10.00 m/min"
                               << "-3 mm" << QStringLiteral("-1 \u00B0C") << " mm";
        // Lengths use 3.28 ft per metre: 10 m is 32.80 ft and -5 m is -16.40 ft. -3.7 mm is
        // -0.1457 in, rounded to two decimals. The temperature is an integer: -1.8 is cut to -1
        // before 32 is added, which gives 31.
        QTest::newRow("en_US") << "en_US"
                               << "12.50"
                               << "32.80 ft"
                               << "    -16.40 ft"
                               << "32.80 ft/min"
                               << "-0.15 in" << QStringLiteral("31 \u00B0F") << " in";
        // The decimal comma changes neither the padding nor the unit. Millimetres are cut towards
        // zero, so -3.7 becomes -3 and not -4.
        QTest::newRow("de_DE") << "de_DE"
                               << "12,50"
                               << "10,00 m"
                               << "      -5,00 m"
                               << "10,00 m/min"
                               << "-3 mm" << QStringLiteral("-1 \u00B0C") << " mm";
        // Swedish locale data has a minus sign of its own (U+2212); the expected texts have the
        // ASCII hyphen.
        QTest::newRow("sv_SE") << "sv_SE"
                               << "12,50"
                               << "10,00 m"
                               << "      -5,00 m"
                               << "10,00 m/min"
                               << "-3 mm" << QStringLiteral("-1 \u00B0C") << " mm";
        QTest::newRow("ru_RU") << "ru_RU"
                               << "12,50"
                               << "10,00 m"
                               << "      -5,00 m"
                               << "10,00 m/min"
                               << "-3 mm" << QStringLiteral("-1 \u00B0C") << " mm";
    }
    void localeTable()
    {
        QFETCH(QString, locale);
        QFETCH(QString, number);
        QFETCH(QString, meters);
        QFETCH(QString, vimo);
        QFETCH(QString, speed);
        QFETCH(QString, millimeters);
        QFETCH(QString, temperature);
        QFETCH(QString, smallUnit);
        // Has to live until the last comparison, as every formatting call below picks up the
        // default locale anew.
        DefaultLocale scope(locale);
        QCOMPARE(CFormatUtils::floatToLocaleString(12.5f), number);
        QCOMPARE(CFormatUtils::formatMeterValue(10.0f), meters);
        QCOMPARE(CFormatUtils::formatVimoMeterValue(-5.0f), vimo);
        QCOMPARE(CFormatUtils::formatSpeedValue(10.0f), speed);
        QCOMPARE(CFormatUtils::formatMillimeterValue(-3.7f), millimeters);
        QCOMPARE(CFormatUtils::formatTemperatureValue(-1), temperature);
        QCOMPARE(CFormatUtils::getSmallDistanceUnitStr(), smallUnit);
        // The degree text is the degree sign everywhere.
        QCOMPARE(CFormatUtils::determineDegreeHexCode(), QStringLiteral(" \u00B0"));
        QCOMPARE(CFormatUtils::formatPositionDegrees(short(45)), QStringLiteral("45 \u00B0"));
        // Of the five locales only en_US measures in feet; en_GB stays metric.
        QCOMPARE(CFormatUtils::getDistanceUnitStr(true),
                 locale == QLatin1String("en_US") ? QStringLiteral("ft") : QStringLiteral("m"));
    }

    void alignedNumbers_data()
    {
        // The rows must stream floats, hence the f suffixes: a double would not match the column's
        // type.
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("vimo");
        QTest::addColumn<QString>("speed");
        // The padding follows the digits before the point instead of filling up to one width. For
        // one to five digits the first text gets 7, 5, 3, 1 and 0 spaces, the speed text 5, 3, 1,
        // 0 and 0.
        QTest::newRow("5") << 5.0f << "       5.00"
                           << "     5.00";
        QTest::newRow("99.99") << 99.99f << "     99.99"
                               << "   99.99";
        QTest::newRow("500") << 500.0f << "   500.00"
                             << " 500.00";
        QTest::newRow("1500") << 1500.0f << " 1,500.00"
                              << "1,500.00";
        QTest::newRow("12000") << 12000.0f << "12,000.00"
                               << "12,000.00";
        // A minus sign takes the place of one space where there is one left: 99.99 has 5 and 3
        // spaces, -50.00 has 4 and 2.
        QTest::newRow("-50") << -50.0f << "    -50.00"
                             << "  -50.00";
        QTest::newRow("-500") << -500.0f << "  -500.00"
                              << "-500.00";
        QTest::newRow("-5000") << -5000.0f << "-5,000.00"
                               << "-5,000.00";
    }
    void alignedNumbers()
    {
        QFETCH(float, value);
        QFETCH(QString, vimo);
        QFETCH(QString, speed);
        DefaultLocale scope(QStringLiteral("en_GB"));
        // The second argument leaves the unit out, so the expected text ends with the number.
        QCOMPARE(CFormatUtils::formatVimoMeterValue(value, true), vimo);
        QCOMPARE(CFormatUtils::formatSpeedValueOnly(value), speed);
    }

    void fixedTextsAndConversions()
    {
        DefaultLocale scope(QStringLiteral("en_GB"));
        QCOMPARE(CFormatUtils::formatVideoTime(1, 2, 3), QStringLiteral("01:02:03"));
        // Hours are padded to two digits but not limited to them, nor wrapped into days.
        QCOMPARE(CFormatUtils::formatVideoTime(100, 0, 5), QStringLiteral("100:00:05"));
        QCOMPARE(CFormatUtils::formatScale(200), QStringLiteral("1 : 200"));
        QCOMPARE(CFormatUtils::formatPressureValue(-12), QStringLiteral("-12 mbar"));
        QCOMPARE(CFormatUtils::formatInclinationValue(1.5f), QStringLiteral("1.50 %"));
        // Naming the unit picks the text behind the number and converts nothing: 2.0 stays 2.00
        // and does not become 6.56.
        QCOMPARE(CFormatUtils::formatMeterValue(2.0f, CFormatUtils::Feet),
                 QStringLiteral("2.00 ft"));
        QCOMPARE(CFormatUtils::formatDate(QDate(2020, 2, 3)), QStringLiteral("2020.02.03"));
        // 2020 is a leap year: 29 February is accepted, while the 30th gives an invalid date
        // instead of rolling over into March.
        QVERIFY(!CFormatUtils::stringToDate(QStringLiteral("2020.02.30")).isValid());
        QCOMPARE(CFormatUtils::stringToDate(QStringLiteral("2020.02.29")), QDate(2020, 2, 29));

        QCOMPARE(CConversionHelpers::convertCelsiusToFahrenheit(-1), 31);
        // 0 °F is -17.78 °C; the integer result is cut towards zero.
        QCOMPARE(CConversionHelpers::convertFahrenheitToCelsius(0), -17);
        QVERIFY(qAbs(CConversionHelpers::convertInclinationDegreesToPercent(45.0f) - 100.0f)
                < 0.001f);
        QCOMPARE(CConversionHelpers::convertInclinationDegreesToPercent(0.0f), 0.0f);
        // This conversion takes 3.28 ft per metre, while changeLengthValueUnit takes 0.3048 m per
        // foot. The two differ slightly: one foot would be 0.3049 m here.
        QCOMPARE(CConversionHelpers::convertFeetToMeter(3.28f), 1.0f);
        QCOMPARE(CConversionHelpers::changeLengthValueUnit(1.0f, CConversionHelpers::Feet,
                                                           CConversionHelpers::Meter),
                 0.3048f);
        QCOMPARE(CConversionHelpers::changeLengthValueUnit(5.0f, CConversionHelpers::Centimeter,
                                                           CConversionHelpers::Unknown),
                 0.0f);
        // A value outside the enumeration is treated like Unknown: the result is 0, not the
        // unconverted length.
        QCOMPARE(CConversionHelpers::changeLengthValueUnit(2.0f, CConversionHelpers::Meter,
                                                           CConversionHelpers::ELengthUnit(9)),
                 0.0f);
        QCOMPARE(CConversionHelpers::changeLengthValueUnit(254.0f, CConversionHelpers::Millimeter,
                                                           CConversionHelpers::Inch),
                 10.0f);
    }

    void unitNamesAndDateFormats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("dateType");
        // The text goes through both the unit and the date lookup, so a row gives 0 for the date
        // type where it holds a unit. Spaces around the unit are ignored.
        QTest::newRow("mm padded") << " mm " << int(CConversionHelpers::Millimeter) << 0;
        // Upper and lower case count: "MM" is no length unit.
        QTest::newRow("MM") << "MM" << int(CConversionHelpers::Unknown) << 0;
        // Centimetres can be converted but are not recognised by their name.
        QTest::newRow("cm") << "cm" << int(CConversionHelpers::Unknown) << 0;
        QTest::newRow("ft") << "ft" << int(CConversionHelpers::Feet) << 0;
        QTest::newRow("in") << "in" << int(CConversionHelpers::Inch) << 0;
        QTest::newRow("m") << "m" << int(CConversionHelpers::Meter) << 0;
        // The type adds up from its parts: 1 for a date, 2 for a time, 3 for both.
        QTest::newRow("date and time") << "dd.MM.yyyy HH:mm" << 0 << 3;
        QTest::newRow("time") << "HH:mm" << 0 << 2;
        QTest::newRow("date") << "YYYY-MM-DD" << 0 << 1;
    }
    void unitNamesAndDateFormats()
    {
        QFETCH(QString, text);
        QFETCH(int, unit);
        QFETCH(int, dateType);
        QCOMPARE(int(CConversionHelpers::getLengthUnitFromStr(text)), unit);
        QCOMPARE(CConversionHelpers::getDateFormatType(text), dateType);
        QCOMPARE(CConversionHelpers::convertQDateStrToISO8601Str(
                         CConversionHelpers::convertISO8601StrToQDateStr(
                                 QStringLiteral("YYYY-MM-DD"))),
                 QStringLiteral("YYYY-MM-DD"));
        // In Qt's date patterns yyyy and dd are lower case and MM is the month, as mm would mean
        // minutes. The separators change to dots as well.
        QCOMPARE(CConversionHelpers::convertISO8601StrToQDateStr(QStringLiteral("YYYY-MM-DD")),
                 QStringLiteral("yyyy.MM.dd"));
    }
};

QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
