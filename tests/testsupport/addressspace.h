#pragma once

// Runs a piece of work in a forked child whose address space may grow by only so many bytes
// past what the process maps at the call: a read that reserves far more than the data it
// reads fails there, where the whole machine's memory would hide it. Room reserved but not yet
// usable is given up first: a process that has run threads keeps their malloc arenas' unused
// tails, and malloc, refused a new mapping, would grow into one of them without growing the
// address space. Free blocks the heap already holds are taken for the same reason.

#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

enum class BoundedRun { Passed, Failed, OutOfMemory, Crashed, NotRun };

inline BoundedRun runWithinAddressSpace(long long extraBytes, const std::function<bool()> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return BoundedRun::NotRun;
    if (child == 0) {
        // Large blocks from the system again, and the heap's free top given back: room that
        // earlier work left in the heap would hide a large reservation.
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        ::malloc_trim(0);
        std::vector<std::pair<unsigned long, unsigned long>> reserved;
        if (FILE *maps = std::fopen("/proc/self/maps", "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, maps)) {
                unsigned long from = 0, to = 0, offset = 0, inode = 0;
                char permissions[8] = {};
                char device[16] = {};
                if (std::sscanf(line, "%lx-%lx %7s %lx %15s %lu", &from, &to, permissions, &offset,
                                device, &inode)
                            == 6
                    && std::strcmp(permissions, "---p") == 0 && inode == 0)
                    reserved.emplace_back(from, to);
            }
            std::fclose(maps);
        }
        for (const auto &range : reserved)
            ::munmap(reinterpret_cast<void *>(range.first), range.second - range.first);
        long pages = 0;
        FILE *statm = std::fopen("/proc/self/statm", "r");
        const bool measured = statm && std::fscanf(statm, "%ld", &pages) == 1;
        if (statm)
            std::fclose(statm);
        const rlim_t current = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
        const rlim_t bound = current + rlim_t(extraBytes);
        // Free blocks the heap holds already (earlier work freed them) would take a large
        // block unseen: taken first, while no block can come from new memory.
        const rlimit closed{current, bound};
        if (!measured || ::setrlimit(RLIMIT_AS, &closed) != 0)
            ::_exit(4);
        static void *volatile taken = nullptr;
        ::mallopt(M_MMAP_MAX, 0);
        for (size_t size = size_t(1) << 30; size >= 64 * 1024; size /= 2) {
            while ((taken = ::malloc(size)) != nullptr) { }
        }
        ::mallopt(M_MMAP_MAX, 65536);
        const rlimit limit{bound, bound};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(4);
        try {
            ::_exit(work() ? 0 : 1);
        } catch (const std::bad_alloc &) {
            ::_exit(3);
        }
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return BoundedRun::NotRun;
    if (!WIFEXITED(status))
        return BoundedRun::Crashed;
    switch (WEXITSTATUS(status)) {
    case 0:
        return BoundedRun::Passed;
    case 1:
        return BoundedRun::Failed;
    case 3:
        return BoundedRun::OutOfMemory;
    default:
        return BoundedRun::NotRun;
    }
}

} // namespace TestSupport
