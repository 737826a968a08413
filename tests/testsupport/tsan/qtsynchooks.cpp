// Makes the synchronisation that Qt does on our behalf visible to ThreadSanitizer.
//
// Debian's Qt is not built with ThreadSanitizer: a QMutex locks with futexes and atomics that the
// sanitizer never sees, and events, queued signals, QFuture and the thread pool hand our data
// between threads through Qt's own locks. This library is linked ahead of Qt into every test
// executable of a ThreadSanitizer build. It defines the Qt functions that our code calls across
// the library boundary, forwards each to Qt's own, and tells the sanitizer what the call means
// (lock, unlock, hand over, take over). Qt's calls inside its own library bind there directly and
// are not seen here; reports from inside Qt are left to cmake/tsan.supp.
//
// Each hook is an extern "C" function carrying the Qt function's mangled name, so it declares
// nothing that clashes with Qt's headers. This file is not instrumented itself.

#include <QCoreApplication>
#include <QEvent>
#include <QFutureInterfaceBase>
#include <QFutureWatcher>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <unordered_map>

#include <sched.h>

#include "handover.h"

namespace {

// Keys for hand-overs through objects that may be gone: a signal's slot or a call may delete
// the object before the hook hands over after it, and Qt delivers a queued call whose sender
// has been deleted while the sender's thread already frees or reuses that memory. The sanitizer
// drops what was handed over at an address when its memory is freed, and its runtime crashes
// when one thread takes over at an address while another frees the memory there. A key stands
// for the object's address and is never freed.
class ObjectKeys
{
public:
    // The object's key, made on first use.
    const void *key(const void *object)
    {
        Shard &shard = shardOf(object);
        lock(shard);
        const void *key = &shard.keys[object];
        unlock(shard);
        return key;
    }

    // The object's key, or null when nothing was ever handed over under it.
    const void *find(const void *object)
    {
        Shard &shard = shardOf(object);
        lock(shard);
        const auto found = shard.keys.find(object);
        const void *key = found == shard.keys.end() ? nullptr : &found->second;
        unlock(shard);
        return key;
    }

private:
    // Map nodes never move and are never erased: a key's address stays valid.
    struct Shard
    {
        // Buckets for far more keys than a test run makes: a rehash would free buckets that
        // another thread allocated under the lock the sanitizer cannot see, which it reports.
        Shard() { keys.reserve(4096); }
        std::atomic_flag busy = ATOMIC_FLAG_INIT;
        std::unordered_map<const void *, char> keys;
    };

    // A lock the sanitizer does not see (this file is not instrumented): it orders only the
    // table, not the threads' own work.
    static void lock(Shard &shard)
    {
        while (shard.busy.test_and_set(std::memory_order_acquire))
            sched_yield();
    }
    static void unlock(Shard &shard) { shard.busy.clear(std::memory_order_release); }

    Shard &shardOf(const void *object)
    {
        return m_shards[(reinterpret_cast<quintptr>(object) >> 4) % ShardCount];
    }

