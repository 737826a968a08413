#include "domaintestsupport.h"
#include "projectfixture.h"

#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/core/cobjectlistchangednotification.h"
#include "libprojectdb/core/idomainnotificationsubscriber.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cdatabaseio.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cdboperationfinishedevent.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QMetaMethod>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace {

const char deleted[] = "'2026-01-01 00:00:00.000'";

QString fixtureRows(const QString &project)
{
    return QStringLiteral(
                   "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_Deleted) VALUES "
                   "('j1','Job 1','TVI',2,NULL),('j2','Job 2','TVI',1,NULL),"
                   "('j3','Other','OTH',0,NULL),('j4','Gone','TVI',3,%1);"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
                   "OBJ_Deleted) VALUES "
                   "('n1','%2','NOD','N1',2,NULL),('n2','%2','NOD','N2',1,NULL),"
                   "('n3','%2','NOD','N3',0,%1);"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
                   "OBJ_Deleted) VALUES "
                   "('s1','%2','SEC','S1',2,NULL),('s2','%2','SEC','S2',1,NULL),"
                   "('l1','%2','LAT','L1',1,NULL),('s3','%2','SEC','S3',0,%1);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder, "
                   "INS_Deleted) VALUES "
                   "('i1','s1','SEC','I1',2,NULL),('i2','s1','SEC','I2',1,NULL),"
                   "('i3','s1','SEC','I3',0,%1);"
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                   "OBS_SortOrder, OBS_Deleted) VALUES ('o1','i2','BAA',1.5,1,NULL),"
                   "('o2','i2','BAB',2.5,2,NULL),('o3','i1','BAC',0.5,1,NULL),"
                   "('o4','i2','BAD',0,0,%1);"
                   "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                   "OMM_Deleted) VALUES "
                   "('m1','o2','PI2','b.jpg',NULL),('m2','o2','PI1','a.jpg',NULL),"
                   "('m3','o3','PI1','c.jpg',NULL),('m4','o1','CLI','v.mp4',NULL),"
                   "('m5','o1','PI1','d.jpg',%1);")
            .arg(QLatin1String(deleted), QStringLiteral("prj-") + project);
}

// The list the object holds, without loading it.
CDomainObjectListPointer loadedList(const CDomainObjectPointer &object, ObjectListType listType)
{
    return CDomainObjectPrivate::privateObjectFromDomainObject(object.data())->objectList(listType);
}

QStringList ids(const CDomainObjectListPointer &list)
{
    QStringList result;
    if (list) {
        for (const CDomainObjectPointer &object : *list)
            result.append(object->id());
    }
    return result;
}

class NotificationLog : public IDomainNotificationSubscriber
{
public:
    void notify(const CDomainNotification &notification) override
    {
        entries.append(qMakePair(int(notification.notificationType()),
                                 notification.object() ? notification.object()->id() : QString()));
    }
    QStringList idsOfType(int type) const
    {
        QStringList result;
        for (const auto &entry : entries) {
            if (entry.first == type)
                result.append(entry.second);
        }
        return result;
    }
    QList<QPair<int, QString>> entries;
};

// Holds the executor thread until the test lets it go on.
class GateCommand : public CDomainCommand
{
public:
    GateCommand(CDomainOperation &operation, QSemaphore &gate)
        : CDomainCommand(operation, CommandExecutionMain), m_gate(gate)
    { }
    int execute() override
    {
        m_gate.acquire();
        return OperationResultSuccess;
    }
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    QSemaphore &m_gate;
};

} // namespace

class TestProjectAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadGivesTheProjectWithItsMetaDatabase();
    void listsArriveLazilyInOrderWithoutDeletedRows_data();
    void listsArriveLazilyInOrderWithoutDeletedRows();
    void oneObjectPerRow();
    void listContentsReadTogetherKeepPendingChanges();
    void listsReadWithTheirRows_data();
    void listsReadWithTheirRows();
    void listsOfManyParentsReadTogether();
    void lookupsByTypeAndParents();
    void contentsLoadOfARowGoneKeepsTheValues();
    void documentListsByProjectKind_data();
    void documentListsByProjectKind();
    void participantOfAJobLinkByItsReference();
    void secondLoadIsRefusedWithTheLoadedProject_data();
    void secondLoadIsRefusedWithTheLoadedProject();
    void loadAskedTwiceBeforeItEndsGivesOneProject();
    void requestsOnAnUnloadedProjectFail();
    void errorsByOperationType_data();
    void errorsByOperationType();
    void failedLoads_data();
    void failedLoads();
    void metaDatabaseNameFromTheProjectRow_data();
    void metaDatabaseNameFromTheProjectRow();
    void compactingUnloadsTheDescendantsOnly();
    void queuedCompactionKeepsItsObject();
    void unloadReleasesEverythingParentsFirst();
    void lookupsFromAnotherThreadWhileProjectsComeAndGo();
    void destroyingWithTwoLoadedProjectsSendsNothing();
    void finishedEventsAnswerByType_data();
    void finishedEventsAnswerByType();
    void libraryStartsOnceAndAgainAfterFinalize();

private:
    QSharedPointer<CProjectObject> load(const QString &folder, Error *error = nullptr);

    QTemporaryDir m_dir;
    FixtureProject m_project;
    CProjectDBAccessManager *m_manager = nullptr;
};

void TestProjectAccess::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("P1"),
                                              fixtureRows(QStringLiteral("P1")), QString(),
                                              m_project));
}

void TestProjectAccess::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestProjectAccess::init()
{
    m_manager = new CProjectDBAccessManager;
}

void TestProjectAccess::cleanup()
{
    delete m_manager;
    m_manager = nullptr;
}

QSharedPointer<CProjectObject> TestProjectAccess::load(const QString &folder, Error *error)
{
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    const OperationId id = m_manager->loadProject(folder);
    if (!loaded.wait(10000) || loaded.size() != 1 || loaded.first().at(0).toUInt() != id)
        return {};
    if (error)
        *error = loaded.first().at(1).value<Error>();
    return loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
}

void TestProjectAccess::loadGivesTheProjectWithItsMetaDatabase()
{
    Error error = ErrorInternal;
    const QSharedPointer<CProjectObject> project = load(m_project.folder, &error);
    QCOMPARE(error, ErrorNone);
    QVERIFY(project);
    QCOMPARE(project->id(), QStringLiteral("prj-P1"));
    QCOMPARE(project->projectPath(), m_project.folder);
    QVERIFY(project->metaDatabaseObject());
    QCOMPARE(project->metaDatabaseObject()->id(), QStringLiteral("meta-P1"));
    QCOMPARE(project->readValue(QStringLiteral("PRJ_Key")), QVariant(QStringLiteral("P1")));
}

