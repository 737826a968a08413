/*
 * Forwards video queries to an inspection and turns a null inspection into an empty answer, so
 * callers need no check of their own. Calls with a pipe or node pointer keep the specific video
 * type, while calls with the base pointer go through the virtual methods and return the base type.
 * The index is passed on unchecked; its range is the inspection's concern.
 */
#include "libprojectdb/inspectionobjects/cinspectionvideoadapter.h"

#include "libprojectdb/inspectionobjects/cnodeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"

namespace Tavrin::Database {

int CInspectionVideoAdapter::videoCount(const QSharedPointer<CPipeInspectionObject> &inspection)
{
    return inspection ? inspection->videoCount() : 0;
}

int CInspectionVideoAdapter::videoCount(const QSharedPointer<CNodeInspectionObject> &inspection)
{
    return inspection ? inspection->videoCount() : 0;
}

int CInspectionVideoAdapter::videoCount(const QSharedPointer<CInspectionObject> &inspection)
{
    return inspection ? inspection->videoCount() : 0;
}

QSharedPointer<CPipeObservationVideoObject> CInspectionVideoAdapter::video(
        const QSharedPointer<CPipeInspectionObject> &inspection, int index)
{
    // The null pointer here means there is no inspection; a null from the inspection's own lookup
    // looks the same to the caller.
    return inspection ? inspection->video(index) : nullptr;
}

QSharedPointer<CNodeObservationVideoObject> CInspectionVideoAdapter::video(
        const QSharedPointer<CNodeInspectionObject> &inspection, int index)
{
    return inspection ? inspection->video(index) : nullptr;
}

QSharedPointer<CObservationVideoObject> CInspectionVideoAdapter::video(
        const QSharedPointer<CInspectionObject> &inspection, int index)
{
    return inspection ? inspection->videoObject(index) : nullptr;
}

QString CInspectionVideoAdapter::videoFullFileName(
        const QSharedPointer<CInspectionObject> &inspection, int index)
{
    // The base pointer selects the overload that calls the virtual videoObject, so one
    // implementation serves both kinds of inspection. The result is also empty when the video is
    // found but has no path itself.
    const QSharedPointer<CObservationVideoObject> found = video(inspection, index);
    return found ? found->fullFileName() : QString();
}

} // namespace Tavrin::Database
