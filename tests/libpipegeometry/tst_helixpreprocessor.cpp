/*
 * Builds synthetic pipe scans of known geometry and checks what the helix preprocessor makes of
 * them: outlier marking and correction, gap filling, conversion to Cartesian points and finally a
 * mesh. The scan helpers put the camera on the pipe axis, so the expected result is simple: a
 * converted point lies one wall radius from the axis. The rotation sign and the per-degree table
 * can be read as soon as a preprocessor is built, whereas final points, outlier entries and
 * converted data are read after extractData(). Tests change `settings` before they build the
 * preprocessor that has to see the change. Some bad inputs are tried twice, first repaired with a
 * log message and then, with ThrowOnError set, reported as an error code.
 */
#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/GeometryProcessor.h"
#include "libpipegeometry/GeometryProcessing/HelixGeometryPreprocessor.h"
#include "libpipegeometry/GeometryProcessing/HelixMeshGenerator.h"
#include "libpipegeometry/GeometryProcessing/RobotDataConversion.h"
#include "libpipegeometry/RobotData/RobotLiveDataSeries.h"
#include "libpipegeometry/TorvikPipelineSteps.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"

#include <chrono>
#include <cmath>
#include <set>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;
using Tavrin::Torvik::RobotData::RobotLiveDataPoint;
using Tavrin::Torvik::RobotData::RobotLiveDataSeries;
using TestSupport::LogCapture;

namespace {

// Radians per degree. Angles are stored in radians, while the tests state them in degrees.
constexpr float degreeStep = 3.1415927f / 180.f;

// Leaves the point's status to the constructor's default, which the tests rely on being Valid.
RobotLiveDataPoint scanPoint(float distance, float angle, float traveled, std::uint32_t frame)
{
    return RobotLiveDataPoint({0.f, 0.f, 0.f}, distance, angle, traveled, frame);
}

// A camera on the axis of a pipe of the given radius, turning by `stepDegrees`
// per frame and moving `pitch` along the pipe per revolution.
std::vector<RobotLiveDataPoint> scanOfCylinder(float radius, float stepDegrees, int revolutions,
                                               float sign = 1.f, float pitch = 0.05f)
{
    std::vector<RobotLiveDataPoint> points;
    // The extra point closes the last revolution: 2 degree steps and 8 revolutions give 180 * 8 +
    // 1 = 1441 points, frames 0 to 1440. The last angle is then a whole number of turns, and index
    // and frame number agree until a test erases points.
    const int count = int(std::lround(360.f / stepDegrees)) * revolutions + 1;
    for (int i = 0; i < count; ++i) {
        // Revolutions turned so far, kept without the sign, so that the camera moves forward along
        // the pipe whichever way it turns.
        const float turn = float(i) * stepDegrees / 360.f;
        const float angle = sign * float(i) * stepDegrees * degreeStep;
        // A slightly uneven wall, well within 1 % of the radius.
        const float wall = radius * (1.f + 0.002f * std::sin(3.f * angle));
        points.push_back(scanPoint(wall, angle, turn * pitch, std::uint32_t(i)));
    }
    return points;
}

// Collects the points without a frame id, which marks them as made by the gap filling. The
// pointers refer to elements of `all`, so callers can compare addresses to prove where a point was
// inserted; they hold only while that vector is alive and unchanged.
std::vector<const ConvertedDataPoint *> syntheticPoints(const std::vector<ConvertedDataPoint> &all)
{
    std::vector<const ConvertedDataPoint *> result;
    for (const ConvertedDataPoint &p : all)
        if (!p.frameId)
            result.push_back(&p);
    return result;
}

} // namespace

class HelixPreprocessorTest : public TestSupport::WorkDirTest
{ };

