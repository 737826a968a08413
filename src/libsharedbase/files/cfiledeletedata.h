#pragma once

#include "libsharedbase/files/cfileentry.h"

#include <QList>
#include <QString>

namespace Tavrin::Shared {

// One job of a delete run: a directory tree.
struct CFileDeleteData
{
    QList<CFileEntry> files; // regular files below path, links not followed
    QString path; // as the caller gave it
};

} // namespace Tavrin::Shared
