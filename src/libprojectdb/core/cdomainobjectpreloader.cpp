/*
 * Keeps one process-wide table of columns to read early and uses it at both ends of a query:
 * writeColumnsToQuery puts the names into the SQL, and readPreloadedValues picks the same names
 * out of the rows. The table exists only between initialize and finalize; outside that span each
 * lookup gives an empty list.
 */
#include "libprojectdb/core/cdomainobjectpreloader.h"

#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/schema/databaseconstants.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Tavrin::Database {

namespace {

QHash<DBTableType, QStringList> *configuredPreloadColumns = nullptr;

} // namespace

void CDomainObjectPreloader::initialize()
{
    // A second call keeps the table as it is, including columns set through setPreloadColumns.
    if (!configuredPreloadColumns)
        configuredPreloadColumns = new QHash<DBTableType, QStringList>(preloadColumns());
}

void CDomainObjectPreloader::finalize()
{
    delete configuredPreloadColumns;
    configuredPreloadColumns = nullptr;
}

QStringList CDomainObjectPreloader::columnsFromTable(DBTableType tableType)
{
    return configuredPreloadColumns ? configuredPreloadColumns->value(tableType) : QStringList();
}

void CDomainObjectPreloader::writeColumnsToQuery(QString &query, DBTableType tableType)
{
    // Without this check arg() would fill a higher marker such as %2, or warn that there is none.
    if (!query.contains(QLatin1String("%1")))
        return;
    // With columns A and B, "SELECT %1 FROM T" becomes "SELECT A, B FROM T".
    const QStringList columns = columnsFromTable(tableType);
    query = query.arg(columns.isEmpty() ? QStringLiteral("NULL")
                                        : columns.join(QLatin1String(", ")));
}

QHash<QString, QVariant> CDomainObjectPreloader::readPreloadedValues(const QSqlQuery &query,
                                                                     DBTableType tableType)
{
    return readPreloadedValues(query, placesInQuery(query, tableType));
}

CDomainObjectPreloader::Places CDomainObjectPreloader::placesInQuery(const QSqlQuery &query,
                                                                     DBTableType tableType)
{
    Places places;
    const QSqlRecord record = query.record();
    for (const QString &column : columnsFromTable(tableType)) {
        const int index = record.indexOf(column);
        // A column the query didn't select has index -1 and is left out, so it is absent from the
        // values and not null.
        if (index >= 0)
            places.append({column, index});
    }
    return places;
}

// The query must stand on a row, and the places must come from this same query.
QHash<QString, QVariant> CDomainObjectPreloader::readPreloadedValues(const QSqlQuery &query,
                                                                     const Places &places)
{
    QHash<QString, QVariant> values;
    values.reserve(places.size());
    for (const auto &place : places)
        values.insert(place.first, query.value(place.second));
    return values;
}

void CDomainObjectPreloader::setPreloadColumns(const QMap<ObjectType, QStringList> &columns)
{
    if (!configuredPreloadColumns)
        return;
    // Replaces a table's whole column list. If two object types share a table, the later one in
    // map order wins.
    for (auto entry = columns.cbegin(); entry != columns.cend(); ++entry) {
        const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(entry.key());
        if (isValidTableType(tableType))
            configuredPreloadColumns->insert(tableType, entry.value());
    }
}

} // namespace Tavrin::Database
