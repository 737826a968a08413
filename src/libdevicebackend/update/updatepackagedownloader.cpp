#include "libdevicebackend/update/updatepackagedownloader.h"

#include "libcloudclient/chttptransferreply.h"
#include "libdevicebackend/update/updateservice.h"
#include "libdevicesystem/cvelkfilehandler.h"

#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStorageInfo>

#include <limits>

namespace Velk::Backend {

namespace {

const char ChecksumName[] = "  rt850-software.swu\n";

qint64 storageFreeBytes(const QString &dir)
{
    QStorageInfo storage(dir);
    if (!storage.isValid())
        return -1;
    return storage.bytesAvailable();
}

void closeAndRemove(QFile &file)
{
    if (file.isOpen())
        file.close();
    if (file.exists())
        file.remove();
}

} // namespace

UpdatePackageDownloader::UpdatePackageDownloader(QObject *parent)
    : QObject(parent), m_freeSpace(&storageFreeBytes)
{
    qRegisterMetaType<UpdateTypes::DownloadErrors>("UpdateTypes::DownloadErrors");
    setTargetDir(Velk::Library::CVelkFileHandler::sdCardDirPath() + QLatin1Char('/'));
    setNetworkTimeout(NetworkTimeoutMs);
    connect(&m_timeoutCheckTimer, &QTimer::timeout, this,
            &UpdatePackageDownloader::checkNetworkTimeout);
    connect(this, &UpdatePackageDownloader::downloadFailed, this,
            [this]() { cancelDownloadPrivate(false); });
}

UpdatePackageDownloader::~UpdatePackageDownloader()
{
    if (m_currentReply) {
        QNetworkReply *reply = m_currentReply;
        m_currentReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        delete reply;
        m_sink.abort();
        removeFiles();
    }
}

void UpdatePackageDownloader::setTargetDir(const QString &dir)
{
    m_targetDir = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    m_packageFile.setFileName(m_targetDir + QStringLiteral("rt850hd-software.swu"));
    m_checksumFile.setFileName(m_targetDir + QStringLiteral("rt850hd-software.swu.md5sum"));
}

void UpdatePackageDownloader::setNetworkTimeout(int ms)
{
    m_networkTimeoutMs = ms;
    m_timeoutCheckTimer.setInterval(ms);
    // The connection's own stall check stays behind ours, which fires by twice the time-out at
    // the latest and ends the download without a network error.
    m_connections.setInactivityTimeout(ms > std::numeric_limits<int>::max() / 3 ? ms : 3 * ms);
}

void UpdatePackageDownloader::setFreeSpaceProbe(std::function<qint64(const QString &)> probe)
{
    m_freeSpace = std::move(probe);
}

void UpdatePackageDownloader::setLatestError(UpdateTypes::DownloadErrors error)
{
    if (error == UpdateTypes::DL_NO_ERROR) {
        m_latestError = error;
        return;
    }
    if (m_latestError != UpdateTypes::DL_NO_ERROR)
        return;
    m_latestError = error;
    emit downloadFailed(error);
}

bool UpdatePackageDownloader::setPackageInfo(const QVariantMap &packageInfo)
{
    static const QRegularExpression md5Form(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{32}")));
    bool sizeOk = false;
    // 64 bits: a package past 2 GiB must not turn into a small or negative size and so pass
    // the disk-space check.
    const qint64 size = packageInfo.value(QStringLiteral("Packagesize")).toLongLong(&sizeOk);
    const QString md5 = packageInfo.value(QStringLiteral("Md5")).toString().toLower();
    const QUrl url = QUrl(packageInfo.value(QStringLiteral("Url")).toString(), QUrl::TolerantMode);
    if (!sizeOk || size < 0 || !md5Form.match(md5).hasMatch() || !url.isValid()
        || !UpdateService::isAllowedPackageUrl(url))
        return false;
    m_packageSize = size;
    m_announcedMd5 = md5.toLatin1();
    m_url = url;
    return true;
}

void UpdatePackageDownloader::startDownload(const QVariantMap &packageInfo)
{
    setLatestError(UpdateTypes::DL_NO_ERROR);
    if (isDownloadInProgress()) {
        setLatestError(UpdateTypes::DL_ONGOING_DOWNLOAD);
        return;
    }
    if (setPackageInfo(packageInfo) && prepareTransmission()) {
        startTransmission();
        emit downloadStarted();
        return;
    }
    if (m_packageFile.isOpen())
        m_packageFile.close();
    setLatestError(UpdateTypes::DL_UNKNOWN_ERROR);
    emit downloadFinished(false);
}

bool UpdatePackageDownloader::prepareTransmission()
{
    m_md5.reset();
    if (m_packageFile.isOpen())
        m_packageFile.close();
    if (m_packageFile.exists() && !m_packageFile.remove()) {
        setLatestError(UpdateTypes::DL_FAILED_CREATING_FILE);
        return false;
    }
    if (!isSufficientDiskspaceAvailable()) {
        setLatestError(UpdateTypes::DL_NOT_ENOUGH_DISK_SPACE);
        return false;
    }
    if (!m_packageFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setLatestError(UpdateTypes::DL_FAILED_CREATING_FILE);
        return false;
    }
    return writeChecksumFile();
}

bool UpdatePackageDownloader::isSufficientDiskspaceAvailable() const
{
    const qint64 available = m_freeSpace ? m_freeSpace(m_targetDir) : -1;
    if (available < 0)
        return false;
    // A huge size must not wrap around when doubled.
    if (m_packageSize > (std::numeric_limits<qint64>::max() / 2))
        return false;
    return available > 2 * m_packageSize;
}

bool UpdatePackageDownloader::writeChecksumFile()
{
    closeAndRemove(m_checksumFile);
    if (!m_checksumFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setLatestError(UpdateTypes::DL_FAILED_CREATING_FILE);
        return false;
    }
    const QByteArray line = m_announcedMd5 + QByteArray(ChecksumName);
    const qint64 written = m_checksumFile.write(line);
    const bool flushed = m_checksumFile.flush();
    m_checksumFile.close();
    if (written != line.size() || !flushed) {
        setLatestError(UpdateTypes::DL_FAILED_WRITING_FILE);
        return false;
    }
    return true;
}

void UpdatePackageDownloader::startTransmission()
{
    m_receivedBytes = 0;
    emit downloadProgressChanged(0);
    m_timeoutCheckTimer.start();
    m_sinceLastData.restart();
    m_currentReply = m_connections.send(QNetworkAccessManager::GetOperation, QNetworkRequest(m_url),
                                        QByteArray());
    m_currentReply->setReadBufferSize(ReadBufferBytes);
    const quint64 transfer = ++m_transfer;
    m_sink.start(&m_packageFile, &m_md5, [this, transfer]() {
        QMetaObject::invokeMethod(
                this, [this, transfer]() { onSinkFailed(transfer); }, Qt::QueuedConnection);
    });
    connect(m_currentReply, &QNetworkReply::readyRead, this, &UpdatePackageDownloader::readData);
    connect(m_currentReply, &QNetworkReply::finished, this,
            &UpdatePackageDownloader::onDownloadFinished);
    connect(m_currentReply, &QNetworkReply::errorOccurred, this,
            &UpdatePackageDownloader::onNetworkError);
}

void UpdatePackageDownloader::readData()
{
    if (!m_currentReply)
        return;
    m_sinceLastData.restart();
    // Read straight into the sink's blocks; it waits here only while all of them are still being
    // written, which keeps the memory flat when the disk is slower than the network.
    quint64 taken = 0;
    while (m_currentReply->bytesAvailable() > 0) {
        int room = 0;
        char *space = m_sink.reserve(&room);
        const qint64 n = space ? m_currentReply->read(space, room) : 0;
        if (!space || (n > 0 && !m_sink.commit(int(n)))) {
            setLatestError(UpdateTypes::DL_FAILED_WRITING_FILE);
            return; // the failure cancelled the download: the reply is gone
        }
        if (n <= 0)
            break;
        taken += quint64(n);
    }
    if (taken > 0) {
        m_receivedBytes += taken;
        emit downloadProgressChanged(getDownloadProgress());
    }
}

void UpdatePackageDownloader::onSinkFailed(quint64 transfer)
{
    if (m_currentReply && transfer == m_transfer)
        setLatestError(UpdateTypes::DL_FAILED_WRITING_FILE);
}

int UpdatePackageDownloader::getDownloadProgress() const
{
    if (m_packageSize <= 0)
        return 0;
    return int(m_receivedBytes * 100u / quint64(m_packageSize));
}

void UpdatePackageDownloader::checkNetworkTimeout()
{
    if (m_sinceLastData.isValid() && m_sinceLastData.elapsed() > m_networkTimeoutMs)
        setLatestError(UpdateTypes::DL_NETWORK_ERROR);
}

void UpdatePackageDownloader::onNetworkError(QNetworkReply::NetworkError error)
{
    if (!m_currentReply)
        return;
    if (error == QNetworkReply::SslHandshakeFailedError) {
        setLatestError(UpdateTypes::DL_SSL_ERROR);
        return;
    }
    const bool firstFailure = m_latestError == UpdateTypes::DL_NO_ERROR;
    setLatestError(UpdateTypes::DL_NETWORK_ERROR);
    if (firstFailure)
        emit networkError(error);
}

void UpdatePackageDownloader::closeTransmission()
{
    m_timeoutCheckTimer.stop();
    m_sinceLastData.invalidate();
    m_sink.abort();
    ++m_transfer;
    QNetworkReply *reply = m_currentReply;
    m_currentReply = nullptr;
    if (reply) {
        reply->disconnect(this);
        reply->close();
        reply->deleteLater();
    }
}

void UpdatePackageDownloader::abortTransmission()
{
    if (m_currentReply) {
        m_currentReply->disconnect(this);
        // A reply that reported its error is over; aborting it again only makes Qt complain.
        if (m_currentReply->isRunning() && m_currentReply->error() == QNetworkReply::NoError)
            m_currentReply->abort();
    }
}

void UpdatePackageDownloader::onDownloadFinished()
{
    if (!m_currentReply)
        return;
    if (m_currentReply->bytesAvailable() > 0)
        readData();
    if (!m_currentReply)
        return; // a failed write cancelled it
    // Only a package whole on disk counts: every block written and the file's buffer emptied.
    if (!m_sink.finish() || !m_packageFile.flush()
        || m_packageFile.size() != qint64(m_receivedBytes)) {
        setLatestError(UpdateTypes::DL_FAILED_WRITING_FILE);
        return;
    }
    if (m_packageFile.isOpen())
        m_packageFile.close();
    closeTransmission();
    if (m_latestError != UpdateTypes::DL_NO_ERROR) {
        emit downloadFinished(false);
        return;
    }
    if (!isChecksumCorrect()) {
        setLatestError(UpdateTypes::DL_CHECKSUM_INCORRECT);
        // A package that is not what the service announced must not be installed after the
        // next restart.
        removeFiles();
    }
    emit downloadFinished(m_latestError == UpdateTypes::DL_NO_ERROR);
}

bool UpdatePackageDownloader::isChecksumCorrect() const
{
    return m_packageFile.exists() && m_checksumFile.exists()
           && m_md5.result().toHex() == m_announcedMd5;
}

void UpdatePackageDownloader::removeFiles()
{
    closeAndRemove(m_packageFile);
    closeAndRemove(m_checksumFile);
}

void UpdatePackageDownloader::cancelDownload()
{
    cancelDownloadPrivate(true);
}

void UpdatePackageDownloader::cancelDownloadPrivate(bool signalCancel)
{
    if (!isDownloadInProgress())
        return;
    const bool byOperator = signalCancel;
    abortTransmission();
    closeTransmission();
    m_receivedBytes = 0;
    emit downloadProgressChanged(0);
    removeFiles();
    m_md5.reset();
    if (byOperator) {
        setLatestError(UpdateTypes::DL_NETWORK_ERROR);
        emit downloadFinished(false);
        emit downloadCanceled();
    } else {
        emit downloadFinished(false);
    }
}

} // namespace Velk::Backend
