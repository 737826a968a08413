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

// The recorded videos of one project, inspection or observation for the gallery and the player:
// pipe observation videos, then node observation videos (each kind without repeated file names,
// in the order of the object's lists), then the document videos ("doc/" before their names).
// Follows the project database's notifications. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVVideoObjectListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject dbObject READ dbObject WRITE setDBObject NOTIFY
                       dbObjectChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { RoleObject = 256, RoleFileName, RoleFullFileName, RoleKey };
    Q_ENUM(Roles)

    explicit CMVVideoObjectListModel(QObject *parent = nullptr);
    // Over a given notification mapper, for the tests.
    explicit CMVVideoObjectListModel(Tavrin::Database::CAsyncNotificationMapper &mapper,
                                     QObject *parent = nullptr);
    ~CMVVideoObjectListModel() override;

    CQmlDomainObject dbObject() const { return m_object; }
    void setDBObject(const CQmlDomainObject &object);
    int count() const { return rowCount(); }

    // Renames file and row of the video; false, with both unchanged, for a name that is no plain
    // file name in the video's folder or a rename the video refuses.
    Q_INVOKABLE bool renameVideo(const QString &newName, int index);
    Q_INVOKABLE QString getVideoName(int index) const;
    Q_INVOKABLE QString getVideoFullName(int index) const;
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject objectAt(int index) const;

    Tavrin::Database::CDomainObjectPointer getVideoByIndex(int row) const;
    static QString getVideoName(const Tavrin::Database::CDomainObjectPointer &video);
    static QString getVideoFullName(const Tavrin::Database::CDomainObjectPointer &video);
    static QString getVideoKey(const Tavrin::Database::CDomainObjectPointer &video);
    static void setVideoName(const Tavrin::Database::CDomainObjectPointer &video,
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
    List m_pipeVideos;
    List m_nodeVideos;
    List m_documentVideos;
    CQmlDomainObject m_object;
    bool m_registered = false;
};

} // namespace Tavrin::QmlWrapper
