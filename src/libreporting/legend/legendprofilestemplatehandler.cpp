/*
 * Finds the section columns of a template that have a value list and translates their captions
 * into bound columns and database values. refershAvailableReferenceFields needs the template id
 * and fills the field map that the other lookups read. The values of one field are kept
 * separately, filled by getValueAvailableForProfile and held until resetCurrentFieldValues.
 */
#include "libreporting/legend/legendprofilestemplatehandler.h"

#include "libapplogic/coreapplication.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/clistitem.h"
#include "libtemplates/ctemplatecolumn.h"

namespace Tavrin::Reporting {

namespace {

// A function-local static is built at first use, so it does not depend on the initialisation order
// of other statics. The reference lets setTemplateLookup replace it for the whole process.
LegendProfilesTemplateHandler::TemplateLookup &templateLookup()
{
    static LegendProfilesTemplateHandler::TemplateLookup lookup;
    return lookup;
}

QSharedPointer<Templates::CCatalogTemplate> cachedTemplate(const QString &templateId)
{
    // A lookup that was set takes precedence, and the core application is then not touched.
    if (templateLookup())
        return templateLookup()(templateId);
    AppLogic::CoreApplication *core = AppLogic::CoreApplication::instance();
    if (!core || !core->templateManager())
        return {};
    return core->templateManager()->getTemplateFromCache(templateId);
}

} // namespace

LegendProfilesTemplateHandler::LegendProfilesTemplateHandler() = default;

void LegendProfilesTemplateHandler::setTemplateLookup(const TemplateLookup &lookup)
{
    templateLookup() = lookup;
}

void LegendProfilesTemplateHandler::setCurrentProjectTemplateId(const QString &templateId)
{
    m_currentProjectTemplateId = templateId;
}

void LegendProfilesTemplateHandler::refershAvailableReferenceFields()
{
    if (m_currentProjectTemplateId.isEmpty())
        return;
    const QSharedPointer<Templates::CCatalogTemplate> catalogTemplate =
            cachedTemplate(m_currentProjectTemplateId);
    // Cleared before the null check, so a template that is not cached leaves no fields of an
    // earlier one behind. An empty template id returns above and leaves the map as it was.
    m_referenceFields.clear();
    if (!catalogTemplate)
        return;
    const QList<Templates::CTemplateColumn *> columns =
            CColumnNameResolver::getAllColumnsFromObjectTypeAndCatalog(Database::ObjectTypeSection,
                                                                       catalogTemplate);
    for (const Templates::CTemplateColumn *column : columns) {
        // Columns with an empty value list are left out. The caption is the key, so of two columns
        // with the same caption the later one stays.
        if (!catalogTemplate->itemList(column->dataSource()).isEmpty())
            m_referenceFields.insert(column->caption(),
                                     {column->boundColumn(), column->dataSource()});
    }
}

QStringList LegendProfilesTemplateHandler::getAvailableReferenceFieldsCaptions() const
{
    return m_referenceFields.keys();
}

QString LegendProfilesTemplateHandler::getBoundColumnFromCaption(const QString &caption) const
{
    // An unknown caption gives an empty text, which LegendProfilesManager::updateProfilesColor
    // takes as a sign to keep the stored bound column.
    return m_referenceFields.value(caption).boundColumn;
}

QStringList LegendProfilesTemplateHandler::getValueAvailableForProfile(const QString &caption)
{
    // While values are held, the caption is not looked at, so resetCurrentFieldValues has to come
    // before a question about another field. An empty value list leaves the map empty, and the
    // next call looks the template up again.
    if (!m_currentFieldValues.isEmpty())
        return m_currentFieldValues.keys();
    const QSharedPointer<Templates::CCatalogTemplate> catalogTemplate =
            cachedTemplate(m_currentProjectTemplateId);
    if (!catalogTemplate)
        return {};
    QStringList captions;
    const QList<Templates::CListItem *> items =
            catalogTemplate->itemList(m_referenceFields.value(caption).dataSource);
    for (const Templates::CListItem *item : items) {
        captions.append(item->caption());
        m_currentFieldValues.insert(item->caption(), item->item());
    }
    return captions;
}

QString LegendProfilesTemplateHandler::getValueFromCaption(const QString &caption) const
{
    // Knows just the captions loaded by getValueAvailableForProfile; any other gives an empty
    // text.
    return m_currentFieldValues.value(caption);
}

void LegendProfilesTemplateHandler::resetReferenceField()
{
    // The template id stays, so a later refresh can fill the map again.
    m_referenceFields.clear();
}

void LegendProfilesTemplateHandler::resetCurrentFieldValues()
{
    m_currentFieldValues.clear();
}

} // namespace Tavrin::Reporting
