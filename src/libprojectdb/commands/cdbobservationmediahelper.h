#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace Tavrin::Database {

class CNodeObservationObject;
class CNodeObservationVideoObject;
class CPipeObservationObject;
class CPipeObservationVideoObject;

// Which observations were recorded in one video, for the delete command: the observation that
// takes over the videos of a deleted one, and the observations whose time counters a deleted
// video leaves without meaning. Stateless; runs on the caller's thread and connection.
class LIBPROJECTDB_EXPORT CDBObservationMediaHelper
{
public:
    CDBObservationMediaHelper() = delete;

    // Any live media row, photo or video; hasMedia stays true when a statement fails.
    static bool runObservationHasVideoQuery(QSqlDatabase &database, const QString &observationId,
                                            bool &hasMedia);
    static bool runNodeObservationHasVideoQuery(QSqlDatabase &database,
                                                const QString &observationId, bool &hasMedia);
    // The next live, non-dummy observation with a time counter, when it has no media yet.
    static bool determineFollowingObservationInVideo(
            QSqlDatabase &database, const QSharedPointer<CPipeObservationObject> &observation,
            QString &followingId);
    static bool determineFollowingObservationInVideo(
            QSqlDatabase &database, const QSharedPointer<CNodeObservationObject> &observation,
            QString &followingId);
    // The owner of the video and the observations after it up to the next one with a video.
    static bool determineObservationsInVideo(
            QSqlDatabase &database, const QSharedPointer<CPipeObservationVideoObject> &video,
            QStringList &observationIds);
    static bool determineObservationsInVideo(
            QSqlDatabase &database, const QSharedPointer<CNodeObservationVideoObject> &video,
            QStringList &observationIds);
};

} // namespace Tavrin::Database
