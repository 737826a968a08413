#pragma once

#include "libprojectdb/io/externalfileentry.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QString>

class QSqlDatabase;

namespace Tavrin::Database {

// Finds the files that media and document rows name. Names and folders come from rows, which
// may come from anywhere: only bare names in folders below the project folder make an entry.
// Stateless; runs on the caller's thread and connection.
class LIBPROJECTDB_EXPORT CDBExternalFileHelper
{
public:
    CDBExternalFileHelper() = delete;

    static QString pathPartFromObjectType(ObjectType objectType);
    static QString buildFileFieldsString(const QString *const *fields, int &count);
    // Appends the row's file; true also for a table without files or a row without a name.
    static bool queryExternalFiles(QSqlDatabase &database, DBTableType tableType, const QString &id,
                                   const QString &projectPath, ExternalFileEntryList &files);
};

} // namespace Tavrin::Database
