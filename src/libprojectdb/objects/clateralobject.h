#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/objects/cgenericpipeobject.h"

namespace Tavrin::Database {

// A lateral: a pipe branching off a section.
class LIBPROJECTDB_EXPORT CLateralObject : public CGenericPipeObject
{
public:
    explicit CLateralObject(CDomainObjectPrivate *d);
    ~CLateralObject() override;
};

} // namespace Tavrin::Database
