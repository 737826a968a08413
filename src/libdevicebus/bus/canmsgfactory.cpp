#include "libdevicebus/bus/canmsgfactory.h"

namespace velk {
namespace devicelib {

CanMsgSPtr CanMsgFactory::createCanMsg(CanId::MsgId id)
{
    return CanMsgSPtr(new CanMsg(id, nullptr));
}

CanMsgSPtr CanMsgFactory::createCanMsg(CanId::MsgGroup group, CanId::MsgType type,
                                       CanId::NodeId node)
{
    return createCanMsg(encodeId(group, type, node));
}

CanId::MsgId CanMsgFactory::encodeId(CanId::MsgGroup group, CanId::MsgType type, CanId::NodeId node)
{
    const int n = node;
    const int low = n & 0xF;
    const int high = n > 15 ? (n >> 4) & 0xF : 0;
    const int t = type; // callers keep the type within its group's range
    int id = 0;
    switch (group) {
    case CanId::CMSGGRP_1:
        id = low | (t << 4) | (high << 11);
        break;
    case CanId::CMSGGRP_2:
        id = t | (low << 5) | 0x400 | (high << 11);
        break;
    case CanId::CMSGGRP_3:
        id = low | (t << 4) | 0x200 | 0x400 | (high << 11);
        break;
    default:
        break;
    }
    return CanId::MsgId(id);
}

} // namespace devicelib
} // namespace velk
