/*
 * Exercises a pipe geometry library through GoogleTest cases covering vectors, mesh faces and
 * objects, converted data points, helix revolution look-ups, neighbourhood windows, plane cuts and
 * outlier detection. The look-up and neighbourhood cases build their input through two small
 * helpers that turn a list of angles into data points. Several cases work on process-wide state,
 * namely the global settings and the ErrorsRegistry singleton, so they set the flags they depend
 * on before calling and put a value back afterwards. With ThrowOnError off, a problem is expected
 * in the log or the registry; with it on, the same problem is expected as a TorvikError with a
 * numeric code.
 */
#include "TestSupport.h"

#include "libpipegeometry/Generics/NumSequenceStats.h"
#include "libpipegeometry/GeometryProcessing/AngularNeighborhoodIterator.h"
#include "libpipegeometry/GeometryProcessing/ConvertedDataPoint.h"
#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/GeometryProcessing/GlobalOutsiderOutliers.h"
#include "libpipegeometry/GeometryProcessing/HelixRevolutions.h"
#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"
#include "libpipegeometry/GeometryProcessing/Mesh/SimpleObjects.h"
#include "libpipegeometry/GeometryProcessing/PlaneEquation.h"
#include "libpipegeometry/RobotData/BaseIndexFileIndexEntry.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"
#include "libpipegeometry/core/Vector3.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;
using namespace Tavrin::Torvik::PipeGeometry::Mesh;

TEST(GeometryTest, VectorTextAndOrientation)
{
    // Numbers follow the default stream style with six significant digits: 1234567 becomes
    // 1.23457e+06, while 0.0001 is still written without an exponent.
    EXPECT_EQ((Vector3{0.f, 1.5f, -2.f}).toString(), "[0, 1.5, -2]");
    EXPECT_EQ((Vector3{1234567.f, 0.0001f, 0.f}).toString(), "[1.23457e+06, 0.0001, 0]");
    EXPECT_EQ(fmt::format("{}", Vector3{1.f, 2.f, 3.f}), "[1, 2, 3]");
    const Vector3 p{0, 0, 0};
    // The result is a code, not a signed area: 0 for points on one line, 2 when the third point
    // turns towards positive z here, 1 when it turns towards negative z.
    EXPECT_EQ(Vector3::orientationYZ(p, {0, 1, 0}, {0, 2, 0}), 0);
    EXPECT_EQ(Vector3::orientationYZ(p, {0, 1, 0}, {0, 1, 1}), 2);
    EXPECT_EQ(Vector3::orientationYZ(p, {0, 1, 0}, {0, 1, -1}), 1);
    // A NaN coordinate yields 2, the same code as a real turn, so the caller cannot recognise bad
    // input from the result.
    EXPECT_EQ(Vector3::orientationYZ(p, {0, NAN, 0}, {0, 1, -1}), 2);
}

