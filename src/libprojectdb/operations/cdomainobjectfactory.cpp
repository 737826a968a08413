/*
 * Turns an object type and an id into a domain object held by a shared pointer. createObject
 * checks the type against a range, then createTypedObject picks the matching public and private
 * class and typedObject allocates both. The provider, the processor and, where a type takes them,
 * the parent and project go to the private half; the public half is constructed from that one
 * pointer. A project is completed in a second step, because a weak reference to itself can only be
 * taken once a shared pointer owns it.
 */
#include "libprojectdb/operations/cdomainobjectfactory.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeinspectionobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobject.h"
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobjectprivate.h"
#include "libprojectdb/objects/ccontactobject.h"
#include "libprojectdb/objects/ccontactobjectprivate.h"
#include "libprojectdb/objects/cdocumentvideoobject.h"
#include "libprojectdb/objects/cdocumentvideoobjectprivate.h"
#include "libprojectdb/objects/cequipmentobject.h"
#include "libprojectdb/objects/cequipmentobjectprivate.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cjobobjectprivate.h"
#include "libprojectdb/objects/cjobparticipantlinkobject.h"
#include "libprojectdb/objects/cjobparticipantlinkobjectprivate.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/clateralobjectprivate.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/clocationobjectprivate.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cmetadatabaseobjectprivate.h"
#include "libprojectdb/objects/cnodeentryobject.h"
#include "libprojectdb/objects/cnodeentryobjectprivate.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cnodeobjectprivate.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/objects/cnodepartobjectprivate.h"
#include "libprojectdb/objects/coperatorobject.h"
#include "libprojectdb/objects/coperatorobjectprivate.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cparticipantobjectprivate.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/cprojectobjectprivate.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/objects/csectionobjectprivate.h"
#include "libprojectdb/objects/cuserversionobject.h"
#include "libprojectdb/objects/cuserversionobjectprivate.h"
#include "libprojectdb/objects/documentphotoobject.h"
#include "libprojectdb/objects/documentphotoobjectprivate.h"

#include <utility>

