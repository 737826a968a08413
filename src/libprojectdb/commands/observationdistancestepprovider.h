#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

class CDomainObjectChangeSet;

// The precision to which the catalog of an inspection rounds observation distances. Stateless
// apart from the fixed step table; any thread.
class LIBPROJECTDB_EXPORT ObservationDistanceStepProvider
{
public:
    ObservationDistanceStepProvider() = delete;

    // 0 means no rounding.
    static double stepForCatalog(const QString &catalogId);
    static double stepForCatalogFileName(const QString &fileName);
    static void normalizePipeObservationDistance(CDomainObjectChangeSet &changeSet,
                                                 const CDomainObjectPointer &inspection);
    // Halves away from zero, cut to the step's decimals so no binary residue is stored.
    static double roundToStep(double value, double step);
};

} // namespace Tavrin::Database
