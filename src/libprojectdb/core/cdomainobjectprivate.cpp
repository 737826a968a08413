/*
 * Holds one object's row, its pending changes and its child lists, and asks the data provider for
 * whatever is not there yet. Reads look at pending changes first, then at the row, and load the
 * row only when needed; the provider delivers through setValues, setObjectList and
 * setObjectListHead, after which the reading method looks again. m_mutex guards this state and is
 * held across provider calls, and nested calls lock it again on the same thread, so it has to be
 * recursive. Change sets, rows and lists are replaced and not edited in place, so what a reader
 * was handed stays stable.
 */
#include "libprojectdb/core/cdomainobjectprivate.h"

#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/core/idomaindataprovider.h"
#include "libprojectdb/core/idomainnotificationprocessor.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include "liblogging/clogger.h"
#include "libsharedbase/units/cbasetypeconversion.h"

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

// Covers a column that is absent from the row as well as one that is null in it. A zero is a value
// and not empty.
bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Decides by the first letter alone: a name that starts with V is answered by readVirtualValue and
// looked up neither in the changes nor in the row.
bool isVirtualColumn(const QString &name)
{
    return name.startsWith(QLatin1Char('V'));
}

} // namespace

CDomainObjectPrivate::CDomainObjectPrivate(ObjectType type, const QString &id,
                                           const CParentRef &parentRef,
                                           IDomainDataProvider &dataProvider,
                                           IDomainNotificationProcessor &notificationProcessor)
    : m_objectType(type),
      m_dataProvider(dataProvider),
      m_notificationProcessor(notificationProcessor),
      m_id(id),
      m_parentRef(parentRef)
{ }

CDomainObjectPrivate::~CDomainObjectPrivate()
{
    clearObjectLists();
}

CDomainObjectPrivate *CDomainObjectPrivate::privateObjectFromDomainObject(CDomainObject *object)
{
    return object ? object->d_ptr : nullptr;
}

const CDomainObjectPrivate *CDomainObjectPrivate::privateObjectFromDomainObject(
        const CDomainObject *object)
{
    return object ? object->d_ptr : nullptr;
}

// Answers null for any name. readValue and readOriginalValue call it with m_mutex held.
QVariant CDomainObjectPrivate::readVirtualValue(const QString &name)
{
    Q_UNUSED(name)
    return QVariant();
}

// Null when there is no bit to test. With flags 6, bit 2 gives true (6 & 2 is 2) and bit 1 gives
// false (6 & 1 is 0).
QVariant CDomainObjectPrivate::virtualFlag(int flags, int bit)
{
    if (bit == 0)
        return QVariant();
    return Tavrin::Base::CBaseTypeConversion::boolToTavrinBool((flags & bit) != 0);
}

// Has to run before any load, lookup or notification, since those dereference m_q.
void CDomainObjectPrivate::setDomainObject(CDomainObject *object)
{
    m_q = object;
}

CDomainObject *CDomainObjectPrivate::domainObject() const
{
    return m_q;
}

void CDomainObjectPrivate::setProject(const QWeakPointer<CProjectObject> &project)
{
    Locker lock(m_mutex);
    m_project = project;
}

// The reference is weak, so callers must take a strong one and handle a project that is already
// gone.
QWeakPointer<CProjectObject> CDomainObjectPrivate::project() const
{
    Locker lock(m_mutex);
    return m_project;
}

ObjectType CDomainObjectPrivate::objectType() const
{
    return m_objectType;
}

QString CDomainObjectPrivate::id() const
{
    return m_id;
}

CParentRef CDomainObjectPrivate::parentRef() const
{
    // The parent reference has a mutex of its own, so reading it doesn't wait for a load that
    // holds m_mutex.
    std::lock_guard<std::mutex> lock(m_parentRefMutex);
    return m_parentRef;
}

void CDomainObjectPrivate::setParentRef(const CParentRef &parentRef)
{
    std::lock_guard<std::mutex> lock(m_parentRefMutex);
    m_parentRef = parentRef;
}

DBTableType CDomainObjectPrivate::databaseTableType() const
{
    return CDatabaseHelper::tableTypeFromObjectType(m_objectType);
}

int CDomainObjectPrivate::state() const
{
    // Read without m_mutex, so the state may have changed by the time the caller acts on it.
    return m_state.load();
}

CDomainObjectChangeSet CDomainObjectPrivate::getChanges() const
{
    Locker lock(m_mutex);
    // The copy is cheap and stays as it is: updateValue and notifyValueSaved put a new set in
    // place of this one.
    return m_changes;
}