void TestProjectAccess::listsArriveLazilyInOrderWithoutDeletedRows_data()
{
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<int>("listType");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("jobs: TVI only, by sort order")
            << QString() << int(ObjectListTypeJobs) << QStringList{"j2", "j1"};
    QTest::newRow("sections") << QString() << int(ObjectListTypeSections)
                              << QStringList{"s2", "s1"};
    QTest::newRow("laterals") << QString() << int(ObjectListTypeLaterals) << QStringList{"l1"};
    QTest::newRow("nodes") << QString() << int(ObjectListTypeNodes) << QStringList{"n2", "n1"};
    QTest::newRow("inspections of a section")
            << "s1" << int(ObjectListTypePipeInspections) << QStringList{"i2", "i1"};
    QTest::newRow("no inspections") << "s2" << int(ObjectListTypePipeInspections) << QStringList();
    QTest::newRow("observations") << "i2" << int(ObjectListTypePipeObservations)
                                  << QStringList{"o1", "o2"};
    QTest::newRow("photos of a section: inspection, observation, slot")
            << "s1" << int(ObjectListTypePipeObservationPhotos) << QStringList{"m2", "m1", "m3"};
    QTest::newRow("videos of a section")
            << "s1" << int(ObjectListTypePipeObservationVideos) << QStringList{"m4"};
    QTest::newRow("photos of an inspection")
            << "i2" << int(ObjectListTypePipeObservationPhotos) << QStringList{"m2", "m1"};
    QTest::newRow("photos of the project") << QString() << int(ObjectListTypePipeObservationPhotos)
                                           << QStringList{"m2", "m1", "m3"};
    QTest::newRow("photos of an observation")
            << "o2" << int(ObjectListTypePipeObservationPhotos) << QStringList{"m2", "m1"};
}

void TestProjectAccess::listsArriveLazilyInOrderWithoutDeletedRows()
{
    QFETCH(QString, parentId);
    QFETCH(int, listType);
    QFETCH(QStringList, expected);
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    CDomainObjectPointer parent = project;
    // Walk down the way the user interface does, loading only what the walk needs.
    if (parentId.startsWith(QLatin1Char('s')))
        parent = project->findChildObjectById(ObjectTypeSection, parentId);
    if (parentId.startsWith(QLatin1Char('i')) || parentId.startsWith(QLatin1Char('o'))) {
        parent = project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"))
                         ->findChildObjectById(ObjectTypePipeInspection, QStringLiteral("i2"));
    }
    if (parentId.startsWith(QLatin1Char('o')))
        parent = parent->findChildObjectById(ObjectTypePipeObservation, parentId);
    QVERIFY(parent);
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(parent.data());
    QVERIFY(!d->objectList(ObjectListType(listType)));
    NotificationLog log;
    m_manager->notificationManager().registerSubscriber(log);
    QCOMPARE(ids(parent->requestObjectList(ObjectListType(listType))), expected);
    m_manager->notificationManager().unregisterSubscriber(log);
    // One reset of the parent's list, for an empty list too.
    QCOMPARE(log.idsOfType(CDomainNotification::NotificationTypeObjectListChanged),
             QStringList{parent->id()});
    // The members carry their preloaded columns and have not read their rows yet.
    for (const CDomainObjectPointer &member : *d->objectList(ObjectListType(listType))) {
        QVERIFY(member->isValid());
        QVERIFY(!member->isLoaded());
    }
}

void TestProjectAccess::oneObjectPerRow()
{
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(project.data());
    const CDomainObjectPointer looked = d->lookupObject(DBTableTypeSection, QStringLiteral("s1"));
    QVERIFY(looked);
    QCOMPARE(looked->readValue(QStringLiteral("OBJ_Key")), QVariant(QStringLiteral("S1")));
    const CDomainObjectListPointer sections = project->requestObjectList(ObjectListTypeSections);
    QCOMPARE(sections->at(1).data(), looked.data());
    // Photos below the section and their observation's own list share objects too.
    const CDomainObjectListPointer photos =
            looked->requestObjectList(ObjectListTypePipeObservationPhotos);
    const CDomainObjectPointer inspection =
            looked->findChildObjectById(ObjectTypePipeInspection, QStringLiteral("i2"));
    const CDomainObjectPointer observation =
            inspection->findChildObjectById(ObjectTypePipeObservation, QStringLiteral("o2"));
    const CDomainObjectListPointer own =
            observation->requestObjectList(ObjectListTypePipeObservationPhotos);
    QCOMPARE(own->at(0).data(), photos->at(0).data());
    QCOMPARE(photos->at(0)->parentObject().data(), observation.data());
    QCOMPARE(observation->parentObject().data(), inspection.data());
    QCOMPARE(inspection->parentObject().data(), looked.data());
}

void TestProjectAccess::listContentsReadTogetherKeepPendingChanges()
{
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    const CDomainObjectPointer inspection =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"))
                    ->findChildObjectById(ObjectTypePipeInspection, QStringLiteral("i2"));
    QVERIFY(inspection);
    const CDomainObjectListPointer observations =
            inspection->requestObjectList(ObjectListTypePipeObservations);
    QCOMPARE(ids(observations), (QStringList{"o1", "o2"}));
    const CDomainObjectPointer changed = observations->at(0);
    const CDomainObjectPointer unread = observations->at(1);
    changed->updateValue(QStringLiteral("OBS_OpCode"), QStringLiteral("BXX"));
    inspection->loadListContents(ObjectListTypePipeObservations);
    // The unread one holds its whole row without a read of its own.
    QVERIFY(unread->isLoaded());
    QVERIFY(!unread->isModified());
    QCOMPARE(CDomainObjectPrivate::privateObjectFromDomainObject(unread.data())
                     ->values()
                     .value(QStringLiteral("OBS_SortOrder"))
                     .toInt(),
             2);
    QCOMPARE(unread->readValue(QStringLiteral("OBS_OpCode")), QVariant(QStringLiteral("BAB")));
    QVERIFY(changed->isModified());
    QCOMPARE(changed->readValue(QStringLiteral("OBS_OpCode")), QVariant(QStringLiteral("BXX")));
    QCOMPARE(changed->readValue(QStringLiteral("OBS_SortOrder")).toInt(), 1);
    // An observation of another inspection is not read along.
    const CDomainObjectPointer other =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"))
                    ->findChildObjectById(ObjectTypePipeInspection, QStringLiteral("i1"))
                    ->findChildObjectById(ObjectTypePipeObservation, QStringLiteral("o3"));
    QVERIFY(other);
    QVERIFY(!other->isLoaded());
}

void TestProjectAccess::listsReadWithTheirRows_data()
{
    QTest::addColumn<int>("parentTable");
    QTest::addColumn<QString>("parentId");
    QTest::addColumn<int>("listType");
    QTest::addColumn<int>("tableType");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("changed");
    // An empty parent id names the project.
    QTest::newRow("sections of the project")
            << int(DBTableTypeNone) << QString() << int(ObjectListTypeSections)
            << int(DBTableTypeSection) << QStringList{"s2", "s1"} << "OBJ_Key";
    QTest::newRow("jobs of the project")
            << int(DBTableTypeNone) << QString() << int(ObjectListTypeJobs) << int(DBTableTypeJob)
            << QStringList{"j2", "j1"} << "JOB_Key";
    QTest::newRow("observations of an inspection")
            << int(DBTableTypeSecInsp) << "i2" << int(ObjectListTypePipeObservations)
            << int(DBTableTypeSecObs) << QStringList{"o1", "o2"} << "OBS_OpCode";
    // Media joined to their observations, inspections and structures.
    QTest::newRow("photos of the project")
            << int(DBTableTypeNone) << QString() << int(ObjectListTypePipeObservationPhotos)
            << int(DBTableTypeSecObsMm) << QStringList{"m2", "m1", "m3"} << "OMM_FileName";
    QTest::newRow("photos of a section")
            << int(DBTableTypeSection) << "s1" << int(ObjectListTypePipeObservationPhotos)
            << int(DBTableTypeSecObsMm) << QStringList{"m2", "m1", "m3"} << "OMM_FileName";
    QTest::newRow("photos of an observation")
            << int(DBTableTypeSecObs) << "o2" << int(ObjectListTypePipeObservationPhotos)
            << int(DBTableTypeSecObsMm) << QStringList{"m2", "m1"} << "OMM_FileName";
}

