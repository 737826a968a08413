/*
 * Hands the companion to the base and adds no behaviour.
 */
#include "libprojectdb/objects/ccontactobject.h"

namespace Tavrin::Database {

CContactObject::CContactObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CContactObject::~CContactObject() = default;

} // namespace Tavrin::Database
