/*
 * Lists the domain objects below a root object for QML and has its pages and photos read on pool
 * threads. setDBObject picks the root and schedules a fetch; fetchAll then pulls page after page,
 * resumed by the mapper's fetchEnded while a page is read elsewhere. Photos that data() finds
 * missing are collected, read in one pool job and announced through dataChanged. The fold state of
 * structures lives in one table keyed by object id, which both the structure rows and their
 * inspection rows consult.
 */
#include "libqmlbridge/cmvobjectlistmodel.h"

#include "libapplogic/coreapplication.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/inspectionobjects/cobservationphotoobject.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cnodeentryobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cnodepartobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/poolreads.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libsharedbase/locale/clocalesupport.h"

#include <QTimer>

#include <mutex>

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

bool isListedObservation(ObjectType type)
{
    return type == ObjectTypePipeObservation || type == ObjectTypeNodeObservation;
}

bool isListedInspection(ObjectType type)
{
    return type == ObjectTypePipeInspection || type == ObjectTypeNodeInspection;
}

bool isListedStructure(ObjectType type)
{
    return type == ObjectTypeSection || type == ObjectTypeLateral || type == ObjectTypeNode;
}

// A null result means the type has no name to list, which data() tells apart from a name that is
// merely empty.
QString listedObjectName(const CDomainObjectPointer &object)
{
    switch (object->objectType()) {
    case ObjectTypeProject:
        return object.staticCast<CProjectObject>()->projectName();
    case ObjectTypeJob:
        return object.staticCast<CJobObject>()->description();
    case ObjectTypeSection:
    case ObjectTypeLateral:
        return object.staticCast<CGenericPipeObject>()->name();
    case ObjectTypePipeInspection:
    case ObjectTypeNodeInspection:
        return object.staticCast<CInspectionObject>()->name();
    case ObjectTypeNode:
        return object.staticCast<CNodeObject>()->name();
    case ObjectTypeNodePart:
        return object.staticCast<CNodePartObject>()->name();
    case ObjectTypeNodeEntry:
        return object.staticCast<CNodeEntryObject>()->name();
    default:
        return QString();
    }
}

// Everything but a pipe observation counts as a node observation, so callers pass observations
// only.
ObjectListType photoListOf(const CDomainObjectPointer &observation)
{
    return observation->objectType() == ObjectTypePipeObservation
                   ? ObjectListTypePipeObservationPhotos
                   : ObjectListTypeNodeObservationPhotos;
}

// Tells whether nothing is left to load: null and invalid objects have nothing to read, and a
// modified one counts as present even if it is not marked as loaded.
bool contentsInMemory(const CDomainObjectPointer &object)
{
    return !object || !object->isValid() || object->isLoaded() || object->isModified();
}

// Whether the photo roles of an observation's row can be answered without the database.
bool photosInMemory(const CDomainObjectPointer &observation)
{
    const ObjectListType photos = photoListOf(observation);
    // Checked first so that requestObjectList is asked only for a list the observation already
    // has.
    if (!observation->hasObjectList(photos))
        return false;
    const CDomainObjectListPointer list = observation->requestObjectList(photos);
    if (!list)
        return false;
    for (const CDomainObjectPointer &photo : *list) {
        if (!contentsInMemory(photo))
            return false;
    }
    return true;
}

// The observations' photos with their own values, a list at a time. Off the screens' thread.
void readPhotosOf(const QList<CDomainObjectPointer> &objects)
{
    // Split by kind because each kind keeps its photos under a different list type, and
    // loadObjectLists takes one list type for a whole batch.
    QList<CDomainObjectPointer> pipeObservations;
    QList<CDomainObjectPointer> nodeObservations;
    for (const CDomainObjectPointer &object : objects) {
        if (!object)
            continue;
        if (object->objectType() == ObjectTypePipeObservation)
            pipeObservations.append(object);
        else if (object->objectType() == ObjectTypeNodeObservation)
            nodeObservations.append(object);
    }
    const auto readPhotos = [](const QList<CDomainObjectPointer> &observations,
                               ObjectListType photos) {
        if (observations.isEmpty())
            return;
        CDomainObject::loadObjectLists(observations, photos);
        QList<CDomainObjectPointer> all;
        for (const CDomainObjectPointer &observation : observations) {
            if (observation->hasObjectList(photos))
                all += *observation->requestObjectList(photos);
        }
        CDomainObject::loadContents(all);
    };
    readPhotos(pipeObservations, ObjectListTypePipeObservationPhotos);
    readPhotos(nodeObservations, ObjectListTypeNodeObservationPhotos);
}

