/*
 * Turns one switch into the start or stop signal of a real-time measurement, the start carrying
 * the crawler's place on the active section's pipe and followed by a new course record for the
 * active inspection.
 */
#include "libscene3d/scene/realtimecontroller.h"

#include "libscene3d/data/measurementpoints.h"
#include "libscene3d/scene/pipe.h"
#include "libscene3d/scene/sceneentities.h"
#include "libscene3d/scene/section.h"

#include "libsettings/appstate.h"

#include <QMatrix4x4>

namespace Tavrin::View3d {

RealTimeController::RealTimeController(QObject *parent) : QObject(parent) { }

RealTimeController::~RealTimeController() = default;

void RealTimeController::enableMeasurement(bool enabled)
{
    if (!enabled) {
        emit stop3dRealTimeMeasurements();
        return;
    }
    // Without an active section or its pipe the start is still announced, at the origin and meter
    // 0.
    Vector3D<double> start(0, 0, 0);
    float startMeter = 0;
    Section *section = SceneEntities::instance()->getActiveSectionEntity();
    Pipe *pipe = section ? section->pipe() : nullptr;
    if (pipe) {
        const float distance = float(m_crawlerDistance);
        const QMatrix4x4 along = pipe->getTransformMatrixAtDistance(distance);
        // The point along the pipe in the pipe's own frame.
        const QVector3D p = (along * pipe->worldMatrix().inverted()).map(QVector3D(0, 0, 0));
        // Sensor positions have z up: the scene's height is their third component.
        start = Vector3D<double>(double(p.x()), double(-p.z()), double(p.y()));
        startMeter = distance;
    }
    // Directly connected listeners run before the new course record below is made. For the axes, p
    // = (1, 2, 3) gives start (1, -3, 2).
    emit start3dRealTimeMeasurements(Vector3D<double>(start, 1.0), QVector3D(0, 0, 0), startMeter);
    const auto inspection = AppState::instance()->getActiveInspection();
    if (inspection)
        MeasurementPointsHandler::instance()->createNewSecMes(inspection->id());
}

} // namespace Tavrin::View3d
