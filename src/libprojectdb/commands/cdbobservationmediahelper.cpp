/*
 * Answers, for pipe and node observations alike, which observations share a video, reading the
 * observation and media tables on the given connection and writing nothing. The public overloads
 * choose a pair of tables and hand it to three shared query functions. The search for a follower
 * ends in the media check, which lets a candidate through if it has no live media row. The search
 * for a video's observations starts at the video's parent row and walks the inspection in sort
 * order. Results come back through the reference parameters; true with an empty following id means
 * that nobody takes over the videos.
 */
#include "libprojectdb/commands/cdbobservationmediahelper.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/inspectionobjects/cnodeobservationobject.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/cdbquery.h"

#include <QSqlQuery>

namespace Tavrin::Database {

namespace {

// Pipe and node observations differ only in their two tables.
struct ObservationTables
{
    const char *observations;
    const char *media;
};

// Table names cannot be bound as values, so these constants are put into the statement text; ids
// and sort orders are bound.
const ObservationTables pipeTables{"SECOBS", "SECOBSMM"};
const ObservationTables nodeTables{"NODOBS", "NODOBSMM"};

bool hasMediaQuery(QSqlDatabase &database, const ObservationTables &tables, const QString &id,
                   bool &hasMedia)
{
    // Set before the query runs, so that after a failure an observation counts as having media and
    // is not taken for a free follower.
    hasMedia = true;
    QSqlQuery query(database);
    if (!CDBQuery::run(query,
                       QStringLiteral("SELECT NULL FROM %1 WHERE (OMM_Observation_FK = ? AND "
                                      "OMM_Deleted IS NULL) LIMIT 1;")
                               .arg(QLatin1String(tables.media)),
                       {id}))
        return false;
    hasMedia = query.next();
    return true;
}

bool followingObservation(QSqlDatabase &database, const ObservationTables &tables,
                          const CDomainObjectPointer &observation, QString &followingId)
{
    // Cleared first, so that an id left from an earlier call is not mistaken for a result on an
    // early return.
    followingId.clear();
    if (!observation)
        return false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // COALESCE turns a null control value into 0, so such a row passes the bit test; null & 0x8000
    // would be null and drop it. A control value of 0x8001 gives 0x8000 and is skipped, 0x0001
    // gives 0 and stays.
    if (!query.prepare(QStringLiteral("SELECT OBS_PK FROM %1 WHERE (OBS_Inspection_FK = ? AND "
                                      "OBS_SortOrder > ? AND (COALESCE(OBS_Control,0) & 0x8000) "
                                      "= 0 AND OBS_TimeCtr IS NOT NULL AND OBS_Deleted IS NULL) "
                                      "ORDER BY OBS_SortOrder;")
                               .arg(QLatin1String(tables.observations)))) {
        CDatabaseLogger::logQueryPreparationFailure(query);
        return false;
    }
    // Bound in the order of the placeholders, the inspection first and then the sort order. The
    // strict comparison keeps the observation itself out of the result.
    query.addBindValue(CDomainObjectPrivate::privateObjectFromDomainObject(observation.data())
                               ->parentRef()
                               .id());
    query.addBindValue(observation->readValue(QStringLiteral("OBS_SortOrder")));
    if (!query.exec()) {
        // Nobody follows: the videos stay with the deleted observation.
        CDatabaseLogger::logQueryExecutionFailure(query);
        return true;
    }
    if (!query.next())
        return true;
    // Only the nearest follower is considered. If the observations at 4 and 5 follow and the one
    // at 4 has media, the id stays empty and 5 is not tried.
    const QString candidate = query.value(0).toString();
    bool hasMedia = true;
    if (hasMediaQuery(database, tables, candidate, hasMedia) && !hasMedia)
        followingId = candidate;
    return true;
}

bool observationsInVideo(QSqlDatabase &database, const ObservationTables &tables,
                         const CDomainObjectPointer &video, QStringList &observationIds)
{
    if (!video)
        return false;
    // The parent of a video is the observation that owns it; the inspection has to be read from
    // that observation's row.
    const QString ownerId =
            CDomainObjectPrivate::privateObjectFromDomainObject(video.data())->parentRef().id();
    QSqlQuery owner(database);
    if (!CDBQuery::run(owner,
                       QStringLiteral("SELECT OBS_Inspection_FK, OBS_SortOrder FROM %1 WHERE "
                                      "(OBS_PK = ?) LIMIT 1;")
                               .arg(QLatin1String(tables.observations)),
                       {ownerId})
        || !owner.next())
        return false;
    const QString inspectionId = owner.value(0).toString();
    // Without an inspection there is no sequence of observations to walk.
    if (inspectionId.isEmpty())
        return false;
    QSqlQuery query(database);
    // The outer join keeps observations without a video, with a null OMM_PK, and repeats an
    // observation once for each of its 'CLI' rows.
    if (!CDBQuery::run(
                query,
                QStringLiteral("SELECT OBS_PK, OMM_PK FROM (SELECT OBS_PK, OBS_SortOrder FROM %1 "
                               "WHERE OBS_Inspection_FK = ? AND OBS_SortOrder >= ? AND "
                               "OBS_TimeCtr IS NOT NULL AND OBS_Deleted IS NULL) LEFT OUTER JOIN "
                               "(SELECT OMM_PK, OMM_Observation_FK FROM %2 WHERE OMM_Type = "
                               "'CLI') ON OMM_Observation_FK = OBS_PK ORDER BY OBS_SortOrder;")
                        .arg(QLatin1String(tables.observations), QLatin1String(tables.media)),
                {inspectionId, owner.value(1)}))
        return false;
    // The owner's own row carries the deleted video: its time counter goes with it, and so do
    // those of the observations after it up to the next one with a video of its own.
    while (query.next()) {
        const QString id = query.value(0).toString();
        if (id == ownerId) {
            // An owner with two videos comes out of the join twice but is listed once.
            if (!observationIds.contains(id))
                observationIds.append(id);
            continue;
        }
        // With the owner at 3, observations without a video at 4 and 5 and one with a video at 6,
        // the result is the ids of 3, 4 and 5.
        if (!query.value(1).isNull())
            break;
        // No duplicate check is needed within this query: a row without a video comes out of the
        // join once.
        observationIds.append(id);
    }
    return true;
}

} // namespace

bool CDBObservationMediaHelper::runObservationHasVideoQuery(QSqlDatabase &database,
                                                            const QString &observationId,
                                                            bool &hasMedia)
{
    return hasMediaQuery(database, pipeTables, observationId, hasMedia);
}

bool CDBObservationMediaHelper::runNodeObservationHasVideoQuery(QSqlDatabase &database,
                                                                const QString &observationId,
                                                                bool &hasMedia)
{
    return hasMediaQuery(database, nodeTables, observationId, hasMedia);
}

bool CDBObservationMediaHelper::determineFollowingObservationInVideo(
        QSqlDatabase &database, const QSharedPointer<CPipeObservationObject> &observation,
        QString &followingId)
{
    return followingObservation(database, pipeTables, observation, followingId);
}

bool CDBObservationMediaHelper::determineFollowingObservationInVideo(
        QSqlDatabase &database, const QSharedPointer<CNodeObservationObject> &observation,
        QString &followingId)
{
    return followingObservation(database, nodeTables, observation, followingId);
}

// The ids are appended to whatever the list already holds; it is not cleared here, unlike the
// following id above.
bool CDBObservationMediaHelper::determineObservationsInVideo(
        QSqlDatabase &database, const QSharedPointer<CPipeObservationVideoObject> &video,
        QStringList &observationIds)
{
    return observationsInVideo(database, pipeTables, video, observationIds);
}

bool CDBObservationMediaHelper::determineObservationsInVideo(
        QSqlDatabase &database, const QSharedPointer<CNodeObservationVideoObject> &video,
        QStringList &observationIds)
{
    return observationsInVideo(database, nodeTables, video, observationIds);
}

} // namespace Tavrin::Database
