#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cparentref.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

namespace Tavrin::Database {

class CDBChangeRecorder;

// Sort orders of new rows and of the rows a new or removed row pushes aside. Changes are recorded,
// never written here, so the calling command writes them with its own. Stateless; runs on the
// caller's thread and connection.
class LIBPROJECTDB_EXPORT CDBSortOrderHelper
{
public:
    CDBSortOrderHelper() = delete;

    static QString getNewSortOrderQueryString(DBTableType tableType);
    static QString getDeleteSortOrderQueryString(DBTableType tableType);
    // Tables whose sort order runs per parent row.
    static bool sortOrderQueryNeedsParentId(DBTableType tableType);

    // The next free sort order (deleted rows count), -1 on failure.
    static int getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                    const CDomainObjectPointer &parent);
    static int getNewSortOrderValue(QSqlDatabase database, DBTableType tableType,
                                    const QString &parentId);
    // One above the last live observation at the same or a smaller distance (depth), -1 on
    // failure.
    static int getObservationSortOrderValue(QSqlDatabase &database, ObjectType objectType,
                                            const QString &inspectionId, double distance);

    static bool queryDisplacedObjectsByAddition(QSqlDatabase &database, ObjectType objectType,
                                                const QVariant &distance,
                                                const CDomainObjectPointer &parent, int &sortOrder,
                                                CDBChangeRecorder &recorder);
    static bool queryShiftedObjects(QSqlDatabase &database, int removedSortOrder,
                                    DBTableType tableType, const CParentRef &parent,
                                    QStringList &ids, QList<int> &values);
    static bool queryDisplacedObjectsByDeletion(QSqlDatabase &database, ObjectType objectType,
                                                int removedSortOrder, const CParentRef &parent,
                                                CDBChangeRecorder &recorder);

    static int findInsertionIndex(const CDomainObjectList &objects, int sortOrder);
    static bool increaseObservationSortOrder(int sortOrder, ObjectType objectType,
                                             const CDomainObjectPointer &inspection,
                                             CDBChangeRecorder &recorder);
};

} // namespace Tavrin::Database