TEST(GeometryTest, MeanPoint)
{
    // Each axis is averaged on its own: x = (1+3+5)/3 = 3, y = (2+4+0)/3 = 2, z = (3+5-2)/3 = 2.
    const Vector3 mean = computeMeanPoint({{1, 2, 3}, {3, 4, 5}, {5, 0, -2}});
    EXPECT_FLOAT_EQ(mean.x, 3.f);
    EXPECT_FLOAT_EQ(mean.y, 2.f);
    EXPECT_FLOAT_EQ(mean.z, 2.f);
    // No points give NaN on all three axes instead of a zero vector. The check needs isnan because
    // NaN compares unequal even to itself.
    const Vector3 none = computeMeanPoint({});
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

TEST(GeometryTest, Faces)
{
    std::ostringstream out;
    // Streaming adds one to each zero-based index and keeps the given order, so {2, 0, 1} becomes
    // "3 1 2".
    out << TriangularFace{2, 0, 1};
    EXPECT_EQ(out.str(), "3 1 2");
    EXPECT_EQ(toObjIndex(VertexIndex(0)), 1u);
    // Both the number of vertices and their uniqueness are checked on construction. The duplicate
    // is reported by its OBJ number, so the repeated index 1 shows up as 2.
    const std::pair<std::vector<VertexIndex>, const char *> refused[] = {
            {{1, 1, 2},
             "Triangular face must have unique vertices (found duplicate with OBJ index: 2)"},
            {{0, 1, 2, 3},
             "Only triangular faces are supported (number of vertices provided to TriangularFace: "
             "4)"},
            {{0, 1},
             "Only triangular faces are supported (number of vertices provided to TriangularFace: "
             "2)"}};
    for (const auto &[vertices, message] : refused) {
        try {
            TriangularFace face(vertices);
            // Reached only when the constructor accepts the vertices; without it a missing
            // exception would pass unnoticed.
            ADD_FAILURE() << message;
        } catch (const TorvikError &error) {
            EXPECT_EQ(error.code(), 3);
            EXPECT_STREQ(error.what(), message);
        }
    }
    const ConvertedDataPoint point({1, 2, 3}, 0.5f, PointValidityStatus::Valid);
    EXPECT_TRUE(point.isValid());
}

TEST(GeometryTest, ContourDrawing)
{
    // A square centred at (10, 10): its corners land 5 px inside the image.
    const std::vector<Vector3> square{{0, 11, 11}, {0, 9, 11}, {0, 9, 9}, {0, 11, 9}};
    // Vertex (y=11, z=11) lies 1 away from the centre on both axes, so it maps to column (1+1)*45
    // = 90 and row (1-1)*45 = 0. Rows grow downwards, which is why z is subtracted.
    const cv::Mat image = drawCrossSectionContour(square, 100, false);
    ASSERT_EQ(image.size(), cv::Size(100, 100));
    // The pixel type must match before at<cv::Vec3b> is used below, since that access reinterprets
    // the raw bytes; hence ASSERT and not EXPECT.
    ASSERT_EQ(image.type(), CV_8UC3);
    // Corners at column (y/d + 1) * 45 and row (1 - z/d) * 45 with d = 1.
    const cv::Vec3b black(0, 0, 0);
    const cv::Vec3b white(255, 255, 255);
    // cv::Point takes the column first, then the row. Besides the four corners the midpoints are
    // probed; (90, 45) lies between the last and the first vertex, so it shows that the contour is
    // closed.
    for (const cv::Point onEdge :
         {cv::Point(0, 0), cv::Point(90, 0), cv::Point(0, 90), cv::Point(90, 90), cv::Point(45, 0),
          cv::Point(0, 45), cv::Point(45, 90), cv::Point(90, 45)})
        EXPECT_EQ(image.at<cv::Vec3b>(onEdge), black) << onEdge;
    // The centre pixel shows that the square is outlined and not filled, and (92, 3) that the line
    // does not spread two pixels beyond the edge.
    for (const cv::Point off : {cv::Point(50, 50), cv::Point(95, 95), cv::Point(92, 3)})
        EXPECT_EQ(image.at<cv::Vec3b>(off), white) << off;
}

TEST(GeometryTest, VertexIndexesAndFaceKeys)
{
    EXPECT_EQ(VertexIndex::fromObjIndex(1), VertexIndex(0));
    // Folds error code and text into one string so that both are compared at once. "none" means
    // nothing was thrown; an exception of another type is not caught here and fails the test.
    const auto messageOf = [](const std::function<void()> &call) -> std::string {
        try {
            call();
        } catch (const TorvikError &error) {
            return std::to_string(error.code()) + " " + error.what();
        }
        return "none";
    };
    EXPECT_EQ(messageOf([] { VertexIndex::fromObjIndex(0); }), "3 OBJ index must be positive!");
    const std::string below = "3 The resulting OBJ index must be positive!";
    // Index 0 is OBJ number 1, so one step down would give OBJ number 0. All three ways of
    // stepping down have to refuse this with the same message instead of wrapping the unsigned
    // value around.
    EXPECT_EQ(messageOf([] { VertexIndex(0).previous(); }), below);
    EXPECT_EQ(messageOf([] {
                  VertexIndex index(0);
                  --index;
              }),
              below);
    EXPECT_EQ(messageOf([] {
                  VertexIndex index(0);
                  index -= 1;
              }),
              below);
    VertexIndex three(3);
    // Going down to exactly 0 is allowed: 3 - 3 = 0 is the lowest valid index.
    three -= 3;
    EXPECT_EQ(three.value(), 0u);
    VertexIndex counter(5);
    // The postfix forms return the value from before the step: 5 is returned and 6 stored, then 6
    // is returned and 5 stored, so adding 2 gives 7.
    EXPECT_EQ((counter++).value(), 5u);
    EXPECT_EQ((counter--).value(), 6u);
    EXPECT_EQ((counter + 2).value(), 7u);
    // Edges are ordered by their first index, then by the second, which makes {0, 9} come before
    // {1, 0}. They are directed: {1, 2} and {2, 1} are different.
    EXPECT_TRUE((Edge{1, 2}) < (Edge{1, 3}));
    EXPECT_TRUE((Edge{0, 9}) < (Edge{1, 0}));
    EXPECT_NE((Edge{1, 2}), (Edge{2, 1}));

    const TriangularFace face{2, 0, 1};
    std::ostringstream text;
    text << face;
    EXPECT_EQ(text.str(), "3 1 2");
    // The key lists the OBJ numbers in ascending order, whatever order the face was given in: {4,
    // 0, 2} turns into 1, 3, 5. The streamed text above keeps the original order.
    EXPECT_EQ(face.computeStrHash(), "1-2-3");
    EXPECT_EQ((TriangularFace{4, 0, 2}).computeStrHash(), "1-3-5");
    // Equality does not depend on which vertex comes first, so two equal faces can still print
    // differently.
    EXPECT_EQ(face, (TriangularFace{0, 1, 2}));
    EXPECT_NE((TriangularFace{0, 1, 2}), (TriangularFace{0, 1, 3}));

    // No name is passed in: it is derived from the object type, which is mesh unless given
    // otherwise.
    const Object3D named({{0, 0, 0}}, {}, {}, ObjectSource::HelixScan);
    EXPECT_EQ(named.name, "mesh");
    EXPECT_EQ(named.type, ObjectType::mesh);
    EXPECT_TRUE(named.auxiliaryData.empty());
    const Object3D lines({}, {{1, 2, 1}}, {}, ObjectSource::CrossSections,
                         ObjectType::cross_sections);
    EXPECT_EQ(lines.name, "cross_sections");
    // The value 7 has no name to look up, so construction itself fails with std::out_of_range and
    // no object without a name comes into being.
    EXPECT_THROW(Object3D({}, {}, {}, ObjectSource::TimeOfFlight, static_cast<ObjectType>(7)),
                 std::out_of_range);
    const Model3D model(named, {lines});
    EXPECT_EQ(model.additionalObjects.size(), 1u);
    EXPECT_EQ(model.mainObject.vertices.size(), 1u);
}

TEST(GeometryTest, ConvertedPointEqualityAndText)
{
    // The y coordinate is NaN on purpose. Point equality has to treat two NaN coordinates as
    // equal, unlike plain float comparison, while NaN against 0 must still differ.
    const ConvertedDataPoint point(1.f, NAN, 2.f, 0.5f, OutlierStatuses::None,
                                   PointValidityStatus::Valid);
    ConvertedDataPoint same = point;
    EXPECT_EQ(point, same);
    same.position.x += 1e-6f * 0.5f;
    EXPECT_TRUE(point.isApproximatelyEqual(same, 1e-6f, 1e-6f));
    ConvertedDataPoint finite = point;
    finite.position.y = 0.f;
    EXPECT_NE(point, finite);
    ConvertedDataPoint turned = point;
    turned.angle += 0.25f;
    // The angle tolerance is exclusive: a difference of exactly 0.25 fails at tolerance 0.25 and
    // passes at 0.26. The position tolerance tested next is inclusive. Both differences are exact
    // in binary, so rounding does not blur the boundary.
    EXPECT_FALSE(point.isApproximatelyEqual(turned, 1.f, 0.25f));
    EXPECT_TRUE(point.isApproximatelyEqual(turned, 1.f, 0.26f));
    // A coordinate exactly the position tolerance apart still counts as equal.
    ConvertedDataPoint moved = point;
    moved.position.z += 0.25f;
    EXPECT_TRUE(point.isApproximatelyEqual(moved, 0.25f, 1e-6f));
    EXPECT_FALSE(point.isApproximatelyEqual(moved, 0.24f, 1e-6f));
    ConvertedDataPoint framed = point;
    // A point with a frame number is not equal to one without, even if everything else matches. In
    // the text a missing number is written as a question mark.
    framed.frameId = 4;
    EXPECT_NE(point, framed);

    std::ostringstream text;
    text.precision(2);
    text << framed << ' ' << point;
    EXPECT_EQ(text.str(), "<p=[1, nan, 2], a=0.5, out=None, valid=Valid, f#=4> "
                          "<p=[1, nan, 2], a=0.5, out=None, valid=Valid, f#=?>");

    ConvertedDataSeries first{
            {point, point}, HelixTwistDirection::Clockwise, RoverMovementDirection::forward};
    // Matches the first element of the other series but is shorter, so a comparison that stopped
    // at the shorter length would wrongly call the two equal.
    ConvertedDataSeries prefix{
            {point}, HelixTwistDirection::Clockwise, RoverMovementDirection::forward};
    ConvertedDataSeries backward = first;
    backward.movementDirection = RoverMovementDirection::backward;
    EXPECT_NE(first, prefix);
    EXPECT_NE(first, backward);
    EXPECT_EQ(first, (ConvertedDataSeries{{point, point},
                                          HelixTwistDirection::Clockwise,
                                          RoverMovementDirection::forward}));
}

// The position in its own default format, the angle in the target's, the
// frame always in decimal; a status without a name stops the text there.
TEST(GeometryTest, ConvertedPointTextUnderTargetSettings)
{
    const ConvertedDataPoint point({1.234567f, -0.5f, 250000.f}, 0.123456f,
                                   PointValidityStatus::AngularOverlap, OutlierStatuses::OuterTrim,
                                   255u);
    std::ostringstream text;
    // Each manipulator would show if it leaked into the wrong field: hex would turn frame 255 into
    // ff, and fixed with two digits would turn 250000 into 250000.00. Only the angle follows the
    // target, giving 0.12.
    text << std::hex << std::fixed << std::setprecision(2) << point;
    EXPECT_EQ(text.str(),
              "<p=[1.23457, -0.5, 250000], a=0.12, out=OuterTrim, valid=AngularOverlap, f#=255>");

    ConvertedDataPoint unnamed = point;
    unnamed.outlierStatus = static_cast<OutlierStatuses>(42);
    std::ostringstream cut;
    // The fields are written straight to the target, so the part before the failing name stays in
    // the stream. Callers that catch the exception are left with a truncated text.
    EXPECT_THROW(cut << unnamed, std::out_of_range);
    EXPECT_EQ(cut.str(), "<p=[1.23457, -0.5, 250000], a=0.123456, out=");
    // Restores the valid outlier status, so that the next failure comes from the validity status,
    // which is written later.
    unnamed = point;
    unnamed.status = static_cast<PointValidityStatus>(-3);
    // Empties the buffer; otherwise the text of the first failed attempt would precede the second
    // one.
    cut.str({});
    EXPECT_THROW(cut << unnamed, std::out_of_range);
    EXPECT_EQ(cut.str(), "<p=[1.23457, -0.5, 250000], a=0.123456, out=OuterTrim, valid=");
}

namespace {

// Builds points that differ only in angle and validity, all at the origin. The second argument
// lists the positions to be marked invalid, so helixAngles({0, 7}, {0}) gives an invalid point
// followed by a valid one. Positions beyond the list have no effect.
std::vector<ConvertedDataPoint> helixAngles(const std::vector<float> &angles,
                                            const std::vector<std::size_t> &invalid = {})
{
    std::vector<ConvertedDataPoint> points;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const bool bad = std::find(invalid.begin(), invalid.end(), i) != invalid.end();
        points.emplace_back(0.f, 0.f, 0.f, angles[i], OutlierStatuses::None,
                            bad ? PointValidityStatus::GenericInvalid : PointValidityStatus::Valid);
    }
    return points;
}

// Gives last + 1 angles, one radian apart and starting at zero, because the end is included:
// radianSteps(13, 1) holds 14 values from 0 to 13. A sign of -1 mirrors them for the
// counter-clockwise cases.
std::vector<float> radianSteps(int last, float sign)
{
    std::vector<float> angles;
    for (int i = 0; i <= last; ++i)
        angles.push_back(sign * static_cast<float>(i));
    return angles;
}

} // namespace

