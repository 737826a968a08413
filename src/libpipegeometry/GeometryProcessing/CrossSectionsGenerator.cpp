#include "CrossSectionsGenerator.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tavrin::Torvik {

Vector3 computeMeanPoint(const std::vector<Vector3> &points)
{
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    for (const Vector3 &point : points) {
        x += point.x;
        y += point.y;
        z += point.z;
    }
    const double factor = 1.0 / static_cast<double>(points.size());
    return {static_cast<float>(x * factor), static_cast<float>(y * factor),
            static_cast<float>(z * factor)};
}

namespace PipeGeometry {

cv::Mat drawCrossSectionContour(const std::vector<Vector3> &contour, int imageSize, bool markPoints)
{
    cv::Mat image(imageSize, imageSize, CV_8UC3, cv::Scalar(255, 255, 255));
    if (contour.empty())
        return image;
    const Vector3 mean = computeMeanPoint(contour);
    double largest = 0.0;
    for (const Vector3 &point : contour)
        largest = std::max({largest, std::abs(static_cast<double>(point.y - mean.y)),
                            std::abs(static_cast<double>(point.z - mean.z))});
    if (largest <= 0.0)
        largest = 1.0;
    const double scale = imageSize / 2.0 - 5.0;
    std::vector<cv::Point> polygon;
    polygon.reserve(contour.size());
    for (const Vector3 &point : contour) {
        const double y = (point.y - mean.y) / largest;
        const double z = (point.z - mean.z) / largest;
        polygon.emplace_back(cvRound((y + 1.0) * scale), cvRound((1.0 - z) * scale));
    }
    cv::polylines(image, polygon, true, cv::Scalar(0, 0, 0), 1, cv::LINE_8);
    if (markPoints) {
        for (const cv::Point &point : polygon)
            cv::circle(image, point, 2, cv::Scalar(255, 0, 0), cv::FILLED);
    }
    return image;
}

} // namespace PipeGeometry
} // namespace Tavrin::Torvik
