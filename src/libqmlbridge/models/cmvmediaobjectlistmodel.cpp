/*
 * Presents an object's media as one flat list made of three lists in the order pipe, node,
 * document. setDBObject fills them at once when everything is in memory; otherwise startRead loads
 * on a pool thread and onRead takes over the result in the model's thread. From then on
 * notifications insert, remove or refresh single rows. m_read identifies the read still wanted, so
 * an answer to an earlier one is ignored.
 */
#include "libqmlbridge/models/cmvmediaobjectlistmodel.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/sql/poolreads.h"
#include "libqmlbridge/models/modelutils.h"

#include <mutex>

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

// One read of an object's media lists off the screens' thread. The owner is cleared when the
// model goes or reads another object, under the mutex the pool thread posts its answer under.
struct CMVMediaObjectListModel::ListRead
{
    std::mutex mutex;
    CMVMediaObjectListModel *owner = nullptr;
};

// The types must be given in the order pipe, node, document, as their position is the kind that
// kindOfType returns and that selects the list.
CMVMediaObjectListModel::CMVMediaObjectListModel(CAsyncNotificationMapper &mapper,
                                                 std::array<int, 3> objectTypes, QObject *parent)
    : QAbstractListModel(parent), m_notificationMapper(mapper), m_objectTypes(objectTypes)
{
    // Tied to the base signals, so code that changes rows needs no countChanged of its own.
    connect(this, &QAbstractItemModel::rowsInserted, this, &CMVMediaObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CMVMediaObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &CMVMediaObjectListModel::countChanged);
}

CMVMediaObjectListModel::~CMVMediaObjectListModel()
{
    // After this the pool thread finds no owner and posts nothing more; a call already queued is
    // discarded by Qt together with the model.
    dropRead();
    if (m_registered)
        m_notificationMapper.removeGlobalNotificationReceiver(*this);
}

void CMVMediaObjectListModel::setDBObject(const CQmlDomainObject &object)
{
    if (object.object() == m_object.object())
        return;
    m_object = object;
    emit dbObjectChanged();
    const bool wasLoading = loading();
    // The previous object's read is given up before a new one can start, so its late answer cannot
    // fill the lists of the new object.
    dropRead();
    beginResetModel();
    for (List &entries : m_lists)
        entries.clear();
    if (!object.object()) {
        if (m_registered)
            m_notificationMapper.removeGlobalNotificationReceiver(*this);
        m_registered = false;
    } else {
        // The model registers once and stays registered from one object to the next; m_registered
        // prevents a second registration. It happens before the read starts, so changes made
        // during the read are notified too.
        if (!m_registered)
            m_notificationMapper.addGlobalNotificationReceiver(*this);
        m_registered = true;
        // Lists not read yet are read on a pool thread: the screens' thread asks nothing.
        if (inMemory(object.object()))
            fill(object.object(), m_lists);
        else
            startRead(object.object());
    }
    endResetModel();
    if (wasLoading != loading())
        emit loadingChanged();
}

// True when each media list exists and none of its valid entries still waits to be loaded. Empty
// lists, null or invalid entries and modified ones do not stand in the way, but a single unloaded
// entry sends the whole reading to the pool thread.
bool CMVMediaObjectListModel::inMemory(const CDomainObjectPointer &object) const
{
    for (ObjectListType type : mediaLists(object)) {
        if (!object->hasObjectList(type))
            return false;
        const CDomainObjectListPointer entries = object->requestObjectList(type);
        for (const CDomainObjectPointer &entry : *entries) {
            if (entry && entry->isValid() && !entry->isLoaded() && !entry->isModified())
                return false;
        }
    }
    return true;
}

void CMVMediaObjectListModel::dropRead()
{
    if (!m_read)
        return;
    // Under this lock the pool thread has either posted its answer already, which onRead then
    // rejects because m_read differs, or will find the owner null.
    std::lock_guard<std::mutex> lock(m_read->mutex);
    m_read->owner = nullptr;
    m_read.reset();
}

