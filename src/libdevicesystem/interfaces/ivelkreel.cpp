/*
 * Defines the destructors of the reel and sensor interfaces out of line, so their bodies are
 * compiled into this library.
 */
#include "libdevicesystem/interfaces/ivelkreel.h"

namespace Velk::Library {

IVelkReel::~IVelkReel() = default;

IVelkKelm::~IVelkKelm() = default;

} // namespace Velk::Library
