/*
 * Checks the text that the overlay's unit converters produce for a value and the unit suffix that
 * goes with it. The tests are mostly tables whose rows name a converter, which is built anew for
 * each row and compared with an expected string, so rounding, number of decimals and separator are
 * all part of the result. The conversion table runs once in the C locale and once in German. That
 * locale is global state, so it is put back to C after each test.
 */
#include "libsharedbase/locale/globallocaledata.h"
#include "libvideooverlay/angleunitsconverter.h"
#include "libvideooverlay/dateconverter.h"
#include "libvideooverlay/distanceunitsconverter.h"
#include "libvideooverlay/elapsedtimeconverter.h"
#include "libvideooverlay/pressureunitsconverter.h"
#include "libvideooverlay/speedunitsconverter.h"
#include "libvideooverlay/tempunitsconverter.h"
#include "libvideooverlay/timeconverter.h"

#include <QDateTime>
#include <QTest>

#include <memory>

using namespace Tavrin::VideoOverlay;

namespace {

// Lets a table row name its converter as a string. The digit in a name is the number of decimals:
// "angle0" writes 180 and "angle4" writes 180.0000. An unlisted name gives null, so a new row
// needs its converter added here first.
std::unique_ptr<UnitsProvider> converterNamed(const QString &name)
{
    if (name == QLatin1String("speed"))
        return std::make_unique<SpeedUnitsConverter>();
    if (name == QLatin1String("angle0"))
        return std::make_unique<AngleUnitsConverter>(0);
    if (name == QLatin1String("angle4"))
        return std::make_unique<AngleUnitsConverter>(4);
    if (name == QLatin1String("pressure2"))
        return std::make_unique<PressureUnitsConverter>(2);
    if (name == QLatin1String("pressure4"))
        return std::make_unique<PressureUnitsConverter>(4);
    if (name == QLatin1String("temp2"))
        return std::make_unique<TempUnitsConverter>(2);
    if (name == QLatin1String("distance"))
        return std::make_unique<DistanceUnitsConverter>();
    if (name == QLatin1String("elapsed"))
        return std::make_unique<ElapsedTimeConverter>();
    if (name == QLatin1String("time"))
        return std::make_unique<TimeConverter>();
    return nullptr;
}

} // namespace

// Has no members of its own; what carries over from one test to the next is the device locale in
// GlobalLocaleData.
class TestOverlayConverters : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void conversions_data();
    void conversions();
    void suffixes_data();
    void suffixes();
    void temperatureSelfTest();
    void dateFormats();
};

// Without this, the German locale of the last conversion rows would still be in force in the tests
// that follow.
void TestOverlayConverters::cleanup()
{
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(QLocale::c());
}

