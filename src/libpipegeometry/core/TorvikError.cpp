/*
 * Builds the exception: std::runtime_error keeps the message, m_code the code.
 */
#include "TorvikError.h"

TorvikError::TorvikError(const std::string &message, int code)
    : std::runtime_error(message), m_code(code)
{ }

TorvikError::~TorvikError() = default;
