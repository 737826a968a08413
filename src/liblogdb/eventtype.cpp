#include "liblogdb/eventtype.h"

namespace Velk::LoggingDatabase {

const char EventType::ComponentName[] = "event_type";

EventType::EventType(int id)
    : AbstractDbTable(id), m_type(0), m_name(QLatin1String("")), m_description(QLatin1String(""))
{ }

EventType::~EventType() = default;

QString EventType::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes EventType::type() const
{
    return ComponentEventType;
}

bool operator==(const EventType &left, const EventType &right)
{
    return left.isSame(right) && left.getType() == right.getType()
           && left.getName() == right.getName() && left.getDescription() == right.getDescription();
}

bool operator!=(const EventType &left, const EventType &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
