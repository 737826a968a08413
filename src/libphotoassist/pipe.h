#pragma once

#include "libphotoassist/pipebase.h"

#include <QByteArray>

#include <vector>

namespace Tavrin::PhotoAssistent {

// The straight main pipe: the only view that measures. Holds the touched hit points, the
// measure mode and the crack calibration in millimetres per pixel.
class LIBPHOTOASSIST_EXPORT Pipe : public PipeBase
{
    Q_OBJECT

public:
    struct CalibrationPoint
    {
        double diameterMM = 0.0;
        double mmPerPixel = 0.0;
    };

    Pipe();

    void init();
    void setDiameterM(double d) override;
    double getDiameterM() const override { return m_cylinder.diameterM; }
    void render(QPainter &painter, ViewStyle style, const PASettings &settings, Vec3 rotation,
                QPoint pan) override;

    void setCameraCrackIni(const QByteArray &text) { m_calibrationText = text; }
    void parseIniFile();
    void interpolatePipeDiameter(std::vector<CalibrationPoint> points, double diameterMM);
    void addMeasurePoint(QPoint position, double scale, Vec3 rotation);
    Vec3 snapToFirst(const std::vector<HitPoint> &hitPoints, Vec3 point) const;
    void undoHitPointList();
    void setWaterLevelPercent(double fraction);
    void setCrossSectDistancePercent(double fraction);
    void calibrateLaser(double mmPerPixel);

    int findNearestHitPoint(QPoint position, Vec3 rotation);
    void moveHitPoint(int index, QPoint position, Vec3 rotation);
    bool isModifyAllowed(int index, Vec3 point, Vec3 step) const;
    void modifyHitPointCurve(int from, int anchor, int step, Vec3 point);
    void deformHitPointList();

    Cylinder m_cylinder{0.1};
    std::vector<HitPoint> m_hitPoints;
    int m_selectedHitPoint = -1;
    Vec3 m_snapPoint;
    QByteArray m_calibrationText;
    double m_mmPerPixel = 0.0;
    double m_laserDistanceMM = 0.0;
    MeasureMode m_measureMode = MeasureModeNone;

signals:
    void hitPointListSizeChanged(int size);
    void measure1Changed(double measure);
    void measure2Changed(double measure);
};

} // namespace Tavrin::PhotoAssistent
