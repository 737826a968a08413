#include "libcatmanager/ctemplatemanager.h"
#include "libcatmanager/ccatmanagementevent.h"
#include "libcatmanager/ctemplatemanagerprivate.h"

#include "libtemplates/ccatalogtemplate.h"

namespace Tavrin::CATManagement {

CTemplateManager::CTemplateManager(QThreadPool &threadPool,
                                   const CCatalogTemplateRegistry &registry,
                                   const QString &templateDirectory, QObject *parent)
    : QObject(parent),
      d_ptr(new CTemplateManagerPrivate(*this, threadPool, registry, templateDirectory))
{
    qRegisterMetaType<Error>("Tavrin::CATManagement::Error");
    qRegisterMetaType<Error>("Error");
    qRegisterMetaType<QString>("Tavrin::Base::GUID");
    qRegisterMetaType<QSharedPointer<Templates::CCatalogTemplate>>(
            "QSharedPointer<Tavrin::Templates::CCatalogTemplate>");
}

CTemplateManager::~CTemplateManager()
{
    delete d_ptr;
}

void CTemplateManager::loadTemplate(const Base::GUID &uniqueId)
{
    d_ptr->loadItemAsync(uniqueId);
}

QSharedPointer<Templates::CCatalogTemplate> CTemplateManager::loadTemplateSync(
        const Base::GUID &uniqueId)
{
    return d_ptr->loadItemSync(uniqueId);
}

QSharedPointer<Templates::CCatalogTemplate> CTemplateManager::getTemplateFromCache(
        const Base::GUID &uniqueId)
{
    return d_ptr->cachedItem(uniqueId);
}

Base::CErrorCode CTemplateManager::createErrorCode(Error error)
{
    return Base::CErrorCode(0x40100u | unsigned(error));
}

void CTemplateManager::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case CCATManagementEvent::ErrorEventType: {
        auto *errorEvent = static_cast<CErrorEvent *>(event);
        event->accept();
        emit templateLoadErrorOccurred(errorEvent->uniqueId(), errorEvent->error());
        break;
    }
    case CCATManagementEvent::TemplateReadyEventType: {
        auto *readyEvent = static_cast<CTemplateReadyEvent *>(event);
        event->accept();
        emit templateReady(readyEvent->uniqueId(), readyEvent->catalogTemplate());
        break;
    }
    default:
        break;
    }
}

} // namespace Tavrin::CATManagement
