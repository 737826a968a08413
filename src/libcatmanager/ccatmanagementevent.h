/*
 * Carries one outcome, together with the id it belongs to, inside a Qt event. The event type tells
 * a receiver which of the three subclasses it has, and so which payload it may cast to and read.
 * Loaded objects travel as shared pointers, because Qt deletes a posted event after delivery.
 */
#pragma once

#include "libcatmanager/catmanagementerror.h"
#include "libcatmanager/libcatmanager_export.h"
#include "libsharedbase/types/guid.h"

#include <QEvent>
#include <QSharedPointer>

namespace Tavrin::Catalogs {
class Catalog;
}
namespace Tavrin::Templates {
class CCatalogTemplate;
}

namespace Tavrin::CATManagement {

// Results of the template manager's pool reads, posted to the manager's thread.
class LIBCATMANAGER_EXPORT CCATManagementEvent : public QEvent
{
public:
    // Custom types must lie between QEvent::User (1000) and QEvent::MaxUser (65535), and must
    // differ from other custom types that reach the same receiver.
    enum EventType {
        ErrorEventType = 4030,
        TemplateReadyEventType = 4031,
        CatalogReadyEventType = 4032
    };

    CCATManagementEvent(EventType type, const Base::GUID &uniqueId);
    Base::GUID uniqueId() const { return m_uniqueId; }

private:
    Base::GUID m_uniqueId;
};

class LIBCATMANAGER_EXPORT CErrorEvent : public CCATManagementEvent
{
public:
    CErrorEvent(const Base::GUID &uniqueId, Error error);
    Error error() const { return m_error; }

private:
    Error m_error;
};

class LIBCATMANAGER_EXPORT CTemplateReadyEvent : public CCATManagementEvent
{
public:
    CTemplateReadyEvent(const Base::GUID &uniqueId,
                        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate);
    // A receiver that keeps this pointer keeps the template alive beyond the event.
    QSharedPointer<Templates::CCatalogTemplate> catalogTemplate() const { return m_template; }

private:
    QSharedPointer<Templates::CCatalogTemplate> m_template;
};

class LIBCATMANAGER_EXPORT CCatalogReadyEvent : public CCATManagementEvent
{
public:
    CCatalogReadyEvent(const Base::GUID &uniqueId,
                       const QSharedPointer<Catalogs::Catalog> &catalog);
    QSharedPointer<Catalogs::Catalog> catalog() const { return m_catalog; }

private:
    QSharedPointer<Catalogs::Catalog> m_catalog;
};

} // namespace Tavrin::CATManagement
