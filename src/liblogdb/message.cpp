/*
 * Gives a new message its starting values, zeros and texts that are empty rather than null, and
 * compares messages by value. The component name and type identify the record kind, and
 * MessageModel returns the same two.
 */
#include "liblogdb/message.h"

namespace Velk::LoggingDatabase {

const char Message::ComponentName[] = "message";

Message::Message(int id)
    : AbstractDbTable(id),
      m_eventId(0),
      m_category(0),
      m_level(0),
      m_code(0),
      m_exported(0),
      m_title(QLatin1String("")),
      m_body(QLatin1String(""))
{ }

Message::~Message() = default;

QString Message::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Message::type() const
{
    return ComponentMessage;
}

bool operator==(const Message &left, const Message &right)
{
    // All fields count, so two messages that differ only in the exported value are unequal.
    return left.isSame(right) && left.getEventId() == right.getEventId()
           && left.getCategory() == right.getCategory() && left.getLevel() == right.getLevel()
           && left.getCode() == right.getCode() && left.getExported() == right.getExported()
           && left.getTitle() == right.getTitle() && left.getBody() == right.getBody();
}

bool operator!=(const Message &left, const Message &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
