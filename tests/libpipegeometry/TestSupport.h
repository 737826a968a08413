#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"

#include "libpipegeometry/core/Vector3.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <spdlog/sinks/ostream_sink.h>

namespace TestSupport {

// Each case works in a fresh temporary folder that is also its working
// directory; the process is the case's own (ctest runs one case per process).
class WorkDirTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path m_dir;

private:
    std::filesystem::path m_previous;
};

// Keeps every file this process writes below the given size while it lives:
// a write past it fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    std::uint64_t m_savedLimit = 0;
    void (*m_savedHandler)(int) = nullptr;
};

// The code of the TorvikError that the call throws, -1 when it throws none.
int errorCodeOf(const std::function<void()> &call);

// The distance of a point from the pipe axis (x).
float distanceFromAxis(const Tavrin::Torvik::Vector3 &point);

// What the shell command writes to its standard output and error.
std::string commandOutput(const std::string &command);

void writeFile(const std::filesystem::path &path, const std::string &content);
std::string readFile(const std::filesystem::path &path);

// The settings schema shipped with the library, copied into the working directory.
void installShippedSchema(const std::filesystem::path &dir);

// A Gaussian laser spot of a synthetic frame.
struct LaserSpot
{
    cv::Point2f centre;
    double sigma = 4.0;
    double peak = 220.0;
};

// A dark, slightly uneven pipe wall with noise and Gaussian laser spots in
// the red channel (BGR frames).
cv::Mat makeLaserSpotsFrame(cv::Size size, const std::vector<LaserSpot> &spots, double noise = 3.0,
                            unsigned seed = 7);

// An open tube along x from x0: rings of `segments` vertices on a circle of
// the radius, each ring turned by `twist` radians against the one before, the
// quads between rings split into two triangles.
Tavrin::Torvik::PipeGeometry::Mesh::Object3D makeCylinderObject(int rings, int segments,
                                                                float radius, float length,
                                                                float x0 = 0.f, float twist = 0.f);

// Collects what the library logs through spdlog's default logger from now on.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    std::string text() const { return m_stream.str(); }
    bool contains(const std::string &part) const { return text().find(part) != std::string::npos; }
    void clear() { m_stream.str({}); }

private:
    std::ostringstream m_stream;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> m_sink;
};

} // namespace TestSupport
