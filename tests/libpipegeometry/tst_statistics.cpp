/*
 * Checks the cross-section statistics against shapes whose answers are known in closed form.
 * Synthetic contours come from ellipse(), and pipe() strings them along x. The tests then go from
 * the radii, diameters and ovality of a single contour, through the samples taken along a pipe, to
 * the overall figures. The code under test reads the global settings, so a test switches
 * ThrowOnError to choose between a logged fall-back and a thrown error code. The tests that sample
 * along a pipe set the distance unit before they call.
 */
#include "TestSupport.h"

#include "libpipegeometry/StatisticsComputer/StatisticsComputer.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Tavrin::Torvik;
using Tavrin::Torvik::PipeGeometry::CrossSectionsContainerEntry;
using TestSupport::LogCapture;

namespace {

constexpr double testPi = 3.14159265358979323846;

// Points of an ellipse with semi-axes a (along z) and b (along y) around
// (x, cy, cz), at polar angles from +z towards +y.
std::vector<Vector3> ellipse(float x, double a, double b, double cy, double cz, int count,
                             double firstAngleDegrees = 0.25)
{
    // The angles are true polar angles, not the ellipse parameter, so the radius comes from the
    // polar equation: at 0 degrees it is ab/b = a, at 90 degrees ab/a = b.
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const double phi = (firstAngleDegrees + 360.0 * i / count) * testPi / 180.0;
        const double r =
                a * b / std::sqrt(std::pow(b * std::cos(phi), 2) + std::pow(a * std::sin(phi), 2));
        points.push_back({x, static_cast<float>(cy + r * std::sin(phi)),
                          static_cast<float>(cz + r * std::cos(phi))});
    }
    return points;
}

// Contours at positions from `from` to `to`, in whatever unit the project uses, with the radius
// chosen per position. A radius of zero or less gives ten copies of the axis point, a contour from
// which no diameter can be measured.
std::vector<CrossSectionsContainerEntry> pipe(float from, float to, float step,
                                              const std::function<double(float)> &radius)
{
    std::vector<CrossSectionsContainerEntry> entries;
    // x is a running float sum, so the small tolerance still admits a last position that rounding
    // has pushed just past `to`.
    for (float x = from; x <= to + 1e-6f; x += step) {
        const double r = radius(x);
        entries.push_back({x, r > 0 ? ellipse(x, r, r, 0.0, 0.0, 180)
                                    : std::vector<Vector3>(10, Vector3{x, 0.f, 0.f})});
    }
    return entries;
}

} // namespace

class StatisticsTest : public TestSupport::WorkDirTest
{ };

TEST_F(StatisticsTest, CircleMatchesTheClosedForm)
{
    const CrossSectionStatistics s =
            computeCrossSectionStatistics(ellipse(3.f, 2, 2, 1, 1, 360), 72);
    ASSERT_EQ(s.radii.size(), 72u);
    for (const float radius : s.radii)
        EXPECT_NEAR(radius, 2.f, 1e-4f);
    EXPECT_NEAR(s.minDiameter, 4.f, 2e-4f);
    EXPECT_NEAR(s.maxDiameter, 4.f, 2e-4f);
    EXPECT_NEAR(s.medianDiameter, 4.f, 2e-4f);
    EXPECT_NEAR(s.ovalityPercent, 0.f, 1e-2f);
    EXPECT_NEAR(s.area, 4.0 * testPi, 4.0 * testPi * 1e-4);
    EXPECT_FLOAT_EQ(s.radiiFoundPercent, 100.f);
}

TEST_F(StatisticsTest, RequestForNoRadiiFallsBackWithoutDiameters)
{
    // With throwing off, a request for 0 radii is replaced by 72 and logged. The median diameter
    // is then still available from the radii, while the share of radii found stays 0.
    settings.ThrowOnError = false;
    LogCapture log;
    const CrossSectionStatistics s =
            computeCrossSectionStatistics(ellipse(3.f, 2, 2, 1, 1, 360), 0);
    EXPECT_TRUE(log.contains("[warning] [FB] Using a fall-back value: 72"));
    ASSERT_EQ(s.radii.size(), 72u);
    EXPECT_NEAR(s.medianDiameter, 4.f, 2e-4f);
    EXPECT_FLOAT_EQ(s.radiiFoundPercent, 0.f);
    // No ray pair was requested, so no diameter is measured.
    EXPECT_TRUE(std::isnan(s.minDiameter));
    EXPECT_TRUE(std::isnan(s.maxDiameter));
    EXPECT_TRUE(std::isnan(s.ovalityPercent));
    // The same request with throwing on must end in error code 3 instead of the fall-back.
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf(
                      [] { computeCrossSectionStatistics(ellipse(3.f, 2, 2, 1, 1, 360), 0); }),
              3);
    settings.ThrowOnError = false;
}

