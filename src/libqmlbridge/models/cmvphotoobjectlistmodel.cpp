#include "libqmlbridge/models/cmvphotoobjectlistmodel.h"

#include "libapplogic/coreapplication.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/inspectionobjects/cnodeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/objects/documentphotoobject.h"
#include "libqmlbridge/models/modelutils.h"

#include <QDateTime>

#include <algorithm>

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

bool isObservationPhoto(int type)
{
    return type == ObjectTypePipeObservationPhoto || type == ObjectTypeNodeObservationPhoto;
}

bool isValidPhoto(const CDomainObjectPointer &photo)
{
    return photo && photo->isValid();
}

QString timeStampColumn(const CDomainObjectPointer &photo)
{
    return photo->objectType() == ObjectTypeDocumentPhoto ? QStringLiteral("DOC_TimeStamp")
                                                          : QStringLiteral("OMM_TimeStamp");
}

// Missing or unreadable time stamps sort last.
qint64 photoSortKey(const CDomainObjectPointer &photo)
{
    const QDateTime time = photo->readValue(timeStampColumn(photo)).toDateTime();
    return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Newest first; each time stamp read once, not once per comparison.
void sortNewestFirst(QList<CDomainObjectPointer> &list)
{
    std::vector<std::pair<qint64, CDomainObjectPointer>> keyed;
    keyed.reserve(size_t(list.size()));
    for (const auto &photo : qAsConst(list))
        keyed.emplace_back(photoSortKey(photo), photo);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int i = 0; i < list.size(); ++i)
        list[i] = keyed[size_t(i)].second;
}

CAsyncNotificationMapper &photoListMapper()
{
    return *AppLogic::CoreApplication::instance()->notificationMapper();
}

} // namespace

CMVPhotoObjectListModel::CMVPhotoObjectListModel(QObject *parent)
    : CMVPhotoObjectListModel(photoListMapper(), parent)
{ }

CMVPhotoObjectListModel::CMVPhotoObjectListModel(CAsyncNotificationMapper &mapper, QObject *parent)
    : QAbstractListModel(parent), m_notificationMapper(mapper)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &CMVPhotoObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CMVPhotoObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &CMVPhotoObjectListModel::countChanged);
}

CMVPhotoObjectListModel::~CMVPhotoObjectListModel()
{
    if (m_registered)
        m_notificationMapper.removeGlobalNotificationReceiver(*this);
}

void CMVPhotoObjectListModel::setDBObject(const CQmlDomainObject &object)
{
    if (object.object() == m_object.object())
        return;
    m_object = object;
    emit dbObjectChanged();
    beginResetModel();
    m_pipePhotos.clear();
    m_nodePhotos.clear();
    m_documentPhotos.clear();
    const CDomainObjectPointer target = object.object();
    if (!target) {
        if (m_registered)
            m_notificationMapper.removeGlobalNotificationReceiver(*this);
        m_registered = false;
        endResetModel();
        return;
    }
    if (!m_registered)
        m_notificationMapper.addGlobalNotificationReceiver(*this);
    m_registered = true;

    const int type = target->objectType();
    const bool pipes = type == ObjectTypeProject || type == ObjectTypePipeInspection
                       || type == ObjectTypePipeObservation;
    const bool nodes = type == ObjectTypeProject || type == ObjectTypeNodeInspection
                       || type == ObjectTypeNodeObservation;
    if (pipes) {
        const CDomainObjectListPointer list =
                target->requestObjectList(ObjectListTypePipeObservationPhotos);
        ModelUtils::appendUniqueByFileName<CPipeObservationPhotoObject>(m_pipePhotos, list.data());
    }
    if (nodes) {
        const CDomainObjectListPointer list =
                target->requestObjectList(ObjectListTypeNodeObservationPhotos);
        ModelUtils::appendUniqueByFileName<CNodeObservationPhotoObject>(m_nodePhotos, list.data());
    }
    sortNewestFirst(m_pipePhotos);
    sortNewestFirst(m_nodePhotos);
    if (const CDomainObjectListPointer documents =
                target->requestObjectList(ObjectListTypeDocumentPhotos)) {
        m_documentPhotos = *documents;
        sortNewestFirst(m_documentPhotos);
    }
    endResetModel();
}

// A flat list: rows have no children, or views would take every row for a tree.
int CMVPhotoObjectListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_pipePhotos.size() + m_nodePhotos.size() + m_documentPhotos.size();
}

