#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "Enums.h"

namespace Tavrin::Torvik {

// Base of the measured data-point records: their validity status.
class LIBPIPEGEOMETRY_EXPORT PointValidityMixin
{
public:
    explicit PointValidityMixin(PointValidityStatus status = PointValidityStatus::Unknown)
        : status(status)
    { }
    virtual ~PointValidityMixin();

    virtual bool isValid() const;

    PointValidityStatus status;
};

} // namespace Tavrin::Torvik
