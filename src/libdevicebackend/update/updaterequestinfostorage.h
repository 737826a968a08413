/*
 * Carries the identity values from the place that knows them to the place that sends them, as a
 * plain copyable value without locking.
 */
#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QJsonDocument>
#include <QString>

namespace Velk::Backend {

// What the unit tells the update service about itself.
class LIBDEVICEBACKEND_EXPORT UpdateRequestInfoStorage
{
public:
    // A fresh object fails isDeviceInfoValid until both serial number and fingerprint are set; the
    // product alone starts with a usable value.
    UpdateRequestInfoStorage() = default;
    UpdateRequestInfoStorage(const UpdateRequestInfoStorage &other) = default;
    // Written out by hand, unlike the copy constructor: a new member has to be added there too, or
    // an assigned object keeps its old value.
    UpdateRequestInfoStorage &operator=(const UpdateRequestInfoStorage &other);

    void setDeviceSerialnumber(const QString &serialnumber);
    void setDeviceHwFingerprint(const QString &fingerprint);
    void setDeviceVersion(const QString &version);
    // Takes the device system's product id (this unit: 1).
    void setProduct(int product) { m_product = product; }

    QString getDeviceSerialnumber() const { return m_deviceSerialnumber; }
    QString getDeviceHwFingerprint() const { return m_deviceHwFingerprint; }
    QString getDeviceVersion() const { return m_deviceVersion; }
    int getProduct() const { return m_product; }

    QJsonDocument toJsonDocument() const;
    bool isDeviceInfoValid() const;
    bool isContentValid() const { return isDeviceInfoValid(); }

private:
    QString m_deviceSerialnumber;
    QString m_deviceHwFingerprint;
    QString m_deviceVersion;
    // Before setProduct: this unit's product.
    int m_product = 1;
};

} // namespace Velk::Backend