CDomainObjectPointer CMVPhotoObjectListModel::getPhotoByIndex(int row) const
{
    if (row < 0)
        return {};
    if (row < m_pipePhotos.size())
        return m_pipePhotos.at(row);
    row -= m_pipePhotos.size();
    if (row < m_nodePhotos.size())
        return m_nodePhotos.at(row);
    row -= m_nodePhotos.size();
    if (row < m_documentPhotos.size())
        return m_documentPhotos.at(row);
    return {};
}

CDomainObjectPointer CMVPhotoObjectListModel::getPhoto(const QString &id) const
{
    for (const List *list : {&m_pipePhotos, &m_nodePhotos, &m_documentPhotos}) {
        for (const auto &photo : *list) {
            if (photo && photo->id() == id)
                return photo;
        }
    }
    return {};
}

int CMVPhotoObjectListModel::getPhotoIndex(const CDomainObjectPointer &photo) const
{
    if (!photo)
        return -1;
    int offset = 0;
    for (const List *list : {&m_pipePhotos, &m_nodePhotos, &m_documentPhotos}) {
        for (int i = 0; i < list->size(); ++i) {
            if (list->at(i).data() == photo.data())
                return offset + i;
        }
        offset += list->size();
    }
    return -1;
}

QString CMVPhotoObjectListModel::getPhotoName(const CDomainObjectPointer &photo)
{
    if (!isValidPhoto(photo))
        return QString();
    if (isObservationPhoto(photo->objectType()))
        return static_cast<CObservationPhotoObject *>(photo.data())->fileName();
    if (photo->objectType() == ObjectTypeDocumentPhoto)
        return static_cast<DocumentPhotoObject *>(photo.data())->fileName();
    return QString();
}

QString CMVPhotoObjectListModel::getPhotoFullName(const CDomainObjectPointer &photo)
{
    if (!isValidPhoto(photo))
        return QString();
    if (isObservationPhoto(photo->objectType()))
        return static_cast<CObservationPhotoObject *>(photo.data())->fullFileName();
    if (photo->objectType() == ObjectTypeDocumentPhoto)
        return static_cast<DocumentPhotoObject *>(photo.data())->fullFileName();
    return QString();
}

QString CMVPhotoObjectListModel::getPhotoKey(const CDomainObjectPointer &photo)
{
    if (!isValidPhoto(photo) || !isObservationPhoto(photo->objectType()))
        return QString();
    return photo->readValue(QStringLiteral("OMM_Key")).toString();
}

QString CMVPhotoObjectListModel::getPhotoId(const CDomainObjectPointer &photo)
{
    if (!isValidPhoto(photo))
        return QString();
    const int type = photo->objectType();
    return isObservationPhoto(type) || type == ObjectTypeDocumentPhoto ? photo->id() : QString();
}

void CMVPhotoObjectListModel::setPhotoName(const CDomainObjectPointer &photo, const QString &name)
{
    if (!photo)
        return;
    if (isObservationPhoto(photo->objectType()))
        static_cast<CObservationPhotoObject *>(photo.data())->setFileName(name);
    else if (photo->objectType() == ObjectTypeDocumentPhoto)
        static_cast<DocumentPhotoObject *>(photo.data())->setFileName(name);
}

QString CMVPhotoObjectListModel::getPhotoName(int index) const
{
    return getPhotoName(getPhotoByIndex(index));
}

QString CMVPhotoObjectListModel::getPhotoId(int index) const
{
    return getPhotoId(getPhotoByIndex(index));
}

QString CMVPhotoObjectListModel::getPhotoFullName(int index) const
{
    return getPhotoFullName(getPhotoByIndex(index));
}

CQmlDomainObject CMVPhotoObjectListModel::objectAt(int index) const
{
    return CQmlDomainObject(getPhotoByIndex(index));
}

bool CMVPhotoObjectListModel::renamePhoto(const QString &newName, int index)
{
    if (index < 0 || newName.isEmpty())
        return false;
    const CDomainObjectPointer photo = getPhotoByIndex(index);
    if (!photo)
        return false;
    const QString name = ModelUtils::renamedMediaFileName(getPhotoName(photo), newName);
    if (name.isEmpty() || !ModelUtils::staysInFolder(getPhotoFullName(photo), name))
        return false;
    bool renamed = false;
    if (isObservationPhoto(photo->objectType()))
        renamed = static_cast<CObservationPhotoObject *>(photo.data())->renameFile(name);
    else if (photo->objectType() == ObjectTypeDocumentPhoto)
        renamed = static_cast<DocumentPhotoObject *>(photo.data())->renameFile(name);
    if (renamed) {
        beginResetModel();
        photo->reloadObject();
        endResetModel();
    }
    return renamed;
}

