#pragma once

#include "libdevicebus/libdevicebus_export.h"
#include "libdevicebus/setup/setupcmd.h"
#include "libdevicebus/tables/deviceid.h"

#include <QList>
#include <QObject>

namespace velk {
namespace devicelib {

// The set-up commands of one device class in four lists by type (status, setup, service,
// command). Owns its commands. Filled by one thread, then only read.
class LIBDEVICEBUS_EXPORT DeviceSetupCmds : public QObject
{
    Q_OBJECT
public:
    explicit DeviceSetupCmds(QObject *parent = nullptr);
    ~DeviceSetupCmds() override;

    DeviceId::ClassId GetDeviceClassId() const { return m_classId; }
    void SetDeviceClassId(DeviceId::ClassId classId) { m_classId = classId; }

    int GetSetupCmdCount() const;
    int GetSetupCmdCount(SetupCmd::Type type) const;
    void AddSetupCmd(SetupCmd *cmd);
    SetupCmd *GetSetupCmd(SetupCmd::Type type, SetupId::Id id) const;
    SetupCmd *GetSetupCmd(SetupId::Id id) const;
    SetupCmd *GetSetupCmd(SetupCmd::Type type, int index) const;
    int getIndex(SetupId::Id id) const;
    SetupCmd *GetSetupCmdFromIndex(int index) const;
    void Clear();

private:
    const QList<SetupCmd *> *list(int type) const;

    DeviceId::ClassId m_classId = DeviceId::CID_NONE;
    QList<SetupCmd *> m_lists[4];
};

} // namespace devicelib
} // namespace velk
