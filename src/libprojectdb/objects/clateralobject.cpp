#include "libprojectdb/clateralobject.h"

#include "libprojectdb/cgenericpipeobjectprivate.h"
#include "libprojectdb/tablecolumns.h"

namespace Tavrin::Database {

CLateralObject::CLateralObject(CDomainObjectPrivate *d) : CGenericPipeObject(d) { }

CLateralObject::~CLateralObject() = default;

} // namespace Tavrin::Database
