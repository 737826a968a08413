#pragma once

#include "libsharedbase/types/cerrorcode.h"
#include "libsharedbase/types/uimessagetypes.h"
#include "libuimessenger/ifiletransfermessage.h"
#include "libuimessenger/libuimessenger_export.h"

#include <QString>
#include <QVariant>

namespace Tavrin::UiMessenger {

class UiMessage;

// Turns a file transfer outcome and one argument into an operator message and sends it. The
// argument (a file or folder name from a USB drive, a size) is HTML-escaped before it goes
// into the rich-text body. GUI thread, like the messenger.
class LIBUIMESSENGER_EXPORT CFileTransferMessage
{
public:
    using EDetailCode = IFileTransferMessage::EDetailCode;

    CFileTransferMessage() = delete;

    // The detail code in module 0x17, component None.
    static Tavrin::Base::ErrorCode getErrorCode(EDetailCode code);
    static Tavrin::Base::UiMessageTypes::MsgLevel getMessageLevel(EDetailCode code);
    static int getMessageButtons(EDetailCode code);
    static QString getMessageTitelText(EDetailCode code);
    static QString getMessageBodyText(EDetailCode code, const QVariant &argument);
    // Builds, sends and returns the message; it deletes itself once finished.
    static UiMessage *logUiFileTransferMessage(EDetailCode code, const QVariant &argument);
};

} // namespace Tavrin::UiMessenger
