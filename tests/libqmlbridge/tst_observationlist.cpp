/*
 * Tests the observation list model, the SQL strategies behind it, and the controller and task that
 * load or delete a single observation. Models load asynchronously: a case names inspections, calls
 * load(), waits for the rows and then, where it needs them, for the photos. Deletions go through a
 * controller built on a database manager and are reported by signals. The cases share one project
 * database and run in the order of their declaration. The observation "both" is deleted for good
 * by removalThroughTheObjectDeletion(), so a case that needs it must be declared earlier.
 */
#include "observationfixture.h"

#include "libprojectdb/core/casyncnotificationmapper.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/models/cmvphotoobjectlistmodel.h"
#include "libqmlbridge/observation/observationlistctrl.h"
#include "libqmlbridge/observation/observationmodel.h"
#include "libsharedbase/locale/cprojectlocaledata.h"
#include "libsharedbase/locale/globallocaledata.h"

#include <QPointer>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::Database;
using App::Controllers::ObservationListCtrl;
using App::Models::ObservationItem;
using App::Models::ObservationModel;

namespace {

// A video beside the first photo of "st", and a node inspection with two observations.
const char moreRows[] =
        "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
        "OMM_SortOrder) VALUES ('v1','st','CLI','A1_001.mp4',3);"
        "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, INS_SortOrder) VALUES "
        "('ni','n1','NOD','NI',1);"
        "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, OBS_Depth, "
        "OBS_SortOrder) VALUES ('no2','ni','DCA','Step',2.25,2),('no1','ni','DAB','Cover',0.5,1);";

// The display role carries the item as a QObject pointer. The result is null when the row holds no
// ObservationItem, and the helpers below dereference it unchecked, so they stay within rowCount().
ObservationItem *itemAt(const ObservationModel &model, int row)
{
    return qobject_cast<ObservationItem *>(
            model.data(model.index(row), Qt::DisplayRole).value<QObject *>());
}

QStringList keys(const ObservationModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << itemAt(model, row)->pk();
    return result;
}

// Photos come one statement an observation after the rows.
bool photosIn(const ObservationModel &model, const QString &key)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        // Looks at the first photo only. A key that is not listed counts as not loaded, so a
        // polling caller simply keeps waiting.
        if (itemAt(model, row)->pk() == key)
            return itemAt(model, row)->photo1() != nullptr;
    }
    return false;
}

} // namespace

class TestObservationList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots from top to bottom, with initTestCase() first and cleanupTestCase()
    // last; a slot ending in _data supplies the rows for its namesake.
    void initTestCase();
    void cleanupTestCase();

    void newModelListsTheFixedInspection();
    void sectionObservationsWithPhotos();
    void nodeObservationsReadTheDepth();
    void itemsReadFromScriptStayTheModels();
    void strategyStatements_data();
    void strategyStatements();
    void distanceTexts_data();
    void distanceTexts();
    void updateAndAdd();
    void loadTask();
    void nodeLoadTask_data();
    void nodeLoadTask();
    void removalThroughTheObjectDeletion();
    void removalRefusals_data();
    void removalRefusals();
    void creationAndSaveAnswersAreTakenQuietly();

private:
    ObservationProject m_fixture;
};

void TestObservationList::initTestCase()
{
    QVERIFY(m_fixture.setUp(QLatin1String(moreRows)));
    // The C locale fixes the decimal point, on which the expected texts such as "4.00 m" depend.
    Tavrin::Shared::GlobalLocaleData::instance()->setDeviceLocale(QLocale(QLocale::C));
}

void TestObservationList::cleanupTestCase()
{
    m_fixture.tearDown();
}

