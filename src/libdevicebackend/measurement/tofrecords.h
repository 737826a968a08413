#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QByteArray>
#include <QString>

namespace Json {

// One record of the helical scan's data stream, as written to the ToF data file and sent on
// MQTT: compact JSON, members in key order.
class LIBDEVICEBACKEND_EXPORT ToFTorvikData
{
public:
    virtual QByteArray write() const = 0;
    virtual bool read(const QByteArray &json) = 0;

    quint16 payloadId = 0;
    QString timestamp;

    static const char *payloadIdKey() { return "payloadId"; }
    static const char *timestampKey() { return "timestamp"; }

protected:
    ToFTorvikData() = default;
    ToFTorvikData(const ToFTorvikData &) = default;
    ToFTorvikData &operator=(const ToFTorvikData &) = default;
    ~ToFTorvikData() = default;
};

class LIBDEVICEBACKEND_EXPORT ToFData final : public ToFTorvikData
{
public:
    ToFData() { payloadId = 2; }
    QByteArray write() const override;
    bool read(const QByteArray &json) override;

    quint8 tofId = 0;
    quint16 angle = 0;
    quint16 distance = 0;
};

class LIBDEVICEBACKEND_EXPORT DistanceCounter final : public ToFTorvikData
{
public:
    DistanceCounter() { payloadId = 1; }
    QByteArray write() const override;
    bool read(const QByteArray &json) override;

    float meterCounter = 0.0f;
};

} // namespace Json
