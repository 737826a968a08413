/*
 * Drives observations from the edit model through a change set into the project database and
 * compares the stored rows with what the edit should have produced. A case opens a model, writes
 * values, builds the change set and passes it to save() or create(), which wait for the manager's
 * answer. The cases share one project and alter it as they go, so some depend on Qt Test running
 * them in declaration order. For the last case the program starts itself with --child on the same
 * project folder, and childSaves() stores numbered rounds there, acknowledging each on standard
 * output.
 */
#include "observationfixture.h"

#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cqmldomainobject.h"
#include "libqmlbridge/observation/observationmodel.h"
#include "libqmlbridge/observationeditmodel.h"
#include "libsharedbase/types/cerrorcode.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <cstdio>

// Saving and creating observations as the entry screen does it: the edit model builds the change
// set, the database manager stores it, the sqlite3 tool reads what reached the database. A child
// process of this executable saves in a loop and is killed at random points.

using namespace Tavrin::Database;
using App::Models::ObservationItem;
using App::Models::ObservationModel;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::ObservationEditModel;
using Model = ObservationEditModel;

namespace {

// i8: two observations at 2 and one at 3; i9: its only observation at 4; i10: one at 10.
// s9 has no end node yet; its inspection i11 holds k9.
const char moreRows[] =
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n9','prj-P','NOD','N9',9);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
        "OBJ_SortOrder) VALUES ('s9','prj-P','SEC','A9','n9',30);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
        "INS_Catalog_REF, INS_SortOrder, INS_InspectedLength) VALUES "
        "('i8','s1','SEC','I8',1,'cat-obs',8,3),('i9','s1','SEC','I9',1,'cat-obs',9,4),"
        "('i10','s1','SEC','I10',1,'cat-obs',10,10),('i11','s9','SEC','I11',1,'cat-obs',1,5);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Code_REF, OBS_Distance, "
        "OBS_DistanceToGo, OBS_SortOrder, OBS_ClockPos1) VALUES "
        "('t1','i8','BAB','B1',2,1,1,3),('t2','i8','BAB','B1',2,1,2,3),"
        "('t3','i8','BAB','B1',3,0,3,3),('solo','i9','BAB','B1',4,0,1,3),"
        "('ten','i10','BAB','B1',10,0,1,3),('k9','i11','BAB','B1',5,0,1,3);";

// A fingerprint of the project in one line: the row counts of six tables, then the node names in
// key order. The names are included because renaming a node leaves all the counts unchanged.
const char everyRow[] =
        "SELECT (SELECT COUNT(*) FROM NODE) || '|' || (SELECT COUNT(*) FROM SECTION) || '|' || "
        "(SELECT COUNT(*) FROM SECINSP) || '|' || (SELECT COUNT(*) FROM SECOBS) || '|' || "
        "(SELECT COUNT(*) FROM NODHIST) || '|' || (SELECT COUNT(*) FROM SECHIST) || '|' || "
        "(SELECT group_concat(OBJ_Key) FROM (SELECT OBJ_Key FROM NODE ORDER BY OBJ_PK));";

// Looks through the rows for the input bound to the column. Rows without an input type give a null
// pointer and are passed over; -1 means that the current code shows no such field.
int rowOf(const Model &model, const QString &column)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        auto *input = model.data(model.index(row), Model::RoleInputType)
                              .value<Tavrin::Shared::CInputType *>();
        if (input && input->boundColumn() == column)
            return row;
    }
    return -1;
}

// Through the row when the code shows one, as the screen writes; else into the values.
void write(Model &model, const QString &column, const QVariant &value)
{
    const int row = rowOf(model, column);
    if (row >= 0)
        model.setData(model.index(row), value, Model::RoleInputValue);
    else
        model.values().insert(column, value);
}

