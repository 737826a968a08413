#pragma once

#include "libsharedbase/files/cfileentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Tavrin::Shared {

// One job of a copy run: a directory tree or, for a single-file job, one file.
struct CFileCopyData
{
    // Relative paths are the file system's bytes, as listed.
    QList<QByteArray> folders; // below the source, relative, breadth-first
    QList<CFileEntry> files;
    QList<QByteArray> links; // symbolic links below the source, relative; copied as links
    QString source; // ends with "/" for directory jobs
    QString destination; // ends with "/" for directory jobs
    // The first source folder that could not be read: the job fails without copying.
    QByteArray unreadableFolder;
};

} // namespace Tavrin::Shared
