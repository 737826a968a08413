#pragma once

#include "libuitools/cabstractthumbnailmanager.h"

#include <QCache>
#include <QMultiHash>
#include <QPointer>
#include <QUrl>

namespace Tavrin::Multimedia {
class CVideoThumbnailCreator;
} // namespace Tavrin::Multimedia

namespace Tavrin::UiTools {

// Thumbnails of video files from the video thumbnail creator; concurrent requests for one video
// start one creation, and the 16 most recent thumbnails are kept.
class LIBUITOOLS_EXPORT CVideoThumbnailManager : public CAbstractThumbnailManager
{
    Q_OBJECT

public:
    explicit CVideoThumbnailManager(QObject *parent = nullptr);

    void setThumbnailCreator(Tavrin::Multimedia::CVideoThumbnailCreator *creator);
    void clearCache() override;
    void setCacheSize(int size);

protected:
    void processImageRequest(CThumbnailImageProvider &provider, const QString &imageId) override;

private slots:
    void onThumbnailReady(const QUrl &fileUrl, const QImage &image);
    void onThumbnailCreationFailed(const QUrl &fileUrl);

private:
    struct PendingRequest
    {
        CThumbnailImageProvider *provider;
        QString imageId;
    };

    void processImage(const QUrl &fileUrl, const QImage &image);
    void handleImageNotAvailable(const QUrl &fileUrl);

    QMultiHash<QUrl, PendingRequest> m_pendingRequests;
    QCache<QUrl, QImage> m_videoCache;
    QPointer<Tavrin::Multimedia::CVideoThumbnailCreator> m_thumbnailCreator;
};

} // namespace Tavrin::UiTools