// Brings a model to the state in which the entry screen can act on it: inspection, then
// observation (empty for a new one), then the section the inspection belongs to. The section
// defaults to s1, so inspection i11 needs s9 passed explicitly.
void open(Model &model, const QString &inspection, const QString &observation,
          const QString &section = QStringLiteral("s1"))
{
    model.setInspectionId(inspection);
    model.setObservationId(observation);
    model.setInspectionParentId(section);
    // The entry's commands wait for its reads, as the screen's do.
    if (!QTest::qWaitFor([&model] { return !model.openDefectsLoading(); }, 10000))
        QTest::qFail("the entry's reads did not end", __FILE__, __LINE__);
}

// What the entry screen's lateral row does with a name typed for a lateral that does not exist.
void typeNewLateral(Model &model, const QString &name)
{
    // The ids of the lateral and of its start node are made here, before either row exists, so the
    // observation can already refer to them. A case can read them back from the values and look
    // for exactly these rows after the save.
    model.values().insert(QStringLiteral("OBS_LateralSection_REF"), CGuidHelper::createGuid());
    model.values().insert(QStringLiteral("OBS_ConnectedNode_REF"), CGuidHelper::createGuid());
    model.values().insert(QStringLiteral("V_NewLateralKey"), name);
}

// Gives the manager the project's own object for a key. The result can be null when the key is not
// found, which childSaves() checks before it starts.
CDomainObjectPointer object(const QSharedPointer<CProjectObject> &project, ObjectType type,
                            const QString &id)
{
    return project->lookupObject(type, id);
}

// 0 when the write succeeded, 1 when it failed, -1 when it did not finish.
int save(CDatabaseManager &manager, const CDomainObjectPointer &observation,
         const CDomainObjectChangeSet &changes)
{
    // The spy is connected before the write starts, so the completion cannot slip past it. wait()
    // counts signals that arrive while it runs, which works because the answer comes through the
    // event loop after the call has returned.
    QSignalSpy written(&manager, &CDatabaseManager::objectChangeSetWritingFinished);
    const uint id = manager.writeChangeSetToObject(CQmlDomainObject(observation), changes);
    // The first completion must carry the id of this request. An answer to another request counts
    // as not finished, so one write must be awaited before the next is started.
    if (!written.wait(20000) || written.first().at(0).toUInt() != id)
        return -1;
    // Argument 2 of the signal is the error code. Failure and timeout stay apart, which matters to
    // a case that expects a refusal and must not take a hang for one.
    return written.first().at(2).value<Tavrin::Base::CErrorCode>().isNoError() ? 0 : 1;
}

// The counterpart of save() for a new observation: the object passed in is the inspection that
// becomes its parent, and the result has the same three values.
int create(CDatabaseManager &manager, const CDomainObjectPointer &inspection,
           const CDomainObjectChangeSet &changes)
{
    QSignalSpy created(&manager, &CDatabaseManager::objectCreationFinished);
    const uint id = manager.createObject(CDatabaseManager::ObjectTypePipeObservation,
                                         CQmlDomainObject(inspection), changes);
    if (!created.wait(20000) || created.first().at(0).toUInt() != id)
        return -1;
    return created.first().at(2).value<Tavrin::Base::CErrorCode>().isNoError() ? 0 : 1;
}

// Returns the keys in the order in which the observation list shows them. This checks the order as
// the program reads it back, besides the sort order found by SQL.
QStringList listed(const QString &inspection)
{
    ObservationModel model;
    model.addInspection(inspection);
    model.load();
    // The load is asynchronous, and the first row is taken as its end. An inspection without
    // observations would run into the timeout and give an empty list.
    if (!QTest::qWaitFor([&model] { return model.rowCount() > 0; }, 10000))
        return {};
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys << qobject_cast<ObservationItem *>(
                        model.data(model.index(row), Qt::DisplayRole).value<QObject *>())
                        ->pk();
    return keys;
}

// --- the child that saves until it is killed ---------------------------------------------

const QByteArray Mark = QByteArrayLiteral("ack: ");

