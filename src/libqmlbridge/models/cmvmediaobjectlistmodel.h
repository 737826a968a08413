#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QAbstractListModel>

#include <array>
#include <functional>
#include <memory>

namespace Tavrin::Database {
class CAsyncNotificationMapper;
class CObjectListChangedNotification;
} // namespace Tavrin::Database

namespace Tavrin::QmlWrapper {

// What the photo and video lists share: the rows of a pipe, a node and a document list one
// after another, the object they belong to, the project database's notifications (a removed
// entry found by id, a new one where the list's own order puts it) and the rename of a row.
// GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVMediaObjectListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject dbObject READ dbObject WRITE setDBObject NOTIFY
                       dbObjectChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The lists of the object are being read off the screens' thread; the rows come after.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Roles { RoleObject = 256, RoleFileName, RoleFullFileName, RoleKey };
    Q_ENUM(Roles)

    ~CMVMediaObjectListModel() override;

    CQmlDomainObject dbObject() const { return m_object; }
    void setDBObject(const CQmlDomainObject &object);
    int count() const { return rowCount(); }
    bool loading() const { return m_read != nullptr; }
    Q_INVOKABLE Tavrin::QmlWrapper::CQmlDomainObject objectAt(int index) const;

    void processCreatedObject(const Tavrin::Database::CDomainObjectPointer &object, int listIndex);
    // By id: the list index counts entries of the object's list that this list dropped.
    void processDeletedObject(const Tavrin::Database::CDomainObjectPointer &object, int listIndex);
    void processListChangedNotification(
            const Tavrin::Database::CObjectListChangedNotification &notification);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void dbObjectChanged();
    void countChanged();
    void loadingChanged();

protected:
    using List = QList<Tavrin::Database::CDomainObjectPointer>;
    enum Kind { Pipe = 0, Node = 1, Document = 2 };

    // The object types of the three lists, in row order.
    CMVMediaObjectListModel(Tavrin::Database::CAsyncNotificationMapper &mapper,
                            std::array<int, 3> objectTypes, QObject *parent);

    Tavrin::Database::CDomainObjectPointer entry(int row) const;
    const List &list(Kind kind) const { return m_lists[kind]; }
    void customEvent(QEvent *event) override;

    // The lists of a valid object, filled by the kind of model.
    virtual void fill(const Tavrin::Database::CDomainObjectPointer &object,
                      std::array<List, 3> &lists) = 0;
    // The object's lists that fill reads, with their entries' rows.
    virtual QList<Tavrin::Database::ObjectListType> mediaLists(
            const Tavrin::Database::CDomainObjectPointer &object) const = 0;
    // Where a created entry goes in its list.
    virtual int insertPosition(Kind kind, const Tavrin::Database::CDomainObjectPointer &object,
                               int listIndex) = 0;
    // A value change of a listed entry.
    virtual void entryValueChanged(int row) { Q_UNUSED(row) }
    // Renames the file of a row through the given rename; the name typed must stay a plain file
    // name in the file's folder. The model is reset around the reload of the entry.
    bool renameRow(int index, const QString &typedName, const QString &oldName,
                   const QString &fullName,
                   const std::function<bool(const QString &newName)> &rename);

private:
    struct ListRead;

    int kindOfType(int objectType) const;
    int firstRow(int kind) const;
    bool inMemory(const Tavrin::Database::CDomainObjectPointer &object) const;
    void dropRead();
    void startRead(const Tavrin::Database::CDomainObjectPointer &object);
    void onRead(const std::shared_ptr<ListRead> &read);

    Tavrin::Database::CAsyncNotificationMapper &m_notificationMapper;
    std::array<int, 3> m_objectTypes;
    std::array<List, 3> m_lists;
    CQmlDomainObject m_object;
    bool m_registered = false;
    std::shared_ptr<ListRead> m_read;
};

} // namespace Tavrin::QmlWrapper
