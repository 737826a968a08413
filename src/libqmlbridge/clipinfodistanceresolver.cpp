/*
 * Chains the steps from a video path to a distance: derive the clip information path, read its
 * samples through the cache, let the strategy pick or interpolate, then convert the unit. The
 * checks in between return an invalid QVariant, so a real distance of 0.0 stays distinguishable
 * from no answer.
 */
#include "libqmlbridge/clipinfodistanceresolver.h"

#include "libsharedbase/files/clipinfohandler.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libsharedbase/units/cconversionservices.h"

#include <QFileInfo>

using Tavrin::Shared::CConversionServices;

namespace Tavrin::QmlWrapper {

QVariant ClipInfoDistanceResolver::distanceValueForVideoTime(const QString &videoFilePath,
                                                             qint64 videoTimeMs,
                                                             ClipInfoDistanceStrategy::Mode mode)
{
    if (videoFilePath.isEmpty() || videoTimeMs < 0)
        return QVariant();
    const QString clipInfoPath = Shared::ClipInfoHandler::videoPathToFilePath(videoFilePath);
    if (!QFileInfo(clipInfoPath).isFile())
        return QVariant();
    const ClipInfoData data =
            ClipInfoDistanceCache::readClipInfoData(clipInfoPath, ClipInfoDistanceCache::Cached);
    // The strategy would answer 0.0 here, which would look like a measured distance.
    if (data.samples.isEmpty())
        return QVariant();
    double distance =
            ClipInfoDistanceStrategy::resolveDistanceForVideoTime(data.samples, videoTimeMs, mode);
    const QString currentUnit = Shared::CLocaleSupport::getDistanceUnitString();
    // Only feet and metres are converted; a file without a unit counts as already being in the
    // current one.
    if (!data.distanceUnit.isEmpty() && data.distanceUnit != currentUnit) {
        if (data.distanceUnit == QLatin1String("ft") && currentUnit == QLatin1String("m"))
            distance = CConversionServices::convertFeetToMeters(distance);
        else if (data.distanceUnit == QLatin1String("m") && currentUnit == QLatin1String("ft"))
            distance = CConversionServices::convertMetersToFeet(distance);
    }
    return distance;
}

} // namespace Tavrin::QmlWrapper