// Writes one marked line to the parent, which counts the marks in the output and ignores the text
// behind them.
void acknowledge(const QString &line)
{
    std::fputs((Mark + line.toUtf8() + '\n').constData(), stdout);
    // Output to a pipe is buffered. Without the flush an acknowledgement would stay in the child
    // and be lost with the kill, and the parent would wait for it in vain.
    std::fflush(stdout);
}

// Saves k9 with a remark "round n", a new lateral "KL<n>" and the end node "E<n>", on from the
// round after the last one stored.
int childSaves(const QString &folder)
{
    // The numbers 2, 3 and 4 tell a failed open, a missing observation and a failed save apart
    // when the child is run by hand; the parent just notices that it ended.
    ObservationProject fixture;
    if (!fixture.open(folder))
        return 2;
    CDatabaseManager manager(*CDatabaseLibrary::dbAccessManager());
    const CDomainObjectPointer observation =
            object(fixture.projectObject, ObjectTypePipeObservation, QStringLiteral("k9"));
    if (!observation)
        return 3;
    const QString stored = fixture.sql(QStringLiteral("SELECT OBS_Memo FROM SECOBS WHERE "
                                                      "OBS_PK = 'k9';"));
    // Continues after the stored round: "round 7" gives 8, and no remark gives 0. The rounds stay
    // without gaps or repeats across kills, and the parent's counts of stored + 1 laterals rest on
    // that.
    int round = stored.isEmpty() ? 0 : stored.section(QLatin1Char(' '), 1).toInt() + 1;
    acknowledge(QStringLiteral("ready"));
    for (;; ++round) {
        // A fresh model per round reads what the round before has stored, as reopening the entry
        // would.
        Model model;
        open(model, QStringLiteral("i11"), QStringLiteral("k9"), QStringLiteral("s9"));
        write(model, QStringLiteral("OBS_Memo"), QStringLiteral("round %1").arg(round));
        write(model, QStringLiteral("V_COL_ID_END_NODE"), QStringLiteral("E%1").arg(round));
        typeNewLateral(model, QStringLiteral("KL%1").arg(round));
        if (save(manager, observation, model.createExistingObservationChangeSet(QVariant())) != 0)
            return 4;
        // Sent after the save has reported success. A kill between the two leaves a stored round
        // without an acknowledgement, so the parent takes the round from the database and not from
        // this output.
        acknowledge(QStringLiteral("saved %1").arg(round));
    }
}

} // namespace

class TestObservationSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void savesKeepThePlaceAtTheSameDistance_data();
    void savesKeepThePlaceAtTheSameDistance();
    void movedObservationTakesItsNewPlace();
    void lengthsRunFromTheStart_data();
    void lengthsRunFromTheStart();
    void nothingIsWrittenBeforeTheStore();
    void storeWritesTheLateralAndTheEndNode();
    void lateralsBuiltBeforeEitherIsStoredGetTwoNumbers();
    void killedSavesLeaveAllOrNothing();

private:
    ObservationProject m_fixture;
    QScopedPointer<CDatabaseManager> m_manager;
};

void TestObservationSaves::initTestCase()
{
    // The project is opened before the manager is built, because the manager works on the
    // library's access manager; cleanup goes the opposite way.
    QVERIFY(m_fixture.setUp(QString::fromLatin1(moreRows)));
    m_manager.reset(new CDatabaseManager(*CDatabaseLibrary::dbAccessManager()));
}

void TestObservationSaves::cleanupTestCase()
{
    m_manager.reset();
    m_fixture.tearDown();
}

void TestObservationSaves::savesKeepThePlaceAtTheSameDistance_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QVariant>("distance");
    // An invalid distance tells the change set to keep the stored one. The last row passes the
    // stored 2 explicitly, which must count as unchanged as well.
    QTest::newRow("unchanged") << QString() << QVariant();
    QTest::newRow("remark only") << "OBS_Memo" << QVariant();
    QTest::newRow("clock only") << "OBS_ClockPos1" << QVariant();
    QTest::newRow("the same distance given") << QString() << QVariant(2.0);
}

