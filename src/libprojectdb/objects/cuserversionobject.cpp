/*
 * Passes the companion to the base class and adds no behaviour of its own.
 */
#include "libprojectdb/objects/cuserversionobject.h"

namespace Tavrin::Database {

CUserVersionObject::CUserVersionObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CUserVersionObject::~CUserVersionObject() = default;

} // namespace Tavrin::Database
