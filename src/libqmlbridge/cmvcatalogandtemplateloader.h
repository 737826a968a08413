#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libcatmanager/ccatalogandtemplateloader.h"

namespace Tavrin::QmlWrapper {

// A catalog-and-template loader QML creates without arguments (through the core application's
// template manager, which must exist), with one readiness flag: template and catalog loaded and
// the template's catalog profile valid for the catalog. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVCatalogAndTemplateLoader
    : public Tavrin::CATManagement::CCatalogAndTemplateLoader
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit CMVCatalogAndTemplateLoader(QObject *parent = nullptr);
    ~CMVCatalogAndTemplateLoader() override;

    bool ready() const { return m_ready; }

signals:
    void readyChanged();

private:
    void updateReady();

    bool m_ready = false;
};

} // namespace Tavrin::QmlWrapper
