#include "libphotoassist/circlerotationcorrector.h"

#include "libphotoassist/minigl.h"

#include <cmath>
#include <limits>

namespace Tavrin::PhotoAssistent {

namespace {
constexpr int MaxSteps = 50;
}

CircleRotationCorrector::CircleRotationCorrector(MiniGL &gl_) : gl(gl_) { }

Vec2 CircleRotationCorrector::getNewRotationToKeepRearCircleInsideFrontCircle(Vec3 offset,
                                                                              double diameter)
{
    touchRotation = Vec2(scaleValue(offset.x, -85.0, 85.0, -1.0, 1.0),
                         scaleValue(offset.y, -50.0, 50.0, -1.0, 1.0));
    diameterM = diameter;
    if (correctAngleBetweenPointOnFrontCircleAndRearCircle() < 90.0)
        correctTouchRotationWhenRearCircleBeyondFrontCircleLimit();
    return touchRotation;
}

Vec2 CircleRotationCorrector::calculateDirectionVectorFromRearToFrontCircle() const
{
    return gl.calculate2DDirectionVectorOnScreenFromTwo3DPoints(Vec3(0.0, 0.0, 0.0),
                                                                Vec3(0.0, 0.0, -10.0 * diameterM));
}

Vec3 CircleRotationCorrector::correctedPositionOfPointOnFrontCircleToBeNearPointOnRearCircle(
        Vec3 front, Vec3 rear) const
{
    double previous = std::numeric_limits<double>::max();
    double current = gl.getScreenDistance(front, rear);
    double step = 1.0;
    for (int turn = 1;; ++turn) {
        if (current > previous)
            step = -step * 0.5;
        else if (std::fabs(current - previous) < 0.1)
            break;
        const double a = step * M_PI / 180.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        front = Vec3(front.x * c - front.y * s, front.x * s + front.y * c, front.z);
        if (turn == MaxSteps)
            break;
        previous = current;
        current = gl.getScreenDistance(front, rear);
    }
    return front;
}

double CircleRotationCorrector::correctAngleBetweenPointOnFrontCircleAndRearCircle()
{
    gl.pushModelViewMatrix();
    gl.rotateByTouchRotationVector(touchRotation);
    screenDirection = calculateDirectionVectorFromRearToFrontCircle();
    double angle = 120.0;
    if (!screenDirection.isZeroLengthVector()) {
        const double sx = screenDirection.x;
        const double sy = screenDirection.y;
        const double r = diameterM / 2.0;
        const Vec3 front(-sx * r, -sy * r, 0.0);
        const Vec3 rear(-sx * r, -sy * r, -10.0 * diameterM);
        frontPoint = correctedPositionOfPointOnFrontCircleToBeNearPointOnRearCircle(front, rear);
        const Vec2 v = gl.calculate2DDirectionVectorOnScreenFromTwo3DPoints(frontPoint, rear);
        if (!v.isZeroLengthVector())
            angle = std::acos(screenDirection.x * v.x + screenDirection.y * v.y)
                    * 57.29577951308232;
    }
    gl.popModelViewMatrix();
    return angle;
}

double CircleRotationCorrector::distanceBetweenFrontAndRearCircle() const
{
    const Vec2 s = calculateDirectionVectorFromRearToFrontCircle();
    const Vec3 rear(-s.x * diameterM / 2.0, -s.y * diameterM / 2.0, -10.0 * diameterM);
    return gl.getScreenDistance(frontPoint, rear);
}

void CircleRotationCorrector::correctTouchRotationWhenRearCircleBeyondFrontCircleLimit()
{
    double x = touchRotation.x;
    double y = touchRotation.y;
    const double sx = screenDirection.x;
    const double sy = screenDirection.y;
    double previous = std::numeric_limits<double>::max();
    double divisor = 20.0;
    for (int i = 0; i < MaxSteps; ++i) {
        x += sx / divisor;
        y -= sy / divisor;
        gl.pushModelViewMatrix();
        gl.rotateByTouchRotationVector(Vec2(x, y));
        const double dist = distanceBetweenFrontAndRearCircle();
        if (dist > previous) {
            if (divisor > 0.0) {
                touchRotation = Vec2(x, y);
                if (dist < 2.0) {
                    gl.popModelViewMatrix();
                    return;
                }
            }
            divisor = -2.0 * divisor;
        }
        gl.popModelViewMatrix();
        previous = dist;
    }
}

} // namespace Tavrin::PhotoAssistent
