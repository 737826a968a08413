#pragma once

#include "libuitools/cabstractthumbnailmanager.h"

#include <QCache>

namespace Tavrin::UiTools {

// Thumbnails of photo files, decoded on the thread pool and kept for the 32 most recently asked
// ids (the whole id, so another "?v=" key decodes again).
class LIBUITOOLS_EXPORT CPhotoThumbnailManager : public CAbstractThumbnailManager
{
    Q_OBJECT

public:
    explicit CPhotoThumbnailManager(QObject *parent = nullptr);

    void clearCache() override;
    void setCacheSize(int size);

protected:
    void processImageRequest(CThumbnailImageProvider &provider, const QString &imageId) override;

private:
    // Any thread.
    static QImage loadThumbnail(const QString &path, const QSize &size);

    QCache<QString, QImage> m_photoCache;
    // Counts clearCache calls: a decode started before one holds what the file was then.
    quint64 m_generation = 0;
};

} // namespace Tavrin::UiTools
