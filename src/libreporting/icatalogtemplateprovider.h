#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::Templates {
class CCatalogTemplate;
} // namespace Tavrin::Templates

namespace Tavrin::Reporting {

// Finds the data template of an id for the report run. The provider is owned by the
// application and outlives every report run; it is never deleted through this interface.
class ICatalogTemplateProvider
{
public:
    // Waits until the template is loaded; never on the thread that owns the template manager.
    virtual QSharedPointer<Tavrin::Templates::CCatalogTemplate> getTemplate(
            const QString &templateId) = 0;
    // Loads on the calling thread when not cached; any thread.
    virtual QSharedPointer<Tavrin::Templates::CCatalogTemplate> getTemplateSync(
            const QString &templateId) = 0;

protected:
    ~ICatalogTemplateProvider() = default;
};

} // namespace Tavrin::Reporting

Q_DECLARE_INTERFACE(Tavrin::Reporting::ICatalogTemplateProvider,
                    "Tavrin::Reporting::ICatalogTemplateProvider")
