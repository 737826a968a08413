#include "libdevicebackend/multimedia/videothumbnailcreatorbackend.h"

#include "libsnapshot/snapshot.h"

#include <QHash>
#include <QImage>
#include <QMutex>

namespace Velk::Multimedia {

namespace {

struct Request
{
    VideoThumbnailCreatorBackend *backend = nullptr;
    QUrl fileUrl;
};

// Shared by all backends: a job may end after its backend is gone, and then finds nothing.
QMutex requestsLock;
QHash<Snapshot *, Request> requests;

} // namespace

VideoThumbnailCreatorBackend::VideoThumbnailCreatorBackend(QObject *parent)
    : CAbstractVideoThumbnailCreatorBackend(parent)
{ }

VideoThumbnailCreatorBackend::~VideoThumbnailCreatorBackend()
{
    cancelThumbnailImageRequests();
}

void VideoThumbnailCreatorBackend::requestThumbnailImage(const QUrl &fileUrl)
{
    const QByteArray path = fileUrl.toLocalFile().toUtf8();
    // The lock is held across the start, so the job cannot end before its URL is stored.
    QMutexLocker locker(&requestsLock);
    Snapshot *snapshot = snapshot_new_async(
            path.constData(), -1, -1, MaximumProbeMs,
            [](Snapshot *job, SnapshotStatus status, void *) { onSnapshotDone(job, int(status)); },
            nullptr, nullptr);
    if (snapshot)
        requests.insert(snapshot, Request{this, fileUrl});
}

void VideoThumbnailCreatorBackend::cancelThumbnailImageRequests()
{
    QList<Snapshot *> cancelled;
    {
        QMutexLocker locker(&requestsLock);
        for (auto it = requests.begin(); it != requests.end();) {
            if (it.value().backend == this) {
                cancelled.append(it.key());
                it = requests.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Jobs that end meanwhile find no request and report nothing.
    snapshot_cancel_all();
    for (Snapshot *snapshot : qAsConst(cancelled))
        snapshot_unref(snapshot);
}

int VideoThumbnailCreatorBackend::outstandingRequests() const
{
    QMutexLocker locker(&requestsLock);
    int count = 0;
    for (const Request &request : qAsConst(requests))
        count += request.backend == this ? 1 : 0;
    return count;
}

void VideoThumbnailCreatorBackend::onSnapshotDone(Snapshot *snapshot, int status)
{
    if (status == SNAPSHOT_STATUS_RUNNING)
        return;
    // Held while reporting: a backend cancels under the same lock, so it lives meanwhile.
    QMutexLocker locker(&requestsLock);
    const auto it = requests.find(snapshot);
    if (it == requests.end())
        return;
    VideoThumbnailCreatorBackend *backend = it.value().backend;
    const QUrl fileUrl = it.value().fileUrl;
    requests.erase(it);
    if (status == SNAPSHOT_STATUS_SUCCESS) {
        size_t size = 0;
        const guint8 *data = snapshot_get_image_data(snapshot, &size);
        QImage image;
        if (data && image.loadFromData(data, int(size)))
            backend->notifyThumbnailReady(fileUrl, image);
        else
            backend->notifyThumbnailCreationFailed(fileUrl);
    } else {
        backend->notifyThumbnailCreationFailed(fileUrl);
    }
    snapshot_unref(snapshot);
}

} // namespace Velk::Multimedia
