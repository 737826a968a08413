#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <stdexcept>
#include <string>

// The library's exception: a message and the code of the kind of fault.
// Only generateRecalculatedCsvFromRawCsv lets it out of the exported functions.
class LIBPIPEGEOMETRY_EXPORT TorvikError : public std::runtime_error
{
public:
    TorvikError(const std::string &message, int code);
    ~TorvikError() override;

    int code() const noexcept { return m_code; }

private:
    int m_code = 0;
};
