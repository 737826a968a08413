#pragma once

#include "libprojectdb/schema/dbtabletype.h"

#include <QList>
#include <QString>

namespace Tavrin::Database {

// One media or document file named by one row.
struct ExternalFileEntry
{
    QString filePath;
    DBTableType tableType = DBTableTypeNone;
    QString objectId;
};

using ExternalFileEntryList = QList<ExternalFileEntry>;

} // namespace Tavrin::Database
