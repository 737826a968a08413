/*
 * Runs one writer thread against four reader threads on a single node, its list of entries, the
 * identity maps and the notification manager. The readers count each inconsistent observation in a
 * shared atomic, and the main thread judges that count and the final state once all threads have
 * ended. A semaphore holds the writer back until each reader has finished a first pass, and the
 * done flag ends the readers after the last round.
 */
#include "domaintestsupport.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainnotificationmanager.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/core/idomainnotificationsubscriber.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace Tavrin::Database;
using namespace TestSupport;

namespace {

constexpr int rounds = 20000;
constexpr int readerCount = 4;

class CountingSubscriber : public IDomainNotificationSubscriber
{
public:
    void notify(const CDomainNotification &notification) override
    {
        if (notification.object())
            ++count;
    }
    // Atomic, because notify may run in another thread than the one that reads the count.
    std::atomic<int> count{0};
};

} // namespace

// One writer changes objects, lists, identity maps and listeners while readers read them; every
// reader must see whole values and whole lists. Built with -fsanitize=thread it must stay clean.
class TestDomainStress : public QObject
{
    Q_OBJECT

private slots:
    void oneWriterManyReaders();
};

void TestDomainStress::oneWriterManyReaders()
{
    FakeDataProvider provider;
    CSingleDBRuntimeDataProvider runtime;
    CDomainNotificationManager manager(runtime);
    CAsyncNotificationMapper mapper(manager);
    CountingSubscriber subscriber;
    manager.registerSubscriber(subscriber);

    // Starts at v0, the old value that the writer names in round 1.
    const CDomainObjectPointer node =
            makeObject(provider, manager, ObjectTypeNode, QStringLiteral("node"), {},
                       {{"OBJ_Key", "v0"}, {"OBJ_City", "Town"}});
    CDomainObjectList created;
    for (int i = 0; i < 8; ++i) {
        created << makeObject(provider, manager, ObjectTypeNodeEntry, QStringLiteral("e%1").arg(i),
                              {DBTableTypeNode, node->id()});
    }
    // Shared by all threads, so only ever read.
    const CDomainObjectList entries = created;
    // The list starts with e0 to e3. Like every list the writer sets later, it begins with e0,
    // which the readers rely on.
    provider.lists.insert({node->id(), int(ObjectListTypeNodeEntries)}, entries.mid(0, 4));
    runtime.runtimeData().registerObject(DBTableTypeNode, node);
    node->values();
    auto *d = CDomainObjectPrivate::privateObjectFromDomainObject(node.data());

    std::atomic<bool> done{false};
    // A failed QVERIFY in a worker would only leave that worker's function, so faults are counted
    // and compared in the main thread.
    std::atomic<int> faults{0};
    // The writer starts once every reader is under way, so they overlap.
    QSemaphore readersRunning;
    QThread *writer = QThread::create([&] {
        readersRunning.acquire(readerCount);
        // Starts at 1 so that v(i - 1) is always the value of the round before.
        for (int i = 1; i <= rounds; ++i) {
            const QString value = QStringLiteral("v%1").arg(i);
            node->updateValue(QStringLiteral("OBJ_Key"), value);
            d->setDBValue(QStringLiteral("OBJ_Key"), value, QStringLiteral("v%1").arg(i - 1), i);
            d->notifySaved();
            // The length runs from 1 to 8: round 7 sets all eight entries, round 8 only e0.
            d->setObjectList(ObjectListTypeNodeEntries, entries.mid(0, 1 + i % 8));
            const CDomainObjectPointer entry = entries.at(i % 8);
            if (i % 2)
                runtime.runtimeData().registerObject(DBTableTypeNodEntry, entry);
            else
                runtime.runtimeData().unregisterObject(DBTableTypeNodEntry, entry->id());
        }
        done = true;
    });

    QList<QThread *> readers;
    for (int r = 0; r < readerCount; ++r) {
        // r is copied because the loop variable changes and is gone while the thread runs.
        readers << QThread::create([&, r] {
            CountingSubscriber own;
            int last = 0;
            bool first = true;
            while (!done) {
                const QString key = node->readValue(QStringLiteral("OBJ_Key")).toString();
                const int number = key.mid(1).toInt();
                // Numbers may repeat or skip but never fall: 16 read after 17 is a fault.
                if (!key.startsWith(QLatin1Char('v')) || number < last)
                    ++faults;
                last = number;
                if (node->readValue(QStringLiteral("OBJ_City")).toString() != QLatin1String("Town"))
                    ++faults;
                node->getChanges().readValue(ObjectTypeNode, QStringLiteral("OBJ_Key"));
                const CDomainObjectListPointer list =
                        node->requestObjectList(ObjectListTypeNodeEntries);
                if (!list || list->isEmpty() || list->size() > 8)
                    ++faults;
                else if (list->first() != entries.first())
                    ++faults;
                // Entry e0 is in every list, so it must be found whatever length is current.
                if (!node->findChildObjectById(ObjectTypeNodeEntry, QStringLiteral("e0")))
                    ++faults;
                if (d->objectCount(ObjectListTypeNodeEntries) < 1)
                    ++faults;
                if (runtime.runtimeData().sharedPointerFromObject(*node) != node)
                    ++faults;
                // These two calls only overlap with the writer's changes to the map; their results
                // are not judged.
                runtime.runtimeData().objectFromId(DBTableTypeNodEntry, QStringLiteral("e3"));
                runtime.runtimeData().identityMapFromTableType(DBTableTypeNodEntry);
                // Readers 1 and 3 add and remove a listener, readers 0 and 2 create a proxy and
                // destroy it at once.
                if (r % 2) {
                    manager.registerSubscriber(own);
                    manager.unregisterSubscriber(own);
                } else {
                    CDomainObjectProxy proxy(mapper, node);
                }
                // Released once per reader, after a full pass; the writer needs all four permits
                // to begin.
                if (first)
                    readersRunning.release();
                first = false;
            }
        });
    }

    for (QThread *reader : qAsConst(readers))
        reader->start();
    writer->start();
    // Waits at most two minutes, so that a deadlock fails the test instead of hanging it.
    QVERIFY(writer->wait(120000));
    for (QThread *reader : qAsConst(readers)) {
        QVERIFY(reader->wait(120000));
        delete reader;
    }
    delete writer;

    QCOMPARE(faults.load(), 0);
    // Exactly one notification with an object is expected per round, although a round makes
    // several changes.
    QCOMPARE(subscriber.count.load(), rounds);
    QCOMPARE(node->readValue(QStringLiteral("OBJ_Key")).toString(),
             QStringLiteral("v%1").arg(rounds));
    QVERIFY(node->isLoaded());
    // With 20000 rounds the remainder is 0, so the last list holds one entry.
    QCOMPARE(node->requestObjectList(ObjectListTypeNodeEntries)->size(), 1 + rounds % 8);
    // The subscriber is destroyed before the manager, so it has to be removed first.
    manager.unregisterSubscriber(subscriber);
}

QTEST_GUILESS_MAIN(TestDomainStress)
#include "tst_domainstress.moc"