// A list not read yet comes with its objects' whole rows, the rows a read of their table gives
// (value types included); an object the identity map held already keeps its pending change.
void TestProjectAccess::listsReadWithTheirRows()
{
    QFETCH(int, parentTable);
    QFETCH(QString, parentId);
    QFETCH(int, listType);
    QFETCH(int, tableType);
    QFETCH(QStringList, expected);
    QFETCH(QString, changed);
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(project.data());
    const CDomainObjectPointer parent =
            parentId.isEmpty() ? project.staticCast<CDomainObject>()
                               : d->lookupObject(DBTableType(parentTable), parentId);
    QVERIFY(parent);
    const CDomainObjectPointer held = d->lookupObject(DBTableType(tableType), expected.last());
    QVERIFY(held);
    held->updateValue(changed, QStringLiteral("pending"));

    parent->loadListContents(ObjectListType(listType));
    const CDomainObjectListPointer list = loadedList(parent, ObjectListType(listType));
    QCOMPARE(ids(list), expected);

    QHash<QString, QHash<QString, QVariant>> rows;
    {
        QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        database.setDatabaseName(m_project.database);
        QVERIFY(database.open());
        QVERIFY(CDatabaseIO::readObjectsDataFromDatabase(DBTableType(tableType), expected, rows,
                                                         database));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    QCOMPARE(rows.size(), expected.size());
    for (const CDomainObjectPointer &object : *list) {
        if (object == held) {
            QVERIFY(object->isModified());
            QCOMPARE(object->readValue(changed), QVariant(QStringLiteral("pending")));
            continue;
        }
        QVERIFY2(object->isLoaded(), qPrintable(object->id()));
        QVERIFY(!object->isModified());
        const QHash<QString, QVariant> row = rows.value(object->id());
        const QHash<QString, QVariant> values =
                CDomainObjectPrivate::privateObjectFromDomainObject(object.data())->values();
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const QVariant value = values.value(it.key());
            QVERIFY2(value == it.value() && value.userType() == it.value().userType()
                             && value.isNull() == it.value().isNull(),
                     qPrintable(object->id() + QLatin1Char(' ') + it.key()));
        }
    }
}

// The lists of many parents read in one pass are the lists each parent reads on its own: in
// order, without deleted rows, empty ones set too, lists already loaded left alone.
void TestProjectAccess::listsOfManyParentsReadTogether()
{
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    const CDomainObjectListPointer sections = project->requestObjectList(ObjectListTypeSections);
    const CDomainObjectPointer s1 =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"));
    const CDomainObjectPointer s2 =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s2"));
    const CDomainObjectPointer l1 =
            project->findChildObjectById(ObjectTypeLateral, QStringLiteral("l1"));
    QVERIFY(s1 && s2 && l1);
    const CDomainObjectListPointer loadedBefore =
            s2->requestObjectList(ObjectListTypePipeInspections);
    NotificationLog log;
    m_manager->notificationManager().registerSubscriber(log);
    CDomainObject::loadObjectLists({s1, s2, l1, CDomainObjectPointer()},
                                   ObjectListTypePipeInspections);
    m_manager->notificationManager().unregisterSubscriber(log);
    QCOMPARE(s2->requestObjectList(ObjectListTypePipeInspections).data(), loadedBefore.data());
    QCOMPARE(ids(loadedList(s1, ObjectListTypePipeInspections)), (QStringList{"i2", "i1"}));
    QVERIFY(loadedList(l1, ObjectListTypePipeInspections));
    QVERIFY(loadedList(l1, ObjectListTypePipeInspections)->isEmpty());
    // Each list read says so, as a list read on its own does.
    QCOMPARE(log.idsOfType(CDomainNotification::NotificationTypeObjectListChanged),
             (QStringList{"s1", "l1"}));
    const CDomainObjectListPointer inspections = loadedList(s1, ObjectListTypePipeInspections);
    CDomainObject::loadObjectLists(*inspections, ObjectListTypePipeObservations);
    QCOMPARE(ids(loadedList(inspections->at(0), ObjectListTypePipeObservations)),
             (QStringList{"o1", "o2"}));
    QCOMPARE(ids(loadedList(inspections->at(1), ObjectListTypePipeObservations)),
             (QStringList{"o3"}));
    // The objects are the ones found by their id, with their parents.
    const CDomainObjectPointer o3 =
            inspections->at(1)->findChildObjectById(ObjectTypePipeObservation, "o3");
    QVERIFY(o3);
    QCOMPARE(o3->parentObject().data(), inspections->at(1).data());
    QCOMPARE(project->lookupObject(QStringLiteral("o3")).data(), o3.data());
    // Lists of another kind are read one parent at a time, in the same pass.
    CDomainObject::loadObjectLists(*inspections, ObjectListTypePipeObservationPhotos);
    QCOMPARE(ids(loadedList(inspections->at(0), ObjectListTypePipeObservationPhotos)),
             (QStringList{"m2", "m1"}));
}

void TestProjectAccess::lookupsByTypeAndParents()
{
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(project.data());
    QVERIFY(!d->lookupObject(ObjectTypeLateral, QStringLiteral("s1")));
    QVERIFY(!d->lookupObject(ObjectTypeSection, QStringLiteral("l1")));
    const CDomainObjectPointer lateral = d->lookupObject(ObjectTypeLateral, QStringLiteral("l1"));
    QVERIFY(lateral);
    QCOMPARE(project->requestObjectList(ObjectListTypeLaterals)->first().data(), lateral.data());
    QVERIFY(!d->lookupObject(DBTableTypeSection, QStringLiteral("s3"))); // soft-deleted
    QVERIFY(!d->lookupObject(DBTableTypeJobPx, QStringLiteral("j1")));
    const CDomainObjectPointer job = d->lookupObject(ObjectTypeJob, QStringLiteral("j1"));
    QVERIFY(job);
    QVERIFY(!job->parentObject());
    const CDomainObjectPointer observation =
            d->lookupObject(DBTableTypeSecObs, QStringLiteral("o3"));
    QVERIFY(observation);
    QCOMPARE(observation->parentObject()->id(), QStringLiteral("i1"));
    QCOMPARE(observation->parentObject()->parentObject()->id(), QStringLiteral("s1"));
}

