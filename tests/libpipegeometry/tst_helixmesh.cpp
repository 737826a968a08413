#include "TestSupport.h"

#include "libpipegeometry/FileIO/WavefrontObjOutputFileGenerator.h"
#include "libpipegeometry/GeometryProcessing/ConvertedDataPoint.h"
#include "libpipegeometry/GeometryProcessing/GeometryProcessor.h"
#include "libpipegeometry/GeometryProcessing/HelixMeshGenerator.h"
#include "libpipegeometry/TorvikPipelineHelpers.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <set>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;
using TestSupport::LogCapture;

namespace {

constexpr float twoPi = 6.2831855f;

struct HelixCylinder
{
    float radius = 0.15f;
    int pointsPerRevolution = 100;
    int revolutions = 20;
    bool clockwise = true;
    float pitch = 0.02f;
    float centreY = 0.f;
    float centreZ = 0.f;
};

// A helix on a cylinder around (centreY, centreZ) seen from the x axis, one
// point every 1/pointsPerRevolution of a turn, starting at angle 0.
ConvertedDataSeries makeHelixCylinder(const HelixCylinder &c)
{
    ConvertedDataSeries series;
    series.twistDirection =
            c.clockwise ? HelixTwistDirection::Clockwise : HelixTwistDirection::CounterClockwise;
    series.movementDirection = RoverMovementDirection::forward;
    const int count = c.pointsPerRevolution * c.revolutions + 1;
    for (int i = 0; i < count; ++i) {
        const float turns = float(i) / float(c.pointsPerRevolution);
        const float angle = (c.clockwise ? 1.f : -1.f) * turns * twoPi;
        series.points.emplace_back(Vector3{turns * c.pitch, c.centreY - std::sin(angle) * c.radius,
                                           c.centreZ + std::cos(angle) * c.radius},
                                   angle, PointValidityStatus::Valid, OutlierStatuses::None,
                                   std::uint32_t(i));
    }
    return series;
}

nlohmann::json objStats(const std::filesystem::path &obj)
{
    const std::string output = TestSupport::commandOutput(
            "/usr/bin/python3 " CORVANE_TEST_SOURCE_DIR "/objstats.py " + obj.string());
    return nlohmann::json::parse(output, nullptr, false);
}

ConvertedDataPoint planePoint(float angle, float radius,
                              PointValidityStatus status = PointValidityStatus::Valid)
{
    return {0.f,   -std::sin(angle) * radius, std::cos(angle) * radius,
            angle, OutlierStatuses::None,     status};
}

} // namespace

namespace Tavrin::Torvik::PipeGeometry {
struct HelixMeshGeneratorProbe
{
    static void addFace(HelixMeshGenerator &generator, std::size_t a, std::size_t b, std::size_t c)
    {
        generator.addFace(a, b, c);
    }
    static void fillStripStep(HelixMeshGenerator &generator, std::size_t lf, std::size_t lc,
                              std::size_t rc)
    {
        generator.fillStripStep(lf, lc, rc);
    }
};
} // namespace Tavrin::Torvik::PipeGeometry

class HelixMeshTest : public TestSupport::WorkDirTest
{ };

// The whole mesh as an outside reader sees it: a tube closed between two flat
// rings, each inner edge between exactly two faces wound the same way.
TEST_F(HelixMeshTest, CylinderMeshIsAClosedTube)
{
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        HelixCylinder cylinder;
        cylinder.clockwise = clockwise;
        const ConvertedDataSeries series = makeHelixCylinder(cylinder);
        HelixMeshGenerator generator(series.points);
        generator.generateModel();
        EXPECT_EQ(generator.getTwistDirection(), series.twistDirection);
        EXPECT_NEAR(generator.getNumberOfRevolutions(), 20.0, 1e-4);
        // The first revolution after the first point, the last one before the last point.
        EXPECT_EQ(generator.getNumberOfStartPlaneVertices(), 99u);
        EXPECT_EQ(generator.getNumberOfStopPlaneVertices(), 99u);
        const Mesh::Model3D model = generator.getModel();

        const std::string stem = clockwise ? "cw" : "ccw";
        Output::WavefrontObjOutputFileGenerator writer(Path("."), model, "Pipe", stem, false);
        ASSERT_TRUE(writer.writeToFile());
        const nlohmann::json stats = objStats(m_dir / (stem + ".obj"));
        ASSERT_TRUE(stats.is_object()) << "objstats.py failed";
        const std::size_t vertices = series.points.size() + 99 + 99;
        EXPECT_EQ(stats["vertices"], vertices);
        EXPECT_EQ(stats["badFaces"], 0);
        EXPECT_EQ(stats["unusedVertices"], 0);
        EXPECT_NEAR(stats["radiusMin"].get<double>(), 0.15, 0.15 * 1e-4);
        EXPECT_NEAR(stats["radiusMax"].get<double>(), 0.15, 0.15 * 1e-4);
        EXPECT_EQ(stats["edgesSharedMore"], 0);
        EXPECT_EQ(stats["directedEdgesRepeated"], 0);
        // Both rings: the plane's 99 points and the helix end they meet.
        EXPECT_EQ(stats["edgesShared1"], 200);
        EXPECT_EQ(stats["boundaryEdgesOnEndPlanes"], 200);
        EXPECT_EQ(stats["startPlaneVertices"], 100);
        EXPECT_EQ(stats["stopPlaneVertices"], 100);
        EXPECT_GT(stats["smallestFaceArea"].get<double>(), 0.0);
        // The wall of a 100-sided prism as long as the scan.
        const double length = stats["xMax"].get<double>() - stats["xMin"].get<double>();
        EXPECT_NEAR(length, 20 * cylinder.pitch, 1e-5);
        const double wall = 100 * 2 * 0.15 * std::sin(M_PI / 100) * length;
        EXPECT_NEAR(stats["totalArea"].get<double>(), wall, wall * 1e-3);
    }
}

