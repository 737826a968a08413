#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a operator row of the meta database, read through the generic column access.
class LIBPROJECTDB_EXPORT COperatorObject : public CDomainObject
{
public:
    explicit COperatorObject(CDomainObjectPrivate *d);
    ~COperatorObject() override;
};

} // namespace Tavrin::Database
