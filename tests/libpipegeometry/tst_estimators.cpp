/*
 * Compares the polynomial fit with numpy and checks the neighbour estimators and the moving window
 * of nodes that feeds the fit. AngularApproximator keeps the node angles itself and calls back to
 * have a value appended or the oldest one dropped, so the caller's value list stays in step with
 * nodeAngles. updateRange has to run first to fill both; tryFitValue then takes the values and
 * answers from the fit or from one of three estimators passed in. Most cases use made-up points
 * one degree apart, so node counts and expected values can be worked out by hand.
 */
#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/AngularApproximator.h"
#include "libpipegeometry/GeometryProcessing/ValueEstimators.h"
#include "libpipegeometry/core/TorvikError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;

namespace {

// numpy.polyfit's coefficients, constant term first.
std::vector<double> numpyPolyfit(const std::list<float> &x, const std::list<float> &y, int degree)
{
    std::ostringstream script;
    // Nine significant digits are enough to write a float as text and read back the same float, so
    // numpy fits the very same nodes.
    script.precision(9);
    script << "import numpy; x=[";
    for (float v : x)
        script << v << ",";
    script << "]; y=[";
    for (float v : y)
        script << v << ",";
    // polyfit returns the highest power first, hence the reversal. The script must not contain a
    // single quote, because the shell command wraps it in single quotes.
    script << "]; print(*reversed(numpy.polyfit(x, y, " << degree << ")))";
    std::vector<double> coefficients;
    // Debian's interpreter, which has the packaged numpy.
    FILE *pipe = popen(("/usr/bin/python3 -c '" + script.str() + "'").c_str(), "r");
    // An empty result also comes back when Python starts but fails, as nothing is then printed to
    // stdout; the caller's size check turns both into a test failure.
    if (!pipe)
        return coefficients;
    double value = 0;
    while (std::fscanf(pipe, "%lf", &value) == 1)
        coefficients.push_back(value);
    pclose(pipe);
    return coefficients;
}

} // namespace

TEST(EstimatorsTest, PolynomialFitAgreesWithNumpy)
{
    // Distances to the wall over a quarter turn of pan angle, with noise.
    std::list<float> angles;
    std::list<float> distances;
    // Gives 15 angles from -0.7 to 0.7 rad. The noise is repeatable: (i * 7) % 5 - 2 runs through
    // -2 to 2, so it stays within 0.004. For i = 2 it is 14 % 5 - 2 = 2, which adds 0.004.
    for (int i = 0; i < 15; ++i) {
        const float a = -0.7f + 0.1f * static_cast<float>(i);
        angles.push_back(a);
        distances.push_back(0.15f + 0.01f * std::sin(3.f * a) + 0.002f * ((i * 7) % 5 - 2));
    }
    for (const int degree : {1, 2, 3}) {
        const std::vector<float> fitted = fitPolynomial(angles, distances, degree);
        const std::vector<double> expected = numpyPolyfit(angles, distances, degree);
        // A fit of degree n has n + 1 coefficients. This check comes before the loop, which
        // indexes both vectors by the same j.
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(degree + 1)) << "numpy missing?";
        ASSERT_EQ(fitted.size(), expected.size());
        for (std::size_t j = 0; j < fitted.size(); ++j)
            EXPECT_NEAR(fitted[j], expected[j], 1e-4 + 1e-3 * std::abs(expected[j]))
                    << "degree " << degree << ", coefficient " << j;
    }
}

TEST(EstimatorsTest, FitFaults)
{
    // Four nodes at one angle do not determine a cubic, which is reported as code 32. Two angles
    // against three values are refused with code 3.
    EXPECT_EQ(TestSupport::errorCodeOf([] { fitPolynomial({0, 0, 0, 0}, {1, 2, 3, 4}, 3); }), 32);
    EXPECT_EQ(TestSupport::errorCodeOf([] { fitPolynomial({0, 1}, {1, 2, 3}, 1); }), 3);
    // The nodes lie on y = 1 + 2x, which also shows the order of the result: the constant term at
    // index 0, the slope at index 1.
    const std::vector<float> line = fitPolynomial({0, 1, 2}, {1, 3, 5}, 1);
    EXPECT_NEAR(line[0], 1.f, 1e-5f);
    EXPECT_NEAR(line[1], 2.f, 1e-5f);
}

