/*
 * Checks how the project's locale and distance unit, the device locale and the loaded catalog
 * template together decide the texts that CLocaleSupport produces. Most tests push a country and
 * language, or a whole template, into the project singleton and read the outcome through
 * CLocaleSupport's static functions. The singletons and Qt's default locale outlive a single test,
 * so init() puts them back into a known state before each test and each data row. Signal spies and
 * captured log lines check the side effects of a change.
 */
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/locale/globallocaledata.h"

#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"

#include "testsupport/logcapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using Tavrin::Base::DistanceUnit;
using Tavrin::Shared::CLocaleSupport;
using Tavrin::Shared::CProjectLocaleData;
using Tavrin::Shared::GlobalLocaleData;
using Tavrin::Templates::CCatalogTemplate;
using Tavrin::Templates::CProgramView;
using Tavrin::Templates::CTextColumn;

namespace {

// Each view is a flat list: the key, then pairs of bound column and unit. {"detail_s",
// "OBJ_Length", "km", "OBJ_Size", "mm"} makes one view with two columns. A view must hold at least
// its key, because first() is called on it; without views the template has just its unit.
QSharedPointer<CCatalogTemplate> makeTemplate(const QString &unit,
                                              const QList<QStringList> &views = {})
{
    auto catalogTemplate = QSharedPointer<CCatalogTemplate>::create();
    catalogTemplate->setUnit(unit);
    QList<CProgramView *> programViews;
    for (const QStringList &view : views) {
        auto *programView = new CProgramView;
        programView->setKey(view.first());
        QList<Tavrin::Templates::CTemplateColumn *> columns;
        // Starts behind the key and needs a full pair, so a last column name without a unit is
        // ignored: with three strings i = 1 runs and i = 3 does not.
        for (int i = 1; i + 1 < view.size(); i += 2) {
            auto *column = new CTextColumn;
            column->setBoundColumn(view[i]);
            column->setUnit(view[i + 1]);
            columns << column;
        }
        programView->setColumns(columns);
        programViews << programView;
    }
    catalogTemplate->setProgramViews(programViews);
    return catalogTemplate;
}

CProjectLocaleData *project()
{
    return CProjectLocaleData::instance();
}

GlobalLocaleData *global()
{
    return GlobalLocaleData::instance();
}

} // namespace

class TestLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newTemplateWithoutDescriptor();
    void init();
    void deviceLocaleWhileProjectLocaleSet();
    void unitFromTemplate_data();
    void unitFromTemplate();
    void unitFromLocale_data();
    void unitFromLocale();
    void sameTemplateUnitTwice();
    void missingCatalogDescriptor();
    void templateColumnUnit();
    void variantTexts_data();
    void variantTexts();
    void formats_data();
    void formats();
    void distanceTexts_data();
    void distanceTexts();
    void distanceParsing_data();
    void distanceParsing();
    void constants();

private:
    QLocale m_startLocale;
};

void TestLocale::initTestCase()
{
    // The locale in force starts as the default locale at the singleton's creation.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    // The run's first use of global(). Called any earlier, it would pick up the machine's own
    // locale and the comparison would depend on where the test runs.
    QCOMPARE(global()->locale(), QLocale(QLocale::German, QLocale::Switzerland));
    QVERIFY(!project()->localeValid());
    QCOMPARE(global()->distanceUnitType(), Tavrin::Base::Meter);
}

