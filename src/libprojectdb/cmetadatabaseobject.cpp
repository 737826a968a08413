/*
 * Hands the private part to CDomainObject and adds no state of its own.
 */
#include "libprojectdb/cmetadatabaseobject.h"

namespace Tavrin::Database {

CMetaDatabaseObject::CMetaDatabaseObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CMetaDatabaseObject::~CMetaDatabaseObject() = default;

} // namespace Tavrin::Database