// Spikes, a run of outsiders and a gap in one scan, turning either way.
TEST_F(HelixPreprocessorTest, SpikesOutliersAndGapAreRepaired)
{
    const float radius = 0.15f;
    // Both directions must give the same repair, so the expected angles below are multiplied by
    // the sign.
    for (const float sign : {1.f, -1.f}) {
        SCOPED_TRACE(sign > 0 ? "clockwise" : "counter-clockwise");
        std::vector<RobotLiveDataPoint> points = scanOfCylinder(radius, 2.f, 8, sign);
        // Single frames at 1.4 times the radius stand out against both neighbours, which is what
        // the local check looks for. Inside a run at 1.25 times the radius, a point such as 501
        // equals its neighbours, so it can be told apart only by comparison with other
        // revolutions.
        const std::set<std::uint32_t> spikes{200, 731, 1200};
        const std::set<std::uint32_t> run{500, 501, 502, 900, 901, 902, 903};
        for (RobotLiveDataPoint &p : points) {
            if (spikes.count(*p.frameNumber))
                p.distanceToWall = radius * 1.4f;
            if (run.count(*p.frameNumber))
                p.distanceToWall = radius * 1.25f;
        }
        // A 20 degree gap after frame 1000: three points fill it, 5 degrees apart.
        points.erase(points.begin() + 1001, points.begin() + 1010);
        const std::size_t measured = points.size();

        const RobotLiveDataSeries series(points);
        HelixGeometryPreprocessor preprocessor(series);
        // The sign is known from construction on; extractData() has not run yet.
        EXPECT_EQ(preprocessor.getRotationSign(), sign);
        preprocessor.extractData();
        const std::vector<ConvertedDataPoint> &out = preprocessor.getConvertedData();
        // Three synthetic points come on top of the measured ones, and outliers are corrected in
        // place instead of being dropped. Entries must stay parallel to the points, synthetic ones
        // included.
        ASSERT_EQ(out.size(), measured + 3);
        ASSERT_EQ(preprocessor.getOutlierEntries().size(), out.size());

        for (const ConvertedDataPoint &p : out) {
            EXPECT_EQ(p.status, PointValidityStatus::Valid);
            // The simulated wall varies by 0.2 % of the radius, so a 1 % tolerance accepts any
            // sound estimate but fails for a spike left at 1.4 or a run left at 1.25 times the
            // radius.
            EXPECT_NEAR(TestSupport::distanceFromAxis(p.position), radius, 0.01f * radius)
                    << "frame " << (p.frameId ? std::to_string(*p.frameId) : "synthetic");
            if (!p.frameId)
                continue;
            if (spikes.count(*p.frameId))
                EXPECT_EQ(p.outlierStatus, OutlierStatuses::OuterLocal) << *p.frameId;
            else if (run.count(*p.frameId))
                EXPECT_EQ(p.outlierStatus, OutlierStatuses::OuterGlobal) << *p.frameId;
            else
                EXPECT_EQ(p.outlierStatus, OutlierStatuses::None) << *p.frameId;
        }
        const std::vector<const ConvertedDataPoint *> synthetic = syntheticPoints(out);
        ASSERT_EQ(synthetic.size(), 3u);
        // Nothing is inserted ahead of the gap, so index 1000 is still frame 1000 and the
        // synthetic points must occupy 1001 to 1003.
        const ConvertedDataPoint &before = out[1000];
        ASSERT_EQ(before.frameId, 1000u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(synthetic[k], &out[1001 + k]);
            // The points sit at 5, 10 and 15 degrees past frame 1000; a fourth at 20 degrees would
            // coincide with the measured frame 1010.
            EXPECT_NEAR(synthetic[k]->angle, before.angle + sign * 5.f * float(k + 1) * degreeStep,
                        1e-4f);
            EXPECT_EQ(synthetic[k]->outlierStatus, OutlierStatuses::None);
            // Along the pipe in step with the angle: 0.05 per revolution.
            EXPECT_NEAR(synthetic[k]->position.x,
                        before.position.x + 0.05f * 5.f * float(k + 1) / 360.f, 1e-4f);
        }
    }
}

// Runs the local check on three points, where only the middle one has a neighbour on either side.
// The ends must therefore stay None whatever the middle reads.
TEST_F(HelixPreprocessorTest, LocalOutlierTable)
{
    struct Case
    {
        float before;
        float actual;
        float after;
        bool outlier;
    };
    // The rows fix the limits of the check. 1.2 between two readings of 1.0 is a spike, but 1.05
    // is too small a step and 0.8 is an inward one. 2.0 between 0.9 and 1.1 is left alone because
    // the neighbours disagree with each other, and a NaN reading is not marked either.
    const Case cases[] = {
            {1.0f, 1.2f, 1.0f, true},  {1.0f, 1.05f, 1.0f, false}, {1.0f, 0.8f, 1.0f, false},
            {0.9f, 2.0f, 1.1f, false}, {1.0f, NAN, 1.0f, false},
    };
    for (const Case &c : cases) {
        const RobotLiveDataSeries series({scanPoint(c.before, 0.f, 0.f, 0),
                                          scanPoint(c.actual, 0.1f, 0.01f, 1),
                                          scanPoint(c.after, 0.2f, 0.02f, 2)});
        HelixGeometryPreprocessor preprocessor(series);
        preprocessor.extractData();
        const std::vector<OutlierEntry> &entries = preprocessor.getOutlierEntries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].status, OutlierStatuses::None);
        EXPECT_EQ(entries[2].status, OutlierStatuses::None);
        EXPECT_EQ(entries[1].status,
                  c.outlier ? OutlierStatuses::OuterLocal : OutlierStatuses::None)
                << c.actual;
        if (c.outlier) {
            ASSERT_TRUE(entries[1].correctedDistance);
            // The replacement is the mean of the two neighbours, here (1.0 + 1.0) / 2 = 1.0.
            EXPECT_FLOAT_EQ(*entries[1].correctedDistance, (c.before + c.after) / 2);
        }
    }
}

