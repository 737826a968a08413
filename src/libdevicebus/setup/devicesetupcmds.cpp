#include "libdevicebus/setup/devicesetupcmds.h"

namespace velk {
namespace devicelib {

DeviceSetupCmds::DeviceSetupCmds(QObject *parent) : QObject(parent) { }

DeviceSetupCmds::~DeviceSetupCmds()
{
    Clear();
}

const QList<SetupCmd *> *DeviceSetupCmds::list(int type) const
{
    return type >= 0 && type < 4 ? &m_lists[type] : nullptr;
}

int DeviceSetupCmds::GetSetupCmdCount() const
{
    return m_lists[0].size() + m_lists[1].size() + m_lists[2].size() + m_lists[3].size();
}

int DeviceSetupCmds::GetSetupCmdCount(SetupCmd::Type type) const
{
    const QList<SetupCmd *> *l = list(type);
    return l ? l->size() : 0;
}

void DeviceSetupCmds::AddSetupCmd(SetupCmd *cmd)
{
    if (cmd && list(cmd->type))
        m_lists[cmd->type].append(cmd);
}

SetupCmd *DeviceSetupCmds::GetSetupCmd(SetupCmd::Type type, SetupId::Id id) const
{
    const QList<SetupCmd *> *l = list(type);
    if (!l)
        return nullptr;
    for (SetupCmd *cmd : *l) {
        if (cmd->id == id)
            return cmd;
    }
    return nullptr;
}

SetupCmd *DeviceSetupCmds::GetSetupCmd(SetupId::Id id) const
{
    const int index = getIndex(id);
    return index < 0 ? nullptr : GetSetupCmdFromIndex(index);
}

SetupCmd *DeviceSetupCmds::GetSetupCmd(SetupCmd::Type type, int index) const
{
    const QList<SetupCmd *> *l = list(type);
    if (!l || index < 0 || index >= l->size())
        return nullptr;
    return l->at(index);
}

int DeviceSetupCmds::getIndex(SetupId::Id id) const
{
    int offset = 0;
    for (const QList<SetupCmd *> &l : m_lists) {
        for (int i = 0; i < l.size(); ++i) {
            if (l.at(i)->id == id)
                return offset + i;
        }
        offset += l.size();
    }
    return -1;
}

SetupCmd *DeviceSetupCmds::GetSetupCmdFromIndex(int index) const
{
    if (index < 0)
        return nullptr;
    for (const QList<SetupCmd *> &l : m_lists) {
        if (index < l.size())
            return l.at(index);
        index -= l.size();
    }
    return nullptr;
}

void DeviceSetupCmds::Clear()
{
    for (QList<SetupCmd *> &l : m_lists) {
        qDeleteAll(l);
        l.clear();
    }
    m_classId = DeviceId::CID_NONE;
}

} // namespace devicelib
} // namespace velk
