/*
 * Adapts the base provider to QML: object types pass between two enumerations, and the template
 * follows a loader. Setting a loader takes over its current template at once, while later status
 * changes come in through onTemplateStatusChanged.
 */
#include "libqmlbridge/cmvobjectdefaultvalueprovider.h"

using Tavrin::CATManagement::CTemplateLoader;

namespace Tavrin::QmlWrapper {

CMVObjectDefaultValueProvider::CMVObjectDefaultValueProvider(QObject *parent)
    : CObjectDefaultValueProvider(parent)
{ }

CMVObjectDefaultValueProvider::~CMVObjectDefaultValueProvider() = default;

CDatabaseManager::ObjectType CMVObjectDefaultValueProvider::qmlObjectType() const
{
    return CDatabaseManager::convertObjectType(objectType());
}

void CMVObjectDefaultValueProvider::setQmlObjectType(CDatabaseManager::ObjectType objectType)
{
    const int value = int(objectType);
    // The range is tested on the integer because an enumeration value from QML can be any number;
    // the cast then relies on both enumerations using the same values.
    setObjectType(value >= CDatabaseManager::ObjectTypeProject
                                  && value <= CDatabaseManager::ObjectTypeNodeEntry
                          ? Database::ObjectType(value)
                          : Database::ObjectTypeInvalid);
}

void CMVObjectDefaultValueProvider::setTemplateLoader(CTemplateLoader *templateLoader)
{
    if (templateLoader == m_templateLoader)
        return;
    if (m_templateLoader) {
        disconnect(m_templateLoader, &CTemplateLoader::templateStatusChanged, this,
                   &CMVObjectDefaultValueProvider::onTemplateStatusChanged);
    }
    m_templateLoader = templateLoader;
    if (m_templateLoader) {
        connect(m_templateLoader, &CTemplateLoader::templateStatusChanged, this,
                &CMVObjectDefaultValueProvider::onTemplateStatusChanged);
    }
    emit templateLoaderChanged();
    // Taken whatever the loader's status is; without a loader the template is cleared.
    setCatalogTemplate(m_templateLoader ? m_templateLoader->catalogTemplate() : nullptr);
}

void CMVObjectDefaultValueProvider::onTemplateStatusChanged()
{
    // While the loader is still loading, the former template stays in use; any other status takes
    // what the loader holds.
    if (m_templateLoader
        && m_templateLoader->templateStatus() != CTemplateLoader::TemplateStatusLoading)
        setCatalogTemplate(m_templateLoader->catalogTemplate());
}

} // namespace Tavrin::QmlWrapper
