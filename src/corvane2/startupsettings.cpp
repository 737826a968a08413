/*
 * Turns stored texts into typed values and passes them to the device objects. applyDeviceSettings
 * fetches the texts with setting, converts them through the FromText functions and then calls the
 * setters. A text that cannot be converted ends in a fallback value, so the conversion has no
 * error path for the caller. readUnitVersion stands apart and reads a file instead of the settings
 * store.
 */
#include "startupsettings.h"

#include "libdevicesystem/interfaces/ivelkcontrolpanel.h"
#include "liblogging/clogger.h"
#include "libsettings/capplicationsettings.h"

#include <QFile>
#include <QMetaEnum>

using Tavrin::Logging::CLogger;
using Velk::Library::IVelkSetting;

namespace {

const QString settingsLogSource = QStringLiteral("CorvaneApplication");

// The enum has to be known to Qt's meta-object system for fromType to compile. The key argument
// serves the log message alone.
template<typename Enum>
Enum enumFromText(const QString &text, Enum fallback, const char *key)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    bool ok = false;
    // The key must match in letter case: "auto" is not "Auto" and leads to the fallback.
    const int value = meta.keyToValue(text.toLatin1().constData(), &ok);
    if (ok)
        return static_cast<Enum>(value);
    // The logged text is cut to 64 characters, so an overlong setting cannot flood the log.
    CLogger::logMessage(CLogger::Warning, settingsLogSource,
                        QStringLiteral("Unknown %1 \"%2\" in the settings; using %3")
                                .arg(QLatin1String(key), text.left(64),
                                     QLatin1String(meta.valueToKey(int(fallback)))));
    return fallback;
}

QString setting(const QString &key, const QString &defaultValue)
{
    return CApplicationSettings::instance()->getCustomSetting(key, defaultValue);
}

} // namespace

namespace StartupSettings {

QString readUnitVersion(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as one without a matching line.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString prefix = QStringLiteral("rt850 ");
    while (!file.atEnd()) {
        // Lines are bounded: a version file is a few short lines.
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        // For "RT850 2.1.0" the result is "2.1.0". The line is already trimmed, so a bare "rt850"
        // has lost its blank, does not match, and the search goes on.
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            QString rest = line;
            rest.remove(prefix, Qt::CaseInsensitive);
            return rest.trimmed();
        }
    }
    return QString();
}

IVelkSetting::OrientationMode orientationFromText(const QString &text)
{
    return enumFromText(text, IVelkSetting::OrientationMode::Auto, "DisplayOrientation");
}

IVelkSetting::HdmiState hdmiStateFromText(const QString &text)
{
    return enumFromText(text, IVelkSetting::HdmiState::Off, "HdmiState");
}

int integerFromText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // toInt also fails on trailing characters and on overflow, so "100%" and "3000000000" both
    // give 0, while " 80 " gives 80.
    return ok ? value : 0;
}

void applyDeviceSettings(IVelkSetting *deviceSetting,
                         Velk::Library::IVelkControlPanel *controlPanel)
{
    // All five settings are read before either object is tested, so an unknown orientation or HDMI
    // text is logged even when both objects are null.
    const QString format = setting(QStringLiteral("IMAGE_CODEC"), QStringLiteral("image/jpeg"));
    const int brightness =
            integerFromText(setting(QStringLiteral("BRIGHTNESS"), QStringLiteral("100")));
    const auto orientation = orientationFromText(
            setting(QStringLiteral("DisplayOrientation"), QStringLiteral("Auto")));
    const auto hdmi =
            hdmiStateFromText(setting(QStringLiteral("HdmiState"), QStringLiteral("Off")));
    // Whatever differs from exactly "0" switches the assignment on, "false" and "00" included.
    const bool joystickAssignment =
            setting(QStringLiteral("JOYSTICK_ASSIGNMENT"), QStringLiteral("0"))
            != QLatin1String("0");
    if (deviceSetting) {
        deviceSetting->setPictureFormat(format);
        // Bounded before the cast to the setter's narrow type: 200 becomes 127, where the cast
        // alone would typically give -56.
        deviceSetting->setDisplayBrightness(
                static_cast<signed char>(qBound(-128, brightness, 127)));
        deviceSetting->setDisplayOrientation(orientation);
        deviceSetting->setHdmiState(hdmi);
    }
    if (controlPanel)
        controlPanel->setJoystickAssignment(joystickAssignment);
}

} // namespace StartupSettings