TEST_F(HelixMeshTest, ModelVerticesAndNeighbours)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 3;
    cylinder.pointsPerRevolution = 24;
    const ConvertedDataSeries series = makeHelixCylinder(cylinder);
    HelixMeshGenerator generator(series.points);
    generator.generateModel();
    const Mesh::Model3D &model = generator.getDebugModel();
    const Mesh::Object3D &mesh = model.mainObject;
    const std::vector<ConvertedDataPoint> &full = generator.getFullHelixData();
    ASSERT_EQ(mesh.vertices.size(), full.size());
    EXPECT_EQ(mesh.name, "mesh");
    EXPECT_EQ(mesh.source, Mesh::ObjectSource::HelixScan);
    EXPECT_TRUE(mesh.lines.empty());
    EXPECT_TRUE(model.additionalObjects.empty());
    EXPECT_EQ(mesh.faces, generator.getFaces());
    std::vector<std::set<Mesh::VertexIndex>> expected(full.size());
    for (const Mesh::TriangularFace &face : mesh.faces) {
        for (const Mesh::VertexIndex &v : face.getVertices())
            for (const Mesh::VertexIndex &w : face.getVertices())
                if (v != w)
                    expected[v.value()].insert(w);
    }
    ASSERT_EQ(mesh.auxiliaryData.size(), full.size());
    const std::size_t s = generator.getNumberOfStartPlaneVertices();
    for (std::size_t i = 0; i < full.size(); ++i) {
        const Mesh::MeshVertexAuxiliaryDataEntry &entry = mesh.auxiliaryData[i];
        EXPECT_EQ(entry.vertexIndex.value(), i);
        EXPECT_EQ(entry.position, full[i].position);
        EXPECT_EQ(entry.neighbors, expected[i]) << "vertex " << i;
        // Only input points carry frames.
        const bool input = i >= s && i < s + series.points.size();
        EXPECT_EQ(entry.frameId.has_value(), input) << i;
    }
    // The first face joins the first plane point to the first two input points.
    const std::vector<Mesh::VertexIndex> first = mesh.faces.front().getVertices();
    EXPECT_EQ(first, (std::vector<Mesh::VertexIndex>{0, s + 1, s}));
}

// A model asked for before it was built is built then, once; under ThrowOnError the
// request stops with code 2 and builds nothing.
TEST_F(HelixMeshTest, ModelAskedForBeforeGenerationIsGeneratedOnce)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 3;
    cylinder.pointsPerRevolution = 24;
    const ConvertedDataSeries series = makeHelixCylinder(cylinder);
    HelixMeshGenerator generator(series.points);

    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { generator.getDebugModel(); }), 2);
    EXPECT_EQ(generator.getFacesCount(), 0u);
    settings.ThrowOnError = false;

    LogCapture log;
    const Mesh::Model3D model = generator.getModel();
    const std::string text = log.text();
    const std::size_t notYet = text.find("[warning] The model was not yet generated.");
    const std::size_t forcing = text.find("[warning] [FB] Forcing model generation...");
    const std::size_t checking = text.find("[info] Checking if the input is correct...");
    const std::size_t correct = text.find("[info] Input is correct.");
    const std::size_t building = text.find("Generating pipe's mesh from helix data...");
    ASSERT_NE(building, std::string::npos) << text;
    EXPECT_LT(notYet, forcing) << text;
    EXPECT_LT(forcing, checking) << text;
    EXPECT_LT(checking, correct) << text;
    EXPECT_LT(correct, building) << text;
    const std::size_t faces = generator.getFacesCount();
    EXPECT_GT(faces, 2 * series.points.size());
    EXPECT_EQ(model.mainObject.vertices.size(), generator.getFullHelixData().size());
    EXPECT_EQ(model.mainObject.faces.size(), faces);
    EXPECT_TRUE(model.additionalObjects.empty());

    // Later requests read the stored model: no second set of faces.
    log.clear();
    EXPECT_EQ(generator.getModel().mainObject.faces.size(), faces);
    EXPECT_EQ(generator.getDebugModel().mainObject.faces.size(), faces);
    EXPECT_EQ(generator.getFacesCount(), faces);
    EXPECT_FALSE(log.contains("not yet generated")) << log.text();
}

TEST_F(HelixMeshTest, InputFaults)
{
    const std::vector<ConvertedDataPoint> none;
    for (const bool throwOnError : {false, true}) {
        settings.ThrowOnError = throwOnError;
        EXPECT_EQ(TestSupport::errorCodeOf([&] { HelixMeshGenerator g(none); }), 3);
    }
    settings.ThrowOnError = false;
    HelixCylinder cylinder;
    cylinder.revolutions = 1;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    series.points.pop_back();
    EXPECT_EQ(TestSupport::errorCodeOf([&] { HelixMeshGenerator g(series.points); }), 8);

    // From 0 to -4 pi: two counter-clockwise revolutions.
    cylinder.revolutions = 2;
    cylinder.clockwise = false;
    series = makeHelixCylinder(cylinder);
    const HelixMeshGenerator counterClockwise(series.points);
    EXPECT_EQ(counterClockwise.getTwistDirection(), HelixTwistDirection::CounterClockwise);
    EXPECT_EQ(fmt::format("{:.2f}", counterClockwise.getNumberOfRevolutions()), "2.00");

    // Ending at angle 0 counts as counter-clockwise.
    for (ConvertedDataPoint &p : series.points)
        p.angle += 2 * twoPi;
    const HelixMeshGenerator endingAtZero(series.points);
    EXPECT_EQ(endingAtZero.getTwistDirection(), HelixTwistDirection::CounterClockwise);
}

