#pragma once

#include "libsharedbase/types/cerrorcode.h"
#include "libuimessenger/libuimessenger_export.h"

#include <QList>
#include <QObject>
#include <QScopedPointer>

namespace Tavrin::UiMessenger {

class UiMessage;
class UiMessengerPrivate;

// The process-wide UI message bus. GUI thread only; other threads reach it through queued
// signals. It holds the current message weakly and owns no message: a message with
// cppOwnership deletes itself once finished, one without belongs to the QML engine once QML has
// seen it. Every message that becomes current is logged once.
class LIBUIMESSENGER_EXPORT UiMessenger : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::UiMessenger::UiMessage *message READ getMessage WRITE setMessage NOTIFY
                       messageChanged)

public:
    static constexpr int HistoryLimit = 200;

    static UiMessenger *instance();

    // Shows the message; one without actions and buttons gets ButtonOk. A null message is
    // ignored.
    Q_INVOKABLE void send(Tavrin::UiMessenger::UiMessage *message);
    Q_INVOKABLE void setMessage(Tavrin::UiMessenger::UiMessage *message);
    // The current message; an empty one is made current when there is none.
    UiMessage *getMessage();
    // The current message or null, without making one.
    UiMessage *currentMessage() const;

    // Fills the given message (a new one when null) and makes it current.
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *showMessage(
            const QString &title, const QString &body, int level, int buttons, int category,
            uint errorCode, Tavrin::UiMessenger::UiMessage *message, bool emitNotification);
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *showMessage(
            const QString &title, const QString &body, int level, int buttons, int category,
            uint errorCode, Tavrin::UiMessenger::UiMessage *message);
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *showMessage(const QString &title,
                                                            const QString &body, int level,
                                                            int buttons, int category,
                                                            uint errorCode);
    // A new current message that the caller shows itself.
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *setStandardMessage(const QString &title,
                                                                   const QString &body, int level,
                                                                   int buttons, int category,
                                                                   uint errorCode);
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *error(
            const QString &title, const QString &body, uint errorCode = 0,
            Tavrin::UiMessenger::UiMessage *message = nullptr);
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *warning(
            const QString &title, const QString &body, uint errorCode = 0,
            Tavrin::UiMessenger::UiMessage *message = nullptr);
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *info(
            const QString &title, const QString &body, uint errorCode = 0,
            Tavrin::UiMessenger::UiMessage *message = nullptr);
    Q_INVOKABLE Tavrin::UiMessenger::UiMessage *question(
            const QString &title, const QString &body, uint errorCode = 0,
            Tavrin::UiMessenger::UiMessage *message = nullptr);

    // Until releaseNotifications, messages to show wait, in order, instead of being announced:
    // nobody listens for displayNotification before the screens are up.
    void holdNotifications();
    // Announces the waiting messages one after the other, each once the one before has
    // finished; later messages are announced at once again.
    Q_INVOKABLE void releaseNotifications();

    // One log line: the message's level, its title as source, its body as text.
    static void logMessage(const UiMessage *message);

    // The messages made current lately, oldest first, held weakly (diagnostics and tests).
    QList<UiMessage *> history() const;
    void clearHistory();

signals:
    void displayNotification(Tavrin::UiMessenger::UiMessage *message);
    void messageChanged(Tavrin::UiMessenger::UiMessage *message);

public slots:
    void onMessageChanged(Tavrin::UiMessenger::UiMessage *message);

private:
    UiMessenger();
    ~UiMessenger() override;

    QScopedPointer<UiMessengerPrivate> d;
};

} // namespace Tavrin::UiMessenger
