/*
 * Stores the QML handle and passes its object on to the base accessor together with the project it
 * belongs to; handles are compared by the object they hold, and the project is set before the
 * object.
 */
#include "libqmlbridge/cmvdomainobjectdataaccessor.h"

#include "libprojectdb/objects/cprojectobject.h"

namespace Tavrin::QmlWrapper {

CMVDomainObjectDataAccessor::CMVDomainObjectDataAccessor(QObject *parent)
    : CDomainObjectDataAccessor(parent)
{ }

CMVDomainObjectDataAccessor::~CMVDomainObjectDataAccessor() = default;

void CMVDomainObjectDataAccessor::setDBObject(const CQmlDomainObject &object)
{
    if (object.object() == m_dbObject.object())
        return;
    m_dbObject = object;
    emit dbObjectChanged();
    setProjectObject(Database::CDomainObject::projectFromObject(object.object()));
    setDomainObject(object.object());
}

} // namespace Tavrin::QmlWrapper