// The values are read when first needed and again after a write; a row gone meanwhile makes
// the read fail and leaves what the object held.
void TestProjectAccess::contentsLoadOfARowGoneKeepsTheValues()
{
    FixtureProject own;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("P4"),
            fixtureRows(QStringLiteral("P4"))
                    + QStringLiteral("INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName) VALUES "
                                     "('d1','PIC','a.jpg');"),
            QString(), own));
    const QSharedPointer<CProjectObject> project = load(own.folder);
    QVERIFY(project);
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(project.data());
    // A document row carries no type column to make an object of.
    QVERIFY(!d->lookupObject(DBTableTypeDocu, QStringLiteral("d1")));
    const CDomainObjectPointer observation =
            d->lookupObject(DBTableTypeSecObs, QStringLiteral("o3"));
    QVERIFY(observation);
    QVERIFY(!observation->isLoaded());
    QCOMPARE(observation->readValue(QStringLiteral("OBS_SortOrder")).toInt(), 1);
    QVERIFY(observation->isLoaded());
    CDomainDataProvider &provider =
            CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(m_manager)->dataProvider();
    bool ok = false;
    runSqlite3(own.database,
               QStringLiteral("UPDATE SECOBS SET OBS_SortOrder = 7 WHERE OBS_PK = 'o3';"), &ok);
    QVERIFY(ok);
    QVERIFY(provider.loadObjectContents(*observation));
    QCOMPARE(observation->readValue(QStringLiteral("OBS_SortOrder")).toInt(), 7);
    runSqlite3(own.database, QStringLiteral("DELETE FROM SECOBS WHERE OBS_PK = 'o3';"), &ok);
    QVERIFY(ok);
    QVERIFY(!provider.loadObjectContents(*observation));
    QVERIFY(observation->isLoaded());
    QCOMPARE(observation->readValue(QStringLiteral("OBS_SortOrder")).toInt(), 7);
    QCOMPARE(observation->readValue(QStringLiteral("OBS_OpCode")), QVariant(QStringLiteral("BAC")));
}

void TestProjectAccess::documentListsByProjectKind_data()
{
    QTest::addColumn<QString>("projectType");
    QTest::addColumn<QString>("parentId"); // empty for the project
    QTest::addColumn<int>("listType");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("photos of a project")
            << "TVI" << QString() << int(ObjectListTypeDocumentPhotos) << QStringList{"d2", "d1"};
    QTest::newRow("photos of a simple project")
            << "PRO" << QString() << int(ObjectListTypeDocumentPhotos)
            << QStringList{"d2", "d1", "d3"};
    QTest::newRow("videos of a project: by section, inspection, document")
            << "TVI" << QString() << int(ObjectListTypeDocumentVideos)
            << QStringList{"d6", "d5", "d4"};
    QTest::newRow("videos of a simple project")
            << "PRO" << QString() << int(ObjectListTypeDocumentVideos) << QStringList{"d7"};
    QTest::newRow("videos of a section")
            << "TVI"
            << "s1" << int(ObjectListTypeDocumentVideos) << QStringList{"d5", "d4"};
    QTest::newRow("videos of an inspection")
            << "TVI"
            << "i1" << int(ObjectListTypeDocumentVideos) << QStringList{"d4"};
}

// Documents belong to the project or to a section inspection by their table directory.
void TestProjectAccess::documentListsByProjectKind()
{
    QFETCH(QString, projectType);
    QFETCH(QString, parentId);
    QFETCH(int, listType);
    QFETCH(QStringList, expected);
    static int round = 0;
    const QString name = QStringLiteral("D%1").arg(++round);
    const QString projectDir = QStringLiteral("05c88654-22b8-49e1-a63a-6e52c5f2833e");
    const QString inspectionDir = QStringLiteral("9A02C9D3-D23D-4335-B0C9-745115B73D09");
    const QString documents =
            QStringLiteral("UPDATE PROJECT SET PRJ_Type = '%1';"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder) "
                           "VALUES ('i4','s2','SEC',5);"
                           "INSERT INTO DOCU (DOC_PK, DOC_Type, DOC_FileName, DOC_TableDir_REF, "
                           "DOC_Record_REF, DOC_SortOrder, DOC_Deleted) VALUES "
                           "('d1','PIC','1.jpg','%2','prj-%4',2,NULL),"
                           "('d2','PIC','2.jpg','%5','prj-%4',1,NULL),"
                           "('d3','PIC','3.jpg','%2','elsewhere',3,NULL),"
                           "('d4','CLI','4.mp4','%3','i1',1,NULL),"
                           "('d5','CLI','5.mp4','%3','i2',5,NULL),"
                           "('d6','CLI','6.mp4','%3','i4',9,NULL),"
                           "('d7','CLI','7.mp4','%2','prj-%4',1,NULL),"
                           "('d8','CLI','8.mp4','%3','i1',0,%6),"
                           "('d9','PIC','9.jpg','%3','i1',0,NULL);")
                    .arg(projectType, projectDir, inspectionDir, name, projectDir.toUpper(),
                         QLatin1String(deleted));
    FixtureProject own;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), name, fixtureRows(name) + documents,
                                              QString(), own));
    const QSharedPointer<CProjectObject> project = load(own.folder);
    QVERIFY(project);
    CDomainObjectPrivate *d = CDomainObjectPrivate::privateObjectFromDomainObject(project.data());
    const CDomainObjectPointer parent = parentId.isEmpty() ? project.staticCast<CDomainObject>()
                                        : parentId.startsWith(QLatin1Char('s'))
                                                ? d->lookupObject(DBTableTypeSection, parentId)
                                                : d->lookupObject(DBTableTypeSecInsp, parentId);
    QVERIFY(parent);
    const CDomainObjectListPointer list = parent->requestObjectList(ObjectListType(listType));
    QCOMPARE(ids(list), expected);
    // A video of an inspection hangs below that inspection.
    if (listType == ObjectListTypeDocumentVideos && projectType == QLatin1String("TVI"))
        QCOMPARE(list->last()->parentObject()->id(), QStringLiteral("i1"));
    QSignalSpy unloaded(m_manager, &CProjectDBAccessManager::projectUnloaded);
    m_manager->unloadProject(project);
    QVERIFY(unloaded.wait(10000));
}

// A job's participant stands in the meta database under the link's reference, not the link's id.
void TestProjectAccess::participantOfAJobLinkByItsReference()
{
    FixtureProject own;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("P5"),
            fixtureRows(QStringLiteral("P5"))
                    + QStringLiteral(
                            "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) "
                            "VALUES ('p2','j1','CLI','p1');"),
            QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
                           "('p1','CLI','City Works',1),('p2','CON','Link Id Ltd',2);"),
            own));
    const QSharedPointer<CProjectObject> project = load(own.folder);
    QVERIFY(project);
    const CDomainObjectPointer job = project->findChildObjectById(ObjectTypeJob, "j1");
    QVERIFY(job);
    const CDomainObjectListPointer links =
            job->requestObjectList(ObjectListTypeJobParticipantLinks);
    QCOMPARE(ids(links), QStringList{"p2"});
    const CDomainObjectListPointer participants =
            links->first()->requestObjectList(ObjectListTypeParticipants);
    QCOMPARE(ids(participants), QStringList{"p1"});
    QCOMPARE(participants->first()->readValue(QStringLiteral("P_Name1")),
             QVariant(QStringLiteral("City Works")));
}

