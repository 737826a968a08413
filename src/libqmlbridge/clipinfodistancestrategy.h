#pragma once

#include "libqmlbridge/clipinfodistancecache.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include <QtGlobal>

namespace Tavrin::QmlWrapper {

// Turns a video time into a distance over the samples of a clip information file.
class LIBQMLBRIDGE_EXPORT ClipInfoDistanceStrategy
{
public:
    enum Mode { Interpolated = 0, NearestSample = 1 };

    ClipInfoDistanceStrategy() = delete;

    // Both need at least one sample.
    static double interpolatedDistanceForVideoTime(const QVector<ClipInfoSample> &samples,
                                                   qint64 videoTimeMs);
    static double nearestSampleDistanceForVideoTime(const QVector<ClipInfoSample> &samples,
                                                    qint64 videoTimeMs);
    // 0.0 without samples.
    static double resolveDistanceForVideoTime(const QVector<ClipInfoSample> &samples,
                                              qint64 videoTimeMs, Mode mode);
};

} // namespace Tavrin::QmlWrapper
