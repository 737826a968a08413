/*
 * Gives typed access to the participant, operator and equipment lists below the meta database row.
 * Counts, positions and indexes are forwarded to the companion with the matching list type, and
 * the objects that come back are cast to their class. The two key lookups share one linear search,
 * which compares a column of each object with the wanted key.
 */
#include "libprojectdb/objects/cmetadatabaseobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/objects/cequipmentobject.h"
#include "libprojectdb/objects/coperatorobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CMetaDatabaseObject::CMetaDatabaseObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CMetaDatabaseObject::~CMetaDatabaseObject() = default;

int CMetaDatabaseObject::participantCount()
{
    return d_ptr->objectCount(ObjectListTypeParticipants);
}

QSharedPointer<CParticipantObject> CMetaDatabaseObject::participant(int index)
{
    // The list type, the cast class and the expected object type must name the same kind; change
    // them together.
    return CastObject<CParticipantObject>(d_ptr->object(ObjectListTypeParticipants, index),
                                          ObjectTypeParticipant);
}

int CMetaDatabaseObject::indexOfParticipant(
        const QSharedPointer<CParticipantObject> &participant) const
{
    return d_ptr->indexOfObject(ObjectListTypeParticipants, participant);
}

int CMetaDatabaseObject::operatorCount()
{
    return d_ptr->objectCount(ObjectListTypeOperators);
}

QSharedPointer<COperatorObject> CMetaDatabaseObject::operatorFromIndex(int index)
{
    return CastObject<COperatorObject>(d_ptr->object(ObjectListTypeOperators, index),
                                       ObjectTypeOperator);
}

int CMetaDatabaseObject::indexOfOperator(
        const QSharedPointer<COperatorObject> &operatorObject) const
{
    return d_ptr->indexOfObject(ObjectListTypeOperators, operatorObject);
}

int CMetaDatabaseObject::equipmentCount()
{
    return d_ptr->objectCount(ObjectListTypeEquipments);
}

QSharedPointer<CEquipmentObject> CMetaDatabaseObject::equipment(int index)
{
    return CastObject<CEquipmentObject>(d_ptr->object(ObjectListTypeEquipments, index),
                                        ObjectTypeEquipment);
}

int CMetaDatabaseObject::indexOfEquipment(const QSharedPointer<CEquipmentObject> &equipment) const
{
    return d_ptr->indexOfObject(ObjectListTypeEquipments, equipment);
}

// Walks the list in order and returns at the first match, so a duplicate key yields the earliest
// object. With the keys "A1", "B2", "B2", a search for "B2" returns the object at position 1. The
// cost grows with the length of the list, as no index is kept.
CDomainObjectPointer CMetaDatabaseObject::firstWithKey(ObjectListType listType,
                                                       const QString &column, const QString &key)
{
    // A snapshot of the list: no lock of this object is held while the rows are read.
    const CDomainObjectListPointer list = requestObjectList(listType);
    // Without a list the answer is the same null as for a list with no match, so callers cannot
    // tell the two apart.
    if (!list)
        return {};
    for (const CDomainObjectPointer &object : *list) {
        // Null entries are skipped. The value is compared as text, so a numeric column matches its
        // printed form.
        if (object && object->readValue(column).toString() == key)
            return object;
    }
    return {};
}

QSharedPointer<COperatorObject> CMetaDatabaseObject::getOperatorFromOperatorKey(const QString &key)
{
    // When no key matches, the null pointer passes through the cast and reaches the caller.
    return CastObject<COperatorObject>(
            firstWithKey(ObjectListTypeOperators, OPERATOR_KEY_COLUMN, key), ObjectTypeOperator);
}

QSharedPointer<CEquipmentObject> CMetaDatabaseObject::getEquipmentFromEquipmentKey(
        const QString &key)
{
    return CastObject<CEquipmentObject>(
            firstWithKey(ObjectListTypeEquipments, EQUIPMENT_KEY_COLUMN, key), ObjectTypeEquipment);
}

} // namespace Tavrin::Database
