/*
 * Edits the loaded lists of other objects after one object was created, deleted or moved.
 * execute() lets queryContainingLists() fill m_owners and m_listTypes, two parallel lists in which
 * index i names one owner and one of its lists, and then runs the process method for the change
 * type. Those methods change a copy of the list, store it through replaceList() and then queue a
 * notification. Creation falls back to refreshObjectList() when the place cannot be told from the
 * loaded list. Deletion and move also deal with a head kept in place of an unread list.
 */
#include "libprojectdb/commands/cpostrunobjectlistchangeprocesscommand.h"

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/schema/ctabledescriptors.h"

namespace Tavrin::Database {

namespace {

// A null owner yields a null list, so callers may pass the project without testing it first. Null
// means not loaded, which differs from a loaded list that is empty.
CDomainObjectListPointer loadedList(const CDomainObjectPointer &owner, ObjectListType listType)
{
    return owner ? CDomainObjectPrivate::privateObjectFromDomainObject(owner.data())
                           ->objectList(listType)
                 : CDomainObjectListPointer();
}

bool listHolds(const CDomainObjectListPointer &list, const CDomainObjectPointer &object)
{
    return list && list->contains(object);
}

// The only place that appends to the two lists. Adding to one without the other would pair every
// later owner with the wrong list type.
void addContainingList(CDomainObjectList &owners, QList<ObjectListType> &listTypes,
                       const CDomainObjectPointer &owner, ObjectListType listType)
{
    owners.append(owner);
    listTypes.append(listType);
}

// A head handed to a page reader while its list was not read: a change reaches its reader as
// one of the list would, and the head is read again when next asked for. False without a head.
bool takeHead(const CDomainObjectPointer &owner, ObjectListType listType,
              const CDomainObjectPointer &object, int *index)
{
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(owner.data());
    const CDomainObjectListPointer head = d->objectListHead(listType);
    if (!head)
        return false;
    // The local pointer is still used after the drop. The result says that a head existed, not
    // that it held the object: *index is then -1. Without a head *index is left as the caller set
    // it.
    d->dropObjectListHead(listType);
    *index = head->indexOf(object);
    return true;
}

void replaceList(const CDomainObjectPointer &owner, ObjectListType listType,
                 const CDomainObjectList &list)
{
    CDomainObjectPrivate::privateObjectFromDomainObject(owner.data())
            ->setObjectList(listType, list);
}

// Lists that hold every undeleted row of their parent in sort order: a new row stands right
// after the sibling its sort order puts before it, so it can go into the loaded list. The
// others (filtered by kind, or ordered by more than the sort order) are read again.
bool insertableList(ObjectListType listType)
{
    // A type belongs here only if its list is ordered by the sort order column alone, since
    // placeOfCreatedObject() compares nothing else before inserting.
    switch (listType) {
    case ObjectListTypeSections:
    case ObjectListTypeLaterals:
    case ObjectListTypeNodes:
    case ObjectListTypeLocations:
    case ObjectListTypePipeInspections:
    case ObjectListTypePipeObservations:
    case ObjectListTypeNodeInspections:
    case ObjectListTypeNodeObservations:
    case ObjectListTypeNodeParts:
    case ObjectListTypeNodeEntries:
        return true;
    default:
        return false;
    }
}

} // namespace

CPostRunObjectListChangeProcessCommand::CPostRunObjectListChangeProcessCommand(
        CDomainOperation &operation, CommandExecution execution, const CDomainObjectPointer &object,
        const QString &anchorId, int changeType)
    : CDomainCommand(operation, execution),
      m_object(object),
      m_anchorId(anchorId),
      m_changeType(changeType)
{ }

CPostRunObjectListChangeProcessCommand::~CPostRunObjectListChangeProcessCommand() = default;

CDomainObjectPointer CPostRunObjectListChangeProcessCommand::findObject(
        DBTableType tableType, const QString &id, const CDomainObjectList &objects)
{
    // Table type and id must both match, so an object of another table with an equal id is passed
    // over. Null entries are skipped.
    for (const CDomainObjectPointer &object : objects) {
        if (object && object->id() == id
            && CDomainObjectPrivate::privateObjectFromDomainObject(object.data())
                               ->databaseTableType()
                       == tableType)
            return object;
    }
    return {};
}

CDomainObjectPointer CPostRunObjectListChangeProcessCommand::resolveParent(
        const CDomainObjectPointer &object)
{
    const CParentRef ref =
            CDomainObjectPrivate::privateObjectFromDomainObject(object.data())->parentRef();
    // An unresolvable reference gives a null parent, which is also what ends the upward walk in
    // processParentObjectChain().
    if (!ref.isResolvable())
        return {};
    if (const CDomainObjectPointer loaded =
                operation().runtimeData().objectFromId(ref.tableType(), ref.id()))
        return loaded;
    // A parent deleted earlier in this operation is no longer in the identity maps.
    return findObject(ref.tableType(), ref.id(), operation().deletedObjects());
}

void CPostRunObjectListChangeProcessCommand::processParentObjectChain(
        const CDomainObjectPointer &object, ObjectListType listType, CDomainObjectList &owners,
        QList<ObjectListType> &listTypes)
{
    // Starts at the parent of the given object, so the caller has to add the object itself.
    // Ancestors are added only if their list of this type is loaded, but the walk goes on past
    // those without one, as a higher ancestor may still have it.
    for (CDomainObjectPointer parent = resolveParent(object); parent;
         parent = resolveParent(parent)) {
        if (loadedList(parent, listType))
            addContainingList(owners, listTypes, parent, listType);
    }
}

void CPostRunObjectListChangeProcessCommand::processStructureObjectList(
        const CDomainObjectPointer &object, ObjectListType listType,
        const CDomainObjectListPointer &structures, ObjectListType childListType,
        CDomainObjectList &owners, QList<ObjectListType> &listTypes)
{
    // Searches downwards through two levels, the structures and their loaded children, for an
    // object whose parent could not be resolved. Owners are chosen by membership, so a list that
    // does not hold the object yet is not added.
    if (!structures)
        return;
    const CDomainObjectList copy = *structures;
    for (const CDomainObjectPointer &structure : copy) {
        if (listHolds(loadedList(structure, listType), object))
            addContainingList(owners, listTypes, structure, listType);
        const CDomainObjectListPointer children = loadedList(structure, childListType);
        // A structure whose children are not loaded has been checked itself by now, so only its
        // second level is skipped.
        if (!children)
            continue;
        for (const CDomainObjectPointer &child : *children) {
            if (listHolds(loadedList(child, listType), object))
                addContainingList(owners, listTypes, child, listType);
        }
    }
}

void CPostRunObjectListChangeProcessCommand::queryContainingLists(
        const CDomainObjectPointer &object, CDomainObjectList &owners,
        QList<ObjectListType> &listTypes)
{
    const ObjectListType listType = CDomainObject::listTypeFromObjectType(object->objectType());
    // Nothing is added for such an object; the process methods then loop over no owners and report
    // success.
    if (listType == ObjectListTypeInvalid)
        return;
    const CDomainObjectPointer project = operation().runtimeData().project();
    switch (object->objectType()) {
    case ObjectTypeJob:
    case ObjectTypeSection:
    case ObjectTypeLateral:
    case ObjectTypeNode:
    case ObjectTypeLocation:
        // Added even if its list is not loaded: a creation then leads to a refresh, and a deletion
        // or move still has to look for a head.
        if (project)
            addContainingList(owners, listTypes, project, listType);
        break;
    case ObjectTypePipeInspection:
    case ObjectTypePipeObservation:
    case ObjectTypeNodeInspection:
    case ObjectTypeContact:
    case ObjectTypeInclinationMeasurement:
    case ObjectTypePipeMeasurementPoint:
    case ObjectTypeJobParticipantLink:
    case ObjectTypeNodeObservation:
    case ObjectTypeNodePart:
    case ObjectTypeNodeEntry:
        // As with the project, the parent is added without asking whether its list is loaded. A
        // parent that cannot be resolved leaves no owner and nothing to update.
        if (const CDomainObjectPointer parent = resolveParent(object))
            addContainingList(owners, listTypes, parent, listType);
        break;
    case ObjectTypeParticipant: {
        const CDomainObjectPointer meta = operation().runtimeData().metaDatabase();
        if (meta)
            addContainingList(owners, listTypes, meta, listType);
        // The links that name the participant hang under the jobs, so the project's job list is
        // walked; a project holds no list of participants.
        const CDomainObjectListPointer jobs = loadedList(project, ObjectListTypeJobs);
        // Leaves the switch, not the function's work undone: the meta database was added above,
        // and without loaded jobs there are no links to walk.
        if (!jobs)
            break;
        for (const CDomainObjectPointer &job : *jobs) {
            const CDomainObjectListPointer links =
                    loadedList(job, ObjectListTypeJobParticipantLinks);
            if (!links)
                continue;
            for (const CDomainObjectPointer &link : *links) {
                if (listHolds(loadedList(link, listType), object))
                    addContainingList(owners, listTypes, link, listType);
            }
        }
        break;
    }
    case ObjectTypeOperator:
    case ObjectTypeEquipment:
        if (const CDomainObjectPointer meta = operation().runtimeData().metaDatabase())
            addContainingList(owners, listTypes, meta, listType);
        break;
    case ObjectTypePipeObservationPhoto:
    case ObjectTypePipeObservationVideo:
    case ObjectTypeDocumentPhoto:
    case ObjectTypeDocumentVideo:
    case ObjectTypeNodeObservationPhoto:
    case ObjectTypeNodeObservationVideo: {
        // With a known parent the owners follow from the parent references: the direct parent in
        // any case, then each higher ancestor that has loaded a list of this type. The search
        // through the structures below is needed only when no parent is found.
        if (const CDomainObjectPointer parent = resolveParent(object)) {
            addContainingList(owners, listTypes, parent, listType);
            processParentObjectChain(parent, listType, owners, listTypes);
            break;
        }
        if (loadedList(project, listType))
            addContainingList(owners, listTypes, project, listType);
        // Decides which branch of the project is searched. Photos and videos of node observations
        // are looked for under nodes and their inspections; the other four kinds, documents
        // included, under sections and laterals and their pipe inspections.
        const bool node = object->objectType() == ObjectTypeNodeObservationPhoto
                          || object->objectType() == ObjectTypeNodeObservationVideo;
        if (node) {
            processStructureObjectList(object, listType, loadedList(project, ObjectListTypeNodes),
                                       ObjectListTypeNodeInspections, owners, listTypes);
        } else {
            processStructureObjectList(object, listType,
                                       loadedList(project, ObjectListTypeSections),
                                       ObjectListTypePipeInspections, owners, listTypes);
            processStructureObjectList(object, listType,
                                       loadedList(project, ObjectListTypeLaterals),
                                       ObjectListTypePipeInspections, owners, listTypes);
        }
        break;
    }
    default:
        break;
    }
}

CDomainObjectPointer CPostRunObjectListChangeProcessCommand::anchorObject() const
{
    // Null has two meanings here: no anchor was given, or the given one is not registered.
    // placeOfCreatedObject() tells them apart by looking at m_anchorId again.
    if (m_anchorId.isEmpty())
        return {};
    return operation().runtimeData().objectFromId(
            CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data())
                    ->databaseTableType(),
            m_anchorId);
}

