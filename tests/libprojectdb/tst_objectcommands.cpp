/*
 * Runs the library's commands that create, write and delete project objects against a small SQLite
 * project, then compares the rows on disk, the loaded objects and lists, and the media files.
 * init() builds and loads a new project for each test and cleanup() unloads it. The helpers
 * create(), write() and remove() send one request to the fixture's manager and wait for the signal
 * that answers it, while tests that need a command's own result code run it through the fixture's
 * run(). Rows that must exist before loading go in through reloadWith(), after which objects are
 * looked up again. The two subscribers record what listeners are told between registering and
 * unregistering.
 */
#include "objectcommandfixture.h"
#include "testsupport/logcapture.h"

#include "libprojectdb/commands/cobjectchangesetwritecommand.h"
#include "libprojectdb/commands/cobjectcreatecommand.h"
#include "libprojectdb/commands/cobjectdeletecommand.h"
#include "libprojectdb/commands/cpostrunobjectlistchangeprocesscommand.h"
#include "libprojectdb/core/castobject.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/core/cobjectvaluechangednotification.h"
#include "libprojectdb/core/idomainnotificationsubscriber.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/projectprototypecreator.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/icatalogfilenameprovider.h"

#include <QMutex>
#include <QSqlQuery>

#include <limits>

using namespace Tavrin::Database;
using TestSupport::InlineCommand;

namespace {

// Knows a single catalog id and answers any other with an empty file name.
// distancesFollowTheStepOfTheCatalog() needs both answers: the inspection with the known id gets
// its distances rounded, the one with the other id keeps them as given.
class OneCatalog : public ICatalogFileNameProvider
{
public:
    QString findCatalogFileName(const QString &catalogId) override
    {
        return catalogId == QLatin1String("cat-p6") ? QStringLiteral("NASSCO_PACP-6_en.xml")
                                                    : QString();
    }
};

// Records list changes as text, in the order in which they are reported, so that a test can
// compare a whole sequence at once. It is registered by reference and lives on the test's stack,
// so it has to be unregistered before the test function ends.
class ListLog : public IDomainNotificationSubscriber
{
public:
    void notify(const CDomainNotification &notification) override
    {
        // The cast yields null for any other kind of notification, which the check below then
        // drops together with the resets.
        const auto *list = dynamic_cast<const CObjectListChangedNotification *>(&notification);
        // Lists read on demand report a reset; only the changes count here.
        if (!list || list->changeType() == CObjectListChangedNotification::ChangeTypeListReset)
            return;
        // The lock keeps the appends whole if notifications come from more than one thread. The
        // tests read the entries without it, after they have unregistered the log.
        QMutexLocker lock(&mutex);
        // Both enums are written as numbers: "o1:N:4@1" is object o1, list type N, change type 4,
        // index 1. aBurstOfCreationsLeavesTheListsAsAFreshLoad() takes this text apart again at
        // ':' and '@' and expects four parts, so an object id must hold neither character.
        entries.append(QStringLiteral("%1:%2:%3@%4")
                               .arg(list->listObject() ? list->listObject()->id() : QString())
                               .arg(int(list->listType()))
                               .arg(int(list->changeType()))
                               .arg(list->listIndex()));
    }
    QMutex mutex;
    QStringList entries;
};

// What a deletion tells the listeners: deleted objects, single values with their source and
// removals from loaded lists, each as "id", "id:key:source" and "id".
class DeletionLog : public IDomainNotificationSubscriber
{
public:
    void notify(const CDomainNotification &notification) override
    {
        QMutexLocker lock(&mutex);
        // A notification without an object is recorded with an empty id, not skipped, so the
        // counts stay true to what was sent.
        const QString id = notification.object() ? notification.object()->id() : QString();
        switch (notification.notificationType()) {
        case CDomainNotification::NotificationTypeObjectDeleted:
            deleted.append(id);
            break;
        case CDomainNotification::NotificationTypeObjectValueChanged:
            // The source id is kept so that a test can tell a change that belongs to a request
            // from one the library made as a consequence, which is expected with -1. The static
            // cast rests on the notification type tested by the switch.
            values.append(QStringLiteral("%1:%2:%3")
                                  .arg(id, static_cast<const CObjectValueChangedNotification &>(
                                                   notification)
                                                   .key())
                                  .arg(notification.sourceId()));
            break;
        case CDomainNotification::NotificationTypeObjectListChanged: {
            const auto &list = static_cast<const CObjectListChangedNotification &>(notification);
            // For a list change the id recorded is that of the object which left the list. An
            // object that stood in several loaded lists is therefore recorded several times.
            if (list.changeType() == CObjectListChangedNotification::ChangeTypeObjectRemoved
                && list.listObject())
                removed.append(list.listObject()->id());
            break;
        }
        default:
            break;
        }
    }
    QMutex mutex;
    // Repeats are kept on purpose of the checks: aDeletionTellsOfEveryObjectItTakes() counts how
    // often an id was reported, which a set would hide.
    QStringList deleted;
    QStringList values;
    QStringList removed;
};

// Copies the ids out in list order, so the result stays as it is when the list changes later. A
// null list gives the same empty result as an empty one; tests that care about the difference
// check the pointer or the size first.
QStringList listIds(const CDomainObjectListPointer &list)
{
    QStringList result;
    if (list) {
        for (const CDomainObjectPointer &object : *list)
            result.append(object->id());
    }
    return result;
}

// One step on the children of a control word's owner: create under a parent, delete the object
// created last, or delete a stored object; then the word as stored and whether it was written.
struct WordStep
{
    // Create remembers the object it made, DeleteCreated removes that object, and Delete looks its
    // object up by type and id at the moment the step runs.
    enum Kind { Create, DeleteCreated, Delete } kind;
    ObjectType type;
    QString id; // the parent to create under, or the object to delete
    QHash<QString, QVariant> values;
    // Whether the request has to end with ErrorNone. A step that must fail still has its word and
    // its writes checked.
    bool succeeds;
    QString word;
    // Whether the step must run at least one statement that sets the word, even to the value it
    // already has. The rows for slot 3 show why the word is not enough: both steps end at 64, but
    // the first one writes it and the second does not.
    bool written;
};
using WordSteps = QVector<WordStep>;

} // namespace

// Lets QTest carry the steps in a data column and QFETCH take them out again. The macro
// specialises a template of Qt, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(WordSteps)

class TestObjectCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // QTest calls this pair around each test function and, for a test with a _data function,
    // around each of its rows. A row therefore never sees what the row before it stored or
    // deleted.
    void init();
    void cleanup();

    void aSequenceOfObservations();
    void dummyVideoPassesToTheFirstObservation();
    void dummyNodeVideoPassesToTheFirstNodeObservation();
    void aVideoTakenOverStandsUnderItsNewOwner();
    void aVideoThatCannotBeHandedOnStaysWithThePlaceholder_data();
    void aVideoThatCannotBeHandedOnStaysWithThePlaceholder();
    void pendingEditSurvivesASortOrderShift();
    void parentsAndCreatableTypes_data();
    void parentsAndCreatableTypes();
    void createdDefaults();
    void documentsRecordTheKindOfTheirParent_data();
    void documentsRecordTheKindOfTheirParent();
    void listChangeIndexes_data();
    void listChangeIndexes();
    void aBurstOfCreationsLeavesTheListsAsAFreshLoad();
    void movingAnObservationMovesItInTheLoadedList();
    void distancesFollowTheStepOfTheCatalog();
    void movingANodeObservationByItsDepth();
    void aNodePartMovesToTheSortOrderItIsGiven_data();
    void aNodePartMovesToTheSortOrderItIsGiven();
    void aGoneObjectIsNotWritten();
    void updateObjectWritesPendingChanges();
    void aSavedObjectStillReadsTheColumnsItNeverRead();
    void deletingASectionMarksEveryCascadeRow_data();
    void deletingASectionMarksEveryCascadeRow();
    void aDeletionTellsOfEveryObjectItTakes();
    void unreadableDependingRowsFailTheDeletion();
    void deletingAnObservationHandsItsVideosOn();
    void movedVideosFollowTheirNewOwnerInMemory();
    void deletingAPhotoClearsItsSlot();
    void mediaOfADeletedObservationLeaveEveryLoadedList();
    void renamingASectionRenamesItsMediaAfterTheCommit();
    void aRenameThatCannotCommitKeepsTheMediaNames();
    void aHistoryRowThatCannotBeWrittenFailsTheChange();
    void aModificationRowNamesTheStoredValues();
    void projectFileFollowsOnlyACommittedWrite();
    void deletingAClientBlanksItInTheProjectFile();
    void deletingAnotherParticipantLeavesTheClient_data();
    void deletingAnotherParticipantLeavesTheClient();
    void photoMetaDataIsMergedAndWritten();
    void projectsAndMetaDatabasesAreNotDeleted();
    void deletionStatements_data();
    void deletionStatements();
    void aDeletionWithoutFilesKeepsThem();
    void deletingAJobLinkRemovesOnlyItsRow();
    void aDeletedParticipantLeavesItsLoadedLists();
    void referencedObjectsAreCreatedAndWritten();
    void aNewParticipantIsLinkedToTheFirstJob();
    void aParticipantWhoseLinkFailsIsNotCreated();
    void nodeObservationsPhotosAndVideos();
    void deletingANodeLeavesItsReferrers();
    void aCreatedProjectTakesObjects();
    void controlWordsFollowTheirChildren_data();
    void controlWordsFollowTheirChildren();
    void codeTypeCommandOnlyForAGivenFlag_data();
    void codeTypeCommandOnlyForAGivenFlag();
    void nonFiniteNumbersAreRefused_data();
    void nonFiniteNumbersAreRefused();
    void deletingAnEndObservationKeepsDistancesToGo_data();
    void deletingAnEndObservationKeepsDistancesToGo();

private:
    CDomainObjectPointer create(ObjectType type, const CDomainObjectPointer &parent,
                                const QHash<QString, QVariant> &values, Error *error = nullptr);
    Error write(const CDomainObjectPointer &object, const QHash<QString, QVariant> &values);
    Error remove(const CDomainObjectPointer &object);
    QString column(const QString &table, const QString &key, const QString &id,
                   const QString &name) const;
    bool reloadWith(const QString &metaSql, const QString &projectSql);

    TestSupport::ObjectCommandFixture m_fixture;
    // Holds the projects of all rounds. It is declared after m_fixture and so destroyed before it,
    // by which time cleanup() has unloaded the project of the last round.
    QTemporaryDir m_dir;
};

// Reloads the fixture project after rows were put straight into its files.
bool TestObjectCommands::reloadWith(const QString &metaSql, const QString &projectSql)
{
    // The project is unloaded before its files are changed, so that load() reads the new rows
    // instead of going on with objects it already holds.
    m_fixture.unload();
    bool ok = true;
    // The participants, operators and equipment live in the meta database, the rest in the project
    // database, hence the two statements. Either may be empty and is then skipped. If the first
    // one fails the second is not run, the project stays unloaded and the caller gets false.
    if (!metaSql.isEmpty())
        runSqlite3(m_fixture.project.meta, metaSql, &ok);
    if (ok && !projectSql.isEmpty())
        runSqlite3(m_fixture.project.database, projectSql, &ok);
    return ok && m_fixture.load();
}

void TestObjectCommands::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestObjectCommands::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestObjectCommands::init()
{
    // Counts on over all tests and data rows, so that each project has a name of its own, C1, C2
    // and so on, inside the one temporary folder.
    static int round = 0;
    // Rows on top of those the fixture brings. me1 and mp1 give the cascade two levels below i1
    // that are not observations. x1 names s1 as its lateral without belonging to it. p9 names the
    // same file as p2, which belongs to another section, so whatever deletes or renames the file
    // for p2 has to leave it in place for p9.
    const QString more = QStringLiteral(
            "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_SortOrder) VALUES "
            "('me1','i1','INC',1);"
            "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_SortOrder) VALUES ('mp1','me1',1);"
            "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_Distance, "
            "OBS_LateralSection_REF, OBS_SortOrder) VALUES ('x1','i3',7,'s1',3);"
            "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
            "OMM_SortOrder) VALUES ('p9','o3','PI1','A1_002.jpg',2);");
    QVERIFY(m_fixture.create(m_dir.path(), QStringLiteral("C%1").arg(++round), more));
    QVERIFY(m_fixture.load());
}

void TestObjectCommands::cleanup()
{
    m_fixture.unload();
}

// Sends one creation request and takes error and object from arguments 1 and 2 of the answering
// signal. Null is returned for a refusal and also when no signal comes within ten seconds. Only a
// signal sets *error, so the caller's starting value decides what a timeout looks like: starting
// with ErrorNone, a check for a refusal then fails.
CDomainObjectPointer TestObjectCommands::create(ObjectType type, const CDomainObjectPointer &parent,
                                                const QHash<QString, QVariant> &values,
                                                Error *error)
{
    CDomainObjectChangeSet changes;
    changes.writeValues(type, values);
    // The spy records from its construction on, so it has to stand before the request. wait() runs
    // the event loop and returns true for a signal that arrives after the wait has begun.
    QSignalSpy created(m_fixture.manager.data(), &CProjectDBAccessManager::objectCreated);
    m_fixture.manager->createObject(type, parent, changes);
    if (!created.wait(10000))
        return {};
    if (error)
        *error = created.first().at(1).value<Error>();
    return created.first().at(2).value<CDomainObjectPointer>();
}

// Files the values under the object's own type and returns the error of the answer. A timeout
// gives ErrorInternal, so a lost answer cannot pass for a successful write.
Error TestObjectCommands::write(const CDomainObjectPointer &object,
                                const QHash<QString, QVariant> &values)
{
    CDomainObjectChangeSet changes;
    changes.writeValues(object->objectType(), values);
    QSignalSpy written(m_fixture.manager.data(), &CProjectDBAccessManager::objectChangeSetWritten);
    m_fixture.manager->writeChangeSetToObject(object, changes);
    return written.wait(10000) ? written.first().at(1).value<Error>() : ErrorInternal;
}

// Returns the error of the deletion, or ErrorInternal when no answer comes. The caller's pointer
// can still be used afterwards: the object then answers isValid() with false, which many tests
// check.
Error TestObjectCommands::remove(const CDomainObjectPointer &object)
{
    QSignalSpy deleted(m_fixture.manager.data(), &CProjectDBAccessManager::objectDeleted);
    m_fixture.manager->deleteObject(object);
    return deleted.wait(10000) ? deleted.first().at(1).value<Error>() : ErrorInternal;
}

// Reads from the project database file, past the loaded objects, so it shows what was stored. The
// name goes into the statement as it stands, which lets callers pass whole expressions such as
// "INS_InspectedLength || '/' || INS_Control". A NULL reads as an empty string, and one NULL
// operand makes a joined expression NULL, so callers wrap such columns in IFNULL with a visible
// text.
QString TestObjectCommands::column(const QString &table, const QString &key, const QString &id,
                                   const QString &name) const
{
    return m_fixture.sql(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4';").arg(name, table, key, id));
}

void TestObjectCommands::aSequenceOfObservations()
{
    const CDomainObjectPointer section = create(ObjectTypeSection, m_fixture.projectObject,
                                                {{"OBJ_Key", "Q1"}, {"OBJ_Type", "SEC"}});
    QVERIFY(section);
    const CDomainObjectPointer inspection =
            create(ObjectTypePipeInspection, section, {{"INS_Type", "SEC"}});
    QVERIFY(inspection);
    struct Step
    {
        const char *code;
        double distance;
        int flags;
    };
    // Start, end, a second one at the end, one in between, one below all, an abandoning one.
    // The inspected length runs from the first to the last observation before each addition:
    // 10 up to E, then 11 with F, and every remaining distance against it.
    const Step steps[] = {{"A", 0, 2}, {"B", 10, 0}, {"C", 10, 4},
                          {"D", 4, 0}, {"E", -1, 0}, {"F", 3, 1}};
    QStringList observationIds;
    for (const Step &step : steps) {
        const CDomainObjectPointer observation = create(ObjectTypePipeObservation, inspection,
                                                        {{"OBS_OpCode", QLatin1String(step.code)},
                                                         {"OBS_Distance", step.distance},
                                                         {"OBS_CodeTypeFlags", step.flags}});
        QVERIFY2(observation, step.code);
        observationIds.append(observation->id());
    }
    // Each distance to go is the final length 11 less the distance: 12 for E at -1, 11 for A at 0,
    // 8 for F at 3, 7 for D at 4 and 1 for B and C at 10. Each insertion shifts the sort orders
    // behind it, and C, created after B at the same distance, stays behind B.
    QCOMPARE(m_fixture.sql(
                     QStringLiteral(
                             "SELECT group_concat(OBS_OpCode || ':' || OBS_SortOrder || ':' || "
                             "OBS_DistanceToGo, ' ') FROM (SELECT * FROM SECOBS WHERE "
                             "OBS_Inspection_FK "
                             "= '%1' ORDER BY OBS_SortOrder);")
                             .arg(inspection->id())),
             QStringLiteral("E:1:12 A:2:11 F:3:8 D:4:7 B:5:1 C:6:1"));
    // The control word 3 is put together from two observations: 2 for completed from C, whose
    // flags are 4, and 1 for abandoned from F, whose flags are 1.
    QCOMPARE(column("SECINSP", "INS_PK", inspection->id(),
                    "INS_InspectedLength || '/' || INS_Control"),
             QStringLiteral("11/3"));
    // The section takes its length over from its inspection, although no request here ever wrote
    // to the section after its creation.
    QCOMPARE(column("SECTION", "OBJ_PK", section->id(), "OBJ_Length"), QStringLiteral("11"));
    // The loaded list follows, in sort order; the section's key came through automatic naming
    // untouched since the operator gave one.
    const auto typed = CastObject<CPipeInspectionObject>(inspection, ObjectTypePipeInspection);
    QStringList codes;
    for (int i = 0; i < typed->observationCount(); ++i)
        codes.append(typed->observation(i)->code());
    QCOMPARE(codes, (QStringList{"E", "A", "F", "D", "B", "C"}));
    // The loaded inspection shows the word that the observations' creation changed in its row,
    // without being loaded again.
    QCOMPARE(typed->readValue(QStringLiteral("INS_Control")).toInt(), 3);
    // An observation's history goes to the section it lies in, so six creations leave six rows
    // there. The creation of the section itself is logged in the project's table, where it is the
    // single row.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT count(*) FROM SECHIST WHERE H_Section_FK = '%1' "
                                          "AND H_ShortText = 'Observation created';")
                                   .arg(section->id())),
             QStringLiteral("6"));
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT H_ShortText FROM PROJHIST;")),
             QStringLiteral("Section created"));
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT count(*) FROM SECHIST WHERE H_ShortText = "
                                          "'Inspection created';")),
             QStringLiteral("1"));
}

