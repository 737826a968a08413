/*
 * Exercises the object list model against small projects built from the SQL rows below, checking
 * rows, roles, fold state, change signals and which thread reads the database. One project is
 * loaded in initTestCase and shared by the tests that read rows, fold them or change photos; the
 * tests about threads, reads still running and newly made objects load a fresh copy, because they
 * need lists nobody has read yet or change the set of rows. A typical test builds a model with
 * options and a root, calls fetchAll, spins the event loop until loaded() turns true, and then
 * compares rows by index. Changes go through the access manager and come back to the model as
 * notifications, so their effects are waited for too. Order matters: models and spies end before
 * their project is unloaded, and the shared project before the library is finalized.
 */
#include "../libprojectdb/projectfixture.h"
#include "../libprojectdb/sqlite3tool.h"
#include "../testsupport/logcapture.h"

#include "libmultimedia/screenshooter.h"
#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/inspectionobjects/cobservationobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/sql/poolreads.h"
#include "libqmlbridge/cmvobjectlistmodel.h"
#include "libqmlbridge/cmvphotocreationhandler.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CMVObjectListModel;
using Tavrin::QmlWrapper::CQmlDomainObject;
using ListModel = CMVObjectListModel;

namespace {

// Section A1 with three inspections, B1 with one, C1 with none; observations under a1 with one
// photo.
const char listRows[] =
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('a','prj-L','SEC','A1',1),('b','prj-L','SEC','B1',2),('c','prj-L','SEC','C1',3);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('a1','a','SEC','IA1',1),('a2','a','SEC','IA2',2),('a3','a','SEC','IA3',3),"
        "('b1','b','SEC','IB1',1);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
        "OBS_Distance, OBS_CD_Code1, OBS_SortOrder) VALUES "
        "('o1','a1','BAB','Crack',1.5,'A01',1),('o2','a1','BDA','Bend',2.25,NULL,2);"
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, OMM_Key, "
        "OMM_SortOrder) VALUES ('p1','o1','PI1','A1_001.png','K1',1);";

// A request of the library's access manager, waited for with the notifications it posted.
template<typename Answer>
bool requestThrough(Answer answer, const std::function<void(CProjectDBAccessManager &)> &ask,
                    QVariant *result = nullptr)
{
    // The spy is connected before the request goes out. QSignalSpy::wait counts only signals
    // emitted while it waits, so the helper relies on the answer arriving through the event loop
    // and not from inside ask().
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    QSignalSpy answered(&manager, answer);
    ask(manager);
    // A timeout makes wait() false, and the short circuit then keeps first() from being called on
    // an empty spy. Argument 1 of the answer signal carries the error, argument 2 the result.
    const bool ok = answered.wait(10000)
                    && answered.first().at(1).value<Tavrin::Database::Error>()
                               == Tavrin::Database::ErrorNone;
    // On failure the caller's result stays as it was, so callers check the returned bool before
    // using it.
    if (ok && result)
        *result = answered.first().at(2);
    // Delivers what is already posted to this thread's objects, so that notifications queued along
    // with the answer are handled before the caller looks at the model. It runs after a failed
    // request as well.
    QCoreApplication::sendPostedEvents();
    return ok;
}

// The list fixture as a project of its own (named apart), loaded fresh; null when it could
// not be made.
QSharedPointer<CProjectObject> loadedListFixture(const QTemporaryDir &dir, const QString &name)
{
    // The project key in the rows is rewritten to match the name: for "F" the three sections refer
    // to prj-F instead of prj-L. Only the folder is needed after creation, so the fixture record
    // may go out of scope. The caller's directory must outlive the project.
    TestSupport::FixtureProject fixture;
    if (!TestSupport::createFixtureProject(
                dir.path(), name,
                QString::fromLatin1(listRows).replace(QLatin1String("prj-L"), "prj-" + name),
                QString(), fixture))
        return {};
    return TestSupport::loadFixtureProject(fixture.folder);
}

using Options = ListModel::DisplayOptions;
// Sections with their inspections beneath them. On the project root this gives seven rows, which
// the tests address by number: 0 a, 1 to 3 a1 to a3, 4 b, 5 b1, 6 c.
const Options structures = Options(ListModel::DisplayOptionShowSections)
                           | ListModel::DisplayOptionShowSectionInspections;

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. The tests share m_project, so one that writes to it affects those declared
// after it.
class TestObjectListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void roles();
    void foldState();
    void foldWrites();
    // Expects photo key K1 in the shared project, so it has to stay ahead of photoRefreshesItsRow,
    // which renames that key to K2.
    void observationRows();
    void sameRootTwice();
    void autoFetchLoadsOnce();
    // Leaves the shared project changed: o1's photo keeps its new key. o2 gains a photo and loses
    // it again.
    void photoRefreshesItsRow();
    void rowsAreReadOffTheScreensThread();
    void photosOfRowsInMemoryAreReadOffTheScreensThread();
    void aReadOutlivesItsModelOrRoot();
    void aNewObjectIsPlacedOffTheScreensThread();
    void aNewInspectionRefreshesItsStructure();

private:
    // Returns a model that has its options and root but has read nothing yet; the test calls
    // fetchAll or fetchMore itself. Auto fetch is not switched on here.
    std::unique_ptr<ListModel> model(Options options, const CDomainObjectPointer &root)
    {
        auto result = std::make_unique<ListModel>(*m_notifications);
        result->setDisplayOptions(options);
        result->setDBObject(CQmlDomainObject(root));
        return result;
    }
    // Looks an object up by its fixture id in the shared project. Tests with a project of their
    // own must ask that project instead, since the same ids exist in both.
    CDomainObjectPointer object(ObjectType type, const QString &id) const
    {
        return m_project->lookupObject(type, id);
    }

