/*
 * Looks up captions for bound columns in the data template that was loaded last. A template load
 * announced by the application state leads to setTemplate, which replaces the shared pointer and
 * signals both kinds of listeners. getCaption takes the column and table names from an element's
 * record and leaves the search to getColumn.
 */
#include "libvideooverlay/templatecaptionresolver.h"

#include "libcatmanager/ctemplatemanager.h"
#include "libsettings/appstate.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctemplatecolumn.h"
#include "libvideooverlay/cosddomaindatasource.h"

namespace Tavrin::VideoOverlay {

namespace {

// A null and an empty text count as equal.
bool sameText(const QString &a, const QString &b)
{
    return a.isEmpty() ? b.isEmpty() : a == b;
}

} // namespace

TemplateCaptionResolver::TemplateCaptionResolver(CATManagement::CTemplateManager &templateManager)
    : m_templateManager(templateManager)
{
    connect(AppState::instance(), &AppState::templateLoadCompleted, this,
            &TemplateCaptionResolver::templateLoadCompleted);
}

void TemplateCaptionResolver::templateLoadCompleted(const Base::GUID &templateId)
{
    // An empty id names no template, so the one already held stays in use.
    if (templateId.isEmpty())
        return;
    setTemplate(templateId, m_templateManager.getTemplateFromCache(templateId));
}

void TemplateCaptionResolver::setTemplate(
        const Base::GUID &, const QSharedPointer<Templates::CCatalogTemplate> &catalogTemplate)
{
    // Stored before the signals go out, so a directly connected slot that asks for a caption
    // already searches the new template. A null pointer is accepted here; getColumn then finds
    // nothing.
    m_currentTemplate = catalogTemplate;
    emit templateReady();
    emit resolverReady();
}

Templates::CTemplateColumn *TemplateCaptionResolver::getColumn(const QString &boundColumn,
                                                               const QString &tableName) const
{
    // Without a bound column there is nothing to match. An empty table name is allowed and matches
    // only columns that have none themselves.
    if (!m_currentTemplate || boundColumn.isEmpty())
        return nullptr;
    for (int v = 0; v < m_currentTemplate->programViewCount(); ++v) {
        const Templates::CProgramView *view = m_currentTemplate->programView(v);
        if (!view || !COsdDomainDatasource::allowedProgramViews().contains(view->key()))
            continue;
        // The first match wins, in view order and then column order.
        for (int c = 0; c < view->columnCount(); ++c) {
            Templates::CTemplateColumn *column = view->column(c);
            if (column && sameText(column->boundColumn(), boundColumn)
                && sameText(column->tableName(), tableName))
                return column;
        }
    }
    return nullptr;
}

QString TemplateCaptionResolver::getCaption(ElementParam &param) const
{
    const Templates::CTemplateColumn *column =
            getColumn(param.value(QLatin1String(ElementParam::NAME_COLUMNBOUND)).toString(),
                      param.value(QStringLiteral("TDIR_Key")).toString());
    // A column that is not found gives an empty caption, not an error.
    return column ? column->caption() : QString();
}

} // namespace Tavrin::VideoOverlay
