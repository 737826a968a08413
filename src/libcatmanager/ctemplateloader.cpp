#include "libcatmanager/ctemplateloader.h"
#include "libcatmanager/ctemplatemanager.h"

#include "libtemplates/ccatalogtemplate.h"

namespace Tavrin::CATManagement {

CTemplateLoader::CTemplateLoader(CTemplateManager &manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
    connect(&manager, &CTemplateManager::templateReady, this, &CTemplateLoader::onTemplateReady);
    connect(&manager, &CTemplateManager::templateLoadErrorOccurred, this,
            &CTemplateLoader::onTemplateLoadErrorOccurred);
}

QString CTemplateLoader::templateId() const
{
    return m_templateId;
}

void CTemplateLoader::setTemplateId(const QString &templateId)
{
    if (templateId == m_templateId)
        return;
    m_templateId = templateId;
    emit templateIdChanged();
    m_awaitedId = templateId;
    if (templateId.isEmpty()) {
        m_template.reset();
        setTemplateStatus(TemplateStatusNone);
        return;
    }
    if (const auto cached = m_manager.getTemplateFromCache(templateId)) {
        onTemplateReady(templateId, cached);
        return;
    }
    setTemplateStatus(TemplateStatusLoading);
    m_manager.loadTemplate(templateId);
}

CTemplateLoader::TemplateStatus CTemplateLoader::templateStatus() const
{
    return m_status;
}

void CTemplateLoader::setTemplateStatus(TemplateStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit templateStatusChanged();
}

QSharedPointer<Templates::CCatalogTemplate> CTemplateLoader::catalogTemplate() const
{
    return m_template;
}

void CTemplateLoader::onTemplateReady(
        const Base::GUID &uniqueId,
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    if (m_awaitedId.isEmpty() || uniqueId != m_awaitedId)
        return;
    m_awaitedId.clear();
    // Ready to ready with another template is still news: followers read the template when
    // the status signal comes.
    const bool replaced = m_status == TemplateStatusReady && m_template != catalogTemplate;
    m_template = catalogTemplate;
    if (replaced)
        emit templateStatusChanged();
    else
        setTemplateStatus(TemplateStatusReady);
}

void CTemplateLoader::onTemplateLoadErrorOccurred(const Base::GUID &uniqueId, Error)
{
    if (m_awaitedId.isEmpty() || uniqueId != m_awaitedId)
        return;
    m_awaitedId.clear();
    m_template.reset();
    setTemplateStatus(TemplateStatusError);
}

} // namespace Tavrin::CATManagement
