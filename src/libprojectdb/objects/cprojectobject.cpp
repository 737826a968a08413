/*
 * Gives typed access to the project row, to the project's object lists and to the participants of
 * its first job. Row values come through readValue() and a Qt conversion, lists through the
 * general companion, and the folder, file names, version object and meta database object through
 * the project's own companion. The 3D photo methods share one filter over the document photos, so
 * their positions agree as long as the rows do not change. Changing photo metadata runs through
 * parse, merge and build before the photo is handed to the access manager.
 */
#include "libprojectdb/objects/cprojectobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cphotometadata.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationvideoobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/cmediafilehelper.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobjectprivate.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/objects/cuserversionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

namespace {

// The cast is unchecked, so a project object must be built on a CProjectObjectPrivate; with any
// other companion, the calls made through the result would be undefined.
const CProjectObjectPrivate *projectPrivate(const CDomainObjectPrivate *d)
{
    return static_cast<const CProjectObjectPrivate *>(d);
}

using JobRole = QSharedPointer<CParticipantObject> (CJobObject::*)();
using ParticipantText = QString (CParticipantObject::*)();

// A text of the job's participant of a role, fetched once: the job list and its links change on
// the executor thread, so a second fetch after a test may find nothing.
QString participantText(const QSharedPointer<CJobObject> &job, JobRole role, ParticipantText text)
{
    // QSharedPointer has no ->* operator, so the member pointer is applied to the raw pointer
    // while the shared pointer keeps the object alive. A null job gives a null participant, and
    // that gives an empty text.
    const QSharedPointer<CParticipantObject> participant = job ? (job.data()->*role)() : nullptr;
    return participant ? (participant.data()->*text)() : QString();
}

// The document photos in the 3D photo folder with their full file names, in list order. A row
// whose folder or name leads out of the project folder is left out: taking such a photo again
// would write the screenshot there, and imported projects bring any rows.
QList<QPair<CDomainObjectPointer, QString>> photos3DOf(CProjectObject &project)
{
    // The list is requested and filtered anew on each call, so a position taken from photos3D()
    // holds only while the document photo rows stay unchanged. A null list counts as no photos.
    QList<QPair<CDomainObjectPointer, QString>> found;
    const CDomainObjectListPointer photos = project.requestObjectList(ObjectListTypeDocumentPhotos);
    if (!photos)
        return found;
    for (const CDomainObjectPointer &photo : *photos) {
        // The folder test is a plain substring search, so the 3D photo part may stand anywhere in
        // the stored path. It comes first, so the file name is built only for rows that pass it.
        const QString folder = photo->readValue(DOCU_FILEPATH_COLUMN).toString();
        if (!folder.contains(CFileSystemNames::documentation3DPhotosPart()))
            continue;
        const QString file = CMediaFileHelper::fullFileName(
                *photo, folder, photo->readValue(DOCU_FILENAME_COLUMN).toString());
        // An empty name is rejected before the folder check. The photo and its name are stored as
        // a pair, which keeps both at the same position for the callers.
        if (!file.isEmpty() && CMediaFileHelper::isInsideProjectFolder(project.projectPath(), file))
            found.append({photo, file});
    }
    return found;
}

} // namespace

CProjectObject::CProjectObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CProjectObject::~CProjectObject() = default;

QString CProjectObject::projectPath() const
{
    return projectPrivate(d_ptr)->projectPath();
}

QString CProjectObject::databaseFileName() const
{
    return projectPrivate(d_ptr)->databaseFileName();
}

QString CProjectObject::metaDatabaseFileName() const
{
    return projectPrivate(d_ptr)->metaDatabaseFileName();
}

QString CProjectObject::templateID()
{
    return readValue(PROJECT_DEFTEMPLATE_REF_COLUMN).toString();
}

QString CProjectObject::projectName()
{
    return readValue(PROJECT_KEY_COLUMN).toString();
}

QString CProjectObject::projectVersion()
{
    return readValue(PROJECT_VERSION_COLUMN).toString();
}

QString CProjectObject::description()
{
    return readValue(PROJECT_DESCRIPTION_COLUMN).toString();
}

QDateTime CProjectObject::creationDate()
{
    return readValue(PROJECT_DATE_COLUMN).toDateTime();
}

QString CProjectObject::getProjectCountry()
{
    return readValue(PROJECT_COUNTRY_COLUMN).toString();
}

QString CProjectObject::getProjectLanguage()
{
    return readValue(PROJECT_LANGUAGE_COLUMN).toString();
}

