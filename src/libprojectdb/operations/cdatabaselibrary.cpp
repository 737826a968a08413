/*
 * Brings the parts of the database layer up in a fixed order and takes them down in reverse, with
 * the access manager last in and first out. A flag makes repeated calls of either kind harmless
 * no-ops. The host application's name and version are kept apart from this cycle, under a lock of
 * their own.
 */
#include "libprojectdb/operations/cdatabaselibrary.h"

#include "libprojectdb/core/cdomainobjectpreloader.h"
#include "libprojectdb/operations/cdbmetatyperegistration.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/project/cprojecttokenizer.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/schema/databaseconstants.h"

#include <QMutex>

namespace Tavrin::Database {

namespace {

bool libraryInitialized = false;
CProjectDBAccessManager *libraryAccessManager = nullptr;

struct HostApplication
{
    QMutex mutex;
    QString name;
    QString version;
};

HostApplication &hostApplication()
{
    // Built on first use, so the host values can be set before initialize, and they survive
    // finalize.
    static HostApplication host;
    return host;
}

} // namespace

void CDatabaseLibrary::initialize()
{
    if (libraryInitialized)
        return;
    libraryInitialized = true;
    CProjectTokenizer::initialize();
    // Has no counterpart in finalize: the type registration runs once per process and stays.
    CDBMetaTypeRegistration::initialize();
    CTableDescriptors::initialize();
    CDomainObjectPreloader::initialize();
    libraryAccessManager = new CProjectDBAccessManager;
}

void CDatabaseLibrary::finalize()
{
    if (!libraryInitialized)
        return;
    delete libraryAccessManager;
    libraryAccessManager = nullptr;
    CDomainObjectPreloader::finalize();
    CTableDescriptors::finalize();
    CProjectTokenizer::finalize();
    libraryInitialized = false;
}

bool CDatabaseLibrary::isInitialized()
{
    return libraryInitialized;
}

CProjectDBAccessManager *CDatabaseLibrary::dbAccessManager()
{
    return libraryAccessManager;
}

IDomainNotificationManager *CDatabaseLibrary::notificationManager()
{
    // The manager is a member reached through the access manager, so the pointer must not be kept
    // past finalize.
    return libraryAccessManager ? &libraryAccessManager->notificationManager() : nullptr;
}

QString CDatabaseLibrary::hostApplicationName()
{
    QMutexLocker lock(&hostApplication().mutex);
    // The returned copy is made before the lock is released.
    return hostApplication().name;
}

void CDatabaseLibrary::setHostApplicationName(const QString &name)
{
    QMutexLocker lock(&hostApplication().mutex);
    hostApplication().name = name;
}

QString CDatabaseLibrary::hostApplicationVersion()
{
    QMutexLocker lock(&hostApplication().mutex);
    return hostApplication().version;
}

void CDatabaseLibrary::setHostApplicationVersion(const QString &version)
{
    QMutexLocker lock(&hostApplication().mutex);
    hostApplication().version = version;
}

QString CDatabaseLibrary::getCodeDatabaseVersion()
{
    return CODE_DATABASE_VERSION;
}

} // namespace Tavrin::Database
