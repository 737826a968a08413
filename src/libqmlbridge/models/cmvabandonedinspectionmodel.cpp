/*
 * Wraps the pipe object and the chosen inspections of the base model in handles for QML, leaving
 * the choice of inspections to the base class.
 */
#include "libqmlbridge/models/cmvabandonedinspectionmodel.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/schema/objecttype.h"

namespace Tavrin::QmlWrapper {

CMVAbandonedInspectionModel::CMVAbandonedInspectionModel(QObject *parent)
    : CAbandonedInspectionModel(parent)
{ }

CMVAbandonedInspectionModel::~CMVAbandonedInspectionModel() = default;

CQmlDomainObject CMVAbandonedInspectionModel::dbObject() const
{
    return pipeObject() ? CQmlDomainObject(pipeObject()) : CQmlDomainObject();
}

void CMVAbandonedInspectionModel::setDBObject(const CQmlDomainObject &object)
{
    if (!object.isValid()) {
        setPipeObject(nullptr);
        emit dbObjectChanged();
        return;
    }
    // This check has to come before the static cast below, which verifies nothing itself: an
    // object of another type would be treated as a pipe. Ignored objects leave the current one in
    // place and send no signal.
    const int type = object.objectType();
    if (type != Database::ObjectTypeSection && type != Database::ObjectTypeLateral)
        return;
    setPipeObject(object.object().staticCast<Database::CGenericPipeObject>());
    emit dbObjectChanged();
}

QVariantList CMVAbandonedInspectionModel::queryInspectionsForCombination()
{
    // Both start null, and a pointer the base class leaves so becomes an invalid handle, so the
    // result has two elements in either case.
    QSharedPointer<Database::CPipeInspectionObject> first;
    QSharedPointer<Database::CPipeInspectionObject> second;
    CAbandonedInspectionModel::queryInspectionsForCombination(first, second);
    const auto handle = [](const QSharedPointer<Database::CPipeInspectionObject> &inspection) {
        return QVariant::fromValue(inspection ? CQmlDomainObject(inspection) : CQmlDomainObject());
    };
    return {handle(first), handle(second)};
}

} // namespace Tavrin::QmlWrapper