// A full turn is about 6.283 rad, so with points one radian apart no point falls exactly on a
// turn. This makes the rounding direction of each look-up visible.
TEST(GeometryTest, HelixRevolutionLookUps)
{
    const auto clockwise = HelixTwistDirection::Clockwise;
    // Angles spanning more than a turn do not help when no point is valid: the result is an empty
    // optional.
    EXPECT_FALSE(findLastFullTurnStartIndex(helixAngles({0, 1, 7}, {0, 1, 2}), clockwise));
    // The span of 6 rad is just short of a turn, so there is no full turn to find.
    EXPECT_FALSE(findLastFullTurnStartIndex(helixAngles({0, 3, 6}), clockwise));
    // One turn before the last angle is 13 - 6.283 = 6.717. The first point at or after it is
    // number 7; number 6 would already be more than a turn away.
    EXPECT_EQ(findLastFullTurnStartIndex(helixAngles(radianSteps(13, 1)), clockwise), 7u);
    EXPECT_EQ(findLastFullTurnStartIndex(helixAngles(radianSteps(13, -1)),
                                         HelixTwistDirection::CounterClockwise),
              7u);

    // The result has one entry fewer than there are points, as the last point gets none; a single
    // point therefore gives an empty list.
    EXPECT_TRUE(computeNextRevolutionIndexes(helixAngles({0}), clockwise).empty());
    // Point 0 looks for the angle 6.283: 6 is 0.283 away and 7 is 0.717 away, so 6 is chosen. From
    // point 8 onwards the target lies beyond the data and the entry stays at the last index, 13.
    EXPECT_EQ(computeNextRevolutionIndexes(helixAngles(radianSteps(13, 1)), clockwise),
              (std::vector<std::uint64_t>{6, 7, 8, 9, 10, 11, 12, 13, 13, 13, 13, 13, 13}));
    // From angle 0 the target 6.283 is 5.283 away from angle 1 but 13.717 away from angle 20, so
    // index 1 is chosen across the gap. An entry need not lie ahead of its point: those for
    // indexes 1 and 2 are 1 as well.
    EXPECT_EQ(computeNextRevolutionIndexes(helixAngles({0, 1, 20, 21}), clockwise),
              (std::vector<std::uint64_t>{1, 1, 1}));
    // Invalid points are never partners.
    EXPECT_EQ(computeNextRevolutionIndexes(helixAngles(radianSteps(13, 1), {6}), clockwise)[0], 7u);
    // Among equally close candidates the one scanned last wins.
    EXPECT_EQ(computeNextRevolutionIndexes(helixAngles({0, 6.2831855f, 6.2831855f}), clockwise),
              (std::vector<std::uint64_t>{2, 2}));
    // A full turn, but no valid point before the last one: the whole list is the last turn.
    EXPECT_EQ(findLastFullTurnStartIndex(helixAngles({0, 7}, {0}), clockwise), 0u);
    // Backwards down to the first point whose angle lies within one turn.
    EXPECT_EQ(computeRevolutionIndexes(helixAngles(radianSteps(13, -1)),
                                       HelixTwistDirection::CounterClockwise, 1),
              (std::vector<std::uint64_t>{7, 6, 5, 4, 3, 2, 1}));
}