// t1 and t2 both lie at 2: saving t1 twice must not put it behind t2.
void TestObservationSaves::savesKeepThePlaceAtTheSameDistance()
{
    QFETCH(QString, edit);
    QFETCH(QVariant, distance);
    const QString order = QStringLiteral("SELECT group_concat(OBS_PK) FROM (SELECT OBS_PK FROM "
                                         "SECOBS WHERE OBS_Inspection_FK = 'i8' ORDER BY "
                                         "OBS_SortOrder);");
    // Each pass writes a different value, "remark 0" then "remark 1" or clock 5 then 6, so the
    // second save has something to change too. Placing t1 anew behind its equals would already
    // give t2,t1,t3 after the first.
    for (int time = 0; time < 2; ++time) {
        Model model;
        open(model, QStringLiteral("i8"), QStringLiteral("t1"));
        QCOMPARE(model.currentItemId(), QStringLiteral("B1"));
        // An empty end node name stands for a field left blank; n2 must keep its name N2, which a
        // later case still expects.
        write(model, QStringLiteral("V_COL_ID_END_NODE"), QString());
        if (edit == QLatin1String("OBS_Memo"))
            write(model, edit, QStringLiteral("remark %1").arg(time));
        else if (!edit.isEmpty())
            write(model, edit, QString::number(5 + time));
        QCOMPARE(save(*m_manager, object(m_fixture.projectObject, ObjectTypePipeObservation, "t1"),
                      model.createExistingObservationChangeSet(distance)),
                 0);
        QCOMPARE(m_fixture.sql(order), QStringLiteral("t1,t2,t3"));
    }
    QCOMPARE(listed(QStringLiteral("i8")), (QStringList{"t1", "t2", "t3"}));
    // The inspected length is 3, so the observations at 2, 2 and 3 have 1, 1 and 0 left.
    QCOMPARE(m_fixture.sql("SELECT group_concat(OBS_DistanceToGo) FROM (SELECT OBS_DistanceToGo "
                           "FROM SECOBS WHERE OBS_Inspection_FK = 'i8' ORDER BY OBS_SortOrder);"),
             QStringLiteral("1,1,0"));
}

// A changed distance still places the observation anew; values are stored as given.
void TestObservationSaves::movedObservationTakesItsNewPlace()
{
    Model model;
    open(model, QStringLiteral("i8"), QStringLiteral("t3"));
    write(model, QStringLiteral("V_COL_ID_END_NODE"), QString());
    // t3 moves from 3 to 1.25 and so passes both observations at 2. The previous case needs t3 at
    // 3, so this one has to come after it.
    QCOMPARE(save(*m_manager, object(m_fixture.projectObject, ObjectTypePipeObservation, "t3"),
                  model.createExistingObservationChangeSet(1.25)),
             0);
    // Distances are listed with the keys to show that 1.25 is neither rounded nor adjusted, and
    // that t1 and t2 keep theirs and their mutual order.
    QCOMPARE(m_fixture.sql("SELECT group_concat(OBS_PK || ':' || OBS_Distance) FROM (SELECT * "
                           "FROM SECOBS WHERE OBS_Inspection_FK = 'i8' ORDER BY OBS_SortOrder);"),
             QStringLiteral("t3:1.25,t1:2,t2:2"));
    QCOMPARE(listed(QStringLiteral("i8")), (QStringList{"t3", "t1", "t2"}));
}

void TestObservationSaves::lengthsRunFromTheStart_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("observation");
    QTest::addColumn<double>("distance"); // NaN: a save that keeps the stored distance
    QTest::addColumn<QString>("expected"); // inspected length | remaining distances in order
    // The length of i9 is 4 and its observation lies at 4, so nothing remains; the save must not
    // change either number.
    QTest::newRow("the only one saved unchanged") << "i9"
                                                  << "solo" << qQNaN() << "4.0|0.0";
    // Moved back to 3, the observation has 4 - 3 = 1 left. The inspected length stays at 4 and
    // does not shrink to the last observation.
    QTest::newRow("the only one moved back") << "i9"
                                             << "solo" << 3.0 << "4.0|1.0";
    // The new observation at 12 lies beyond the length of 10 and extends it to 12. The one at 10
    // then has 2 left and the new one 0.
    QTest::newRow("a second one beyond the only one")
            << "i10" << QString() << 12.0 << "12.0|2.0,0.0";
    // Builds on the row before, which left observations at 10 and 12. The third one at 11 falls
    // between them with 12 - 11 = 1 left, and the length stays at 12.
    QTest::newRow("a third one between the two")
            << "i10" << QString() << 11.0 << "12.0|2.0,1.0,0.0";
}

