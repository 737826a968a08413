/*
 * Runs an ObservationEditModel through Qt Test against a project database that one fixture sets up
 * for the whole run. A test gives a fresh model its inspection, observation and parent section,
 * and the model then reads from the database in the background until openDefectsLoading() turns
 * false. Values go in through setData() on the row of a column or menu and are checked through
 * values(), the roles and the change sets. Some tests hand the change set to a CDatabaseManager
 * and compare the stored row by SQL. Others check which thread reads, or lock the database to make
 * a read fail.
 */
#include "../testsupport/logcapture.h"
#include "observationfixture.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/observationeditmodel.h"
#include "libqmlbridge/observationphotoorchestrator.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::ObservationEditModel;
using Model = ObservationEditModel;

namespace {

// The row of the parameter bound to the column; -1 when there is none.
int obsRowOf(const Model &model, const QString &column)
{
    // Rows without an input type, such as a menu, answer null here and are skipped. Row numbers
    // hold until the next rebuild, so callers look the row up again after a change.
    for (int row = 0; row < model.rowCount(); ++row) {
        auto *input = model.data(model.index(row), Model::RoleInputType)
                              .value<Tavrin::Shared::CInputType *>();
        if (input && input->boundColumn() == column)
            return row;
    }
    return -1;
}

bool obsWrite(Model &model, const QString &column, const QVariant &value)
{
    // False has two causes: no row is bound to the column, or setData() itself answered false. A
    // write to V_COL_ID_END_NODE answers false even when it is stored, so the tests for that
    // column call setData() directly.
    const int row = obsRowOf(model, column);
    return row >= 0 && model.setData(model.index(row), value, Model::RoleInputValue);
}

QVariant obsRole(const Model &model, const QString &column, int role)
{
    // A missing column passes row -1 on to index(), so validity() first makes sure that the row
    // exists.
    return model.data(model.index(obsRowOf(model, column)), role);
}

// Opens the entry and waits until its open continuous defects are in.
bool obsOpen(Model &model, const QString &inspection, const QString &observation)
{
    // The wait keeps the event loop running so that the background answer can be delivered, and
    // gives up with false after 10 seconds. True means that loading has ended, not that it
    // succeeded: loading also ends after a failed read, which loadFailed() tells apart. A test
    // that needs another parent than s1 has to set the three ids itself.
    model.setInspectionId(inspection);
    model.setObservationId(observation);
    model.setInspectionParentId(QStringLiteral("s1"));
    return QTest::qWaitFor([&model] { return !model.openDefectsLoading(); }, 10000);
}

QStringList obsSortedKeys(const QHash<QString, QVariant> &values)
{
    // A QHash has no fixed order. With sorted keys, a failing check names the same key first in
    // each run.
    QStringList keys = values.keys();
    keys.sort();
    return keys;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and that order matters because
// the tests share one database. closingDefectWrittenThroughDatabaseManager() stores the closing
// observation for A07 in i1, so the tests that expect A07 to be open have to stay above it. A slot
// ending in _data supplies the rows for the slot of the same name and is not run as a test itself.
class TestObservationEditModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void rowsWithAndWithoutOpenDefects_data();
    void rowsWithAndWithoutOpenDefects();
    void openDefectsAreReadOffTheScreensThread();
    void menuChoiceDropsValues();
    void validity_data();
    void validity();
    void endNodeSurvivesRebuild();
    void newChangeSetHasNoVirtualKeys();
    void codeChangeNullsOnlyUnusedColumns();
    void closingDefectWrittenThroughDatabaseManager();
    void nextDefectNumber_data();
    void nextDefectNumber();
    void distanceCheck();
    void lateralLoop_data();
    void lateralLoop();
    void storedClosingObservationSelectsItsDefect();
    void storedObservationIsReadOffTheScreensThread();
    void identityWritesLoadOnce();
    void unreadObservationIsNotWrittenOver();
    void unreadOpeningObservationKeepsTheEntry();

private:
    // Gives the stored inspection as the parent under which CDatabaseManager creates an
    // observation.
    CDomainObjectPointer inspection(const QString &id) const
    {
        return m_fixture.projectObject->lookupObject(ObjectTypePipeInspection, id);
    }

    // One project serves all tests. What a test writes stays for those after it unless the test
    // takes it back.
    ObservationProject m_fixture;
};

void TestObservationEditModel::initTestCase()
{
    // When this check fails, Qt Test runs none of the test functions.
    QVERIFY(m_fixture.setUp());
}

void TestObservationEditModel::cleanupTestCase()
{
    m_fixture.tearDown();
}

void TestObservationEditModel::rowsWithAndWithoutOpenDefects_data()
{
    // The fixture's i1 holds one open continuous defect and i2 holds none, which decides whether
    // the extra row stands above the root menu.
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<bool>("defectRow");
    QTest::newRow("open defect A07") << "i1" << true;
    QTest::newRow("no open defect") << "i2" << false;
}

void TestObservationEditModel::rowsWithAndWithoutOpenDefects()
{
    QFETCH(QString, inspection);
    QFETCH(bool, defectRow);
    Model model;
    QVERIFY(obsOpen(model, inspection, QString()));
    // Pins the number of roles, so adding or removing one means changing this number too.
    QCOMPARE(model.roleNames().size(), 14);
    // New observation: the root menu only, under the open-defect row when there is one.
    QCOMPARE(model.rowCount(), defectRow ? 2 : 1);
    const QModelIndex first = model.index(0);
    QCOMPARE(model.data(first, Model::RoleNavigationEntryType).toInt(),
             int(Model::NavigationEntryTypeMenu));
    // Comparing two booleans covers both data rows: the caption has to be there for i1 and must
    // not be there for i2.
    QCOMPARE(model.data(first, Model::RoleMenuCaption).toString() == "Continuous defect to close",
             defectRow);
    // Entry 0 of the open-defect row is the empty one, so nothing is chosen to be closed yet. The
    // real defects start at entry 1.
    if (defectRow)
        QCOMPARE(model.data(first, Model::RoleInputValue).toInt(), 0);
    QVERIFY(!model.allMenuItemsSelected());
    QVERIFY(!model.usbPhotoAllowed());
    // 35 is 1 + 2 + 32 in Qt's item flags: selectable, editable and enabled.
    QCOMPARE(model.flags(first), Qt::ItemFlags(35));
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    // A write to an invalid index answers true, so the result of setData() alone does not prove
    // that a value was stored.
    QVERIFY(model.setData(model.index(-1), 3, Model::RoleInputValue));
}

void TestObservationEditModel::openDefectsAreReadOffTheScreensThread()
{
    // The log check below means something only if the test itself runs on the application's main
    // thread.
    QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
    const QString defectCaption = QStringLiteral("Continuous defect to close");
    {
        // The inspection's own values in memory, as on an entry opened from its list.
        Model warm;
        QVERIFY(obsOpen(warm, "i1", QString()));
    }
    Model model;
    {
        LogCapture log;
        // No event loop runs between these setters, so the captured lines come from what the
        // setters do directly. The check hangs on the log text "on main thread": if that wording
        // changed, the list would stay empty and the test would pass without proving anything.
        model.setInspectionId("i1");
        model.setObservationId(QString());
        model.setInspectionParentId(QStringLiteral("s1"));
        const QStringList onScreensThread = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(onScreensThread.isEmpty(), qPrintable(onScreensThread.join(QLatin1Char('\n'))));
    }
    // The code is chosen while the defects are still being read, so that the rebuild on their
    // arrival has a choice it could lose.
    model.setCurrentItemId("B1");
    // Not in yet: no open-defect row to tap, and nothing can be stored.
    QVERIFY(model.openDefectsLoading());
    QVERIFY(model.rowCount() > 0);
    QVERIFY(model.data(model.index(0), Model::RoleMenuCaption).toString() != defectCaption);
    QVERIFY(!model.inputComplete());
    QTRY_VERIFY(!model.openDefectsLoading());
    // The row comes first in one rebuild, and the chosen code stays.
    QCOMPARE(model.data(model.index(0), Model::RoleMenuCaption).toString(), defectCaption);
    QCOMPARE(model.data(model.index(0), Model::RoleInputValue).toInt(), 0);
    QCOMPARE(model.currentItemId(), QStringLiteral("B1"));

    // An answer for an entry opened before is dropped: this inspection has no open defect.
    Model switched;
    switched.setInspectionId("i1");
    switched.setObservationId(QString());
    // loadData() moves the model to i2 with no event loop in between, so an answer for i1 can
    // arrive only after the switch. Taking it over would show the defect row of the wrong
    // inspection.
    switched.loadData("i2", QString());
    QTRY_VERIFY(!switched.openDefectsLoading());
    // Lets an answer that is already queued be delivered before the check. Without it, a late
    // answer for i1 could go unnoticed.
    QCoreApplication::processEvents();
    QVERIFY(switched.data(switched.index(0), Model::RoleMenuCaption).toString() != defectCaption);
}

void TestObservationEditModel::menuChoiceDropsValues()
{
    Model model;
    QVERIFY(obsOpen(model, "i2", QString()));
    model.setCurrentItemId("B1");
    QVERIFY(model.allMenuItemsSelected());
    QVERIFY(obsWrite(model, "OBS_ClockPos1", "4"));
    QCOMPARE(model.values().value("OBS_ClockPos1").toString(), QStringLiteral("4"));
    // The test wrote neither this 5 nor the BAB below: both come with the choice of B1.
    QCOMPARE(model.values().value("OBS_Q1_Value").toString(), QStringLiteral("5"));
    QCOMPARE(model.values().value("OBS_OpCode").toString(), QStringLiteral("BAB"));
    // The one menu lists Crack, Roots: choosing the selected one again changes nothing.
    const int menuRow = 0;
    QCOMPARE(model.data(model.index(menuRow), Model::RoleCatalogModel)
                     .value<QAbstractItemModel *>()
                     ->rowCount(),
             2);
    QCOMPARE(model.data(model.index(menuRow), Model::RoleInputValue).toInt(), 0);
    // Created after B1 was chosen, so it counts just the changes made through the menu row.
    QSignalSpy item(&model, &Model::currentItemChanged);
    QVERIFY(model.setData(model.index(menuRow), 0, Model::RoleInputValue));
    QCOMPARE(item.count(), 0);
    QCOMPARE(model.values().value("OBS_ClockPos1").toString(), QStringLiteral("4"));
    QVERIFY(model.setData(model.index(menuRow), 1, Model::RoleInputValue));
    QCOMPARE(model.currentItemId(), QStringLiteral("B4"));
    QVERIFY(item.count() > 0);
    // The key itself has to be gone, not merely hold a null. A clock position entered for Crack
    // must not follow into Roots.
    QVERIFY(!model.values().contains("OBS_ClockPos1"));
    QCOMPARE(model.values().value("OBS_OpCode").toString(), QStringLiteral("BBA"));
    QVERIFY(model.dataModified());
}

void TestObservationEditModel::validity_data()
{
    // "written" goes to setData(), "stored" is what values() then holds, and "shown" is what
    // RoleInputValue gives back. An empty QVariant stands for null. A list takes and shows the
    // entry's number but stores its text: writing 2 to the list "-", CO, ST stores "ST" and shows
    // 2.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("mandatoryValid");
    QTest::addColumn<QVariant>("shown");
    // Material: mandatory list "-", CO, ST.
    QTest::newRow("mandatory list, entry 2")
            << "B4"
            << "OBS_Char1" << QVariant(2) << QVariant("ST") << true << true << QVariant(2);
    // The dash is entry 0. It is stored as null yet still shown as 0, so the list keeps a
    // selection while the mandatory value counts as missing.
    QTest::newRow("mandatory list, the dash")
            << "B4"
            << "OBS_Char1" << QVariant(0) << QVariant() << false << false << QVariant(0);
    QTest::newRow("mandatory integer in range") << "B1"
                                                << "OBS_ClockPos1" << QVariant("12")
                                                << QVariant("12") << true << true << QVariant("12");
    QTest::newRow("mandatory integer cleared keeps the blank")
            << "B1"
            << "OBS_ClockPos1" << QVariant(" ") << QVariant(" ") << false << false << QVariant(" ");
    // With the row for 12 above, this marks the upper bound: 12 is valid and 13 is not. The
    // refused value is still stored and shown.
    QTest::newRow("mandatory integer out of range")
            << "B1"
            << "OBS_ClockPos1" << QVariant("13") << QVariant("13") << false << false
            << QVariant("13");
    // The same blank that a mandatory field keeps becomes null in an optional one, and the field
    // stays valid.
    QTest::newRow("optional decimal cleared is null")
            << "B1"
            << "OBS_Q1_Value" << QVariant(" ") << QVariant() << true << true << QVariant();
}

void TestObservationEditModel::validity()
{
    QFETCH(QString, item);
    QFETCH(QString, column);
    QFETCH(QVariant, written);
    QFETCH(QVariant, stored);
    QFETCH(bool, valid);
    QFETCH(bool, mandatoryValid);
    QFETCH(QVariant, shown);
    Model model;
    QVERIFY(obsOpen(model, "i2", QString()));
    model.setCurrentItemId(item);
    // Without this check, a column that has no row would let the write below do nothing unnoticed.
    QVERIFY(obsRowOf(model, column) >= 0);
    obsWrite(model, column, written);
    // Null is compared first because toString() turns both a null and an empty text into an empty
    // string.
    QCOMPARE(model.values().value(column).isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(model.values().value(column).toString(), stored.toString());
    QCOMPARE(obsRole(model, column, Model::RoleInputValid).toBool(), valid);
    QCOMPARE(obsRole(model, column, Model::RoleMandatoryInputValid).toBool(), mandatoryValid);
    const QVariant value = obsRole(model, column, Model::RoleInputValue);
    QCOMPARE(value.isValid() && !value.isNull(), shown.isValid());
    if (shown.isValid())
        QCOMPARE(value.toString(), shown.toString());
    // Checked in one direction only: an invalid value has to block completion, but a valid one
    // does not prove the form complete, as other mandatory fields may still be open.
    if (!valid)
        QVERIFY(!model.inputComplete());
}

void TestObservationEditModel::endNodeSurvivesRebuild()
{
    Model model;
    QVERIFY(obsOpen(model, "i2", QString()));
    model.setCurrentItemId("B1");
    // The end node is already filled with N2 once the code is chosen, so the N9 written below
    // differs from what a rebuild could fill in again.
    const int row = obsRowOf(model, "V_COL_ID_END_NODE");
    QVERIFY(row >= 0);
    QCOMPARE(model.data(model.index(row), Model::RoleInputValue).toString(), QStringLiteral("N2"));
    // Written under the virtual key; the answer is false by design.
    QVERIFY(!model.setData(model.index(row), "N9", Model::RoleInputValue));
    QCOMPARE(model.values().value("V_COL_ID_END_NODE").toString(), QStringLiteral("N9"));
    // A pending photo rebuilds the rows.
    QSignalSpy rebuilt(&model, &Model::modelUpdated);
    model.setLivePhotoRequested(true);
    QVERIFY(rebuilt.count() > 0);
    QCOMPARE(model.values().value("V_COL_ID_END_NODE").toString(), QStringLiteral("N9"));
    // The row is looked up again because the rebuild may have moved it.
    QCOMPARE(model.data(model.index(obsRowOf(model, "V_COL_ID_END_NODE")), Model::RoleInputValue)
                     .toString(),
             QStringLiteral("N9"));
    QVERIFY(model.sectionRenamingDecisionIsNeeded() == model.sectionRenamingIsAvailable());
}

void TestObservationEditModel::newChangeSetHasNoVirtualKeys()
{
    Model model;
    QVERIFY(obsOpen(model, "i2", QString()));
    model.setCurrentItemId("B1");
    QVERIFY(obsWrite(model, "OBS_ClockPos1", "4"));
    // The loop below must find neither this key nor the end node's in the changes: V_ keys belong
    // to the form, not to columns of the table.
    model.values().insert("V_NewLateralKey", "L9");
    const QHash<QString, QVariant> changes = model.getChanges();
    for (const QString &key : changes.keys())
        QVERIFY2(!key.contains("V_"), qPrintable(key));
    // The test wrote neither of the two defect columns nor the distance. A new observation carries
    // them all the same.
    QVERIFY(changes.contains("OBS_CD_Code1"));
    QVERIFY(changes.contains("OBS_CD_Code2"));
    QVERIFY(changes.contains("OBS_Distance"));
    QCOMPARE(changes.value("OBS_ClockPos1").toString(), QStringLiteral("4"));
    // The first argument becomes OBS_Distance and the second fills OBS_TimeCtr. With -1 as the
    // second, as in the last call of this test, the column is left out of the set altogether.
    const CDomainObjectChangeSet set = model.createNewObservationChangeSet(3.25, 61000, QString());
    QCOMPARE(set.readValue(ObjectTypePipeObservation, "OBS_Distance").toDouble(), 3.25);
    QVERIFY(!set.readValue(ObjectTypePipeObservation, "OBS_TimeCtr").toString().isEmpty());
    QVERIFY(!set.containsValue(ObjectTypePipeObservation, "V_COL_ID_END_NODE"));
    const CDomainObjectChangeSet untimed = model.createNewObservationChangeSet(1, -1, QString());
    QVERIFY(!untimed.containsValue(ObjectTypePipeObservation, "OBS_TimeCtr"));
}

void TestObservationEditModel::codeChangeNullsOnlyUnusedColumns()
{
    Model model;
    // The stored observation has code B1, quantity 7 and distance 4. The 7 shows that the stored
    // quantity wins over the 5 that a new B1 entry starts with.
    QVERIFY(obsOpen(model, "i2", "st"));
    QCOMPARE(model.currentItemId(), QStringLiteral("B1"));
    QCOMPARE(model.loadedValues().value("OBS_Q1_Value").toInt(), 7);
    QVERIFY(!model.dataModified());
    // Unchanged: only the derived columns and those that differ from the stored ones.
    QHash<QString, QVariant> unchanged = model.getChanges();
    QVERIFY(!unchanged.contains("OBS_ClockPos1"));
    QVERIFY(!unchanged.contains("OBS_Q1_Value"));
    // The distance is among the changes although nobody touched it, and it carries the stored 4.
    QCOMPARE(unchanged.value("OBS_Distance").toInt(), 4);
    // Roots uses the material and the mark, not the clock or the quantity.
    QVERIFY(model.setData(model.index(0), 1, Model::RoleInputValue));
    // i2 has no open defect, so row 0 is the menu itself and entry 1 is Roots.
    QCOMPARE(model.currentItemId(), QStringLiteral("B4"));
    const QHash<QString, QVariant> changes = model.getChanges();
    // The key has to be present with a null value. If it were merely missing, the write would
    // leave the old clock position in the row, under a code that does not use it. The quantity
    // follows the same rule.
    QVERIFY(changes.contains("OBS_ClockPos1") && changes.value("OBS_ClockPos1").isNull());
    QVERIFY(changes.contains("OBS_Q1_Value") && changes.value("OBS_Q1_Value").isNull());
    QVERIFY(!changes.contains("OBS_Memo")); // a stored empty text stays
    // The row's own key and the link to its inspection stay out of the changes, so saving cannot
    // move the observation.
    QVERIFY(!changes.contains("OBS_PK"));
    QVERIFY(!changes.contains("OBS_Inspection_FK"));
    QCOMPARE(changes.value("OBS_Distance").toInt(), 4);
    QCOMPARE(changes.value("OBS_OpCode").toString(), QStringLiteral("BBA"));
    for (const QString &key : obsSortedKeys(changes))
        QVERIFY2(!key.contains("V_"), qPrintable(key));
}

void TestObservationEditModel::closingDefectWrittenThroughDatabaseManager()
{
    Model model;
    QVERIFY(obsOpen(model, "i1", QString()));
    QCOMPARE(model.rowCount(), 2);
    {
        LogCapture log;
        // Row 0 is the open-defect row here, and its entry 1 is A07. The capture around the call
        // covers the direct part of the choice, before any event loop runs.
        QVERIFY(model.setData(model.index(0), 1, Model::RoleInputValue));
        const QStringList onScreensThread = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(onScreensThread.isEmpty(), qPrintable(onScreensThread.join(QLatin1Char('\n'))));
    }
    // The opening observation's values are being read: the rows and commands wait for them.
    QVERIFY(model.openDefectsLoading());
    QVERIFY(!model.inputComplete());
    QTRY_VERIFY(!model.openDefectsLoading());
    QCOMPARE(model.defectToClose().m_continuousDefectCode, QStringLiteral("A07"));
    QCOMPARE(model.currentItemId(), QStringLiteral("B1"));
    // 9 in OBS_CD_Code2 marks the closing of a continuous defect, as 1 marks its start in
    // nextDefectNumber().
    QCOMPARE(model.values().value("OBS_CD_Code2").toInt(), 9);
    // The opening observation's clock position is taken over.
    QCOMPARE(model.values().value("OBS_ClockPos1").toInt(), 3);
    QCOMPARE(model.data(model.index(0), Model::RoleInputValue).toInt(), 1);
    // The end node is emptied. The result is not checked, since a write under this virtual key
    // answers false.
    model.setData(model.index(obsRowOf(model, "V_COL_ID_END_NODE")), QString(),
                  Model::RoleInputValue);
    // The closing code keeps the number of the opening one and changes the letter: A07 becomes
    // B07.
    const CDomainObjectChangeSet set = model.createNewObservationChangeSet(5.5, -1, QString());
    QCOMPARE(set.readValue(ObjectTypePipeObservation, "OBS_CD_Code1").toString(),
             QStringLiteral("B07"));

    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    // The spy has to exist before createObject(), or a quick finish could be missed. The signal's
    // first argument is the id that createObject() returned.
    QSignalSpy created(&manager, &CDatabaseManager::objectCreationFinished);
    const uint id = manager.createObject(CDatabaseManager::ObjectTypePipeObservation,
                                         CQmlDomainObject(inspection("i1")), set);
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().at(0).toUInt(), id);
    // The condition on OBS_PK leaves out the opening observation c1, so one row remains. The test
    // passed in 5.5 as the distance but no length: 3.5 is what remains of 5.5 from an opening at
    // 2.
    QCOMPARE(m_fixture.sql("SELECT OBS_CD_Code1, OBS_CD_Code2, OBS_ContDefectLength, "
                           "OBS_Distance FROM SECOBS WHERE OBS_Inspection_FK = 'i1' AND "
                           "OBS_PK <> 'c1';"),
             QStringLiteral("B07|9|3.5|5.5"));
}

void TestObservationEditModel::nextDefectNumber_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("code");
    // The next number is counted as a number and written with two digits: 9 leads to A10 and 3 to
    // A04. Comparing the codes as text would go wrong once the digits differ in count.
    QTest::newRow("after 9 comes 10") << "i3"
                                      << "A10";
    QTest::newRow("after 3 comes 04") << "i4"
                                      << "A04";
}

