#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cparentref.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QSqlDatabase>
#include <QString>

namespace Tavrin::Database {

class CDBChangeRecorder;

// Writes a change set into one existing object: rounds and normalises the values, places a moved
// observation (or node part or entry) at its new position, records every column with its previous
// value, writes them with the history row, and queues the after-save commands and the saving of
// referenced objects. Loaded objects, loaded lists, the project file and renamed media follow
// only after the operation committed. Runs on the executor thread.
class LIBPROJECTDB_EXPORT CObjectChangeSetWriteCommand : public CDomainCommand
{
public:
    CObjectChangeSetWriteCommand(CDomainOperation &operation, CommandExecution execution,
                                 const CDomainObjectPointer &object,
                                 const CDomainObjectChangeSet &changeSet);
    ~CObjectChangeSetWriteCommand() override;

    // 0, 7 missing or unloaded object, 8 project file not writable, 1 any other failure.
    int execute() override;
    bool needsProjectDBTransaction() const override;
    bool needsMetaDBTransaction() const override;

    int validateParameters() const;
    CParentRef getParentReference() const;
    bool calculateSortOrder(const CParentRef &parent, QSqlDatabase &database,
                            CDBChangeRecorder &recorder);
    bool sortOrderChanged(const CDBChangeRecorder &recorder) const;

    QString siblingId() const;

private:
    bool placeObservation(const CParentRef &parent, QSqlDatabase &database,
                          CDBChangeRecorder &recorder, const QString &column);

    CDomainObjectPointer m_object;
    CDomainObjectChangeSet m_changeSet;
    ObjectType m_objectType;
    QString m_siblingId;
};

} // namespace Tavrin::Database
