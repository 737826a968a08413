#pragma once

#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CDomainObject;

// Whether an observation's remark is already part of its catalog text. Stateless.
class LIBPROJECTDB_EXPORT ObservationRemarkHelper
{
public:
    ObservationRemarkHelper() = delete;

    // True when the catalog item of the observation (or of the observation above the object)
    // has "@REM" in its observation text; false without observation, inspection, catalog or item.
    // Takes a reference: every caller holds the object, so a null object never reaches here.
    static bool isIncludedInObservationText(CDomainObject &object);
};

} // namespace Tavrin::Database