void TestObservationEditModel::nextDefectNumber()
{
    QFETCH(QString, inspection);
    QFETCH(QString, code);
    Model model;
    QVERIFY(obsOpen(model, inspection, QString()));
    model.setCurrentItemId("B1");
    // The mark's list while opening: "-", then the start "1".
    QVERIFY(obsWrite(model, "OBS_CD_Code2", 1));
    // Entry 1 of the list is stored as its text "1", the start of a continuous defect, which is
    // what makes the change set carry a new code.
    QCOMPARE(model.values().value("OBS_CD_Code2").toString(), QStringLiteral("1"));
    model.setData(model.index(obsRowOf(model, "V_COL_ID_END_NODE")), QString(),
                  Model::RoleInputValue);
    // The code is checked in the change set and again in the stored row, so a number altered on
    // the way to the database would show up.
    const CDomainObjectChangeSet set = model.createNewObservationChangeSet(7, -1, QString());
    QCOMPARE(set.readValue(ObjectTypePipeObservation, "OBS_CD_Code1").toString(), code);

    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    QSignalSpy created(&manager, &CDatabaseManager::objectCreationFinished);
    // The local string from QFETCH hides the method of the same name, hence the this->.
    manager.createObject(CDatabaseManager::ObjectTypePipeObservation,
                         CQmlDomainObject(this->inspection(inspection)), set);
    QVERIFY(created.wait(10000));
    // The distance 7 passed in above picks out the new row among those of the inspection.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT OBS_CD_Code1 FROM SECOBS WHERE "
                                          "OBS_Inspection_FK = '%1' AND OBS_Distance = 7;")
                                   .arg(inspection)),
             code);
}