TEST(GeometryTest, SequenceRangeAndCollinearity)
{
    TestSupport::LogCapture log;
    // The minimum comes first, then the maximum. Equal values are a valid range of zero and must
    // not be reported.
    EXPECT_FLOAT_EQ(NumSequenceStats(2.f, 5.f).range, 3.f);
    EXPECT_FLOAT_EQ(NumSequenceStats(5.f, 5.f).range, 0.f);
    EXPECT_EQ(log.text(), "");
    // The flag has to be unset here, otherwise the later check could not show that the reversed
    // arguments set it.
    EXPECT_FALSE(ErrorsRegistry::getInstance().negativeStatisticsRange.has_value());
    settings.ThrowOnError = false;
    // Without exceptions the object is still built and keeps the negative range 2 - 5 = -3; the
    // problem is only logged and recorded.
    EXPECT_FLOAT_EQ(NumSequenceStats(5.f, 2.f).range, -3.f);
    EXPECT_EQ(log.text(), "[error] Range needs to be non-negative (is: min=5; max=2; range=-3).\n");
    EXPECT_TRUE(ErrorsRegistry::getInstance().negativeStatisticsRange.value_or(false));
    settings.ThrowOnError = true;
    // The same arguments now throw from the constructor, so no object with a negative range exists
    // in this mode.
    EXPECT_EQ(TestSupport::errorCodeOf([] { NumSequenceStats(5.f, 2.f); }), 3);
    settings.ThrowOnError = false;
    EXPECT_TRUE(Vector3::isCollinearYZ({0, 0, 0}, {0, 1, 0}, {0, 2, 0}));
    EXPECT_FALSE(Vector3::isCollinearYZ({0, 0, 0}, {0, 1, 0}, {0, 1, 1}));
}

