#pragma once

// Start-up marks for the start-up benchmark: with the environment variable
// CORVANE_STARTUP_TRACE set, each mark is one line "startup-mark <name>" on standard error, so
// that the benchmark can time them from outside.
namespace StartupTrace {

void mark(const char *name);
void mark(const char *name, int value);

} // namespace StartupTrace
