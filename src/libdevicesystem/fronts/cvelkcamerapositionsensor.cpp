#include "libdevicesystem/fronts/cvelkcamerapositionsensor.h"

#include "libdevicebus/devices/camerabrt35.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/fronts/deviceonnode.h"
#include "libdevicesystem/interfaces/ivelkreel.h"

#include <cmath>

namespace Velk::Library {

using Tavrin::View3d::Vector3D;
using velk::devicelib::CameraBRT35;

CVelkCameraPositionSensor::CVelkCameraPositionSensor(velk::devicelib::System *system,
                                                     IVelkReel *reel)
    : m_system(system), m_reel(reel), m_course(QVector3D(0.0f, 0.0f, 1.0f))
{
    if (m_system)
        connect(m_system, &velk::devicelib::System::addedRealDeviceCamera, this,
                &CVelkCameraPositionSensor::onAddedRealDeviceCamera);
    sendStopMeasurement3d();
    if (m_reel)
        connect(m_reel, &IVelkReel::distanceCounterSectionChanged, this,
                &CVelkCameraPositionSensor::onDistanceCounterSectionChanged);
}

CVelkCameraPositionSensor::~CVelkCameraPositionSensor() = default;

void CVelkCameraPositionSensor::onAddedRealDeviceCamera(velk::devicelib::CanId::NodeId nodeId)
{
    // Every camera is reported here; only the push camera carries the sensor. Another camera
    // model is the usual case on a crawler and no error: logged for information only, where an
    // error line at every start would hide the real ones.
    if (!m_camera && !deviceOnNode<CameraBRT35>(m_system, nodeId) && m_system
        && m_system->getDeviceMap()->contains(nodeId)) {
        Tavrin::Logging::CLogger::logMessage(
                Tavrin::Logging::CLogger::Info, startUpSource(),
                QStringLiteral("onAddedRealDeviceCamera: the camera on node %1 has no position "
                               "sensor")
                        .arg(int(nodeId)));
        return;
    }
    if (!attachOnce<CameraBRT35>(m_system, nodeId, m_camera,
                                 QStringLiteral("onAddedRealDeviceCamera Camera Position Sensor "
                                                "not present or already assigned")))
        return;
    connect(m_camera, &CameraBRT35::sensorPackageDecoded, this,
            &CVelkCameraPositionSensor::onSensorPackageDecoded, Qt::QueuedConnection);
}

void CVelkCameraPositionSensor::onDistanceCounterSectionChanged(float distanceCounter)
{
    m_sectionMeterCount = distanceCounter;
}

void CVelkCameraPositionSensor::onSensorPackageDecoded(QQuaternion position, float distance)
{
    if (std::abs(distance - m_sectionMeterCount) * 10.0f >= 1.0f)
        return;
    if (m_course.addNew3dData(position, distance))
        emit latestPositionChanged(m_course.getLastCoordinate(), m_course.getLastDistance());
    if (m_courseZem.addNew3dData(position, distance))
        emit latestPositionZemChanged(m_courseZem.getLastCoordinate(),
                                      m_courseZem.getLastDistance());
    else if (!m_courseZem.isrunning())
        sendStopMeasurement3d();
}

void CVelkCameraPositionSensor::startMeasurement3dMainPipe(Vector3D<double> startingVector,
                                                           QVector3D startingDirection,
                                                           float startMeterValue)
{
    if (m_camera)
        m_camera->startMeasurement3dMainPipe();
    m_course.start(startMeterValue, startingVector, startingDirection);
}

void CVelkCameraPositionSensor::stopMeasurement3d()
{
    m_course.stop();
    sendStopMeasurement3d();
}

Vector3D<double> CVelkCameraPositionSensor::getLatestPosition()
{
    return m_course.getLastCoordinate();
}

float CVelkCameraPositionSensor::getLatestDistance()
{
    return m_course.getLastDistance();
}

void CVelkCameraPositionSensor::startMeasurement3dMainPipeZem()
{
    if (m_camera)
        m_camera->startMeasurement3dMainPipe();
    m_courseZem.start();
}

void CVelkCameraPositionSensor::startMeasurement3dLateralZem()
{
    if (m_camera)
        m_camera->startMeasurement3dLateral();
    m_courseZem.start();
}

void CVelkCameraPositionSensor::stopMeasurement3dZem()
{
    m_courseZem.stop();
    sendStopMeasurement3d();
}

void CVelkCameraPositionSensor::setPositionZem(double x, double y, double z)
{
    m_courseZem.setPosition(x, y, z);
}

void CVelkCameraPositionSensor::setOrientationZem(float xyangle, float zangle)
{
    if (m_camera)
        m_camera->startMeasurement3dMainPipe();
    m_courseZem.setOrientation(xyangle, zangle);
}

Vector3D<double> CVelkCameraPositionSensor::getLatestPositionZem()
{
    return m_courseZem.getLastCoordinate();
}

float CVelkCameraPositionSensor::getLatestDistanceZem()
{
    return m_courseZem.getLastDistance();
}

void CVelkCameraPositionSensor::sendStopMeasurement3d()
{
    // One course stopping leaves the camera measuring for the other.
    if (m_camera && !m_course.isrunning() && !m_courseZem.isrunning())
        m_camera->stopMeasurement3d();
}

} // namespace Velk::Library