    // Declared first and therefore destroyed last, so the folder on disk is removed only after the
    // other members are gone.
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
    // Shared by the models of all tests. It is built on the library's notification manager, so it
    // is created after initialize() and released before finalize().
    std::unique_ptr<CAsyncNotificationMapper> m_notifications;
};

void TestObjectListModel::initTestCase()
{
    // A failed check here keeps the test functions from running, so they may take the project and
    // the mapper for granted.
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    m_notifications =
            std::make_unique<CAsyncNotificationMapper>(*CDatabaseLibrary::notificationManager());
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), "L", QLatin1String(listRows), QString(),
                                              m_fixture));
    // QImage::save does not create directories, so the path is made first. The strings are joined
    // without a separator, which means the fixture folder has to end with a slash. The picture's
    // name is the one photo p1 has in the rows.
    QDir().mkpath(m_fixture.folder + "Picture/Sec");
    QImage picture(6, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_fixture.folder + "Picture/Sec/A1_001.png"));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
}

void TestObjectListModel::cleanupTestCase()
{
    // The project is null when setup stopped before loading it, and then there is nothing to
    // unload.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    // The mapper refers to the library's notification manager, so it has to go before the library
    // is finalized.
    m_notifications.reset();
    CDatabaseLibrary::finalize();
}

void TestObjectListModel::roles()
{
    auto list = model(structures, m_project);
    // The tester checks the model's consistency on its signals, for example that row counts match
    // the announced insertions, and reports breaches as test failures. It is declared after the
    // model so that it is destroyed first.
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // fetchAll may return before the rows are there. The QTRY macros keep the event loop turning
    // while they wait, which lets the rows arrive.
    list->fetchAll();
    QTRY_VERIFY(list->loaded());
    const QHash<int, QByteArray> names = list->roleNames();
    // Twenty names together with the loop over 256 to 275 pin the exact set: every number in the
    // range is taken and none lies outside it. 256 is Qt::UserRole, so the roles stay clear of
    // Qt's own.
    QCOMPARE(names.size(), 20);
    QCOMPARE(names.keys().first() >= 256, true);
    for (int role = 256; role <= 275; ++role)
        QVERIFY(names.contains(role));
    // Three sections plus four inspections. Folded rows count too: the model keeps them and only
    // marks them invisible.
    QCOMPARE(list->count(), 7);
    // Both edges, one before the first row and one past the last, give an invalid object and do
    // not fail.
    QVERIFY(!list->objectAt(-1).isValid());
    QVERIFY(!list->objectAt(list->count()).isValid());
    QCOMPARE(list->objectAt(0).id(), QStringLiteral("a"));
    const QModelIndex first = list->index(0);
    QCOMPARE(list->data(first, ListModel::RoleObjectName).toString(), QStringLiteral("A1"));
    QCOMPARE(list->data(first, ListModel::RoleObjectType).toInt(), int(ObjectTypeSection));
    // A role that does not fit the row's type gives an invalid variant, which differs from a valid
    // but empty string.
    QVERIFY(!list->data(first, ListModel::RoleObservationText).isValid());
    // Row 1 is inspection a1; its parent sort key is the section's id "a", not its display key
    // "A1".
    QCOMPARE(list->data(list->index(1), ListModel::RoleParentObjectSortKey).toString(),
             QStringLiteral("a"));
    // C1 has no inspections.
    QCOMPARE(list->data(list->index(6), ListModel::RoleHasChildren).toBool(), false);
    QCOMPARE(list->data(list->index(0), ListModel::RoleHasChildren).toBool(), true);
    // Row 7 is one past the end, so even the object role has nothing to give.
    QVERIFY(!list->data(list->index(7), ListModel::RoleObject).isValid());
}

