/*
 * Defines only the constructor, which hands the companion on to the generic pipe base, and the
 * destructor.
 */
#include "libprojectdb/objects/clateralobject.h"

#include "libprojectdb/objects/cgenericpipeobjectprivate.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CLateralObject::CLateralObject(CDomainObjectPrivate *d) : CGenericPipeObject(d) { }

CLateralObject::~CLateralObject() = default;

} // namespace Tavrin::Database
