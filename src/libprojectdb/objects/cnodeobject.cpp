/*
 * Gives typed access to a node row and to the parts, entries and inspections below it. Plain
 * values are read and written through the base by column, while counts and positions go to the
 * companion by list type. Lookups by id go through the base's child search and are then cast to
 * the class wanted.
 */
#include "libprojectdb/objects/cnodeobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/cnodeentryobject.h"
#include "libprojectdb/objects/cnodeobjectprivate.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodeObject::CNodeObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CNodeObject::~CNodeObject() = default;

QString CNodeObject::name()
{
    return readValue(NODE_KEY_COLUMN).toString();
}

void CNodeObject::setName(const QString &name)
{
    updateValue(NODE_KEY_COLUMN, name);
}

int CNodeObject::controlFlags()
{
    // The cast is unchecked: a node must be constructed with a CNodeObjectPrivate as its
    // companion, or this call is undefined behaviour.
    return static_cast<CNodeObjectPrivate *>(d_ptr)->controlFlags();
}

QSharedPointer<CLocationObject> CNodeObject::location()
{
    // The row holds only a reference to the location; the companion resolves it from this column.
    return d_ptr->getLocation(NODE_LOCATION_REF_COLUMN);
}

int CNodeObject::partCount()
{
    return d_ptr->objectCount(ObjectListTypeNodeParts);
}

QSharedPointer<CNodePartObject> CNodeObject::part(int index)
{
    return typedListObject<CNodePartObject>(d_ptr, ObjectListTypeNodeParts, index);
}

QSharedPointer<CNodePartObject> CNodeObject::partById(const QString &id)
{
    // staticCast does no check at run time, so the object type given to the search is what makes
    // the cast valid. A null result stays null.
    return findChildObjectById(ObjectTypeNodePart, id).staticCast<CNodePartObject>();
}

int CNodeObject::entryCount()
{
    return d_ptr->objectCount(ObjectListTypeNodeEntries);
}

QSharedPointer<CNodeEntryObject> CNodeObject::entry(int index)
{
    return typedListObject<CNodeEntryObject>(d_ptr, ObjectListTypeNodeEntries, index);
}

QSharedPointer<CNodeEntryObject> CNodeObject::entryById(const QString &id)
{
    return findChildObjectById(ObjectTypeNodeEntry, id).staticCast<CNodeEntryObject>();
}

int CNodeObject::inspectionCount()
{
    return d_ptr->objectCount(ObjectListTypeNodeInspections);
}

QSharedPointer<CNodeInspectionObject> CNodeObject::inspection(int index)
{
    return typedListObject<CNodeInspectionObject>(d_ptr, ObjectListTypeNodeInspections, index);
}

QSharedPointer<CNodeInspectionObject> CNodeObject::inspectionById(const QString &id)
{
    return findChildObjectById(ObjectTypeNodeInspection, id).staticCast<CNodeInspectionObject>();
}

QStringList CNodeObject::addressDetails()
{
    // An empty column still takes its place in the list, so the city is at index 1 even when the
    // street is empty.
    return {readValue(QStringLiteral("OBJ_Street")).toString(),
            readValue(QStringLiteral("OBJ_City")).toString(),
            readValue(QStringLiteral("OBJ_Country")).toString()};
}

} // namespace Tavrin::Database
