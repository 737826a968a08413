#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/dbtablerelation.h"

#include <QList>

namespace Tavrin::Database {

// Finishes a deletion in memory once the operation committed: invalidates the deleted object and
// the loaded objects deleted with it, drops them from the identity maps, clears references that
// pointed at the deleted row, queues the list changes and notifications and, for a participant,
// blanks its entry in the project file. The rows were marked by the delete command itself,
// inside the transaction: this command runs after the commit, where a failed or cut-short write
// would leave rows live under a deleted owner.
class LIBPROJECTDB_EXPORT CPostRunObjectDeleteCommand : public CDomainCommand
{
public:
    CPostRunObjectDeleteCommand(CDomainOperation &operation, CommandExecution execution,
                                const CDomainObjectPointer &object,
                                const CDomainObjectList &dependingObjects,
                                const QList<const DBTableRelation *> &relations);
    ~CPostRunObjectDeleteCommand() override;

    // 8 when the project file could not be updated for a deleted participant.
    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    void processDeletedObject(const CDomainObjectPointer &object);
    void processDeletionDependingObjects();
    // The empty participant record that replaces a deleted one in the project file.
    static QVariantMap emptyParticipantRecord();

private:
    bool updateProjectFileForParticipant();

    CDomainObjectPointer m_object;
    CDomainObjectList m_dependingObjects;
    QList<const DBTableRelation *> m_relations;
};

} // namespace Tavrin::Database
