#pragma once

#include "libprojectdb/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of the loaded project, root of the project database's objects.
class LIBPROJECTDB_EXPORT CProjectObject : public CDomainObject
{
public:
    explicit CProjectObject(CDomainObjectPrivate *d);
    ~CProjectObject() override;
};

} // namespace Tavrin::Database
