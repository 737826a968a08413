/*
 * Wraps a shared pointer to a domain object in a value that can be copied freely. Copies point to
 * the same object, so what is written through one is read through the others. From the wrapped
 * object the methods reach its project, structure, inspection, observation, nodes or children and
 * hand each back in a new wrapper. An empty wrapper stands for "nothing there", and a null result
 * is wrapped as one. Methods for one kind of object check the type first and give an empty answer
 * for the rest.
 */
#include "libqmlbridge/cqmldomainobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/io/shapewkthelper.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cnodeentryobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

// Brings a plain number into the range of known types before it is used as one. Only the two ends
// are compared, so a type added outside them would be turned into ObjectTypeInvalid until the
// range is widened.
ObjectType convertObjectType(int type)
{
    return type >= ObjectTypeProject && type <= ObjectTypeNodeEntry ? ObjectType(type)
                                                                    : ObjectTypeInvalid;
}

// The cast is not checked: the caller must have made sure of both the object and its type. The raw
// pointer does not keep the object alive and is meant for immediate use.
template<typename T>
T *typed(const CDomainObjectPointer &object)
{
    return static_cast<T *>(object.data());
}

} // namespace

CQmlDomainObject::CQmlDomainObject() = default;

// A null pointer is allowed and makes an empty wrapper with type 0. Many methods below rely on it
// and wrap a result without testing it first.
CQmlDomainObject::CQmlDomainObject(const QSharedPointer<CDomainObject> &object)
    : m_object(object), m_objectType(object ? int(object->objectType()) : 0)
{ }

CQmlDomainObject::CQmlDomainObject(const CQmlDomainObject &other)
    : m_object(other.m_object), m_objectType(m_object ? int(m_object->objectType()) : 0)
{ }

CQmlDomainObject &CQmlDomainObject::operator=(const CQmlDomainObject &other)
{
    m_object = other.m_object;
    m_objectType = other.m_objectType;
    return *this;
}

CQmlDomainObject::~CQmlDomainObject() = default;

int CQmlDomainObject::objectType() const
{
    // Asks the object itself instead of using the stored number. A type outside the known range
    // comes back as ObjectTypeInvalid.
    return m_object ? int(convertObjectType(m_object->objectType())) : 0;
}

QString CQmlDomainObject::id() const
{
    if (!m_object)
        return QString();
    // The id is handed out for the listed types only; an object of any other type answers with an
    // empty string. A new type needs its entry here.
    switch (m_object->objectType()) {
    case ObjectTypeProject:
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypePipeInspection:
    case ObjectTypePipeObservation:
    case ObjectTypeNode:
    case ObjectTypeNodeInspection:
    case ObjectTypeParticipant:
    case ObjectTypeContact:
    case ObjectTypeOperator:
    case ObjectTypeEquipment:
    case ObjectTypeNodeObservation:
    case ObjectTypeNodePart:
    case ObjectTypeNodeEntry:
        return m_object->id();
    default:
        return QString();
    }
}

QString CQmlDomainObject::queryTemplateId() const
{
    return CDomainObjectHelper::templateIdFromObject(m_object);
}

QString CQmlDomainObject::queryCatalogId() const
{
    return CDomainObjectHelper::catalogIdFromObject(m_object);
}

QString CQmlDomainObject::queryName() const
{
    if (!m_object)
        return QString();
    // typed() does not check, so each case has to name the class that really belongs to its type.
    // Observations, contacts, operators and equipment have an id above but get an empty name here.
    switch (m_object->objectType()) {
    case ObjectTypeProject:
        return typed<CProjectObject>(m_object)->projectName();
    // Sections and laterals are read through their common base class, as are both kinds of
    // inspection below.
    case ObjectTypeSection:
    case ObjectTypeLateral:
        return typed<CGenericPipeObject>(m_object)->name();
    case ObjectTypePipeInspection:
    case ObjectTypeNodeInspection:
        return typed<CInspectionObject>(m_object)->name();
    case ObjectTypeNode:
        return typed<CNodeObject>(m_object)->name();
    case ObjectTypeParticipant:
        return typed<CParticipantObject>(m_object)->name();
    case ObjectTypeNodePart:
        return typed<CNodePartObject>(m_object)->name();
    case ObjectTypeNodeEntry:
        return typed<CNodeEntryObject>(m_object)->name();
    default:
        return QString();
    }
}

QString CQmlDomainObject::queryProjectPath() const
{
    // The object need not be the project itself: the helper looks the project up from it, and the
    // two database names below are found the same way.
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    return project ? project->projectPath() : QString();
}

QString CQmlDomainObject::queryDatabaseFileName() const
{
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    return project ? project->databaseFileName() : QString();
}

QString CQmlDomainObject::queryMetaDatabaseFileName() const
{
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    return project ? project->metaDatabaseFileName() : QString();
}

