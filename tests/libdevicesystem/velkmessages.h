#pragma once

// The device messages the operator was shown, read back from the message bus's history.

#include "libdevicesystem/cvelkmessage.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QList>

// The device message codes shown since the history was last cleared, oldest first.
inline QList<int> shownVelkCodes()
{
    QList<int> codes;
    for (Tavrin::UiMessenger::UiMessage *m :
         Tavrin::UiMessenger::UiMessenger::instance()->history()) {
        const quint32 code = m->getErrorCode();
        if ((code & 0xFFFF0000u) == 0x80300000u)
            codes << int(code & 0xFFFFu);
    }
    return codes;
}

// The newest shown message of a code, or null.
inline Tavrin::UiMessenger::UiMessage *lastVelkMessage(
        Velk::Library::IVelkMessage::EMessageCode code)
{
    const QList<Tavrin::UiMessenger::UiMessage *> all =
            Tavrin::UiMessenger::UiMessenger::instance()->history();
    for (int i = all.size() - 1; i >= 0; --i) {
        if (all.at(i)->getErrorCode() == Velk::Library::CVelkMessage::getErrorCode(code))
            return all.at(i);
    }
    return nullptr;
}

inline void answerVelkMessage(Velk::Library::IVelkMessage::EMessageCode code,
                              Tavrin::Base::UiMessageTypes::MsgResult result)
{
    if (Tavrin::UiMessenger::UiMessage *m = lastVelkMessage(code))
        m->finish(result);
}
