#pragma once

#include "libtemplates/libtemplates_export.h"

#include <QString>

#include <cstdint>

namespace Tavrin::Templates {

// One row of an external value list file.
class LIBTEMPLATES_EXPORT ExternalListItem
{
public:
    QString uniqueId;
    QString item;
    QString caption;
    QString description;
    QString comment;
    QString internalValue;
    QString color;
    QString iconId;
    int32_t sortOrder = 0;
};

} // namespace Tavrin::Templates
