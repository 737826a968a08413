/*
 * Checks how meshes are cut across x and how the contours are then sorted, thinned, turned into
 * polylines and drawn. Meshes small enough to work out by hand give exact points, while tubes from
 * makeCylinderObject give contours of known radius and position. sliceMeshWithPlane cuts whatever
 * faces it is handed; a CrossSectionsGenerator built on a Model3D takes its positions from a step,
 * a list or a single value, and one test holds the two against each other. Refused input shows as
 * error code 3 through errorCodeOf.
 */
#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/GeometryProcessing/Mesh/SimpleObjects.h"
#include "libpipegeometry/core/Vector3.h"

#include <opencv2/core.hpp>

#include <cmath>
#include <limits>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;
using namespace Tavrin::Torvik::PipeGeometry::Mesh;
using TestSupport::errorCodeOf;
using TestSupport::makeCylinderObject;

namespace {

// The points start at +y and turn towards +z, and the first one is not repeated at the end.
std::vector<Vector3> circlePoints(int count, float radius, float x, float cy = 0.f, float cz = 0.f)
{
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const double theta = 2.0 * M_PI * i / count;
        points.push_back(
                {x, cy + radius * float(std::cos(theta)), cz + radius * float(std::sin(theta))});
    }
    return points;
}

float radiusOf(const Vector3 &point)
{
    return std::hypot(point.y, point.z);
}

} // namespace

TEST(CrossSectionsTest, BoxTubeGivesEachCutEdgeOnce)
{
    const Object3D box = createBoxObject(2.f, 2.f, 4.f, 0.f, 0.f, 0.f);
    // Point and normal are both (1, 0, 0) here, so this call does not show which argument comes
    // first.
    const PlaneEquation plane = PlaneEquation::fromNormalAndPoint({1.f, 0.f, 0.f}, {1.f, 0.f, 0.f});
    const MeshSlice slice = CrossSectionsGenerator::sliceMeshWithPlane(box, box.faces, plane);
    // Four long edges, each shared by two sides, and four diagonals.
    EXPECT_EQ(slice.points.size(), 8u);
    // Eight side triangles cross the plane with two edges each, 16 in all. Two triangles share
    // each of these edges, which leaves 8.
    EXPECT_EQ(slice.cutEdges.size(), 8u);
    for (const Vector3 &point : slice.points) {
        EXPECT_FLOAT_EQ(point.x, 1.f);
        // On the outline of the 2 by 2 square, the larger of |y| and |z| is 1.
        EXPECT_FLOAT_EQ(std::max(std::abs(point.y), std::abs(point.z)), 1.f);
    }
}

TEST(CrossSectionsTest, PlaneThroughVertexAndEdgeInPlane)
{
    // Vertex 1 lies on the plane x = 1 and ends two cut edges.
    const Object3D fan({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 2, 0}}, {},
                       {TriangularFace{0, 1, 2}, TriangularFace{1, 3, 2}}, ObjectSource::HelixScan);
    const MeshSlice throughVertex = CrossSectionsGenerator::sliceMeshWithPlane(
            fan, fan.faces, PlaneEquation::fromNormalAndPoint({1, 0, 0}, {1, 0, 0}));
    // The vertex on the plane appears twice, so equal points are not merged. The point between
    // them is the middle of the edge from vertex 0 to vertex 2.
    ASSERT_EQ(throughVertex.points.size(), 3u);
    EXPECT_EQ(throughVertex.points[0], (Vector3{1, 1, 0}));
    EXPECT_EQ(throughVertex.points[1], (Vector3{1, 0, 0}));
    EXPECT_EQ(throughVertex.points[2], (Vector3{1, 1, 0}));

    // An edge within 1e-6 of the plane gives both ends, and its crossing too
    // when its ends lie on either side.
    const Object3D flat({{5e-7f, 0, 0}, {-5e-7f, 1, 0}, {-1, 0, 1}}, {}, {TriangularFace{0, 1, 2}},
                        ObjectSource::HelixScan);
    // The point comes first and the normal second, whatever the function's name suggests: (0, 0,
    // 0) with (1, 0, 0) is the plane x = 0. Vertices 0 and 1 lie 5e-7 away from it on opposite
    // sides.
    const MeshSlice inPlane = CrossSectionsGenerator::sliceMeshWithPlane(
            flat, flat.faces, PlaneEquation::fromNormalAndPoint({0, 0, 0}, {1, 0, 0}));
    ASSERT_EQ(inPlane.points.size(), 4u);
    EXPECT_EQ(inPlane.points[0], flat.vertices[0]);
    EXPECT_EQ(inPlane.points[1], flat.vertices[1]);
    EXPECT_EQ(inPlane.points[2], flat.vertices[0]);
    EXPECT_EQ(inPlane.cutEdges.size(), 2u);
}

