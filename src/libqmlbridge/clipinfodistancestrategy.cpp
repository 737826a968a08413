/*
 * Maps a video time in milliseconds to a distance, either on the straight line between two
 * neighbouring samples or from the sample closest in time. resolveDistanceForVideoTime filters out
 * the empty list before it hands over to one of the two.
 */
#include "libqmlbridge/clipinfodistancestrategy.h"

#include <cmath>

namespace Tavrin::QmlWrapper {

double ClipInfoDistanceStrategy::interpolatedDistanceForVideoTime(
        const QVector<ClipInfoSample> &samples, qint64 videoTimeMs)
{
    const double t = double(videoTimeMs) / 1000.0;
    // Times outside the recorded range get the distance of the end sample, without extrapolation;
    // this and the loop expect samples in ascending time.
    if (samples.first().time >= t)
        return samples.first().distance;
    if (samples.last().time <= t)
        return samples.last().distance;
    for (int i = 1; i < samples.size(); ++i) {
        const ClipInfoSample &next = samples.at(i);
        if (next.time < t)
            continue;
        const ClipInfoSample &previous = samples.at(i - 1);
        const double dt = next.time - previous.time;
        // Samples of 10.0 at 2.0 s and 14.0 at 4.0 s give 10.0 + 4.0 * 0.5 / 2.0 = 11.0 for 2500
        // ms; nearly equal times would divide by about zero.
        if (std::abs(dt) > 1e-12)
            return previous.distance
                   + (next.distance - previous.distance) * (t - previous.time) / dt;
        return next.distance;
    }
    return samples.last().distance;
}

double ClipInfoDistanceStrategy::nearestSampleDistanceForVideoTime(
        const QVector<ClipInfoSample> &samples, qint64 videoTimeMs)
{
    const double t = double(videoTimeMs) / 1000.0;
    // Scans the whole list, so the order of the samples matters only for ties.
    int nearest = 0;
    for (int i = 1; i < samples.size(); ++i) {
        // Of equal differences the earlier sample stays.
        if (std::abs(samples.at(i).time - t) < std::abs(samples.at(nearest).time - t))
            nearest = i;
    }
    return samples.at(nearest).distance;
}

double ClipInfoDistanceStrategy::resolveDistanceForVideoTime(const QVector<ClipInfoSample> &samples,
                                                             qint64 videoTimeMs, Mode mode)
{
    if (samples.isEmpty())
        return 0.0;
    return mode == NearestSample ? nearestSampleDistanceForVideoTime(samples, videoTimeMs)
                                 : interpolatedDistanceForVideoTime(samples, videoTimeMs);
}

} // namespace Tavrin::QmlWrapper
