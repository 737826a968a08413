#include "libqmlbridge/models/cmvvideoobjectlistmodel.h"

#include "libapplogic/coreapplication.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainnotificationevent.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/inspectionobjects/cnodeobservationvideoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/objects/cdocumentvideoobject.h"
#include "libqmlbridge/models/modelutils.h"

using namespace Tavrin::Database;

namespace Tavrin::QmlWrapper {

namespace {

bool isObservationVideo(int type)
{
    return type == ObjectTypePipeObservationVideo || type == ObjectTypeNodeObservationVideo;
}

ObjectListType sourceListOfType(int type)
{
    switch (type) {
    case ObjectTypePipeObservationVideo:
        return ObjectListTypePipeObservationVideos;
    case ObjectTypeNodeObservationVideo:
        return ObjectListTypeNodeObservationVideos;
    default:
        return ObjectListTypeDocumentVideos;
    }
}

CAsyncNotificationMapper &videoListMapper()
{
    return *AppLogic::CoreApplication::instance()->notificationMapper();
}

} // namespace

CMVVideoObjectListModel::CMVVideoObjectListModel(QObject *parent)
    : CMVVideoObjectListModel(videoListMapper(), parent)
{ }

CMVVideoObjectListModel::CMVVideoObjectListModel(CAsyncNotificationMapper &mapper, QObject *parent)
    : QAbstractListModel(parent), m_notificationMapper(mapper)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &CMVVideoObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CMVVideoObjectListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &CMVVideoObjectListModel::countChanged);
}

CMVVideoObjectListModel::~CMVVideoObjectListModel()
{
    if (m_registered)
        m_notificationMapper.removeGlobalNotificationReceiver(*this);
}

void CMVVideoObjectListModel::setDBObject(const CQmlDomainObject &object)
{
    if (object.object() == m_object.object())
        return;
    m_object = object;
    emit dbObjectChanged();
    beginResetModel();
    m_pipeVideos.clear();
    m_nodeVideos.clear();
    m_documentVideos.clear();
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
    if (type == ObjectTypeProject || type == ObjectTypePipeInspection
        || type == ObjectTypePipeObservation) {
        const CDomainObjectListPointer list =
                target->requestObjectList(ObjectListTypePipeObservationVideos);
        ModelUtils::appendUniqueByFileName<CPipeObservationVideoObject>(m_pipeVideos, list.data());
    }
    if (type == ObjectTypeProject || type == ObjectTypeNodeInspection
        || type == ObjectTypeNodeObservation) {
        const CDomainObjectListPointer list =
                target->requestObjectList(ObjectListTypeNodeObservationVideos);
        ModelUtils::appendUniqueByFileName<CNodeObservationVideoObject>(m_nodeVideos, list.data());
    }
    if (const CDomainObjectListPointer documents =
                target->requestObjectList(ObjectListTypeDocumentVideos))
        m_documentVideos = *documents;
    endResetModel();
}

// A flat list: rows have no children, or views would take every row for a tree.
int CMVVideoObjectListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_pipeVideos.size() + m_nodeVideos.size() + m_documentVideos.size();
}

CDomainObjectPointer CMVVideoObjectListModel::getVideoByIndex(int row) const
{
    if (row < 0)
        return {};
    if (row < m_pipeVideos.size())
        return m_pipeVideos.at(row);
    row -= m_pipeVideos.size();
    if (row < m_nodeVideos.size())
        return m_nodeVideos.at(row);
    row -= m_nodeVideos.size();
    if (row < m_documentVideos.size())
        return m_documentVideos.at(row);
    return {};
}

QString CMVVideoObjectListModel::getVideoName(const CDomainObjectPointer &video)
{
    if (!video || !video->isValid())
        return QString();
    if (isObservationVideo(video->objectType()))
        return static_cast<CObservationVideoObject *>(video.data())->fileName();
    if (video->objectType() == ObjectTypeDocumentVideo)
        return static_cast<CDocumentVideoObject *>(video.data())->fileName();
    return QString();
}

QString CMVVideoObjectListModel::getVideoFullName(const CDomainObjectPointer &video)
{
    if (!video)
        return QString();
    if (isObservationVideo(video->objectType()))
        return static_cast<CObservationVideoObject *>(video.data())->fullFileName();
    if (video->objectType() == ObjectTypeDocumentVideo)
        return static_cast<CDocumentVideoObject *>(video.data())->fullFileName();
    return QString();
}

QString CMVVideoObjectListModel::getVideoKey(const CDomainObjectPointer &)
{
    return QString();
}

void CMVVideoObjectListModel::setVideoName(const CDomainObjectPointer &video, const QString &name)
{
    if (!video)
        return;
    if (isObservationVideo(video->objectType()))
        static_cast<CObservationVideoObject *>(video.data())->setFileName(name);
    else if (video->objectType() == ObjectTypeDocumentVideo)
        static_cast<CDocumentVideoObject *>(video.data())->setFileName(name);
}

