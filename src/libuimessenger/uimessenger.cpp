#include "libuimessenger/uimessenger.h"

#include "liblogging/clogger.h"
#include "libuimessenger/uimessage.h"

#include <QPointer>
#include <QQmlEngine>
#include <QtDebug>
#include <memory>

namespace Tavrin::UiMessenger {

using Tavrin::Base::UiMessageTypes;
using Tavrin::Logging::CLogger;

class UiMessengerPrivate
{
public:
    // Weak: the message may finish and delete itself, or the engine collect it, at any time.
    QPointer<UiMessage> m_current;
    QList<QPointer<UiMessage>> m_history;
    bool m_holding = false;
    QList<QPointer<UiMessage>> m_waiting;
    // The waiting message announced last; the next one follows once it finishes or goes.
    UiMessage *m_announced = nullptr;

    void notify(UiMessenger *messenger, UiMessage *message);
    static void followAnswer(UiMessage *shown, UiMessage *follower);
    void announceNextWaiting(UiMessenger *messenger);
};

void UiMessengerPrivate::notify(UiMessenger *messenger, UiMessage *message)
{
    if (!m_holding) {
        emit messenger->displayNotification(message);
        return;
    }
    // The same text sent again while nobody could see it is shown once, and its answer is
    // the answer to both: each sender waits on its own message.
    for (const QPointer<UiMessage> &waiting : qAsConst(m_waiting)) {
        if (waiting && *waiting == *message) {
            followAnswer(waiting, message);
            return;
        }
    }
    m_waiting.append(message);
}

void UiMessengerPrivate::followAnswer(UiMessage *shown, UiMessage *follower)
{
    auto answered = std::make_shared<bool>(false);
    QObject::connect(shown, &UiMessage::standardButtonClickt, follower,
                     &UiMessage::onStandardButtonClicked);
    QObject::connect(shown, &UiMessage::finished, follower,
                     [follower, answered](UiMessageTypes::MsgResult result) {
                         if (*answered)
                             return;
                         *answered = true;
                         follower->finish(result);
                     });
    // Gone unanswered (collected, or its parent went): the follower ends without a result.
    QObject::connect(shown, &QObject::destroyed, follower, [follower, answered] {
        if (*answered)
            return;
        *answered = true;
        follower->finish(UiMessageTypes::NoResult);
    });
}

void UiMessengerPrivate::announceNextWaiting(UiMessenger *messenger)
{
    m_announced = nullptr;
    while (!m_waiting.isEmpty()) {
        UiMessage *next = m_waiting.takeFirst();
        if (!next)
            continue;
        if (!m_waiting.isEmpty()) {
            m_announced = next;
            // Queued: the box of the finished message closes before the next one opens.
            auto follow = [this, messenger, next] {
                if (m_announced == next)
                    announceNextWaiting(messenger);
            };
            QObject::connect(next, &UiMessage::finished, messenger, follow, Qt::QueuedConnection);
            QObject::connect(next, &QObject::destroyed, messenger, follow, Qt::QueuedConnection);
        }
        emit messenger->displayNotification(next);
        return;
    }
}

namespace {

// The engine may take only what the message lets go of (see UiMessage).
void settleOwnership(UiMessage *message)
{
    QQmlEngine::setObjectOwnership(message, message->cppOwnership()
                                                    ? QQmlEngine::CppOwnership
                                                    : QQmlEngine::JavaScriptOwnership);
}

} // namespace

UiMessenger *UiMessenger::instance()
{
    static UiMessenger messenger;
    return &messenger;
}

UiMessenger::UiMessenger() : d(new UiMessengerPrivate)
{
    qRegisterMetaType<UiMessage *>("Tavrin::UiMessenger::UiMessage*");
    connect(this, &UiMessenger::messageChanged, this, &UiMessenger::onMessageChanged);
}

UiMessenger::~UiMessenger() = default;

void UiMessenger::send(UiMessage *message)
{
    if (!message)
        return;
    if (message->getActions().isEmpty() && message->getMsgButtons() == UiMessage::ButtonNoButtons)
        message->setMsgButtons(UiMessage::ButtonOk);
    setMessage(message);
    d->notify(this, message);
}

void UiMessenger::setMessage(UiMessage *message)
{
    if (message && message == d->m_current) {
        qCritical().nospace().noquote() << "ERROR: two time the same message should never been "
                                           "displayed - check the code workflow and firmware for "
                                           "bugs "
                                        << message;
        return;
    }
    if (message) {
        settleOwnership(message);
        d->m_history.append(message);
        while (d->m_history.size() > HistoryLimit)
            d->m_history.removeFirst();
    }
    d->m_current = message;
    emit messageChanged(message);
}

UiMessage *UiMessenger::getMessage()
{
    if (!d->m_current)
        d->m_current = new UiMessage;
    settleOwnership(d->m_current);
    return d->m_current;
}

UiMessage *UiMessenger::currentMessage() const
{
    return d->m_current;
}

UiMessage *UiMessenger::showMessage(const QString &title, const QString &body, int level,
                                    int buttons, int category, uint errorCode, UiMessage *message,
                                    bool emitNotification)
{
    if (!message)
        message = new UiMessage;
    message->setTitle(title);
    message->setBody(body);
    message->setLevel(UiMessageTypes::MsgLevel(level));
    message->setCategory(category);
    message->setErrorCode(errorCode);
    message->setMsgButtons(buttons);
    setMessage(message);
    if (emitNotification)
        d->notify(this, message);
    // The current one: the given message unless it was refused and has gone meanwhile.
    return d->m_current;
}

UiMessage *UiMessenger::showMessage(const QString &title, const QString &body, int level,
                                    int buttons, int category, uint errorCode, UiMessage *message)
{
    return showMessage(title, body, level, buttons, category, errorCode, message, true);
}

UiMessage *UiMessenger::showMessage(const QString &title, const QString &body, int level,
                                    int buttons, int category, uint errorCode)
{
    return showMessage(title, body, level, buttons, category, errorCode, nullptr, true);
}

UiMessage *UiMessenger::setStandardMessage(const QString &title, const QString &body, int level,
                                           int buttons, int category, uint errorCode)
{
    return showMessage(title, body, level, buttons, category, errorCode, nullptr, false);
}

UiMessage *UiMessenger::error(const QString &title, const QString &body, uint errorCode,
                              UiMessage *message)
{
    return showMessage(title, body, UiMessageTypes::Error, UiMessage::ButtonOk,
                       UiMessageTypes::General, errorCode, message, true);
}

UiMessage *UiMessenger::warning(const QString &title, const QString &body, uint errorCode,
                                UiMessage *message)
{
    return showMessage(title, body, UiMessageTypes::Warning, UiMessage::ButtonOk,
                       UiMessageTypes::General, errorCode, message, true);
}

UiMessage *UiMessenger::info(const QString &title, const QString &body, uint errorCode,
                             UiMessage *message)
{
    return showMessage(title, body, UiMessageTypes::Info, UiMessage::ButtonOk,
                       UiMessageTypes::General, errorCode, message, true);
}

UiMessage *UiMessenger::question(const QString &title, const QString &body, uint errorCode,
                                 UiMessage *message)
{
    return showMessage(title, body, UiMessageTypes::Question,
                       UiMessage::ButtonYes | UiMessage::ButtonNo, UiMessageTypes::General,
                       errorCode, message, true);
}

void UiMessenger::holdNotifications()
{
    d->m_holding = true;
}

void UiMessenger::releaseNotifications()
{
    if (!d->m_holding)
        return;
    d->m_holding = false;
    d->announceNextWaiting(this);
}

void UiMessenger::logMessage(const UiMessage *message)
{
    if (!message)
        return;
    CLogger::LogLevel level = CLogger::None;
    switch (message->getLevel()) {
    case UiMessageTypes::Error:
        level = CLogger::Error;
        break;
    case UiMessageTypes::Warning:
        level = CLogger::Warning;
        break;
    case UiMessageTypes::Question:
    case UiMessageTypes::Info:
        level = CLogger::Info;
        break;
    case UiMessageTypes::Debug:
        level = CLogger::Debug;
        break;
    }
    CLogger::logMessage(level, message->getTitle(), message->getBody());
}

void UiMessenger::onMessageChanged(UiMessage *message)
{
    logMessage(message);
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
    d->m_history.clear();
}

} // namespace Tavrin::UiMessenger
