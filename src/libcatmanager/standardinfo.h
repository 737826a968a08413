#pragma once

#include "libcatmanager/libcatmanager_export.h"

#include <QString>

namespace Tavrin::CATManagement {

// One built-in coding standard: its key and the default catalog and template per object kind.
// An empty id means the standard sets no default for that kind.
struct LIBCATMANAGER_EXPORT StandardInfo
{
    bool isCustom = false;
    QString key;
    QString name;
    QString sectionCatalogId;
    QString sectionTemplateId;
    QString lateralCatalogId;
    QString lateralTemplateId;
    QString nodeCatalogId;
    QString nodeTemplateId;
};

} // namespace Tavrin::CATManagement
