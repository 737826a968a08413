/*
 * Passes blocks between a producer and one writer thread by their index: reserve() takes an index
 * from m_free, commit() counts the bytes and handOn() queues it on m_full, then run() writes and
 * hashes the block and returns the index. The mutex guards both queues and the end flags, while
 * m_filling belongs to the producer and a block's bytes to the side that holds its index. A run
 * goes from start() to finish() or abort().
 */
#include "libdevicebackend/update/packagesink.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

namespace Velk::Backend {

Md5::Md5() : m_context(EVP_MD_CTX_new())
{
    reset();
}

Md5::~Md5()
{
    EVP_MD_CTX_free(m_context);
}

void Md5::reset()
{
    EVP_DigestInit_ex(m_context, EVP_md5(), nullptr);
}

void Md5::addData(const char *data, int size)
{
    EVP_DigestUpdate(m_context, data, size_t(size));
}

QByteArray Md5::result() const
{
    // Finalising a context ends its use for further data, so a copy is finalised instead. If a
    // step fails the result is an empty array.
    EVP_MD_CTX *copy = EVP_MD_CTX_new();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    const bool done = copy && EVP_MD_CTX_copy_ex(copy, m_context) == 1
                      && EVP_DigestFinal_ex(copy, digest, &size) == 1;
    EVP_MD_CTX_free(copy);
    return done ? QByteArray(reinterpret_cast<const char *>(digest), int(size)) : QByteArray();
}

PackageSink::PackageSink() = default;

PackageSink::~PackageSink()
{
    abort();
}

void PackageSink::start(QFile *file, Md5 *hash, std::function<void()> failed)
{
    // A run still going is ended first, since assigning to a joinable std::thread terminates the
    // program. For the same reason the new thread is started last, once the state it reads is set.
    abort();
    m_file = file;
    m_hash = hash;
    m_onFailure = std::move(failed);
    m_blocks.clear();
    m_blocks.resize(BlockCount);
    m_free.clear();
    m_full.clear();
    for (int i = 0; i < BlockCount; ++i)
        m_free.push_back(i);
    m_filling = -1;
    m_closing = false;
    m_aborted = false;
    m_failed = false;
    m_thread = std::thread([this] { run(); });
}

char *PackageSink::reserve(int *room)
{
    if (m_filling < 0) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Must also wake on failure: a writer that has returned gives no block back.
        m_freed.wait(lock, [this] { return !m_free.empty() || m_failed || m_aborted; });
        if (m_failed || m_aborted)
            return nullptr;
        m_filling = m_free.front();
        m_free.pop_front();
        lock.unlock();
        Block &block = m_blocks[size_t(m_filling)];
        // Allocated on first use: a small package needs only a block or two.
        if (!block.data)
            block.data = std::make_unique<char[]>(BlockBytes);
        block.size = 0;
    }
    Block &block = m_blocks[size_t(m_filling)];
    *room = BlockBytes - block.size;
    return block.data.get() + block.size;
}

bool PackageSink::commit(int size)
{
    if (m_filling < 0)
        return false;
    Block &block = m_blocks[size_t(m_filling)];
    // size must stay within the room that reserve() gave. A block is full at exactly 262144 bytes:
    // after a commit of 200000 the room left is 62144.
    block.size += size;
    if (block.size == BlockBytes)
        return handOn();
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_failed && !m_aborted;
}

bool PackageSink::handOn()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_filling >= 0) {
        m_full.push_back(m_filling);
        m_filling = -1;
        m_filled.notify_one();
    }
    return !m_failed && !m_aborted;
}

bool PackageSink::finish()
{
    if (!isRunning())
        return false;
    if (m_filling >= 0 && m_blocks[size_t(m_filling)].size > 0)
        handOn();
    stop(true);
    // Needs no lock, because stop() has joined the thread that sets the flag.
    return !m_failed;
}

void PackageSink::abort()
{
    if (isRunning())
        stop(false);
}

void PackageSink::stop(bool drain)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
        if (!drain)
            m_aborted = true;
        m_filled.notify_one();
    }
    // Joined outside the lock, which run() needs in order to leave its wait. A thread cannot join
    // itself, so the failure callback must not end the sink directly.
    m_thread.join();
    m_filling = -1;
    // The memory of a download goes with it.
    m_blocks.clear();
    m_free.clear();
    m_full.clear();
}

void PackageSink::run()
{
    for (;;) {
        int index = -1;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_filled.wait(lock, [this] { return !m_full.empty() || m_closing; });
            // When draining, closing alone does not end the loop: queued blocks are written first.
            if (m_aborted || (m_full.empty() && m_closing))
                return;
            index = m_full.front();
            m_full.pop_front();
        }
        const Block &block = m_blocks[size_t(index)];
        if (m_file->write(block.data.get(), block.size) != block.size) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_failed = true;
                m_freed.notify_all();
            }
            // Waiting producers are already woken and the lock is released here. The thread stays
            // joinable, so finish() or abort() is still needed.
            m_onFailure();
            return;
        }
        m_hash->addData(block.data.get(), block.size);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(index);
        m_freed.notify_one();
    }
}

} // namespace Velk::Backend