// The stored row only, without pending changes. Only an object in StateCreated is loaded first; a
// modified one returns the columns it has so far.
QHash<QString, QVariant> CDomainObjectPrivate::values()
{
    Locker lock(m_mutex);
    if (m_state == StateCreated)
        m_dataProvider.loadObjectContents(*m_q);
    return m_values.toHash();
}

bool CDomainObjectPrivate::isExternalKey(const QString &name) const
{
    return name.endsWith(QLatin1String("_FK")) || name.endsWith(QLatin1String("_REF"));
}

QVariant CDomainObjectPrivate::readValue(const QString &name)
{
    Locker lock(m_mutex);
    if (isVirtualColumn(name))
        return readVirtualValue(name);
    // A pending change, even to null, is what the object now holds.
    if (m_changes.containsValue(m_objectType, name))
        return m_changes.readValue(m_objectType, name);
    // A preloaded column with a value is answered without a load.
    const QVariant value = m_values.value(name);
    // Before the full load an empty value may just mean that the column wasn't read, so the row is
    // fetched. In StateLoaded an empty value is the answer: a null column then costs no further
    // query.
    if (m_state != StateLoaded && isEmptyValue(value)) {
        m_dataProvider.loadObjectContents(*m_q);
        return m_values.value(name);
    }
    return value;
}

// Skips the pending changes: with 5 in the row and 7 waiting to be written, this returns 5 where
// readValue returns 7. An empty value is fetched again in any state, also after a full load.
QVariant CDomainObjectPrivate::readOriginalValue(const QString &name)
{
    Locker lock(m_mutex);
    if (isVirtualColumn(name))
        return readVirtualValue(name);
    const QVariant value = m_values.value(name);
    if (!isEmptyValue(value))
        return value;
    m_dataProvider.loadObjectContents(*m_q);
    return m_values.value(name);
}

void CDomainObjectPrivate::updateValue(const QString &name, const QVariant &value)
{
    Locker lock(m_mutex);
    if (m_state == StateInvalid) {
        // The change is dropped and logged, not reported to the caller.
        CLogger::logMessage(CLogger::Error, QStringLiteral("Tavrin::Database::CDomainObject"),
                            QStringLiteral("User tried to modify deleted object.\nType: ")
                                    + QString::number(m_objectType) + QStringLiteral("\nId: ")
                                    + m_id);
        return;
    }
    m_state = StateModified;
    // Readers hold copies of the change set: write a new version instead of changing the one
    // they may still share.
    CDomainObjectChangeSet changes = m_changes;
    // The copy above shares its data with m_changes, so this write detaches and leaves m_changes
    // and its readers untouched until the assignment.
    changes.writeValue(m_objectType, name, value);
    m_changes = changes;
}

void CDomainObjectPrivate::reloadObject()
{
    Locker lock(m_mutex);
    m_dataProvider.loadObjectContents(*m_q);
}

CDomainObjectPointer CDomainObjectPrivate::getParent() const
{
    return m_dataProvider.getParentObject(*m_q);
}

CDomainObjectPointer CDomainObjectPrivate::resolveExternalObject(const QString &name)
{
    Locker lock(m_mutex);
    // Comes back as DBTableTypeNone when the column is not a known reference of this table.
    const DBTableType tableType =
            CTableDescriptors::queryExternalTableTypeFromRefName(databaseTableType(), name);
    if (tableType == DBTableTypeNone)
        return {};
    // Goes through readValue, so a reference that was changed but not yet saved leads to the new
    // object. It locks m_mutex a second time.
    const QString id = readValue(name).toString();
    if (id.isEmpty())
        return {};
    return m_dataProvider.lookupObject(tableType, id, *m_q);
}

void CDomainObjectPrivate::setValues(const QHash<QString, QVariant> &values, bool preloaded)
{
    setValues(CRowValues(values), preloaded);
}

// Replaces the row as a whole: columns missing from the new values are no longer held. A preloaded
// row leaves the state alone, so that readValue still knows to load the rest.
void CDomainObjectPrivate::setValues(const CRowValues &values, bool preloaded)
{
    Locker lock(m_mutex);
    // A load that finishes after notifyInvalid must not bring the row back.
    if (m_state == StateInvalid)
        return;
    m_values = values;
    // Reading the row must not hide changes that are still to be written.
    if (!preloaded && m_state != StateModified)
        m_state = StateLoaded;
}

