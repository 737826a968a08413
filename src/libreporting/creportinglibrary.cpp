/*
 * Holds the pointer to the installed catalog template provider and loads templates for report code
 * by id. The pointer is atomic because the GUI thread sets it while report threads read it through
 * templateSync(). A load tries the provider first and turns to the application's template manager
 * only when no provider is installed.
 */
#include "libreporting/creportinglibrary.h"

#include "libapplogic/coreapplication.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libreporting/creportingmetatyperegistration.h"
#include "libreporting/icatalogtemplateprovider.h"
#include "libtemplates/ccatalogtemplate.h"

#include <atomic>

namespace Tavrin::Reporting {

namespace {

std::atomic<ICatalogTemplateProvider *> templateProvider{nullptr};

} // namespace

void CReportingLibrary::initialize()
{
    CReportingMetaTypeRegistration::initialize();
}

void CReportingLibrary::finalize() { }

void CReportingLibrary::setCatalogTemplateProvider(ICatalogTemplateProvider *provider)
{
    templateProvider.store(provider);
}

ICatalogTemplateProvider *CReportingLibrary::catalogTemplateProvider()
{
    return templateProvider.load();
}

QSharedPointer<Templates::CCatalogTemplate> CReportingLibrary::templateSync(
        const QString &templateId)
{
    if (templateId.isEmpty())
        return {};
    // One read into a local keeps the check and the call on the same pointer, even if the provider
    // is changed in between. Its answer is final: a null template from it does not lead on to the
    // manager.
    if (ICatalogTemplateProvider *provider = catalogTemplateProvider())
        return provider->getTemplateSync(templateId);
    AppLogic::CoreApplication *core = AppLogic::CoreApplication::instance();
    if (core && core->templateManager())
        return core->templateManager()->loadTemplateSync(templateId);
    return {};
}

} // namespace Tavrin::Reporting
