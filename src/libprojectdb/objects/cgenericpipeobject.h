#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CNodeObject;
class CPipeInspectionObject;
class CPipeObservationPhotoObject;
class CPipeObservationVideoObject;

// What sections and laterals share: a pipe between two nodes with its inspections, photos and
// videos. A missing or NULL column reads as an empty text or 0; positions outside a list give
// null, and index-of only searches a loaded list.
class LIBPROJECTDB_EXPORT CGenericPipeObject : public CDomainObject
{
public:
    explicit CGenericPipeObject(CDomainObjectPrivate *d);
    ~CGenericPipeObject() override;

    QString name();
    int controlFlags();
    int inspectionCount();
    QSharedPointer<CPipeInspectionObject> inspection(int index);
    int indexOfInspection(const CDomainObjectPointer &inspection) const;
    int photoCount();
    QSharedPointer<CPipeObservationPhotoObject> photo(int index);
    int indexOfPhoto(const CDomainObjectPointer &photo) const;
    int videoCount();
    QSharedPointer<CPipeObservationVideoObject> video(int index);
    int indexOfVideo(const CDomainObjectPointer &video) const;
    double pipeLength();
    // A pending change of "OBJ_Length".
    void setPipeLength(double length);
    QSharedPointer<CNodeObject> fromNode();
    QSharedPointer<CNodeObject> toNode();
};

} // namespace Tavrin::Database
