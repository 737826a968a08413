#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QObject>
#include <QString>

namespace Velk::CameraSettings {

// "CameraSettings.xml": which camera profile is made current at start. The working copy in the
// settings directory is made from the template in the read-only configuration directory.
class LIBDEVICEBACKEND_EXPORT CameraSettings : public QObject
{
    Q_OBJECT

public:
    static const QString m_settingsProfileFile;
    // On the unit; elsewhere below the folder that stands in for the unit's root.
    static const QString m_defaultCameraProfileFile;

    static QString xmlDefaultCameraProfilePath();
    static QString xmlSettingsPath();
    static QString xmlConfigPath();
    // The folder whose profile files carry records: the unit's camera profile directory.
    static QString cameraProfilePath();
    static void copySettingsFile();
    // Null when it cannot be read.
    static QString getDefaultProfile();
    // Replaces the working copy in one rename; a failed write keeps the old one.
    static bool setDefaultProfile(const QString &path);
};

} // namespace Velk::CameraSettings
