/*
 * Turns the tree of domain objects below one root into a flat, ordered list of entries that grows
 * page by page. One set of walk functions serves several uses: with an output list they collect up
 * to a page, with a null output they answer whether anything follows. A walk has no stored cursor;
 * it resumes from the last entry, first below it and then upwards through its later siblings and
 * the lists after them. When reading off the thread is on, a copy of the mapper walks on a pool
 * thread to bring objects into memory, and the mapper repeats the walk itself before changing its
 * entries. Change notifications are placed with the same walk, and wait in order when a neighbour
 * is not read yet.
 */
#include "libdbmodels/cflatobjectlistmapper.h"

#include "libdbmodels/ilistmappernotificationreceiver.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/sql/poolreads.h"

#include <atomic>
#include <mutex>

using namespace Tavrin::Database;

namespace Tavrin::DatabaseModels {

namespace {

using Mapper = CFlatObjectListMapper;

// A null output is never full, so a walk that only asks a question has to test for null itself, as
// the callers do with !output || full(output).
bool full(const CDomainObjectList *output)
{
    return output && output->size() >= Mapper::PageSize;
}

// A walk that reads nothing: it answers from what is in memory and notes whether anything it
// needed was not read yet. Set for one walk on the calling thread.
struct MemoryOnlyWalk
{
    bool active = false;
    bool missed = false;
};

// Each thread has its own state, so a memory-only walk on the mapper's thread does not stop a walk
// copy on a pool thread from reading the database.
thread_local MemoryOnlyWalk memoryOnly;

// Scopes can nest: the outer state is saved and put back, so a miss noted in an inner scope is not
// passed on to the outer one. Ask missed() while the scope is still alive, since its end discards
// the flag.
class MemoryOnlyScope
{
public:
    MemoryOnlyScope() : m_saved(memoryOnly) { memoryOnly = {true, false}; }
    ~MemoryOnlyScope() { memoryOnly = m_saved; }
    MemoryOnlyScope(const MemoryOnlyScope &) = delete;
    MemoryOnlyScope &operator=(const MemoryOnlyScope &) = delete;
    bool missed() const { return memoryOnly.missed; }

private:
    MemoryOnlyWalk m_saved;
};

// Whether the object's own row can be read without the database.
bool rowInMemory(const CDomainObjectPointer &object)
{
    // Outside a memory-only walk the answer is yes, because the caller may then read the row.
    // Inside one, an object that is invalid, loaded or modified also counts as present; what is
    // left is noted as a miss.
    if (!memoryOnly.active || !object->isValid() || object->isLoaded() || object->isModified())
        return true;
    memoryOnly.missed = true;
    return false;
}

// The whole list; in a memory-only walk only when read already.
CDomainObjectListPointer wholeList(const CDomainObjectPointer &parent, ObjectListType listType)
{
    if (!parent)
        return {};
    // The test comes before the request because the request itself may read. The empty result
    // looks the same as having no list, so the missed flag is what tells a caller that the answer
    // is provisional.
    if (memoryOnly.active && !parent->hasObjectList(listType)) {
        memoryOnly.missed = true;
        return {};
    }
    return parent->requestObjectList(listType);
}

// The cast is unchecked, so callers test the object type first. With the row not in memory the
// answer is false, which lets the observation pass as a real one; the noted miss makes the caller
// discard that result or treat it as open.
bool isDummyObservation(const CDomainObjectPointer &object)
{
    if (!rowInMemory(object))
        return false;
    return static_cast<CObservationObject *>(object.data())->isDummy();
}

// A page walks at most a page and one more of a list not read yet: the one more answers
// whether a next page exists. Past that the list is read whole.
constexpr int HeadSize = Mapper::PageSize + 1;

// A child list, or just its first HeadSize objects when complete is false.
struct WalkedList
{
    CDomainObjectListPointer list;
    // Stays true for a null parent and in memory-only walks, so processListFrom does not go on to
    // ask for a rest there.
    bool complete = true;
};

// A memory-only walk takes the whole list or nothing, as asking for a head could read. Otherwise
// at most HeadSize objects are requested, and the parent reports through complete whether that was
// all.
WalkedList headOf(const CDomainObjectPointer &parent, ObjectListType listType)
{
    WalkedList walked;
    if (memoryOnly.active)
        walked.list = wholeList(parent, listType);
    else if (parent)
        walked.list = parent->requestObjectListHead(listType, HeadSize, &walked.complete);
    return walked;
}

// Gives 0 for a null object and also for a list that a memory-only walk may not read; the second
// case is noted as a miss.
int listSize(const CDomainObjectPointer &object, ObjectListType listType)
{
    const CDomainObjectListPointer list = wholeList(object, listType);
    return list ? list->size() : 0;
}

// The walk copy reports to no one.
class SilentReceiver : public IListMapperNotificationReceiver
{
public:
    void onItemChanged(int) override { }
    void onBeginListReset() override { }
    void onEndListReset() override { }
    void onBeginRemoveItems(int, int) override { }
    void onEndRemoveItems() override { }
    void onBeginInsertItems(int, int) override { }
    void onEndInsertItems() override { }
    bool onBeginMoveItem(int, int) override { return false; }
    void onEndMoveItem() override { }
};

// The receiver is created on first use and never deleted, so the reference held by a walk copy
// stays valid even while static objects are being destroyed.
IListMapperNotificationReceiver &silentReceiver()
{
    static SilentReceiver *receiver = new SilentReceiver;
    return *receiver;
}

ObjectType parentType(const CDomainObjectPointer &object)
{
    const CDomainObjectPointer parent = object->parentObject();
    return parent ? parent->objectType() : ObjectTypeInvalid;
}

// The options that make the walk enter a project's node, section and lateral lists.
const Mapper::DisplayOptions nodeListOptions = Mapper::DisplayOptionShowNodes
                                               | Mapper::DisplayOptionShowNodeParts
                                               | Mapper::DisplayOptionShowNodeEntries;
// Pipe observations appear both here and in the lateral options because they hang below
// inspections of either kind of pipe. With observations alone switched on, the walk still passes
// through sections and laterals without listing them.
const Mapper::DisplayOptions sectionListOptions = Mapper::DisplayOptionShowSections
                                                  | Mapper::DisplayOptionShowSectionInspections
                                                  | Mapper::DisplayOptionShowPipeObservations;
const Mapper::DisplayOptions lateralListOptions = Mapper::DisplayOptionShowLaterals
                                                  | Mapper::DisplayOptionShowLateralInspections
                                                  | Mapper::DisplayOptionShowPipeObservations;

} // namespace

// Construction does not register for notifications; that happens when setDomainObject gets a root.
CFlatObjectListMapper::CFlatObjectListMapper(CAsyncNotificationMapper &notificationMapper,
                                             IListMapperNotificationReceiver &receiver,
                                             QObject *parent)
    : QObject(parent), m_notificationMapper(notificationMapper), m_receiver(receiver)
{ }

// One page read off the thread: the walk copy it runs on and what it found. The owner is
// cleared when the mapper goes, under the mutex the pool thread posts its answer under.
struct CFlatObjectListMapper::PageRead
{
    // Guards owner, page and more, which both threads touch while the read runs. The object and
    // the version are set before the pool job starts and are not changed afterwards.
    std::mutex mutex;
    // Null means that nobody waits for the answer any more, and the pool thread then posts
    // nothing.
    CFlatObjectListMapper *owner = nullptr;
    CFlatObjectListMapper *walker = nullptr;
    // The entries version the walk started from. If it no longer matches when the answer arrives,
    // the answer to more belongs to other entries.
    quint64 entriesVersion = 0;
    // The object a notification read places.
    ObjectPointer object;
    // The page as the copy found it. It serves for comparison only; the mapper inserts the page
    // from its own second walk.
    ObjectList page;
    bool more = false;
};

// A running pool job shares ownership of its PageRead and may outlive the mapper. Clearing the
// owner under the lock means the job has either posted already, in which case Qt drops the queued
// call with its receiver, or finds null and posts nothing. Walk copies did not register, so they
// do not unregister.
CFlatObjectListMapper::~CFlatObjectListMapper()
{
    for (const std::shared_ptr<PageRead> &read : {m_pageRead, m_notificationRead}) {
        if (read) {
            std::lock_guard<std::mutex> lock(read->mutex);
            read->owner = nullptr;
        }
    }
    if (!m_walkOnly)
        m_notificationMapper.removeGlobalNotificationReceiver(*this);
}

// The root is set before the reset, because the reset can emit fetchEnded, and a fetch made in
// answer to it must start from the new root.
void CFlatObjectListMapper::setDomainObject(const ObjectPointer &object)
{
    m_domainObject = object;
    resetMapping();
    if (m_domainObject)
        m_notificationMapper.addGlobalNotificationReceiver(*this);
    else
        m_notificationMapper.removeGlobalNotificationReceiver(*this);
}

// Unchanged options return early, since a reset throws away the pages fetched so far and any read
// under way.
void CFlatObjectListMapper::setDisplayOptions(const DisplayOptions &options)
{
    if (options == m_displayOptions)
        return;
    m_displayOptions = options;
    resetMapping();
}

void CFlatObjectListMapper::setSingularPipeInspectionsVisible(bool visible)
{
    if (visible == m_singularPipeInspectionsVisible)
        return;
    m_singularPipeInspectionsVisible = visible;
    resetMapping();
}

void CFlatObjectListMapper::resetMapping()
{
    // A page read for the entries before is of no use now.
    const bool dropped = m_pageRead != nullptr;
    // Whether a read was dropped is remembered until the end of the reset: whoever waits for that
    // page still gets its fetchEnded.
    if (dropped) {
        std::lock_guard<std::mutex> lock(m_pageRead->mutex);
        m_pageRead->owner = nullptr;
    }
    // Letting go of the pointer also stops an answer that is already queued, because onPageRead
    // compares its argument with this member.
    m_pageRead.reset();
    // The emptied entries hold no place for what notifications said meanwhile: the next pages
    // walk the tree as it is.
    if (m_notificationRead) {
        std::lock_guard<std::mutex> lock(m_notificationRead->mutex);
        m_notificationRead->owner = nullptr;
    }
    m_notificationRead.reset();
    m_heldNotifications.clear();
    // While this is set canFetchMore says no and fetchMore does nothing, so a receiver that asks
    // for more from inside a callback cannot change the entries halfway through.
    m_changing = true;
    m_receiver.onBeginListReset();
    m_objectEntries.clear();
    entriesChanged();
    m_receiver.onEndListReset();
    // Cleared before fetchEnded is emitted, as a slot connected directly may fetch the first page
    // at once and would be turned away otherwise.
    m_changing = false;
    if (dropped)
        emit fetchEnded();
}

// Has to follow every change to the entries. The new version outdates reads that started earlier,
// and -1 marks the answer to whether more follows as unknown, where 0 means no and 1 means yes.
void CFlatObjectListMapper::entriesChanged()
{
    ++m_entriesVersion;
    m_knownMore = -1;
}

// A participant passes when one of its roles is switched on, so somebody who is both client and
// manager is listed with only managers shown. An invalid participant has no role to test and
// passes as soon as one of the three options is set. The caller must have checked the type.
bool CFlatObjectListMapper::participantPasses(const ObjectPointer &object) const
{
    // With every bit of the combined option set no role can exclude anyone, so the participant's
    // row is not needed.
    if ((m_displayOptions & DisplayOptionShowAllParticipants) == DisplayOptionShowAllParticipants)
        return true;
    auto *participant = static_cast<CParticipantObject *>(object.data());
    const bool valid = object->isValid();
    if (!rowInMemory(object))
        return false;
    return (has(DisplayOptionShowClients) && (!valid || participant->isClient()))
           || (has(DisplayOptionShowContractors) && (!valid || participant->isContractor()))
           || (has(DisplayOptionShowManagers) && (!valid || participant->isManager()));
}

// The only inspection of a pipe is hidden unless singular ones are to be shown. A count of 1 hides
// it and a count of 2 shows both, so adding a second inspection can make two entries appear;
// processCreatedObject handles that. In a memory-only walk an unread list counts 0, with the miss
// noted.
bool CFlatObjectListMapper::pipeInspectionShown(const ObjectPointer &inspection) const
{
    return m_singularPipeInspectionsVisible
           || listSize(inspection->parentObject(), ObjectListTypePipeInspections) > 1;
}

// The test for objects that arrive with a notification and so can come from anywhere. It looks at
// the type, the options, the parent's type and sometimes the row, but not at the root; isBelowRoot
// covers that.
bool CFlatObjectListMapper::isObjectVisible(const ObjectPointer &object) const
{
    if (!object)
        return false;
    switch (object->objectType()) {
    case ObjectTypeProject:
        return has(DisplayOptionShowProject);
    case ObjectTypeJob:
        return has(DisplayOptionShowJobs);
    case ObjectTypeSection:
        return has(DisplayOptionShowSections);
    case ObjectTypeLateral:
        return has(DisplayOptionShowLaterals);
    case ObjectTypePipeInspection: {
        const ObjectType parent = parentType(object);
        const bool shown =
                (has(DisplayOptionShowSectionInspections) && parent == ObjectTypeSection)
                || (has(DisplayOptionShowLateralInspections) && parent == ObjectTypeLateral);
        // The cheap option test stands first, so the pipe's inspections are not read for an
        // inspection that is switched off anyway.
        return shown && pipeInspectionShown(object);
    }
    case ObjectTypePipeObservation:
        return has(DisplayOptionShowPipeObservations) && !isDummyObservation(object);
    case ObjectTypeNode:
        return has(DisplayOptionShowNodes);
    case ObjectTypeNodeInspection:
        return has(DisplayOptionShowNodes) && parentType(object) == ObjectTypeNode;
    case ObjectTypeParticipant:
        return participantPasses(object);
    case ObjectTypeOperator:
        return has(DisplayOptionShowOperators);
    case ObjectTypeEquipment:
        return has(DisplayOptionShowEquipment);
    case ObjectTypeNodeObservation:
        return has(DisplayOptionShowNodeObservations) && !isDummyObservation(object);
    case ObjectTypeNodePart:
        return has(DisplayOptionShowNodeParts) && parentType(object) == ObjectTypeNode;
    case ObjectTypeNodeEntry:
        return has(DisplayOptionShowNodeEntries) && parentType(object) == ObjectTypeNode;
    default:
        return false;
    }
}

// The removal test: whether the object could have been listed, without asking its parent.
bool CFlatObjectListMapper::couldBeListed(const ObjectPointer &object) const
{
    // A generous answer does no harm here, because processDeletedObject still looks the object up
    // in the entries and leaves it alone when it is not there.
    if (!object)
        return false;
    switch (object->objectType()) {
    // Counting the pipe's inspections would mislead after a removal: of two listed inspections one
    // may be left in the list, and the removed one would then pass for a hidden singular one.
    case ObjectTypePipeInspection:
        return hasAny(DisplayOptionShowSectionInspections | DisplayOptionShowLateralInspections);
    case ObjectTypeNodeInspection:
        return has(DisplayOptionShowNodes);
    case ObjectTypeNodePart:
        return has(DisplayOptionShowNodeParts);
    case ObjectTypeNodeEntry:
        return has(DisplayOptionShowNodeEntries);
    default:
        return isObjectVisible(object);
    }
}

// The test the downward walk applies to each object it meets, which must not be null.
// Participants, operators and equipment fall to the default, as processObjectDownwards lists them
// from the meta database instead.
bool CFlatObjectListMapper::addsItself(const ObjectPointer &object) const
{
    switch (object->objectType()) {
    case ObjectTypeProject:
        return has(DisplayOptionShowProject);
    case ObjectTypeJob:
        return has(DisplayOptionShowJobs);
    case ObjectTypeSection:
        return has(DisplayOptionShowSections);
    case ObjectTypeLateral:
        return has(DisplayOptionShowLaterals);
    case ObjectTypePipeInspection:
        return hasAny(DisplayOptionShowSectionInspections | DisplayOptionShowLateralInspections)
               && pipeInspectionShown(object);
    case ObjectTypePipeObservation:
        return has(DisplayOptionShowPipeObservations) && !isDummyObservation(object);
    case ObjectTypeNode:
    case ObjectTypeNodeInspection:
        return has(DisplayOptionShowNodes);
    case ObjectTypeNodeObservation:
        return has(DisplayOptionShowNodeObservations) && !isDummyObservation(object);
    case ObjectTypeNodePart:
        return has(DisplayOptionShowNodeParts);
    case ObjectTypeNodeEntry:
        return has(DisplayOptionShowNodeEntries);
    default:
        return false;
    }
}

// The child lists the downward walk enters, in walk order.
QList<ObjectListType> CFlatObjectListMapper::walkedLists(const ObjectPointer &object) const
{
    // A list is entered for the sake of deeper objects too. With only pipe observations shown, a
    // project gives sections and laterals, each of these gives its inspections, and an inspection
    // gives its observations. The order here has to agree with determineFollowingObjectLists, or
    // resumed pages would skip or repeat lists.
    QList<ObjectListType> lists;
    switch (object->objectType()) {
    case ObjectTypeProject:
        if (has(DisplayOptionShowJobs))
            lists.append(ObjectListTypeJobs);
        if (hasAny(nodeListOptions))
            lists.append(ObjectListTypeNodes);
        if (hasAny(sectionListOptions))
            lists.append(ObjectListTypeSections);
        if (hasAny(lateralListOptions))
            lists.append(ObjectListTypeLaterals);
        break;
    case ObjectTypeSection:
        if (hasAny(DisplayOptionShowSectionInspections | DisplayOptionShowPipeObservations))
            lists.append(ObjectListTypePipeInspections);
        break;
    case ObjectTypeLateral:
        if (hasAny(DisplayOptionShowLateralInspections | DisplayOptionShowPipeObservations))
            lists.append(ObjectListTypePipeInspections);
        break;
    case ObjectTypePipeInspection:
        if (has(DisplayOptionShowPipeObservations))
            lists.append(ObjectListTypePipeObservations);
        break;
    case ObjectTypeNode:
        if (hasAny(DisplayOptionShowNodes | DisplayOptionShowNodeObservations))
            lists.append(ObjectListTypeNodeInspections);
        if (has(DisplayOptionShowNodeParts))
            lists.append(ObjectListTypeNodeParts);
        if (has(DisplayOptionShowNodeEntries))
            lists.append(ObjectListTypeNodeEntries);
        break;
    case ObjectTypeNodeInspection:
        if (has(DisplayOptionShowNodeObservations))
            lists.append(ObjectListTypeNodeObservations);
        break;
    default:
        break;
    }
    return lists;
}

// Lists the object before everything below it. True means something was found; without an output
// the walk ends at the first find, and with one it ends when the page is full.
bool CFlatObjectListMapper::processObjectDownwards(const ObjectPointer &object, ObjectList *output,
                                                   const Mapper &mapper)
{
    if (!object)
        return false;
    bool found = false;
    if (mapper.addsItself(object)) {
        if (!output)
            return true;
        output->append(object);
        found = true;
        // The page can end here, before the object's children. The next page picks them up,
        // because processObjects starts with the child lists of the last entry.
        if (full(output))
            return true;
    }
    // One kind of list is shown at a time: participants win over operators, and operators over
    // equipment. These lists are appended without a cut at PageSize, so such a page can be longer
    // than usual.
    if (object->objectType() == ObjectTypeMetaDatabase) {
        if (mapper.hasAny(DisplayOptionShowAllParticipants))
            return processParticipantList(mapper, output, object);
        if (mapper.has(DisplayOptionShowOperators))
            return processOperatorList(output, object);
        if (mapper.has(DisplayOptionShowEquipment))
            return processEquipmentList(output, object);
        return false;
    }
    // The child walk stands on the left of the or, since with found first it would be skipped
    // whenever the object itself was listed.
    return processChildLists(object, mapper.walkedLists(object), output, mapper) || found;
}

// Walks the objects from startIndex on, each with everything below it, and stops at the first find
// without an output or at a full page with one.
bool CFlatObjectListMapper::processObjectList(const ObjectList &list, ObjectList *output,
                                              const Mapper &mapper, int startIndex)
{
    bool found = false;
    const int start = qMax(startIndex, 0);
    // Only as many objects are preloaded as the page has room for, since each may fill one place
    // by itself. A mere question needs no preload, as the first find ends it.
    if (output && start < list.size())
        mapper.preloadChildLists(list.mid(start, Mapper::PageSize - output->size()));
    for (int i = start; i < list.size(); ++i) {
        if (processObjectDownwards(list.at(i), output, mapper)) {
            found = true;
            if (!output || full(output))
                return true;
        }
    }
    return found;
}

// True says that the database has participants, not that one of them passed the filter. The page
// can therefore still be empty, which is why fetchMore and onPageRead test for that before
// inserting.
bool CFlatObjectListMapper::processParticipantList(const Mapper &mapper, ObjectList *output,
                                                   const ObjectPointer &metaDatabase)
{
    const CDomainObjectListPointer list = wholeList(metaDatabase, ObjectListTypeParticipants);
    if (!list || list->isEmpty())
        return false;
    if (!output)
        return true;
    for (const ObjectPointer &participant : *list) {
        if (mapper.participantPasses(participant))
            output->append(participant);
    }
    return true;
}

// Operators and equipment are listed whole, without a filter.
bool CFlatObjectListMapper::processPlainList(ObjectList *output, const ObjectPointer &metaDatabase,
                                             ObjectListType listType)
{
    const CDomainObjectListPointer list = wholeList(metaDatabase, listType);
    if (!list || list->isEmpty())
        return false;
    if (output)
        output->append(*list);
    return true;
}

bool CFlatObjectListMapper::processOperatorList(ObjectList *output,
                                                const ObjectPointer &metaDatabase)
{
    return processPlainList(output, metaDatabase, ObjectListTypeOperators);
}

bool CFlatObjectListMapper::processEquipmentList(ObjectList *output,
                                                 const ObjectPointer &metaDatabase)
{
    return processPlainList(output, metaDatabase, ObjectListTypeEquipments);
}

// Walks the given child lists of one object in order; true when anything was found, and the
// caller stops when that filled the page or only the question was asked.
bool CFlatObjectListMapper::processChildLists(const ObjectPointer &object,
                                              const QList<ObjectListType> &listTypes,
                                              ObjectList *output, const Mapper &mapper)
{
    bool found = false;
    for (ObjectListType listType : listTypes) {
        if (processListFrom(object, listType, output, mapper, ObjectPointer())) {
            found = true;
            if (!output || full(output))
                return true;
        }
    }
    return found;
}

// Walks one child list from the front or from after one of its objects: its head while that
// answers, the rest from the whole list.
bool CFlatObjectListMapper::processListFrom(const ObjectPointer &parent, ObjectListType listType,
                                            ObjectList *output, const Mapper &mapper,
                                            const ObjectPointer &after)
{
    // This relies on the head being the front part of the whole list, in the same order, so that
    // an index in one is valid in the other.
    WalkedList walked = headOf(parent, listType);
    if (!walked.list)
        return false;
    int start = 0;
    if (after) {
        int index = walked.list->indexOf(after);
        // An object missing from the head can still stand further back, so the whole list is
        // searched before giving up.
        if (index < 0 && !walked.complete) {
            walked = {wholeList(parent, listType), true};
            index = walked.list ? walked.list->indexOf(after) : -1;
        }
        // An object that is not in its parent's list has no place there, and nothing can be said
        // to follow it.
        if (index < 0)
            return false;
        start = index + 1;
    }
    bool found = processObjectList(*walked.list, output, mapper, start);
    // The second read is avoided when the head has answered the question, has filled the page or
    // was the whole list.
    if ((found && (!output || full(output))) || walked.complete)
        return found;
    // The second walk begins where the head ended, so that nothing is appended twice. If the head
    // held 101 objects and the page is still short after them, it goes on at index 101, or at
    // start if that is larger.
    const int walkedSize = walked.list->size();
    const CDomainObjectListPointer whole = wholeList(parent, listType);
    if (whole && processObjectList(*whole, output, mapper, qMax(start, walkedSize)))
        found = true;
    return found;
}

// The child lists a page walks below these objects, read in a few statements instead of one
// each.
void CFlatObjectListMapper::preloadChildLists(const ObjectList &objects) const
{
    // A memory-only walk must not read, and for a single object there is nothing to combine.
    if (memoryOnly.active || objects.size() < 2 || !objects.first())
        return;
    const QList<ObjectListType> lists = walkedLists(objects.first());
    if (lists.isEmpty())
        return;
    // The lists to load are worked out from the first object, so they fit the others only when all
    // have the same type. Mixed or null objects are left to be read one by one by the walk.
    for (const ObjectPointer &object : objects) {
        if (!object || object->objectType() != objects.first()->objectType())
            return;
    }
    for (ObjectListType listType : lists)
        CDomainObject::loadObjectLists(objects, listType);
}

// Names the lists of the object's parent that come after the one the object is in. The cases fall
// through on purpose, each adding the next list: a job is followed by nodes, sections and
// laterals, a node by sections and laterals, a section by laterals. Types with no later list give
// an empty result.
QList<ObjectListType> CFlatObjectListMapper::determineFollowingObjectLists(
        const ObjectPointer &object, const Mapper &mapper)
{
    QList<ObjectListType> lists;
    if (!object)
        return lists;
    switch (object->objectType()) {
    case ObjectTypeJob:
        if (mapper.hasAny(nodeListOptions))
            lists.append(ObjectListTypeNodes);
        Q_FALLTHROUGH();
    case ObjectTypeNode:
        if (mapper.hasAny(sectionListOptions))
            lists.append(ObjectListTypeSections);
        Q_FALLTHROUGH();
    case ObjectTypeSection:
        if (mapper.hasAny(lateralListOptions))
            lists.append(ObjectListTypeLaterals);
        break;
    case ObjectTypeNodeInspection:
        if (mapper.has(DisplayOptionShowNodeParts))
            lists.append(ObjectListTypeNodeParts);
        Q_FALLTHROUGH();
    case ObjectTypeNodePart:
        if (mapper.has(DisplayOptionShowNodeEntries))
            lists.append(ObjectListTypeNodeEntries);
        break;
    default:
        break;
    }
    return lists;
}

// Finds what comes after the object and everything below it. From the third of five observations
// it takes the fourth and fifth, then the later inspections of the same pipe, then the later
// pipes, and so on up to the root. The object's own children are not visited.
bool CFlatObjectListMapper::processObjectUpwards(const ObjectPointer &object, ObjectList *output,
                                                 const Mapper &mapper)
{
    const ObjectPointer parent = object ? object->parentObject() : ObjectPointer();
    if (!parent)
        return false;
    const ObjectListType listType = CDomainObject::listTypeFromObjectType(object->objectType());
    bool found = false;
    if (processListFrom(parent, listType, output, mapper, object)) {
        found = true;
        if (!output || full(output))
            return true;
    }
    if (processChildLists(parent, determineFollowingObjectLists(object, mapper), output, mapper)) {
        found = true;
        if (!output || full(output))
            return true;
    }
    // The climb stops at the root, since the root's siblings do not belong to the list. An object
    // outside the root would not meet this stop, which is why the notification code checks
    // isBelowRoot first.
    if (parent != mapper.m_domainObject && processObjectUpwards(parent, output, mapper))
        found = true;
    return found;
}

// The entry point for pages and for the question whether more follows. Without entries it starts
// at the root; otherwise it goes on from the last entry, so the entries have to stay in walk
// order.
bool CFlatObjectListMapper::processObjects(const Mapper &mapper, ObjectList *output)
{
    if (!mapper.m_domainObject)
        return false;
    if (mapper.m_objectEntries.isEmpty())
        return processObjectDownwards(mapper.m_domainObject, output, mapper);
    const ObjectPointer &last = mapper.m_objectEntries.last();
    // A page may end right after an object, before the objects below it. A listed root that
    // stands last still has its own lists: an object created below it goes after it.
    const bool found = processChildLists(last, mapper.walkedLists(last), output, mapper);
    // A root that is itself the last entry has nothing after it but its own lists, and climbing
    // from it would leave the tree being shown.
    if (last == mapper.m_domainObject || (found && (!output || full(output))))
        return found;
    return processObjectUpwards(last, output, mapper) || found;
}

bool CFlatObjectListMapper::canFetchMore() const
{
    if (m_changing)
        return false;
    if (!m_readsOffThread)
        return processObjects(*this, nullptr);
    // A page under way counts as more to come. A further fetchMore then simply returns, and
    // fetchEnded tells when the answer has arrived.
    if (m_pageRead)
        return true;
    // The pool thread has already answered for exactly these entries, so no walk is needed.
    if (m_knownMore >= 0)
        return m_knownMore == 1;
    // The trial walk reads nothing. A miss counts as yes, because otherwise nobody would call
    // fetchMore and the unread list would stay unread.
    MemoryOnlyScope scope;
    return processObjects(*this, nullptr) || scope.missed();
}

void CFlatObjectListMapper::fetchMore()
{
    if (m_changing || m_pageRead)
        return;
    ObjectList page;
    page.reserve(PageSize);
    if (!m_readsOffThread) {
        if (processObjects(*this, &page) && !page.isEmpty())
            insertAt(m_objectEntries.size(), page);
        return;
    }
    {
        MemoryOnlyScope scope;
        const bool found = processObjects(*this, &page);
        // After a miss the collected page is thrown away even if it holds objects: an unread list
        // may have been passed over in the middle, and inserting the rest would leave a gap that
        // later pages do not fill.
        if (!scope.missed()) {
            if (found && !page.isEmpty())
                insertAt(m_objectEntries.size(), page);
            return;
        }
    }
    startPageRead();
}

// Runs a walk on a copy of this mapper on a pool thread, with that thread's connections; the
// objects it reads stay read. What it found is then walked here again, now from memory, so that
// the entries change only on this thread and follow any change made meanwhile.
std::shared_ptr<CFlatObjectListMapper::PageRead> CFlatObjectListMapper::startRead(
        void (*walk)(CFlatObjectListMapper &walker, PageRead &read),
        void (CFlatObjectListMapper::*done)(const std::shared_ptr<PageRead> &read),
        const ObjectPointer &object)
{
    // The copy is created on the mapper's thread and so belongs to it as a QObject. It gets its
    // own copy of everything the walk looks at, so the pool thread does not touch the mapper's
    // members while they change.
    auto read = std::make_shared<PageRead>();
    read->object = object;
    auto *walker = new CFlatObjectListMapper(m_notificationMapper, silentReceiver());
    // Keeps the copy's destructor from unregistering a receiver that was not registered.
    walker->m_walkOnly = true;
    walker->m_domainObject = m_domainObject;
    walker->m_objectEntries = m_objectEntries;
    walker->m_displayOptions = m_displayOptions;
    walker->m_singularPipeInspectionsVisible = m_singularPipeInspectionsVisible;
    // This callback runs on the pool thread, so it must not rely on being called on the mapper's
    // thread.
    walker->m_pagePreparation = m_pagePreparation;
    read->owner = this;
    read->walker = walker;
    read->entriesVersion = m_entriesVersion;
    // The job holds its own reference to the read, so the mapper can drop its reference at any
    // time.
    PoolReads::start([read, walk, done]() mutable {
        CFlatObjectListMapper *walker = read->walker;
        walk(*walker, *read);
        // The copy belongs to the mapper's thread; it goes there once this walk is done.
        walker->deleteLater();
        {
            std::lock_guard<std::mutex> lock(read->mutex);
            read->walker = nullptr;
            // Checking the owner and posting happen under one lock, so the mapper's destructor
            // cannot finish between them. The queued call runs done later on the owner's thread.
            if (CFlatObjectListMapper *owner = read->owner)
                QMetaObject::invokeMethod(
                        owner, [owner, read, done] { (owner->*done)(read); }, Qt::QueuedConnection);
        }
        // The lock is released by now. That matters because this may be the last reference, and
        // dropping it destroys the mutex as well.
        read.reset();
    });
    return read;
}

// The next page and the question after it.
void CFlatObjectListMapper::startPageRead()
{
    // The answer comes back through onPageRead; until then m_pageRead keeps a second read from
    // starting.
    m_pageRead = startRead(
            [](CFlatObjectListMapper &walker, PageRead &read) {
                ObjectList page;
                page.reserve(PageSize);
                processObjects(walker, &page);
                // With the page appended to the copy's entries, the next walk answers whether
                // anything follows this page.
                walker.m_objectEntries.append(page);
                const bool more = processObjects(walker, nullptr);
                if (walker.m_pagePreparation)
                    walker.m_pagePreparation(page);
                // The lock is taken after the walks and not around them, so a mapper being reset
                // or destroyed does not wait for the database.
                std::lock_guard<std::mutex> lock(read.mutex);
                read.page = page;
                read.more = more;
            },
            &CFlatObjectListMapper::onPageRead, ObjectPointer());
}

// What placing a created or moved object walks: the objects after it, the first one after the
// entries, and its pipe's inspections.
void CFlatObjectListMapper::walkForPlacing(const ObjectPointer &object) const
{
    if (!isObjectVisible(object) || !isBelowRoot(object))
        return;
    ObjectList following;
    processObjectUpwards(object, &following, *this);
    // The result is not used; the walk is made so that the objects it needs are read, or their
    // absence noted. The walks here have to cover those of processCreatedObject and
    // processMovedObject, or these would read on the mapper's thread.
    firstAfterEntries();
    if (object->objectType() == ObjectTypePipeInspection)
        listSize(object->parentObject(), ObjectListTypePipeInspections);
}

// Insertions and moves are the changes that need a place in the walk, so other notifications
// answer no without a trial. The trial runs from memory, and one miss is enough for a yes.
bool CFlatObjectListMapper::needsRead(const CDomainNotification &notification) const
{
    if (notification.notificationType() != CDomainNotification::NotificationTypeObjectListChanged)
        return false;
    const auto *listChange = dynamic_cast<const CObjectListChangedNotification *>(&notification);
    if (!listChange
        || (listChange->changeType() != CObjectListChangedNotification::ChangeTypeObjectInserted
            && listChange->changeType() != CObjectListChangedNotification::ChangeTypeObjectMoved))
        return false;
    MemoryOnlyScope scope;
    walkForPlacing(listChange->listObject());
    return scope.missed();
}

void CFlatObjectListMapper::startNotificationRead(const ObjectPointer &object)
{
    m_notificationRead = startRead([](CFlatObjectListMapper &walker,
                                      PageRead &read) { walker.walkForPlacing(read.object); },
                                   &CFlatObjectListMapper::onNotificationRead, object);
}

void CFlatObjectListMapper::onNotificationRead(const std::shared_ptr<PageRead> &read)
{
    // A reset may have dropped this read after its answer was queued, and its object is then no
    // longer waiting.
    if (read != m_notificationRead)
        return;
    // Cleared first, because handleHeldNotifications does nothing while a read is set.
    m_notificationRead.reset();
    handleHeldNotifications(true);
}

// In the order they came: one that needs a read waits for it, and those after it with it.
void CFlatObjectListMapper::handleHeldNotifications(bool firstIsRead)
{
    // Stops when the queue is empty or a read is on its way; onNotificationRead then comes back
    // here for the rest.
    while (!m_heldNotifications.isEmpty() && !m_notificationRead) {
        // This holds its own reference, since the notification is taken off the queue before it is
        // handled and a reset meanwhile would empty the queue.
        const std::shared_ptr<const CDomainNotification> next = m_heldNotifications.first();
        // The first notification is not tested again after its read. If something were still
        // missing from memory, the test would start the same read over and over; handled now, it
        // reads the remainder directly.
        if (!firstIsRead && needsRead(*next)) {
            const auto *listChange =
                    dynamic_cast<const CObjectListChangedNotification *>(next.get());
            startNotificationRead(listChange->listObject());
            return;
        }
        firstIsRead = false;
        m_heldNotifications.removeFirst();
        handleNotification(*next);
    }
}

void CFlatObjectListMapper::onPageRead(const std::shared_ptr<PageRead> &read)
{
    // An answer to a read that was dropped or replaced is ignored.
    if (read != m_pageRead)
        return;
    m_pageRead.reset();
    ObjectList found;
    quint64 version = 0;
    bool more = false;
    {
        std::lock_guard<std::mutex> lock(read->mutex);
        found = read->page;
        version = read->entriesVersion;
        more = read->more;
    }
    // Compared before the insertion below, which raises the version itself.
    const bool sameStart = version == m_entriesVersion;
    ObjectList page;
    page.reserve(PageSize);
    // The walk is repeated on the current entries, as a notification may have changed them or the
    // tree during the read. It is not limited to memory, so something that is new since then is
    // still read.
    if (processObjects(*this, &page) && !page.isEmpty())
        insertAt(m_objectEntries.size(), page);
    // The answer about more holds only if the read began at these entries and found the same page.
    // It is stored after insertAt, which resets it to unknown; when it does not hold, canFetchMore
    // works it out. Two empty pages match as well.
    if (sameStart && page == found)
        m_knownMore = more ? 1 : 0;
    emit fetchEnded();
}

// Takes at least one object, because the receiver is given the first and last index inclusive:
// three objects at index 4 are announced as 4 to 6.
void CFlatObjectListMapper::insertAt(int index, const ObjectList &objects)
{
    m_changing = true;
    m_receiver.onBeginInsertItems(index, index + objects.size() - 1);
    for (int i = 0; i < objects.size(); ++i)
        m_objectEntries.insert(index + i, objects.at(i));
    entriesChanged();
    m_receiver.onEndInsertItems();
    m_changing = false;
}

void CFlatObjectListMapper::removeAt(int index)
{
    m_changing = true;
    m_receiver.onBeginRemoveItems(index, index);
    m_objectEntries.removeAt(index);
    entriesChanged();
    m_receiver.onEndRemoveItems();
    m_changing = false;
}

void CFlatObjectListMapper::customEvent(QEvent *event)
{
    if (event->type() != CDomainNotificationEvent::EventType) {
        QObject::customEvent(event);
        return;
    }
    event->accept();
    const CDomainNotification *notification =
            static_cast<CDomainNotificationEvent *>(event)->notification();
    // A notification posted before the root was cleared can still arrive afterwards, and there is
    // then nothing to place it in.
    if (!notification || !m_domainObject)
        return;
    // Placing an object whose neighbours are not read yet waits for their read off the thread,
    // and the notifications after it wait with it.
    if (m_readsOffThread
        && (m_notificationRead || !m_heldNotifications.isEmpty() || needsRead(*notification))) {
        // The event owns its notification and Qt deletes the event after delivery, so a held one
        // has to be a copy. Without a copy it is handled at once.
        if (CDomainNotification *copy = notification->clone()) {
            m_heldNotifications.append(std::shared_ptr<const CDomainNotification>(copy));
            handleHeldNotifications(false);
            return;
        }
    }
    handleNotification(*notification);
}

void CFlatObjectListMapper::handleNotification(const CDomainNotification &notification)
{
    switch (notification.notificationType()) {
    case CDomainNotification::NotificationTypeObjectListChanged:
        if (const auto *listChange =
                    dynamic_cast<const CObjectListChangedNotification *>(&notification))
            processListChangedNotification(*listChange);
        break;
    case CDomainNotification::NotificationTypeObjectValueChanged: {
        const ObjectPointer object = notification.object();
        if (isObjectVisible(object)) {
            const int index = m_objectEntries.indexOf(object);
            // A visible object that is not fetched yet has no row to report; the page that brings
            // it later shows its current value.
            if (index >= 0)
                m_receiver.onItemChanged(index);
        }
        break;
    }
    default:
        break;
    }
}

void CFlatObjectListMapper::processListChangedNotification(
        const CObjectListChangedNotification &notification)
{
    switch (notification.changeType()) {
    case CObjectListChangedNotification::ChangeTypeObjectInserted:
        processCreatedObject(notification.listObject());
        break;
    case CObjectListChangedNotification::ChangeTypeObjectRemoved:
        processDeletedObject(notification.listObject());
        break;
    case CObjectListChangedNotification::ChangeTypeObjectMoved:
        processMovedObject(notification.listObject());
        break;
    default:
        break;
    }
}

// The root itself does not count as below itself, so notifications about it place nothing.
bool CFlatObjectListMapper::isBelowRoot(const ObjectPointer &object) const
{
    for (ObjectPointer parent = object ? object->parentObject() : ObjectPointer(); parent;
         parent = parent->parentObject()) {
        if (parent == m_domainObject)
            return true;
    }
    return false;
}

// The first object that the next page would hold.
Mapper::ObjectPointer CFlatObjectListMapper::firstAfterEntries() const
{
    // Collects a whole page although just its first object is used, since the walk knows no
    // smaller limit.
    ObjectList next;
    processObjects(*this, &next);
    return next.isEmpty() ? ObjectPointer() : next.first();
}

void CFlatObjectListMapper::processCreatedObject(const ObjectPointer &object)
{
    // Notifications come from the whole database; a list rooted elsewhere ignores this object,
    // and one already fetched (the page walk can be quicker than the notification) has it.
    if (!isObjectVisible(object) || !isBelowRoot(object) || m_objectEntries.contains(object))
        return;

    // The first object in this list is the one the new object must stand in front of.
    ObjectList following;
    processObjectUpwards(object, &following, *this);

    ObjectPointer other;
    CDomainObjectListPointer inspections;
    // The second inspection of a pipe also brings out the first, which was hidden as a singular
    // one. With three or more the others were visible already, and the new one is inserted like
    // other objects.
    if (object->objectType() == ObjectTypePipeInspection && !m_singularPipeInspectionsVisible) {
        inspections = object->parentObject()->requestObjectList(ObjectListTypePipeInspections);
        if (inspections && inspections->size() == 2) {
            other = inspections->at(0) == object ? inspections->at(1) : inspections->at(0);
            // The hidden inspection would be found as the successor but has no entry, so the
            // lookup below would fail. Without it the search goes on to the next object that can
            // have one.
            following.removeAll(other);
        } else {
            // From here on, a set pointer means that a pair has to be handled.
            inspections.reset();
        }
    }

    // Only a place inside the fetched entries is taken: an object whose successor is not fetched
    // yet comes with a later page.
    int index;
    if (!following.isEmpty()) {
        index = m_objectEntries.indexOf(following.first());
        if (index < 0)
            return;
    } else {
        // The object comes last in the walk. It may be appended only if the next page would start
        // with it or with its pair; otherwise unfetched objects belong before it, and that page
        // will bring it in its turn.
        const ObjectPointer next = firstAfterEntries();
        if (!next || (next != object && next != other))
            return;
        index = m_objectEntries.size();
    }

    if (inspections)
        insertHiddenInspection(object, inspections.data(), index);
    else
        insertAt(index, {object});
}

void CFlatObjectListMapper::insertHiddenInspection(const ObjectPointer &object,
                                                   const ObjectList *inspections, int index)
{
    // The order follows the pipe's list and not the order of arrival. If the new inspection is
    // second in the list and the index is 5, the other one goes to 5 and the new one to 6. When
    // the other is already listed, the new one goes in alone.
    const bool objectFirst = inspections->at(0) == object;
    const ObjectPointer other = objectFirst ? inspections->at(1) : inspections->at(0);
    if (m_objectEntries.contains(other))
        insertAt(index, {object});
    else
        insertAt(index, objectFirst ? ObjectList{object, other} : ObjectList{other, object});
}

void CFlatObjectListMapper::processMovedObject(const ObjectPointer &object)
{
    if (!isObjectVisible(object) || !isBelowRoot(object))
        return;
    const int from = m_objectEntries.indexOf(object);
    // A pipe with exactly two inspections takes the longer way of removal and new insertion, since
    // its other inspection may have no entry yet and processCreatedObject adds both where needed.
    const bool hiddenPair = object->objectType() == ObjectTypePipeInspection
                            && !m_singularPipeInspectionsVisible
                            && listSize(object->parentObject(), ObjectListTypePipeInspections) == 2;
    if (from >= 0 && !hiddenPair) {
        ObjectList following;
        processObjectUpwards(object, &following, *this);
        // The walk sees the tree after the move, so the first object following is the successor at
        // the new place.
        const int to = following.isEmpty() ? -1 : m_objectEntries.indexOf(following.first());
        if (to >= 0) {
            // Taking the object out shifts everything after it forward by one. Moving from 2 to
            // before the entry at 5 ends at 4, while moving from 5 to before 2 ends at 2.
            const int target = qMax(from < to ? to - 1 : to, 0);
            m_changing = true;
            // The receiver can refuse the move by returning false, and the entries then stay as
            // they are. A move onto its own place is not announced.
            if (target != from && m_receiver.onBeginMoveItem(from, target)) {
                m_objectEntries.move(from, target);
                entriesChanged();
                m_receiver.onEndMoveItem();
            }
            m_changing = false;
            return;
        }
    }
    // The new place lies beyond the fetched entries, or the object was not listed: it leaves
    // and comes back where the entries take it, now or with a later page. This holds for a new
    // place at the very end too: a view that fetched on the value change (delivered before the
    // move) has already appended the object there, and the second entry stays the only one.
    if (from >= 0)
        removeAt(from);
    // The removal has to come first, as processCreatedObject ignores an object that is still among
    // the entries.
    processCreatedObject(object);
}

void CFlatObjectListMapper::processDeletedObject(const ObjectPointer &object)
{
    if (!couldBeListed(object))
        return;
    // An object that was not fetched yet has no entry, and nothing is reported for it.
    const int index = m_objectEntries.indexOf(object);
    if (index >= 0)
        removeAt(index);
}

} // namespace Tavrin::DatabaseModels
