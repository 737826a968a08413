#pragma once

#include "libdevicesystem/libdevicesystem_export.h"

#include <QString>

namespace Velk::Library {

class IOsActions;

// The one place where the device system reaches the operating system: power, setting flag
// files, the HDMI frame buffer and the boot counter. Static operations on the GUI thread; each
// blocks until its program has finished. Nothing goes through a shell.
class LIBDEVICESYSTEM_EXPORT CVelkOsDefinitions
{
public:
    CVelkOsDefinitions() = delete;

    static QString installDirectory(); // "/usr/local/corvane2"
    static QString flagDirectory(); // the install directory followed by "/settings/"
    static QString hdmiBlankFile();
    static QString bootCountFile();
    static QString bootPartitionWriteProtectFile();

    // The actions used from now on (not owned; null restores the unit's own).
    static void setOsActions(IOsActions *actions);
    static IOsActions *osActions();

    // A flag name is lower-case letters only; anything else is refused and logged.
    static bool isValidFlagName(const QString &name);

    static void rebootNow();
    static void reboot();
    static void sync();
    static void shutDownNow();
    static void setSettingParameterStatus(int value, const QString &name);
    static bool getSettingParameterStatusEnabled(const QString &name);
    static void setHDMIBlank(int value);
    static void setBootCount(int count);
    static void resetBootCount();
};

} // namespace Velk::Library
