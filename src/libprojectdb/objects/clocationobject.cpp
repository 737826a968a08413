/*
 * Passes the companion to the base and adds no behaviour itself.
 */
#include "libprojectdb/objects/clocationobject.h"

namespace Tavrin::Database {

CLocationObject::CLocationObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CLocationObject::~CLocationObject() = default;

} // namespace Tavrin::Database