// A last angle that is not a number: counter-clockwise, and the revolution check passes.
TEST_F(HelixMeshTest, NotANumberLastAngle)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 3;
    cylinder.pointsPerRevolution = 24;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    series.points.back().angle = NAN;
    HelixMeshGenerator generator(series.points);
    EXPECT_EQ(generator.getTwistDirection(), HelixTwistDirection::CounterClockwise);
    EXPECT_TRUE(std::isnan(generator.getNumberOfRevolutions()));
    generator.generateModel();
    EXPECT_EQ(generator.getDebugModel().mainObject.vertices.size(),
              generator.getFullHelixData().size());
}

// Invalid points stay vertices but never become partners one revolution on.
TEST_F(HelixMeshTest, InvalidPointsAreVerticesButNoPartners)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 4;
    cylinder.pointsPerRevolution = 36;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    for (const std::size_t i : {40u, 41u, 90u})
        series.points[i].status = PointValidityStatus::NoLaserSpotsDetected;
    settings.ThrowOnError = true;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { HelixMeshGenerator g(series.points); }), 3);
    settings.ThrowOnError = false;
    LogCapture log;
    HelixMeshGenerator generator(series.points);
    generator.generateModel();
    EXPECT_TRUE(log.contains("The input data for face generator contains invalid points."));
    EXPECT_TRUE(ErrorsRegistry::getInstance().invalidFaceGeneratorInput.value_or(false));
    const std::size_t s = generator.getNumberOfStartPlaneVertices();
    EXPECT_EQ(generator.getFullHelixData().size(),
              s + series.points.size() + generator.getNumberOfStopPlaneVertices());
    EXPECT_GT(generator.getFacesCount(), 2 * series.points.size());
    // The invalid points are still stitched in: no edge lies between more than two faces.
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> edges;
    for (const Mesh::TriangularFace &face : generator.getFaces()) {
        const std::vector<Mesh::VertexIndex> &v = face.getVertices();
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint64_t a = v[k].value();
            const std::uint64_t b = v[(k + 1) % 3].value();
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    }
    for (const auto &[edge, count] : edges)
        EXPECT_LE(count, 2) << edge.first << "-" << edge.second;
    for (const std::size_t i : {40u, 41u, 90u})
        EXPECT_TRUE(edges.count({s + i, s + i + 1})) << i;
}

// Without a valid point there is no revolution to stitch: a warning, no face, no stop.
TEST_F(HelixMeshTest, NoValidPointGivesNoFaces)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 3;
    cylinder.pointsPerRevolution = 24;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    for (ConvertedDataPoint &point : series.points)
        point.status = PointValidityStatus::NoLaserSpotsDetected;
    settings.ThrowOnError = false;
    LogCapture log;
    HelixMeshGenerator generator(series.points);
    EXPECT_EQ(generator.getNumberOfStartPlaneVertices(), 0u);
    EXPECT_EQ(generator.getNumberOfStopPlaneVertices(), 0u);
    generator.generateModel();
    EXPECT_TRUE(log.contains("[warning] Cannot emulate pipe 'stop' plane. (Does the helix "
                             "contain at least one full revolution?)"))
            << log.text();
    EXPECT_TRUE(log.contains("[warning] Not enough helix turns to generate helix side surface."))
            << log.text();
    EXPECT_EQ(generator.getFacesCount(), 0u);
    EXPECT_TRUE(ErrorsRegistry::getInstance().faceAddErrors.empty());
    EXPECT_EQ(generator.getDebugModel().mainObject.vertices.size(), series.points.size());
}

// With an empty start plane the first face would repeat vertex 0: it is refused and recorded,
// the run goes on without it, and under ThrowOnError it stops the run with code 3.
TEST_F(HelixMeshTest, FirstFaceWithoutStartPlaneIsRefused)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 3;
    cylinder.pointsPerRevolution = 24;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    // Only the first point of the first revolution is valid: the start plane has no point.
    for (int i = 1; i < cylinder.pointsPerRevolution; ++i)
        series.points[std::size_t(i)].status = PointValidityStatus::NoLaserSpotsDetected;
    for (const bool throwOnError : {false, true}) {
        SCOPED_TRACE(throwOnError ? "ThrowOnError" : "fall back");
        ErrorsRegistry::getInstance().faceAddErrors.clear();
        settings.ThrowOnError = false;
        HelixMeshGenerator generator(series.points);
        ASSERT_EQ(generator.getNumberOfStartPlaneVertices(), 0u);
        settings.ThrowOnError = throwOnError;
        LogCapture log;
        if (throwOnError) {
            EXPECT_EQ(TestSupport::errorCodeOf([&] { generator.generateModel(); }), 3);
        } else {
            generator.generateModel();
            EXPECT_TRUE(log.contains("[FB] The face will NOT be added.")) << log.text();
            EXPECT_GT(generator.getFacesCount(), series.points.size());
            for (const Mesh::TriangularFace &face : generator.getFaces()) {
                const std::vector<Mesh::VertexIndex> &v = face.getVertices();
                EXPECT_NE(v[0], v[1]);
                EXPECT_NE(v[1], v[2]);
                EXPECT_NE(v[0], v[2]);
            }
        }
        EXPECT_TRUE(log.contains("Error trying to add a face #0-#1-#0 : Triangular face must "
                                 "have unique vertices"))
                << log.text();
        ASSERT_EQ(ErrorsRegistry::getInstance().faceAddErrors.size(), 1u);
        EXPECT_EQ(ErrorsRegistry::getInstance().faceAddErrors[0],
                  (std::array<std::uint64_t, 3>{0, 1, 0}));
    }
    settings.ThrowOnError = false;
}

