#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CObjectListChangedNotification;
} // namespace Tavrin::Database

namespace Tavrin::QmlWrapper {

// The photos of one project, inspection or observation for the gallery: pipe observation photos,
// then node observation photos (each kind without repeated file names, newest first), then the
// document photos, newest first. Follows the project database's notifications. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVPhotoObjectListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject dbObject READ dbObject WRITE setDBObject NOTIFY
                       dbObjectChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { RoleObject = 256, RoleFileName, RoleFullFileName, RoleKey };
    Q_ENUM(Roles)

    explicit CMVPhotoObjectListModel(QObject *parent = nullptr);
    // Over a given notification mapper, for the tests.
    explicit CMVPhotoObjectListModel(Tavrin::Database::CAsyncNotificationMapper &mapper,
                                     QObject *parent = nullptr);
    ~CMVPhotoObjectListModel() override;

    CQmlDomainObject dbObject() const { return m_object; }
    void setDBObject(const CQmlDomainObject &object);
    int count() const { return rowCount(); }

    // Renames file and row of the photo; false, with both unchanged, for a name that is no plain
    // file name in the photo's folder or a rename the photo refuses.
    Q_INVOKABLE bool renamePhoto(const QString &newName, int index);
    Q_INVOKABLE QString getPhotoName(int index) const;
    Q_INVOKABLE QString getPhotoId(int index) const;
    Q_INVOKABLE QString getPhotoFullName(int index) const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject objectAt(int index) const;

    Tavrin::Database::CDomainObjectPointer getPhotoByIndex(int row) const;
    Tavrin::Database::CDomainObjectPointer getPhoto(const QString &id) const;
    int getPhotoIndex(const Tavrin::Database::CDomainObjectPointer &photo) const;

    static QString getPhotoName(const Tavrin::Database::CDomainObjectPointer &photo);
    static QString getPhotoFullName(const Tavrin::Database::CDomainObjectPointer &photo);
    static QString getPhotoKey(const Tavrin::Database::CDomainObjectPointer &photo);
    static QString getPhotoId(const Tavrin::Database::CDomainObjectPointer &photo);
    static void setPhotoName(const Tavrin::Database::CDomainObjectPointer &photo,
                             const QString &name);

    void processCreatedObject(const Tavrin::Database::CDomainObjectPointer &object, int listIndex);
    void processDeletedObject(const Tavrin::Database::CDomainObjectPointer &object, int listIndex);
    void processListChangedNotification(
            const Tavrin::Database::CObjectListChangedNotification &notification);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void dbObjectChanged();
    void countChanged();

protected:
    void customEvent(QEvent *event) override;

private:
    using List = QList<Tavrin::Database::CDomainObjectPointer>;
    List *listOfType(int objectType, int *firstRow);

    Tavrin::Database::CAsyncNotificationMapper &m_notificationMapper;
    List m_pipePhotos;
    List m_nodePhotos;
    List m_documentPhotos;
    CQmlDomainObject m_object;
    bool m_registered = false;
};

} // namespace Tavrin::QmlWrapper