// Until its caller names the inspections, a new model reads those of the fixed key.
void TestObservationList::newModelListsTheFixedInspection()
{
    const QString fixed = QStringLiteral("4f6f550b-2376-437d-b8cf-94b59d742e8d");
    // The single arg() call fills both places of %1, so the inspection and its observation get the
    // same key.
    m_fixture.sql(QStringLiteral("INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                                 "INS_SortOrder) VALUES ('%1','s1','SEC','Fixed',9);"
                                 "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, "
                                 "OBS_Distance, OBS_SortOrder) VALUES ('fx','%1','BAB',1.5,1);")
                          .arg(fixed));
    // A failing check returns early from the method; the guard runs on that path too, so the extra
    // rows never reach the later cases. The observation is deleted before the inspection it refers
    // to.
    const auto removal = qScopeGuard([this, fixed] {
        m_fixture.sql(QStringLiteral("DELETE FROM SECOBS WHERE OBS_PK = 'fx';"
                                     "DELETE FROM SECINSP WHERE INS_PK = '%1';")
                              .arg(fixed));
    });
    ObservationModel model;
    QCOMPARE(model.inspectionIds(), QStringList{fixed});
    model.load();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, 10000);
    QCOMPARE(keys(model), QStringList{QStringLiteral("fx")});
    // Created after the first load, so it records only what follows. Loading without inspections
    // must still reset the model and drop the old row, rather than do nothing.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clearInspections();
    model.load();
    QVERIFY(reset.wait(10000));
    QCOMPARE(model.rowCount(), 0);
}

void TestObservationList::sectionObservationsWithPhotos()
{
    // The display role carries the item, not a text, which the model tester would refuse.
    ObservationModel model;
    // A new model reads section observations until it is told otherwise.
    QCOMPARE(model.strategy()->inspectionTypeName(), QStringLiteral("Section"));
    model.addInspection(QStringLiteral("i2"));
    model.load();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);
    QCOMPARE(keys(model), (QStringList{"st", "both", "ms"}));
    // The rows are there before their photos, so the row count alone does not allow the photo
    // checks below.
    QTRY_VERIFY_WITH_TIMEOUT(
            photosIn(model, "st") && photosIn(model, "both") && photosIn(model, "ms"), 10000);
    QCOMPARE(itemAt(model, 1)->photo1()->filename(), QStringLiteral("A1_002.png"));
    QCOMPARE(itemAt(model, 1)->photo2()->filename(), QStringLiteral("A1_003.png"));
    QCOMPARE(itemAt(model, 1)->photo2()->type(), QStringLiteral("PI2"));
    // The video of "st", which has no second photo, takes the second place.
    QCOMPARE(itemAt(model, 0)->photo1()->filename(), QStringLiteral("A1_001.png"));
    // photosIn() asks for the first photo only, so the second place of "st" gets a wait of its
    // own.
    QTRY_VERIFY_WITH_TIMEOUT(itemAt(model, 0)->photo2(), 10000);
    QCOMPARE(itemAt(model, 0)->photo2()->filename(), QStringLiteral("A1_001.mp4"));
    QCOMPARE(itemAt(model, 0)->photo2()->type(), QStringLiteral("CLI"));
    // The item is available through the display role; the user role answers with an invalid value.
    QVERIFY(!model.data(model.index(0), Qt::UserRole).isValid());
}

void TestObservationList::itemsReadFromScriptStayTheModels()
{
    ObservationModel model;
    model.addInspection(QStringLiteral("i2"));
    model.load();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);
    // A QPointer turns null when its object is deleted, which is how the checks after the
    // collection notice a lost item.
    const QPointer<QObject> item = model.data(model.index(0), Qt::DisplayRole).value<QObject *>();
    QVERIFY(item);
    QQmlEngine engine;
    engine.globalObject().setProperty(QStringLiteral("observations"), engine.newQObject(&model));
    // newQObject() hands the wrapped object to the script engine. The model lives on the stack, so
    // ownership has to return to C++ before the collector runs, or the engine could delete it.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    // The item is held in a local variable of a function, so no script reference remains once the
    // call returns. An object without a parent that a method returns to script may become the
    // engine's to delete; the model has to prevent that for its items.
    const QJSValue read = engine.evaluate(
            QStringLiteral("(function() { var o = observations.data(observations.index(0, 0), 0);"
                           " return o !== null; })()"));
    QVERIFY2(read.toBool(), qPrintable(read.toString()));
    engine.collectGarbage();
    // The engine may dispose of objects through deleteLater(). Delivering the deferred deletions
    // here makes such a loss visible now, since no event loop runs in between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(item);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).value<QObject *>(), item.data());
}

