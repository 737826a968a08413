#pragma once

#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CInclinationMeasurementObject;
class CNodeObject;
class CPipeObservationObject;
class CPipeObservationPhotoObject;
class CPipeObservationVideoObject;

// One camera run through a section or lateral. A missing or NULL column reads as 0, an empty
// text or an invalid date; positions outside a list give null, index-of only searches a loaded
// list.
class LIBPROJECTDB_EXPORT CPipeInspectionObject : public CInspectionObject
{
public:
    explicit CPipeInspectionObject(CDomainObjectPrivate *d);
    ~CPipeInspectionObject() override;

    QString name() override;
    QDate inspectionDate() override;
    QDateTime inspectionDateTime() override;
    double inspectedLength();
    // 1 downstream, 2 upstream, 0 undetermined.
    int inspectionDirection();
    int controlFlags();
    // The pipe's end nodes in the inspection's direction: from-node first only downstream.
    QSharedPointer<CNodeObject> startNode();
    QSharedPointer<CNodeObject> endNode();
    int observationCount() override;
    QSharedPointer<CPipeObservationObject> observation(int index);
    QSharedPointer<CObservationObject> observationObject(int index) override;
    int indexOfObservation(const CDomainObjectPointer &observation) const;
    int photoCount();
    QSharedPointer<CPipeObservationPhotoObject> photo(int index);
    int indexOfPhoto(const CDomainObjectPointer &photo) const;
    int videoCount() override;
    QSharedPointer<CPipeObservationVideoObject> video(int index);
    QSharedPointer<CObservationVideoObject> videoObject(int index) override;
    int indexOfVideo(const CDomainObjectPointer &video) const;
    int inclinationMeasurementCount();
    QSharedPointer<CInclinationMeasurementObject> inclinationMeasurement(int index);
    int indexOfInclinationMeasurement(const CDomainObjectPointer &measurement) const;
    QSharedPointer<CPipeObservationObject> dummyObservation();
    QSharedPointer<CObservationObject> dummyObservationObject() override;

private:
    QSharedPointer<CNodeObject> pipeNode(bool start);
};

} // namespace Tavrin::Database

Q_DECLARE_METATYPE(QSharedPointer<Tavrin::Database::CPipeInspectionObject>)