// Marks the object as deleted and drops its row and changes. From here on updateValue, setValues
// and setObjectList are ignored. Child lists already loaded stay until clearObjectLists.
void CDomainObjectPrivate::notifyInvalid()
{
    Locker lock(m_mutex);
    m_state = StateInvalid;
    m_values = CRowValues();
    m_changes = CDomainObjectChangeSet();
}

// Drops all pending changes at once, whatever they hold. The row isn't touched here, so the saved
// values have to reach it through setValues or setDBValue.
void CDomainObjectPrivate::notifySaved()
{
    Locker lock(m_mutex);
    m_state = StateLoaded;
    m_changes = CDomainObjectChangeSet();
}

void CDomainObjectPrivate::notifyValueSaved(const QString &name, const QVariant &value)
{
    Locker lock(m_mutex);
    if (m_state == StateInvalid)
        return;
    // Only the value that was saved is dropped. If 5 was saved while the user already changed the
    // column to 7, the two differ, and 7 stays pending with the object still modified.
    if (m_changes.containsValue(m_objectType, name)
        && m_changes.readValue(m_objectType, name) == value) {
        // Readers may share the change set: change a copy of it.
        CDomainObjectChangeSet changes = m_changes;
        // fromChangeSet hands out the private part without detaching, so without this call the
        // removal would also alter m_changes and the copies held by readers.
        CDomainObjectChangeSetPrivate::forceDeepCopy(changes);
        CDomainObjectChangeSetPrivate::TableValues &tables =
                CDomainObjectChangeSetPrivate::fromChangeSet(changes)->data();
        auto table = tables.find(databaseTableType());
        if (table != tables.end()) {
            table->remove(name);
            // An emptied table must go as well, because the check below takes any remaining table
            // entry as a pending change.
            if (table->isEmpty())
                tables.erase(table);
        }
        m_changes = changes;
    }
    const CDomainObjectChangeSetPrivate *changes =
            CDomainObjectChangeSetPrivate::fromChangeSet(m_changes);
    // Values for referenced rows also count as unsaved and keep the object modified.
    if (m_state == StateModified && changes->data().isEmpty()
        && changes->externalObjectValueSets().isEmpty())
        m_state = StateLoaded;
}

void CDomainObjectPrivate::setDBValue(const QString &name, const QVariant &value,
                                      const QVariant &previousValue, int sourceId)
{
    Locker lock(m_mutex);
    // Only a column the row already holds is updated; one that was never read isn't added. The
    // notification goes out in both cases.
    if (m_values.contains(name)) {
        CRowValues values = m_values;
        values.insert(name, value);
        m_values = values;
    }
    m_notificationProcessor.notifyValueChanged(*m_q, name, previousValue, sourceId);
}

void CDomainObjectPrivate::notifyValuesChanged(const QList<QPair<QString, QVariant>> &values,
                                               const CDomainObjectPointer &object)
{
    Locker lock(m_mutex);
    QList<QString> keys;
    keys.reserve(values.size());
    for (const auto &pair : values)
        keys.append(pair.first);
    // Passes on the column names only, not the values. The given object is reported as the changed
    // one, or this object if the pointer is null.
    m_notificationProcessor.notifyValuesChanged(object ? *object : *m_q, keys);
}

CDomainObjectPointer CDomainObjectPrivate::lookupObject(ObjectType type, const QString &id)
{
    Locker lock(m_mutex);
    return m_dataProvider.lookupObject(type, id, *m_q);
}

CDomainObjectPointer CDomainObjectPrivate::lookupObject(DBTableType tableType, const QString &id)
{
    Locker lock(m_mutex);
    return m_dataProvider.lookupObject(tableType, id, *m_q);
}

CDomainObjectPointer CDomainObjectPrivate::lookupObject(const QString &id)
{
    Locker lock(m_mutex);
    // The strong reference keeps the project alive during the lookup; if it is already gone,
    // nothing is found.
    const QSharedPointer<CProjectObject> projectObject = m_project.toStrongRef();
    if (!projectObject)
        return {};
    return m_dataProvider.lookupObject(id, *projectObject);
}

QSharedPointer<CLocationObject> CDomainObjectPrivate::getLocation(const QString &name)
{
    // readValue and project() each release the lock when they return, so this method adds no lock
    // of its own around the search in the project.
    const QString id = readValue(name).toString();
    const QSharedPointer<CProjectObject> projectObject = project().toStrongRef();
    if (id.isEmpty() || !projectObject)
        return {};
    // An object that isn't a location casts to null, so the caller gets an empty pointer for it as
    // for an unknown id.
    return qSharedPointerDynamicCast<CLocationObject>(
            projectObject->findChildObjectById(ObjectTypeLocation, id));
}