void TestProjectAccess::secondLoadIsRefusedWithTheLoadedProject_data()
{
    // How the folder "<root>/P1/" is spelled in the second request.
    QTest::addColumn<QString>("spelling");
    QTest::newRow("with /") << "<root>/P1/";
    QTest::newRow("without /") << "<root>/P1";
    QTest::newRow("with //") << "<root>/P1//";
    QTest::newRow("with a doubled / inside") << "<root>//P1/";
    QTest::newRow("with a ./ step") << "<root>/./P1/";
}

void TestProjectAccess::secondLoadIsRefusedWithTheLoadedProject()
{
    QFETCH(QString, spelling);
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    const QString folder = QString(spelling).replace(QLatin1String("<root>"), m_dir.path());
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    const OperationId id = m_manager->loadProject(folder);
    QVERIFY(loaded.isEmpty()); // answered from the event loop, never inside the call
    QVERIFY(loaded.wait(10000));
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().at(0).toUInt(), id);
    QCOMPARE(loaded.first().at(1).value<Error>(), ErrorProjectLoadingProjectAlreadyLoaded);
    QCOMPARE(loaded.first().at(2).value<QSharedPointer<CProjectObject>>().data(), project.data());
    QCOMPARE(CProjectDBAccessManager::createErrorCode(ErrorProjectLoadingProjectAlreadyLoaded)
                     .errorCode(),
             0x50116u);
    QCOMPARE(CProjectDBAccessManager::createErrorCode(ErrorNone).detailCode(), 0);
}

// A second tap on a project that is still loading: one project object for the folder.
void TestProjectAccess::loadAskedTwiceBeforeItEndsGivesOneProject()
{
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    const OperationId first = m_manager->loadProject(m_project.folder);
    QString folder = m_project.folder;
    folder.chop(1);
    const OperationId second = m_manager->loadProject(folder);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
    QCOMPARE(loaded.at(0).at(0).toUInt(), first);
    QCOMPARE(loaded.at(0).at(1).value<Error>(), ErrorNone);
    const auto project = loaded.at(0).at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(project);
    QCOMPARE(loaded.at(1).at(0).toUInt(), second);
    QCOMPARE(loaded.at(1).at(1).value<Error>(), ErrorProjectLoadingProjectAlreadyLoaded);
    QCOMPARE(loaded.at(1).at(2).value<QSharedPointer<CProjectObject>>().data(), project.data());
    // The project that was loaded is the one the manager holds and unloads.
    QSignalSpy unloaded(m_manager, &CProjectDBAccessManager::projectUnloaded);
    m_manager->unloadProject(project);
    QVERIFY(unloaded.wait(10000));
    QCOMPARE(unloaded.first().at(1).value<Error>(), ErrorNone);
    QVERIFY(!project->isValid());
    QVERIFY(load(m_project.folder));

    // When the first load fails, the one asked meanwhile is tried on its own and answered too.
    const QString missing = m_dir.filePath(QStringLiteral("Missing"));
    const OperationId failing = m_manager->loadProject(missing);
    const OperationId retried = m_manager->loadProject(missing);
    QSignalSpy failed(m_manager, &CProjectDBAccessManager::projectLoaded);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, 10000);
    QCOMPARE(failed.at(0).at(0).toUInt(), failing);
    QCOMPARE(failed.at(1).at(0).toUInt(), retried);
    for (const QList<QVariant> &answer : qAsConst(failed))
        QCOMPARE(answer.at(1).value<Error>(), ErrorProjectLoadingFileAccess);
}

void TestProjectAccess::requestsOnAnUnloadedProjectFail()
{
    QSignalSpy unloaded(m_manager, &CProjectDBAccessManager::projectUnloaded);
    QSignalSpy compacted(m_manager, &CProjectDBAccessManager::objectCompactified);
    TestSupport::FakeDataProvider provider;
    TestSupport::RecordingProcessor processor;
    const CDomainObjectPointer stray = TestSupport::makeObject(
            provider, processor, ObjectTypeProject, QStringLiteral("stray"));
    const OperationId first = m_manager->unloadProject(stray.staticCast<CProjectObject>());
    const OperationId second = m_manager->compactifyObject(stray);
    QCOMPARE(first, 1u);
    QCOMPARE(second, 2u);
    QVERIFY(compacted.wait(10000));
    QTest::qWait(50);
    QCOMPARE(unloaded.size(), 1);
    QCOMPARE(unloaded.first().at(0).toUInt(), first);
    QCOMPARE(unloaded.first().at(1).value<Error>(), ErrorProjectUnloadingInternal);
    QCOMPARE(compacted.size(), 1);
    QCOMPARE(compacted.first().at(1).value<Error>(), ErrorOperationInternal);

    // A new object under it: answered with the create's error and no object.
    QSignalSpy created(m_manager, &CProjectDBAccessManager::objectCreated);
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"), QStringLiteral("N"));
    const OperationId third = m_manager->createObject(ObjectTypeNode, stray, values);
    QCOMPARE(third, 3u);
    QVERIFY(created.isEmpty());
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().at(0).toUInt(), third);
    QCOMPARE(created.first().at(1).value<Error>(), ErrorObjectCreationInternal);
    QVERIFY(!created.first().at(2).value<CDomainObjectPointer>());
}

