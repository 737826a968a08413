/*
 * Guards the way out to the network: a request that is not HTTPS, or uses an unsupported
 * operation, gets a reply object that fails by itself instead of being sent. Callers thus handle
 * refusals and network errors through the same signals.
 */
#include "libcloudclient/crefusedreply.h"

namespace Tavrin::Web {

CRefusedReply::CRefusedReply(QNetworkAccessManager::Operation operation,
                             const QNetworkRequest &request, NetworkError error,
                             const QString &text, QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    setError(error, text);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // Queued so that the caller can connect to the reply first; signals emitted inside the
    // constructor would reach nobody. If the reply is deleted before then, the call is dropped.
    QMetaObject::invokeMethod(
            this,
            [this] {
                // Set before the signals, so that slots already see isFinished() as true.
                setFinished(true);
                emit errorOccurred(this->error());
                emit finished();
            },
            Qt::QueuedConnection);
}

bool isHttpsRequest(const QNetworkRequest &request)
{
    return request.url().scheme() == QLatin1String("https") && !request.url().host().isEmpty();
}

QNetworkReply *sendCloudRequest(QNetworkAccessManager *manager,
                                QNetworkAccessManager::Operation operation,
                                const QNetworkRequest &request, const QByteArray &body)
{
    if (!isHttpsRequest(request)) {
        // Created without a parent, so the caller has to delete it.
        return new CRefusedReply(operation, request, QNetworkReply::ProtocolUnknownError,
                                 QStringLiteral("Only HTTPS requests are sent"));
    }
    switch (operation) {
    case QNetworkAccessManager::GetOperation:
        return manager->get(request);
    case QNetworkAccessManager::PutOperation:
        return manager->put(request, body);
    case QNetworkAccessManager::PostOperation:
        return manager->post(request, body);
    default:
        return new CRefusedReply(operation, request, QNetworkReply::ProtocolInvalidOperationError,
                                 QStringLiteral("Unsupported operation"));
    }
}

} // namespace Tavrin::Web
