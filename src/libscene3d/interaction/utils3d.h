#pragma once

#include "libscene3d/libscene3d_export.h"

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QQuaternion>
#include <QVariant>
#include <QVector3D>

namespace Qt3DRender {
class QCamera;
}

namespace Tavrin::View3d {

// Camera and picking maths of the 3D view. Every caller (camera and touch control, labels, plans,
// the photo assistant, QML) goes through these formulas, so a point picked in one place lands on
// the same world point in another. Stateless; GUI thread.
class LIBSCENE3D_EXPORT Utils3d : public QObject
{
    Q_OBJECT

public:
    explicit Utils3d(QObject *parent = nullptr);
    ~Utils3d() override;

    static Utils3d *instance();

    static float roundToFloat(double value);
    // Left, right, top and bottom extent of the near plane in the camera basis; the first axis
    // points left, so the left limit is the larger one.
    static void cameraRetinaLimits(Qt3DRender::QCamera *camera, float &left, float &right,
                                   float &top, float &bottom);
    // The whole line is intersected: a point behind the ray source counts.
    static bool rayPlaneIntersection(QVector3D raySource, QVector3D rayDirection, QVector3D &result,
                                     QVector3D pointOnPlane, QVector3D planeNormal);
    static void translateHorizontally(Qt3DRender::QCamera *camera, QVector3D &current,
                                      QVector3D &reference);
    static void translateVertically(Qt3DRender::QCamera *camera, QVector3D &current,
                                    QVector3D &reference);
    static void rotateAroundCenter(Qt3DRender::QCamera *camera, QVector3D first, QVector3D second);
    static void tiltCamera(Qt3DRender::QCamera *camera, double movement, float minAngle,
                           float maxAngle);
    static void zoomTranslatingAlongViewVector(Qt3DRender::QCamera *camera, double x, double y,
                                               double previousY, double minDistance,
                                               double maxDistance);
    static QMatrix4x4 cameraToWorldRotation(Qt3DRender::QCamera *camera);
    // Direction from the camera position through the pixel's centre, not normalised.
    static QVector3D cameraToScreenRay(float x, float y, Qt3DRender::QCamera *camera, float width,
                                       float height);
    static void getAxisAndAngle(QQuaternion &quaternion, QVector3D &axis, float &angle);

    Q_INVOKABLE QVector3D pointScreenToWorldGround(float mouseX, float mouseY,
                                                   Qt3DRender::QCamera *camera, double width,
                                                   double height,
                                                   QVector3D planeNormal = QVector3D(0, 1, 0));
    Q_INVOKABLE QPointF pointWorldToScreen(Qt3DRender::QCamera *camera, QVector3D raySrc,
                                           float width, float height);
    Q_INVOKABLE QVariant rayPlaneIntersec(QVector3D raySource, QVector3D rayDirection,
                                          QVector3D pointOnPlane = QVector3D(0, 0, 0),
                                          QVector3D planeNormal = QVector3D(0, 1, 0));
    Q_INVOKABLE QVector3D mapVector(const QMatrix4x4 &matrix, QVector3D vec);
    Q_INVOKABLE QVector3D camFrontPosition(QVector3D cameraPosition, QVector3D viewCenter);
};

} // namespace Tavrin::View3d
