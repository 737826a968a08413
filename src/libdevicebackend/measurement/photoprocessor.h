#pragma once

#include "libdevicebackend/libdevicebackend_export.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>

namespace Velk::Measurement {

// Finds the two laser spots in a captured picture and supplies the small geometry the laser
// measurements need. Stateless apart from the debug pictures it writes beside the input.
class LIBDEVICEBACKEND_EXPORT CPhotoProcessor : public QObject
{
    Q_OBJECT

public:
    static constexpr QRgb White = 0xFFFFFFFF;
    static constexpr QRgb Black = 0xFF000000;
    static constexpr QRgb Green = 0xFF00FF00;

    struct ObjectInfo
    {
        int count = 0;
        QPoint centre;
    };

    struct Circle
    {
        double x = 0.0;
        double y = 0.0;
        double radius = 0.0;
    };

    static void getInitialize();
    static CPhotoProcessor *getInstance();

    // The folder for the laser pictures: private to this process (mode 0700), made on first use,
    // so another user of the shared temporary folder can neither read nor plant them.
    static QString pictureFolder();

    // 1 both spots, -1 picture not loaded, -2 none in the first rectangle, -3 none in the
    // second, -4 none in either.
    int getLaserPoints(const QString &fileName, int threshold, const QRect &rect1,
                       const QRect &rect2, QPoint &point1, QPoint &point2) const;
    QPair<QPoint, QPoint> getLaserPoints(const QString &fileName, int threshold, const QRect &rect1,
                                         const QRect &rect2) const;

    void doImageBlackWhite(QImage *image, const QRect &rect, int threshold) const;
    QPoint detectBigestObject(QImage *image, const QRect &rect) const;
    ObjectInfo finObject(QImage *image, int x, int y) const;
    QList<QPoint> getNeighbours(const QImage *image, int x, int y, QRgb colour) const;
    bool isNeighbourColor(const QImage *image, int x, int y, QRgb colour) const;

    double getDistance(const QPoint &p1, const QPoint &p2, double a, double b, double c) const;
    double getMMxPixel(const QPoint &p1, const QPoint &p2, double lengthMm,
                       double &pixelDistance) const;
    QPointF getCartesian(double r, double angleDegrees) const;
    void circleCenter(double x1, double y1, double x2, double y2, double x3, double y3, double &cx,
                      double &cy) const;
    void circleCenter(float x1, float y1, float x2, float y2, float x3, float y3, float &cx,
                      float &cy) const;
    double length(const QPointF &p1, const QPointF &p2) const;
    Circle getCircle(const QPointF &p1, const QPointF &p2, const QPointF &p3) const;
    double getW(const QPointF &p1, const QPointF &p2, const QPointF &p3) const;
    double getW(double x1, double y1, double x2, double y2, double x3, double y3) const;

    int min(int a, int b) const { return a < b ? a : b; }
    int max(int a, int b) const { return a > b ? a : b; }
    double calcM(const QPointF &p, const QPointF &q) const;
    double calcT(const QPointF &p, double m) const;
    int scanCircleHeightInPx(const QImage &image, const QRect &rect) const;
    QPoint scanUpperLaserPoint(const QImage &image, const QRect &rect) const;
    QPoint scanLowerLaserPoint(const QImage &image, const QRect &rect) const;

private:
    using QObject::QObject;
    static QString debugName(const QString &fileName, const char *suffix);
    static CPhotoProcessor *m_pcInstance;
};

} // namespace Velk::Measurement
