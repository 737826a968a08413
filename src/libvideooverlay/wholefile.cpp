#include "libvideooverlay/wholefile.h"

#include <QSaveFile>

namespace Tavrin::VideoOverlay {

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason, bool *opened)
{
    QSaveFile file(path);
    const bool open = file.open(QIODevice::WriteOnly);
    if (opened)
        *opened = open;
    if (open && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

} // namespace Tavrin::VideoOverlay