TEST(GeometryTest, BoxAndTubeObjects)
{
    // Width 2 runs along y, height 4 along z and length 10 along x. Half of width and height goes
    // to each side, so vertices 0 and 6 are opposite corners at (0, 1, 2) and (10, -1, -2).
    const Object3D box = createBoxObject(2.f, 4.f, 10.f, 0.f, 0.f, 0.f);
    ASSERT_EQ(box.vertices.size(), 8u);
    EXPECT_EQ(box.vertices[0], (Vector3{0.f, 1.f, 2.f}));
    EXPECT_EQ(box.vertices[6], (Vector3{10.f, -1.f, -2.f}));
    EXPECT_EQ(box.faces.size(), 12u);
    EXPECT_EQ(box.name, "mesh");
    // Every edge of the closed box is shared by exactly two faces.
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> edges;
    // Twelve triangles have 36 sides, which must pair up into 18 edges. A hole would leave an edge
    // counted once, an extra face would push one to three.
    for (const TriangularFace &face : box.faces) {
        const auto &v = face.getVertices();
        for (int i = 0; i < 3; ++i) {
            const auto a = v[i].value();
            const auto b = v[(i + 1) % 3].value();
            // The smaller index goes first, so that the two neighbouring triangles, which may run
            // along the edge in opposite directions, hit the same key. A new key starts at zero.
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    }
    for (const auto &[edge, count] : edges)
        EXPECT_EQ(count, 2) << edge.first << "-" << edge.second;
    // Faces keep their winding: the OBJ file writes them in this order.
    const auto corners = [](const TriangularFace &face) {
        std::vector<std::uint64_t> numbers;
        for (const VertexIndex &v : face.getVertices())
            numbers.push_back(toObjIndex(v));
        return numbers;
    };
    const std::vector<std::vector<std::uint64_t>> boxFaces{
            {1, 2, 3}, {3, 4, 1}, {1, 5, 6}, {6, 2, 1}, {2, 3, 7}, {7, 6, 2},
            {3, 4, 8}, {8, 7, 3}, {4, 8, 5}, {5, 1, 4}, {5, 6, 7}, {7, 8, 5}};
    for (std::size_t i = 0; i < boxFaces.size(); ++i)
        EXPECT_EQ(corners(box.faces[i]), boxFaces[i]) << i;
    // The origin is the centre of the face at the smaller x.
    const Object3D moved = createBoxObject(2.f, 4.f, 10.f, 1.f, 20.f, 300.f);
    // The offset is added to the centred corner: y = 20 + 1 = 21 and z = 300 + 2 = 302.
    EXPECT_EQ(moved.vertices[0], (Vector3{1.f, 21.f, 302.f}));
    EXPECT_EQ(moved.vertices[2], (Vector3{1.f, 19.f, 298.f}));
    EXPECT_EQ(moved.vertices[7], (Vector3{11.f, 21.f, 298.f}));

    // Four segments give two rings of four vertices and two triangles per segment. That makes
    // eight faces with none left for the ends, so the tube is open.
    const Object3D tube = createTubeObject(4, 2.f, 2.f, 5.f);
    ASSERT_EQ(tube.vertices.size(), 8u);
    ASSERT_EQ(tube.faces.size(), 8u);
    // OBJ numbers 1 to 4 form the ring at x = 0 and 5 to 8 the one at the far end. Each segment
    // joins two neighbours of one ring to the two of the other.
    EXPECT_EQ(corners(tube.faces.front()), (std::vector<std::uint64_t>{1, 5, 6}));
    EXPECT_EQ(corners(tube.faces[1]), (std::vector<std::uint64_t>{6, 1, 2}));
    // The last segment has to wrap round: after vertices 4 and 8 it returns to 5 and 1, which
    // closes the tube.
    EXPECT_EQ(corners(tube.faces[6]), (std::vector<std::uint64_t>{4, 8, 5}));
    EXPECT_EQ(corners(tube.faces[7]), (std::vector<std::uint64_t>{5, 4, 1}));
    for (const Vector3 &v : tube.vertices)
        EXPECT_NEAR(std::hypot(v.y, v.z), 1.f, 1e-6f);
    EXPECT_EQ(tube.vertices[0].x, 0.f);
    EXPECT_EQ(tube.vertices[4].x, 5.f);
    // Height runs along z and width along y, in the reverse order of the box.
    const Object3D ellipse = createTubeObject(4, 4.f, 2.f, 5.f);
    // With height 4 and width 2 the half axes are 2 along z and 1 along y. The ring starts at the
    // top and reaches positive y a quarter turn later. A tolerance is needed because sine and
    // cosine of a rounded angle do not hit zero exactly.
    EXPECT_NEAR(ellipse.vertices[0].y, 0.f, 1e-6f);
    EXPECT_NEAR(ellipse.vertices[0].z, 2.f, 1e-6f);
    EXPECT_NEAR(ellipse.vertices[1].y, 1.f, 1e-6f);
    EXPECT_NEAR(ellipse.vertices[1].z, 0.f, 1e-6f);
    EXPECT_EQ(ellipse.source, ObjectSource::HelixScan);
    EXPECT_EQ(ellipse.name, "mesh");
    // A segment count of zero or less is no error; the result is an object without geometry.
    EXPECT_TRUE(createTubeObject(0, 1.f, 1.f, 1.f).vertices.empty());
    EXPECT_TRUE(createTubeObject(-3, 1.f, 1.f, 1.f).faces.empty());
}

TEST(GeometryTest, AngularNeighborhood)
{
    settings.ThrowOnError = false;
    // Counter-clockwise, one point every quarter turn over three turns.
    std::vector<float> angles;
    // Thirteen points cover 12 quarter turns, because both ends are included; the last angle is
    // about -18.85 rad.
    for (int i = 0; i <= 12; ++i)
        angles.push_back(-1.5707964f * static_cast<float>(i));
    const std::vector<ConvertedDataPoint> points = helixAngles(angles);
    AngularNeighborhoodIterator<ConvertedDataPoint> turn(points,
                                                         HelixTwistDirection::CounterClockwise, 0);
    turn.m_neighborhoodSize = 6.2831855f;
    turn.determineNeighborhoodEnd();
    // Point 4 lies exactly one turn from the start and still belongs to the window. The end is the
    // first point strictly beyond it, number 5, and is itself excluded as usual for iterators.
    EXPECT_EQ(turn.m_neighborhoodEnd - points.begin(), 5);

    // An unknown twist is recorded by the constructor already, and with exceptions off the object
    // stays usable.
    AngularNeighborhoodIterator<ConvertedDataPoint> whole(points, HelixTwistDirection::Unknown, 1);
    EXPECT_TRUE(ErrorsRegistry::getInstance().unknownHelixTwistDirection.value_or(false));
    // The size equals the largest available angle, so no point lies strictly beyond it and the
    // window runs to the end of the data.
    whole.m_neighborhoodSize = std::abs(angles.back());
    whole.determineNeighborhoodEnd();
    EXPECT_TRUE(whole.m_neighborhoodEnd == points.end());

    AngularNeighborhoodIterator<ConvertedDataPoint> tooLarge(
            points, HelixTwistDirection::CounterClockwise, 0);
    tooLarge.m_neighborhoodSize = 100.f;
    tooLarge.determineNeighborhoodEnd();
    // A size the data cannot cover is replaced in the object itself, so later reads of it see the
    // largest available angle instead of the 100 that was set.
    EXPECT_FLOAT_EQ(*tooLarge.m_neighborhoodSize, std::abs(angles.back()));
    EXPECT_TRUE(tooLarge.m_neighborhoodEnd == points.end());

    AngularNeighborhoodIterator<ConvertedDataPoint> unset(points,
                                                          HelixTwistDirection::CounterClockwise, 2);
    unset.determineNeighborhoodEnd();
    // Without a size the default of about 1.047 rad, a third of half a turn, is stored. Point 1 at
    // 1.571 rad already lies beyond it, yet the end is 2 with a third constructor argument of 2;
    // the table in the next test gives 1 for an argument of 0.
    EXPECT_FLOAT_EQ(*unset.m_neighborhoodSize, 1.0471976f);
    EXPECT_EQ(unset.m_neighborhoodEnd - points.begin(), 2);

    // The same template also walks over robot points. Their angles are 0, 3 and 7, so a size of 2
    // ends the window at the second point.
    const std::vector<RobotData::RobotLiveDataPoint> robot{
            RobotData::RobotLiveDataPoint({}, 1.f, 0.f, 0.f, std::nullopt),
            RobotData::RobotLiveDataPoint({}, 1.f, 3.f, 0.f, std::nullopt),
            RobotData::RobotLiveDataPoint({}, 1.f, 7.f, 0.f, std::nullopt)};
    AngularNeighborhoodIterator<RobotData::RobotLiveDataPoint> robotWalk(
            robot, HelixTwistDirection::Clockwise, 0);
    robotWalk.m_neighborhoodSize = 2.f;
    robotWalk.determineNeighborhoodEnd();
    EXPECT_EQ(robotWalk.m_neighborhoodEnd - robot.begin(), 1);

    settings.ThrowOnError = true;
    // With exceptions on, the unknown twist already stops the constructor; no call to
    // determineNeighborhoodEnd is needed.
    EXPECT_EQ(TestSupport::errorCodeOf([&] {
                  AngularNeighborhoodIterator<ConvertedDataPoint>(points,
                                                                  HelixTwistDirection::Unknown, 0);
              }),
              3);
    settings.ThrowOnError = false;
}

// Where the window ends, and what a size the data cannot give falls back to.
TEST(GeometryTest, AngularNeighborhoodEndTable)
{
    // One point every quarter turn over three turns, either sense.
    const auto quarterTurns = [](float sense) {
        std::vector<float> angles;
        for (int i = 0; i <= 12; ++i)
            angles.push_back(sense * 1.5707964f * static_cast<float>(i));
        return helixAngles(angles);
    };
    const std::vector<ConvertedDataPoint> ccw = quarterTurns(-1.f);
    const std::vector<ConvertedDataPoint> cw = quarterTurns(1.f);
    const float last = 1.5707964f * 12.f;
    // One row per situation: the inputs, then the expected end as an offset from the first point,
    // the size left in the object afterwards, and whether the fallback for a too large size is
    // reported.
    struct Case
    {
        const char *what;
        // A reference, so the iterators compared below belong to the same vector as the one being
        // walked; iterators of different containers must not be compared.
        const std::vector<ConvertedDataPoint> &points;
        HelixTwistDirection twist;
        std::uint64_t margin;
        std::size_t current;
        std::optional<float> size;
        std::ptrdiff_t end;
        float sizeAfter;
        bool tooLarge;
    };
    // In the second row the window starts at point 2 with angle 3.142, so a size of 3 reaches to
    // 6.142 and the first point beyond is number 4 at 6.283. The size therefore counts from the
    // current point, not from the first one.
    const Case cases[] = {
            {"ccw, strictly beyond", ccw, HelixTwistDirection::CounterClockwise, 0, 0, 3.1415927f,
             3, 3.1415927f, false},
            {"cw from the third point", cw, HelixTwistDirection::Clockwise, 0, 2, 3.f, 4, 3.f,
             false},
            // Nothing beyond the target before the last two points: the end of the searched range.
            {"end of the searched range", ccw, HelixTwistDirection::CounterClockwise, 2, 0, 16.f,
             11, 16.f, false},
            {"unknown twist counts as ccw", ccw, HelixTwistDirection::Unknown, 2, 0, 16.f, 11, 16.f,
             false},
            {"cw too large", cw, HelixTwistDirection::Clockwise, 1, 0, 30.f, 13, last, true},
            {"ccw too large", ccw, HelixTwistDirection::CounterClockwise, 1, 0, 30.f, 13, last,
             true},
            {"no size", cw, HelixTwistDirection::Clockwise, 0, 0, std::nullopt, 1, 1.0471976f,
             false},
    };
    settings.ThrowOnError = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The registry outlives each iteration, so flags set by one row would otherwise count for
        // the next.
        ErrorsRegistry::getInstance().panAngleRangeTooSmall.reset();
        ErrorsRegistry::getInstance().neighbourhoodSizeUndefined.reset();
        TestSupport::LogCapture log;
        AngularNeighborhoodIterator<ConvertedDataPoint> iterator(c.points, c.twist, c.margin);
        // Must be set before the end is determined, because the target angle is measured from this
        // point.
        iterator.m_current = c.points.begin() + std::ptrdiff_t(c.current);
        iterator.m_neighborhoodSize = c.size;
        iterator.determineNeighborhoodEnd();
        EXPECT_EQ(iterator.m_neighborhoodEnd - c.points.begin(), c.end);
        // Has to hold before the optional is dereferenced below; this includes the row that starts
        // without a size.
        ASSERT_TRUE(iterator.m_neighborhoodSize);
        EXPECT_FLOAT_EQ(*iterator.m_neighborhoodSize, c.sizeAfter);
        EXPECT_EQ(ErrorsRegistry::getInstance().panAngleRangeTooSmall.value_or(false), c.tooLarge);
        EXPECT_EQ(ErrorsRegistry::getInstance().neighbourhoodSizeUndefined.value_or(false),
                  !c.size);
        EXPECT_EQ(log.contains("[FB] Using a fall-back value (i.e., maximum available pan angle) "
                               "as total neighborhood size: 18.849556"),
                  c.tooLarge)
                << log.text();
        EXPECT_EQ(log.contains("[error] Neighborhood size was not defined!"), !c.size);
    }

    // Under ThrowOnError the missing and the too large size stop with their codes, the
    // too large one naming the last angle with its sign.
    settings.ThrowOnError = true;
    // Construction succeeds without a size even with exceptions on; the error appears only when
    // the window end is determined.
    AngularNeighborhoodIterator<ConvertedDataPoint> unset(cw, HelixTwistDirection::Clockwise, 0);
    EXPECT_EQ(TestSupport::errorCodeOf([&] { unset.determineNeighborhoodEnd(); }), 2);
    AngularNeighborhoodIterator<ConvertedDataPoint> tooLarge(
            ccw, HelixTwistDirection::CounterClockwise, 0);
    tooLarge.m_neighborhoodSize = 30.f;
    try {
        tooLarge.determineNeighborhoodEnd();
        ADD_FAILURE() << "no error";
    } catch (const TorvikError &error) {
        EXPECT_EQ(error.code(), 8);
        // The message gives the signed angle -18.849556, whereas the fallback text in the log
        // above gives the magnitude.
        EXPECT_STREQ(error.what(),
                     "Not enough data to perform the operation (the maximum pan angle in the "
                     "dataset is too low -- is: -18.849556 [rad], expected at least: 30  [rad]).");
    }
    settings.ThrowOnError = false;
}

