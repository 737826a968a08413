#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

// Enters a loaded list's objects into the identity map, sets the list on its parent and
// reports the list reset.
class LIBPROJECTDB_EXPORT CPostRunObjectListLoadCommand : public CDomainCommand
{
public:
    CPostRunObjectListLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                  const CDomainObjectPointer &parent, ObjectListType listType,
                                  const CDomainObjectList &list);
    ~CPostRunObjectListLoadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_parent;
    ObjectListType m_listType;
    CDomainObjectList m_list;
};

} // namespace Tavrin::Database