// The rows of a page read off the screens' thread, read there too: each row's own values, and
// an observation's photos with theirs (the photo roles).
void readRowsOfPage(const CDomainObjectList &page)
{
    CDomainObject::loadContents(page);
    readPhotosOf(page);
}

CAsyncNotificationMapper &applicationNotificationMapper()
{
    return *AppLogic::CoreApplication::instance()->notificationMapper();
}

} // namespace

// One photo job, shared by the model and a pool thread. The mutex guards owner, which the model's
// destructor sets to null; the observation pointers keep the objects alive until the job is
// finished with them.
struct CMVObjectListModel::PhotoRead
{
    std::mutex mutex;
    CMVObjectListModel *owner = nullptr;
    QList<CDomainObjectPointer> observations;
};

CMVObjectListModel::CMVObjectListModel(QObject *parent)
    : CMVObjectListModel(applicationNotificationMapper(), parent)
{ }

CMVObjectListModel::CMVObjectListModel(CAsyncNotificationMapper &mapper, QObject *parent)
    : CObjectListModel(mapper, parent), m_notificationMapper(mapper)
{
    wireSignals();
}

CMVObjectListModel::~CMVObjectListModel()
{
    // A job still running finds no owner afterwards and posts nothing. Taking its mutex makes the
    // destructor wait if the job is just posting; a call already posted is dropped by Qt with its
    // receiver.
    for (const std::shared_ptr<PhotoRead> &read : m_photoReads) {
        std::lock_guard<std::mutex> lock(read->mutex);
        read->owner = nullptr;
    }
    m_notificationMapper.removeGlobalNotificationReceiver(*this);
}

void CMVObjectListModel::wireSignals()
{
    // The screens' thread reads no rows: pages not in memory yet are read on a pool thread and
    // come as rows once read.
    m_mapper->setReadsOffThread(true);
    // Runs on the reading thread, so it is a free function that gets only the page and touches no
    // member of the model.
    m_mapper->setPagePreparation(&readRowsOfPage);
    connect(m_mapper, &Tavrin::DatabaseModels::CFlatObjectListMapper::fetchEnded, this,
            &CMVObjectListModel::continueFetchAll);
    // Qt calls slots in the order of connection, so the fold state is set up before countChanged
    // tells QML of the new rows.
    connect(this, &QAbstractItemModel::rowsInserted, this, &CMVObjectListModel::initVisibility);
    connect(this, &QAbstractItemModel::rowsInserted, this,
            &CMVObjectListModel::informParentAboutInsertedInspection);
    // Before the removal, because afterwards the row number would no longer lead to the removed
    // inspection and its parent.
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CMVObjectListModel::informParentAboutRemovedInspection);
    connect(this, &QAbstractItemModel::rowsInserted, this, &CMVObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CMVObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &CMVObjectListModel::countChanged);
}

void CMVObjectListModel::setDBObject(const CQmlDomainObject &object)
{
    // Compared by object, so a new handle of the same root keeps rows, fold state and loaded flag.
    if (object.object() == m_root.object())
        return;
    m_root = object;
    // Fold state and failed photo reads belong to the former root's rows. With the flag reset, the
    // first rows of the new root set up their folding again.
    m_childrenVisible.clear();
    m_foldInitialised = false;
    m_photosUnread.clear();
    setLoaded(false);
    emit dbObjectChanged();
    setDomainObject(object.object());
    if (domainObject()) {
        // One registration serves successive roots; it ends when the root is taken away or the
        // model is destroyed.
        if (!m_registered)
            m_notificationMapper.addGlobalNotificationReceiver(*this);
        m_registered = true;
    } else {
        m_notificationMapper.removeGlobalNotificationReceiver(*this);
        m_registered = false;
    }
    scheduleAutoFetch();
}

void CMVObjectListModel::setAutoFetch(bool autoFetch)
{
    if (autoFetch == m_autoFetch)
        return;
    m_autoFetch = autoFetch;
    emit autoFetchChanged();
    // Switching on fetches only if the rows are not loaded yet. Switching off makes a scheduled
    // fetch outdated by raising the generation; a fetch already running goes on.
    if (m_autoFetch && !m_loaded && m_root.isValid())
        scheduleAutoFetch();
    else if (!m_autoFetch)
        ++m_generation;
}

