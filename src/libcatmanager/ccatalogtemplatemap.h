#pragma once

#include "libcatmanager/libcatmanager_export.h"

#include <QString>

namespace Tavrin::CATManagement {

// One pairing of a catalog with a template; read-only once made.
class LIBCATMANAGER_EXPORT CCatalogTemplateMap
{
public:
    CCatalogTemplateMap(const QString &id, const QString &catalogId, const QString &templateId,
                        bool isDefault);

    QString id() const { return m_id; }
    QString catalogId() const { return m_catalogId; }
    QString templateId() const { return m_templateId; }
    // The template is the catalog's default template.
    bool isDefault() const { return m_isDefault; }

private:
    QString m_id;
    QString m_catalogId;
    QString m_templateId;
    bool m_isDefault;
};

} // namespace Tavrin::CATManagement
