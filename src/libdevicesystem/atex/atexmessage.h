#pragma once

#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/libdevicesystem_export.h"
#include "libsharedbase/types/uimessagetypes.h"

#include <QString>

namespace Tavrin::UiMessenger {
class UiMessage;
}

namespace Velk::Atex {

// Turns an ATEX monitor message code into an operator message and sends it.
class LIBDEVICESYSTEM_EXPORT AtexMessage
{
public:
    using AtexMessageCode = Velk::Library::IVelkMessage::AtexMessageCode;
    using DeviceType = Velk::Library::IVelkMessage::DeviceType;

    AtexMessage() = delete;

    static Tavrin::Base::UiMessageTypes::MsgLevel getMessageLevel(AtexMessageCode code);
    // 0x80310000 with the code in the low bits; -1 gives 0xFFFFFFFF.
    static quint32 getErrorCode(AtexMessageCode code);
    static QString getMessageTitelText(AtexMessageCode code);
    // The body with the device's generic name (HTML-escaped) for its %1.
    static QString getMessageBodyText(AtexMessageCode code, DeviceType deviceType);
    // Builds, sends and returns the message; the messenger owns it. Never null.
    static Tavrin::UiMessenger::UiMessage *logUiAtexMessage(AtexMessageCode code, int serialNumber,
                                                            DeviceType deviceType);
};

} // namespace Velk::Atex
