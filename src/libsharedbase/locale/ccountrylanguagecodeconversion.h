#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace Tavrin::Shared {

// Translates between the short country codes and three-letter language codes of catalogs,
// templates and projects, the locale enumerations and ISO 3166 codes. Stateless; the tables
// are constant, so every operation may be called from any thread.
class LIBSHAREDBASE_EXPORT CCountryLanguageCodeConversion
{
public:
    CCountryLanguageCodeConversion() = delete;

    static QLocale::Country countryFromCountryCode(const QString &countryCode);
    static QLocale::Country getCountryLocale(const QString &countryCode);
    static QLocale::Language languageFromLanguageCode(const QString &languageCode);
    static QString countryCodeFromCountry(QLocale::Country country);
    static QString languageCodeFromLanguage(QLocale::Language language);
    static QStringList getCountryList();
    // Short code of an ISO 3166 alpha-2 or alpha-3 code, or of "419" (Latin America).
    static QString countryCode(const QString &isoCode);
    static QString convertShortCountryCodeToISO3166(const QString &countryCode);
};

} // namespace Tavrin::Shared
