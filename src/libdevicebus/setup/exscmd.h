#pragma once

#include "libdevicebus/setup/scmdfile.h"

#include <exception>

namespace velk {
namespace devicelib {

// A failure inside the set-up command file reader; never leaves ScmdFile's public operations.
class ExScmd : public std::exception
{
public:
    explicit ExScmd(ScmdFile::ErrorCode code) : m_code(code) { }
    ScmdFile::ErrorCode code() const { return m_code; }
    const char *what() const noexcept override { return "set-up command file error"; }

private:
    ScmdFile::ErrorCode m_code;
};

} // namespace devicelib
} // namespace velk
