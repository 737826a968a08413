/*
 * Builds the display name shared by inspections and picks out a leading dummy observation. Derived
 * classes supply the date and time through virtual methods.
 */
#include "libprojectdb/inspectionobjects/cinspectionobject.h"

#include "libprojectdb/inspectionobjects/cobservationobject.h"

#include "libsharedbase/locale/clocalesupport.h"

namespace Tavrin::Database {

CInspectionObject::CInspectionObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CInspectionObject::~CInspectionObject() = default;

QString CInspectionObject::displayName()
{
    // Only the time of day is taken from inspectionDateTime; the day comes from inspectionDate. A
    // date of 3 May with a stored time of 1 January 14:30 gives 3 May 14:30.
    const QDateTime start(inspectionDate(), inspectionDateTime().time(), Qt::LocalTime);
    return Tavrin::Shared::CLocaleSupport::variantToLocalizedString(start, QString());
}

CDomainObjectPointer CInspectionObject::dummyOf(const CDomainObjectListPointer &observations)
{
    // first() must not be called on an empty list.
    if (!observations || observations->isEmpty())
        return {};
    // An entry that is not an observation casts to null, which stops the test below before isDummy
    // is called.
    const auto first = qSharedPointerDynamicCast<CObservationObject>(observations->first());
    return first && first->isDummy() ? observations->first() : CDomainObjectPointer();
}

} // namespace Tavrin::Database
