#include "libcloudclient/cbase64filebody.h"

#include "libcloudclient/crequestbodies.h"

#include <algorithm>

namespace Tavrin::Web {

CBase64FileBody::CBase64FileBody(const QByteArray &prefix, const QString &filePath, qint64 offset,
                                 qint64 length, const QByteArray &suffix)
    : m_prefix(prefix), m_suffix(suffix), m_filePath(filePath), m_offset(offset), m_length(length)
{ }

qint64 CBase64FileBody::size() const
{
    return m_prefix.size() + (m_length + 2) / 3 * 4 + m_suffix.size();
}

CBase64FileBodyReader::CBase64FileBodyReader(const CBase64FileBody &body)
    : m_body(body), m_file(body.m_filePath)
{ }

bool CBase64FileBodyReader::next(QByteArray &block, qint64 maxBytes)
{
    block.clear();
    if (atEnd())
        return true;
    if (m_written == 0) {
        if (!m_file.open(QIODevice::ReadOnly) || !m_file.seek(m_body.m_offset))
            return false;
        block = m_body.m_prefix;
    }
    const qint64 left = m_body.m_length - m_fileRead;
    if (left > 0) {
        // Whole groups of three bytes, so that only the last block carries padding.
        const qint64 take = std::min(left, std::max<qint64>(3, maxBytes / 4 * 3));
        m_input.resize(int(take));
        if (m_file.read(m_input.data(), take) != take)
            return false;
        m_fileRead += take;
        CRequestBodies::appendBase64(block, m_input);
    }
    if (m_fileRead == m_body.m_length)
        block.append(m_body.m_suffix);
    m_written += block.size();
    return true;
}

} // namespace Tavrin::Web
