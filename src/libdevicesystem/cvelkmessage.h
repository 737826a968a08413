#pragma once

#include "libdevicesystem/interfaces/ivelkmessage.h"
#include "libdevicesystem/libdevicesystem_export.h"
#include "libsharedbase/types/uimessagetypes.h"

#include <QString>
#include <QVariant>

namespace Tavrin::UiMessenger {
class UiMessage;
}

namespace Velk::Library {

// Turns a device message code into an operator message (title, HTML body, level, buttons,
// category VELK, error code) and sends it through the UI message bus. Values filled into a
// body come from devices and file systems and are HTML-escaped; the templates are not.
class LIBDEVICESYSTEM_EXPORT CVelkMessage
{
public:
    using EMessageCode = IVelkMessage::EMessageCode;
    using DeviceType = IVelkMessage::DeviceType;

    CVelkMessage() = delete;

    // 0x80300000 with the code in the low bits.
    static quint32 getErrorCode(EMessageCode code);
    static Tavrin::Base::UiMessageTypes::MsgLevel getMessageLevel(EMessageCode code);
    // UiMessage::MsgButton flags: Yes and No for the questions, Ok for the rest.
    static int getMessageButtons(EMessageCode code);
    static QString getMessageTitelText(EMessageCode code);
    static QString getMessageBodyText(EMessageCode code, DeviceType device, const QVariant &value);
    static Tavrin::UiMessenger::UiMessage *createUiMessage(EMessageCode code,
                                                           int deviceSerialNumber,
                                                           DeviceType device,
                                                           const QVariant &value);
    static Tavrin::UiMessenger::UiMessage *logUiVelkMessage(EMessageCode code,
                                                            int deviceSerialNumber,
                                                            DeviceType device);
    static Tavrin::UiMessenger::UiMessage *logUiVelkMessage(EMessageCode code,
                                                            const QVariant &value);
};

} // namespace Velk::Library