    static constexpr int ShardCount = 64;
    Shard m_shards[ShardCount];
};

// Never destroyed: threads may still hand over while the process exits.
ObjectKeys &objectKeys()
{
    static ObjectKeys *keys = new ObjectKeys;
    return *keys;
}

void releaseUnderKey(const QObject *object)
{
    if (object)
        release(objectKeys().key(object));
}

void acquireUnderKey(const QObject *object)
{
    if (object)
        acquire(objectKeys().find(object));
}

// A queued call's sender sits right after QEvent in Qt 5's QAbstractMetaCallEvent.
const QObject *metaCallSender(const QEvent *event)
{
    return *reinterpret_cast<const QObject *const *>(reinterpret_cast<const char *>(event)
                                                     + sizeof(QEvent));
}

// The shared state of a future, the same for every copy of its interface: the mutex that
// guards its results, so locking it takes over what was reported too.
const void *futureKey(const QFutureInterfaceBase *future)
{
    static const auto mutex =
            real<QMutex *(*)(const QFutureInterfaceBase *)>("_ZNK20QFutureInterfaceBase5mutexEv");
    return mutex(future);
}

// A watcher's future: QFutureWatcherBase::futureInterface() is private; an explicit template
// instantiation may name it.
struct WatcherFuture
{
    using Getter = const QFutureInterfaceBase &(QFutureWatcherBase::*)() const;
    friend Getter getter(WatcherFuture);
};

template<typename Tag, typename Tag::Getter member>
struct Expose
{
    friend typename Tag::Getter getter(Tag) { return member; }
};
template struct Expose<WatcherFuture, &QFutureWatcherBase::futureInterface>;

// Every event Qt delivers, in the receiving thread before the receiver sees it: take over
// what the poster handed over.
bool onEvent(void **data)
{
    auto *receiver = static_cast<QObject *>(data[0]);
    auto *event = static_cast<QEvent *>(data[1]);
    acquire(event);
    acquire(receiver);
    // What its own signals and the calls made on it handed over after they returned.
    acquireUnderKey(receiver);
    // What was handed to this thread's object: start, quit.
    acquire(QThread::currentThread());
    switch (event->type()) {
    case QEvent::MetaCall:
        // Only through the key: the sender may be gone.
        acquireUnderKey(metaCallSender(event));
        break;
    case QEvent::FutureCallOut:
        // The watcher reports in its own thread what the future's thread reported.
        if (auto *watcher = qobject_cast<QFutureWatcherBase *>(receiver))
            acquire(futureKey(&(watcher->*getter(WatcherFuture()))()));
        break;
    default:
        break;
    }
    return false;
}

[[gnu::constructor]] void registerEventHook()
{
    QInternal::registerCallback(QInternal::EventNotifyCallback, onEvent);
}

// A runnable started on a pool: the pool thread takes over what the starter handed over, and
// whoever waits for the pool takes over what the runnable did.
class HandedOverRunnable : public QRunnable
{
public:
    HandedOverRunnable(QRunnable *runnable, QThreadPool *pool) : m_runnable(runnable), m_pool(pool)
    {
        setAutoDelete(true);
        release(runnable);
    }

    void run() override
    {
        acquire(m_runnable);
        const bool autoDelete = m_runnable->autoDelete();
        m_runnable->run();
        if (autoDelete)
            delete m_runnable;
        release(m_pool);
    }

private:
    QRunnable *m_runnable;
    QThreadPool *m_pool;
};

// A functor invoked in another thread: the call takes over what the invoker handed over, and
// an invoker that blocks until the call is done takes over what the call did.
class HandedOverSlot : public QtPrivate::QSlotObjectBase
{
public:
    HandedOverSlot(QtPrivate::QSlotObjectBase *slot, std::shared_ptr<char> token)
        : QSlotObjectBase(&impl), m_slot(slot), m_token(std::move(token))
    {
        release(m_token.get());
    }

private:
    static void impl(int which, QSlotObjectBase *self, QObject *receiver, void **arguments,
                     bool *result)
    {
        auto *slot = static_cast<HandedOverSlot *>(self);
        switch (which) {
        case Destroy:
            // Whoever drops the slot, in either thread, after the call.
            acquire(slot->m_token.get());
            slot->m_slot->destroyIfLastRef();
            delete slot;
            break;
        case Call:
            acquire(slot->m_token.get());
            slot->m_slot->call(receiver, arguments);
            release(slot->m_token.get());
            break;
        case Compare:
            *result = false;
            break;
        }
    }

    QtPrivate::QSlotObjectBase *m_slot;
    std::shared_ptr<char> m_token;
};

} // namespace

// Aligned like a member function: the address of an odd one would read as a virtual one in a
// pointer to member (connect(..., &QObject::deleteLater)).
// clang-format off
#define CORVANE_HOOK(returnType, name, mangled, ...) \
    extern "C" [[gnu::visibility("default"), gnu::aligned(16)]] returnType name(__VA_ARGS__) \
            __asm__(mangled); \
    extern "C" returnType name(__VA_ARGS__)