int CPostRunObjectListChangeProcessCommand::determineCreatedObjectIndex(
        const CDomainObjectList &list) const
{
    const CDomainObjectPointer anchor = anchorObject();
    // An anchor at index 2 gives 3, and no anchor gives 0, the front. An anchor missing from the
    // list also gives 0, because indexOf() returns -1; placeOfCreatedObject() rules that case out
    // before it calls this.
    return anchor ? list.indexOf(anchor) + 1 : 0;
}

int CPostRunObjectListChangeProcessCommand::determineDeletedObjectIndex(
        const CDomainObjectList &list) const
{
    return list.indexOf(m_object);
}

int CPostRunObjectListChangeProcessCommand::determineMovedObjectIndex(const CDomainObjectList &list,
                                                                      int current) const
{
    const CDomainObjectPointer anchor = anchorObject();
    if (anchor) {
        const int anchorIndex = list.indexOf(anchor);
        // The result is the index after the move, as QList::move() expects. In A, B, C, D, moving
        // D behind A goes from 3 to 0 + 1 = 1 and gives A, D, B, C. Moving A behind C goes from 0
        // to 2, without the + 1, because taking A out shifts C down to 1; the result is B, C, A,
        // D.
        return current >= anchorIndex ? anchorIndex + 1 : anchorIndex;
    }
    // Without an anchor the object belongs at the front; -1 tells the caller that it already
    // stands there.
    return current == 0 ? -1 : 0;
}

