/*
 * Tells which child list of an owner changed, how, at which index and for which element. The
 * values are set by the constructor and have no setters, so a receiver sees them as they were when
 * the notification was made.
 */
#pragma once

#include "libprojectdb/core/cdomainnotification.h"

#include <QObject>

namespace Tavrin::Database {

// A change of one of the owner's child lists; the list object is the element concerned.
class LIBPROJECTDB_EXPORT CObjectListChangedNotification : public CDomainNotification
{
    // Gives the class a meta-object without making it a QObject, which Q_ENUM below needs.
    Q_GADGET

public:
    enum ChangeType : int32_t {
        ChangeTypeInvalid = 0,
        ChangeTypeListReset = 1,
        ChangeTypeObjectInserted = 2,
        ChangeTypeObjectRemoved = 3,
        ChangeTypeObjectMoved = 4
    };
    // Makes the enumerator names available at run time, for example in debug output.
    Q_ENUM(ChangeType)

    CObjectListChangedNotification(const CDomainObjectPointer &owner, ObjectListType listType,
                                   const CDomainObjectPointer &listObject, ChangeType changeType,
                                   int32_t listIndex);
    ~CObjectListChangedNotification() override;

    CDomainObjectPointer listObject() const;
    ObjectListType listType() const;
    ChangeType changeType() const;
    int32_t listIndex() const;

private:
    CDomainObjectPointer m_listObject;
    ObjectListType m_listType;
    ChangeType m_changeType;
    int32_t m_listIndex;
};

} // namespace Tavrin::Database
