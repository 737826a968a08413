/*
 * Only sets the writer's format, so it must run before the first element is written.
 */
#include "libvideooverlay/wholefile.h"

#include <QXmlStreamWriter>

namespace Tavrin::VideoOverlay {

void prepareXmlWriter(QXmlStreamWriter &writer)
{
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
}

} // namespace Tavrin::VideoOverlay