void CDomainObjectPrivate::loadObjectListOnDemand(ObjectListType listType)
{
    Locker lock(m_mutex);
    // Tests for the entry and not for its length, so a list loaded as empty isn't read again.
    if (!m_objectLists.contains(listType))
        m_dataProvider.loadObjectList(listType, *m_q);
}

// Reads the list even if it is present. Readers that hold the old one keep it, since setObjectList
// stores a new list.
void CDomainObjectPrivate::refreshObjectList(ObjectListType listType)
{
    Locker lock(m_mutex);
    m_dataProvider.loadObjectList(listType, *m_q);
}

CDomainObjectListPointer CDomainObjectPrivate::requestObjectList(ObjectListType listType)
{
    // One lock spans the load and the read, so no other thread can clear the list in between. The
    // result is null if the load stored no list.
    Locker lock(m_mutex);
    loadObjectListOnDemand(listType);
    return m_objectLists.value(listType);
}

// Returns at least the first count objects without reading the whole list when it can. For count
// 50, a head of 50 is returned with complete set to false, even if the list happens to end there;
// a head of 30 is too short, so the full list is loaded and complete is true.
CDomainObjectListPointer CDomainObjectPrivate::requestObjectListHead(ObjectListType listType,
                                                                     int count, bool *complete)
{
    Locker lock(m_mutex);
    if (!m_objectLists.contains(listType)) {
        CDomainObjectListPointer head = m_listHeads.value(listType);
        // A head kept from an earlier, smaller request doesn't do for a larger one and is read
        // again.
        if (!head || head->size() < count) {
            m_dataProvider.loadObjectListHead(listType, *m_q, count);
            head = m_listHeads.value(listType);
        }
        // The list is checked once more because the provider may have stored the full one during
        // the head load, which also removes the head.
        if (head && head->size() >= count && !m_objectLists.contains(listType)) {
            if (complete)
                *complete = false;
            return head;
        }
    }
    if (complete)
        *complete = true;
    return requestObjectList(listType);
}

void CDomainObjectPrivate::loadListContents(ObjectListType listType)
{
    CDomainObjectListPointer list;
    {
        // This block ends the lock before loadContents runs, and the shared pointer keeps the list
        // alive after that.
        Locker lock(m_mutex);
        // A list not read yet comes with its objects' rows: one statement instead of two.
        if (!m_objectLists.contains(listType))
            m_dataProvider.loadObjectListWithRows(listType, *m_q);
        list = m_objectLists.value(listType);
    }
    // Those it held already, and any a provider read without their rows.
    if (list)
        loadContents(*list);
}

void CDomainObjectPrivate::loadContents(const QList<CDomainObjectPointer> &objects)
{
    // Loaded or changed ones keep what they hold; each provider reads its own objects.
    QHash<IDomainDataProvider *, QList<CDomainObjectPointer>> unread;
    // Grouping by provider lets each one read its objects in a single call. Null pointers are
    // skipped.
    for (const CDomainObjectPointer &object : objects) {
        CDomainObjectPrivate *d = object ? privateObjectFromDomainObject(object.data()) : nullptr;
        if (d && d->state() == StateCreated)
            unread[&d->m_dataProvider].append(object);
    }
    for (auto it = unread.cbegin(); it != unread.cend(); ++it)
        it.key()->loadObjectsContents(it.value());
}

void CDomainObjectPrivate::loadObjectLists(const QList<CDomainObjectPointer> &parents,
                                           ObjectListType listType)
{
    // Lists already loaded stay as they are, as a request for them would leave them.
    QHash<IDomainDataProvider *, QList<CDomainObjectPointer>> unloaded;
    for (const CDomainObjectPointer &parent : parents) {
        CDomainObjectPrivate *d = parent ? privateObjectFromDomainObject(parent.data()) : nullptr;
        // objectList only looks and doesn't load, so this check starts no query for each parent.
        if (d && !d->objectList(listType))
            unloaded[&d->m_dataProvider].append(parent);
    }
    for (auto it = unloaded.cbegin(); it != unloaded.cend(); ++it)
        it.key()->loadObjectLists(listType, it.value());
}

// Null means not loaded yet, which differs from a pointer to an empty list.
CDomainObjectListPointer CDomainObjectPrivate::objectList(ObjectListType listType) const
{
    Locker lock(m_mutex);
    return m_objectLists.value(listType);
}

