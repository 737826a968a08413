#include "libsharedbase/ctreelisting.h"

#include <QDir>
#include <QFileInfo>
#include <QQueue>

#include <unistd.h>

namespace Tavrin::Shared {

namespace {

// Sorts the entries of one directory into the listing; returns its real subdirectories.
QStringList listDirectory(const QString &root, const QString &relative, CTreeListing &listing)
{
    QStringList subdirectories;
    const QFileInfoList entries =
            QDir(root + relative)
                    .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString path = relative + entry.fileName();
        if (entry.isSymLink())
            listing.links << path;
        else if (entry.isDir())
            subdirectories << path + '/';
        else if (entry.isFile())
            listing.files.append({path, entry.size()});
        // Devices, pipes and sockets are neither copied nor counted.
    }
    return subdirectories;
}

} // namespace

CTreeListing CTreeListing::list(const QString &root)
{
    CTreeListing listing;
    const QString base = root.endsWith('/') ? root : root + '/';
    const QFileInfo rootInfo(root);
    if (!rootInfo.isDir())
        return listing;
    QQueue<QString> pending;
    for (const QString &sub : listDirectory(base, QString(), listing))
        pending.enqueue(sub);
    while (!pending.isEmpty()) {
        const QString relative = pending.dequeue();
        QString folder = relative;
        folder.chop(1);
        listing.folders << folder;
        for (const QString &sub : listDirectory(base, relative, listing))
            pending.enqueue(sub);
    }
    return listing;
}

QString CTreeListing::linkTarget(const QString &path)
{
    const QByteArray local = QFile::encodeName(path);
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(local.constData(), buffer.data(), size_t(buffer.size()));
    if (length < 0)
        return QString();
    return QFile::decodeName(buffer.left(int(length)));
}

bool CTreeListing::removeTree(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path);
    if (!info.exists())
        return true;
    bool removed = true;
    const QFileInfoList entries = QDir(path).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            removed = removeTree(entry.filePath()) && removed;
        else
            removed = QFile::remove(entry.filePath()) && removed;
    }
    return QDir().rmdir(path) && removed;
}

bool CTreeListing::isInside(const QString &root, const QString &path)
{
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return false;
    // Resolve the deepest part of the path that exists; the rest is created below it.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf('/');
        if (slash <= 0)
            return false;
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath() + rest;
    return resolved == canonicalRoot
           || resolved.startsWith(canonicalRoot.endsWith('/') ? canonicalRoot
                                                              : canonicalRoot + '/');
}

} // namespace Tavrin::Shared
