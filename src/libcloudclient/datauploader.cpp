#include "libcloudclient/datauploader.h"

#include "libcloudclient/ctavrinwebapiworker.h"
#include "libcloudclient/cwebaccountsettings.h"
#include "liblogging/clogger.h"
#include "libsharedbase/tasks/cworkerthread.h"

using Tavrin::Logging::CLogger;

namespace Tavrin::Web {

namespace {

const QString uploaderLogSource = QStringLiteral("Tavrin::Web::DataUploader");

} // namespace

DataUploader::DataUploader(QObject *parent)
    : QObject(parent), m_workerThread(new Shared::CWorkerThread), m_worker(new CTavrinWebApiWorker)
{
    CWebMetaTypeRegistration::initalize();
    m_sendTimer.setSingleShot(true);
    m_sendTimer.setInterval(SendIntervalMs);
    connect(&m_sendTimer, &QTimer::timeout, this, &DataUploader::send);
    m_resultTimer.setSingleShot(true);
    m_resultTimer.setInterval(ResultTimeoutMs);
    connect(&m_resultTimer, &QTimer::timeout, this, [this] {
        // A worker still logged in did send the document and its late result will come: that
        // result belongs to a send given up here and must not take the next document off.
        if (m_workerRunning && m_worker->isLoggedIn())
            ++m_staleResults;
        m_sending = false;
        startSending();
    });
    m_loginTimer.setSingleShot(true);
    m_loginTimer.setInterval(LoginTimeoutMs);
    connect(&m_loginTimer, &QTimer::timeout, this, [this] {
        CLogger::logMessage(CLogger::Warning, uploaderLogSource,
                            QStringLiteral("The snapshot log login got no answer."));
        loginEnded();
    });
    connect(this, &DataUploader::isLoggedIn, this, &DataUploader::startSending);
    connect(m_worker, &CTavrinWebApiWorker::uploadOmbrixFinished, this,
            &DataUploader::onSendResult);
    connect(m_worker, &CTavrinWebApiWorker::errorOccurred, this, &DataUploader::handleError);
    connect(m_worker, &CTavrinWebApiWorker::loginResult, this,
            [this](const QString &, CTavrinWebApi::LoginResult result) { onLoginResult(result); });
    // The uploader cannot type a code: an account with two-step login is not used here.
    connect(m_worker, &CTavrinWebApiWorker::tokenAuthenticationNeeded, this, [this] {
        CLogger::logMessage(CLogger::Warning, uploaderLogSource,
                            QStringLiteral("The stored account needs a two-factor code; snapshot "
                                           "logs are not sent."));
        loginEnded();
    });
    m_workerRunning = CTavrinWebApiWorker::startOnThread(m_worker, m_workerThread);
    if (!m_workerRunning) {
        CLogger::logMessage(CLogger::Error, uploaderLogSource,
                            QStringLiteral("Failed to start the snapshot log worker thread."));
        return;
    }
    login();
}

DataUploader::~DataUploader()
{
    CTavrinWebApiWorker::stopThread(m_worker, m_workerThread, m_workerRunning);
}

void DataUploader::setClock(const std::function<QDateTime()> &clock)
{
    if (m_workerRunning)
        m_worker->setClock(clock);
}

void DataUploader::upload(const QVector<QJsonDocument> &documents)
{
    for (const QJsonDocument &document : documents)
        m_queue.append(document);
    // While no login is possible the queue must not grow without end; the oldest go first,
    // except the one in flight.
    int dropped = 0;
    while (m_queue.size() > MaximumQueuedDocuments) {
        m_queue.removeAt(m_sending ? 1 : 0);
        ++dropped;
    }
    if (dropped > 0) {
        const QVariant count(dropped);
        CLogger::logMessage(CLogger::Warning, uploaderLogSource,
                            QStringLiteral("Snapshot log queue full; oldest documents dropped:"),
                            &count);
    }
    startSending();
}

void DataUploader::startSending()
{
    if (m_sendTimer.isActive() || m_sending || m_queue.isEmpty())
        return;
    if (!m_loggedIn) {
        login();
        return;
    }
    m_sendTimer.start();
}

void DataUploader::send()
{
    if (m_queue.isEmpty() || !m_workerRunning)
        return;
    if (!m_worker->isLoggedIn()) {
        // The token lapsed; the worker would drop the document without a word.
        m_loggedIn = false;
        login();
        return;
    }
    m_sending = true;
    m_resultTimer.start();
    QMetaObject::invokeMethod(m_worker, "uploadOmbrix", Qt::QueuedConnection,
                              Q_ARG(QVariant, QVariant::fromValue(m_queue.first())));
}

void DataUploader::login()
{
    if (!m_workerRunning || m_loginRequested)
        return;
    if (m_worker->isLoggedIn()) {
        m_loggedIn = true;
        emit isLoggedIn();
        return;
    }
    const QString user = CWebAccountSettings::lastUser();
    const QString password = CWebAccountSettings::rememberedPassword();
    if (CWebAccountSettings::lastLoginStatus() != QLatin1String("1") || user.isEmpty()
        || password.isEmpty())
        return;
    m_loginRequested = true;
    m_loginTimer.start();
    QMetaObject::invokeMethod(m_worker, "login", Qt::QueuedConnection, Q_ARG(QString, user),
                              Q_ARG(QString, password));
}

void DataUploader::loginEnded()
{
    m_loginTimer.stop();
    m_loginRequested = false;
}

void DataUploader::onLoginResult(CTavrinWebApi::LoginResult result)
{
    loginEnded();
    ++m_loginAttempts;
    const bool success = result == CTavrinWebApi::LoginResultSuccess;
    // Only a refusal of the account marks it unusable; an unreachable service does not.
    if (success || result == CTavrinWebApi::LoginResultFalseCredentials)
        CWebAccountSettings::setLastLoginStatus(success);
    if (!success)
        return;
    m_loggedIn = true;
    emit isLoggedIn();
}

void DataUploader::onSendResult(int status)
{
    if (m_staleResults > 0) {
        // The head document is sent again; a late 200 only makes the service hold it twice.
        --m_staleResults;
        return;
    }
    m_resultTimer.stop();
    if (status == 200 && !m_queue.isEmpty()) {
        m_queue.removeFirst();
    } else if (status == 401) {
        m_loggedIn = false;
    } else if (status >= 400 && status < 500 && !m_queue.isEmpty()) {
        const QVariant value(status);
        CLogger::logMessage(CLogger::Warning, uploaderLogSource,
                            QStringLiteral("The service refused a snapshot log document; it is "
                                           "dropped. Status:"),
                            &value);
        m_queue.removeFirst();
    }
    m_sending = false;
    startSending();
}

// The send's own result follows its error (or the result timer gives it up); freeing the send
// here would let a second one run beside it, and its result take off a document never sent.
void DataUploader::handleError(Error) { }

} // namespace Tavrin::Web
