#pragma once

// The tests of a shared test executable, by source file (see testgroup.h). Free of Qt, so
// the executable's main compiles quickly.

#include <vector>

namespace CorvaneTest {

using Entry = int (*)(int argc, char *argv[]);

struct Registration
{
    const char *file;
    Entry entry;
};

inline std::vector<Registration> &registrations()
{
    static std::vector<Registration> all;
    return all;
}

inline bool registerTest(const char *file, Entry entry)
{
    registrations().push_back({file, entry});
    return true;
}

} // namespace CorvaneTest