void CMVObjectListModel::setLoaded(bool loaded)
{
    if (loaded == m_loaded)
        return;
    m_loaded = loaded;
    emit loadedChanged();
}

void CMVObjectListModel::scheduleAutoFetch()
{
    if (!m_autoFetch)
        return;
    // Only the newest schedule counts: two root changes in one event loop turn make, say,
    // generations 1 and 2, and the timer that carries 1 does nothing. The zero timer lets the
    // caller finish its own changes first.
    const int generation = ++m_generation;
    QTimer::singleShot(0, Qt::PreciseTimer, this,
                       [this, generation] { performAutoFetch(generation); });
}

void CMVObjectListModel::performAutoFetch(int generation)
{
    if (generation == m_generation && m_root.isValid())
        fetchAll();
}

void CMVObjectListModel::fetchAll()
{
    setLoaded(false);
    m_fetchingAll = true;
    continueFetchAll();
}

// Fetches what memory holds at once; a page read off the thread resumes it when it ends.
void CMVObjectListModel::continueFetchAll()
{
    // The mapper's fetchEnded may also come for a page that fetchAll did not ask for.
    if (!m_fetchingAll)
        return;
    while (!m_mapper->isFetching() && canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
    // Not finished yet: fetchEnded calls this method again, and only a pass that ends with nothing
    // being fetched and nothing more to fetch sets loaded.
    if (m_mapper->isFetching())
        return;
    m_fetchingAll = false;
    setLoaded(true);
}

CDomainObjectPointer CMVObjectListModel::entry(int row) const
{
    const auto &entries = m_mapper->objectEntries();
    return row >= 0 && row < entries.size() ? entries.at(row) : CDomainObjectPointer();
}

CQmlDomainObject CMVObjectListModel::objectAt(int row) const
{
    const CDomainObjectPointer object = entry(row);
    return object ? CQmlDomainObject(object) : CQmlDomainObject();
}

// Matches the address, not the id: another instance of the same database record is not found and
// gives -1.
int CMVObjectListModel::rowOfObject(const CDomainObject *object) const
{
    const auto &entries = m_mapper->objectEntries();
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row).data() == object)
            return row;
    }
    return -1;
}

// -1 stands for null and for a type that holds no inspections, 0 for a structure without any;
// data() and setData() rely on the difference.
int CMVObjectListModel::inspectionCountOf(const CDomainObjectPointer &structure)
{
    if (!structure)
        return -1;
    switch (structure->objectType()) {
    case ObjectTypeSection:
    case ObjectTypeLateral:
        return structure.staticCast<CGenericPipeObject>()->inspectionCount();
    case ObjectTypeNode:
        return structure.staticCast<CNodeObject>()->inspectionCount();
    default:
        return -1;
    }
}

QHash<int, QByteArray> CMVObjectListModel::roleNames() const
{
    return {{RoleObject, "modelData_Object"},
            {RoleObjectType, "modelData_ObjectType"},
            {RoleObjectName, "modelData_ObjectName"},
            {RoleObservationText, "modelData_ObservationText"},
            {RoleObservationCode, "modelData_ObservationCode"},
            {RoleObservationCD, "modelData_ObservationCD"},
            {RoleObservationDistanceValue, "modelData_ObservationDistanceValue"},
            {RoleObservationPhoto1Object, "modelData_ObservationPhoto1Object"},
            {RoleObservationPhoto2Object, "modelData_ObservationPhoto2Object"},
            {RoleObservationPhoto1FileName, "modelData_ObservationPhoto1FileName"},
            {RoleObservationPhoto2FileName, "modelData_ObservationPhoto2FileName"},
            {RoleObservationPhoto1FullFileName, "modelData_ObservationPhoto1FullFileName"},
            {RoleObservationPhoto2FullFileName, "modelData_ObservationPhoto2FullFileName"},
            {RoleObservationPhoto1Key, "modelData_ObservationPhoto1Key"},
            {RoleObservationPhoto2Key, "modelData_ObservationPhoto2Key"},
            {RoleParentObject, "modelData_ParentObject"},
            {RoleParentObjectSortKey, "modelData_ParentObjectSortKey"},
            {RoleVisible, "modelData_visible"},
            {RoleChildrenVisible, "modelData_ChildrenVisible"},
            {RoleHasChildren, "modelData_HasChildren"}};
}

