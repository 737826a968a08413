#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libprojectdb/schema/objecttype.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Tavrin::Database {

// Rules that tie object types to tables and give database texts their form.
// Stateless; every operation may run on any thread.
class LIBPROJECTDB_EXPORT CDatabaseHelper
{
public:
    CDatabaseHelper() = delete;

    static QString createTimeStamp();
    static QString createDateTimeStr(const QDateTime &dateTime);

    static ObjectType objectTypeFromTypeFieldValue(DBTableType tableType, const QVariant &value);
    static DBTableType tableTypeFromObjectType(ObjectType objectType);

    static bool isProjectDatabaseObject(ObjectType objectType);
    static bool isMetaDatabaseObject(ObjectType objectType);
    static bool isProjectDatabaseTable(DBTableType tableType);
};

} // namespace Tavrin::Database
