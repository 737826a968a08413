/*
 * Serves the file dialog with metadata, preview states, image URLs and the images themselves.
 * Files are read on the pool; each result is posted back to this object's thread, stored there and
 * announced by a signal. requestImage answers a provider at once when it can, otherwise queues it
 * in the cache until finalizeImageLoad answers everyone waiting for that key. m_mutex guards the
 * metadata and the cache, and methods ending in Locked expect the caller to hold it. Signals are
 * emitted after it is released.
 */
#include "libuitools/filedialogpreviewmanager.h"

#include "libuitools/filedialogpreviewimageprovider.h"
#include "libuitools/filedialogpreviewloader.h"

#include "libsharedbase/locale/sizeformater.h"

#include <QRunnable>
#include <QThreadPool>
#include <QUrl>

namespace Tavrin::UiTools {

namespace {

// One function object run on a pool thread; the pool deletes it afterwards.
class FunctionRunnable : public QRunnable
{
public:
    explicit FunctionRunnable(std::function<void()> function) : m_function(std::move(function)) { }
    void run() override { m_function(); }

private:
    std::function<void()> m_function;
};

const QString providerSource = QStringLiteral("image://FileDialogPreviewImageProvider/");

} // namespace

// The limits are in KiB, the unit of imageCost: 24 MiB for grid images and 8 MiB for list images.
FileDialogPreviewManager::FileDialogPreviewManager(QObject *parent)
    : QObject(parent), m_cache(24576, 8192)
{
    qRegisterMetaType<FileDialogPreviewManager::PreviewKind>();
}

// Loads still queued in the pool run to their end here as well. Results not yet delivered are
// dropped with this object, so they answer no provider.
FileDialogPreviewManager::~FileDialogPreviewManager()
{
    // Loads under way post their results to this object.
    m_pool.waitForDone();
}

bool FileDialogPreviewManager::isPreviewCandidate(const QString &filePath) const
{
    return FileDialogPreviewLoader::isSupportedFile(filePath);
}

// Encoding turns the slashes of the path into %2F, so the first slash of the id ends the kind: /a
// b.png becomes grid/%2Fa%20b.png. requestImage relies on this when it splits the id.
QString FileDialogPreviewManager::buildImageId(const QString &filePath, PreviewKind kind)
{
    return FileDialogPreviewCache::kindPrefix(cacheKind(kind)) + QLatin1Char('/')
           + QString::fromLatin1(filePath.toUtf8().toPercentEncoding());
}

QSize FileDialogPreviewManager::normalizeTargetSize(const QSize &requestedSize, PreviewKind kind)
{
    if (requestedSize.width() >= 0 && requestedSize.height() >= 0)
        return requestedSize;
    return kind == ListPreview ? QSize(640, 360) : QSize(320, 180);
}

// A 320 x 180 image at 4 bytes per pixel has 230400 bytes and costs 225, so 109 of them fit the
// grid limit of 24576. The minimum of 1 keeps tiny images from being free.
int FileDialogPreviewManager::imageCost(const QImage &image)
{
    return int(qMax<qint64>(1, image.sizeInBytes() / 1024));
}

// Gives for example grid|320x180|/a/b.png, so each target size has its own entry and its own load.
// FileDialogPreviewCache::isPreviewLoading depends on the kind coming first and the path last.
QString FileDialogPreviewManager::makeCacheKey(PreviewKind kind, const QSize &target,
                                               const QString &filePath)
{
    return FileDialogPreviewCache::kindPrefix(cacheKind(kind)) + QLatin1Char('|')
           + QString::number(target.width()) + QLatin1Char('x') + QString::number(target.height())
           + QLatin1Char('|') + filePath;
}

FileDialogPreviewCache::PreviewKind FileDialogPreviewManager::cacheKind(PreviewKind kind)
{
    return kind == ListPreview ? FileDialogPreviewCache::ListPreview
                               : FileDialogPreviewCache::GridPreview;
}

QImage FileDialogPreviewManager::fallbackImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void FileDialogPreviewManager::runOnPool(std::function<void()> work)
{
    m_pool.start(new FunctionRunnable(std::move(work)));
}

// The pointer leads into m_metadata: use it only under the lock, and fetch it again after anything
// that may insert or remove records.
const FileDialogPreviewMetadata *FileDialogPreviewManager::metadataPtr(
        const QString &filePath) const
{
    const auto it = m_metadata.constFind(filePath);
    return it == m_metadata.constEnd() ? nullptr : &it.value();
}

void FileDialogPreviewManager::requestMetadata(const QString &filePath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    requestMetadataLocked(filePath);
}

// Kept apart from requestMetadata because requestImage already holds m_mutex, which a thread
// cannot lock twice. A record that is loaded or loading starts nothing.
void FileDialogPreviewManager::requestMetadataLocked(const QString &filePath)
{
    if (filePath.isEmpty())
        return;
    const FileDialogPreviewMetadata *record = metadataPtr(filePath);
    if (!record || (!record->loaded && !record->loading))
        startMetadataLoad(filePath);
}

void FileDialogPreviewManager::startMetadataLoad(const QString &filePath)
{
    // Set under the caller's lock before the work is queued, so that a second request finds the
    // load and does not start another.
    m_metadata[filePath].loading = true;
    runOnPool([this, filePath] {
        const FileDialogPreviewMetadata metadata = FileDialogPreviewLoader::readMetadata(
                filePath, MaxFileSize, MaxMegapixels, MaxSide);
        // Queued to this object's thread; the pool thread itself touches neither the records nor
        // the cache.
        QMetaObject::invokeMethod(
                this, [this, filePath, metadata] { applyMetadata(filePath, metadata); },
                Qt::QueuedConnection);
    });
}

bool FileDialogPreviewManager::applyMetadataLocked(const QString &filePath,
                                                   const FileDialogPreviewMetadata &metadata)
{
    FileDialogPreviewMetadata &record = m_metadata[filePath];
    // A record that was loading counts as changed even if its values are the same, since its
    // status leaves PreviewLoading. A file read twice, for metadata and for its image, is thus
    // announced once if both reads agree.
    const bool changed = record.loading || record.loaded != metadata.loaded
                         || record.supported != metadata.supported
                         || record.tooLarge != metadata.tooLarge || record.failed != metadata.failed
                         || record.imageSize != metadata.imageSize
                         || record.fileSize != metadata.fileSize;
    record = metadata;
    record.loading = false;
    return changed;
}

void FileDialogPreviewManager::applyMetadata(const QString &filePath,
                                             const FileDialogPreviewMetadata &metadata)
{
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        changed = applyMetadataLocked(filePath, metadata);
    }
    // Emitted without the lock, because a directly connected slot may call previewInfo or
    // previewSource, which take it.
    if (changed)
        emit metadataChanged(filePath);
}