void TestObservationList::nodeObservationsReadTheDepth()
{
    ObservationModel model;
    const auto section = model.strategy();
    model.setNodeInspection(false);
    // Setting the value it already has must keep the strategy object, not replace it by an equal
    // one.
    QCOMPARE(model.strategy(), section);
    // Connected after the call that changes nothing, so the expected count of 1 belongs to the
    // real switch alone.
    QSignalSpy switched(&model, &ObservationModel::nodeInspectionChanged);
    model.setNodeInspection(true);
    QCOMPARE(switched.count(), 1);
    QCOMPARE(model.strategy()->inspectionTypeName(), QStringLiteral("Node"));
    model.addInspection(QStringLiteral("ni"));
    model.load();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 2, 10000);
    // The rows were inserted as no2, no1 with sort orders 2 and 1, so this order shows that
    // OBS_SortOrder decides and not the order of insertion.
    QCOMPARE(keys(model), (QStringList{"no1", "no2"}));
    // The node table has no distance column in its query: the 2.25 was stored as OBS_Depth and
    // arrives as the item's distance.
    QCOMPARE(itemAt(model, 1)->distance(), 2.25);
    QCOMPARE(itemAt(model, 1)->opcode(), QStringLiteral("DCA"));
}

void TestObservationList::strategyStatements_data()
{
    QTest::addColumn<bool>("node");
    QTest::addColumn<QString>("loadAll");
    QTest::addColumn<QString>("addUpdate");
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("name");
    // The statement for the list skips deleted rows and sorts; the one for a single observation
    // goes by key alone and does neither. The texts are compared character by character, spaces
    // included.
    QTest::newRow("section")
            << false
            << "SELECT OBS_PK, OBS_OpCode, OBS_Observation, OBS_Distance FROM SECOBS WHERE "
               "OBS_Inspection_FK IN (:ids) AND OBS_Deleted IS NULL ORDER BY OBS_SortOrder ASC"
            << "SELECT OBS_PK, OBS_OpCode, OBS_Observation, OBS_Distance FROM SECOBS WHERE "
               "OBS_PK = :obs"
            << "SELECT OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, OMM_SortOrder FROM "
               "SECOBSMM WHERE (OMM_Observation_FK = :obs AND OMM_Deleted IS NULL)"
            << "Section";
    // The alias gives the depth the column name of the section query, so a reader of the result
    // can use one name for both tables.
    QTest::newRow("node")
            << true
            << "SELECT OBS_PK, OBS_OpCode, OBS_Observation, OBS_Depth AS OBS_Distance FROM NODOBS "
               "WHERE OBS_Inspection_FK IN (:ids) AND OBS_Deleted IS NULL ORDER BY OBS_SortOrder "
               "ASC"
            << "SELECT OBS_PK, OBS_OpCode, OBS_Observation, OBS_Depth AS OBS_Distance FROM NODOBS "
               "WHERE OBS_PK = :obs"
            << "SELECT OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, OMM_SortOrder FROM "
               "NODOBSMM WHERE (OMM_Observation_FK = :obs AND OMM_Deleted IS NULL)"
            << "Node";
}

