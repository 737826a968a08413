#pragma once

#include "libmultimedia/libmultimedia_export.h"

#include <QImage>
#include <QObject>
#include <QUrl>

namespace Tavrin::Multimedia {

// What a thumbnail implementation offers the thumbnail creator front. Lives on the GUI thread.
class LIBMULTIMEDIA_EXPORT CAbstractVideoThumbnailCreatorBackend : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractVideoThumbnailCreatorBackend(QObject *parent = nullptr);

    virtual void requestThumbnailImage(const QUrl &fileUrl) = 0;
    virtual void cancelThumbnailImageRequests() = 0;

signals:
    void thumbnailReady(QUrl fileUrl, QImage image);
    void thumbnailCreationFailed(QUrl fileUrl);

protected:
    void notifyThumbnailReady(const QUrl &fileUrl, const QImage &image);
    void notifyThumbnailCreationFailed(const QUrl &fileUrl);
};

} // namespace Tavrin::Multimedia
