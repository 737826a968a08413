/*
 * Forwards the private part to CDomainObject, which supplies values and parent access.
 */
#include "libprojectdb/cnodeinspectionobject.h"

namespace Tavrin::Database {

CNodeInspectionObject::CNodeInspectionObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CNodeInspectionObject::~CNodeInspectionObject() = default;

} // namespace Tavrin::Database