// A global outlier whose only estimate is a zero wall distance keeps its own distance.
TEST_F(HelixPreprocessorTest, ZeroCorrectionFallsBackToTheMeasuredDistance)
{
    // Three revolutions; around 180 degrees the camera saw no spot (distance 0)
    // but for one reading of the second revolution.
    std::vector<RobotLiveDataPoint> points = scanOfCylinder(1.f, 1.f, 3);
    // With 1 degree steps, index 540 is 360 + 180: half way round the second revolution, in the
    // middle of the blind sector set up below.
    const std::size_t reading = 540;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Position within the revolution. Degrees 130 to 230 are blanked in all three revolutions,
        // so the zeros at 180 degrees outweigh the lone reading and it is the one that looks
        // wrong.
        const std::size_t degree = i % 360;
        if (degree >= 130 && degree <= 230 && i != reading) {
            points[i].distanceToWall = 0.f;
            points[i].status = PointValidityStatus::NoLaserSpotsDetected;
        }
    }
    // The scan has three revolutions, so a limit of one makes sure that global detection runs.
    settings.MinNumberOfRevolutionsForGlobalOutliersDetection = 1.f;
    // Without augmentation no points are inserted, so entries and converted points keep the
    // indices of the input.
    settings.UseMeshDataAugmentation = false;
    {
        LogCapture log;
        HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
        preprocessor.extractData();
        const OutlierEntry &entry = preprocessor.getOutlierEntries()[reading];
        EXPECT_EQ(entry.status, OutlierStatuses::OuterGlobal);
        // A zero distance would put the point on the pipe axis, so the entry takes the measured
        // value as its correction, and the converted point further down stays Valid.
        EXPECT_EQ(entry.correctedDistance, points[reading].distanceToWall);
        EXPECT_TRUE(log.contains("Corrected to-wall distance is 0.0 for outlier - point #540. "
                                 "Using the original distance."));
        EXPECT_EQ(preprocessor.getConvertedData()[reading].status, PointValidityStatus::Valid);
    }
    settings.ThrowOnError = true;
    // The same scan must now fail with error code 2 instead of falling back. Building the
    // preprocessor and extracting the data both happen inside the lambda, so the error is caught
    // from either step.
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
                  preprocessor.extractData();
              }),
              2);
}

// Global outliers are looked for only in a scan of more than the set number of revolutions.
TEST_F(HelixPreprocessorTest, GlobalDetectionNeedsMoreThanTheSetRevolutions)
{
    std::vector<RobotLiveDataPoint> points = scanOfCylinder(0.15f, 2.f, 5);
    // Three outliers side by side, away from the ends of the scan, so that the angle changed below
    // does not touch them.
    for (const std::size_t i : {500, 501, 502})
        points[i].distanceToWall = 0.15f * 1.25f;
    settings.UseMeshDataAugmentation = false;
    const float fiveRevolutions = 5.f * 6.2831855f;
    // nextafter gives the next float above five full turns, the smallest step past the limit. The
    // pair shows that the comparison is strict: exactly five revolutions are not enough. The limit
    // is not set in this test, which rests on it being five.
    for (const float last : {fiveRevolutions, std::nextafter(fiveRevolutions, 100.f)}) {
        // Changing only the last camera angle is enough to switch the detection on, as the number
        // of revolutions follows from it.
        points.back().cameraCurrentAngle = last;
        HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
        preprocessor.extractData();
        const bool enabled = last > fiveRevolutions;
        for (const std::size_t i : {500, 501, 502})
            EXPECT_EQ(preprocessor.getOutlierEntries()[i].status,
                      enabled ? OutlierStatuses::OuterGlobal : OutlierStatuses::None)
                    << i << " " << enabled;
    }
}

// Follows one trimmed point through the Keep and Remove strategies, then switches outlier
// detection off to show that trimming is independent of it.
TEST_F(HelixPreprocessorTest, StrategiesKeepAndRemove)
{
    // The last point lies beyond three times the 95th percentile: trimmed.
    std::vector<RobotLiveDataPoint> points = scanOfCylinder(0.15f, 2.f, 2);
    const std::size_t last = points.size() - 1;
    // One far point among 361 hardly moves the 95th percentile, which stays near 0.15, so the
    // trimming limit is about 3 * 0.15 = 0.45 and 5 lies well beyond it.
    points[last].distanceToWall = 5.f;
    settings.UseMeshDataAugmentation = false;
    settings.OutsiderDataPointsHandlingStrategyForVideo = OutliersHandlingStrategy::Keep;
    {
        HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
        preprocessor.extractData();
        const OutlierEntry &entry = preprocessor.getOutlierEntries()[last];
        EXPECT_EQ(entry.status, OutlierStatuses::OuterTrim);
        // Keep still marks the point as trimmed, but the correction equals the measured distance,
        // so the converted point stays 5 away from the axis.
        EXPECT_EQ(entry.correctedDistance, 5.f);
        EXPECT_NEAR(TestSupport::distanceFromAxis(preprocessor.getConvertedData()[last].position),
                    5.f, 1e-4f);
    }
    settings.OutsiderDataPointsHandlingStrategyForVideo = OutliersHandlingStrategy::Remove;
    {
        HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
        preprocessor.extractData();
        const OutlierEntry &entry = preprocessor.getOutlierEntries()[last];
        EXPECT_EQ(entry.status, OutlierStatuses::OuterTrim);
        ASSERT_TRUE(entry.correctedDistance);
        // Even under Remove the entry records the trimming limit as the correction. What takes the
        // point out is its status, which has to reach both the final and the converted points.
        EXPECT_NEAR(*entry.correctedDistance, 3 * 0.15f, 0.01f);
        EXPECT_EQ(preprocessor.getFinalPoints()[last].status, PointValidityStatus::RemovedOutlier);
        EXPECT_EQ(preprocessor.getConvertedData()[last].status,
                  PointValidityStatus::RemovedOutlier);
        EXPECT_EQ(preprocessor.getConvertedData()[last - 1].status, PointValidityStatus::Valid);
    }
    // Without outlier detection only the trimming remains, for inner points too.
    settings.DetectOutliers = false;
    settings.OutsiderDataPointsHandlingStrategyForVideo = OutliersHandlingStrategy::Correct;
    points[100].distanceToWall = 5.f;
    // 0.2 is a third above its neighbours but below the limit of about 0.45. With detection off it
    // must stay None, whereas the two points at 5 are still trimmed.
    points[300].distanceToWall = 0.2f;
    HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
    preprocessor.extractData();
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(preprocessor.getOutlierEntries()[i].status,
                  i == 100 || i == last ? OutlierStatuses::OuterTrim : OutlierStatuses::None)
                << i;
}

