#include "libdevicebackend/measurement/tofrecords.h"

#include "libmisc/boundedjson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace Json {

namespace {

// Records come from the camera unit: bounded parse, and every number checked before it is
// narrowed. A missing field reads as 0, as the unit leaves out what it does not measure.
bool parse(const QByteArray &json, QJsonObject &object)
{
    const QJsonDocument document = Tavrin::Misc::BoundedJson::parse(json);
    if (!document.isObject())
        return false;
    object = document.object();
    return true;
}

template<typename T>
bool readWhole(const QJsonObject &object, const QString &key, T &out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out = 0;
        return true;
    }
    const std::optional<int> number = Tavrin::Misc::BoundedJson::toInt(value);
    if (!number || *number < 0 || *number > int(std::numeric_limits<T>::max()))
        return false;
    out = T(*number);
    return true;
}

} // namespace

QByteArray ToFData::write() const
{
    QJsonObject object;
    object.insert(QStringLiteral("angle"), int(angle));
    object.insert(QStringLiteral("distance"), int(distance));
    object.insert(QLatin1String(payloadIdKey()), int(payloadId));
    object.insert(QLatin1String(timestampKey()), timestamp);
    object.insert(QStringLiteral("tofId"), int(tofId));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool ToFData::read(const QByteArray &json)
{
    QJsonObject object;
    if (!parse(json, object))
        return false;
    ToFData parsed;
    if (!readWhole(object, QLatin1String(payloadIdKey()), parsed.payloadId)
        || !readWhole(object, QStringLiteral("tofId"), parsed.tofId)
        || !readWhole(object, QStringLiteral("angle"), parsed.angle)
        || !readWhole(object, QStringLiteral("distance"), parsed.distance))
        return false;
    payloadId = parsed.payloadId;
    tofId = parsed.tofId;
    angle = parsed.angle;
    distance = parsed.distance;
    timestamp = object.value(QLatin1String(timestampKey())).toString();
    return true;
}

QByteArray DistanceCounter::write() const
{
    QJsonObject object;
    object.insert(QStringLiteral("metercounter"), double(meterCounter));
    object.insert(QLatin1String(payloadIdKey()), int(payloadId));
    object.insert(QLatin1String(timestampKey()), timestamp);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool DistanceCounter::read(const QByteArray &json)
{
    QJsonObject object;
    if (!parse(json, object))
        return false;
    quint16 id = 0;
    if (!readWhole(object, QLatin1String(payloadIdKey()), id))
        return false;
    const QJsonValue counter = object.value(QStringLiteral("metercounter"));
    double meters = 0;
    if (!counter.isUndefined() && !counter.isNull()) {
        if (!counter.isDouble())
            return false;
        meters = counter.toDouble();
        if (!std::isfinite(meters) || std::abs(meters) > double(std::numeric_limits<float>::max()))
            return false;
    }
    payloadId = id;
    meterCounter = float(meters);
    timestamp = object.value(QLatin1String(timestampKey())).toString();
    return true;
}

} // namespace Json
