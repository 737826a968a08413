/*
 * Constructs the backend base and registers the vector type that the camera position signal
 * carries, by name.
 */
#include "libsystemcontrol/cabstractsystemcontrolbackend.h"

namespace Tavrin::SystemControl {

CAbstractSystemControlBackend::CAbstractSystemControlBackend(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<Tavrin::View3d::Vector3D<double>>("Tavrin::View3d::Vector3D<double>");
}

} // namespace Tavrin::SystemControl