void TestObjectListModel::foldState()
{
    auto list = model(structures, m_project);
    list->fetchAll();
    QTRY_VERIFY(list->loaded());
    // A1 with three inspections unfolds; B1 with one stays folded.
    QCOMPARE(list->data(list->index(0), ListModel::RoleChildrenVisible).toBool(), true);
    // Rows 1 to 3 are A1's inspections, visible because their section starts unfolded.
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(list->data(list->index(row), ListModel::RoleVisible).toBool(), true);
    QCOMPARE(list->objectAt(4).id(), QStringLiteral("b"));
    QCOMPARE(list->data(list->index(4), ListModel::RoleChildrenVisible).toBool(), false);
    // B1's inspection is a row of the model but hidden, while its section in row 4 stays visible.
    // Folding hides the children, not the section.
    QCOMPARE(list->data(list->index(5), ListModel::RoleVisible).toBool(), false);
    QCOMPARE(list->data(list->index(4), ListModel::RoleVisible).toBool(), true);
}

void TestObjectListModel::foldWrites()
{
    auto list = model(structures, m_project);
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->fetchAll();
    QTRY_VERIFY(list->loaded());
    // Connected after loading, so the counts below hold only what setData announces.
    QSignalSpy changed(list.get(), &QAbstractItemModel::dataChanged);
    // Folding A1 announces two things in a fixed order: row 0 with the children-visible role, then
    // its inspections as one range, rows 1 to 3, with the visible role. Each signal names just the
    // role that changed, so a view need not read the rest again.
    QVERIFY(list->setData(list->index(0), false, ListModel::RoleChildrenVisible));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(),
             QVector<int>{ListModel::RoleChildrenVisible});
    QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(1).at(1).toModelIndex().row(), 3);
    QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), QVector<int>{ListModel::RoleVisible});
    QCOMPARE(list->data(list->index(2), ListModel::RoleVisible).toBool(), false);
    // Selecting B1's inspection unfolds B1; a section row takes no visible flag.
    changed.clear();
    // The write goes to the child in row 5 but takes effect on its section in row 4. Again there
    // are two signals, as in the folding above.
    QVERIFY(list->setData(list->index(5), true, ListModel::RoleVisible));
    QCOMPARE(list->data(list->index(4), ListModel::RoleChildrenVisible).toBool(), true);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!list->setData(list->index(4), true, ListModel::RoleVisible));
    // No inspections: stored, nothing announced.
    changed.clear();
    // False here does not mean the value was rejected, only that no row changed its look: C1 has
    // no children to show or hide.
    QVERIFY(!list->setData(list->index(6), true, ListModel::RoleChildrenVisible));
    QCOMPARE(changed.count(), 0);
    // Row 9 does not exist in a list of seven rows.
    QVERIFY(!list->setData(list->index(9), true, ListModel::RoleChildrenVisible));
}

