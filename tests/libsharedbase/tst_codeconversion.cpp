/*
 * Checks the conversions between short country codes, ISO codes and Qt's country and language
 * values, and the comparison of four-part version numbers. A method ending in _data fills a table,
 * and the method of the same name without that ending runs once per row, fetching the columns by
 * name, so names and types must agree in both. The tables pin single values and the results for
 * bad input, while everyRowRoundTrips walks the whole country list and holds the functions against
 * one another. The tests share no state and do not depend on their order.
 */
#include "libsharedbase/locale/ccountrylanguagecodeconversion.h"
#include "libsharedbase/types/cversioncomparer.h"

#include <QtTest>

using Tavrin::Shared::CCountryLanguageCodeConversion;
using Tavrin::Shared::CVersionComparer;

class TestCodeConversion : public QObject
{
    Q_OBJECT

private slots:
    void countryFromCode_data();
    void countryFromCode();
    void codeFromCountry_data();
    void codeFromCountry();
    void language_data();
    void language();
    void isoToShortCode_data();
    void isoToShortCode();
    void shortCodeToIso_data();
    void shortCodeToIso();
    void countryList();
    void everyRowRoundTrips();
    void compareVersions_data();
    void compareVersions();
};

void TestCodeConversion::countryFromCode_data()
{
    QTest::addColumn<QString>("code");
    // Enum values travel as int, so the test casts the function's result too: QCOMPARE wants the
    // same type on both sides.
    QTest::addColumn<int>("country");
    QTest::newRow("CH") << "CH" << int(QLocale::Switzerland);
    QTest::newRow("D") << "D" << int(QLocale::Germany);
    QTest::newRow("RC") << "RC" << int(QLocale::China);
    // COL is also the last entry that countryList expects, so this row shows that the lookup
    // reaches the end of its table.
    QTest::newRow("COL last row") << "COL" << int(QLocale::Colombia);
    QTest::newRow("lower case") << "ch" << int(QLocale::AnyCountry);
    // Germany's short code is D, so its ISO code DE must not be found here; ISO input belongs to
    // countryCode().
    QTest::newRow("ISO code is not a short code") << "DE" << int(QLocale::AnyCountry);
    QTest::newRow("unknown") << "XYZ" << int(QLocale::AnyCountry);
    QTest::newRow("empty") << "" << int(QLocale::AnyCountry);
}

void TestCodeConversion::countryFromCode()
{
    QFETCH(QString, code);
    QFETCH(int, country);
    QCOMPARE(int(CCountryLanguageCodeConversion::countryFromCountryCode(code)), country);
    // Both functions must agree on every row, also on AnyCountry for a code that is not found.
    QCOMPARE(int(CCountryLanguageCodeConversion::getCountryLocale(code)), country);
}

void TestCodeConversion::codeFromCountry_data()
{
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("code");
    QTest::newRow("Germany") << int(QLocale::Germany) << "D";
    QTest::newRow("China") << int(QLocale::China) << "RC";
    QTest::newRow("UnitedKingdom") << int(QLocale::UnitedKingdom) << "UK";
    // A real country may have no short code; the result is then the same as for AnyCountry.
    QTest::newRow("Luxembourg") << int(QLocale::Luxembourg) << "";
    QTest::newRow("AnyCountry") << int(QLocale::AnyCountry) << "";
}

void TestCodeConversion::codeFromCountry()
{
    QFETCH(int, country);
    QFETCH(QString, code);
    QCOMPARE(CCountryLanguageCodeConversion::countryCodeFromCountry(QLocale::Country(country)),
             code);
}

void TestCodeConversion::language_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("language");
    // The way back has its own column because it differs from the input for unknown codes: GER
    // becomes AnyLanguage, which has no code to return to.
    QTest::addColumn<QString>("back");
    QTest::newRow("NOR") << "NOR" << int(QLocale::NorwegianBokmal) << "NOR";
    QTest::newRow("DEU") << "DEU" << int(QLocale::German) << "DEU";
    QTest::newRow("ZHO") << "ZHO" << int(QLocale::Chinese) << "ZHO";
    QTest::newRow("ELL last row") << "ELL" << int(QLocale::Greek) << "ELL";
    // ISO 639-2 has two codes for German, GER and DEU; only DEU is known here.
    QTest::newRow("bibliographic GER") << "GER" << int(QLocale::AnyLanguage) << "";
    QTest::newRow("lower case") << "deu" << int(QLocale::AnyLanguage) << "";
}

void TestCodeConversion::language()
{
    QFETCH(QString, code);
    QFETCH(int, language);
    QFETCH(QString, back);
    QCOMPARE(int(CCountryLanguageCodeConversion::languageFromLanguageCode(code)), language);
    QCOMPARE(CCountryLanguageCodeConversion::languageCodeFromLanguage(QLocale::Language(language)),
             back);
}

