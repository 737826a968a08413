/*
 * Implements the Event record: its component name, its kind and a comparison by value.
 */
#include "liblogdb/event.h"

namespace Velk::LoggingDatabase {

const char Event::ComponentName[] = "event";

// The time stamp is not set to the current time; it stays invalid until setTimeStamp() is called.
Event::Event(int id) : AbstractDbTable(id), m_eventType(0), m_deviceId(0) { }

Event::~Event() = default;

QString Event::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Event::type() const
{
    return ComponentEvent;
}

bool operator==(const Event &left, const Event &right)
{
    return left.isSame(right) && left.getEventType() == right.getEventType()
           && left.getDeviceId() == right.getDeviceId()
           && left.getTimeStamp() == right.getTimeStamp();
}

bool operator!=(const Event &left, const Event &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
