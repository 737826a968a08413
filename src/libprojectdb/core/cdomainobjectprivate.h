#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cparentref.h"
#include "libprojectdb/core/crowvalues.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QWeakPointer>

#include <atomic>
#include <mutex>

namespace Tavrin::Database {

class CLocationObject;
class IDomainDataProvider;
class IDomainNotificationProcessor;

// State of a domain object, guarded by its own recursive mutex: a lazy load runs while the mutex
// is held and calls back into setValues or setObjectList on the same thread. Locks are taken from
// the object that asks towards the objects loaded for it.
class LIBPROJECTDB_EXPORT CDomainObjectPrivate
{
public:
    enum State : int { StateInvalid = 0, StateCreated = 1, StateLoaded = 2, StateModified = 3 };

    CDomainObjectPrivate(ObjectType type, const QString &id, const CParentRef &parentRef,
                         IDomainDataProvider &dataProvider,
                         IDomainNotificationProcessor &notificationProcessor);
    virtual ~CDomainObjectPrivate();

    CDomainObjectPrivate(const CDomainObjectPrivate &) = delete;
    CDomainObjectPrivate &operator=(const CDomainObjectPrivate &) = delete;

    static CDomainObjectPrivate *privateObjectFromDomainObject(CDomainObject *object);
    static const CDomainObjectPrivate *privateObjectFromDomainObject(const CDomainObject *object);

    // Computed "V" columns; the base answers none.
    virtual QVariant readVirtualValue(const QString &name);
    // The answer of a virtual flag column: invalid for bit 0 (no such column), else whether the
    // bit is set in the flags.
    static QVariant virtualFlag(int flags, int bit);

    void setDomainObject(CDomainObject *object);
    CDomainObject *domainObject() const;
    void setProject(const QWeakPointer<CProjectObject> &project);
    QWeakPointer<CProjectObject> project() const;

    ObjectType objectType() const;
    QString id() const;
    CParentRef parentRef() const;
    // A video handed on to another observation stands under that observation from then on.
    void setParentRef(const CParentRef &parentRef);
    DBTableType databaseTableType() const;
    int state() const;

    CDomainObjectChangeSet getChanges() const;
    QHash<QString, QVariant> values();
    bool isExternalKey(const QString &name) const;
    QVariant readValue(const QString &name);
    QVariant readOriginalValue(const QString &name);
    void updateValue(const QString &name, const QVariant &value);
    void reloadObject();
    CDomainObjectPointer getParent() const;
    CDomainObjectPointer resolveExternalObject(const QString &name);

    void setValues(const QHash<QString, QVariant> &values, bool preloaded);
    void setValues(const CRowValues &values, bool preloaded);
    void notifyInvalid();
    void notifySaved();
    // The row now holds the value: store it and drop a pending change that equals it, keeping
    // every other pending change.
    void notifyValueSaved(const QString &name, const QVariant &value);
    void setDBValue(const QString &name, const QVariant &value, const QVariant &previousValue,
                    int sourceId);
    void notifyValuesChanged(const QList<QPair<QString, QVariant>> &values,
                             const CDomainObjectPointer &object);

    CDomainObjectPointer lookupObject(ObjectType type, const QString &id);
    CDomainObjectPointer lookupObject(DBTableType tableType, const QString &id);
    CDomainObjectPointer lookupObject(const QString &id);
    QSharedPointer<CLocationObject> getLocation(const QString &name);

    void loadObjectListOnDemand(ObjectListType listType);
    void refreshObjectList(ObjectListType listType);
    CDomainObjectListPointer requestObjectList(ObjectListType listType);
    CDomainObjectListPointer requestObjectListHead(ObjectListType listType, int count,
                                                   bool *complete);
    void loadListContents(ObjectListType listType);
    static void loadContents(const QList<CDomainObjectPointer> &objects);
    static void loadObjectLists(const QList<CDomainObjectPointer> &parents,
                                ObjectListType listType);
    CDomainObjectListPointer objectList(ObjectListType listType) const;
    CDomainObjectPointer object(ObjectListType listType, int index);
    int objectCount(ObjectListType listType);
    int indexOfObject(ObjectListType listType, const CDomainObjectPointer &object) const;
    void setObjectList(ObjectListType listType, const CDomainObjectList &list);
    // A head stands for an unread list until the list is read or changed.
    CDomainObjectListPointer objectListHead(ObjectListType listType) const;
    void setObjectListHead(ObjectListType listType, const CDomainObjectList &head);
    void dropObjectListHead(ObjectListType listType);
    void clearObjectLists();
    QHash<ObjectListType, CDomainObjectListPointer> objectLists() const;
    CDomainObjectPointer findChildObjectById(ObjectType type, const QString &id);

protected:
    using Locker = std::lock_guard<std::recursive_mutex>;
    mutable std::recursive_mutex m_mutex;

private:
    CDomainObject *m_q = nullptr;
    const ObjectType m_objectType;
    std::atomic<int> m_state{StateCreated};
    IDomainDataProvider &m_dataProvider;
    IDomainNotificationProcessor &m_notificationProcessor;
    QHash<ObjectListType, CDomainObjectListPointer> m_objectLists;
    // Position of each id in its list, made at the first lookup of a list and dropped with it.
    QHash<ObjectListType, QHash<QString, int>> m_listIndexes;
    // The first objects of lists not read whole, handed to page readers.
    QHash<ObjectListType, CDomainObjectListPointer> m_listHeads;
    CRowValues m_values;
    const QString m_id;
    // Read without the object's lock: a lock of its own, under which nothing else is taken.
    mutable std::mutex m_parentRefMutex;
    CParentRef m_parentRef;
    QWeakPointer<CProjectObject> m_project;
    CDomainObjectChangeSet m_changes;
};

} // namespace Tavrin::Database