void TestObservationSaves::lengthsRunFromTheStart()
{
    QFETCH(QString, inspection);
    QFETCH(QString, observation);
    QFETCH(double, distance);
    QFETCH(QString, expected);
    Model model;
    open(model, inspection, observation);
    // An existing observation must open with its code chosen and a new one without; the new one
    // gets its code right after.
    QCOMPARE(model.currentItemId().isEmpty(), observation.isEmpty());
    if (observation.isEmpty())
        model.setCurrentItemId(QStringLiteral("B1"));
    write(model, QStringLiteral("V_COL_ID_END_NODE"), QString());
    write(model, QStringLiteral("OBS_ClockPos1"), QStringLiteral("4"));
    if (observation.isEmpty()) {
        QCOMPARE(create(*m_manager,
                        object(m_fixture.projectObject, ObjectTypePipeInspection, inspection),
                        model.createNewObservationChangeSet(distance, -1, QString())),
                 0);
    } else {
        // NaN in the data table is turned into an invalid value here, the sign to keep the stored
        // distance. It must not reach the change set as a number.
        QCOMPARE(save(*m_manager,
                      object(m_fixture.projectObject, ObjectTypePipeObservation, observation),
                      model.createExistingObservationChangeSet(
                              std::isnan(distance) ? QVariant() : QVariant(distance))),
                 0);
    }
    // Both numbers are formatted with one decimal, so 4 stored as an integer and 4.0 stored as a
    // real compare equal. arg() replaces both %1 markers and leaves %.1f alone, since no digit
    // follows that percent sign.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT (SELECT printf('%.1f', INS_InspectedLength) FROM "
                                          "SECINSP WHERE INS_PK = '%1') || '|' || (SELECT "
                                          "group_concat(togo) FROM (SELECT printf('%.1f', "
                                          "OBS_DistanceToGo) AS togo FROM SECOBS WHERE "
                                          "OBS_Inspection_FK = '%1' ORDER BY OBS_SortOrder));")
                                   .arg(inspection)),
             expected);
}

// A typed end node and a new lateral are built into the change set; the observation is then
// refused (its distance is not a number) or abandoned: nothing of it reaches the database.
void TestObservationSaves::nothingIsWrittenBeforeTheStore()
{
    // Taken before any change set is built, since the building itself is under test as well.
    const QString before = m_fixture.sql(everyRow);
    {
        // The abandoned entry: its change set is built and dropped, and the model goes out of
        // scope without a save.
        Model model;
        open(model, QStringLiteral("i9"), QStringLiteral("solo"));
        write(model, QStringLiteral("V_COL_ID_END_NODE"), QStringLiteral("N77"));
        typeNewLateral(model, QStringLiteral("LX1"));
        model.createExistingObservationChangeSet(QVariant());
    }
    Model model;
    open(model, QStringLiteral("i9"), QString());
    model.setCurrentItemId(QStringLiteral("B1"));
    write(model, QStringLiteral("OBS_ClockPos1"), QStringLiteral("4"));
    write(model, QStringLiteral("V_COL_ID_END_NODE"), QStringLiteral("N78"));
    typeNewLateral(model, QStringLiteral("LX2"));
    // More than 0 means a refusal that was reported. A creation that succeeded gives 0 and one
    // that never answered gives -1, and both fail here.
    QVERIFY(create(*m_manager, object(m_fixture.projectObject, ObjectTypePipeInspection, "i9"),
                   model.createNewObservationChangeSet(qQNaN(), -1, QString()))
            > 0);
    // The refused creation ran after anything the building of the change sets queued.
    QCOMPARE(m_fixture.sql(everyRow), before);
    // Names the one row that a typed end node would have changed, so a failure points straight at
    // the rename.
    QCOMPARE(m_fixture.sql("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'n2';"), QStringLiteral("N2"));
}

