/*
 * Joins three of the overlay's element keys with a bar during static initialisation and hands out
 * the text, so a caller can tell which keys already had their values by then.
 */
#include "keyreader.h"

#include "libvideooverlay/elementparam.h"

#include <QStringList>

using Tavrin::VideoOverlay::ElementParam;

namespace {

// Runs while this library is loaded, before main.
const QString seenKeys = QStringList{QString::fromLatin1(ElementParam::NAME_COLUMNBOUND),
                                     QString::fromLatin1(ElementParam::NAME_SPEED),
                                     QString::fromLatin1(ElementParam::NAME_PAN_AND_TILT)}
                                 .join(QLatin1Char('|'));

} // namespace

__attribute__((visibility("default"))) QString keysSeenAtStaticInitialisation()
{
    return seenKeys;
}