void TestObjectListModel::observationRows()
{
    // With an inspection as root and only observations shown, the rows are o1 and o2 in their sort
    // order.
    auto list = model(Options(ListModel::DisplayOptionShowPipeObservations),
                      object(ObjectTypePipeInspection, "a1"));
    list->fetchAll();
    QTRY_VERIFY(list->loaded());
    QCOMPARE(list->count(), 2);
    const QModelIndex withPhoto = list->index(0);
    QCOMPARE(list->data(withPhoto, ListModel::RoleObservationCode).toString(),
             QStringLiteral("BAB"));
    QCOMPARE(list->data(withPhoto, ListModel::RoleObservationCD).toString(), QStringLiteral("A01"));
    // The role gives formatted text for 1.5. Only the digit 1 is looked for, so the check holds
    // with a decimal point or a decimal comma.
    QVERIFY(list->data(withPhoto, ListModel::RoleObservationDistanceValue)
                    .toString()
                    .contains("1"));
    QCOMPARE(list->data(withPhoto, ListModel::RoleObservationPhoto1FileName).toString(),
             QStringLiteral("A1_001.png"));
    QCOMPARE(list->data(withPhoto, ListModel::RoleObservationPhoto1Key).toString(),
             QStringLiteral("K1"));
    // The stored name is resolved to a path inside the project folder. The start of that path
    // differs with each run's temporary directory, so only its end is compared.
    QVERIFY(list->data(withPhoto, ListModel::RoleObservationPhoto1FullFileName)
                    .toString()
                    .endsWith("Picture/Sec/A1_001.png"));
    // o2 has no photo: the object roles are invalid, while the file name and key roles read as
    // empty text.
    const QModelIndex without = list->index(1);
    QVERIFY(!list->data(without, ListModel::RoleObservationPhoto1Object).isValid());
    QVERIFY(!list->data(without, ListModel::RoleObservationPhoto2Object).isValid());
    QCOMPARE(list->data(without, ListModel::RoleObservationPhoto2FileName).toString(), QString());
    QCOMPARE(list->data(without, ListModel::RoleObservationPhoto1Key).toString(), QString());
    // An observation counts as having children.
    QCOMPARE(list->data(without, ListModel::RoleHasChildren).toBool(), true);
}

void TestObjectListModel::sameRootTwice()
{
    auto list = model(structures, m_project);
    // The spies start after model() has set the root, so they see only the second call.
    QSignalSpy root(list.get(), &ListModel::dbObjectChanged);
    QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);
    // A new wrapper around the same project counts as the same root: nothing is announced and the
    // rows are not reset.
    list->setDBObject(CQmlDomainObject(m_project));
    QCOMPARE(root.count(), 0);
    QCOMPARE(reset.count(), 0);
}

void TestObjectListModel::autoFetchLoadsOnce()
{
    ListModel list(*m_notifications);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.setDisplayOptions(Options(ListModel::DisplayOptionShowPipeObservations));
    list.setAutoFetch(true);
    QSignalSpy loaded(&list, &ListModel::loadedChanged);
    // Two roots are set without returning to the event loop between them. The load is deferred, so
    // only the last root is read: a2 has no observations, and the two rows found below can only be
    // a1's.
    list.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "a2")));
    list.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "a1")));
    QVERIFY(!list.loaded());
    QTRY_VERIFY(list.loaded());
    // One load: false was never announced, true once.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(list.count(), 2);
    // Switched off right after a root change: no load.
    ListModel off(*m_notifications);
    off.setAutoFetch(true);
    off.setDBObject(CQmlDomainObject(object(ObjectTypePipeInspection, "a1")));
    off.setAutoFetch(false);
    // Gives a load that was still scheduled the chance to run. Without turning the event loop the
    // check below would pass whatever setAutoFetch(false) did.
    QTest::qWait(20);
    QVERIFY(!off.loaded());
}

