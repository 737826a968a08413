/*
 * Only the status Valid counts as valid; the default Unknown does not.
 */
#include "PointValidityMixin.h"

namespace Tavrin::Torvik {

PointValidityMixin::~PointValidityMixin() = default;

bool PointValidityMixin::isValid() const
{
    return status == PointValidityStatus::Valid;
}

} // namespace Tavrin::Torvik
