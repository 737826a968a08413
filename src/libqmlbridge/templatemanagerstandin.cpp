#include "libqmlbridge/templatemanagerstandin.h"

#include "libapplogic/coreapplication.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "liblogging/clogger.h"

#include <QThreadPool>

namespace Tavrin::QmlWrapper {

namespace {

CATManagement::CTemplateManager &standIn()
{
    static QThreadPool pool;
    static const CATManagement::CCatalogTemplateRegistry registry;
    static CATManagement::CTemplateManager manager(pool, registry, QString());
    return manager;
}

} // namespace

CATManagement::CTemplateManager &coreTemplateManager(const char *loaderName)
{
    if (AppLogic::CoreApplication *core = AppLogic::CoreApplication::instance()) {
        if (CATManagement::CTemplateManager *manager = core->templateManager())
            return *manager;
    }
    Logging::CLogger::logMessage(
            Logging::CLogger::Error, QStringLiteral("QmlWrapper"),
            QStringLiteral("%1 made without the core application: no template can be loaded")
                    .arg(QLatin1String(loaderName)));
    return standIn();
}

} // namespace Tavrin::QmlWrapper