void TestOverlayConverters::conversions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");

    struct Row
    {
        const char *name;
        // One of the names that converterNamed knows.
        const char *converter;
        // A QVariant, because the rows mix doubles, integers, milliseconds and text. Text that is
        // no number, such as "abc" or "n/a", must come back unchanged.
        QVariant value;
        // Empty means the converter's own source unit: m/min for speed, degrees for angles and
        // metres for distances. So 60 without a unit is 1.00 m/s, and 90 is 3 hours.
        const char *from;
        // Mostly a unit, but a distance may carry a marker for its decimals, and an elapsed time
        // takes a time format here. One metre is 3.3 as "ft[.x]" and 3.28 as "ft[.xx]" or plain
        // "ft"; "hh:mm" shortens 01:02:05 to 01:02.
        const char *to;
        const char *expected;
        // Formatted in the current locale: the decimal separator follows it.
        bool localised;
    };
    // 3725 seconds in milliseconds, the unit in which elapsed times are passed.
    const qint64 oneHourTwoMinutesFive = (3600 + 120 + 5) * 1000LL;
    // Speeds have two decimals: 394.09 inch/s divided by 12 is 32.8408, so 32.84 ft/s. An unknown
    // unit on either side leaves the number as it is but still formatted, 12 as 12.00. For angles,
    // 12 hours, 360 degrees and 100 percent are one full turn, so 1 hour is 30 degrees or 8.3333
    // percent. For temperatures, 45 °F is (45 - 32) * 5 / 9 = 7.22 °C. An elapsed time must lie
    // from zero to below 24 hours; a negative one or a full day gives an empty text.
    const Row rows[] = {
            {"speed same unit", "speed", 1.0100, "m/s", "m/s", "1.01", false},
            {"speed m/s ft/s", "speed", 1.01, "m/s", "ft/s", "3.31", false},
            {"speed 10 ft/s", "speed", 10.00, "m/s", "ft/s", "32.81", false},
            {"speed 9.99 ft/s", "speed", 9.99, "m/s", "ft/s", "32.78", false},
            {"speed inch/s", "speed", 1.01, "m/s", "inch/s", "39.76", false},
            {"speed 10.01 inch/s", "speed", 10.01, "m/s", "inch/s", "394.09", false},
            {"speed 9.99 inch/s", "speed", 9.99, "m/s", "inch/s", "393.31", false},
            {"speed inch/s ft/s", "speed", 39.76, "inch/s", "ft/s", "3.31", false},
            {"speed 394.09 inch/s ft/s", "speed", 394.09, "inch/s", "ft/s", "32.84", false},
            {"speed 393.30 inch/s ft/s", "speed", 393.30, "inch/s", "ft/s", "32.77", false},
            {"speed inch/s m/s", "speed", 39.76, "inch/s", "m/s", "1.01", false},
            {"speed 393.70 inch/s m/s", "speed", 393.70, "inch/s", "m/s", "10.00", false},
            {"speed 393.30 inch/s m/s", "speed", 393.30, "inch/s", "m/s", "9.99", false},
            {"speed default source", "speed", 60, "", "m/s", "1.00", false},
            {"speed not a number", "speed", QStringLiteral("abc"), "m/s", "ft/s", "abc", false},
            {"speed unknown target", "speed", 12, "", "km/h", "12.00", false},
            {"speed unknown source", "speed", 12, "km/h", "m/min", "12.00", false},
            // The overlay reads every speed in m/min: each display unit from there and back.
            {"speed m/min ft/min", "speed", 100, "", "ft/min", "328.08", false},
            {"speed m/min inch/min", "speed", 100, "", "inch/min", "3937.01", false},
            {"speed m/min m/s", "speed", 100, "", "m/s", "1.67", false},
            {"speed m/min ft/s", "speed", 100, "", "ft/s", "5.47", false},
            {"speed m/min inch/s", "speed", 100, "", "inch/s", "65.62", false},
            {"speed m/min cm/s", "speed", 100, "", "cm/s", "166.67", false},
            {"speed ft/min m/min", "speed", 328.08, "ft/min", "m/min", "100.00", false},
            {"speed inch/min m/min", "speed", 3937.01, "inch/min", "m/min", "100.00", false},
            {"speed cm/s m/min", "speed", 166.67, "cm/s", "m/min", "100.00", false},
            {"angle 6 hours", "angle0", 6.0, "hour", "°", "180", false},
            {"angle 12 hours", "angle0", 12.0, "hour", "°", "360", false},
            {"angle 1 hour", "angle0", 1.0, "hour", "°", "30", false},
            {"angle hour to hour", "angle0", 12.0, "hour", "hour", "12", false},
            {"angle default source", "angle0", 90, "", "hour", "3", false},
            {"angle 6 hours percent", "angle4", 6, "hour", "%", "50.0000", false},
            {"angle 1 hour percent", "angle4", 1, "hour", "%", "8.3333", false},
            {"angle percent to degrees", "angle4", 50, "%", "°", "180.0000", false},
            {"angle percent to hours", "angle4", 50, "%", "hour", "6.0000", false},
            {"pressure same", "pressure2", 1.01, "mbar", "mbar", "1.01", false},
            {"pressure atm", "pressure2", 1, "atm", "mbar", "1013.25", false},
            {"pressure Pa", "pressure2", 1000, "Pa", "mbar", "10.00", false},
            {"pressure mbar atm", "pressure4", 100.01, "mbar", "atm", "0.0987", false},
            {"pressure Pa atm", "pressure4", 1000, "Pa", "atm", "0.0099", false},
            {"temp 45 F", "temp2", 45, "°F", "°C", "7.22", true},
            {"temp 0 F", "temp2", 0, "°F", "°C", "-17.78", true},
            {"temp 1 F", "temp2", 1, "°F", "°C", "-17.22", true},
            {"temp to F", "temp2", 7.2222, "°C", "°F", "45.00", true},
            {"temp negative to F", "temp2", -17.2222, "°C", "°F", "1.00", true},
            {"temp kelvin unchanged", "temp2", 20, "°C", "K", "20.00", true},
            {"temp not a number", "temp2", QStringLiteral("n/a"), "°C", "°F", "n/a", false},
            {"distance ft", "distance", 1, "m", "ft", "3.28", true},
            {"distance one decimal", "distance", 1, "m", "ft[.x]", "3.3", true},
            {"distance two decimals", "distance", 1, "m", "ft[.xx]", "3.28", true},
            {"distance default source", "distance", 2.5, "", "m", "2.50", true},
            {"elapsed", "elapsed", oneHourTwoMinutesFive, "", "", "01:02:05", false},
            {"elapsed full day", "elapsed", 24 * 3600 * 1000LL, "", "", "", false},
            {"elapsed negative", "elapsed", -5, "", "", "", false},
            {"elapsed short format", "elapsed", oneHourTwoMinutesFive, "", "hh:mm", "01:02", false},
    };
    // Rows not marked as localised must read the same in both locales, so a speed keeps its point
    // in German while a temperature gets a comma.
    for (const char *locale : {"C", "de_DE"}) {
        for (const Row &row : rows) {
            // The table holds UTF-8, which matters for the degree sign in the units.
            QString expected = QString::fromUtf8(row.expected);
            // Turns the one expectation into its German form, for example "-17.78" into "-17,78".
            // Every point is replaced, so a localised row must not contain one that is not a
            // decimal separator.
            if (row.localised && QLatin1String(locale) == QLatin1String("de_DE"))
                expected.replace(QLatin1Char('.'), QLatin1Char(','));
            // The locale goes into the row name, since the same rows are added twice and a failure
            // has to tell them apart.
            QTest::addRow("%s %s", locale, row.name)
                    << QString::fromLatin1(locale) << QString::fromLatin1(row.converter)
                    << row.value << QString::fromUtf8(row.from) << QString::fromUtf8(row.to)
                    << expected;
        }
    }
}

