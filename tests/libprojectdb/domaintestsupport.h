/*
 * Lets tests run domain objects without a database: loads are answered from hashes, and change
 * notices end up in lists the test can read. makeObject hands a provider and a processor to the
 * new object and enters it under its id, which is how later parent and id lookups find it; the
 * project link is set separately with setProject. Counters are atomic and recorded changes are
 * locked, so work on other threads can be counted and recorded too.
 */
#pragma once

#include "testsupport/logcapture.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/idomaindataprovider.h"
#include "libprojectdb/core/idomainnotificationprocessor.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/cprojectobjectprivate.h"

#include "liblogging/clogger.h"
#include "liblogging/cloggerprivate.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>

namespace TestSupport {

using namespace Tavrin::Database;

// Rows, child lists and objects held in memory in place of a database; counts its loads so that
// a test can tell whether an object went to the database. Set up before use; then read-only.
class FakeDataProvider : public IDomainDataProvider
{
public:
    QHash<QString, QHash<QString, QVariant>> rows;
    // Keyed by parent id and list type. A stored empty list is a successful load with no children;
    // a missing key is a failed load.
    QHash<QPair<QString, int>, CDomainObjectList> lists;
    QHash<QString, CDomainObjectPointer> objects;
    std::atomic<int> contentLoads{0};
    std::atomic<int> listLoads{0};

    bool loadObjectList(ObjectListType listType, CDomainObject &parent) override
    {
        // Counted before the key check, so failed loads count as well: two tries for an unknown
        // parent leave listLoads at 2.
        ++listLoads;
        const auto key = qMakePair(parent.id(), int(listType));
        if (!lists.contains(key))
            return false;
        CDomainObjectPrivate::privateObjectFromDomainObject(&parent)->setObjectList(
                listType, lists.value(key));
        return true;
    }
    bool loadObjectContents(CDomainObject &object) override
    {
        ++contentLoads;
        if (!rows.contains(object.id()))
            return false;
        CDomainObjectPrivate::privateObjectFromDomainObject(&object)->setValues(
                rows.value(object.id()), false);
        return true;
    }
    CDomainObjectPointer getParentObject(const CDomainObject &object) override
    {
        const CParentRef ref =
                CDomainObjectPrivate::privateObjectFromDomainObject(&object)->parentRef();
        // Null comes back in two cases: the reference cannot be resolved, or its id was never
        // entered in objects.
        return ref.isResolvable() ? objects.value(ref.id()) : CDomainObjectPointer();
    }
    CDomainObjectPointer lookupObject(ObjectType, const QString &id, const CDomainObject &) override
    {
        return objects.value(id);
    }
    CDomainObjectPointer lookupObject(DBTableType tableType, const QString &id,
                                      const CDomainObject &) override
    {
        // Noted before the lookup, so misses are listed too. The other overloads add nothing here.
        lookedUpTables.append(tableType);
        return objects.value(id);
    }
    CDomainObjectPointer lookupObject(const QString &id, const CDomainObject &) override
    {
        return objects.value(id);
    }

    QList<DBTableType> lookedUpTables;
};

// Records what objects report.
class RecordingProcessor : public IDomainNotificationProcessor
{
public:
    struct ValueChange
    {
        // The id is kept instead of the object, so a record can still be read after the object is
        // gone.
        QString id;
        QString key;
        QVariant previous;
        OperationSourceId sourceId;
    };
    QList<ValueChange> valueChanges;
    QList<QPair<QString, QList<QString>>> valuesChanges;

    void notifyValueChanged(const CDomainObject &object, const QString &key,
                            const QVariant &previousValue, OperationSourceId sourceId) override
    {
        QMutexLocker lock(&mutex);
        valueChanges.append({object.id(), key, previousValue, sourceId});
    }
    void notifyValuesChanged(const CDomainObject &object, const QList<QString> &keys) override
    {
        QMutexLocker lock(&mutex);
        valuesChanges.append({object.id(), keys});
    }
    void notifyObjectCreated(const CDomainObjectPointer &) override { }
    void notifyObjectDeleted(const CDomainObjectPointer &) override { }
    void notify(const CDomainNotification &) override { }

    QMutex mutex;
};

// Builds the object pair the way the factory does, and registers it with the provider.
inline CDomainObjectPointer makeObject(FakeDataProvider &provider,
                                       IDomainNotificationProcessor &processor, ObjectType type,
                                       const QString &id, const CParentRef &parent = CParentRef(),
                                       const QHash<QString, QVariant> &row = {})
{
    CDomainObjectPrivate *d =
            type == ObjectTypeProject
                    ? new CProjectObjectPrivate(id, provider, processor)
                    : new CDomainObjectPrivate(type, id, parent, provider, processor);
    CDomainObjectPointer object;
    if (type == ObjectTypeProject)
        object.reset(new CProjectObject(d));
    else if (type == ObjectTypeMetaDatabase)
        object.reset(new CMetaDatabaseObject(d));
    else if (type == ObjectTypeLocation)
        object.reset(new CLocationObject(d));
    else
        object.reset(new CDomainObject(d));
    // The id alone is the key, so a repeated id replaces the earlier object whatever its type.
    provider.objects.insert(id, object);
    // Without a row, loadObjectContents fails for a new id; a row stored earlier under the same id
    // stays in place.
    if (!row.isEmpty())
        provider.rows.insert(id, row);
    return object;
}

inline void setProject(const CDomainObjectPointer &object, const CDomainObjectPointer &project)
{
    // The cast is unchecked, so project must have been made with ObjectTypeProject. The reference
    // passed on is weak: something else, such as the provider's objects, has to keep the project
    // alive.
    CDomainObjectPrivate::privateObjectFromDomainObject(object.data())
            ->setProject(project.staticCast<CProjectObject>().toWeakRef());
}

// Runs the work on a thread of its own, which ends (and closes its connections) before return.
inline void runOnThread(const std::function<void()> &work)
{
    QThread *thread = QThread::create(work);
    thread->start();
    // Blocks without running the caller's event loop, so work that waits for an event handled
    // there would hang. The thread must have finished before it is deleted.
    thread->wait();
    delete thread;
}

using ::LogCapture;

} // namespace TestSupport