// The type must match exactly: "PRO3D" is not a simple project although it starts with "PRO", and
// an empty or other type makes both this test and is3dProject() false.
bool CProjectObject::isSimpleProject()
{
    return readValue(PROJECT_TYPE_COLUMN).toString() == QLatin1String("PRO");
}

bool CProjectObject::is3dProject()
{
    return readValue(PROJECT_TYPE_COLUMN).toString() == QLatin1String("PRO3D");
}

QString CProjectObject::projectionWKT()
{
    return readValue(PROJECT_SYSTEMCOORDINATE_COLUMN).toString();
}

// Stops at updateValue(): unlike setPhotos3DMetaData(), it does not hand the object to the access
// manager.
void CProjectObject::setProjectionWKT(const QString &wkt)
{
    updateValue(PROJECT_SYSTEMCOORDINATE_COLUMN, wkt);
}

// Follows the reference stored in the project row. This is not the first entry of the location
// list, which location(int) reads by position.
QSharedPointer<CLocationObject> CProjectObject::location()
{
    return d_ptr->getLocation(PROJECT_LOCATION_REF_COLUMN);
}

QSharedPointer<CMetaDatabaseObject> CProjectObject::metaDatabaseObject() const
{
    return projectPrivate(d_ptr)->metaDatabaseObject();
}

// The companion keeps the version object under the general object type, so the cast here names
// both the class and the type tag expected.
QSharedPointer<CUserVersionObject> CProjectObject::userVersionObject() const
{
    return CastObject<CUserVersionObject>(projectPrivate(d_ptr)->userVersionObject(),
                                          ObjectTypeUserVersion);
}

int CProjectObject::jobCount()
{
    return d_ptr->objectCount(ObjectListTypeJobs);
}

QSharedPointer<CJobObject> CProjectObject::job(int index)
{
    return typedListObject<CJobObject>(d_ptr, ObjectListTypeJobs, index);
}

int CProjectObject::indexOfJob(const QSharedPointer<CJobObject> &job) const
{
    return d_ptr->indexOfObject(ObjectListTypeJobs, job);
}

int CProjectObject::sectionCount()
{
    return d_ptr->objectCount(ObjectListTypeSections);
}

QSharedPointer<CSectionObject> CProjectObject::section(int index)
{
    return typedListObject<CSectionObject>(d_ptr, ObjectListTypeSections, index);
}

int CProjectObject::indexOfSection(const CDomainObjectPointer &section) const
{
    return d_ptr->indexOfObject(ObjectListTypeSections, section);
}

int CProjectObject::lateralCount()
{
    return d_ptr->objectCount(ObjectListTypeLaterals);
}

QSharedPointer<CLateralObject> CProjectObject::lateral(int index)
{
    return typedListObject<CLateralObject>(d_ptr, ObjectListTypeLaterals, index);
}

int CProjectObject::indexOfLateral(const CDomainObjectPointer &lateral) const
{
    return d_ptr->indexOfObject(ObjectListTypeLaterals, lateral);
}

int CProjectObject::nodeCount()
{
    return d_ptr->objectCount(ObjectListTypeNodes);
}

QSharedPointer<CNodeObject> CProjectObject::node(int index)
{
    return typedListObject<CNodeObject>(d_ptr, ObjectListTypeNodes, index);
}

int CProjectObject::indexOfNode(const CDomainObjectPointer &node) const
{
    return d_ptr->indexOfObject(ObjectListTypeNodes, node);
}

// Counts the photos of pipe observations. The document photos behind photos3D() are a different
// list, and positions must not be mixed between the two.
int CProjectObject::photoCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservationPhotos);
}

QSharedPointer<CPipeObservationPhotoObject> CProjectObject::photo(int index)
{
    return typedListObject<CPipeObservationPhotoObject>(d_ptr, ObjectListTypePipeObservationPhotos,
                                                        index);
}

int CProjectObject::indexOfPhoto(const CDomainObjectPointer &photo) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationPhotos, photo);
}

int CProjectObject::videoCount()
{
    return d_ptr->objectCount(ObjectListTypePipeObservationVideos);
}

QSharedPointer<CPipeObservationVideoObject> CProjectObject::video(int index)
{
    return typedListObject<CPipeObservationVideoObject>(d_ptr, ObjectListTypePipeObservationVideos,
                                                        index);
}

int CProjectObject::indexOfVideo(const CDomainObjectPointer &video) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeObservationVideos, video);
}

int CProjectObject::locationCount()
{
    return d_ptr->objectCount(ObjectListTypeLocations);
}

QSharedPointer<CLocationObject> CProjectObject::location(int index)
{
    return typedListObject<CLocationObject>(d_ptr, ObjectListTypeLocations, index);
}

