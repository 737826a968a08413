#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtablerelation.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>
#include <QStringList>

namespace Tavrin::Database {

class CAbstractTableDescriptor;

// Registry of the table descriptors and the relations between their tables.
// Filled by initialize() and emptied by finalize() on the thread that sets up the
// database library; read-only in between, so any thread may look up.
// A lookup by a table type outside 0 to 22, or outside initialize()/finalize(),
// answers like a table without that column: a null string, -1 or an empty list.
class LIBPROJECTDB_EXPORT CTableDescriptors
{
public:
    CTableDescriptors() = delete;

    static void initialize();
    static void finalize();

    static const CAbstractTableDescriptor *descriptor(DBTableType tableType);

    static QString tableNameFromTableType(DBTableType tableType);
    static QString tableDirKeyFromTableType(DBTableType tableType);
    static QString primaryKeyFieldFromTable(DBTableType tableType);
    static QString keyFieldFromTable(DBTableType tableType);
    static QString typeFieldFromTable(DBTableType tableType);
    static QString sortOrderFieldFromTable(DBTableType tableType);
    static QString timeStampFieldFromTable(DBTableType tableType);
    static QString deletedFieldFromTable(DBTableType tableType);
    static QString parentKeyFieldFromTable(DBTableType tableType);
    static DBTableType parentTableTypeFromTableType(DBTableType tableType);
    static QStringList columnNamesFromTable(DBTableType tableType);
    static const QString *const *externalFileFieldsForTableType(DBTableType tableType);

    static DBTableType tableTypeFromTableName(const QString &tableName);
    static DBTableType tableTypeFromTableDirKey(const QString &tableDirKey);
    static DBTableType queryExternalTableTypeFromRefName(DBTableType tableType,
                                                         const QString &refName);
    static DBTableType queryExternalTableTypeFromRefName(const QString &refName);
    // Null-terminated; the caller releases the array with delete[], not the entries.
    static const DBTableRelation **queryDependingTableRelations(DBTableType tableType);

    static const DBTableRelation *tableRelations();
    static constexpr int TableRelationCount = 37;
};

} // namespace Tavrin::Database
