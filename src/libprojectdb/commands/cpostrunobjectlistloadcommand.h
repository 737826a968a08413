#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"

namespace Tavrin::Database {

// Enters a loaded list's objects into the identity map, sets the list on its parent and
// reports the list reset; a head (the first objects of a longer list) is set as the parent's
// list head, without a report.
class LIBPROJECTDB_EXPORT CPostRunObjectListLoadCommand : public CDomainCommand
{
public:
    CPostRunObjectListLoadCommand(CDomainOperation &operation, CommandExecution execution,
                                  const CDomainObjectPointer &parent, ObjectListType listType,
                                  const CDomainObjectList &list, bool head = false);
    ~CPostRunObjectListLoadCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_parent;
    ObjectListType m_listType;
    CDomainObjectList m_list;
    bool m_head = false;
};

} // namespace Tavrin::Database