// clang-format on

// A call that hands over what came before it, and one that takes over what was handed over.
#define CORVANE_HAND_OVER_HOOK(name, mangled, Type) \
    CORVANE_HOOK(void, name, mangled, Type *self) \
    { \
        static const auto call = real<void (*)(Type *)>(mangled); \
        release(self); \
        call(self); \
    }
#define CORVANE_TAKE_OVER_HOOK(name, mangled, Type) \
    CORVANE_HOOK(void, name, mangled, Type *self) \
    { \
        static const auto call = real<void (*)(Type *)>(mangled); \
        call(self); \
        acquire(self); \
    }

// Mutexes: lock takes over what the last unlock handed over.
CORVANE_TAKE_OVER_HOOK(hookMutexLock, "_ZN6QMutex4lockEv", QMutex)

CORVANE_HOOK(bool, hookMutexTryLock, "_ZN6QMutex7tryLockEi", QMutex *self, int timeout)
{
    static const auto tryLock = real<bool (*)(QMutex *, int)>("_ZN6QMutex7tryLockEi");
    const bool locked = tryLock(self, timeout);
    if (locked)
        acquire(self);
    return locked;
}

CORVANE_HAND_OVER_HOOK(hookMutexUnlock, "_ZN6QMutex6unlockEv", QMutex)

// The contended path of a QBasicMutex locked inline.
CORVANE_TAKE_OVER_HOOK(hookBasicMutexLockInternal, "_ZN11QBasicMutex12lockInternalEv", QBasicMutex)

CORVANE_HOOK(bool, hookBasicMutexLockInternalTimed, "_ZN11QBasicMutex12lockInternalEi",
             QBasicMutex *self, int timeout)
{
    static const auto lock = real<bool (*)(QBasicMutex *, int)>("_ZN11QBasicMutex12lockInternalEi");
    const bool locked = lock(self, timeout);
    if (locked)
        acquire(self);
    return locked;
}

CORVANE_HAND_OVER_HOOK(hookBasicMutexUnlockInternal, "_ZN11QBasicMutex14unlockInternalEv",
                       QBasicMutex)

// Read-write locks.
#define CORVANE_RWLOCK_TRY_HOOK(name, mangled) \
    CORVANE_HOOK(bool, name, mangled, QReadWriteLock *self, int timeout) \
    { \
        static const auto lock = real<bool (*)(QReadWriteLock *, int)>(mangled); \
        const bool locked = lock(self, timeout); \
        if (locked) \
            acquire(self); \
        return locked; \
    }
CORVANE_TAKE_OVER_HOOK(hookLockForRead, "_ZN14QReadWriteLock11lockForReadEv", QReadWriteLock)
CORVANE_TAKE_OVER_HOOK(hookLockForWrite, "_ZN14QReadWriteLock12lockForWriteEv", QReadWriteLock)
CORVANE_RWLOCK_TRY_HOOK(hookTryLockForRead, "_ZN14QReadWriteLock14tryLockForReadEi")
CORVANE_RWLOCK_TRY_HOOK(hookTryLockForWrite, "_ZN14QReadWriteLock15tryLockForWriteEi")

CORVANE_HOOK(bool, hookTryLockForReadNow, "_ZN14QReadWriteLock14tryLockForReadEv",
             QReadWriteLock *self)
{
    static const auto lock =
            real<bool (*)(QReadWriteLock *)>("_ZN14QReadWriteLock14tryLockForReadEv");
    const bool locked = lock(self);
    if (locked)
        acquire(self);
    return locked;
}

CORVANE_HOOK(bool, hookTryLockForWriteNow, "_ZN14QReadWriteLock15tryLockForWriteEv",
             QReadWriteLock *self)
{
    static const auto lock =
            real<bool (*)(QReadWriteLock *)>("_ZN14QReadWriteLock15tryLockForWriteEv");
    const bool locked = lock(self);
    if (locked)
        acquire(self);
    return locked;
}