// A face naming a vertex past the data is refused and recorded; code 3 under ThrowOnError.
TEST_F(HelixMeshTest, FacePastTheVerticesIsRefused)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 2;
    cylinder.pointsPerRevolution = 12;
    const ConvertedDataSeries series = makeHelixCylinder(cylinder);
    settings.ThrowOnError = false;
    HelixMeshGenerator generator(series.points);
    const std::size_t n = generator.getFullHelixData().size();
    LogCapture log;
    HelixMeshGeneratorProbe::addFace(generator, 0, 1, n);
    EXPECT_TRUE(log.contains(fmt::format("At least one of face's vertex indexes (i.e.: 0, 1, {}) "
                                         "exceeds the number of vertices ({}).",
                                         n, n)))
            << log.text();
    EXPECT_TRUE(log.contains("[FB] Skipping this face."));
    EXPECT_EQ(generator.getFacesCount(), 0u);
    ASSERT_EQ(ErrorsRegistry::getInstance().faceAddErrors.size(), 1u);
    EXPECT_EQ(ErrorsRegistry::getInstance().faceAddErrors[0],
              (std::array<std::uint64_t, 3>{0, 1, n}));
    HelixMeshGeneratorProbe::addFace(generator, 0, 1, n - 1);
    EXPECT_EQ(generator.getFacesCount(), 1u);
    settings.ThrowOnError = true;
    EXPECT_EQ(
            TestSupport::errorCodeOf([&] { HelixMeshGeneratorProbe::addFace(generator, n, 0, 1); }),
            3);
    EXPECT_EQ(generator.getFacesCount(), 1u);
    settings.ThrowOnError = false;
}

// One strip step between the edge lf-rf (90 and 180 degrees) and the later
// revolution from lc (450) to rc (540): the points before the edge's middle
// (495) fan around lf, those after it around rf, and the quadrilateral left
// over is split along its shorter diagonal. Faces are compared with their
// winding.
TEST_F(HelixMeshTest, StripStepFansAndSplit)
{
    struct Case
    {
        const char *name;
        std::vector<float> between; // later-revolution angles between lc and rc, degrees
        std::vector<std::array<std::size_t, 3>> faces; // offsets from the first input point
        bool squareQuad = false;
    };
    // Input offsets: 0..4 = 0, 90, 180, 270, 360; 5 = lc (450); then `between`; then rc.
    const Case cases[] = {
            {"monotonic",
             {460, 480, 515, 530},
             {{1, 6, 5}, {1, 7, 6}, {2, 10, 9}, {2, 9, 8}, {1, 2, 7}, {2, 8, 7}}},
            // A point before the middle that comes after one past it joins lf's fan from R - 1.
            {"not monotonic", {530, 470}, {{1, 7, 5}, {2, 7, 6}, {1, 2, 5}, {2, 6, 5}}},
            // rc = lc + 1 with equal diagonals: (lf, rc, lc) and (lf, rf, rc).
            {"equal diagonals", {}, {{1, 6, 5}, {1, 2, 6}}, true},
    };
    settings.AdjustHelixEnds = false;
    for (const bool clockwise : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (clockwise ? " clockwise" : " counter-clockwise"));
            std::vector<float> degrees{0, 90, 180, 270, 360, 450};
            degrees.insert(degrees.end(), c.between.begin(), c.between.end());
            for (const float d : {540.f, 630.f, 720.f})
                degrees.push_back(d);
            std::vector<ConvertedDataPoint> points;
            for (const float d : degrees) {
                const float angle = (clockwise ? 1.f : -1.f) * d / 360.f * twoPi;
                points.emplace_back(Vector3{d / 360.f, -std::sin(angle), std::cos(angle)}, angle,
                                    PointValidityStatus::Valid);
            }
            if (c.squareQuad) {
                // lf, rf, lc, rc: opposite corners of a box, both diagonals sqrt(3) long.
                points[1].position = {0, 0, 1};
                points[2].position = {0, 1, 0};
                points[5].position = {1, 0, 1};
                points[6].position = {1, 1, 0};
            }
            HelixMeshGenerator generator(points);
            const std::size_t s = generator.getNumberOfStartPlaneVertices();
            ASSERT_EQ(s, 3u);
            const std::size_t rc = 6 + c.between.size();
            HelixMeshGeneratorProbe::fillStripStep(generator, s + 1, s + 5, s + rc);
            std::vector<std::vector<Mesh::VertexIndex>> expected;
            for (const auto &face : c.faces)
                expected.push_back({s + face[0], s + face[1], s + face[2]});
            std::vector<std::vector<Mesh::VertexIndex>> made;
            for (const Mesh::TriangularFace &face : generator.getFaces())
                made.push_back(face.getVertices());
            EXPECT_EQ(made, expected);
        }
    }
}

