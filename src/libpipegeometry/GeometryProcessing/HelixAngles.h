#pragma once

namespace Tavrin::Torvik::PipeGeometry {

// One revolution of pan angle in single precision, and that float widened to
// double for the comparisons that run in double.
inline constexpr float helixRevolution = 6.2831855f;
inline constexpr double helixRevolutionWide = 6.2831854820251465;

} // namespace Tavrin::Torvik::PipeGeometry