QStringList CQmlDomainObject::queryAddressDetails() const
{
    const CDomainObjectPointer structure = CDomainObject::structureObjectFromObject(m_object);
    if (!structure)
        return {};
    // The result is either empty or has exactly three entries in the order street, city, country.
    // A value that is not set leaves an empty string, so the positions hold.
    return {structure->readValue(QStringLiteral("OBJ_Street")).toString(),
            structure->readValue(QStringLiteral("OBJ_City")).toString(),
            structure->readValue(QStringLiteral("OBJ_Country")).toString()};
}

QStringList CQmlDomainObject::queryAddressDetailsOfStartingNode() const
{
    const QSharedPointer<CNodeObject> node = startNode();
    // Only a pipe inspection has a start node here; for other objects the list is empty, without
    // even the three places of queryAddressDetails().
    return node ? node->addressDetails() : QStringList();
}

CQmlDomainObject CQmlDomainObject::parentObject() const
{
    return m_object ? CQmlDomainObject(m_object->parentObject()) : CQmlDomainObject();
}

CQmlDomainObject CQmlDomainObject::queryProject() const
{
    return CQmlDomainObject(CDomainObject::projectFromObject(m_object));
}

CQmlDomainObject CQmlDomainObject::queryStructure() const
{
    return CQmlDomainObject(CDomainObject::structureObjectFromObject(m_object));
}

CQmlDomainObject CQmlDomainObject::queryInspection() const
{
    return CQmlDomainObject(CDomainObject::inspectionObjectFromObject(m_object));
}

QSharedPointer<CJobObject> CQmlDomainObject::firstJob() const
{
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    // Also keeps job(0) from being asked of a project without jobs. Callers get a null pointer for
    // that as well as for a missing project.
    if (!project || project->jobCount() <= 0)
        return {};
    // The first job speaks for the whole project: queryJobObject() and the three default templates
    // below all come from it.
    return project->job(0);
}

CQmlDomainObject CQmlDomainObject::queryJobObject() const
{
    return CQmlDomainObject(firstJob());
}

CQmlDomainObject CQmlDomainObject::queryObservation() const
{
    return CQmlDomainObject(CDomainObject::observationObjectFromObject(m_object));
}

CQmlDomainObject CQmlDomainObject::queryMetaDatabaseObject() const
{
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    return project ? CQmlDomainObject(project->metaDatabaseObject()) : CQmlDomainObject();
}

CQmlDomainObject CQmlDomainObject::getObservationPhotoBySlot(int slot) const
{
    // Pipe and node observations are separate classes, each with its own photoBySlot(), so they
    // are tried in turn. Any other object gives an empty wrapper.
    if (const auto observation =
                CastObject<CPipeObservationObject>(m_object, ObjectTypePipeObservation))
        return CQmlDomainObject(observation->photoBySlot(slot));
    if (const auto observation =
                CastObject<CNodeObservationObject>(m_object, ObjectTypeNodeObservation))
        return CQmlDomainObject(observation->photoBySlot(slot));
    return CQmlDomainObject();
}

void CQmlDomainObject::writeValue(const QString &key, const QVariant &value)
{
    // On an empty wrapper the value is dropped, and the caller is not told.
    if (m_object)
        m_object->updateValue(key, value);
}

QVariant CQmlDomainObject::readValue(const QString &key) const
{
    return m_object ? m_object->readValue(key) : QVariant();
}

// Goes from the number of a child type to the type and from there to the kind of list that holds
// such children. The result is null for an empty wrapper, an unknown type or a type without a
// list, so getChildObject() and getChildObjectCount() both test it.
CDomainObjectListPointer CQmlDomainObject::childList(int objectType) const
{
    const ObjectType type = convertObjectType(objectType);
    if (!m_object || type == ObjectTypeInvalid)
        return {};
    const ObjectListType listType = CDomainObject::listTypeFromObjectType(type);
    if (listType == ObjectListTypeInvalid)
        return {};
    return m_object->requestObjectList(listType);
}

CQmlDomainObject CQmlDomainObject::getChildObject(int objectType, int index) const
{
    const CDomainObjectListPointer list = childList(objectType);
    // A list of three accepts the indexes 0 to 2; anything else gives an empty wrapper.
    if (!list || index < 0 || index >= list->size())
        return CQmlDomainObject();
    return CQmlDomainObject(list->at(index));
}

int CQmlDomainObject::getChildObjectCount(int objectType) const
{
    const CDomainObjectListPointer list = childList(objectType);
    // A missing list and an empty one both count 0 and cannot be told apart here.
    return list ? list->size() : 0;
}

bool CQmlDomainObject::childObjectsInMemory(int objectType) const
{
    const ObjectType type = convertObjectType(objectType);
    if (!m_object || type == ObjectTypeInvalid)
        return false;
    const ObjectListType listType = CDomainObject::listTypeFromObjectType(type);
    // hasObjectList() has to be asked before the list is requested: the question is what is there
    // already, and a list that is not there yet must not be called up by asking.
    if (listType == ObjectListTypeInvalid || !m_object->hasObjectList(listType))
        return false;
    const CDomainObjectListPointer list = m_object->requestObjectList(listType);
    if (!list)
        return false;
    for (const CDomainObjectPointer &child : *list) {
        // One valid child that is neither loaded nor modified makes the answer false. Null and
        // invalid children are passed over, a modified child counts as present, and an empty list
        // therefore gives true.
        if (child && child->isValid() && !child->isLoaded() && !child->isModified())
            return false;
    }
    return true;
}

} // namespace Tavrin::QmlWrapper

