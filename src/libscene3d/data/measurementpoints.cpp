#include "libscene3d/data/measurementpoints.h"

#include "libscene3d/data/activeprojectdatabase.h"

#include "liblogging/clogger.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libsharedbase/tasks/async.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <map>

namespace Tavrin::View3d {

using Database::SqlResult;
using Database::SqlUserTask;

namespace {

const QString logSource = QStringLiteral("MeasurementPointsHandler");
const QString initializingMessage = QStringLiteral("Table SECMES is during initialization");

const QString createRecord =
        QStringLiteral("INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_Method, "
                       "MES_Date) VALUES (:record, :inspection, '3DGS', 'forward', :date)");
const QString findRecord = QStringLiteral("SELECT MES_PK FROM SECMES WHERE MES_Inspection_FK = "
                                          ":inspection AND MES_Method = 'forward'");
// In sort order: the cache is the course, and every course text is written from it. Without the
// sort order index rows come back as stored, and a point put in at the front is stored last.
const QString readPoints = QStringLiteral("SELECT MP_X_Value, MP_Y_Value, MP_Z_Value, "
                                          "MP_SortOrder FROM SECMP WHERE MP_Measurement_FK = "
                                          ":record ORDER BY MP_SortOrder");

QString number(float value)
{
    return QString::number(double(value), 'g', 6);
}

SqlUserTask *newTask(const QString &statement, const QMap<QString, QVariant> &values,
                     const QString &databaseFileName)
{
    return new SqlUserTask(statement, values, databaseFileName);
}

void logLine(Logging::CLogger::LogLevel level, const QString &message)
{
    Logging::CLogger::logMessage(level, logSource, message);
}

// Refusals that say nothing against the statements themselves: the same batch may pass later.
bool refusedForNow(const QSqlError &error)
{
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    // No code from SQLite: the connection itself failed.
    if (!known)
        return true;
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

struct BatchOutcome
{
    enum State { Running, Stored, Refused };
    // Written by the pool thread; error before state.
    std::atomic<int> state{Running};
    QString error;
};

// Writes without a reply, in their order, in one transaction: one sync for the batch, and after
// a crash the rows and the course text still agree. Each statement text is prepared once. The
// write lock is taken first, so a locked database costs one busy wait, not one per statement.
class CourseWrites : public Shared::Task<bool>
{
public:
    CourseWrites(QVector<QPair<QString, QMap<QString, QVariant>>> statements,
                 std::shared_ptr<BatchOutcome> outcome, QString databaseFileName)
        : m_statements(std::move(statements)),
          m_outcome(std::move(outcome)),
          m_databaseFileName(std::move(databaseFileName))
    { }

    void executeNow() override
    {
        Database::ConnectionManager *connections = Database::ConnectionManager::instance();
        QSqlDatabase database = m_databaseFileName.isEmpty()
                                        ? connections->connectionData()
                                        : connections->connection(m_databaseFileName);
        QSqlQuery control(database);
        if (!control.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            refuse(control.lastError());
            return;
        }
        std::map<QString, QSqlQuery> prepared;
        for (const auto &statement : qAsConst(m_statements)) {
            auto found = prepared.find(statement.first);
            if (found == prepared.end()) {
                QSqlQuery query(database);
                if (!query.prepare(statement.first)) {
                    if (refusedForNow(query.lastError())) {
                        rollBack(control, query.lastError());
                        return;
                    }
                    Database::CDatabaseLogger::logQueryPreparationFailure(query);
                    continue;
                }
                found = prepared.emplace(statement.first, query).first;
            }
            QSqlQuery &query = found->second;
            for (auto value = statement.second.constBegin(); value != statement.second.constEnd();
                 ++value)
                query.bindValue(value.key(), value.value());
            if (!query.exec()) {
                if (refusedForNow(query.lastError())) {
                    rollBack(control, query.lastError());
                    return;
                }
                // A statement the database rejects is lost alone, as when each stood alone.
                Database::CDatabaseLogger::logQueryExecutionFailure(query);
            }
            query.finish();
        }
        prepared.clear();
        if (!control.exec(QStringLiteral("COMMIT"))) {
            rollBack(control, control.lastError());
            return;
        }
        m_result = true;
        m_outcome->state.store(BatchOutcome::Stored, std::memory_order_release);
    }

private:
    void rollBack(QSqlQuery &control, const QSqlError &error)
    {
        // SQLite may have ended the transaction itself (disk full, I/O error).
        control.exec(QStringLiteral("ROLLBACK"));
        refuse(error);
    }

    void refuse(const QSqlError &error)
    {
        m_outcome->error = error.text();
        m_outcome->state.store(BatchOutcome::Refused, std::memory_order_release);
    }

    const QVector<QPair<QString, QMap<QString, QVariant>>> m_statements;
    const std::shared_ptr<BatchOutcome> m_outcome;
    const QString m_databaseFileName;
};

// Backs off from half a second to half a minute: a read-only file is not hammered.
int retryDelay(int failures)
{
    return std::min(500 << std::min(failures - 1, 6), 30000);
}

} // namespace

// A batch on its way: its writes and the records whose text ends it, to go back if refused.
struct MeasurementPointsHandler::Batch
{
    Statements writes;
    QStringList texts;
    std::shared_ptr<BatchOutcome> outcome = std::make_shared<BatchOutcome>();
};

MeasurementPointsHandler::MeasurementPointsHandler()
    : m_async(new Shared::Async(Shared::Async::Queued))
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MeasurementPointsHandler::flush);
    m_readRetryTimer.setSingleShot(true);
    connect(&m_readRetryTimer, &QTimer::timeout, this, &MeasurementPointsHandler::retryReads);
    // The program's handler ends with the statics, after the task pool: its last writes go
    // before that.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { waitForStatements(); });
}