QVariant CMVObjectListModel::data(const QModelIndex &index, int role) const
{
    const CDomainObjectPointer object = index.isValid() ? entry(index.row()) : nullptr;
    if (!object)
        return QVariant();
    const ObjectType type = object->objectType();
    const bool observation = isListedObservation(type);
    // Photos not in memory yet are answered as none until their read ends.
    const auto photo = [&](int slot) -> QSharedPointer<CObservationPhotoObject> {
        // The type test guards the cast and keeps other rows from starting a photo read.
        return observation && photosReady(object)
                       ? object.staticCast<CObservationObject>()->photoObjectBySlot(slot)
                       : nullptr;
    };
    switch (role) {
    case RoleObject:
        return QVariant::fromValue(CQmlDomainObject(object));
    case RoleObjectType:
        return int(CDatabaseManager::convertObjectType(type));
    case RoleObjectName: {
        const QString name = listedObjectName(object);
        return name.isNull() ? QVariant() : QVariant(name);
    }
    case RoleObservationText:
        return observation ? QVariant(object.staticCast<CObservationObject>()->text()) : QVariant();
    case RoleObservationCode:
        return observation ? QVariant(object.staticCast<CObservationObject>()->code()) : QVariant();
    case RoleObservationCD:
        return observation
                       ? QVariant(object.staticCast<CObservationObject>()->continuosDefectCode())
                       : QVariant();
    case RoleObservationDistanceValue:
        return observation ? QVariant(Shared::CLocaleSupport::distanceValueToLocalizedString(
                       object.staticCast<CObservationObject>()->distanceValue(), true, true))
                           : QVariant();
    case RoleObservationPhoto1Object:
    case RoleObservationPhoto2Object: {
        const auto found = photo(role == RoleObservationPhoto1Object ? 1 : 2);
        return found ? QVariant::fromValue(CQmlDomainObject(found)) : QVariant();
    }
    case RoleObservationPhoto1FileName:
    case RoleObservationPhoto2FileName: {
        const auto found = photo(role == RoleObservationPhoto1FileName ? 1 : 2);
        return found ? found->fileName() : QString();
    }
    case RoleObservationPhoto1FullFileName:
    case RoleObservationPhoto2FullFileName: {
        const auto found = photo(role == RoleObservationPhoto1FullFileName ? 1 : 2);
        return found ? found->fullFileName() : QString();
    }
    case RoleObservationPhoto1Key:
    case RoleObservationPhoto2Key: {
        const auto found = photo(role == RoleObservationPhoto1Key ? 1 : 2);
        return found ? found->readValue(QStringLiteral("OMM_Key")).toString() : QString();
    }
    case RoleParentObject: {
        const CDomainObjectPointer parent = object->parentObject();
        return QVariant::fromValue(parent ? CQmlDomainObject(parent) : CQmlDomainObject());
    }
    case RoleParentObjectSortKey: {
        const CDomainObjectPointer parent = object->parentObject();
        return parent ? parent->id() : QString();
    }
    case RoleVisible: {
        // Only inspections can be hidden. Their visibility is the fold state of the parent
        // structure, where a missing entry means folded; an inspection without a parent always
        // shows.
        if (!isListedInspection(type))
            return true;
        const CDomainObjectPointer parent = object->parentObject();
        return parent ? m_childrenVisible.value(parent->id(), false) : true;
    }
    case RoleChildrenVisible:
        return isListedStructure(type) ? m_childrenVisible.value(object->id(), false) : true;
    case RoleHasChildren: {
        const int inspections = inspectionCountOf(object);
        // Rows that are no structures answer true, a structure only from one inspection on: -1
        // gives true, 0 false, 2 true.
        return inspections < 0 ? true : inspections > 0;
    }
    default:
        return QVariant();
    }
}

