/*
 * Ties an open descriptor to one owner, which can be moved but not copied, so that two objects
 * never close the same number.
 */
#pragma once

#include <unistd.h>

namespace Tavrin::Shared {

// Owns one open file descriptor and closes it when it goes; -1 holds none.
class CFileDescriptor
{
public:
    CFileDescriptor() = default;
    // Takes the result of open or openat as it comes; a failed call's -1 simply leaves the object
    // invalid.
    explicit CFileDescriptor(int fd) : m_fd(fd) { }
    ~CFileDescriptor() { reset(); }
    CFileDescriptor(const CFileDescriptor &) = delete;
    CFileDescriptor &operator=(const CFileDescriptor &) = delete;
    CFileDescriptor(CFileDescriptor &&other) noexcept : m_fd(other.release()) { }
    CFileDescriptor &operator=(CFileDescriptor &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Hands the descriptor to the caller, who must close it from then on.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

} // namespace Tavrin::Shared
