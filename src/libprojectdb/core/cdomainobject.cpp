/*
 * Forwards the public operations of a domain object to its companion, which holds the state, the
 * values and the child lists. Besides this forwarding, static helpers find an object's project,
 * climb the parent chain to the nearest object of a wanted kind, and convert between object types
 * and the list types that hold them. The helpers for finding objects come in two forms: the shared
 * pointer form keeps its result alive, the bare pointer form does not.
 */
#include "libprojectdb/core/cdomainobject.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/objects/cprojectobject.h"

#include <initializer_list>

namespace Tavrin::Database {

namespace {

bool typeIn(const CDomainObject *object, std::initializer_list<ObjectType> types)
{
    for (ObjectType type : types) {
        if (object->objectType() == type)
            return true;
    }
    return false;
}

// The object itself or its nearest ancestor of one of the types; null when the walk runs out.
CDomainObjectPointer nearestOfTypes(const CDomainObjectPointer &object,
                                    std::initializer_list<ObjectType> types)
{
    // The start itself counts, so a section asked for its structure object comes back unchanged.
    // The walk only climbs, and an object above the wanted level gives null unless a further
    // ancestor matches.
    CDomainObjectPointer current = object;
    while (current && !typeIn(current.data(), types))
        current = current->parentObject();
    return current;
}

// Checks the start separately, as there is no shared pointer to it here, and leaves the ancestors
// to the other overload. The result drops the const of the argument and does not keep the object
// alive.
CDomainObject *nearestOfTypes(const CDomainObject *object, std::initializer_list<ObjectType> types)
{
    if (!object)
        return nullptr;
    if (typeIn(object, types))
        return const_cast<CDomainObject *>(object);
    // Ancestors stay alive in their project's identity maps.
    return nearestOfTypes(object->parentObject(), types).data();
}

// The three groups below are the stopping points of the climb. A type added to one of them changes
// both overloads of the matching finder.
const std::initializer_list<ObjectType> structureTypes{ObjectTypeSection, ObjectTypeLateral,
                                                       ObjectTypeNode};
const std::initializer_list<ObjectType> inspectionTypes{ObjectTypePipeInspection,
                                                        ObjectTypeNodeInspection};
const std::initializer_list<ObjectType> observationTypes{ObjectTypePipeObservation,
                                                         ObjectTypeNodeObservation};

} // namespace

CDomainObject::CDomainObject(CDomainObjectPrivate *d) : d_ptr(d)
{
    // The companion is created before its public object, so it learns of it only here. In a
    // derived class this runs before the derived constructor's body, so the object is not complete
    // yet.
    d_ptr->setDomainObject(this);
}

CDomainObject::~CDomainObject()
{
    // The companion was handed over at construction and goes with the object, so a pointer to it
    // must not outlive this one.
    delete d_ptr;
}

ObjectType CDomainObject::objectType() const
{
    return d_ptr->objectType();
}

QString CDomainObject::id() const
{
    return d_ptr->id();
}

bool CDomainObject::isValid() const
{
    // Every state but the invalid one counts as valid, including a modified object.
    return d_ptr->state() != CDomainObjectPrivate::StateInvalid;
}

bool CDomainObject::isLoaded() const
{
    // The companion has one state at a time, so a modified object answers false here although it
    // is valid. Code that wants to accept both must ask isModified too.
    return d_ptr->state() == CDomainObjectPrivate::StateLoaded;
}

bool CDomainObject::isModified() const
{
    return d_ptr->state() == CDomainObjectPrivate::StateModified;
}

void CDomainObject::updateValue(const QString &name, const QVariant &value)
{
    d_ptr->updateValue(name, value);
}

QVariant CDomainObject::readValue(const QString &name)
{
    return d_ptr->readValue(name);
}

QVariant CDomainObject::readOriginalValue(const QString &name)
{
    return d_ptr->readOriginalValue(name);
}

bool CDomainObject::isExternalKey(const QString &name) const
{
    return d_ptr->isExternalKey(name);
}

QHash<QString, QVariant> CDomainObject::values()
{
    return d_ptr->values();
}

void CDomainObject::setPreloadedValues(const QHash<QString, QVariant> &values)
{
    d_ptr->setValues(values, true);
}

CDomainObjectChangeSet CDomainObject::getChanges() const
{
    return d_ptr->getChanges();
}

void CDomainObject::reloadObject()
{
    d_ptr->reloadObject();
}

CDomainObjectListPointer CDomainObject::requestObjectList(ObjectListType listType)
{
    return d_ptr->requestObjectList(listType);
}

CDomainObjectListPointer CDomainObject::requestObjectListHead(ObjectListType listType, int count,
                                                              bool *complete)
{
    return d_ptr->requestObjectListHead(listType, count, complete);
}

bool CDomainObject::hasObjectList(ObjectListType listType) const
{
    // Uses objectList rather than requestObjectList, since asking for the list would be a request
    // to load it.
    return !d_ptr->objectList(listType).isNull();
}

void CDomainObject::loadListContents(ObjectListType listType)
{
    d_ptr->loadListContents(listType);
}

void CDomainObject::loadContents(const QList<CDomainObjectPointer> &objects)
{
    // Static, because the objects may belong to different lists and no single companion stands for
    // them all.
    CDomainObjectPrivate::loadContents(objects);
}

void CDomainObject::loadObjectLists(const QList<CDomainObjectPointer> &parents,
                                    ObjectListType listType)
{
    CDomainObjectPrivate::loadObjectLists(parents, listType);
}

CDomainObjectPointer CDomainObject::parentObject() const
{
    return d_ptr->getParent();
}

CDomainObjectPointer CDomainObject::resolveExternalObject(const QString &name)
{
    return d_ptr->resolveExternalObject(name);
}

CDomainObjectPointer CDomainObject::findChildObjectById(ObjectType type, const QString &id)
{
    return d_ptr->findChildObjectById(type, id);
}

CProjectObject *CDomainObject::projectFromObject(const CDomainObject *object)
{
    if (!object)
        return nullptr;
    // The strong reference ends with this statement, so the bare pointer is usable only while
    // something else holds the project. It is null when the project has already gone.
    return object->d_ptr->project().toStrongRef().data();
}

QSharedPointer<CProjectObject> CDomainObject::projectFromObject(const CDomainObjectPointer &object)
{
    if (!object)
        return {};
    // Here the caller receives the strong reference itself, which keeps the project alive for as
    // long as it is held.
    return object->d_ptr->project().toStrongRef();
}

CDomainObject *CDomainObject::structureObjectFromObject(const CDomainObject *object)
{
    return nearestOfTypes(object, structureTypes);
}

CDomainObjectPointer CDomainObject::structureObjectFromObject(const CDomainObjectPointer &object)
{
    return nearestOfTypes(object, structureTypes);
}

CDomainObject *CDomainObject::inspectionObjectFromObject(const CDomainObject *object)
{
    return nearestOfTypes(object, inspectionTypes);
}

CDomainObjectPointer CDomainObject::inspectionObjectFromObject(const CDomainObjectPointer &object)
{
    return nearestOfTypes(object, inspectionTypes);
}

CDomainObject *CDomainObject::observationObjectFromObject(const CDomainObject *object)
{
    return nearestOfTypes(object, observationTypes);
}

CDomainObjectPointer CDomainObject::observationObjectFromObject(const CDomainObjectPointer &object)
{
    return nearestOfTypes(object, observationTypes);
}

// Works by shifting numbers, not by a table: a type numbered n in the first range gives list n -
// 1, in the second n - 2 and in the third n - 3. Both enums must therefore keep the same order
// within each range, and a type inserted into one needs its counterpart in the other. Numbers
// outside the three ranges give ObjectListTypeInvalid.
ObjectListType CDomainObject::listTypeFromObjectType(ObjectType type)
{
    if (type >= ObjectTypeJob && type <= ObjectTypeNodeInspection)
        return static_cast<ObjectListType>(type - 1);
    if (type >= ObjectTypeParticipant && type <= ObjectTypePipeMeasurementPoint)
        return static_cast<ObjectListType>(type - 2);
    if (type >= ObjectTypeJobParticipantLink && type <= ObjectTypeNodeEntry)
        return static_cast<ObjectListType>(type - 3);
    return ObjectListTypeInvalid;
}

// Undoes the shift of listTypeFromObjectType: a type n in the second range became list n - 2, and
// adding 2 gives n again. Bounds and offsets must be changed in both functions together.
ObjectType CDomainObject::objectTypeFromListType(ObjectListType listType)
{
    if (listType >= ObjectListTypeJobs && listType <= ObjectListTypeNodeInspections)
        return static_cast<ObjectType>(listType + 1);
    if (listType >= ObjectListTypeParticipants && listType <= ObjectListTypePipeMeasurementPoints)
        return static_cast<ObjectType>(listType + 2);
    if (listType >= ObjectListTypeJobParticipantLinks && listType <= ObjectListTypeNodeEntries)
        return static_cast<ObjectType>(listType + 3);
    return ObjectTypeInvalid;
}

// Gives the parent's list for this object's type, which may have to be loaded first. The result is
// null without an object or a parent.
CDomainObjectListPointer CDomainObject::associatedListFromParent(const CDomainObjectPointer &object)
{
    if (!object)
        return {};
    const CDomainObjectPointer parent = object->parentObject();
    if (!parent)
        return {};
    return parent->requestObjectList(listTypeFromObjectType(object->objectType()));
}

} // namespace Tavrin::Database