TEST_F(StatisticsTest, EllipseMatchesTheClosedForm)
{
    // Unequal axes and an off-origin centre make a swap of y and z, or a missing centre shift,
    // visible. Ovality here is (0.6 - 0.4) / (0.6 + 0.4) = 20 %.
    const double a = 0.6;
    const double b = 0.4;
    const CrossSectionStatistics s =
            computeCrossSectionStatistics(ellipse(0.f, a, b, -0.3, 0.2, 720), 72);
    EXPECT_NEAR(s.maxDiameter, 2 * a, 2 * a * 1e-4);
    EXPECT_NEAR(s.minDiameter, 2 * b, 2 * b * 1e-4);
    EXPECT_NEAR(s.ovalityPercent, (a - b) / (a + b) * 100.0, 0.02);
    EXPECT_NEAR(s.area, testPi * a * b, testPi * a * b * 1e-4);
    EXPECT_NEAR(s.maxRadius, a, a * 1e-4);
    EXPECT_NEAR(s.minRadius, b, b * 1e-4);
    // Between 0 and 90 degrees the radius falls steadily from a to b, so half of the evenly spaced
    // directions lie above the 45 degree value. That makes the median diameter about 2 * 0.471 =
    // 0.941; the 5 % allowance is for the finite number of rays.
    const double at45 = a * b / std::sqrt((a * a + b * b) / 2.0);
    EXPECT_NEAR(s.medianDiameter, 2 * at45, 2 * at45 * 0.05);
}

TEST_F(StatisticsTest, RadiusFillingAndRayChoice)
{
    // Gaps are filled in order, and a filled slot serves the next one: (1 + 4) / 2 = 2.5, then
    // (2.5 + 4) / 2 = 3.25.
    std::vector<std::optional<float>> slots{1.f, std::nullopt, std::nullopt, 4.f};
    EXPECT_TRUE(fillMissingRadii(slots));
    EXPECT_EQ(slots, (std::vector<std::optional<float>>{1.f, 2.5f, 3.25f, 4.f}));
    // The slots form a ring: slot 0 takes the mean of slot 3 and slot 1, (4 + 2) / 2 = 3.
    slots = {std::nullopt, 2.f, std::nullopt, 4.f};
    EXPECT_TRUE(fillMissingRadii(slots));
    EXPECT_EQ(slots, (std::vector<std::optional<float>>{3.f, 2.f, 3.f, 4.f}));
    // Without a single known radius there is nothing to fill from, and the result is false.
    slots = {std::nullopt};
    EXPECT_FALSE(fillMissingRadii(slots));

    // Four rays, three points (so the centre falls back to the origin) at 10, 80
    // and 100 degrees with radii 1, 2 and 3: rays 0 and 1 take the point at 10
    // degrees, ray 2 the one at 100, and ray 3 is filled between 3 and 1.
    settings.ThrowOnError = false;
    auto polar = [](double degrees, double radius) {
        const double phi = degrees * testPi / 180.0;
        return Vector3{0.f, static_cast<float>(radius * std::sin(phi)),
                       static_cast<float>(radius * std::cos(phi))};
    };
    const std::optional<std::vector<float>> radii =
            getRadii({polar(10, 1), polar(80, 2), polar(100, 3)}, 4);
    ASSERT_TRUE(radii);
    const float expected[] = {1.f, 1.f, 3.f, 2.f};
    ASSERT_EQ(radii->size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR((*radii)[i], expected[i], 1e-6f) << i;

    settings.ThrowOnError = false;
    LogCapture log;
    // Four points are too few for a centre. They lie around (2, 2), so a result at the origin can
    // only be the fall-back.
    EXPECT_EQ(getEllipseCenter(ellipse(0.f, 1, 1, 2, 2, 4)), (Vector3{0.f, 0.f, 0.f}));
    EXPECT_TRUE(log.contains("[warning] [FB] Using a fall-back value: [0, 0, 0]"));
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([] { getEllipseCenter(ellipse(0.f, 1, 1, 2, 2, 4)); }), 3);
    // Five points define the conic exactly.
    const Vector3 centre = getEllipseCenter(ellipse(7.f, 2, 1, 0.5, -0.5, 5, 10.0));
    EXPECT_NEAR(centre.y, 0.5f, 1e-3f);
    EXPECT_NEAR(centre.z, -0.5f, 1e-3f);
}

