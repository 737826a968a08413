#pragma once

#include "libreporting/libreporting_export.h"

#include <QList>

namespace Tavrin::Reporting {

// One measured point of an inclination measurement.
struct MeasurementPoint
{
    double x = 0.0; // position along the pipe
    double y = 0.0; // inclination, percent
    double averagedY = 0.0; // smoothed inclination, percent
    double altitude = 0.0; // pipe bottom altitude here
    double sortOrder = 0.0; // 0: none
    int pointState = 0; // 2: integrated from the previous point's inclination alone
};

// Turns measured inclinations into the pipe's altitude profile: orders and smooths the points,
// integrates them, and anchors the curve to a zero level or to the end nodes' inverts. Works on
// the caller's list in place; one object per computation.
class LIBREPORTING_EXPORT InclinationGraphHelper
{
public:
    // The list must hold at least one point.
    InclinationGraphHelper(QList<MeasurementPoint> &points, bool upstreamInspection,
                           double pipeLength);

    void setToUsePipeAltitude(double fromNodeAltitude, double toNodeAltitude);
    void processGraphData();

    double getStartPipeAltitude() const { return m_startPipeAltitude; }
    double getEndPipeAltitude() const { return m_endPipeAltitude; }
    double getInclinationStartAltitude() const { return m_inclinationStartAltitude; }
    double getInclinationEndAltitude() const { return m_inclinationEndAltitude; }
    double getMeasuredDistance() const { return m_measuredDistance; }
    double getAvg() const { return m_avg; }
    bool isBackwardMeasurement() const { return m_backwardMeasurement; }
    bool isUpstreamInspection() const { return m_upstreamInspection; }

    double getPipeBottomAltitude(double position) const;
    double averageFor(int index, int width) const;
    void sortAndFilterMeasurementsPoints();
    void calculateAltitudes(double startAltitude);
    void calculateAltitudeFromZeroLevel();
    void adjustPipeStartAltitudeIfNeeded();
    void adjustPipeEndAltitudeIfNeeded();
    void translateIncinationIfAltitudesChanged();
    void calculateAltitudeUsingPipeData();
    void fitToManholeAltitudes();

private:
    // Every altitude 0 and the curve flat: what a pipe without length can show.
    void flatten(const char *reason);

    QList<MeasurementPoint> &m_points;
    bool m_upstreamInspection;
    double m_pipeLength;
    bool m_usePipeAltitude = false;
    double m_endPipeAltitude = 0.0;
    double m_startPipeAltitude = 0.0;
    bool m_backwardMeasurement = false;
    double m_avg = 0.0;
    double m_measuredDistance = 0.0;
    double m_inclinationStartAltitude = 0.0;
    double m_inclinationEndAltitude = 0.0;
};

} // namespace Tavrin::Reporting