void TestObjectCommands::dummyVideoPassesToTheFirstObservation()
{
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i2");
    // Bit 0x8000 in the control word marks the placeholder: an observation that holds a video
    // until the inspection, which has no observations yet, gets a real one. Creating that real one
    // moves the video over and deletes the placeholder.
    const CDomainObjectPointer dummy = create(ObjectTypePipeObservation, inspection,
                                              {{"OBS_Distance", 0.0}, {"OBS_Control", 0x8000}});
    QVERIFY(dummy);
    const CDomainObjectPointer video =
            create(ObjectTypePipeObservationVideo, dummy,
                   {{"OMM_Type", "CLI"}, {"OMM_FileName", "A1_clip.mp4"}});
    QVERIFY(video);
    // 0x8000 is 32768, and the video adds its bit 4: 32772. The bit is added to the word, so the
    // mark of the placeholder survives.
    QCOMPARE(column("SECOBS", "OBS_PK", dummy->id(), "OBS_Control"), QStringLiteral("32772"));
    // A second video for the same observation is refused.
    Error error = ErrorNone;
    QVERIFY(!create(ObjectTypePipeObservationVideo, dummy,
                    {{"OMM_Type", "CLI"}, {"OMM_FileName", "other.mp4"}}, &error));
    QCOMPARE(error, ErrorObjectCreationInternal);

    // An ordinary observation without bit 0x8000, created in the same inspection, is what sets off
    // the hand-over. Nothing in the request mentions the video.
    const CDomainObjectPointer real = create(ObjectTypePipeObservation, inspection,
                                             {{"OBS_Distance", 1.0}, {"OBS_OpCode", "BAB"}});
    QVERIFY(real);
    QCOMPARE(column("SECOBSMM", "OMM_PK", video->id(), "OMM_Observation_FK"), real->id());
    QVERIFY(!column("SECOBS", "OBS_PK", dummy->id(), "OBS_Deleted").isEmpty());
    // The new owner gets the video bit 4 and nothing else; the placeholder's 0x8000 does not
    // travel with the video. The next check asks for the same in the loaded object.
    QCOMPARE(column("SECOBS", "OBS_PK", real->id(), "OBS_Control"), QStringLiteral("4"));
    QCOMPARE(real->readValue(QStringLiteral("OBS_Control")).toInt(), 4);
    QVERIFY(!dummy->isValid());
    // The loaded video names its new owner as well, so the side change reached the object in
    // memory and not just the row.
    QCOMPARE(video->readValue(QStringLiteral("OMM_Observation_FK")).toString(), real->id());
    // The video row moved before the dummy went, so its file stays.
    QVERIFY(QFile::exists(m_fixture.project.folder + "Video/Sec/A1_clip.mp4"));
    QCOMPARE(column("SECOBSMM", "OMM_PK", video->id(), "OMM_Deleted"), QString());
}

// The same hand-over on the node side, where observations are placed by OBS_Depth instead of
// OBS_Distance and the media rows are in NODOBSMM. The two sides use different tables, so a change
// to one needs its counterpart checked here.
void TestObjectCommands::dummyNodeVideoPassesToTheFirstNodeObservation()
{
    const CDomainObjectPointer nodeInspection = m_fixture.object(ObjectTypeNodeInspection, "ni1");
    const CDomainObjectPointer dummy = create(ObjectTypeNodeObservation, nodeInspection,
                                              {{"OBS_Depth", 0.0}, {"OBS_Control", 0x8000}});
    QVERIFY(dummy);
    const CDomainObjectPointer video = create(ObjectTypeNodeObservationVideo, dummy,
                                              {{"OMM_Type", "CLI"}, {"OMM_FileName", "n1.mp4"}});
    QVERIFY(video);
    const CDomainObjectPointer real =
            create(ObjectTypeNodeObservation, nodeInspection, {{"OBS_Depth", 0.5}});
    QVERIFY(real);
    // Owner and deletion mark are read in one go. The ifnull is needed because a live row has NULL
    // in OMM_Deleted, which would turn the whole text into NULL.
    QCOMPARE(column("NODOBSMM", "OMM_PK", video->id(),
                    "OMM_Observation_FK || '/' || ifnull(OMM_Deleted, 'live')"),
             real->id() + "/live");
    QCOMPARE(column("NODOBS", "OBS_PK", real->id(), "OBS_Control"), QStringLiteral("4"));
    QCOMPARE(real->readValue(QStringLiteral("OBS_Control")).toInt(), 4);
    QVERIFY(!column("NODOBS", "OBS_PK", dummy->id(), "OBS_Deleted").isEmpty());
}

// A side change of the column that names a row's parent moves the loaded object under that
// parent. Before, the video taken over from the placeholder still stood under the deleted
// placeholder: deleting it left the new owner's video bit set and time counter in place.
void TestObjectCommands::aVideoTakenOverStandsUnderItsNewOwner()
{
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i2");
    const CDomainObjectPointer dummy = create(ObjectTypePipeObservation, inspection,
                                              {{"OBS_Distance", 0.0}, {"OBS_Control", 0x8000}});
    QVERIFY(dummy);
    const CDomainObjectPointer video =
            create(ObjectTypePipeObservationVideo, dummy,
                   {{"OMM_Type", "CLI"}, {"OMM_FileName", "A1_clip.mp4"}});
    QVERIFY(video);
    // The observation gets a time counter of its own so that its clearing can be seen below.
    // Without one the last comparison would read '-' whether or not the deletion of the video had
    // touched it.
    const CDomainObjectPointer real =
            create(ObjectTypePipeObservation, inspection,
                   {{"OBS_Distance", 1.0}, {"OBS_OpCode", "BAB"}, {"OBS_TimeCtr", "00:00:04"}});
    QVERIFY(real);
    QCOMPARE(column("SECOBS", "OBS_PK", real->id(), "OBS_Control"), QStringLiteral("4"));
    // The parent is compared as an object, not by its id in the row, because the deletion below
    // goes by the parent the loaded video has.
    QCOMPARE(video->parentObject(), real);
    QCOMPARE(remove(video), ErrorNone);
    // Deleting the video has to reach the new owner: its word goes from 4 to 0 and its time
    // counter to NULL, shown as '-'.
    QCOMPARE(column("SECOBS", "OBS_PK", real->id(),
                    "OBS_Control || '|' || IFNULL(OBS_TimeCtr, '-')"),
             QStringLiteral("0|-"));
    QCOMPARE(real->readValue(QStringLiteral("OBS_Control")).toInt(), 0);
}

// Before, the placeholder observation was deleted although its video still belonged to it: the
// video row went with it and its file was removed. And the new owner's video bit was written
// apart, after the commit: when that failed, the observation owned a video its word denied.
void TestObjectCommands::aVideoThatCannotBeHandedOnStaysWithThePlaceholder_data()
{
    // The text goes into the head of a trigger. The first row blocks the change of the video's
    // owner, the second the setting of the new owner's video bit. Both belong to one hand-over, so
    // either refusal has to leave both as they were.
    QTest::addColumn<QString>("refused");
    QTest::newRow("owner") << "UPDATE OF OMM_Observation_FK ON SECOBSMM";
    QTest::newRow("video bit") << "UPDATE OF OBS_Control ON SECOBS";
}

void TestObjectCommands::aVideoThatCannotBeHandedOnStaysWithThePlaceholder()
{
    QFETCH(QString, refused);
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i2");
    const CDomainObjectPointer dummy = create(ObjectTypePipeObservation, inspection,
                                              {{"OBS_Distance", 0.0}, {"OBS_Control", 0x8000}});
    QVERIFY(dummy);
    const CDomainObjectPointer video =
            create(ObjectTypePipeObservationVideo, dummy,
                   {{"OMM_Type", "CLI"}, {"OMM_FileName", "A1_clip.mp4"}});
    QVERIFY(video);
    // The trigger may be made only after the video is stored: storing it sets the placeholder's
    // own video bit, an update of OBS_Control that the second row's trigger would refuse.
    // RAISE(ABORT) makes the statement that fires it fail.
    QCOMPARE(m_fixture.sql(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN "
                                          "SELECT RAISE(ABORT, 'refused'); END;")
                                   .arg(refused)),
             QString());
    const CDomainObjectPointer real = create(ObjectTypePipeObservation, inspection,
                                             {{"OBS_Distance", 1.0}, {"OBS_OpCode", "BAB"}});
    m_fixture.sql("DROP TRIGGER refuse;");
    // The observation itself is created; the hand-over waits for the next one.
    QVERIFY(real);
    QCOMPARE(column("SECOBSMM", "OMM_PK", video->id(),
                    "OMM_Observation_FK || '/' || "
                    "ifnull(OMM_Deleted, 'live')"),
             dummy->id() + "/live");
    QCOMPARE(column("SECOBS", "OBS_PK", dummy->id(), "ifnull(OBS_Deleted, 'live')"),
             QStringLiteral("live"));
    // Empty and not 4: the new observation was created without a control word, and since it did
    // not get the video, no bit was added.
    QCOMPARE(column("SECOBS", "OBS_PK", real->id(), "OBS_Control"), QString());
    QVERIFY(dummy->isValid());
    QVERIFY(QFile::exists(m_fixture.project.folder + "Video/Sec/A1_clip.mp4"));
}

void TestObjectCommands::pendingEditSurvivesASortOrderShift()
{
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i1");
    const CDomainObjectPointer o2 = m_fixture.object(ObjectTypePipeObservation, "o2");
    QCOMPARE(o2->readValue(QStringLiteral("OBS_SortOrder")).toInt(), 2);
    // Changes the value in memory only, so o2 holds an unsaved memo when the next request changes
    // its row.
    o2->updateValue(QStringLiteral("OBS_Memo"), QStringLiteral("still typing"));
    // The new observation at 5 lands before o2 and pushes it from sort order 2 to 3. The library
    // has to bring this number into the loaded o2 while leaving its pending memo and its modified
    // state alone; taking the whole row afresh would lose what the user is typing.
    QVERIFY(create(ObjectTypePipeObservation, inspection, {{"OBS_Distance", 5.0}}));
    QCOMPARE(o2->readValue(QStringLiteral("OBS_SortOrder")).toInt(), 3);
    QVERIFY(o2->isModified());
    QCOMPARE(o2->readValue(QStringLiteral("OBS_Memo")).toString(), QStringLiteral("still typing"));
}

void TestObjectCommands::parentsAndCreatableTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("parent");
    // The result code of the command itself, with 0 for a creation that goes through. The manager
    // does not pass these codes on, so the test runs the refused rows in both ways.
    QTest::addColumn<int>("result");
    QTest::newRow("job under the project") << int(ObjectTypeJob) << "project" << 0;
    QTest::newRow("location under the project") << int(ObjectTypeLocation) << "project" << 0;
    QTest::newRow("job without parent") << int(ObjectTypeJob) << "" << 7;
    QTest::newRow("pipe observation under a node inspection")
            << int(ObjectTypePipeObservation) << "ni1" << 7;
    QTest::newRow("node observation") << int(ObjectTypeNodeObservation) << "ni1" << 0;
    QTest::newRow("inspection under a node") << int(ObjectTypePipeInspection) << "n1" << 7;
    // A link below its own job is refused too, but with 1 where a wrong or absent parent gives 7.
    // The column tells the two refusals apart.
    QTest::newRow("job participant link") << int(ObjectTypeJobParticipantLink) << "j1" << 1;
    QTest::newRow("project") << int(ObjectTypeProject) << "project" << 7;
}

void TestObjectCommands::parentsAndCreatableTypes()
{
    QFETCH(int, type);
    QFETCH(QString, parent);
    QFETCH(int, result);
    // Stays null for the row with an empty parent name, which is the case of a job without a
    // parent.
    CDomainObjectPointer parentObject;
    if (parent == "project")
        parentObject = m_fixture.projectObject;
    else if (parent == "ni1")
        parentObject = m_fixture.object(ObjectTypeNodeInspection, parent);
    else if (parent == "n1")
        parentObject = m_fixture.object(ObjectTypeNode, parent);
    else if (parent == "j1")
        parentObject = m_fixture.object(ObjectTypeJob, parent);
    // One sum over the six tables in which the creatable types of this test are stored. A creation
    // has to raise it by exactly 1 and a refusal must leave it, so a row that went into the wrong
    // one of these tables beside the right one would show as well.
    const QString count = QStringLiteral(
            "SELECT (SELECT count(*) FROM SECOBS) + (SELECT count(*) FROM JOB) + (SELECT "
            "count(*) FROM LOCATION) + (SELECT count(*) FROM SECINSP) + (SELECT count(*) FROM "
            "JOBPX) + (SELECT count(*) FROM NODOBS);");
    const QString before = m_fixture.sql(count);
    // The project has no entry here, so its row goes out with an empty change set; it is refused
    // for its type, not for a value.
    const QHash<int, QHash<QString, QVariant>> rows{
            {ObjectTypeJob, {{"JOB_Type", "TVI"}}},
            {ObjectTypeLocation, {{"LOC_Type", "LOC"}}},
            {ObjectTypePipeObservation, {{"OBS_Distance", 1.0}}},
            {ObjectTypeNodeObservation, {{"OBS_Depth", 1.5}}},
            {ObjectTypePipeInspection, {{"INS_Type", "SEC"}}},
            {ObjectTypeJobParticipantLink, {{"JPX_Type", "CLI"}}}};
    CDomainObjectChangeSet values;
    values.writeValues(ObjectType(type), rows.value(type));
    if (result != 0) {
        // The command's own answer; nothing is written.
        QCOMPARE(m_fixture.run([&](CDomainOperation &operation) {
            new CObjectCreateCommand(operation, CommandExecutionMain, ObjectType(type),
                                     parentObject, values);
        }),
                 result);
        QCOMPARE(m_fixture.sql(count), before);
    }
    Error error = ErrorNone;
    QSignalSpy created(m_fixture.manager.data(), &CProjectDBAccessManager::objectCreated);
    // All rows pass through the manager, the refused ones for the second time. It folds 1 and 7
    // into the one error ErrorObjectCreationInternal and returns no object.
    m_fixture.manager->createObject(ObjectType(type), parentObject, values);
    QVERIFY(created.wait(10000));
    error = created.first().at(1).value<Error>();
    const CDomainObjectPointer object = created.first().at(2).value<CDomainObjectPointer>();
    QCOMPARE(bool(object), result == 0);
    QCOMPARE(error, result == 0 ? ErrorNone : ErrorObjectCreationInternal);
    QCOMPARE(m_fixture.sql(count).toInt(), before.toInt() + (result == 0 ? 1 : 0));
    // The parent's list for the new object's type has to hold the very object that the signal
    // carried, not another one for the same row.
    if (object)
        QVERIFY(parentObject
                        ->requestObjectList(CDomainObject::listTypeFromObjectType(ObjectType(type)))
                        ->contains(object));
}