CDomainObjectPointer CDomainObjectPrivate::object(ObjectListType listType, int index)
{
    // The index is checked against the list fetched here. It may be shorter than the one an
    // earlier objectCount saw, and then the result is an empty pointer.
    const CDomainObjectListPointer list = requestObjectList(listType);
    if (!list || index < 0 || index >= list->size())
        return {};
    return list->at(index);
}

int CDomainObjectPrivate::objectCount(ObjectListType listType)
{
    const CDomainObjectListPointer list = requestObjectList(listType);
    return list ? list->size() : 0;
}

// Compares pointers and not ids, so another instance with the same id isn't found. It never loads
// the list: -1 can also mean that the list isn't there yet.
int CDomainObjectPrivate::indexOfObject(ObjectListType listType,
                                        const CDomainObjectPointer &object) const
{
    const CDomainObjectListPointer list = objectList(listType);
    if (!list)
        return -1;
    for (int i = 0; i < list->size(); ++i) {
        if (list->at(i).data() == object.data())
            return i;
    }
    return -1;
}

void CDomainObjectPrivate::setObjectList(ObjectListType listType, const CDomainObjectList &list)
{
    Locker lock(m_mutex);
    if (m_state == StateInvalid)
        return;
    // Lists are never changed in place: a reader keeps the snapshot it was handed.
    m_objectLists.insert(listType, CDomainObjectListPointer(new CDomainObjectList(list)));
    // The stored positions belong to the old list and would pick wrong children from the new one.
    // The head goes too, as the full list now answers for it.
    m_listIndexes.remove(listType);
    m_listHeads.remove(listType);
}

CDomainObjectListPointer CDomainObjectPrivate::objectListHead(ObjectListType listType) const
{
    Locker lock(m_mutex);
    return m_listHeads.value(listType);
}

void CDomainObjectPrivate::setObjectListHead(ObjectListType listType, const CDomainObjectList &head)
{
    Locker lock(m_mutex);
    // A head that arrives after the full list is of no use and would only go stale beside it.
    if (m_state == StateInvalid || m_objectLists.contains(listType))
        return;
    m_listHeads.insert(listType, CDomainObjectListPointer(new CDomainObjectList(head)));
}

// Makes the next head request read from the provider again, unless the full list is loaded by
// then.
void CDomainObjectPrivate::dropObjectListHead(ObjectListType listType)
{
    Locker lock(m_mutex);
    m_listHeads.remove(listType);
}

QHash<ObjectListType, CDomainObjectListPointer> CDomainObjectPrivate::objectLists() const
{
    Locker lock(m_mutex);
    // A copy of the table whose entries share the lists, so the caller can walk it without the
    // lock.
    return m_objectLists;
}

void CDomainObjectPrivate::clearObjectLists()
{
    // The lists and their position indexes go under one lock, because an index must not outlive
    // the list it counts in. Lists already handed out live on with their readers.
    Locker lock(m_mutex);
    m_objectLists.clear();
    m_listIndexes.clear();
    m_listHeads.clear();
}

// Finds a child by id through a hash from id to position, built on the first search of a list. The
// lock is held from fetching the list to the last access, so that the positions fit that list.
CDomainObjectPointer CDomainObjectPrivate::findChildObjectById(ObjectType type, const QString &id)
{
    const ObjectListType listType = CDomainObject::listTypeFromObjectType(type);
    if (listType == ObjectListTypeInvalid)
        return {};
    Locker lock(m_mutex);
    const CDomainObjectListPointer list = requestObjectList(listType);
    if (!list)
        return {};
    auto index = m_listIndexes.find(listType);
    if (index == m_listIndexes.end()) {
        QHash<QString, int> positions;
        positions.reserve(list->size());
        // The first of equal ids is the one found, as a search from the front finds it.
        for (int i = list->size() - 1; i >= 0; --i) {
            // Insert overwrites, so walking backwards leaves the lowest position: ids A, B, A
            // store A at 2, B at 1, then A at 0. Null entries get no position.
            if (const CDomainObjectPointer &child = list->at(i))
                positions.insert(child->id(), i);
        }
        index = m_listIndexes.insert(listType, positions);
    }
    // An id not in the list yields -1, which no real position can be.
    const int position = index->value(id, -1);
    return position < 0 ? CDomainObjectPointer() : list->at(position);
}

} // namespace Tavrin::Database