void TestObservationSaves::storeWritesTheLateralAndTheEndNode()
{
    // The count is taken at the start because earlier cases may have added nodes; just the
    // difference is checked.
    const QString nodes = m_fixture.sql("SELECT COUNT(*) FROM NODE;");
    Model model;
    open(model, QStringLiteral("i9"), QStringLiteral("solo"));
    write(model, QStringLiteral("V_COL_ID_END_NODE"), QStringLiteral("N77"));
    typeNewLateral(model, QStringLiteral("LX3"));
    // Both ids are remembered so that the query below finds the rows by key and proves that the
    // ids made at typing time are the ones stored.
    const QString lateral = model.values().value("OBS_LateralSection_REF").toString();
    const QString start = model.values().value("OBS_ConnectedNode_REF").toString();
    const CDomainObjectChangeSet changes = model.createExistingObservationChangeSet(QVariant());
    // The change set exists by now, but the name must still be the old one: the rename belongs to
    // the store.
    QCOMPARE(m_fixture.sql("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'n2';"), QStringLiteral("N2"));
    QCOMPARE(save(*m_manager, object(m_fixture.projectObject, ObjectTypePipeObservation, "solo"),
                  changes),
             0);
    // The end node n2 of s1 is renamed; the lateral with its start node, its connection node
    // on s1 and its inspection.
    QCOMPARE(m_fixture.sql("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = 'n2';"), QStringLiteral("N77"));
    // Two nodes are new, the start node of the lateral and its connection node on s1. The end node
    // was renamed in place and adds none.
    QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM NODE;").toInt(), nodes.toInt() + 2);
    // Expected in order: the lateral's name, its type, the section it joins, its start node with
    // the same name, its connection node, that node's type and one inspection. A1-AP01 is made
    // from the key of s1 at the time of building and a running number.
    QCOMPARE(m_fixture.sql(QStringLiteral("SELECT l.OBJ_Key || '|' || l.OBJ_Type || '|' || "
                                          "l.OBJ_Section_REF || '|' || f.OBJ_Key || '|' || "
                                          "t.OBJ_Key || '|' || t.OBJ_Type || '|' || "
                                          "(SELECT COUNT(*) FROM SECINSP WHERE INS_Section_FK = "
                                          "l.OBJ_PK) FROM SECTION l JOIN NODE f ON f.OBJ_PK = "
                                          "l.OBJ_FromNode_REF JOIN NODE t ON t.OBJ_PK = "
                                          "l.OBJ_ToNode_REF WHERE l.OBJ_PK = '%1' AND f.OBJ_PK "
                                          "= '%2';")
                                   .arg(lateral, start)),
             QStringLiteral("LX3|LAT|s1|LX3|A1-AP01|CON|1"));
    QCOMPARE(m_fixture.sql("SELECT OBS_LateralSection_REF FROM SECOBS WHERE OBS_PK = 'solo';"),
             lateral);

    // s9 has no end node: the typed one is created and linked.
    Model other;
    open(other, QStringLiteral("i11"), QStringLiteral("k9"), QStringLiteral("s9"));
    write(other, QStringLiteral("V_COL_ID_END_NODE"), QStringLiteral("E9"));
    QCOMPARE(save(*m_manager, object(m_fixture.projectObject, ObjectTypePipeObservation, "k9"),
                  other.createExistingObservationChangeSet(QVariant())),
             0);
    // The join runs through the section's end node reference, so it gives nothing unless the new
    // node is both created and linked.
    QCOMPARE(m_fixture.sql("SELECT n.OBJ_Key || '|' || n.OBJ_Type FROM SECTION s JOIN NODE n ON "
                           "n.OBJ_PK = s.OBJ_ToNode_REF WHERE s.OBJ_PK = 's9';"),
             QStringLiteral("E9|NOD"));
}

