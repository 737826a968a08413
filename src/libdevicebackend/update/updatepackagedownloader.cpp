#include "libdevicebackend/update/updatepackagedownloader.h"

#include "libcloudclient/chttptransferreply.h"
#include "libdevicebackend/backend/backendconstants.h"
#include "libdevicebackend/update/updateservice.h"
#include "libdevicesystem/cvelkfilehandler.h"
#include "liblogging/clogger.h"

#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStorageInfo>

#include <limits>

#include <fcntl.h>
#include <unistd.h>

using Tavrin::Logging::CLogger;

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
    m_packagePath = m_targetDir + QStringLiteral("rt850hd-software.swu");
    m_checksumPath = m_targetDir + QStringLiteral("rt850hd-software.swu.md5sum");
    m_packageFile.setFileName(partialPath(m_packagePath));
    m_checksumFile.setFileName(partialPath(m_checksumPath));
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
    m_redirects = 0;
    if (m_packageFile.isOpen())
        m_packageFile.close();
    // The old pair goes, checksum first: a package without its checksum is never installed.
    for (const QString &path : {m_checksumPath, m_packagePath, m_packageFile.fileName()}) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            setLatestError(UpdateTypes::DL_FAILED_CREATING_FILE);
            return false;
        }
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
    m_redirectBodyBytes = 0;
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
    if (m_currentReply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
        // A redirect's own body is read past, and only a short one.
        char skipped[16384];
        qint64 read = 0;
        while ((read = m_currentReply->read(skipped, sizeof skipped)) > 0)
            m_redirectBodyBytes += read;
        if (m_redirectBodyBytes > MaxRedirectBodyBytes)
            setLatestError(UpdateTypes::DL_FAILED_CONTACTING_SERVER);
        return;
    }
    // Read straight into the sink's blocks; it waits here only while all of them are still being
    // written, which keeps the memory flat when the disk is slower than the network.
    quint64 taken = 0;
    while (m_currentReply->bytesAvailable() > 0) {
        // Never more than was announced: one byte past it fails the download.
        const quint64 allowed = quint64(m_packageSize) + 1 - m_receivedBytes - taken;
        if (allowed == 0)
            break;
        int room = 0;
        char *space = m_sink.reserve(&room);
        room = int(qMin(quint64(room), allowed));
        const qint64 n = space ? m_currentReply->read(space, room) : 0;
        if (!space || (n > 0 && !m_sink.commit(int(n)))) {
            setLatestError(UpdateTypes::DL_FAILED_WRITING_FILE);
            return; // the failure cancelled the download: the reply is gone
        }
        if (n <= 0)
            break;
        taken += quint64(n);
    }
    if (m_receivedBytes + taken > quint64(m_packageSize)) {
        CLogger::logMessage(CLogger::Warning, LogSourceBackend,
                            QStringLiteral("Update package longer than its announced %1 bytes")
                                    .arg(m_packageSize));
        setLatestError(UpdateTypes::DL_NETWORK_ERROR);
        return;
    }
    if (taken > 0) {
        m_receivedBytes += taken;
        emit downloadProgressChanged(getDownloadProgress());
    }
}

// A redirect's body is no package: the transfer starts again at the target when that is a
// trusted package address, a bounded number of times.
bool UpdatePackageDownloader::followRedirect()
{
    const QVariant target = m_currentReply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (!target.isValid())
        return false;
    const QUrl next = m_url.resolved(target.toUrl());
    if (++m_redirects > MaxRedirects || !UpdateService::isAllowedPackageUrl(next)) {
        CLogger::logMessage(
                CLogger::Warning, LogSourceBackend,
                QStringLiteral("Update package redirected to an address not "
                               "followed: ")
                        + next.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        setLatestError(UpdateTypes::DL_FAILED_CONTACTING_SERVER);
        return true;
    }
    const int redirects = m_redirects;
    abortTransmission();
    closeTransmission();
    m_md5.reset();
    if (!m_packageFile.isOpen() || !m_packageFile.seek(0) || !m_packageFile.resize(0)) {
        setLatestError(UpdateTypes::DL_FAILED_WRITING_FILE);
        return true;
    }
    m_url = next;
    m_redirects = redirects;
    startTransmission();
    return true;
}

// Both files are whole and on the disk before either takes its final name.
bool UpdatePackageDownloader::putInPlace()
{
    auto synced = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
    };
    if (!synced(m_packageFile.fileName()) || !synced(m_checksumFile.fileName()))
        return false;
    QFile::remove(m_packagePath);
    if (!QFile::rename(m_packageFile.fileName(), m_packagePath))
        return false;
    QFile::remove(m_checksumPath);
    if (!QFile::rename(m_checksumFile.fileName(), m_checksumPath))
        return false;
    const int dir = ::open(QFile::encodeName(m_targetDir).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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
    if (followRedirect())
        return;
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
    } else if (!putInPlace()) {
        setLatestError(UpdateTypes::DL_FAILED_WRITING_FILE);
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
    closeAndRemove(m_checksumFile);
    closeAndRemove(m_packageFile);
    QFile::remove(m_checksumPath);
    QFile::remove(m_packagePath);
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
