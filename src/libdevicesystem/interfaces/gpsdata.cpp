/*
 * Converts a GPS position to JSON for QML and decides from its status text whether the fix counts.
 */
#include "libdevicesystem/interfaces/gpsdata.h"

namespace Velk::Library {

QJsonObject GpsData::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("date"), date.toString(Qt::TextDate));
    json.insert(QStringLiteral("time"), time.toString(Qt::TextDate));
    json.insert(QStringLiteral("latitude"), latitude);
    json.insert(QStringLiteral("longitude"), longitude);
    json.insert(QStringLiteral("accuracy"), accuracy);
    json.insert(QStringLiteral("altitude"), altitude);
    json.insert(QStringLiteral("speed"), speed);
    // JSON numbers are doubles, so the float is widened explicitly.
    json.insert(QStringLiteral("heading"), double(heading));
    json.insert(QStringLiteral("status"), status);
    return json;
}

// The match is exact and case-sensitive; the default status "Off" therefore gives false.
bool GpsData::isUsable() const
{
    return status == QLatin1String("2D Fix") || status == QLatin1String("3D Fix")
           || status == QLatin1String("Estimated Fix");
}

} // namespace Velk::Library