TEST(CrossSectionsTest, PositionsFromAStep)
{
    const Model3D model(makeCylinderObject(11, 36, 0.5f, 1.f));
    const CrossSectionsGenerator generator(model);
    EXPECT_EQ(generator.getMeshRangeAlongX(), std::make_pair(0.f, 1.f));
    // The first cut lies one step after the start, and the far end is left out. A step of 0.25
    // therefore stops at 0.75, a step of 1 would land on the end and gives nothing, and a step of
    // 2 passes it.
    const struct
    {
        float step;
        std::vector<float> distances;
    } cases[] = {{0.25f, {0.25f, 0.5f, 0.75f}}, {0.3f, {0.3f, 0.6f, 0.9f}}, {1.f, {}}, {2.f, {}}};
    for (const auto &c : cases) {
        const std::vector<CrossSectionsContainerEntry> sections =
                generator.generateCrossSections(c.step);
        ASSERT_EQ(sections.size(), c.distances.size()) << c.step;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            EXPECT_NEAR(sections[i].distance, c.distances[i], 1e-6) << c.step;
            EXPECT_FALSE(sections[i].contour.empty());
            for (const Vector3 &point : sections[i].contour)
                EXPECT_NEAR(point.x, sections[i].distance, 1e-6);
        }
    }
}

TEST(CrossSectionsTest, StepThatCannotEndIsRefused)
{
    const Model3D model(makeCylinderObject(3, 8, 0.5f, 1.f));
    const CrossSectionsGenerator generator(model);
    // Zero and negative steps never reach the far end. 1e-44 and 1e-9 are lost when added near x =
    // 1, where neighbouring floats are about 6e-8 apart, so the position would stand still.
    for (const float step : {0.f, -0.01f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), 1e-44f, 1e-9f})
        EXPECT_EQ(errorCodeOf([&] { generator.generateCrossSections(step); }), 3) << step;

    // The smallest step that still moves the plane at the far end is taken.
    const Model3D far(makeCylinderObject(3, 8, 0.5f, 1.f, 1000.f));
    // The gap between neighbouring floats at 1001 is about 6.1e-5. Half of it, added to 1001,
    // rounds back to 1001, so the usable step depends on where the mesh lies and not just on its
    // length.
    const float spacing = std::nextafter(1001.f, 2000.f) - 1001.f;
    EXPECT_EQ(errorCodeOf([&] { CrossSectionsGenerator(far).generateCrossSections(spacing / 2); }),
              3);
    EXPECT_EQ(CrossSectionsGenerator(far).generateCrossSections(0.25f).size(), 3u);

    // A model without a mesh is no error: it gives no sections and a range of NaN, which has to be
    // tested with isnan because NaN equals nothing.
    const Model3D empty;
    const CrossSectionsGenerator nothing(empty);
    EXPECT_TRUE(nothing.generateCrossSections(0.01f).empty());
    const auto [min, max] = nothing.getMeshRangeAlongX();
    EXPECT_TRUE(std::isnan(min) && std::isnan(max));
}

