#pragma once

#include "libcloudclient/crequesthandle.h"
#include "libcloudclient/ctransferresponses.h"

#include <QFile>

namespace Tavrin::Web {

// One downloaded file, streamed into its local file as the bytes arrive. Only the body of a
// successful (2xx) reply is written; a retry or a redirect starts the file again from empty;
// the finished file must have the listed size. A reply that announces or sends more than the
// listed size is refused at once, so the file never grows past it. Redirects are followed to
// HTTPS addresses only, at most MaximumRedirects times.
class LIBCLOUDCLIENT_EXPORT CDownloadFileHandle : public CRequestHandle
{
    Q_OBJECT
public:
    static constexpr int MaximumRedirects = 5;
    static constexpr qint64 ReadBufferBytes = 4 * 1024 * 1024;

    CDownloadFileHandle(const QString &localPath, const QString &remotePath, qint64 listedSize,
                        QObject *parent = nullptr);

    QString downloadFileRemotePath() const { return m_remotePath; }
    bool isFileOpen() const { return m_fileOpen; }
    qint64 listedSize() const { return m_listedSize; }
    qint64 bytesRead() const { return m_bytesRead; }
    void abortDownload();

    void setReply(QNetworkReply *reply) override;
    void retry() override;

signals:
    void requestFinished(Tavrin::Web::CDownloadFileResponse response);
    void downloadedBytesChanged(qint64 totalBytesRead, qint64 lastBytesRead,
                                qint64 totalBytesToRead, const QString &remoteFilePath);

private slots:
    void onReplyReadyRead();
    void onReplyMetaDataChanged();
    void onReplyFinished();

private:
    void reportLater(Error error);
    void refuseOversizedBody();
    void restartFile();
    bool redirect(const QUrl &target);
    void finishWith(Error error);
    bool replyIsSuccess() const;

    QString m_remotePath;
    QString m_localPath;
    QFile m_localFile;
    qint64 m_bytesRead = 0;
    qint64 m_listedSize = 0;
    bool m_fileOpen = false;
    bool m_aborted = false;
    bool m_failed = false;
    int m_redirects = 0;
};

} // namespace Tavrin::Web