void TestCodeConversion::isoToShortCode_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("shortCode");
    QTest::newRow("GB") << "GB"
                        << "UK";
    QTest::newRow("GBR") << "GBR"
                         << "UK";
    // Input need not be letters: 419 is the UN M.49 number for Latin America and the Caribbean.
    QTest::newRow("419") << "419"
                         << "LATAM";
    // The conversion must not be applied twice: GB gives UK, but UK as input is not found.
    QTest::newRow("UK is not ISO") << "UK"
                                   << "";
    QTest::newRow("CH is its own") << "CH"
                                   << "CH";
    // AUS is both the alpha-3 ISO code and the short code, so it comes back unchanged.
    QTest::newRow("AUS alpha-3") << "AUS"
                                 << "AUS";
    QTest::newRow("EST alpha-3") << "EST"
                                 << "EST";
    QTest::newRow("one-letter short code") << "A"
                                           << "";
    QTest::newRow("lower case") << "gb"
                                << "";
}

void TestCodeConversion::isoToShortCode()
{
    QFETCH(QString, iso);
    QFETCH(QString, shortCode);
    QCOMPARE(CCountryLanguageCodeConversion::countryCode(iso), shortCode);
}

void TestCodeConversion::shortCodeToIso_data()
{
    QTest::addColumn<QString>("shortCode");
    QTest::addColumn<QString>("iso");
    QTest::newRow("SLO") << "SLO"
                         << "SI";
    QTest::newRow("UK") << "UK"
                        << "GB";
    QTest::newRow("SRB") << "SRB"
                         << "RS";
    // LATAM works in one direction only: 419 leads to it, but it has no two-letter country code to
    // go back to.
    QTest::newRow("LATAM") << "LATAM"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCodeConversion::shortCodeToIso()
{
    QFETCH(QString, shortCode);
    QFETCH(QString, iso);
    QCOMPARE(CCountryLanguageCodeConversion::convertShortCountryCodeToISO3166(shortCode), iso);
}

void TestCodeConversion::countryList()
{
    const QStringList list = CCountryLanguageCodeConversion::getCountryList();
    // Size and order are both fixed: a row added to the table changes this count, and one inserted
    // before UK also moves the index checked below.
    QCOMPARE(list.size(), 44);
    QCOMPARE(list.mid(0, 5), (QStringList{"A", "AUS", "B", "BG", "CDN"}));
    QCOMPARE(list.last(), QStringLiteral("COL"));
    QCOMPARE(list.indexOf("UK"), 34);
}

// Every short code maps to a country, whose code maps back, and to an ISO code that maps back
// to the short code, unless the short code is itself an ISO code of another row.
void TestCodeConversion::everyRowRoundTrips()
{
    for (const QString &code : CCountryLanguageCodeConversion::getCountryList()) {
        const QLocale::Country country =
                CCountryLanguageCodeConversion::countryFromCountryCode(code);
        // The loop has no row names, so the message carries the code that failed.
        QVERIFY2(country != QLocale::AnyCountry, qPrintable(code));
        // This also catches two codes that share a country, since the way back can return only one
        // of them.
        QCOMPARE(CCountryLanguageCodeConversion::countryCodeFromCountry(country), code);
        const QString iso = CCountryLanguageCodeConversion::convertShortCountryCodeToISO3166(code);
        QCOMPARE(iso.size(), 2);
        QCOMPARE(CCountryLanguageCodeConversion::countryCode(iso), code);
        // Qt's own locale data is the independent witness for the ISO code: from a name such as
        // de_CH the part after the last underscore, CH, is compared.
        QCOMPARE(QLocale(QLocale::AnyLanguage, country).name().section('_', -1), iso);
    }
}

void TestCodeConversion::compareVersions_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("result");
    // A result of 0 means equal or not comparable; only this flag tells the two apart.
    QTest::addColumn<bool>("ok");
    // As numbers 70 is greater than 9; compared as text, "70" would sort before "9".
    QTest::newRow("numbers, not text") << "1.0.0.70"
                                       << "1.0.0.9" << 1 << true;
    QTest::newRow("older") << "1.0.0.9"
                           << "1.0.0.70" << -1 << true;
    QTest::newRow("equal") << "1.0.0.1"
                           << "1.0.0.1" << 0 << true;
    QTest::newRow("first part decides") << "2.0.0.0"
                                        << "1.9.9.9" << 1 << true;
    QTest::newRow("three parts") << "1.0.0"
                                 << "1.0.0.0" << 0 << false;
    QTest::newRow("five parts") << "1.0.0.0.0"
                                << "1.0.0.0" << 0 << false;
    QTest::newRow("empty part") << "1..0.1"
                                << "1.0.0.1" << 0 << false;
    QTest::newRow("letters") << "1.a.0.1"
                             << "1.0.0.1" << 0 << false;
    // The first difference decides: 2 against 3 gives -1 before the x is reached, so a true flag
    // does not prove that both texts are well formed throughout.
    QTest::newRow("bad part after difference") << "1.2.0.0"
                                               << "1.3.x.0" << -1 << true;
    QTest::newRow("empty texts") << ""
                                 << "" << 0 << false;
    QTest::newRow("negative numbers") << "1.0.0.-1"
                                      << "1.0.0.0" << -1 << true;
}

void TestCodeConversion::compareVersions()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, result);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected value, so the test fails if compare() leaves the flag
    // unset.
    bool actualOk = !ok;
    QCOMPARE(CVersionComparer::compare(first, second, actualOk), result);
    QCOMPARE(actualOk, ok);
}

QTEST_GUILESS_MAIN(TestCodeConversion)
#include "tst_codeconversion.moc"
