/*
 * Supplies the read and write steps that the derived commands build their execute() from. Such a
 * command reads the present word with currentWord, works out new bits, and passes both the new and
 * the old word to writeWord. The old word serves only to detect that nothing changed.
 */
#include "libprojectdb/aftersave/caftercontrolwordcommand.h"

#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/cdbquery.h"

#include <QSqlQuery>

namespace Tavrin::Database {

CAfterControlWordCommand::CAfterControlWordCommand(CDomainOperation &operation,
                                                   CommandExecution execution,
                                                   const CDomainObjectPointer &object)
    : CDomainCommand(operation, execution), m_object(object)
{ }

CAfterControlWordCommand::~CAfterControlWordCommand() = default;

CDomainObjectPointer CAfterControlWordCommand::object() const
{
    return m_object;
}

int CAfterControlWordCommand::pictureSlotOf(const CDomainObjectPointer &photo)
{
    // The cast yields null for a null pointer as well as for another type, so both give slot 0.
    auto *typed = dynamic_cast<CObservationPhotoObject *>(photo.data());
    return typed ? typed->pictureSlot() : 0;
}

// The target must not be null, as it is dereferenced at once; callers check their parent object
// first. The column name goes into the SQL text itself, while the id is bound, so pass only schema
// column names.
int CAfterControlWordCommand::currentWord(const CDomainObjectPointer &target,
                                          const QString &column) const
{
    const DBTableType tableType = CDatabaseHelper::tableTypeFromObjectType(target->objectType());
    QSqlDatabase database = operation().runtimeData().databaseFromTableType(tableType);
    QSqlQuery query(database);
    QVariant word;
    if (CDBQuery::firstValue(query,
                             QStringLiteral("SELECT %1 FROM %2 WHERE (%3 = ?) LIMIT 1;")
                                     .arg(column,
                                          CTableDescriptors::tableNameFromTableType(tableType),
                                          CTableDescriptors::primaryKeyFieldFromTable(tableType)),
                             {target->id()}, word))
        return word.toInt();
    // Reached when the query yields no value: the loaded object's own value is used instead.
    return target->readValue(column).toInt();
}

int CAfterControlWordCommand::writeWord(const CDomainObjectPointer &target, const QString &column,
                                        int word, int currentWord)
{
    // Spares callers the comparison: setting the completed bit on word 2 gives 2 again, which
    // succeeds without a record being made.
    if (word == currentWord)
        return OperationResultSuccess;
    CDBChangeRecorder recorder;
    recorder.addObjectValueChange(target->objectType(), target->id(), column, word);
    // Reduces the processor's yes or no to the two result codes, so a caller learns that writing
    // failed but not why.
    return CObjectValueChangeRecordProcessor::writeAndUpdateObjects(
                   recorder.objectValueChangeRecordList(), operation())
                   ? OperationResultSuccess
                   : OperationResultFailed;
}

} // namespace Tavrin::Database
