#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace Tavrin::Database {

class CObjectCreateCommand;

// Writes the related object changes that a change set carries, one after the other, inside the
// operation that writes the change set's own object: each step queues the create or write
// command of its change and then the next step, so a parent created by an earlier change exists
// when a later one needs it. A parent or object that cannot be found fails the operation, which
// then stores none of it. Runs on the executor thread.
class LIBPROJECTDB_EXPORT CRelatedObjectChangeCommand : public CDomainCommand
{
public:
    using Changes = QList<CDomainObjectChangeSetPrivate::RelatedObjectChange>;

    // Queues the first step when the change set has related changes; the object is the one the
    // change set was written to.
    static void queue(CDomainOperation &operation, const CDomainObjectChangeSetPrivate &changeSet,
                      const CDomainObjectPointer &object);

    int execute() override;
    bool needsProjectDBTransaction() const override;
    bool needsMetaDBTransaction() const override;

private:
    struct Chain
    {
        Changes changes;
        CDomainObjectPointer context;
        QHash<QString, CObjectCreateCommand *> created;
    };

    CRelatedObjectChangeCommand(CDomainOperation &operation, std::shared_ptr<Chain> chain,
                                int index);
    CDomainObjectPointer findParent(
            const CDomainObjectChangeSetPrivate::RelatedObjectChange &change);

    std::shared_ptr<Chain> m_chain;
    int m_index;
};

} // namespace Tavrin::Database
