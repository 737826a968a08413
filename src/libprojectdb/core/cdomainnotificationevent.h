#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QEvent>

#include <memory>

namespace Tavrin::Database {

class CDomainNotification;

// Carries its own copy of a notification to a listener's thread.
class LIBPROJECTDB_EXPORT CDomainNotificationEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(3020);

    explicit CDomainNotificationEvent(const CDomainNotification &notification);
    ~CDomainNotificationEvent() override;

    // Owned by the event; null when the notification could not be copied.
    const CDomainNotification *notification() const;

private:
    std::unique_ptr<const CDomainNotification> m_notification;
};

} // namespace Tavrin::Database
