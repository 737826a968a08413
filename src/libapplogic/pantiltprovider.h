#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QObject>

namespace Tavrin::AppLogic {

// The latest pan and tilt of the camera head, the camera's laser calibration and its id, for
// code that has no access to the device interfaces. GUI thread; the program feeds the slots.
class LIBAPPLOGIC_EXPORT PanTiltProvider : public QObject
{
    Q_OBJECT

public:
    explicit PanTiltProvider(QObject *parent = nullptr);

    double getPan() const { return m_pan; }
    double getTilt() const { return m_tilt; }
    double getCameraConstant() const { return m_cameraConstant; }
    double getDistanceOffset() const { return m_distanceOffset; }
    unsigned int getCamaeraId() const { return m_cameraId; }

signals:
    void panChanged(double pan);
    void tiltChanged(double tilt);

public slots:
    void onPanValue(double pan);
    void onTiltValue(double tilt);
    void onLaserCalibrationParameter(double cameraConstant, double distanceOffset);
    void onCameraIdAvailable(uint cameraId);

private:
    double m_pan = 0.0;
    double m_tilt = 0.0;
    double m_cameraConstant = 0.0;
    double m_distanceOffset = 0.0;
    unsigned int m_cameraId = 0;
};

} // namespace Tavrin::AppLogic