FileDialogPreviewManager::PreviewStatus FileDialogPreviewManager::statusLocked(
        const QString &filePath, PreviewKind kind, FileDialogPreviewInfo *info) const
{
    if (filePath.isEmpty() || !isPreviewCandidate(filePath))
        return filePath.isEmpty() ? PreviewEmpty : PreviewUnsupported;
    const FileDialogPreviewMetadata *record = metadataPtr(filePath);
    if (!record)
        return PreviewEmpty;
    // Filled before the status is decided, so that a file too large for a preview still shows its
    // size and resolution.
    if (info) {
        if (record->fileSize >= 0)
            info->fileSize = Shared::SizeFormater::toString(record->fileSize);
        info->resolution = FileDialogPreviewLoader::formatResolution(record->imageSize);
    }
    if (record->loading)
        return PreviewLoading;
    if (!record->supported)
        return PreviewUnsupported;
    if (record->tooLarge)
        return PreviewTooLarge;
    if (record->failed)
        return PreviewFailed;
    if (m_cache.isPreviewReady(filePath, cacheKind(kind)))
        return PreviewReady;
    if (m_cache.isPreviewLoading(filePath, cacheKind(kind)))
        return PreviewLoading;
    return PreviewEmpty;
}

FileDialogPreviewManager::FileDialogPreviewInfo FileDialogPreviewManager::previewInfo(
        const QString &filePath, PreviewKind kind) const
{
    FileDialogPreviewInfo info;
    std::lock_guard<std::mutex> lock(m_mutex);
    info.status = statusLocked(filePath, kind, &info);
    return info;
}

QString FileDialogPreviewManager::previewSource(const QString &filePath, PreviewKind kind) const
{
    if (filePath.isEmpty())
        return QString();
    PreviewStatus status = PreviewEmpty;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        status = statusLocked(filePath, kind, nullptr);
    }
    // An empty or loading state gets a URL too: it is the request for that URL that starts the
    // image load. The states that promise no image give an empty source.
    if (status != PreviewEmpty && status != PreviewLoading && status != PreviewReady)
        return QString();
    return providerSource + buildImageId(filePath, kind);
}

