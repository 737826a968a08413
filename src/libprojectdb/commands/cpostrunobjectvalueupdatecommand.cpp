#include "libprojectdb/commands/cpostrunobjectvalueupdatecommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include <QHash>
#include <QPair>

namespace Tavrin::Database {

CPostRunObjectValueUpdateCommand::CPostRunObjectValueUpdateCommand(
        CDomainOperation &operation, CommandExecution execution,
        const QList<CDomainObjectPointer> &objects, const QList<QString> &keys,
        const QList<QVariant> &values, const QList<QVariant> &previousValues)
    : CDomainCommand(operation, execution),
      m_objects(objects),
      m_keys(keys),
      m_values(values),
      m_previousValues(previousValues)
{ }

CPostRunObjectValueUpdateCommand::~CPostRunObjectValueUpdateCommand() = default;

int CPostRunObjectValueUpdateCommand::execute()
{
    const int count = qMin(qMin(m_objects.size(), m_keys.size()),
                           qMin(m_values.size(), m_previousValues.size()));
    QList<CDomainObjectPointer> changedObjects;
    QList<QList<QPair<QString, QVariant>>> changes;
    QHash<const CDomainObject *, int> indexOfObject;
    for (int i = 0; i < count; ++i) {
        const CDomainObjectPointer &object = m_objects.at(i);
        CDomainObjectPrivate *d =
                CDomainObjectPrivate::privateObjectFromDomainObject(object.data());
        d->setDBValue(m_keys.at(i), m_values.at(i), m_previousValues.at(i),
                      operation().operationSourceId());
        // A new value of the column that names the row's parent (a video handed on to another
        // observation) moves the object under that parent: its lists, control words and
        // history follow the row, not the first owner, which may be gone.
        const DBTableType tableType = d->databaseTableType();
        const QString newParent = m_values.at(i).toString();
        if (!newParent.isEmpty()
            && m_keys.at(i) == CTableDescriptors::parentKeyFieldFromTable(tableType)
            && newParent != d->parentRef().id())
            d->setParentRef(CParentRef(CTableDescriptors::parentTableTypeFromTableType(tableType),
                                       newParent));
        // Only the pending change that was written is settled; other edits stay pending.
        d->notifyValueSaved(m_keys.at(i), m_values.at(i));
        auto found = indexOfObject.constFind(object.data());
        if (found == indexOfObject.cend()) {
            found = indexOfObject.insert(object.data(), changedObjects.size());
            changedObjects.append(object);
            changes.append(QList<QPair<QString, QVariant>>());
        }
        const int index = found.value();
        changes[index].append(qMakePair(m_keys.at(i), m_values.at(i)));
    }
    for (int i = 0; i < changedObjects.size(); ++i) {
        CDomainObjectPrivate::privateObjectFromDomainObject(changedObjects.at(i).data())
                ->notifyValuesChanged(changes.at(i), changedObjects.at(i));
    }
    return OperationResultSuccess;
}

} // namespace Tavrin::Database
