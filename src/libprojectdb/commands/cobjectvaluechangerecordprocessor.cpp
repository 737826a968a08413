/*
 * Writes recorded value changes and deletions to the database and then queues the changes for the
 * objects in memory. writeAndUpdateObjects ties the steps together: the records are written in
 * list order, the changed rows get a time stamp, and a post-run command is created for the objects
 * found in the runtime data. A record's table type also picks its database, so one list can hold
 * records for different databases.
 */
#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"

#include "libprojectdb/commands/cpostrunobjectvalueupdatecommand.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"

namespace Tavrin::Database {

bool CObjectValueChangeRecordProcessor::processRecordChange(const CObjectValueChangeRecord &record,
                                                            CDBProjectRuntimeData &runtimeData)
{
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(record.objectType());
    QSqlDatabase database = runtimeData.databaseFromTableType(tableType);
    // A deletion uses only the table and id; key and value matter for a change alone.
    if (record.isObjectDelete())
        return CDatabaseIO::deleteObjectFromDatabase(tableType, record.objectId(), database);
    return CDatabaseIO::writeObjectDataToDatabase(tableType, record.objectId(), record.objectKey(),
                                                  record.objectValue(), database);
}

bool CObjectValueChangeRecordProcessor::setLastModificationOnUpdatedItems(
        const QHash<QString, DBTableType> &items, CDBProjectRuntimeData &runtimeData)
{
    const QString timeStamp = CDatabaseHelper::createTimeStamp();
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        QSqlDatabase database = runtimeData.databaseFromTableType(item.value());
        if (!CDatabaseIO::writeObjectDataToDatabase(
                    item.value(), item.key(),
                    CTableDescriptors::timeStampFieldFromTable(item.value()), timeStamp, database))
            return false;
    }
    return true;
}

bool CObjectValueChangeRecordProcessor::writeObjectValueChangeRecordsToDatabase(
        const QList<CObjectValueChangeRecord> &records, CDomainOperation &operation)
{
    CDBProjectRuntimeData &runtimeData = operation.runtimeData();
    // Keyed by object id, so several changes of one object lead to one stamp: records for A, A and
    // B give two entries. Deletions are left out and get no stamp here.
    QHash<QString, DBTableType> updated;
    for (const CObjectValueChangeRecord &record : records) {
        if (!processRecordChange(record, runtimeData))
            return false;
        if (!record.isObjectDelete())
            updated.insert(record.objectId(),
                           CDatabaseHelper::tableTypeFromObjectType(record.objectType()));
    }
    return setLastModificationOnUpdatedItems(updated, runtimeData);
}

void CObjectValueChangeRecordProcessor::createObjectValueUpdateCommand(
        const QList<CObjectValueChangeRecord> &records, CDomainOperation &operation)
{
    // The four lists run in parallel: index i in each describes one change. With a change of A, a
    // deletion of B and another change of A, objects holds A twice and keys holds both keys in
    // record order.
    QList<CDomainObjectPointer> objects;
    QList<QString> keys;
    QList<QVariant> values;
    QList<QVariant> previousValues;
    objects.reserve(records.size());
    keys.reserve(records.size());
    values.reserve(records.size());
    previousValues.reserve(records.size());
    for (const CObjectValueChangeRecord &record : records) {
        if (record.isObjectDelete())
            continue;
        const CDomainObjectPointer object = operation.runtimeData().objectFromId(
                CDatabaseHelper::tableTypeFromObjectType(record.objectType()), record.objectId());
        // An object that is not loaded has nothing to update in memory; when called from
        // writeAndUpdateObjects, its row has already been written.
        if (!object)
            continue;
        objects.append(object);
        keys.append(record.objectKey());
        values.append(record.objectValue());
        previousValues.append(record.objectPrevValue());
    }
    if (!objects.isEmpty())
        new CPostRunObjectValueUpdateCommand(operation, CommandExecutionPostRun, objects, keys,
                                             values, previousValues);
}

bool CObjectValueChangeRecordProcessor::writeAndUpdateObjects(
        const QList<CObjectValueChangeRecord> &records, CDomainOperation &operation)
{
    // A failed write returns before the command is created, so memory does not take values that
    // the database refused.
    if (!writeObjectValueChangeRecordsToDatabase(records, operation))
        return false;
    createObjectValueUpdateCommand(records, operation);
    return true;
}

} // namespace Tavrin::Database
