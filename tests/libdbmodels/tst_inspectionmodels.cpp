/*
 * Checks the models for abandoned inspections and for open continuous defects against one small
 * fixture project. initTestCase() writes and loads the project, and the tests then share it, while
 * each builds its own model so that marks and selections do not carry over. Section s1 serves the
 * tests on abandoned inspections and s2 the one on defects. Roles are given as plain numbers from
 * 256 upwards.
 */
#include "../libprojectdb/projectfixture.h"

#include "libdbmodels/cabandonedinspectionmodel.h"
#include "libdbmodels/ccontinuousdefectmodel.h"
#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/models/continuousdefecthelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::DatabaseModels::CAbandonedInspectionModel;
using Tavrin::DatabaseModels::CContinuousDefectModel;

namespace {

// Section s1: abandoned (bit 0 of the control flags) a downstream, c upstream, d of no direction
// and e downstream; b is not abandoned. Inspection c of s2 carries continuous defects.
const char inspectionProjectRows[] =
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('s1','prj-A','SEC','S1',1),('s2','prj-A','SEC','S2',2);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
        "INS_Control, INS_StartTime, INS_SortOrder) VALUES "
        "('a','s1','SEC','A',1,1,'2026-03-01T10:00:00',1),"
        "('b','s1','SEC','B',2,0,'2026-03-02T10:00:00',2),"
        "('c','s1','SEC','C',2,1,'2026-03-03T10:00:00',3),"
        "('d','s1','SEC','D',0,3,'2026-03-04T10:00:00',4),"
        "('e','s1','SEC','E',1,5,'2026-03-05T10:00:00',5),"
        "('cd','s2','SEC','CD',1,0,NULL,1);"
        "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
        "OBS_Distance, OBS_SortOrder, OBS_CD_Code1, OBS_CD_Code2) VALUES "
        "('c1','cd','BDA','Roots',1,1,'A01','1'),('c2','cd','BDA','Roots',5,4,'A01','3'),"
        "('c3','cd','BDA','Roots',4,6,'A01','5'),('c4','cd','BBB','Deposit',2,2,'A02','1'),"
        "('c5','cd','BBB','Deposit',3,3,'A02','9'),('c7','cd','BDB','Ingress',0,0,'A04','1'),"
        "('c8','cd','BDB','Ingress',0,9,'A04','1');";

// Joins roles 257, 258 and 259 of each row into "start time|direction|marked", so a whole model
// can be compared in one go.
QStringList rowTexts(const CAbandonedInspectionModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows.append(model.data(index, 257).toString() + QLatin1Char('|')
                    + model.data(index, 258).toString() + QLatin1Char('|')
                    + model.data(index, 259).toString());
    }
    return rows;
}

} // namespace

class TestInspectionModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void abandonedRows();
    void markingMakesAPair();
    void sameDirectionIsNoPair();
    void continuousDefects();

private:
    // The cast is not checked at run time, so the id has to be that of a section.
    QSharedPointer<CGenericPipeObject> pipe(const QString &id) const
    {
        return m_project->findChildObjectById(ObjectTypeSection, id)
                .staticCast<CGenericPipeObject>();
    }

    // Holds the project's files and removes them when the test object is destroyed, which is after
    // cleanupTestCase() has unloaded the project.
    QTemporaryDir m_dir;
    QSharedPointer<CProjectObject> m_project;
};

void TestInspectionModels::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    TestSupport::FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), "A", QLatin1String(inspectionProjectRows), QString(), project));
    m_project = TestSupport::loadFixtureProject(project.folder);
    QVERIFY(m_project);
}

void TestInspectionModels::cleanupTestCase()
{
    // Null when loading failed. The project is unloaded before the library is finalized.
    if (m_project)
        QVERIFY(TestSupport::unloadFixtureProject(m_project));
    CDatabaseLibrary::finalize();
}

void TestInspectionModels::abandonedRows()
{
    CAbandonedInspectionModel model;
    // Follows the model's signals from here on and turns any breach of the item model rules into a
    // test failure, including during the resets below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    model.setPipeObject(pipe("s1"));
    // The expected text is built with Qt's own TextDate format instead of being spelled out here.
    const auto date = [](const char *text) {
        return QDateTime::fromString(QLatin1String(text), Qt::ISODate).toString(Qt::TextDate);
    };
    // Control values 1, 3 and 5 have bit 0 set and 0 does not, so b drops out and four rows remain
    // in sort order. Direction 1 reads as downstream, 2 as upstream and 0 as a question mark.
    QCOMPARE(rowTexts(model), (QStringList{date("2026-03-01T10:00:00") + "|downstream|false",
                                           date("2026-03-03T10:00:00") + "|upstream|false",
                                           date("2026-03-04T10:00:00") + "|?|false",
                                           date("2026-03-05T10:00:00") + "|downstream|false"}));
    QCOMPARE(model.data(model.index(0), 256), QVariant(pipe("s1")->inspection(0)->name()));
    // Four rows end at index 3, and 259 is the last role, so row 4 and role 260 both give nothing.
    QVERIFY(!model.data(model.index(4), 256).isValid());
    QVERIFY(!model.data(model.index(0), 260).isValid());
    // 161 is 128 + 32 + 1: never has children, enabled and selectable. The editable flag is absent
    // even though setData() accepts marks.
    QCOMPARE(int(model.flags(model.index(0))), 161);
    QCOMPARE(model.roleNames().value(259), QByteArray("modelData_MarkedToCombine"));
    QCOMPARE(model.pipeObject(), pipe("s1"));
    model.setPipeObject({});
    QCOMPARE(model.rowCount(), 0);
}

