#pragma once

#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/libqmlbridge_export.h"

#include "libdbmodels/cabandonedinspectionmodel.h"

#include <QVariantList>

namespace Tavrin::QmlWrapper {

// The abandoned inspections of a section or lateral that QML hands over as a handle; the chosen
// downstream and upstream pair comes back as two handles. GUI thread only.
class LIBQMLBRIDGE_EXPORT CMVAbandonedInspectionModel
    : public DatabaseModels::CAbandonedInspectionModel
{
    Q_OBJECT
    Q_PROPERTY(Tavrin::QmlWrapper::CQmlDomainObject dbObject READ dbObject WRITE setDBObject NOTIFY
                       dbObjectChanged)

public:
    explicit CMVAbandonedInspectionModel(QObject *parent = nullptr);
    ~CMVAbandonedInspectionModel() override;

    CQmlDomainObject dbObject() const;
    // A handle of anything but a section or lateral is ignored; an invalid one empties the list.
    void setDBObject(const CQmlDomainObject &object);

    // Always two handles, downstream first; both invalid while the selection is not ready.
    Q_INVOKABLE QVariantList queryInspectionsForCombination();

signals:
    void dbObjectChanged();
};

} // namespace Tavrin::QmlWrapper
