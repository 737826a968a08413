/*
 * Defines the position sensor interface's destructor, which derived destructors call.
 */
#include "libdevicesystem/interfaces/ivelkcamerapositionsensor.h"

namespace Velk::Library {

IVelkCameraPositionSensor::~IVelkCameraPositionSensor() = default;

} // namespace Velk::Library
