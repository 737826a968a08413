#include "liblogdb/eventwriter.h"

#include "liblogdb/sqldatabasemanager.h"

#include <QHash>
#include <QPair>
#include <QSqlDriver>
#include <QSqlQuery>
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

class EventWriterPrivate
{
public:
    bool prepare(const QSqlDatabase &db);
    int deviceId(int serialNumber, int deviceType);

    QSharedPointer<SqlDatabaseManager> m_manager;
    // The statements belong to one connection; a new connection prepares them anew.
    QString m_connectionName;
    QVariant m_handle;
    QScopedPointer<QSqlQuery> m_begin;
    QScopedPointer<QSqlQuery> m_commit;
    QScopedPointer<QSqlQuery> m_devices;
    QScopedPointer<QSqlQuery> m_events;
    QScopedPointer<QSqlQuery> m_messages;
    QScopedPointer<QSqlQuery> m_values;
    QString m_journalMode;
    // Device rows are only ever added and never trimmed: an id once found stays right. A device
    // not found yet is looked up again, as it may be registered meanwhile.
    QHash<QPair<int, int>, int> m_deviceIds;
};

bool EventWriterPrivate::prepare(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (m_events && m_connectionName == db.connectionName() && m_handle == handle)
        return true;
    m_begin.reset();
    m_commit.reset();
    m_devices.reset();
    m_events.reset();
    m_messages.reset();
    m_values.reset();
    QSqlQuery pragma(db);
    // WAL keeps every commit through a kill without syncing the disk at each one.
    if (pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL;")) && pragma.next())
        m_journalMode = pragma.value(0).toString().toLower();
    // Without WAL the file keeps its journal and every commit syncs: slower, as safe.
    if (m_journalMode == QLatin1String("wal"))
        pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL;"));
    pragma.finish();
    // The transaction's own statements are prepared once too, as the inserts are.
    m_begin.reset(new QSqlQuery(db));
    m_commit.reset(new QSqlQuery(db));
    m_devices.reset(new QSqlQuery(db));
    m_events.reset(new QSqlQuery(db));
    m_messages.reset(new QSqlQuery(db));
    m_values.reset(new QSqlQuery(db));
    if (!m_begin->prepare(QStringLiteral("BEGIN;")) || !m_commit->prepare(QStringLiteral("COMMIT;"))
        || !m_devices->prepare(QLatin1String(DeviceStatement))
        || !m_events->prepare(QLatin1String(EventStatement))
        || !m_messages->prepare(QLatin1String(MessageStatement))
        || !m_values->prepare(QLatin1String(ValueStatement))) {
        m_events.reset();
        return false;
    }
    m_connectionName = db.connectionName();
    m_handle = handle;
    return true;
}

int EventWriterPrivate::deviceId(int serialNumber, int deviceType)
{
    const QPair<int, int> key(serialNumber, deviceType);
    const auto known = m_deviceIds.constFind(key);
    if (known != m_deviceIds.constEnd())
        return known.value();
    int id = 0;
    // Stored as the bus reports it, unsigned: a number past 2^31 arrives here negative.
    m_devices->addBindValue(QString::number(quint32(serialNumber)));
    if (m_devices->exec()) {
        // The last row of the device's type, as a single lookup gives it.
        while (m_devices->next()) {
            if (m_devices->value(1).toInt() == deviceType)
                id = m_devices->value(0).toInt();
        }
    }
    m_devices->finish();
    if (id != 0)
        m_deviceIds.insert(key, id);
    return id;
}

EventWriter::EventWriter(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : QObject(parent), d(new EventWriterPrivate)
{
    d->m_manager = manager;
}

EventWriter::~EventWriter() = default;

QString EventWriter::journalMode() const
{
    return d->m_journalMode;
}

DbErrors EventWriter::write(const EventRecord &event)
{
    QSqlDatabase db = d->m_manager ? d->m_manager->getDatabase() : QSqlDatabase();
    if (!db.isOpen())
        return DATABASE_NOT_CONNECTED;
    if (!d->prepare(db))
        return DATABASE_ERROR;
    const bool begun = d->m_begin->exec();
    d->m_begin->finish();
    if (!begun)
        return DATABASE_ERROR;

    DbErrors result = Ok;
    const int deviceId = d->deviceId(event.serialNumber, event.deviceType);
    QSqlQuery &events = *d->m_events;
    events.addBindValue(event.eventType);
    events.addBindValue(deviceId);
    events.addBindValue(event.timeStamp);
    int eventId = 0;
    if (events.exec())
        eventId = events.lastInsertId().toInt();
    events.finish();
    if (eventId == 0)
        result = INSERT_ERROR;
    if (event.hasMessage) {
        QSqlQuery &messages = *d->m_messages;
        messages.addBindValue(eventId);
        messages.addBindValue(event.category);
        messages.addBindValue(event.level);
        messages.addBindValue(event.code);
        messages.addBindValue(event.title);
        messages.addBindValue(event.body);
        if (!messages.exec())
            result = INSERT_ERROR;
        messages.finish();
    }
    if (eventId != 0) {
        QSqlQuery &values = *d->m_values;
        for (const EventRecord::Value &value : event.values) {
            values.addBindValue(eventId);
            values.addBindValue(value.unit);
            values.addBindValue(value.valueType);
            values.addBindValue(value.value);
            if (!values.exec())
                result = INSERT_ERROR;
            values.finish();
        }
    }
    const bool committed = d->m_commit->exec();
    d->m_commit->finish();
    if (!committed) {
        db.rollback();
        return DATABASE_ERROR;
    }
    emit written();
    return result;
}

} // namespace Velk::LoggingDatabase
