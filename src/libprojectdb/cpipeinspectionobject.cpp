/*
 * Adds no behaviour of its own; the companion goes straight to the base class.
 */
#include "libprojectdb/cpipeinspectionobject.h"

namespace Tavrin::Database {

CPipeInspectionObject::CPipeInspectionObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CPipeInspectionObject::~CPipeInspectionObject() = default;

} // namespace Tavrin::Database
