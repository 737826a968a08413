#pragma once

#include "libphotoassist/circlerotationcorrector.h"
#include "libphotoassist/cylinder.h"
#include "libphotoassist/libphotoassist_export.h"
#include "libphotoassist/minigl.h"
#include "libphotoassist/paunits.h"

#include <QObject>
#include <QPoint>

class QPainter;

namespace Tavrin::PhotoAssistent {

// A pipe model drawn over the camera picture: the camera set-up, the touch and clock rotations
// and the rear circle correction every view shares.
class LIBPHOTOASSIST_EXPORT PipeBase : public QObject
{
    Q_OBJECT

public:
    PipeBase();

    virtual void setDiameterM(double d) { m_diameterM = d; }
    virtual double getDiameterM() const { return m_diameterM; }
    virtual void render(QPainter &painter, ViewStyle style, const PASettings &settings,
                        Vec3 rotation, QPoint pan) = 0;

    void setupMiniGL(double diameter, QPoint pan);
    void applyZRotation(Vec3 rotation);
    Vec3 getNewImageRotationToKeepRearCircleInsideFrontCircle(QPoint pan, Vec3 rotation);

    MiniGL m_miniGL;
    CircleRotationCorrector m_corrector;
    double m_cameraHeight = 0.5;
    bool m_rearCircleActive = false;
    double m_measure1 = 0.0;
    double m_measure2 = 0.0;
    double m_diameterM = 0.0;
    double m_diameterMM = 0.0;
    double m_zRotationDeg = 0.0;
};

// The bend and the joint: a ring polygon turned in 5 degree steps about the wall point.
class LIBPHOTOASSIST_EXPORT PipeBendBase : public PipeBase
{
    Q_OBJECT

public:
    static constexpr double DrawnShare = 0.9512;

    void setDiameterM(double d) override;
    double getDiameterM() const override { return m_diameterM * DrawnShare; }

    void setAngleDeg(double a);
    void constructCirclePoints();
    void renderBase(QPainter &painter, bool downstream, ViewStyle style, const PASettings &settings,
                    double length, Vec3 rotation, QPoint pan);

    double m_angleDeg = 0.0;
    int m_circleSegments = 72;
    std::vector<Vec3> m_circlePoints;
};

class LIBPHOTOASSIST_EXPORT PipeBend : public PipeBendBase
{
    Q_OBJECT

public:
    PipeBend();

    void init();
    void setDiameterM(double d) override;
    void setViewDownstream(bool downstream) { m_viewDownstream = downstream; }
    bool getViewDownstream() const { return m_viewDownstream; }
    void render(QPainter &painter, ViewStyle style, const PASettings &settings, Vec3 rotation,
                QPoint pan) override;

    double m_straightLengthM = 0.0;
    bool m_viewDownstream = true;
};

class LIBPHOTOASSIST_EXPORT PipeJoint : public PipeBendBase
{
    Q_OBJECT

public:
    PipeJoint();

    void init();
    void setOffsetZ_Percent(double p);
    double getOffsetZ_Percent() const;
    void render(QPainter &painter, ViewStyle style, const PASettings &settings, Vec3 rotation,
                QPoint pan) override;

    Vec3 m_offset;
};

// The main pipe with the curve along which a lateral opens into it.
class LIBPHOTOASSIST_EXPORT PipeLateral : public PipeBase
{
    Q_OBJECT

public:
    PipeLateral();

    void setDiameterM(double d) override;
    double getDiameterM() const override { return m_mainPipe.diameterM; }
    void setLateralDiameterPercent(double p);
    double getLateralDiameterPercent() const;
    void setAngleDeg(double a);
    double getAngleDeg() const { return m_lateral.angleDeg; }
    void render(QPainter &painter, ViewStyle style, const PASettings &settings, Vec3 rotation,
                QPoint pan) override;

    Cylinder m_mainPipe{0.1};
    Cylinder m_lateral{0.1};
    double m_lateralDiameterPercent = 0.1;
};

} // namespace Tavrin::PhotoAssistent
