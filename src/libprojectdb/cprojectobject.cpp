#include "libprojectdb/cprojectobject.h"

namespace Tavrin::Database {

CProjectObject::CProjectObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CProjectObject::~CProjectObject() = default;

} // namespace Tavrin::Database