void CMVMediaObjectListModel::startRead(const CDomainObjectPointer &object)
{
    auto read = std::make_shared<ListRead>();
    read->owner = this;
    m_read = read;
    const QList<ObjectListType> types = mediaLists(object);
    CDomainObjectPointer target = object;
    PoolReads::start([read, target, types]() mutable {
        for (ObjectListType type : types)
            target->loadListContents(type);
        // The pool thread lets go of the object before it answers, so it no longer holds a
        // reference when onRead runs.
        target.reset();
        {
            // The lock is held across test and post, so the model cannot be destroyed between the
            // two. The queued call runs in the model's thread and carries the read along for
            // onRead to compare.
            std::lock_guard<std::mutex> lock(read->mutex);
            if (CMVMediaObjectListModel *owner = read->owner)
                QMetaObject::invokeMethod(
                        owner, [owner, read] { owner->onRead(read); }, Qt::QueuedConnection);
        }
        read.reset();
    });
}

// The lists are in memory now; what notifications added meanwhile is in them too.
void CMVMediaObjectListModel::onRead(const std::shared_ptr<ListRead> &read)
{
    if (read != m_read || !m_object.object())
        return;
    m_read.reset();
    // Filled aside first, because the number of rows must be known before beginInsertRows while
    // m_lists must not change until after it.
    std::array<List, 3> filled;
    fill(m_object.object(), filled);
    const bool empty = rowCount() == 0;
    const int rows = filled[Pipe].size() + filled[Node].size() + filled[Document].size();
    // An empty model gets plain insertions: 3 pipe, 2 node and 1 document entries become rows 0 to
    // 5. Rows that notifications added during the read may stand elsewhere in the new lists, so
    // then a reset replaces everything. Nothing shown and nothing read needs no row signal.
    if (empty && rows > 0) {
        beginInsertRows(QModelIndex(), 0, rows - 1);
        m_lists = filled;
        endInsertRows();
    } else if (!empty) {
        beginResetModel();
        m_lists = filled;
        endResetModel();
    }
    emit loadingChanged();
}

// A flat list: rows have no children, or views would take every row for a tree.
int CMVMediaObjectListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_lists[Pipe].size() + m_lists[Node].size() + m_lists[Document].size();
}

QHash<int, QByteArray> CMVMediaObjectListModel::roleNames() const
{
    return {{RoleObject, "modelData_Object"},
            {RoleFileName, "modelData_FileName"},
            {RoleFullFileName, "modelData_FullFileName"},
            {RoleKey, "modelData_Key"}};
}

// Takes each list's size off the row until it falls inside one: with sizes 3, 2 and 1, row 4
// becomes 1 in the node list. A row outside all lists gives null.
CDomainObjectPointer CMVMediaObjectListModel::entry(int row) const
{
    if (row < 0)
        return {};
    for (const List &entries : m_lists) {
        if (row < entries.size())
            return entries.at(row);
        row -= entries.size();
    }
    return {};
}

CQmlDomainObject CMVMediaObjectListModel::objectAt(int index) const
{
    return CQmlDomainObject(entry(index));
}

int CMVMediaObjectListModel::kindOfType(int objectType) const
{
    for (int kind = Pipe; kind <= Document; ++kind) {
        if (m_objectTypes[size_t(kind)] == objectType)
            return kind;
    }
    return -1;
}

// The sizes of the lists before the kind add up to its first row: with 3 pipe and 2 node entries,
// documents start at row 5.
int CMVMediaObjectListModel::firstRow(int kind) const
{
    int row = 0;
    for (int before = Pipe; before < kind; ++before)
        row += m_lists[size_t(before)].size();
    return row;
}

