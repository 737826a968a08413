/*
 * Converts between local paths and file URLs through QUrl, with one lookup that lists the
 * directory when the name as given is no file.
 */
#include "libuitools/curlhelper.h"

#include <QDir>
#include <QFileInfo>

namespace Tavrin::UiTools {

CUrlHelper::CUrlHelper(QObject *parent) : QObject(parent) { }

QUrl CUrlHelper::fromLocalFile(const QString &fileName)
{
    return QUrl::fromLocalFile(fileName);
}

QUrl CUrlHelper::fromLocalFileCaseInsensitive(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.isFile())
        return fromLocalFile(fileName);
    const QString name = info.fileName();
    // Only the last component is compared without regard to case; the directory part is used as
    // given.
    const QStringList entries = QDir(info.absolutePath())
                                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return fromLocalFile(info.path() + QDir::separator() + entry);
    }
    // Without a match the result is the URL of the name as given, for a file that may not exist.
    return fromLocalFile(fileName);
}

QString CUrlHelper::toLocalFile(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace Tavrin::UiTools
