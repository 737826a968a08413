#include "libqmlbridge/cmvobjectcontentlistmodel.h"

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
    if (m_templateLoader)
        disconnect(m_templateLoader, &CTemplateLoader::templateStatusChanged, this,
                   &CMVObjectContentListModel::onTemplateStatusChanged);
    m_templateLoader = templateLoader;
    if (m_templateLoader)
        connect(m_templateLoader, &CTemplateLoader::templateStatusChanged, this,
                &CMVObjectContentListModel::onTemplateStatusChanged, Qt::DirectConnection);
    emit templateLoaderChanged();
    updateDisplayedTemplate();
}

QList<int> CMVObjectContentListModel::queryValidationResults() const
{
    QList<int> results;
    const auto stored = validationResults();
    results.reserve(stored.size());
    for (const auto result : stored)
        results.append(int(result));
    return results;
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