void CMVMediaObjectListModel::processCreatedObject(const CDomainObjectPointer &object,
                                                   int listIndex)
{
    const int kind = object ? kindOfType(object->objectType()) : -1;
    // An object may be announced after the read has already brought it in, so one that is present
    // is not inserted twice. Types outside the three kinds are ignored.
    if (kind < 0 || m_lists[size_t(kind)].contains(object))
        return;
    // The position is kept within 0 and the list's size, where the size itself means appending. It
    // counts within one kind; firstRow turns it into the row that views know.
    const int position =
            qBound(0, insertPosition(Kind(kind), object, listIndex), m_lists[size_t(kind)].size());
    const int row = firstRow(kind) + position;
    beginInsertRows(QModelIndex(), row, row);
    m_lists[size_t(kind)].insert(position, object);
    endInsertRows();
}

void CMVMediaObjectListModel::processDeletedObject(const CDomainObjectPointer &object, int)
{
    const int kind = object ? kindOfType(object->objectType()) : -1;
    if (kind < 0)
        return;
    List &entries = m_lists[size_t(kind)];
    // Compared by id, so another instance of the same object removes the row too. The index in the
    // notification is not used, as the row is found by searching.
    const QString id = object->id();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i) && entries.at(i)->id() == id) {
            const int row = firstRow(kind) + i;
            beginRemoveRows(QModelIndex(), row, row);
            entries.removeAt(i);
            endRemoveRows();
            return;
        }
    }
}

void CMVMediaObjectListModel::processListChangedNotification(
        const CObjectListChangedNotification &notification)
{
    switch (notification.changeType()) {
    case CObjectListChangedNotification::ChangeTypeObjectInserted:
        processCreatedObject(notification.listObject(), notification.listIndex());
        break;
    case CObjectListChangedNotification::ChangeTypeObjectRemoved:
        processDeletedObject(notification.listObject(), notification.listIndex());
        break;
    default:
        break;
    }
}

void CMVMediaObjectListModel::customEvent(QEvent *event)
{
    if (event->type() != CDomainNotificationEvent::EventType) {
        QAbstractListModel::customEvent(event);
        return;
    }
    // List changes matter only when they come from the shown object, value changes only when they
    // come from one of the entries. The type is tested before the cast to the list notification,
    // which relies on it.
    event->accept();
    const CDomainNotification *notification =
            static_cast<CDomainNotificationEvent *>(event)->notification();
    if (!notification)
        return;
    const auto type = notification->notificationType();
    if (type == CDomainNotification::NotificationTypeObjectListChanged
        && notification->object().data() == m_object.object().data()) {
        processListChangedNotification(
                *static_cast<const CObjectListChangedNotification *>(notification));
        return;
    }
    if (type != CDomainNotification::NotificationTypeObjectValueChanged
        && type != CDomainNotification::NotificationTypeObjectValuesChanged)
        return;
    const CDomainObject *changed = notification->object().data();
    int offset = 0;
    for (const List &entries : m_lists) {
        for (int i = 0; i < entries.size(); ++i) {
            // Compared by address. The test for null keeps a notification without an object from
            // matching an empty entry.
            if (changed && entries.at(i).data() == changed) {
                entryValueChanged(offset + i);
                return;
            }
        }
        offset += entries.size();
    }
}

bool CMVMediaObjectListModel::renameRow(int index, const QString &typedName, const QString &oldName,
                                        const QString &fullName,
                                        const std::function<bool(const QString &)> &rename)
{
    const CDomainObjectPointer object = entry(index);
    if (index < 0 || typedName.isEmpty() || !object)
        return false;
    const QString name = ModelUtils::renamedMediaFileName(oldName, typedName);
    // The order matters: rename is called last, only with a name that is not empty and stays in
    // the file's folder. If it returns false, neither the object nor the rows are touched.
    if (name.isEmpty() || !ModelUtils::staysInFolder(fullName, name) || !rename(name))
        return false;
    // The object is reloaded inside a reset, so views read all roles again, the file names among
    // them.
    beginResetModel();
    object->reloadObject();
    endResetModel();
    return true;
}

} // namespace Tavrin::QmlWrapper