// The statements each kind of observation table is read with, as other tools read the tables.
void TestObservationList::strategyStatements()
{
    QFETCH(bool, node);
    QFETCH(QString, loadAll);
    QFETCH(QString, addUpdate);
    QFETCH(QString, media);
    QFETCH(QString, name);
    const App::Models::SectionObservationStrategy section;
    const App::Models::NodeObservationStrategy nodes;
    // The two strategies are different classes, so one branch is cast to give both a common base
    // type. The reference then binds to the object itself and nothing is sliced.
    const App::Models::ObservationQueryStrategy &strategy =
            node ? static_cast<const App::Models::ObservationQueryStrategy &>(nodes) : section;
    QCOMPARE(strategy.getLoadAllQuery(), loadAll);
    QCOMPARE(strategy.getAddUpdateQuery(), addUpdate);
    QCOMPARE(strategy.getMediaQuery(), media);
    QCOMPARE(strategy.inspectionTypeName(), name);
}

void TestObservationList::distanceTexts_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    // The same 4.0 is expected in both rows with only the unit sign changed: the stored number is
    // not converted.
    QTest::newRow("metres") << int(Tavrin::Base::Meter) << "4.00 m";
    QTest::newRow("feet") << int(Tavrin::Base::Feet) << "4.00 ft";
}

void TestObservationList::distanceTexts()
{
    QFETCH(int, unit);
    // Set before the item gets its distance. The locale data is a shared instance, so the unit of
    // the last row, feet, stays in force; the later cases compare distances as numbers, not as
    // texts.
    Tavrin::Shared::CProjectLocaleData::instance()->setUnitType(Tavrin::Base::DistanceUnit(unit));
    ObservationItem item;
    QSignalSpy text(&item, &ObservationItem::distanceStringChanged);
    item.setDistance(4.0);
    QCOMPARE(text.count(), 1);
    QTEST(item.distanceString(), "text");
    // Setting an equal distance must not signal again, so the count stays at 1.
    item.setDistance(4.0);
    QCOMPARE(text.count(), 1);
}

