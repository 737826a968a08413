#include "libqmlbridge/cqmldomainobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/models/cdomainobjecthelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cnodeentryobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

ObjectType convertObjectType(int type)
{
    return type >= ObjectTypeProject && type <= ObjectTypeNodeEntry ? ObjectType(type)
                                                                    : ObjectTypeInvalid;
}

template<typename T>
T *typed(const CDomainObjectPointer &object)
{
    return static_cast<T *>(object.data());
}

} // namespace

CQmlDomainObject::CQmlDomainObject() = default;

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
    return m_object ? int(convertObjectType(m_object->objectType())) : 0;
}

QString CQmlDomainObject::id() const
{
    if (!m_object)
        return QString();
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
    switch (m_object->objectType()) {
    case ObjectTypeProject:
        return typed<CProjectObject>(m_object)->projectName();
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

CQmlDomainObject CQmlDomainObject::queryMetaDatabaseObject() const
{
    const QSharedPointer<CProjectObject> project = CDomainObject::projectFromObject(m_object);
    return project ? CQmlDomainObject(project->metaDatabaseObject()) : CQmlDomainObject();
}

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
    if (!list || index < 0 || index >= list->size())
        return CQmlDomainObject();
    return CQmlDomainObject(list->at(index));
}

int CQmlDomainObject::getChildObjectCount(int objectType) const
{
    const CDomainObjectListPointer list = childList(objectType);
    return list ? list->size() : 0;
}

} // namespace Tavrin::QmlWrapper