// The prepared series keeps the valid points; outliers only when they are corrected.
TEST_F(HelixPreprocessorTest, PreparedSeriesFollowsTheOutsiderStrategy)
{
    const float radius = 0.15f;
    std::vector<RobotLiveDataPoint> points = scanOfCylinder(radius, 2.f, 3, -1.f);
    const std::set<std::uint32_t> spikes{100, 250, 400};
    // The scan has 541 frames, of which three become spikes and one, frame 300, becomes invalid.
    for (RobotLiveDataPoint &p : points) {
        if (spikes.count(*p.frameNumber))
            p.distanceToWall = radius * 1.4f;
    }
    points[300].status = PointValidityStatus::NoLaserSpotsDetected;
    settings.UseMeshDataAugmentation = false;
    struct Case
    {
        OutliersHandlingStrategy strategy;
        bool spikesKept;
    };
    const Case cases[] = {{OutliersHandlingStrategy::Correct, true},
                          {OutliersHandlingStrategy::Keep, false},
                          {OutliersHandlingStrategy::Remove, false}};
    for (const Case &c : cases) {
        settings.OutsiderDataPointsHandlingStrategyForVideo = c.strategy;
        const ConvertedDataSeries series = preparePreprocessedHelixData(points);
        // The scan was made with a negative sign, which maps to counter-clockwise, and its
        // travelled distance grows, which maps to forward. Neither depends on the strategy.
        EXPECT_EQ(series.twistDirection, HelixTwistDirection::CounterClockwise);
        EXPECT_EQ(series.movementDirection, RoverMovementDirection::forward);
        // Builds the expected frames in scan order: 540 when spikes are corrected, 537 when they
        // are kept or removed. Keep leaves a spike at its measured distance, and such a point must
        // not enter the prepared series.
        std::vector<std::uint32_t> expected;
        for (const RobotLiveDataPoint &p : points) {
            if (*p.frameNumber != 300 && (c.spikesKept || !spikes.count(*p.frameNumber)))
                expected.push_back(*p.frameNumber);
        }
        std::vector<std::uint32_t> frames;
        for (const ConvertedDataPoint &p : series.points) {
            // With augmentation off a point without a frame id is not expected; if one appeared it
            // would read as frame 0 and make the comparison with the expected list fail.
            frames.push_back(p.frameId.value_or(0));
            EXPECT_TRUE(p.isValid());
            // A corrected spike lies on the wall again.
            EXPECT_NEAR(TestSupport::distanceFromAxis(p.position), radius, 0.01f * radius)
                    << p.frameId.value_or(0);
        }
        EXPECT_EQ(frames, expected) << int(c.strategy);
    }
}

