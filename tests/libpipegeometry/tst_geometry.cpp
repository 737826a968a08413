#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/ConvertedDataPoint.h"
#include "libpipegeometry/GeometryProcessing/CrossSectionsGenerator.h"
#include "libpipegeometry/GeometryProcessing/Mesh/Model3D.h"
#include "libpipegeometry/core/TorvikError.h"
#include "libpipegeometry/core/Vector3.h"

#include <opencv2/core.hpp>

#include <cmath>
#include <sstream>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry;
using namespace Tavrin::Torvik::PipeGeometry::Mesh;

TEST(GeometryTest, VectorTextAndOrientation)
{
    EXPECT_EQ((Vector3{0.f, 1.5f, -2.f}).toString(), "[0, 1.5, -2]");
    EXPECT_EQ((Vector3{1234567.f, 0.0001f, 0.f}).toString(), "[1.23457e+06, 0.0001, 0]");
    EXPECT_EQ(fmt::format("{}", Vector3{1.f, 2.f, 3.f}), "[1, 2, 3]");
    const Vector3 p{0, 0, 0};
    EXPECT_EQ(Vector3::orientationYZ(p, {0, 1, 0}, {0, 2, 0}), 0);
    EXPECT_EQ(Vector3::orientationYZ(p, {0, 1, 0}, {0, 1, 1}), 2);
    EXPECT_EQ(Vector3::orientationYZ(p, {0, 1, 0}, {0, 1, -1}), 1);
    EXPECT_EQ(Vector3::orientationYZ(p, {0, NAN, 0}, {0, 1, -1}), 2);
}

TEST(GeometryTest, MeanPoint)
{
    const Vector3 mean = computeMeanPoint({{1, 2, 3}, {3, 4, 5}, {5, 0, -2}});
    EXPECT_FLOAT_EQ(mean.x, 3.f);
    EXPECT_FLOAT_EQ(mean.y, 2.f);
    EXPECT_FLOAT_EQ(mean.z, 2.f);
    const Vector3 none = computeMeanPoint({});
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y) && std::isnan(none.z));
}

TEST(GeometryTest, Faces)
{
    std::ostringstream out;
    out << TriangularFace{2, 0, 1};
    EXPECT_EQ(out.str(), "3 1 2");
    EXPECT_EQ(toObjIndex(VertexIndex(0)), 1u);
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
    const cv::Mat image = drawCrossSectionContour(square, 100, false);
    ASSERT_EQ(image.size(), cv::Size(100, 100));
    ASSERT_EQ(image.type(), CV_8UC3);
    // Corners at column (y/d + 1) * 45 and row (1 - z/d) * 45 with d = 1.
    const cv::Vec3b black(0, 0, 0);
    const cv::Vec3b white(255, 255, 255);
    for (const cv::Point onEdge :
         {cv::Point(0, 0), cv::Point(90, 0), cv::Point(0, 90), cv::Point(90, 90), cv::Point(45, 0),
          cv::Point(0, 45), cv::Point(45, 90), cv::Point(90, 45)})
        EXPECT_EQ(image.at<cv::Vec3b>(onEdge), black) << onEdge;
    for (const cv::Point off : {cv::Point(50, 50), cv::Point(95, 95), cv::Point(92, 3)})
        EXPECT_EQ(image.at<cv::Vec3b>(off), white) << off;
}
