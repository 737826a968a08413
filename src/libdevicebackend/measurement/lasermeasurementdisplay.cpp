/*
 * Feeds the properties of the measurement screen. Progress goes in two stages: setProgress() only
 * stores m_progress, and updateProgressBar() passes it to the bar property when it differs from
 * the value last passed, so repeated ticks at 15 emit one signal.
 */
#include "libdevicebackend/measurement/lasermeasurementdisplay.h"

namespace Velk::Measurement {

void LaserMeasurementDisplay::setLaserPoint1(QPoint point)
{
    m_laserPoint1 = point;
    emit laserPoint1Changed(point);
}

void LaserMeasurementDisplay::setLaserPoint2(QPoint point)
{
    m_laserPoint2 = point;
    emit laserPoint2Changed(point);
}

void LaserMeasurementDisplay::setHeaderMeasurementText(const QString &text)
{
    m_headerText = text;
    emit headerMeasurementTextChanged();
}

void LaserMeasurementDisplay::setBodyMeasurementText(const QString &text)
{
    m_bodyText = text;
    emit bodyMeasurementTextChanged();
}

void LaserMeasurementDisplay::setMeasurementProgressBar(int value)
{
    m_progressBar = value;
    emit measurementProgressBarChanged();
}

void LaserMeasurementDisplay::updateProgressBar()
{
    if (m_progress == m_lastPushedProgress)
        return;
    m_lastPushedProgress = m_progress;
    setMeasurementProgressBar(m_progress);
}

void LaserMeasurementDisplay::pushProgressNow(int value)
{
    m_progress = value;
    updateProgressBar();
}

// Sets both progress values itself instead of calling updateProgressBar(), so the bar is notified
// of 0 even if 0 was also the last value pushed.
void LaserMeasurementDisplay::resetProgress()
{
    m_progress = 0;
    m_lastPushedProgress = 0;
    setMeasurementProgressBar(0);
}

} // namespace Velk::Measurement
