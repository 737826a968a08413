#pragma once

#include "libreporting/libreporting_export.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Templates {
class CCatalogTemplate;
} // namespace Tavrin::Templates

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

    // A template loaded synchronously: through the installed provider (which loads through the
    // application's template manager), or the manager itself when none is installed. Null when
    // the id is empty or the template cannot be loaded.
    static QSharedPointer<Templates::CCatalogTemplate> templateSync(const QString &templateId);
};

} // namespace Tavrin::Reporting
