#pragma once

namespace Tavrin::Database {

class CDomainNotification;

// Hears every notification of a manager, synchronously on the reporting thread. The
// notification is lent for the call only.
class IDomainNotificationSubscriber
{
public:
    virtual void notify(const CDomainNotification &notification) = 0;
    virtual ~IDomainNotificationSubscriber() = default;
};

} // namespace Tavrin::Database