void FileDialogPreviewManager::setActiveGridFiles(const QStringList &filePaths)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.setActiveGridFiles(filePaths);
}

void FileDialogPreviewManager::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Loads under way are not stopped; their results enter the emptied tables when they arrive.
    m_metadata.clear();
    m_cache.clear();
}

void FileDialogPreviewManager::requestImage(FileDialogPreviewImageProvider &provider,
                                            const QString &imageId, const QSize &requestedSize)
{
    // An id without a slash has no path and gets the fallback image; a kind other than list counts
    // as grid.
    const int slash = imageId.indexOf(QLatin1Char('/'));
    const PreviewKind kind =
            slash >= 0 && imageId.left(slash) == QLatin1String("list") ? ListPreview : GridPreview;
    const QString filePath =
            slash < 0 ? QString() : QUrl::fromPercentEncoding(imageId.mid(slash + 1).toUtf8());
    const QSize target = normalizeTargetSize(requestedSize, kind);
    // Held while the provider is notified, which takes the provider's state mutex. The order is
    // manager first, then provider state, so a provider must not call in here while holding its
    // state mutex.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (filePath.isEmpty()) {
        provider.notifyImageReady(fallbackImage(target));
        return;
    }
    requestMetadataLocked(filePath);
    // Looked up after requestMetadataLocked, which may have inserted the record.
    const FileDialogPreviewMetadata *record = metadataPtr(filePath);
    // Only a finished record can refuse. While the metadata is still loading, the image load goes
    // ahead and checks the limits itself.
    if (record && record->loaded && (!record->supported || record->tooLarge)) {
        provider.notifyImageReady(fallbackImage(target));
        return;
    }
    const QString key = makeCacheKey(kind, target, filePath);
    QImage cached;
    if (m_cache.tryGetImage(key, cacheKind(kind), cached)) {
        provider.notifyImageReady(cached);
        return;
    }
    // False means a load for this key is running, and its end answers this provider too.
    if (m_cache.enqueueProvider(key, &provider))
        startImageLoad(filePath, kind, target, key);
}

void FileDialogPreviewManager::forgetProvider(FileDialogPreviewImageProvider &provider)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cache.forgetProvider(&provider);
}

void FileDialogPreviewManager::startImageLoad(const QString &filePath, PreviewKind kind,
                                              const QSize &target, const QString &key)
{
    runOnPool([this, filePath, kind, target, key] {
        // Read again here instead of taken from the records, which belong to m_mutex and may not
        // be loaded yet.
        const FileDialogPreviewMetadata metadata = FileDialogPreviewLoader::readMetadata(
                filePath, MaxFileSize, MaxMegapixels, MaxSide);
        const QImage image = FileDialogPreviewLoader::readPreviewImage(filePath, metadata, target);
        QMetaObject::invokeMethod(
                this,
                [this, filePath, kind, target, key, metadata, image] {
                    // The metadata goes first: finalizeImageLoad looks up the record and would
                    // answer with the fallback if clear() had removed it meanwhile.
                    applyMetadata(filePath, metadata);
                    finalizeImageLoad(filePath, kind, key, target, image);
                },
                Qt::QueuedConnection);
    });
}

void FileDialogPreviewManager::finalizeImageLoad(const QString &filePath, PreviewKind kind,
                                                 const QString &key, const QSize &target,
                                                 const QImage &image)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QImage answer = image;
        const FileDialogPreviewMetadata *record = metadataPtr(filePath);
        // Waiting providers get an image of the target size even when nothing could be decoded.
        if (!record || answer.isNull() || !record->supported || record->tooLarge)
            answer = fallbackImage(target);
        const QList<FileDialogPreviewImageProvider *> providers =
                m_cache.finishRequest(key, filePath, cacheKind(kind), answer, imageCost(answer));
        // Notified under the lock on purpose: forgetProvider, also called by a provider's
        // destructor, waits for it, so the pointers taken from the list stay valid through the
        // loop.
        for (FileDialogPreviewImageProvider *provider : providers)
            provider->notifyImageReady(answer);
    }
    emit previewChanged(filePath, kind);
}

} // namespace Tavrin::UiTools
