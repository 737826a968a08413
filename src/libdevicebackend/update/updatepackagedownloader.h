#pragma once

#include "libcloudclient/chttpconnectionpool.h"
#include "libdevicebackend/libdevicebackend_export.h"
#include "libdevicebackend/update/packagesink.h"
#include "libdevicebackend/update/updatetypes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <functional>

namespace Velk::Backend {

// Fetches one update package into the SD card folder, hashing it as it arrives, and writes the
// checksum line the installer reads after the restart. The MD5 only guards against a damaged
// transfer; the installer has to check the package's signature. GUI thread; the reply is read
// there, the file written and hashed on the sink's thread.
class LIBDEVICEBACKEND_EXPORT UpdatePackageDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr int NetworkTimeoutMs = 60000;
    static constexpr qint64 ReadBufferBytes = 4 * 1024 * 1024;

    explicit UpdatePackageDownloader(QObject *parent = nullptr);
    ~UpdatePackageDownloader() override;

    void startDownload(const QVariantMap &packageInfo);
    void cancelDownload();
    int getDownloadProgress() const;
    UpdateTypes::DownloadErrors latestDownloadError() const { return m_latestError; }
    bool isDownloadInProgress() const { return m_currentReply != nullptr; }

    // The download folder; the SD card folder unless a test sets its own.
    void setTargetDir(const QString &dir);
    QString targetDir() const { return m_targetDir; }
    // The final names; both are written beside them and renamed into place once whole, the
    // checksum last, so that a cut-off download never leaves a pair the installer would take.
    QString packageFilePath() const { return m_packagePath; }
    QString checksumFilePath() const { return m_checksumPath; }
    static QString partialPath(const QString &path) { return path + QStringLiteral(".part"); }
    // Redirects followed to a trusted host before the download fails.
    static constexpr int MaxRedirects = 5;
    // The silence check's period and limit; injectable for tests.
    void setNetworkTimeout(int ms);
    // Free bytes of the download folder's file system; injectable for tests.
    void setFreeSpaceProbe(std::function<qint64(const QString &)> probe);

signals:
    void downloadStarted();
    void downloadFinished(bool success);
    void downloadCanceled();
    void downloadFailed(Velk::Backend::UpdateTypes::DownloadErrors error);
    void downloadProgressChanged(int percent);
    void networkError(QNetworkReply::NetworkError error);

private slots:
    void readData();
    void onDownloadFinished();
    void onNetworkError(QNetworkReply::NetworkError error);
    void checkNetworkTimeout();

private:
    bool setPackageInfo(const QVariantMap &packageInfo);
    bool prepareTransmission();
    bool isSufficientDiskspaceAvailable() const;
    bool writeChecksumFile();
    void startTransmission();
    void closeTransmission();
    void abortTransmission();
    void cancelDownloadPrivate(bool signalCancel);
    bool isChecksumCorrect() const;
    void setLatestError(UpdateTypes::DownloadErrors error);
    void removeFiles();
    bool followRedirect();
    bool putInPlace();
    void onSinkFailed(quint64 transfer);

    quint64 m_receivedBytes = 0;
    qint64 m_packageSize = 0;
    QElapsedTimer m_sinceLastData;
    QByteArray m_announcedMd5;
    QTimer m_timeoutCheckTimer;
    int m_networkTimeoutMs = NetworkTimeoutMs;
    // The project's own HTTP/1.1 connections: the reply is read on this thread, without the
    // hand-over of every chunk from the access manager's network thread.
    Tavrin::Web::CHttpConnectionPool m_connections;
    QString m_targetDir;
    QNetworkReply *m_currentReply = nullptr;
    QString m_packagePath;
    QString m_checksumPath;
    QFile m_packageFile; // at the partial names
    QFile m_checksumFile;
    int m_redirects = 0;
    qint64 m_redirectBodyBytes = 0;
    static constexpr qint64 MaxRedirectBodyBytes = 65536;
    Md5 m_md5;
    UpdateTypes::DownloadErrors m_latestError = UpdateTypes::DL_NO_ERROR;
    QUrl m_url;
    std::function<qint64(const QString &)> m_freeSpace;
    PackageSink m_sink;
    // Tells a late report of the sink's thread from one of the running transfer.
    quint64 m_transfer = 0;
};

} // namespace Velk::Backend
