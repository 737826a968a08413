#pragma once

#include "libcloudclient/cbucketresponses.h"
#include "libcloudclient/cdownloadentry.h"
#include "libcloudclient/cprojectresponses.h"
#include "libcloudclient/ctransferresponses.h"
#include "libcloudclient/weberror.h"

#include <QMap>
#include <QObject>

namespace Tavrin::Web {

class CDownloadFileHandle;
class CWebCommunicator;

// Fetches one project from the cloud into a local folder. The files go into a new staging
// folder beside the target, which takes the target's place only when every file has arrived
// whole; an abort or a failure removes the staging folder and nothing else, so a local copy
// of the project stays as it was. Keys that would leave the folder are refused.
// Lives on the cloud worker thread; its file handles are its children.
class LIBCLOUDCLIENT_EXPORT CProjectDownload : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultPollIntervalMs = 1000;
    static constexpr int DefaultMaximumPolls = 900;

    CProjectDownload(CWebCommunicator &communicator, unsigned int downloadId,
                     QObject *parent = nullptr);
    ~CProjectDownload() override;

    bool init(const QString &downloadPath, const QString &projectId, const QString &webProjectId,
              const QString &bucketName, int maxSimultaneousDownloads);
    void start();
    void pause();
    void resume();
    void abort();

    QString projectId() const { return m_projectId; }
    QString bucketName() const { return m_bucketName; }
    QString projectName() const { return QString(); }
    QString stagingPath() const { return m_stagingPath; }
    QString downloadPath() const { return m_downloadPath; }
    void setPreparationPolling(int intervalMs, int maximumPolls);

    // Where a key is stored below the project folder; "/Web/" (else "/web/") segments dropped.
    static QString getLocalPicturePath(const QString &key);
    static bool isInIgnoredPath(const QString &key);
    // A preview picture of a section or node photo folder ("Web" sub-folder, any letter case).
    static bool isPicture(const QString &key);
    // A local file for the listed entry (a picture under its local path) with the listed size.
    bool fileAlreadyExists(const CFileData &file) const;
    // Adds a listed entry to the byte total and the queue, a picture under its local path.
    void addFileToDownloadQueue(const CFileData &file);
    // The local path of a key below folder, or an empty text when the key is refused.
    static QString safeLocalPath(const QString &folder, const QString &key);
    // Puts the folder staging in target's place; an existing target is swapped out in one step
    // where the file system can, so that at every moment target holds one whole project.
    // previous names the place for the old copy where it cannot.
    static bool replaceFolder(const QString &staging, const QString &target,
                              const QString &previous);

signals:
    void totalDownloadProgressChanged(unsigned int downloadId, int filesCompleted, int filesTotal,
                                      int progress, const QStringList &currentDownloadFiles);
    void fileDownloadProgressChanged(unsigned int downloadId, const QString &fileName,
                                     int progress);
    void downloadCompleted(unsigned int downloadId);
    void errorOccurred(unsigned int downloadId, Tavrin::Web::Error error);

private slots:
    void fileDownloadFinished(const Tavrin::Web::CDownloadFileResponse &response);
    void updateBytes(qint64 downloadedBytes, qint64 lastStepUploadedBytes, qint64 totalFileBytes,
                     const QString &downloadFile);
    void handleError(Tavrin::Web::Error errorCode);
    void gotListFileResults(const Tavrin::Web::CListOfFilesFromLocationResponse &response);
    void onCheckIfProjectReadyToDownloadResponse(
            const Tavrin::Web::ProjectReadyToDownloadResponse &response);
    void onPrepareProjectToDownloadResponse(
            const Tavrin::Web::PrepareProjectToDownloadResponse &response);
    void onProjectPreparationStatusResponse(
            const Tavrin::Web::ProjectPreparationToDownloadStatusResponse &response);

private:
    void askPreparationStatus();
    void downloadFiles();
    void createNewDownloads();
    void createDownloadEntryFromRequestData(const QString &key, const QString &name, qint64 size);
    void reportTotalProgress();
    int totalProgress() const;
    bool moveIntoPlace();
    void fail(Error error);

    CWebCommunicator &m_webCommunicator;
    QList<CDownloadEntry> m_downloadQueue;
    QMap<QString, CDownloadFileHandle *> m_runningDownloads;
    QString m_downloadPath;
    QString m_stagingPath;
    QString m_projectId;
    QString m_webProjectId;
    QString m_bucketName;
    qint64 m_totalBytes = 0;
    qint64 m_downloadedBytes = 0;
    unsigned int m_downloadId = 0;
    unsigned int m_filesTotal = 0;
    unsigned int m_filesCompleted = 0;
    int m_maxSimultaneousDownloads = 1;
    int m_pollIntervalMs = DefaultPollIntervalMs;
    int m_maximumPolls = DefaultMaximumPolls;
    int m_polls = 0;
    int m_lastTotalProgress = -1;
    QHash<QString, int> m_lastFileProgress;
    bool m_paused = false;
    bool m_aborted = false;
    bool m_ended = false;
};

} // namespace Tavrin::Web
