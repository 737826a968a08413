/*
 * Compares helix points within tolerances and writes them as text.
 */
#include "ConvertedDataPoint.h"

#include "libpipegeometry/core/EnumLabels.h"

#include <cmath>
#include <sstream>
#include <string>

namespace Tavrin::Torvik::PipeGeometry {

namespace {

// Two NaN count as equal; NaN against a number fails, because the second comparison is then false.
bool coordinateClose(float a, float b, float tolerance)
{
    return (std::isnan(a) && std::isnan(b)) || std::abs(a - b) <= tolerance;
}

} // namespace

bool ConvertedDataPoint::isApproximatelyEqual(const ConvertedDataPoint &other,
                                              float positionTolerance, float angleTolerance) const
{
    // Unlike the coordinates, a NaN angle never matches, so such a point differs even from itself.
    return coordinateClose(position.x, other.position.x, positionTolerance)
           && coordinateClose(position.y, other.position.y, positionTolerance)
           && coordinateClose(position.z, other.position.z, positionTolerance)
           && std::abs(angle - other.angle) < angleTolerance && outlierStatus == other.outlierStatus
           && frameId == other.frameId && status == other.status;
}

std::ostream &operator<<(std::ostream &stream, const ConvertedDataPoint &point)
{
    // Built in a stream of its own, so the coordinates ignore the precision and flags of the
    // target stream; the angle follows them.
    std::ostringstream position;
    position << '[' << point.position.x << ", " << point.position.y << ", " << point.position.z
             << ']';
    stream << "<p=" << position.str() << ", a=" << point.angle
           << ", out=" << outlierStatusesLabels.at(point.outlierStatus)
           << ", valid=" << pointValidityStatusLabels.at(point.status) << ", f#=";
    // Decimal whatever base the target stream was left in.
    if (point.frameId)
        stream << std::to_string(*point.frameId);
    else
        stream << '?';
    return stream << '>';
}

} // namespace Tavrin::Torvik::PipeGeometry
