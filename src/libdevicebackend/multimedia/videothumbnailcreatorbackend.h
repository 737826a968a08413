#pragma once

#include "libdevicebackend/libdevicebackend_export.h"
#include "libmultimedia/cabstractvideothumbnailcreatorbackend.h"

struct _Snapshot;

namespace Velk::Multimedia {

// Thumbnails of recorded videos from the snapshot job library: a PNG of the first detailed
// frame, at the video's own size. Each answer names the URL it was asked for.
class LIBDEVICEBACKEND_EXPORT VideoThumbnailCreatorBackend
    : public Tavrin::Multimedia::CAbstractVideoThumbnailCreatorBackend
{
    Q_OBJECT

public:
    // A recording may begin on the black fallback picture until the camera's first frame: the
    // thumbnail looks past a few seconds of it.
    static constexpr int MaximumProbeMs = 5000;

    explicit VideoThumbnailCreatorBackend(QObject *parent = nullptr);
    ~VideoThumbnailCreatorBackend() override;

    void requestThumbnailImage(const QUrl &fileUrl) override;
    void cancelThumbnailImageRequests() override;
    int outstandingRequests() const;

private:
    static void onSnapshotDone(struct _Snapshot *snapshot, int status);
};

} // namespace Velk::Multimedia
