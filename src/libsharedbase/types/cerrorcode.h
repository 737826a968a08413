#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace Tavrin::Base {

using ErrorCode = uint32_t;

// A 32-bit error code: bits 0-7 detail code, 8-15 component id, 16-23 module id,
// bit 31 domain. A detail code of 0 means no error, whatever the other bits hold.
// A plain value, copied freely between threads.
class LIBSHAREDBASE_EXPORT CErrorCode
{
    Q_GADGET
    Q_PROPERTY(bool isNoError READ isNoError)
    // ErrorCode is uint; moc is given the builtin name so QML reads it as a number.
    Q_PROPERTY(uint errorCode READ errorCode)

public:
    CErrorCode() = default;
    CErrorCode(unsigned int code) : m_code(code) { }

    ErrorCode errorCode() const { return m_code; }
    uint8_t moduleId() const { return static_cast<uint8_t>((m_code >> 16) & 0xFFu); }
    uint8_t componentId() const { return static_cast<uint8_t>((m_code >> 8) & 0xFFu); }
    uint8_t detailCode() const { return static_cast<uint8_t>(m_code & 0xFFu); }
    unsigned int domain() const { return (m_code >> 31) & 1u; }
    bool isNoError() const { return detailCode() == 0; }

private:
    ErrorCode m_code = 0;
};

} // namespace Tavrin::Base

Q_DECLARE_METATYPE(Tavrin::Base::CErrorCode)