void TestObservationEditModel::distanceCheck()
{
    Model model;
    QVERIFY(obsOpen(model, "i6", QString()));
    // With no defect chosen there is no lower bound, so 0 passes.
    QVERIFY(model.validateDistance(0));
    model.setData(model.index(0), 1, Model::RoleInputValue);
    // The closing distance has to be greater than the opening one: with the opening at 2, 2 is
    // refused and 2.1 accepted.
    QVERIFY(!model.validateDistance(2)); // the opening distance itself
    QVERIFY(model.validateDistance(2.1));
    // The empty first entry: no defect to close, and the mark is emptied.
    model.setData(model.index(0), 0, Model::RoleInputValue);
    QVERIFY(model.validateDistance(0));
    // The comparison as text accepts a null as well as an empty string.
    QCOMPARE(model.values().value("OBS_CD_Code2").toString(), QString());
}

void TestObservationEditModel::lateralLoop_data()
{
    // "structure" is the section being inspected and "lateral" the one to be connected. A loop is
    // reported when the lateral is that section itself or lies above it.
    QTest::addColumn<QString>("structure");
    QTest::addColumn<QString>("lateral");
    QTest::addColumn<bool>("loop");
    QTest::newRow("the inspected section itself") << "s1"
                                                  << "s1" << true;
    QTest::newRow("an unrelated lateral") << "s1"
                                          << "l1" << false;
    QTest::newRow("a section above") << "k3"
                                     << "k9" << true;
    // These two rows pin the limit on the length of a chain: 15 sections are answered as a loop,
    // 14 are not, with the same lateral l1.
    QTest::newRow("a chain of 15 sections") << "k1"
                                            << "l1" << true;
    QTest::newRow("a chain of 14 sections") << "k2"
                                            << "l1" << false;
}

