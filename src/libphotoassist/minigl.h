#pragma once

#include "libphotoassist/libphotoassist_export.h"
#include "libphotoassist/pamath.h"
#include "libphotoassist/paunits.h"

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QVector>

#include <vector>

class QPainter;

namespace Tavrin::PhotoAssistent {

class Cylinder;
struct HitPoint;

// The photo assistant's small fixed-function renderer: camera, model-view stack, projection and
// viewport, and the drawing of points, lines, rings and labels with a QPainter. Nothing is
// clipped and a point behind the eye is divided like any other, which mirrors it through the
// picture centre: the pipe models lie on that side and appear through exactly this mirroring.
class LIBPHOTOASSIST_EXPORT MiniGL
{
public:
    MiniGL();

    Vec3 eye{0.0, 0.0, 1.0};
    Vec3 center{0.0, 0.0, 1000000.0};
    Vec3 up{0.0, -1.0, 0.0};
    Mat4 modelView;
    Mat4 projection;
    Mat4 viewport;
    double fovYDEG = 37.5;
    QRectF viewportRect;
    std::vector<Mat4> modelViewStack;
    QBrush labelBrush;

    void onResize(const QRectF &rect);
    void setFovYDEG(double deg);
    void pushModelViewMatrix();
    void popModelViewMatrix();
    void combinedMatrix(Mat4 &out) const;
    void rotateByTouchRotationVector(const Vec2 &v);

    // Squared, in pixels.
    double getScreenDistance(const Vec3 &a, const Vec3 &b) const;
    Vec2 calculate2DDirectionVectorOnScreenFromTwo3DPoints(const Vec3 &a, const Vec3 &b) const;
    static bool pointIsInsideConvex(const QPointF &p, const QVector<QPointF> &polygon);
    static QPointF pointOnPolygon(QPointF inside, QPointF outside, const QVector<QPointF> &polygon);

    void drawLine(QPainter &painter, const Vec2 &a, const Vec2 &b) const;
    void drawPolyLine(QPainter &painter, const std::vector<Vec2> &points) const;
    void drawPolyLine(QPainter &painter, const std::vector<HitPoint> &hitPoints) const;
    void renderPoint(QPainter &painter, const QColor &color, double width, const Vec3 &p,
                     double radius) const;
    void renderLines(QPainter &painter, const QColor &color, double width,
                     const std::vector<Vec3> &points, bool markPoints) const;
    void renderCurve(QPainter &painter, const QColor &color, double width,
                     const std::vector<Vec3> &points, bool markPoints) const;
    void renderEllipse(QPainter &painter, const QColor &color, double width,
                       const std::vector<Vec3> &points, bool markPoints, bool capture,
                       QVector<QPointF> *polygon) const;
    void drawString(QPainter &painter, const QString &text, const QPointF &point, double dyFactor,
                    const QColor &color, const QBrush &brush) const;
    void render3DCoordinateAxis(QPainter &painter) const;

    void renderCylinder(QPainter &painter, const QColor &color, const QColor &measureColor,
                        const Cylinder &cylinder, int ringStep, MeasureMode mode,
                        ObservableType &observable, MeasureUnit unit) const;
    void renderCylinder(QPainter &painter, const QColor &color, const QColor &measureColor,
                        const Cylinder &cylinder, int ringStep) const;
    void renderMeasureLine(QPainter &painter, const QColor &color, double width,
                           std::vector<HitPoint> &hitPoints, MeasureUnit unit, double radiusMM,
                           double mmPerPixel, MeasureMode mode, ObservableType &observable,
                           double &result1, double &result2) const;

private:
    // Ring buffers reused between operations: a full model projects thousands of points a paint.
    mutable std::vector<QPointF> m_projected;
};

} // namespace Tavrin::PhotoAssistent
