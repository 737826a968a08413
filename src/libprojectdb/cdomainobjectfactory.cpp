/*
 * Builds a domain object in three steps: a private part holding id and parent reference, the
 * public class that fits the type around it, then the link to its project. A project object is
 * linked to itself, other objects to the project passed in.
 */
#include "libprojectdb/cdomainobjectfactory.h"

#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/clocationobject.h"
#include "libprojectdb/cmetadatabaseobject.h"
#include "libprojectdb/cprojectobject.h"
#include "libprojectdb/cprojectobjectprivate.h"

namespace Tavrin::Database {

namespace {

// Types listed here are created with an empty parent reference, whatever the caller passed. A type
// not listed keeps the caller's reference.
bool hasParentReference(ObjectType type)
{
    switch (type) {
    case ObjectTypeProject:
    case ObjectTypeJob:
    case ObjectTypeMetaDatabase:
    case ObjectTypeParticipant:
    case ObjectTypeOperator:
    case ObjectTypeEquipment:
    case ObjectTypeLocation:
    case ObjectTypeUserVersion:
        return false;
    default:
        return true;
    }
}

CDomainObject *createPublicObject(ObjectType type, CDomainObjectPrivate *d)
{
    switch (type) {
    case ObjectTypeProject:
        return new CProjectObject(d);
    case ObjectTypeMetaDatabase:
        return new CMetaDatabaseObject(d);
    case ObjectTypeLocation:
        return new CLocationObject(d);
    default:
        return new CDomainObject(d);
    }
}

} // namespace

CDomainObjectPointer CDomainObjectFactory::createObject(
        ObjectType type, const QString &id, const CParentRef &parentRef,
        IDomainDataProvider &dataProvider, IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
{
    // The range check relies on the order of the enum values: a type placed outside these two ends
    // gives a null pointer, which callers have to test for.
    if (type < ObjectTypeProject || type > ObjectTypeNodeEntry)
        return {};
    CDomainObjectPrivate *d =
            type == ObjectTypeProject
                    ? new CProjectObjectPrivate(id, dataProvider, notificationProcessor)
                    : new CDomainObjectPrivate(type, id,
                                               hasParentReference(type) ? parentRef : CParentRef(),
                                               dataProvider, notificationProcessor);
    CDomainObjectPointer object(createPublicObject(type, d));
    // The link to itself needs the shared pointer, so it can only be set after the object is
    // wrapped. It is weak because a strong one would keep the project alive forever.
    if (type == ObjectTypeProject)
        d->setProject(object.staticCast<CProjectObject>().toWeakRef());
    else
        d->setProject(project.toWeakRef());
    return object;
}

} // namespace Tavrin::Database
