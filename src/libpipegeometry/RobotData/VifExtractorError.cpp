/*
 * Forwards message and code to TorvikError, whose constructor takes them in the opposite order.
 */
#include "VifExtractorError.h"

namespace Tavrin::Torvik::RobotData {

VifExtractorError::VifExtractorError(int code, const std::string &message)
    : TorvikError(message, code)
{ }

VifExtractorError::~VifExtractorError() = default;

} // namespace Tavrin::Torvik::RobotData
