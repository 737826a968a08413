#pragma once

#include "libprojectdb/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a pipe inspection of a section or lateral.
class LIBPROJECTDB_EXPORT CPipeInspectionObject : public CDomainObject
{
public:
    explicit CPipeInspectionObject(CDomainObjectPrivate *d);
    ~CPipeInspectionObject() override;
};

} // namespace Tavrin::Database
