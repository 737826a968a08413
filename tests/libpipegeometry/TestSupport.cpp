#include "TestSupport.h"

#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/core.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace TestSupport {

void WorkDirTest::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pipegeometry-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
}

void WorkDirTest::TearDown()
{
    std::filesystem::current_path(m_previous);
    std::error_code ignored;
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_dir, ignored);
}

int errorCodeOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const TorvikError &error) {
        return error.code();
    }
    return -1;
}

cv::Mat makeLaserSpotsFrame(cv::Size size, const std::vector<LaserSpot> &spots, double noise,
                            unsigned seed)
{
    cv::Mat red(size, CV_32FC1);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            double value = 25.0 + 10.0 * x / size.width;
            for (const LaserSpot &spot : spots) {
                const double dx = x - spot.centre.x;
                const double dy = y - spot.centre.y;
                value += spot.peak * std::exp(-(dx * dx + dy * dy) / (2 * spot.sigma * spot.sigma));
            }
            red.at<float>(y, x) = static_cast<float>(value);
        }
    }
    if (noise > 0) {
        cv::Mat n(size, CV_32FC1);
        cv::RNG rng(seed);
        rng.fill(n, cv::RNG::NORMAL, 0.0, noise);
        red += n;
    }
    cv::Mat red8;
    red.convertTo(red8, CV_8UC1);
    cv::Mat dark;
    red.convertTo(dark, CV_8UC1, 0.5);
    cv::Mat frame;
    cv::merge(std::vector<cv::Mat>{dark, dark, red8}, frame);
    return frame;
}

void writeFile(const std::filesystem::path &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void installShippedSchema(const std::filesystem::path &dir)
{
    std::filesystem::copy_file(PIPEGEOMETRY_SCHEMA_FILE, dir / "TorvikSettingsSchema.json",
                               std::filesystem::copy_options::overwrite_existing);
}

LogCapture::LogCapture() : m_sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(m_stream))
{
    m_sink->set_pattern("[%l] %v");
    spdlog::default_logger()->sinks().push_back(m_sink);
    spdlog::default_logger()->set_level(spdlog::level::trace);
}

LogCapture::~LogCapture()
{
    if (auto logger = spdlog::default_logger()) {
        auto &sinks = logger->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), m_sink), sinks.end());
    }
}

} // namespace TestSupport
