/*
 * Fetches a single row by key and turns it into a domain object. execute takes the statement for
 * the table, has the preloader fill in its columns, binds the key, and lets the factory build an
 * object whose type and parent come from the row. The object is then given its preloaded values
 * and handed on twice: to the operation as an instantiated object, and to a command queued for the
 * post-run phase.
 */
#include "libprojectdb/commands/cobjectloadcommand.h"

#include "libprojectdb/commands/cpostrunobjectloadcommand.h"
#include "libprojectdb/core/cdomainobjectpreloader.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdatabaselogger.h"

#include <QSqlQuery>

namespace Tavrin::Database {

CObjectLoadCommand::CObjectLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                       DBTableType tableType, const QString &primaryKey)
    : CDomainCommand(operation, execution), m_tableType(tableType), m_primaryKey(primaryKey)
{ }

CObjectLoadCommand::~CObjectLoadCommand() = default;

// The entry at index n belongs to the table type with value n, so the list has to follow the
// enum's order. The key stays a bound value and only the column list is put into the text.
// METAVER, USRVER and DOCU are matched by key alone; the other statements also skip rows whose
// deleted column is set.
QString CObjectLoadCommand::getQueryStringForTable(DBTableType tableType)
{
    // By table type; "%1" stands for the column list.
    static const char *const statements[DBTableTypeCount] = {
            "SELECT %1 FROM PROJECT WHERE (PRJ_PK = ? AND PRJ_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM JOB WHERE (JOB_PK = ? AND JOB_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM SECTION WHERE (OBJ_PK = ? AND OBJ_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM SECINSP WHERE (INS_PK = ? AND INS_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM SECOBS WHERE (OBS_PK = ? AND OBS_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM NODE WHERE (OBJ_PK = ? AND OBJ_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM NODINSP WHERE (INS_PK = ? AND INS_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM METAVER WHERE (VER_PK = ?) LIMIT 1;",
            "SELECT %1 FROM PARTICIPANT WHERE (P_PK = ? AND P_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM CONTACT WHERE (C_PK = ? AND C_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM OPERATOR WHERE (OP_PK = ? AND OP_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM EQUIPMENT WHERE (EQ_PK = ? AND EQ_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM SECOBSMM WHERE (OMM_PK = ? AND OMM_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM NODOBSMM WHERE (OMM_PK = ? AND OMM_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM LOCATION WHERE (LOC_PK = ? AND LOC_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM SECMES WHERE (MES_PK = ? AND MES_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM SECMP WHERE (MP_PK = ? AND MP_Deleted IS NULL) LIMIT 1;",
            nullptr, // JOBPX: job participant links are not loaded one by one
            "SELECT %1 FROM USRVER WHERE (VER_PK = ?) LIMIT 1;",
            "SELECT %1 FROM DOCU WHERE (DOC_PK = ?) LIMIT 1;",
            "SELECT %1 FROM NODOBS WHERE (OBS_PK = ? AND OBS_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM NODPART WHERE (NOP_PK = ? AND NOP_Deleted IS NULL) LIMIT 1;",
            "SELECT %1 FROM NODENTRY WHERE (NOE_PK = ? AND NOE_Deleted IS NULL) LIMIT 1;",
    };
    // The range test comes first, so an invalid type never indexes the array. Entries missing at
    // the end of the array would be null as well and give the same empty string, which execute
    // treats as a failure.
    if (!isValidTableType(tableType) || !statements[tableType])
        return QString();
    return QLatin1String(statements[tableType]);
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
    // Column 1 is read as the parent key and column 2 as the type, so the column list written
    // above must keep these positions for every table loaded here.
    const ObjectType type =
            CDatabaseHelper::objectTypeFromTypeFieldValue(m_tableType, query.value(2));
    // A row whose type value maps to no object type ends the command successfully, but without an
    // object or a post-run command.
    if (type == ObjectTypeInvalid)
        return OperationResultSuccess;
    const CParentRef parentRef(CTableDescriptors::parentTableTypeFromTableType(m_tableType),
                               query.value(1).toString());
    const CDomainObjectPointer object = CDomainObjectFactory::createObject(
            type, m_primaryKey, parentRef, operation().dataProvider(),
            operation().notificationProcessor(), runtimeData.project());
    if (!object)
        return OperationResultFailed;
    // The values have to be read out before finish, which ends access to the current row.
    object->setPreloadedValues(CDomainObjectPreloader::readPreloadedValues(query, m_tableType));
    query.finish();
    operation().addInstantiatedObject(object);
    new CPostRunObjectLoadCommand(operation(), CommandExecutionPostRun, object);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