bool CPostRunObjectListChangeProcessCommand::insertCreatedObject(const CDomainObjectPointer &owner,
                                                                 ObjectListType listType)
{
    const CDomainObjectListPointer list = loadedList(owner, listType);
    if (!list || !insertableList(listType))
        return false;
    // An object already in the list is not inserted twice, but the reset below is still queued and
    // the call counts as done, so no refresh follows.
    if (!list->contains(m_object)) {
        const int index = placeOfCreatedObject(*list);
        if (index < 0)
            return false;
        CDomainObjectList changed = *list;
        changed.insert(index, m_object);
        replaceList(owner, listType, changed);
    }
    // What a reload of the list would have said first.
    operation().addNotification(*new CObjectListChangedNotification(
            owner, listType, CDomainObjectPointer(),
            CObjectListChangedNotification::ChangeTypeListReset, -1));
    return true;
}

int CPostRunObjectListChangeProcessCommand::placeOfCreatedObject(
        const CDomainObjectList &list) const
{
    const CDomainObjectPointer anchor = anchorObject();
    // A sibling the list does not hold means the list is behind the rows: read it again.
    if (!m_anchorId.isEmpty() && (!anchor || !list.contains(anchor)))
        return -1;
    // The list is ordered by sort order alone: the place must lie strictly between its
    // neighbours' sort orders, else (equal ones, a gap before the first) the rows decide. A new
    // observation moves the ones from its sort order on up by one; their objects learn it after
    // this step.
    const int index = determineCreatedObjectIndex(list);
    // For these two kinds a right neighbour with the same sort order is accepted, as it is the one
    // about to move up.
    const bool displaces = m_object->objectType() == ObjectTypePipeObservation
                           || m_object->objectType() == ObjectTypeNodeObservation;
    const QString column = CTableDescriptors::sortOrderFieldFromTable(
            CDomainObjectPrivate::privateObjectFromDomainObject(m_object.data())
                    ->databaseTableType());
    // Without a sort order column there is nothing to compare, so the caller has to refresh.
    if (column.isEmpty())
        return -1;
    bool ok = false;
    const int own = m_object->readValue(column).toInt(&ok);
    // Compares one neighbour with the new object. With orders 1, 2, 4 and the anchor at 2, a new 3
    // gets index 2, and 2 < 3 < 4 holds. With orders 1, 2, 3 and the anchor at 1, a new 2 meets an
    // equal right neighbour: an observation is accepted at index 1, any other kind is not. A null
    // neighbour or an unreadable order fails the test.
    const auto orderedAs = [&](int neighbour, bool before) {
        const CDomainObjectPointer &object = list.at(neighbour);
        bool read = false;
        const int order = object ? object->readValue(column).toInt(&read) : 0;
        return read && (before ? order < own : order > own || (displaces && order == own));
    };
    // At index 0 there is no left neighbour and at the end no right one, so that side is not
    // tested. In an empty list a readable sort order is enough to accept index 0.
    if (!ok || (index > 0 && !orderedAs(index - 1, true))
        || (index < list.size() && !orderedAs(index, false)))
        return -1;
    return index;
}

