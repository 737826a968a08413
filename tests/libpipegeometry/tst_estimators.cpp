#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/ValueEstimators.h"
#include "libpipegeometry/core/TorvikError.h"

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
    script.precision(9);
    script << "import numpy; x=[";
    for (float v : x)
        script << v << ",";
    script << "]; y=[";
    for (float v : y)
        script << v << ",";
    script << "]; print(*reversed(numpy.polyfit(x, y, " << degree << ")))";
    std::vector<double> coefficients;
    // Debian's interpreter, which has the packaged numpy.
    FILE *pipe = popen(("/usr/bin/python3 -c '" + script.str() + "'").c_str(), "r");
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
    for (int i = 0; i < 15; ++i) {
        const float a = -0.7f + 0.1f * static_cast<float>(i);
        angles.push_back(a);
        distances.push_back(0.15f + 0.01f * std::sin(3.f * a) + 0.002f * ((i * 7) % 5 - 2));
    }
    for (const int degree : {1, 2, 3}) {
        const std::vector<float> fitted = fitPolynomial(angles, distances, degree);
        const std::vector<double> expected = numpyPolyfit(angles, distances, degree);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(degree + 1)) << "numpy missing?";
        ASSERT_EQ(fitted.size(), expected.size());
        for (std::size_t j = 0; j < fitted.size(); ++j)
            EXPECT_NEAR(fitted[j], expected[j], 1e-4 + 1e-3 * std::abs(expected[j]))
                    << "degree " << degree << ", coefficient " << j;
    }
}

TEST(EstimatorsTest, FitFaults)
{
    EXPECT_EQ(TestSupport::errorCodeOf([] { fitPolynomial({0, 0, 0, 0}, {1, 2, 3, 4}, 3); }), 32);
    EXPECT_EQ(TestSupport::errorCodeOf([] { fitPolynomial({0, 1}, {1, 2, 3}, 1); }), 3);
    const std::vector<float> line = fitPolynomial({0, 1, 2}, {1, 3, 5}, 1);
    EXPECT_NEAR(line[0], 1.f, 1e-5f);
    EXPECT_NEAR(line[1], 2.f, 1e-5f);
}

TEST(EstimatorsTest, ImmediateNeighbourTable)
{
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
    };
    for (const Case &c : cases) {
        const ImmediateNeighborEstimator<float> neighbour{c.sign};
        const ImmediateNeighborsMeanEstimator<float> mean{c.sign};
        const ImmediateNeighborsInterpolationEstimator<float> interpolation{c.sign};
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
    EXPECT_EQ(getInterpolationNodesAsString({0.1f, 0.25f}, {1, 2, 3}),
              "(a=0.100, v=1.00000); (a=0.250, v=2.00000)");
    EXPECT_TRUE(log.contains("Interpolation nodes data mismatch: number of pan angles - 2; number "
                             "of base values - 3."));
}
