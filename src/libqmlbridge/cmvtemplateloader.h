#pragma once

#include "libqmlbridge/libqmlbridge_export.h"

#include "libcatmanager/ctemplateloader.h"

namespace Tavrin::QmlWrapper {

// A template loader QML creates without arguments: it loads through the core application's
// template manager, which must exist. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVTemplateLoader : public Tavrin::CATManagement::CTemplateLoader
{
    Q_OBJECT

public:
    explicit CMVTemplateLoader(QObject *parent = nullptr);
    ~CMVTemplateLoader() override;
};

} // namespace Tavrin::QmlWrapper
