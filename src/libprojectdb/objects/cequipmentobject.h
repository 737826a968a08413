#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a equipment row of the meta database, read through the generic column access.
class LIBPROJECTDB_EXPORT CEquipmentObject : public CDomainObject
{
public:
    explicit CEquipmentObject(CDomainObjectPrivate *d);
    ~CEquipmentObject() override;
};

} // namespace Tavrin::Database
