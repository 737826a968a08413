/*
 * Prepares the data of an object that does not exist yet. Both initializeObjectData overloads end
 * in initialize(), which checks the type number, converts it to the database's enumeration and
 * calls the initializer of that type. For inspections it also derives the parent type and the job
 * from the related objects. The project is held twice, as the handle QML reads back and as the
 * typed object in the base class, and setProjectObject updates both.
 */
#include "libqmlbridge/cmvvirtualdomainobjectdataaccessor.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libqmlbridge/cdatabasemanager.h"

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

// Marks the overload that is given no parent type. It must stay outside the range of real types
// and differ from ObjectTypeInvalid, which means that no parent type is known.
constexpr int ParentFromRelatedObjects = -1;

// The order of types is the order of preference, not that of the objects: with section before
// lateral, a list holding a lateral and then a section gives the section type.
int typeOfFirst(const QList<CQmlDomainObject> &objects, std::initializer_list<int> types)
{
    for (const int type : types) {
        if (CMVVirtualDomainObjectDataAccessor::objectFromObjectList(type, objects).isValid())
            return type;
    }
    return ObjectTypeInvalid;
}

} // namespace

CMVVirtualDomainObjectDataAccessor::CMVVirtualDomainObjectDataAccessor(QObject *parent)
    : CVirtualDomainObjectDataAccessor(parent)
{ }

CMVVirtualDomainObjectDataAccessor::~CMVVirtualDomainObjectDataAccessor() = default;

void CMVVirtualDomainObjectDataAccessor::setProjectObject(const CQmlDomainObject &project)
{
    // Compares the objects behind the handles, so another handle to the same project changes
    // nothing and emits no signal.
    if (project.object() == m_projectObject.object())
        return;
    m_projectObject = project;
    emit projectObjectChanged();
    // Qualified because the setter here hides the base one, which takes the typed project.
    CBaseDomainObjectDataAccessor::setProjectObject(
            CastObject<CProjectObject>(project.object(), Database::ObjectTypeProject));
}

void CMVVirtualDomainObjectDataAccessor::initializeObjectData(int objectType,
                                                              const QVariantMap &defaultValuesMap,
                                                              const QVariantList &relatedObjects)
{
    // The final true admits participants, operators and equipment, which the other overload passes
    // over.
    initialize(objectType, defaultValuesMap, ParentFromRelatedObjects, relatedObjects, true);
}

void CMVVirtualDomainObjectDataAccessor::initializeObjectData(int objectType,
                                                              const QVariantMap &defaultValuesMap,
                                                              int parentObjectType,
                                                              const QVariantList &relatedObjects)
{
    // A number outside the range becomes the invalid type. This also covers -1, so a caller of
    // this overload cannot switch on the search through the related objects.
    const int parentType =
            parentObjectType >= ObjectTypeProject && parentObjectType <= ObjectTypeNodeEntry
                    ? parentObjectType
                    : int(ObjectTypeInvalid);
    initialize(objectType, defaultValuesMap, parentType, relatedObjects, false);
}

void CMVVirtualDomainObjectDataAccessor::initialize(int objectType,
                                                    const QVariantMap &defaultValuesMap,
                                                    int parentObjectType,
                                                    const QVariantList &relatedObjects,
                                                    bool metaObjects)
{
    // Rejects foreign numbers before the cast to the enumeration below; the call then ends without
    // initializing anything.
    if (objectType < ObjectTypeProject || objectType > ObjectTypeNodeEntry)
        return;
    const ObjectType type =
            CDatabaseManager::convertObjectType(CDatabaseManager::ObjectType(objectType));
    const Values defaults = qVariantMapToHash(defaultValuesMap);
    // Evaluated only in the two inspection cases, so other types never convert the list.
    const auto related = [&relatedObjects] {
        return variantListToObjectList(relatedObjects);
    };
    // Looks for the first related job. If there is none, the cast is given the object of an
    // invalid handle.
    const auto job = [](const QList<CQmlDomainObject> &objects) {
        return CastObject<CJobObject>(objectFromObjectList(ObjectTypeJob, objects).object(),
                                      Database::ObjectTypeJob);
    };
    switch (type) {
    case Database::ObjectTypeProject:
        initializeProjectData(defaults);
        break;
    case Database::ObjectTypeJob:
        initializeJobData(defaults);
        break;
    case Database::ObjectTypeSection:
        initializeSectionData(defaults);
        break;
    case Database::ObjectTypeLateral:
        initializeLateralData(defaults);
        break;
    case Database::ObjectTypeNode:
        initializeNodeData(defaults);
        break;
    case Database::ObjectTypePipeInspection: {
        const QList<CQmlDomainObject> objects = related();
        // With a related lateral and a job but no section, the search yields the lateral type. A
        // parent type given by the caller is used without looking for a matching object in the
        // list.
        const int parentType =
                parentObjectType == ParentFromRelatedObjects
                        ? typeOfFirst(objects, {ObjectTypeSection, ObjectTypeLateral})
                        : parentObjectType;
        initializePipeInspectionData(defaults, ObjectType(parentType), job(objects));
        break;
    }
    case Database::ObjectTypeNodeInspection: {
        const QList<CQmlDomainObject> objects = related();
        // A node is the only parent searched for here; without one the type is ObjectTypeInvalid,
        // and the initializer is still called.
        const int parentType = parentObjectType == ParentFromRelatedObjects
                                       ? typeOfFirst(objects, {ObjectTypeNode})
                                       : parentObjectType;
        initializeNodeInspectionData(defaults, ObjectType(parentType), job(objects));
        break;
    }
    case Database::ObjectTypeParticipant:
    case Database::ObjectTypeOperator:
    case Database::ObjectTypeEquipment:
        // Without metaObjects these three types are left uninitialized.
        if (metaObjects)
            initializeMetaObjectData(defaults, type);
        break;
    case Database::ObjectTypeNodePart:
        initializeNodePartData(defaults);
        break;
    case Database::ObjectTypeNodeEntry:
        initializeNodeEntryData(defaults);
        break;
    default:
        break;
    }
}

// Returns the first match, or an invalid handle if there is none; callers test it with isValid().
CQmlDomainObject CMVVirtualDomainObjectDataAccessor::objectFromObjectList(
        int objectType, const QList<CQmlDomainObject> &objects)
{
    for (const CQmlDomainObject &object : objects) {
        // Validity is tested first, so the type of an invalid handle is never asked for.
        if (object.isValid() && object.objectType() == objectType)
            return object;
    }
    return CQmlDomainObject();
}

QList<CQmlDomainObject> CMVVirtualDomainObjectDataAccessor::variantListToObjectList(
        const QVariantList &list)
{
    QList<CQmlDomainObject> objects;
    objects.reserve(list.size());
    for (const QVariant &entry : list) {
        // Each entry yields exactly one handle, so positions and length match the QML list.
        objects.append(entry.canConvert<CQmlDomainObject>() ? entry.value<CQmlDomainObject>()
                                                            : CQmlDomainObject());
    }
    return objects;
}

QHash<QString, QVariant> CMVVirtualDomainObjectDataAccessor::qVariantMapToHash(
        const QVariantMap &map)
{
    // The qualification is essential: unqualified, the name would find this very method and
    // recurse without end.
    return Database::qVariantMapToHash(map);
}

QVariantMap CMVVirtualDomainObjectDataAccessor::qVariantHashToMap(
        const QHash<QString, QVariant> &hash)
{
    // The result is ordered by key, whatever order the hash is walked in.
    QVariantMap map;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace Tavrin::QmlWrapper
