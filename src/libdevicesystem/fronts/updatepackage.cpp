/*
 * Reads one member out of a cpio archive, extracts and computes MD5 sums, and installs a package
 * with its sum file. The archive reader walks the entries in order and gives up at the first
 * inconsistency. Installation hashes the bytes while copying them to temporary names, and replaces
 * the old pair only after the digest matches and both copies are flushed. The methods share no
 * state; results pass through the caller.
 */
#include "libdevicesystem/fronts/updatepackage.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace Velk::Library {

namespace {

// Six magic digits plus thirteen fields of eight hexadecimal digits: 6 + 13 * 8 = 110.
constexpr int HeaderBytes = 110;
constexpr qint64 MaxNameBytes = 4096;

// Rounds up to a multiple of four: 121 becomes 124, and 124 stays 124.
qint64 padded(qint64 size)
{
    return (size + 3) & ~qint64(3);
}

// Fields follow the six magic digits, so field 6 (data size) starts at byte 54 and field 11 (name
// size) at byte 94.
bool hexField(const QByteArray &header, int index, qint64 *value)
{
    bool ok = false;
    *value = header.mid(6 + 8 * index, 8).toLongLong(&ok, 16);
    return ok && *value >= 0;
}

} // namespace

QByteArray UpdatePackage::member(const QString &archivePath, const QString &name)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray wanted = name.toUtf8();
    while (true) {
        const QByteArray header = file.read(HeaderBytes);
        if (header.size() != HeaderBytes
            || (!header.startsWith("070701") && !header.startsWith("070702")))
            return QByteArray();
        qint64 size = 0;
        qint64 nameSize = 0;
        if (!hexField(header, 6, &size) || !hexField(header, 11, &nameSize) || nameSize < 1
            || nameSize > MaxNameBytes)
            return QByteArray();
        const QByteArray rawName = file.read(nameSize);
        if (rawName.size() != nameSize)
            return QByteArray();
        // The stored name size counts the terminating NUL, which must go before the comparison.
        const QByteArray memberName = rawName.left(nameSize - 1);
        if (!file.seek(padded(file.pos())))
            return QByteArray();
        if (memberName == "TRAILER!!!")
            return QByteArray();
        const qint64 dataStart = file.pos();
        if (dataStart + size > file.size())
            return QByteArray();
        if (memberName == wanted) {
            // The limit is checked before reading, so a huge declared size allocates nothing.
            if (size > MaxDescriptionBytes)
                return QByteArray();
            QByteArray data = file.read(size);
            return data.size() == size ? data : QByteArray();
        }
        if (!file.seek(padded(dataStart + size)))
            return QByteArray();
    }
}

QByteArray UpdatePackage::expectedMd5(const QByteArray &sumFile)
{
    // Anything after the digits, such as a file name, is ignored.
    const QByteArray digits = sumFile.trimmed().left(32).toLower();
    if (digits.size() != 32)
        return QByteArray();
    for (char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return QByteArray();
    }
    return digits;
}

QByteArray UpdatePackage::md5Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

UpdatePackage::PairResult UpdatePackage::installPair(const QString &package,
                                                     const QByteArray &sumText,
                                                     const QByteArray &md5, const QString &target,
                                                     const QString &targetSums)
{
    const QString packageCopy = target + QStringLiteral(".part");
    const QString sumsCopy = targetSums + QStringLiteral(".part");
    auto giveUp = [&](PairResult result) {
        QFile::remove(packageCopy);
        QFile::remove(sumsCopy);
        return result;
    };
    QFile in(package);
    QFile out(packageCopy);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return giveUp(PairResult::Failed);
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray buffer;
    // Hashing the same buffers that are written ties the digest to the copy, even if the source
    // changes later.
    while (!(buffer = in.read(1 << 20)).isEmpty()) {
        hash.addData(buffer);
        if (out.write(buffer) != buffer.size())
            return giveUp(PairResult::Failed);
    }
    // An empty read means either end of file or an error; only the error state tells them apart.
    if (in.error() != QFileDevice::NoError)
        return giveUp(PairResult::Failed);
    // The comparison is exact and toHex() gives lower case, so md5 must be lower case, as
    // expectedMd5() returns it.
    if (hash.result().toHex() != md5)
        return giveUp(PairResult::WrongSum);
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return giveUp(PairResult::Failed);
    out.close();
    QFile sums(sumsCopy);
    if (!sums.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || sums.write(sumText) != sumText.size() || !sums.flush() || ::fsync(sums.handle()) != 0)
        return giveUp(PairResult::Failed);
    sums.close();
    if (QFileInfo::exists(targetSums) && !QFile::remove(targetSums))
        return giveUp(PairResult::Failed);
    // POSIX rename replaces an existing target in one step, whereas QFile::rename refuses to
    // overwrite.
    auto rename = [](const QString &from, const QString &to) {
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData())
               == 0;
    };
    if (!rename(packageCopy, target) || !rename(sumsCopy, targetSums))
        return giveUp(PairResult::Failed);
    // Syncing the directory makes the new names durable; failure here does not change the result.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return PairResult::Installed;
}

} // namespace Velk::Library
