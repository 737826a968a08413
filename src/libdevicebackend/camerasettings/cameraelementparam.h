#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QMultiHash>
#include <QString>
#include <QVariant>

namespace Velk::CameraSettings {

// One camera parameter record. Uniting keeps both entries of a key; a lookup yields the one
// added last, which is how an element lays its changed values over its base record.
class LIBDEVICEBACKEND_EXPORT CameraElementParam : public QMultiHash<QString, QVariant>
{
public:
    CameraElementParam() = default;
    CameraElementParam(std::initializer_list<std::pair<QString, QVariant>> entries)
        : QMultiHash<QString, QVariant>(entries)
    { }

    static CameraElementParam createGeneralCameraSettingsDefault();
    static CameraElementParam generalSettings();

    // Missing or unconvertible values read as the neutral value of the wanted type.
    QString readText(const QString &key) const;
    int readInt(const QString &key) const;
    bool readBool(const QString &key) const;
};

namespace Keys {
const QString Type = QStringLiteral("type");
const QString Parameter = QStringLiteral("parameter");
const QString Value = QStringLiteral("value");
const QString MinimumValue = QStringLiteral("minimum_value");
const QString MaximumValue = QStringLiteral("maximum_value");
const QString CameraRef = QStringLiteral("cameraref");
const QString General = QStringLiteral("general");
const QString Id = QStringLiteral("id");
const QString ChangedValue = QStringLiteral("value");
const QString ChangedMax = QStringLiteral("maxValue");
const QString ChangedMin = QStringLiteral("minValue");
const QString ChangedCamera = QStringLiteral("cameraId");
} // namespace Keys

constexpr int GeneralSettingsId = 268435455; // 2^28 - 1

} // namespace Velk::CameraSettings
