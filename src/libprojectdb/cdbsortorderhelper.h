#pragma once

#include "libprojectdb/cdomainobject.h"
#include "libprojectdb/dbtabletype.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QSqlDatabase>
#include <QString>

namespace Tavrin::Database {

// Sort orders of new rows. Stateless; runs on the thread that owns the given connection.
class LIBPROJECTDB_EXPORT CDBSortOrderHelper
{
public:
    CDBSortOrderHelper() = delete;

    // The largest sort order of the table, within one parent for grouped tables (one bound
    // value); empty for tables without a new-value query.
    static QString getNewSortOrderQueryString(DBTableType tableType);
    static bool sortOrderQueryNeedsParentId(DBTableType tableType);

    // The next free sort order (1 for an empty table or group); -1 when the query cannot run.
    static int getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                    const CDomainObjectPointer &parent);
    static int getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                    const QString &parentId);
};

} // namespace Tavrin::Database