void TestObservationList::updateAndAdd()
{
    ObservationModel model;
    model.addInspection(QStringLiteral("i2"));
    model.load();
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Not listed: appended as the last row; listed: changed in place.
    model.update(QStringLiteral("c1"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 4, 10000);
    QCOMPARE(keys(model).last(), QStringLiteral("c1"));
    // Drops the signals of the load and of the first update, so that the first one recorded
    // afterwards belongs to "both" in row 1.
    changed.clear();
    // For a listed key add() behaves like update(): the row count stays at 4 and the row is
    // changed in place.
    model.add(QStringLiteral("both"));
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    // Keys without a row must be harmless in both calls. The update may be answered later, which
    // is why the row count is checked again after the pause below.
    model.update(QStringLiteral("nothing"));
    model.remove(QStringLiteral("nothing"));
    model.remove(QStringLiteral("st"));
    // Checked without waiting: remove() takes the row out before it returns.
    QCOMPARE(keys(model), (QStringList{"both", "ms", "c1"}));
    QTest::qWait(200);
    QCOMPARE(model.rowCount(), 3);
}

void TestObservationList::loadTask()
{
    ObservationListCtrl controller;
    QSignalSpy loaded(&controller, &ObservationListCtrl::loadObservationDone);
    // Keys that do not belong together, then an empty key: no item, and loading ends.
    controller.loadObservation(QStringLiteral("i1"), QStringLiteral("st"));
    // The loading flag is already set when the call returns, while the answer comes later; wait()
    // counts only signals emitted after it has started.
    QVERIFY(controller.isLoading());
    QVERIFY(loaded.wait(10000));
    // A failed load is announced by the same signal as a good one, with a null item, so receivers
    // must test the pointer.
    QVERIFY(!loaded.last().at(0).value<ObservationItem *>());
    QVERIFY(!controller.isLoading());
    controller.loadObservation(QStringLiteral("i2"));
    QVERIFY(loaded.wait(10000));
    QVERIFY(!loaded.last().at(0).value<ObservationItem *>());
    // Of two loads only the second item stays alive.
    controller.loadObservation(QStringLiteral("i2"), QStringLiteral("st"));
    QVERIFY(loaded.wait(10000));
    QPointer<ObservationItem> first = loaded.last().at(0).value<ObservationItem *>();
    QVERIFY(first);
    QCOMPARE(first->distance(), 4.0);
    // The item must belong to the controller's thread, wherever its data was read, because it is
    // used and deleted there.
    QCOMPARE(first->thread(), controller.thread());
    controller.loadObservation(QStringLiteral("i2"), QStringLiteral("ms"));
    QVERIFY(loaded.wait(10000));
    QPointer<ObservationItem> second = loaded.last().at(0).value<ObservationItem *>();
    QCOMPARE(second->pk(), QStringLiteral("ms"));
    // The controller gives up the earlier item when the next one arrives. The deletion may be
    // deferred, hence the retry; a receiver must not keep the pointer beyond the next load.
    QTRY_VERIFY(first.isNull());
    QVERIFY(second);
}

// The task reads a node observation's depth as its distance, from the node table only.
void TestObservationList::nodeLoadTask_data()
{
    QTest::addColumn<bool>("node");
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("observation");
    QTest::addColumn<double>("distance");
    // Distances from 0 upwards mean that an item is expected; the -1.0 in the rows below stands
    // for none.
    QTest::newRow("node observation") << true << "ni"
                                      << "no2" << 2.25;
    // These two keys do belong together, but in the section tables. Finding nothing proves that
    // the node flag selects the table and that there is no fallback to the other one.
    QTest::newRow("pipe key in the node table") << true << "i2"
                                                << "st" << -1.0;
    QTest::newRow("node key in the pipe table") << false << "ni"
                                                << "no2" << -1.0;
}

void TestObservationList::nodeLoadTask()
{
    QFETCH(bool, node);
    QFETCH(QString, inspection);
    QFETCH(QString, observation);
    QFETCH(double, distance);
    Tavrin::Tasks::LoadObservationTask task(m_fixture.project.database, inspection, observation,
                                            node);
    // Runs the task in place, so the result can be read on the next line without an event loop.
    task.executeNow();
    const QSharedPointer<ObservationItem> item = task.result().observation;
    // For 2.25 both sides are true and an item must exist; for -1.0 both are false and the item
    // must be null.
    QCOMPARE(!item.isNull(), distance >= 0);
    // The rows that expect no item are finished here; only "no2" goes on, so its operation code
    // can be written out below.
    if (!item)
        return;
    QCOMPARE(item->pk(), observation);
    QCOMPARE(item->distance(), distance);
    QCOMPARE(item->opcode(), QStringLiteral("DCA"));
    // No media rows were inserted for this observation, so both photo places stay null.
    QVERIFY(!item->photo1() && !item->photo2());
}

// As the object deletion does it: the observation and its media rows, and the photo list of
// the inspection hears of it.
void TestObservationList::removalThroughTheObjectDeletion()
{
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ObservationListCtrl controller(manager);
    // The mapper and the photo list exist before the deletion, so the list can be told of it
    // instead of being loaded again.
    CAsyncNotificationMapper notifications(*CDatabaseLibrary::notificationManager());
    Tavrin::QmlWrapper::CMVPhotoObjectListModel photos(notifications);
    photos.setDBObject(Tavrin::QmlWrapper::CQmlDomainObject(
            m_fixture.projectObject->lookupObject(ObjectTypePipeInspection, QStringLiteral("i2"))));
    QTRY_VERIFY(!photos.loading());
    // The loading has ended, so this count is a firm base for the comparison at the end.
    const int before = photos.rowCount();
    // Both spies are connected before the call, so that no answer can be missed.
    QSignalSpy done(&controller, &ObservationListCtrl::deleteObservationDone);
    QSignalSpy failed(&controller, &ObservationListCtrl::deleteObservationFailed);
    controller.deleteObservation(QStringLiteral("i2"), QStringLiteral("both"));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().at(0).toString(), QStringLiteral("both"));
    QCOMPARE(failed.count(), 0);
    // Counts only rows not marked as deleted, so the check holds whether the row is removed or
    // merely gets its OBS_Deleted set.
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM SECOBS WHERE OBS_PK = 'both' AND OBS_Deleted IS "
                           "NULL;"),
             QStringLiteral("0"));
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM SECOBSMM WHERE OMM_Observation_FK = 'both' AND "
                           "OMM_Deleted IS NULL;"),
             QStringLiteral("0"));
    // "both" has two photos, so a list of 5 would shrink to 3. The list learns of the deletion by
    // notification, possibly after the controller has answered, hence the retry.
    QTRY_COMPARE_WITH_TIMEOUT(photos.rowCount(), before - 2, 10000);
}

