#include "libapplogic/coreapplication.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatregistryreader.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/project/projectprototypecreator.h"

#include <QThreadPool>

namespace Tavrin::AppLogic {

CoreApplication::CoreApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_threadPool(new QThreadPool)
{
    m_threadPool->setMaxThreadCount(4);
    Database::CDatabaseLibrary::initialize();
}

CoreApplication::~CoreApplication()
{
    // Runs what is still queued and unloads every loaded project.
    Database::CDatabaseLibrary::finalize();
    // The manager waits for its running read, so it goes before the registry and the pool.
    delete m_templateManager;
    delete m_catalogTemplateRegistry;
    delete m_threadPool;
}

CoreApplication *CoreApplication::instance()
{
    return qobject_cast<CoreApplication *>(QCoreApplication::instance());
}

void CoreApplication::init()
{
    setUpCatalogTemplateRegistry();
    // Its result does not matter here: a creation rebuilds a missing prototype itself.
    Database::ProjectPrototypeCreator::create();
}

void CoreApplication::setUpCatalogTemplateRegistry()
{
    // A second set-up replaces the first; the old manager waits for its running read.
    delete m_templateManager;
    delete m_catalogTemplateRegistry;
    const QString path = CApplicationDirectories::readonlyConfigDirectory()
                         + QStringLiteral("CatalogTemplateRegistry.xml");
    // The reader always yields a registry: an empty one when the file cannot be read.
    CATManagement::CCATRegistryReader().readRegistryFile(path, m_catalogTemplateRegistry);
    m_templateManager =
            new CATManagement::CTemplateManager(*m_threadPool, *m_catalogTemplateRegistry,
                                                CApplicationDirectories::templateDirectory());
    Catalogs::CatalogConfigData::setCatalogFileNameProvider(m_catalogTemplateRegistry);
    Catalogs::CatalogConfigData::setCatalogFolderPath(CApplicationDirectories::catalogDirectory());
}

CATManagement::CCatalogTemplateRegistry *CoreApplication::catalogTemplateRegistry() const
{
    return m_catalogTemplateRegistry;
}

CATManagement::CTemplateManager *CoreApplication::templateManager() const
{
    return m_templateManager;
}

} // namespace Tavrin::AppLogic