// Checks the table that groups wall distances by whole degree, and the median lookup on it. Both
// are filled in the constructor, so most of this test never calls extractData().
TEST_F(HelixPreprocessorTest, DegreeTable)
{
    // 0.5 and 3.5 degrees: one distance, at the 1 degree boundary.
    const RobotLiveDataSeries pair(
            {scanPoint(1.f, 0.5f * degreeStep, 0.f, 0), scanPoint(4.f, 3.5f * degreeStep, 0.f, 1)});
    const HelixGeometryPreprocessor fromPair(pair);
    ASSERT_EQ(fromPair.getPerDegreeDistances().size(), 1u);
    ASSERT_EQ(fromPair.getPerDegreeDistances().count(1), 1u);
    // Linear interpolation between the two readings: 1 degree is one sixth of the way from 0.5 to
    // 3.5, so the distance is 1 + 3 / 6 = 1.5.
    EXPECT_NEAR(fromPair.getPerDegreeDistances().at(1).at(0), 1.5f, 1e-3f);
    // A lookup drops the fraction of the degree, so 1.5 reads entry 1. 2.5 reads entry 2, which is
    // empty and therefore gives NaN and no error.
    EXPECT_NEAR(fromPair.getMedianDistanceAtAngle(1.5f * degreeStep), 1.5f, 1e-3f);
    EXPECT_TRUE(std::isnan(fromPair.getMedianDistanceAtAngle(2.5f * degreeStep)));
    // An angle against the rotation reads degree 0, which has nothing here.
    EXPECT_TRUE(std::isnan(fromPair.getMedianDistanceAtAngle(-1.5f * degreeStep)));

    // A mirrored scan yields the same table as its positive twin.
    std::vector<RobotLiveDataPoint> points = scanOfCylinder(0.15f, 1.f, 3);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].distanceToWall = 0.1f + 0.001f * float(i % 17);
    std::vector<RobotLiveDataPoint> mirrored = points;
    for (RobotLiveDataPoint &p : mirrored)
        p.cameraCurrentAngle = -p.cameraCurrentAngle;
    const HelixGeometryPreprocessor positive{RobotLiveDataSeries(points)};
    const HelixGeometryPreprocessor negative{RobotLiveDataSeries(mirrored)};
    EXPECT_EQ(negative.getRotationSign(), -1.f);
    // Compared exactly, without a tolerance: the sign has to be removed before any interpolation,
    // or rounding could differ between the two scans.
    EXPECT_EQ(positive.getPerDegreeDistances(), negative.getPerDegreeDistances());
    // The median is the element at half the count: the upper middle for an even count.
    std::set<std::size_t> counts;
    for (const auto &[degree, values] : positive.getPerDegreeDistances()) {
        std::vector<float> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        counts.insert(sorted.size());
        // Aims at the middle of the degree, so that rounding of the angle cannot push the lookup
        // into the entry next to it.
        const float angle = (float(degree) + 0.5f) * degreeStep;
        // For two values index 2 / 2 = 1 is the larger one; for three, 3 / 2 = 1 is the true
        // middle.
        EXPECT_EQ(positive.getMedianDistanceAtAngle(angle), sorted[sorted.size() / 2]) << degree;
        EXPECT_EQ(negative.getMedianDistanceAtAngle(-angle), sorted[sorted.size() / 2]) << degree;
    }
    EXPECT_EQ(positive.getPerDegreeDistances().size(), 360u);
    // Guards the test itself: the loop above proves the rule for even and odd counts only if the
    // scan produced both.
    EXPECT_TRUE(counts.count(2) && counts.count(3)) << "both parities";

    // A last camera angle that is not a number counts as turning in the negative sense.
    const HelixGeometryPreprocessor endsInNaN{
            RobotLiveDataSeries({scanPoint(1.f, 0.1f, 0.f, 0), scanPoint(1.f, 0.2f, 0.f, 1),
                                 scanPoint(1.f, NAN, 0.f, 2)})};
    EXPECT_EQ(endsInNaN.getRotationSign(), -1.f);

    // One point: nothing to group, every median NaN, its entry None.
    HelixGeometryPreprocessor single{RobotLiveDataSeries({scanPoint(1.f, 0.3f, 0.f, 0)})};
    EXPECT_TRUE(single.getPerDegreeDistances().empty());
    single.extractData();
    ASSERT_EQ(single.getConvertedData().size(), 1u);
    EXPECT_EQ(single.getOutlierEntries()[0].status, OutlierStatuses::None);

    const RobotLiveDataSeries empty({});
    // An empty series is refused in the constructor, before any data could be extracted.
    EXPECT_EQ(TestSupport::errorCodeOf([&] { HelixGeometryPreprocessor p(empty); }), 5);
}

// A scan ending at angle 0, or with angles no float count of degrees reaches,
// must neither hang nor divide by zero.
TEST_F(HelixPreprocessorTest, DegenerateAnglesEndQuickly)
{
    std::vector<RobotLiveDataPoint> endsAtZero = scanOfCylinder(0.15f, 2.f, 6);
    endsAtZero.back().cameraCurrentAngle = 0.f;
    std::vector<RobotLiveDataPoint> absurd = scanOfCylinder(0.15f, 2.f, 6);
    // At 1e30 adding one degree to a float changes nothing, so a loop that walks the degrees one
    // at a time would never reach its end.
    absurd[500].cameraCurrentAngle = 1e30f;
    std::vector<RobotLiveDataPoint> infinite = scanOfCylinder(0.15f, 2.f, 6);
    infinite[500].cameraCurrentAngle = INFINITY;
    std::vector<RobotLiveDataPoint> notANumber = scanOfCylinder(0.15f, 2.f, 6);
    notANumber[500].cameraCurrentAngle = NAN;
    const auto started = std::chrono::steady_clock::now();
    for (const auto *points : {&endsAtZero, &absurd, &infinite, &notANumber}) {
        HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(*points)};
        preprocessor.extractData();
        // Gap filling may add points, but a bad angle must not cost a measured one.
        EXPECT_GE(preprocessor.getConvertedData().size(), points->size());
        if (points == &endsAtZero) {
            // The sign comes from the last camera angle. An angle of 0 gives sign 0, hence no
            // direction to group by: the table stays empty and medians are NaN.
            EXPECT_EQ(preprocessor.getRotationSign(), 0.f);
            EXPECT_TRUE(preprocessor.getPerDegreeDistances().empty());
            EXPECT_TRUE(std::isnan(preprocessor.getMedianDistanceAtAngle(1.f)));
        }
    }
    // Far more than the work needs, far less than a hang.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

