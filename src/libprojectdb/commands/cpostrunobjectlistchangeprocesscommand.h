#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QList>
#include <QString>

namespace Tavrin::Database {

// Brings every loaded list that holds (or must now hold) an object up to date after the object
// was created, deleted or moved, with one list-changed notification per list. A created or moved
// object stands directly after its anchor, the sibling with the next lower sort order. Runs on
// the executor thread.
class LIBPROJECTDB_EXPORT CPostRunObjectListChangeProcessCommand : public CDomainCommand
{
public:
    enum ListChangeType : int32_t {
        ListChangeTypeObjectCreated = 1,
        ListChangeTypeObjectDeleted = 2,
        ListChangeTypeObjectMoved = 3
    };

    CPostRunObjectListChangeProcessCommand(CDomainOperation &operation, CommandExecution execution,
                                           const CDomainObjectPointer &object,
                                           const QString &anchorId, int changeType);
    ~CPostRunObjectListChangeProcessCommand() override;

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

    void queryContainingLists(const CDomainObjectPointer &object, CDomainObjectList &owners,
                              QList<ObjectListType> &listTypes);
    CDomainObjectPointer resolveParent(const CDomainObjectPointer &object);
    static CDomainObjectPointer findObject(DBTableType tableType, const QString &id,
                                           const CDomainObjectList &objects);
    void processParentObjectChain(const CDomainObjectPointer &object, ObjectListType listType,
                                  CDomainObjectList &owners, QList<ObjectListType> &listTypes);
    void processStructureObjectList(const CDomainObjectPointer &object, ObjectListType listType,
                                    const CDomainObjectListPointer &structures,
                                    ObjectListType childListType, CDomainObjectList &owners,
                                    QList<ObjectListType> &listTypes);
    int determineCreatedObjectIndex(const CDomainObjectList &list) const;
    int determineDeletedObjectIndex(const CDomainObjectList &list) const;
    int determineMovedObjectIndex(const CDomainObjectList &list, int current) const;
    // Puts the new object into the owner's loaded list; false when the list is to be read again.
    bool insertCreatedObject(const CDomainObjectPointer &owner, ObjectListType listType);
    // Where the new object stands in the loaded list by its sort order; -1 when unsure.
    int placeOfCreatedObject(const CDomainObjectList &list) const;
    bool processCreatedObject();
    bool processDeletedObject();
    bool processMovedObject();

private:
    CDomainObjectPointer anchorObject() const;

    CDomainObjectPointer m_object;
    QString m_anchorId;
    int m_changeType;
    CDomainObjectList m_owners;
    QList<ObjectListType> m_listTypes;
};

} // namespace Tavrin::Database