TEST_F(HelixMeshTest, AdjustedEndPlaneTable)
{
    // A stop plane starting 2 degrees after the end point, one point per 2 degrees,
    // radius 2 everywhere but 1 at the end point.
    const float degree = 3.1415927f / 180.f;
    std::vector<ConvertedDataPoint> plane;
    for (int k = 1; k <= 20; ++k)
        plane.push_back(planePoint(float(2 * k) * degree, 2.f));
    const ConvertedDataPoint end = planePoint(0.f, 1.f);

    settings.HelixEndAdjustmentRangeInDegrees = 15.f;
    const std::vector<ConvertedDataPoint> stop = HelixMeshGenerator::computeAdjustedEndPlane(
            true, plane, end, HelixTwistDirection::Clockwise);
    ASSERT_EQ(stop.size(), plane.size());
    // The first point beyond 15 degrees is at 16 (index 7); the node is the one before, at 14.
    for (std::size_t i = 0; i < stop.size(); ++i) {
        const float angle = float(2 * (i + 1));
        const float expected = i >= 6 ? 2.f : 1.f + angle / 14.f;
        EXPECT_NEAR(TestSupport::distanceFromAxis(stop[i].position), expected, 1e-5f) << i;
        EXPECT_EQ(stop[i].angle, plane[i].angle);
        EXPECT_EQ(stop[i].position.x, plane[i].position.x);
    }

    // The start plane, mirrored: points before the end point within the range are blended.
    std::vector<ConvertedDataPoint> before;
    for (int k = 20; k >= 1; --k)
        before.push_back(planePoint(-float(2 * k) * degree, 2.f));
    const std::vector<ConvertedDataPoint> start = HelixMeshGenerator::computeAdjustedEndPlane(
            false, before, end, HelixTwistDirection::Clockwise);
    // The first point inside the range is at -14 degrees (index 13), the node itself.
    for (std::size_t i = 0; i < start.size(); ++i) {
        const float angle = -float(2 * (20 - i));
        const float expected = i <= 13 ? 2.f : 1.f + angle / -14.f;
        EXPECT_NEAR(TestSupport::distanceFromAxis(start[i].position), expected, 1e-5f) << i;
    }

    // Counter-clockwise mirrors the comparisons.
    std::vector<ConvertedDataPoint> mirrored;
    for (const ConvertedDataPoint &p : plane)
        mirrored.push_back(planePoint(-p.angle, 2.f));
    const std::vector<ConvertedDataPoint> ccw = HelixMeshGenerator::computeAdjustedEndPlane(
            true, mirrored, end, HelixTwistDirection::CounterClockwise);
    for (std::size_t i = 0; i < ccw.size(); ++i)
        EXPECT_NEAR(TestSupport::distanceFromAxis(ccw[i].position),
                    TestSupport::distanceFromAxis(stop[i].position), 1e-5f)
                << i;

    LogCapture log;
    // Range 0: the first point is already beyond the limit.
    settings.HelixEndAdjustmentRangeInDegrees = 0.f;
    EXPECT_EQ(HelixMeshGenerator::computeAdjustedEndPlane(true, plane, end,
                                                          HelixTwistDirection::Clockwise),
              plane);
    EXPECT_TRUE(log.contains("1st point chosen as one-past 2nd interpolation node"));
    // Nothing beyond the limit.
    settings.HelixEndAdjustmentRangeInDegrees = 90.f;
    EXPECT_EQ(HelixMeshGenerator::computeAdjustedEndPlane(true, plane, end,
                                                          HelixTwistDirection::Clockwise),
              plane);
    EXPECT_TRUE(log.contains("No 2nd interpolation node found - skipping adjustment."));
    // The node would be the first point.
    settings.HelixEndAdjustmentRangeInDegrees = 3.f;
    EXPECT_EQ(HelixMeshGenerator::computeAdjustedEndPlane(true, plane, end,
                                                          HelixTwistDirection::Clockwise),
              plane);
    EXPECT_TRUE(log.contains("1st point would be chosen as 2nd interpolation node"));
    // An end point at the node's angle gives every blended point the end's radius.
    settings.HelixEndAdjustmentRangeInDegrees = 1.f;
    const ConvertedDataPoint atNode = planePoint(plane[5].angle, 1.f);
    const std::vector<ConvertedDataPoint> flat = HelixMeshGenerator::computeAdjustedEndPlane(
            true, plane, atNode, HelixTwistDirection::Clockwise);
    for (std::size_t i = 0; i < flat.size(); ++i)
        EXPECT_NEAR(TestSupport::distanceFromAxis(flat[i].position), i < 5 ? 1.f : 2.f, 1e-5f) << i;
}

TEST_F(HelixMeshTest, EndPlanesWithoutAdjustmentKeepTheRadii)
{
    settings.AdjustHelixEnds = false;
    HelixCylinder cylinder;
    cylinder.revolutions = 3;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    // A wider last revolution: the stop plane copies its radii.
    for (std::size_t i = series.points.size() - 100; i < series.points.size(); ++i) {
        series.points[i].position.y *= 2;
        series.points[i].position.z *= 2;
    }
    const HelixMeshGenerator generator(series.points);
    const std::vector<ConvertedDataPoint> &full = generator.getFullHelixData();
    const std::size_t s = generator.getNumberOfStartPlaneVertices();
    const std::size_t t = generator.getNumberOfStopPlaneVertices();
    ASSERT_EQ(t, 99u);
    for (std::size_t i = 0; i < s; ++i) {
        EXPECT_NEAR(TestSupport::distanceFromAxis(full[i].position), 0.15f, 1e-5f);
        EXPECT_EQ(full[i].position.x, series.points.front().position.x);
        EXPECT_FLOAT_EQ(full[i].angle, series.points[i + 1].angle - twoPi);
        EXPECT_FALSE(full[i].frameId);
    }
    for (std::size_t i = full.size() - t; i < full.size(); ++i) {
        EXPECT_NEAR(TestSupport::distanceFromAxis(full[i].position), 0.3f, 1e-5f);
        EXPECT_EQ(full[i].position.x, series.points.back().position.x);
    }
}

