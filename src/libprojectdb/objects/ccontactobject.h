#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a contact row of a participant, read through the generic column access.
class LIBPROJECTDB_EXPORT CContactObject : public CDomainObject
{
public:
    explicit CContactObject(CDomainObjectPrivate *d);
    ~CContactObject() override;
};

} // namespace Tavrin::Database