QString CMVVideoObjectListModel::getVideoName(int index) const
{
    return getVideoName(getVideoByIndex(index));
}

QString CMVVideoObjectListModel::getVideoFullName(int index) const
{
    return getVideoFullName(getVideoByIndex(index));
}

CQmlDomainObject CMVVideoObjectListModel::objectAt(int index) const
{
    return CQmlDomainObject(getVideoByIndex(index));
}

bool CMVVideoObjectListModel::renameVideo(const QString &newName, int index)
{
    if (index < 0 || newName.isEmpty())
        return false;
    const CDomainObjectPointer video = getVideoByIndex(index);
    if (!video)
        return false;
    const QString name = ModelUtils::renamedMediaFileName(getVideoName(video), newName);
    if (name.isEmpty() || !ModelUtils::staysInFolder(getVideoFullName(video), name))
        return false;
    bool renamed = false;
    if (isObservationVideo(video->objectType()))
        renamed = static_cast<CObservationVideoObject *>(video.data())->renameFile(name);
    else if (video->objectType() == ObjectTypeDocumentVideo)
        renamed = static_cast<CDocumentVideoObject *>(video.data())->renameFile(name);
    if (renamed) {
        beginResetModel();
        video->reloadObject();
        endResetModel();
    }
    return renamed;
}

QVariant CMVVideoObjectListModel::data(const QModelIndex &index, int role) const
{
    const CDomainObjectPointer video = getVideoByIndex(index.row());
    if (!video)
        return QVariant();
    const bool document = video->objectType() == ObjectTypeDocumentVideo;
    switch (role) {
    case RoleObject:
        return QVariant::fromValue(CQmlDomainObject(video));
    case RoleFileName:
        if (document)
            return QStringLiteral("doc/")
                   + static_cast<CDocumentVideoObject *>(video.data())->fileName();
        return isObservationVideo(video->objectType())
                       ? static_cast<CObservationVideoObject *>(video.data())->fileName()
                       : QString();
    case RoleFullFileName:
        return getVideoFullName(video);
    case RoleKey:
        return QString();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CMVVideoObjectListModel::roleNames() const
{
    return {{RoleObject, "modelData_Object"},
            {RoleFileName, "modelData_FileName"},
            {RoleFullFileName, "modelData_FullFileName"},
            {RoleKey, "modelData_Key"}};
}

CMVVideoObjectListModel::List *CMVVideoObjectListModel::listOfType(int objectType, int *firstRow)
{
    switch (objectType) {
    case ObjectTypePipeObservationVideo:
        *firstRow = 0;
        return &m_pipeVideos;
    case ObjectTypeNodeObservationVideo:
        *firstRow = m_pipeVideos.size();
        return &m_nodeVideos;
    case ObjectTypeDocumentVideo:
        *firstRow = m_pipeVideos.size() + m_nodeVideos.size();
        return &m_documentVideos;
    default:
        return nullptr;
    }
}

// The index is a position in the object's own list, which holds the names this list dropped as
// repeats: the new row goes after the listed videos that come before it there.
void CMVVideoObjectListModel::processCreatedObject(const CDomainObjectPointer &object,
                                                   int listIndex)
{
    if (!object || !m_object.isValid())
        return;
    int firstRow = 0;
    List *list = listOfType(object->objectType(), &firstRow);
    if (!list || list->contains(object))
        return;
    int position = list->size();
    const CDomainObjectListPointer source =
            m_object.object()->requestObjectList(sourceListOfType(object->objectType()));
    if (source) {
        const int at = source->indexOf(object);
        const int end = at >= 0 ? at : qBound(0, listIndex, source->size());
        position = 0;
        for (int i = 0; i < end; ++i) {
            if (list->contains(source->at(i)))
                ++position;
        }
    }
    beginInsertRows(QModelIndex(), firstRow + position, firstRow + position);
    list->insert(position, object);
    endInsertRows();
}

// Found by id: the list index counts the source list's repeats, which this list dropped.
void CMVVideoObjectListModel::processDeletedObject(const CDomainObjectPointer &object, int)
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

void CMVVideoObjectListModel::processListChangedNotification(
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

void CMVVideoObjectListModel::customEvent(QEvent *event)
{
    if (event->type() != CDomainNotificationEvent::EventType) {
        QAbstractListModel::customEvent(event);
        return;
    }
    event->accept();
    const CDomainNotification *notification =
            static_cast<CDomainNotificationEvent *>(event)->notification();
    if (notification
        && notification->notificationType()
                   == CDomainNotification::NotificationTypeObjectListChanged
        && notification->object().data() == m_object.object().data())
        processListChangedNotification(
                *static_cast<const CObjectListChangedNotification *>(notification));
}

} // namespace Tavrin::QmlWrapper