TEST(EstimatorsTest, ImmediateNeighbourTable)
{
    // One row of the table: the nodes, the sign of rotation, the angle asked for and the answer of
    // each estimator. nullopt means that the estimator must give no value.
    struct Case
    {
        std::list<float> angles;
        std::list<float> values;
        float sign;
        float x;
        std::optional<float> neighbour;
        std::optional<float> mean;
        std::optional<float> interpolation;
    };
    const std::list<float> up{0.1f, 0.2f, 0.3f, 0.4f};
    const std::list<float> upValues{10, 20, 30, 40};
    const std::list<float> down{0.4f, 0.3f, 0.2f, 0.1f};
    const std::list<float> downValues{40, 30, 20, 10};
    // With rising nodes and x = 0.25 the mean is (20 + 30) / 2 = 25 and interpolation gives 25
    // too; exactly on the node 0.2 the mean stays 25 but interpolation gives 20. Outside the nodes
    // only the single neighbour answers, with the end value: 10 at 0.05 and 40 at 0.5. The angles
    // 0.3 and 0.3 + 1e-7 are still different floats, so they form a range with mean 8. Sign 0
    // finds no range and leaves the last value, 40.
    const Case cases[] = {
            {up, upValues, 1, 0.25f, 20.f, 25.f, 25.f},
            {up, upValues, 1, 0.2f, 20.f, 25.f, 20.f},
            {up, upValues, 1, 0.05f, 10.f, std::nullopt, std::nullopt},
            {up, upValues, 1, 0.5f, 40.f, std::nullopt, std::nullopt},
            {down, downValues, -1, 0.25f, 20.f, 25.f, 25.f},
            {{0.3f}, {7}, 1, 0.9f, 7.f, std::nullopt, std::nullopt},
            {{0.3f, 0.3f + 1e-7f}, {7, 9}, 1, 0.3f, 7.f, 8.f, 7.f},
            {up, upValues, 0, 0.25f, 40.f, std::nullopt, std::nullopt},
            {{}, {}, 1, 0.25f, std::nullopt, std::nullopt, std::nullopt},
            // Fewer values than angles: the nodes without a value are no range ends.
            {up, {10, 20}, 1, 0.35f, 20.f, std::nullopt, std::nullopt},
            {up, {10, 20}, 1, 0.15f, 10.f, 15.f, 15.f},
    };
    for (const Case &c : cases) {
        const ImmediateNeighborEstimator<float> neighbour{c.sign};
        const ImmediateNeighborsMeanEstimator<float> mean{c.sign};
        const ImmediateNeighborsInterpolationEstimator<float> interpolation{c.sign};
        // Two missing values count as equal, one missing value does not. Testing has_value first
        // ensures that want holds a value whenever got does, before both are dereferenced.
        const auto near = [](std::optional<float> got, std::optional<float> want) {
            return got.has_value() == want.has_value() && (!got || std::abs(*got - *want) < 1e-4f);
        };
        EXPECT_TRUE(near(neighbour(c.angles, c.values, c.x), c.neighbour)) << c.x << " " << c.sign;
        EXPECT_TRUE(near(mean(c.angles, c.values, c.x), c.mean)) << c.x << " " << c.sign;
        EXPECT_TRUE(near(interpolation(c.angles, c.values, c.x), c.interpolation))
                << c.x << " " << c.sign;
    }
}

TEST(EstimatorsTest, NodeText)
{
    EXPECT_EQ(getInterpolationNodesAsString({}, {}), "/none/");
    TestSupport::LogCapture log;
    // The text pairs nodes up to the shorter list, so the third value is left out, and the
    // mismatch is told in the log.
    EXPECT_EQ(getInterpolationNodesAsString({0.1f, 0.25f}, {1, 2, 3}),
              "(a=0.100, v=1.00000); (a=0.250, v=2.00000)");
    EXPECT_TRUE(log.contains("Interpolation nodes data mismatch: number of pan angles - 2; number "
                             "of base values - 3."));
}

