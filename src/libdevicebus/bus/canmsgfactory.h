#pragma once

#include "libdevicebus/bus/canmsg.h"
#include "libdevicebus/libdevicebus_export.h"

#include <QObject>

namespace velk {
namespace devicelib {

// Makes every outgoing frame. Static only; callable from any thread.
class LIBDEVICEBUS_EXPORT CanMsgFactory : public QObject
{
    Q_OBJECT
public:
    static CanMsgSPtr createCanMsg(CanId::MsgId id);
    static CanMsgSPtr createCanMsg(CanId::MsgGroup group, CanId::MsgType type, CanId::NodeId node);

    // The identifier of one group, type and node; 0 for any other group.
    static CanId::MsgId encodeId(CanId::MsgGroup group, CanId::MsgType type, CanId::NodeId node);
};

} // namespace devicelib
} // namespace velk
