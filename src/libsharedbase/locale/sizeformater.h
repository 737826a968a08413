#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// A byte count as a short text in steps of 1024 ("1.5 KB"). Stateless apart from its constant
// unit table; callable from any thread.
class LIBSHAREDBASE_EXPORT SizeFormater
{
public:
    SizeFormater() = delete;

    static QString toString(qint64 bytes);
};

} // namespace Tavrin::Shared
