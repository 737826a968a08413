#pragma once

#include "libapplogic/libapplogic_export.h"

#include <QString>

namespace Tavrin::Base {
class CErrorCode;
} // namespace Tavrin::Base

namespace Tavrin::Translation {
class CTranslator;
} // namespace Tavrin::Translation

namespace Tavrin::AppLogic {

// The operator's text of an error code, translated, and the code as hexadecimal text.
// Stateless; any thread on which the translator may be used.
class LIBAPPLOGIC_EXPORT CErrorMessageProvider
{
public:
    CErrorMessageProvider() = delete;

    // "0x" and eight upper-case hexadecimal digits.
    static QString FormatErrorCode(unsigned int code);
    // Empty for a code of domain 1; "UnknownError" for a code no table knows.
    static QString errorCodeToString(const Tavrin::Base::CErrorCode &code,
                                     const Tavrin::Translation::CTranslator &translator);
};

} // namespace Tavrin::AppLogic