void TestObjectCommands::createdDefaults()
{
    const CDomainObjectPointer meta = m_fixture.projectObject->metaDatabaseObject();
    QVERIFY(meta);
    const CDomainObjectPointer op = create(ObjectTypeOperator, meta, {});
    QVERIFY(op);
    // The IFNULL shows that the name of an operator created without values is an empty text and
    // not NULL, which would read as 'null' here. The query has no condition, so it has to run
    // before the second operator is created.
    QCOMPARE(runSqlite3(m_fixture.project.meta,
                        QStringLiteral("SELECT OP_Key || '|' || IFNULL(OP_Name1, 'null') || '|' || "
                                       "OP_Type FROM OPERATOR;")),
             QStringLiteral("New Operator||UKN"));
    // A given key names the operator too; equipment gets its own defaults.
    QVERIFY(create(ObjectTypeOperator, meta, {{"OP_Key", "Smith"}}));
    QCOMPARE(runSqlite3(m_fixture.project.meta,
                        QStringLiteral("SELECT OP_Name1 || '|' || OP_Type FROM OPERATOR WHERE "
                                       "OP_Key = 'Smith';")),
             QStringLiteral("Smith|UKN"));
    QVERIFY(create(ObjectTypeEquipment, meta, {}));
    QCOMPARE(runSqlite3(m_fixture.project.meta,
                        QStringLiteral("SELECT EQ_Key || '|' || EQ_Type FROM EQUIPMENT;")),
             QStringLiteral("New Equipment|UKN"));
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s2");
    // A caller's key and sort order stay; an inspection without key is named by its start.
    const CDomainObjectPointer given =
            create(ObjectTypePipeInspection, section,
                   {{"INS_PK", "mine"}, {"INS_SortOrder", 42}, {"INS_Type", "SEC"}});
    QVERIFY(given);
    QCOMPARE(given->id(), QStringLiteral("mine"));
    QCOMPARE(column("SECINSP", "INS_PK", "mine", "INS_SortOrder"), QStringLiteral("42"));
    // No INS_Key was given, so the inspection is named by a time. The exact moment is unknown, so
    // the test checks that the text can be read in this format.
    QVERIFY(QDateTime::fromString(column("SECINSP", "INS_PK", "mine", "INS_Key"),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    .isValid());
    // An empty key counts as given and stays empty, whereas the absent key above was filled in. An
    // empty sort order does not count as given: it becomes one above the highest, 42 + 1 = 43.
    const CDomainObjectPointer empty =
            create(ObjectTypePipeInspection, section,
                   {{"INS_Key", ""}, {"INS_SortOrder", ""}, {"INS_Type", "SEC"}});
    QVERIFY(empty);
    QCOMPARE(column("SECINSP", "INS_PK", empty->id(), "INS_Key"), QString());
    QCOMPARE(column("SECINSP", "INS_PK", empty->id(), "INS_SortOrder"), QStringLiteral("43"));
}

void TestObjectCommands::documentsRecordTheKindOfTheirParent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("parent");
    // The table the parent is stored in. Its directory key is what the document has to record, so
    // each kind of parent needs the right table here.
    QTest::addColumn<int>("parentTable");
    QTest::newRow("photo of the project")
            << int(ObjectTypeDocumentPhoto) << "project" << int(DBTableTypeProject);
    QTest::newRow("video of a pipe inspection")
            << int(ObjectTypeDocumentVideo) << "i1" << int(DBTableTypeSecInsp);
    QTest::newRow("video of a node inspection")
            << int(ObjectTypeDocumentVideo) << "ni1" << int(DBTableTypeNodInsp);
}

void TestObjectCommands::documentsRecordTheKindOfTheirParent()
{
    QFETCH(int, type);
    QFETCH(QString, parent);
    QFETCH(int, parentTable);
    const CDomainObjectPointer parentObject =
            parent == "project" ? CDomainObjectPointer(m_fixture.projectObject)
            : parent == "i1"    ? m_fixture.object(ObjectTypePipeInspection, parent)
                                : m_fixture.object(ObjectTypeNodeInspection, parent);
    QVERIFY(parentObject);
    // The expected key is taken from the library's own descriptors instead of being spelled out.
    // That is why it is checked first: an empty key, or the one of the document table itself,
    // would let a wrong record pass.
    const QString kind = CTableDescriptors::tableDirKeyFromTableType(DBTableType(parentTable));
    // Each kind of parent has a key of its own, none of them the document table's.
    QVERIFY(!kind.isEmpty());
    QVERIFY(kind != CTableDescriptors::tableDirKeyFromTableType(DBTableTypeDocu));
    const CDomainObjectPointer document =
            create(ObjectType(type), parentObject,
                   {{"DOC_Type", type == ObjectTypeDocumentPhoto ? "PIC" : "VID"},
                    {"DOC_FileName", "doc.file"}});
    QVERIFY(document);
    // A document names its parent by two columns, the key of the parent's table and the id within
    // it. Documents of all parents share the one DOCU table, so the id alone would not say where
    // to look.
    QCOMPARE(column("DOCU", "DOC_PK", document->id(), "DOC_TableDir_REF || '|' || DOC_Record_REF"),
             kind + '|' + parentObject->id());
}

void TestObjectCommands::listChangeIndexes_data()
{
    // Change type 1 is a creation and 3 a move. Position and anchor are indexes into the list as
    // loaded, the object goes behind its anchor, and index is the one reported to listeners, with
    // -1 when nothing may be reported.
    QTest::addColumn<int>("changeType");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("index");
    // The inspection holds a, b, c, d, e; -1 means no anchor.
    QTest::newRow("move 1 after 3")
            << 3 << 1 << 3 << 0 << QStringList{"a", "c", "d", "b", "e"} << 3;
    // Moving b from 1 behind d at 3 gives 3, because taking b out first moves d to 2. Moving e
    // from 4 behind b at 1 takes nothing away in front of the anchor, so it gives 2.
    QTest::newRow("move 4 after 1")
            << 3 << 4 << 1 << 0 << QStringList{"a", "b", "e", "c", "d"} << 2;
    QTest::newRow("move the first without anchor")
            << 3 << 0 << -1 << 0 << QStringList{"a", "b", "c", "d", "e"} << -1;
    // Without an anchor the object goes to the front. The row before this one moves the object
    // that is there already: nothing changes and nothing is reported.
    QTest::newRow("move the fifth without anchor")
            << 3 << 4 << -1 << 0 << QStringList{"e", "a", "b", "c", "d"} << 0;
    // In the two rows for a creation the object is already in the list, which was loaded with its
    // row. The order stays, and the index reported follows the anchor alone: behind c at 2 it is
    // 3, without an anchor 0.
    QTest::newRow("created after the third")
            << 1 << 4 << 2 << 0 << QStringList{"a", "b", "c", "d", "e"} << 3;
    QTest::newRow("created without anchor")
            << 1 << 4 << -1 << 0 << QStringList{"a", "b", "c", "d", "e"} << 0;
    // A change type outside the known ones makes the command fail with 1, leaves the order alone
    // and reports nothing.
    QTest::newRow("change type 0")
            << 0 << 1 << -1 << 1 << QStringList{"a", "b", "c", "d", "e"} << -1;
    QTest::newRow("change type 4")
            << 4 << 1 << -1 << 1 << QStringList{"a", "b", "c", "d", "e"} << -1;
}

void TestObjectCommands::listChangeIndexes()
{
    QFETCH(int, changeType);
    QFETCH(int, position);
    QFETCH(int, anchor);
    QFETCH(int, result);
    QFETCH(QStringList, order);
    QFETCH(int, index);
    // The five observations have sort orders equal to their distances, so the list starts as a to
    // e. The inspection k is new in s2 and holds nothing else, which keeps the fixture's own
    // observations out of the indexes.
    QVERIFY(reloadWith(
            QString(),
            QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_Distance, "
                           "OBS_SortOrder) VALUES ('a','k',1,1),('b','k',2,2),('c','k',3,3),"
                           "('d','k',4,4),('e','k',5,5);"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, "
                           "INS_SortOrder) VALUES ('k','s2','SEC',5);")));
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "k");
    // Loads the list, since the command changes a loaded one. The expected text further down finds
    // the moved object by its old position in this list, so the list handed out here has to keep
    // its order when the inspection's own list changes.
    const CDomainObjectListPointer before =
            inspection->requestObjectList(ObjectListTypePipeObservations);
    QCOMPARE(before->size(), 5);
    ListLog log;
    m_fixture.manager->notificationManager().registerSubscriber(log);
    // The command runs alone in its operation. No sort order is written by it; the change in the
    // list comes from the anchor it is given.
    const int outcome = m_fixture.run([&](CDomainOperation &operation) {
        auto *command = new CPostRunObjectListChangeProcessCommand(
                operation, CommandExecutionMain, before->at(position),
                anchor < 0 ? QString() : before->at(anchor)->id(), changeType);
        Q_UNUSED(command);
    });
    m_fixture.manager->notificationManager().unregisterSubscriber(log);
    QCOMPARE(outcome, result);
    QCOMPARE(listIds(inspection->requestObjectList(ObjectListTypePipeObservations)), order);
    // The command and the notification number the changes differently: a creation is 1 for the
    // command and 2 for listeners, a move 3 and 4. Moving b in the first row must therefore be
    // reported with change type 4 at index 3.
    const QString expected = index < 0 ? QString()
                                       : QStringLiteral("%1:%2:%3@%4")
                                                 .arg(before->at(position)->id())
                                                 .arg(int(ObjectListTypePipeObservations))
                                                 .arg(changeType == 1 ? 2 : 4)
                                                 .arg(index);
    QCOMPARE(log.entries, index < 0 ? QStringList() : QStringList{expected});
}

// Created objects go into the loaded lists without a reload: after a burst the lists are what a
// fresh load reads, and the insertions reported, replayed on the lists as they were, give them.
void TestObjectCommands::aBurstOfCreationsLeavesTheListsAsAFreshLoad()
{
    const QSharedPointer<CProjectObject> project = m_fixture.projectObject;
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i1");
    const CDomainObjectPointer node = m_fixture.object(ObjectTypeNode, "n1");
    QVERIFY(inspection && node);
    struct Watched
    {
        CDomainObjectPointer owner;
        ObjectListType listType;
        // Starts as the ids before the burst; the reported insertions are then applied to it one
        // after the other, as a view that shows the list would do.
        QStringList replayed;
    };
    QList<Watched> lists{{project, ObjectListTypeNodes, {}},
                         {project, ObjectListTypeSections, {}},
                         {inspection, ObjectListTypePipeObservations, {}},
                         {node, ObjectListTypeNodeInspections, {}}};
    // Asking for the lists loads them, and it has to happen before the first creation: a list
    // loaded later would be read from the rows and would say nothing about insertions into a
    // loaded one.
    for (Watched &watched : lists)
        watched.replayed = listIds(watched.owner->requestObjectList(watched.listType));
    ListLog log;
    m_fixture.manager->notificationManager().registerSubscriber(log);
    for (int i = 0; i < 12; ++i)
        QVERIFY(create(ObjectTypeNode, project, {{"OBJ_Type", "NOD"}}));
    // A sort order given twice: equal neighbours leave the place to the rows.
    QVERIFY(create(ObjectTypeNode, project, {{"OBJ_Type", "NOD"}, {"OBJ_SortOrder", 2}}));
    // Goes before the node that was given 2, so the sort orders in the request, not the order of
    // creation, have to decide the place in the list.
    QVERIFY(create(ObjectTypeNode, project, {{"OBJ_Type", "NOD"}, {"OBJ_SortOrder", 1}}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(create(ObjectTypeSection, project, {{"OBJ_Type", "SEC"}}));
    // Observations before, between and after the others, and at an equal distance.
    for (const double distance : {5.0, 0.0, 20.0, 10.0, 5.0, 2.5})
        QVERIFY(create(ObjectTypePipeObservation, inspection,
                       {{"OBS_OpCode", "BAB"}, {"OBS_Distance", distance}}));
    for (int i = 0; i < 2; ++i)
        QVERIFY(create(ObjectTypeNodeInspection, node, {{"INS_Type", "NOD"}}));
    m_fixture.manager->notificationManager().unregisterSubscriber(log);
    QVERIFY(!log.entries.isEmpty());
    for (const QString &entry : qAsConst(log.entries)) {
        // "id:list type:change type@index"
        const QStringList parts = entry.split(QRegularExpression(QStringLiteral("[:@]")));
        QCOMPARE(parts.size(), 4);
        // Creations may report nothing but insertions. A move or a removal in between would mean
        // that an object was first put in the wrong place; resets are already left out by the log.
        QCOMPARE(parts.at(2).toInt(),
                 int(CObjectListChangedNotification::ChangeTypeObjectInserted));
        for (Watched &watched : lists) {
            // Entries are matched by list type alone, which works because the four watched lists
            // are of four different types. An index holds for the list as it was at that moment,
            // so the entries have to be replayed in the order they came.
            if (int(watched.listType) == parts.at(1).toInt())
                watched.replayed.insert(parts.at(3).toInt(), parts.at(0));
        }
    }
    QList<QStringList> live;
    for (const Watched &watched : qAsConst(lists)) {
        live.append(listIds(watched.owner->requestObjectList(watched.listType)));
        // Not for the nodes given sort orders 1 and 2 again, and not for the sections, whose
        // sibling by sort order is the lateral, which their list does not hold: both are
        // reported at index 0.
        if (watched.owner != project)
            QCOMPARE(watched.replayed, live.last());
    }
    // Two nodes were there before, and 12 and then 2 were created; the inspection had o1 and o2
    // and got six more. Counting guards against the comparison below holding for two lists that
    // both lack something.
    QCOMPARE(live.at(0).size(), 2 + 14);
    QCOMPARE(live.at(2).size(), 2 + 6);
    m_fixture.unload();
    QVERIFY(m_fixture.load());
    // In the same order as the watched lists. The owners are looked up again because those kept in
    // the lists belong to the project that has been unloaded.
    const QList<CDomainObjectPointer> owners{m_fixture.projectObject, m_fixture.projectObject,
                                             m_fixture.object(ObjectTypePipeInspection, "i1"),
                                             m_fixture.object(ObjectTypeNode, "n1")};
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(listIds(owners.at(i)->requestObjectList(lists.at(i).listType)), live.at(i));
}

void TestObjectCommands::movingAnObservationMovesItInTheLoadedList()
{
    const auto inspection = CastObject<CPipeInspectionObject>(
            m_fixture.object(ObjectTypePipeInspection, "i1"), ObjectTypePipeInspection);
    // Behind o2, so that o1 has one observation to pass and one that must stay behind it and be
    // shifted.
    const CDomainObjectPointer o3 =
            create(ObjectTypePipeObservation, inspection, {{"OBS_Distance", 12.0}});
    QVERIFY(o3);
    const CDomainObjectPointer o1 = m_fixture.object(ObjectTypePipeObservation, "o1");
    QCOMPARE(listIds(inspection->requestObjectList(ObjectListTypePipeObservations)),
             (QStringList{"o1", "o2", o3->id()}));
    ListLog log;
    m_fixture.manager->notificationManager().registerSubscriber(log);
    // Past the next observation: one above it, the later one shifted, its old value left free.
    QCOMPARE(write(o1, {{"OBS_Distance", 11.0}}), ErrorNone);
    m_fixture.manager->notificationManager().unregisterSubscriber(log);
    QCOMPARE(listIds(inspection->requestObjectList(ObjectListTypePipeObservations)),
             (QStringList{"o2", "o1", o3->id()}));
    // One report in all: o1 moved, change type 4, to index 1. The shift of the last observation's
    // sort order changes no place in the list and must not be reported.
    QCOMPARE(log.entries,
             QStringList{QStringLiteral("o1:%1:4@1").arg(int(ObjectListTypePipeObservations))});
    // o1 takes one above o2's 2, so the new observation goes from 3 to 4 and nobody takes the
    // number o1 had. Its generated id is replaced by a fixed text to make the result comparable.
    QCOMPARE(m_fixture
                     .sql(QStringLiteral("SELECT group_concat(OBS_PK || ':' || OBS_SortOrder, ' ') "
                                         "FROM (SELECT * FROM SECOBS WHERE OBS_Inspection_FK = "
                                         "'i1' ORDER BY OBS_SortOrder);"))
                     .replace(o3->id(), "new"),
             QStringLiteral("o2:2 o1:3 new:4"));
    QCOMPARE(o1->readValue(QStringLiteral("OBS_SortOrder")).toInt(), 3);
    // Further along without passing anybody: one above itself, no list move.
    log.entries.clear();
    m_fixture.manager->notificationManager().registerSubscriber(log);
    QCOMPARE(write(o1, {{"OBS_Distance", 11.5}}), ErrorNone);
    m_fixture.manager->notificationManager().unregisterSubscriber(log);
    QCOMPARE(log.entries, QStringList());
    // A change set without a distance writes without touching sort orders.
    QCOMPARE(write(o1, {{"OBS_Memo", "m"}}), ErrorNone);
    // Sort order and memo in one text: 4 is the number from the move to 11.5, one above 3, and the
    // memo write left it alone.
    QCOMPARE(column("SECOBS", "OBS_PK", "o1", "OBS_SortOrder || OBS_Memo"), QStringLiteral("4m"));
    // Three writes, three rows: the two distances and the memo. The observation whose sort order
    // was shifted on the way gets no history row of its own.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT count(*) FROM SECHIST WHERE H_ShortText = "
                                          "'Observation modified';")),
             QStringLiteral("3"));
}