bool CPostRunObjectListChangeProcessCommand::processCreatedObject()
{
    for (int i = 0; i < m_owners.size(); ++i) {
        const CDomainObjectPointer &owner = m_owners.at(i);
        const ObjectListType listType = m_listTypes.at(i);
        // A false result covers a list that is not loaded, a type that is not insertable and an
        // uncertain place; all three lead to a refresh.
        if (!insertCreatedObject(owner, listType))
            CDomainObjectPrivate::privateObjectFromDomainObject(owner.data())
                    ->refreshObjectList(listType);
        // Fetched only after the insert or refresh, so that the index is counted in the updated
        // list. An owner that still has no list gets no insert notification.
        const CDomainObjectListPointer list = loadedList(owner, listType);
        if (!list)
            continue;
        operation().addNotification(*new CObjectListChangedNotification(
                owner, listType, m_object, CObjectListChangedNotification::ChangeTypeObjectInserted,
                determineCreatedObjectIndex(*list)));
    }
    return true;
}

bool CPostRunObjectListChangeProcessCommand::processDeletedObject()
{
    bool result = true;
    for (int i = 0; i < m_owners.size(); ++i) {
        const CDomainObjectPointer &owner = m_owners.at(i);
        const ObjectListType listType = m_listTypes.at(i);
        const CDomainObjectListPointer list = loadedList(owner, listType);
        if (!list) {
            int index = -1;
            // The head is dropped even if the object was not in it. Only a removal that its reader
            // could have seen is reported, with the index the object had in the head.
            if (takeHead(owner, listType, m_object, &index) && index >= 0)
                operation().addNotification(*new CObjectListChangedNotification(
                        owner, listType, m_object,
                        CObjectListChangedNotification::ChangeTypeObjectRemoved, index));
            continue;
        }
        const int index = determineDeletedObjectIndex(*list);
        // A loaded list without the object makes the whole command fail, but the remaining owners
        // are still processed first.
        if (index < 0) {
            result = false;
            continue;
        }
        // The index was taken from the list before the removal, and the notification reports that
        // old position.
        CDomainObjectList changed = *list;
        changed.removeAt(index);
        replaceList(owner, listType, changed);
        operation().addNotification(*new CObjectListChangedNotification(
                owner, listType, m_object, CObjectListChangedNotification::ChangeTypeObjectRemoved,
                index));
    }
    return result;
}