CORVANE_HAND_OVER_HOOK(hookReadWriteUnlock, "_ZN14QReadWriteLock6unlockEv", QReadWriteLock)

// Wait conditions: waiting unlocks and relocks the lock inside Qt, and takes over what the
// waker handed over.
#define CORVANE_WAIT_HOOK(name, mangled, Lock, Timeout) \
    CORVANE_HOOK(bool, name, mangled, QWaitCondition *self, Lock *lock, Timeout timeout) \
    { \
        static const auto wait = real<bool (*)(QWaitCondition *, Lock *, Timeout)>(mangled); \
        release(lock); \
        const bool woken = wait(self, lock, timeout); \
        acquire(self); \
        acquire(lock); \
        return woken; \
    }
CORVANE_WAIT_HOOK(hookWaitMutex, "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer", QMutex,
                  QDeadlineTimer)
CORVANE_WAIT_HOOK(hookWaitMutexMs, "_ZN14QWaitCondition4waitEP6QMutexm", QMutex, unsigned long)
CORVANE_WAIT_HOOK(hookWaitReadWrite, "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer",
                  QReadWriteLock, QDeadlineTimer)
CORVANE_WAIT_HOOK(hookWaitReadWriteMs, "_ZN14QWaitCondition4waitEP14QReadWriteLockm",
                  QReadWriteLock, unsigned long)

CORVANE_HAND_OVER_HOOK(hookWakeOne, "_ZN14QWaitCondition7wakeOneEv", QWaitCondition)

CORVANE_HAND_OVER_HOOK(hookWakeAll, "_ZN14QWaitCondition7wakeAllEv", QWaitCondition)

// Semaphores.
CORVANE_HOOK(void, hookSemaphoreAcquire, "_ZN10QSemaphore7acquireEi", QSemaphore *self, int n)
{
    static const auto take = real<void (*)(QSemaphore *, int)>("_ZN10QSemaphore7acquireEi");
    take(self, n);
    acquire(self);
}

CORVANE_HOOK(bool, hookSemaphoreTryAcquire, "_ZN10QSemaphore10tryAcquireEi", QSemaphore *self,
             int n)
{
    static const auto take = real<bool (*)(QSemaphore *, int)>("_ZN10QSemaphore10tryAcquireEi");
    const bool taken = take(self, n);
    if (taken)
        acquire(self);
    return taken;
}

CORVANE_HOOK(bool, hookSemaphoreTryAcquireTimed, "_ZN10QSemaphore10tryAcquireEii", QSemaphore *self,
             int n, int timeout)
{
    static const auto take =
            real<bool (*)(QSemaphore *, int, int)>("_ZN10QSemaphore10tryAcquireEii");
    const bool taken = take(self, n, timeout);
    if (taken)
        acquire(self);
    return taken;
}

CORVANE_HOOK(void, hookSemaphoreRelease, "_ZN10QSemaphore7releaseEi", QSemaphore *self, int n)
{
    static const auto give = real<void (*)(QSemaphore *, int)>("_ZN10QSemaphore7releaseEi");
    release(self);
    give(self, n);
}

// Events and queued calls: the poster hands over to the event's delivery (onEvent). A queued
// signal's arguments are copied inside Qt after the hand-over; the second hand-over after
// the call covers them once the sender has returned. The sender goes under its key
// (ObjectKeys): the slot may have deleted it, and its queued calls outlive it.
CORVANE_HOOK(void, hookPostEvent, "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi",
             QObject *receiver, QEvent *event, int priority)
{
    static const auto post = real<void (*)(QObject *, QEvent *, int)>(
            "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi");
    release(event);
    release(receiver);
    post(receiver, event, priority);
}

CORVANE_HOOK(void, hookActivate, "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv", QObject *sender,
             const QMetaObject *meta, int index, void **arguments)
{
    static const auto activate = real<void (*)(QObject *, const QMetaObject *, int, void **)>(
            "_ZN11QMetaObject8activateEP7QObjectPKS_iPPv");
    release(sender);
    releaseUnderKey(sender);
    activate(sender, meta, index, arguments);
    releaseUnderKey(sender);
}

