/*
 * Judges where a pair of laser spots lies in a frame and measures the pixel distance between them.
 * One check looks across the laser axis and wants both spots in the middle third, the other looks
 * along it and wants one spot in each half. areSpotsCorrectlyDistributed joins the two and can
 * turn a TorvikError into a plain false. DistanceEntry carries a frame's result with its validity
 * status and compares by value.
 */
#include "LaserSpotsPositionValidator.h"

#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace Tavrin::Torvik::ImageProcessing {

namespace {

void requireTwo(const std::vector<cv::Point2f> &positions)
{
    if (positions.size() != 2)
        throw TorvikError("Function expects exactly 2 spot positions.", 23);
}

} // namespace

DistanceEntry::DistanceEntry() : PointValidityMixin(PointValidityStatus::EmptyVideoFrame) { }

DistanceEntry::DistanceEntry(std::optional<float> distanceInPixels, PointValidityStatus status,
                             std::vector<cv::Point2f> laserSpotsPositions,
                             std::optional<std::vector<LaserSpotCandidate>> laserSpotsCandidates)
    : PointValidityMixin(status),
      distanceInPixels(distanceInPixels),
      laserSpotsPositions(std::move(laserSpotsPositions)),
      laserSpotsCandidates(std::move(laserSpotsCandidates))
{ }

bool DistanceEntry::operator==(const DistanceEntry &other) const
{
    // Presence is compared first, so the next test can dereference both optionals.
    if (distanceInPixels.has_value() != other.distanceInPixels.has_value())
        return false;
    if (distanceInPixels && !(*distanceInPixels == *other.distanceInPixels))
        return false;
    if (status != other.status || laserSpotsPositions.size() != other.laserSpotsPositions.size())
        return false;
    for (std::size_t i = 0; i < laserSpotsPositions.size(); ++i) {
        if (laserSpotsPositions[i].x != other.laserSpotsPositions[i].x
            || laserSpotsPositions[i].y != other.laserSpotsPositions[i].y)
            return false;
    }
    return laserSpotsCandidates == other.laserSpotsCandidates;
}

bool areSpotsInMiddleThird(const std::vector<cv::Point2f> &positions, const cv::Mat &frame,
                           LasersOrientation orientation)
{
    requireTwo(positions);
    const bool horizontal = orientation == LasersOrientation::Horizontal;
    // Integer division: 480 rows give a third of 160 and accept 160 to 319, while 100 rows give 33
    // and accept 33 to 65.
    const int third = (horizontal ? frame.rows : frame.cols) / 3;
    for (const cv::Point2f &position : positions) {
        // The cast drops the fraction, so 319.9 counts as 319 and still passes with 480 rows.
        const int across = static_cast<int>(horizontal ? position.y : position.x);
        if (!(third <= across && across < 2 * third))
            return false;
    }
    return true;
}

bool areSpotsInOppositeHalves(const std::vector<cv::Point2f> &positions, const cv::Mat &frame,
                              LasersOrientation orientation)
{
    requireTwo(positions);
    const bool horizontal = orientation == LasersOrientation::Horizontal;
    const float half = static_cast<float>(horizontal ? frame.cols : frame.rows) * 0.5f;
    const float a0 = horizontal ? positions[0].x : positions[0].y;
    const float a1 = horizontal ? positions[1].x : positions[1].y;
    // A spot exactly on the middle line belongs to the far half: with 640 columns, 319.5 and 320
    // pass, 320 and 400 do not.
    return (a0 < half && a1 >= half) || (a1 < half && a0 >= half);
}

bool areSpotsCorrectlyDistributed(const std::vector<cv::Point2f> &positions, const cv::Mat &frame,
                                  LasersOrientation orientation)
{
    try {
        requireTwo(positions);
        return areSpotsInMiddleThird(positions, frame, orientation)
               && areSpotsInOppositeHalves(positions, frame, orientation);
    } catch (const TorvikError &error) {
        SPDLOG_ERROR("Spots distributed incorrectly. REASON: {}", error.what());
        // A bare throw passes the same exception on; otherwise a wrong count reads as a failed
        // check.
        if (settings.ThrowOnError)
            throw;
        return false;
    }
}

float computeSpotsDistance(const std::vector<cv::Point2f> &positions)
{
    // Checked here and not through requireTwo so that the message can give the actual count; the
    // code 23 is the same.
    if (positions.size() != 2) {
        throw TorvikError("Wrong number of laser spots positions for this function ("
                                  + std::to_string(positions.size()) + ")",
                          23);
    }
    const float dx = positions[0].x - positions[1].x;
    const float dy = positions[0].y - positions[1].y;
    // The squares are summed in double and narrowed only at the end: offsets 3 and 4 give 5.
    return static_cast<float>(
            std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

} // namespace Tavrin::Torvik::ImageProcessing