void TestObjectCommands::distancesFollowTheStepOfTheCatalog()
{
    OneCatalog catalogs;
    Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&catalogs);
    // A failed QCOMPARE returns from the test at once. The guard makes sure that the pointer to
    // the local provider is taken back on that way out too, before the provider goes out of scope.
    const auto done = qScopeGuard(
            [] { Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr); });
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s2");
    const CDomainObjectPointer stepped =
            create(ObjectTypePipeInspection, section,
                   {{"INS_Type", "SEC"}, {"INS_Catalog_REF", "cat-p6"}});
    // The provider has no file for this catalog id, so there is no step to round to. This
    // inspection is the control that shows the rounding comes from the catalog.
    const CDomainObjectPointer plain = create(ObjectTypePipeInspection, section,
                                              {{"INS_Type", "SEC"}, {"INS_Catalog_REF", "cat-x"}});
    QVERIFY(stepped && plain);
    const CDomainObjectPointer rounded =
            create(ObjectTypePipeObservation, stepped, {{"OBS_Distance", 12.34}});
    const CDomainObjectPointer kept =
            create(ObjectTypePipeObservation, plain, {{"OBS_Distance", 12.34}});
    QVERIFY(rounded && kept);
    // The distance is rounded to tenths before anything is worked out from it: 12.34 becomes 12.3,
    // the inspection is 12.3 long, and its only observation has 0 to go. A length taken from the
    // unrounded value would leave a small rest.
    QCOMPARE(column("SECOBS", "OBS_PK", rounded->id(), "OBS_Distance || '|' || OBS_DistanceToGo"),
             QStringLiteral("12.3|0"));
    QCOMPARE(column("SECINSP", "INS_PK", stepped->id(), "INS_InspectedLength"),
             QStringLiteral("12.3"));
    QCOMPARE(column("SECOBS", "OBS_PK", kept->id(), "OBS_Distance"), QStringLiteral("12.34"));
    // A written distance is rounded the same way.
    QCOMPARE(write(rounded, {{"OBS_Distance", 5.67}}), ErrorNone);
    // 5.67 goes up to 5.7, so the value is rounded to the nearest step and not cut off, which
    // 12.34 alone could not show.
    QCOMPARE(column("SECOBS", "OBS_PK", rounded->id(), "OBS_Distance"), QStringLiteral("5.7"));
    QCOMPARE(write(kept, {{"OBS_Distance", 5.67}}), ErrorNone);
    QCOMPARE(column("SECOBS", "OBS_PK", kept->id(), "OBS_Distance"), QStringLiteral("5.67"));
}

void TestObjectCommands::movingANodeObservationByItsDepth()
{
    const auto inspection = m_fixture.object(ObjectTypeNodeInspection, "ni1");
    // Deeper than no1, so that no1 has something to pass when its depth is written below.
    const CDomainObjectPointer deeper =
            create(ObjectTypeNodeObservation, inspection, {{"OBS_Depth", 3.0}});
    QVERIFY(deeper);
    const CDomainObjectPointer no1 = m_fixture.object(ObjectTypeNodeObservation, "no1");
    // Below the deeper one: one above it, the length grows to the new depth and every
    // remaining depth follows.
    QCOMPARE(write(no1, {{"OBS_Depth", 4.0}}), ErrorNone);
    // With the new length 4 the depths to go are 4 - 3 = 1 and 4 - 4 = 0. no1 takes 3, one above
    // the deeper one's 2, and the number it had stays unused.
    QCOMPARE(m_fixture
                     .sql(QStringLiteral(
                             "SELECT group_concat(OBS_PK || ':' || OBS_SortOrder || ':' || "
                             "OBS_DepthToGo, ' ') FROM (SELECT * FROM NODOBS WHERE "
                             "OBS_Inspection_FK = 'ni1' ORDER BY OBS_SortOrder);"))
                     .replace(deeper->id(), "new"),
             QStringLiteral("new:2:1 no1:3:0"));
    QCOMPARE(column("NODINSP", "INS_PK", "ni1", "INS_InspectedLength"), QStringLiteral("4"));
    QCOMPARE(listIds(inspection->requestObjectList(ObjectListTypeNodeObservations)),
             (QStringList{deeper->id(), "no1"}));
}

void TestObjectCommands::aNodePartMovesToTheSortOrderItIsGiven_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("listType");
    QTest::newRow("part") << int(ObjectTypeNodePart) << "NOP_SortOrder"
                          << int(ObjectListTypeNodeParts);
    QTest::newRow("entry") << int(ObjectTypeNodeEntry) << "NOE_SortOrder"
                           << int(ObjectListTypeNodeEntries);
}

void TestObjectCommands::aNodePartMovesToTheSortOrderItIsGiven()
{
    QFETCH(int, type);
    QFETCH(QString, column);
    QFETCH(int, listType);
    const CDomainObjectPointer node = m_fixture.object(ObjectTypeNode, "n1");
    // The first four characters, "NOP_" or "NOE_", are the prefix of all columns of the type, so
    // the same test can build the names of the key and type columns for both tables.
    const QString prefix = column.left(4);
    const CDomainObjectPointer first =
            create(ObjectType(type), node, {{prefix + "Key", "first"}, {prefix + "Type", "A"}});
    const CDomainObjectPointer second =
            create(ObjectType(type), node, {{prefix + "Key", "second"}, {prefix + "Type", "A"}});
    QVERIFY(first && second);
    // Asks for the list anew on each call, because the order after each write is what is tested.
    const auto list = [&] {
        return listIds(node->requestObjectList(ObjectListType(listType)));
    };
    QCOMPARE(list(), (QStringList{first->id(), second->id()}));
    // The caller sets the sort orders of the others itself; only the written one moves.
    QCOMPARE(write(first, {{column, 3}}), ErrorNone);
    QCOMPARE(list(), (QStringList{second->id(), first->id()}));
    // 3 lay above the sort order of the second object and moved the first behind it; 0 lies below
    // and brings it back to the front.
    QCOMPARE(write(first, {{column, 0}}), ErrorNone);
    QCOMPARE(list(), (QStringList{first->id(), second->id()}));
}

void TestObjectCommands::aGoneObjectIsNotWritten()
{
    const CDomainObjectPointer o2 = m_fixture.object(ObjectTypePipeObservation, "o2");
    QCOMPARE(remove(o2), ErrorNone);
    QVERIFY(!o2->isValid());
    // The ifnull makes a NULL memo readable as 'none', so that an empty text written by mistake
    // would differ from it.
    const QString before = column("SECOBS", "OBS_PK", "o2", "ifnull(OBS_Memo, 'none')");
    CDomainObjectChangeSet memo;
    memo.writeValue(ObjectTypePipeObservation, QStringLiteral("OBS_Memo"), QStringLiteral("late"));
    // Run directly, the command answers with its own code for an object that is no longer valid.
    // Through the manager, below, the same refusal arrives as the general writing error.
    QCOMPARE(m_fixture.run([&](CDomainOperation &operation) {
        new CObjectChangeSetWriteCommand(operation, CommandExecutionMain, o2, memo);
    }),
             int(OperationResultInvalidData));
    QCOMPARE(write(o2, {{"OBS_Memo", "late"}}), ErrorObjectChangeSetWritingInternal);
    QCOMPARE(column("SECOBS", "OBS_PK", "o2", "ifnull(OBS_Memo, 'none')"), before);
}

void TestObjectCommands::updateObjectWritesPendingChanges()
{
    const CDomainObjectPointer o2 = m_fixture.object(ObjectTypePipeObservation, "o2");
    // There is nothing pending, so no operation is queued and the id is 0. A caller who waited for
    // the written signal after a 0 would wait in vain.
    QCOMPARE(m_fixture.manager->updateObject(o2, 7), OperationId(0));
    o2->updateValue(QStringLiteral("OBS_Memo"), QStringLiteral("seen"));
    QSignalSpy written(m_fixture.manager.data(), &CProjectDBAccessManager::objectChangeSetWritten);
    // With a pending value an operation is started, and its id is above 0. The answer comes
    // through the same signal as for a change set written directly.
    QVERIFY(m_fixture.manager->updateObject(o2, 7) > 0);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
    QCOMPARE(column("SECOBS", "OBS_PK", "o2", "OBS_Memo"), QStringLiteral("seen"));
    // The successful write takes the pending state away, so a second update of the same object
    // would have nothing to do.
    QVERIFY(!o2->isModified());
}

// An object known only by its preloaded columns is not taken as read by saving one of them: its
// other columns still come from the row.
void TestObjectCommands::aSavedObjectStillReadsTheColumnsItNeverRead()
{
    const CDomainObjectPointer o2 = m_fixture.object(ObjectTypePipeObservation, "o2");
    QVERIFY(o2);
    // Makes sure that the object is known by its preloaded columns alone. The checks below read
    // columns it has not seen yet, which would prove nothing for an object that is fully loaded.
    QVERIFY(!o2->isLoaded());
    o2->updateValue(QStringLiteral("OBS_OpCode"), QStringLiteral("BAC"));
    QSignalSpy written(m_fixture.manager.data(), &CProjectDBAccessManager::objectChangeSetWritten);
    QVERIFY(m_fixture.manager->updateObject(o2, 7) > 0);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
    QCOMPARE(column("SECOBS", "OBS_PK", "o2", "OBS_OpCode"), QStringLiteral("BAC"));
    QVERIFY(!o2->isModified());
    QCOMPARE(o2->readValue(QStringLiteral("OBS_OpCode")).toString(), QStringLiteral("BAC"));
    // This column was neither preloaded nor saved, so reading it has to go to the row. If saving
    // the code had marked the object as loaded, the value would come back empty.
    QCOMPARE(o2->readValue(QStringLiteral("OBS_TimeCtr")).toString(), QStringLiteral("00:00:05"));
    QCOMPARE(o2->values().value(QStringLiteral("OBS_DistanceToGo")).toInt(), 0);
    // Needed beside the comparison with 0, because toInt() gives 0 for a missing value too. A
    // valid variant shows that the column was really read.
    QVERIFY(o2->values().value(QStringLiteral("OBS_DistanceToGo")).isValid());
    QVERIFY(o2->isLoaded());
}

void TestObjectCommands::deletingASectionMarksEveryCascadeRow_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::newRow("fully loaded") << true;
    QTest::newRow("not loaded") << false;
}

void TestObjectCommands::deletingASectionMarksEveryCascadeRow()
{
    QFETCH(bool, loaded);
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    CDomainObjectList everything;
    // Asking for the lists is what loads the objects below the section. In the other row the
    // cascade has to find the same rows in the database without any of these objects in memory.
    if (loaded) {
        for (const CDomainObjectPointer &inspection :
             *section->requestObjectList(ObjectListTypePipeInspections)) {
            everything.append(inspection);
            for (const CDomainObjectPointer &observation :
                 *inspection->requestObjectList(ObjectListTypePipeObservations)) {
                everything.append(observation);
                everything += *observation->requestObjectList(ObjectListTypePipeObservationPhotos);
            }
            everything += *inspection->requestObjectList(ObjectListTypeInclinationMeasurements);
        }
        // Two inspections, two observations, the photos p1 and p2 and the measurement me1. The
        // count ensures that the checks of the loaded objects further down do not run over an
        // empty list.
        QCOMPARE(everything.size(), 7);
    }
    const CDomainObjectPointer lateralUser = m_fixture.object(ObjectTypePipeObservation, "x1");
    // Reading the reference brings it into memory, which the check after the deletion depends on:
    // the loaded value has to be cleared while the row keeps it.
    QVERIFY(lateralUser->readValue(QStringLiteral("OBS_LateralSection_REF")).toString() == "s1");
    QCOMPARE(remove(section), ErrorNone);

    // Adds up the live rows of six tables, each limited to what lies below s1. Counts are never
    // negative, so the sum is 0 only if no table has a live row left.
    const QString live = QStringLiteral(
            "SELECT (SELECT count(*) FROM SECTION WHERE OBJ_PK = 's1' AND OBJ_Deleted IS NULL) + "
            "(SELECT count(*) FROM SECINSP WHERE INS_Section_FK = 's1' AND INS_Deleted IS NULL) "
            "+ (SELECT count(*) FROM SECOBS WHERE OBS_Inspection_FK IN ('i1','i2') AND "
            "OBS_Deleted IS NULL) + (SELECT count(*) FROM SECOBSMM WHERE OMM_Observation_FK IN "
            "('o1','o2') AND OMM_Deleted IS NULL) + (SELECT count(*) FROM SECMES WHERE MES_PK = "
            "'me1' AND MES_Deleted IS NULL) + (SELECT count(*) FROM SECMP WHERE MP_PK = 'mp1' "
            "AND MP_Deleted IS NULL);");
    QCOMPARE(m_fixture.sql(live), QStringLiteral("0"));
    // The observation that names the section as lateral keeps its row; in memory the reference
    // is cleared when it was loaded.
    QCOMPARE(column("SECOBS", "OBS_PK", "x1", "OBS_LateralSection_REF || IFNULL(OBS_Deleted, '-')"),
             QStringLiteral("s1-"));
    QVERIFY(lateralUser->isValid());
    QCOMPARE(lateralUser->readValue(QStringLiteral("OBS_LateralSection_REF")).toString(),
             QString());
    const QString folder = m_fixture.project.folder;
    QVERIFY(!QFile::exists(folder + "Picture/Sec/A1_001.jpg"));
    QVERIFY(!QFile::exists(folder + "Video/Sec/A1_clip.mp4"));
    QVERIFY(!QFile::exists(folder + "Video/Sec/A1_clip.txt"));
    // Still named by o3's photo: kept. Other sections' files are untouched.
    QVERIFY(QFile::exists(folder + "Picture/Sec/A1_002.jpg"));
    QVERIFY(QFile::exists(folder + "Video/Sec/S2_clip.mp4"));
    QVERIFY(!section->isValid());
    // The pointers taken before the deletion still exist, but none of the objects may call itself
    // valid any more.
    for (const CDomainObjectPointer &object : qAsConst(everything))
        QVERIFY2(!object->isValid(), qPrintable(object->id()));
    QVERIFY(!listIds(m_fixture.projectObject->requestObjectList(ObjectListTypeSections))
                     .contains("s1"));
    // Deleted loaded objects get their history rows, all under the section.
    QCOMPARE(m_fixture.sql(
                     QStringLiteral("SELECT count(*) FROM SECHIST WHERE H_Section_FK = 's1';")),
             loaded ? QStringLiteral("7") : QStringLiteral("3"));
    // The section's own deletion is logged with the project, one level above it, as its creation
    // would be.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT H_ShortText FROM PROJHIST;")),
             QStringLiteral("Section deleted"));
    // One deletion, one moment: every row of it carries the same entering date.
    QCOMPARE(m_fixture.sql(QStringLiteral(
                     "SELECT count(DISTINCT H_EnteringDate) FROM (SELECT H_EnteringDate FROM "
                     "SECHIST UNION ALL SELECT H_EnteringDate FROM PROJHIST);")),
             QStringLiteral("1"));
}

void TestObjectCommands::aDeletionTellsOfEveryObjectItTakes()
{
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    // Loads the project's list of sections, because leaving a list is reported for loaded lists.
    // The loops below do the same for inspections and observations.
    QVERIFY(listIds(m_fixture.projectObject->requestObjectList(ObjectListTypeSections))
                    .contains("s1"));
    QStringList taken{"s1"};
    for (const CDomainObjectPointer &inspection :
         *section->requestObjectList(ObjectListTypePipeInspections)) {
        taken.append(inspection->id());
        for (const CDomainObjectPointer &observation :
             *inspection->requestObjectList(ObjectListTypePipeObservations))
            taken.append(observation->id());
    }
    // The section, its two inspections and the two observations of i1; i2 has none.
    QCOMPARE(taken.size(), 5);
    // x1 names s1 as its lateral; s1 was found through a reference by nothing loaded here.
    const CDomainObjectPointer lateralUser = m_fixture.object(ObjectTypePipeObservation, "x1");
    QCOMPARE(lateralUser->readValue(QStringLiteral("OBS_LateralSection_REF")).toString(),
             QStringLiteral("s1"));
    // Registered after the lists and x1 are loaded, so that their loading leaves nothing in the
    // log.
    DeletionLog log;
    m_fixture.manager->notificationManager().registerSubscriber(log);
    QCOMPARE(remove(section), ErrorNone);
    m_fixture.manager->notificationManager().unregisterSubscriber(log);

    // One deletion notice per object taken (its loaded media among them), and each leaves the
    // loaded list it was in; the observation that only names the section is not taken.
    for (const QString &id : qAsConst(taken))
        QCOMPARE(log.deleted.count(id), 1);
    // The test never asked for the photo itself, yet its deletion has to be told too.
    QCOMPARE(log.deleted.count(QStringLiteral("p1")), 1);
    // removeDuplicates() returns how many repeats it dropped. With 0, no object was reported
    // twice, also none that is missing from the list of those expected.
    QCOMPARE(log.deleted.removeDuplicates(), 0);
    QVERIFY(!log.deleted.contains(QStringLiteral("x1")));
    for (const QString &id : qAsConst(taken))
        QVERIFY2(log.removed.contains(id), qPrintable(id));
    // The section stood in one loaded list and must be reported as removed once. For the others
    // the loop above asks just for at least one removal.
    QCOMPARE(log.removed.count(QStringLiteral("s1")), 1);
    // The cleared lateral reference is told once, as a change from no request.
    QCOMPARE(log.values.filter(QStringLiteral("x1:")),
             QStringList{QStringLiteral("x1:OBS_LateralSection_REF:-1")});
}

