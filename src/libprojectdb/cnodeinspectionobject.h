#pragma once

#include "libprojectdb/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a inspection of a node.
class LIBPROJECTDB_EXPORT CNodeInspectionObject : public CDomainObject
{
public:
    explicit CNodeInspectionObject(CDomainObjectPrivate *d);
    ~CNodeInspectionObject() override;
};

} // namespace Tavrin::Database
