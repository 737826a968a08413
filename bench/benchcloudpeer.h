#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

// A cloud service peer for the transfer benchmark, in C++ so that the peer's own speed does
// not decide the figure: the tests' Python service spends most of a Base64 part in its XML
// parser and its Base64 decoder, while it streams curl's raw bytes in C. It speaks what an
// upload and a download of one project send, as the tests' service answers it (login, client
// credentials, the upload and download requests, every service request's signature checked),
// and the two plain paths of the curl baselines: "sink/..." takes a body to one file and
// "plain/<bucket>/<key>" serves a stored file. HTTPS with HTTP/1.1 keep-alive, one request at a
// time per connection, parts of a multipart upload in order. Bodies are stored as they arrive,
// on a thread of their own per connection, for curl's raw bytes and the client's Base64 parts
// (decoded on the way) alike; a request is answered once its bytes are stored. Lives in a
// thread of its own.
class BenchCloudPeer : public QTcpServer
{
    Q_OBJECT

public:
    struct Account
    {
        QString user;
        QString password;
        QByteArray clientId;
        QByteArray secretKey;
        QString uploadBucket;
    };

    BenchCloudPeer(const QString &certificateFile, const QString &keyFile, const QString &root,
                   const Account &account);

    QString webBaseUrl() const;
    QString bucketDir(const QString &bucket) const;

    // State shared by the connections; all of them live in the peer's thread.
    struct Upload
    {
        QString target;
        QString staging;
        int nextPart = 1;
    };
    const QSslCertificate certificate;
    const QSslKey key;
    const QString root;
    const Account account;
    QSet<QByteArray> tokens;
    QSet<QByteArray> usedMessageTokens;
    QHash<QByteArray, Upload> uploads;

protected:
    void incomingConnection(qintptr descriptor) override;
};