void TestObjectCommands::unreadableDependingRowsFailTheDeletion()
{
    // The inclination rows below s1's inspections cannot be searched: their referencing column
    // is gone. The deletion fails whole instead of leaving them live under a deleted section.
    QVERIFY(reloadWith(
            QString(),
            QStringLiteral("ALTER TABLE SECMES RENAME COLUMN MES_Inspection_FK TO MES_Gone;")));
    // The reload came first, so this is the section of the project with the renamed column.
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    QVERIFY(section);
    QVERIFY(remove(section) != ErrorNone);
    // One live section, two live inspections and one live measurement: the counts from before the
    // deletion. The rows that could have been marked before the failing search are live again or
    // were never touched.
    QCOMPARE(m_fixture.sql(QStringLiteral(
                     "SELECT (SELECT count(*) FROM SECTION WHERE OBJ_PK = 's1' AND OBJ_Deleted "
                     "IS NULL) || ' ' || (SELECT count(*) FROM SECINSP WHERE INS_Section_FK = "
                     "'s1' AND INS_Deleted IS NULL) || ' ' || (SELECT count(*) FROM SECMES WHERE "
                     "MES_PK = 'me1' AND MES_Deleted IS NULL);")),
             QStringLiteral("1 2 1"));
    QVERIFY(section->isValid());
    // Files cannot be rolled back like rows, so none may be removed before the deletion has gone
    // through.
    QVERIFY(QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_001.jpg"));
    QVERIFY(QFile::exists(m_fixture.project.folder + "Video/Sec/A1_clip.mp4"));
}

void TestObjectCommands::deletingAnObservationHandsItsVideosOn()
{
    // o1 holds video v1; o2 follows with a time counter but has a photo: nothing moves.
    const CDomainObjectPointer o1 = m_fixture.object(ObjectTypePipeObservation, "o1");
    // o9 is put between the two: o1 goes to 0 and o9 takes 1, directly behind it. It has a time
    // counter and no photo or video, and it is the one that takes over. v2 is a second video, so
    // that more than one has to move.
    QVERIFY(reloadWith(
            QString(),
            QStringLiteral(
                    "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_Distance, "
                    "OBS_TimeCtr, OBS_SortOrder) VALUES ('o9','i1',5,'00:00:03',1);"
                    "UPDATE SECOBS SET OBS_SortOrder = 0 WHERE OBS_PK = 'o1';"
                    "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, "
                    "OMM_FileName, OMM_SortOrder) VALUES ('v2','o1','CLI','A1_clip2.mp4',3);")));
    const CDomainObjectPointer observation = m_fixture.object(ObjectTypePipeObservation, "o1");
    QCOMPARE(remove(observation), ErrorNone);
    // Both videos name o9 and neither is marked as deleted, which the '-' stands for.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT group_concat(OMM_PK || ':' || OMM_Observation_FK "
                                          "|| ':' || IFNULL(OMM_Deleted, '-'), ' ') FROM (SELECT * "
                                          "FROM SECOBSMM WHERE OMM_Type = 'CLI' AND OMM_PK IN "
                                          "('v1','v2') ORDER BY OMM_PK);")),
             QStringLiteral("v1:o9:- v2:o9:-"));
    QVERIFY(QFile::exists(m_fixture.project.folder + "Video/Sec/A1_clip.mp4"));
    // The photo is not handed on. It goes with its observation, and so does its file, since no
    // other row names it.
    QVERIFY(!QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_001.jpg"));
    // The new owner had no control word; the videos give it the bit 4, once for both of them.
    QCOMPARE(column("SECOBS", "OBS_PK", "o9", "OBS_Control"), QStringLiteral("4"));
    Q_UNUSED(o1);
}

// The video handed on kept its first owner as its parent: the new owner's loaded list never got
// it, and a later deletion of the video cleared the deleted observation's video bit instead of
// the new owner's.
void TestObjectCommands::movedVideosFollowTheirNewOwnerInMemory()
{
    QVERIFY(reloadWith(
            QString(),
            QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_Distance, "
                           "OBS_TimeCtr, OBS_SortOrder) VALUES ('o9','i1',5,'00:00:03',1);"
                           "UPDATE SECOBS SET OBS_SortOrder = 0 WHERE OBS_PK = 'o1';")));
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i1");
    const CDomainObjectPointer observation = m_fixture.object(ObjectTypePipeObservation, "o1");
    const CDomainObjectPointer next = m_fixture.object(ObjectTypePipeObservation, "o9");
    // Asks for the list while it is still empty, so that it is loaded when the video arrives. Read
    // for the first time after the hand-over it would come from the rows and show the video in any
    // case.
    QVERIFY(listIds(next->requestObjectList(ObjectListTypePipeObservationVideos)).isEmpty());
    // The inspection's own list of videos is loaded as well. The video changes its observation but
    // not its inspection, so it has to stay here and appear once.
    QCOMPARE(listIds(inspection->requestObjectList(ObjectListTypePipeObservationVideos)),
             QStringList{"v1"});
    const CDomainObjectPointer video = m_fixture.object(ObjectTypePipeObservationVideo, "v1");
    QCOMPARE(remove(observation), ErrorNone);
    QCOMPARE(column("SECOBSMM", "OMM_PK", "v1", "OMM_Observation_FK"), QStringLiteral("o9"));
    QVERIFY(video->isValid());
    // The link in memory decides whose video bit is cleared when the video is deleted further
    // down, so the row alone is not enough.
    QCOMPARE(video->parentObject(), next);
    QCOMPARE(listIds(next->requestObjectList(ObjectListTypePipeObservationVideos)),
             QStringList{"v1"});
    QCOMPARE(listIds(inspection->requestObjectList(ObjectListTypePipeObservationVideos)),
             QStringList{"v1"});
    QCOMPARE(column("SECOBS", "OBS_PK", "o9", "OBS_Control"), QStringLiteral("4"));

    // Deleting the video now clears the new owner's bit and time counter, and leaves its list.
    QCOMPARE(remove(video), ErrorNone);
    QCOMPARE(column("SECOBS", "OBS_PK", "o9", "OBS_Control || '|' || IFNULL(OBS_TimeCtr, '-')"),
             QStringLiteral("0|-"));
    QVERIFY(listIds(next->requestObjectList(ObjectListTypePipeObservationVideos)).isEmpty());
    QVERIFY(listIds(inspection->requestObjectList(ObjectListTypePipeObservationVideos)).isEmpty());
}

void TestObjectCommands::deletingAPhotoClearsItsSlot()
{
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    const CDomainObjectPointer observation = m_fixture.object(ObjectTypePipeObservation, "o1");
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i1");
    // The photo is listed at three levels, under its observation, the inspection and the section.
    // All three lists are loaded here, so that each has to lose it.
    observation->requestObjectList(ObjectListTypePipeObservationPhotos);
    inspection->requestObjectList(ObjectListTypePipeObservationPhotos);
    section->requestObjectList(ObjectListTypePipeObservationPhotos);
    bool ok = false;
    // 5 is the photo's slot bit 1 and the video bit 4. Deleting p1 has to take away the 1 and
    // leave the 4; with the word at its stored 0 no change could be seen.
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECOBS SET OBS_Control = 5 WHERE OBS_PK = 'o1';"), &ok);
    const CDomainObjectPointer photo = m_fixture.object(ObjectTypePipeObservationPhoto, "p1");
    ListLog log;
    m_fixture.manager->notificationManager().registerSubscriber(log);
    QCOMPARE(remove(photo), ErrorNone);
    m_fixture.manager->notificationManager().unregisterSubscriber(log);
    QCOMPARE(column("SECOBS", "OBS_PK", "o1", "OBS_Control"), QStringLiteral("4"));
    // One removal for each of the three lists loaded above, and nothing else.
    QCOMPARE(log.entries.size(), 3);
    QVERIFY(!listIds(section->requestObjectList(ObjectListTypePipeObservationPhotos))
                     .contains("p1"));
    QVERIFY(!QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_001.jpg"));
}

// The observation goes first: its photo and video find it among the objects deleted in the same
// operation and leave the lists above it.
void TestObjectCommands::mediaOfADeletedObservationLeaveEveryLoadedList()
{
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i1");
    const CDomainObjectPointer observation = m_fixture.object(ObjectTypePipeObservation, "o1");
    // Three owners with a photo list and a video list each. The counts at the end rest on all six
    // being loaded before the deletion.
    for (const CDomainObjectPointer &owner : {observation, inspection, section}) {
        owner->requestObjectList(ObjectListTypePipeObservationPhotos);
        owner->requestObjectList(ObjectListTypePipeObservationVideos);
    }
    QCOMPARE(listIds(section->requestObjectList(ObjectListTypePipeObservationPhotos)),
             (QStringList{"p1", "p2"}));
    ListLog log;
    m_fixture.manager->notificationManager().registerSubscriber(log);
    // o2 follows with a time counter but has a photo: the video goes with o1.
    QCOMPARE(remove(observation), ErrorNone);
    m_fixture.manager->notificationManager().unregisterSubscriber(log);
    for (const CDomainObjectPointer &owner : {inspection, section}) {
        QCOMPARE(listIds(owner->requestObjectList(ObjectListTypePipeObservationPhotos)),
                 QStringList{"p2"});
        QVERIFY(listIds(owner->requestObjectList(ObjectListTypePipeObservationVideos)).isEmpty());
    }
    // Counts how often one object was reported as removed, change type 3, from lists of one type,
    // whatever the index. Three loaded owners have to give three removals for the photo and three
    // for the video.
    const auto removals = [&log](const char *id, ObjectListType listType) {
        return log.entries
                .filter(QStringLiteral("%1:%2:3@").arg(QLatin1String(id)).arg(int(listType)))
                .size();
    };
    QCOMPARE(removals("p1", ObjectListTypePipeObservationPhotos), 3);
    QCOMPARE(removals("v1", ObjectListTypePipeObservationVideos), 3);
}

void TestObjectCommands::renamingASectionRenamesItsMediaAfterTheCommit()
{
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    const QString folder = m_fixture.project.folder;
    // A write that fails after its own command: nothing is renamed.
    CDomainObjectChangeSet failing;
    failing.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), QStringLiteral("B2"));
    failing.writeValue(ObjectTypeSection, QStringLiteral("OBJ_FromNode_REF"),
                       QStringLiteral("gone"));
    // The last argument says that the node exists and is to be changed. There is none with the id
    // "gone", so this part fails after the section's own row has been written, and the new key has
    // to be taken back with it.
    CDomainObjectChangeSetPrivate::fromChangeSet(failing)->writeExternalObjectValue(
            DBTableTypeNode, QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("OBJ_Key"),
            QStringLiteral("X"), false);
    // The change set carries a value for a referenced object, which write() has no way to build,
    // so the request is sent by hand.
    QSignalSpy written(m_fixture.manager.data(), &CProjectDBAccessManager::objectChangeSetWritten);
    m_fixture.manager->writeChangeSetToObject(section, failing);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorObjectChangeSetWritingInternal);
    QVERIFY(QFile::exists(folder + "Picture/Sec/A1_001.jpg"));
    QCOMPARE(column("SECTION", "OBJ_PK", "s1", "OBJ_Key"), QStringLiteral("A1"));

    QCOMPARE(write(section, {{"OBJ_Key", "B2"}}), ErrorNone);
    QCOMPARE(column("SECTION", "OBJ_PK", "s1", "OBJ_Key"), QStringLiteral("B2"));
    // The part of the file name that is the section's key is replaced and the rest stays:
    // A1_001.jpg becomes B2_001.jpg.
    QVERIFY(QFile::exists(folder + "Picture/Sec/B2_001.jpg"));
    QVERIFY(QFile::exists(folder + "Video/Sec/B2_clip.mp4"));
    // The clip information goes with its video.
    QVERIFY(QFile::exists(folder + "Video/Sec/B2_clip.txt"));
    QVERIFY(!QFile::exists(folder + "Video/Sec/A1_clip.txt"));
    QVERIFY(!QFile::exists(folder + "Picture/Sec/A1_001.jpg"));
    // File and row have to agree: the stored name changes along with the file on disk.
    QCOMPARE(column("SECOBSMM", "OMM_PK", "p1", "OMM_FileName"), QStringLiteral("B2_001.jpg"));
    // The project's own document photo follows too.
    QCOMPARE(m_fixture.sql("SELECT DOC_FileName FROM DOCU WHERE DOC_PK = 'dp1';"),
             QStringLiteral("B2_plan.jpg"));
    // Another section's photo that shares a file keeps its name, and the file keeps it too.
    QCOMPARE(column("SECOBSMM", "OMM_PK", "p9", "OMM_FileName"), QStringLiteral("A1_002.jpg"));
    // The shared file ends up twice: as B2_002.jpg for p2 of the renamed section and under its old
    // name for p9 of the other one. Renaming it without leaving the old one would take the picture
    // away from p9.
    QVERIFY(QFile::exists(folder + "Picture/Sec/A1_002.jpg"));
    QVERIFY(QFile::exists(folder + "Picture/Sec/B2_002.jpg"));
}

void TestObjectCommands::aRenameThatCannotCommitKeepsTheMediaNames()
{
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    const QString folder = m_fixture.project.folder;
    {
        // Another program is reading the project database: the write cannot commit.
        const QString name = QStringLiteral("reader");
        // A named connection of its own, so that its lock counts as that of another reader of the
        // file.
        QSqlDatabase reading = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        reading.setDatabaseName(m_fixture.project.database);
        QVERIFY(reading.open());
        {
            QSqlQuery reader(reading);
            reader.setForwardOnly(true);
            QVERIFY(reader.exec(QStringLiteral("SELECT * FROM SECTION;")));
            // The statement is left standing on its first row. As long as it is unfinished SQLite
            // keeps the read lock, and the writer cannot get the exclusive access its commit
            // needs.
            QVERIFY(reader.next());
            // Runs inside the scope of the query, while the lock is held. The failure comes at the
            // commit, later than any failure of a statement, and the media must not have been
            // renamed by then.
            QVERIFY(write(section, {{"OBJ_Key", "B2"}}) != ErrorNone);
        }
        reading.close();
        // Qt wants no object left that uses a connection when it is removed. The query went with
        // the inner block, and the handle is emptied here before removeDatabase().
        reading = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    QCOMPARE(column("SECTION", "OBJ_PK", "s1", "OBJ_Key"), QStringLiteral("A1"));
    QCOMPARE(m_fixture.sql("SELECT group_concat(OMM_FileName, ' ') FROM (SELECT OMM_FileName FROM "
                           "SECOBSMM WHERE OMM_PK IN ('p1','p2','v1') ORDER BY OMM_PK);"),
             QStringLiteral("A1_001.jpg A1_002.jpg A1_clip.mp4"));
    QCOMPARE(m_fixture.sql("SELECT DOC_FileName FROM DOCU WHERE DOC_PK = 'dp1';"),
             QStringLiteral("A1_plan.jpg"));
    // Photos, the video with its clip information and the document photo: every kind of file the
    // rename would touch keeps its name.
    for (const char *file :
         {"Picture/Sec/A1_001.jpg", "Picture/Sec/A1_002.jpg", "Video/Sec/A1_clip.mp4",
          "Video/Sec/A1_clip.txt", "Misc/Docu/A1_plan.jpg"})
        QVERIFY2(QFile::exists(folder + QLatin1String(file)), file);
    QVERIFY(!QFile::exists(folder + "Picture/Sec/B2_001.jpg"));
    // Once the reader is gone the same write goes through and the media follow.
    QCOMPARE(write(section, {{"OBJ_Key", "B2"}}), ErrorNone);
    QVERIFY(QFile::exists(folder + "Picture/Sec/B2_001.jpg"));
    QCOMPARE(column("SECOBSMM", "OMM_PK", "p1", "OMM_FileName"), QStringLiteral("B2_001.jpg"));
}

void TestObjectCommands::aHistoryRowThatCannotBeWrittenFailsTheChange()
{
    QVERIFY(reloadWith(QString(),
                       QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SECHIST BEGIN "
                                      "SELECT RAISE(ABORT, 'refused'); END;")));
    const CDomainObjectPointer inspection = m_fixture.object(ObjectTypePipeInspection, "i1");
    const CDomainObjectPointer observation = m_fixture.object(ObjectTypePipeObservation, "o2");
    // Gives "2 BAB-" as long as nothing changes: two live observations in i1, and o2 with its code
    // and no deletion mark. Each of the three requests below would change a part of it.
    const QString rows = QStringLiteral(
            "SELECT (SELECT count(*) FROM SECOBS WHERE OBS_Inspection_FK = 'i1' AND OBS_Deleted "
            "IS NULL) || ' ' || (SELECT OBS_OpCode || IFNULL(OBS_Deleted, '-') FROM SECOBS WHERE "
            "OBS_PK = 'o2');");
    const QString before = m_fixture.sql(rows);
    Error error = ErrorNone;
    // Set up before the refused requests, so that what they write to the log is caught.
    LogCapture log;
    QVERIFY(!create(ObjectTypePipeObservation, inspection, {{"OBS_OpCode", "BAA"}}, &error));
    // The creation names the history as the cause, while for the write and the deletion the test
    // asks just for a failure.
    QCOMPARE(error, ErrorHistoryCreationFailed);
    QVERIFY(write(observation, {{"OBS_OpCode", "BAC"}}) != ErrorNone);
    QVERIFY(remove(observation) != ErrorNone);
    // Each change is rolled back whole with its history row.
    QCOMPARE(m_fixture.sql(rows), before);
    // The loaded object has to show the stored code again, not the BAC that was refused.
    QCOMPARE(observation->readValue(QStringLiteral("OBS_OpCode")).toString(),
             QStringLiteral("BAB"));
    QVERIFY(!log.linesContaining(QStringLiteral("Database query execution failed")).isEmpty());
}

