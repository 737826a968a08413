/*
 * Runs parameterised statements on a query the caller owns and finds a table's soft-delete column.
 * firstValue() builds on run(), so both log failures the same way, and a result without rows is
 * not logged.
 */
#include "libprojectdb/sql/cdbquery.h"

#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

bool CDBQuery::run(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    // Forward-only mode has to be set before the statement is prepared and executed.
    query.setForwardOnly(true);
    if (statement.isEmpty() || !query.prepare(statement)) {
        CDatabaseLogger::logQueryPreparationFailure(query);
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return false;
    }
    return true;
}

bool CDBQuery::firstValue(QSqlQuery &query, const QString &statement, const QVariantList &values,
                          QVariant &value)
{
    if (!run(query, statement, values) || !query.next())
        return false;
    value = query.value(0);
    return true;
}

QString CDBQuery::deletionColumn(DBTableType tableType)
{
    const QString described = CTableDescriptors::deletedFieldFromTable(tableType);
    if (!described.isEmpty())
        return described;
    const QString key = CTableDescriptors::primaryKeyFieldFromTable(tableType);
    // The prefix ends at the first underscore: a key AB_PK gives AB_Deleted. The result is only a
    // candidate, so it is returned only if the table really has that column.
    const QString column = key.left(key.indexOf(QLatin1Char('_'))) + QStringLiteral("_Deleted");
    return CTableDescriptors::columnNamesFromTable(tableType).contains(column) ? column : QString();
}

} // namespace Tavrin::Database