namespace {

// Radians in one degree, so that the cases can give angles as degree counts.
constexpr float approximatorDegree = 3.1415927f / 180.f;

// One point per degree of camera angle; the listed ones invalid.
std::vector<RobotData::RobotLiveDataPoint> degreeSteps(int count, float sign,
                                                       const std::vector<int> &invalid = {})
{
    std::vector<RobotData::RobotLiveDataPoint> points;
    for (int i = 0; i < count; ++i) {
        const bool bad = std::find(invalid.begin(), invalid.end(), i) != invalid.end();
        // The distance grows by 0.001 per degree on a straight line, so the expected value at any
        // angle is known: at 100.5 degrees it is 0.1 + 0.1005 = 0.2005. A negative sign turns the
        // scan the other way with the same distances.
        points.emplace_back(std::array<float, 3>{1, 1, 1}, 0.1f + 0.001f * i,
                            sign * approximatorDegree * i, 0.01f * i, std::nullopt,
                            bad ? PointValidityStatus::GenericInvalid : PointValidityStatus::Valid);
    }
    return points;
}

} // namespace

TEST(EstimatorsTest, WindowNodes)
{
    // Both directions of rotation must give the same nodes; the checks below take absolute angles
    // so that they hold for either sign.
    for (const float sign : {1.f, -1.f}) {
        const auto points = degreeSteps(200, sign, {95});
        std::vector<OutlierEntry> outliers(points.size(), {OutlierStatuses::None, std::nullopt});
        outliers[105].status = OutlierStatuses::OuterLocal;
        std::list<float> values;
        // 0.7853982 rad is 45 degrees to each side, 9 the least number of nodes and 3 the degree
        // of the fit. Around 100.5 degrees the window spans 55.5 to 145.5, which holds 90 points,
        // and 88 once the two unusable ones are skipped. The callbacks capture points and values
        // by reference, so both must outlive the window.
        AngularApproximator window(
                points, outliers, 9, 3,
                [&](std::size_t p) { values.push_back(points[p].distanceToWall); },
                [&] { values.pop_front(); }, 0.7853982f);
        // Half a degree off the points, so that no bound falls on one.
        ASSERT_TRUE(window.updateRange(sign * approximatorDegree * 100.5f,
                                       sign * approximatorDegree * 100.5f));
        // Points 56 to 145 but the invalid 95 and the outlier 105.
        EXPECT_EQ(window.nodeAngles.size(), 88u) << sign;
        EXPECT_EQ(values.size(), window.nodeAngles.size());
        EXPECT_NEAR(std::abs(window.nodeAngles.front()), 56 * approximatorDegree, 1e-5f);
        EXPECT_NEAR(std::abs(window.nodeAngles.back()), 145 * approximatorDegree, 1e-5f);
        // A smooth wall: the fit answers within the node values.
        const std::optional<float> fitted =
                window.tryFitValue(values, "100", {}, {}, {}, sign * approximatorDegree * 100.5f);
        // All three estimators passed in are empty, and calling an empty one would throw, so a
        // value here can only come from the fit itself.
        ASSERT_TRUE(fitted);
        EXPECT_NEAR(*fitted, 0.1f + 0.001f * 100.5f, 1e-4f);
        // The last point is at 199 degrees and the window around 300 starts at 255, so no node is
        // left and updateRange returns false.
        EXPECT_FALSE(window.updateRange(sign * approximatorDegree * 300,
                                        sign * approximatorDegree * 300));
    }
}

