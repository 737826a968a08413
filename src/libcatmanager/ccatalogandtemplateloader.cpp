/*
 * Turns a template id into a loaded template and then into a profile set on the chosen catalog.
 * setTemplateId takes the template from the manager's cache or asks the manager to load it; both
 * ways end in onTemplateReady, which stores the template and its profile id and calls
 * evaluateCatalogProfileStatus. The pending id links a request to its answer, so that answers to
 * superseded requests are dropped.
 */
#include "libcatmanager/ccatalogandtemplateloader.h"
#include "libcatmanager/ctemplatemanager.h"

#include "libcatalog/catalog.h"
#include "libcatalog/catalogmanager.h"
#include "libtemplates/ccatalogtemplate.h"

namespace Tavrin::CATManagement {

CCatalogAndTemplateLoader::CCatalogAndTemplateLoader(CTemplateManager &templateManager,
                                                     QObject *parent)
    : QObject(parent), m_templateManager(templateManager)
{
    connect(&templateManager, &CTemplateManager::templateReady, this,
            &CCatalogAndTemplateLoader::onTemplateReady);
    connect(&templateManager, &CTemplateManager::templateLoadErrorOccurred, this,
            &CCatalogAndTemplateLoader::onTemplateLoadErrorOccurred);
}

CCatalogAndTemplateLoader::~CCatalogAndTemplateLoader() = default;

void CCatalogAndTemplateLoader::setTemplateId(const QString &templateId)
{
    if (templateId == m_templateId)
        return;
    m_templateId = templateId;
    emit templateIdChanged();
    // Must be set before the cache lookup, because onTemplateReady ignores a template whose id is
    // not the pending one.
    m_pendingTemplateId = templateId;
    // The pending id is now empty too, so a late answer to the previous request is ignored.
    if (templateId.isEmpty()) {
        m_template.reset();
        setTemplateStatus(TemplateStatusNone);
        return;
    }
    // A cached template takes the same path as a loaded one, but without passing through the
    // loading status.
    if (const auto cached = m_templateManager.getTemplateFromCache(templateId)) {
        onTemplateReady(templateId, cached);
        return;
    }
    // Set before the request, so that an answer signalled from within loadTemplate is not
    // overwritten by the loading status.
    setTemplateStatus(TemplateStatusLoading);
    m_templateManager.loadTemplate(templateId);
}

void CCatalogAndTemplateLoader::setCatalogId(const QString &catalogId)
{
    if (catalogId == m_catalogId)
        return;
    // Only the id is stored here; the catalog itself is fetched when evaluateCatalogProfileStatus
    // next runs.
    m_catalogId = catalogId;
    emit catalogIdChanged();
}

void CCatalogAndTemplateLoader::setTemplateStatus(TemplateStatus status)
{
    if (status == m_templateStatus)
        return;
    m_templateStatus = status;
    emit templateStatusChanged();
}

void CCatalogAndTemplateLoader::setCatalogStatus(CatalogStatus status)
{
    if (status == m_catalogStatus)
        return;
    m_catalogStatus = status;
    emit catalogStatusChanged();
}

void CCatalogAndTemplateLoader::setCatalogProfileStatus(CatalogProfileStatus status)
{
    if (status == m_catalogProfileStatus)
        return;
    m_catalogProfileStatus = status;
    emit catalogProfileStatusChanged();
}

void CCatalogAndTemplateLoader::evaluateCatalogProfileStatus()
{
    // Without a profile to apply, the catalog is not fetched and the catalog status keeps its last
    // value.
    if (m_catalogProfileId.isEmpty()) {
        setCatalogProfileStatus(CatalogProfileStatusNone);
        return;
    }
    setCatalogStatus(CatalogStatusLoading);
    const Catalogs::CatalogSptr catalog =
            Catalogs::CatalogManager::instance()->getCatalog(m_catalogId);
    // A catalog that did not load, or that lacks the template's profile, has no profile to
    // apply; the catalog keeps the one it has.
    const bool loaded = catalog && catalog->IsValid();
    const bool fits = loaded && catalog->hasProfile(m_catalogProfileId);
    if (fits)
        catalog->setProfile(m_catalogProfileId);
    // A missing or invalid catalog ends as Error and Invalid, a loaded one without the profile as
    // Ready and Invalid. Followers of the catalog status signal still read the previous profile
    // status, since that is set afterwards.
    setCatalogStatus(loaded ? CatalogStatusReady : CatalogStatusError);
    setCatalogProfileStatus(fits ? CatalogProfileStatusValid : CatalogProfileStatusInvalid);
}

void CCatalogAndTemplateLoader::onTemplateReady(
        const Base::GUID &templateId,
        const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    // If A is requested and then B, the pending id is B and A's late result stops here. Results
    // for ids this loader did not ask for stop here as well.
    if (m_pendingTemplateId.isEmpty() || templateId != m_pendingTemplateId)
        return;
    m_pendingTemplateId.clear();
    // Ready to ready with another template is still news: followers read the template when
    // the status signal comes.
    const bool replaced = m_templateStatus == TemplateStatusReady && m_template != catalogTemplate;
    m_template = catalogTemplate;
    m_catalogProfileId = catalogTemplate ? catalogTemplate->catalogProfileRef() : QString();
    // setTemplateStatus stays silent when the status is unchanged, so a swap from one ready
    // template to another, as after a cache hit, has to emit the signal itself.
    if (replaced)
        emit templateStatusChanged();
    else
        setTemplateStatus(TemplateStatusReady);
    evaluateCatalogProfileStatus();
}

void CCatalogAndTemplateLoader::onTemplateLoadErrorOccurred(const Base::GUID &templateId, Error)
{
    if (m_pendingTemplateId.isEmpty() || templateId != m_pendingTemplateId)
        return;
    m_pendingTemplateId.clear();
    m_template.reset();
    // With the profile id cleared, the evaluation below ends in CatalogProfileStatusNone and
    // leaves the catalog alone.
    m_catalogProfileId.clear();
    setTemplateStatus(TemplateStatusError);
    evaluateCatalogProfileStatus();
}

} // namespace Tavrin::CATManagement
