#pragma once

#include "libuimessenger/libuimessenger_export.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace Tavrin::UiMessenger {

class UiMessage;
class UiMessengerPrivate;

// The process-wide UI message bus. GUI thread only. It owns every message sent to it and keeps
// the last HistoryLimit of them (the logged-messages screen reads them); older ones are deleted.
class LIBUIMESSENGER_EXPORT UiMessenger : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::UiMessenger::UiMessage *currentMessage READ currentMessage NOTIFY
                       displayNotification)

public:
    static constexpr int HistoryLimit = 200;

    static UiMessenger *instance();

    // Shows the message: one without buttons gets ButtonOk. A null message is ignored.
    Q_INVOKABLE void send(Tavrin::UiMessenger::UiMessage *message);
    UiMessage *currentMessage() const;
    // The messages kept, oldest first.
    QList<UiMessage *> history() const;
    // Forgets the kept messages; the current one stays current.
    void clearHistory();

signals:
    void displayNotification(Tavrin::UiMessenger::UiMessage *message);

private:
    UiMessenger();
    ~UiMessenger() override;

    QScopedPointer<UiMessengerPrivate> d;
};

} // namespace Tavrin::UiMessenger
