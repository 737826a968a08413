#pragma once

// What both hook libraries share: the hooked library's own definition of a function, and the
// sanitizer's hand-over (release) and take-over (acquire) of an address.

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
Function real(const char *symbol)
{
    void *function = dlsym(RTLD_NEXT, symbol);
    if (!function) {
        std::fprintf(stderr, "tsan hooks: %s not found: %s\n", symbol, dlerror());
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
