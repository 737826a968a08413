#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/Mesh/MeshConnectivity.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFAugmentation.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFMeshGenerator.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFOutsiders.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFPipeEnds.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFTriangulation.h"
#include "libpipegeometry/GeometryProcessing/ToF/ToFTriangulationPreviews.h"
#include "libpipegeometry/GeometryProcessing/ToF/TofSubdivision.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;
using namespace Tavrin::Torvik::PipeGeometry::Mesh;
using Tavrin::Torvik::RobotData::RobotLiveDataPoint;
using Tavrin::Torvik::RobotData::ToFIndexFileIndexEntry;
using TestSupport::errorCodeOf;

namespace {

constexpr float tofTestRadius = 0.15f;
constexpr float tofTestLength = 1.0f;

RobotLiveDataPoint tofSample(float distance, float angle, float traveled)
{
    return RobotLiveDataPoint({1.f, 1.f, 1.f}, distance, angle, traveled, std::nullopt);
}

// Four sensors 90 degrees apart turning slowly while the rover drives along a
// pipe of radius 0.15 from 0 to 1.
struct TofTestScan
{
    std::vector<RobotLiveDataPoint> points;
    std::vector<ToFIndexFileIndexEntry> entries;
};

TofTestScan tofTestCylinder(int steps = 41)
{
    TofTestScan scan;
    for (int s = 0; s < steps; ++s) {
        const float x = tofTestLength * float(s) / float(steps - 1);
        for (int sensor = 0; sensor < 4; ++sensor) {
            // Sensors report their pan angle within one turn.
            const float angle =
                    std::fmod(float(s) * 0.37f + float(sensor) * 1.5707964f, 6.2831855f);
            scan.points.push_back(tofSample(tofTestRadius, angle, x));
            scan.entries.emplace_back(scan.entries.size(), x, angle, tofTestRadius,
                                      std::uint64_t(10 + sensor));
        }
    }
    return scan;
}

std::string tofCommandOutput(const std::string &command)
{
    std::string output;
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

// Counts the triangles of scipy's Delaunay triangulation of the unrolled wall,
// made periodic by a copy of the points one circumference above and below.
int scipyPeriodicTriangleCount(const std::vector<Vector3> &vertices,
                               const std::filesystem::path &dir)
{
    const std::filesystem::path csv = dir / "tof_vertices.csv";
    {
        std::ofstream out(csv);
        out.precision(9);
        for (const Vector3 &v : vertices)
            out << v.x << "," << v.y << "," << v.z << "\n";
    }
    const std::filesystem::path script = dir / "tof_delaunay.py";
    TestSupport::writeFile(script, R"(import sys
import numpy as np
from scipy.spatial import Delaunay
p = np.loadtxt(sys.argv[1], delimiter=",", ndmin=2)
theta = np.mod(np.arctan2(-p[:, 1], p[:, 2]), 2 * np.pi)
r = np.hypot(p[:, 1], p[:, 2]).mean()
c = 2 * np.pi * r
u = np.column_stack([p[:, 0], theta * r])
band = np.vstack([u, u + [0, c], u - [0, c]])
tri = Delaunay(band)
centre = band[tri.simplices].mean(axis=1)
print(int(np.count_nonzero((centre[:, 1] >= 0) & (centre[:, 1] < c))))
)");
    const std::string python =
            std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string output =
            tofCommandOutput(python + " " + script.string() + " " + csv.string() + " 2>&1");
    try {
        return std::stoi(output);
    } catch (const std::exception &) {
        ADD_FAILURE() << "scipy witness failed: " << output;
        return -1;
    }
}

struct TofEdgeUse
{
    std::map<Edge, int> faceCount;
    std::set<std::uint64_t> usedVertices;
};

TofEdgeUse tofEdgeUse(const Object3D &object)
{
    TofEdgeUse use;
    for (const TriangularFace &face : object.faces) {
        const auto &v = face.getVertices();
        for (int k = 0; k < 3; ++k) {
            const VertexIndex a = v[k];
            const VertexIndex b = v[(k + 1) % 3];
            ++use.faceCount[a < b ? Edge{a, b} : Edge{b, a}];
            use.usedVertices.insert(a.value());
        }
    }
    return use;
}

} // namespace

// Outside the anonymous namespace: the test classes gtest derives from it have external linkage.
class TofTest : public TestSupport::WorkDirTest
{
protected:
    void SetUp() override
    {
        WorkDirTest::SetUp();
        settings.AnalyzedFramesOutputRootDirectory = Path(m_dir.string()) / "frames";
        processingRunName = "tofrun";
    }
};

TEST_F(TofTest, CylinderGivesClosedTubeWithSensorLinesAndEndContours)
{
    settings.SaveTofTriangulationObjMesh = true;
    const TofTestScan scan = tofTestCylinder();
    ToFMeshGenerator generator(scan.points, scan.entries);
    generator.generateModel();
    const Model3D &model = generator.getDebugModel();
    const Object3D &mesh = model.mainObject;
    EXPECT_EQ(mesh.source, ObjectSource::TimeOfFlight);
    EXPECT_EQ(mesh.name, "mesh");

    // Closed around the seam: only edges on the two end planes have one face.
    const TofEdgeUse use = tofEdgeUse(mesh);
    std::size_t boundary = 0;
    for (const auto &[edge, count] : use.faceCount) {
        ASSERT_LE(count, 2) << edge.first.value() << "-" << edge.second.value();
        if (count == 2)
            continue;
        ++boundary;
        for (const VertexIndex v : {edge.first, edge.second}) {
            const float x = mesh.vertices[v.value()].x;
            EXPECT_TRUE(std::fabs(x) < 1e-5f || std::fabs(x - tofTestLength) < 1e-5f)
                    << "open edge inside the pipe at x=" << x;
        }
    }
    EXPECT_GT(boundary, 8u);
    // A tube has Euler characteristic 0: faces = 2 vertices - boundary edges.
    const auto faces = std::ptrdiff_t(mesh.faces.size());
    EXPECT_EQ(faces, 2 * std::ptrdiff_t(use.usedVertices.size()) - std::ptrdiff_t(boundary));
    for (const std::uint64_t v : use.usedVertices) {
        const Vector3 &p = mesh.vertices[v];
        if (p.x > 0.05f && p.x < tofTestLength - 0.05f) {
            EXPECT_NEAR(std::hypot(p.y, p.z), tofTestRadius, 0.01f * tofTestRadius);
        }
    }

    // Independent witness: scipy's Delaunay of the same unrolled points.
    std::vector<Vector3> used;
    for (const std::uint64_t v : use.usedVertices)
        used.push_back(mesh.vertices[v]);
    const int witness = scipyPeriodicTriangleCount(used, m_dir);
    EXPECT_NEAR(double(faces), double(witness), 0.02 * witness);

    // One line per sensor, through that sensor's samples only.
    ASSERT_EQ(model.additionalObjects.size(), 4u);
    for (std::size_t g = 0; g < 4; ++g) {
        const Object3D &line = model.additionalObjects[g];
        EXPECT_EQ(line.name, "sensor_lines-" + std::to_string(g));
        EXPECT_EQ(line.type, ObjectType::sensor_lines);
        ASSERT_EQ(line.lines.size(), 1u);
        EXPECT_EQ(line.lines[0].size(), 41u);
        for (const std::uint64_t objNumber : line.lines[0]) {
            const Vector3 &p = mesh.vertices.at(objNumber - 1);
            const float angle = 0.37f * std::lrint(p.x * 40.f) + float(g) * 1.5707964f;
            EXPECT_NEAR(p.y, -std::sin(angle) * tofTestRadius, 1e-4f);
            EXPECT_NEAR(p.z, std::cos(angle) * tofTestRadius, 1e-4f);
        }
    }
    EXPECT_TRUE(generator.getModel().additionalObjects.empty());

    // The debug OBJ holds the mirrored mesh and the two end contours.
    std::vector<std::filesystem::path> written;
    for (const auto &entry : std::filesystem::directory_iterator(m_dir / "frames" / "tofrun"))
        written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].filename().string().rfind("tofrun_triangulation_", 0), 0u);
    const std::string obj = TestSupport::readFile(written[0]);
    EXPECT_NE(obj.find("o tofrun/z=0.000000\n"), std::string::npos);
    EXPECT_NE(obj.find("o tofrun/z=1.000000\n"), std::string::npos);
    const std::regex closedLine(R"(\nl (\d+)( \d+)+ (\d+)\n)");
    int contours = 0;
    for (auto it = std::sregex_iterator(obj.begin(), obj.end(), closedLine);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str(), (*it)[3].str());
        ++contours;
    }
    EXPECT_EQ(contours, 2);
}

