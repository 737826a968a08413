/*
 * Writes files through QSaveFile, which collects the data in a temporary file and renames it over
 * the target on commit. Both write and copy only supply the filling step; save does the opening,
 * flushing, commit and error report.
 */
#include "libmisc/wholefile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace Tavrin::Misc {

WholeFile::Result WholeFile::write(const QString &path, const QByteArray &bytes)
{
    return save(path,
                [&bytes](QSaveFile &file) { return file.write(bytes) == qint64(bytes.size()); });
}

WholeFile::Result WholeFile::copy(const QString &sourcePath, const QString &targetPath)
{
    QFile source(sourcePath);
    if (!QFileInfo(sourcePath).isFile() || !source.open(QIODevice::ReadOnly)) {
        Result result;
        result.reason = source.errorString();
        return result;
    }
    return save(targetPath, [&source](QSaveFile &target) {
        for (;;) {
            const QByteArray block = source.read(1 << 20);
            // An empty block means either the end or a read error; the error state decides, so a
            // half-read source does not replace the target.
            if (block.isEmpty())
                return source.error() == QFile::NoError;
            if (target.write(block) != qint64(block.size()))
                return false;
        }
    });
}

WholeFile::Result WholeFile::save(const QString &path, const Writer &write)
{
    Result result;
    QSaveFile file(path);
    result.opened = file.open(QIODevice::WriteOnly);
    if (result.opened && write(file) && file.flush() && file.commit()) {
        result.written = true;
        return result;
    }
    // Taken before cancelWriting(), so that it tells why the save failed.
    result.reason = file.errorString();
    file.cancelWriting();
    return result;
}

} // namespace Tavrin::Misc
