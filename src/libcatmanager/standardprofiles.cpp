/*
 * Answers which coding standards are built in, from constant tables held in memory: custom rows,
 * other rows, an index from country and language to custom keys, and display names. The key ties
 * the tables together: the index holds keys only, and lookups scan the rows for a match. A new
 * custom standard therefore needs its row and, to be found by country and language, an index entry
 * under the same key. The tables are function-local statics, built on first use and then only
 * read.
 */
#include "libcatmanager/standardprofiles.h"

#include <QHash>
#include <QMultiHash>

namespace Tavrin::CATManagement {

namespace {

// Built once, on the first call, and C++ makes that initialization thread-safe. Handing out a
// reference lets the lookups below loop over the rows without copying the list.
const QList<StandardInfo> &customStandards()
{
    // Catalog ids are those the registry allows for the standard's country and language.
    static const QList<StandardInfo> rows = {
            {true, QStringLiteral("CUSTOM-RIL~HSY"), QStringLiteral("RIL 2014 (HSY)"),
             QStringLiteral("ff91fa8d-1aed-433d-b45e-6fad61b4a16c"),
             QStringLiteral("5e0c2f4a-41d7-4c11-9a63-0b9d4a2c7e10"),
             QStringLiteral("e7c16290-b4c0-4b14-b725-6ff6094a8311"),
             QStringLiteral("5e0c2f4a-41d7-4c11-9a63-0b9d4a2c7e11"),
             QStringLiteral("88213746-bedc-4833-94dd-3152af6e3fc7"),
             QStringLiteral("5e0c2f4a-41d7-4c11-9a63-0b9d4a2c7e12")},
            {true, QStringLiteral("CUSTOM-WSA05~2008"),
             QStringLiteral("WSA 05-2008 (water authority)"),
             QStringLiteral("e46df16d-46db-4de8-ab2d-629190322081"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d20"),
             QStringLiteral("e69f44ac-f1e8-449a-ab01-9b474c926a46"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d21"),
             QStringLiteral("ec1c888b-abc0-4050-a4ae-81d9b4535fa2"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d22")},
            {true, QStringLiteral("CUSTOM-WSA05~2013"),
             QStringLiteral("WSA 05-2013 (water authority)"),
             QStringLiteral("f292f71a-75c4-41c0-ae9a-02dd78d557cf"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d30"),
             QStringLiteral("f9763fea-d864-48c0-b30a-3451cbf48482"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d31"),
             QStringLiteral("0ec966e2-1e30-4b11-a4de-ebd1612ad956"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d32")},
            {true, QStringLiteral("CUSTOM-WSA05~2020"),
             QStringLiteral("WSA 05-2020 (water authority)"),
             QStringLiteral("b47e183b-bc64-487e-95b0-92b2c64bbb2e"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d40"),
             QStringLiteral("7baa91e3-16d2-4450-b135-dcd0a9d0be09"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d41"),
             QStringLiteral("34792d8b-54d3-4e3a-9fbe-3e9617cff220"),
             QStringLiteral("7d3a9b62-05c1-4f6e-8e1d-2b4c6a8f0d42")},
    };
    return rows;
}

const QList<StandardInfo> &otherStandards()
{
    // isCustom has to be false in these rows: getStandard() also compares it with the table it
    // chose, so a row marked true here would not be found.
    static const QList<StandardInfo> rows = {
            {false, QStringLiteral("CUSTOM~MUNICIPAL-NODES"), QString(), QString(), QString(),
             QString(), QString(), QStringLiteral("3e022966-e1c9-437b-b793-ee8b024b2ff7"),
             QStringLiteral("a91f4c3e-6b2d-4e85-9c07-1d5e8f2b3a60")},
    };
    return rows;
}

const QMultiHash<QString, QString> &standardsByCountryLanguage()
{
    static const QMultiHash<QString, QString> table = [] {
        // QMultiHash returns the values of one key latest insertion first, so AUS_ENG gives 2020,
        // 2013, 2008. Reordering these inserts reorders the list that callers get.
        QMultiHash<QString, QString> filed;
        filed.insert(QStringLiteral("AUS_ENG"), QStringLiteral("CUSTOM-WSA05~2008"));
        filed.insert(QStringLiteral("AUS_ENG"), QStringLiteral("CUSTOM-WSA05~2013"));
        filed.insert(QStringLiteral("AUS_ENG"), QStringLiteral("CUSTOM-WSA05~2020"));
        filed.insert(QStringLiteral("FIN_FIN"), QStringLiteral("CUSTOM-RIL~HSY"));
        return filed;
    }();
    return table;
}

const QHash<QString, QString> &displayNames()
{
    static const QHash<QString, QString> names = {
            {QStringLiteral("CUSTOM~MUNICIPAL-NODES"), QStringLiteral("Municipal node survey")},
    };
    return names;
}

} // namespace

QList<StandardInfo> StandardProfiles::getCustomStandardInfoList()
{
    return customStandards();
}

QList<StandardInfo> StandardProfiles::getStandardInfoList()
{
    return otherStandards();
}

QList<StandardInfo> StandardProfiles::getStandardInfoListByCountryAndLang(
        const QString &countryCode, const QString &languageCode)
{
    QList<StandardInfo> result;
    const QStringList keys =
            standardsByCountryLanguage().values(countryCode + QLatin1Char('_') + languageCode);
    // The keys drive the outer loop so that the result keeps their order; with the rows outside it
    // would follow the table, 2008 first. A key without a row adds nothing, and an unknown country
    // and language yields an empty list.
    for (const QString &key : keys) {
        for (const StandardInfo &row : customStandards()) {
            if (row.key == key && row.isCustom)
                result.append(row);
        }
    }
    return result;
}

std::optional<StandardInfo> StandardProfiles::getStandard(const QString &key)
{
    // The character after CUSTOM decides the table: CUSTOM-RIL~HSY goes to the custom rows,
    // CUSTOM~MUNICIPAL-NODES to the other ones. The test is case-sensitive.
    const bool custom = key.startsWith(QLatin1String("CUSTOM-"));
    for (const StandardInfo &row : custom ? customStandards() : otherStandards()) {
        if (row.key == key && row.isCustom == custom)
            return row;
    }
    return std::nullopt;
}

QString StandardProfiles::displayName(const QString &key, const QString &fallback)
{
    // A standard without an entry, such as CUSTOM-RIL~HSY, gets the caller's fallback.
    return displayNames().value(key, fallback);
}

} // namespace Tavrin::CATManagement
