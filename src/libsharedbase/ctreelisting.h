#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace Tavrin::Shared {

// One directory tree as the copy and delete workers see it, listed without following
// symbolic links: a link is listed as a link, never descended into. Hidden entries are
// left out. Reentrant.
class LIBSHAREDBASE_EXPORT CTreeListing
{
public:
    struct File
    {
        QString relativePath;
        qint64 size = 0;
    };

    // root may or may not end with "/"; relative paths never start with one.
    static CTreeListing list(const QString &root);

    QStringList folders; // breadth-first
    QVector<File> files; // regular files: those of the root first, then breadth-first
    QStringList links;

    // The raw target text of a symbolic link, as stored in the link.
    static QString linkTarget(const QString &path);
    // Removes path and everything below it without following any symbolic link: a link
    // (also path itself) is removed as a link. A path that does not exist counts as removed.
    static bool removeTree(const QString &path);
    // Whether path, once its existing part is resolved, lies inside root.
    static bool isInside(const QString &root, const QString &path);
};

} // namespace Tavrin::Shared
