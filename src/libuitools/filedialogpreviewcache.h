#pragma once

#include "libuitools/libuitools_export.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

namespace Tavrin::UiTools {

class FileDialogPreviewImageProvider;

// The previews of the file dialog: a grid cache and a list cache bounded by cost (KiB), the
// loads under way and the providers waiting for them. Not locked: the manager holds its lock.
class LIBUITOOLS_EXPORT FileDialogPreviewCache
{
public:
    enum PreviewKind { GridPreview = 0, ListPreview = 1 };

    FileDialogPreviewCache(int gridLimit, int listLimit);

    static QString kindPrefix(PreviewKind kind);

    bool isPreviewReady(const QString &path, PreviewKind kind) const;
    bool isPreviewLoading(const QString &path, PreviewKind kind) const;
    bool tryGetImage(const QString &key, PreviewKind kind, QImage &image);
    // True when the key was not loading yet (it is now).
    bool enqueueProvider(const QString &key, FileDialogPreviewImageProvider *provider);
    QList<FileDialogPreviewImageProvider *> finishRequest(const QString &key, const QString &path,
                                                          PreviewKind kind, const QImage &image,
                                                          int cost);
    void registerCacheKey(const QString &path, PreviewKind kind, const QString &key);
    void setActiveGridFiles(const QStringList &paths);
    void pruneGridCache();
    void clear();
    // Takes the provider out of every waiting list; the loads themselves go on.
    void forgetProvider(FileDialogPreviewImageProvider *provider);

private:
    QCache<QString, QImage> &cache(PreviewKind kind);
    QHash<QString, QSet<QString>> &keysByPath(PreviewKind kind);

    QHash<QString, QList<FileDialogPreviewImageProvider *>> m_waitingProviders;
    QSet<QString> m_loadingKeys;
    QSet<QString> m_activeGridFiles;
    QCache<QString, QImage> m_gridCache;
    QCache<QString, QImage> m_listCache;
    QHash<QString, QSet<QString>> m_gridKeysByPath;
    QHash<QString, QSet<QString>> m_listKeysByPath;
};

} // namespace Tavrin::UiTools
