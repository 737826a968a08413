#pragma once

namespace Tavrin::Base {

// The distance unit of a project.
enum DistanceUnit : int { Unknown = 0, Meter = 1, Feet = 2, Inch = 3 };

} // namespace Tavrin::Base
