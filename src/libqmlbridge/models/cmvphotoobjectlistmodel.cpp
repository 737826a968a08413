/*
 * Turns the photos of a project, inspection or observation into list rows and answers questions
 * about their name, path, key and id. fill takes the source lists that mediaLists names for the
 * object's type and sorts each by photoSortKey; insertPosition compares by the same key, so a
 * photo that arrives later follows the same order. The lists belong to the base class and are
 * reached through list and entry. The row overloads and data look up the photo and pass it to the
 * static getters, which answer a null or invalid photo with an empty text.
 */
#include "libqmlbridge/models/cmvphotoobjectlistmodel.h"

#include "libapplogic/coreapplication.h"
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

// The lambdas passed in take auto &, since one call serves both photo classes; none also fixes the
// result type.
template<typename Result, typename Call>
Result onPhotoFile(const CDomainObjectPointer &photo, Call call, Result none)
{
    return ModelUtils::onMediaFile<CObservationPhotoObject, DocumentPhotoObject>(
            photo, isObservationPhoto, ObjectTypeDocumentPhoto, call, none);
}

QString timeStampColumn(const CDomainObjectPointer &photo)
{
    return photo->objectType() == ObjectTypeDocumentPhoto ? QStringLiteral("DOC_TimeStamp")
                                                          : QStringLiteral("OMM_TimeStamp");
}

// Milliseconds on a scale of days without a zone: 1970-01-01 is Julian day 2440588, so 00:00:01 on
// it gives 2440588 * 86400000 + 1000 = 210866803201000. The day number has 64 bits, so the product
// does not overflow an int.
qint64 wallClockKey(const QDate &date, const QTime &time)
{
    return date.toJulianDay() * 86400000 + time.msecsSinceStartOfDay();
}

// The time stamp's place on the unit's clock; missing or unreadable time stamps sort last. The
// stamps are local times without a zone ("yyyy-MM-dd HH:mm:ss") and go in the order of the times
// as written: read as local times, each would cost a time zone conversion (and a look at the
// zone file) per row. A stamp with a zone counts at its local time.
qint64 photoSortKey(const CDomainObjectPointer &photo)
{
    const QVariant value = photo->readValue(timeStampColumn(photo));
    if (value.type() == QVariant::String) {
        const QString text = value.toString();
        // 19 is the length of "yyyy-MM-dd HH:mm:ss"; a shorter text takes the slower conversion.
        // The size test comes first because at(10) needs that character to exist.
        if (text.size() >= 19
            && (text.at(10) == QLatin1Char(' ') || text.at(10) == QLatin1Char('T'))) {
            // A zone after the time is left to the conversion below.
            const QString clock = text.mid(11);
            // Only the part after the date is searched, since the hyphens of the date itself would
            // otherwise count as a zone.
            const bool zoned = clock.contains(QLatin1Char('Z')) || clock.contains(QLatin1Char('+'))
                               || clock.contains(QLatin1Char('-'));
            const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
            // A null QTime is invalid, so a zoned stamp fails the next test and falls through.
            const QTime time = zoned ? QTime() : QTime::fromString(clock, Qt::ISODate);
            if (date.isValid() && time.isValid())
                return wallClockKey(date, time);
        }
    }
    QDateTime time = value.toDateTime();
    // The smallest possible number ends up last in a descending sort.
    if (!time.isValid())
        return std::numeric_limits<qint64>::min();
    // Brings a zoned stamp onto the same scale as the others: 10:00:00Z on a unit two hours ahead
    // of UTC is keyed as 12:00:00.
    if (time.timeSpec() != Qt::LocalTime)
        time = time.toLocalTime();
    return wallClockKey(time.date(), time.time());
}

