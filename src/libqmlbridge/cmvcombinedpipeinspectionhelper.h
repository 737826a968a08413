#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libprojectdb/models/ccombinedpipeinspectionhelper.h"

namespace Tavrin::QmlWrapper {

// Whether the inspections of a section or lateral, handed over as a handle, can be combined.
// GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVCombinedPipeInspectionHelper
    : public Tavrin::Database::CCombinedPipeInspectionHelper
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject dbObject READ dbObject WRITE setDBObject NOTIFY
                       dbObjectChanged)

public:
    explicit CMVCombinedPipeInspectionHelper(QObject *parent = nullptr);
    ~CMVCombinedPipeInspectionHelper() override;

    CQmlDomainObject dbObject() const;
    // Anything but a section or lateral leaves the helper without pipe.
    void setDBObject(const CQmlDomainObject &object);

signals:
    void dbObjectChanged();
};

} // namespace Tavrin::QmlWrapper
