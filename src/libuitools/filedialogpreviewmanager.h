#pragma once

#include "libuitools/filedialogpreviewcache.h"
#include "libuitools/filedialogpreviewmetadata.h"
#include "libuitools/libuitools_export.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <mutex>

namespace Tavrin::UiTools {

class FileDialogPreviewImageProvider;

// Previews of image files for the file dialog: header reads and decoding at preview size on a
// thread pool of its own, two caches bounded by cost, and the image requests of the preview
// provider, which arrive on QML's image thread. Files beyond the size limits are never decoded.
class LIBUITOOLS_EXPORT FileDialogPreviewManager : public QObject
{
    Q_OBJECT

public:
    enum PreviewKind { GridPreview = 0, ListPreview = 1 };
    Q_ENUM(PreviewKind)
    enum PreviewStatus {
        PreviewEmpty = 0,
        PreviewUnsupported = 1,
        PreviewLoading = 2,
        PreviewReady = 3,
        PreviewTooLarge = 4,
        PreviewFailed = 5,
    };
    Q_ENUM(PreviewStatus)

    struct FileDialogPreviewInfo
    {
        PreviewStatus status = PreviewEmpty;
        QString fileSize;
        QString resolution;
    };

    static const qint64 MaxFileSize = 83886080;
    static const int MaxMegapixels = 50;
    static const int MaxSide = 12000;

    explicit FileDialogPreviewManager(QObject *parent = nullptr);
    ~FileDialogPreviewManager() override;

    Q_INVOKABLE bool isPreviewCandidate(const QString &filePath) const;
    Q_INVOKABLE void requestMetadata(const QString &filePath);
    FileDialogPreviewInfo previewInfo(const QString &filePath, PreviewKind kind) const;
    Q_INVOKABLE QString previewSource(const QString &filePath, PreviewKind kind) const;
    Q_INVOKABLE void setActiveGridFiles(const QStringList &filePaths);
    Q_INVOKABLE void clear();

    // QML's image thread.
    void requestImage(FileDialogPreviewImageProvider &provider, const QString &imageId,
                      const QSize &requestedSize);
    // Any thread: the provider no longer waits for the loads it asked for.
    void forgetProvider(FileDialogPreviewImageProvider &provider);

    static QString buildImageId(const QString &filePath, PreviewKind kind);
    static QSize normalizeTargetSize(const QSize &requestedSize, PreviewKind kind);
    static int imageCost(const QImage &image);
    static QString makeCacheKey(PreviewKind kind, const QSize &target, const QString &filePath);
    static FileDialogPreviewCache::PreviewKind cacheKind(PreviewKind kind);
    static QImage fallbackImage(const QSize &size);

signals:
    void metadataChanged(QString filePath);
    void previewChanged(QString filePath,
                        Tavrin::UiTools::FileDialogPreviewManager::PreviewKind kind);

private:
    void requestMetadataLocked(const QString &filePath);
    void startMetadataLoad(const QString &filePath);
    void startImageLoad(const QString &filePath, PreviewKind kind, const QSize &target,
                        const QString &key);
    const FileDialogPreviewMetadata *metadataPtr(const QString &filePath) const;
    // Stores the record; true when metadataChanged is due.
    bool applyMetadataLocked(const QString &filePath, const FileDialogPreviewMetadata &metadata);
    void applyMetadata(const QString &filePath, const FileDialogPreviewMetadata &metadata);
    void finalizeImageLoad(const QString &filePath, PreviewKind kind, const QString &key,
                           const QSize &target, const QImage &image);
    PreviewStatus statusLocked(const QString &filePath, PreviewKind kind,
                               FileDialogPreviewInfo *info) const;
    void runOnPool(std::function<void()> work);

    QHash<QString, FileDialogPreviewMetadata> m_metadata;
    FileDialogPreviewCache m_cache;
    mutable std::mutex m_mutex;
    // Its own: waiting for its loads must not end the threads of Qt's global pool, on which
    // Qt 3D runs its jobs and whose change queues it reads at shut-down.
    QThreadPool m_pool;
};

} // namespace Tavrin::UiTools
