/*
 * Folds three status values of the base loader into one flag. Each status signal leads to
 * updateReady, which evaluates all three afresh, so their order of arrival does not matter.
 */
#include "libqmlbridge/cmvcatalogandtemplateloader.h"

#include "libqmlbridge/templatemanagerstandin.h"

namespace Tavrin::QmlWrapper {

CMVCatalogAndTemplateLoader::CMVCatalogAndTemplateLoader(QObject *parent)
    : CCatalogAndTemplateLoader(coreTemplateManager("CatalogAndTemplateLoader"), parent)
{
    connect(this, &CCatalogAndTemplateLoader::templateStatusChanged, this,
            &CMVCatalogAndTemplateLoader::updateReady);
    connect(this, &CCatalogAndTemplateLoader::catalogStatusChanged, this,
            &CMVCatalogAndTemplateLoader::updateReady);
    connect(this, &CCatalogAndTemplateLoader::catalogProfileStatusChanged, this,
            &CMVCatalogAndTemplateLoader::updateReady);
}

CMVCatalogAndTemplateLoader::~CMVCatalogAndTemplateLoader() = default;

void CMVCatalogAndTemplateLoader::updateReady()
{
    const bool ready = templateStatus() == TemplateStatusReady
                       && catalogStatus() == CatalogStatusReady
                       && catalogProfileStatus() == CatalogProfileStatusValid;
    // Status changes that leave the combined result as it was, such as the template becoming ready
    // before the catalog, emit nothing.
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyChanged();
}

} // namespace Tavrin::QmlWrapper
