/*
 * Works out the continuous defects of an inspection from its observation rows, using the number
 * inside each defect code to tell which rows belong together. Both queries skip deleted rows and
 * share one code parser, so they agree on what a defect's number is. The open list takes two
 * steps: rows are sorted into starts, continuations and ended numbers, then each start without an
 * end is reported.
 */
#include "libprojectdb/models/continuousdefecthelper.h"

#include "libprojectdb/sql/cdbquery.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace Tavrin::Database {

namespace {

// These values are compared with the number read from OBS_CD_Code2, so they must match the stored
// data. 3 and 5 are treated alike; a number outside the four makes the row be ignored.
enum EntryKind { StartEntry = 1, ContinuationEntry = 3, OtherContinuationEntry = 5, EndEntry = 9 };

// The number of a code: the text after its first character; codes shorter than 3 characters
// have none.
bool defectNumber(const QString &code, int &number)
{
    if (code.size() < 3)
        return false;
    bool ok = false;
    // "S12" gives 12, while "S1" was already rejected as too short. Text that is no number, as in
    // "Sxy", still returns true, with number 0.
    number = code.midRef(1).toInt(&ok, 10);
    if (!ok)
        number = 0;
    return true;
}

bool almostEqual(double first, double second)
{
    // The tolerance is relative to the smaller magnitude: 5.0 and 5.0000000000001 count as equal.
    // Zero equals only zero.
    return std::abs(first - second) * 1e12 <= std::min(std::abs(first), std::abs(second));
}

QSqlDatabase projectDatabase(const QString &databaseFileName)
{
    ConnectionManager *manager = ConnectionManager::instance();
    return databaseFileName.isEmpty() ? manager->connectionData()
                                      : manager->connection(databaseFileName);
}

} // namespace

int ContinuousDefectHelper::getHighestContinuousDefectsNumber(const QString &inspectionKey,
                                                              const QString &databaseFileName)
{
    QSqlQuery query(projectDatabase(databaseFileName));
    if (!CDBQuery::run(query,
                       QStringLiteral("SELECT OBS_CD_Code1 FROM SECOBS WHERE OBS_Inspection_FK = ? "
                                      "AND OBS_Deleted IS NULL AND OBS_CD_Code1 IS NOT NULL"),
                       {inspectionKey}))
        return 0;
    // Starting at 0 means codes that parse to 0 cannot raise the result.
    int highest = 0;
    while (query.next()) {
        int number = 0;
        if (defectNumber(query.value(0).toString(), number))
            highest = std::max(highest, number);
    }
    return highest;
}

QList<OpenContinuousDefectModelItem> ContinuousDefectHelper::getOpenContinuousDefects(
        const QString &inspectionKey, const QString &excludedObservationKey,
        const QString &databaseFileName)
{
    QSqlQuery query(projectDatabase(databaseFileName));
    if (!CDBQuery::run(query,
                       QStringLiteral("SELECT OBS_PK, OBS_OpCode, OBS_Distance, OBS_CD_Code1, "
                                      "OBS_CD_Code2, OBS_SortOrder, OBS_Observation FROM SECOBS "
                                      "WHERE OBS_Inspection_FK = ? AND OBS_PK <> ? "
                                      "AND OBS_Deleted IS NULL"),
                       {inspectionKey, excludedObservationKey.isEmpty() ? QStringLiteral("-1")
                                                                        : excludedObservationKey}))
        return {};

    // All three are keyed by defect number. The query sets no row order, so an end may be read
    // before its start; ends are therefore only collected here and applied after the loop.
    QHash<int, OpenContinuousDefectModelItem> starts;
    QHash<int, OpenContinuousDefectModelItem> continuations;
    QSet<int> ended;
    while (query.next()) {
        const int kind = query.value(4).toString().toInt();
        const QString code = query.value(3).toString();
        int number = 0;
        if (!defectNumber(code, number))
            continue;
        if (kind != StartEntry && kind != ContinuationEntry && kind != OtherContinuationEntry) {
            if (kind == EndEntry)
                ended.insert(number);
            continue;
        }
        OpenContinuousDefectModelItem item;
        item.m_uniqueId = query.value(0).toString();
        item.m_continuousDefectCode = code;
        item.m_observationCode = query.value(1).toString();
        item.m_distance = query.value(2).toDouble();
        item.m_sortOrder = query.value(5).toInt();
        item.m_observationText = query.value(6).toString();
        if (kind == StartEntry) {
            // A second start with the same number replaces the first.
            starts.insert(number, item);
            continue;
        }
        // The continuation furthest along the pipe stands for the defect; on equal distance
        // the greater sort order, on a full tie the row read later.
        const auto held = continuations.constFind(number);
        if (held != continuations.constEnd()) {
            if (item.m_distance < held->m_distance
                || (almostEqual(item.m_distance, held->m_distance)
                    && item.m_sortOrder < held->m_sortOrder))
                continue;
        }
        continuations.insert(number, item);
    }

    // Example: starts 1 and 2, a continuation of 1 at 7.5 and an end of 2 leave one item, the
    // continuation at 7.5. Without a continuation the start itself is listed; a continuation
    // without a start is not.
    QList<OpenContinuousDefectModelItem> open;
    for (auto it = starts.cbegin(); it != starts.cend(); ++it) {
        if (ended.contains(it.key()))
            continue;
        open.append(continuations.value(it.key(), it.value()));
    }
    // QHash iterates in no defined order, so the list needs sorting to be stable for the caller.
    std::sort(open.begin(), open.end(),
              OpenContinuousDefectModelItem::openContinuousDefectLessThan);
    return open;
}

} // namespace Tavrin::Database