MeasurementPointsHandler::~MeasurementPointsHandler()
{
    // One last try: an end that waits on a file that stays locked would hang the program.
    if (QCoreApplication::instance())
        flush();
    m_async->waitDone();
    collectBatch();
    if (!m_pendingStatements.isEmpty() || !m_textDue.isEmpty())
        logLine(Logging::CLogger::Error,
                QStringLiteral("Course points were not stored: %1 writes and %2 course texts lost")
                        .arg(m_pendingStatements.size())
                        .arg(m_textDue.size()));
    if (!m_queuedCommands.isEmpty())
        logLine(Logging::CLogger::Error,
                QStringLiteral("Course commands were not run: %1 still queued for a course "
                               "record being read")
                        .arg(m_queuedCommands.size()));
}

MeasurementPointsHandler *MeasurementPointsHandler::instance()
{
    static MeasurementPointsHandler handler;
    return &handler;
}

bool MeasurementPointsHandler::waitForStatements(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        flush();
        m_async->waitDone();
        collectBatch();
        if (m_pendingStatements.isEmpty() && m_textDue.isEmpty())
            return true;
        if (deadline.hasExpired())
            return false;
        if (m_storeFailures > 0)
            QThread::msleep(std::min<qint64>(1000, deadline.remainingTime()));
    }
}

QString MeasurementPointsHandler::courseRecord(const QString &inspectionId) const
{
    return m_secMesIds.value(inspectionId);
}

QVector<QVector3D> MeasurementPointsHandler::cachedPoints(const QString &inspectionId) const
{
    return m_points.value(m_secMesIds.value(inspectionId));
}