QVariant CMVPhotoObjectListModel::data(const QModelIndex &index, int role) const
{
    const CDomainObjectPointer photo = getPhotoByIndex(index.row());
    if (!isValidPhoto(photo))
        return QVariant();
    switch (role) {
    case RoleObject:
        return QVariant::fromValue(CQmlDomainObject(photo));
    case RoleFileName:
        return getPhotoName(photo);
    case RoleFullFileName:
        return getPhotoFullName(photo);
    case RoleKey:
        return getPhotoKey(photo);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CMVPhotoObjectListModel::roleNames() const
{
    return {{RoleObject, "modelData_Object"},
            {RoleFileName, "modelData_FileName"},
            {RoleFullFileName, "modelData_FullFileName"},
            {RoleKey, "modelData_Key"}};
}

CMVPhotoObjectListModel::List *CMVPhotoObjectListModel::listOfType(int objectType, int *firstRow)
{
    switch (objectType) {
    case ObjectTypePipeObservationPhoto:
        *firstRow = 0;
        return &m_pipePhotos;
    case ObjectTypeNodeObservationPhoto:
        *firstRow = m_pipePhotos.size();
        return &m_nodePhotos;
    case ObjectTypeDocumentPhoto:
        *firstRow = m_pipePhotos.size() + m_nodePhotos.size();
        return &m_documentPhotos;
    default:
        return nullptr;
    }
}

// A new photo goes where the time stamp order puts it: the position in the source list says
// nothing about the position in this sorted, de-duplicated list.
void CMVPhotoObjectListModel::processCreatedObject(const CDomainObjectPointer &object, int)
{
    if (!object)
        return;
    int firstRow = 0;
    List *list = listOfType(object->objectType(), &firstRow);
    if (!list || list->contains(object))
        return;
    const qint64 key = photoSortKey(object);
    int position = 0;
    while (position < list->size() && photoSortKey(list->at(position)) >= key)
        ++position;
    beginInsertRows(QModelIndex(), firstRow + position, firstRow + position);
    list->insert(position, object);
    endInsertRows();
}

void CMVPhotoObjectListModel::processDeletedObject(const CDomainObjectPointer &object, int)
{
    if (!object)
        return;
    int firstRow = 0;
    List *list = listOfType(object->objectType(), &firstRow);
    if (!list)
        return;
    const QString id = object->id();
    for (int i = 0; i < list->size(); ++i) {
        if (list->at(i) && list->at(i)->id() == id) {
            beginRemoveRows(QModelIndex(), firstRow + i, firstRow + i);
            list->removeAt(i);
            endRemoveRows();
            return;
        }
    }
}

void CMVPhotoObjectListModel::processListChangedNotification(
        const CObjectListChangedNotification &notification)
{
    switch (notification.changeType()) {
    case CObjectListChangedNotification::ChangeTypeObjectInserted:
        processCreatedObject(notification.listObject(), notification.listIndex());
        break;
    case CObjectListChangedNotification::ChangeTypeObjectRemoved:
        processDeletedObject(notification.listObject(), notification.listIndex());
        break;
    default:
        break;
    }
}

void CMVPhotoObjectListModel::customEvent(QEvent *event)
{
    if (event->type() != CDomainNotificationEvent::EventType) {
        QAbstractListModel::customEvent(event);
        return;
    }
    event->accept();
    const CDomainNotification *notification =
            static_cast<CDomainNotificationEvent *>(event)->notification();
    if (!notification)
        return;
    const auto type = notification->notificationType();
    if (type == CDomainNotification::NotificationTypeObjectListChanged
        && notification->object().data() == m_object.object().data()) {
        processListChangedNotification(
                *static_cast<const CObjectListChangedNotification *>(notification));
        return;
    }
    if (type == CDomainNotification::NotificationTypeObjectValueChanged
        || type == CDomainNotification::NotificationTypeObjectValuesChanged) {
        const int row = getPhotoIndex(notification->object());
        if (row >= 0)
            emit dataChanged(index(row), index(row), {RoleKey});
    }
}

} // namespace Tavrin::QmlWrapper