// With the adjustment on (default range 15 degrees) the planes blend from the
// radius of the helix end they meet: the start plane's last points from the
// first input point's, the stop plane's first points from the last one's.
TEST_F(HelixMeshTest, EndPlanesBlendFromTheHelixEnds)
{
    for (const bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        HelixCylinder cylinder;
        cylinder.revolutions = 3;
        cylinder.clockwise = clockwise;
        ConvertedDataSeries series = makeHelixCylinder(cylinder);
        // Both ends twice as far from the axis as the rest: 0.3 against 0.15.
        for (ConvertedDataPoint *end : {&series.points.front(), &series.points.back()}) {
            end->position.y *= 2;
            end->position.z *= 2;
        }
        const HelixMeshGenerator generator(series.points);
        const std::vector<ConvertedDataPoint> &full = generator.getFullHelixData();
        ASSERT_EQ(generator.getNumberOfStartPlaneVertices(), 99u);
        ASSERT_EQ(generator.getNumberOfStopPlaneVertices(), 99u);
        const auto radius = [&](std::size_t i) {
            return TestSupport::distanceFromAxis(full[i].position);
        };
        // Start plane, 3.6 degrees a point: -14.4 (index 95) is the first inside the
        // range and the node; -10.8, -7.2 and -3.6 run towards the end's radius.
        EXPECT_NEAR(radius(94), 0.15f, 1e-5f);
        EXPECT_NEAR(radius(95), 0.15f, 1e-5f);
        EXPECT_NEAR(radius(96), 0.1875f, 1e-4f);
        EXPECT_NEAR(radius(98), 0.2625f, 1e-4f);
        // Stop plane, 3.6 degrees a point after the last one: 14.4 (its 4th point) is
        // the node before the first one past 15 degrees.
        const std::size_t stop = full.size() - 99;
        EXPECT_NEAR(radius(stop), 0.2625f, 1e-4f);
        EXPECT_NEAR(radius(stop + 2), 0.1875f, 1e-4f);
        EXPECT_NEAR(radius(stop + 3), 0.15f, 1e-5f);
        EXPECT_NEAR(radius(full.size() - 1), 0.15f, 1e-5f);
        // Blended points keep their angle and the plane's x.
        const float shift = clockwise ? twoPi : -twoPi;
        EXPECT_FLOAT_EQ(full[stop].angle, series.points[201].angle + shift);
        EXPECT_EQ(full[stop].position.x, series.points.back().position.x);
        EXPECT_FLOAT_EQ(full[98].angle, series.points[99].angle - shift);
        EXPECT_EQ(full[98].position.x, series.points.front().position.x);
    }
}

class GeometryProcessorTest : public TestSupport::WorkDirTest
{ };

// A camera off the pipe axis: the centroid correction moves every point back
// onto the pipe's own axis.
TEST_F(GeometryProcessorTest, OffAxisCylinderIsRecentred)
{
    for (const bool clockwise : {true, false}) {
        HelixCylinder cylinder;
        cylinder.clockwise = clockwise;
        cylinder.centreY = 0.04f;
        cylinder.centreZ = -0.025f;
        const ConvertedDataSeries series = makeHelixCylinder(cylinder);
        GeometryProcessor processor(series);
        processor.processDataPoints(DataPointProcessingReferencePoint::Centroids);
        const std::vector<ConvertedDataPoint> &out = processor.getProcessedData();
        ASSERT_EQ(out.size(), series.points.size());
        float worst = 0.f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            worst = std::max(worst, std::abs(TestSupport::distanceFromAxis(out[i].position)
                                             - cylinder.radius));
            EXPECT_EQ(out[i].position.x, series.points[i].position.x);
            EXPECT_EQ(out[i].status, PointValidityStatus::Valid) << i;
            EXPECT_FALSE(out[i].frameId);
        }
        EXPECT_LT(worst, 0.01f * cylinder.radius) << (clockwise ? "clockwise" : "ccw");
        const Vector3 whole = processor.computeWholePipeCentroid();
        EXPECT_NEAR(whole.y, cylinder.centreY, 1e-4f);
        EXPECT_NEAR(whole.z, cylinder.centreZ, 1e-4f);
    }
}

