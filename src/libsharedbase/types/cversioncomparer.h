#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QString>

namespace Tavrin::Shared {

// Compares version texts of four dot-separated numbers. Stateless, callable from any thread.
class LIBSHAREDBASE_EXPORT CVersionComparer
{
public:
    CVersionComparer() = delete;

    // 1 when first is newer, -1 when older, 0 when equal. A malformed version gives 0 with
    // ok false, so callers must test ok before trusting the result.
    static int compare(const QString &first, const QString &second, bool &ok);
};

} // namespace Tavrin::Shared