TEST_F(TofTest, OmittedPointKeepsItsNeighboursAndSensorIdsAligned)
{
    std::vector<RobotLiveDataPoint> points = {
            tofSample(0.15f, 0.1f, 0.f), tofSample(0.15f, 1.f, NAN),  tofSample(-0.2f, 2.f, 0.2f),
            tofSample(0.15f, 3.f, 0.3f), tofSample(0.15f, 4.f, 0.4f), tofSample(0.15f, 5.f, 0.5f)};
    const SensorIds ids = {0, 1, 2, 3, 4, 5};
    TestSupport::LogCapture log;
    const TofTriangulationResult result =
            generateTofModelInternal(points, ids, ToFMeshGenerator::TriangulationMode::RepeatOnly);
    EXPECT_NE(log.text().find("Cannot convert data point #1 (frameId=?)"), std::string::npos);
    EXPECT_NE(log.text().find("Cannot convert data point #2 (frameId=?) to cylindrical "
                              "coordinates. Reason: Cannot create a cylindrical point with "
                              "negative radius."),
              std::string::npos);
    std::size_t omitted = 0;
    for (std::size_t at = log.text().find("[warning] [FB] Omitting this data point.");
         at != std::string::npos;
         at = log.text().find("[warning] [FB] Omitting this data point.", at + 1))
        ++omitted;
    EXPECT_EQ(omitted, 2u);
    const std::vector<std::size_t> kept = {0, 3, 4, 5};
    ASSERT_EQ(result.data.points.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(result.data.points[i], points[kept[i]]);
        EXPECT_EQ(result.data.sensorIds[i], ids[kept[i]]);
    }
    for (const auto &[id, vertex] : result.data.vertices) {
        const RobotLiveDataPoint &p = result.data.points.at(vertex.pointIndex);
        EXPECT_NEAR(vertex.x, p.traveledDistance, 1e-4f);
    }

    settings.ThrowOnError = true;
    EXPECT_EQ(errorCodeOf([&] { generateTofModelInternal(points, ids); }), 3);
}

TEST_F(TofTest, CylindricalConversion)
{
    const std::vector<RobotLiveDataPoint> points = {
            tofSample(1.f, -0.5f, 0.f), tofSample(1.f, 6.2831855f, 1.f),
            tofSample(1.f, 4.f * 3.1415927f + 1.f, 2.f), tofSample(3.f, 1e30f, 3.f),
            tofSample(1.f, INFINITY, 4.f)};
    const CylindricalPointsStruct cylindrical =
            convertRobotDataPointsToCylindricalPointsStruct(points);
    ASSERT_EQ(cylindrical.points.size(), 4u);
    EXPECT_NEAR(cylindrical.points[0].angle, 6.2831855f - 0.5f, 1e-5f);
    EXPECT_NEAR(cylindrical.points[1].angle, 0.f, 1e-5f);
    EXPECT_NEAR(cylindrical.points[2].angle, 1.f, 1e-5f);
    EXPECT_GE(cylindrical.points[3].angle, 0.f);
    EXPECT_LT(cylindrical.points[3].angle, 6.2831855f);
    EXPECT_FLOAT_EQ(cylindrical.meanRadius, 1.5f);
    EXPECT_FLOAT_EQ(cylindrical.axialRange.min, 0.f);
    EXPECT_FLOAT_EQ(cylindrical.axialRange.max, 3.f);
    EXPECT_EQ(cylindrical.sourceIndexes, (std::vector<std::size_t>{0, 1, 2, 3}));

    EXPECT_EQ(errorCodeOf([] {
                  convertRobotDataPointsToCylindricalPointsStruct({tofSample(-1.f, 0.f, 0.f)});
              }),
              3);
}

