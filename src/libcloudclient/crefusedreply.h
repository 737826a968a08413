#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace Tavrin::Web {

// A reply for a request that is never sent (not HTTPS, no signing key): it fails with the
// given error on the next pass of the event loop, through the ordinary finish path.
class LIBCLOUDCLIENT_EXPORT CRefusedReply : public QNetworkReply
{
    Q_OBJECT
public:
    CRefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                  NetworkError error, const QString &text, QObject *parent = nullptr);

    void abort() override { }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

// An absolute HTTPS address: the only kind the cloud client sends to.
LIBCLOUDCLIENT_EXPORT bool isHttpsRequest(const QNetworkRequest &request);

// Sends through the manager unless the address is not HTTPS; every request of the cloud
// client leaves through here. Certificate checks stay as the manager's configuration has them.
LIBCLOUDCLIENT_EXPORT QNetworkReply *sendCloudRequest(QNetworkAccessManager *manager,
                                                      QNetworkAccessManager::Operation operation,
                                                      const QNetworkRequest &request,
                                                      const QByteArray &body);

} // namespace Tavrin::Web
