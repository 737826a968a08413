/*
 * Streams prefix, Base64 of a file range and suffix as blocks. next() hands out one block and
 * starts produce() for the following one on a pool thread, so the two take turns on the file
 * state: next() waits for the running call before it touches the result.
 */
#include "libcloudclient/cbase64filebody.h"

#include "libcloudclient/crequestbodies.h"

#include <QtConcurrent>

#include <algorithm>
#include <utility>

namespace Tavrin::Web {

CBase64FileBody::CBase64FileBody(const QByteArray &prefix, const QString &filePath, qint64 offset,
                                 qint64 length, const QByteArray &suffix)
    : m_prefix(prefix), m_suffix(suffix), m_filePath(filePath), m_offset(offset), m_length(length)
{ }

qint64 CBase64FileBody::size() const
{
    // Base64 turns each started group of three bytes into four characters: a length of 4 gives 6 /
    // 3 * 4 = 8.
    return m_prefix.size() + (m_length + 2) / 3 * 4 + m_suffix.size();
}

CBase64FileBodyReader::CBase64FileBodyReader(const CBase64FileBody &body, qint64 blockBytes)
    : m_body(body), m_blockBytes(blockBytes), m_file(body.m_filePath)
{ }

CBase64FileBodyReader::~CBase64FileBodyReader()
{
    // The pool task writes to this object's members, so it must end before they are destroyed.
    if (m_aheadRunning)
        m_ahead.waitForFinished();
}

bool CBase64FileBodyReader::next(QByteArray &block)
{
    block.clear();
    if (atEnd())
        return true;
    Block produced;
    if (m_aheadRunning) {
        m_ahead.waitForFinished();
        produced = std::move(m_aheadBlock);
        m_aheadBlock = Block();
    } else {
        produced = produce();
    }
    m_aheadRunning = false;
    if (!produced.ok)
        return false;
    block = std::move(produced.bytes);
    m_written += block.size();
    if (!atEnd()) {
        m_ahead = QtConcurrent::run([this] { m_aheadBlock = produce(); });
        m_aheadRunning = true;
    }
    return true;
}

CBase64FileBodyReader::Block CBase64FileBodyReader::produce()
{
    Block block;
    if (!m_started) {
        m_started = true;
        // Opening waits for the first block, so a missing file shows up as a false from next().
        if (!m_file.open(QIODevice::ReadOnly) || !m_file.seek(m_body.m_offset))
            return block;
        block.bytes = m_body.m_prefix;
    }
    const qint64 left = m_body.m_length - m_fileRead;
    if (left > 0) {
        // Whole groups of three bytes, so that only the last block carries padding.
        const qint64 take = std::min(left, std::max<qint64>(3, m_blockBytes / 4 * 3));
        m_input.resize(int(take));
        if (m_file.read(m_input.data(), take) != take)
            return block;
        m_fileRead += take;
        block.bytes.reserve(block.bytes.size() + int(take / 3 * 4) + 4 + m_body.m_suffix.size());
        CRequestBodies::appendBase64(block.bytes, m_input);
    }
    // A range of length 0 reaches this on the first call, giving prefix and suffix in one block.
    if (m_fileRead == m_body.m_length)
        block.bytes.append(m_body.m_suffix);
    block.ok = true;
    return block;
}

} // namespace Tavrin::Web
