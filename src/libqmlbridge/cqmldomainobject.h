#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Tavrin::Database {
class CJobObject;
class CNodeObject;
} // namespace Tavrin::Database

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
    Q_INVOKABLE QString queryProjectPath() const;
    // Street, city and country of the structure the object belongs to.
    Q_INVOKABLE QStringList queryAddressDetails() const;
    Q_INVOKABLE QStringList queryAddressDetailsOfStartingNode() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject parentObject() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject queryProject() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject queryStructure() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject queryInspection() const;
    // Always the project's first job, whichever job the object lies under.
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject queryJobObject() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject queryObservation() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject queryMetaDatabaseObject() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject getObservationPhotoBySlot(int slot) const;
    // Changes the value in memory only; a write operation of the database manager stores it.
    Q_INVOKABLE void writeValue(const QString &key, const QVariant &value);
    Q_INVOKABLE QVariant readValue(const QString &key) const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject getChildObject(int objectType,
                                                                    int index) const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject getChildObjectById(
            int objectType, const QString &objectId) const;
    Q_INVOKABLE int getChildObjectCount(int objectType) const;
    Q_INVOKABLE QString defaultSectionTemplateId() const;
    Q_INVOKABLE QString defaultLateralTemplateId() const;
    Q_INVOKABLE QString defaultNodeTemplateId() const;
    Q_INVOKABLE bool isDummy() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject getDummyObservation() const;
    Q_INVOKABLE bool hasStartNode() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject getStartNode() const;
    Q_INVOKABLE bool hasEndNode() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject upstreamNode() const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject downstreamNode() const;
    Q_INVOKABLE bool hasWktPosition() const;
    // Three queries of our own come after the common ones, so that the common ones keep their
    // places in the meta-object.
    // The project's database file, for checks that must read this project and no other.
    Q_INVOKABLE QString queryDatabaseFileName() const;
    // The project's meta database file, for the lists of its participants.
    Q_INVOKABLE QString queryMetaDatabaseFileName() const;
    // Whether the children of that type and their rows are in memory, so that the queries of
    // children read nothing; never reads. False for an invalid handle or type.
    Q_INVOKABLE bool childObjectsInMemory(int objectType) const;

private:
    Tavrin::Database::CDomainObjectListPointer childList(int objectType) const;
    QSharedPointer<Tavrin::Database::CJobObject> firstJob() const;
    QSharedPointer<Tavrin::Database::CNodeObject> startNode() const;

    QSharedPointer<Tavrin::Database::CDomainObject> m_object;
    int m_objectType = 0;
};

} // namespace Tavrin::QmlWrapper

Q_DECLARE_METATYPE(Tavrin::QmlWrapper::CQmlDomainObject)