TEST_F(HelixPreprocessorTest, GapTable)
{
    struct Case
    {
        float gapDegrees;
        std::vector<float> addedAtDegrees;
    };
    // The rows agree with cutting a gap into round(gap / 5) equal parts. 7 / 5 = 1.4 gives one
    // part and so no point, 8 / 5 = 1.6 gives two parts and one point at 4 degrees, and 13 / 5 =
    // 2.6 gives three parts and points at 13/3 and 26/3 degrees.
    const Case cases[] = {
            {4.f, {}},
            {7.f, {}},
            {8.f, {4.f}},
            {13.f, {13.f / 3, 26.f / 3}},
            {30.f, {5.f, 10.f, 15.f, 20.f, 25.f}},
    };
    for (const float sign : {1.f, -1.f}) {
        for (const Case &c : cases) {
            std::vector<RobotLiveDataPoint> points;
            float angle = 0.f;
            for (std::uint32_t i = 0; i < 200; ++i) {
                points.push_back(scanPoint(0.15f, sign * angle * degreeStep, angle / 1000.f, i));
                // Points are 1 degree apart except after point 100, so the gap opens at exactly
                // 100 degrees and the first synthetic point belongs at index 101.
                angle += i == 100 ? c.gapDegrees : 1.f;
            }
            HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
            preprocessor.extractData();
            const std::vector<ConvertedDataPoint> &out = preprocessor.getConvertedData();
            const std::vector<const ConvertedDataPoint *> added = syntheticPoints(out);
            ASSERT_EQ(added.size(), c.addedAtDegrees.size()) << c.gapDegrees;
            for (std::size_t k = 0; k < added.size(); ++k) {
                EXPECT_EQ(added[k], &out[101 + k]);
                EXPECT_NEAR(added[k]->angle, sign * (100.f + c.addedAtDegrees[k]) * degreeStep,
                            1e-4f);
                // The travelled distance was set to the angle in degrees divided by 1000, so a
                // point in the gap must have moved along the pipe in proportion to its angle.
                EXPECT_NEAR(added[k]->position.x, (100.f + c.addedAtDegrees[k]) / 1000.f, 1e-4f);
                EXPECT_NEAR(TestSupport::distanceFromAxis(added[k]->position), 0.15f, 1e-4f);
                EXPECT_EQ(added[k]->status, PointValidityStatus::Valid);
            }
        }
    }
}

