#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a version row of the project database, read through the generic column access.
class LIBPROJECTDB_EXPORT CUserVersionObject : public CDomainObject
{
public:
    explicit CUserVersionObject(CDomainObjectPrivate *d);
    ~CUserVersionObject() override;
};

} // namespace Tavrin::Database
