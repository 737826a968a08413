/*
 * Connects a template loader to the base form model. Both a new loader and each status change of
 * the current one end in updateDisplayedTemplate, which hands the base either the loader's
 * template or an empty one, so the rows follow the loader's state.
 */
#include "libqmlbridge/cmvobjectcontentlistmodel.h"

#include "libqmlbridge/validationresultlist.h"

#include "libtemplates/ccatalogtemplate.h"

using Tavrin::CATManagement::CTemplateLoader;
using Tavrin::QmlWrapper::CMVTemplateLoader;

CMVObjectContentListModel::CMVObjectContentListModel(QObject *parent)
    : CObjectContentListModel(parent)
{ }

CMVObjectContentListModel::~CMVObjectContentListModel() = default;

void CMVObjectContentListModel::setTemplateLoader(CMVTemplateLoader *templateLoader)
{
    if (templateLoader == m_templateLoader)
        return;
    // Without this the former loader's status changes would still refresh the rows.
    if (m_templateLoader)
        disconnect(m_templateLoader, &CTemplateLoader::templateStatusChanged, this,
                   &CMVObjectContentListModel::onTemplateStatusChanged);
    m_templateLoader = templateLoader;
    // Direct, so the rows are already replaced or emptied when the loader's emit returns.
    if (m_templateLoader)
        connect(m_templateLoader, &CTemplateLoader::templateStatusChanged, this,
                &CMVObjectContentListModel::onTemplateStatusChanged, Qt::DirectConnection);
    emit templateLoaderChanged();
    // Needed here because a loader that is already ready may send no further status signal.
    updateDisplayedTemplate();
}

QList<int> CMVObjectContentListModel::queryValidationResults() const
{
    return Tavrin::QmlWrapper::validationResultList(validationResults());
}

void CMVObjectContentListModel::onTemplateStatusChanged()
{
    updateDisplayedTemplate();
}

// A loader that starts on another template empties the rows at once; they come back when it
// is ready.
void CMVObjectContentListModel::updateDisplayedTemplate()
{
    if (m_templateLoader
        && m_templateLoader->templateStatus() == CTemplateLoader::TemplateStatusReady)
        setCatalogTemplate(m_templateLoader->catalogTemplate());
    else
        setCatalogTemplate({});
}