// Two observations on s1 name new laterals; both change sets are built before either is stored.
// Each connection node gets its own number.
void TestObservationSaves::lateralsBuiltBeforeEitherIsStoredGetTwoNumbers()
{
    // An earlier case may have renamed s1 after its end node.
    const QString prefix =
            m_fixture.sql("SELECT OBJ_Key FROM SECTION WHERE OBJ_PK = 's1';") + "-AP";
    // The highest number in use behind the prefix, or 0 when there is none. With the prefix A1-AP,
    // a node A1-AP01 becomes "01" and then 1. In the LIKE pattern arg() fills in the prefix, and
    // the last percent sign stays as the wildcard.
    const int highest = m_fixture
                                .sql(QStringLiteral("SELECT IFNULL(MAX(CAST(REPLACE(OBJ_Key, '%1', "
                                                    "'') AS INTEGER)), 0) FROM NODE WHERE "
                                                    "OBJ_Key LIKE '%1%';")
                                             .arg(prefix))
                                .toInt();
    Model first;
    open(first, QStringLiteral("i8"), QStringLiteral("t1"));
    typeNewLateral(first, QStringLiteral("LY1"));
    Model second;
    open(second, QStringLiteral("i10"), QStringLiteral("ten"));
    typeNewLateral(second, QStringLiteral("LY2"));
    // Both change sets are built while the database knows neither lateral. A number taken from the
    // stored nodes alone would be the same for both.
    const CDomainObjectChangeSet firstChanges =
            first.createExistingObservationChangeSet(QVariant());
    const CDomainObjectChangeSet secondChanges =
            second.createExistingObservationChangeSet(QVariant());
    QCOMPARE(save(*m_manager, object(m_fixture.projectObject, ObjectTypePipeObservation, "t1"),
                  firstChanges),
             0);
    QCOMPARE(save(*m_manager, object(m_fixture.projectObject, ObjectTypePipeObservation, "ten"),
                  secondChanges),
             0);
    // Pads to two digits, as the connection nodes are named: 2 gives "02", and 10 stays "10".
    const auto numbered = [&prefix](int number) {
        return prefix + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    };
    // The numbers follow the order in which the change sets were built and stored, which is also
    // the order of the names. If the highest number was 1, LY1 gets 02 and LY2 gets 03.
    QCOMPARE(m_fixture
                     .sql("SELECT l.OBJ_Key || '|' || t.OBJ_Key FROM SECTION l JOIN NODE t ON "
                          "t.OBJ_PK = l.OBJ_ToNode_REF WHERE l.OBJ_Key IN ('LY1', 'LY2') ORDER "
                          "BY l.OBJ_Key;")
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("LY1|") + numbered(highest + 1),
                          QStringLiteral("LY2|") + numbered(highest + 2)}));
}

