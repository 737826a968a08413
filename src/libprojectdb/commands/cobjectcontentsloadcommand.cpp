#include "libprojectdb/commands/cobjectcontentsloadcommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

CObjectContentsLoadCommand::CObjectContentsLoadCommand(CDomainOperation &operation,
                                                       CommandExecution execution,
                                                       CDomainObject &object)
    : CDomainCommand(operation, execution), m_object(object)
{ }

CObjectContentsLoadCommand::~CObjectContentsLoadCommand() = default;

int CObjectContentsLoadCommand::execute()
{
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(&m_object);
    const DBTableType tableType = d->databaseTableType();
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(tableType);
    CDatabaseIO::ValueHash values;
    if (!CDatabaseIO::readObjectDataFromDatabase(tableType, d->id(), values, database))
        return OperationResultFailed;
    d->setValues(values, false);
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