void TestInspectionModels::markingMakesAPair()
{
    CAbandonedInspectionModel model;
    model.setPipeObject(pipe("s1"));
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy ready(&model, &CAbandonedInspectionModel::selectionReadyForCombiningChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(model.setData(model.index(0), true, 259)); // a, downstream
    QVERIFY(!model.selectionReadyForCombining());
    QVERIFY(model.setData(model.index(1), true, 259)); // c, upstream
    QVERIFY(model.selectionReadyForCombining());
    // The signal stands for a change of the ready state, not for each mark: two marks were set but
    // the state changed once.
    QCOMPARE(ready.count(), 1);
    QSharedPointer<CPipeInspectionObject> first, second;
    QVERIFY(model.queryInspectionsForCombination(first, second));
    QCOMPARE(first->id(), QStringLiteral("a"));
    QCOMPARE(second->id(), QStringLiteral("c"));

    QVERIFY(model.setData(model.index(2), true, 259)); // d counts for neither direction
    QVERIFY(model.selectionReadyForCombining());
    // Three rows are marked now, but d has no direction, so the pair of a and c still holds and
    // nothing is announced.
    QCOMPARE(ready.count(), 1);
    QVERIFY(model.setData(model.index(3), true, 259)); // e: a third with a direction
    // Two downstream inspections and one upstream no longer make a clear pair.
    QVERIFY(!model.selectionReadyForCombining());
    QCOMPARE(ready.count(), 2);

    // The same mark again, another role or a row outside: refused, nothing announced.
    const int announced = changed.count();
    // Row 3 is already marked, role 258 cannot be written, and row 9 does not exist.
    QVERIFY(!model.setData(model.index(3), true, 259));
    QVERIFY(!model.setData(model.index(0), false, 258));
    QVERIFY(!model.setData(model.index(9), false, 259));
    QCOMPARE(changed.count(), announced);

    QVERIFY(model.setData(model.index(3), false, 259));
    QVERIFY(model.selectionReadyForCombining());
    QCOMPARE(ready.count(), 3);
    // The same pipe again clears every mark.
    model.setPipeObject(pipe("s1"));
    QVERIFY(!model.selectionReadyForCombining());
    // The count runs through the whole test: ready with c (1), lost with e (2), ready again
    // without e (3), and lost when the marks are cleared (4).
    QCOMPARE(ready.count(), 4);
    QCOMPARE(model.data(model.index(0), 259), QVariant(false));
}

// Rows 0 and 3 are a and e, both downstream. Two marks are not enough; the directions have to be
// opposite.
void TestInspectionModels::sameDirectionIsNoPair()
{
    CAbandonedInspectionModel model;
    model.setPipeObject(pipe("s1"));
    QVERIFY(model.setData(model.index(0), true, 259));
    QVERIFY(model.setData(model.index(3), true, 259));
    QVERIFY(!model.selectionReadyForCombining());
    QSharedPointer<CPipeInspectionObject> first = pipe("s1")->inspection(0);
    // Both pointers start out non-null, so the last check proves that a failed query clears them
    // and does not leave old values behind.
    QSharedPointer<CPipeInspectionObject> second = first;
    QVERIFY(!model.queryInspectionsForCombination(first, second));
    QVERIFY(!first && !second);
}

void TestInspectionModels::continuousDefects()
{
    const QSharedPointer<CPipeInspectionObject> inspection = pipe("s2")->inspection(0);
    QVERIFY(inspection);
    CContinuousDefectModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &CContinuousDefectModel::openContinousDefectsChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setInspection(inspection);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), 1);

    QStringList expected;
    for (const auto &item : ContinuousDefectHelper::getOpenContinuousDefects("cd", QString()))
        expected.append(item.m_uniqueId);
    QStringList listed;
    for (const auto &observation : model.observations())
        listed.append(observation->id());
    // The model must agree with the helper in content and order. The next line pins the result
    // itself, so a change in the helper cannot pass unnoticed.
    QCOMPARE(listed, expected);
    // A02 ends with c5 and is closed. A01 is listed by c2, the furthest of its three at distance
    // 5, although c3 has the higher sort order. A04 is listed by c8, which shares distance 0 with
    // c7 but sorts after it.
    QCOMPARE(listed, (QStringList{"c2", "c8"}));

    const QModelIndex first = model.index(0);
    // Row 0 is c2, so the values are its sort order 4, distance 5, code BDA and defect A01.
    QCOMPARE(model.data(first, 256).toInt(), 4);
    QCOMPARE(model.data(first, 257).toDouble(), 5.0);
    QCOMPARE(model.data(first, 258).toString(), QStringLiteral("BDA"));
    QCOMPARE(model.data(first, 259).toString(), QStringLiteral("A01"));
    QCOMPARE(model.data(first, 260).toString(), model.observations().first()->text());
    QVERIFY(!model.data(model.index(2), 256).isValid());
    QCOMPARE(model.roleNames().value(259), QByteArray("modelData_ContinuousDefect"));

    // Editing the end of a defect opens it again.
    model.setInspection(inspection, "c5");
    // With c5 left out, A02 has only its start c4 and joins the two defects from before.
    QCOMPARE(model.rowCount(), 3);
    model.setInspection({});
    QCOMPARE(model.rowCount(), 0);
    // One signal for each of the three setInspection() calls, including the one that empties the
    // model.
    QCOMPARE(changed.count(), 3);
}

QTEST_GUILESS_MAIN(TestInspectionModels)
#include "tst_inspectionmodels.moc"