void TestObjectCommands::aModificationRowNamesTheStoredValues()
{
    const CDomainObjectPointer observation = m_fixture.object(ObjectTypePipeObservation, "o2");
    const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
    QCOMPARE(write(observation, {{"OBS_OpCode", "BAC"}}), ErrorNone);
    QCOMPARE(write(section, {{"OBJ_Key", "B2"}}), ErrorNone);
    // The memo names the row by its key and then the columns that were written, not the whole row.
    // The observation's entry is found with its section and the section's entry with the project.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT H_Memo FROM SECHIST WHERE H_ShortText = "
                                          "'Observation modified';")),
             QStringLiteral("Modified with Tavrin Merivane OBS_PK=o2, OBS_OpCode=BAC"));
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT H_Memo FROM PROJHIST WHERE H_ShortText = "
                                          "'Section modified';")),
             QStringLiteral("Modified with Tavrin Merivane OBJ_PK=s1, OBJ_Key=B2"));
}

void TestObjectCommands::projectFileFollowsOnlyACommittedWrite()
{
    const QString file = m_fixture.project.folder + "project.zd";
    // Reads the file anew on each call, so that it shows what is on disk at that moment.
    const auto description = [&file]() {
        CProjectXMLData data;
        CProjectXMLReader().readFile(file, data);
        return data.description();
    };
    QCOMPARE(write(m_fixture.projectObject, {{"PRJ_Description", "Main street"}}), ErrorNone);
    QCOMPARE(description(), QStringLiteral("Main street"));
    // A write rolled back later in its operation leaves the file alone.
    CDomainObjectChangeSet failing;
    failing.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Description"),
                       QStringLiteral("Other"));
    failing.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Location_REF"),
                       QStringLiteral("gone"));
    // The project's own row is written first and the missing location fails afterwards. The file
    // therefore must not be rewritten before the whole operation is known to succeed.
    CDomainObjectChangeSetPrivate::fromChangeSet(failing)->writeExternalObjectValue(
            DBTableTypeLocation, QStringLiteral("PRJ_Location_REF"), QStringLiteral("LOC_Key"),
            QStringLiteral("X"), false);
    QSignalSpy written(m_fixture.manager.data(), &CProjectDBAccessManager::objectChangeSetWritten);
    m_fixture.manager->writeChangeSetToObject(m_fixture.projectObject, failing);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorObjectChangeSetWritingInternal);
    QCOMPARE(description(), QStringLiteral("Main street"));
    QCOMPARE(m_fixture.sql("SELECT PRJ_Description FROM PROJECT;"), QStringLiteral("Main street"));
    // A file that cannot be rewritten fails the write before anything is stored.
    QVERIFY(QFile::remove(file));
    // A folder under the file's name cannot be opened for writing by any user. Taking away write
    // permission would not stop a run with administrator rights.
    QVERIFY(QDir().mkdir(file));
    QCOMPARE(write(m_fixture.projectObject, {{"PRJ_Description", "Third"}}),
             ErrorObjectChangeSetWritingInternal);
    QCOMPARE(m_fixture.sql("SELECT PRJ_Description FROM PROJECT;"), QStringLiteral("Main street"));
}

void TestObjectCommands::deletingAClientBlanksItInTheProjectFile()
{
    // The participant goes into the meta database and its link to the job into the project
    // database. The deletion has to reach both and the project file as well.
    QVERIFY(reloadWith(
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
                           "('c1','CLI','ACME',1);"),
            QStringLiteral("INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, "
                           "JPX_Participant_REF) VALUES ('x1','j1','CLI','c1');")));
    const QString file = m_fixture.project.folder + "project.zd";
    const auto client = [&file]() {
        CProjectXMLData data;
        CProjectXMLReader().readFile(file, data);
        return data.clientName();
    };
    // The client is handed over as a record of the participant's name and type. Writing it puts
    // the name into the project file, which is the starting point for the deletion.
    QVariantMap record{{":p_name1", "ACME"}, {":p_type", "CLI"}};
    QCOMPARE(write(m_fixture.projectObject, {{"V_Client_REF", record}}), ErrorNone);
    QCOMPARE(client(), QStringLiteral("ACME"));
    const CDomainObjectPointer participant = m_fixture.object(ObjectTypeParticipant, "c1");
    QVERIFY(participant);
    QCOMPARE(remove(participant), ErrorNone);
    QCOMPARE(client(), QString());
    // The participant's row stays in the meta database with a deletion date. The link's row,
    // checked next, is removed altogether.
    QVERIFY(!runSqlite3(m_fixture.project.meta, "SELECT P_Deleted FROM PARTICIPANT;").isEmpty());
    // Its job link goes with it.
    QCOMPARE(m_fixture.sql("SELECT count(*) FROM JOBPX;"), QStringLiteral("0"));
}

void TestObjectCommands::deletingAnotherParticipantLeavesTheClient_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("manager") << "MAN";
    QTest::newRow("unknown kind") << "XYZ";
}

void TestObjectCommands::deletingAnotherParticipantLeavesTheClient()
{
    // The project file names a client; a participant of another kind goes without touching it.
    QFETCH(QString, type);
    // Two participants, of which c1 is the client in the project file and m1 has the kind of the
    // data row, known or not. m1 is the one deleted.
    QVERIFY(reloadWith(
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
                           "('c1','CLI','ACME',1),('m1','%1','Other',2);")
                    .arg(type),
            QString()));
    const QString file = m_fixture.project.folder + "project.zd";
    const auto client = [&file]() {
        CProjectXMLData data;
        CProjectXMLReader().readFile(file, data);
        return data.clientName();
    };
    QVariantMap record{{":p_name1", "ACME"}, {":p_type", "CLI"}};
    QCOMPARE(write(m_fixture.projectObject, {{"V_Client_REF", record}}), ErrorNone);
    const CDomainObjectPointer participant = m_fixture.object(ObjectTypeParticipant, "m1");
    QVERIFY(participant);
    QCOMPARE(remove(participant), ErrorNone);
    QVERIFY(!participant->isValid());
    QCOMPARE(client(), QStringLiteral("ACME"));
    // Exactly one participant carries a deletion mark, and it is m1, so the client was spared in
    // the meta database too.
    QCOMPARE(runSqlite3(m_fixture.project.meta,
                        "SELECT P_PK FROM PARTICIPANT WHERE P_Deleted IS NOT NULL;")
                     .trimmed(),
             QStringLiteral("m1"));
}

void TestObjectCommands::photoMetaDataIsMergedAndWritten()
{
    // The same project is loaded by another manager below, so the fixture's manager lets go of it
    // first.
    m_fixture.unload();
    bool ok = false;
    // Copies the reference to the parent from the document dp1 and gives the new photo two stored
    // pairs, a=0 and b=2, one to each line, for the call below to merge into.
    runSqlite3(
            m_fixture.project.database,
            QStringLiteral("INSERT INTO DOCU (DOC_PK, DOC_Record_REF, DOC_TableDir_REF, DOC_Type, "
                           "DOC_FileName, DOC_FilePath, DOC_MetaData, DOC_SortOrder) "
                           "SELECT 'd3', DOC_Record_REF, DOC_TableDir_REF, 'PIC', 'plan.png', "
                           "'Picture/Project/', 'a=0' || char(10) || 'b=2' || char(10), 2 FROM "
                           "DOCU WHERE DOC_PK = 'dp1';"),
            &ok);
    QVERIFY(ok);
    // The photo writes through the library's own access manager.
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy loaded(manager, &CProjectDBAccessManager::projectLoaded);
    manager->loadProject(m_fixture.project.folder);
    QVERIFY(loaded.wait(10000));
    const auto project = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(project);
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    // Index 0 is the photo d3. The call gives no result of its own; the write it starts is seen
    // through the library manager's signal.
    project->setPhotos3DMetaData({{"a", "1"}, {"c", "3"}}, 0);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
    QStringList lines = m_fixture.sql("SELECT DOC_MetaData FROM DOCU WHERE DOC_PK = 'd3';")
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted, because the order in which the pairs are written is not what is tested.
    lines.sort();
    // a is replaced by the new value, b is kept although the call did not name it, and c is added.
    QCOMPARE(lines, (QStringList{"=", "a=1", "b=2", "c=3"}));
    // Outside the list nothing is queued.
    project->setPhotos3DMetaData({{"a", "9"}}, 1);
    // That nothing happens has no signal, so the test waits 300 ms for a write that must not come.
    QVERIFY(!written.wait(300));
    QSignalSpy unloaded(manager, &CProjectDBAccessManager::projectUnloaded);
    // cleanup() unloads the fixture's project, not this one, which belongs to the library's own
    // manager. It has to be unloaded here before the next test.
    manager->unloadProject(project);
    QVERIFY(unloaded.wait(10000));
}

void TestObjectCommands::projectsAndMetaDatabasesAreNotDeleted()
{
    const CDomainObjectPointer meta = m_fixture.projectObject->metaDatabaseObject();
    for (const CDomainObjectPointer &object :
         {CDomainObjectPointer(m_fixture.projectObject), meta}) {
        // The command itself refuses both objects with 1, although it is allowed to delete files.
        // The project's row stays without a deletion mark.
        QCOMPARE(m_fixture.run([&](CDomainOperation &operation) {
            new CObjectDeleteCommand(operation, CommandExecutionMain, object, true);
        }),
                 1);
        QVERIFY(object->isValid());
    }
    QCOMPARE(m_fixture.sql("SELECT count(*) FROM PROJECT WHERE PRJ_Deleted IS NULL;"),
             QStringLiteral("1"));
}

void TestObjectCommands::deletionStatements_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("statement");
    // Builds the statement for a type whose rows are marked instead of removed. For a job it gives
    // "UPDATE JOB SET JOB_Deleted = ? WHERE (JOB_PK = ?);": the first value to bind is the mark,
    // the second the key, so the order of the two matters to the caller.
    const auto mark = [](const char *table, const char *prefix, const char *key) {
        return QStringLiteral("UPDATE %1 SET %2_Deleted = ? WHERE (%3 = ?);")
                .arg(QLatin1String(table), QLatin1String(prefix), QLatin1String(key));
    };
    QTest::newRow("job") << int(ObjectTypeJob) << mark("JOB", "JOB", "JOB_PK");
    QTest::newRow("section") << int(ObjectTypeSection) << mark("SECTION", "OBJ", "OBJ_PK");
    // Laterals are stored in the same table as sections, as photos and videos share a media table
    // further down, so two types have the same statement.
    QTest::newRow("lateral") << int(ObjectTypeLateral) << mark("SECTION", "OBJ", "OBJ_PK");
    QTest::newRow("pipe inspection")
            << int(ObjectTypePipeInspection) << mark("SECINSP", "INS", "INS_PK");
    QTest::newRow("pipe observation")
            << int(ObjectTypePipeObservation) << mark("SECOBS", "OBS", "OBS_PK");
    QTest::newRow("node") << int(ObjectTypeNode) << mark("NODE", "OBJ", "OBJ_PK");
    QTest::newRow("node inspection")
            << int(ObjectTypeNodeInspection) << mark("NODINSP", "INS", "INS_PK");
    QTest::newRow("participant") << int(ObjectTypeParticipant) << mark("PARTICIPANT", "P", "P_PK");
    QTest::newRow("contact") << int(ObjectTypeContact) << mark("CONTACT", "C", "C_PK");
    QTest::newRow("operator") << int(ObjectTypeOperator) << mark("OPERATOR", "OP", "OP_PK");
    QTest::newRow("equipment") << int(ObjectTypeEquipment) << mark("EQUIPMENT", "EQ", "EQ_PK");
    QTest::newRow("pipe photo") << int(ObjectTypePipeObservationPhoto)
                                << mark("SECOBSMM", "OMM", "OMM_PK");
    QTest::newRow("pipe video") << int(ObjectTypePipeObservationVideo)
                                << mark("SECOBSMM", "OMM", "OMM_PK");
    QTest::newRow("location") << int(ObjectTypeLocation) << mark("LOCATION", "LOC", "LOC_PK");
    QTest::newRow("inclination") << int(ObjectTypeInclinationMeasurement)
                                 << mark("SECMES", "MES", "MES_PK");
    QTest::newRow("measurement point")
            << int(ObjectTypePipeMeasurementPoint) << mark("SECMP", "MP", "MP_PK");
    // The one type here whose row is really deleted, which is why there is a single value to bind.
    QTest::newRow("job link") << int(ObjectTypeJobParticipantLink)
                              << "DELETE FROM JOBPX WHERE (JPX_PK = ?);";
    QTest::newRow("document photo")
            << int(ObjectTypeDocumentPhoto) << mark("DOCU", "DOC", "DOC_PK");
    QTest::newRow("document video")
            << int(ObjectTypeDocumentVideo) << mark("DOCU", "DOC", "DOC_PK");
    QTest::newRow("node observation")
            << int(ObjectTypeNodeObservation) << mark("NODOBS", "OBS", "OBS_PK");
    QTest::newRow("node photo") << int(ObjectTypeNodeObservationPhoto)
                                << mark("NODOBSMM", "OMM", "OMM_PK");
    QTest::newRow("node video") << int(ObjectTypeNodeObservationVideo)
                                << mark("NODOBSMM", "OMM", "OMM_PK");
    QTest::newRow("node part") << int(ObjectTypeNodePart) << mark("NODPART", "NOP", "NOP_PK");
    QTest::newRow("node entry") << int(ObjectTypeNodeEntry) << mark("NODENTRY", "NOE", "NOE_PK");
    // An empty statement means that objects of this type cannot be deleted. The same holds for the
    // meta database and the user version.
    QTest::newRow("project") << int(ObjectTypeProject) << QString();
    QTest::newRow("meta database") << int(ObjectTypeMetaDatabase) << QString();
    QTest::newRow("user version") << int(ObjectTypeUserVersion) << QString();
}

void TestObjectCommands::deletionStatements()
{
    QFETCH(int, type);
    QFETCH(QString, statement);
    QCOMPARE(CObjectDeleteCommand::getQueryStringForObject(ObjectType(type)), statement);
}

void TestObjectCommands::aDeletionWithoutFilesKeepsThem()
{
    const CDomainObjectPointer photo = m_fixture.object(ObjectTypePipeObservationPhoto, "p1");
    // The last argument of the command says whether files go too. With false the row is marked and
    // the object turns invalid, but the picture stays, which remove() deletes in
    // deletingAPhotoClearsItsSlot().
    QCOMPARE(m_fixture.run(
                     [&](CDomainOperation &operation) {
                         new CObjectDeleteCommand(operation, CommandExecutionMain, photo, false);
                     },
                     OperationTypeDeleteObject),
             0);
    QVERIFY(!column("SECOBSMM", "OMM_PK", "p1", "OMM_Deleted").isEmpty());
    QVERIFY(!photo->isValid());
    QVERIFY(QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_001.jpg"));
}

void TestObjectCommands::deletingAJobLinkRemovesOnlyItsRow()
{
    // Two links join the same participant to the same job in two roles. Removing one must leave
    // the other and the participant alone.
    QVERIFY(reloadWith(
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
                           "('c1','CON','Firm',1);"),
            QStringLiteral("INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, "
                           "JPX_Participant_REF) VALUES ('x1','j1','CON','c1'),"
                           "('x2','j1','OWN','c1');")));
    const CDomainObjectPointer job = m_fixture.object(ObjectTypeJob, "j1");
    QVERIFY(job);
    const CDomainObjectListPointer links =
            job->requestObjectList(ObjectListTypeJobParticipantLinks);
    QCOMPARE(listIds(links).size(), 2);
    // Picks the link x1 wherever it stands, so the test does not depend on the order of the list.
    const CDomainObjectPointer link = listIds(links).at(0) == "x1" ? links->at(0) : links->at(1);
    QCOMPARE(remove(link), ErrorNone);
    // The row is gone from the table, not marked, so a plain list of the keys is enough to see it.
    QCOMPARE(m_fixture.sql("SELECT group_concat(JPX_PK) FROM JOBPX;"), QStringLiteral("x2"));
    QCOMPARE(runSqlite3(m_fixture.project.meta,
                        "SELECT IFNULL(P_Deleted, 'live') FROM PARTICIPANT WHERE P_PK = 'c1';"),
             QStringLiteral("live"));
}