// Answers at once and at most notes down a read. An observation goes from wanted to reading when
// the job starts and leaves that set when the job's result arrives: either its photos are in
// memory then or it is marked as unread.
bool CMVObjectListModel::photosReady(const CDomainObjectPointer &observation) const
{
    const CDomainObject *key = observation.data();
    // Asked before the object itself is looked at, because a pool thread may be filling its photo
    // list at this moment.
    if (m_photosWanted.contains(key) || m_photosReading.contains(key))
        return false;
    if (photosInMemory(observation))
        return true;
    // An earlier read left these photos out of memory. Without this stop, the dataChanged after
    // that read would make the view ask again and start the next one, without end.
    if (m_photosUnread.contains(key))
        return false;
    m_photosWanted.insert(key, observation);
    // One read for all the rows a view asks for at once.
    if (!m_photoReadQueued) {
        m_photoReadQueued = true;
        // Queued because data() is const and called in the middle of a view's work; the read
        // starts once control is back in the event loop, with the observations collected by then.
        auto *self = const_cast<CMVObjectListModel *>(this);
        QMetaObject::invokeMethod(
                self, [self] { self->startPhotoRead(); }, Qt::QueuedConnection);
    }
    return false;
}

void CMVObjectListModel::startPhotoRead()
{
    // Cleared first, so a row asked for from now on queues a job of its own.
    m_photoReadQueued = false;
    if (m_photosWanted.isEmpty())
        return;
    auto read = std::make_shared<PhotoRead>();
    read->owner = this;
    read->observations = m_photosWanted.values();
    // Moved before the job starts, so data() finds each observation in one of the two sets
    // throughout.
    m_photosReading.insert(m_photosWanted);
    m_photosWanted.clear();
    m_photoReads.push_back(read);
    PoolReads::start([read]() mutable {
        QList<CDomainObjectPointer> observations;
        {
            std::lock_guard<std::mutex> lock(read->mutex);
            observations = read->observations;
        }
        // Without the lock, so that a destructor running meanwhile need not wait for the database.
        readPhotosOf(observations);
        // Held from the test of owner until the call is posted: the destructor needs the same
        // mutex to clear owner, so the model cannot go away in between.
        std::lock_guard<std::mutex> lock(read->mutex);
        if (CMVObjectListModel *owner = read->owner)
            QMetaObject::invokeMethod(
                    owner, [owner, read] { owner->onPhotosRead(read); }, Qt::QueuedConnection);
        read.reset();
    });
}

void CMVObjectListModel::onPhotosRead(const std::shared_ptr<PhotoRead> &read)
{
    const auto found = std::find(m_photoReads.begin(), m_photoReads.end(), read);
    if (found == m_photoReads.end())
        return;
    m_photoReads.erase(found);
    QList<CDomainObjectPointer> observations;
    {
        std::lock_guard<std::mutex> lock(read->mutex);
        observations = read->observations;
    }
    for (const CDomainObjectPointer &observation : observations) {
        // Must precede the signal below: a view that reads the row again in response would
        // otherwise still be told that the photos are not ready.
        m_photosReading.remove(observation.data());
        if (!photosInMemory(observation))
            m_photosUnread.insert(observation.data(), observation);
        // The row is looked up now, since rows may have come or gone during the read;
        // photoRolesChanged ignores -1.
        photoRolesChanged(rowOfObject(observation.data()));
    }
}

void CMVObjectListModel::photoRolesChanged(int row)
{
    if (row < 0)
        return;
    emit dataChanged(index(row), index(row),
                     {RoleObservationPhoto1Object, RoleObservationPhoto2Object,
                      RoleObservationPhoto1FileName, RoleObservationPhoto2FileName,
                      RoleObservationPhoto1FullFileName, RoleObservationPhoto2FullFileName,
                      RoleObservationPhoto1Key, RoleObservationPhoto2Key});
}

// Counts on the inspections standing directly below their structure: row 3 with 2 inspections
// covers rows 4 and 5. The second signal is left out while the last of them, row 5 here, is not in
// the model yet.
void CMVObjectListModel::refreshFold(int structureRow, int inspections)
{
    emit dataChanged(index(structureRow), index(structureRow), {RoleChildrenVisible});
    if (inspections > 0 && structureRow + inspections < rowCount())
        emit dataChanged(index(structureRow + 1), index(structureRow + inspections), {RoleVisible});
}

