#pragma once

#include "libremoteserver/libremoteserver_export.h"

#include <QByteArray>
#include <QMetaType>

namespace Velk::Pelagon {

// One command or response of the remote overlay protocol. A received message's length is its
// payload's size; an outgoing one is sent with its length field as it stands.
struct LIBREMOTESERVER_EXPORT CommandMessage
{
    quint8 cmdId = 0;
    quint8 grpId = 0;
    quint16 length = 0;
    QByteArray data;

    bool operator==(const CommandMessage &other) const
    {
        return cmdId == other.cmdId && grpId == other.grpId && length == other.length
               && data == other.data;
    }

    // STX, code, class, length low and high, payload, ETX.
    QByteArray toFrame() const;
};

// Frame bytes of the protocol.
namespace Frame {
constexpr char Stx = 0x02;
constexpr char Etx = 0x03;
constexpr char Ack = 0x06;
constexpr char Nack = 0x15;
} // namespace Frame

} // namespace Velk::Pelagon

Q_DECLARE_METATYPE(Velk::Pelagon::CommandMessage)
