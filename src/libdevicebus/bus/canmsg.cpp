#include "libdevicebus/bus/canmsg.h"

namespace velk {
namespace devicelib {

namespace {
// Identifiers of 2048 and more carry the node's high nibble in bits 11 to 14.
int highNibble(int id)
{
    return id >= 2048 ? ((id >> 11) & 0xF) << 4 : 0;
}
} // namespace

CanMsg::CanMsg(QObject *parent) : QObject(parent) { }

CanMsg::CanMsg(CanId::MsgId id, QObject *parent) : QObject(parent), m_id(id) { }

CanId::MsgGroup CanMsg::getGroupId() const
{
    const int id = m_id;
    if (id == 0)
        return CanId::CMSGGRP_INVALID;
    if (!(id & 0x400))
        return CanId::CMSGGRP_1;
    return (id & 0x200) ? CanId::CMSGGRP_3 : CanId::CMSGGRP_2;
}

CanId::MsgType CanMsg::getType() const
{
    const int id = m_id;
    switch (getGroupId()) {
    case CanId::CMSGGRP_1:
        return CanId::MsgType((id >> 4) & 0x3F);
    case CanId::CMSGGRP_2:
        return CanId::MsgType(id & 0x1F);
    case CanId::CMSGGRP_3:
        return CanId::MsgType((id >> 4) & 0x1F);
    default:
        return CanId::MsgType(0);
    }
}

CanId::NodeId CanMsg::getNodeId() const
{
    const int id = m_id;
    switch (getGroupId()) {
    case CanId::CMSGGRP_1:
    case CanId::CMSGGRP_3:
        return CanId::NodeId((id & 0xF) | highNibble(id));
    case CanId::CMSGGRP_2:
        return CanId::NodeId(((id >> 5) & 0xF) | highNibble(id));
    default:
        return CanId::CNODEID_INVALID;
    }
}

qint64 CanMsg::getHwTimeInNanoSec() const
{
    return qint64(m_hwTime.tv_sec) * 1000000000LL + qint64(m_hwTime.tv_usec) * 1000LL;
}

void CanMsg::clear()
{
    std::memset(m_data, 0, sizeof(m_data));
    m_length = 0;
    m_id = CanId::CMSG_NO_CANID;
}

QDebug operator<<(QDebug debug, const CanMsg &msg)
{
    QDebugStateSaver saver(debug);
    debug << "CanMsg:"
          << "\t msgId =" << msg.getId() << "\t nodeId =" << msg.getNodeId()
          << "\t msgType =" << msg.getType() << "\t msgGroup =" << msg.getGroupId()
          << "\t dataLength =" << msg.getLength() << "\t data =";
    for (int i = 0; i < msg.getLength(); ++i)
        debug << unsigned(msg.getData<unsigned char>(i));
    return debug;
}

} // namespace devicelib
} // namespace velk