TEST(EstimatorsTest, PointAdmittedAheadIsANodeOnce)
{
    // Points 20 to 119 are invalid, a gap wider than the whole 90-degree window.
    std::vector<int> invalid;
    for (int i = 20; i < 120; ++i)
        invalid.push_back(i);
    const auto points = degreeSteps(200, 1.f, invalid);
    const std::vector<OutlierEntry> outliers(points.size(), {OutlierStatuses::None, std::nullopt});
    std::list<float> values;
    AngularApproximator window(
            points, outliers, 5, 3,
            [&](std::size_t p) { values.push_back(points[p].distanceToWall); },
            [&] { values.pop_front(); }, 0.7853982f);
    // Around 10 degrees the usable points in reach are 1 to 19. The move to 100 leaves all of them
    // behind, and the first usable point after the gap is 120, which must then be the front node.
    ASSERT_TRUE(window.updateRange(approximatorDegree * 10, approximatorDegree * 10));
    ASSERT_TRUE(window.updateRange(approximatorDegree * 100, approximatorDegree * 100));
    std::vector<float> angles(window.nodeAngles.begin(), window.nodeAngles.end());
    // A point taken in twice would leave two equal angles side by side. Comparing floats exactly
    // is right here, as both would be copies of one stored angle.
    EXPECT_TRUE(std::adjacent_find(angles.begin(), angles.end()) == angles.end());
    EXPECT_EQ(values.size(), angles.size());
    EXPECT_NEAR(angles.front(), 120 * approximatorDegree, 1e-5f);
}

TEST(EstimatorsTest, WindowMovesOnlyForward)
{
    const auto points = degreeSteps(200, 1.f);
    const std::vector<OutlierEntry> outliers(points.size(), {OutlierStatuses::None, std::nullopt});
    std::list<float> values;
    // Counts the drops, so that the case can tell an untouched window from one that dropped nodes
    // and took in others.
    int removed = 0;
    AngularApproximator window(
            points, outliers, 9, 3,
            [&](std::size_t p) { values.push_back(points[p].distanceToWall); },
            [&] {
                values.pop_front();
                ++removed;
            },
            0.7853982f);
    // Near the start the window holds everything up to 45 degrees on, but the first point.
    ASSERT_TRUE(window.updateRange(approximatorDegree * 0.5f, approximatorDegree * 0.5f));
    EXPECT_NEAR(window.nodeAngles.front(), approximatorDegree, 1e-5f);
    EXPECT_NEAR(window.nodeAngles.back(), 45 * approximatorDegree, 1e-5f);
    ASSERT_TRUE(window.updateRange(approximatorDegree * 120.5f, approximatorDegree * 120.5f));
    // A copy is needed: updateRange changes nodeAngles in place, and a reference would compare the
    // list with itself. The window around 120.5 starts at 75.5 degrees, so its first node is 76.
    const std::list<float> ahead = window.nodeAngles;
    const int removedAhead = removed;
    EXPECT_NEAR(ahead.front(), 76 * approximatorDegree, 1e-5f);
    // Going back leaves the window where it is; dropped nodes do not return.
    ASSERT_TRUE(window.updateRange(approximatorDegree * 60.5f, approximatorDegree * 60.5f));
    EXPECT_EQ(window.nodeAngles, ahead);
    EXPECT_EQ(removed, removedAhead);
    EXPECT_EQ(values.size(), window.nodeAngles.size());
}

TEST(EstimatorsTest, ScanEndingAtAngleZeroAdmitsEveryUsablePoint)
{
    auto points = degreeSteps(30, 1.f, {7});
    // The scan now starts and ends at angle 0, so the two ends show no direction of rotation and
    // rotationSign is expected to be 0.
    points.back().cameraCurrentAngle = 0.f;
    std::vector<OutlierEntry> outliers(points.size(), {OutlierStatuses::None, std::nullopt});
    outliers[12].status = OutlierStatuses::OuterGlobal;
    std::list<float> values;
    AngularApproximator window(
            points, outliers, 9, 3,
            [&](std::size_t p) { values.push_back(points[p].distanceToWall); },
            [&] { values.pop_front(); }, 0.7853982f);
    EXPECT_EQ(window.rotationSign, 0.f);
    ASSERT_TRUE(window.updateRange(approximatorDegree * 3, approximatorDegree * 3));
    // Points 1 to 29 but the invalid 7 and the outlier 12.
    EXPECT_EQ(window.nodeAngles.size(), 27u);
    // The end index is one past the last point, so the whole scan has been visited in the first
    // call. The second call can add nothing, and it must drop nothing either.
    EXPECT_EQ(window.rightRangeEnd, points.size());
    ASSERT_TRUE(window.updateRange(approximatorDegree * 25, approximatorDegree * 25));
    EXPECT_EQ(window.nodeAngles.size(), 27u);
    EXPECT_EQ(values.size(), 27u);
}

