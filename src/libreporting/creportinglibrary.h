#pragma once

#include "libreporting/libreporting_export.h"

namespace Tavrin::Reporting {

class ICatalogTemplateProvider;

// Process-wide state of the report library. The provider is set on the GUI thread before any
// report runs and cleared before it is deleted; report threads only read it.
class LIBREPORTING_EXPORT CReportingLibrary
{
public:
    CReportingLibrary() = delete;

    // Registers the types that cross threads in a report run; any number of calls.
    static void initialize();
    static void finalize();

    // A null provider clears it; the library never owns it.
    static void setCatalogTemplateProvider(ICatalogTemplateProvider *provider);
    static ICatalogTemplateProvider *catalogTemplateProvider();
};

} // namespace Tavrin::Reporting
