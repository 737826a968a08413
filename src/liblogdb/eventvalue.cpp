/*
 * Implements the record for one value of an event: a new record starts with zeros in its numbers,
 * and equality covers the base part as well as the four fields.
 */
#include "liblogdb/eventvalue.h"

namespace Velk::LoggingDatabase {

const char EventValue::ComponentName[] = "event_value";

EventValue::EventValue(int id)
    : AbstractDbTable(id), m_eventId(0), m_unit(0), m_valueType(0), m_value(QLatin1String(""))
{ }

EventValue::~EventValue() = default;

QString EventValue::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes EventValue::type() const
{
    return ComponentEventValue;
}

bool operator==(const EventValue &left, const EventValue &right)
{
    // The text is compared last, so the string comparison is reached only when everything before
    // it matches; it is case-sensitive.
    return left.isSame(right) && left.getEventId() == right.getEventId()
           && left.getUnit() == right.getUnit() && left.getValueType() == right.getValueType()
           && left.getValue() == right.getValue();
}

bool operator!=(const EventValue &left, const EventValue &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
