#pragma once

// Restarts the test under umockdev-run with a udev testbed, once, so that libudev sees the
// testbed's disks, never the machine's.

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>
#include <vector>

// True when already under the testbed; otherwise the process is replaced, and false comes back
// only when umockdev-run could not be started.
inline bool runUnderUdevTestbed(const char *testbed, QByteArrayList arguments)
{
    if (!qEnvironmentVariableIsEmpty("UMOCKDEV_DIR"))
        return true;
    QByteArrayList args{"umockdev-run", "-d", testbed, "--"};
    args << arguments;
    std::vector<char *> pointers;
    for (QByteArray &arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
#ifdef __SANITIZE_ADDRESS__
    // umockdev-run preloads its library ahead of AddressSanitizer's runtime, which then refuses
    // to start unless told that the order is wanted; the library replaces no allocator.
    QByteArray options = qgetenv("ASAN_OPTIONS");
    qputenv("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "verify_asan_link_order=0");
#endif
    fflush(stdout);
    execvp("umockdev-run", pointers.data());
    return false;
}
