#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

#include <QDate>
#include <QDateTime>

namespace Tavrin::Database {

class CObservationObject;
class CObservationVideoObject;

// What pipe and node inspections share, for the user interface, the reports and recording.
class LIBPROJECTDB_EXPORT CInspectionObject : public CDomainObject
{
public:
    explicit CInspectionObject(CDomainObjectPrivate *d);
    ~CInspectionObject() override;

    // The start date and time in the current locale's short form; empty without a start date.
    virtual QString name() = 0;
    virtual QDate inspectionDate() = 0;
    virtual QDateTime inspectionDateTime() = 0;
    virtual int observationCount() = 0;
    virtual QSharedPointer<CObservationObject> observationObject(int index) = 0;
    virtual QSharedPointer<CObservationObject> dummyObservationObject() = 0;
    virtual int videoCount() = 0;
    virtual QSharedPointer<CObservationVideoObject> videoObject(int index) = 0;

    // The first observation of the list when it is a dummy observation; no other is examined.
    static CDomainObjectPointer dummyOf(const CDomainObjectListPointer &observations);

protected:
    QString displayName();
};

} // namespace Tavrin::Database