void TestObservationEditModel::lateralLoop()
{
    QFETCH(QString, structure);
    QFETCH(QString, lateral);
    QFETCH(bool, loop);
    Model model;
    // The ids are set by hand because the parent varies, and the question is asked without
    // waiting: the answer must not depend on the background load having ended.
    model.setInspectionId("i2");
    model.setObservationId(QString());
    model.setInspectionParentId(structure);
    QCOMPARE(model.latConnHasLoop(lateral), loop);
}

void TestObservationEditModel::storedClosingObservationSelectsItsDefect()
{
    Model model;
    QVERIFY(obsOpen(model, "i5", "r2"));
    QCOMPARE(model.rowCount() > 0, true);
    // r2 closes r1. Opening r2 has to find its opening observation again and offer it as entry 1,
    // although the defect is already closed in the database.
    QCOMPARE(model.defectToClose().m_uniqueId, QStringLiteral("r1"));
    QCOMPARE(model.data(model.index(0), Model::RoleInputValue).toInt(), 1);
    QCOMPARE(model.currentItemId(), QStringLiteral("B1"));
    // cleanUp keeps the defect until the next load.
    model.cleanUp();
    QCOMPARE(model.defectToClose().m_uniqueId, QStringLiteral("r1"));
    // "-1" is the inspection id of a model that has been cleaned up.
    QCOMPARE(model.inspectionId(), QStringLiteral("-1"));
}

