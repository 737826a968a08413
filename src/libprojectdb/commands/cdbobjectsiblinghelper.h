#pragma once

#include "libprojectdb/core/cparentref.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QString>

class QSqlDatabase;

namespace Tavrin::Database {

// Finds the live row just before a sort order, after which loaded lists place a created or moved
// object. Stateless; runs on the caller's thread and connection.
class LIBPROJECTDB_EXPORT CDBObjectSiblingHelper
{
public:
    CDBObjectSiblingHelper() = delete;

    static QString getSiblingQueryString(ObjectType objectType);
    static bool queryNeedsParentId(ObjectType objectType);
    // Media lie after the last photo (video) of their observation, whatever the sort order.
    // Without a row before the sort order the sibling id stays as it was.
    static bool determineSibling(ObjectType objectType, QSqlDatabase &database, int sortOrder,
                                 const CParentRef &parent, QString &siblingId);
    static bool determineMediaSibling(QSqlDatabase &database, const QString &maximumQuery,
                                      const QString &siblingQuery, const CParentRef &parent,
                                      QString &siblingId);
};

} // namespace Tavrin::Database
