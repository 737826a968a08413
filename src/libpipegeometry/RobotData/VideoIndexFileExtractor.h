/*
 * Supplies the video measurement extraction with index entries, calibration and scale, and offers
 * checks and repairs for index lists. The optional fields start empty and the unit starts as
 * UNKNOWN, so a reader is queried after extractData has run. The static checks take the list as an
 * argument, so they also work on entries that no reader holds. The measurement extraction adjusts
 * the pan angles first and only then asks for the helix twist direction.
 */
#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "AbstractIndexFileExtractor.h"
#include "VideoIndexFileIndexEntry.h"
#include "libpipegeometry/core/Enums.h"

#include <optional>
#include <utility>
#include <vector>

namespace Tavrin::Torvik::RobotData {

using VideoIndexEntries = std::vector<VideoIndexFileIndexEntry>;

// Reads a video index file (".txt"): the index lines, the distance unit (which
// becomes the project unit), the laser calibration and the time range; then
// checks the lines, repairs what it can and checks again. Copyable.
class LIBPIPEGEOMETRY_EXPORT VideoIndexFileExtractor
    : public AbstractIndexFileExtractor<VideoIndexEntries, 5>
{
public:
    explicit VideoIndexFileExtractor(const Path &path);
    ~VideoIndexFileExtractor() override;
    // Declaring this suppresses the implicit move constructor, so std::move on a reader still
    // copies it. VideoMeasurementDataExtractor relies on the copy: it adjusts pan angles in its
    // own reader, and the caller's entries keep their values.
    VideoIndexFileExtractor(const VideoIndexFileExtractor &) = default;

    DistanceUnit getDistanceUnit() const { return m_distanceUnit; }
    // The reference points into the reader and must not outlive it.
    const std::optional<std::pair<float, float>> &getCalibrationParameters() const
    {
        return m_calibration;
    }
    // When this is empty, the measurement extraction takes the scale of the camera configuration
    // and saves that to the index file.
    std::optional<float> getCalibrationScale() const { return m_calibrationScale; }
    std::optional<float> getTimeStartSec() const { return m_timeStart; }
    std::optional<float> getTimeEndSec() const { return m_timeEnd; }

    // The iterator belongs to the reader's own entries. To use it with another list, turn it into
    // a position relative to getData().begin(), as extractDataPoints does.
    VideoIndexEntries::const_iterator findStartIndex(float time) const;
    VideoIndexEntries::const_iterator findStopIndex(float time) const;

    void assertContentIsValid() const;
    void assertHasAtLeastTwoIndexes() const;
    void assertFirstIndexHasPanAngle0deg(bool throwOnError) const;
    void assertIndexesInTimeRangeAreValid(bool throwOnError, float startTime, float stopTime) const;
    void fixContent();

    // Writes the scale into the file (9 significant digits) through a temporary
    // file and a rename; the original stays as it was when anything fails.
    void saveCalibrationScale(float scale) const;

    static void assertIndexesAreComplete(const VideoIndexEntries &entries, bool throwOnError);
    static void assertNoCameraPanRotationGlitch(const VideoIndexEntries &entries,
                                                bool throwOnError);
    static void assertMeterCounterSequenceIsMonotonic(const VideoIndexEntries &entries,
                                                      bool throwOnError);
    static void assertTiltValueIs90deg(const VideoIndexEntries &entries, bool throwOnError);
    static HelixTwistDirection determineHelixTwistDirection(const VideoIndexEntries &entries);
    // Works in place, so copy the list first if the angles as read are still needed.
    static void adjustPanAngles(VideoIndexEntries &entries);
    // adjustPanAngles on the reader's own entries.
    void adjustEntriesPanAngles() { adjustPanAngles(m_data); }
    static RoverMovementDirection determineRoverMovementDirection(const VideoIndexEntries &entries);
    static std::optional<float> extractDoubleOptValue(const boost::property_tree::ptree &section,
                                                      const std::string &sectionName,
                                                      const std::string &key);

protected:
    std::string getSectionName() const override;
    void extractAuxiliaryData(const boost::property_tree::ptree &tree) override;
    void verifyAndFixContent() override;
    VideoIndexFileIndexEntry createIndexEntry(std::uint64_t index,
                                              const Fields &fields) const override;
    void normalizeDecimalSeparators(Fields &fields) const override;

private:
    void extractDistanceUnit(const boost::property_tree::ptree &tree);
    void extractCalibrationParameters(const boost::property_tree::ptree &tree);
    void extractTimeRange(const boost::property_tree::ptree &tree);

    DistanceUnit m_distanceUnit = DistanceUnit::UNKNOWN;
    std::optional<std::pair<float, float>> m_calibration;
    // saveCalibrationScale is const and leaves this field alone, so a scale just saved does not
    // show up in getCalibrationScale of the same reader.
    std::optional<float> m_calibrationScale;
    std::optional<float> m_timeStart;
    std::optional<float> m_timeEnd;
};

} // namespace Tavrin::Torvik::RobotData