TEST(CrossSectionsTest, PositionsFromAListKeepTheirOrder)
{
    const Model3D model(makeCylinderObject(11, 36, 0.5f, 1.f));
    const CrossSectionsGenerator generator(model);
    // -1 and 3 lie outside the mesh and 0 and 1 are its ends, so these four are dropped. The other
    // three keep the order of the list and are not sorted.
    const std::vector<CrossSectionsContainerEntry> sections =
            generator.generateCrossSections({0.5f, -1.f, 0.2f, 1.f, 0.f, 3.f, 0.7f});
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_FLOAT_EQ(sections[0].distance, 0.5f);
    EXPECT_FLOAT_EQ(sections[1].distance, 0.2f);
    EXPECT_FLOAT_EQ(sections[2].distance, 0.7f);
}

TEST(CrossSectionsTest, CylinderContoursLieOnTheRadiusInAngularOrder)
{
    const float radius = 0.15f;
    const Model3D model(makeCylinderObject(101, 72, radius, 1.f, 2.f, 0.05f));
    const CrossSectionsGenerator generator(model);
    const std::vector<CrossSectionsContainerEntry> sections =
            generator.generateCrossSections(0.01f);
    // Steps of 0.01 over a length of 1 give 99 inner positions; one fewer is allowed because float
    // steps do not add up exactly.
    ASSERT_GE(sections.size(), 98u);
    for (const CrossSectionsContainerEntry &section : sections) {
        ASSERT_GE(section.contour.size(), 72u);
        float previous = -1.f;
        for (const Vector3 &point : section.contour) {
            // Points between vertices lie on chords, slightly inside the circle. The widest chord,
            // a diagonal across one segment and one twist, spans about 0.137 radians and sags by
            // about 0.24 percent, well within the 1 percent allowed.
            EXPECT_NEAR(radiusOf(point), radius, radius * 0.01f);
            float angle = std::atan2(point.z, point.y);
            // atan2 jumps from pi to -pi at half a turn. Shifting the negative half up gives one
            // rising range from 0 to 2 pi, which matches the order of the contour.
            if (angle < 0.f)
                angle += 6.2831855f;
            EXPECT_GE(angle, previous - 1e-5f);
            previous = angle;
        }
    }
}

TEST(CrossSectionsTest, FaceIndexCutsLikeEveryFace)
{
    // A twisted tube plus one long sliver spanning the whole mesh: the faces
    // picked for a plane must give exactly what cutting all faces gives.
    Object3D tube = makeCylinderObject(40, 24, 1.f, 10.f, -3.f, 0.1f);
    // The sliver joins two vertices of the first ring to the last vertex of the tube, so every
    // plane between the ends must pick it, however far its corners are from the cut.
    tube.faces.push_back(TriangularFace{0, tube.vertices.size() - 1, 5});
    const Model3D model(tube);
    const CrossSectionsGenerator generator(model);
    std::vector<float> positions;
    for (int i = 0; i <= 400; ++i)
        positions.push_back(-3.f + 10.f * float(i) / 400.f);
    // Planes exactly through the rings are the hard cases, as there vertices and whole edges lie
    // in the plane.
    for (const Vector3 &vertex : tube.vertices)
        positions.push_back(vertex.x);
    for (const float position : positions) {
        MeshSlice all = CrossSectionsGenerator::sliceMeshWithPlane(
                tube, tube.faces, PlaneEquation::fromNormalAndPoint({position, 0, 0}, {1, 0, 0}));
        const std::optional<CrossSectionsContainerEntry> section =
                generator.generateCrossSection(position);
        // Where the full cut finds nothing, the generator must return no section rather than an
        // empty one.
        if (all.points.empty()) {
            EXPECT_FALSE(section) << position;
            continue;
        }
        ASSERT_TRUE(section) << position;
        // The generator returns its contour sorted by angle, so the full cut gets the same order
        // before the two are compared point by point.
        sortContourPointsByAngle(all.points);
        EXPECT_EQ(section->contour, all.points) << position;
    }
}