CORVANE_HOOK(void, hookActivateIndex, "_ZN11QMetaObject8activateEP7QObjectiPPv", QObject *sender,
             int index, void **arguments)
{
    static const auto activate =
            real<void (*)(QObject *, int, void **)>("_ZN11QMetaObject8activateEP7QObjectiPPv");
    release(sender);
    releaseUnderKey(sender);
    activate(sender, index, arguments);
    releaseUnderKey(sender);
}

CORVANE_HOOK(void, hookActivateOffset, "_ZN11QMetaObject8activateEP7QObjectiiPPv", QObject *sender,
             int offset, int index, void **arguments)
{
    static const auto activate = real<void (*)(QObject *, int, int, void **)>(
            "_ZN11QMetaObject8activateEP7QObjectiiPPv");
    release(sender);
    releaseUnderKey(sender);
    activate(sender, offset, index, arguments);
    releaseUnderKey(sender);
}

CORVANE_HOOK(bool, hookInvokeMethodImpl,
             "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14"
             "ConnectionTypeEPv",
             QObject *object, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType type,
             void *result)
{
    static const auto invoke = real<bool (*)(QObject *, QtPrivate::QSlotObjectBase *,
                                             Qt::ConnectionType, void *)>(
            "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14"
            "ConnectionTypeEPv");
    auto token = std::make_shared<char>();
    const bool invoked = invoke(object, new HandedOverSlot(slot, token), type, result);
    acquire(token.get());
    return invoked;
}

