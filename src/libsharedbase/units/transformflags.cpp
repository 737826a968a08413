/*
 * Stores the flags unmasked, so bits beyond allTransformFlags also make hasPosition true.
 */
#include "libsharedbase/units/transformflags.h"

namespace Tavrin::View3d {

TransformFlags::TransformFlags(int flags) : m_flags(flags) { }

TransformFlags::~TransformFlags() = default;

} // namespace Tavrin::View3d
