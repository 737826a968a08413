#pragma once

#include "libcloudclient/libcloudclient_export.h"

#include <QByteArray>
#include <QFile>
#include <QFuture>
#include <QMetaType>
#include <QString>

namespace Tavrin::Web {

// A request body made of a text before, the Base64 of a range of a file, and a text after: the
// body of one part of a multipart upload, sent without holding the part in memory. A plain
// value; its length is known before a byte of the file is read.
class LIBCLOUDCLIENT_EXPORT CBase64FileBody
{
public:
    CBase64FileBody() = default;
    CBase64FileBody(const QByteArray &prefix, const QString &filePath, qint64 offset, qint64 length,
                    const QByteArray &suffix);

    qint64 size() const;
    QString filePath() const { return m_filePath; }

private:
    friend class CBase64FileBodyReader;

    QByteArray m_prefix;
    QByteArray m_suffix;
    QString m_filePath;
    qint64 m_offset = 0;
    qint64 m_length = 0;
};

// Reads the body from the start, a block at a time; file and encoder run as the socket drains,
// the next block read and encoded on a pool thread while the caller sends the last one. Lives
// where it is used.
class LIBCLOUDCLIENT_EXPORT CBase64FileBodyReader
{
public:
    CBase64FileBodyReader(const CBase64FileBody &body, qint64 blockBytes);
    ~CBase64FileBodyReader();
    CBase64FileBodyReader(const CBase64FileBodyReader &) = delete;
    CBase64FileBodyReader &operator=(const CBase64FileBodyReader &) = delete;

    // The next block of about blockBytes; false when the file cannot give its bytes.
    bool next(QByteArray &block);
    bool atEnd() const { return m_written == m_body.size(); }

private:
    struct Block
    {
        QByteArray bytes;
        bool ok = false;
    };
    Block produce();

    const CBase64FileBody m_body;
    const qint64 m_blockBytes;
    // The block ahead lands in m_aheadBlock, not in the future's result: Qt frees a result
    // store in whichever thread drops the future last, which may be the pool's while this
    // thread starts the next block.
    QFuture<void> m_ahead;
    Block m_aheadBlock;
    bool m_aheadRunning = false;
    // Touched only by produce(), one call at a time.
    QFile m_file;
    QByteArray m_input;
    qint64 m_fileRead = 0;
    bool m_started = false;
    qint64 m_written = 0;
};

} // namespace Tavrin::Web

Q_DECLARE_METATYPE(Tavrin::Web::CBase64FileBody)