namespace Tavrin::Database {

namespace {

// The typed companion and public object of a type; the generic pair for the types whose typed
// classes come later.
template<typename Public, typename Private, typename... Args>
CDomainObject *typedObject(Args &&...args)
{
    // The private half is built first, and its pointer is the only constructor argument of the
    // public half. Forwarding passes the provider and processor on as references, so no copy is
    // made on the way. The result is a raw pointer that the caller has to take into ownership.
    return new Public(new Private(std::forward<Args>(args)...));
}

// Three argument shapes occur: a project gets neither parent nor project, seven types get the
// project but no parent, and the other nineteen get both. A parentRef passed for one of the first
// eight types is not used.
CDomainObject *createTypedObject(ObjectType type, const QString &id, const CParentRef &parentRef,
                                 IDomainDataProvider &provider,
                                 IDomainNotificationProcessor &processor,
                                 const QSharedPointer<CProjectObject> &project)
{
    // A new object type needs a case here and, if its value lies beyond ObjectTypeNodeEntry, a
    // wider range check in createObject as well.
    switch (type) {
    // The project argument is left out: the object under construction is itself the project, and
    // createObject sets that reference afterwards.
    case ObjectTypeProject:
        return typedObject<CProjectObject, CProjectObjectPrivate>(id, provider, processor);
    // From here on each object receives its project through the constructor. A job takes no
    // parentRef.
    case ObjectTypeJob:
        return typedObject<CJobObject, CJobObjectPrivate>(id, provider, processor, project);
    case ObjectTypeMetaDatabase:
        return typedObject<CMetaDatabaseObject, CMetaDatabaseObjectPrivate>(id, provider, processor,
                                                                            project);
    case ObjectTypeParticipant:
        return typedObject<CParticipantObject, CParticipantObjectPrivate>(id, provider, processor,
                                                                          project);
    // A contact takes the parentRef between the id and the provider, unlike the types around it,
    // so a case copied from a neighbour would have the wrong shape.
    case ObjectTypeContact:
        return typedObject<CContactObject, CContactObjectPrivate>(id, parentRef, provider,
                                                                  processor, project);
    case ObjectTypeOperator:
        return typedObject<COperatorObject, COperatorObjectPrivate>(id, provider, processor,
                                                                    project);
    case ObjectTypeEquipment:
        return typedObject<CEquipmentObject, CEquipmentObjectPrivate>(id, provider, processor,
                                                                      project);
    case ObjectTypeLocation:
        return typedObject<CLocationObject, CLocationObjectPrivate>(id, provider, processor,
                                                                    project);
    case ObjectTypeUserVersion:
        return typedObject<CUserVersionObject, CUserVersionObjectPrivate>(id, provider, processor,
                                                                          project);
    // The cases from here to the last one pass the parentRef. It names the parent by table type
    // and id, so the parent need not be in memory when the child is built.
    case ObjectTypeJobParticipantLink:
        return typedObject<CJobParticipantLinkObject, CJobParticipantLinkObjectPrivate>(
                id, parentRef, provider, processor, project);
    // Whether a photo or video belongs to a pipe or a node observation has to be known from the
    // type, since the parentRef is passed on without being looked at.
    case ObjectTypePipeObservationPhoto:
        return typedObject<CPipeObservationPhotoObject, CPipeObservationPhotoObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypePipeObservationVideo:
        return typedObject<CPipeObservationVideoObject, CPipeObservationVideoObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypeNodeObservationPhoto:
        return typedObject<CNodeObservationPhotoObject, CNodeObservationPhotoObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypeNodeObservationVideo:
        return typedObject<CNodeObservationVideoObject, CNodeObservationVideoObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypeDocumentPhoto:
        return typedObject<DocumentPhotoObject, DocumentPhotoObjectPrivate>(id, parentRef, provider,
                                                                            processor, project);
    case ObjectTypeSection:
        return typedObject<CSectionObject, CSectionObjectPrivate>(id, parentRef, provider,
                                                                  processor, project);
    case ObjectTypeLateral:
        return typedObject<CLateralObject, CLateralObjectPrivate>(id, parentRef, provider,
                                                                  processor, project);
    case ObjectTypeNode:
        return typedObject<CNodeObject, CNodeObjectPrivate>(id, parentRef, provider, processor,
                                                            project);
    case ObjectTypeNodePart:
        return typedObject<CNodePartObject, CNodePartObjectPrivate>(id, parentRef, provider,
                                                                    processor, project);
    case ObjectTypeNodeEntry:
        return typedObject<CNodeEntryObject, CNodeEntryObjectPrivate>(id, parentRef, provider,
                                                                      processor, project);
    case ObjectTypePipeInspection:
        return typedObject<CPipeInspectionObject, CPipeInspectionObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypeNodeInspection:
        return typedObject<CNodeInspectionObject, CNodeInspectionObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypeInclinationMeasurement:
        return typedObject<CInclinationMeasurementObject, CInclinationMeasurementObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypePipeMeasurementPoint:
        return typedObject<CPipeMeasurementPointObject, CPipeMeasurementPointObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypePipeObservation:
        return typedObject<CPipeObservationObject, CPipeObservationObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypeNodeObservation:
        return typedObject<CNodeObservationObject, CNodeObservationObjectPrivate>(
                id, parentRef, provider, processor, project);
    case ObjectTypeDocumentVideo:
        return typedObject<CDocumentVideoObject, CDocumentVideoObjectPrivate>(
                id, parentRef, provider, processor, project);
    // The range check in createObject keeps other values out, so this is reached only by a value
    // inside the range that has no case. The null goes back through the shared pointer, and the
    // caller sees the same result as for a type out of range.
    default:
        return nullptr;
    }
}

} // namespace

CDomainObjectPointer CDomainObjectFactory::createObject(
        ObjectType type, const QString &id, const CParentRef &parentRef,
        IDomainDataProvider &dataProvider, IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
{
    // The comparison relies on ObjectTypeProject being the lowest and ObjectTypeNodeEntry the
    // highest value of the types built here. With the bounds 1 and 27, type 0 fails the first test
    // and type 28 the second, and both return before the switch.
    if (type < ObjectTypeProject || type > ObjectTypeNodeEntry)
        return {};
    // The shared pointer takes ownership at once. This must come before the project step below,
    // since staticCast and toWeakRef work on its reference count. The self-reference is weak
    // because a strong one would keep the project's count above zero, and the project would never
    // be destroyed.
    CDomainObjectPointer object(
            createTypedObject(type, id, parentRef, dataProvider, notificationProcessor, project));
    // A project is its own project.
    if (type == ObjectTypeProject)
        CDomainObjectPrivate::privateObjectFromDomainObject(object.data())
                ->setProject(object.staticCast<CProjectObject>().toWeakRef());
    // The factory keeps no pointer of its own, so the object lives only as long as someone holds
    // the returned one. Two calls with the same id give two distinct objects.
    return object;
}

} // namespace Tavrin::Database