TEST(EstimatorsTest, FitFallsBackToTheCaseEstimators)
{
    const auto points = degreeSteps(40, 1.f);
    const std::vector<OutlierEntry> outliers(points.size(), {OutlierStatuses::None, std::nullopt});
    std::list<float> values;
    // Half a window is 30 degrees here, so around 20 degrees every point but the first is a node.
    // That makes 39, fewer than the 50 asked for.
    AngularApproximator window(
            points, outliers, 50, 3,
            [&](std::size_t p) { values.push_back(points[p].distanceToWall); },
            [&] { values.pop_front(); }, 0.5235988f);
    ASSERT_TRUE(window.updateRange(approximatorDegree * 20, approximatorDegree * 20));
    // Each marker ignores its input and returns its own number, so the result tells which
    // estimator answered: 1 for too few nodes, 2 for a value out of range, 3 for an error.
    const auto marker = [](float value) {
        return [value](const std::list<float> &, const std::list<float> &, float) {
            return std::optional<float>(value);
        };
    };
    EXPECT_EQ(window.tryFitValue(values, "20", marker(1), marker(2), marker(3), 0.3f), 1.f);
    // Lowering the minimum lets the same 39 nodes reach the fit. The extra value in longer then
    // makes 40 values against 39 angles, which the fit refuses, so the error estimator answers.
    window.minNumberOfNodes = 5;
    std::list<float> longer = values;
    longer.push_back(9.f);
    EXPECT_EQ(window.tryFitValue(longer, "20", marker(1), marker(2), marker(3), 0.3f), 3.f);
    // Far outside the nodes the cubic leaves the range of the values.
    std::list<float> bumpy;
    int i = 0;
    for (auto it = values.begin(); it != values.end(); ++it, ++i)
        bumpy.push_back(i % 2 ? 0.2f : 0.1f);
    // The angle is in radians: 50 lies far beyond the last node at 39 degrees, about 0.68 rad,
    // while the values stay between 0.1 and 0.2.
    EXPECT_EQ(window.tryFitValue(bumpy, "20", marker(1), marker(2), marker(3), 50.f), 2.f);
}

TEST(EstimatorsTest, InterpolationLogsTheNodesAsStored)
{
    TestSupport::LogCapture log;
    const ImmediateNeighborsInterpolationEstimator<float> interpolation{1.f};
    // This tests only that a value came back, since an optional converts to true whatever it
    // holds; the log line shows which two nodes were used.
    EXPECT_TRUE(interpolation({0.1f, 0.2f, 0.3f, 0.4f}, {10, 20, 30, 40}, 0.25f));
    EXPECT_TRUE(log.contains(
            "Interpolating between n1=(a=0.2*, v=20) and n2=(a=0.3*, v=30) for a=0.25*."))
            << log.text();
}

