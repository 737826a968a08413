#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a location row of the project.
class LIBPROJECTDB_EXPORT CLocationObject : public CDomainObject
{
public:
    explicit CLocationObject(CDomainObjectPrivate *d);
    ~CLocationObject() override;
};

} // namespace Tavrin::Database
