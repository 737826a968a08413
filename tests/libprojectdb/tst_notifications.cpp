/*
 * Follows change notifications from the domain objects and the manager to everyone who listens.
 * Subscribers are called directly inside notify, on the notifying thread, while
 * CAsyncNotificationMapper passes the same notifications on as events to proxies and global
 * receivers, so those tests process posted events before they check what arrived. The numbers in
 * the journals and type lists are the notification types 1 to 7 built in clones. Each test gets a
 * fresh manager, one registered node and one unregistered entry from init.
 */
#include "domaintestsupport.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cdomainnotificationmanager.h"
#include "libprojectdb/core/cdomainobjectproxy.h"
#include "libprojectdb/core/cobjectcreatednotification.h"
#include "libprojectdb/core/cobjectdeletednotification.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/core/cobjectunloadednotification.h"
#include "libprojectdb/core/cobjectvaluechangednotification.h"
#include "libprojectdb/core/cobjectvalueschangednotification.h"
#include "libprojectdb/core/ctransactioncompletednotification.h"
#include "libprojectdb/core/idomainnotificationsubscriber.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

using namespace Tavrin::Database;
using namespace TestSupport;

// Lets the list type travel inside a QVariant, which QSignalSpy uses to store signal arguments and
// value<ObjectListType>() to read them back.
Q_DECLARE_METATYPE(Tavrin::Database::ObjectListType)

namespace {

// Writes one line per call, such as s:2 for a subscriber named s and notification type 2. Several
// subscribers can share one journal, which then shows the order between them; the journal is held
// by reference and must outlive them.
class RecordingSubscriber : public IDomainNotificationSubscriber
{
public:
    explicit RecordingSubscriber(QStringList &journal, const QString &name)
        : m_journal(journal), m_name(name)
    { }
    void notify(const CDomainNotification &notification) override
    {
        m_journal << QStringLiteral("%1:%2").arg(m_name).arg(notification.notificationType());
        // The notification is only borrowed for the call, and callers pass temporaries, so a clone
        // is kept. Cloning preserves the derived class, which the dynamic_cast in the tests relies
        // on.
        last.reset(notification.clone());
    }
    std::unique_ptr<CDomainNotification> last;

private:
    QStringList &m_journal;
    QString m_name;
};

// Collects what arrives through events, with the thread it arrived on.
class EventReceiver : public QObject
{
public:
    QList<int> types;
    QList<QThread *> threads;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() != CDomainNotificationEvent::EventType)
            return;
        types << static_cast<CDomainNotificationEvent *>(event)->notification()->notificationType();
        threads << QThread::currentThread();
        event->accept();
    }
};

// Holds the fan-out inside its notify until released.
class BlockingSubscriber : public IDomainNotificationSubscriber
{
public:
    void notify(const CDomainNotification &) override
    {
        // A promise can be set only once, so this subscriber can take a single notification; a
        // second one would throw std::future_error.
        entered.set_value();
        release.get_future().wait();
        left = true;
    }
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> left{false};
};

// Unregisters itself from inside its own notify, which must neither wait for the running fan-out
// nor disturb it.
class LeavingSubscriber : public IDomainNotificationSubscriber
{
public:
    explicit LeavingSubscriber(IDomainNotificationManager &manager) : m_manager(manager) { }
    void notify(const CDomainNotification &) override
    {
        ++calls;
        m_manager.unregisterSubscriber(*this);
    }
    int calls = 0;

private:
    IDomainNotificationManager &m_manager;
};

} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clones_data();
    void clones();
    void changeTypeNames();
    void valueChangesNeedRegisteredObjects();
    void subscribersInRegistrationOrder();
    void proxySignals_data();
    void proxySignals();
    void proxiesOfOneObject();
    void proxyWithoutObject();
    void proxyIgnoresOtherEvents();
    void globalReceivers();
    void workerThreadChangesArriveInOrder();
    void unregisteringWaitsForAFanOutElsewhere();
    void subscriberLeavesFromItsOwnNotify();

