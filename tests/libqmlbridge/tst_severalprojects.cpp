/*
 * Checks that, with two projects loaded, readers take their rows from the active project's file
 * and not from the one the process-wide data role names. Both databases hold the same row ids, so
 * a read from the wrong file would still find a row, and just its values give it away. The setup
 * loads both copies, points the role at the first and makes the second active; the tests then
 * drive the list model, the list controller and the edit model against that state. Many results
 * arrive asynchronously, so the tests poll or wait for a signal before they compare.
 */
#include "observationfixture.h"

#include "libqmlbridge/observation/observationlistctrl.h"
#include "libqmlbridge/observation/observationmodel.h"
#include "libqmlbridge/observationeditmodel.h"
#include "libqmlbridge/observationphotoorchestrator.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace Tavrin::Database;
using App::Controllers::ObservationListCtrl;
using App::Models::ObservationItem;
using App::Models::ObservationModel;

namespace {

// The rows of the observation project copied into another project: the same row ids, other
// values. "st" lies at 9 m and has a second photo, the photo of "ms" has another name and n1
// another key.
QString copiedRows()
{
    return ObservationProject::rows().replace(QStringLiteral("'prj-P'"), QStringLiteral("'prj-Q'"))
           + QStringLiteral("UPDATE SECOBS SET OBS_Distance = 9 WHERE OBS_PK = 'st';"
                            "UPDATE SECOBSMM SET OMM_FileName = 'Q_004.png' WHERE OMM_PK = 'p4';"
                            "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, "
                            "OMM_FileName, OMM_SortOrder) VALUES ('p5','st','PI2','Q_005.png',2);"
                            "UPDATE NODE SET OBJ_Key = 'Q-N1' WHERE OBJ_PK = 'n1';");
}

// Named from a thread of its own: this one may hold a connection to the role's file.
void nameDataRole(const QString &database)
{
    // The path is captured by value, so the thread works on a copy of its own.
    QThread *thread =
            QThread::create([database] { ConnectionManager::instance()->setDbName(database); });
    thread->start();
    // The wait makes the new name visible to the caller on return, and a QThread must not be
    // deleted while it still runs.
    thread->wait();
    delete thread;
}

// Scans the rows for the first item with this primary key and gives nullptr when there is none, so
// callers first wait until the rows are loaded.
ObservationItem *itemOf(const ObservationModel &model, const QString &key)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        auto *item = qobject_cast<ObservationItem *>(
                model.data(model.index(row), Qt::DisplayRole).value<QObject *>());
        if (item && item->pk() == key)
            return item;
    }
    return nullptr;
}

} // namespace

// Two copies of a project are loaded, the second is the active one and the process-wide data
// role names the first: the observation lists, the observation editor's lookups and its stored
// photos read the active project's file.
class TestSeveralProjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void observationListReadsTheActiveProject();
    void singleObservationReadsTheActiveProject();
    void editorLookupsReadTheEditedProject();
    void editorPhotosOfTheEditedProject();

private:
    ObservationProject m_fixture;
    // Declared before m_otherProject and so destroyed after it: the folder outlives this reference
    // to the project stored in it.
    QTemporaryDir m_dir;
    TestSupport::FixtureProject m_other;
    QSharedPointer<CProjectObject> m_otherProject;
};

void TestSeveralProjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_fixture.setUp());
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(QLocale(QLocale::C));
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("Q"), copiedRows(),
                                              QString(), m_other));
    m_otherProject = TestSupport::loadFixtureProject(m_other.folder);
    QVERIFY(m_otherProject);
    // Comes after both projects are loaded, and the next line confirms that the role names the
    // first file when the tests start.
    nameDataRole(m_fixture.project.database);
    QCOMPARE(ConnectionManager::instance()->dbName(), m_fixture.project.database);
    Tavrin::AppState::instance()->setActiveProject(m_otherProject);
    // The job is looked up in the second project, since a job "j1" from the first would carry the
    // same id.
    Tavrin::AppState::instance()->setActiveJob(
            m_otherProject->lookupObject(ObjectTypeJob, QStringLiteral("j1")));
    QVERIFY(Tavrin::AppState::instance()->getActiveJob());
}