void TestObjectListModel::photoRefreshesItsRow()
{
    auto list = model(Options(ListModel::DisplayOptionShowPipeObservations),
                      object(ObjectTypePipeInspection, "a1"));
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->fetchAll();
    QTRY_VERIFY(list->loaded());
    QSignalSpy changed(list.get(), &QAbstractItemModel::dataChanged);
    Tavrin::QmlWrapper::CMVPhotoCreationHandler photos;
    Tavrin::Multimedia::ScreenShooter shooter;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    shooter.setImage(image);
    QSignalSpy created(&photos, &Tavrin::AppLogic::CPhotoCreationHandler::photoCreated);
    // The photo is written through the library and the model is not told directly; its row has to
    // change through the notifications alone.
    photos.createPhotoForObservation(CQmlDomainObject(object(ObjectTypePipeObservation, "o2")), 1,
                                     &shooter);
    QVERIFY(created.wait(10000));
    // The photo roles of the observation's row, and no other row.
    const auto photoRefreshes = [&changed] {
        int count = 0;
        for (const QList<QVariant> &signal : qAsConst(changed))
            count += signal.at(2).value<QVector<int>>().contains(
                    ListModel::RoleObservationPhoto1FileName);
        return count;
    };
    QTRY_VERIFY(photoRefreshes() > 0);
    // Both ends of the range are compared, since a refresh of rows 0 to 1 would also include row 1
    // but would redraw too much.
    for (const QList<QVariant> &signal : qAsConst(changed)) {
        QCOMPARE(signal.at(0).toModelIndex().row(), 1);
        QCOMPARE(signal.at(1).toModelIndex().row(), 1);
    }
    QVERIFY(!list->data(list->index(1), ListModel::RoleObservationPhoto1FileName)
                     .toString()
                     .isEmpty());
    // A photo of an observation that is not listed.
    QVERIFY(!list->refreshObservationRowForChangedPhoto(object(ObjectTypePipeObservation, "o1")));

    // The first row's photo takes a new key: its row shows it, so its thumbnail's address
    // changes.
    changed.clear();
    // Writes straight to the photo p1, not to its observation, so the model has to find the row of
    // the photo's parent from the change.
    CDomainObjectChangeSet key;
    key.writeValues(ObjectTypePipeObservationPhoto, {{"OMM_Key", "K2"}});
    QVERIFY(requestThrough(&CProjectDBAccessManager::objectChangeSetWritten,
                           [&](CProjectDBAccessManager &manager) {
                               manager.writeChangeSetToObject(
                                       object(ObjectTypePipeObservationPhoto, "p1"), key);
                           }));
    QTRY_VERIFY(photoRefreshes() > 0);
    bool firstRow = false;
    // Here one signal starting at row 0 is enough; other rows may be announced as well.
    for (const QList<QVariant> &signal : qAsConst(changed))
        firstRow = firstRow || signal.at(0).toModelIndex().row() == 0;
    QVERIFY(firstRow);
    QCOMPARE(list->data(list->index(0), ListModel::RoleObservationPhoto1Key).toString(),
             QStringLiteral("K2"));

    // The photo deleted: its row drops it.
    const QVariant photo = list->data(list->index(1), ListModel::RoleObservationPhoto1Object);
    QVERIFY(photo.isValid());
    changed.clear();
    QVERIFY(requestThrough(&CProjectDBAccessManager::objectDeleted,
                           [&](CProjectDBAccessManager &manager) {
                               manager.deleteObject(photo.value<CQmlDomainObject>().object());
                           }));
    QTRY_VERIFY(photoRefreshes() > 0);
    QVERIFY(!list->data(list->index(1), ListModel::RoleObservationPhoto1Object).isValid());
    QCOMPARE(list->data(list->index(1), ListModel::RoleObservationPhoto1FileName).toString(),
             QString());
}

// A project just loaded has read none of its lists: the rows are read on a pool thread and come
// when read, in the order a read on this thread gave them, and this thread asks the database
// nothing, neither for the rows nor for whether more follow.
void TestObjectListModel::rowsAreReadOffTheScreensThread()
{
    // Declared before the project, so the folder is still there when the project is released.
    QTemporaryDir dir;
    QSharedPointer<CProjectObject> fresh = loadedListFixture(dir, QStringLiteral("F"));
    QVERIFY(fresh);
    {
        // Capturing starts after the project is loaded, so queries made while loading are not held
        // against the model. The block ends the models, the spy and the capture before the project
        // is unloaded.
        LogCapture log;
        auto list = model(structures, fresh);
        QAbstractItemModelTester tester(list.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // As a view asks: more may come, though nothing is read yet.
        QVERIFY(list->canFetchMore(QModelIndex()));
        list->fetchAll();
        // Still empty straight after the call: the read has only been started, and its rows need
        // the event loop to get in.
        QCOMPARE(list->count(), 0);
        QVERIFY(!list->loaded());
        QTRY_VERIFY(list->loaded());
        QStringList ids;
        for (int row = 0; row < list->count(); ++row)
            ids << list->objectAt(row).id();
        QCOMPARE(ids, (QStringList{"a", "a1", "a2", "a3", "b", "b1", "c"}));
        QCOMPARE(list->data(list->index(4), ListModel::RoleObjectName).toString(),
                 QStringLiteral("B1"));
        QVERIFY(!list->canFetchMore(QModelIndex()));
        // The fold state follows the rows as they come.
        QCOMPARE(list->data(list->index(0), ListModel::RoleChildrenVisible).toBool(), true);
        QCOMPARE(list->data(list->index(5), ListModel::RoleVisible).toBool(), false);

        // A view's own fetch of an inspection's observations, whose rows are not read yet.
        auto observations = model(Options(ListModel::DisplayOptionShowPipeObservations),
                                  fresh->lookupObject(ObjectTypePipeInspection, "a1"));
        QVERIFY(observations->canFetchMore(QModelIndex()));
        QSignalSpy inserted(observations.get(), &QAbstractItemModel::rowsInserted);
        observations->fetchMore(QModelIndex());
        QCOMPARE(observations->count(), 0);
        QTRY_COMPARE(observations->count(), 2);
        // Both observations arrive in a single insertion, not row by row.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(observations->data(observations->index(0), ListModel::RoleObservationCode)
                         .toString(),
                 QStringLiteral("BAB"));
        QVERIFY(!observations->canFetchMore(QModelIndex()));
        QCOMPARE(observations->data(observations->index(0), ListModel::RoleObservationPhoto1Key)
                         .toString(),
                 QStringLiteral("K1"));
        // What a delegate reads of its row is read with the rows.
        for (ListModel *read : {list.get(), observations.get()}) {
            for (int row = 0; row < read->count(); ++row) {
                for (int role = ListModel::RoleObject; role <= ListModel::RoleHasChildren; ++role)
                    read->data(read->index(row), role);
            }
        }

        // The check finds queries by this wording in the log, so it must be kept in step with the
        // text the library writes. The lines found are printed on failure and show which query ran
        // here.
        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
    }
    QVERIFY(TestSupport::unloadFixtureProject(fresh));
}

