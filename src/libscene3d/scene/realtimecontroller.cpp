#include "libscene3d/scene/realtimecontroller.h"

namespace Tavrin::View3d {

RealTimeController::RealTimeController(QObject *parent) : QObject(parent) { }

RealTimeController::~RealTimeController() = default;

void RealTimeController::enableMeasurement(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        emit start3dRealTimeMeasurements(Vector3D<double>(0, 0, 0), QVector3D(0, 0, 1),
                                         float(m_crawlerDistance));
    else
        emit stop3dRealTimeMeasurements();
}

} // namespace Tavrin::View3d