void TestObservationEditModel::storedObservationIsReadOffTheScreensThread()
{
    {
        // The inspection and its section in memory, as on an entry opened from its list.
        Model warm;
        QVERIFY(obsOpen(warm, "i5", QString()));
    }
    // Its connected node's name comes with it.
    m_fixture.sql("UPDATE SECOBS SET OBS_ConnectedNode_REF = 'n1' WHERE OBS_PK = 'r2';");
    // Built after the update above, so the load sees the connected node. The reference holds the
    // key n1, while the form shows the name N1.
    Model model;
    {
        LogCapture log;
        model.setInspectionId("i5");
        model.setObservationId("r2");
        model.setInspectionParentId(QStringLiteral("s1"));
        const QStringList onScreensThread = log.linesContaining(QStringLiteral("on main thread"));
        QVERIFY2(onScreensThread.isEmpty(), qPrintable(onScreensThread.join(QLatin1Char('\n'))));
    }
    // Not in yet: nothing of the stored observation is offered or can be saved.
    QVERIFY(model.openDefectsLoading());
    // While reading, the loaded values are empty but loadFailed() is false. After a failed read
    // they are empty as well, so the flag is needed to tell the two apart.
    QVERIFY(model.loadedValues().isEmpty());
    QVERIFY(!model.loadFailed());
    QTRY_VERIFY(!model.openDefectsLoading());
    QVERIFY(!model.loadFailed());
    QCOMPARE(model.loadedValues().value("OBS_PK").toString(), QStringLiteral("r2"));
    QCOMPARE(model.currentItemId(), QStringLiteral("B1"));
    QCOMPARE(model.defectToClose().m_uniqueId, QStringLiteral("r1"));
    QCOMPARE(model.data(model.index(0), Model::RoleInputValue).toInt(), 1);
    QCOMPARE(model.values().value(Model::CONNECTION_NODE_KEY).toString(), QStringLiteral("N1"));
    QVERIFY(!model.dataModified());
    // Puts the shared row back, so that the node does not leak into other tests.
    m_fixture.sql("UPDATE SECOBS SET OBS_ConnectedNode_REF = NULL WHERE OBS_PK = 'r2';");

    // A new observation asked for before the stored one's answer came: that answer is dropped.
    Model switched;
    switched.setInspectionId("i5");
    switched.setObservationId("r2");
    // No event loop has run since "r2" was set, so its answer cannot have been taken over yet.
    switched.setObservationId(QString());
    QTRY_VERIFY(!switched.openDefectsLoading());
    QCoreApplication::processEvents();
    QVERIFY(switched.loadedValues().isEmpty());
    QVERIFY(switched.values().value("OBS_PK").isNull());
    // Taking over r2 would have selected r1 here, so an empty id shows that the late answer left
    // no trace in the defect choice either.
    QCOMPARE(switched.defectToClose().m_uniqueId, QString());
}

