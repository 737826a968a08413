#pragma once

#include "libcloudclient/cabstractuploadfilerequesthandle.h"
#include "libcloudclient/ctransferresponses.h"

#include <QDateTime>
#include <QFile>

namespace Tavrin::Web {

// A large file sent in parts: one handle carries init, the parts, and complete or abort; the
// communicator sends each step the handle asks for through its queued signals. Each answer is
// taken only in the step that awaits it; any other answer (an error page, an empty or unknown
// body, a 3xx) ends the handle with a failed response. A file whose size or modification time
// changes, or that cannot be read, before its last part is answered is aborted (the service
// drops its parts), never completed short nor sent again.
class LIBCLOUDCLIENT_EXPORT CUploadFileMultiPartRequestHandle
    : public CAbstractUploadFileRequestHandle
{
    Q_OBJECT
public:
    static constexpr qint64 PartSize = 5242880;

    enum State {
        StateCreated = 0,
        StateInitialised = 1,
        StateAborted = 2,
        StateReadFailure = 3,
        StateCompleting = 4
    };

    explicit CUploadFileMultiPartRequestHandle(const CUploadFileRequestParameter &parameter,
                                               QObject *parent = nullptr);

    void triggerPauseUpload();
    void triggerResumeUpload();
    QDateTime uploadBeginTimeUtc() const { return m_uploadBeginTimeUtc; }
    // Lets tests and long-paused uploads see the handle as begun at another time.
    void setUploadBeginTimeUtc(const QDateTime &time) { m_uploadBeginTimeUtc = time; }
    // 64 bits, as the bytes counted everywhere else: a video past 2 GiB would wrap in 32, and
    // a resume that drops the handle takes this many bytes back from the upload's total.
    qint64 totalUploadedBytes() const { return m_fileUploadedBytes; }
    int state() const { return m_state; }
    void handleUpload();

    void processRequestFinished(const QString &text, int networkError) override;
    void processUploadProgress(qint64 bytesSent, qint64 bytesTotal) override;
    void triggerAbortUpload() override;

signals:
    void abortUpload(const QString &uploadID);
    void finishUpload(const QString &uploadID, const QString &projectFolderName);
    // The part is the given range of the file; it is read as it is sent.
    void uploadNextPart(const QString &uploadID, qint64 offset, qint64 length, int partNumber);
    void requestFinished(Tavrin::Web::CUploadFileMultiPartFinishedResponse response);

private:
    void finishWith(CUploadFileMultiPartFinishedResponse response);
    void failWith(Error error, const QString &reason);
    bool fileUnchanged() const;

    CUploadFileMultiPartFinishedResponse m_lastResponse;
    QString m_multipartUploadId;
    QFile m_file;
    QDateTime m_uploadBeginTimeUtc;
    QDateTime m_fileModified;
    qint64 m_partSize = 0;
    qint64 m_nextOffset = 0;
    int m_nextPartNumber = 1;
    int m_state = StateCreated;
    bool m_paused = false;
    // One part at a time, also when a resume comes while a part is on its way.
    bool m_partInFlight = false;
    bool m_finished = false;
    // An abort that came while the upload was being begun; sent once the service named it.
    bool m_abortWhenBegun = false;
};

} // namespace Tavrin::Web
