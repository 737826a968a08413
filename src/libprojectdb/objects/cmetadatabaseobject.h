#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CEquipmentObject;
class COperatorObject;
class CParticipantObject;

// Domain object of the meta database row, root of the participant, operator and equipment
// lists. Positions outside a list give null, an object not in the list -1.
class LIBPROJECTDB_EXPORT CMetaDatabaseObject : public CDomainObject
{
public:
    explicit CMetaDatabaseObject(CDomainObjectPrivate *d);
    ~CMetaDatabaseObject() override;

    int participantCount();
    QSharedPointer<CParticipantObject> participant(int index);
    int indexOfParticipant(const QSharedPointer<CParticipantObject> &participant) const;
    int operatorCount();
    QSharedPointer<COperatorObject> operatorFromIndex(int index);
    int indexOfOperator(const QSharedPointer<COperatorObject> &operatorObject) const;
    int equipmentCount();
    QSharedPointer<CEquipmentObject> equipment(int index);
    int indexOfEquipment(const QSharedPointer<CEquipmentObject> &equipment) const;

    // The first in list order whose key equals the key, case-sensitively; null when none.
    QSharedPointer<COperatorObject> getOperatorFromOperatorKey(const QString &key);
    QSharedPointer<CEquipmentObject> getEquipmentFromEquipmentKey(const QString &key);

private:
    CDomainObjectPointer firstWithKey(ObjectListType listType, const QString &column,
                                      const QString &key);
};

} // namespace Tavrin::Database