TEST_F(GeometryProcessorTest, OverlapTable)
{
    struct Case
    {
        std::vector<float> x;
        std::vector<float> angle;
        RoverMovementDirection movement;
        std::vector<PointValidityStatus> expected;
    };
    using S = PointValidityStatus;
    const Case cases[] = {
            // After an accepted point, overlapping points are compared with it.
            {{1.0f, 2.0f, 1.5f, 1.8f},
             {0.1f, 0.2f, 0.3f, 0.4f},
             RoverMovementDirection::forward,
             {S::Valid, S::Valid, S::LinearOverlap, S::LinearOverlap}},
            // Before any accepted point, each one is compared with its predecessor.
            {{1.0f, 0.5f, 0.8f},
             {0.1f, 0.2f, 0.3f},
             RoverMovementDirection::forward,
             {S::Valid, S::LinearOverlap, S::Valid}},
            {{1.0f, 1.0f},
             {0.1f, 0.2f},
             RoverMovementDirection::forward,
             {S::Valid, S::LinearOverlap}},
            // Back in both: the linear test comes first.
            {{1.0f, 0.5f},
             {0.2f, 0.1f},
             RoverMovementDirection::forward,
             {S::Valid, S::LinearOverlap}},
            {{1.0f, 2.0f},
             {0.2f, 0.1f},
             RoverMovementDirection::forward,
             {S::Valid, S::AngularOverlap}},
            {{2.0f, 1.0f}, {0.1f, 0.2f}, RoverMovementDirection::backward, {S::Valid, S::Valid}},
            {{2.0f, 1.0f}, {0.1f, 0.2f}, RoverMovementDirection::unknown, {S::Valid, S::Valid}},
            {{1.0f, NAN}, {0.1f, NAN}, RoverMovementDirection::forward, {S::Valid, S::Valid}},
    };
    for (const Case &c : cases) {
        ConvertedDataSeries series;
        series.twistDirection = HelixTwistDirection::Clockwise;
        series.movementDirection = c.movement;
        for (std::size_t i = 0; i < c.x.size(); ++i)
            series.points.emplace_back(Vector3{c.x[i], 1.f, 2.f}, c.angle[i], S::Valid,
                                       OutlierStatuses::None, std::uint32_t(i));
        GeometryProcessor processor(series);
        processor.processDataPoints(DataPointProcessingReferencePoint::GlobalOrigin);
        const std::vector<ConvertedDataPoint> &out = processor.getProcessedData();
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].status, c.expected[i]) << "x " << c.x[1] << ", point " << i;
            // The global origin keeps the coordinates; no processed point keeps a frame.
            EXPECT_EQ(out[i].position.y, 1.f);
            EXPECT_FALSE(out[i].frameId);
        }
    }
}

// A point without a position (NaN coordinates, or a NaN angle as well) stays in the
// output with its own status, but takes no part in the centroids: the valid points
// around it and after it are still re-centred on the pipe.
TEST_F(GeometryProcessorTest, PointWithoutPositionLeavesTheCentroidsAlone)
{
    struct Case
    {
        const char *what;
        bool nanAngle;
        bool clockwise;
    };
    const Case cases[] = {{"NaN coordinates", false, true},
                          {"NaN angle", true, true},
                          {"NaN angle, counter-clockwise", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HelixCylinder cylinder;
        cylinder.revolutions = 8;
        cylinder.pointsPerRevolution = 40;
        cylinder.clockwise = c.clockwise;
        cylinder.centreY = 0.5f;
        ConvertedDataSeries series = makeHelixCylinder(cylinder);
        ConvertedDataPoint &bad = series.points[150];
        bad.status = PointValidityStatus::NanCoordinate;
        bad.position.y = NAN;
        bad.position.z = NAN;
        if (c.nanAngle)
            bad.angle = NAN;
        GeometryProcessor processor(series);
        processor.processDataPoints(DataPointProcessingReferencePoint::Centroids);
        const std::vector<ConvertedDataPoint> &out = processor.getProcessedData();
        ASSERT_EQ(out.size(), series.points.size());
        EXPECT_EQ(out[150].status, PointValidityStatus::NanCoordinate);
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (i == 150)
                continue;
            ASSERT_EQ(out[i].status, PointValidityStatus::Valid) << i;
            EXPECT_NEAR(TestSupport::distanceFromAxis(out[i].position), cylinder.radius, 0.01f)
                    << i;
        }
    }
}

// The pipeline re-centring on the local pipe centre: a point the conversion found
// without a position costs nothing but that point.
TEST_F(GeometryProcessorTest, CentroidsRunSurvivesAPointWithoutPosition)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 8;
    cylinder.pointsPerRevolution = 40;
    cylinder.centreY = 0.05f;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    ConvertedDataPoint &bad = series.points[150];
    bad.status = PointValidityStatus::NanCoordinate;
    bad.position.y = NAN;
    bad.position.z = NAN;
    settings.DataPointsProcessingReferencePoint = DataPointProcessingReferencePoint::Centroids;
    settings.CrossSectionsStepSizeInProjectUnits = 0.02f;
    settings.AnalyzedFramesOutputRootDirectory = Path(m_dir.string()) / "frames";
    const std::optional<PipelineOutput> output = generatePipeGeometryObjFileFromConvertedData(
            series, std::nullopt, Path((m_dir / "out").string()), std::nullopt);
    ASSERT_TRUE(output);
    const std::vector<Vector3> &vertices = output->model.mainObject.vertices;
    ASSERT_FALSE(vertices.empty());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        EXPECT_NEAR(TestSupport::distanceFromAxis(vertices[i]), cylinder.radius, 0.01f) << i;
}

