/*
 * Passes the companion to the base class and adds no behaviour of its own.
 */
#include "libprojectdb/objects/coperatorobject.h"

namespace Tavrin::Database {

COperatorObject::COperatorObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

COperatorObject::~COperatorObject() = default;

} // namespace Tavrin::Database
