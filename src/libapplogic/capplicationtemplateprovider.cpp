#include "libapplogic/capplicationtemplateprovider.h"

#include "libcatmanager/ctemplatemanager.h"
#include "libtemplates/ccatalogtemplate.h"

#include <QThread>

namespace Tavrin::AppLogic {

CApplicationTemplateProvider::CApplicationTemplateProvider(
        CATManagement::CTemplateManager &templateManager, QObject *parent)
    : QObject(parent), m_templateManager(templateManager)
{
    connect(&m_templateManager, &CATManagement::CTemplateManager::templateReady, this,
            &CApplicationTemplateProvider::onTemplateReady, Qt::DirectConnection);
    connect(&m_templateManager, &CATManagement::CTemplateManager::templateLoadErrorOccurred, this,
            &CApplicationTemplateProvider::onTemplateLoadErrorOccurred, Qt::DirectConnection);
}

CApplicationTemplateProvider::~CApplicationTemplateProvider() = default;

QSharedPointer<Templates::CCatalogTemplate> CApplicationTemplateProvider::getTemplate(
        const QString &templateId)
{
    if (auto cached = m_templateManager.getTemplateFromCache(templateId))
        return cached;
    // The manager answers through its own thread's event loop, which a wait there would block.
    if (QThread::currentThread() == m_templateManager.thread())
        return getTemplateSync(templateId);

    QMutexLocker request(&m_requestMutex);
    QMutexLocker locker(&m_mutex);
    m_awaitedTemplateId = templateId;
    m_waiting = true;
    m_answered = false;
    m_templateManager.loadTemplate(templateId);
    while (!m_answered)
        m_condition.wait(&m_mutex);
    m_waiting = false;
    QSharedPointer<Templates::CCatalogTemplate> result;
    result.swap(m_deliveredTemplate);
    return result;
}

QSharedPointer<Templates::CCatalogTemplate> CApplicationTemplateProvider::getTemplateSync(
        const QString &templateId)
{
    if (auto cached = m_templateManager.getTemplateFromCache(templateId))
        return cached;
    m_templateManager.loadTemplateSync(templateId);
    return m_templateManager.getTemplateFromCache(templateId);
}

void CApplicationTemplateProvider::onTemplateReady(
        const Base::GUID &templateId,
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    QMutexLocker locker(&m_mutex);
    if (!m_waiting || m_answered || templateId != m_awaitedTemplateId)
        return;
    m_awaitedTemplateId.clear();
    m_deliveredTemplate = catalogTemplate;
    m_answered = true;
    m_condition.wakeOne();
}

void CApplicationTemplateProvider::onTemplateLoadErrorOccurred(const Base::GUID &templateId,
                                                               CATManagement::Error)
{
    QMutexLocker locker(&m_mutex);
    if (!m_waiting || m_answered || templateId != m_awaitedTemplateId)
        return;
    m_awaitedTemplateId.clear();
    m_deliveredTemplate.reset();
    m_answered = true;
    m_condition.wakeOne();
}

} // namespace Tavrin::AppLogic
