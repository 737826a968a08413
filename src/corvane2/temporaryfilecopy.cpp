/*
 * Keeps one temporary copy of a file and reports its path. copyFrom builds the copy in a local
 * object and moves it into the member once it is complete; remove and the destructor delete it
 * from disk.
 */
#include "temporaryfilecopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

TemporaryFileCopy::TemporaryFileCopy(QObject *parent) : QObject(parent) { }

// Defined here because destroying the unique_ptr needs the complete QTemporaryFile type, which the
// header merely declares.
TemporaryFileCopy::~TemporaryFileCopy() = default;

QString TemporaryFileCopy::path() const
{
    return m_file ? m_file->fileName() : QString();
}

bool TemporaryFileCopy::copyFrom(const QString &sourcePath)
{
    // The earlier copy goes first, so a failure below leaves an empty path. A successful
    // replacement therefore emits pathChanged twice.
    remove();
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    auto file =
            std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/templogo_XXXXXX"));
    // On every early return from here on, the local object deletes its partial file.
    if (!file->open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 count = source.read(buffer, sizeof buffer);
        if (count < 0)
            return false;
        if (count == 0)
            break;
        if (file->write(buffer, count) != count)
            return false;
    }
    // Writes are buffered, so a full disk may show up as late as this flush.
    if (!file->flush())
        return false;
    // Closing keeps the file and its name; QTemporaryFile deletes it on destruction.
    file->close();
    m_file = std::move(file);
    emit pathChanged();
    return true;
}

void TemporaryFileCopy::remove()
{
    if (!m_file)
        return;
    m_file.reset();
    emit pathChanged();
}
