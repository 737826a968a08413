#pragma once

#include "libmultimedia/libmultimedia_export.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace Tavrin::Multimedia {

class CAbstractVideoThumbnailCreatorBackend;

// Front for preview pictures of video files: every request ends in one thumbnailReady or
// thumbnailCreationFailed with the requested URL, unless cancelled. GUI thread.
class LIBMULTIMEDIA_EXPORT CVideoThumbnailCreator : public QObject
{
    Q_OBJECT

public:
    explicit CVideoThumbnailCreator(QObject *parent = nullptr);

    void requestThumbnailImage(const QUrl &fileUrl);
    void cancelThumbnailImageRequests();
    void setBackend(Tavrin::Multimedia::CAbstractVideoThumbnailCreatorBackend *backend);

signals:
    void thumbnailReady(QUrl fileUrl, QImage image);
    void thumbnailCreationFailed(QUrl fileUrl);

private:
    QPointer<CAbstractVideoThumbnailCreatorBackend> m_backend;
};

} // namespace Tavrin::Multimedia
