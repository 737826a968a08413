#include "libdevicebus/firmware/firmwaretext.h"

#include <QFile>

#include <cstdlib>
#include <cstring>

namespace velk {
namespace devicelib {

FirmwareText::~FirmwareText()
{
    std::free(m_text);
}

bool FirmwareText::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size <= 0 || size > MaxFileSize)
        return false;
    // One byte more for the terminator of a last line without line end.
    char *buffer = static_cast<char *>(std::malloc(size_t(size) + 1));
    if (!buffer)
        return false;
    if (file.read(buffer, size) != size) {
        std::free(buffer);
        return false;
    }
    buffer[size] = '\0';
    std::free(m_text);
    m_text = buffer;
    m_length = (unsigned long)size;
    split();
    return true;
}

bool FirmwareText::take(void *data, unsigned long length)
{
    // Copied into a buffer one byte longer so that the last line can be terminated.
    char *buffer = static_cast<char *>(std::malloc(length + 1));
    if (buffer) {
        if (length)
            std::memcpy(buffer, data, length);
        buffer[length] = '\0';
    }
    std::free(data);
    std::free(m_text);
    m_text = buffer;
    m_length = buffer ? length : 0;
    split();
    return buffer != nullptr;
}

void FirmwareText::split()
{
    m_lines.clear();
    if (!m_text)
        return;
    unsigned long i = 0;
    while (i < m_length) {
        m_lines.push_back(m_text + i);
        while (i < m_length && m_text[i] != '\r' && m_text[i] != '\n' && m_text[i] != '\0')
            ++i;
        if (i >= m_length)
            break;
        const bool terminator = m_text[i] != '\0';
        m_text[i++] = '\0';
        if (terminator && i < m_length && (m_text[i] == '\r' || m_text[i] == '\n'))
            m_text[i++] = '\0';
    }
}

} // namespace devicelib
} // namespace velk
