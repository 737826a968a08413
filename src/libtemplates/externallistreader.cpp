/*
 * Gives the entries of an external value list, sorted as the caller asks. readList() turns the
 * list name into a path, looks in the process-wide cache and, on a miss, reads the file through
 * MdbReader and stores the result. The cache keeps the order of the file and sorting is done on
 * the caller's copy, so calls with different sort modes share one cached list. The mutex is held
 * for lookup and store, not while the file is read.
 */
#include "libtemplates/externallistreader.h"
#include "libtemplates/mdbreader.h"

#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Tavrin::Templates {

namespace {

const QString ExternalListLogSource = QStringLiteral("ExternalListReader");

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

ExternalListReader::Cache &ExternalListReader::getCache()
{
    // Created at the first call; C++ makes this initialization thread-safe, so no other lock is
    // needed to reach the mutex inside.
    static Cache cache;
    return cache;
}

QString ExternalListReader::resolvePath(const QString &listName)
{
    if (!isPlainFileName(listName)) {
        const QVariant name(listName);
        Logging::CLogger::logMessage(Logging::CLogger::Warning, ExternalListLogSource,
                                     QStringLiteral("List name rejected, not a file name in the "
                                                    "lists folder:"),
                                     &name);
        return QString();
    }
    // settingsDirectory() has to end with a separator, as "lists" is appended directly.
    const QString folder = CApplicationDirectories::settingsDirectory() + QLatin1String("lists");
    const QString path = folder + QLatin1Char('/') + listName;
    // A link inside the folder must not lead out of it.
    const QFileInfo info(path);
    // A canonical path has its links resolved and is empty for a file that does not exist, hence
    // this test first. The slash at the end of root matters: without it a folder "lists2" beside
    // "lists" would match as well.
    if (info.exists()) {
        const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
        if (!info.canonicalFilePath().startsWith(root)) {
            const QVariant name(listName);
            Logging::CLogger::logMessage(Logging::CLogger::Warning, ExternalListLogSource,
                                         QStringLiteral("List file leads out of the lists "
                                                        "folder:"),
                                         &name);
            return QString();
        }
    }
    return path;
}

QList<ExternalListItem> ExternalListReader::readListInternal(const QString &path)
{
    QList<ExternalListItem> result;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return result;
    const QList<QStringList> rows = MdbReader(path).read();
    for (const QStringList &row : rows) {
        // The positions are those of the MdbReader query; position 1, the list name, is not used.
        // A shorter row is skipped because at() needs a valid index.
        if (row.size() < 10)
            continue;
        ExternalListItem entry;
        entry.uniqueId = row.at(0);
        entry.item = row.at(2);
        entry.caption = row.at(3);
        entry.description = row.at(4);
        entry.comment = row.at(5);
        entry.internalValue = row.at(6);
        entry.color = row.at(7);
        entry.iconId = row.at(8);
        entry.sortOrder = row.at(9).toInt(nullptr, 10);
        result.append(entry);
    }
    return result;
}

QList<ExternalListItem> ExternalListReader::readList(const QString &listName, int sortMode)
{
    const QString path = resolvePath(listName);
    if (path.isEmpty())
        return {};
    Cache &cache = getCache();
    QList<ExternalListItem> result;
    bool cached = false;
    {
        QMutexLocker locker(&cache.mutex);
        const auto it = cache.lists.constFind(path);
        cached = it != cache.lists.cend() && !it->isEmpty();
        if (cached)
            result = *it;
    }
    if (!cached) {
        // Read without the lock; an empty result is looked for again on the next call.
        result = readListInternal(path);
        QMutexLocker locker(&cache.mutex);
        QList<ExternalListItem> &entry = cache.lists[path];
        // Another thread may have read the list meanwhile; the first entries read are kept.
        if (entry.isEmpty())
            entry = result;
        else
            result = entry;
    }
    if (sortMode == SortByOrdinalIndex) {
        std::sort(result.begin(), result.end(),
                  [](const ExternalListItem &a, const ExternalListItem &b) {
                      return a.sortOrder < b.sortOrder;
                  });
    } else {
        // Any mode but SortByOrdinalIndex ends here. QString compares code units, not by language:
        // "Zoo" comes before "apple" and "10" before "9". std::sort is not stable, so entries with
        // equal captions have no fixed order.
        std::sort(result.begin(), result.end(),
                  [](const ExternalListItem &a, const ExternalListItem &b) {
                      return a.caption < b.caption;
                  });
    }
    return result;
}

} // namespace Tavrin::Templates
