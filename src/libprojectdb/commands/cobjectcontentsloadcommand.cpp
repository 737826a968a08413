#include "libprojectdb/cobjectcontentsloadcommand.h"

#include "libprojectdb/cdatabaseio.h"
#include "libprojectdb/cdbprojectruntimedata.h"
#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/cdomainoperation.h"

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