void TestOverlayConverters::conversions()
{
    QFETCH(QString, locale);
    QFETCH(QString, converter);
    QFETCH(QVariant, value);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    // Set before the converter is built and used, so it does not matter at which of the two
    // moments a converter reads the locale.
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(QLocale(locale));
    const std::unique_ptr<UnitsProvider> provider = converterNamed(converter);
    // Stops at a misspelt converter name before the null pointer is used.
    QVERIFY(provider);
    QCOMPARE(provider->convert(value, from, to), expected);
}

void TestOverlayConverters::suffixes_data()
{
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("suffix");
    // The suffix is what the viewer sees and need not equal the unit's name: "hour" is shown as
    // "h".
    QTest::newRow("angle hour") << "angle0"
                                << "hour"
                                << "h";
    QTest::newRow("angle degree") << "angle0"
                                  << "°"
                                  << "°";
    QTest::newRow("angle percent") << "angle0"
                                   << "%"
                                   << "%";
    // A unit the angle converter does not know gets no suffix, unlike the empty unit of the next
    // row, which stands for the default and gets the degree sign.
    QTest::newRow("angle rad") << "angle0"
                               << "rad"
                               << "";
    QTest::newRow("angle empty") << "angle0"
                                 << ""
                                 << "°";
    QTest::newRow("pressure empty") << "pressure2"
                                    << ""
                                    << "mbar";
    QTest::newRow("pressure atm") << "pressure2"
                                  << "atm"
                                  << "atm";
    // The marker for the decimals belongs to the format alone and must not show up next to the
    // value.
    QTest::newRow("distance marker") << "distance"
                                     << "ft[.x]"
                                     << "ft";
    QTest::newRow("distance plain") << "distance"
                                    << "inch"
                                    << "inch";
    QTest::newRow("distance empty") << "distance"
                                    << ""
                                    << "m";
    QTest::newRow("speed empty") << "speed"
                                 << ""
                                 << "m/min";
    QTest::newRow("speed unit") << "speed"
                                << "cm/s"
                                << "cm/s";
    // What is passed here is a time format and not a unit, so there is nothing to write behind the
    // value.
    QTest::newRow("time") << "time"
                          << "hh:mm"
                          << "";
    QTest::newRow("elapsed") << "elapsed"
                             << ""
                             << "";
}