private:
    std::unique_ptr<CSingleDBRuntimeDataProvider> m_runtime;
    std::unique_ptr<CDomainNotificationManager> m_manager;
    std::unique_ptr<FakeDataProvider> m_provider;
    CDomainObjectPointer m_node;
    CDomainObjectPointer m_entry;
};

// Runs before every test function and every data row. The runtime comes first because the manager
// takes a reference to it, and the objects come last because they are made with both provider and
// manager.
void TestNotifications::init()
{
    m_runtime = std::make_unique<CSingleDBRuntimeDataProvider>();
    m_manager = std::make_unique<CDomainNotificationManager>(*m_runtime);
    m_provider = std::make_unique<FakeDataProvider>();
    m_node = makeObject(*m_provider, *m_manager, ObjectTypeNode, QStringLiteral("node"), {},
                        {{"OBJ_Key", "N1"}});
    m_entry = makeObject(*m_provider, *m_manager, ObjectTypeNodeEntry, QStringLiteral("entry"));
    // Only the node is registered. Value changes are reported only for objects the runtime data
    // knows, which valueChangesNeedRegisteredObjects checks with the unregistered entry.
    m_runtime->runtimeData().registerObject(DBTableTypeNode, m_node);
}

// Releases the objects before the manager and provider they were made with, and the manager before
// the runtime it was given by reference. Without this, the next init would replace the runtime
// while the old manager still referred to it.
void TestNotifications::cleanup()
{
    m_node.reset();
    m_entry.reset();
    m_manager.reset();
    m_runtime.reset();
    m_provider.reset();
}

void TestNotifications::clones_data()
{
    QTest::addColumn<int>("type");
    for (int type = 1; type <= 7; ++type)
        QTest::addRow("type %d", type) << type;
}

void TestNotifications::clones()
{
    QFETCH(int, type);
    std::unique_ptr<CDomainNotification> original;
    switch (type) {
    case 1:
        original = std::make_unique<CObjectListChangedNotification>(
                m_node, ObjectListTypeNodeEntries, m_entry,
                CObjectListChangedNotification::ChangeTypeObjectMoved, 3);
        break;
    case 2:
        original = std::make_unique<CObjectValueChangedNotification>(
                m_node, QStringLiteral("OBJ_Key"), QStringLiteral("N0"), 12);
        break;
    case 3:
        original = std::make_unique<CObjectValuesChangedNotification>(
                m_node, QList<QString>({"OBJ_Key", "OBJ_Type"}));
        break;
    case 4:
        original = std::make_unique<CObjectCreatedNotification>(m_node);
        break;
    case 5:
        original = std::make_unique<CObjectDeletedNotification>(m_node);
        break;
    case 6:
        original = std::make_unique<CObjectUnloadedNotification>(m_node);
        break;
    default:
        original = std::make_unique<CTransactionCompletedNotification>();
    }
    const std::unique_ptr<CDomainNotification> copy(original->clone());
    QVERIFY(copy);
    QCOMPARE(int(copy->notificationType()), type);
    QCOMPARE(copy->object(), type == 7 ? CDomainObjectPointer() : m_node);
    // Only the value change is given a source id, 12; the others take none and report -1.
    QCOMPARE(copy->sourceId(), type == 2 ? 12 : -1);
    if (type == 1) {
        // Null if the clone were sliced to the base class, so the check below covers the dynamic
        // type and not just the type number.
        const auto *list = dynamic_cast<CObjectListChangedNotification *>(copy.get());
        QVERIFY(list);
        QCOMPARE(list->listObject(), m_entry);
        QCOMPARE(list->listType(), ObjectListTypeNodeEntries);
        QCOMPARE(list->changeType(), CObjectListChangedNotification::ChangeTypeObjectMoved);
        QCOMPARE(list->listIndex(), 3);
    } else if (type == 2) {
        const auto *value = dynamic_cast<CObjectValueChangedNotification *>(copy.get());
        QVERIFY(value);
        QCOMPARE(value->key(), QStringLiteral("OBJ_Key"));
        QCOMPARE(value->previousValue().toString(), QStringLiteral("N0"));
    } else if (type == 3) {
        const auto *values = dynamic_cast<CObjectValuesChangedNotification *>(copy.get());
        QVERIFY(values);
        QCOMPARE(values->keys(), QList<QString>({"OBJ_Key", "OBJ_Type"}));
    }
    // A base notification claiming a type of another class copies nothing.
    const CDomainNotification impostor(m_node, CDomainNotification::NotificationType(type), -1);
    // Here clone yields null rather than a copy that lacks the derived data; the unique_ptr frees
    // the result if one does come back.
    QVERIFY(!std::unique_ptr<CDomainNotification>(impostor.clone()));
}

