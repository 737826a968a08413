#include "libremoteserver/commandmessage.h"

namespace Velk::Pelagon {

QByteArray CommandMessage::toFrame() const
{
    QByteArray frame;
    frame.reserve(data.size() + 6);
    frame.append(Frame::Stx);
    frame.append(char(cmdId));
    frame.append(char(grpId));
    frame.append(char(length & 0xFF));
    frame.append(char(length >> 8));
    frame.append(data);
    frame.append(Frame::Etx);
    return frame;
}

} // namespace Velk::Pelagon