// Qt Test calls this before each test function and each data row. The project locale goes first,
// because a device locale set while it is in force has no effect until it is removed. The unit
// needs its own reset, since unsetLocale() leaves a unit taken from a template in place.
void TestLocale::init()
{
    project()->unsetLocale();
    project()->setUnitType(Tavrin::Base::Unknown);
    global()->setDeviceLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestLocale::deviceLocaleWhileProjectLocaleSet()
{
    project()->setLocale("D", "DEU");
    QCOMPARE(QLocale().language(), QLocale::German);
    // The spies are created after setLocale(), so its signals are not counted.
    QSignalSpy globalSpy(global(), &GlobalLocaleData::localeChanged);
    QSignalSpy projectSpy(project(), &CProjectLocaleData::localeChanged);
    // The project locale outranks the device locale: French is remembered without a signal, and
    // German stays Qt's default. unsetLocale() below then brings French into force, with one
    // signal from each singleton.
    global()->setDeviceLocale(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(globalSpy.size(), 0);
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(CLocaleSupport::getCurrentLocale().country(), QLocale::Germany);
    LogCapture log;
    project()->unsetLocale();
    QCOMPARE(projectSpy.size(), 1);
    QCOMPARE(globalSpy.size(), 1);
    QCOMPARE(QLocale().language(), QLocale::French);
    QCOMPARE(CLocaleSupport::getCurrentLocale().country(), QLocale::France);
    // The option must be set on Qt's default locale itself, so that code formatting through a
    // plain QLocale() also writes 1234567 without group marks.
    QVERIFY(QLocale().numberOptions() & QLocale::OmitGroupSeparator);
    QCOMPARE(log.lines().filter("Locale set to project de_DE ms: 0 decimal: ,").size(), 1);
}

// The unit type and its texts are separate results: for "inch" the type is Inch, yet the texts are
// metric. The match is case-sensitive, so "FT" is not feet by itself.
void TestLocale::unitFromTemplate_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("distanceText");
    QTest::addColumn<QString>("speedText");
    QTest::newRow("feet") << "ft" << int(Tavrin::Base::Feet) << "ft"
                          << "ft/min";
    QTest::newRow("metre") << "m" << int(Tavrin::Base::Meter) << "m"
                           << "m/min";
    QTest::newRow("inch shows metric texts") << "inch" << int(Tavrin::Base::Inch) << "m"
                                             << "m/min";
    // An unknown unit follows the project locale: US English.
    QTest::newRow("upper case is unknown") << "FT" << int(Tavrin::Base::Feet) << "ft"
                                           << "ft/min";
    QTest::newRow("empty is unknown") << "" << int(Tavrin::Base::Feet) << "ft"
                                      << "ft/min";
}

void TestLocale::unitFromTemplate()
{
    QFETCH(QString, unit);
    QFETCH(int, expected);
    QFETCH(QString, distanceText);
    QFETCH(QString, speedText);
    // The locale is US English in each row, which alone would give feet. The "m" row still expects
    // metres, so a known template unit wins over the locale. The flag true stands for a catalog
    // descriptor that was found; missingCatalogDescriptor() passes false.
    project()->takeLoadedTemplate(makeTemplate(unit), true, "cat", "USA", "ENG");
    QCOMPARE(int(CLocaleSupport::getDistanceUnit()), expected);
    QCOMPARE(CLocaleSupport::getDistanceUnitString(), distanceText);
    QCOMPARE(CLocaleSupport::getSpeedUnitString(), speedText);
}

void TestLocale::unitFromLocale_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("temperature");
    QTest::newRow("US English") << "USA"
                                << "ENG" << int(Tavrin::Base::Feet) << "\u00B0F";
    QTest::newRow("British English") << "UK"
                                     << "ENG" << int(Tavrin::Base::Meter) << "\u00B0F";
    QTest::newRow("Swiss German") << "CH"
                                  << "DEU" << int(Tavrin::Base::Meter) << "\u00B0C";
}

// No template is loaded and init() has cleared the unit, so the unit can come from the locale
// alone. Temperature does not follow it: British English has metres but °F.
void TestLocale::unitFromLocale()
{
    QFETCH(QString, country);
    QFETCH(QString, language);
    QFETCH(int, unit);
    QFETCH(QString, temperature);
    project()->setLocale(country, language);
    QCOMPARE(int(project()->distanceUnitType()), unit);
    QCOMPARE(int(CLocaleSupport::getDistanceUnit()), unit);
    QCOMPARE(CLocaleSupport::getTemperatureUnitString(), temperature);
    project()->unsetLocale();
    // A unit derived from the locale goes away with it, unlike one taken from a template, which
    // sameTemplateUnitTwice() shows to survive.
    QCOMPARE(project()->distanceUnitType(), Tavrin::Base::Unknown);
}