void TestObservationEditModel::identityWritesLoadOnce()
{
    Model model;
    // Created before the first id is set, so that it counts the rebuilds of the load itself.
    QSignalSpy rebuilt(&model, &Model::modelUpdated);
    model.setInspectionId("i2");
    model.setObservationId("st");
    QTRY_VERIFY(!model.openDefectsLoading());
    // The number of rebuilds in one load is left open. What counts is that setting the same id
    // again adds none.
    const int once = rebuilt.count();
    QVERIFY(once > 0);
    model.setObservationId("st");
    QCOMPARE(rebuilt.count(), once);
    // The observation id first: the load runs from the inspection id.
    Model reversed;
    reversed.setObservationId("st");
    // Without an inspection id no load starts, so the code stays empty until the id is set below.
    QCOMPARE(reversed.currentItemId(), QString());
    reversed.setInspectionId("i2");
    QTRY_COMPARE(reversed.currentItemId(), QStringLiteral("B1"));
    Model none;
    // An unknown inspection leaves the model without rows, not even the root menu.
    none.setInspectionId("missing");
    QCOMPARE(none.rowCount(), 0);
}

namespace {

bool messengerShowed(const QString &title)
{
    // The history belongs to one messenger shared by the whole process. A test that relies on this
    // search has to clear it first, or a message from an earlier test would count.
    for (Tavrin::UiMessenger::UiMessage *message :
         Tavrin::UiMessenger::UiMessenger::instance()->history()) {
        if (message && message->getTitle() == title)
            return true;
    }
    return false;
}

} // namespace

