#pragma once

#include "libphotoassist/libphotoassist_export.h"
#include "libphotoassist/pamath.h"
#include "libphotoassist/paunits.h"

#include <QPoint>

#include <vector>

class QPainter;
class QPen;
class QColor;

namespace Tavrin::PhotoAssistent {

class MiniGL;

// A measurement point placed by touch. For the crack width, x and y are fractions of the
// viewport.
struct LIBPHOTOASSIST_EXPORT HitPoint
{
    Vec3 position;
    Vec2 screenPos;
    bool coloured = true;
    bool visible = true;
    bool highlighted = false;

    HitPoint() = default;
    explicit HitPoint(const Vec3 &p) : position(p) { }
    void draw(QPainter &painter, const QColor &color) const;
};

struct LIBPHOTOASSIST_EXPORT Ellipse
{
    double cx = 0.0;
    double cy = 0.0;
    double rx = 1.0;
    double ry = 1.0;
    double invRx2 = 1.0;
    double invRy2 = 1.0;

    Ellipse() = default;
    Ellipse(double cx_, double cy_, double rx_, double ry_) { set(cx_, cy_, rx_, ry_); }
    void set(double cx_, double cy_, double rx_, double ry_);
    bool pointIsInside(double x, double y) const;
    void draw(QPainter &painter, const QPen &pen) const;
};

// A pipe (or a lateral joining one) as rings of vertices in model metres: the camera end at
// z = 0, the pipe running towards negative z.
class LIBPHOTOASSIST_EXPORT Cylinder
{
public:
    // The bisection searches stop here at the latest: a NaN or degenerate point never gets
    // within the tolerance, and the searches run while the item paints.
    static constexpr int MaxHalvings = 100;

    explicit Cylinder(double diameterM);

    double diameterM = 0.0;
    double lengthM = 0.0;
    double lengthSquared = 0.0;
    double radiusM = 0.0;
    double radiusSquared = 0.0;
    Vec3 axisStart;
    Vec3 axisEnd;
    double ringSpacingM = 0.0;
    int segmentCount = 360;
    int ringCount = 0;
    std::vector<std::vector<Vec3>> rings;
    std::vector<std::vector<Vec2>> screenRings;
    std::vector<int> arcStart;
    std::vector<int> arcEnd;
    std::vector<Vec3> intersectionLine;
    double angleDeg = 0.0;
    double waterLevelFraction = 0.0;
    std::vector<Vec3> frontCircle;
    double crossSectionFraction = 0.0;
    bool verticesValid = false;

    void setDiameterM(double d);
    void setLengthM(double l);
    bool pointIsInside(const Vec3 &p) const;

    void createVerticesInWorldCoord(MeasureMode mode);
    void createVerticesInWorldCoord(const Cylinder &other);
    void createVerticesInWorldCoord(const Cylinder &other, double startAngle);
    void buildIntersectionLine(const Cylinder &lateral);
    void findExactIntersection(const Vec3 &inside, Vec3 &outside, const Cylinder &other) const;
    void findExactIntersection(const Vec3 &inside, Vec3 &outside, const Vec3 &next,
                               const Cylinder &other) const;

    static double circleSegmentAngleRAD(double fraction, double diameter);
    void setWaterLevelStartAndEnd();

    static void rayVectors(QPoint pixel, MiniGL &gl, Vec3 &origin, Vec3 &direction);
    Vec3 getNormalVectorOfPlaneInTheCilinder(double fovDeg, Vec3 rotation) const;
    Vec3 getHitPointPositionBeforeRotation(double fovDeg, Vec3 rotation, Vec3 position) const;
    bool intersectRay(QPoint pixel, MiniGL &gl, Vec3 &out, Vec3 rotation) const;
    bool intersectPlaneRay(QPoint pixel, MiniGL &gl, Vec3 &out, Vec3 rotation) const;

    Vec3 nearestVertices(QPoint pixel) const;
    void closestIndex(int ring1, int index1, int ring2, int index2, Vec2 point, int &ring,
                      int &index, double &squaredDistance) const;
};

} // namespace Tavrin::PhotoAssistent
