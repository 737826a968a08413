/*
 * Offers one set of static calls for counting and fetching the videos of a pipe inspection, a node
 * inspection or the common base. The overload is chosen at compile time from the static type of
 * the pointer.
 */
#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {

// Forward declarations are enough for the signatures; code that uses a returned video must include
// that video's header.
class CInspectionObject;
class CNodeInspectionObject;
class CNodeObservationVideoObject;
class CObservationVideoObject;
class CPipeInspectionObject;
class CPipeObservationVideoObject;

// The videos of an inspection of either kind; a null inspection has none. Stateless.
class LIBPROJECTDB_EXPORT CInspectionVideoAdapter
{
public:
    CInspectionVideoAdapter() = delete;

    static int videoCount(const QSharedPointer<CPipeInspectionObject> &inspection);
    static int videoCount(const QSharedPointer<CNodeInspectionObject> &inspection);
    // Serves callers that hold only the base pointer. A bare nullptr fits all three overloads
    // equally, so pass a typed pointer.
    static int videoCount(const QSharedPointer<CInspectionObject> &inspection);
    static QSharedPointer<CPipeObservationVideoObject> video(
            const QSharedPointer<CPipeInspectionObject> &inspection, int index);
    static QSharedPointer<CNodeObservationVideoObject> video(
            const QSharedPointer<CNodeInspectionObject> &inspection, int index);
    static QSharedPointer<CObservationVideoObject> video(
            const QSharedPointer<CInspectionObject> &inspection, int index);
    // Empty when there is no such video.
    static QString videoFullFileName(const QSharedPointer<CInspectionObject> &inspection,
                                     int index);
};

} // namespace Tavrin::Database