QString MeasurementPointsHandler::courseText(const QVector<QVector3D> &points)
{
    QStringList parts;
    for (const QVector3D &point : points)
        parts << number(point.x()) + QLatin1Char(' ') + number(point.y()) + QLatin1Char(' ')
                         + number(point.z()) + QStringLiteral(" 160");
    return QStringLiteral("LINESTRING ZM(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void MeasurementPointsHandler::start(const QString &statement,
                                     const QMap<QString, QVariant> &values)
{
    m_pendingStatements.append(qMakePair(statement, values));
    scheduleFlush();
}

void MeasurementPointsHandler::writeCourseText(const QString &record)
{
    if (!m_textDue.contains(record))
        m_textDue.append(record);
    scheduleFlush();
}

void MeasurementPointsHandler::scheduleFlush()
{
    // What gathers while a batch is on its way goes in the next one; after a refusal the retry
    // timer sends it.
    if (m_flushPosted || m_batch || m_storeFailures > 0)
        return;
    m_flushPosted = true;
    QMetaObject::invokeMethod(
            this,
            [this] {
                m_flushPosted = false;
                flush();
            },
            Qt::QueuedConnection);
}

void MeasurementPointsHandler::flush()
{
    // One batch at a time: a later one must not pass an earlier one that is then refused.
    if (m_batch || (m_pendingStatements.isEmpty() && m_textDue.isEmpty()))
        return;
    m_retryTimer.stop();
    // One batch is one transaction, so one database: the first gathered write's; the writes of
    // another project's course follow in the next batch, in their order.
    const auto textValues = [](const QString &record) {
        return QMap<QString, QVariant>{{QStringLiteral(":record"), record}};
    };
    const QString database =
            databaseOf(m_pendingStatements.isEmpty() ? textValues(m_textDue.first())
                                                     : m_pendingStatements.first().second);
    m_batch.reset(new Batch);
    int same = 0;
    while (same < m_pendingStatements.size()
           && databaseOf(m_pendingStatements.at(same).second) == database)
        ++same;
    m_batch->writes = m_pendingStatements.mid(0, same);
    m_pendingStatements.remove(0, same);
    QStringList otherTexts;
    for (const QString &record : std::exchange(m_textDue, {})) {
        if (databaseOf(textValues(record)) == database)
            m_batch->texts.append(record);
        else
            otherTexts.append(record);
    }
    m_textDue = otherTexts;
    // Built now, from the cache as the batch's statements leave it.
    Statements statements = m_batch->writes;
    for (const QString &record : qAsConst(m_batch->texts))
        statements.append(qMakePair(
                QStringLiteral("UPDATE SECMES SET MES_TxtValues = :text WHERE MES_PK = :record"),
                QMap<QString, QVariant>{
                        {QStringLiteral(":text"), courseText(m_points.value(record))},
                        {QStringLiteral(":record"), record}}));
    m_async->run<bool>(new CourseWrites(std::move(statements), m_batch->outcome, database), this,
                       &MeasurementPointsHandler::onBatchDone);
}

void MeasurementPointsHandler::onBatchDone(const bool &)
{
    // May be a batch that waitForStatements already took in; then the next one may be done.
    collectBatch();
    if (!m_batch && m_storeFailures == 0)
        flush();
}

void MeasurementPointsHandler::collectBatch()
{
    if (!m_batch
        || m_batch->outcome->state.load(std::memory_order_acquire) == BatchOutcome::Running)
        return;
    const std::unique_ptr<Batch> batch = std::move(m_batch);
    if (batch->outcome->state.load(std::memory_order_relaxed) == BatchOutcome::Stored) {
        if (m_storeFailures > 0)
            logLine(Logging::CLogger::Info,
                    QStringLiteral("Course points stored again after %1 refused attempts")
                            .arg(m_storeFailures));
        m_storeFailures = 0;
        // Read back through the event loop: this may run inside waitForStatements or the end.
        for (const auto &write : qAsConst(batch->writes)) {
            if (write.first == createRecord)
                QMetaObject::invokeMethod(
                        this, [this] { onSecMesCreated(SqlResult()); }, Qt::QueuedConnection);
        }
        return;
    }
    // Ahead of what gathered since, so the statements keep their order; the texts are built
    // again from the cache when the batch goes again.
    m_pendingStatements = batch->writes + m_pendingStatements;
    for (const QString &record : qAsConst(batch->texts)) {
        if (!m_textDue.contains(record))
            m_textDue.append(record);
    }
    if (m_storeFailures == 0)
        logLine(Logging::CLogger::Error,
                QStringLiteral("Course points could not be stored, kept to try again: %1")
                        .arg(batch->outcome->error));
    ++m_storeFailures;
    m_retryTimer.start(retryDelay(m_storeFailures));
}

bool MeasurementPointsHandler::answered(const SqlResult &result, const QString &statement,
                                        Reply reply)
{
    if (result.isValid() || !refusedForNow(result.error())) {
        if (m_readFailures > 0)
            logLine(Logging::CLogger::Info,
                    QStringLiteral("Course record read again after %1 refused attempts")
                            .arg(m_readFailures));
        m_readFailures = 0;
        return true;
    }
    // An empty answer here would drop the queued commands or empty the cache.
    m_refusedReads.append({statement, result.queryValues(), reply});
    if (m_readFailures == 0)
        logLine(Logging::CLogger::Error,
                QStringLiteral("Course record could not be read, kept to try again: %1")
                        .arg(result.error().text()));
    ++m_readFailures;
    m_readRetryTimer.start(retryDelay(m_readFailures));
    return false;
}

void MeasurementPointsHandler::retryReads()
{
    // The writes asked before a read go ahead of it, unless they wait out a refusal themselves.
    if (m_storeFailures == 0)
        flush();
    for (const RefusedRead &read : std::exchange(m_refusedReads, {}))
        m_async->run<SqlResult>(newTask(read.statement, read.values, databaseOf(read.values)), this,
                                read.reply);
}

bool MeasurementPointsHandler::hasUnstoredRows(const QString &record,
                                               const QString &statement) const
{
    const auto touches = [&](const Statements &statements) {
        return std::any_of(statements.cbegin(), statements.cend(), [&](const auto &s) {
            return (statement.isEmpty() || s.first == statement)
                   && s.second.value(QStringLiteral(":record")) == record;
        });
    };
    return touches(m_pendingStatements) || (m_batch && touches(m_batch->writes));
}

void MeasurementPointsHandler::rememberDatabase(const QString &inspectionId)
{
    if (!m_inspectionDatabases.contains(inspectionId))
        m_inspectionDatabases.insert(inspectionId, activeProjectDatabaseFileName());
}

QString MeasurementPointsHandler::databaseOf(const QMap<QString, QVariant> &values) const
{
    const auto inspection = values.constFind(QStringLiteral(":inspection"));
    if (inspection != values.constEnd())
        return m_inspectionDatabases.value(inspection->toString());
    return m_inspectionDatabases.value(
            m_secMesIds.key(values.value(QStringLiteral(":record")).toString()));
}

void MeasurementPointsHandler::queue(const QString &name, const QVector<QString> &arguments)
{
    logLine(Logging::CLogger::Error, initializingMessage);
    m_queuedCommands.append(qMakePair(name, arguments));
}

void MeasurementPointsHandler::createNewSecMes(const QString &inspectionId)
{
    if (m_initializing) {
        queue(QStringLiteral("updateSECMES"), {inspectionId});
        return;
    }
    if (m_inspectionIds.contains(inspectionId))
        return;
    rememberDatabase(inspectionId);
    const QString record = Database::CGuidHelper::createGuid();
    m_currentInspectionId = inspectionId;
    m_inspectionIds.append(inspectionId);
    m_secMesIds.insert(inspectionId, record);
    m_points.insert(record, {});
    ++m_pendingReplies;
    // With the writes, ahead of its points: a refused record goes back and again with them, and
    // no point reaches the database before its record.
    start(createRecord,
          {{QStringLiteral(":record"), record},
           {QStringLiteral(":inspection"), inspectionId},
           {QStringLiteral(":date"),
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"))}});
}

void MeasurementPointsHandler::onSecMesCreated(const SqlResult &)
{
    --m_pendingReplies;
    readSecMp(m_currentInspectionId);
}

void MeasurementPointsHandler::switchToInspection(const QString &inspectionId)
{
    readSecMp(inspectionId);
}

void MeasurementPointsHandler::readSecMp(const QString &inspectionId)
{
    rememberDatabase(inspectionId);
    m_currentInspectionId = inspectionId;
    m_initializing = true;
    // A read still waiting to be tried again is for an earlier lookup: this one replaces it.
    m_pendingReplies -= m_refusedReads.size();
    m_refusedReads.clear();
    m_readRetryTimer.stop();
    ++m_pendingReplies;
    flush();
    const QMap<QString, QVariant> values{{QStringLiteral(":inspection"), inspectionId}};
    m_async->run<SqlResult>(newTask(findRecord, values, databaseOf(values)), this,
                            &MeasurementPointsHandler::onInitSECMESReady);
}

void MeasurementPointsHandler::onInitSECMESReady(const SqlResult &result)
{
    if (!answered(result, findRecord, &MeasurementPointsHandler::onInitSECMESReady))
        return;
    --m_pendingReplies;
    m_initializing = false;
    QStringList records;
    for (const QSqlRecord &row : result.data()) {
        if (row.count() > 0
            && row.fieldName(0).compare(QLatin1String("MES_PK"), Qt::CaseInsensitive) == 0)
            records << row.value(0).toString();
    }
    // Each run makes a record of its own: with several, this run's record is the one to use,
    // also while its creation is still on its way.
    QString record;
    const QString ownRecord = m_secMesIds.value(m_currentInspectionId);
    if (!ownRecord.isEmpty()
        && (records.contains(ownRecord) || hasUnstoredRows(ownRecord, createRecord)))
        record = ownRecord;
    else if (records.size() == 1)
        record = records.first();
    if (record.isEmpty()) {
        createNewSecMes(m_currentInspectionId);
        return;
    }
    m_initializing = true;
    m_inspectionIds.append(m_currentInspectionId);
    m_secMesIds.insert(m_currentInspectionId, record);
    m_readingRecord = record;
    ++m_pendingReplies;
    flush();
    const QMap<QString, QVariant> values{{QStringLiteral(":record"), record}};
    m_async->run<SqlResult>(newTask(readPoints, values, databaseOf(values)), this,
                            &MeasurementPointsHandler::onSECMPReady);
}

void MeasurementPointsHandler::onSECMPReady(const SqlResult &result)
{
    if (!answered(result, readPoints, &MeasurementPointsHandler::onSECMPReady))
        return;
    --m_pendingReplies;
    m_initializing = false;
    QVector<QVector3D> points;
    for (const QSqlRecord &row : result.data())
        points.append(
                QVector3D(row.value(0).toFloat(), row.value(1).toFloat(), row.value(2).toFloat()));
    // Rows still on their way or refused are missing from what was read; the cache already
    // holds them.
    if (!hasUnstoredRows(m_readingRecord))
        m_points.insert(m_readingRecord, points);
    if (m_queuedCommands.isEmpty())
        return;
    logLine(Logging::CLogger::Info,
            QStringLiteral("Some commands were queued during SECMES initialization"));
    const auto commands = std::exchange(m_queuedCommands, {});
    for (const auto &command : commands) {
        const QVector<QString> &a = command.second;
        if (command.first == QLatin1String("updateSECMES") && a.size() == 1)
            createNewSecMes(a.at(0));
        else if (command.first == QLatin1String("addRowToSECMP") && a.size() == 6)
            addRowToSECMP(a.at(0),
                          QVector3D(a.at(1).toFloat(), a.at(2).toFloat(), a.at(3).toFloat()),
                          a.at(4).toInt(), a.at(5).toInt() != 0);
        else if (command.first == QLatin1String("removeRowsFromSECMP") && a.size() == 4)
            removeRowsFromSECMP(a.at(0), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt() != 0);
    }
}

void MeasurementPointsHandler::addRowToSECMP(const QString &inspectionId, const QVector3D &point,
                                             int index, bool recalculateIndexes)
{
    if (m_initializing) {
        queue(QStringLiteral("addRowToSECMP"),
              {inspectionId, number(point.x()), number(point.y()), number(point.z()),
               QString::number(index), QString::number(recalculateIndexes ? 1 : 0)});
        return;
    }
    const QString record = m_secMesIds.value(inspectionId);
    if (record.isEmpty() || index < 0)
        return;
    QVector<QVector3D> &points = m_points[record];
    // A row beyond the cache still goes into the text, after the others as its sort order.
    points.insert(std::min(index, int(points.size())), point);
    if (recalculateIndexes)
        start(QStringLiteral("UPDATE SECMP SET MP_SortOrder = MP_SortOrder + 1 WHERE "
                             "MP_SortOrder >= :sort AND MP_Measurement_FK = :record"),
              {{QStringLiteral(":sort"), index + 1}, {QStringLiteral(":record"), record}});
    start(QStringLiteral("INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, "
                         "MP_Z_Value, MP_SortOrder, MP_TimeStamp) VALUES (:pk, :record, :x, :y, "
                         ":z, :sort, :time)"),
          {{QStringLiteral(":pk"), Database::CGuidHelper::createGuid()},
           {QStringLiteral(":record"), record},
           {QStringLiteral(":x"), number(point.x()).toDouble()},
           {QStringLiteral(":y"), number(point.y()).toDouble()},
           {QStringLiteral(":z"), number(point.z()).toDouble()},
           {QStringLiteral(":sort"), index + 1},
           {QStringLiteral(":time"),
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))}});
    writeCourseText(record);
}

void MeasurementPointsHandler::removeRowsFromSECMP(const QString &inspectionId, int start, int end,
                                                   bool recalculateIndexes)
{
    if (m_initializing) {
        queue(QStringLiteral("removeRowsFromSECMP"),
              {inspectionId, QString::number(start), QString::number(end),
               QString::number(recalculateIndexes ? 1 : 0)});
        return;
    }
    const QString record = m_secMesIds.value(inspectionId);
    if (record.isEmpty())
        return;
    QVector<QVector3D> &points = m_points[record];
    if (end > points.size() || start < 0) {
        logLine(Logging::CLogger::Error,
                QStringLiteral("Wrong index in remove rows from SECMP command. Index=%1, array "
                               "size=%2")
                        .arg(end - 1)
                        .arg(points.size()));
        return;
    }
    if (start < end)
        points.remove(start, end - start);
    this->start(QStringLiteral("DELETE FROM SECMP WHERE MP_SortOrder > :start AND MP_SortOrder "
                               "<= :end AND MP_Measurement_FK = :record"),
                {{QStringLiteral(":start"), start},
                 {QStringLiteral(":end"), end},
                 {QStringLiteral(":record"), record}});
    if (recalculateIndexes)
        this->start(QStringLiteral("UPDATE SECMP SET MP_SortOrder = MP_SortOrder - :count WHERE "
                                   "MP_SortOrder > :end AND MP_Measurement_FK = :record"),
                    {{QStringLiteral(":count"), end - start},
                     {QStringLiteral(":end"), end},
                     {QStringLiteral(":record"), record}});
    // The stored text follows the removal too: it is the course of the record's rows.
    writeCourseText(record);
}

} // namespace Tavrin::View3d
