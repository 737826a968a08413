// Makes the synchronisation that GLib and GStreamer do on our behalf visible to ThreadSanitizer.
//
// Debian's GLib and GStreamer are not built with ThreadSanitizer. GLib's GMutex and GCond lock
// with futexes the sanitizer never sees (GRecMutex, GRWLock and GThread are pthread ones, which it
// does see), and GStreamer hands buffers, messages and its objects between threads through
// those locks and atomics. This library is linked ahead of GLib into every test executable of a
// ThreadSanitizer build. It defines the GLib and GStreamer functions that our code and
// GStreamer's libraries call across a library boundary, forwards each to the real one, and tells
// the sanitizer what the call means. GLib is linked with -Bsymbolic-functions, so its calls
// inside itself (GAsyncQueue, GThreadPool) are not seen here; GStreamer's calls into GLib are.
//
// The hooks have the functions' own C names and their declarations in GLib's and GStreamer's
// headers. This file is not instrumented itself, and calls no GLib function of its own.

#include <gst/gst.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" {
void __tsan_acquire(void *address);
void __tsan_release(void *address);
}

namespace {

// The real definition of a hooked function: the next one after this library.
template<typename Function>
Function real(const char *name)
{
    void *function = dlsym(RTLD_NEXT, name);
    if (!function) {
        std::fprintf(stderr, "tsan hooks: %s not found: %s\n", name, dlerror());
        std::abort();
    }
    return reinterpret_cast<Function>(function);
}

void acquire(const void *address)
{
    if (address)
        __tsan_acquire(const_cast<void *>(address));
}

void release(const void *address)
{
    if (address)
        __tsan_release(const_cast<void *>(address));
}

} // namespace

#define CORVANE_REAL(name) static const auto call = real<decltype(&name)>(#name)

// Mutexes: a lock takes over what the last unlock handed over.
void g_mutex_lock(GMutex *mutex)
{
    CORVANE_REAL(g_mutex_lock);
    call(mutex);
    acquire(mutex);
}

gboolean g_mutex_trylock(GMutex *mutex)
{
    CORVANE_REAL(g_mutex_trylock);
    const gboolean locked = call(mutex);
    if (locked)
        acquire(mutex);
    return locked;
}

void g_mutex_unlock(GMutex *mutex)
{
    CORVANE_REAL(g_mutex_unlock);
    release(mutex);
    call(mutex);
}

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
// in another (a pad's stream lock) would look unbalanced. Every call that reaches them through
// here is left out there too, and said here.
void g_rec_mutex_lock(GRecMutex *mutex)
{
    CORVANE_REAL(g_rec_mutex_lock);
    call(mutex);
    acquire(mutex);
}

gboolean g_rec_mutex_trylock(GRecMutex *mutex)
{
    CORVANE_REAL(g_rec_mutex_trylock);
    const gboolean locked = call(mutex);
    if (locked)
        acquire(mutex);
    return locked;
}

void g_rec_mutex_unlock(GRecMutex *mutex)
{
    CORVANE_REAL(g_rec_mutex_unlock);
    release(mutex);
    call(mutex);
}

#define CORVANE_RW_LOCK_HOOK(name) \
    void name(GRWLock *lock) \
    { \
        CORVANE_REAL(name); \
        call(lock); \
        acquire(lock); \
    }
#define CORVANE_RW_TRYLOCK_HOOK(name) \
    gboolean name(GRWLock *lock) \
    { \
        CORVANE_REAL(name); \
        const gboolean locked = call(lock); \
        if (locked) \
            acquire(lock); \
        return locked; \
    }
#define CORVANE_RW_UNLOCK_HOOK(name) \
    void name(GRWLock *lock) \
    { \
        CORVANE_REAL(name); \
        release(lock); \
        call(lock); \
    }
CORVANE_RW_LOCK_HOOK(g_rw_lock_reader_lock)
CORVANE_RW_TRYLOCK_HOOK(g_rw_lock_reader_trylock)
CORVANE_RW_UNLOCK_HOOK(g_rw_lock_reader_unlock)
CORVANE_RW_LOCK_HOOK(g_rw_lock_writer_lock)
CORVANE_RW_TRYLOCK_HOOK(g_rw_lock_writer_trylock)
CORVANE_RW_UNLOCK_HOOK(g_rw_lock_writer_unlock)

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