void TestProjectAccess::errorsByOperationType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("error");
    struct Row
    {
        const char *name;
        OperationType type;
        int result;
        Error error;
    };
    const Row rows[] = {
            {"success of any type", OperationTypeRenameProject, 0, ErrorNone},
            {"create: project transaction", OperationTypeCreateProject, 3,
             ErrorProjectCreationFileAccess},
            {"create: file access", OperationTypeCreateProject, 8, ErrorProjectCreationFileAccess},
            {"create: invalid name", OperationTypeCreateProject, 7,
             ErrorProjectCreationInvalidName},
            {"create: target exists", OperationTypeCreateProject, 9,
             ErrorProjectCreationProjectExistsAlready},
            {"create: other", OperationTypeCreateProject, 1, ErrorProjectCreationInternal},
            {"create: project loaded", OperationTypeCreateProject, 10,
             ErrorProjectCreationInternal},
            {"load: already loaded", OperationTypeLoadProject, 2,
             ErrorProjectLoadingProjectAlreadyLoaded},
            {"load: file access", OperationTypeLoadProject, 8, ErrorProjectLoadingFileAccess},
            {"load: meta commit", OperationTypeLoadProject, 6, ErrorProjectLoadingInternal},
            {"unload", OperationTypeUnloadProject, 8, ErrorProjectUnloadingInternal},
            {"create object: history", OperationTypeCreateObject, 11, ErrorHistoryCreationFailed},
            {"create object: external objects", OperationTypeCreateObject, 12,
             ErrorSaveExternalObjectsFailed},
            {"create object: other", OperationTypeCreateObject, 7, ErrorObjectCreationInternal},
            {"delete object", OperationTypeDeleteObject, 12, ErrorObjectDeletionInternal},
            {"compact object", OperationTypeCompactifyObject, 1, ErrorOperationInternal},
            {"write: external objects", OperationTypeWriteChangeSet, 12,
             ErrorSaveExternalObjectsFailed},
            {"write: history", OperationTypeWriteChangeSet, 11,
             ErrorObjectChangeSetWritingInternal},
            {"combine inspections", OperationTypeCombineInspections, 5, ErrorOperationInternal},
            {"renumber pictures", OperationTypeRegeneratePictureNumbering, 1,
             ErrorObjectChangeSetWritingInternal},
            {"rename: meta transaction", OperationTypeRenameProject, 4,
             ErrorProjectRenamingFileAccess},
            {"rename: invalid name", OperationTypeRenameProject, 7,
             ErrorProjectRenamingInvalidName},
            {"rename: target exists", OperationTypeRenameProject, 9,
             ErrorProjectRenamingProjectExistsAlready},
            {"rename: project loaded", OperationTypeRenameProject, 10,
             ErrorProjectRenamingProjectCurrentlyOpen},
            {"rename: other", OperationTypeRenameProject, 1, ErrorProjectRenamingInternal},
            {"repair: wrong conversion", OperationTypeFixProjectDatabase, 13,
             ErrorWrongProjectDatabaseConversion},
            {"repair: other", OperationTypeFixProjectDatabase, 8, ErrorInternal},
            {"load on demand", OperationTypeNone, 1, ErrorInternal},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << int(row.type) << row.result << int(row.error);
}

// The error each caller's signal carries for a failed operation.
void TestProjectAccess::errorsByOperationType()
{
    QFETCH(int, type);
    QFETCH(int, result);
    QFETCH(int, error);
    QCOMPARE(int(CProjectDBAccessManagerPrivate::errorFromOperationResult(OperationType(type),
                                                                          result)),
             error);
}

void TestProjectAccess::failedLoads_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<int>("error");
    QTest::newRow("no project file") << "nofile" << int(ErrorProjectLoadingFileAccess);
    QTest::newRow("database outside DB/") << "outside" << int(ErrorProjectLoadingFileAccess);
    QTest::newRow("entity in the project file") << "entity" << int(ErrorProjectLoadingFileAccess);
    QTest::newRow("no meta database file") << "nometa" << int(ErrorProjectLoadingInternal);
    QTest::newRow("meta database outside DB/") << "metaoutside" << int(ErrorProjectLoadingInternal);
    QTest::newRow("empty version table") << "nousrver" << int(ErrorProjectLoadingInternal);
    QTest::newRow("no project row") << "noproject" << int(ErrorProjectLoadingInternal);
}

void TestProjectAccess::failedLoads()
{
    QFETCH(QString, breakage);
    QFETCH(int, error);
    QTemporaryDir dir;
    FixtureProject broken;
    QVERIFY(TestSupport::createFixtureProject(dir.path(), QStringLiteral("B"), QString(), QString(),
                                              broken));
    const QString projectFile = broken.folder + QStringLiteral("project.zd");
    bool ok = true;
    if (breakage == QLatin1String("nofile")) {
        QVERIFY(QFile::remove(projectFile));
    } else if (breakage == QLatin1String("outside")) {
        QVERIFY(TestSupport::writeTextFile(
                projectFile,
                TestSupport::projectFileText(QStringLiteral("B"), QStringLiteral("prj-B"),
                                             QStringLiteral("DB\\..\\..\\B.db3"))));
    } else if (breakage == QLatin1String("entity")) {
        QVERIFY(TestSupport::writeTextFile(
                projectFile,
                QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE k [<!ENTITY a \"DB\\B.db3\">]>"
                               "<ktfile><created/><ktproject><name id=\"prj-B\">B</name>"
                               "<datafilepath>&a;</datafilepath></ktproject></ktfile>")));
    } else if (breakage == QLatin1String("nometa")) {
        QVERIFY(QFile::remove(broken.meta));
    } else if (breakage == QLatin1String("metaoutside")) {
        QVERIFY(QFile::copy(broken.meta, dir.filePath(QStringLiteral("outside.db3"))));
        runSqlite3(broken.database,
                   QStringLiteral("UPDATE PROJECT SET PRJ_MetaDatabase = '../../outside';"), &ok);
    } else if (breakage == QLatin1String("noproject")) {
        runSqlite3(broken.database, QStringLiteral("DELETE FROM PROJECT;"), &ok);
    } else {
        runSqlite3(broken.database, QStringLiteral("DELETE FROM USRVER;"), &ok);
    }
    QVERIFY(ok);
    Error loadError = ErrorNone;
    const LogCapture log;
    load(broken.folder, &loadError);
    QCOMPARE(int(loadError), error);
    // The missing row is told as such, not only as the failed load.
    if (breakage == QLatin1String("noproject")) {
        QCOMPARE(log.texts("[Log][error  ]", QStringLiteral("ProjectDatabaseLoadCommand")),
                 QStringList{QStringLiteral("The project database has no PROJECT row: ")
                             + broken.database});
    }
    // Nothing stays open: the files can be removed and the folder loads again once repaired.
    QVERIFY(!CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(m_manager)
                     ->runtimeDataFromProjectPath(broken.folder));
    const QList<QSet<QString>> open = ConnectionManager::instance()->registeredConnectionNames();
    for (const QSet<QString> &role : open) {
        for (const QString &name : role)
            QVERIFY2(!name.startsWith(broken.folder), qPrintable(name));
    }
}

void TestProjectAccess::metaDatabaseNameFromTheProjectRow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file"); // the meta file the load opens, in "DB/"
    QTest::newRow("extension added for SQLITE") << "M_Meta"
                                                << "SQLITE"
                                                << "M_Meta.db3";
    QTest::newRow("type compared with case") << "M_Meta"
                                             << "sqlite"
                                             << "M_Meta";
    QTest::newRow("other type") << "M_Meta"
                                << "MSSQL"
                                << "M_Meta";
    QTest::newRow("extension present in another case") << "M_Meta.DB3"
                                                       << "SQLITE"
                                                       << "M_Meta.DB3";
}

void TestProjectAccess::metaDatabaseNameFromTheProjectRow()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, file);
    QTemporaryDir dir;
    FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(dir.path(), QStringLiteral("M"), QString(), QString(),
                                              project));
    const QString meta = project.folder + QStringLiteral("DB/") + file;
    if (meta != project.meta)
        QVERIFY(QFile::rename(project.meta, meta));
    bool ok = false;
    runSqlite3(project.database,
               QStringLiteral("UPDATE PROJECT SET PRJ_MetaDatabase = '%1', "
                              "PRJ_MetaDatabaseType = '%2';")
                       .arg(name, type),
               &ok);
    QVERIFY(ok);
    Error loadError = ErrorInternal;
    const QSharedPointer<CProjectObject> loaded = load(project.folder, &loadError);
    QCOMPARE(int(loadError), int(ErrorNone));
    QVERIFY(loaded);
    QCOMPARE(loaded->metaDatabaseFileName(), meta);
}