// Observations already in memory (another screen read them) come as rows at once, but their
// photos are not read yet: a row's photo roles read them on a pool thread and the row shows
// them when read, while this thread asks the database nothing.
void TestObjectListModel::photosOfRowsInMemoryAreReadOffTheScreensThread()
{
    QTemporaryDir dir;
    QSharedPointer<CProjectObject> fresh = loadedListFixture(dir, QStringLiteral("H"));
    QVERIFY(fresh);
    {
        // The mutex guards the pointer handed over from the pool thread, and the atomic flag tells
        // when it is there.
        std::mutex mutex;
        CDomainObjectPointer inspection;
        std::atomic<bool> read{false};
        // Plays the other screen: it loads a1's observations with their contents into memory on a
        // pool thread, but requests no photo list.
        PoolReads::start([&] {
            const CDomainObjectPointer found = fresh->lookupObject(ObjectTypePipeInspection, "a1");
            if (found) {
                const CDomainObjectListPointer observations =
                        found->requestObjectList(ObjectListTypePipeObservations);
                if (observations)
                    CDomainObject::loadContents(*observations);
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                inspection = found;
            }
            // Set after the pointer is stored and the lock released, so whoever sees true finds
            // the inspection in place.
            read = true;
        });
        QTRY_VERIFY(read);
        std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(inspection);
        const CDomainObjectPointer first =
                inspection->requestObjectList(ObjectListTypePipeObservations)->value(0);
        const CDomainObjectPointer second =
                inspection->requestObjectList(ObjectListTypePipeObservations)->value(1);
        QVERIFY(first && second);
        // The starting point of the test: the observations are in memory, the photos are not. If
        // the photos were loaded already, the rest would show nothing about reading them.
        QVERIFY(!first->hasObjectList(ObjectListTypePipeObservationPhotos));

        LogCapture log;
        auto list = model(Options(ListModel::DisplayOptionShowPipeObservations), inspection);
        QAbstractItemModelTester tester(list.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(list.get(), &QAbstractItemModel::dataChanged);
        list->fetchAll();
        // No waiting here, unlike for a list not read yet: the rows are there as soon as fetchAll
        // returns.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->data(list->index(0), ListModel::RoleObservationCode).toString(),
                 QStringLiteral("BAB"));
        // What the delegates read of their rows.
        for (int row = 0; row < list->count(); ++row) {
            // Asking for the photo roles is what starts the photo read; the first answers may be
            // empty and are not looked at.
            for (int role = ListModel::RoleObject; role <= ListModel::RoleHasChildren; ++role)
                list->data(list->index(row), role);
        }
        QTRY_COMPARE(list->data(list->index(0), ListModel::RoleObservationPhoto1Key).toString(),
                     QStringLiteral("K1"));
        QCOMPARE(list->data(list->index(0), ListModel::RoleObservationPhoto1FileName).toString(),
                 QStringLiteral("A1_001.png"));
        QVERIFY(list->data(list->index(0), ListModel::RoleObservationPhoto1FullFileName)
                        .toString()
                        .endsWith(QStringLiteral("A1_001.png")));
        QVERIFY(list->data(list->index(0), ListModel::RoleObservationPhoto1Object).isValid());
        QVERIFY(!list->data(list->index(0), ListModel::RoleObservationPhoto2Object).isValid());
        // The second observation has no photo: read once, it shows none.
        QTRY_VERIFY(second->hasObjectList(ObjectListTypePipeObservationPhotos));
        QVERIFY(list->data(list->index(1), ListModel::RoleObservationPhoto1FileName)
                        .toString()
                        .isEmpty());

        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
        // The row was told when its photos came (the rows read together are told in no
        // particular order).
        const auto toldRow = [&changed](int row) {
            for (const QList<QVariant> &signal : changed) {
                if (signal.at(0).toModelIndex().row() <= row
                    && signal.at(1).toModelIndex().row() >= row)
                    return true;
            }
            return false;
        };
        QVERIFY(toldRow(0));
    }
    QVERIFY(TestSupport::unloadFixtureProject(fresh));
}