void TestNotifications::changeTypeNames()
{
    const QMetaEnum changeTypes = QMetaEnum::fromType<CObjectListChangedNotification::ChangeType>();
    // valueToKey gives null for a value that has no key, and a QByteArray from null is empty, so a
    // renumbered enumerator fails the comparison.
    QCOMPARE(QByteArray(changeTypes.valueToKey(1)), QByteArray("ChangeTypeListReset"));
    QCOMPARE(QByteArray(changeTypes.valueToKey(4)), QByteArray("ChangeTypeObjectMoved"));
}

void TestNotifications::valueChangesNeedRegisteredObjects()
{
    QStringList journal;
    RecordingSubscriber subscriber(journal, QStringLiteral("s"));
    m_manager->registerSubscriber(subscriber);

    auto *entry = CDomainObjectPrivate::privateObjectFromDomainObject(m_entry.data());
    entry->setDBValue(QStringLiteral("NOE_Key"), 1, 0, 5); // not in the runtime data
    entry->notifyValuesChanged({{"NOE_Key", 1}}, m_entry);
    QVERIFY(journal.isEmpty());

    auto *node = CDomainObjectPrivate::privateObjectFromDomainObject(m_node.data());
    // Arguments are key, new value, previous value and source id: the notification then reports N1
    // as the previous value and 5 as the source.
    node->setDBValue(QStringLiteral("OBJ_Key"), QStringLiteral("N2"), QStringLiteral("N1"), 5);
    // One line in total, so the two entry changes before left no trace even after the node's
    // change came through.
    QCOMPARE(journal, QStringList({"s:2"}));
    const auto *value = dynamic_cast<CObjectValueChangedNotification *>(subscriber.last.get());
    QVERIFY(value);
    QCOMPARE(value->object(), m_node);
    QCOMPARE(value->key(), QStringLiteral("OBJ_Key"));
    QCOMPARE(value->previousValue().toString(), QStringLiteral("N1"));
    QCOMPARE(value->sourceId(), 5);

    node->notifyValuesChanged({{"OBJ_Key", 1}, {"OBJ_City", 2}}, m_node);
    QCOMPARE(journal.last(), QStringLiteral("s:3"));
    QCOMPARE(subscriber.last->sourceId(), -1);

    // Created and deleted need no lookup.
    m_manager->notifyObjectCreated(m_entry);
    m_manager->notifyObjectDeleted(m_entry);
    QCOMPARE(journal.mid(2), QStringList({"s:4", "s:5"}));
    QCOMPARE(subscriber.last->object(), m_entry);
    // The subscriber is a local and the manager outlives it, so it has to leave the list here.
    m_manager->unregisterSubscriber(subscriber);
}

void TestNotifications::subscribersInRegistrationOrder()
{
    QStringList journal;
    RecordingSubscriber first(journal, QStringLiteral("first"));
    RecordingSubscriber second(journal, QStringLiteral("second"));
    m_manager->registerSubscriber(first);
    m_manager->registerSubscriber(second);
    // Registering first again neither moves it behind second nor makes it called twice.
    m_manager->registerSubscriber(first);
    m_manager->notify(CTransactionCompletedNotification());
    QCOMPARE(journal, QStringList({"first:7", "second:7"}));
    m_manager->unregisterSubscriber(first);
    m_manager->unregisterSubscriber(first);
    m_manager->notify(CObjectUnloadedNotification(m_node));
    QCOMPARE(journal.last(), QStringLiteral("second:6"));
    QCOMPARE(journal.size(), 3);
    m_manager->unregisterSubscriber(second);
}

