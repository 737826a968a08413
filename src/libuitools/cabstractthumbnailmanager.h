#pragma once

#include "libuitools/libuitools_export.h"

#include <QImage>
#include <QObject>
#include <QSize>

namespace Tavrin::UiTools {

class CThumbnailImageProvider;

// Serves the thumbnail requests of image providers on the GUI thread: a request is posted as an
// event and answered exactly once through the provider's notifyThumbnailReady.
class LIBUITOOLS_EXPORT CAbstractThumbnailManager : public QObject
{
    Q_OBJECT

public:
    explicit CAbstractThumbnailManager(QObject *parent = nullptr);

    // Any thread; returns at once.
    void requestImage(CThumbnailImageProvider &provider, const QString &imageId);

    void setCachedImageSize(const QSize &size);
    QSize cachedImageSize() const { return m_cachedImageSize; }
    QImage defaultImage();

    // Drops the default image, so that the next one takes the cached size then in force.
    virtual void clearCache();

    static QImage createDefaultImage(const QSize &size);

protected:
    void customEvent(QEvent *event) override;
    // Answers through the provider's notifyThumbnailReady exactly once, now or later, on the
    // manager's thread.
    virtual void processImageRequest(CThumbnailImageProvider &provider, const QString &imageId) = 0;
    QImage scaledToCachedSize(const QImage &image) const;
    // Any thread.
    static QImage scaledToSize(const QImage &image, const QSize &size);

private:
    QImage m_defaultImage;
    QSize m_cachedImageSize = QSize(640, 360);
};

} // namespace Tavrin::UiTools