// Too few nodes for a fit: the points come from the neighbours on both sides;
// without a node before them (the first point is never one) none are made.
TEST_F(HelixPreprocessorTest, SparseGapsAreInterpolatedOrLeftOpen)
{
    // Four points 20 degrees apart, with distance and travel both linear in the angle.
    // Interpolation must therefore reproduce the same lines: 25 degrees gives a distance of 0.125
    // and a travel of 0.25.
    std::vector<RobotLiveDataPoint> points;
    for (std::uint32_t i = 0; i < 4; ++i)
        points.push_back(scanPoint(0.10f + 0.02f * float(i), 20.f * float(i) * degreeStep,
                                   0.2f * float(i), i));
    HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
    preprocessor.extractData();
    const std::vector<RobotLiveDataPoint> &out = preprocessor.getFinalPoints();
    const std::vector<OutlierEntry> &entries = preprocessor.getOutlierEntries();
    // Four measured points plus three in each of the last two gaps. The gap from 0 to 20 degrees
    // stays open, hence the jump in the list of expected degrees.
    ASSERT_EQ(out.size(), 10u);
    ASSERT_EQ(entries.size(), out.size());
    const float expectedDegrees[] = {0, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    for (std::size_t k = 0; k < out.size(); ++k) {
        const float degrees = expectedDegrees[k];
        EXPECT_NEAR(out[k].cameraCurrentAngle, degrees * degreeStep, 1e-5f) << k;
        EXPECT_NEAR(out[k].distanceToWall, 0.10f + 0.001f * degrees, 1e-5f) << k;
        EXPECT_NEAR(out[k].traveledDistance, 0.01f * degrees, 1e-5f) << k;
        EXPECT_EQ(out[k].status, PointValidityStatus::Valid) << k;
        EXPECT_EQ(entries[k].status, OutlierStatuses::None) << k;
        // The measured points are the multiples of 20. The degrees are small whole numbers, which
        // a float holds exactly, so comparing the remainder with 0 is sound.
        const bool measured = std::fmod(degrees, 20.f) == 0.f;
        EXPECT_EQ(out[k].frameNumber.has_value(), measured) << k;
        if (!measured) {
            // Synthetic points carry a gyroscope reading of 1 on each axis and have no correction,
            // because they were never outliers.
            EXPECT_EQ(out[k].gyroscope, (std::array<float, 3>{1.f, 1.f, 1.f})) << k;
            EXPECT_FALSE(entries[k].correctedDistance) << k;
        }
    }
}

// A scan that turns back past an invalid point: the window drops every node,
// runs off the list, and the pairs from there on are carried over without
// synthetic points, wide gap or not.
TEST_F(HelixPreprocessorTest, WindowThatCannotMoveSkipsItsPairs)
{
    std::vector<RobotLiveDataPoint> points;
    std::uint32_t frame = 0;
    const auto add = [&](float degrees) {
        points.push_back(scanPoint(0.15f, degrees * degreeStep, degrees / 1000.f, frame++));
    };
    // Frames 0 to 40 cover 0 to 40 degrees, frame 41 is the invalid point at 100, frames 42 to 52
    // go back to 41 to 51 degrees, and frame 53 ends the scan at 61.
    for (int d = 0; d <= 40; ++d)
        add(float(d));
    add(100.f);
    points.back().status = PointValidityStatus::GenericInvalid;
    for (int d = 41; d <= 51; ++d)
        add(float(d));
    // A gap of 10 degrees, wide enough to get a synthetic point in an ordinary scan.
    add(61.f);
    LogCapture log;
    HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
    preprocessor.extractData();
    EXPECT_TRUE(log.contains("[info] Could not update approximator's range for point range [#41, "
                             "#42]."))
            << log.text();
    const std::string lastFailure =
            "[info] Could not update approximator's range for point range [#52, #53].";
    const std::string text = log.text();
    const std::size_t at = text.find(lastFailure);
    ASSERT_NE(at, std::string::npos);
    // The pair is not looked at any further.
    const std::string after = text.substr(at, text.find("Augmented data:") - at);
    EXPECT_EQ(after.find("Approximator range updated."), std::string::npos) << after;
    EXPECT_EQ(after.find("Is augmentation needed?"), std::string::npos) << after;
    const std::vector<RobotLiveDataPoint> &out = preprocessor.getFinalPoints();
    ASSERT_GE(out.size(), points.size());
    // Nothing between 51 and 61 degrees: the last two measured points close the list.
    const std::size_t n = out.size();
    // `frame` has already moved past the last point, so frame - 1 is 53 and frame - 2 is 52. Were
    // the gap filled, a point without a frame number would stand between them.
    EXPECT_EQ(out[n - 1].frameNumber, frame - 1);
    EXPECT_EQ(out[n - 2].frameNumber, frame - 2);
}

TEST_F(HelixPreprocessorTest, SinglePointPassesThrough)
{
    const RobotLiveDataPoint only = scanPoint(0.15f, 0.3f, 0.1f, 7);
    HelixGeometryPreprocessor preprocessor{
            RobotLiveDataSeries(std::vector<RobotLiveDataPoint>{only})};
    preprocessor.extractData();
    ASSERT_EQ(preprocessor.getFinalPoints().size(), 1u);
    // Compares the whole point: with no neighbour to judge it or gap to fill, it must come through
    // unchanged.
    EXPECT_EQ(preprocessor.getFinalPoints()[0], only);
    ASSERT_EQ(preprocessor.getOutlierEntries().size(), 1u);
    EXPECT_EQ(preprocessor.getOutlierEntries()[0].status, OutlierStatuses::None);
}

// A gap wider than any scan has: no point is made for it, and no time is lost.
TEST_F(HelixPreprocessorTest, SyntheticPointsPerGapAreBounded)
{
    std::vector<RobotLiveDataPoint> points = scanOfCylinder(0.15f, 2.f, 2);
    // 1e7 radians is about 5.7e8 degrees, which at 5 degrees apart would ask for more than a
    // hundred million points.
    points.push_back(scanPoint(0.15f, 1e7f, 0.2f, 9999));
    // Near 1e7 neighbouring floats are 1 apart, so adding 0.01 is lost and this point has the same
    // angle as the one before it.
    points.push_back(scanPoint(0.15f, 1e7f + 0.01f, 0.2f, 10000));
    LogCapture log;
    HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
    preprocessor.extractData();
    EXPECT_EQ(preprocessor.getConvertedData().size(), points.size());
    EXPECT_TRUE(log.contains("is too wide to fill; no points are added to it."));
}

// Pins down the conversion of one point and its outlier entry: x is the travelled distance, y is
// -distance * sin(angle) and z is distance * cos(angle). The second half covers a list of entries
// that does not match the points.
TEST_F(HelixPreprocessorTest, ConversionTable)
{
    struct Case
    {
        RobotLiveDataPoint point;
        OutlierEntry entry;
        Vector3 position;
        PointValidityStatus status;
    };
    using S = PointValidityStatus;
    const float halfPi = 1.5707964f;
    // An outlier's corrected distance replaces the measured one, so 3 with a correction of 1.5
    // gives z = 1.5, and without a correction y and z are NaN. RemovedOutlier survives that NaN,
    // but a Valid point becomes NanCoordinate, and so does a removed one whose travelled distance
    // is NaN. The Unknown row ignores its correction of 9 and uses the measured 2.
    const Case cases[] = {
            {scanPoint(2.f, 0.f, 5.f, 1), {OutlierStatuses::None, {}}, {5.f, -0.f, 2.f}, S::Valid},
            {scanPoint(2.f, halfPi, 5.f, 1),
             {OutlierStatuses::None, {}},
             {5.f, -2.f, 0.f},
             S::Valid},
            {scanPoint(3.f, 0.f, 5.f, 1),
             {OutlierStatuses::OuterGlobal, 1.5f},
             {5.f, 0.f, 1.5f},
             S::Valid},
            {RobotLiveDataPoint({}, 3.f, 0.f, 5.f, 1, S::RemovedOutlier),
             {OutlierStatuses::OuterGlobal, {}},
             {5.f, NAN, NAN},
             S::RemovedOutlier},
            {scanPoint(3.f, 0.f, 5.f, 1),
             {OutlierStatuses::OuterGlobal, {}},
             {5.f, NAN, NAN},
             S::NanCoordinate},
            {RobotLiveDataPoint({}, 3.f, 0.f, NAN, 1, S::RemovedOutlier),
             {OutlierStatuses::None, {}},
             {NAN, -0.f, 3.f},
             S::NanCoordinate},
            {RobotLiveDataPoint({}, 3.f, 0.f, 1.f, 1, S::NoLaserSpotsDetected),
             {OutlierStatuses::None, {}},
             {1.f, 0.f, 3.f},
             S::NoLaserSpotsDetected},
            {scanPoint(2.f, 0.f, 5.f, 1),
             {OutlierStatuses::Unknown, 9.f},
             {5.f, 0.f, 2.f},
             S::Valid},
    };
    for (const Case &c : cases) {
        const ConvertedDataPoint p = convertRobotDataPointToCartesianCoords(c.point, c.entry);
        // NaN is never equal to itself, so two NaNs have to be accepted explicitly.
        const auto same = [](float a, float b) {
            return (std::isnan(a) && std::isnan(b)) || std::abs(a - b) < 1e-6f;
        };
        EXPECT_TRUE(same(p.position.x, c.position.x) && same(p.position.y, c.position.y)
                    && same(p.position.z, c.position.z))
                << p;
        EXPECT_EQ(p.status, c.status) << p;
        EXPECT_EQ(p.outlierStatus, c.entry.status);
        EXPECT_EQ(p.frameId, c.point.frameNumber);
    }
    // The tolerance above cannot tell -0 from 0, so the sign is checked here: at angle 0, y is a
    // negated zero.
    EXPECT_TRUE(std::signbit(
            convertRobotDataPointToCartesianCoords(cases[0].point, cases[0].entry).position.y));

    // Three points, two entries: the outlier information is left out.
    const std::vector<RobotLiveDataPoint> three{scanPoint(1.f, 0.f, 0.f, 0),
                                                scanPoint(2.f, 0.f, 0.f, 1),
                                                RobotLiveDataPoint({}, 3.f, 0.f, 0.f, {})};
    // A correction of 9 would show at once in z if any entry were applied; z must instead be the
    // measured 1, 2 and 3. The entries are dropped for all three points, including the two that
    // have one.
    const std::vector<OutlierEntry> two{{OutlierStatuses::OuterGlobal, 9.f},
                                        {OutlierStatuses::OuterGlobal, 9.f}};
    LogCapture log;
    const std::vector<ConvertedDataPoint> converted = convertData(three, two);
    ASSERT_EQ(converted.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(converted[i].outlierStatus, OutlierStatuses::None);
        EXPECT_FLOAT_EQ(converted[i].position.z, float(i + 1));
    }
    EXPECT_TRUE(log.contains("the number of data points (3) does not match the number of "
                             "outliers entries (2)."));
    EXPECT_TRUE(ErrorsRegistry::getInstance().outlierCountMismatch.value_or(false));
    settings.ThrowOnError = true;
    // With ThrowOnError set, the mismatch that was just logged and recorded becomes error code 3.
    EXPECT_EQ(TestSupport::errorCodeOf([&] { convertData(three, two); }), 3);
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  // This point has no frame number, and its entry is Unknown without a correction;
                  // converting it now raises error code 2.
                  convertRobotDataPointToCartesianCoords(three[2], {OutlierStatuses::Unknown, {}});
              }),
              2);
}

