/*
 * Answers which projected coordinate systems fit a code, a position or a country, from a table the
 * constructor fills in memory. The lookups scan that table from front to back, so table order is
 * result order, and the first match wins where a single entry is returned. Areas overlap, so one
 * position can give several entries. findProjectionsWithDetails takes the hits of findProjections
 * and asks GDAL about each code, which makes its result depend on the installed GDAL as well.
 */
#include "libscene3d/epsgareadataset.h"

#include <ogr_spatialref.h>

namespace {

EpsgBounds bounds(int code, const char *shortName, double west, double south, double east,
                  double north, const QStringList &countries, const char *longName)
{
    // The left corner is the south-west one and the right corner the north-east one; with west and
    // east swapped no position would fall into the rectangle.
    EpsgBounds entry;
    entry.leftLongitude = west;
    entry.leftLatitude = south;
    entry.rightLongitude = east;
    entry.rightLatitude = north;
    entry.code = code;
    entry.countryCodes = countries;
    entry.shortName = QString::fromUtf8(shortName);
    // The long names hold degree signs, so the literals have to be read as UTF-8.
    entry.longName = QString::fromUtf8(longName);
    return entry;
}

// "PROJCS" or else "GEOGCS" of the code, and the code: empty when GDAL does not know it.
QString gdalName(int code)
{
    OGRSpatialReference reference;
    if (reference.importFromEPSG(code) != OGRERR_NONE)
        return QString();
    // A projected system also contains a GEOGCS node, so PROJCS is asked first; otherwise 25832
    // would be named after its base system. The pointer belongs to reference, so the text is
    // copied into a QString before the function returns.
    const char *name = reference.GetAttrValue("PROJCS");
    if (!name)
        name = reference.GetAttrValue("GEOGCS");
    if (!name)
        return QString();
    return QString::fromUtf8(name) + QStringLiteral(" - EPSG:") + QString::number(code);
}

} // namespace

EpsgAreaDataset::EpsgAreaDataset(QObject *parent) : QObject(parent)
{
    static const int boundsType = qRegisterMetaType<EpsgBounds>("EpsgBounds");
    Q_UNUSED(boundsType)
    populateWithHardcodedValues();
}

EpsgAreaDataset::~EpsgAreaDataset() = default;

void EpsgAreaDataset::populateWithHardcodedValues()
{
    // The numbers are degrees in the order west, south, east, north. At 48.1 north, 11.5 east
    // findProjections gives 25832 (6 to 12) and then 31468 (10.5 to 13.51); 31467 ends at 10.51
    // and 25833 begins at 12.
    addBounds(bounds(25832, "ETRS89 / UTM zone 32N", 6.0, 38.76, 12.0, 84.33,
                     {"DE", "ES", "AT", "DK", "NO", "BE"},
                     "Europe between 6°E and 12°E: Austria; Belgium; Denmark - onshore and "
                     "offshore; Germany - onshore and offshore; Norway including - onshore and "
                     "offshore; Spain - offshore."));
    addBounds(bounds(31466, "DHDN / 3-degree Gauss-Kruger zone 2", 5.86, 49.11, 7.5, 53.81, {"DE"},
                     "Germany - former West Germany onshore west of 7°30'E - states of "
                     "Niedersachsen, Nordrhein-Westfalen, Rheinland-Pfalz, Saarland."));
    addBounds(bounds(31467, "DHDN / 3-degree Gauss-Kruger zone 3", 7.5, 47.27, 10.51, 55.09, {"DE"},
                     "Germany - former West Germany onshore between 7°30'E and 10°30'E - states "
                     "of Baden-Wurtemberg, Bayern, Bremen, Hamberg, Hessen, Niedersachsen, "
                     "Nordrhein-Westfalen, Rhineland-Pfalz, Schleswig-Holstein."));
    addBounds(bounds(31468, "DHDN / 3-degree Gauss-Kruger zone 4", 10.5, 47.39, 13.51, 54.59,
                     {"DE"},
                     "Germany - former West Germany onshore between 10°30'E and 13°30'E - states "
                     "of Bayern, Berlin, Niedersachsen, Schleswig-Holstein."));
    addBounds(bounds(31469, "DHDN / 3-degree Gauss-Kruger zone 5", 13.5, 48.51, 13.84, 48.98,
                     {"DE"},
                     "Germany - former West Germany onshore east of 13°30'E - state of Bayern."));
    addBounds(bounds(25831, "ETRS89 / UTM zone 31N", 0.0, 37.0, 6.01, 82.45,
                     {"AD", "ES", "BE", "DE", "DK", "NO"},
                     "Europe between 0°E and 6°E: Andorra; Belgium - onshore and offshore; "
                     "Denmark - offshore; Germany - offshore; Jan Mayen - offshore; Norway "
                     "including Svalbard - onshore and offshore; Spain - onshore and offshore."));
    addBounds(bounds(25833, "ETRS89 / UTM zone 33N", 12.0, 46.4, 18.0, 84.42,
                     {"DK", "AT", "DE", "NO"},
                     "Europe between 12°E and 18°E: Austria; Denmark - offshore and offshore; "
                     "Germany - onshore and offshore; Norway including Svalbard - onshore and "
                     "offshore."));
}

void EpsgAreaDataset::addBounds(const EpsgBounds &bounds)
{
    // There is no check for duplicates: a code added twice appears twice in the list lookups,
    // while getBoundsByEpsgCode keeps returning the first.
    m_bounds.append(bounds);
}

EpsgBounds EpsgAreaDataset::getBoundsByEpsgCode(int code) const
{
    for (const EpsgBounds &entry : m_bounds) {
        if (entry.code == code)
            return entry;
    }
    // A miss can be told by code 0; its rectangle is the single point 0, 0.
    return EpsgBounds();
}

QVector<EpsgBounds> EpsgAreaDataset::findProjections(double latitude, double longitude) const
{
    QVector<EpsgBounds> found;
    for (const EpsgBounds &entry : m_bounds) {
        // NaN fails these comparisons and so yields an empty result. Longitudes are not wrapped:
        // 368 does not match an entry that holds 8.
        if (entry.leftLongitude <= longitude && longitude <= entry.rightLongitude
            && entry.leftLatitude <= latitude && latitude <= entry.rightLatitude)
            found.append(entry);
    }
    return found;
}

QVector<EpsgBounds> EpsgAreaDataset::getProjections(const QString &iso3166CountryCode) const
{
    QVector<EpsgBounds> found;
    // Each entry once, also when its list names the country twice.
    for (const EpsgBounds &entry : m_bounds) {
        // The comparison is case-sensitive: "DE" matches, "de" does not.
        if (entry.countryCodes.contains(iso3166CountryCode))
            found.append(entry);
    }
    return found;
}

QVariantList EpsgAreaDataset::findProjectionsWithDetails(double latitude, double longitude) const
{
    QVariantList details;
    for (const EpsgBounds &entry : findProjections(latitude, longitude)) {
        // The name only serves as a test that GDAL can resolve the code; the entry goes out with
        // the names of the table.
        if (!gdalName(entry.code).isEmpty())
            details.append(QVariant::fromValue(entry));
    }
    return details;
}