TEST(GeometryTest, PlaneEquation)
{
    // The point is passed first and the normal second. With the normal (0, 0, 2), d = -(2 * 3) =
    // -6, and evaluating at z = 4 gives 2 * 4 - 6 = 2. The normal is not scaled to unit length, so
    // the result is not a plain distance.
    const PlaneEquation plane = PlaneEquation::fromNormalAndPoint({1, 1, 3}, {0, 0, 2});
    EXPECT_EQ(plane.d, -6.f);
    EXPECT_EQ(plane.evaluate({5, 5, 4}), 2.f);
    const PlaneEquation cut = PlaneEquation::fromNormalAndPoint({2, 0, 0}, {1, 0, 0});
    // This plane is x = 2. A segment starting on it returns its start point, and so does one lying
    // in it entirely, where each of its points would qualify.
    EXPECT_EQ(cut.intersectSegment({2, 0, 0}, {3, 1, 1}), (Vector3{2, 0, 0}));
    EXPECT_EQ(cut.intersectSegment({2, 5, 0}, {2, 7, 1}), (Vector3{2, 5, 0}));
    // x runs from 1 to 3 and reaches 2 halfway, so y = 2/2 = 1 and z = 4/2 = 2.
    const Vector3 middle = cut.intersectSegment({1, 0, 0}, {3, 2, 4});
    EXPECT_FLOAT_EQ(middle.x, 2.f);
    EXPECT_FLOAT_EQ(middle.y, 1.f);
    EXPECT_FLOAT_EQ(middle.z, 2.f);
    EXPECT_FLOAT_EQ(cut.intersectSegment({1, 0, 0}, {2, 3, 3}).x, 2.f);
    // The segment runs parallel to the plane without touching it. NaN is the sign for "no
    // crossing", so callers have to test for it.
    EXPECT_TRUE(std::isnan(cut.intersectSegment({1, 0, 0}, {1, 3, 3}).x));
    // Within the tolerance on both sides the segment counts as lying in the
    // plane; just outside it on both, it is cut where the line crosses.
    struct Case
    {
        float offset;
        float expectedY;
    };
    // The two results tell the cases apart: y = 0 is the start point, returned for a segment
    // regarded as lying in the plane, and y = 1 is the true crossing in the middle.
    for (const Case c : {Case{4e-7f, 0.f}, Case{4e-6f, 1.f}}) {
        const Vector3 crossing =
                cut.intersectSegment({2.f - c.offset, 0, 0}, {2.f + c.offset, 2, 0});
        EXPECT_NEAR(crossing.y, c.expectedY, 1e-3f) << c.offset;
    }
}

