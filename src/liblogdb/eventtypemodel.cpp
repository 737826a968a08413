/*
 * Carries an EventType between its record form and the columns type, name and description. One
 * method fills a row from the record, the other fills the record from a row, and both go through
 * the same column constants.
 */
#include "liblogdb/eventtypemodel.h"

namespace Velk::LoggingDatabase {

const char EventTypeModel::TableName[] = "event_types";
const char EventTypeModel::ColType[] = "type";
const char EventTypeModel::ColName[] = "name";
const char EventTypeModel::ColDescription[] = "description";

EventTypeModel::EventTypeModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<EventType>(manager, parent)
{ }

EventTypeModel::EventTypeModel(const QSharedPointer<IDatabaseConnection> &connection,
                               QObject *parent)
    : AbstractTableModel<EventType>(connection, parent)
{ }

EventTypeModel::~EventTypeModel() = default;

QString EventTypeModel::getComponentName() const
{
    // Taken from the record class, so that model and record report the same component name.
    return QString::fromLatin1(EventType::ComponentName);
}

ComponentTypes EventTypeModel::type() const
{
    return ComponentEventType;
}

void EventTypeModel::insertOrUpdateDbData(EventType &record, bool isUpdate, QSqlRecord &row) const
{
    // The flag has no use because an insert and an update set the same three values; the row's id
    // is not set here.
    Q_UNUSED(isUpdate)
    row.setValue(QLatin1String(ColType), record.getType());
    row.setValue(QLatin1String(ColName), record.getName());
    row.setValue(QLatin1String(ColDescription), record.getDescription());
}

void EventTypeModel::setComponentData(const QSqlRecord &row, EventType &record) const
{
    record.setType(row.value(QLatin1String(ColType)).toInt());
    record.setName(textValue(row, QLatin1String(ColName)));
    record.setDescription(textValue(row, QLatin1String(ColDescription)));
}

} // namespace Velk::LoggingDatabase