// A child saves k9 again and again, each time with a new lateral and a typed end node, and is
// killed at random points: each save is in the database whole or not at all.
void TestObservationSaves::killedSavesLeaveAllOrNothing()
{
    // A fixed seed repeats the same choice of waits in every run; where exactly a kill falls still
    // depends on the machine's timing.
    QRandomGenerator random(9007);
    int saves = 0;
    for (int kill = 0; kill < 20; ++kill) {
        // Local to one round of the loop: if a check fails and leaves the case, the destructor
        // ends the child, and no process goes on saving.
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), m_fixture.project.folder});
        QVERIFY(child.waitForStarted(10000));
        // Gives 0, 1 or 2. The loop runs until there is one more mark than that, and the first
        // mark is "ready", so the kill comes after at least that many saves.
        const int acknowledgements = random.bounded(3);
        QByteArray output;
        // The state is tested too, so a child that ends early stops the loop instead of leaving it
        // waiting for a mark that will not come.
        while (output.count(Mark) <= acknowledgements && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
        }
        // A further 0 to 59 ms lets the kill fall anywhere within the save that follows the last
        // acknowledgement seen.
        QThread::msleep(random.bounded(60));
        QVERIFY2(child.state() == QProcess::Running, "the child ended by itself");
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        // One mark is "ready" and not a save. Acknowledgements that arrive after the last read are
        // not counted, so the sum is a lower bound.
        saves += output.count(Mark) - 1;

        // The first query after the kill. SQLite discards an unfinished transaction when the
        // database is next used, and the counts below then see the result.
        QCOMPARE(m_fixture.sql("PRAGMA integrity_check;"), QStringLiteral("ok"));
        const QString memo = m_fixture.sql("SELECT OBS_Memo FROM SECOBS WHERE OBS_PK = 'k9';");
        // The last stored round, or -1 when there is none yet. Rounds start at 0, so stored + 1 is
        // their number: with "round 4" there must be 5 laterals, and with no remark 0.
        const int stored = memo.isEmpty() ? -1 : memo.section(QLatin1Char(' '), 1).toInt();
        // Every stored round has its lateral with start node and inspection; none more.
        QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM SECTION WHERE OBJ_Key LIKE 'KL%';").toInt(),
                 stored + 1);
        QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM NODE WHERE OBJ_Key LIKE 'KL%';").toInt(),
                 stored + 1);
        QCOMPARE(m_fixture
                         .sql("SELECT COUNT(*) FROM SECTION l JOIN NODE c ON c.OBJ_PK = "
                              "l.OBJ_ToNode_REF WHERE l.OBJ_Key LIKE 'KL%' AND c.OBJ_Type = "
                              "'CON';")
                         .toInt(),
                 stored + 1);
        // Looks from the other side for a connection node that no section ends in, which a
        // half-stored lateral would leave behind. Sections without an end node are excluded,
        // because NOT IN with a NULL in the list matches nothing.
        QCOMPARE(m_fixture.sql("SELECT COUNT(*) FROM NODE WHERE OBJ_Type = 'CON' AND OBJ_PK NOT "
                               "IN (SELECT OBJ_ToNode_REF FROM SECTION WHERE OBJ_ToNode_REF IS "
                               "NOT NULL);"),
                 QStringLiteral("0"));
        QCOMPARE(m_fixture
                         .sql("SELECT COUNT(*) FROM SECTION l WHERE OBJ_Key LIKE 'KL%' AND "
                              "(SELECT COUNT(*) FROM SECINSP WHERE INS_Section_FK = l.OBJ_PK) "
                              "= 1;")
                         .toInt(),
                 stored + 1);
        if (stored >= 0) {
            // The remark and the lateral reference come from the same save, so the observation
            // must point at the lateral of exactly the stored round. Before the first stored round
            // there is nothing to compare.
            QCOMPARE(m_fixture.sql("SELECT l.OBJ_Key FROM SECOBS o JOIN SECTION l ON l.OBJ_PK = "
                                   "o.OBS_LateralSection_REF WHERE o.OBS_PK = 'k9';"),
                     QStringLiteral("KL%1").arg(stored));
            // The end node and, renaming being allowed, the section take the typed name.
            QCOMPARE(m_fixture.sql("SELECT n.OBJ_Key || '|' || s.OBJ_Key FROM SECTION s JOIN NODE "
                                   "n ON n.OBJ_PK = s.OBJ_ToNode_REF WHERE s.OBJ_PK = 's9';"),
                     QStringLiteral("E%1|E%1").arg(stored));
        }
    }
    // The kills fell among the saves, not only before the first.
    QVERIFY2(saves >= 10, qPrintable(QString::number(saves)));
}

int main(int argc, char **argv)
{
    // Tested before Qt Test sees the arguments, as it would not know this one. More than two
    // arguments are required because the folder follows the switch.
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication application(argc, argv);
        return childSaves(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication application(argc, argv);
    TestObservationSaves test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_observationsaves.moc"
