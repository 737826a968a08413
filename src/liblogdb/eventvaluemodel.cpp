/*
 * Moves an EventValue between the record and the columns event_id, unit, value_type and value. The
 * three numbers go into the row through setReferenceValue() and the text is set directly; reading
 * takes the numbers with toInt() and the text with textValue(). Both methods list the same four
 * columns, and a column left out of one is lost in that direction.
 */
#include "liblogdb/eventvaluemodel.h"

namespace Velk::LoggingDatabase {

const char EventValueModel::TableName[] = "event_values";
const char EventValueModel::ColEventId[] = "event_id";
const char EventValueModel::ColUnit[] = "unit";
const char EventValueModel::ColValueType[] = "value_type";
const char EventValueModel::ColValue[] = "value";

EventValueModel::EventValueModel(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : AbstractTableModel<EventValue>(manager, parent)
{ }

EventValueModel::EventValueModel(const QSharedPointer<IDatabaseConnection> &connection,
                                 QObject *parent)
    : AbstractTableModel<EventValue>(connection, parent)
{ }

EventValueModel::~EventValueModel() = default;

QString EventValueModel::getComponentName() const
{
    return QString::fromLatin1(EventValue::ComponentName);
}

ComponentTypes EventValueModel::type() const
{
    return ComponentEventValue;
}

void EventValueModel::insertOrUpdateDbData(EventValue &record, bool isUpdate, QSqlRecord &row) const
{
    setReferenceValue(row, QLatin1String(ColEventId), record.getEventId(), isUpdate);
    setReferenceValue(row, QLatin1String(ColUnit), record.getUnit(), isUpdate);
    setReferenceValue(row, QLatin1String(ColValueType), record.getValueType(), isUpdate);
    // QSqlRecord::setValue() ignores a name the row does not have, so a misspelled column is
    // dropped without an error.
    row.setValue(QLatin1String(ColValue), record.getValue());
}

void EventValueModel::setComponentData(const QSqlRecord &row, EventValue &record) const
{
    // toInt() gives 0 for NULL and for text that is not a number: "12" reads as 12, "abc" as 0.
    record.setEventId(row.value(QLatin1String(ColEventId)).toInt());
    record.setUnit(row.value(QLatin1String(ColUnit)).toInt());
    record.setValueType(row.value(QLatin1String(ColValueType)).toInt());
    record.setValue(textValue(row, QLatin1String(ColValue)));
}

} // namespace Velk::LoggingDatabase
