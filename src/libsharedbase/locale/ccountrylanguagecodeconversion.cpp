/*
 * Maps country and language codes to QLocale values and back over two constant tables. Lookups
 * that take or give a QLocale value scan a table from the top, while the two conversions between
 * short and ISO codes use hashes built from the country table on first use. A code or value
 * without a row gives AnyCountry, AnyLanguage or a null QString instead of an error, so callers
 * have to test the result. One new row in the country table is enough for the scans, the list and
 * both hashes to know a country.
 */
#include "libsharedbase/locale/ccountrylanguagecodeconversion.h"

#include <QHash>

#include <iterator>

namespace Tavrin::Shared {

namespace {

struct CountryRow
{
    // Often not the ISO code: Austria is "A" here but "AT" and "AUT" in the ISO columns.
    const char *shortCode;
    QLocale::Country country;
    const char *alpha2;
    const char *alpha3;
};

struct LanguageRow
{
    const char *code;
    QLocale::Language language;
};

// Order matters: lookups take the first matching row.
constexpr CountryRow countries[] = {
        {"A", QLocale::Austria, "AT", "AUT"},        {"AUS", QLocale::Australia, "AU", "AUS"},
        {"B", QLocale::Belgium, "BE", "BEL"},        {"BG", QLocale::Bulgaria, "BG", "BGR"},
        {"CDN", QLocale::Canada, "CA", "CAN"},       {"CH", QLocale::Switzerland, "CH", "CHE"},
        {"CZ", QLocale::CzechRepublic, "CZ", "CZE"}, {"DK", QLocale::Denmark, "DK", "DNK"},
        {"D", QLocale::Germany, "DE", "DEU"},        {"E", QLocale::Spain, "ES", "ESP"},
        {"EST", QLocale::Estonia, "EE", "EST"},      {"F", QLocale::France, "FR", "FRA"},
        {"FIN", QLocale::Finland, "FI", "FIN"},      {"GR", QLocale::Greece, "GR", "GRC"},
        {"H", QLocale::Hungary, "HU", "HUN"},        {"HR", QLocale::Croatia, "HR", "HRV"},
        {"I", QLocale::Italy, "IT", "ITA"},          {"IL", QLocale::Israel, "IL", "ISR"},
        {"J", QLocale::Japan, "JP", "JPN"},          {"LV", QLocale::Latvia, "LV", "LVA"},
        {"N", QLocale::Norway, "NO", "NOR"},         {"NL", QLocale::Netherlands, "NL", "NLD"},
        {"NZ", QLocale::NewZealand, "NZ", "NZL"},    {"PL", QLocale::Poland, "PL", "POL"},
        {"P", QLocale::Portugal, "PT", "PRT"},       {"RC", QLocale::China, "CN", "CHN"},
        {"RO", QLocale::Romania, "RO", "ROU"},       {"RUS", QLocale::Russia, "RU", "RUS"},
        {"S", QLocale::Sweden, "SE", "SWE"},         {"SK", QLocale::Slovakia, "SK", "SVK"},
        {"SLO", QLocale::Slovenia, "SI", "SVN"},     {"SRB", QLocale::Serbia, "RS", "SRB"},
        {"TR", QLocale::Turkey, "TR", "TUR"},        {"IRL", QLocale::Ireland, "IE", "IRL"},
        {"UK", QLocale::UnitedKingdom, "GB", "GBR"}, {"USA", QLocale::UnitedStates, "US", "USA"},
        {"CHL", QLocale::Chile, "CL", "CHL"},        {"AR", QLocale::Argentina, "AR", "ARG"},
        {"MX", QLocale::Mexico, "MX", "MEX"},        {"PE", QLocale::Peru, "PE", "PER"},
        {"BR", QLocale::Brazil, "BR", "BRA"},        {"IND", QLocale::India, "IN", "IND"},
        {"UA", QLocale::Ukraine, "UA", "UKR"},       {"COL", QLocale::Colombia, "CO", "COL"},
};

// Codes are compared whole and case-sensitively, so neither "deu" nor "DE" finds German.
constexpr LanguageRow languages[] = {
        {"BUL", QLocale::Bulgarian}, {"CES", QLocale::Czech},
        {"DAN", QLocale::Danish},    {"DEU", QLocale::German},
        {"ENG", QLocale::English},   {"EST", QLocale::Estonian},
        {"FIN", QLocale::Finnish},   {"FRA", QLocale::French},
        {"HEB", QLocale::Hebrew},    {"HRV", QLocale::Croatian},
        {"HUN", QLocale::Hungarian}, {"ITA", QLocale::Italian},
        {"JPN", QLocale::Japanese},  {"LAV", QLocale::Latvian},
        {"NLD", QLocale::Dutch},     {"NOR", QLocale::NorwegianBokmal},
        {"POL", QLocale::Polish},    {"POR", QLocale::Portuguese},
        {"RON", QLocale::Romanian},  {"RUS", QLocale::Russian},
        {"SLK", QLocale::Slovak},    {"SLV", QLocale::Slovenian},
        {"SPA", QLocale::Spanish},   {"SRP", QLocale::Serbian},
        {"SWE", QLocale::Swedish},   {"TUR", QLocale::Turkish},
        {"ZHO", QLocale::Chinese},   {"UKR", QLocale::Ukrainian},
        {"ELL", QLocale::Greek},
};

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// deleted; nullptr means there is no such code.
const CountryRow *rowOfShortCode(const QString &code)
{
    for (const CountryRow &row : countries) {
        if (code == QLatin1String(row.shortCode))
            return &row;
    }
    return nullptr;
}

} // namespace

QLocale::Country CCountryLanguageCodeConversion::countryFromCountryCode(const QString &countryCode)
{
    const CountryRow *row = rowOfShortCode(countryCode);
    return row ? row->country : QLocale::AnyCountry;
}

QLocale::Country CCountryLanguageCodeConversion::getCountryLocale(const QString &countryCode)
{
    return countryFromCountryCode(countryCode);
}

QLocale::Language CCountryLanguageCodeConversion::languageFromLanguageCode(
        const QString &languageCode)
{
    for (const LanguageRow &row : languages) {
        if (languageCode == QLatin1String(row.code))
            return row.language;
    }
    return QLocale::AnyLanguage;
}

// Inverse of countryFromCountryCode: Germany gives "D". AnyCountry has no row, so an unknown code
// does not survive the round trip and comes back as a null string.
QString CCountryLanguageCodeConversion::countryCodeFromCountry(QLocale::Country country)
{
    for (const CountryRow &row : countries) {
        if (row.country == country)
            return QString::fromLatin1(row.shortCode);
    }
    return QString();
}

QString CCountryLanguageCodeConversion::languageCodeFromLanguage(QLocale::Language language)
{
    for (const LanguageRow &row : languages) {
        if (row.language == language)
            return QString::fromLatin1(row.code);
    }
    return QString();
}

// Codes come in table order, not sorted. "LATAM" is not among them, because it has no row and
// exists only in the hash of countryCode.
QStringList CCountryLanguageCodeConversion::getCountryList()
{
    QStringList list;
    list.reserve(int(std::size(countries)));
    for (const CountryRow &row : countries)
        list.append(QString::fromLatin1(row.shortCode));
    return list;
}

QString CCountryLanguageCodeConversion::countryCode(const QString &isoCode)
{
    // The lambda fills the hash once, on the first call; C++ makes that initialisation
    // thread-safe, and afterwards the hash is only read.
    static const QHash<QString, QString> byIsoCode = [] {
        QHash<QString, QString> table;
        for (const CountryRow &row : countries) {
            table.insert(QString::fromLatin1(row.alpha2), QString::fromLatin1(row.shortCode));
            // Both ISO forms share one hash without clashing, as one has two letters and the other
            // three: "AT" and "AUT" both lead to "A".
            table.insert(QString::fromLatin1(row.alpha3), QString::fromLatin1(row.shortCode));
        }
        // A region without a country row, so the way back is closed: countryFromCountryCode gives
        // AnyCountry for "LATAM".
        table.insert(QStringLiteral("419"), QStringLiteral("LATAM"));
        return table;
    }();
    return byIsoCode.value(isoCode);
}

// Gives the alpha-2 code only: "UK" becomes "GB". Short codes must stay unique, because insert
// replaces an earlier entry and the last of two equal rows would win here, while the scans take
// the first.
QString CCountryLanguageCodeConversion::convertShortCountryCodeToISO3166(const QString &countryCode)
{
    static const QHash<QString, QString> byShortCode = [] {
        QHash<QString, QString> table;
        for (const CountryRow &row : countries)
            table.insert(QString::fromLatin1(row.shortCode), QString::fromLatin1(row.alpha2));
        return table;
    }();
    return byShortCode.value(countryCode);
}

} // namespace Tavrin::Shared
