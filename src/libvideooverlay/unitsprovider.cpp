/*
 * Supplies the default suffix, which is the unit's own text.
 */
#include "libvideooverlay/unitsprovider.h"

namespace Tavrin::VideoOverlay {

UnitsProvider::~UnitsProvider() = default;

QString UnitsProvider::getSuffix(QString unit)
{
    return unit;
}

} // namespace Tavrin::VideoOverlay
