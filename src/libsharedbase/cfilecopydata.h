#pragma once

#include "libsharedbase/cfileentry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Tavrin::Shared {

// One job of a copy run: a directory tree or, for a single-file job, one file.
struct CFileCopyData
{
    QStringList folders; // below the source, relative, breadth-first
    QList<CFileEntry> files;
    QStringList links; // symbolic links below the source, relative; copied as links
    QString source; // ends with "/" for directory jobs
    QString destination; // ends with "/" for directory jobs
};

} // namespace Tavrin::Shared