namespace Tavrin::QmlWrapper {

CQmlDomainObject CQmlDomainObject::getChildObjectById(int objectType, const QString &objectId) const
{
    const ObjectType type = convertObjectType(objectType);
    if (!m_object || type == ObjectTypeInvalid)
        return CQmlDomainObject();
    // Unlike getChildObject() this needs no list type; the search is left to the object.
    return CQmlDomainObject(m_object->findChildObjectById(type, objectId));
}

QString CQmlDomainObject::defaultSectionTemplateId() const
{
    const QSharedPointer<CJobObject> job = firstJob();
    // Without a project or a job the id is empty, as in the two methods below.
    return job ? job->defaultSectionTemplateId() : QString();
}

QString CQmlDomainObject::defaultLateralTemplateId() const
{
    const QSharedPointer<CJobObject> job = firstJob();
    return job ? job->defaultLateralTemplateId() : QString();
}

QString CQmlDomainObject::defaultNodeTemplateId() const
{
    const QSharedPointer<CJobObject> job = firstJob();
    // The job keeps the template for nodes under the name of manholes.
    return job ? job->defaultManholeTemplateId() : QString();
}

bool CQmlDomainObject::isDummy() const
{
    if (!m_object)
        return false;
    const ObjectType type = m_object->objectType();
    // The type must be settled before the cast below, which would treat any object as an
    // observation.
    if (type != ObjectTypePipeObservation && type != ObjectTypeNodeObservation)
        return false;
    return typed<CObservationObject>(m_object)->isDummy();
}

CQmlDomainObject CQmlDomainObject::getDummyObservation() const
{
    // As with the photos, the two kinds of inspection are tried in turn, and anything else has no
    // dummy observation.
    if (const auto inspection =
                CastObject<CPipeInspectionObject>(m_object, ObjectTypePipeInspection))
        return CQmlDomainObject(inspection->dummyObservation());
    if (const auto inspection =
                CastObject<CNodeInspectionObject>(m_object, ObjectTypeNodeInspection))
        return CQmlDomainObject(inspection->dummyObservation());
    return CQmlDomainObject();
}

QSharedPointer<CNodeObject> CQmlDomainObject::startNode() const
{
    // The one place where the start node is fetched; hasStartNode(), getStartNode() and the
    // address of the starting node all rest on it.
    const auto inspection = CastObject<CPipeInspectionObject>(m_object, ObjectTypePipeInspection);
    return inspection ? inspection->startNode() : QSharedPointer<CNodeObject>();
}

bool CQmlDomainObject::hasStartNode() const
{
    return !startNode().isNull();
}

CQmlDomainObject CQmlDomainObject::getStartNode() const
{
    return CQmlDomainObject(startNode());
}

bool CQmlDomainObject::hasEndNode() const
{
    const auto inspection = CastObject<CPipeInspectionObject>(m_object, ObjectTypePipeInspection);
    return inspection && inspection->endNode();
}

namespace {

// Gives null for anything but a section or a lateral, which upstreamNode() and downstreamNode()
// turn into an empty wrapper. Unlike typed() it checks the type itself.
QSharedPointer<CGenericPipeObject> pipeOf(const CDomainObjectPointer &object)
{
    if (!object)
        return {};
    const ObjectType type = object->objectType();
    if (type != ObjectTypeSection && type != ObjectTypeLateral)
        return {};
    // The cast pointer shares ownership with the original, so the pipe stays alive while it is in
    // use.
    return object.staticCast<CGenericPipeObject>();
}

} // namespace

CQmlDomainObject CQmlDomainObject::upstreamNode() const
{
    const QSharedPointer<CGenericPipeObject> object = pipeOf(m_object);
    // Taken from the pipe's own from-node, without a look at any inspection; getStartNode() is the
    // one that asks the inspection.
    return object ? CQmlDomainObject(object->fromNode()) : CQmlDomainObject();
}

CQmlDomainObject CQmlDomainObject::downstreamNode() const
{
    const QSharedPointer<CGenericPipeObject> object = pipeOf(m_object);
    return object ? CQmlDomainObject(object->toNode()) : CQmlDomainObject();
}

bool CQmlDomainObject::hasWktPosition() const
{
    if (!m_object)
        return false;
    // A value that is not set is passed on as empty text, and the helper decides whether the text
    // holds a position.
    return ShapeWKTHelper::hasPosition(
            m_object->readValue(QStringLiteral("OBJ_Shape_WKT")).toString());
}

} // namespace Tavrin::QmlWrapper