int CProjectObject::indexOfLocation(const CDomainObjectPointer &location) const
{
    return d_ptr->indexOfObject(ObjectListTypeLocations, location);
}

// The job is held in a local, so the null test and the call use the same object even if the job
// list changes in between. A later contractorName() fetches again and may be empty although this
// returned true.
bool CProjectObject::hasContractor()
{
    const QSharedPointer<CJobObject> first = job(0);
    return first && first->contractor();
}

bool CProjectObject::hasClient()
{
    const QSharedPointer<CJobObject> first = job(0);
    return first && first->client();
}

bool CProjectObject::hasManager()
{
    const QSharedPointer<CJobObject> first = job(0);
    return first && first->manager();
}

QString CProjectObject::contractorName()
{
    return participantText(job(0), &CJobObject::contractor, &CParticipantObject::participantName);
}

QString CProjectObject::clientName()
{
    return participantText(job(0), &CJobObject::client, &CParticipantObject::participantName);
}

// Uses name() where the other two roles use participantName(); both give the same column, as
// participantName() only forwards to name().
QString CProjectObject::managerName()
{
    return participantText(job(0), &CJobObject::manager, &CParticipantObject::name);
}

QString CProjectObject::contractorLogoFileName()
{
    return participantText(job(0), &CJobObject::contractor, &CParticipantObject::logoFileName);
}

QString CProjectObject::clientLogoFileName()
{
    return participantText(job(0), &CJobObject::client, &CParticipantObject::logoFileName);
}

QString CProjectObject::managerLogoFileName()
{
    return participantText(job(0), &CJobObject::manager, &CParticipantObject::logoFileName);
}

// Taken from the first job alone, so a different standard in a later job does not show. Without a
// job the text is null.
QString CProjectObject::defStandard()
{
    const QSharedPointer<CJobObject> first = job(0);
    return first ? first->defStandard() : QString();
}

CDomainObjectPointer CProjectObject::lookupObject(ObjectType type, const QString &id)
{
    return d_ptr->lookupObject(type, id);
}

CDomainObjectPointer CProjectObject::lookupObject(DBTableType tableType, const QString &id)
{
    return d_ptr->lookupObject(tableType, id);
}

CDomainObjectPointer CProjectObject::lookupObject(const QString &id)
{
    return d_ptr->lookupObject(id);
}

QStringList CProjectObject::photos3D()
{
    QStringList files;
    for (const auto &photo : photos3DOf(*this))
        files.append(photo.second);
    return files;
}

// If document rows 0, 1 and 2 exist and row 1 lies outside the 3D folder, position 1 gives row 2
// and position 2 gives null.
CDomainObjectPointer CProjectObject::photo3D(int index)
{
    // Positions count the 3D photos only, as photos3D() lists them.
    const QList<QPair<CDomainObjectPointer, QString>> photos = photos3DOf(*this);
    // The range is tested here because QList::at() requires a valid index.
    return index >= 0 && index < photos.size() ? photos.at(index).first : CDomainObjectPointer();
}

// A photo without metadata and a position outside the list are not told apart by a null photo
// alone, since callers receive only the hash.
QHash<QString, QString> CProjectObject::photos3DMetaData(int index)
{
    const CDomainObjectPointer photo = photo3D(index);
    if (!photo)
        return {};
    return CPhotoMetaData::parse(photo->readValue(QStringLiteral("DOC_MetaData")).toString());
}

void CProjectObject::setPhotos3DMetaData(const QHash<QString, QString> &values, int index)
{
    const CDomainObjectPointer photo = photo3D(index);
    if (!photo)
        return;
    // The merge starts from the stored entries so that keys missing from the given values survive:
    // stored a=1, b=2 with given b=3, c=4 becomes a=1, b=3, c=4. Keys can be added or overwritten
    // this way, but not removed.
    QHash<QString, QString> entries =
            CPhotoMetaData::parse(photo->readValue(QStringLiteral("DOC_MetaData")).toString());
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        entries.insert(value.key(), value.value());
    const QString text = CPhotoMetaData::build(entries);
    // Null stands for a failed build, so the row is left untouched and none of the given values is
    // taken over. The test is isNull() and not isEmpty(), so an empty but non-null text would
    // still be stored.
    if (text.isNull())
        return;
    // The object gets the new text before it is passed to the manager. If the library has no
    // access manager, updateValue() has still run but no write is queued, and the caller is not
    // told.
    photo->updateValue(QStringLiteral("DOC_MetaData"), text);
    if (CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager())
        manager->updateObject(photo, -1);
}

} // namespace Tavrin::Database