void TestProjectAccess::compactingUnloadsTheDescendantsOnly()
{
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    const CDomainObjectPointer section =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"));
    const CDomainObjectListPointer inspections =
            section->requestObjectList(ObjectListTypePipeInspections);
    const CDomainObjectListPointer photos =
            section->requestObjectList(ObjectListTypePipeObservationPhotos);
    const CDomainObjectListPointer observations =
            inspections->first()->requestObjectList(ObjectListTypePipeObservations);
    // The photos of o2 stand in its own list as well as in the section's: unloaded once each.
    QCOMPARE(ids(observations->at(1)->requestObjectList(ObjectListTypePipeObservationPhotos)),
             (QStringList{"m2", "m1"}));
    NotificationLog log;
    m_manager->notificationManager().registerSubscriber(log);
    QSignalSpy compacted(m_manager, &CProjectDBAccessManager::objectCompactified);
    m_manager->compactifyObject(section);
    QVERIFY(compacted.wait(10000));
    m_manager->notificationManager().unregisterSubscriber(log);
    QCOMPARE(compacted.first().at(1).value<Error>(), ErrorNone);
    QStringList unloaded = log.idsOfType(CDomainNotification::NotificationTypeObjectUnloaded);
    std::sort(unloaded.begin(), unloaded.end());
    QCOMPARE(unloaded, (QStringList{"i1", "i2", "m1", "m2", "m3", "o1", "o2"}));
    QVERIFY(section->isValid());
    QCOMPARE(section->readValue(QStringLiteral("OBJ_Key")), QVariant(QStringLiteral("S1")));
    for (const CDomainObjectPointer &gone : *observations)
        QVERIFY(!gone->isValid());
    // The next request reads the list again instead of handing out unloaded objects.
    const CDomainObjectListPointer again =
            section->requestObjectList(ObjectListTypePipeInspections);
    QCOMPARE(ids(again), (QStringList{"i2", "i1"}));
    QVERIFY(again->first()->isValid());
    QVERIFY(again->first().data() != inspections->first().data());
}

// A compaction asked after a delete of the same object runs when the delete has let the object
// go and the caller may hold it no longer: the queued request keeps it.
void TestProjectAccess::queuedCompactionKeepsItsObject()
{
    FixtureProject own;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("P6"),
                                              fixtureRows(QStringLiteral("P6")), QString(), own));
    const QSharedPointer<CProjectObject> project = load(own.folder);
    QVERIFY(project);
    CDomainObjectPointer section =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"));
    QVERIFY(section);
    QCOMPARE(ids(section->requestObjectList(ObjectListTypePipeInspections)),
             (QStringList{"i2", "i1"}));
    CProjectDBAccessManagerPrivate *d =
            CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(m_manager);
    QSignalSpy deleted(m_manager, &CProjectDBAccessManager::objectDeleted);
    QSignalSpy compacted(m_manager, &CProjectDBAccessManager::objectCompactified);
    QSemaphore gate;
    auto open = qScopeGuard([&gate] { gate.release(); });
    m_manager->deleteObject(section);
    d->enqueue(OperationTypeNone, d->runtimeDataPointerFromObject(*project), -1,
               OperationResultFailed,
               [&gate](CDomainOperation &operation) { new GateCommand(operation, gate); });
    m_manager->compactifyObject(section);
    const QWeakPointer<CDomainObject> queued = section;
    section.reset();
    QVERIFY(deleted.wait(10000));
    QCOMPARE(deleted.first().at(1).value<Error>(), ErrorNone);
    QVERIFY(!queued.isNull());
    open.dismiss();
    gate.release();
    QVERIFY(compacted.wait(10000));
    QCOMPARE(compacted.first().at(1).value<Error>(), ErrorNone);
}

void TestProjectAccess::unloadReleasesEverythingParentsFirst()
{
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    const CDomainObjectPointer section =
            project->findChildObjectById(ObjectTypeSection, QStringLiteral("s1"));
    section->requestObjectList(ObjectListTypePipeInspections);
    NotificationLog log;
    m_manager->notificationManager().registerSubscriber(log);
    QSignalSpy unloaded(m_manager, &CProjectDBAccessManager::projectUnloaded);
    m_manager->unloadProject(project);
    QVERIFY(unloaded.wait(10000));
    m_manager->notificationManager().unregisterSubscriber(log);
    QCOMPARE(unloaded.first().at(1).value<Error>(), ErrorNone);
    const QStringList order = log.idsOfType(CDomainNotification::NotificationTypeObjectUnloaded);
    QCOMPARE(order.first(), QStringLiteral("prj-P1"));
    QVERIFY(order.indexOf(QStringLiteral("s1")) < order.indexOf(QStringLiteral("i2")));
    QCOMPARE(order.size(), 1 + 2 + 2); // project, two sections, two inspections
    QVERIFY(!project->isValid());
    QVERIFY(!section->isValid());
    // Unloaded: the folder loads again as a new project.
    const QSharedPointer<CProjectObject> again = load(m_project.folder);
    QVERIFY(again);
    QVERIFY(again.data() != project.data());
}

void TestProjectAccess::lookupsFromAnotherThreadWhileProjectsComeAndGo()
{
    FixtureProject other;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("P3"),
                                              fixtureRows(QStringLiteral("P3")), QString(), other));
    const QSharedPointer<CProjectObject> project = load(m_project.folder);
    QVERIFY(project);
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::atomic<int> wrong{0};
    // A reader on a thread of its own keeps asking the loaded-project table through lazy loads
    // while the GUI thread loads and unloads another project.
    QScopedPointer<QThread> reader(QThread::create([&] {
        while (!stop) {
            CDomainObjectPrivate *d =
                    CDomainObjectPrivate::privateObjectFromDomainObject(project.data());
            const CDomainObjectPointer section =
                    d->lookupObject(DBTableTypeSection, QStringLiteral("s1"));
            if (!section
                || section->readValue(QStringLiteral("OBJ_Key")).toString() != QLatin1String("S1"))
                ++wrong;
            ++rounds;
        }
    }));
    reader->start();
    const auto stopReader = qScopeGuard([&] {
        stop = true;
        reader->wait();
    });
    for (int i = 0; i < 5; ++i) {
        const QSharedPointer<CProjectObject> loaded = load(other.folder);
        QVERIFY(loaded);
        // Lookups while the other project is in, however late a loaded machine runs the reader.
        const int seen = rounds;
        QTRY_VERIFY_WITH_TIMEOUT(rounds > seen, 10000);
        QSignalSpy unloaded(m_manager, &CProjectDBAccessManager::projectUnloaded);
        m_manager->unloadProject(loaded);
        QVERIFY(unloaded.wait(10000));
        QCOMPARE(unloaded.first().at(1).value<Error>(), ErrorNone);
    }
    stop = true;
    reader->wait();
    QCOMPARE(wrong.load(), 0);
}