void TestNotifications::proxySignals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("signal");
    QTest::newRow("list changed") << 1 << "objectListChanged";
    QTest::newRow("value changed") << 2 << "objectValueChanged";
    QTest::newRow("values changed") << 3 << "objectValuesChanged";
    // Creation has no proxy signal. The empty name matches none of the spies, so all five must
    // stay at 0.
    QTest::newRow("created") << 4 << QString();
    QTest::newRow("deleted") << 5 << "objectDeleted";
    QTest::newRow("unloaded") << 6 << "objectUnloaded";
}

void TestNotifications::proxySignals()
{
    QFETCH(int, type);
    QFETCH(QString, signal);
    // QSignalSpy records arguments through the meta-type system, so these types are registered
    // before the spies are created.
    qRegisterMetaType<ObjectListType>();
    qRegisterMetaType<OperationSourceId>("Tavrin::Database::OperationSourceId");
    // Declared before the proxy so that the proxy, which is built on the mapper, is destroyed
    // first.
    CAsyncNotificationMapper mapper(*m_manager);
    CDomainObjectProxy proxy(mapper, m_node);
    QSignalSpy listChanged(&proxy, &CDomainObjectProxy::objectListChanged);
    QSignalSpy valueChanged(&proxy, &CDomainObjectProxy::objectValueChanged);
    QSignalSpy valuesChanged(&proxy, &CDomainObjectProxy::objectValuesChanged);
    QSignalSpy deleted(&proxy, &CDomainObjectProxy::objectDeleted);
    QSignalSpy unloaded(&proxy, &CDomainObjectProxy::objectUnloaded);
    const QHash<QString, QSignalSpy *> spies{{"objectListChanged", &listChanged},
                                             {"objectValueChanged", &valueChanged},
                                             {"objectValuesChanged", &valuesChanged},
                                             {"objectDeleted", &deleted},
                                             {"objectUnloaded", &unloaded}};
    auto *node = CDomainObjectPrivate::privateObjectFromDomainObject(m_node.data());
    switch (type) {
    case 1:
        m_manager->notify(CObjectListChangedNotification(
                m_node, ObjectListTypeNodeEntries, m_entry,
                CObjectListChangedNotification::ChangeTypeObjectInserted, 0));
        break;
    case 2:
        node->setDBValue(QStringLiteral("OBJ_Key"), QStringLiteral("N2"), QStringLiteral("N1"), 9);
        break;
    case 3:
        node->notifyValuesChanged({{"OBJ_Key", 1}, {"OBJ_Type", 2}}, m_node);
        break;
    case 4:
        m_manager->notifyObjectCreated(m_node);
        break;
    case 5:
        m_manager->notifyObjectDeleted(m_node);
        break;
    default:
        m_manager->notify(CObjectUnloadedNotification(m_node));
    }
    // A change of another object never reaches this proxy.
    m_manager->notifyObjectDeleted(m_entry);
    // No event loop runs in this test, so the queued notifications are delivered here; checking
    // earlier would find the spies empty.
    QCoreApplication::sendPostedEvents();
    for (auto it = spies.constBegin(); it != spies.constEnd(); ++it)
        QCOMPARE(it.value()->count(), it.key() == signal ? 1 : 0);
    if (type == 1)
        QCOMPARE(listChanged.first().first().value<ObjectListType>(), ObjectListTypeNodeEntries);
    if (type == 2) {
        // Key, previous value and source id, as given to setDBValue: OBJ_Key, N1 and 9. The new
        // value N2 is not part of the signal.
        QCOMPARE(valueChanged.first().at(0).toString(), QStringLiteral("OBJ_Key"));
        QCOMPARE(valueChanged.first().at(1).value<QVariant>().toString(), QStringLiteral("N1"));
        QCOMPARE(valueChanged.first().at(2).toInt(), 9);
    }
    if (type == 3)
        QCOMPARE(valuesChanged.first().first().value<QList<QString>>(),
                 QList<QString>({"OBJ_Key", "OBJ_Type"}));
}