TEST_F(TofTest, SensorGroupsAndModes)
{
    using Groups = std::vector<std::vector<std::uint64_t>>;
    const std::pair<SensorIds, Groups> groupings[] = {
            {{5, 7, 5, std::nullopt, 7}, {{1, 3}, {2, 5}}},
            {{std::nullopt, std::nullopt}, {}},
            {{}, {}},
            // Sensor 0 is a sensor like any other.
            {{0, std::nullopt, 0}, {{1, 3}}},
            {{9, 3, 1}, {{1}, {2}, {3}}},
            {{std::nullopt, 2, 1, 2, 1, 2}, {{2, 4, 6}, {3, 5}}}};
    for (const auto &[ids, expected] : groupings)
        EXPECT_EQ(groupPointIndexesBySensorId(ids), expected);
    // A file whose sensor ids all differ: one group per position, in order.
    SensorIds distinct;
    for (std::uint64_t i = 0; i < 200000; ++i)
        distinct.emplace_back(1000000 - i);
    const Groups single = groupPointIndexesBySensorId(distinct);
    ASSERT_EQ(single.size(), distinct.size());
    EXPECT_EQ(single.front(), (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(single.back(), (std::vector<std::uint64_t>{200000}));

    const TofTestScan scan = tofTestCylinder(6);
    const SensorIds none(scan.points.size());
    using Mode = ToFMeshGenerator::TriangulationMode;
    const TofTriangulationResult raw = generateTofModelInternal(scan.points, none, Mode::Raw);
    const TofTriangulationResult repeat =
            generateTofModelInternal(scan.points, none, Mode::RepeatOnly);
    const TofTriangulationResult mirror =
            generateTofModelInternal(scan.points, none, Mode::RepeatAndMirror);
    EXPECT_EQ(raw.data.vertices.size(), scan.points.size());
    EXPECT_EQ(repeat.data.vertices.size(), 2 * scan.points.size());
    EXPECT_EQ(repeat.data.points.size(), scan.points.size());
    // Mirror points only for the inner rows (4 of 6 rows, 4 sensors each).
    EXPECT_EQ(mirror.data.points.size(), scan.points.size() + 16);
    EXPECT_TRUE(repeat.model.additionalObjects.empty());
    // Raw leaves the seam open, so it has fewer faces than the closed tube.
    EXPECT_LT(raw.model.mainObject.faces.size(), repeat.model.mainObject.faces.size());
    // A seam triangle appears on both sides of the unrolled wall; it is kept once.
    std::set<std::string> keys;
    for (const TriangularFace &face : repeat.model.mainObject.faces)
        EXPECT_TRUE(keys.insert(face.computeStrHash()).second) << face.computeStrHash();
    float minX = 1e9f;
    for (const Vector3 &v : mirror.model.mainObject.vertices)
        minX = std::min(minX, v.x);
    EXPECT_LT(minX, -0.1f);
}

TEST(TofAugmentationTest, SeamMidpointsAndRadiusEstimate)
{
    const std::pair<std::pair<float, float>, float> midpoints[] = {
            {{1.f, 2.f}, 1.5f},
            {{0.1f, 6.2f}, (0.1f + 6.2f - 6.2831855f) * 0.5f},
            {{6.2f, 0.1f}, (0.1f + 6.2f - 6.2831855f) * 0.5f},
            {{0.f, 3.f}, 1.5f},
            // Angles two turns apart and a little more: the midpoint between them.
            {{0.1f, 0.3f + 2.f * 6.2831855f}, 0.2f},
            {{0.3f + 2.f * 6.2831855f, 0.1f}, 0.2f}};
    for (const auto &[angles, expected] : midpoints)
        EXPECT_NEAR(midpointPanAngle(angles.first, angles.second), expected, 1e-5f)
                << angles.first << " " << angles.second;
    EXPECT_NEAR(cylindricalDistance(tofSample(1.f, 6.25f, 0.f), 0.f, 0.01f), 0.0432f, 1e-3f);
    EXPECT_NEAR(cylindricalDistance(tofSample(2.f, 1.f, 0.3f), 0.f, 1.f), 0.3f, 1e-6f);

    const auto at = [](float d, float angle, float x) {
        return tofSample(d, angle, x);
    };
    EXPECT_GT(
            estimateAugmentedRadius({at(0.1f, 0.f, 0.f), at(0.1f, 0.2f, 0.f), at(0.5f, 0.1f, 0.1f)},
                                    0.f, 0.1f, 0.1f),
            0.1f);
    EXPECT_FLOAT_EQ(estimateAugmentedRadius({at(0.2f, 0.f, 0.f), at(0.2f, 0.2f, 0.f),
                                             at(0.1f, 0.1f, 0.1f), at(0.1f, 0.1f, -0.1f)},
                                            0.f, 0.1f, 0.2f),
                    0.2f);
    EXPECT_FLOAT_EQ(estimateAugmentedRadius({}, 0.f, 0.f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(estimateAugmentedRadius({}, 0.f, 0.f, -0.3f), 0.f);
}

TEST_F(TofTest, AugmentationFillsEdgesOnceAndKeepsSeamPointsNearTheSeam)
{
    const TofTestScan scan = tofTestCylinder(11);
    SensorIds ids;
    for (const auto &entry : scan.entries)
        ids.emplace_back(entry.sensorId);
    const TofTriangulationResult draft = generateTofModelInternal(scan.points, ids);
    const AugmentedTofData augmented = augmentData(scan.points, ids, draft);
    ASSERT_GT(augmented.points.size(), scan.points.size());
    ASSERT_EQ(augmented.sensorIds.size(), augmented.points.size());
    for (std::size_t i = scan.points.size(); i < augmented.points.size(); ++i) {
        const RobotLiveDataPoint &p = augmented.points[i];
        EXPECT_FALSE(augmented.sensorIds[i].has_value());
        EXPECT_NEAR(p.distanceToWall, tofTestRadius, 1e-5f);
        // No two points closer than the minimal distance.
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_GE(cylindricalDistance(augmented.points[j], p.traveledDistance,
                                          p.cameraCurrentAngle),
                      0.01f);
    }
    // A strip of wall across the seam: every midpoint stays on the strip; the
    // plain mean of 6.2 and 0.05 would put it on the far side of the pipe.
    std::vector<RobotLiveDataPoint> strip;
    for (int row = 0; row < 6; ++row)
        for (const float angle : {6.0f, 6.2f, 0.05f, 0.25f})
            strip.push_back(tofSample(tofTestRadius, angle, 0.1f * float(row)));
    const SensorIds noIds(strip.size());
    const AugmentedTofData stripAugmented =
            augmentData(strip, noIds, generateTofModelInternal(strip, noIds));
    ASSERT_GT(stripAugmented.points.size(), strip.size());
    for (std::size_t i = strip.size(); i < stripAugmented.points.size(); ++i) {
        const float angle = stripAugmented.points[i].cameraCurrentAngle;
        EXPECT_LT(std::fabs(std::remainder(angle, 6.2831855f)), 0.3f) << "point " << i;
    }

    // A draft whose vertex index lies beyond the points: the edge is skipped.
    TofTriangulationResult broken = draft;
    broken.model.mainObject.faces.emplace_back(std::initializer_list<VertexIndex>{0, 1, 9999});
    const std::size_t before = ErrorsRegistry::getInstance().edgePointIndexErrors.size();
    EXPECT_NO_THROW(augmentData(scan.points, ids, broken));
    EXPECT_GT(ErrorsRegistry::getInstance().edgePointIndexErrors.size(), before);
    settings.ThrowOnError = true;
    EXPECT_EQ(errorCodeOf([&] { augmentData(scan.points, ids, broken); }), 2);
}

TEST_F(TofTest, PipeEndPointsAndMadeUpContours)
{
    // Rails at angle 0 (0, 0.2), π/2 (-0.2, 0) and -π/2 (0.2, 0), joined by two strips.
    std::vector<Vector3> vertices = {{-1.f, 0.f, 0.2f}, {1.f, 0.f, 0.2f},  {-1.f, -0.2f, 0.f},
                                     {1.f, -0.2f, 0.f}, {-1.f, 0.2f, 0.f}, {1.f, 0.2f, 0.f}};
    Object3D mesh(std::move(vertices), {},
                  {TriangularFace{0, 1, 2}, TriangularFace{2, 3, 1}, TriangularFace{0, 1, 4},
                   TriangularFace{4, 5, 1}},
                  ObjectSource::TimeOfFlight);
    const std::vector<RobotLiveDataPoint> input = {
            tofSample(0.2f, 0.f, 0.f), tofSample(0.2f, 1.f, 0.5f), tofSample(0.2f, 2.f, 0.25f)};
    const std::vector<ToFIndexFileIndexEntry> entries(3);
    const ToFMeshGenerator generator(input, entries);
    const PipeEndsData ends = generatePipeEndsRobotDataPoints(generator, mesh);
    ASSERT_EQ(ends.model.additionalObjects.size(), 2u);
    EXPECT_EQ(ends.model.additionalObjects[0].name, "z=0.000000");
    EXPECT_EQ(ends.model.additionalObjects[1].name, "z=0.500000");
    for (const Object3D &contour : ends.model.additionalObjects) {
        EXPECT_EQ(contour.source, ObjectSource::CrossSections);
        EXPECT_EQ(contour.type, ObjectType::cross_sections);
        EXPECT_TRUE(contour.vertices.empty());
        EXPECT_TRUE(contour.faces.empty());
        EXPECT_EQ(contour.lines.size(), 1u);
    }
    EXPECT_EQ(ends.model.mainObject.faces.size(), mesh.faces.size());
    // The rails cut at radius 0.2, the diagonals of the two strips halfway.
    std::map<long, float> radiusAtStartByAngle;
    for (const RobotLiveDataPoint &p : ends.points) {
        EXPECT_FALSE(p.frameNumber.has_value());
        EXPECT_EQ(p.status, PointValidityStatus::Valid);
        EXPECT_EQ(p.gyroscope, (std::array<float, 3>{1.f, 1.f, 1.f}));
        if (p.traveledDistance == 0.f)
            radiusAtStartByAngle[std::lrint(p.cameraCurrentAngle * 1000.f)] = p.distanceToWall;
    }
    const std::map<long, float> expected = {
            {-1571, 0.2f}, {-785, 0.1414214f}, {0, 0.2f}, {785, 0.1414214f}, {1571, 0.2f}};
    ASSERT_EQ(radiusAtStartByAngle.size(), expected.size());
    for (const auto &[angle, radius] : expected)
        EXPECT_NEAR(radiusAtStartByAngle[angle], radius, 1e-5f) << angle;
    EXPECT_EQ(ends.points.size(), 10u);
    // The contour lines point into the shared vertex list and close on themselves.
    const auto &line = ends.model.additionalObjects[0].lines.at(0);
    EXPECT_EQ(line.front(), mesh.vertices.size() + 1);
    EXPECT_EQ(line.back(), line.front());
    EXPECT_EQ(ends.model.mainObject.vertices.size(), mesh.vertices.size() + 10);

    // A mesh that misses the ends: contours for the debug file, no wall points.
    Object3D far = mesh;
    for (Vector3 &v : far.vertices)
        v.x += 10.f;
    const PipeEndsData madeUp = generatePipeEndsRobotDataPoints(generator, far);
    EXPECT_TRUE(madeUp.points.empty());
    EXPECT_EQ(madeUp.model.additionalObjects.size(), 2u);
    EXPECT_EQ(ErrorsRegistry::getInstance().planesWithoutCutPoints,
              (std::vector<double>{0.0, 0.5}));
    settings.ThrowOnError = true;
    EXPECT_EQ(errorCodeOf([&] { generatePipeEndsRobotDataPoints(generator, far); }), 2);
}

TEST_F(TofTest, OutsiderStrategies)
{
    std::vector<RobotLiveDataPoint> points;
    std::vector<ToFIndexFileIndexEntry> entries;
    for (int i = 0; i < 10; ++i) {
        const float distance = (i == 3 || i == 7) ? 0.5f : 0.15f + 0.001f * float(i);
        points.push_back(tofSample(distance, 0.3f * float(i), 0.1f * float(i)));
        entries.emplace_back(i, 0.1f * float(i), 0.3f * float(i), distance, std::uint64_t(100 + i));
    }
    const float p75 = 0.159f; // floor(10 * 0.75) = 7th of the sorted distances
    struct Row
    {
        OutliersHandlingStrategy strategy;
        std::size_t count;
        bool entriesPresent;
        float distanceOfThird;
    };
    const Row rows[] = {{OutliersHandlingStrategy::Remove, 8, false, 0.154f},
                        {OutliersHandlingStrategy::Correct, 10, true, p75},
                        {OutliersHandlingStrategy::Keep, 10, true, 0.5f}};
    for (const Row &row : rows) {
        settings.OutsiderDataPointsHandlingStrategyForTof = row.strategy;
        const HandledTofData handled = handleGlobalOutliersIfApplicable(points, entries);
        ASSERT_EQ(handled.points.size(), row.count);
        ASSERT_EQ(handled.sensorIds.size(), row.count);
        EXPECT_EQ(handled.outlierEntries.has_value(), row.entriesPresent);
        EXPECT_NEAR(handled.points[3].distanceToWall, row.distanceOfThird, 1e-6f);
        if (row.entriesPresent) {
            EXPECT_EQ(handled.outlierEntries->at(3).status, OutlierStatuses::OuterGlobal);
            EXPECT_EQ(handled.sensorIds[7], 107u);
        } else {
            EXPECT_EQ(handled.sensorIds[3], 104u);
        }
    }

    points.push_back(tofSample(0.15f, 0.f, 2.f));
    const HandledTofData mismatch = handleGlobalOutliersIfApplicable(points, entries);
    EXPECT_EQ(mismatch.points.size(), 11u);
    EXPECT_EQ(std::count(mismatch.sensorIds.begin(), mismatch.sensorIds.end(), std::nullopt), 11);
    EXPECT_TRUE(ErrorsRegistry::getInstance().tofCountMismatch.value_or(false));
    settings.ThrowOnError = true;
    EXPECT_EQ(errorCodeOf([&] { handleGlobalOutliersIfApplicable(points, entries); }), 3);
    settings.ThrowOnError = false;

    // A scan with one index entry fewer than points meshes without sensor lines.
    TofTestScan scan = tofTestCylinder(11);
    scan.entries.pop_back();
    ToFMeshGenerator generator(scan.points, scan.entries);
    generator.generateModel();
    EXPECT_FALSE(generator.getDebugModel().mainObject.faces.empty());
    EXPECT_TRUE(generator.getDebugModel().additionalObjects.empty());
}

// Without outlier detection a point far beyond the trimming distance is marked
// OuterTrim, and the strategy treats it as any other outsider.
TEST_F(TofTest, TrimmedOutsidersFollowTheStrategy)
{
    settings.DetectOutliers = false;
    std::vector<RobotLiveDataPoint> points;
    std::vector<ToFIndexFileIndexEntry> entries;
    for (int i = 0; i < 40; ++i) {
        const float distance = i == 5 ? 2.f : 0.15f + 0.001f * float(i);
        points.push_back(tofSample(distance, 0.1f * float(i), 0.05f * float(i)));
        entries.emplace_back(i, 0.05f * float(i), 0.1f * float(i), distance,
                             std::uint64_t(200 + i));
    }
    // floor(40 * 0.75) = 30: the 31st smallest distance, 0.15 + 0.030 (point 5 is the largest).
    const float p75 = 0.15f + 0.001f * 31.f;
    struct Row
    {
        OutliersHandlingStrategy strategy;
        std::size_t count;
        float distanceOfSixth;
        std::uint64_t sensorOfSixth;
    };
    const Row rows[] = {{OutliersHandlingStrategy::Remove, 39, 0.156f, 206},
                        {OutliersHandlingStrategy::Correct, 40, p75, 205},
                        {OutliersHandlingStrategy::Keep, 40, 2.f, 205}};
    for (const Row &row : rows) {
        settings.OutsiderDataPointsHandlingStrategyForTof = row.strategy;
        const HandledTofData handled = handleGlobalOutliersIfApplicable(points, entries);
        ASSERT_EQ(handled.points.size(), row.count);
        ASSERT_EQ(handled.sensorIds.size(), row.count);
        EXPECT_NEAR(handled.points[5].distanceToWall, row.distanceOfSixth, 1e-6f);
        EXPECT_EQ(handled.sensorIds[5], row.sensorOfSixth);
        EXPECT_EQ(handled.outlierEntries.has_value(), row.count == points.size());
        if (handled.outlierEntries) {
            EXPECT_EQ(handled.outlierEntries->at(5).status, OutlierStatuses::OuterTrim);
        }
    }
}

TEST_F(TofTest, GeneratorInputChecks)
{
    const std::vector<ToFIndexFileIndexEntry> entries(3);
    for (std::size_t n : {0u, 1u}) {
        const std::vector<RobotLiveDataPoint> points(n, tofSample(0.1f, 0.f, 0.f));
        EXPECT_EQ(errorCodeOf([&] { ToFMeshGenerator(points, entries); }), 3);
    }
    try {
        ToFMeshGenerator(std::vector<RobotLiveDataPoint>(1), entries);
        ADD_FAILURE() << "one point makes a generator";
    } catch (const TorvikError &error) {
        EXPECT_STREQ(error.what(), "Not enough valid measurement points for cylinder generation "
                                   "(need at least 2, recieved: 1)");
    }
    const std::vector<RobotLiveDataPoint> two(2, tofSample(0.1f, 0.f, 0.f));
    ToFMeshGenerator generator(two, entries);
    TestSupport::LogCapture log;
    EXPECT_EQ(errorCodeOf([&] { generator.generateModel(); }), 2);
    EXPECT_TRUE(log.contains("[warning] Not enough vertices to create a single face: 2."));
    settings.ThrowOnError = true;
    EXPECT_EQ(errorCodeOf([&] { generator.getDebugModel(); }), 2);
}

TEST_F(TofTest, PreviewsAreWrittenAndTheirSizeIsCapped)
{
    const TriangulationRectangle shortPipe(NumSequenceStats(0.f, 0.3f), 0.15f);
    EXPECT_DOUBLE_EQ(triangulationPreviewScale(shortPipe, 2000.0), 2000.0);
    const TriangulationRectangle longPipe(NumSequenceStats(0.f, 100.f), 0.15f);
    EXPECT_LE(triangulationPreviewScale(longPipe, 2000.0) * longPipe.width,
              maxTriangulationPreviewSide + 1e-6);
    const TriangulationRectangle flat(NumSequenceStats(1.f, 1.f), 0.f);
    EXPECT_EQ(triangulationPreviewScale(flat, 2000.0), 2000.0);

    settings.SaveTriangulationPreview = true;
    TofTestScan scan = tofTestCylinder(11);
    for (RobotLiveDataPoint &p : scan.points)
        p.traveledDistance *= 10.f;
    generateTofModelInternal(scan.points, SensorIds(scan.points.size()));
    const std::filesystem::path dir = m_dir / "frames" / "tofrun";
    for (const char *name :
         {"tofrun_triangulation_RepeatOnly.png", "tofrun_tessellation_RepeatOnly.png"}) {
        const cv::Mat image = cv::imread((dir / name).string());
        ASSERT_FALSE(image.empty()) << name;
        EXPECT_LE(std::max(image.cols, image.rows), int(maxTriangulationPreviewSide));
        EXPECT_GT(cv::countNonZero(image.reshape(1)), 0) << name;
    }
}

// The two images of a small hand-made subdivision: frame, triangles and labels where
// the pixel mapping puts them, vertex ids only past the four outer vertices, cells only
// within the data's axial range and circumference.
TEST_F(TofTest, PreviewImagesOfASmallSubdivision)
{
    const float radius = 0.05f;
    const float circumference = 6.2831855f * radius;
    const TriangulationRectangle rectangle(NumSequenceStats(0.f, 0.4f), radius);
    CylindricalPointsStruct cylindrical;
    cylindrical.axialRange = NumSequenceStats(0.f, 0.4f);
    cylindrical.meanRadius = radius;
    TofSubdivision subdivision(rectangle);
    for (const float axial : {0.f, 0.2f, 0.4f}) {
        for (const int degrees : {0, 90, 180, 270}) {
            const float angle = float(degrees) * 3.1415927f / 180.f;
            cylindrical.points.push_back({radius, angle, axial});
            subdivision.insertWallPoint({axial, angle * radius});
        }
    }
    // Whole degrees are cut, not rounded.
    const float nearlyFull = 6.2831855f * 359.9f / 360.f;
    cylindrical.points.push_back({radius, nearlyFull, 0.1f});
    subdivision.insertWallPoint({0.1f, nearlyFull * radius});
    // A vertex beyond the circumference, as of the repeated band: no cell is drawn for it.
    const int beyond = subdivision.insertWallPoint({0.2f, 1.25f * circumference});
    const std::uint64_t vertexCount = std::uint64_t(beyond) + 1;
    ASSERT_EQ(vertexCount, 4u + cylindrical.points.size() + 1);

    processingRunName.reset();
    const double scale = 2000.0;
    saveTriangulationPreviews(subdivision, vertexCount, rectangle, cylindrical, "Grid", scale);
    saveTriangulationPreviews(subdivision, 4, rectangle, cylindrical, "Bare", scale);
    const std::filesystem::path dir = m_dir / "frames" / "UNDEFINED";
    const cv::Mat image = cv::imread((dir / "UNDEFINED_triangulation_Grid.png").string());
    const cv::Mat bare = cv::imread((dir / "UNDEFINED_triangulation_Bare.png").string());
    const cv::Mat cells = cv::imread((dir / "UNDEFINED_tessellation_Grid.png").string());
    ASSERT_FALSE(image.empty());
    ASSERT_FALSE(bare.empty());
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(image.cols, std::lrint(rectangle.width * scale));
    EXPECT_EQ(image.rows, std::lrint(rectangle.height * scale));
    EXPECT_EQ(cells.size(), image.size());

    // The wall point (u, v) lands at column (u + a quarter length) and row (v + margin).
    const auto pixel = [&](float u, float v) {
        return cv::Point(int(std::lrint(double(u + 0.1f) * scale)),
                         int(std::lrint(double(v + rectangle.circumferentialMargin) * scale)));
    };
    const cv::Vec3b grey(128, 128, 128);
    const cv::Vec3b black(0, 0, 0);
    const auto at = [](const cv::Mat &m, cv::Point p) {
        return m.at<cv::Vec3b>(p);
    };
    // The vertical frame lines at both ends of the data, top to bottom.
    for (const float u : {0.f, 0.4f})
        for (const int row : {3, image.rows - 4})
            EXPECT_EQ(at(image, {pixel(u, 0.f).x, row}), grey) << u << " " << row;
    // The horizontal lines end where the rectangle ends, a quarter length short of the image.
    for (const float v : {0.f, circumference}) {
        EXPECT_EQ(at(image, pixel(0.65f, v)), grey) << v;
        EXPECT_EQ(at(image, pixel(0.75f, v)), black) << v;
    }
    // A triangle edge halfway between two points one quarter turn apart on the middle ring.
    EXPECT_EQ(at(image, pixel(0.2f, 0.125f * circumference)), cv::Vec3b(255, 255, 255));

    const auto count = [](const cv::Mat &m, const cv::Vec3b &colour) {
        int n = 0;
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.cols; ++c)
                n += m.at<cv::Vec3b>(r, c) == colour;
        return n;
    };
    const cv::Vec3b magenta(255, 0, 255);
    const cv::Vec3b green(40, 180, 60);
    EXPECT_GT(count(image, magenta), 0);
    EXPECT_GT(count(image, green), 0);
    EXPECT_GT(count(bare, magenta), 0);
    EXPECT_EQ(count(bare, green), 0);

    // The position label of the nearly full turn reads 359 degrees.
    cv::Mat expected(image.size(), CV_8UC3, cv::Scalar::all(0));
    cv::putText(expected, "z=0.1000; 359*", pixel(0.1f, nearlyFull * radius) + cv::Point(10, 65),
                cv::FONT_HERSHEY_DUPLEX, double(0.6f), cv::Scalar(128, 128, 128), 1, cv::LINE_8);
    int labelPixels = 0;
    for (int r = 0; r < expected.rows; ++r) {
        for (int c = 0; c < expected.cols; ++c) {
            if (expected.at<cv::Vec3b>(r, c) == black)
                continue;
            ++labelPixels;
            EXPECT_EQ(image.at<cv::Vec3b>(r, c), grey) << r << " " << c;
        }
    }
    EXPECT_GT(labelPixels, 50);

    // No cell reaches left of the data's first position.
    int leftOfData = 0;
    for (int r = 0; r < cells.rows; ++r)
        for (int c = 0; c < pixel(0.f, 0.f).x - 2; ++c)
            leftOfData += cells.at<cv::Vec3b>(r, c) != black;
    EXPECT_EQ(leftOfData, 0);
    // The inner cell of the middle ring is filled; the cell beyond the circumference is not.
    const cv::Point inner = pixel(0.2f, 0.25f * circumference) + cv::Point(12, 12);
    EXPECT_NE(at(cells, inner), black);
    const cv::Point outside = pixel(0.2f, 1.25f * circumference) + cv::Point(12, 12);
    EXPECT_EQ(at(cells, outside), black);
    // The centre disc is a few pixels wide, not the cell.
    EXPECT_EQ(at(cells, pixel(0.2f, 0.25f * circumference)), black);
}

TEST_F(TofTest, AugmentationSwitchesAndAnOmittedSample)
{
    struct Row
    {
        bool augment;
        int iterations;
        int iterationLines;
        bool procedureLogged;
    };
    const Row rows[] = {{false, 1, 0, false}, {true, 0, 0, true}, {true, 2, 2, true}};
    TofTestScan scan = tofTestCylinder(11);
    // A sample without a traveled distance is left out of every triangulation
    // and of the pipe-end planes; its neighbours keep their sensor lines.
    scan.points[5].traveledDistance = NAN;
    std::vector<std::size_t> vertexCounts;
    for (const Row &row : rows) {
        settings.UseMeshDataAugmentation = row.augment;
        settings.NumToFAugmentationIterations = row.iterations;
        TestSupport::LogCapture log;
        ToFMeshGenerator generator(scan.points, scan.entries);
        generator.generateModel();
        const std::string text = log.text();
        int iterationLines = 0;
        for (std::size_t at = text.find("Augmentation iteration: "); at != std::string::npos;
             at = text.find("Augmentation iteration: ", at + 1))
            ++iterationLines;
        EXPECT_EQ(iterationLines, row.iterationLines);
        int checkLines = 0;
        for (std::size_t at = text.find("Checking integrity of draft triangulation...");
             at != std::string::npos;
             at = text.find("Checking integrity of draft triangulation...", at + 1))
            ++checkLines;
        EXPECT_EQ(checkLines, row.iterationLines);
        EXPECT_EQ(text.find("Checking mesh integrity...") != std::string::npos,
                  row.iterationLines > 0);
        EXPECT_EQ(text.find("Starting augmentation procedure...") != std::string::npos,
                  row.procedureLogged);
        EXPECT_EQ(text.find("Augmentation procedure completed.") != std::string::npos,
                  row.procedureLogged);

        const Model3D &model = generator.getDebugModel();
        vertexCounts.push_back(model.mainObject.vertices.size());
        ASSERT_EQ(model.additionalObjects.size(), 4u);
        std::size_t sensorSamples = 0;
        for (const Object3D &line : model.additionalObjects)
            sensorSamples += line.lines.at(0).size();
        EXPECT_EQ(sensorSamples, scan.points.size() - 1);
        for (const Vector3 &v : model.mainObject.vertices)
            EXPECT_TRUE(std::isfinite(v.x) && v.x >= -1e-5f && v.x <= tofTestLength + 1e-5f);
    }
    // No iteration adds nothing; two add points.
    EXPECT_EQ(vertexCounts[0], vertexCounts[1]);
    EXPECT_GT(vertexCounts[2], vertexCounts[1]);
}

namespace {

using TofPlanePoint = std::array<double, 2>;

// Eight sensors 45 degrees apart turning by 0.37 rad a step while the rover drives 1 m in 201
// steps through a pipe of radius 0.15: a dense scan at metre scale, its points a little off the
// wall.
TofTestScan tofDenseScan()
{
    TofTestScan scan;
    for (int s = 0; s < 201; ++s) {
        const float x = float(s) / 200.f;
        for (int sensor = 0; sensor < 8; ++sensor) {
            const float angle =
                    std::fmod(float(s) * 0.37f + float(sensor) * 0.78539819f, 6.2831855f);
            const float radius = 0.15f + 0.002f * std::sin(float(7 * s + 3 * sensor));
            scan.points.push_back(tofSample(radius, angle, x));
            scan.entries.emplace_back(scan.entries.size(), x, angle, radius,
                                      std::uint64_t(10 + sensor));
        }
    }
    return scan;
}

// The non-seam triangles of scipy's Delaunay triangulation of the periodic unrolled wall, as
// sorted point-index triples.
std::set<std::array<std::uint64_t, 3>> scipyInnerTriangles(
        const std::vector<TofPlanePoint> &unrolled, double circumference,
        const std::filesystem::path &dir)
{
    const std::filesystem::path csv = dir / "unrolled.csv";
    {
        std::ofstream out(csv);
        out.precision(9);
        for (const TofPlanePoint &u : unrolled)
            out << u[0] << "," << u[1] << "\n";
    }
    const std::filesystem::path script = dir / "inner_delaunay.py";
    TestSupport::writeFile(script, R"(import sys
import numpy as np
from scipy.spatial import Delaunay
u = np.loadtxt(sys.argv[1], delimiter=",", ndmin=2)
c = float(sys.argv[2])
n = len(u)
tri = Delaunay(np.vstack([u, u + [0, c], u - [0, c]]))
for s in tri.simplices:
    if (s < n).all():
        print(*sorted(s))
)");
    std::set<std::array<std::uint64_t, 3>> triangles;
    std::istringstream lines(tofCommandOutput("/usr/bin/python3 " + script.string() + " "
                                              + csv.string() + " " + std::to_string(circumference)
                                              + " 2>&1"));
    std::array<std::uint64_t, 3> t{};
    while (lines >> t[0] >> t[1] >> t[2])
        triangles.insert(t);
    return triangles;
}

} // namespace

// At metre scale the subdivision used to keep triangles whose circumcircle held another point
// deep inside: the mesh of the unrolled wall must be Delaunay, as scipy's is.
TEST_F(TofTest, DenseMetreScaleMeshIsDelaunay)
{
    const TofTestScan scan = tofDenseScan();
    const SensorIds none(scan.points.size());
    const TofTriangulationResult result = generateTofModelInternal(
            scan.points, none, ToFMeshGenerator::TriangulationMode::RepeatOnly);
    ASSERT_EQ(result.data.points.size(), scan.points.size());

    double meanRadius = 0;
    for (const RobotLiveDataPoint &p : scan.points)
        meanRadius += p.distanceToWall;
    meanRadius /= double(scan.points.size());
    const double circumference = 2 * M_PI * meanRadius;
    // The unrolled wall, each point also one circumference above and below.
    std::vector<TofPlanePoint> unrolled;
    for (const RobotLiveDataPoint &p : scan.points)
        unrolled.push_back({double(p.traveledDistance), double(p.cameraCurrentAngle) * meanRadius});
    std::vector<TofPlanePoint> band;
    for (const double shift : {0.0, circumference, -circumference})
        for (const TofPlanePoint &u : unrolled)
            band.push_back({u[0], u[1] + shift});

    std::set<std::array<std::uint64_t, 3>> inner;
    std::size_t checked = 0;
    for (const TriangularFace &face : result.model.mainObject.faces) {
        const auto &v = face.getVertices();
        std::array<std::uint64_t, 3> ids{v[0].value(), v[1].value(), v[2].value()};
        const TofPlanePoint &a = unrolled[ids[0]];
        const TofPlanePoint &b = unrolled[ids[1]];
        const TofPlanePoint &c = unrolled[ids[2]];
        // A face across the seam joins points from both edges of the unrolled wall.
        if (std::max({a[1], b[1], c[1]}) - std::min({a[1], b[1], c[1]}) > circumference / 2)
            continue;
        std::sort(ids.begin(), ids.end());
        inner.insert(ids);
        const double d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
        ASSERT_NE(d, 0.0);
        const double a2 = a[0] * a[0] + a[1] * a[1];
        const double b2 = b[0] * b[0] + b[1] * b[1];
        const double c2 = c[0] * c[0] + c[1] * c[1];
        const double ux = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / d;
        const double uy = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / d;
        const double radius = std::hypot(a[0] - ux, a[1] - uy);
        for (const TofPlanePoint &p : band) {
            if (std::abs(p[0] - ux) >= radius)
                continue;
            const double depth = 1 - std::hypot(p[0] - ux, p[1] - uy) / radius;
            ASSERT_LT(depth, 1e-4) << "a point lies inside the circumcircle of face "
                                   << face.computeStrHash() << " at " << depth << " of its radius";
        }
        ++checked;
    }
    EXPECT_GT(checked, 2 * scan.points.size() * 9 / 10);

    // The independent witness gives the same inner triangles.
    const std::set<std::array<std::uint64_t, 3>> witness =
            scipyInnerTriangles(unrolled, circumference, m_dir);
    ASSERT_FALSE(witness.empty());
    std::vector<std::array<std::uint64_t, 3>> differing;
    std::set_symmetric_difference(inner.begin(), inner.end(), witness.begin(), witness.end(),
                                  std::back_inserter(differing));
    EXPECT_TRUE(differing.empty())
            << differing.size() << " of " << inner.size() << " inner faces differ from scipy's";
}

// The faces name the triangles' own vertices: the same corners as the subdivision's triangle
// list, without a point search per corner.
TEST_F(TofTest, TriangleVertexIdsMatchTheTriangleList)
{
    const TofTestScan scan = tofTestCylinder(9);
    const NumSequenceStats range(0.f, tofTestLength);
    const TriangulationRectangle rectangle(range, tofTestRadius);
    TofSubdivision subdivision(rectangle);
    const CylindricalPointsStruct cylindrical =
            convertRobotDataPointsToCylindricalPointsStruct(scan.points);
    computeTriangulationData(scan.points, SensorIds(scan.points.size()), cylindrical, subdivision,
                             rectangle, ToFMeshGenerator::TriangulationMode::RepeatOnly);
    std::vector<cv::Vec6f> list;
    subdivision.getTriangleList(list);
    const std::vector<std::array<int, 3>> ids = subdivision.triangleVertexIds();
    ASSERT_EQ(ids.size(), list.size());
    ASSERT_GT(ids.size(), scan.points.size());
    for (std::size_t t = 0; t < ids.size(); ++t) {
        for (int j = 0; j < 3; ++j) {
            const cv::Point2f corner = subdivision.getVertex(ids[t][std::size_t(j)]);
            EXPECT_EQ(corner, cv::Point2f(list[t][2 * j], list[t][2 * j + 1])) << t;
        }
    }
    // The frame keeps the wall's positions: a corner taken back lies on its data point.
    const cv::Point2f wall = subdivision.toWall(subdivision.getVertex(ids[0][0]));
    EXPECT_GE(wall.x, -1e-6f);
    EXPECT_LE(wall.x, tofTestLength + 1e-6f);

    // No pipe to unroll, or one too long for its circumference.
    EXPECT_EQ(errorCodeOf([&] { TofSubdivision(TriangulationRectangle(range, 0.f)); }), 3);
    EXPECT_EQ(errorCodeOf([&] {
                  TofSubdivision(TriangulationRectangle(NumSequenceStats(0.f, 1e9f), 0.15f));
              }),
              3);
}

TEST_F(TofTest, PipeEndPointsJoinTheWorkingPointsOnce)
{
    std::vector<RobotLiveDataPoint> points = {tofSample(0.15f, 1.f, 0.f),
                                              tofSample(0.15f, 2.f, 0.5f)};
    SensorIds ids = {7u, 8u};
    RobotLiveDataPoint framed = tofSample(0.15f, 1.f, 0.f);
    framed.frameNumber = 3;
    RobotLiveDataPoint invalid = tofSample(0.15f, 1.f, 0.f);
    invalid.status = PointValidityStatus::GenericInvalid;
    const std::vector<RobotLiveDataPoint> ends = {
            tofSample(0.15f + 5e-7f, 1.f, 0.f), // within 1e-6 of the first point: left out
            tofSample(0.15f, 2.f - 6.2831855f, 0.5f), // the second point a turn lower: left out
            tofSample(0.15f, 1.f + 3e-6f, 0.f), // another angle: added
            tofSample(0.15f, 1.f + 3e-6f, 0.f), // the end point just added: left out
            framed, // a frame number the first point lacks: added
            invalid}; // another validity: added
    mergePipeEndPoints(points, ids, ends);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FLOAT_EQ(points[2].cameraCurrentAngle, 1.f + 3e-6f);
    EXPECT_EQ(points[3].frameNumber, std::optional<std::uint32_t>(3));
    EXPECT_EQ(points[4].status, PointValidityStatus::GenericInvalid);
    EXPECT_EQ(ids, (SensorIds{7u, 8u, std::nullopt, std::nullopt, std::nullopt}));
}

TEST_F(TofTest, EndPlaneSamplesPastThreeQuarterTurnStayInTheMesh)
{
    // Pipe-end points carry pan angles in [-pi/2, 3pi/2): a sample on an end
    // plane between 3pi/2 and 2pi comes back one turn lower. Without and with
    // augmentation, every sample on either end keeps its place in the faces
    // and no end point lands on top of it.
    for (const bool augment : {false, true}) {
        settings.UseMeshDataAugmentation = augment;
        TofTestScan scan = tofTestCylinder(11);
        // One sample per end plane at 5.5 rad; a raw angle beyond a turn
        // names the same place.
        scan.points[2].cameraCurrentAngle = 5.5f;
        scan.points[scan.points.size() - 1].cameraCurrentAngle = 5.5f + 6.2831855f;
        ToFMeshGenerator generator(scan.points, scan.entries);
        generator.generateModel();
        const Model3D &model = generator.getDebugModel();
        const Object3D &mesh = model.mainObject;
        const TofEdgeUse use = tofEdgeUse(mesh);
        for (const Object3D &line : model.additionalObjects) {
            for (const std::uint64_t objNumber : line.lines.at(0)) {
                EXPECT_EQ(use.usedVertices.count(objNumber - 1), 1u)
                        << "sample without a face at " << mesh.vertices[objNumber - 1].x << ", "
                        << mesh.vertices[objNumber - 1].y << ", " << mesh.vertices[objNumber - 1].z
                        << " (augmentation " << augment << ")";
            }
        }
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            for (std::size_t j = i + 1; j < mesh.vertices.size(); ++j) {
                const Vector3 &a = mesh.vertices[i];
                const Vector3 &b = mesh.vertices[j];
                EXPECT_FALSE(std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f
                             && std::fabs(a.z - b.z) < 1e-5f)
                        << "vertices " << i << " and " << j << " coincide at " << a.x << ", " << a.y
                        << ", " << a.z << " (augmentation " << augment << ")";
            }
        }
    }
}

TEST_F(TofTest, TriangulationDebugObjThatCannotBeWrittenFailsTheRun)
{
    const TofTestScan scan = tofTestCylinder(11);
    ToFMeshGenerator generator(scan.points, scan.entries);
    // A first run without augmentation: the failing run's mesh would have more vertices.
    settings.UseMeshDataAugmentation = false;
    generator.generateModel();
    const std::size_t vertices = generator.getDebugModel().mainObject.vertices.size();
    ASSERT_GT(vertices, 0u);
    settings.UseMeshDataAugmentation = true;
    settings.NumToFAugmentationIterations = 2;
    settings.SaveTofTriangulationObjMesh = true;
    TestSupport::LogCapture log;
    int code = -1;
    {
        const TestSupport::FileSizeLimit limit(16);
        code = errorCodeOf([&] { generator.generateModel(); });
    }
    EXPECT_EQ(code, 12);
    EXPECT_FALSE(log.contains("Saved initial triangulation's mesh"));
    // The model of the run before stays.
    EXPECT_EQ(generator.getDebugModel().mainObject.vertices.size(), vertices);
    // Nothing cut short is left under the file's name.
    const std::filesystem::path dir = m_dir / "frames" / "tofrun";
    if (std::filesystem::exists(dir)) {
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("tofrun_triangulation"),
                      std::string::npos)
                    << entry.path();
    }
}

namespace {

// Rounded to 1e-4 so that vertices compare as a set.
using TofVertexKey = std::tuple<std::uint64_t, long, long, bool>;

std::multiset<TofVertexKey> tofVertexKeys(const TriangulationData &data)
{
    std::multiset<TofVertexKey> keys;
    for (const auto &[id, v] : data.vertices)
        keys.insert({v.pointIndex, std::lrint(v.x * 1e4f), std::lrint(v.y * 1e4f), v.isPrimary});
    return keys;
}

TofVertexKey tofKey(std::uint64_t point, double x, double y, bool primary)
{
    return {point, std::lrint(x * 1e4), std::lrint(y * 1e4), primary};
}

} // namespace

TEST_F(TofTest, InsertionsPlaceRepeatsAndMirrors)
{
    // Radius 1: the arc length is the angle. Angles below π repeat one turn
    // up, the others one turn down; inner points mirror about the nearer end.
    const std::vector<RobotLiveDataPoint> points = {
            tofSample(1.f, 1.f, 0.f), tofSample(1.f, 4.f, 0.25f), tofSample(1.f, 2.f, 0.75f),
            tofSample(1.f, 5.f, 1.f)};
    const SensorIds ids = {1u, 2u, 3u, 4u};
    const CylindricalPointsStruct cylindrical =
            convertRobotDataPointsToCylindricalPointsStruct(points);
    const TriangulationRectangle rectangle(cylindrical.axialRange, cylindrical.meanRadius);
    EXPECT_FLOAT_EQ(rectangle.x, -0.75f);
    EXPECT_FLOAT_EQ(rectangle.y, -0.75f * 6.2831855f);
    EXPECT_FLOAT_EQ(rectangle.width, 2.5f);
    EXPECT_FLOAT_EQ(rectangle.height, 2.5f * 6.2831855f);

    const double turn = 6.2831855;
    using Mode = ToFMeshGenerator::TriangulationMode;
    const std::multiset<TofVertexKey> primaries = {tofKey(0, 0, 1, true), tofKey(1, 0.25, 4, true),
                                                   tofKey(2, 0.75, 2, true), tofKey(3, 1, 5, true)};
    std::multiset<TofVertexKey> repeated = primaries;
    for (const TofVertexKey &key :
         {tofKey(0, 0, 1 + turn, false), tofKey(1, 0.25, 4 - turn, false),
          tofKey(2, 0.75, 2 + turn, false), tofKey(3, 1, 5 - turn, false)})
        repeated.insert(key);
    // With mirrors the data points are listed with each mirror after its point.
    const std::multiset<TofVertexKey> mirrored = {
            tofKey(0, 0, 1, true),      tofKey(0, 0, 1 + turn, false),
            tofKey(1, 0.25, 4, true),   tofKey(1, 0.25, 4 - turn, false),
            tofKey(2, -0.25, 4, false), tofKey(2, -0.25, 4 - turn, false),
            tofKey(3, 0.75, 2, true),   tofKey(3, 0.75, 2 + turn, false),
            tofKey(4, 1.25, 2, false),  tofKey(4, 1.25, 2 + turn, false),
            tofKey(5, 1, 5, true),      tofKey(5, 1, 5 - turn, false)};
    const struct
    {
        Mode mode;
        std::multiset<TofVertexKey> vertices;
        std::size_t points;
    } rows[] = {{Mode::Raw, primaries, 4},
                {Mode::RepeatOnly, repeated, 4},
                {Mode::RepeatAndMirror, mirrored, 6}};
    for (const auto &row : rows) {
        TofSubdivision subdivision(rectangle);
        const TriangulationData data = computeTriangulationData(points, ids, cylindrical,
                                                                subdivision, rectangle, row.mode);
        EXPECT_EQ(tofVertexKeys(data), row.vertices) << int(row.mode);
        ASSERT_EQ(data.points.size(), row.points);
        ASSERT_EQ(data.sensorIds.size(), row.points);
        if (row.mode != Mode::RepeatAndMirror)
            continue;
        EXPECT_EQ(data.sensorIds, (SensorIds{1u, 2u, std::nullopt, 3u, std::nullopt, 4u}));
        // A mirror point keeps the distance and pan angle of its point.
        const RobotLiveDataPoint &mirror = data.points[2];
        EXPECT_EQ(mirror, RobotLiveDataPoint({1.f, 1.f, 1.f}, 1.f, 4.f, -0.25f, std::nullopt,
                                             PointValidityStatus::Valid));
        EXPECT_FLOAT_EQ(data.points[4].traveledDistance, 1.25f);
    }

    // All at one place along the pipe: the rectangle has no width, every
    // position is clamped to one x and nothing is triangulated.
    const std::vector<RobotLiveDataPoint> ring = {
            tofSample(1.f, 0.5f, 0.5f), tofSample(1.f, 2.5f, 0.5f), tofSample(1.f, 4.5f, 0.5f)};
    const TofTriangulationResult flat =
            generateTofModelInternal(ring, SensorIds(ring.size()), Mode::RepeatOnly);
    EXPECT_TRUE(flat.model.mainObject.faces.empty());
    for (const auto &[id, v] : flat.data.vertices)
        EXPECT_FLOAT_EQ(v.x, 0.5f - 0.00001f);
}

namespace {

// A draft mesh of the given faces over the points its triangulation kept.
TofTriangulationResult tofHandDraft(const std::vector<RobotLiveDataPoint> &kept,
                                    std::vector<TriangularFace> faces)
{
    TofTriangulationResult draft;
    draft.data.points = kept;
    draft.data.sensorIds.resize(kept.size());
    draft.model.mainObject = Object3D(convertRobotDataPointsToVertices(kept), {}, std::move(faces),
                                      ObjectSource::TimeOfFlight);
    return draft;
}

// The distance of the point added at (x, θ), NaN when none was.
float tofAddedDistanceAt(const AugmentedTofData &augmented, std::size_t original, float x,
                         float theta)
{
    for (std::size_t i = original; i < augmented.points.size(); ++i) {
        const RobotLiveDataPoint &p = augmented.points[i];
        if (std::fabs(p.traveledDistance - x) < 1e-6f
            && std::fabs(p.cameraCurrentAngle - theta) < 1e-6f)
            return p.distanceToWall;
    }
    return NAN;
}

} // namespace

TEST_F(TofTest, AugmentationNearThePipeEndsUsesOnlyTheEdge)
{
    // The edge P-Q has its midpoint at x = 0.05, angle 0.1; the vertex N
    // opposite it lies far from the wall. F only marks the far pipe end.
    const RobotLiveDataPoint p = tofSample(0.1f, 0.f, 0.f);
    const RobotLiveDataPoint q = tofSample(0.1f, 0.2f, 0.1f);
    const RobotLiveDataPoint n = tofSample(0.5f, 0.5f, 0.05f);
    const RobotLiveDataPoint f = tofSample(0.1f, 3.f, 1.f);
    const RobotLiveDataPoint lost = tofSample(0.1f, 1.f, NAN);
    const struct
    {
        std::vector<RobotLiveDataPoint> points;
        std::vector<RobotLiveDataPoint> kept;
        TriangularFace face;
    } orders[] = {{{p, q, n, f}, {p, q, n, f}, TriangularFace{0, 1, 2}}, // P is the first point
                  {{f, q, n, p}, {f, q, n, p}, TriangularFace{3, 1, 2}}, // P is the last point
                  // The first point has no traveled distance: the triangulation left it
                  // out, and P is the first point it kept.
                  {{lost, p, q, n, f}, {p, q, n, f}, TriangularFace{0, 1, 2}}};
    for (const auto &order : orders) {
        const SensorIds none(order.points.size());
        const TofTriangulationResult draft = tofHandDraft(order.kept, {order.face});
        // Exactly the margin away from the end: the opposite vertex counts.
        settings.TofAugmentationPipeEndsMarginInMeters = 0.05f;
        const std::size_t count = order.points.size();
        const AugmentedTofData away = augmentData(order.points, none, draft);
        EXPECT_GT(tofAddedDistanceAt(away, count, 0.05f, 0.1f), 0.2f) << count;
        // Within the margin: only the endpoints, whose mean is 0.1.
        settings.TofAugmentationPipeEndsMarginInMeters = 0.06f;
        const AugmentedTofData near = augmentData(order.points, none, draft);
        EXPECT_FLOAT_EQ(tofAddedDistanceAt(near, count, 0.05f, 0.1f), 0.1f) << count;
    }
}

TEST_F(TofTest, AugmentationKeepsPointsStrictlyApart)
{
    // Edges in order 0-1 (midpoint 0.5), 0-2 (0.125), 1-2 (0.625); R lies
    // 0.25 from the first midpoint.
    const std::vector<RobotLiveDataPoint> points = {
            tofSample(1.f, 0.f, 0.f), tofSample(1.f, 0.f, 1.f), tofSample(1.f, 0.f, 0.25f)};
    const SensorIds none(points.size());
    const TofTriangulationResult draft = tofHandDraft(points, {TriangularFace{0, 1, 2}});
    const struct
    {
        float limit;
        float addedAt;
    } rows[] = {// Exactly the limit away is not within it; the point added there
                // then keeps 1-2's midpoint out.
                {0.25f, 0.5f},
                // Just beyond: R keeps 0-1's midpoint out and 1-2's gets the point.
                {std::nextafter(0.25f, 1.f), 0.625f}};
    for (const auto &row : rows) {
        settings.TofAugmentationMinimalCylindricalDistanceBetweenPoints = row.limit;
        const AugmentedTofData augmented = augmentData(points, none, draft);
        ASSERT_EQ(augmented.points.size(), 4u) << row.limit;
        EXPECT_FLOAT_EQ(augmented.points[3].traveledDistance, row.addedAt);
        EXPECT_FALSE(augmented.sensorIds[3].has_value());
    }
}

// The mesh's vertices are the helix conversion of the points; a point without
// a position is reported as the helix road reports it.
TEST_F(TofTest, VerticesAreTheHelixConversionOfThePoints)
{
    const std::vector<RobotLiveDataPoint> points = {
            tofSample(0.2f, 0.f, 1.f), tofSample(0.2f, 1.5707964f, 2.f), tofSample(0.2f, 0.5f, NAN),
            tofSample(0.2f, INFINITY, 3.f)};
    TestSupport::LogCapture log;
    const std::vector<Vector3> vertices = convertRobotDataPointsToVertices(points);
    ASSERT_EQ(vertices.size(), points.size());
    EXPECT_FLOAT_EQ(vertices[0].x, 1.f);
    EXPECT_NEAR(vertices[0].y, 0.f, 1e-6f);
    EXPECT_NEAR(vertices[0].z, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(vertices[1].x, 2.f);
    EXPECT_NEAR(vertices[1].y, -0.2f, 1e-6f);
    EXPECT_NEAR(vertices[1].z, 0.f, 1e-6f);
    EXPECT_TRUE(std::isnan(vertices[2].x));
    EXPECT_FALSE(log.contains("Data point #0 "));
    EXPECT_FALSE(log.contains("Data point #1 "));
    EXPECT_TRUE(log.contains("Data point #2 (frame ID: ?) has NaN or infinite coordinate(s)"))
            << log.text();
    EXPECT_TRUE(log.contains("Data point #3 (frame ID: ?) has NaN or infinite coordinate(s)"))
            << log.text();
}

// On a pipe whose circumference is small against the spacing of the rows,
// triangles join a point with its own copy across the seam: such a face is
// reported and left out, and the run goes on.
TEST_F(TofTest, FaceOnAPointAndItsOwnCopyIsLeftOut)
{
    std::vector<RobotLiveDataPoint> points;
    for (int row = 0; row < 5; ++row)
        points.push_back(tofSample(0.002f, 0.5f + 0.3f * float(row), 0.1f * float(row)));
    const SensorIds none(points.size());
    TestSupport::LogCapture log;
    const TofTriangulationResult result = generateTofModelInternal(points, none);
    const auto &rejected = ErrorsRegistry::getInstance().faceAddErrors;
    ASSERT_FALSE(rejected.empty());
    std::size_t errorLines = 0;
    for (const std::array<std::uint64_t, 3> &face : rejected) {
        EXPECT_TRUE(face[0] == face[1] || face[1] == face[2] || face[0] == face[2])
                << face[0] << "-" << face[1] << "-" << face[2];
        const std::string line = "Error trying to add a face #" + std::to_string(face[0]) + "-#"
                                 + std::to_string(face[1]) + "-#" + std::to_string(face[2]) + " : ";
        errorLines += log.contains(line);
    }
    EXPECT_EQ(errorLines, rejected.size()) << log.text();
    EXPECT_TRUE(log.contains("[FB] The face will NOT be added.")) << log.text();
    for (const TriangularFace &face : result.model.mainObject.faces) {
        const auto &v = face.getVertices();
        EXPECT_TRUE(v[0] != v[1] && v[1] != v[2] && v[0] != v[2]) << face.computeStrHash();
    }

    settings.ThrowOnError = true;
    EXPECT_EQ(errorCodeOf([&] { generateTofModelInternal(points, none); }), 3);
}

// A triangle corner that no vertex record stands for ends the look-up with the
// map's own error, which the pipeline stage logs as the failure's text.
TEST_F(TofTest, TriangleCornerWithoutVertexRecord)
{
    const TofTestScan scan = tofTestCylinder(5);
    const TriangulationRectangle rectangle(NumSequenceStats(0.f, tofTestLength), tofTestRadius);
    TofSubdivision subdivision(rectangle);
    TriangulationData data = computeTriangulationData(
            scan.points, SensorIds(scan.points.size()),
            convertRobotDataPointsToCylindricalPointsStruct(scan.points), subdivision, rectangle,
            ToFMeshGenerator::TriangulationMode::RepeatOnly);
    EXPECT_FALSE(getMeshFacesFromTriangulation(subdivision, data).empty());
    data.vertices.erase(subdivision.triangleVertexIds().at(0)[1]);
    try {
        getMeshFacesFromTriangulation(subdivision, data);
        ADD_FAILURE() << "no error for a corner without a vertex record";
    } catch (const std::out_of_range &error) {
        EXPECT_STREQ(error.what(), "map::at");
    }
}
