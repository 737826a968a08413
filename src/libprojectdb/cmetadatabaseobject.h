#pragma once

#include "libprojectdb/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of the meta database row, root of the meta database's objects.
class LIBPROJECTDB_EXPORT CMetaDatabaseObject : public CDomainObject
{
public:
    explicit CMetaDatabaseObject(CDomainObjectPrivate *d);
    ~CMetaDatabaseObject() override;
};

} // namespace Tavrin::Database