// The whole helix road: preprocessing, centroid correction and mesh; every vertex ends on the
// pipe wall, the spikes included.
TEST_F(HelixPreprocessorTest, ScanToMesh)
{
    const float radius = 0.15f;
    for (const float sign : {1.f, -1.f}) {
        SCOPED_TRACE(sign > 0 ? "clockwise" : "counter-clockwise");
        std::vector<RobotLiveDataPoint> points = scanOfCylinder(radius, 2.f, 10, sign);
        for (RobotLiveDataPoint &p : points) {
            // Frames 100, 311, 522 and so on: single spikes far apart, each between two good
            // neighbours, so the local check can correct them from those.
            if (*p.frameNumber % 211 == 100)
                p.distanceToWall *= 1.5f;
        }
        HelixGeometryPreprocessor preprocessor{RobotLiveDataSeries(points)};
        preprocessor.extractData();
        const ConvertedDataSeries converted{preprocessor.getConvertedData(),
                                            preprocessor.getHelixTwistDirection(),
                                            preprocessor.getRoverMovementDirection()};
        GeometryProcessor processor(converted);
        processor.processDataPoints(DataPointProcessingReferencePoint::Centroids);
        std::vector<ConvertedDataPoint> valid;
        for (const ConvertedDataPoint &p : processor.getProcessedData())
            if (p.isValid())
                valid.push_back(p);
        // The 2 degree steps leave no gap to fill and corrected spikes stay valid, so the count
        // must match the scan exactly.
        EXPECT_EQ(valid.size(), points.size());
        HelixMeshGenerator generator(valid);
        generator.generateModel();
        const Mesh::Object3D &mesh = generator.getDebugModel().mainObject;
        ASSERT_EQ(mesh.vertices.size(), generator.getFullHelixData().size());
        // Keeps the largest deviation from the wall, so one vertex left at a spike's distance,
        // half a radius off, is enough to fail the test.
        float worst = 0.f;
        for (const Vector3 &v : mesh.vertices)
            worst = std::max(worst, std::abs(TestSupport::distanceFromAxis(v) - radius));
        EXPECT_LT(worst, 0.01f * radius);
        // Two faces per vertex, less one per edge of the two open rings.
        const std::size_t rings = generator.getNumberOfStartPlaneVertices()
                                  + generator.getNumberOfStopPlaneVertices() + 2;
        // For an open tube of triangles V - E + F = 0, and with B border edges 3F = 2E - B, which
        // gives F = 2V - B. B is the sum of the two plane counts plus one more edge for each ring.
        EXPECT_EQ(mesh.faces.size(), 2 * mesh.vertices.size() - rings);
    }
}