// A screen that closes, or changes its list, while a read runs: the read ends unseen, and the
// list shows only what it was last asked for.
void TestObjectListModel::aReadOutlivesItsModelOrRoot()
{
    QTemporaryDir dir;
    QSharedPointer<CProjectObject> fresh = loadedListFixture(dir, QStringLiteral("G"));
    QVERIFY(fresh);
    {
        // Destroyed at the end of this block while its read is still running; loaded() being false
        // shows that the read had not come back yet.
        auto closed = model(structures, fresh);
        closed->fetchAll();
        QVERIFY(!closed->loaded());
    }
    auto list = model(structures, fresh);
    QAbstractItemModelTester tester(list.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->fetchAll();
    // The root and options change with no event loop turn in between, so the first read is still
    // under way when the second is asked for. Were its answer taken over, the seven structure rows
    // would show up instead of o1 and o2.
    list->setDBObject(CQmlDomainObject(fresh->lookupObject(ObjectTypePipeInspection, "a1")));
    list->setDisplayOptions(Options(ListModel::DisplayOptionShowPipeObservations));
    list->fetchAll();
    QTRY_VERIFY(list->loaded());
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->objectAt(0).id(), QStringLiteral("o1"));
    QCOMPARE(list->objectAt(1).id(), QStringLiteral("o2"));
    // No inner block ends the model here, so it is released by hand before its project is
    // unloaded.
    list.reset();
    QVERIFY(TestSupport::unloadFixtureProject(fresh));
}

