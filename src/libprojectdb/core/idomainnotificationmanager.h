/*
 * Subscribers are taken by reference, with no transfer of ownership; each should be unregistered
 * before it is destroyed.
 */
#pragma once

namespace Tavrin::Database {

class IDomainNotificationSubscriber;

class IDomainNotificationManager
{
public:
    virtual void registerSubscriber(IDomainNotificationSubscriber &subscriber) = 0;
    virtual void unregisterSubscriber(IDomainNotificationSubscriber &subscriber) = 0;
    virtual ~IDomainNotificationManager() = default;
};

} // namespace Tavrin::Database
