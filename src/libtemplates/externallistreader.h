#pragma once

#include "libtemplates/externallistitem.h"
#include "libtemplates/libtemplates_export.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

namespace Tavrin::Templates {

// Value lists kept outside the template, one Access file per list in the folder "lists" of the
// settings directory. Callable from any thread: the process-wide cache is guarded by its lock.
class LIBTEMPLATES_EXPORT ExternalListReader
{
public:
    enum SortMode { SortByCaption = 0, SortByOrdinalIndex = 1 };

    // Lists read once with entries, keyed by resolved path; never invalidated.
    struct Cache
    {
        QMutex mutex;
        QHash<QString, QList<ExternalListItem>> lists;
    };

    ExternalListReader() = delete;

    // Never fails: a list that cannot be read comes back empty.
    static QList<ExternalListItem> readList(const QString &listName, int sortMode);
    // The path of a list inside the folder "lists"; empty for a name that is not a plain file
    // name there (separators, "..", control characters), since names come from template files.
    static QString resolvePath(const QString &listName);
    static QList<ExternalListItem> readListInternal(const QString &path);
    static Cache &getCache();
};

} // namespace Tavrin::Templates