// A camera that turns back for five turns and forward again: the window's near end
// follows the pan angle back past its far end, which the pause near the last angle
// left behind. The crossed window gives the zero centroid with its warning and flag.
TEST_F(GeometryProcessorTest, WindowTurnedInsideOutFallsBackToZero)
{
    const int perTurn = 40;
    std::vector<float> turns;
    for (int i = 0; i <= 10 * perTurn; ++i)
        turns.push_back(float(i) / perTurn);
    for (int i = 1; i <= 5 * perTurn; ++i)
        turns.push_back(10.f - float(i) / perTurn);
    for (int i = 1; i <= 5 * perTurn; ++i)
        turns.push_back(5.f + float(i) / perTurn);
    ConvertedDataSeries series;
    series.twistDirection = HelixTwistDirection::Clockwise;
    series.movementDirection = RoverMovementDirection::forward;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        const float angle = turns[i] * twoPi;
        series.points.emplace_back(
                Vector3{0.001f * float(i), 0.5f - std::sin(angle) * 0.15f, std::cos(angle) * 0.15f},
                angle, PointValidityStatus::Valid, OutlierStatuses::None);
    }
    for (const bool throwOnError : {false, true}) {
        SCOPED_TRACE(throwOnError ? "ThrowOnError" : "fall back");
        settings.ThrowOnError = throwOnError;
        ErrorsRegistry::getInstance().centroidFallBack.reset();
        LogCapture log;
        GeometryProcessor processor(series);
        processor.processDataPoints(DataPointProcessingReferencePoint::Centroids);
        const std::vector<ConvertedDataPoint> &out = processor.getProcessedData();
        ASSERT_EQ(out.size(), series.points.size());
        EXPECT_TRUE(ErrorsRegistry::getInstance().centroidFallBack.value_or(false));
        const std::string text = log.text();
        const std::regex crossed("\\[warning\\] There was an issue while adjusting neighborhood "
                                 "for point #([0-9]+): left index \\(([0-9]+)\\) > right index "
                                 "\\(([0-9]+)\\)\\.\n\\[warning\\] \\[FB\\] Using a "
                                 "fall-back value for centroid: \\[0, 0, 0\\]\n");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, crossed)) << text.substr(0, 2000);
        const std::size_t point = std::stoul(match[1]);
        EXPECT_GT(std::stoul(match[2]), std::stoul(match[3]));
        // The point keeps its own coordinates: the pipe centre at y = 0.5 is not taken off.
        ASSERT_LT(point, out.size());
        EXPECT_EQ(out[point].position.y, series.points[point].position.y);
        EXPECT_EQ(out[point].position.z, series.points[point].position.z);
        // Before the turn back the points were re-centred.
        EXPECT_NEAR(TestSupport::distanceFromAxis(out[100].position), 0.15f, 0.01f);
    }
    settings.ThrowOnError = false;
}

// Leading invalid points enter the output once, with their own status; the global
// origin logs no centroid and keeps every coordinate.
TEST_F(GeometryProcessorTest, LeadingInvalidRunAndGlobalOrigin)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 4;
    cylinder.pointsPerRevolution = 20;
    cylinder.centreY = 0.5f;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    for (std::size_t i = 0; i < 3; ++i)
        series.points[i].status = PointValidityStatus::NoLaserSpotsDetected;
    for (const DataPointProcessingReferencePoint reference :
         {DataPointProcessingReferencePoint::Centroids,
          DataPointProcessingReferencePoint::GlobalOrigin}) {
        const bool centroids = reference == DataPointProcessingReferencePoint::Centroids;
        SCOPED_TRACE(centroids ? "centroids" : "global origin");
        LogCapture log;
        GeometryProcessor processor(series);
        processor.processDataPoints(reference);
        const std::vector<ConvertedDataPoint> &out = processor.getProcessedData();
        ASSERT_EQ(out.size(), series.points.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].status, series.points[i].status) << i;
            EXPECT_EQ(out[i].angle, series.points[i].angle) << i;
            if (!centroids) {
                EXPECT_EQ(out[i].position, series.points[i].position) << i;
            }
        }
        EXPECT_EQ(log.contains("Centroid of the whole pipe"), centroids) << log.text();
        EXPECT_EQ(log.contains("Total number of turns used for centroid correction: 3.0"),
                  centroids);
        if (centroids) {
            EXPECT_NEAR(TestSupport::distanceFromAxis(out[30].position), cylinder.radius, 0.01f);
        }
    }
}

TEST_F(GeometryProcessorTest, TooLittleDataForTheCentroid)
{
    HelixCylinder cylinder;
    cylinder.revolutions = 1;
    cylinder.centreY = 0.5f;
    ConvertedDataSeries series = makeHelixCylinder(cylinder);
    series.points.pop_back();
    {
        settings.ThrowOnError = true;
        GeometryProcessor processor(series);
        EXPECT_EQ(TestSupport::errorCodeOf([&] {
                      processor.processDataPoints(DataPointProcessingReferencePoint::Centroids);
                  }),
                  8);
        EXPECT_TRUE(processor.getProcessedData().empty());
    }
    settings.ThrowOnError = false;
    LogCapture log;
    GeometryProcessor processor(series);
    processor.processDataPoints(DataPointProcessingReferencePoint::Centroids);
    EXPECT_TRUE(log.contains("[FB] Skipping centroid correction."));
    ASSERT_EQ(processor.getProcessedData().size(), series.points.size());
    EXPECT_EQ(processor.getProcessedData()[10].position.y, series.points[10].position.y);
    EXPECT_TRUE(ErrorsRegistry::getInstance().centroidDataSpan.has_value());

    // Exactly one revolution passes and uses one turn.
    series = makeHelixCylinder(cylinder);
    GeometryProcessor oneTurn(series);
    EXPECT_EQ(oneTurn.determineActualTotalNumberOfTurnsForCentroidCorrection(std::nullopt), 1.0f);
    EXPECT_EQ(oneTurn.determineActualTotalNumberOfTurnsForCentroidCorrection(0.5f), 0.5f);

    ConvertedDataSeries empty;
    EXPECT_EQ(TestSupport::errorCodeOf([&] { GeometryProcessor p(empty); }), 5);
}
