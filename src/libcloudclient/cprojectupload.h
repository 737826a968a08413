#pragma once

#include "libcloudclient/cbucketresponses.h"
#include "libcloudclient/ctransferresponses.h"
#include "libcloudclient/cuploadentry.h"
#include "libcloudclient/weberror.h"

#include <QDateTime>
#include <QMap>
#include <QObject>

namespace Tavrin::Web {

class CAbstractUploadFileRequestHandle;
class CWebCommunicator;

// Uploads one local project folder: begin, make sure of the bucket, list it, send the files
// that the bucket does not hold yet (same key and size), a given number at a time, and finish.
// Lives on the cloud worker thread; its file handles are its children.
class LIBCLOUDCLIENT_EXPORT CProjectUpload : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 ResumeLimitSeconds = 129600;

    CProjectUpload(CWebCommunicator &communicator, unsigned int uploadId,
                   QObject *parent = nullptr);

    void init(const QString &projectId, const QString &projectName, const QString &projectPath,
              const QDateTime &creationDate, bool astrelionUpload, int maxSimultaneousUploads);
    void start();
    void pause();
    void resume();
    void abort();

    unsigned int uploadId() const { return m_uploadId; }
    QString projectId() const { return m_projectId; }
    QString projectName() const { return m_projectName; }
    QString bucketName() const { return m_bucketName; }

signals:
    void totalUploadProgressChanged(unsigned int uploadId, int filesCompleted, int filesTotal,
                                    int progress, const QStringList &currentUploadFiles);
    void fileUploadProgressChanged(unsigned int uploadId, const QString &fileName, int progress);
    void uploadCompleted(unsigned int uploadId);
    void errorOccurred(unsigned int uploadId, Tavrin::Web::Error error);

private slots:
    void fileUploadFinished();
    void updateBytes(qint64 uploadedBytes, qint64 lastStepUploadedBytes, qint64 totalFileBytes,
                     const QString &uploadFile);
    void uploadProjectBeginFinished(const Tavrin::Web::CBeginUploadProjectResponse &response);
    void handleMultiPartErrors(const Tavrin::Web::CUploadFileMultiPartFinishedResponse &response);
    void handleSinglePartErrors(const Tavrin::Web::CUploadFileResponse &response);
    void gotListFileResults(const Tavrin::Web::CListOfFilesFromLocationResponse &response);

private:
    void addFolder(const QString &folder);
    bool isToBeSent(const QString &relativePath, qint64 size) const;
    void createNewUploads();
    void upload(const CUploadEntry &entry);
    void reportTotalProgress();
    int totalProgress() const;
    void completeIfDone();
    void fail(Error error);

    CWebCommunicator &m_webCommunicator;
    QList<CUploadEntry> m_uploadQueue;
    QMap<QString, CAbstractUploadFileRequestHandle *> m_runningUploads;
    QString m_projectPath;
    QString m_projectId;
    QString m_projectName;
    QString m_bucketName;
    QString m_projectFolderName;
    QDateTime m_projectCreationDate;
    qint64 m_totalBytes = 0;
    qint64 m_uploadedBytes = 0;
    unsigned int m_uploadId = 0;
    unsigned int m_filesTotal = 0;
    unsigned int m_filesCompleted = 0;
    int m_maxSimultaneousUploads = 1;
    bool m_astrelionUpload = false;
    bool m_paused = false;
    bool m_aborted = false;
    bool m_ended = false;
    bool m_completed = false; // the service took the end of the upload
    bool m_finishSent = false; // every file is sent and the end of the upload asked for
    int m_lastTotalProgress = -1;
    QHash<QString, int> m_lastFileProgress;
    // Files already in the bucket, keyed by their key (the path inside the project).
    QMap<QString, CFileData> m_webFiles;
};

} // namespace Tavrin::Web
