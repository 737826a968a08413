/*
 * Passes the object of a QML handle to the base helper as a pipe and wraps the base's pipe in a
 * new handle on reading, so no handle is stored here.
 */
#include "libqmlbridge/cmvcombinedpipeinspectionhelper.h"

#include "libprojectdb/objects/cgenericpipeobject.h"

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

CMVCombinedPipeInspectionHelper::CMVCombinedPipeInspectionHelper(QObject *parent)
    : CCombinedPipeInspectionHelper(parent)
{ }

CMVCombinedPipeInspectionHelper::~CMVCombinedPipeInspectionHelper() = default;

CQmlDomainObject CMVCombinedPipeInspectionHelper::dbObject() const
{
    return CQmlDomainObject(pipeObject());
}

void CMVCombinedPipeInspectionHelper::setDBObject(const CQmlDomainObject &object)
{
    const int type = object.objectType();
    // The type test comes first because staticCast checks nothing at run time.
    setPipeObject(type == ObjectTypeSection || type == ObjectTypeLateral
                          ? object.object().staticCast<CGenericPipeObject>()
                          : QSharedPointer<CGenericPipeObject>());
    emit dbObjectChanged();
}

} // namespace Tavrin::QmlWrapper