// Loading the same template data twice reports the unit once, because the second load does not
// change it, while the locale is reported for both loads. A listener to localeChanged must
// therefore expect repeats with an equal locale.
void TestLocale::sameTemplateUnitTwice()
{
    QSignalSpy unitSpy(project(), &CProjectLocaleData::projectDistanceUnitChanged);
    QSignalSpy localeSpy(global(), &GlobalLocaleData::localeChanged);
    project()->takeLoadedTemplate(makeTemplate("ft"), true, "cat", "UK", "ENG");
    project()->takeLoadedTemplate(makeTemplate("ft"), true, "cat", "UK", "ENG");
    QCOMPARE(unitSpy.size(), 1);
    QCOMPARE(localeSpy.size(), 2);
    // unsetLocale keeps the unit; closing a project resets it from outside.
    project()->unsetLocale();
    // The device locale is British, which would give metres, so feet can only be the unit kept
    // from the template.
    QCOMPARE(CLocaleSupport::getDistanceUnit(), Tavrin::Base::Feet);
}

// Without a descriptor the country and language are not applied and the miss is logged once, but
// the template's unit is still taken over: feet.
void TestLocale::missingCatalogDescriptor()
{
    LogCapture log;
    QSignalSpy localeSpy(project(), &CProjectLocaleData::localeChanged);
    project()->takeLoadedTemplate(makeTemplate("ft"), false, "abc-123", "USA", "ENG");
    QCOMPARE(localeSpy.size(), 0);
    QVERIFY(!project()->localeValid());
    QCOMPARE(project()->distanceUnitType(), Tavrin::Base::Feet);
    QCOMPARE(log.texts("", "Locale")
                     .filter("Cannot find catalog descriptor for id: <abc-123> ")
                     .size(),
             1);
}

// OBJ_Size appears three times. The "in" of detail_p is passed over, and in the first detail_s
// view "mm" comes before "cm", so the first match wins. OBJ_Depth is found in the second detail_s
// view, so the search does not stop at the first. An unknown name, or one in the wrong case, gives
// an empty text from the project and the project's unit from CLocaleSupport.
void TestLocale::templateColumnUnit()
{
    project()->takeLoadedTemplate(
            makeTemplate("m", {{"detail_p", "OBJ_Size", "in"},
                               {"detail_s", "OBJ_Length", "km", "OBJ_Size", "mm", "OBJ_Size", "cm"},
                               {"detail_s", "OBJ_Depth", "dm"}}),
            true, "cat", "CH", "DEU");
    QCOMPARE(project()->requestTemplateColumnUnit("OBJ_Size"), QString("mm"));
    QCOMPARE(project()->requestTemplateColumnUnit("OBJ_Depth"), QString("dm"));
    QCOMPARE(project()->requestTemplateColumnUnit("obj_size"), QString());
    QCOMPARE(CLocaleSupport::catalogTemplateColumnUnit("OBJ_Length"), QString("km"));
    QCOMPARE(CLocaleSupport::catalogTemplateColumnUnit("OBJ_Other"), QString("m"));
    // A column the template leaves without a unit falls back to the project's distance unit.
    project()->takeLoadedTemplate(makeTemplate("ft", {{"detail_s", "OBJ_Length", "in"}}), true,
                                  "cat", "USA", "ENG");
    QCOMPARE(CLocaleSupport::catalogTemplateColumnUnit("OBJ_Length"), QString("in"));
    QCOMPARE(CLocaleSupport::catalogTemplateColumnUnit("OBJ_Other"), QString("ft"));
    // Loading no template drops the column units of the one before it.
    project()->takeLoadedTemplate({}, true, "cat", "CH", "DEU");
    QCOMPARE(project()->requestTemplateColumnUnit("OBJ_Size"), QString());
}