void TestObservationEditModel::unreadObservationIsNotWrittenOver()
{
    const QString columns = QStringLiteral(
            "SELECT OBS_OpCode, OBS_Code_REF, OBS_Distance, OBS_CD_Code1, OBS_CD_Code2, "
            "OBS_ClockPos1 FROM SECOBS WHERE OBS_PK = 'e1';");
    const QString stored = m_fixture.sql(columns);
    // Makes sure that the row starts as expected, or the comparison at the end would prove little.
    // The columns come joined by "|".
    QCOMPARE(stored, QStringLiteral("BAB|B1|2|A06|1|3"));
    Tavrin::UiMessenger::UiMessenger::instance()->clearHistory();
    Model model;
    {
        // Another connection holds the database while the entry opens: the read fails.
        QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "unreadLocker");
        locker.setDatabaseName(m_fixture.project.database);
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        // In SQLite an exclusive transaction keeps other connections from reading, unless the
        // database is in WAL mode.
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        model.setInspectionId("i7");
        model.setObservationId("e1");
        model.setInspectionParentId(QStringLiteral("s1"));
        // The read runs on the pool: the database stays held until it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!model.openDefectsLoading(), 60000);
        // Released only after loading has ended. Released earlier, the read could still succeed
        // and the failure would not be tested.
        QVERIFY(lock.exec("ROLLBACK"));
        lock.clear();
        locker.close();
    }
    // Called after the block, because the connection and its query have to be destroyed before Qt
    // can remove the connection without a warning.
    QSqlDatabase::removeDatabase("unreadLocker");
    QVERIFY(model.loadedValues().isEmpty());
    // The message may arrive later through the event loop, so the check is repeated for a while.
    QTRY_VERIFY(messengerShowed(QStringLiteral("Observation not loaded")));

    // The operator codes the empty form and saves it.
    QVERIFY(model.rowCount() > 0);
    QVERIFY(model.setData(model.index(0), 1, Model::RoleInputValue));
    QVERIFY(!model.currentItemId().isEmpty());
    // The stored values were not read, so a set built from this form would replace them with the
    // new entries. The refusal is reported at once.
    const CDomainObjectChangeSet set = model.createExistingObservationChangeSet(QVariant());
    QVERIFY(messengerShowed(QStringLiteral("Observation not saved")));
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    QSignalSpy written(&manager, &CDatabaseManager::objectChangeSetWritingFinished);
    // The set is still handed to the writer, to prove that it holds nothing that changes the row.
    // The finishing signal comes all the same.
    const uint id = manager.writeChangeSetToObject(
            CQmlDomainObject(m_fixture.projectObject->lookupObject(ObjectTypePipeObservation,
                                                                   QStringLiteral("e1"))),
            set);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(0).toUInt(), id);
    QCOMPARE(m_fixture.sql(columns), stored);
    // Choosing a code and trying to save do not clear the failure. A new load is needed, as the
    // fresh model below shows.
    QVERIFY(model.loadFailed());

    // Opened again once the database answers, the observation comes back whole.
    Model again;
    QVERIFY(obsOpen(again, "i7", "e1"));
    QVERIFY(!again.loadFailed());
    QCOMPARE(again.currentItemId(), QStringLiteral("B1"));
}

