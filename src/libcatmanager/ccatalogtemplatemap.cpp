/*
 * Stores one pairing as given, without checking that its ids exist or that a catalog has a single
 * default.
 */
#include "libcatmanager/ccatalogtemplatemap.h"

namespace Tavrin::CATManagement {

CCatalogTemplateMap::CCatalogTemplateMap(const QString &id, const QString &catalogId,
                                         const QString &templateId, bool isDefault)
    : m_id(id), m_catalogId(catalogId), m_templateId(templateId), m_isDefault(isDefault)
{ }

} // namespace Tavrin::CATManagement
