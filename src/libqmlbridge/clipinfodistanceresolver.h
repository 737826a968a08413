#pragma once

#include "libqmlbridge/clipinfodistancestrategy.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QString>
#include <QVariant>

namespace Tavrin::QmlWrapper {

// The distance at a time of a recorded video, from the clip information file beside it, in the
// current distance unit. GUI thread only.
class LIBQMLBRIDGE_EXPORT ClipInfoDistanceResolver
{
public:
    ClipInfoDistanceResolver() = delete;

    // Invalid when there is no answer: empty path, negative time, no file or no sample.
    static QVariant distanceValueForVideoTime(const QString &videoFilePath, qint64 videoTimeMs,
                                              ClipInfoDistanceStrategy::Mode mode);
};

} // namespace Tavrin::QmlWrapper