CORVANE_HOOK(bool, hookInvokeMethod,
             "_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22QGenericReturn"
             "Argument16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_",
             QObject *object, const char *member, Qt::ConnectionType type,
             QGenericReturnArgument result, QGenericArgument a0, QGenericArgument a1,
             QGenericArgument a2, QGenericArgument a3, QGenericArgument a4, QGenericArgument a5,
             QGenericArgument a6, QGenericArgument a7, QGenericArgument a8, QGenericArgument a9)
{
    static const auto invoke =
            real<bool (*)(QObject *, const char *, Qt::ConnectionType, QGenericReturnArgument,
                          QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
                          QGenericArgument, QGenericArgument, QGenericArgument, QGenericArgument,
                          QGenericArgument, QGenericArgument)>(
                    "_ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22"
                    "QGenericReturnArgument16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_");
    if (type == Qt::BlockingQueuedConnection) {
        // Qt blocks on a semaphore of its own: the call by name runs as a functor, whose
        // wrapped slot hands what the call did over to this thread.
        bool invoked = false;
        const bool queued = QMetaObject::invokeMethod(
                object,
                [&] {
                    invoked = invoke(object, member, Qt::DirectConnection, result, a0, a1, a2, a3,
                                     a4, a5, a6, a7, a8, a9);
                },
                Qt::BlockingQueuedConnection);
        return queued && invoked;
    }
    release(object);
    const bool invoked =
            invoke(object, member, type, result, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
    // The call may have deleted the object, here or already in its own thread.
    releaseUnderKey(object);
    return invoked;
}

CORVANE_HAND_OVER_HOOK(hookDeleteLater, "_ZN7QObject11deleteLaterEv", QObject)

CORVANE_HOOK(void, hookMoveToThread, "_ZN7QObject12moveToThreadEP7QThread", QObject *self,
             QThread *thread)
{
    static const auto move =
            real<void (*)(QObject *, QThread *)>("_ZN7QObject12moveToThreadEP7QThread");
    release(self);
    move(self, thread);
}

// Threads: a thread hands over when it finishes, to whoever receives its finished signal; the
// first connection, so it runs ahead of every other. After the signal the thread still deletes
// what was handed to deleteLater and its thread-local data; only then does Qt wake whoever waits
// for it. The last thread-local datum hands that over to the waiter, under a key of its own so
// that a queued finished signal does not take over what followed it.
static const void *threadEndKey(const QThread *thread)
{
    return reinterpret_cast<const char *>(thread) + 1;
}

namespace {

class ThreadEnd
{
public:
    explicit ThreadEnd(const QThread *thread) : m_thread(thread) { }
    ~ThreadEnd() { release(threadEndKey(m_thread)); }

private:
    const QThread *m_thread;
};

QThreadStorage<ThreadEnd *> threadEnds;

} // namespace

static void handOverAtFinish(QThread *thread)
{
    QObject::connect(
            thread, &QThread::finished, thread,
            [thread] {
                release(thread);
                if (!threadEnds.hasLocalData())
                    threadEnds.setLocalData(new ThreadEnd(thread));
            },
            Qt::DirectConnection);
}

#define CORVANE_THREAD_CONSTRUCTOR_HOOK(name, mangled) \
    CORVANE_HOOK(void, name, mangled, QThread *self, QObject *parent) \
    { \
        static const auto construct = real<void (*)(QThread *, QObject *)>(mangled); \
        construct(self, parent); \
        handOverAtFinish(self); \
    }
CORVANE_THREAD_CONSTRUCTOR_HOOK(hookThreadConstructor, "_ZN7QThreadC1EP7QObject")
CORVANE_THREAD_CONSTRUCTOR_HOOK(hookThreadBaseConstructor, "_ZN7QThreadC2EP7QObject")

// QThread::create builds its thread inside Qt.
CORVANE_HOOK(QThread *, hookCreateThread, "_ZN7QThread16createThreadImplEOSt6futureIvE",
             std::future<void> *future)
{
    static const auto create =
            real<QThread *(*)(std::future<void> *)>("_ZN7QThread16createThreadImplEOSt6futureIvE");
    QThread *thread = create(future);
    handOverAtFinish(thread);
    return thread;
}

CORVANE_HOOK(void, hookThreadStart, "_ZN7QThread5startENS_8PriorityE", QThread *self,
             QThread::Priority priority)
{
    static const auto start =
            real<void (*)(QThread *, QThread::Priority)>("_ZN7QThread5startENS_8PriorityE");
    release(self);
    start(self, priority);
}

CORVANE_HAND_OVER_HOOK(hookThreadQuit, "_ZN7QThread4quitEv", QThread)

CORVANE_HOOK(void, hookThreadExit, "_ZN7QThread4exitEi", QThread *self, int code)
{
    static const auto exit = real<void (*)(QThread *, int)>("_ZN7QThread4exitEi");
    release(self);
    exit(self, code);
}

CORVANE_HOOK(bool, hookThreadWait, "_ZN7QThread4waitE14QDeadlineTimer", QThread *self,
             QDeadlineTimer deadline)
{
    static const auto wait =
            real<bool (*)(QThread *, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool finished = wait(self, deadline);
    if (finished) {
        acquire(self);
        acquire(threadEndKey(self));
    }
    return finished;
}

CORVANE_HOOK(bool, hookThreadWaitMs, "_ZN7QThread4waitEm", QThread *self, unsigned long time)
{
    static const auto wait = real<bool (*)(QThread *, unsigned long)>("_ZN7QThread4waitEm");
    const bool finished = wait(self, time);
    if (finished) {
        acquire(self);
        acquire(threadEndKey(self));
    }
    return finished;
}

// The thread pool.
CORVANE_HOOK(void, hookPoolStart, "_ZN11QThreadPool5startEP9QRunnablei", QThreadPool *self,
             QRunnable *runnable, int priority)
{
    static const auto start =
            real<void (*)(QThreadPool *, QRunnable *, int)>("_ZN11QThreadPool5startEP9QRunnablei");
    start(self, new HandedOverRunnable(runnable, self), priority);
}

CORVANE_HOOK(void, hookPoolStartFunction, "_ZN11QThreadPool5startESt8functionIFvvEEi",
             QThreadPool *self, std::function<void()> *function, int priority)
{
    static const auto start = real<void (*)(QThreadPool *, std::function<void()> *, int)>(
            "_ZN11QThreadPool5startESt8functionIFvvEEi");
    auto work = std::make_shared<std::function<void()>>(std::move(*function));
    std::function<void()> handedOver = [work, self] {
        acquire(work.get());
        (*work)();
        release(self);
    };
    // After the wrapper is made: the pool thread frees it.
    release(work.get());
    start(self, &handedOver, priority);
}

CORVANE_HOOK(bool, hookPoolWaitForDone, "_ZN11QThreadPool11waitForDoneEi", QThreadPool *self,
             int timeout)
{
    static const auto wait = real<bool (*)(QThreadPool *, int)>("_ZN11QThreadPool11waitForDoneEi");
    const bool done = wait(self, timeout);
    acquire(self);
    return done;
}

// Futures: reporting hands over to whoever queries or waits.
#define CORVANE_FUTURE_REPORT_HOOK(name, mangled) \
    CORVANE_HOOK(void, name, mangled, QFutureInterfaceBase *self) \
    { \
        static const auto report = real<void (*)(QFutureInterfaceBase *)>(mangled); \
        release(futureKey(self)); \
        report(self); \
    }
CORVANE_FUTURE_REPORT_HOOK(hookReportStarted, "_ZN20QFutureInterfaceBase13reportStartedEv")
CORVANE_FUTURE_REPORT_HOOK(hookReportFinished, "_ZN20QFutureInterfaceBase14reportFinishedEv")
CORVANE_FUTURE_REPORT_HOOK(hookReportCanceled, "_ZN20QFutureInterfaceBase14reportCanceledEv")
CORVANE_FUTURE_REPORT_HOOK(hookCancel, "_ZN20QFutureInterfaceBase6cancelEv")

#define CORVANE_FUTURE_QUERY_HOOK(name, mangled) \
    CORVANE_HOOK(bool, name, mangled, const QFutureInterfaceBase *self) \
    { \
        static const auto query = real<bool (*)(const QFutureInterfaceBase *)>(mangled); \
        const bool answer = query(self); \
        acquire(futureKey(self)); \
        return answer; \
    }
CORVANE_FUTURE_QUERY_HOOK(hookIsStarted, "_ZNK20QFutureInterfaceBase9isStartedEv")
CORVANE_FUTURE_QUERY_HOOK(hookIsRunning, "_ZNK20QFutureInterfaceBase9isRunningEv")
CORVANE_FUTURE_QUERY_HOOK(hookIsFinished, "_ZNK20QFutureInterfaceBase10isFinishedEv")
CORVANE_FUTURE_QUERY_HOOK(hookIsCanceled, "_ZNK20QFutureInterfaceBase10isCanceledEv")

// The results go with the last reference, in whichever thread drops it.
CORVANE_HOOK(bool, hookDerefResults, "_ZNK20QFutureInterfaceBase6derefTEv",
             const QFutureInterfaceBase *self)
{
    static const auto deref =
            real<bool (*)(const QFutureInterfaceBase *)>("_ZNK20QFutureInterfaceBase6derefTEv");
    const void *key = futureKey(self);
    release(key);
    const bool referenced = deref(self);
    if (!referenced)
        acquire(key);
    return referenced;
}

CORVANE_HOOK(void, hookWaitForFinished, "_ZN20QFutureInterfaceBase15waitForFinishedEv",
             QFutureInterfaceBase *self)
{
    static const auto wait =
            real<void (*)(QFutureInterfaceBase *)>("_ZN20QFutureInterfaceBase15waitForFinishedEv");
    wait(self);
    acquire(futureKey(self));
}

CORVANE_HOOK(void, hookWaitForResult, "_ZN20QFutureInterfaceBase13waitForResultEi",
             QFutureInterfaceBase *self, int index)
{
    static const auto wait = real<void (*)(QFutureInterfaceBase *, int)>(
            "_ZN20QFutureInterfaceBase13waitForResultEi");
    wait(self, index);
    acquire(futureKey(self));
}
