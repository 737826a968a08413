#include "libcatmanager/ctemplatemanagerprivate.h"
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ccatmanagementevent.h"
#include "libcatmanager/ctemplatedescriptor.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libcatmanager/ctemplatereaderrunnable.h"
#include "libcatmanager/plainfilename.h"

#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/ctemplatereader.h"

#include <QCoreApplication>

namespace Tavrin::CATManagement {

CTemplateManagerPrivate::CTemplateManagerPrivate(CTemplateManager &manager, QThreadPool &threadPool,
                                                 const CCatalogTemplateRegistry &registry,
                                                 const QString &templateDirectory)
    : CAbstractManagerPrivate(threadPool, templateDirectory),
      m_registry(registry),
      m_manager(&manager)
{ }

CTemplateManagerPrivate::~CTemplateManagerPrivate()
{
    waitForRunningRead();
}

QString CTemplateManagerPrivate::findFileNameById(const QString &id) const
{
    const CTemplateDescriptor *descriptor = m_registry.templateByUniqueId(id);
    if (!descriptor)
        return QString();
    const QString fileName = descriptor->fileName();
    if (!isPlainFileName(fileName)) {
        const QVariant values[] = {id, fileName};
        Logging::CLogger::logMessage(Logging::CLogger::Warning,
                                     QStringLiteral("CATManagementLibrary"),
                                     QStringLiteral("Template key refused, not a file name in the "
                                                    "template folder:"),
                                     values, 2);
        return QString();
    }
    return fileName;
}

CFileReaderRunnable<Templates::CCatalogTemplate> *CTemplateManagerPrivate::createRunnable(
        const QString &path)
{
    return new CTemplateReaderRunnable(*this, path);
}

void CTemplateManagerPrivate::notifyErrorOccurred(const QString &id, Error error)
{
    QCoreApplication::postEvent(m_manager, new CErrorEvent(id, error));
}

void CTemplateManagerPrivate::notifyItemReady(
        const QString &id, const QSharedPointer<Templates::CCatalogTemplate> &item)
{
    QCoreApplication::postEvent(m_manager, new CTemplateReadyEvent(id, item));
}

QSharedPointer<Templates::CCatalogTemplate> CTemplateManagerPrivate::loadItemSync(const QString &id)
{
    if (QSharedPointer<Templates::CCatalogTemplate> cached = cachedItem(id))
        return cached;
    const QString fileName = findFileNameById(id);
    if (fileName.isEmpty())
        return {};
    // Read in the calling thread without the lock; a read running on the pool may overlap.
    // The manager's own directory, as for the pool reads, so both paths read the same file.
    Templates::CCatalogTemplate *read = nullptr;
    if (!Templates::CTemplateReader::readFile(m_itemDirectory + fileName, 0, read))
        return {};
    return cacheItem(id, QSharedPointer<Templates::CCatalogTemplate>(read));
}

} // namespace Tavrin::CATManagement
