#pragma once

#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CNodeObject;
class CNodeObservationObject;
class CNodeObservationVideoObject;

// One inspection of a node. Its videos are those of its observations, in observation order.
class LIBPROJECTDB_EXPORT CNodeInspectionObject : public CInspectionObject
{
public:
    explicit CNodeInspectionObject(CDomainObjectPrivate *d);
    ~CNodeInspectionObject() override;

    QString name() override;
    QDate inspectionDate() override;
    QDateTime inspectionDateTime() override;
    QString inspectionKey();
    int controlFlags();
    QSharedPointer<CNodeObject> parentNode();
    int observationCount() override;
    QSharedPointer<CNodeObservationObject> observation(int index);
    QSharedPointer<CObservationObject> observationObject(int index) override;
    int videoCount() override;
    QSharedPointer<CNodeObservationVideoObject> video(int index);
    QSharedPointer<CObservationVideoObject> videoObject(int index) override;
    // By id; -1 for a null video or one not among the inspection's videos.
    int indexOfVideo(const CDomainObjectPointer &video);
    QSharedPointer<CNodeObservationObject> dummyObservation();
    QSharedPointer<CObservationObject> dummyObservationObject() override;

private:
    QList<CDomainObjectListPointer> videoLists();
};

} // namespace Tavrin::Database
