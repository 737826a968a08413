#pragma once

#include <QString>

#include <vector>

namespace velk {
namespace devicelib {

// The text of a firmware file cut into lines in place: each line ends at a CR or LF, which
// becomes a zero byte; a second CR or LF right behind it belongs to the same line end.
// Owns its malloc'ed buffer. One thread at a time.
class FirmwareText
{
public:
    // Files above this size are refused as unreadable; no firmware image comes near it.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    FirmwareText() = default;
    ~FirmwareText();
    FirmwareText(const FirmwareText &) = delete;
    FirmwareText &operator=(const FirmwareText &) = delete;

    // False when the file cannot be opened or read, is empty or too large.
    bool loadFile(const QString &path);
    // Takes over a malloc'ed buffer of length bytes and frees it. False when memory ran out: the
    // text is then empty.
    bool take(void *data, unsigned long length);
    void split();

    const std::vector<char *> &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.empty(); }

private:
    char *m_text = nullptr;
    unsigned long m_length = 0;
    std::vector<char *> m_lines;
};

} // namespace devicelib
} // namespace velk
