#pragma once

#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libapplogic/cobjectdefaultvalueprovider.h"
#include "libcatmanager/ctemplateloader.h"

#include <QPointer>

namespace Tavrin::QmlWrapper {

// The default values of a new object for an entry form: the object type as QML names it, the
// template from a template loader as soon as the loader has it. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVObjectDefaultValueProvider
    : public Tavrin::AppLogic::CObjectDefaultValueProvider
{
    Q_OBJECT
    // The base's change signal announces a new type.
    Q_PROPERTY(Tavrin::QmlWrapper::CDatabaseManager::ObjectType objectType READ qmlObjectType WRITE
                       setQmlObjectType NOTIFY objectTypeChanged)
    Q_PROPERTY(Tavrin::CATManagement::CTemplateLoader *templateLoader READ templateLoader WRITE
                       setTemplateLoader NOTIFY templateLoaderChanged)

public:
    explicit CMVObjectDefaultValueProvider(QObject *parent = nullptr);
    ~CMVObjectDefaultValueProvider() override;

    CDatabaseManager::ObjectType qmlObjectType() const;
    // Types outside the data model become 0.
    void setQmlObjectType(CDatabaseManager::ObjectType objectType);
    Tavrin::CATManagement::CTemplateLoader *templateLoader() const { return m_templateLoader; }
    // Not owned.
    void setTemplateLoader(Tavrin::CATManagement::CTemplateLoader *templateLoader);

signals:
    void templateLoaderChanged();

private slots:
    void onTemplateStatusChanged();

private:
    QPointer<Tavrin::CATManagement::CTemplateLoader> m_templateLoader;
};

} // namespace Tavrin::QmlWrapper