// A double prints without decimals if it is integral and fits an int: 2.0 gives "2", but
// 3000000000.0 exceeds 2147483647 and gets two decimals like a fraction. Integer types are printed
// whole whatever their size. An invalid date-time gives an empty text, with or without a format.
void TestLocale::variantTexts_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integral double") << "UK" << QVariant(2.0) << ""
                                     << "2";
    QTest::newRow("fraction, point") << "UK" << QVariant(2.5) << ""
                                     << "2.50";
    QTest::newRow("fraction, comma") << "D" << QVariant(2.5) << ""
                                     << "2,50";
    QTest::newRow("beyond 32 bits") << "UK" << QVariant(3000000000.0) << ""
                                    << "3000000000.00";
    QTest::newRow("negative integral") << "UK" << QVariant(-7.0) << ""
                                       << "-7";
    QTest::newRow("int without groups") << "D" << QVariant(1234567) << ""
                                        << "1234567";
    QTest::newRow("unsigned") << "UK" << QVariant(4000000000u) << ""
                              << "4000000000";
    QTest::newRow("long long") << "UK" << QVariant(qlonglong(-5000000000)) << ""
                               << "-5000000000";
    QTest::newRow("date with format") << "D" << QVariant(QDate(2023, 5, 17)) << "yyyy/MM/dd"
                                      << "2023/05/17";
    // The expected text is computed with a fresh QLocale, because the short format comes from Qt's
    // locale data and can differ between Qt versions.
    QTest::newRow("date short") << "D" << QVariant(QDate(2023, 5, 17)) << ""
                                << QLocale(QLocale::German, QLocale::Germany)
                                           .toString(QDate(2023, 5, 17), QLocale::ShortFormat);
    const QDateTime start(QDate(2023, 5, 17), QTime(14, 5, 9));
    QTest::newRow("date-time short")
            << "D" << QVariant(start) << ""
            << QLocale(QLocale::German, QLocale::Germany).toString(start, QLocale::ShortFormat);
    QTest::newRow("date-time with format") << "UK" << QVariant(start) << "dd.MM.yyyy HH:mm:ss"
                                           << "17.05.2023 14:05:09";
    // An inspection without a start shows no name rather than a made-up date.
    QTest::newRow("invalid date-time") << "D" << QVariant(QDateTime()) << ""
                                       << "";
    QTest::newRow("invalid date-time, format") << "UK" << QVariant(QDateTime()) << "yyyy"
                                               << "";
    QTest::newRow("text") << "UK" << QVariant("abc") << ""
                          << "abc";
    QTest::newRow("bool") << "UK" << QVariant(true) << ""
                          << "true";
}

void TestLocale::variantTexts()
{
    QFETCH(QString, country);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    project()->setLocale(country, country == "D" ? "DEU" : "ENG");
    QCOMPARE(CLocaleSupport::variantToLocalizedString(value, format), expected);
}

void TestLocale::formats_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("apStyle");
    QTest::newRow("US English") << "USA"
                                << "ENG" << false;
    QTest::newRow("German") << "D"
                            << "DEU" << true;
}

void TestLocale::formats()
{
    QFETCH(QString, country);
    QFETCH(QString, language);
    QFETCH(bool, apStyle);
    project()->setLocale(country, language);
    const QLocale locale = CLocaleSupport::getCurrentLocale();
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    QVERIFY(CLocaleSupport::getDateFormat().contains("yyyy"));
    // The two-digit year is widened, for example "dd.MM.yy" to "dd.MM.yyyy". A format that already
    // has "yyyy" must be left out, because replace() would find "yy" twice in it and produce eight
    // letters.
    if (!shortDate.contains("yyyy") && shortDate.contains("yy"))
        QCOMPARE(CLocaleSupport::getDateFormat(), QString(shortDate).replace("yy", "yyyy"));
    QCOMPARE(CLocaleSupport::getDateTimeFormat(), locale.dateTimeFormat(QLocale::ShortFormat));
    QCOMPARE(CLocaleSupport::getTimeFormat(), locale.timeFormat(QLocale::LongFormat));
    QCOMPARE(CLocaleSupport::APStyle(), apStyle);
    QCOMPARE(CLocaleSupport::getAngleUnitString(), QString("\u00B0"));
    QCOMPARE(CLocaleSupport::getPressureUnitString(), QString("mbar"));
}

// The value is 1.234 in each row. The US row expects "1.23 ft", so the number is not converted;
// the locale changes just the decimal mark and the unit text.
void TestLocale::distanceTexts_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("withUnit");
    QTest::addColumn<bool>("twoDecimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one decimal with unit") << "UK" << true << false << "1.2 m";
    QTest::newRow("two decimals with unit") << "UK" << true << true << "1.23 m";
    QTest::newRow("no unit") << "UK" << false << true << "1.23";
    QTest::newRow("comma") << "D" << true << false << "1,2 m";
    QTest::newRow("feet") << "USA" << true << true << "1.23 ft";
}