void TestObservationList::removalRefusals_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("observation");
    // The observation "no1" really belongs to "ni"; it is refused because it is a node
    // observation, not because the keys disagree.
    QTest::newRow("a node observation's key") << "ni"
                                              << "no1";
    QTest::newRow("keys that do not belong together") << "i1"
                                                      << "ms";
    QTest::newRow("no such observation") << "i2"
                                         << "nothing";
}

void TestObservationList::removalRefusals()
{
    QFETCH(QString, inspection);
    QFETCH(QString, observation);
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ObservationListCtrl controller(manager);
    QSignalSpy done(&controller, &ObservationListCtrl::deleteObservationDone);
    QSignalSpy failed(&controller, &ObservationListCtrl::deleteObservationFailed);
    // Joins the numbers of undeleted rows of both tables into one text such as 7/2, so a single
    // comparison at the end shows a deletion in either table.
    const QString rows = m_fixture.sql(
            "SELECT (SELECT COUNT(*) FROM SECOBS WHERE OBS_Deleted IS NULL) || '/' || (SELECT "
            "COUNT(*) FROM NODOBS WHERE OBS_Deleted IS NULL);");
    controller.deleteObservation(inspection, observation);
    // Read straight after the call: a refusal is signalled before deleteObservation() returns,
    // with the observation's key and an error code other than 0.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toString(), observation);
    QVERIFY(failed.first().at(1).toInt() != 0);
    // Leaves time for a late success signal or a deletion still under way before both are ruled
    // out.
    QTest::qWait(100);
    QCOMPARE(done.count(), 0);
    QCOMPARE(m_fixture.sql("SELECT (SELECT COUNT(*) FROM SECOBS WHERE OBS_Deleted IS NULL) || '/' "
                           "|| (SELECT COUNT(*) FROM NODOBS WHERE OBS_Deleted IS NULL);"),
             rows);
}

// Expands to a main() with a QCoreApplication, which the queued signals and timed waits need, but
// without a GUI. The macro needs only the class declaration, so a member can still be defined
// after it.
QTEST_GUILESS_MAIN(TestObservationList)
// The answers of a creation or a save may be connected to the controller: it takes them and
// neither loads nor announces anything.
void TestObservationList::creationAndSaveAnswersAreTakenQuietly()
{
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    ObservationListCtrl controller(manager);
    QSignalSpy created(&controller, &ObservationListCtrl::createObservationDone);
    QSignalSpy saved(&controller, &ObservationListCtrl::saveObservationDone);
    QSignalSpy loaded(&controller, &ObservationListCtrl::loadObservationDone);
    QSignalSpy loading(&controller, &ObservationListCtrl::isLoadingChanged);
    const Tavrin::Database::SqlResult answer;
    // The slots are called by name, so renaming one is noticed only when the test runs:
    // invokeMethod() then returns false. The direct connection runs the slot in place, and any
    // signal it sent directly would already be counted below.
    for (const char *slot : {"onCreateObservationDone", "onSaveObservationDone"}) {
        QVERIFY2(QMetaObject::invokeMethod(&controller, slot, Qt::DirectConnection,
                                           Q_ARG(Tavrin::Database::SqlResult, answer)),
                 slot);
    }
    // Counts cannot be negative, so a sum of 0 means that none of the four signals was sent.
    QCOMPARE(created.count() + saved.count() + loaded.count() + loading.count(), 0);
    QVERIFY(!controller.isLoading());
}

#include "tst_observationlist.moc"