bool CPostRunObjectListChangeProcessCommand::processMovedObject()
{
    for (int i = 0; i < m_owners.size(); ++i) {
        const CDomainObjectPointer &owner = m_owners.at(i);
        const ObjectListType listType = m_listTypes.at(i);
        CDomainObjectListPointer list = loadedList(owner, listType);
        int headIndex = -1;
        // The null test comes first, so a head is dropped only when the full list is not loaded.
        // headIndex is not used afterwards, as the position is taken from the list that was read.
        if (!list && takeHead(owner, listType, m_object, &headIndex)) {
            // It may move into the head or out of it: the list is read, and the move reported
            // where the list now holds it.
            CDomainObjectPrivate::privateObjectFromDomainObject(owner.data())
                    ->refreshObjectList(listType);
            list = loadedList(owner, listType);
            if (list && list->contains(m_object))
                operation().addNotification(*new CObjectListChangedNotification(
                        owner, listType, m_object,
                        CObjectListChangedNotification::ChangeTypeObjectMoved,
                        list->indexOf(m_object)));
            continue;
        }
        if (!list || !list->contains(m_object))
            continue;
        const int current = list->indexOf(m_object);
        const int target = determineMovedObjectIndex(*list, current);
        // Either the object is first already and has no anchor, or it stands directly behind its
        // anchor; the list stays as it is and no notification is queued.
        if (target == -1 || target == current)
            continue;
        CDomainObjectList changed = *list;
        changed.move(current, target);
        replaceList(owner, listType, changed);
        operation().addNotification(*new CObjectListChangedNotification(
                owner, listType, m_object, CObjectListChangedNotification::ChangeTypeObjectMoved,
                target));
    }
    return true;
}

int CPostRunObjectListChangeProcessCommand::execute()
{
    // Values outside 1 to 3 are refused here, so the default branch of the switch below can only
    // mean a move.
    if (!m_object || m_changeType < ListChangeTypeObjectCreated
        || m_changeType > ListChangeTypeObjectMoved)
        return OperationResultFailed;
    // Emptied so that a repeated run does not process the owners of the previous one again.
    m_owners.clear();
    m_listTypes.clear();
    queryContainingLists(m_object, m_owners, m_listTypes);
    bool succeeded = false;
    switch (m_changeType) {
    case ListChangeTypeObjectCreated:
        succeeded = processCreatedObject();
        break;
    case ListChangeTypeObjectDeleted:
        succeeded = processDeletedObject();
        break;
    default:
        succeeded = processMovedObject();
        break;
    }
    return succeeded ? OperationResultSuccess : OperationResultFailed;
}

} // namespace Tavrin::Database