void TestProjectAccess::destroyingWithTwoLoadedProjectsSendsNothing()
{
    FixtureProject second;
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("P2"),
                                              fixtureRows(QStringLiteral("P2")), QString(),
                                              second));
    const QSharedPointer<CProjectObject> first = load(m_project.folder);
    const QSharedPointer<CProjectObject> other = load(second.folder);
    QVERIFY(first);
    QVERIFY(other);
    QCOMPARE(ids(first->requestObjectList(ObjectListTypeSections)), (QStringList{"s2", "s1"}));
    QCOMPARE(ids(other->requestObjectList(ObjectListTypeSections)), (QStringList{"s2", "s1"}));
    QVERIFY(first->requestObjectList(ObjectListTypeSections)->first().data()
            != other->requestObjectList(ObjectListTypeSections)->first().data());
    QSignalSpy unloaded(m_manager, &CProjectDBAccessManager::projectUnloaded);
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    // A request still queued when the manager goes is run, not dropped.
    m_manager->compactifyObject(first);
    delete m_manager;
    m_manager = nullptr;
    QTest::qWait(50);
    QCOMPARE(unloaded.size(), 0);
    QCOMPARE(loaded.size(), 0);
    QVERIFY(!first->isValid());
    QVERIFY(!other->isValid());
}

void TestProjectAccess::finishedEventsAnswerByType_data()
{
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("operationType");
    QTest::addColumn<int>("objectType"); // of the event's object; 0 for none
    QTest::addColumn<QByteArray>("signal"); // empty: no signal
    QTest::addColumn<bool>("withObject"); // the signal carries the event's object
    const int event = CDBOperationFinishedEvent::EventType;
    QTest::newRow("project created")
            << event << 1 << int(ObjectTypeProject) << QByteArray("projectCreated") << true;
    QTest::newRow("project created, a node")
            << event << 1 << int(ObjectTypeNode) << QByteArray("projectCreated") << false;
    QTest::newRow("project loaded")
            << event << 2 << int(ObjectTypeProject) << QByteArray("projectLoaded") << true;
    QTest::newRow("project loaded, nothing")
            << event << 2 << 0 << QByteArray("projectLoaded") << false;
    QTest::newRow("project unloaded") << event << 3 << 0 << QByteArray("projectUnloaded") << false;
    QTest::newRow("object created, any type")
            << event << 4 << int(ObjectTypeNode) << QByteArray("objectCreated") << true;
    QTest::newRow("object deleted") << event << 5 << 0 << QByteArray("objectDeleted") << false;
    QTest::newRow("object compacted")
            << event << 6 << 0 << QByteArray("objectCompactified") << false;
    QTest::newRow("change set written")
            << event << 7 << 0 << QByteArray("objectChangeSetWritten") << false;
    QTest::newRow("inspections combined") << event << 8 << int(ObjectTypePipeInspection)
                                          << QByteArray("inspectionsCombined") << true;
    QTest::newRow("inspections combined, a node inspection")
            << event << 8 << int(ObjectTypeNodeInspection) << QByteArray("inspectionsCombined")
            << false;
    QTest::newRow("pictures renumbered")
            << event << 9 << 0 << QByteArray("observationPictureNumberingRegenerated") << false;
    QTest::newRow("project renamed") << event << 10 << 0 << QByteArray("projectRenamed") << false;
    QTest::newRow("database repaired")
            << event << 11 << 0 << QByteArray("projectDataBaseFixed") << false;
    QTest::newRow("lazy load") << event << 0 << int(ObjectTypeNode) << QByteArray() << false;
    QTest::newRow("unknown operation") << event << 12 << 0 << QByteArray() << false;
    QTest::newRow("other event") << 3020 << 4 << int(ObjectTypeNode) << QByteArray() << false;
}

// Which signal an operation's answer comes as, and which result object it carries.
void TestProjectAccess::finishedEventsAnswerByType()
{
    QFETCH(int, eventType);
    QFETCH(int, operationType);
    QFETCH(int, objectType);
    QFETCH(QByteArray, signal);
    QFETCH(bool, withObject);
    QHash<QByteArray, QSharedPointer<QSignalSpy>> spies;
    const QMetaObject &meta = CProjectDBAccessManager::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal)
            spies.insert(method.name(), QSharedPointer<QSignalSpy>::create(m_manager, method));
    }
    QCOMPARE(spies.size(), 12);
    TestSupport::FakeDataProvider provider;
    TestSupport::RecordingProcessor processor;
    const CDomainObjectPointer object =
            objectType == 0 ? CDomainObjectPointer()
                            : TestSupport::makeObject(provider, processor, ObjectType(objectType),
                                                      QStringLiteral("o"));
    CDBOperationFinishedEvent finished(object, 7, OperationType(operationType), ErrorInternal);
    QEvent other{QEvent::Type(eventType)};
    QCoreApplication::sendEvent(m_manager, eventType == finished.type() ? &finished : &other);
    for (auto it = spies.constBegin(); it != spies.constEnd(); ++it)
        QCOMPARE(it.value()->size(), it.key() == signal ? 1 : 0);
    if (signal.isEmpty())
        return;
    const QList<QVariant> arguments = spies.value(signal)->first();
    QCOMPARE(arguments.at(0).toUInt(), 7u);
    QCOMPARE(arguments.at(1).value<Error>(), ErrorInternal);
    if (arguments.size() < 3)
        return;
    const QVariant carried = arguments.at(2);
    const void *carriedObject = nullptr;
    if (carried.userType() == qMetaTypeId<QSharedPointer<CProjectObject>>())
        carriedObject = carried.value<QSharedPointer<CProjectObject>>().data();
    else if (carried.userType() == qMetaTypeId<QSharedPointer<CPipeInspectionObject>>())
        carriedObject = carried.value<QSharedPointer<CPipeInspectionObject>>().data();
    else
        carriedObject = carried.value<CDomainObjectPointer>().data();
    QCOMPARE(carriedObject, withObject ? static_cast<const void *>(object.data()) : nullptr);
}

void TestProjectAccess::libraryStartsOnceAndAgainAfterFinalize()
{
    CProjectDBAccessManager *first = CDatabaseLibrary::dbAccessManager();
    QVERIFY(first);
    CDatabaseLibrary::initialize();
    QCOMPARE(CDatabaseLibrary::dbAccessManager(), first);
    CDatabaseLibrary::finalize();
    QVERIFY(!CDatabaseLibrary::isInitialized());
    QVERIFY(!CDatabaseLibrary::dbAccessManager());
    QVERIFY(!CDatabaseLibrary::notificationManager());
    CDatabaseLibrary::finalize(); // does nothing
    CDatabaseLibrary::initialize();
    QVERIFY(CDatabaseLibrary::isInitialized());
    QVERIFY(CDatabaseLibrary::dbAccessManager());
    QCOMPARE(CDatabaseLibrary::notificationManager(),
             &CDatabaseLibrary::dbAccessManager()->notificationManager());
    QCOMPARE(CDatabaseLibrary::getCodeDatabaseVersion(), QStringLiteral("1.0.0.70"));
}

QTEST_GUILESS_MAIN(TestProjectAccess)
#include "tst_projectaccess.moc"