void TestSeveralProjects::cleanupTestCase()
{
    // The active job and project are cleared before the unload, so the application state no longer
    // refers to the project being unloaded.
    Tavrin::AppState::instance()->setActiveJob(nullptr);
    Tavrin::AppState::instance()->setActiveProject(nullptr);
    // Null when the setup stopped before the project was loaded.
    if (m_otherProject)
        QVERIFY(TestSupport::unloadFixtureProject(m_otherProject));
    m_fixture.tearDown();
}

void TestSeveralProjects::observationListReadsTheActiveProject()
{
    ObservationModel model;
    model.clearInspections();
    model.addInspection(QStringLiteral("i2"));
    model.load();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);
    QCOMPARE(itemOf(model, QStringLiteral("st"))->distance(), 9.0);
    // The photo may come later than its row, so it is awaited before its file name is read.
    QTRY_VERIFY_WITH_TIMEOUT(itemOf(model, QStringLiteral("ms"))->photo1(), 10000);
    QCOMPARE(itemOf(model, QStringLiteral("ms"))->photo1()->filename(),
             QStringLiteral("Q_004.png"));
    // A row read again comes from the same file.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The two files now differ again, 3 in the first and 8 in the second, and neither is the 9
    // already shown. Seeing 8 therefore proves both that the row was read again and which file it
    // came from.
    m_fixture.sql(QStringLiteral("UPDATE SECOBS SET OBS_Distance = 3 WHERE OBS_PK = 'st';"));
    runSqlite3(m_other.database,
               QStringLiteral("UPDATE SECOBS SET OBS_Distance = 8 WHERE OBS_PK = 'st';"));
    model.update(QStringLiteral("st"));
    // The item is looked up anew at each poll, so the check holds even if the update replaces the
    // item object.
    QTRY_COMPARE_WITH_TIMEOUT(itemOf(model, QStringLiteral("st"))->distance(), 8.0, 10000);
    // Puts back the 9 that singleObservationReadsTheActiveProject expects from this file.
    runSqlite3(m_other.database,
               QStringLiteral("UPDATE SECOBS SET OBS_Distance = 9 WHERE OBS_PK = 'st';"));
    m_fixture.sql(QStringLiteral("UPDATE SECOBS SET OBS_Distance = 4 WHERE OBS_PK = 'st';"));
}

void TestSeveralProjects::singleObservationReadsTheActiveProject()
{
    ObservationListCtrl controller;
    QSignalSpy loaded(&controller, &ObservationListCtrl::loadObservationDone);
    controller.loadObservation(QStringLiteral("i2"), QStringLiteral("st"));
    QVERIFY(loaded.wait(10000));
    // The QPointer turns null if the item is destroyed, so the check below catches a deleted item.
    const QPointer<ObservationItem> item = loaded.last().at(0).value<ObservationItem *>();
    QVERIFY(item);
    QCOMPARE(item->distance(), 9.0);
}

void TestSeveralProjects::editorLookupsReadTheEditedProject()
{
    Tavrin::QmlWrapper::ObservationEditModel model;
    model.setInspectionId(QStringLiteral("i2"));
    model.setObservationId(QStringLiteral("st"));
    model.setInspectionParentId(QStringLiteral("s1"));
    // "Q-N1" is the key copiedRows() gives n1 in the second project alone.
    QCOMPARE(model.getReferenceKey(QStringLiteral("n1"), QStringLiteral("OBS_ConnectedNode_REF")),
             QVariant(QStringLiteral("Q-N1")));
}

void TestSeveralProjects::editorPhotosOfTheEditedProject()
{
    Tavrin::QmlWrapper::ObservationEditModel model;
    model.setInspectionId(QStringLiteral("i2"));
    model.setObservationId(QStringLiteral("st"));
    model.setInspectionParentId(QStringLiteral("s1"));
    // Setting the ids starts a load; the photo slots are checked once it has ended.
    QTRY_VERIFY(!model.openDefectsLoading());
    // Only the active project's copy of "st" has a second photo.
    QVERIFY(model.photoOrchestrator()->hasPersistedPhotoForSlot(1));
    // Slot 2 is filled by p5, the row copiedRows() inserts with sort order 2.
    QVERIFY(model.photoOrchestrator()->hasPersistedPhotoForSlot(2));
}

QTEST_GUILESS_MAIN(TestSeveralProjects)
#include "tst_severalprojects.moc"
