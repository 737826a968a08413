/*
 * Hands the companion to the base and adds no behaviour.
 */
#include "libprojectdb/objects/cequipmentobject.h"

namespace Tavrin::Database {

CEquipmentObject::CEquipmentObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CEquipmentObject::~CEquipmentObject() = default;

} // namespace Tavrin::Database