TEST(GeometryTest, GlobalOutsidersAndTrimming)
{
    using RobotData::RobotLiveDataPoint;
    // The camera angle picks the estimate: 20, 100, NaN or 0.
    const auto estimate = [](float angle) {
        // The angle is cut to an integer and used as an index, so the cases below may use only
        // angles from 0 to 3.
        const float estimates[] = {20.f, 100.f, NAN, 0.f};
        return estimates[int(angle)];
    };
    struct Case
    {
        float distance;
        float angle;
        OutlierEntry entry;
        OutlierEntry expected; // detection on and enabled
        OutlierEntry notEnabled; // detection on, global pass not enabled
        OutlierEntry detectionOff; // detection off
    };
    const OutlierEntry none{OutlierStatuses::None, {}};
    const OutlierEntry trimmed{OutlierStatuses::OuterTrim, 30.f};
    const OutlierEntry unknown{OutlierStatuses::Unknown, {}};
    const OutlierEntry global7{OutlierStatuses::OuterGlobal, 7.f};
    const OutlierEntry none7{OutlierStatuses::None, 7.f};
    // For an estimate of 20 the limit is 20 * 1.05 = 21, which is not yet an outlier, while 21.01
    // is. In the last row 50 exceeds both this limit and the trimming distance of 30: the global
    // result wins when enabled, and Unknown is trimmed only when detection is off.
    const Case cases[] = {
            {21.f, 0, none, none, none, none}, // exactly 5 % beyond
            {21.01f, 0, none7, global7, none7, none7}, // just above keeps its value
            {1.f, 0, none, none, none, none}, // nearer never counts
            {30.f, 1, none, none, none, none}, // at the trimming distance
            {31.f, 1, none, trimmed, trimmed, trimmed}, // beyond it
            {31.f, 1, unknown, unknown, unknown, trimmed}, // left to the local pass
            {31.f, 2, none, trimmed, trimmed, trimmed}, // NaN estimate: no outsider
            {1.f, 3, none, {OutlierStatuses::OuterGlobal, {}}, none, none}, // zero estimate
            {50.f, 0, unknown, {OutlierStatuses::OuterGlobal, {}}, unknown, trimmed},
    };
    std::vector<RobotLiveDataPoint> points;
    std::vector<OutlierEntry> initial;
    for (const Case &c : cases) {
        points.emplace_back(std::array<float, 3>{0.f, 0.f, 0.f}, c.distance, c.angle, 0.f, 0u);
        initial.push_back(c.entry);
    }
    // The pointer to member picks which of the three expected columns is compared, so one loop
    // serves all three runs.
    const auto check = [&](const std::vector<OutlierEntry> &entries, OutlierEntry Case::*expected) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(entries[i].status, (cases[i].*expected).status) << "point " << i;
            EXPECT_EQ(entries[i].correctedDistance, (cases[i].*expected).correctedDistance)
                    << "point " << i;
        }
    };
    const bool detectOutliers = settings.DetectOutliers;
    settings.DetectOutliers = true;
    // Detection changes the entries in place, so every run needs a fresh copy of the initial
    // state.
    std::vector<OutlierEntry> entries = initial;
    detectGlobalOutsiderOutliers(points, entries, estimate, true, 30.f);
    check(entries, &Case::expected);

    std::size_t calls = 0;
    entries = initial;
    detectGlobalOutsiderOutliers(
            points, entries,
            [&](float angle) {
                ++calls;
                return estimate(angle);
            },
            false, 30.f);
    check(entries, &Case::notEnabled);
    // The estimate is computed for each point even when the global pass is not enabled; an
    // estimator with a cost or side effects is not skipped.
    EXPECT_EQ(calls, points.size());

    entries = initial;
    // With detection on, an empty estimator fails at its first call.
    EXPECT_THROW(detectGlobalOutsiderOutliers(points, entries, {}, true, 30.f),
                 std::bad_function_call);

    settings.DetectOutliers = false;
    entries = initial;
    // With detection off the same empty estimator does no harm, because it is not called; trimming
    // still takes place.
    detectGlobalOutsiderOutliers(points, entries, {}, true, 30.f);
    check(entries, &Case::detectionOff);
    // The setting is global, so the saved value goes back for the tests that run later.
    settings.DetectOutliers = detectOutliers;
}

