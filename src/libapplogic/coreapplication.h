#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QApplication>

class QThreadPool;

namespace Tavrin::CATManagement {
class CCatalogTemplateRegistry;
class CTemplateManager;
} // namespace Tavrin::CATManagement

namespace Tavrin::AppLogic {

// The one application object of the process; lives on the GUI thread. The registry and the
// template manager exist from init on and are only read afterwards, from any thread.
class LIBAPPLOGIC_EXPORT CoreApplication : public QApplication
{
    Q_OBJECT

public:
    CoreApplication(int &argc, char **argv);
    ~CoreApplication() override;

    static CoreApplication *instance();

    void init();
    void setUpCatalogTemplateRegistry();

    CATManagement::CCatalogTemplateRegistry *catalogTemplateRegistry() const;
    CATManagement::CTemplateManager *templateManager() const;

protected:
    QThreadPool *m_threadPool;
    CATManagement::CCatalogTemplateRegistry *m_catalogTemplateRegistry = nullptr;
    CATManagement::CTemplateManager *m_templateManager = nullptr;
};

} // namespace Tavrin::AppLogic
