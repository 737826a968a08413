#pragma once

#include <fstream>
#include <malloc.h>
#include <string>

// The memory figures of this process from /proc, for benchmarks that report peaks.

// "VmHWM" (the peak resident set since the last reset) or "VmRSS", in MB.
inline double statusMegabytes(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0.0;
}

// Starts a new peak: "VmHWM" falls back to the present resident set.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The bytes malloc has handed out and not yet taken back, over all its arenas, in MB.
inline double heapInUseMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}
