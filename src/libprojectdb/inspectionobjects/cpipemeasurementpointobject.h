#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// One sample of an inclination measurement; missing values read as 0.
class LIBPROJECTDB_EXPORT CPipeMeasurementPointObject : public CDomainObject
{
public:
    explicit CPipeMeasurementPointObject(CDomainObjectPrivate *d);
    ~CPipeMeasurementPointObject() override;

    double x();
    double y();
    int sortOrder();
    int pointState();
};

} // namespace Tavrin::Database
