/*
 * Keeps decoded previews and the state of their loads under string keys made by the caller from
 * kind, size and path, joined by '|'. enqueueProvider notes who waits and tells the caller whether
 * to start a load; finishRequest ends that load, stores its image and hands back the providers to
 * answer. One file can be cached in several sizes, so a second index leads from a path to its
 * keys, for the status query and for pruning.
 */
#include "libuitools/filedialogpreviewcache.h"

namespace Tavrin::UiTools {

FileDialogPreviewCache::FileDialogPreviewCache(int gridLimit, int listLimit)
{
    m_gridCache.setMaxCost(gridLimit);
    m_listCache.setMaxCost(listLimit);
}

QString FileDialogPreviewCache::kindPrefix(PreviewKind kind)
{
    return kind == ListPreview ? QStringLiteral("list") : QStringLiteral("grid");
}

QCache<QString, QImage> &FileDialogPreviewCache::cache(PreviewKind kind)
{
    return kind == ListPreview ? m_listCache : m_gridCache;
}

QHash<QString, QSet<QString>> &FileDialogPreviewCache::keysByPath(PreviewKind kind)
{
    return kind == ListPreview ? m_listKeysByPath : m_gridKeysByPath;
}

bool FileDialogPreviewCache::isPreviewReady(const QString &path, PreviewKind kind) const
{
    const auto &keys = kind == ListPreview ? m_listKeysByPath : m_gridKeysByPath;
    return !keys.value(path).isEmpty();
}

bool FileDialogPreviewCache::isPreviewLoading(const QString &path, PreviewKind kind) const
{
    // The size is not known here, so only the ends of a key are compared: grid and /a/b.png match
    // "grid|320x180|/a/b.png".
    const QString prefix = kindPrefix(kind) + QLatin1Char('|');
    const QString suffix = QLatin1Char('|') + path;
    for (const QString &key : m_loadingKeys) {
        if (key.startsWith(prefix) && key.endsWith(suffix))
            return true;
    }
    return false;
}

bool FileDialogPreviewCache::tryGetImage(const QString &key, PreviewKind kind, QImage &image)
{
    const QImage *cached = cache(kind).object(key);
    if (!cached)
        return false;
    // Copied out, because a later insert may evict and delete the cached object.
    image = *cached;
    return true;
}

bool FileDialogPreviewCache::enqueueProvider(const QString &key,
                                             FileDialogPreviewImageProvider *provider)
{
    // The provider is listed even when the load is already running, since finishRequest hands back
    // the whole list.
    m_waitingProviders[key].append(provider);
    if (m_loadingKeys.contains(key))
        return false;
    m_loadingKeys.insert(key);
    return true;
}

QList<FileDialogPreviewImageProvider *> FileDialogPreviewCache::finishRequest(
        const QString &key, const QString &path, PreviewKind kind, const QImage &image, int cost)
{
    m_loadingKeys.remove(key);
    // An image dearer than the whole cache is not kept (QCache refuses it).
    if (!image.isNull() && cache(kind).insert(key, new QImage(image), cost))
        registerCacheKey(path, kind, key);
    // Handed back even when the image was null or not kept, as the waiting providers still need
    // their answer.
    return m_waitingProviders.take(key);
}

void FileDialogPreviewCache::registerCacheKey(const QString &path, PreviewKind kind,
                                              const QString &key)
{
    keysByPath(kind)[path].insert(key);
}

void FileDialogPreviewCache::setActiveGridFiles(const QStringList &paths)
{
    QSet<QString> active;
    for (const QString &path : paths) {
        if (!path.isEmpty())
            active.insert(path);
    }
    // Sets are compared, so the same files in another order or with duplicates cause no pruning.
    if (active == m_activeGridFiles)
        return;
    m_activeGridFiles = active;
    pruneGridCache();
}

// An empty active set drops every indexed grid preview; list previews are not touched.
void FileDialogPreviewCache::pruneGridCache()
{
    for (auto it = m_gridKeysByPath.begin(); it != m_gridKeysByPath.end();) {
        if (m_activeGridFiles.contains(it.key())) {
            ++it;
            continue;
        }
        for (const QString &key : qAsConst(it.value()))
            m_gridCache.remove(key);
        it = m_gridKeysByPath.erase(it);
    }
}

void FileDialogPreviewCache::forgetProvider(FileDialogPreviewImageProvider *provider)
{
    for (auto it = m_waitingProviders.begin(); it != m_waitingProviders.end(); ++it)
        it.value().removeAll(provider);
}

void FileDialogPreviewCache::clear()
{
    // The loading keys and waiting lists stay: loads under way still end in finishRequest, which
    // needs them to answer.
    m_gridCache.clear();
    m_listCache.clear();
    m_gridKeysByPath.clear();
    m_listKeysByPath.clear();
    m_activeGridFiles.clear();
}

} // namespace Tavrin::UiTools
