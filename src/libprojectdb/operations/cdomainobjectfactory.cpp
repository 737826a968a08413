#include "libprojectdb/cdomainobjectfactory.h"

#include "libprojectdb/ccontactobject.h"
#include "libprojectdb/ccontactobjectprivate.h"
#include "libprojectdb/cdocumentvideoobject.h"
#include "libprojectdb/cdocumentvideoobjectprivate.h"
#include "libprojectdb/cdomainobjectprivate.h"
#include "libprojectdb/cequipmentobject.h"
#include "libprojectdb/cequipmentobjectprivate.h"
#include "libprojectdb/cinclinationmeasurementobject.h"
#include "libprojectdb/cinclinationmeasurementobjectprivate.h"
#include "libprojectdb/cjobobject.h"
#include "libprojectdb/cjobobjectprivate.h"
#include "libprojectdb/cjobparticipantlinkobject.h"
#include "libprojectdb/cjobparticipantlinkobjectprivate.h"
#include "libprojectdb/clateralobject.h"
#include "libprojectdb/clateralobjectprivate.h"
#include "libprojectdb/clocationobject.h"
#include "libprojectdb/clocationobjectprivate.h"
#include "libprojectdb/cmetadatabaseobject.h"
#include "libprojectdb/cmetadatabaseobjectprivate.h"
#include "libprojectdb/cnodeentryobject.h"
#include "libprojectdb/cnodeentryobjectprivate.h"
#include "libprojectdb/cnodeinspectionobject.h"
#include "libprojectdb/cnodeinspectionobjectprivate.h"
#include "libprojectdb/cnodeobject.h"
#include "libprojectdb/cnodeobjectprivate.h"
#include "libprojectdb/cnodeobservationobject.h"
#include "libprojectdb/cnodeobservationobjectprivate.h"
#include "libprojectdb/cnodeobservationphotoobject.h"
#include "libprojectdb/cnodeobservationphotoobjectprivate.h"
#include "libprojectdb/cnodeobservationvideoobject.h"
#include "libprojectdb/cnodeobservationvideoobjectprivate.h"
#include "libprojectdb/cnodepartobject.h"
#include "libprojectdb/cnodepartobjectprivate.h"
#include "libprojectdb/coperatorobject.h"
#include "libprojectdb/coperatorobjectprivate.h"
#include "libprojectdb/cparticipantobject.h"
#include "libprojectdb/cparticipantobjectprivate.h"
#include "libprojectdb/cpipeinspectionobject.h"
#include "libprojectdb/cpipeinspectionobjectprivate.h"
#include "libprojectdb/cpipemeasurementpointobject.h"
#include "libprojectdb/cpipemeasurementpointobjectprivate.h"
#include "libprojectdb/cpipeobservationobject.h"
#include "libprojectdb/cpipeobservationobjectprivate.h"
#include "libprojectdb/cpipeobservationphotoobject.h"
#include "libprojectdb/cpipeobservationphotoobjectprivate.h"
#include "libprojectdb/cpipeobservationvideoobject.h"
#include "libprojectdb/cpipeobservationvideoobjectprivate.h"
#include "libprojectdb/cprojectobject.h"
#include "libprojectdb/cprojectobjectprivate.h"
#include "libprojectdb/csectionobject.h"
#include "libprojectdb/csectionobjectprivate.h"
#include "libprojectdb/cuserversionobject.h"
#include "libprojectdb/cuserversionobjectprivate.h"
#include "libprojectdb/documentphotoobject.h"
#include "libprojectdb/documentphotoobjectprivate.h"

#include <utility>

namespace Tavrin::Database {

namespace {

// The typed companion and public object of a type; the generic pair for the types whose typed
// classes come later.
template<typename Public, typename Private, typename... Args>
CDomainObject *typedObject(Args &&...args)
{
    return new Public(new Private(std::forward<Args>(args)...));
}

CDomainObject *createTypedObject(ObjectType type, const QString &id, const CParentRef &parentRef,
                                 IDomainDataProvider &provider,
                                 IDomainNotificationProcessor &processor,
                                 const QSharedPointer<CProjectObject> &project)
{
    switch (type) {
    case ObjectTypeProject:
        return typedObject<CProjectObject, CProjectObjectPrivate>(id, provider, processor);
    case ObjectTypeJob:
        return typedObject<CJobObject, CJobObjectPrivate>(id, provider, processor, project);
    case ObjectTypeMetaDatabase:
        return typedObject<CMetaDatabaseObject, CMetaDatabaseObjectPrivate>(id, provider, processor,
                                                                            project);
    case ObjectTypeParticipant:
        return typedObject<CParticipantObject, CParticipantObjectPrivate>(id, provider, processor,
                                                                          project);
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
    case ObjectTypeJobParticipantLink:
        return typedObject<CJobParticipantLinkObject, CJobParticipantLinkObjectPrivate>(
                id, parentRef, provider, processor, project);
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
    if (type < ObjectTypeProject || type > ObjectTypeNodeEntry)
        return {};
    CDomainObjectPointer object(
            createTypedObject(type, id, parentRef, dataProvider, notificationProcessor, project));
    // A project is its own project.
    if (type == ObjectTypeProject)
        CDomainObjectPrivate::privateObjectFromDomainObject(object.data())
                ->setProject(object.staticCast<CProjectObject>().toWeakRef());
    return object;
}

} // namespace Tavrin::Database