// Newest first; each time stamp read once, not once per comparison.
void sortNewestFirst(QList<CDomainObjectPointer> &list)
{
    std::vector<std::pair<qint64, CDomainObjectPointer>> keyed;
    keyed.reserve(size_t(list.size()));
    for (const auto &photo : qAsConst(list))
        keyed.emplace_back(photoSortKey(photo), photo);
    // Stable, so photos with equal or missing time stamps keep their order from the source list.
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

// The order of the types has to match Kind (Pipe, Node, Document), as each type belongs to the
// list at the same place.
CMVPhotoObjectListModel::CMVPhotoObjectListModel(CAsyncNotificationMapper &mapper, QObject *parent)
    : CMVMediaObjectListModel(mapper,
                              {ObjectTypePipeObservationPhoto, ObjectTypeNodeObservationPhoto,
                               ObjectTypeDocumentPhoto},
                              parent)
{ }

// The lists fill reads, by the object's type.
QList<ObjectListType> CMVPhotoObjectListModel::mediaLists(const CDomainObjectPointer &target) const
{
    // A project yields all three lists, a node observation only the node and document lists. The
    // conditions must stay the same as in fill, or a list would be read there that is not named
    // here.
    const int type = target->objectType();
    QList<ObjectListType> lists;
    if (type == ObjectTypeProject || type == ObjectTypePipeInspection
        || type == ObjectTypePipeObservation)
        lists.append(ObjectListTypePipeObservationPhotos);
    if (type == ObjectTypeProject || type == ObjectTypeNodeInspection
        || type == ObjectTypeNodeObservation)
        lists.append(ObjectListTypeNodeObservationPhotos);
    lists.append(ObjectListTypeDocumentPhotos);
    return lists;
}

void CMVPhotoObjectListModel::fill(const CDomainObjectPointer &target, std::array<List, 3> &lists)
{
    const int type = target->objectType();
    const bool pipes = type == ObjectTypeProject || type == ObjectTypePipeInspection
                       || type == ObjectTypePipeObservation;
    const bool nodes = type == ObjectTypeProject || type == ObjectTypeNodeInspection
                       || type == ObjectTypeNodeObservation;
    if (pipes) {
        const CDomainObjectListPointer source =
                ModelUtils::loadedMediaList(target, ObjectListTypePipeObservationPhotos);
        ModelUtils::appendUniqueByFileName<CPipeObservationPhotoObject>(lists[Pipe], source.data());
    }
    if (nodes) {
        const CDomainObjectListPointer source =
                ModelUtils::loadedMediaList(target, ObjectListTypeNodeObservationPhotos);
        ModelUtils::appendUniqueByFileName<CNodeObservationPhotoObject>(lists[Node], source.data());
    }
    sortNewestFirst(lists[Pipe]);
    sortNewestFirst(lists[Node]);
    if (const CDomainObjectListPointer documents =
                ModelUtils::loadedMediaList(target, ObjectListTypeDocumentPhotos)) {
        // A copy of the object's list, so the sort leaves the object's own order alone; repeated
        // file names stay in.
        lists[Document] = *documents;
        sortNewestFirst(lists[Document]);
    }
}

// Where the time stamp order puts it: the position in the source list says nothing about the
// position in this sorted, de-duplicated list.
int CMVPhotoObjectListModel::insertPosition(Kind kind, const CDomainObjectPointer &object, int)
{
    const List &entries = list(kind);
    const qint64 key = photoSortKey(object);
    int position = 0;
    // Passing equal keys puts the new photo behind those with the same time stamp: keys 50, 30,
    // 30, 10 and a new 30 give position 3. A photo without a time stamp has the smallest key and
    // goes to the end. The result counts within this kind's list and is no model row.
    while (position < entries.size() && photoSortKey(entries.at(position)) >= key)
        ++position;
    return position;
}

void CMVPhotoObjectListModel::entryValueChanged(int row)
{
    emit dataChanged(index(row), index(row), {RoleKey});
}

// Searches in row order and gives the first match; a null pointer means that no listed photo has
// the id.
CDomainObjectPointer CMVPhotoObjectListModel::getPhoto(const QString &id) const
{
    for (const Kind kind : {Pipe, Node, Document}) {
        for (const auto &photo : list(kind)) {
            if (photo && photo->id() == id)
                return photo;
        }
    }
    return {};
}

// Compares object addresses, so a second object for the same photo is not found. The offset turns
// a place in one list into a model row: with 3 pipe and 2 node photos, the second document photo
// is row 3 + 2 + 1 = 6.
int CMVPhotoObjectListModel::getPhotoIndex(const CDomainObjectPointer &photo) const
{
    if (!photo)
        return -1;
    int offset = 0;
    for (const Kind kind : {Pipe, Node, Document}) {
        const List &entries = list(kind);
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).data() == photo.data())
                return offset + i;
        }
        offset += entries.size();
    }
    return -1;
}

QString CMVPhotoObjectListModel::getPhotoName(const CDomainObjectPointer &photo)
{
    if (!isValidPhoto(photo))
        return QString();
    return onPhotoFile(
            photo, [](auto &file) { return file.fileName(); }, QString());
}

QString CMVPhotoObjectListModel::getPhotoFullName(const CDomainObjectPointer &photo)
{
    if (!isValidPhoto(photo))
        return QString();
    return onPhotoFile(
            photo, [](auto &file) { return file.fullFileName(); }, QString());
}

QString CMVPhotoObjectListModel::getPhotoKey(const CDomainObjectPointer &photo)
{
    // OMM_Key is read from observation photos only; a document photo has an empty key.
    if (!isValidPhoto(photo) || !isObservationPhoto(photo->objectType()))
        return QString();
    return photo->readValue(QStringLiteral("OMM_Key")).toString();
}

QString CMVPhotoObjectListModel::getPhotoId(const CDomainObjectPointer &photo)
{
    if (!isValidPhoto(photo))
        return QString();
    const int type = photo->objectType();
    // The condition covers both type tests, as || binds tighter than ?:, so an object of another
    // type gets no id.
    return isObservationPhoto(type) || type == ObjectTypeDocumentPhoto ? photo->id() : QString();
}

// Changes the photo object and emits no model signal itself. The setter's result is dropped; false
// merely makes the result type bool.
void CMVPhotoObjectListModel::setPhotoName(const CDomainObjectPointer &photo, const QString &name)
{
    onPhotoFile(photo, ModelUtils::fileNameSetter(name), false);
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

bool CMVPhotoObjectListModel::renamePhoto(const QString &newName, int index)
{
    // Keeps hold of the photo while the model is reset. The lambda captures this variable by
    // reference, so renameRow has to run it before returning.
    const CDomainObjectPointer photo = getPhotoByIndex(index);
    if (!photo)
        return false;
    return renameRow(index, newName, getPhotoName(photo), getPhotoFullName(photo),
                     [&photo](const QString &name) {
                         return onPhotoFile(
                                 photo, [&name](auto &file) { return file.renameFile(name); },
                                 false);
                     });
}

QVariant CMVPhotoObjectListModel::data(const QModelIndex &index, int role) const
{
    const CDomainObjectPointer photo = getPhotoByIndex(index.row());
    // An invalid photo still takes up its row but has no value in any role.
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

} // namespace Tavrin::QmlWrapper
