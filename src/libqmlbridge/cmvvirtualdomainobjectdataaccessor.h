#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessor.h"

#include <QHash>
#include <QList>
#include <QVariant>

namespace Tavrin::QmlWrapper {

// The data accessor of an object still to be created: QML hands it the project, then
// initialises it for one object type with the template's defaults and the related objects
// (parent, job) it is created among. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVVirtualDomainObjectDataAccessor
    : public Tavrin::Database::CVirtualDomainObjectDataAccessor
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject projectObject READ qmlProjectObject WRITE
                       setProjectObject NOTIFY projectObjectChanged)

public:
    explicit CMVVirtualDomainObjectDataAccessor(QObject *parent = nullptr);
    ~CMVVirtualDomainObjectDataAccessor() override;

    CQmlDomainObject qmlProjectObject() const { return m_projectObject; }
    // A handle of anything but a project leaves the accessor without project.
    void setProjectObject(const CQmlDomainObject &project);

    // Inspections take their parent type from the first related section (else lateral) or node,
    // and their job from the first related job.
    Q_INVOKABLE void initializeObjectData(int objectType, const QVariantMap &defaultValuesMap,
                                          const QVariantList &relatedObjects);
    // The same with the inspection's parent type given; meta records are not handled here.
    Q_INVOKABLE void initializeObjectData(int objectType, const QVariantMap &defaultValuesMap,
                                          int parentObjectType, const QVariantList &relatedObjects);

    static CQmlDomainObject objectFromObjectList(int objectType,
                                                 const QList<CQmlDomainObject> &objects);
    // Entries that hold no handle become invalid handles, which never match a type.
    static QList<CQmlDomainObject> variantListToObjectList(const QVariantList &list);
    static QHash<QString, QVariant> qVariantMapToHash(const QVariantMap &map);
    static QVariantMap qVariantHashToMap(const QHash<QString, QVariant> &hash);

signals:
    void projectObjectChanged();
    void newObjectTypeChanged();

private:
    // Parent type 0, or -1 to take it from the related objects.
    void initialize(int objectType, const QVariantMap &defaultValuesMap, int parentObjectType,
                    const QVariantList &relatedObjects, bool metaObjects);

    CQmlDomainObject m_projectObject;
};

} // namespace Tavrin::QmlWrapper
