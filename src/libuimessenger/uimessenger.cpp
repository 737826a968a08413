#include "libuimessenger/uimessenger.h"

#include "libuimessenger/uimessage.h"

namespace Tavrin::UiMessenger {

class UiMessengerPrivate
{
public:
    QPointer<UiMessage> m_current;
    QList<QPointer<UiMessage>> m_history;
};

UiMessenger *UiMessenger::instance()
{
    static UiMessenger *messenger = new UiMessenger;
    return messenger;
}

UiMessenger::UiMessenger() : d(new UiMessengerPrivate) { }

UiMessenger::~UiMessenger() = default;

void UiMessenger::send(UiMessage *message)
{
    if (!message)
        return;
    if (message->msgButtonsValue() == UiMessage::ButtonNoButtons)
        message->setMsgButtons(UiMessage::ButtonOk);
    message->setParent(this);
    d->m_current = message;
    d->m_history.append(message);
    while (d->m_history.size() > HistoryLimit) {
        QPointer<UiMessage> oldest = d->m_history.takeFirst();
        if (oldest)
            oldest->deleteLater();
    }
    emit displayNotification(message);
}

UiMessage *UiMessenger::currentMessage() const
{
    return d->m_current;
}

QList<UiMessage *> UiMessenger::history() const
{
    QList<UiMessage *> out;
    for (const QPointer<UiMessage> &m : d->m_history) {
        if (m)
            out.append(m);
    }
    return out;
}

void UiMessenger::clearHistory()
{
    for (const QPointer<UiMessage> &m : qAsConst(d->m_history)) {
        if (m && m != d->m_current)
            m->deleteLater();
    }
    d->m_history.clear();
}

} // namespace Tavrin::UiMessenger