void TestNotifications::proxiesOfOneObject()
{
    CAsyncNotificationMapper mapper(*m_manager);
    QStringList heard;
    auto older = std::make_unique<CDomainObjectProxy>(mapper, m_node);
    auto newer = std::make_unique<CDomainObjectProxy>(mapper, m_node);
    connect(older.get(), &CDomainObjectProxy::objectDeleted, this, [&] { heard << "older"; });
    connect(newer.get(), &CDomainObjectProxy::objectDeleted, this, [&] { heard << "newer"; });
    m_manager->notifyObjectDeleted(m_node);
    QCoreApplication::sendPostedEvents();
    // The proxy created last hears a notification first.
    QCOMPARE(heard, QStringList({"newer", "older"}));

    // Removing one proxy leaves the other listening.
    newer.reset();
    m_manager->notifyObjectDeleted(m_node);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(heard, QStringList({"newer", "older", "older"}));
    older.reset();
    m_manager->notifyObjectDeleted(m_node);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(heard.size(), 3);
}

// A proxy without an object must not match notifications that carry no object either, although
// both sides are null: neither a deletion of null nor a completed transaction may reach it.
void TestNotifications::proxyWithoutObject()
{
    CAsyncNotificationMapper mapper(*m_manager);
    CDomainObjectProxy proxy(mapper, CDomainObjectPointer());
    QSignalSpy deleted(&proxy, &CDomainObjectProxy::objectDeleted);
    m_manager->notifyObjectDeleted(CDomainObjectPointer());
    m_manager->notify(CTransactionCompletedNotification());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(deleted.count(), 0);
}

void TestNotifications::proxyIgnoresOtherEvents()
{
    CAsyncNotificationMapper mapper(*m_manager);
    CDomainObjectProxy proxy(mapper, m_node);
    QSignalSpy deleted(&proxy, &CDomainObjectProxy::objectDeleted);
    // postEvent takes ownership of the heap event, whereas sendEvent below does not and works on
    // the stack event.
    QCoreApplication::postEvent(&proxy, new QEvent(QEvent::Type(3021)));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(deleted.count(), 0);
    CDomainNotificationEvent event{CObjectDeletedNotification(m_node)};
    QCoreApplication::sendEvent(&proxy, &event);
    QCOMPARE(deleted.count(), 1);
}

void TestNotifications::globalReceivers()
{
    CAsyncNotificationMapper mapper(*m_manager);
    EventReceiver receiver;
    EventReceiver other;
    CDomainObjectProxy proxy(mapper, m_node);
    QSignalSpy deleted(&proxy, &CDomainObjectProxy::objectDeleted);
    mapper.addGlobalNotificationReceiver(receiver);
    // Adding a receiver twice still gives it each notification once, as the 7, 7, 4 below shows.
    mapper.addGlobalNotificationReceiver(receiver);
    mapper.addGlobalNotificationReceiver(other);
    m_manager->notify(CTransactionCompletedNotification());
    m_manager->notify(CTransactionCompletedNotification());
    m_manager->notifyObjectCreated(m_entry);
    QCoreApplication::sendPostedEvents();
    // Two identical transaction notifications stay two events, and the creation of an object
    // without a proxy arrives as well.
    QCOMPARE(receiver.types, QList<int>({7, 7, 4}));
    QCOMPARE(other.types, QList<int>({7, 7, 4}));
    mapper.removeGlobalNotificationReceiver(other);
    mapper.removeGlobalNotificationReceiver(other);
    m_manager->notifyObjectDeleted(m_node);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(receiver.types.last(), 5);
    QCOMPARE(other.types.size(), 3);
    QCOMPARE(deleted.count(), 1); // transaction notifications never reach a proxy
    mapper.removeGlobalNotificationReceiver(receiver);
}

