#pragma once

#include <QMetaType>

namespace Tavrin::SystemControl {

using BatteryPower = int;
using InclinationValue = float;
// A distance in the unit of the device counters.
using DistanceValue = double;

} // namespace Tavrin::SystemControl