void TestObjectCommands::aDeletedParticipantLeavesItsLoadedLists()
{
    QVERIFY(reloadWith(
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
                           "('c1','CON','Firm',1),('c2','CON','Other',2);"),
            QStringLiteral("INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, "
                           "JPX_Participant_REF) VALUES ('x1','j1','CON','c1');")));
    const CDomainObjectPointer meta = m_fixture.projectObject->metaDatabaseObject();
    // Loads the first of the lists that hold the participant. The link of the job loads a list of
    // its own further down, and both must lose it.
    QCOMPARE(listIds(meta->requestObjectList(ObjectListTypeParticipants)),
             (QStringList{"c1", "c2"}));
    const CDomainObjectListPointer jobs =
            m_fixture.projectObject->requestObjectList(ObjectListTypeJobs);
    QVERIFY(jobs && !jobs->isEmpty());
    const CDomainObjectListPointer links =
            jobs->first()->requestObjectList(ObjectListTypeJobParticipantLinks);
    QCOMPARE(listIds(links), QStringList{"x1"});
    const CDomainObjectPointer link = links->first();
    QCOMPARE(listIds(link->requestObjectList(ObjectListTypeParticipants)), QStringList{"c1"});
    const CDomainObjectPointer participant = m_fixture.object(ObjectTypeParticipant, "c1");
    ListLog log;
    m_fixture.manager->notificationManager().registerSubscriber(log);
    QCOMPARE(remove(participant), ErrorNone);
    m_fixture.manager->notificationManager().unregisterSubscriber(log);
    // Out of the meta database's list and out of the link's own list, then the link goes.
    QCOMPARE(log.entries, (QStringList{"c1:8:3@0", "c1:8:3@0", "x1:17:3@0"}));
    QCOMPARE(listIds(meta->requestObjectList(ObjectListTypeParticipants)), QStringList{"c2"});
    QVERIFY(listIds(jobs->first()->requestObjectList(ObjectListTypeJobParticipantLinks)).isEmpty());
    // The link was deleted as a consequence, and the pointer held from before has to know it.
    QVERIFY(!link->isValid());
}

void TestObjectCommands::controlWordsFollowTheirChildren_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("word"); // table, key column, id and column of the word
    QTest::addColumn<WordSteps>("steps");
    // A value for depth and one for the flags is all the steps differ in. The flag 1 is the
    // abandoning one, 0 an ordinary observation.
    const auto nodeObservation = [](double depth, int flags) {
        return QHash<QString, QVariant>{{"OBS_Depth", depth}, {"OBS_CodeTypeFlags", flags}};
    };
    // ni1 starts at 0: any observation completes it, an abandoning one turns it abandoned, and
    // then nothing changes it again.
    QTest::newRow("node inspection")
            << QString() << "NODINSP INS_PK ni1 INS_Control"
            << WordSteps{{WordStep::Create, ObjectTypeNodeObservation, "ni1",
                          nodeObservation(0.5, 0), true, "2", true},
                         {WordStep::Create, ObjectTypeNodeObservation, "ni1",
                          nodeObservation(0.6, 1), true, "1", true},
                         {WordStep::Create, ObjectTypeNodeObservation, "ni1",
                          nodeObservation(0.7, 1), true, "1", false},
                         {WordStep::Create, ObjectTypeNodeObservation, "ni1",
                          nodeObservation(0.8, 0), true, "1", false}};
    // A pipe inspection adds up what a node inspection replaces: completed and then abandoned is 2
    // + 1 = 3 here, while the word of the node inspection above goes from 2 to 1. Also, an
    // ordinary pipe observation completes nothing, so the first step leaves 0 unwritten.
    const auto pipeObservation = [](double distance, int flags) {
        return QHash<QString, QVariant>{{"OBS_Distance", distance}, {"OBS_CodeTypeFlags", flags}};
    };
    // i1 starts at 0: a stop code completes it, an abandoning one adds the abandoned bit, and
    // nothing touches an abandoned inspection.
    QTest::newRow("pipe inspection") << QString() << "SECINSP INS_PK i1 INS_Control"
                                     << WordSteps{{WordStep::Create, ObjectTypePipeObservation,
                                                   "i1", pipeObservation(2, 0), true, "0", false},
                                                  {WordStep::Create, ObjectTypePipeObservation,
                                                   "i1", pipeObservation(3, 4), true, "2", true},
                                                  {WordStep::Create, ObjectTypePipeObservation,
                                                   "i1", pipeObservation(4, 1), true, "3", true},
                                                  {WordStep::Create, ObjectTypePipeObservation,
                                                   "i1", pipeObservation(5, 1), true, "3", false},
                                                  {WordStep::Create, ObjectTypePipeObservation,
                                                   "i1", pipeObservation(6, 4), true, "3", false}};
    // Used for two photos in the same slot. The second is created as well, but the bit 64 is
    // already set, so no statement touches the word.
    const QHash<QString, QVariant> slot3{{"OMM_Type", "PI3"}, {"OMM_FileName", "A1_010.jpg"}};
    QTest::newRow("pipe photo in slot 3")
            << QString() << "SECOBS OBS_PK o2 OBS_Control"
            << WordSteps{{WordStep::Create, ObjectTypePipeObservationPhoto, "o2", slot3, true, "64",
                          true},
                         {WordStep::Create, ObjectTypePipeObservationPhoto, "o2", slot3, true, "64",
                          false}};
    // Slot 2 has the bit 2. Deleting the photo clears it again, and the word returns to 0 by a
    // statement of its own.
    QTest::newRow("pipe photo in slot 2 and deleted again")
            << QString() << "SECOBS OBS_PK o2 OBS_Control"
            << WordSteps{{WordStep::Create,
                          ObjectTypePipeObservationPhoto,
                          "o2",
                          {{"OMM_Type", "PI2"}, {"OMM_FileName", "A1_011.jpg"}},
                          true,
                          "2",
                          true},
                         {WordStep::DeleteCreated,
                          ObjectTypePipeObservationPhoto,
                          QString(),
                          {},
                          true,
                          "0",
                          true}};
    // An observation of a node takes photos in slots 1 and 2. One for slot 3, which a pipe
    // observation accepts above, is refused and leaves the word as it was.
    QTest::newRow("node photo outside slots 1 and 2")
            << QString() << "NODOBS OBS_PK no1 OBS_Control"
            << WordSteps{{WordStep::Create,
                          ObjectTypeNodeObservationPhoto,
                          "no1",
                          {{"OMM_Type", "PI3"}, {"OMM_FileName", "N1_003.jpg"}},
                          false,
                          "0",
                          false}};
    // The word of o1 is 0 although it has a video. There is no bit to clear when the video goes,
    // so the word must not be written at all.
    QTest::newRow("video of an observation without the video bit")
            << QString() << "SECOBS OBS_PK o1 OBS_Control"
            << WordSteps{{WordStep::Delete,
                          ObjectTypePipeObservationVideo,
                          "v1",
                          {},
                          true,
                          "0",
                          false}};
    // The photo and the video go with o1; their own after-delete steps would clear o1's bits.
    QTest::newRow("observation deleted with its media")
            << "UPDATE SECOBS SET OBS_Control = 5 WHERE OBS_PK = 'o1';"
            << "SECOBS OBS_PK o1 OBS_Control"
            << WordSteps{{WordStep::Delete, ObjectTypePipeObservation, "o1", {}, true, "5", false}};
}

void TestObjectCommands::controlWordsFollowTheirChildren()
{
    QFETCH(QString, setup);
    QFETCH(QString, word);
    QFETCH(WordSteps, steps);
    // Table, key column, id and word column, in this order. The trigger made from them logs
    // updates of this one row. It is created after the setup statements, so an UPDATE in the setup
    // leaves no line in the log.
    const QStringList at = word.split(QLatin1Char(' '));
    QCOMPARE(at.size(), 4);
    // Every statement that sets the word leaves a line, also one that sets it to what it was.
    QVERIFY(reloadWith(QString(),
                       setup
                               + QStringLiteral("CREATE TABLE WORDLOG (n INTEGER);"
                                                "CREATE TRIGGER wordlog AFTER UPDATE OF %1 ON %2 "
                                                "WHEN NEW.%3 = '%4' BEGIN INSERT INTO WORDLOG "
                                                "VALUES (NEW.%1); END;")
                                         .arg(at[3], at[0], at[1], at[2])));
    CDomainObjectPointer created;
    int writes = 0;
    for (int i = 0; i < steps.size(); ++i) {
        const WordStep &step = steps.at(i);
        const QByteArray name = QByteArray::number(i + 1);
        // Starts as a failure because create() leaves it alone on a timeout; a step that has to
        // succeed then does not pass without an answer.
        Error error = ErrorInternal;
        switch (step.kind) {
        case WordStep::Create: {
            // The parent's type follows from the child's. A node observation is the parent for
            // whatever is not listed, which in the data is the node photo.
            const ObjectType parentType =
                    step.type == ObjectTypeNodeObservation        ? ObjectTypeNodeInspection
                    : step.type == ObjectTypePipeObservation      ? ObjectTypePipeInspection
                    : step.type == ObjectTypePipeObservationPhoto ? ObjectTypePipeObservation
                                                                  : ObjectTypeNodeObservation;
            const CDomainObjectPointer parent = m_fixture.object(parentType, step.id);
            QVERIFY2(parent, name);
            const CDomainObjectPointer made = create(step.type, parent, step.values, &error);
            // A refused creation keeps the object made before, so a later DeleteCreated step still
            // has one to delete.
            if (made)
                created = made;
            break;
        }
        case WordStep::DeleteCreated:
            QVERIFY2(created, name);
            error = remove(created);
            break;
        case WordStep::Delete:
            error = remove(m_fixture.object(step.type, step.id));
            break;
        }
        QVERIFY2((error == ErrorNone) == step.succeeds,
                 name + " error " + QByteArray::number(int(error)));
        QCOMPARE(column(at[0], at[1], at[2], at[3]), step.word);
        // The log grows over all steps, so a step has written the word if there are more lines
        // than after the step before it. How many it added does not matter.
        const int logged = m_fixture.sql(QStringLiteral("SELECT count(*) FROM WORDLOG;")).toInt();
        QVERIFY2((logged > writes) == step.written, name);
        writes = logged;
    }
}

void TestObjectCommands::codeTypeCommandOnlyForAGivenFlag_data()
{
    QTest::addColumn<QVariant>("flags");
    QTest::addColumn<QString>("word");
    QTest::newRow("stop code") << QVariant(4) << "2";
    // This variant is valid but null: the column is in the change set, with nothing in it. The
    // next row has an invalid variant, which stands for no entry at all.
    QTest::newRow("null flags") << QVariant(QVariant::Int) << "0";
    QTest::newRow("no flags in the change set") << QVariant() << "0";
}

void TestObjectCommands::codeTypeCommandOnlyForAGivenFlag()
{
    QFETCH(QVariant, flags);
    QFETCH(QString, word);
    bool ok = false;
    // The stored flags would complete the inspection if the command ran.
    runSqlite3(m_fixture.project.database,
               QStringLiteral("UPDATE SECOBS SET OBS_CodeTypeFlags = 4 WHERE OBS_PK = 'o2';"), &ok);
    QVERIFY(ok);
    const CDomainObjectPointer o2 = m_fixture.object(ObjectTypePipeObservation, "o2");
    QHash<QString, QVariant> values{{"OBS_Memo", "x"}};
    // Keeps the two cases apart: a null flag goes into the change set, an invalid one is left out.
    // Neither may complete the inspection, though o2's stored flags 4 would do so.
    if (flags.isValid())
        values.insert(QStringLiteral("OBS_CodeTypeFlags"), flags);
    QCOMPARE(write(o2, values), ErrorNone);
    QCOMPARE(column("SECINSP", "INS_PK", "i1", "INS_Control"), word);
}

void TestObjectCommands::referencedObjectsAreCreatedAndWritten()
{
    // A new section with a new upstream node in the same change set.
    CDomainObjectChangeSet changes;
    changes.writeValues(
            ObjectTypeSection,
            {{"OBJ_Key", "NEW"}, {"OBJ_Type", "SEC"}, {"OBJ_FromNode_REF", "node-new"}});
    // The payload holds values for objects that the change set's own object refers to, filed by
    // the table and the referring column. They are written in the same operation as the section.
    CDomainObjectChangeSetPrivate *payload = CDomainObjectChangeSetPrivate::fromChangeSet(changes);
    // Three values under the same reference make up one new node. Its key is the one the section
    // names in OBJ_FromNode_REF, and the last argument, true, asks for it to be created.
    for (const auto &value : {qMakePair(QStringLiteral("OBJ_PK"), QStringLiteral("node-new")),
                              qMakePair(QStringLiteral("OBJ_Key"), QStringLiteral("NX")),
                              qMakePair(QStringLiteral("OBJ_Type"), QStringLiteral("NOD"))})
        payload->writeExternalObjectValue(DBTableTypeNode, QStringLiteral("OBJ_FromNode_REF"),
                                          value.first, value.second, true);
    QSignalSpy created(m_fixture.manager.data(), &CProjectDBAccessManager::objectCreated);
    m_fixture.manager->createObject(ObjectTypeSection, m_fixture.projectObject, changes);
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().at(1).value<Error>(), ErrorNone);
    // The project was not among the values, so the new node has been put under the project by the
    // library. The fixture's project id is "prj-" and the base name of the database file.
    QCOMPARE(m_fixture.sql("SELECT OBJ_Key || '|' || OBJ_Project_FK FROM NODE WHERE OBJ_PK = "
                           "'node-new';"),
             QStringLiteral("NX|prj-") + QFileInfo(m_fixture.project.database).baseName());
    QCOMPARE(m_fixture.sql("SELECT OBJ_FromNode_REF FROM SECTION WHERE OBJ_Key = 'NEW';"),
             QStringLiteral("node-new"));

    // An existing section naming an existing node, and one naming a missing node: the missing
    // one is logged and fails the whole write, although the update after it could be queued.
    CDomainObjectChangeSet update;
    update.writeValues(ObjectTypeSection, {{"OBJ_ToNode_REF", "n2"}, {"OBJ_FromNode_REF", "gone"}});
    CDomainObjectChangeSetPrivate *updatePayload =
            CDomainObjectChangeSetPrivate::fromChangeSet(update);
    updatePayload->writeExternalObjectValue(DBTableTypeNode, QStringLiteral("OBJ_FromNode_REF"),
                                            QStringLiteral("OBJ_Key"), QStringLiteral("X"), false);
    updatePayload->writeExternalObjectValue(DBTableTypeNode, QStringLiteral("OBJ_ToNode_REF"),
                                            QStringLiteral("OBJ_Key"), QStringLiteral("N2b"),
                                            false);
    QSignalSpy written(m_fixture.manager.data(), &CProjectDBAccessManager::objectChangeSetWritten);
    m_fixture.manager->writeChangeSetToObject(m_fixture.object(ObjectTypeSection, "s2"), update);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorObjectChangeSetWritingInternal);
    // n2 exists and could have been renamed to N2b, but it keeps its key because the other node of
    // the same request is missing. A request is written as a whole or not at all.
    QCOMPARE(m_fixture.sql("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'n2';"), QStringLiteral("N2"));
}

void TestObjectCommands::aNewParticipantIsLinkedToTheFirstJob()
{
    const CDomainObjectPointer meta = m_fixture.projectObject->metaDatabaseObject();
    // The first job's link list is loaded, still empty, before the participant comes.
    QVERIFY(!m_fixture.projectObject->hasContractor());
    const CDomainObjectPointer participant =
            create(ObjectTypeParticipant, meta, {{"P_Type", "CON"}, {"P_Name1", "Builders"}});
    QVERIFY(participant);
    // The request said nothing of a job. The link is made on the side, to the first job, with the
    // participant's type as the type of the link.
    QCOMPARE(m_fixture.sql("SELECT JPX_Job_FK || '|' || JPX_Type || '|' || JPX_Participant_REF "
                           "FROM JOBPX;"),
             QStringLiteral("j1|CON|") + participant->id());
    // The loaded link list was refreshed: the project names its new contractor at once.
    QVERIFY(m_fixture.projectObject->hasContractor());
    QCOMPARE(m_fixture.projectObject->contractorName(), QStringLiteral("Builders"));
    // Without a type it is an unknown participant, linked as such.
    QVERIFY(create(ObjectTypeParticipant, meta, {}));
    QCOMPARE(m_fixture.sql("SELECT count(*) FROM JOBPX WHERE JPX_Type = 'UKN';"),
             QStringLiteral("1"));
    // A participant created without values gets a default name and the type UKN, as the link
    // created with it does.
    QCOMPARE(runSqlite3(m_fixture.project.meta,
                        "SELECT P_Name1 FROM PARTICIPANT WHERE P_Type = 'UKN';"),
             QStringLiteral("New Participant"));
}

