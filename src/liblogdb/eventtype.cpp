/*
 * Supplies the identity of an event type record, its component name and type; the data and the
 * comparison behind operator== come from LookupRecord.
 */
#include "liblogdb/eventtype.h"

namespace Velk::LoggingDatabase {

const char EventType::ComponentName[] = "event_type";

EventType::EventType(int id) : LookupRecord(id) { }

EventType::~EventType() = default;

QString EventType::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes EventType::type() const
{
    return ComponentEventType;
}

bool operator!=(const EventType &left, const EventType &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