// A section made after the list was read: where it goes depends on its own inspections, not
// read yet. They are read on a pool thread and the row comes there; the value changes that follow
// it wait for it and reach its row.
void TestObjectListModel::aNewObjectIsPlacedOffTheScreensThread()
{
    QTemporaryDir dir;
    // Another test uses the name H too; each has a temporary directory of its own, so the two
    // projects do not meet.
    QSharedPointer<CProjectObject> fresh = loadedListFixture(dir, QStringLiteral("H"));
    QVERIFY(fresh);
    {
        auto list = model(structures, fresh);
        QAbstractItemModelTester tester(list.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        list->fetchAll();
        QTRY_VERIFY(list->loaded());
        QCOMPARE(list->count(), 7);
        // Started once the first seven rows are in, so it covers only the making, placing and
        // renaming of the section.
        LogCapture log;
        QSignalSpy changed(list.get(), &QAbstractItemModel::dataChanged);
        CDomainObjectChangeSet values;
        values.writeValues(ObjectTypeSection, {{"OBJ_Key", "D1"}, {"OBJ_Type", "SEC"}});
        QVariant made;
        QVERIFY(requestThrough(
                &CProjectDBAccessManager::objectCreated,
                [&](CProjectDBAccessManager &manager) {
                    manager.createObject(ObjectTypeSection, fresh, values);
                },
                &made));
        const CDomainObjectPointer added = made.value<CDomainObjectPointer>();
        QVERIFY(added);
        // The answer to the request does not mean the row is in the list yet, so the row is waited
        // for separately. The new section goes to the end, after c.
        QTRY_COMPARE(list->count(), 8);
        QCOMPARE(list->objectAt(7).id(), added->id());
        // Renamed from D1 to D2 to show that a value change reaches a row that was added after
        // loading.
        CDomainObjectChangeSet renamed;
        renamed.writeValues(ObjectTypeSection, {{"OBJ_Key", "D2"}});
        QVERIFY(requestThrough(&CProjectDBAccessManager::objectChangeSetWritten,
                               [&](CProjectDBAccessManager &manager) {
                                   manager.writeChangeSetToObject(added, renamed);
                               }));
        QTRY_COMPARE(list->data(list->index(7), ListModel::RoleObjectName).toString(),
                     QStringLiteral("D2"));
        // The new text alone does not prove that a view would be told, so a change signal for row
        // 7 is required too.
        bool rowAnnounced = false;
        for (const QList<QVariant> &signal : qAsConst(changed))
            rowAnnounced = rowAnnounced || signal.at(0).toModelIndex().row() == 7;
        QVERIFY(rowAnnounced);
        const QStringList queries = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(queries.isEmpty(), qPrintable(queries.join(QLatin1Char('\n'))));
    }
    QVERIFY(TestSupport::unloadFixtureProject(fresh));
}

// An inspection made under a section without one: the section's row shows its arrow.
void TestObjectListModel::aNewInspectionRefreshesItsStructure()
{
    QTemporaryDir dir;
    QSharedPointer<CProjectObject> fresh = loadedListFixture(dir, QStringLiteral("I"));
    QVERIFY(fresh);
    {
        auto list = model(structures, fresh);
        QAbstractItemModelTester tester(list.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        list->fetchAll();
        QTRY_VERIFY(list->loaded());
        QCOMPARE(list->objectAt(6).id(), QStringLiteral("c"));
        QCOMPARE(list->data(list->index(6), ListModel::RoleHasChildren).toBool(), false);
        QSignalSpy changed(list.get(), &QAbstractItemModel::dataChanged);
        CDomainObjectChangeSet values;
        values.writeValues(ObjectTypePipeInspection, {{"INS_Key", "IC1"}, {"INS_Type", "SEC"}});
        QVERIFY(requestThrough(
                &CProjectDBAccessManager::objectCreated, [&](CProjectDBAccessManager &manager) {
                    // The inspection is created under section c, which is row 6 and has no
                    // children up to now.
                    manager.createObject(ObjectTypePipeInspection,
                                         fresh->lookupObject(ObjectTypeSection, "c"), values);
                }));
        QTRY_COMPARE(list->count(), 8);
        QCOMPARE(list->objectAt(7).objectType(), int(ObjectTypePipeInspection));
        // Compared with == below, so a signal must carry exactly these two roles in this order; a
        // wider refresh of the row would not match.
        const QVector<int> structureRoles{ListModel::RoleChildrenVisible,
                                          ListModel::RoleHasChildren};
        bool structureAnnounced = false;
        for (const QList<QVariant> &signal : qAsConst(changed)) {
            // The range has to start and end at row 6: the section itself is announced apart from
            // the insertion of its new child in row 7.
            structureAnnounced = structureAnnounced
                                 || (signal.at(0).toModelIndex().row() == 6
                                     && signal.at(1).toModelIndex().row() == 6
                                     && signal.at(2).value<QVector<int>>() == structureRoles);
        }
        QVERIFY(structureAnnounced);
        QCOMPARE(list->data(list->index(6), ListModel::RoleHasChildren).toBool(), true);

        // Deleted again: the arrow goes.
        changed.clear();
        // The pointer is fetched while row 7 exists and keeps the object at hand for the request.
        const CDomainObjectPointer inspection = list->objectAt(7).object();
        QVERIFY(requestThrough(
                &CProjectDBAccessManager::objectDeleted,
                [&](CProjectDBAccessManager &manager) { manager.deleteObject(inspection); }));
        QTRY_COMPARE(list->count(), 7);
        // Reset together with the spy, so the result of the creation cannot stand in for the one
        // expected from the deletion.
        structureAnnounced = false;
        for (const QList<QVariant> &signal : qAsConst(changed)) {
            structureAnnounced = structureAnnounced
                                 || (signal.at(0).toModelIndex().row() == 6
                                     && signal.at(2).value<QVector<int>>() == structureRoles);
        }
        QVERIFY(structureAnnounced);
        QCOMPARE(list->data(list->index(6), ListModel::RoleHasChildren).toBool(), false);
    }
    QVERIFY(TestSupport::unloadFixtureProject(fresh));
}

// Supplies main() with the application object that the event loops in the waits depend on. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TestObjectListModel)
#include "tst_objectlistmodel.moc"
