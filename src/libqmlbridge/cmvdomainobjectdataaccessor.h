#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"

namespace Tavrin::QmlWrapper {

// The data accessor of an existing object, which QML hands over as a handle. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVDomainObjectDataAccessor
    : public Tavrin::Database::CDomainObjectDataAccessor
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject dbObject READ dbObject WRITE setDBObject NOTIFY
                       dbObjectChanged)

public:
    explicit CMVDomainObjectDataAccessor(QObject *parent = nullptr);
    ~CMVDomainObjectDataAccessor() override;

    CQmlDomainObject dbObject() const { return m_dbObject; }
    // Nothing happens for a handle of the object already held.
    void setDBObject(const CQmlDomainObject &object);

signals:
    void dbObjectChanged();

private:
    CQmlDomainObject m_dbObject;
};

} // namespace Tavrin::QmlWrapper