void TestOverlayConverters::suffixes()
{
    QFETCH(QString, converter);
    QFETCH(QString, unit);
    QFETCH(QString, suffix);
    const std::unique_ptr<UnitsProvider> provider = converterNamed(converter);
    // QCOMPARE sees null and empty strings as equal, so a converter may return either one for "no
    // suffix".
    QCOMPARE(provider->getSuffix(unit), suffix);
}

// The expected answer of selfTest is false, in the C locale as well as in German. The same
// converter object is asked twice, so a change of decimal separator during its lifetime must not
// alter the outcome.
void TestOverlayConverters::temperatureSelfTest()
{
    TempUnitsConverter converter(2);
    QVERIFY(!converter.selfTest());
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(QLocale(QStringLiteral("de_DE")));
    QVERIFY(!converter.selfTest());
}

void TestOverlayConverters::dateFormats()
{
    // Local time, turned into milliseconds since the epoch and read back by the converters as
    // local time, so the expected texts do not depend on the machine's time zone. Day 9 and month
    // 3 differ, which would show them swapped.
    const QDateTime moment(QDate(2024, 3, 9), QTime(13, 4, 5));
    const QVariant value = moment.toMSecsSinceEpoch();
    // A target format is followed literally, whatever the locale.
    QCOMPARE(DateConverter().convert(value, QString(), QStringLiteral("yyyy-MM-dd")),
             QStringLiteral("2024-03-09"));
    // Without a target format the locale in force writes its short date, whatever format the
    // converter was built with.
    const struct
    {
        const char *locale;
        const char *shown;
    } unitless[] = {{"en_GB", "09/03/2024"}, {"de_DE", "09.03.24"}, {"en_US", "3/9/24"}};
    // The locale is changed before each converter is made. The same day then reads 09/03/2024 in
    // British and 3/9/24 in American English.
    for (const auto &row : unitless) {
        Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(
                QLocale(QLatin1String(row.locale)));
        QCOMPARE(DateConverter(QStringLiteral("yyyy-MM-dd")).convert(value, QString(), QString()),
                 QLatin1String(row.shown));
    }
    // The requested format wins over the one given to the constructor.
    QCOMPARE(DateConverter(QStringLiteral("dd.MM.yyyy"))
                     .convert(value, QString(), QStringLiteral("MM-dd-yyyy")),
             QStringLiteral("03-09-2024"));
    // The time zone marker of a time format is dropped.
    QCOMPARE(TimeConverter().convert(value, QString(), QStringLiteral("hh:mm:ss t")),
             QStringLiteral("13:04:05"));
}

QTEST_MAIN(TestOverlayConverters)
#include "tst_converters.moc"
