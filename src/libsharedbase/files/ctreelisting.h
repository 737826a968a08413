#pragma once

#include "libsharedbase/files/cfiledescriptor.h"
#include "libsharedbase/libsharedbase_export.h"

#include <QByteArray>
#include <QList>
#include <QVector>

namespace Tavrin::Shared {

// One directory tree as the copy and delete workers see it, listed without following
// symbolic links: a link is listed as a link, never descended into. Hidden entries are
// left out. Names are the file system's bytes, so names that are not valid UTF-8 are
// listed like any other. Reentrant.
class LIBSHAREDBASE_EXPORT CTreeListing
{
public:
    struct File
    {
        QByteArray relativePath;
        qint64 size = 0;
    };

    // The tree below an open folder; relative paths never start with "/".
    static CTreeListing list(int rootFd);
    // The same below a path (a link as the root itself is followed).
    static CTreeListing list(const QByteArray &root);

    QList<QByteArray> folders; // breadth-first
    QVector<File> files; // regular files: those of the root first, then breadth-first
    QList<QByteArray> links;
    // The first folder that could not be opened or read ("." for the root); empty when
    // the listing is complete.
    QByteArray unreadableFolder;

    bool isComplete() const { return unreadableFolder.isEmpty(); }

    // Opens the folder at relative below rootFd one name at a time, never following a
    // link; an empty relative path opens rootFd itself again. With created, missing folders
    // are made on the way and their relative paths appended to it.
    static CFileDescriptor openFolderBelow(int rootFd, const QByteArray &relative,
                                           QList<QByteArray> *created = nullptr);
    // The raw target text of the symbolic link name in dirFd.
    static QByteArray linkTarget(int dirFd, const QByteArray &name);
    // Removes name in dirFd and everything below it without following any symbolic link:
    // a link is removed as a link. A name that does not exist counts as removed.
    static bool removeTreeAt(int dirFd, const QByteArray &name);
    // The path without trailing "/" and "/." parts, so that its last name is the entry
    // itself and not what a link leads to ("link/" names the link). "/" stays "/".
    static QByteArray withoutTrailingSeparators(QByteArray path);
    // Splits a path into its folder (at least ".") and its last name.
    static void splitPath(const QByteArray &path, QByteArray *folder, QByteArray *name);
};

} // namespace Tavrin::Shared