// Handles two roles itself: RoleChildrenVisible folds or unfolds a structure from its own row, and
// RoleVisible on an inspection changes the fold of its parent, so its siblings appear or vanish
// with it.
bool CMVObjectListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const CDomainObjectPointer object = index.isValid() ? entry(index.row()) : nullptr;
    if (!object)
        return false;
    const ObjectType type = object->objectType();
    if (role == RoleChildrenVisible) {
        const int inspections = isListedStructure(type) ? inspectionCountOf(object) : -1;
        if (inspections < 0)
            return false;
        // Stored even for a structure without inspections, where no other row changes and the call
        // returns false.
        m_childrenVisible.insert(object->id(), value.toBool());
        if (inspections == 0)
            return false;
        emit dataChanged(index, index, {RoleChildrenVisible});
        if (index.row() + inspections < rowCount())
            emit dataChanged(this->index(index.row() + 1), this->index(index.row() + inspections),
                             {RoleVisible});
        return true;
    }
    if (role == RoleVisible) {
        if (!isListedInspection(type))
            return false;
        const CDomainObjectPointer parent = object->parentObject();
        if (!parent)
            return false;
        m_childrenVisible.insert(parent->id(), value.toBool());
        const int parentRow = rowOfObject(parent.data());
        // For a parent that is not listed itself, the new state is kept in the table without a
        // signal.
        if (parentRow >= 0)
            refreshFold(parentRow, inspectionCountOf(parent));
        return true;
    }
    return QAbstractItemModel::setData(index, value, role);
}

// Acts only on the first rows after a change of root, so folding done by hand survives later
// pages. Structures with 2 or more inspections start unfolded; one with a single inspection stays
// at the default, folded.
void CMVObjectListModel::initVisibility()
{
    if (m_foldInitialised)
        return;
    m_foldInitialised = true;
    for (const CDomainObjectPointer &object : m_mapper->objectEntries()) {
        if (object && isListedStructure(object->objectType()) && inspectionCountOf(object) > 1)
            m_childrenVisible.insert(object->id(), true);
    }
}

// The structure's row shows whether it has children, so it is announced anew when an inspection
// row comes or goes. Other rows, and parents outside the list, are passed over.
void CMVObjectListModel::informParentOfRow(int row)
{
    const CDomainObjectPointer object = entry(row);
    if (!object || !isListedInspection(object->objectType()))
        return;
    const CDomainObjectPointer parent = object->parentObject();
    const int parentRow = parent ? rowOfObject(parent.data()) : -1;
    if (parentRow >= 0)
        emit dataChanged(index(parentRow), index(parentRow),
                         {RoleChildrenVisible, RoleHasChildren});
}

void CMVObjectListModel::informParentAboutInsertedInspection(const QModelIndex &parent, int first,
                                                             int last)
{
    Q_UNUSED(parent)
    Q_UNUSED(last)
    informParentOfRow(first);
}

void CMVObjectListModel::informParentAboutRemovedInspection(const QModelIndex &parent, int first,
                                                            int last)
{
    Q_UNUSED(parent)
    Q_UNUSED(last)
    informParentOfRow(first);
}

// A photo's values are shown in its observation's row, so that row is refreshed; the result tells
// whether such a row was found.
bool CMVObjectListModel::refreshObservationRowForChangedPhoto(const CDomainObjectPointer &photo)
{
    if (!photo
        || (photo->objectType() != ObjectTypePipeObservationPhoto
            && photo->objectType() != ObjectTypeNodeObservationPhoto))
        return false;
    const CDomainObjectPointer observation = photo->parentObject();
    const int row = observation ? rowOfObject(observation.data()) : -1;
    if (row < 0)
        return false;
    // A change to a photo is a reason to try a failed read once more when the view next asks.
    m_photosUnread.remove(observation.data());
    photoRolesChanged(row);
    return true;
}

// Domain notifications reach the model as events of their own type once setDBObject has registered
// it. Changed, created and deleted photos refresh their observation's row, other notifications are
// merely accepted, and foreign events go to QObject.
void CMVObjectListModel::customEvent(QEvent *event)
{
    if (event->type() != CDomainNotificationEvent::EventType) {
        QObject::customEvent(event);
        return;
    }
    const CDomainNotification *notification =
            static_cast<CDomainNotificationEvent *>(event)->notification();
    if (notification) {
        const auto type = notification->notificationType();
        if (type == CDomainNotification::NotificationTypeObjectValueChanged
            || type == CDomainNotification::NotificationTypeObjectCreated
            || type == CDomainNotification::NotificationTypeObjectDeleted)
            refreshObservationRowForChangedPhoto(notification->object());
    }
    event->accept();
}

} // namespace Tavrin::QmlWrapper
