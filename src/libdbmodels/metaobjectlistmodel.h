#pragma once

#include "libdbmodels/cobjectlistmodel.h"
#include "libqmlbridge/cqmldomainobject.h"

namespace Tavrin::DatabaseModels {

// An object list rooted at the meta database of the project that QML hands over; the operator
// and equipment lists derive from it. GUI thread only.
class LIBDBMODELS_EXPORT MetaObjectListModel : public CObjectListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject projectObject READ projectObject WRITE
                       setProjectObject)

public:
    MetaObjectListModel(Tavrin::Database::CAsyncNotificationMapper &notificationMapper,
                        QObject *parent = nullptr);
    ~MetaObjectListModel() override;

    Tavrin::QmlWrapper::CQmlDomainObject projectObject() const { return m_projectObject; }
    // Resets the list also when the root stays the same; anything but a project empties it.
    void setProjectObject(Tavrin::QmlWrapper::CQmlDomainObject project);

private:
    Tavrin::QmlWrapper::CQmlDomainObject m_projectObject;
};

} // namespace Tavrin::DatabaseModels
