#include "libreporting/creportinglibrary.h"

#include "libreporting/creportingmetatyperegistration.h"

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

} // namespace Tavrin::Reporting
