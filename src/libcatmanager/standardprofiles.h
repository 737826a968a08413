#pragma once

#include "libcatmanager/libcatmanager_export.h"
#include "libcatmanager/standardinfo.h"

#include <QList>
#include <QString>

#include <optional>

namespace Tavrin::CATManagement {

// The coding standards built into the program. Stateless; the tables are constants, so every
// operation may be called from any thread.
class LIBCATMANAGER_EXPORT StandardProfiles
{
public:
    StandardProfiles() = default;

    static QList<StandardInfo> getCustomStandardInfoList();
    static QList<StandardInfo> getStandardInfoList();
    // The custom standards filed under country + "_" + language, most recently filed first.
    static QList<StandardInfo> getStandardInfoListByCountryAndLang(const QString &countryCode,
                                                                   const QString &languageCode);
    static std::optional<StandardInfo> getStandard(const QString &key);
    static QString displayName(const QString &key, const QString &fallback);
};

} // namespace Tavrin::CATManagement
