/*
 * Implements a record that ties a response text to a message id, including its identity and its
 * comparison by value.
 */
#include "liblogdb/userresponse.h"

namespace Velk::LoggingDatabase {

const char UserResponse::ComponentName[] = "user_response";

// The message id starts at 0 until setMessageId() is called.
UserResponse::UserResponse(int id)
    : AbstractDbTable(id), m_messageId(0), m_response(QLatin1String(""))
{ }

UserResponse::~UserResponse() = default;

QString UserResponse::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes UserResponse::type() const
{
    return ComponentUserResponse;
}

// Both own fields must match in addition to the base class's isSame(); the text comparison is
// case-sensitive.
bool operator==(const UserResponse &left, const UserResponse &right)
{
    return left.isSame(right) && left.getMessageId() == right.getMessageId()
           && left.getResponse() == right.getResponse();
}

bool operator!=(const UserResponse &left, const UserResponse &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
