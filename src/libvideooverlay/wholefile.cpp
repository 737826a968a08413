#include "libvideooverlay/wholefile.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace Tavrin::VideoOverlay {

void prepareXmlWriter(QXmlStreamWriter &writer)
{
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
}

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
