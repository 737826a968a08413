/*
 * Fills objects that already exist in memory with the values of their database rows. The
 * constructor decides the path: a single object is kept in m_object and read on its own, while a
 * list leaves m_object null and sends execute() to executeForObjects(). Both paths pick the
 * database by table type and hand the row to the object's private part.
 */
#include "libprojectdb/commands/cobjectcontentsloadcommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"

namespace Tavrin::Database {

// Only a raw pointer is kept, so the object must stay alive until the command has run.
CObjectContentsLoadCommand::CObjectContentsLoadCommand(CDomainOperation &operation,
                                                       CommandExecution execution,
                                                       CDomainObject &object)
    : CDomainCommand(operation, execution), m_object(&object)
{ }

CObjectContentsLoadCommand::CObjectContentsLoadCommand(CDomainOperation &operation,
                                                       CommandExecution execution,
                                                       const QList<CDomainObjectPointer> &objects)
    : CDomainCommand(operation, execution), m_objects(objects)
{ }

CObjectContentsLoadCommand::~CObjectContentsLoadCommand() = default;

int CObjectContentsLoadCommand::execute()
{
    if (!m_object)
        return executeForObjects();
    // The values go in only after a successful read, so a failed one leaves the object's values
    // alone.
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(m_object);
    const DBTableType tableType = d->databaseTableType();
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(tableType);
    CDatabaseIO::ValueHash values;
    if (!CDatabaseIO::readObjectDataFromDatabase(tableType, d->id(), values, database))
        return OperationResultFailed;
    d->setValues(values, false);
    return OperationResultSuccess;
}

// Groups the objects by table and reads each group at once: two objects of one table and one of
// another take two reads. An empty list succeeds without reading. If a later table fails, objects
// of tables already read keep their new values.
int CObjectContentsLoadCommand::executeForObjects()
{
    QHash<DBTableType, QList<CDomainObjectPrivate *>> byTable;
    for (const CDomainObjectPointer &object : qAsConst(m_objects)) {
        // Null entries are skipped rather than failing the whole batch.
        if (object) {
            CDomainObjectPrivate *d =
                    CDomainObjectPrivate::privateObjectFromDomainObject(object.data());
            byTable[d->databaseTableType()].append(d);
        }
    }
    for (auto table = byTable.cbegin(); table != byTable.cend(); ++table) {
        QStringList ids;
        for (CDomainObjectPrivate *d : table.value())
            ids.append(d->id());
        QSqlDatabase database = operation().runtimeData().databaseFromTableType(table.key());
        QHash<QString, CRowValues> rows;
        if (!CDatabaseIO::readObjectsDataFromDatabase(table.key(), ids, rows, database))
            return OperationResultFailed;
        for (CDomainObjectPrivate *d : table.value()) {
            const auto row = rows.constFind(d->id());
            if (row != rows.cend())
                d->setValues(row.value(), false);
        }
    }
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
