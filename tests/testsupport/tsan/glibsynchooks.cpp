// Makes the synchronisation that GLib and GStreamer do on our behalf visible to ThreadSanitizer.
//
// Debian's GLib and GStreamer are not built with ThreadSanitizer. GLib's GMutex and GCond lock
// with futexes the sanitizer never sees (GRecMutex, GRWLock and GThread are pthread ones, which it
// does see), and GStreamer hands buffers, messages and its objects between threads through
// those locks and atomics. This library is linked ahead of GLib into every test executable of a
// ThreadSanitizer build. It defines the GLib functions that our code, GStreamer's libraries and
// its plug-ins call across a library boundary, forwards each to GLib's, and tells the sanitizer
// what the call means. GLib is linked with -Bsymbolic-functions, so its calls
// inside itself (GAsyncQueue, GThreadPool) are not seen here; GStreamer's calls into GLib are.
//
// The hooks have the functions' own C names and their declarations in GLib's headers. This file is
// not instrumented itself, and calls no GLib function of its own.

#include <gst/gst.h>

#include "handover.h"

#define CORVANE_REAL(name) static const auto call = real<decltype(&name)>(#name)

// Locks: a lock takes over what the last unlock handed over.
#define CORVANE_LOCK_HOOK(name, Lock) \
    void name(Lock *lock) \
    { \
        CORVANE_REAL(name); \
        call(lock); \
        acquire(lock); \
    }
#define CORVANE_TRYLOCK_HOOK(name, Lock) \
    gboolean name(Lock *lock) \
    { \
        CORVANE_REAL(name); \
        const gboolean locked = call(lock); \
        if (locked) \
            acquire(lock); \
        return locked; \
    }
#define CORVANE_UNLOCK_HOOK(name, Lock) \
    void name(Lock *lock) \
    { \
        CORVANE_REAL(name); \
        release(lock); \
        call(lock); \
    }
CORVANE_LOCK_HOOK(g_mutex_lock, GMutex)
CORVANE_TRYLOCK_HOOK(g_mutex_trylock, GMutex)
CORVANE_UNLOCK_HOOK(g_mutex_unlock, GMutex)

// Conditions: waiting unlocks and relocks the mutex inside GLib, and takes over what the
// signaller handed over.
void g_cond_wait(GCond *cond, GMutex *mutex)
{
    CORVANE_REAL(g_cond_wait);
    release(mutex);
    call(cond, mutex);
    acquire(cond);
    acquire(mutex);
}

gboolean g_cond_wait_until(GCond *cond, GMutex *mutex, gint64 endTime)
{
    CORVANE_REAL(g_cond_wait_until);
    release(mutex);
    const gboolean signalled = call(cond, mutex, endTime);
    acquire(cond);
    acquire(mutex);
    return signalled;
}

void g_cond_signal(GCond *cond)
{
    CORVANE_REAL(g_cond_signal);
    release(cond);
    call(cond);
}

void g_cond_broadcast(GCond *cond)
{
    CORVANE_REAL(g_cond_broadcast);
    release(cond);
    call(cond);
}

// Recursive and read-write locks are pthread ones, which the sanitizer would see; but GLib
// tail-calls pthread, so a lock taken inside a library of cmake/tsan.supp's list and released
// in another (a pad's stream lock) would look unbalanced. The pthread calls made through here
// are left out there too (this library is listed), and said here instead.
CORVANE_LOCK_HOOK(g_rec_mutex_lock, GRecMutex)
CORVANE_TRYLOCK_HOOK(g_rec_mutex_trylock, GRecMutex)
CORVANE_UNLOCK_HOOK(g_rec_mutex_unlock, GRecMutex)
CORVANE_LOCK_HOOK(g_rw_lock_reader_lock, GRWLock)
CORVANE_TRYLOCK_HOOK(g_rw_lock_reader_trylock, GRWLock)
CORVANE_UNLOCK_HOOK(g_rw_lock_reader_unlock, GRWLock)
CORVANE_LOCK_HOOK(g_rw_lock_writer_lock, GRWLock)
CORVANE_TRYLOCK_HOOK(g_rw_lock_writer_trylock, GRWLock)
CORVANE_UNLOCK_HOOK(g_rw_lock_writer_unlock, GRWLock)

// Thread pools (GStreamer's tasks run on them): the pool thread takes over what the pusher
// handed over with the item.
namespace {

struct PoolFunction
{
    GFunc function;
    gpointer userData;
};

void runHandedOver(gpointer item, gpointer wrapped)
{
    const auto *pool = static_cast<const PoolFunction *>(wrapped);
    acquire(item);
    pool->function(item, pool->userData);
}

} // namespace

// The wrapper lives as long as the process: pools are few and live long.
GThreadPool *g_thread_pool_new(GFunc function, gpointer userData, gint maxThreads,
                               gboolean exclusive, GError **error)
{
    CORVANE_REAL(g_thread_pool_new);
    return call(runHandedOver, new PoolFunction{function, userData}, maxThreads, exclusive, error);
}

GThreadPool *g_thread_pool_new_full(GFunc function, gpointer userData, GDestroyNotify freeItem,
                                    gint maxThreads, gboolean exclusive, GError **error)
{
    CORVANE_REAL(g_thread_pool_new_full);
    return call(runHandedOver, new PoolFunction{function, userData}, freeItem, maxThreads,
                exclusive, error);
}

gboolean g_thread_pool_push(GThreadPool *pool, gpointer item, GError **error)
{
    CORVANE_REAL(g_thread_pool_push);
    release(item);
    return call(pool, item, error);
}
