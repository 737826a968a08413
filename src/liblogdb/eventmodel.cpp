/*
 * Maps an Event onto the columns event_type, device_id and time_stamp and back. The two conversion
 * methods mirror each other, so a column added to one belongs in the other as well.
 */
#include "liblogdb/eventmodel.h"

namespace Velk::LoggingDatabase {

const char EventModel::TableName[] = "events";
const char EventModel::ColEventType[] = "event_type";
const char EventModel::ColDeviceId[] = "device_id";
const char EventModel::ColTimeStamp[] = "time_stamp";

EventModel::EventModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<Event>(manager, parent)
{ }

EventModel::EventModel(const QSharedPointer<IDatabaseConnection> &connection, QObject *parent)
    : AbstractTableModel<Event>(connection, parent)
{ }

EventModel::~EventModel() = default;

QString EventModel::getComponentName() const
{
    return QString::fromLatin1(Event::ComponentName);
}

ComponentTypes EventModel::type() const
{
    return ComponentEvent;
}

void EventModel::insertOrUpdateDbData(Event &record, bool isUpdate, QSqlRecord &row) const
{
    // isUpdate goes along with the two references but not with the time stamp, which is set the
    // same way on insert and update.
    setReferenceValue(row, QLatin1String(ColEventType), record.getEventType(), isUpdate);
    setReferenceValue(row, QLatin1String(ColDeviceId), record.getDeviceId(), isUpdate);
    row.setValue(QLatin1String(ColTimeStamp), record.getTimeStamp());
}

void EventModel::setComponentData(const QSqlRecord &row, Event &record) const
{
    record.setEventType(row.value(QLatin1String(ColEventType)).toInt());
    // A NULL column reads as 0, the same number EventWriter binds when it finds no device, so the
    // two cases look alike here.
    record.setDeviceId(row.value(QLatin1String(ColDeviceId)).toInt());
    record.setTimeStamp(row.value(QLatin1String(ColTimeStamp)).toDateTime());
}

} // namespace Velk::LoggingDatabase
