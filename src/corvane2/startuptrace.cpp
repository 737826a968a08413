/*
 * Writes trace lines to standard error when tracing is switched on, and otherwise returns at once.
 */
#include "startuptrace.h"

#include <QtGlobal>

#include <cstdio>

namespace {

bool enabled()
{
    // Read once, at the first mark; an empty value also counts as set.
    static const bool on = qEnvironmentVariableIsSet("CORVANE_STARTUP_TRACE");
    return on;
}

} // namespace

void StartupTrace::mark(const char *name)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "startup-mark %s\n", name);
    // Flushed per mark, so a reader on the other end sees the line without delay.
    std::fflush(stderr);
}

void StartupTrace::mark(const char *name, int value)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "startup-mark %s %d\n", name, value);
    std::fflush(stderr);
}
