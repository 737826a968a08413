/*
 * Builds the events that carry results to the template manager: each subclass hands its own type
 * number and the id to the base, then stores its payload.
 */
#include "libcatmanager/ccatmanagementevent.h"

#include "libcatalog/catalog.h"
#include "libtemplates/ccatalogtemplate.h"

namespace Tavrin::CATManagement {

// The cast is needed because Qt's own enumeration does not name these numbers, though its user
// range includes them.
CCATManagementEvent::CCATManagementEvent(EventType type, const Base::GUID &uniqueId)
    : QEvent(QEvent::Type(type)), m_uniqueId(uniqueId)
{ }

CErrorEvent::CErrorEvent(const Base::GUID &uniqueId, Error error)
    : CCATManagementEvent(ErrorEventType, uniqueId), m_error(error)
{ }

CTemplateReadyEvent::CTemplateReadyEvent(
        const Base::GUID &uniqueId,
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
    : CCATManagementEvent(TemplateReadyEventType, uniqueId), m_template(catalogTemplate)
{ }

CCatalogReadyEvent::CCatalogReadyEvent(const Base::GUID &uniqueId,
                                       const QSharedPointer<Catalogs::Catalog> &catalog)
    : CCATManagementEvent(CatalogReadyEventType, uniqueId), m_catalog(catalog)
{ }

} // namespace Tavrin::CATManagement