void TestLocale::distanceTexts()
{
    QFETCH(QString, country);
    QFETCH(bool, withUnit);
    QFETCH(bool, twoDecimals);
    QFETCH(QString, expected);
    project()->setLocale(country, country == "D" ? "DEU" : "ENG");
    QCOMPARE(CLocaleSupport::distanceValueToLocalizedString(1.234, withUnit, twoDecimals),
             expected);
}

// Comma and point both count as the decimal mark in either country. "1.234,5" is therefore not
// read as a German number with a group mark but gives 0.0, the same as "abc", so a caller can't
// tell a failure from a real zero.
void TestLocale::distanceParsing_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    for (const QString country : {"UK", "D"}) {
        QTest::addRow("%s comma", qPrintable(country)) << country << "1,5" << 1.5;
        QTest::addRow("%s point", qPrintable(country)) << country << "1.5" << 1.5;
        QTest::addRow("%s both marks", qPrintable(country)) << country << "1.234,5" << 0.0;
        QTest::addRow("%s not a number", qPrintable(country)) << country << "abc" << 0.0;
        QTest::addRow("%s negative", qPrintable(country)) << country << "-0,25" << -0.25;
    }
}

void TestLocale::distanceParsing()
{
    QFETCH(QString, country);
    QFETCH(QString, text);
    QFETCH(double, expected);
    project()->setLocale(country, country == "D" ? "DEU" : "ENG");
    // QCOMPARE allows doubles a small relative error, which shrinks to nothing at 0.0: the failure
    // rows need an exact zero.
    QCOMPARE(CLocaleSupport::distanceValueFromLocalizedString(text), expected);
}

// The constants are UTF-8 bytes. The degree sign takes two of them, so reading them as Latin-1
// would give two characters and fail.
void TestLocale::constants()
{
    QCOMPARE(QString::fromUtf8(CLocaleSupport::angleUnits_degree), QString(QChar(0x00B0)));
    QCOMPARE(QString::fromUtf8(CLocaleSupport::tempUnits_C), QString("\u00B0C"));
    QCOMPARE(QString::fromUtf8(CLocaleSupport::speedUnits_cm_per_sec), QString("cm/s"));
    QCOMPARE(QString::fromUtf8(CLocaleSupport::pressureUnits_pa), QString("Pa"));
}

// Takes the path through the template manager instead of handing over a template. The French
// locale passed in must not replace the German one, which is compared with a copy taken before the
// call.
void TestLocale::newTemplateWithoutDescriptor()
{
    // Nothing cached and no descriptor: unit and locale stay, and the miss is logged.
    CProjectLocaleData *data = CProjectLocaleData::instance();
    data->setLocale(QStringLiteral("D"), QStringLiteral("de"));
    const QLocale before = data->localeCopy();
    const auto unitBefore = data->distanceUnitType();
    // The manager is given the pool, the registry and the directory, so it is declared after them:
    // locals are destroyed in reverse order, and it goes first.
    QThreadPool pool;
    QTemporaryDir templates;
    const Tavrin::CATManagement::CCatalogTemplateRegistry registry;
    Tavrin::CATManagement::CTemplateManager manager(pool, registry, templates.path());
    QSignalSpy unitSpy(data, &CProjectLocaleData::projectDistanceUnitChanged);
    // Starts after the manager is built, so messages from its construction can't upset the exact
    // comparison with one warning.
    LogCapture log;
    data->onNewTemplateLoaded(QStringLiteral("{no-such-template}"), manager, registry,
                              QStringLiteral("CAT-X"), QStringLiteral("F"), QStringLiteral("fr"));
    QCOMPARE(unitSpy.count(), 0);
    QCOMPARE(data->distanceUnitType(), unitBefore);
    QCOMPARE(data->localeCopy(), before);
    QCOMPARE(log.texts("[Log][warning]", "Locale"),
             QStringList{"Cannot find catalog descriptor for id: <CAT-X> "});
}

// Runs the tests under a QCoreApplication, without a display.
QTEST_GUILESS_MAIN(TestLocale)
#include "tst_locale.moc"