TEST_F(StatisticsTest, SampleCountsFollowTheAccumulatedStep)
{
    settings.projectDistanceUnit = DistanceUnit::m;
    const auto entries = pipe(0.f, 3.f, 0.1f, [](float) { return 0.5; });
    // The counts fit a step of 0.05 m, for which both ends included would give 21, 41 and 3. Float
    // rounding in the running sum decides whether the last position still falls inside the range,
    // so computing positions another way could change these numbers.
    const std::pair<float, std::size_t> cases[] = {{1.f, 20}, {2.f, 41}, {0.1f, 2}};
    for (const auto &[length, count] : cases)
        EXPECT_EQ(
                computePartialStatisticsForCrossSections(entries, {0.5f, 0.5f + length}, 72).size(),
                count)
                << length;
    // A range of zero length gives NaN figures, and missing contours or an undefined range give no
    // samples; none of these throws here.
    settings.ThrowOnError = false;
    EXPECT_TRUE(std::isnan(computeOverallCrossSectionsStatistics(entries, 72, 1.f, 1.f)
                                   .diameterMedianInProjectUnits));
    EXPECT_TRUE(computePartialStatisticsForCrossSections({}, {0.f, 1.f}, 72).empty());
    EXPECT_TRUE(
            computePartialStatisticsForCrossSections(entries, makeUndefinedRange(), 72).empty());
    settings.projectDistanceUnit = DistanceUnit::in;
    // ThrowOnError is still false, so an unsupported unit throws regardless of that setting.
    EXPECT_EQ(TestSupport::errorCodeOf(
                      [&] { computeOverallCrossSectionsStatistics(entries, 72, 0.f, 1.f); }),
              9);
}

TEST_F(StatisticsTest, FailedSamplesAreLeftOut)
{
    settings.projectDistanceUnit = DistanceUnit::m;
    settings.ThrowOnError = false;
    // A band of degenerate contours (all points on the axis) in a pipe of radius 0.5.
    const auto entries =
            pipe(0.f, 2.f, 0.05f, [](float x) { return x > 0.8f && x < 1.2f ? 0.0 : 0.5; });
    const std::vector<PartialCrossSectionStatistics> samples =
            computePartialStatisticsForCrossSections(entries, {0.f, 2.f}, 72);
    // Makes sure some samples did fail; otherwise the figures below would hold without anything
    // having been left out.
    ASSERT_TRUE(std::any_of(samples.begin(), samples.end(),
                            [](const auto &sample) { return std::isnan(sample.medianDiameter); }));
    const CrossSectionsOverallStatistics overall =
            computeOverallCrossSectionsStatistics(entries, 72, 0.f, 2.f);
    // A single NaN let into the mean would make it NaN. The remaining samples all have diameter 2
    // * 0.5 = 1, and their areas equal the expected one, hence 100 %.
    EXPECT_NEAR(overall.diameterMedianInProjectUnits, 1.f, 1e-3f);
    EXPECT_NEAR(overall.diameterMeanInProjectUnits, 1.f, 1e-3f);
    EXPECT_NEAR(overall.diameterMinInProjectUnits, 1.f, 1e-3f);
    EXPECT_NEAR(overall.diameterMaxInProjectUnits, 1.f, 1e-3f);
    EXPECT_NEAR(overall.ovalityMaxInPercent, 0.f, 0.05f);
    EXPECT_NEAR(overall.areaMinInPercent, 100.f, 0.1f);
    EXPECT_NEAR(overall.areaMaxInPercent, 100.f, 0.1f);
}

