#pragma once

#include "libdevicesystem/interfaces/ivelksetting.h"

#include <QString>

namespace Velk::Library {
class IVelkControlPanel;
}

// What the program reads at start from the settings store and files.
namespace StartupSettings {

// The unit's version from the operating-system version file: the first line that starts with
// "rt850 " (letter case ignored), with that prefix removed and trimmed; empty without one.
QString readUnitVersion(const QString &path);

// "Auto", "Up", "Down"; any other text gives Auto and is logged.
Velk::Library::IVelkSetting::OrientationMode orientationFromText(const QString &text);
// "Off", "LiveStreaming", "Mirroring", "MirroringOrLive"; any other text gives Off and is logged.
Velk::Library::IVelkSetting::HdmiState hdmiStateFromText(const QString &text);
// A text that is not a number gives 0.
int integerFromText(const QString &text);

// Picture format, brightness, orientation, HDMI state and joystick assignment from the stored
// settings, in this order; a null object is skipped.
void applyDeviceSettings(Velk::Library::IVelkSetting *setting,
                         Velk::Library::IVelkControlPanel *controlPanel);

} // namespace StartupSettings