TEST(CrossSectionsTest, SweepAngleAndAngularOrder)
{
    const Vector3 centre{0, 0, 0};
    // Angles run from the first point to the second, turning from +y to +z, and stay positive: the
    // way back is 3 pi / 2, not -pi / 2.
    EXPECT_NEAR(computeSweepAngle({0, 1, 0}, {0, 0, 1}, centre), M_PI / 2, 1e-6);
    EXPECT_NEAR(computeSweepAngle({0, 0, 1}, {0, 1, 0}, centre), 3 * M_PI / 2, 1e-6);
    EXPECT_NEAR(computeSweepAngle({0, 1, 0}, {0, 1, 0}, centre), 0.0, 1e-6);

    std::vector<Vector3> points{{0, 0, -1}, {0, -1, 0}, {0, 0, 1}, {0, 1, 0}};
    // The four points average to the origin, so sorting starts at +y and goes on through +z, -y
    // and -z.
    sortContourPointsByAngle(points);
    const std::vector<Vector3> expected{{0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}};
    EXPECT_EQ(points, expected);
}

TEST(CrossSectionsTest, ReductionKeepsEvenlySpacedPoints)
{
    const auto reduce = [](const std::vector<Vector3> &contour, int maxNumPoints) {
        return reduceNumberOfPointsPerCrossSection({{10.f, contour}}, maxNumPoints).at(0).contour;
    };
    const std::vector<Vector3> thousand = circlePoints(1000, 1.f, 10.f);
    const std::vector<Vector3> reduced = reduce(thousand, 72);
    ASSERT_EQ(reduced.size(), 72u);
    // 1000 / 72 is about 13.9, and every 14th point is kept. The last index is 14 * 71 = 994,
    // which makes exactly 72 points.
    for (std::size_t k = 0; k < reduced.size(); ++k)
        EXPECT_EQ(reduced[k], thousand[14 * k]) << k;

    const std::vector<Vector3> hundred = circlePoints(100, 1.f, 10.f);
    const std::vector<Vector3> most = reduce(hundred, 72);
    // The maximum is not a strict bound: 100 / 72 is about 1.4, every point is a candidate, and 99
    // remain, all but the last.
    EXPECT_EQ(most, std::vector<Vector3>(hundred.begin(), hundred.end() - 1));

    // A maximum of 0 keeps the first point, while a negative one, or one as large as the contour,
    // leaves it unchanged.
    EXPECT_EQ(reduce(hundred, 0), std::vector<Vector3>{hundred[0]});
    EXPECT_EQ(reduce(hundred, -5), hundred);
    EXPECT_EQ(reduce(hundred, 100), hundred);

    // Near the origin a contour is reduced about its own mean, not the axis.
    const std::vector<Vector3> offAxis = circlePoints(1000, 0.1f, 0.f, 0.2f, 0.1f);
    // The centre is about 0.22 from the axis and the radius is 0.1, so seen from the axis the
    // circle fills just about 53 degrees. Seen from its own mean it fills a full turn.
    EXPECT_EQ(reduce(offAxis, 72).size(), 72u);

    const std::vector<CrossSectionsContainerEntry> several =
            reduceNumberOfPointsPerCrossSection({{1.f, hundred}, {2.f, {}}, {3.f, thousand}}, 72);
    // An empty contour keeps its place and its distance, so entries still match their positions by
    // index.
    ASSERT_EQ(several.size(), 3u);
    EXPECT_FLOAT_EQ(several[1].distance, 2.f);
    EXPECT_TRUE(several[1].contour.empty());
    EXPECT_EQ(several[2].contour.size(), 72u);
}

