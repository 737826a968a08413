#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"
#include "libprojectdb/schema/objecttype.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace Tavrin::Database {

// The columns that object and list loads read at first, per table: the primary key first, then
// the parent key and the type column where the table has them. Filled by initialize() and
// emptied by finalize() while no load runs; loads only read it.
class LIBPROJECTDB_EXPORT CDomainObjectPreloader
{
public:
    CDomainObjectPreloader() = delete;

    static void initialize();
    static void finalize();

    static QStringList columnsFromTable(DBTableType tableType);
    // Replaces "%1" with the table's columns, or "NULL" for a table without any.
    static void writeColumnsToQuery(QString &query, DBTableType tableType);
    static QHash<QString, QVariant> readPreloadedValues(const QSqlQuery &query,
                                                        DBTableType tableType);
    // The table's columns that a query's rows hold, with their places: found once for all the
    // rows of the query.
    using Places = QVector<QPair<QString, int>>;
    static Places placesInQuery(const QSqlQuery &query, DBTableType tableType);
    static QHash<QString, QVariant> readPreloadedValues(const QSqlQuery &query,
                                                        const Places &places);
    static void setPreloadColumns(const QMap<ObjectType, QStringList> &columns);
};

} // namespace Tavrin::Database
