/*
 * Lists the videos of a project, inspection or observation in the order of their source lists,
 * with no sorting. fill copies the lists named by mediaLists into the three of the base class and
 * drops repeated file names for observation videos only. Since there can therefore be fewer rows
 * than source entries, insertPosition translates a place in the source list into one among the
 * rows. Names, paths and renames go through onVideoFile, which picks the class that fits the
 * video's type.
 */
#include "libqmlbridge/models/cmvvideoobjectlistmodel.h"

#include "libapplogic/coreapplication.h"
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

template<typename Result, typename Call>
Result onVideoFile(const CDomainObjectPointer &video, Call call, Result none)
{
    return ModelUtils::onMediaFile<CObservationVideoObject, CDocumentVideoObject>(
            video, isObservationVideo, ObjectTypeDocumentVideo, call, none);
}

// Every type other than the two observation kinds maps to the document list.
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

// The types stand in the order of Kind, so that a type's place is also the index of its list.
CMVVideoObjectListModel::CMVVideoObjectListModel(CAsyncNotificationMapper &mapper, QObject *parent)
    : CMVMediaObjectListModel(mapper,
                              {ObjectTypePipeObservationVideo, ObjectTypeNodeObservationVideo,
                               ObjectTypeDocumentVideo},
                              parent)
{ }

// The lists fill reads, by the object's type.
QList<ObjectListType> CMVVideoObjectListModel::mediaLists(const CDomainObjectPointer &target) const
{
    // For a pipe observation this gives the pipe and document lists, for a project all three; fill
    // tests the same types, so change both together.
    const int type = target->objectType();
    QList<ObjectListType> lists;
    if (type == ObjectTypeProject || type == ObjectTypePipeInspection
        || type == ObjectTypePipeObservation)
        lists.append(ObjectListTypePipeObservationVideos);
    if (type == ObjectTypeProject || type == ObjectTypeNodeInspection
        || type == ObjectTypeNodeObservation)
        lists.append(ObjectListTypeNodeObservationVideos);
    lists.append(ObjectListTypeDocumentVideos);
    return lists;
}

void CMVVideoObjectListModel::fill(const CDomainObjectPointer &target, std::array<List, 3> &lists)
{
    const int type = target->objectType();
    if (type == ObjectTypeProject || type == ObjectTypePipeInspection
        || type == ObjectTypePipeObservation) {
        const CDomainObjectListPointer source =
                ModelUtils::loadedMediaList(target, ObjectListTypePipeObservationVideos);
        ModelUtils::appendUniqueByFileName<CPipeObservationVideoObject>(lists[Pipe], source.data());
    }
    if (type == ObjectTypeProject || type == ObjectTypeNodeInspection
        || type == ObjectTypeNodeObservation) {
        const CDomainObjectListPointer source =
                ModelUtils::loadedMediaList(target, ObjectListTypeNodeObservationVideos);
        ModelUtils::appendUniqueByFileName<CNodeObservationVideoObject>(lists[Node], source.data());
    }
    // Document videos are taken over whole, repeated file names included. Without a source list
    // the rows of this kind stay as they came in.
    if (const CDomainObjectListPointer documents =
                ModelUtils::loadedMediaList(target, ObjectListTypeDocumentVideos))
        lists[Document] = *documents;
}

int CMVVideoObjectListModel::insertPosition(Kind kind, const CDomainObjectPointer &object,
                                            int listIndex)
{
    const List &entries = list(kind);
    const CDomainObjectListPointer source =
            dbObject().isValid()
                    ? dbObject().object()->requestObjectList(sourceListOfType(object->objectType()))
                    : CDomainObjectListPointer();
    // Without a valid object or a source list there is no order to follow, so the video goes last.
    if (!source)
        return entries.size();
    const int at = source->indexOf(object);
    // The video's own place in the source list wins; listIndex is used only when the video is not
    // in it, and is clamped to the list, so -1 becomes 0.
    const int end = at >= 0 ? at : qBound(0, listIndex, source->size());
    int position = 0;
    // Counts the listed entries ahead of the video: with source A, B, C, D, where B was dropped as
    // a repeat and D is new, end is 3 but the position is 2.
    for (int i = 0; i < end; ++i) {
        if (entries.contains(source->at(i)))
            ++position;
    }
    return position;
}

QString CMVVideoObjectListModel::getVideoName(const CDomainObjectPointer &video)
{
    if (!video || !video->isValid())
        return QString();
    return onVideoFile(
            video, [](auto &file) { return file.fileName(); }, QString());
}

QString CMVVideoObjectListModel::getVideoFullName(const CDomainObjectPointer &video)
{
    return onVideoFile(
            video, [](auto &file) { return file.fullFileName(); }, QString());
}

// Videos have no key here; data gives the same empty text for RoleKey.
QString CMVVideoObjectListModel::getVideoKey(const CDomainObjectPointer &)
{
    return QString();
}

// The result of the setter is not passed on; false only makes the result type bool.
void CMVVideoObjectListModel::setVideoName(const CDomainObjectPointer &video, const QString &name)
{
    onVideoFile(video, ModelUtils::fileNameSetter(name), false);
}

QString CMVVideoObjectListModel::getVideoName(int index) const
{
    return getVideoName(getVideoByIndex(index));
}

QString CMVVideoObjectListModel::getVideoFullName(int index) const
{
    return getVideoFullName(getVideoByIndex(index));
}

bool CMVVideoObjectListModel::renameVideo(const QString &newName, int index)
{
    // Holds the video for the length of the call; the lambda refers to this variable and must not
    // be kept beyond it.
    const CDomainObjectPointer video = getVideoByIndex(index);
    if (!video)
        return false;
    return renameRow(index, newName, getVideoName(video), getVideoFullName(video),
                     [&video](const QString &name) {
                         return onVideoFile(
                                 video, [&name](auto &file) { return file.renameFile(name); },
                                 false);
                     });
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
        // The prefix marks document videos in this role alone: "a.mp4" shows as "doc/a.mp4", while
        // getVideoName gives "a.mp4".
        if (document)
            return QStringLiteral("doc/")
                   + static_cast<CDocumentVideoObject *>(video.data())->fileName();
        // The casts are unchecked, so each one depends on the type test before it.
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

} // namespace Tavrin::QmlWrapper
