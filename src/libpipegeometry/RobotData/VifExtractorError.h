#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include "libpipegeometry/core/TorvikError.h"

#include <string>

namespace Tavrin::Torvik::RobotData {

// An error of the index file readers, with their own codes.
class LIBPIPEGEOMETRY_EXPORT VifExtractorError : public TorvikError
{
public:
    VifExtractorError(int code, const std::string &message);
    ~VifExtractorError() override;
};

} // namespace Tavrin::Torvik::RobotData