void TestObservationEditModel::unreadOpeningObservationKeepsTheEntry()
{
    Tavrin::UiMessenger::UiMessenger::instance()->clearHistory();
    Model model;
    QVERIFY(obsOpen(model, "i7", QString()));
    model.setCurrentItemId(QStringLiteral("B1"));
    // 5 differs from the 3 stored with the opening observation e1, so the check at the end can
    // tell which value was kept.
    QVERIFY(obsWrite(model, "OBS_ClockPos1", 5));
    QCOMPARE(model.values().value("OBS_ClockPos1").toInt(), 5);
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "openingLocker");
        locker.setDatabaseName(m_fixture.project.database);
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        // The list of open defects was read before the lock, so the choice itself succeeds. Just
        // the read of the opening observation's values fails.
        QVERIFY(model.setData(model.index(0), 1, Model::RoleInputValue));
        QTRY_VERIFY_WITH_TIMEOUT(!model.openDefectsLoading(), 60000);
        QVERIFY(lock.exec("ROLLBACK"));
        lock.clear();
        locker.close();
    }
    QSqlDatabase::removeDatabase("openingLocker");
    // The defect and the closing mark 9 stand without the failed read. The clock position stays at
    // the 5 entered before, whereas closingDefectWrittenThroughDatabaseManager() takes it over
    // from the opening observation.
    QCOMPARE(model.defectToClose().m_continuousDefectCode, QStringLiteral("A06"));
    QCOMPARE(model.values().value("OBS_CD_Code2").toInt(), 9);
    QCOMPARE(model.values().value("OBS_ClockPos1").toInt(), 5);
    QVERIFY(messengerShowed(QStringLiteral("Defect values not taken over")));
}

// Creates the application object whose event loop and thread the tests rely on. The moc file is
// included below because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestObservationEditModel)
#include "tst_observationeditmodel.moc"