TEST(CrossSectionsTest, ContoursAsClosedPolylines)
{
    const Object3D object = CrossSectionsGenerator::getCrossSectionsAsMesh(
            {{1.f, {{1, 0, 1}, {1, 1, 0}, {1, 0, -1}}}, {2.f, {{2, 3, 3}}}});
    EXPECT_EQ(object.name, "cross_sections");
    EXPECT_EQ(object.type, ObjectType::cross_sections);
    EXPECT_EQ(object.source, ObjectSource::CrossSections);
    EXPECT_TRUE(object.faces.empty());
    EXPECT_EQ(object.vertices.size(), 4u);
    // Indices count from 1 and run on across the contours. Each line returns to its first point,
    // so a contour of one point becomes {4, 4}.
    const std::vector<std::vector<std::uint64_t>> lines{{1, 2, 3, 1}, {4, 4}};
    EXPECT_EQ(object.lines, lines);
}

TEST(CrossSectionsTest, ContourDrawing)
{
    // Collects points as (column, row), that is x first, while at() takes the row first.
    const auto blackPixels = [](const cv::Mat &image) {
        std::vector<cv::Point> found;
        for (int row = 0; row < image.rows; ++row) {
            for (int column = 0; column < image.cols; ++column) {
                if (image.at<cv::Vec3b>(row, column) == cv::Vec3b(0, 0, 0))
                    found.emplace_back(column, row);
            }
        }
        return found;
    };
    const std::vector<Vector3> contour = circlePoints(72, 2.f, 5.f, 1.f, -1.f);
    const cv::Mat circle = drawCrossSectionContour(contour, 1000, true);
    ASSERT_EQ(circle.type(), CV_8UC3);
    ASSERT_EQ(circle.size(), cv::Size(1000, 1000));
    // The centre is marked in black. The drawing uses 990 of the 1000 pixels, and half of that is
    // 495.
    EXPECT_EQ(circle.at<cv::Vec3b>(495, 495), cv::Vec3b(0, 0, 0));
    // Starting from the opposite extremes lets the first black pixel set all four bounds.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (const cv::Point &pixel : blackPixels(circle)) {
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
        top = std::min(top, pixel.y);
        bottom = std::max(bottom, pixel.y);
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_LE(right, 990);
    EXPECT_LE(bottom, 990);
    // One pixel of play is left for rounding at the right and bottom edges.
    EXPECT_GE(right, 989);
    EXPECT_GE(bottom, 989);
    // Every point but the first carries its mark: the closing line is drawn
    // over the first one.
    int marks = 0;
    for (int row = 0; row < circle.rows; ++row) {
        for (int column = 0; column < circle.cols; ++column)
            marks += circle.at<cv::Vec3b>(row, column) == cv::Vec3b(40, 180, 60) ? 1 : 0;
    }
    EXPECT_EQ(marks, 71);
    // Without marks, the 71 pixels they covered show the black line again, so the marks replace
    // line pixels and add none beside it.
    EXPECT_EQ(blackPixels(drawCrossSectionContour(contour, 1000, false)).size(),
              blackPixels(circle).size() + 71);

    // No extent, no scale: only the centre is drawn.
    for (const std::vector<Vector3> &point :
         {std::vector<Vector3>(5, Vector3{1, 2, 3}), std::vector<Vector3>{{1, 2, 3}},
          std::vector<Vector3>{}}) {
        const std::vector<cv::Point> pixels =
                blackPixels(drawCrossSectionContour(point, 600, true));
        ASSERT_EQ(pixels.size(), 1u);
        // Here 600 - 10 = 590, and half of that is 295.
        EXPECT_EQ(pixels[0], cv::Point(295, 295));
    }
    // An image without any size is refused, although the contour itself would be valid.
    EXPECT_EQ(errorCodeOf([] { drawCrossSectionContour({{0, 1, 0}}, 0, false); }), 3);
}
