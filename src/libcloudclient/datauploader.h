#pragma once

#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/libcloudclient_export.h"

#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>

namespace Tavrin::Shared {
class CWorkerThread;
}

namespace Tavrin::Web {

class CTavrinWebApiWorker;

// Sends the unit's snapshot documents to the cloud's snapshot log, one at a time and 1 s
// apart, through a cloud worker of its own that logs in with the stored account. A document
// leaves the queue when the service took it (200) or refused it for good (another 4xx, logged);
// a failure of the service sends it again. A lapsed login is renewed with the stored account;
// a login that fails, asks for a two-factor code or never answers leaves the uploader free to
// try again with the next document.
// Lives on the GUI thread; its worker on a thread of its own.
class LIBCLOUDCLIENT_EXPORT DataUploader : public QObject
{
    Q_OBJECT
public:
    static constexpr int SendIntervalMs = 1000;
    static constexpr int MaximumQueuedDocuments = 100;
    // A send whose result never comes (the worker dropped it) is given up after this.
    static constexpr int ResultTimeoutMs = 60000;
    // A login whose result never comes is given up after this, so a later document tries again.
    static constexpr int LoginTimeoutMs = 3 * 60000;

    explicit DataUploader(QObject *parent = nullptr);
    ~DataUploader() override;

    void upload(const QVector<QJsonDocument> &documents);
    int queuedDocuments() const { return m_queue.size(); }
    // The pause between two documents; shorter for tests.
    void setSendInterval(int ms) { m_sendTimer.setInterval(ms); }
    // How long a send waits for its result; shorter for tests.
    void setResultTimeout(int ms) { m_resultTimer.setInterval(ms); }
    // The clock the login's validity is measured by; the system's UTC clock unless a test
    // sets another (called on the worker's thread too).
    void setClock(const std::function<QDateTime()> &clock);

signals:
    void isLoggedIn();

private slots:
    void handleError(Tavrin::Web::Error errorCode);

private:
    void startSending();
    void send();
    void login();
    void onLoginResult(Tavrin::Web::CTavrinWebApi::LoginResult result);
    void loginEnded();
    void onSendResult(int status);

    bool m_sending = false;
    int m_staleResults = 0; // results still to come of sends given up
    bool m_loggedIn = false;
    bool m_loginRequested = false;
    int m_loginAttempts = 0;
    int m_loginAttemptLimit = 0;
    QList<QJsonDocument> m_queue;
    Shared::CWorkerThread *m_workerThread = nullptr;
    CTavrinWebApiWorker *m_worker = nullptr;
    bool m_workerRunning = false;
    QTimer m_sendTimer;
    QTimer m_resultTimer;
    QTimer m_loginTimer;
};

} // namespace Tavrin::Web