// Before, the participant was reported as created and stayed in the meta database without its
// job link.
void TestObjectCommands::aParticipantWhoseLinkFailsIsNotCreated()
{
    const CDomainObjectPointer meta = m_fixture.projectObject->metaDatabaseObject();
    const QString participants =
            runSqlite3(m_fixture.project.meta, "SELECT count(*) FROM PARTICIPANT;");
    const QString links = m_fixture.sql("SELECT count(*) FROM JOBPX;");
    // The participant is stored in the meta database and its link in the project database.
    // Refusing the link tests that a failure in the one file takes back a row already written in
    // the other.
    QCOMPARE(m_fixture.sql("CREATE TRIGGER refuse BEFORE INSERT ON JOBPX BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END;"),
             QString());
    Error error = ErrorNone;
    const CDomainObjectPointer participant = create(
            ObjectTypeParticipant, meta, {{"P_Type", "CLI"}, {"P_Name1", "Refused"}}, &error);
    // The trigger goes before the checks, and the last creation of this test needs the table open
    // to new links.
    m_fixture.sql("DROP TRIGGER refuse;");
    QVERIFY(!participant);
    QVERIFY(error != ErrorNone);
    QCOMPARE(runSqlite3(m_fixture.project.meta, "SELECT count(*) FROM PARTICIPANT;"), participants);
    QCOMPARE(runSqlite3(m_fixture.project.meta,
                        "SELECT count(*) FROM PARTICIPANT WHERE P_Name1 = 'Refused';"),
             QStringLiteral("0"));
    // Both tables have the counts from before the request, so neither half of the creation was
    // left behind.
    QCOMPARE(m_fixture.sql("SELECT count(*) FROM JOBPX;"), links);
    // With the cause gone the same creation goes through, link and all.
    QVERIFY(create(ObjectTypeParticipant, meta, {{"P_Type", "CLI"}, {"P_Name1", "Accepted"}}));
    QCOMPARE(m_fixture.sql("SELECT count(*) FROM JOBPX;"), QString::number(links.toInt() + 1));
}

void TestObjectCommands::nodeObservationsPhotosAndVideos()
{
    // A node observation deeper than its inspection: length and remaining depths follow, and the
    // inspection counts as completed.
    const CDomainObjectPointer nodeInspection = m_fixture.object(ObjectTypeNodeInspection, "ni1");
    const CDomainObjectPointer deep =
            create(ObjectTypeNodeObservation, nodeInspection, {{"OBS_Depth", 3.0}});
    QVERIFY(deep);
    // The length has grown to the new depth 3, and the word is 2 for completed: on a node
    // inspection any observation does that, without a stop code.
    QCOMPARE(column("NODINSP", "INS_PK", "ni1", "INS_InspectedLength || '/' || INS_Control"),
             QStringLiteral("3/2"));
    // The observation that was already there is worked out again against the new length 3.
    QCOMPARE(column("NODOBS", "OBS_PK", "no1", "OBS_DepthToGo"), QStringLiteral("2"));
    // A photo in slot 2 and a video set their bits.
    const CDomainObjectPointer o2 = m_fixture.object(ObjectTypePipeObservation, "o2");
    QVERIFY(create(ObjectTypePipeObservationPhoto, o2,
                   {{"OMM_Type", "PI2"}, {"OMM_FileName", "A1_003.jpg"}}));
    const CDomainObjectPointer video = create(ObjectTypePipeObservationVideo, o2,
                                              {{"OMM_Type", "CLI"}, {"OMM_FileName", "o2.mp4"}});
    QVERIFY(video);
    // 2 for the photo in slot 2 and 4 for the video make 6. The loaded observation has to show the
    // same sum.
    QCOMPARE(column("SECOBS", "OBS_PK", "o2", "OBS_Control"), QStringLiteral("6"));
    QCOMPARE(o2->readValue(QStringLiteral("OBS_Control")).toInt(), 6);
    // Deleting the video clears its bit and the time counters of o2, recorded in it.
    QCOMPARE(remove(video), ErrorNone);
    // Just the video's bit goes: 6 becomes 2. The photo keeps its bit, and the time counter is
    // NULL, shown as '-'.
    QCOMPARE(column("SECOBS", "OBS_PK", "o2", "OBS_Control || '|' || IFNULL(OBS_TimeCtr, '-')"),
             QStringLiteral("2|-"));
    // Deleting an inspection leaves the section as long as its longest other inspection or more.
    QCOMPARE(remove(m_fixture.object(ObjectTypePipeInspection, "i1")), ErrorNone);
    QCOMPARE(column("SECTION", "OBJ_PK", "s1", "OBJ_Length"), QStringLiteral("10"));
    // The inspections left are numbered from 1 again, so i2 moves up to the place of the deleted
    // i1.
    QCOMPARE(column("SECINSP", "INS_PK", "i2", "INS_SortOrder"), QStringLiteral("1"));
}

void TestObjectCommands::deletingANodeLeavesItsReferrers()
{
    bool ok = false;
    m_fixture.unload();
    // s1 is made to start at n1, and n1 gets a part. The first only refers to the node and must
    // survive its deletion, the second belongs to it and must go.
    runSqlite3(m_fixture.project.database,
               QStringLiteral(
                       "UPDATE SECTION SET OBJ_FromNode_REF = 'n1' WHERE OBJ_PK = 's1';"
                       "INSERT INTO NODPART (NOP_PK, NOP_Node_FK, NOP_Type, NOP_SortOrder) VALUES "
                       "('np','n1','COV',1);"),
               &ok);
    QVERIFY(ok);
    QVERIFY(m_fixture.load());
    const CDomainObjectPointer startsThere = m_fixture.object(ObjectTypeSection, "s1");
    // Reading the reference loads it, so that the check after the deletion looks at a value held
    // in memory.
    QCOMPARE(startsThere->readValue(QStringLiteral("OBJ_FromNode_REF")).toString(),
             QStringLiteral("n1"));
    QCOMPARE(remove(m_fixture.object(ObjectTypeNode, "n1")), ErrorNone);
    // Found through a reference: it stays as it was, in memory too.
    QVERIFY(startsThere->isValid());
    // A reference to a start node stays in memory as well. The lateral reference in
    // deletingASectionMarksEveryCascadeRow() is treated differently: there the loaded value is
    // cleared.
    QCOMPARE(startsThere->readValue(QStringLiteral("OBJ_FromNode_REF")).toString(),
             QStringLiteral("n1"));
    // Inspections, observations, media and parts of nodes: the sum is 0 only if none of the four
    // tables has a live row.
    QCOMPARE(m_fixture.sql("SELECT (SELECT count(*) FROM NODINSP WHERE INS_Deleted IS NULL) + "
                           "(SELECT count(*) FROM NODOBS WHERE OBS_Deleted IS NULL) + (SELECT "
                           "count(*) FROM NODOBSMM WHERE OMM_Deleted IS NULL) + (SELECT count(*) "
                           "FROM NODPART WHERE NOP_Deleted IS NULL);"),
             QStringLiteral("0"));
    // The section that starts at the node keeps its row and its media.
    QCOMPARE(column("SECTION", "OBJ_PK", "s1", "OBJ_FromNode_REF || IFNULL(OBJ_Deleted, '-')"),
             QStringLiteral("n1-"));
    QVERIFY(QFile::exists(m_fixture.project.folder + "Picture/Sec/A1_001.jpg"));
    QVERIFY(!QFile::exists(m_fixture.project.folder + "Picture/Nod/N1_001.jpg"));
    // The nodes close up like the inspections do: with n1 gone, n2 has sort order 1.
    QCOMPARE(column("NODE", "OBJ_PK", "n2", "OBJ_SortOrder"), QStringLiteral("1"));
}

void TestObjectCommands::aCreatedProjectTakesObjects()
{
    QVERIFY(ProjectPrototypeCreator::create());
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), QStringLiteral("Fresh"));
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Type"), QStringLiteral("STD"));
    // Creating a project has its own signal and a longer time limit, since a whole folder with its
    // databases has to be made.
    QSignalSpy made(m_fixture.manager.data(), &CProjectDBAccessManager::projectCreated);
    m_fixture.manager->createProject(m_dir.path(), values, DatabaseFormatSqlite);
    QVERIFY(made.wait(20000));
    QCOMPARE(made.first().at(1).value<Error>(), ErrorNone);
    const auto project = made.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(project);
    // The new project is open beside the fixture's. The fixture's queries and column() read the
    // other database, so this test asks the new file by its path.
    const QString database = project->projectPath() + QStringLiteral("DB/Fresh.db3");
    const CDomainObjectPointer section =
            create(ObjectTypeSection, project, {{"OBJ_Key", "F1"}, {"OBJ_Type", "SEC"}});
    QVERIFY(section);
    const CDomainObjectPointer inspection =
            create(ObjectTypePipeInspection, section, {{"INS_Type", "SEC"}});
    QVERIFY(inspection);
    // The first observation at 2 makes the inspection 2 long, whether or not its observation
    // list was loaded before.
    for (const double distance : {2.0, 2.0, 0.5})
        QVERIFY(create(ObjectTypePipeObservation, inspection, {{"OBS_Distance", distance}}));
    // 0.5 comes last, takes sort order 1 and pushes the two at 2 to places 2 and 3. It has 2 - 0.5
    // = 1.5 to go. The two at 2 are at the end and have 0.
    QCOMPARE(runSqlite3(database, QStringLiteral("SELECT group_concat(OBS_Distance || ':' || "
                                                 "OBS_SortOrder || ':' || OBS_DistanceToGo, ' ') "
                                                 "FROM (SELECT * FROM SECOBS ORDER BY "
                                                 "OBS_SortOrder);")),
             QStringLiteral("0.5:1:1.5 2:2:0 2:3:0"));
    // The inspected length runs from the start to the farthest observation, 2 after each
    // addition; no remaining distance is negative.
    QCOMPARE(runSqlite3(database, QStringLiteral("SELECT OBJ_Length || '/' || INS_InspectedLength "
                                                 "FROM SECTION, SECINSP;")),
             QStringLiteral("2/2"));
    QCOMPARE(remove(section), ErrorNone);
    // This project holds the one section created here, so the tables can be counted without naming
    // any id.
    QCOMPARE(runSqlite3(database,
                        QStringLiteral("SELECT (SELECT count(*) FROM SECOBS WHERE OBS_Deleted IS "
                                       "NULL) + (SELECT count(*) FROM SECINSP WHERE INS_Deleted "
                                       "IS NULL) + (SELECT count(*) FROM SECTION WHERE "
                                       "OBJ_Deleted IS NULL);")),
             QStringLiteral("0"));
    QSignalSpy unloaded(m_fixture.manager.data(), &CProjectDBAccessManager::projectUnloaded);
    // Unloaded here because cleanup() takes care of the fixture's project, not of this one.
    m_fixture.manager->unloadProject(project);
    QVERIFY(unloaded.wait(10000));
}

void TestObjectCommands::deletingAnEndObservationKeepsDistancesToGo_data()
{
    QTest::addColumn<QList<double>>("distances");
    // An index into the distances. The length becomes the farthest distance that is left, and each
    // distance to go is that length less the distance. Without 20 the length is 10, so the one at
    // 5 has 5 to go. Without the 2 in front it stays 20, so the one at 10 has 10 to go.
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("left");
    // "distance:to go" of the observations left, then the inspected length.
    QTest::newRow("last of three") << QList<double>{5, 10, 20} << 2 << "5:5 10:0 / 10";
    QTest::newRow("first of three") << QList<double>{2, 10, 20} << 0 << "10:10 20:0 / 20";
    QTest::newRow("middle of three") << QList<double>{2, 10, 20} << 1 << "2:18 20:0 / 20";
    QTest::newRow("last of two") << QList<double>{4, 9} << 1 << "4:0 / 4";
}

void TestObjectCommands::deletingAnEndObservationKeepsDistancesToGo()
{
    QFETCH(QList<double>, distances);
    QFETCH(int, deleted);
    QFETCH(QString, left);
    const CDomainObjectPointer section = create(ObjectTypeSection, m_fixture.projectObject,
                                                {{"OBJ_Key", "D1"}, {"OBJ_Type", "SEC"}});
    QVERIFY(section);
    const CDomainObjectPointer inspection =
            create(ObjectTypePipeInspection, section, {{"INS_Type", "SEC"}});
    QVERIFY(inspection);
    // Kept in the order of creation, which is the order of the distances, so the index from the
    // data row finds the right one.
    QList<CDomainObjectPointer> observations;
    for (const double distance : distances) {
        observations.append(
                create(ObjectTypePipeObservation, inspection, {{"OBS_Distance", distance}}));
        QVERIFY(observations.last());
    }
    QCOMPARE(remove(observations.at(deleted)), ErrorNone);
    // Text of the observations that are left, in sort order, followed by the stored length. The
    // one arg() call fills both places marked %1.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT group_concat(OBS_Distance || ':' || "
                                          "OBS_DistanceToGo, ' ') || ' / ' || (SELECT "
                                          "INS_InspectedLength FROM SECINSP WHERE INS_PK = '%1') "
                                          "FROM (SELECT * FROM SECOBS WHERE OBS_Inspection_FK = "
                                          "'%1' AND OBS_Deleted IS NULL ORDER BY OBS_SortOrder);")
                                   .arg(inspection->id())),
             left);
}

void TestObjectCommands::nonFiniteNumbersAreRefused_data()
{
    QTest::addColumn<QString>("operation");
    // The column that gets the value. The test puts it into the request and, for the section, also
    // into the query that reads it back.
    QTest::addColumn<QString>("name");
    QTest::newRow("create observation") << "create"
                                        << "OBS_Distance";
    QTest::newRow("edit observation distance") << "edit observation"
                                               << "OBS_Distance";
    QTest::newRow("edit section length") << "edit section"
                                         << "OBJ_Length";
}

void TestObjectCommands::nonFiniteNumbersAreRefused()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // As numbers, and as an edit screen or an imported file hands them over: texts that read as
    // numbers.
    const QVariantList values{
            nan, inf, -inf, QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-inf")};
    // Writes out all distances and lengths of the project. quote() turns a NULL into the text
    // NULL; without it one empty value would make its whole entry NULL and hide it from the
    // comparison.
    const QString state = QStringLiteral(
            "SELECT (SELECT group_concat(OBS_PK || '=' || quote(OBS_Distance) || '/' || "
            "quote(OBS_DistanceToGo), ' ') FROM SECOBS) || ' | ' || (SELECT group_concat(OBJ_PK "
            "|| '=' || quote(OBJ_Length), ' ') FROM SECTION) || ' | ' || (SELECT "
            "group_concat(INS_PK || '=' || quote(INS_InspectedLength), ' ') FROM SECINSP);");
    const QString before = m_fixture.sql(state);
    for (const QVariant &value : values) {
        // Starts as success, so a creation that gets no answer fails the check below instead of
        // passing as a refusal.
        Error error = ErrorNone;
        if (operation == QLatin1String("create")) {
            create(ObjectTypePipeObservation, m_fixture.object(ObjectTypePipeInspection, "i1"),
                   {{name, value}, {"OBS_OpCode", "BAB"}}, &error);
        } else if (operation == QLatin1String("edit observation")) {
            error = write(m_fixture.object(ObjectTypePipeObservation, "o1"), {{name, value}});
        } else {
            error = write(m_fixture.object(ObjectTypeSection, "s1"), {{name, value}});
        }
        QVERIFY2(error != ErrorNone, qPrintable(value.toString()));
        // Compared after each value, so it is clear which one left a trace. The whole state is
        // compared because a distance also feeds the length and the distances to go of other rows.
        QCOMPARE(m_fixture.sql(state), before);
    }
    // Every stored distance and length is a finite number or empty.
    QCOMPARE(m_fixture.sql("SELECT (SELECT count(*) FROM SECOBS WHERE abs(OBS_Distance) > 1e308 "
                           "OR abs(OBS_DistanceToGo) > 1e308) + (SELECT count(*) FROM SECTION "
                           "WHERE abs(OBJ_Length) > 1e308) + (SELECT count(*) FROM SECINSP WHERE "
                           "abs(INS_InspectedLength) > 1e308);"),
             QStringLiteral("0"));
    // A finite value of the same kind still goes through.
    if (operation == QLatin1String("edit section")) {
        // Given as text, like some of the values refused above, and read back as the number 12.5.
        // The refusal is for what the text means and not for its being a text.
        QCOMPARE(write(m_fixture.object(ObjectTypeSection, "s1"), {{name, "12.5"}}), ErrorNone);
        QCOMPARE(column("SECTION", "OBJ_PK", "s1", name), QStringLiteral("12.5"));
    }
}

// Makes the application object, whose event loop the signal waits run in. The include behind it is
// needed because the class with Q_OBJECT stands in this source file and not in a header.
QTEST_MAIN(TestObjectCommands)
#include "tst_objectcommands.moc"
