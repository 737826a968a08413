#pragma once

#include "libremoteserver/commandmessage.h"

// A message as a transport hands it to the parsers: length equal to the payload's size.
inline Velk::Pelagon::CommandMessage receivedCommand(int group, int code, const QByteArray &payload)
{
    Velk::Pelagon::CommandMessage message;
    message.cmdId = quint8(code);
    message.grpId = quint8(group);
    message.data = payload;
    message.length = quint16(payload.size());
    return message;
}
