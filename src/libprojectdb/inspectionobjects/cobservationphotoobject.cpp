/*
 * Supplies only construction and destruction for photos; derived classes implement the file
 * handling.
 */
#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"

namespace Tavrin::Database {

CObservationPhotoObject::CObservationPhotoObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CObservationPhotoObject::~CObservationPhotoObject() = default;

} // namespace Tavrin::Database