void TestNotifications::workerThreadChangesArriveInOrder()
{
    CAsyncNotificationMapper mapper(*m_manager);
    CDomainObjectProxy proxy(mapper, m_node);
    EventReceiver receiver;
    mapper.addGlobalNotificationReceiver(receiver);
    QStringList keys;
    QList<QThread *> threads;
    connect(&proxy, &CDomainObjectProxy::objectValueChanged, this,
            [&](const QString &key, const QVariant &, OperationSourceId) {
                keys << key;
                threads << QThread::currentThread();
            });
    QThread *worker = QThread::create([this] {
        auto *node = CDomainObjectPrivate::privateObjectFromDomainObject(m_node.data());
        // Each change has its own key, K0 to K199, which lets the order be checked one by one; for
        // i = 5 the value goes from 4 to 5.
        for (int i = 0; i < 200; ++i)
            node->setDBValue(QStringLiteral("K%1").arg(i), i, i - 1, -1);
    });
    worker->start();
    // Blocks without processing events, so the changes are still queued when the worker ends, and
    // the thread object is deleted only after it has finished.
    QVERIFY(worker->wait(30000));
    delete worker;
    QTRY_COMPARE(keys.size(), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(keys.at(i), QStringLiteral("K%1").arg(i));
    QCOMPARE(threads, QVector<QThread *>(200, QThread::currentThread()).toList());
    QCOMPARE(receiver.types, QVector<int>(200, 2).toList());
    mapper.removeGlobalNotificationReceiver(receiver);
}

// A subscriber unregistered while another thread's fan-out is inside it may be deleted only once
// that call has returned.
void TestNotifications::unregisteringWaitsForAFanOutElsewhere()
{
    auto subscriber = std::make_unique<BlockingSubscriber>();
    m_manager->registerSubscriber(*subscriber);
    std::thread reporter([this] { m_manager->notify(CTransactionCompletedNotification()); });
    // Waits until the fan-out is inside notify. Without this the other thread might unregister
    // first, and no call would be left to wait for.
    QCOMPARE(subscriber->entered.get_future().wait_for(std::chrono::seconds(30)),
             std::future_status::ready);
    std::atomic<bool> unregistered{false};
    std::atomic<bool> leftBeforeReturn{false};
    std::thread leaving([&] {
        // Has to block until notify returns; left is read right after, so a return that came too
        // early would be recorded as false.
        m_manager->unregisterSubscriber(*subscriber);
        leftBeforeReturn = subscriber->left.load();
        unregistered = true;
    });
    // Gives a premature return time to show; the flag is sampled before the release, because
    // afterwards returning is legitimate.
    QTest::qWait(200);
    const bool returnedWhileInside = unregistered;
    subscriber->release.set_value();
    // Both threads are joined before the checks, since a failing QVERIFY leaves the function and
    // destroying a joinable std::thread ends the program.
    leaving.join();
    reporter.join();
    QVERIFY(!returnedWhileInside);
    QVERIFY(leftBeforeReturn);
    subscriber.reset();
    // Gone from the list: the next notification reaches nobody.
    m_manager->notify(CTransactionCompletedNotification());
}

// The exception to the waiting rule: a subscriber that unregisters inside its own call must not
// wait for that call, or it would block forever.
void TestNotifications::subscriberLeavesFromItsOwnNotify()
{
    LeavingSubscriber subscriber(*m_manager);
    m_manager->registerSubscriber(subscriber);
    std::thread reporter([this] { m_manager->notify(CTransactionCompletedNotification()); });
    reporter.join();
    // Sent from this thread after the first fan-out ended; calls stays at 1 because the subscriber
    // is already gone.
    m_manager->notify(CTransactionCompletedNotification());
    QCOMPARE(subscriber.calls, 1);
}

// Creates a QCoreApplication, which the posted events need, and no GUI. The moc include after it
// is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
