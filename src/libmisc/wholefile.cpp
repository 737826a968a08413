#include "libmisc/wholefile.h"

#include <QSaveFile>

namespace Tavrin::Misc {

WholeFile::Result WholeFile::write(const QString &path, const QByteArray &bytes)
{
    return save(path,
                [&bytes](QSaveFile &file) { return file.write(bytes) == qint64(bytes.size()); });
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
    result.reason = file.errorString();
    file.cancelWriting();
    return result;
}

} // namespace Tavrin::Misc