// The trim message names the point's own distance; the count line starts
// with a blank and is the only line for no points.
TEST(GeometryTest, GlobalOutsiderMessages)
{
    using RobotData::RobotLiveDataPoint;
    const bool detectOutliers = settings.DetectOutliers;
    settings.DetectOutliers = true;
    // Point 0 is 25 % above its estimate of 20, point 1 is far below its estimate of 100 but over
    // the trimming distance of 30, and point 2 matches its estimate. Each takes a different path.
    const std::vector<RobotLiveDataPoint> points{
            {{0.f, 0.f, 0.f}, 25.f, 0.f, 1.5f, 0u},
            {{0.f, 0.f, 0.f}, 31.f, 1.f, 2.f, 1u},
            {{0.f, 0.f, 0.f}, 20.f, 0.f, 2.5f, 2u},
    };
    std::vector<OutlierEntry> entries(points.size(), {OutlierStatuses::None, {}});
    TestSupport::LogCapture log;
    detectGlobalOutsiderOutliers(
            points, entries, [](float angle) { return angle > 0.5f ? 100.f : 20.f; }, true, 30.f);
    EXPECT_TRUE(log.contains("[trace] Processing point #2..."));
    EXPECT_TRUE(log.contains("[debug] Global outlier detected (OUTSIDER): point #0 (l=1.50000) - "
                             "act=25.00, est=20.00\n"));
    EXPECT_TRUE(log.contains("[warning] Point # 1 has distance exceeding trimming distance: 31! "
                             "Correcting, to ensure user-friendly visualization.\n"));
    // The trimmed point is not included: only point 0 counts as a global outlier.
    EXPECT_TRUE(log.contains("[info]  Number of detected global OUTSIDER outliers: 1\n"));

    log.clear();
    std::vector<OutlierEntry> none;
    // With no points the empty estimator is not called, so nothing is thrown although detection is
    // on.
    detectGlobalOutsiderOutliers({}, none, {}, true, 30.f);
    EXPECT_EQ(log.text(), "[info]  Number of detected global OUTSIDER outliers: 0\n");
    settings.DetectOutliers = detectOutliers;
}

TEST(GeometryTest, DistancePercentileAndTrimmingDistance)
{
    using RobotData::RobotLiveDataPoint;
    std::vector<RobotLiveDataPoint> points;
    // Shuffled, so that a missing selection shows.
    for (int i = 0; i < 100; ++i)
        points.emplace_back(std::array<float, 3>{0.f, 0.f, 0.f}, float((i * 37) % 100 + 1), 0.f,
                            0.f, 0u);
    // 37 and 100 share no factor, so the shuffled distances are the values 1 to 100, once each.
    // The 95th percentile is the element at sorted position 95 counted from zero, which is 96;
    // percentile 0 gives the smallest.
    EXPECT_EQ(computeDistancePercentile(points, 95), 96.f);
    EXPECT_EQ(computeDistancePercentile(points, 75), 76.f);
    EXPECT_EQ(computeDistancePercentile(points, 0), 1.f);
    // With 20 points the position is 20 * 95 / 100 = 19, the last one, so the percentile equals
    // the largest distance.
    points.resize(20);
    float largest = 0.f;
    for (const RobotLiveDataPoint &p : points)
        largest = std::max(largest, p.distanceToWall);
    EXPECT_EQ(computeDistancePercentile(points, 95), largest);
    // The trimming distance is three times the distance passed in.
    EXPECT_EQ(computeTrimmingDistance(largest), 3.f * largest);
}

TEST(GeometryTest, BaseIndexEntryComparisonAndText)
{
    using Tavrin::Torvik::RobotData::BaseIndexFileIndexEntry;
    const BaseIndexFileIndexEntry seven(7, 1.f);
    // Strict: the difference must lie below the tolerance.
    EXPECT_TRUE(seven.isApproximatelyEqual({7, 1.25f}, 0.5f));
    // The first number must match exactly, whatever the tolerance. As the comparison is strict, a
    // tolerance of 0 rejects even identical values, and NaN is not close to anything.
    EXPECT_FALSE(seven.isApproximatelyEqual({7, 1.25f}, 0.25f));
    EXPECT_FALSE(seven.isApproximatelyEqual({7, 1.f}, 0.f));
    EXPECT_FALSE(seven.isApproximatelyEqual({8, 1.f}, 1.f));
    EXPECT_FALSE(seven.isApproximatelyEqual({7, NAN}, 1.f));
    std::ostringstream text;
    text << BaseIndexFileIndexEntry(3, 1.5f);
    EXPECT_EQ(text.str(), "BaseInx{ord=3; MC=1.5}");
}
