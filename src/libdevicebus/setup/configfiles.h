#pragma once

#include "libdevicebus/libdevicebus_export.h"
#include "libdevicebus/setup/scmdfile.h"
#include "libdevicebus/tables/deviceid.h"

#include <QList>
#include <QString>

namespace velk {
namespace devicelib {

class DeviceDescriptor;
class DeviceSetupCmds;

// The built-in configuration under ":/config/": the set-up command files and "Devices.inf".
// Both caches fill on first use, which must come from one thread (the GUI thread), and live
// until the process ends.
class LIBDEVICEBUS_EXPORT ConfigFiles
{
public:
    static QString getConfigDirectory();
    static QList<DeviceSetupCmds *> *loadSetupCmds(ScmdFile::LoadingMode mode);
    static DeviceSetupCmds *getSetupCommands(DeviceId::ClassId classId);
    static QList<DeviceSetupCmds *> getAllSetupCommands();
    static QList<DeviceDescriptor *> *loadDeviceInfoFile(const QString &path);
    static QList<DeviceDescriptor *> *loadDeviceInfoFile();
    static DeviceDescriptor *getDescriptor(unsigned int deviceId);
    static QList<DeviceDescriptor *> *getAllDescriptors();

private:
    static QList<DeviceSetupCmds *> *setupCmds;
    static QList<DeviceDescriptor *> *descriptors;
};

} // namespace devicelib
} // namespace velk
