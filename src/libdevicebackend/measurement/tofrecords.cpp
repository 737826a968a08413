#include "libdevicebackend/measurement/tofrecords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace Json {

namespace {

bool parse(const QByteArray &json, QJsonObject &object)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    object = document.object();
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
    payloadId = quint16(object.value(QLatin1String(payloadIdKey())).toInt());
    tofId = quint8(object.value(QStringLiteral("tofId")).toInt());
    angle = quint16(object.value(QStringLiteral("angle")).toInt());
    distance = quint16(object.value(QStringLiteral("distance")).toInt());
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
    payloadId = quint16(object.value(QLatin1String(payloadIdKey())).toInt());
    meterCounter = float(object.value(QStringLiteral("metercounter")).toDouble());
    timestamp = object.value(QLatin1String(timestampKey())).toString();
    return true;
}

} // namespace Json
