#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QByteArray>
#include <QObject>

namespace velk {
namespace devicelib {

// One section of the device descriptor file: a device id with its name and description.
// Made once, then only read.
class LIBDEVICEBUS_EXPORT DeviceDescriptor : public QObject
{
    Q_OBJECT
public:
    explicit DeviceDescriptor(QObject *parent = nullptr);

    quint32 getDeviceId() const { return m_deviceId; }
    QByteArray getDescription() const { return m_description; }
    QByteArray getDeviceName() const { return m_deviceName; }

    void setDeviceId(quint32 id) { m_deviceId = id; }
    void setDescription(const QByteArray &text) { m_description = text; }
    void setDeviceName(const QByteArray &name) { m_deviceName = name; }

private:
    quint32 m_deviceId = 0;
    QByteArray m_description;
    QByteArray m_deviceName;
};

} // namespace devicelib
} // namespace velk
