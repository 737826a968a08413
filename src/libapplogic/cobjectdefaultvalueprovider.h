#pragma once

#include "libapplogic/libapplogic_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QString>

namespace Tavrin::AppLogic {

// Default values of new objects. So far only the program view that shows each object type,
// which the report library and the object content read.
class LIBAPPLOGIC_EXPORT CObjectDefaultValueProvider
{
public:
    // "detail_p" for the project, "detail_s" for sections and laterals and so on; empty, with an
    // error logged, for a type no program view shows.
    static QString programViewKeyForObjectType(Database::ObjectType objectType);
};

} // namespace Tavrin::AppLogic
