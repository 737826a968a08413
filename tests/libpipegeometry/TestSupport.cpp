/*
 * Shared helpers for the geometry tests: synthetic frames and tubes as input, small file and shell
 * wrappers, and guards over process-wide state. WorkDirTest changes the working directory,
 * FileSizeLimit the file size limit and a signal handler, and LogCapture the sinks of spdlog's
 * default logger. As this state is global, guards of one kind that overlap must end in reverse
 * order, which local objects do by themselves.
 */
#include "TestSupport.h"

#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/core.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

namespace TestSupport {

void WorkDirTest::SetUp()
{
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "pipegeometry-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
}

void WorkDirTest::TearDown()
{
    // Leave the folder before it is deleted.
    std::filesystem::current_path(m_previous);
    std::error_code ignored;
    // A test may have taken away rights on the folder, and without them its content could not be
    // removed. Errors are dropped so that cleaning up does not throw.
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_dir, ignored);
}

// The x coordinate plays no part: (7, 3, 4) gives 5.
float distanceFromAxis(const Tavrin::Torvik::Vector3 &point)
{
    return std::hypot(point.y, point.z);
}

std::string commandOutput(const std::string &command)
{
    std::string output;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    // A pipe that cannot be opened gives the same empty text as a silent command, and the exit
    // status is not passed on.
    if (!pipe)
        return output;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    pclose(pipe);
    return output;
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_savedLimit = limit.rlim_cur;
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the tested code can handle.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowering just the soft limit lets the destructor raise it again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_savedLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back after the limit is lifted, so no write in between can raise the
    // signal.
    std::signal(SIGXFSZ, m_savedHandler);
}

// Exceptions of other types pass through and fail the calling test.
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
            // The wall brightens from 25 at the left edge to just under 35 at the right.
            double value = 25.0 + 10.0 * x / size.width;
            for (const LaserSpot &spot : spots) {
                const double dx = x - spot.centre.x;
                const double dy = y - spot.centre.y;
                // With the default peak of 220 and sigma of 4, a spot adds 220 at its centre and
                // about 133 four pixels away.
                value += spot.peak * std::exp(-(dx * dx + dy * dy) / (2 * spot.sigma * spot.sigma));
            }
            red.at<float>(y, x) = static_cast<float>(value);
        }
    }
    if (noise > 0) {
        cv::Mat n(size, CV_32FC1);
        // A fixed seed gives the same noise, and so the same frame, on each call.
        cv::RNG rng(seed);
        rng.fill(n, cv::RNG::NORMAL, 0.0, noise);
        red += n;
    }
    cv::Mat red8;
    // Sums stay in floating point until here, where convertTo clips them to 0..255 instead of
    // wrapping.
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
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void installShippedSchema(const std::filesystem::path &dir)
{
    std::filesystem::copy_file(PIPEGEOMETRY_SCHEMA_FILE, dir / "TorvikSettingsSchema.json",
                               std::filesystem::copy_options::overwrite_existing);
}

// Needs at least two rings, because x divides by rings - 1. Eleven rings of 36 segments give 396
// vertices and 10 * 36 * 2 = 720 faces.
Tavrin::Torvik::PipeGeometry::Mesh::Object3D makeCylinderObject(int rings, int segments,
                                                                float radius, float length,
                                                                float x0, float twist)
{
    using namespace Tavrin::Torvik::PipeGeometry::Mesh;
    std::vector<Tavrin::Torvik::Vector3> vertices;
    for (int r = 0; r < rings; ++r) {
        const float x = x0 + length * float(r) / float(rings - 1);
        for (int k = 0; k < segments; ++k) {
            const float theta = float(k) * 6.2831855f / float(segments) + float(r) * twist;
            vertices.push_back({x, radius * std::cos(theta), radius * std::sin(theta)});
        }
    }
    std::vector<TriangularFace> faces;
    // Wraps k so that the last quad of a ring meets its first vertex without a duplicate: with 8
    // segments, at(1, 8) is 8 + 0 = 8.
    const auto at = [&](int r, int k) {
        return VertexIndex(std::uint64_t(r) * std::uint64_t(segments)
                           + std::uint64_t((k + segments) % segments));
    };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int k = 0; k < segments; ++k) {
            faces.push_back(TriangularFace{at(r, k), at(r + 1, k), at(r + 1, k + 1)});
            faces.push_back(TriangularFace{at(r, k), at(r + 1, k + 1), at(r, k + 1)});
        }
    }
    return Object3D(std::move(vertices), {}, std::move(faces), ObjectSource::HelixScan,
                    ObjectType::mesh);
}

LogCapture::LogCapture() : m_sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(m_stream))
{
    // Without a time stamp, tests can compare whole lines such as "[warning] text".
    m_sink->set_pattern("[%l] %v");
    spdlog::default_logger()->sinks().push_back(m_sink);
    spdlog::default_logger()->set_level(spdlog::level::trace);
}

LogCapture::~LogCapture()
{
    if (auto logger = spdlog::default_logger()) {
        auto &sinks = logger->sinks();
        // The logger shares ownership of the sink, which writes into m_stream, so it must be taken
        // out before the stream is destroyed.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), m_sink), sinks.end());
    }
}

} // namespace TestSupport
