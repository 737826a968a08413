#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libsharedbase/units/vector3d.h"

#include <QObject>
#include <QVector3D>

namespace Tavrin::View3d {

// Starts and stops the real-time 3D measurement of the active section's course: announces where
// along the pipe the crawler stands at the start and opens a new course record for the
// inspection.
class LIBSCENE3D_EXPORT RealTimeController : public QObject
{
    Q_OBJECT

public:
    explicit RealTimeController(QObject *parent = nullptr);
    ~RealTimeController() override;

    void enableMeasurement(bool enabled);
    void setCrawlerDistance(double distance) { m_crawlerDistance = distance; }
    double crawlerDistance() const { return m_crawlerDistance; }

signals:
    void start3dRealTimeMeasurements(Tavrin::View3d::Vector3D<double> startingVector,
                                     QVector3D startingDirection, float startMeterValue);
    void stop3dRealTimeMeasurements();

private:
    double m_crawlerDistance = 0;
};

} // namespace Tavrin::View3d
