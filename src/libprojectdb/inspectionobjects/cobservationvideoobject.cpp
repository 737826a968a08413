/*
 * Supplies only construction and destruction for videos; derived classes implement the file
 * handling.
 */
#include "libprojectdb/inspectionobjects/cobservationvideoobject.h"

namespace Tavrin::Database {

CObservationVideoObject::CObservationVideoObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CObservationVideoObject::~CObservationVideoObject() = default;

} // namespace Tavrin::Database