TEST_F(StatisticsTest, FeetCrossSectionsAreFoundFromAMetreRange)
{
    // Cross-sections every 0.1 ft over 0 to 2 m; the pipe widens after 1 m.
    settings.projectDistanceUnit = DistanceUnit::ft;
    // Positions and radii are in feet while the range passed below is in metres: 2 m is about 6.56
    // ft, just inside the last contour at 6.6 ft.
    const auto entries =
            pipe(0.f, 6.6f, 0.1f, [](float feet) { return feet < 3.28084f ? 0.5 : 1.0; });
    const CrossSectionsOverallStatistics overall =
            computeOverallCrossSectionsStatistics(entries, 72, 0.f, 2.f);
    EXPECT_NEAR(overall.diameterMinInProjectUnits, 1.f, 1e-3f);
    // Only a converted range reaches the wide part. Read as feet, 0 to 2 would end before 3.28 ft
    // and the maximum would stay 1.
    EXPECT_NEAR(overall.diameterMaxInProjectUnits, 2.f, 2e-3f);
    settings.projectDistanceUnit = DistanceUnit::m;
}

TEST_F(StatisticsTest, ExpectedAreaAndRepair)
{
    const std::vector<PartialCrossSectionStatistics> samples{{0.5f, 0.2f, 0.f, 1.f, 100.f},
                                                             {3.f, 0.4f, 0.f, 1.f, 100.f},
                                                             {5.5f, 0.3f, 0.f, 1.f, 100.f}};
    // The expected diameter is 0.25, midway between 0.2 and 0.3, whereas the mean and the median
    // of the three are both 0.3. The samples' own area of 1 plays no part.
    EXPECT_NEAR(getExpectedCrossSectionArea(samples), testPi * 0.125 * 0.125, 1e-6);
    std::vector<PartialCrossSectionStatistics> gap{
            {0.f, 1.f, 2.f, 3.f, 100.f}, {1.f, 9.f, 9.f, 9.f, 0.f}, {2.f, 3.f, 4.f, 5.f, 50.f}};
    // The sample with 0 % of its radii found gets the mean of its neighbours, for example (1 + 3)
    // / 2 = 2 for the diameter. The neighbour with 50 % counts in full, and the repaired sample
    // keeps its 0 %.
    repairPartialStatistics(gap);
    EXPECT_FLOAT_EQ(gap[1].medianDiameter, 2.f);
    EXPECT_FLOAT_EQ(gap[1].ovalityPercent, 3.f);
    EXPECT_FLOAT_EQ(gap[1].area, 4.f);
    EXPECT_FLOAT_EQ(gap[1].radiiFoundPercent, 0.f);
}

TEST_F(StatisticsTest, OverallOvalityFiguresComeFromTheSamples)
{
    settings.projectDistanceUnit = DistanceUnit::m;
    // Ovality grows along the pipe from 0 to about 17 %.
    std::vector<CrossSectionsContainerEntry> entries;
    // At x = 1 the semi-axes are 0.7 and 0.5, which gives 0.2 / 1.2, or 16.7 %.
    for (int i = 0; i <= 40; ++i) {
        const float x = 0.025f * static_cast<float>(i);
        entries.push_back({x, ellipse(x, 0.5 * (1.0 + 0.4 * x), 0.5, 0.0, 0.0, 360)});
    }
    const std::vector<PartialCrossSectionStatistics> samples =
            computePartialStatisticsForCrossSections(entries, {0.f, 1.f}, 72);
    // The quantile index and the divisions by 20 below rely on this count.
    ASSERT_EQ(samples.size(), 20u);
    std::vector<float> ovalities;
    for (const PartialCrossSectionStatistics &sample : samples)
        ovalities.push_back(sample.ovalityPercent);
    std::sort(ovalities.begin(), ovalities.end());
    const auto over = std::count_if(ovalities.begin(), ovalities.end(),
                                    [](float ovality) { return ovality > 5.f; });
    // With samples on both sides of 5 %, the share checked below cannot be a trivial 0 or 100 %.
    ASSERT_GT(over, 0);
    ASSERT_LT(over, 20);

    const CrossSectionsOverallStatistics overall =
            computeOverallCrossSectionsStatistics(entries, 72, 0.f, 1.f);
    // The 90 % quantile is an element of the sorted list, not an interpolation: index 20 * 0.9 =
    // 18.
    EXPECT_FLOAT_EQ(overall.ovality90QuantileInPercent, ovalities[18]);
    EXPECT_FLOAT_EQ(overall.ovalityMaxInPercent, ovalities.back());
    EXPECT_FLOAT_EQ(overall.ovalityOver05PercentInPercent, static_cast<float>(over) / 20.f * 100.f);
    EXPECT_NEAR(overall.ovalityAverageInPercent,
                std::accumulate(ovalities.begin(), ovalities.end(), 0.f) / 20.f, 1e-4f);
}
