/*
 * Turns screen positions into world points and camera moves, and world points back into pixels.
 * Picking runs from cameraRetinaLimits and cameraToWorldRotation through cameraToScreenRay to
 * rayPlaneIntersection. pointWorldToScreen inverts the path up to the ray, so a change to the
 * limits, the basis or the half-pixel shift has to be made on both sides. The camera helpers
 * change the QCamera passed in and keep nothing between calls.
 */
#include "libscene3d/interaction/utils3d.h"

#include "liblogging/clogger.h"

#include <Qt3DRender/QCamera>
#include <QtMath>

#include <cmath>

using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

namespace {

// Double-precision vector for pointWorldToScreen; QVector3D holds floats.
struct DVec
{
    DVec() = default;
    DVec(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) { }
    explicit DVec(const QVector3D &v) : x(v.x()), y(v.y()), z(v.z()) { }
    DVec operator+(const DVec &o) const { return DVec(x + o.x, y + o.y, z + o.z); }
    DVec operator-(const DVec &o) const { return DVec(x - o.x, y - o.y, z - o.z); }
    DVec operator*(double f) const { return DVec(x * f, y * f, z * f); }
    double dot(const DVec &o) const { return x * o.x + y * o.y + z * o.z; }
    DVec cross(const DVec &o) const
    {
        return DVec(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    DVec normalized() const
    {
        const double length = std::sqrt(dot(*this));
        // A null vector comes back unchanged instead of being divided by zero.
        return length > 0 ? *this * (1.0 / length) : *this;
    }
    double x = 0;
    double y = 0;
    double z = 0;
};

} // namespace

Utils3d::Utils3d(QObject *parent) : QObject(parent) { }

Utils3d::~Utils3d() = default;

Utils3d *Utils3d::instance()
{
    // Created on the first call and owned here; callers must not delete it.
    static Utils3d utils;
    return &utils;
}

float Utils3d::roundToFloat(double value)
{
    // Keeps seven decimals: 0.123456789 becomes 0.1234568 before it is narrowed to float.
    return static_cast<float>(std::round(value * 1e7) / 1e7);
}

void Utils3d::cameraRetinaLimits(Qt3DRender::QCamera *camera, float &left, float &right, float &top,
                                 float &bottom)
{
    const QMatrix4x4 projection = camera->projectionMatrix();
    const float n = camera->nearPlane();
    // QMatrix4x4(row, column)
    const float m00 = projection(0, 0);
    const float m11 = projection(1, 1);
    const float m20 = projection(0, 2);
    const float m21 = projection(1, 2);
    // Undoes a perspective projection. In a symmetric frustum m20 and m21 are 0, so n = 0.1 with
    // m00 = 2 gives left 0.05 and right -0.05.
    left = -n * (m20 - 1.0f) / m00;
    right = -n * (m20 + 1.0f) / m00;
    top = n * (m21 + 1.0f) / m11;
    bottom = n * (m21 - 1.0f) / m11;
}

bool Utils3d::rayPlaneIntersection(QVector3D raySource, QVector3D rayDirection, QVector3D &result,
                                   QVector3D pointOnPlane, QVector3D planeNormal)
{
    // Neither vector needs unit length, but both lengths scale d and with it the parallel test
    // below. On false, result keeps its old value.
    const float d = QVector3D::dotProduct(planeNormal, rayDirection);
    if (std::fabs(d) <= 1e-5f)
        return false;
    // From (0, 10, 0) along (0, -2, 0) to the ground, d is -2 and t = -10 / -2 = 5, which gives
    // (0, 0, 0).
    const float t = QVector3D::dotProduct(pointOnPlane - raySource, planeNormal) / d;
    result = raySource + t * rayDirection;
    return true;
}

void Utils3d::translateHorizontally(Qt3DRender::QCamera *camera, QVector3D &current,
                                    QVector3D &reference)
{
    // The height difference is dropped, so camera and view centre slide at constant height.
    camera->translateWorld(QVector3D(reference.x() - current.x(), 0, reference.z() - current.z()),
                           Qt3DRender::QCamera::TranslateViewCenter);
}

void Utils3d::translateVertically(Qt3DRender::QCamera *camera, QVector3D &current,
                                  QVector3D &reference)
{
    // Moves by the whole difference, x and z included, not by y alone.
    camera->translateWorld(reference - current, Qt3DRender::QCamera::TranslateViewCenter);
}

void Utils3d::rotateAroundCenter(Qt3DRender::QCamera *camera, QVector3D first, QVector3D second)
{
    const QVector3D center = camera->viewCenter();
    const QVector3D w = (first - center).normalized();
    const QVector3D s = (second - center).normalized();
    // Just the directions in the xz plane count. The difference may exceed 180 degrees, which
    // changes nothing, since a rotation repeats every 360.
    const double alpha =
            std::atan2(double(s.z()), double(s.x())) - std::atan2(double(w.z()), double(w.x()));
    // A positive turn about +Y lowers atan2(z, x), hence the minus: from +x to +z alpha is 90
    // degrees and the camera turns by -90.
    const float angle = static_cast<float>(-alpha * 180.0 / M_PI);
    camera->rotateAboutViewCenter(camera->rotation(angle, QVector3D(0, 1, 0)));
}

void Utils3d::tiltCamera(Qt3DRender::QCamera *camera, double movement, float minAngle,
                         float maxAngle)
{
    const double step = movement * 0.2;
    const QVector3D v = camera->viewVector();
    const double horizontal = std::sqrt(double(v.x()) * v.x() + double(v.z()) * v.z());
    // Positive when the camera looks down; straight down, the division gives minus infinity and
    // the elevation is 90.
    const double elevation = -std::atan(double(v.y()) / horizontal) * 180.0 / M_PI;
    const float target = static_cast<float>(elevation + step);
    double correction = 0;
    if (target < minAngle)
        correction = minAngle - target;
    else if (target > maxAngle)
        correction = maxAngle - target;
    // Stops at the limit instead of refusing the step: at elevation 85 with maxAngle 89, movement
    // 50 gives step 10, target 95, correction -6 and a tilt of 4.
    camera->tiltAboutViewCenter(static_cast<float>(step + correction));
}

void Utils3d::zoomTranslatingAlongViewVector(Qt3DRender::QCamera *camera, double /*x*/, double y,
                                             double previousY, double minDistance,
                                             double maxDistance)
{
    const QVector3D v = camera->viewVector();
    const double length = v.length();
    // Proportional to the distance, 2 % per unit of y: at distance 100 a y difference of 10 gives
    // step 20 and a new distance of 80.
    const double step = (y - previousY) * 0.1 * length * 0.2;
    const double newDistance = length - step;
    // A step that would reach or pass a limit is dropped whole, not shortened.
    if (minDistance < newDistance && newDistance < maxDistance)
        camera->translateWorld(v.normalized() * static_cast<float>(step),
                               Qt3DRender::QCamera::DontTranslateViewCenter);
}

QMatrix4x4 Utils3d::cameraToWorldRotation(Qt3DRender::QCamera *camera)
{
    const QVector3D u = camera->upVector().normalized();
    const QVector3D v = camera->viewVector().normalized();
    // Points left: up (0, 1, 0) and view (0, 0, -1) give (-1, 0, 0). The signs in
    // cameraRetinaLimits count on this.
    const QVector3D a = QVector3D::crossProduct(u, v);
    // Row-major constructor: the basis vectors are the columns. Built from values, the matrix
    // counts as general.
    return QMatrix4x4(a.x(), u.x(), v.x(), 0, //
                      a.y(), u.y(), v.y(), 0, //
                      a.z(), u.z(), v.z(), 0, //
                      0, 0, 0, 1);
}

QVector3D Utils3d::cameraToScreenRay(float x, float y, Qt3DRender::QCamera *camera, float width,
                                     float height)
{
    float l1, l2, l3, l4;
    cameraRetinaLimits(camera, l1, l2, l3, l4);
    // x starts at the left limit and y at the top one, so y grows downwards as in window
    // coordinates.
    const float px = (l2 - l1) * (x + 0.5f) / width + l1;
    const float py = (l4 - l3) * (y + 0.5f) / height + l3;
    return cameraToWorldRotation(camera).map(QVector3D(px, py, camera->nearPlane()));
}

void Utils3d::getAxisAndAngle(QQuaternion &quaternion, QVector3D &axis, float &angle)
{
    const double x = quaternion.x();
    const double y = quaternion.y();
    const double z = quaternion.z();
    // For a unit quaternion this is the squared sine of half the angle; near 0 there is no axis to
    // extract.
    const double s = x * x + y * y + z * z;
    if (std::fabs(s) <= 1e-12) {
        axis = QVector3D(0, 0, 0);
        angle = 0;
        return;
    }
    axis = QVector3D(float(x), float(y), float(z));
    if (std::fabs(s - 1.0) > 1e-12)
        axis /= static_cast<float>(std::sqrt(s));
    // acos needs a scalar within -1 to 1, so the quaternion has to be normalised; 0.7071068 gives
    // 90 degrees.
    angle = static_cast<float>(2.0 * std::acos(double(quaternion.scalar())) * 57.29578);
}

QVector3D Utils3d::pointScreenToWorldGround(float mouseX, float mouseY, Qt3DRender::QCamera *camera,
                                            double width, double height, QVector3D planeNormal)
{
    const QVector3D ray = cameraToScreenRay(mouseX, mouseY, camera, static_cast<float>(width),
                                            static_cast<float>(height));
    QVector3D result;
    // The plane passes through the world origin. A pixel above the horizon can still hit it,
    // behind the camera.
    if (rayPlaneIntersection(camera->position(), ray, result, QVector3D(0, 0, 0), planeNormal))
        return result;
    CLogger::logMessage(CLogger::Warning, QStringLiteral("Tavrin::Utils3d"),
                        QStringLiteral("Intersection failed."));
    // Marks a miss: with the default normal, hits lie at about height 0.
    return QVector3D(0, -1, 0);
}

QPointF Utils3d::pointWorldToScreen(Qt3DRender::QCamera *camera, QVector3D raySrc, float width,
                                    float height)
{
    if (!camera)
        return QPointF(0, 0);
    // cameraToScreenRay run backwards: the point seen along camera + t * R * (x, y, n) is
    // R^-1 * (point - camera) scaled to depth n. Where up and view are orthogonal this is where
    // the line to the camera crosses the near plane; where they are not, only this is the exact
    // inverse. Double precision: in float the difference of two far points loses a sizeable
    // part of a pixel.
    const DVec position(camera->position());
    const DVec u = DVec(camera->upVector()).normalized();
    const DVec v = DVec(camera->viewVector()).normalized();
    const DVec a = u.cross(v);
    const double n = camera->nearPlane();
    DVec offset = DVec(raySrc) - position;
    // Cramer's rule for offset = cx * a + cy * u + cz * v. Up and view must not be parallel, or
    // det is 0.
    const double det = a.dot(u.cross(v));
    double cz = a.dot(u.cross(offset)) / det;
    if (std::fabs(cz) <= 1e-12) {
        // In the plane of the camera: no meaningful answer; keep it finite.
        offset = position * -1.0;
        cz = n;
    }
    // A point behind the camera has a negative cz; its position comes out mirrored, not rejected.
    const double cx = offset.dot(u.cross(v)) / det * n / cz;
    const double cy = a.dot(offset.cross(v)) / det * n / cz;
    float l1, l2, l3, l4;
    cameraRetinaLimits(camera, l1, l2, l3, l4);
    // Solves the px and py formulas of cameraToScreenRay for x and y.
    const double x = (cx - l1) * width / (double(l2) - l1) - 0.5;
    const double y = (cy - l3) * height / (double(l4) - l3) - 0.5;
    return QPointF(x, y);
}

QVariant Utils3d::rayPlaneIntersec(QVector3D raySource, QVector3D rayDirection,
                                   QVector3D pointOnPlane, QVector3D planeNormal)
{
    QVector3D result;
    if (rayPlaneIntersection(raySource, rayDirection, result, pointOnPlane, planeNormal))
        return QVariant::fromValue(result);
    // An invalid QVariant lets the caller tell a miss from a hit at the origin.
    return QVariant();
}

QVector3D Utils3d::mapVector(const QMatrix4x4 &matrix, QVector3D vec)
{
    // Treats vec as a direction: the translation in the matrix has no effect.
    return matrix.mapVector(vec);
}

QVector3D Utils3d::camFrontPosition(QVector3D cameraPosition, QVector3D viewCenter)
{
    const QVector3D d = cameraPosition - viewCenter;
    const QVector3D f(d.x(), 0, d.z());
    if (d.length() > 0 && f.length() > 0) {
        // Swings the camera to the height of the view centre at an unchanged distance: (0, 3, 4)
        // about the origin becomes (0, 0, 5).
        const QQuaternion q = QQuaternion::rotationTo(d.normalized(), f.normalized());
        return viewCenter + q.rotatedVector(d);
    }
    // Reached when the camera is straight above, below or on the centre, where no horizontal
    // direction is left to keep.
    return QVector3D(0, 0, 200);
}

} // namespace Tavrin::View3d
