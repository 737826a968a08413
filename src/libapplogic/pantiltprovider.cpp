/*
 * Stores the latest camera head values: pan and tilt are announced on change, while calibration
 * and id arrive silently and have to be fetched.
 */
#include "libapplogic/pantiltprovider.h"

namespace Tavrin::AppLogic {

PanTiltProvider::PanTiltProvider(QObject *parent) : QObject(parent) { }

void PanTiltProvider::onPanValue(double pan)
{
    // The stored value starts at 0.0, so a first reading of 0 emits nothing.
    if (pan == m_pan)
        return;
    m_pan = pan;
    emit panChanged(pan);
}

void PanTiltProvider::onTiltValue(double tilt)
{
    if (tilt == m_tilt)
        return;
    m_tilt = tilt;
    emit tiltChanged(tilt);
}

void PanTiltProvider::onLaserCalibrationParameter(double cameraConstant, double distanceOffset)
{
    m_cameraConstant = cameraConstant;
    m_distanceOffset = distanceOffset;
}

void PanTiltProvider::onCameraIdAvailable(uint cameraId)
{
    m_cameraId = cameraId;
}

} // namespace Tavrin::AppLogic
