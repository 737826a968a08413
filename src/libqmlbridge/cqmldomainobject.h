#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::QmlWrapper {

// The copyable handle of one domain object as it crosses into QML and into signals; an empty
// handle is invalid. It shares ownership of the object and never fails loudly: a query of an
// invalid handle, or one that finds nothing, gives an empty text, 0 or an invalid handle. Used
// on the GUI thread; queries may load child lists there.
class LIBQMLBRIDGE_EXPORT CQmlDomainObject
{
    Q_GADGET
    Q_PROPERTY(bool valid READ isValid CONSTANT)
    Q_PROPERTY(int objectType READ objectType CONSTANT)

public:
    CQmlDomainObject();
    CQmlDomainObject(const QSharedPointer<Tavrin::Database::CDomainObject> &object);
    CQmlDomainObject(const CQmlDomainObject &other);
    CQmlDomainObject &operator=(const CQmlDomainObject &other);
    ~CQmlDomainObject();

    bool isValid() const { return !m_object.isNull(); }
    QSharedPointer<Tavrin::Database::CDomainObject> object() const { return m_object; }
    // The object's type, 0 for an invalid handle or a type outside the data model.
    int objectType() const;
    // The type recorded when the handle was made.
    int invalidObjectType() const { return m_objectType; }

    Q_INVOKABLE QString id() const;
    Q_INVOKABLE QString queryTemplateId() const;
    Q_INVOKABLE QString queryCatalogId() const;
    Q_INVOKABLE QString queryName() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject queryMetaDatabaseObject() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject getChildObject(int objectType,
                                                                    int index) const;
    Q_INVOKABLE int getChildObjectCount(int objectType) const;

private:
    Tavrin::Database::CDomainObjectListPointer childList(int objectType) const;

    QSharedPointer<Tavrin::Database::CDomainObject> m_object;
    int m_objectType = 0;
};

} // namespace Tavrin::QmlWrapper

Q_DECLARE_METATYPE(Tavrin::QmlWrapper::CQmlDomainObject)