// Each way out of the fit names the point and shows the nodes it had.
TEST(EstimatorsTest, FitCaseMessages)
{
    const auto marker = [](float value) {
        return [value](const std::list<float> &, const std::list<float> &, float) {
            return std::optional<float>(value);
        };
    };
    const auto points = degreeSteps(40, 1.f);
    const std::vector<OutlierEntry> outliers(points.size(), {OutlierStatuses::None, std::nullopt});
    std::list<float> values;
    AngularApproximator window(
            points, outliers, 50, 3,
            [&](std::size_t p) { values.push_back(points[p].distanceToWall); },
            [&] { values.pop_front(); }, 0.5235988f);
    ASSERT_TRUE(window.updateRange(approximatorDegree * 20, approximatorDegree * 20));
    // Stops the case if the window differs from the 39 nodes that the messages below quote.
    ASSERT_EQ(window.nodeAngles.size(), 39u);
    // The first point is never a node.
    EXPECT_EQ(window.getInterpolationNodesAsString(values).rfind("(a=0.017, v=0.10100); ", 0), 0u);

    TestSupport::LogCapture log;
    EXPECT_EQ(window.tryFitValue(values, "S-7", marker(1), marker(2), marker(3), 0.3f), 1.f);
    EXPECT_TRUE(log.contains("Not enough nodes to perform polyfit for point #S-7 (expected: 50, "
                             "available: 39) - using not-enough-nodes case estimator."));

    window.minNumberOfNodes = 5;
    // Clearing the log before each call ensures that a message found afterwards was written by
    // that call and not by an earlier one.
    log.clear();
    std::list<float> longer = values;
    longer.push_back(9.f);
    EXPECT_EQ(window.tryFitValue(longer, "S-7", marker(1), marker(2), marker(3), 0.3f), 3.f);
    EXPECT_TRUE(log.contains(
            "Unknown Torvik error occurred for point #S-7 - using error case estimator."));
    EXPECT_TRUE(log.contains("[SETUP] Angle: 0.300. Interpolation nodes: (a=0.017, v=0.10100); "));

    // Far outside the nodes the cubic leaves the range of the values; an empty
    // out-of-range estimator then fails inside the guard and the error case answers.
    std::list<float> bumpy;
    for (std::size_t i = 0; i < values.size(); ++i)
        bumpy.push_back(i % 2 ? 0.2f : 0.1f);
    log.clear();
    EXPECT_EQ(window.tryFitValue(bumpy, "S-7", marker(1), {}, marker(3), 50.f), 3.f);
    EXPECT_TRUE(log.contains("Estimated new value for point #S-7 (a=50.00000) is out-of-range: "));
    EXPECT_TRUE(log.contains("Unknown exception for point #S-7 - using error case estimator."));
    // The two unguarded estimators throw out of the call.
    EXPECT_THROW(window.tryFitValue(longer, "S-7", marker(1), marker(2), {}, 0.3f),
                 std::bad_function_call);
    // Back at 50 the fit is not tried at all, so the empty first estimator is called directly and
    // its exception reaches the caller.
    window.minNumberOfNodes = 50;
    EXPECT_THROW(window.tryFitValue(values, "S-7", {}, marker(2), marker(3), 0.3f),
                 std::bad_function_call);
}

TEST(EstimatorsTest, NodesAtOneAngleAreASingularFit)
{
    // All ten points share angle 0, and none is given a status; that nine of them become nodes
    // shows that such points count as usable.
    std::vector<RobotData::RobotLiveDataPoint> points;
    for (int i = 0; i < 10; ++i)
        points.emplace_back(std::array<float, 3>{1, 1, 1}, 0.1f + 0.01f * i, 0.f, 0.f,
                            std::nullopt);
    const std::vector<OutlierEntry> outliers(points.size(), {OutlierStatuses::None, std::nullopt});
    std::list<float> values;
    AngularApproximator window(
            points, outliers, 5, 3,
            [&](std::size_t p) { values.push_back(points[p].distanceToWall); },
            [&] { values.pop_front(); }, 0.5235988f);
    // The window accepts nodes at one angle, and nine are more than the minimum of five, so the
    // trouble shows only when the fit is solved.
    ASSERT_TRUE(window.updateRange(0.f, 0.f));
    ASSERT_EQ(window.nodeAngles.size(), 9u);
    TestSupport::LogCapture log;
    const auto onError = [](const std::list<float> &, const std::list<float> &, float) {
        return std::optional<float>(-1.f);
    };
    // The node values run from 0.11 to 0.19, so -1 can only come from onError. The other two
    // estimators are empty, and calling the first of them would throw.
    EXPECT_EQ(window.tryFitValue(values, "4", {}, {}, onError, 0.f), -1.f);
    EXPECT_TRUE(log.contains("Singular matrix for point #4 - using error case estimator."));
}
