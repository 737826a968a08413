/*
 * Collects events in memory and writes them with their messages and values in one transaction,
 * using its own SQL instead of the table models. enqueue() flushes when the queue is full and
 * otherwise leaves it to a timer; the destructor writes what is left. Each non-empty flush ends in
 * one batchWritten signal.
 */
#include "liblogdb/eventbatchwriter.h"

#include "liblogdb/sqldatabasemanager.h"

#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

namespace Velk::LoggingDatabase {

namespace {

const char DeviceStatement[] = "SELECT id, device_type FROM devices WHERE serial_number = ?;";
const char EventStatement[] =
        "INSERT INTO events (event_type, device_id, time_stamp) VALUES (?, ?, ?);";
const char MessageStatement[] = "INSERT INTO messages (event_id, category, level, code, exported, "
                                "title, body) VALUES (?, ?, ?, ?, 0, ?, ?);";
const char ValueStatement[] =
        "INSERT INTO event_values (event_id, unit, value_type, value) VALUES (?, ?, ?, ?);";

} // namespace

class EventBatchWriterPrivate
{
public:
    QSharedPointer<SqlDatabaseManager> m_manager;
    QList<QueuedEvent> m_queue;
    QTimer m_timer;
    int m_maxEvents = EventBatchWriter::DefaultMaxEvents;
};

EventBatchWriter::EventBatchWriter(const QSharedPointer<SqlDatabaseManager> &manager,
                                   QObject *parent)
    : QObject(parent), d(new EventBatchWriterPrivate)
{
    // Needed for passing the result through queued connections.
    qRegisterMetaType<DbErrors>("Velk::LoggingDatabase::DbErrors");
    d->m_manager = manager;
    d->m_timer.setSingleShot(true);
    d->m_timer.setInterval(DefaultMaxDelayMs);
    connect(&d->m_timer, &QTimer::timeout, this, [this]() { flush(); });
}

EventBatchWriter::~EventBatchWriter()
{
    flush();
}

// A limit below 1 becomes 1, which writes each event at once. Lowering the limit does not flush by
// itself; the next enqueue() or the timer does.
void EventBatchWriter::setLimits(int maxEvents, int maxDelayMs)
{
    d->m_maxEvents = qMax(1, maxEvents);
    d->m_timer.setInterval(qMax(0, maxDelayMs));
}

int EventBatchWriter::maxEvents() const
{
    return d->m_maxEvents;
}

int EventBatchWriter::maxDelayMs() const
{
    return d->m_timer.interval();
}

// Later events do not restart the timer, so the delay is counted from the first one waiting. The
// queue has no lock and the timer belongs to this object's thread, so call it from there.
void EventBatchWriter::enqueue(const QueuedEvent &event)
{
    d->m_queue.append(event);
    if (d->m_queue.size() >= d->m_maxEvents)
        flush();
    else if (!d->m_timer.isActive())
        d->m_timer.start();
}

int EventBatchWriter::pendingCount() const
{
    return d->m_queue.size();
}

DbErrors EventBatchWriter::flush()
{
    d->m_timer.stop();
    if (d->m_queue.isEmpty())
        return Ok;
    // Taken out before any signal is emitted, so a slot may enqueue again. A batch that fails is
    // reported, not put back.
    const QList<QueuedEvent> batch = std::move(d->m_queue);
    d->m_queue.clear();

    QSqlDatabase db = d->m_manager ? d->m_manager->getDatabase() : QSqlDatabase();
    if (!db.isOpen()) {
        emit batchWritten(batch.size(), batch.size(), DATABASE_NOT_CONNECTED);
        return DATABASE_NOT_CONNECTED;
    }
    if (!db.transaction()) {
        emit batchWritten(batch.size(), batch.size(), DATABASE_ERROR);
        return DATABASE_ERROR;
    }

    DbErrors result = Ok;
    int failedEvents = 0;
    {
        // The inner scope destroys the queries before the commit.
        QSqlQuery devices(db);
        QSqlQuery events(db);
        QSqlQuery messages(db);
        QSqlQuery values(db);
        const bool prepared = devices.prepare(QLatin1String(DeviceStatement))
                              && events.prepare(QLatin1String(EventStatement))
                              && messages.prepare(QLatin1String(MessageStatement))
                              && values.prepare(QLatin1String(ValueStatement));
        if (!prepared) {
            // Ends the transaction, which would otherwise still be open at the next flush.
            db.rollback();
            emit batchWritten(batch.size(), batch.size(), DATABASE_ERROR);
            return DATABASE_ERROR;
        }
        // Device rows are only ever added, so a lookup holds for the whole batch.
        QHash<QPair<int, int>, int> deviceIds;
        for (const QueuedEvent &event : batch) {
            const QPair<int, int> key(event.serialNumber, event.deviceType);
            auto known = deviceIds.constFind(key);
            int deviceId = 0;
            if (known != deviceIds.constEnd()) {
                deviceId = known.value();
            } else {
                devices.addBindValue(QString::number(event.serialNumber));
                if (devices.exec()) {
                    // The last row of the device's type, as a single lookup would give it.
                    while (devices.next()) {
                        // For type 1 and the rows (3, type 1), (8, type 2), (9, type 1) the id is
                        // 9. Without a match it stays 0, and that is remembered too.
                        if (devices.value(1).toInt() == event.deviceType)
                            deviceId = devices.value(0).toInt();
                    }
                }
                devices.finish();
                deviceIds.insert(key, deviceId);
            }

            // Values are bound by position, so their order has to follow the statement's question
            // marks.
            events.addBindValue(event.eventType);
            events.addBindValue(deviceId);
            events.addBindValue(event.timeStamp);
            int eventId = 0;
            if (events.exec())
                eventId = events.lastInsertId().toInt();
            // A failed event does not stop the batch; the others are still committed.
            if (eventId == 0) {
                ++failedEvents;
                result = INSERT_ERROR;
            }

            if (event.hasMessage) {
                messages.addBindValue(eventId);
                messages.addBindValue(event.category);
                messages.addBindValue(event.level);
                messages.addBindValue(event.code);
                messages.addBindValue(event.title);
                messages.addBindValue(event.body);
                if (!messages.exec())
                    result = INSERT_ERROR;
            }
            // Values need the id of their event, so they are skipped without one.
            if (eventId == 0)
                continue;
            for (const QueuedEvent::Value &value : event.values) {
                values.addBindValue(eventId);
                values.addBindValue(value.unit);
                values.addBindValue(value.valueType);
                values.addBindValue(value.value);
                if (!values.exec())
                    result = INSERT_ERROR;
            }
        }
    }
    if (!db.commit()) {
        db.rollback();
        emit batchWritten(batch.size(), batch.size(), DATABASE_ERROR);
        return DATABASE_ERROR;
    }
    // Only event rows count as failed: if one value of 50 events fails, this reports 50, 0 and
    // INSERT_ERROR.
    emit batchWritten(batch.size(), failedEvents, result);
    return result;
}

} // namespace Velk::LoggingDatabase
