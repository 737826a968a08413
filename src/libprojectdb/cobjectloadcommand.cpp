/*
 * Loads one row by its primary key and turns it into a domain object. The statement for the table
 * gets its column list from the preloader and runs on the connection that serves the table. The
 * row's type and parent then go to the factory, and the new object receives the row's values
 * before it is registered with the operation. A post-run command for the object is created last.
 */
#include "libprojectdb/cobjectloadcommand.h"

#include "libprojectdb/cdatabasehelper.h"
#include "libprojectdb/cdatabaselogger.h"
#include "libprojectdb/cdbprojectruntimedata.h"
#include "libprojectdb/cdomainobjectfactory.h"
#include "libprojectdb/cdomainobjectpreloader.h"
#include "libprojectdb/cdomainoperation.h"
#include "libprojectdb/cpostrunobjectloadcommand.h"
#include "libprojectdb/cprojectobject.h"
#include "libprojectdb/ctabledescriptors.h"

#include <QSqlQuery>

namespace Tavrin::Database {

CObjectLoadCommand::CObjectLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                       DBTableType tableType, const QString &primaryKey)
    : CDomainCommand(operation, execution), m_tableType(tableType), m_primaryKey(primaryKey)
{ }

CObjectLoadCommand::~CObjectLoadCommand() = default;

// The result is a template that still holds %1 for the column list, so it cannot be prepared
// before writeColumnsToQuery has filled it. An empty string means the table cannot be loaded this
// way, and execute() fails on it.
QString CObjectLoadCommand::getQueryStringForTable(DBTableType tableType)
{
    switch (tableType) {
    case DBTableTypeJobPx:
        return QString();
    case DBTableTypeMetaVer:
    case DBTableTypeUsrVer:
    case DBTableTypeDocu:
        // These rows carry no deletion mark that a load would honour.
        return QStringLiteral("SELECT %1 FROM %2 WHERE (%3 = ?) LIMIT 1;")
                .arg(QStringLiteral("%1"), CTableDescriptors::tableNameFromTableType(tableType),
                     CTableDescriptors::primaryKeyFieldFromTable(tableType));
    default:
        break;
    }
    if (!isValidTableType(tableType))
        return QString();
    // The arg() overload with several strings replaces all markers in one pass, so the inserted
    // "%1" survives. Chained arg() calls would overwrite it with the table name.
    return QStringLiteral("SELECT %1 FROM %2 WHERE (%3 = ? AND %4 IS NULL) LIMIT 1;")
            .arg(QStringLiteral("%1"), CTableDescriptors::tableNameFromTableType(tableType),
                 CTableDescriptors::primaryKeyFieldFromTable(tableType),
                 CTableDescriptors::deletedFieldFromTable(tableType));
}

int CObjectLoadCommand::execute()
{
    QString statement = getQueryStringForTable(m_tableType);
    if (statement.isEmpty())
        return OperationResultFailed;
    CDomainObjectPreloader::writeColumnsToQuery(statement, m_tableType);
    CDBProjectRuntimeData &runtimeData = operation().runtimeData();
    QSqlQuery query(runtimeData.databaseFromTableType(m_tableType));
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        CDatabaseLogger::logQueryPreparationFailure(query);
        return OperationResultFailed;
    }
    query.addBindValue(m_primaryKey);
    if (!query.exec()) {
        CDatabaseLogger::logQueryExecutionFailure(query);
        return OperationResultFailed;
    }
    if (!query.next())
        return OperationResultFailed;
    // Positions are fixed: the column list has to keep the parent id at 1 and the type at 2.
    const ObjectType type =
            CDatabaseHelper::objectTypeFromTypeFieldValue(m_tableType, query.value(2));
    // A row whose type is not known is skipped and counts as success, without an object; a missing
    // row is a failure.
    if (type == ObjectTypeInvalid)
        return OperationResultSuccess;
    const CParentRef parentRef(CTableDescriptors::parentTableTypeFromTableType(m_tableType),
                               query.value(1).toString());
    const CDomainObjectPointer object = CDomainObjectFactory::createObject(
            type, m_primaryKey, parentRef, operation().dataProvider(),
            operation().notificationProcessor(), runtimeData.project());
    if (!object)
        return OperationResultFailed;
    // Values are read while the query still stands on the row; finish() gives up the result.
    object->setPreloadedValues(CDomainObjectPreloader::readPreloadedValues(query, m_tableType));
    query.finish();
    operation().addInstantiatedObject(object);
    new CPostRunObjectLoadCommand(operation(), CommandExecutionPostRun, object);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
