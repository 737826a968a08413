#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QByteArray>
#include <QFile>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct evp_md_ctx_st;

namespace Velk::Backend {

// An incremental MD5 on OpenSSL's code, about a seventh faster than QCryptographicHash's, which
// counts when a package of hundreds of megabytes passes through it on two busy cores.
class LIBDEVICEBACKEND_EXPORT Md5
{
public:
    Md5();
    ~Md5();
    Md5(const Md5 &) = delete;
    Md5 &operator=(const Md5 &) = delete;

    void reset();
    void addData(const char *data, int size);
    // The digest of everything added since the last reset (16 bytes); the hash goes on.
    QByteArray result() const;

private:
    evp_md_ctx_st *m_context;
};

// Writes the package's blocks to its file and hashes them on a thread of its own, so that the
// receiving thread reads on while the last block is written. Blocks come from a fixed set: a
// producer that gets ahead waits for one to come back, and the memory stays at the set.
class LIBDEVICEBACKEND_EXPORT PackageSink
{
public:
    static constexpr int BlockBytes = 256 * 1024;
    static constexpr int BlockCount = 64;

    PackageSink();
    ~PackageSink();
    PackageSink(const PackageSink &) = delete;
    PackageSink &operator=(const PackageSink &) = delete;

    // Starts the thread on an open file and a reset hash; both belong to it until finish() or
    // abort() returns. failed is called on the sink's thread when a write came up short.
    void start(QFile *file, Md5 *hash, std::function<void()> failed);
    bool isRunning() const { return m_thread.joinable(); }

    // Room in the block being filled, for the producer to read into; waits while all blocks
    // are in flight. Null once a write has failed or the sink was aborted.
    char *reserve(int *room);
    // The producer put size bytes at reserve()'s room; a full block is handed on. False once a
    // write has failed or the sink was aborted.
    bool commit(int size);
    // Hands on the last, partly filled block, waits until everything is written and hashed
    // and ends the thread. False when a write came up short.
    bool finish();
    // Ends the thread at once; blocks not written yet are dropped.
    void abort();

private:
    struct Block
    {
        std::unique_ptr<char[]> data;
        int size = 0;
    };

    void run();
    bool handOn();
    void stop(bool drain);

    std::vector<Block> m_blocks;
    std::deque<int> m_free;
    std::deque<int> m_full;
    int m_filling = -1;
    std::mutex m_mutex;
    std::condition_variable m_freed;
    std::condition_variable m_filled;
    bool m_closing = false;
    bool m_aborted = false;
    bool m_failed = false;
    std::thread m_thread;
    QFile *m_file = nullptr;
    Md5 *m_hash = nullptr;
    std::function<void()> m_onFailure;
};

} // namespace Velk::Backend
