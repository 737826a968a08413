/*
 * Checks the operator, equipment and abandoned inspection models against one small project that is
 * written to a temporary folder and loaded once. initTestCase inserts the rows and loads the
 * project, the test slots each build their own model on it, and cleanupTestCase unloads it. The
 * expected ids, texts and row counts therefore all go back to the INSERT statements in
 * initTestCase, and a changed row there has to be followed in the tests. Roles are given by
 * number, and the same number means different things in different models.
 */
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/projectfixture.h"
#include "libqmlbridge/models/cmvabandonedinspectionmodel.h"
#include "libqmlbridge/models/operatormodel.h"

#include "testapplication.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CMVAbandonedInspectionModel;
using Tavrin::QmlWrapper::CQmlDomainObject;
using Tavrin::QmlWrapper::EquipmentModel;
using Tavrin::QmlWrapper::OperatorModel;

namespace {

// Row counts are compared only after this has run, because rowCount() covers just the rows fetched
// so far. The loop ends when the model itself reports that nothing is left.
void fetchAll(QAbstractItemModel &model)
{
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
}

// Never fails on a short list: an index past the end gives an invalid QVariant, and that converts
// to a default handle, whose isValid() is false.
CQmlDomainObject handleAt(const QVariantList &list, int index)
{
    return list.value(index).value<CQmlDomainObject>();
}

// Reaches indexes past the last row.
template<typename Model>
class Rows : public Model
{
public:
    // createIndex() is protected, so it takes a subclass to reach it. With two rows, past(2) is a
    // well-formed index on the first row that does not exist, which data() has to reject by its
    // own range check.
    QModelIndex past(int row) const { return Model::createIndex(row, 0); }
};

} // namespace

// The operator and equipment lists of a meta database fixture, and the abandoned inspections of a
// pipe with the pair they combine, inside a core application.
class TestMetaModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void operators();
    void equipment();
    void abandonedRows();
    void combinationReadiness_data();
    void combinationReadiness();
    void pipeHandles();

private:
    // Serves for the node n1 too. The type has to fit the id, as both go into the lookup.
    CQmlDomainObject pipe(ObjectType type, const QString &id) const
    {
        return CQmlDomainObject(m_project->findChildObjectById(type, id));
    }
    // The rows follow the pipe's inspections: the one run to the end is left out.
    static int rowOf(const CMVAbandonedInspectionModel &, const QString &name)
    {
        // Up, Down, None and Down2 have the sort orders 1, 3, 4 and 5 and so the rows 0 to 3;
        // Whole, with 2, takes no row. An unknown name gives -1, which makes an invalid index.
        return QStringList{"Up", "Down", "None", "Down2"}.indexOf(name);
    }

    QTemporaryDir m_projectDir;
    // Null until initTestCase has loaded it, then shared by the tests.
    QSharedPointer<CProjectObject> m_project;
};

// The inspections of s1 differ in two columns the tests rest on. INS_InspectionDir is 2 for
// upstream, 1 for downstream and 0 for unknown. INS_Control is 0 for Whole, the one left out of
// the list, while both 1 and 3 are listed.
void TestMetaModels::initTestCase()
{
    QVERIFY(m_projectDir.isValid());
    TestSupport::FixtureProject fixture;
    // The first SQL text fills the project's own tables, the second the operators and the
    // equipment.
    QVERIFY(TestSupport::createFixtureProject(
            m_projectDir.path(), "Meta",
            "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
            "('j1','Job 1','TVI',1);"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
            "VALUES ('s1','prj-Meta','SEC','S1',1),('l1','prj-Meta','LAT','L1',2);"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
            "('n1','prj-Meta','NOD','N1',1);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
            "INS_Control, INS_SortOrder) VALUES ('up','s1','SEC','Up',2,1,1),"
            "('whole','s1','SEC','Whole',1,0,2),('down','s1','SEC','Down',1,1,3),"
            "('none','s1','SEC','None',0,1,4),('down2','s1','SEC','Down2',1,3,5),"
            "('lat','l1','SEC','Lat',1,1,1);",
            "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1, OP_CertificateNo, OP_HomeMail, "
            "OP_InternalMail, OP_SortOrder) VALUES "
            "('op1','UKN','Ann','C-1','ann@home.test',NULL,1),"
            "('op2','UKN','Bob','C-2',NULL,'bob@work.test',2);"
            "INSERT INTO EQUIPMENT (EQ_PK, EQ_Key, EQ_Type, EQ_Brand, EQ_Model, EQ_SortOrder) "
            "VALUES ('eq1','Van 7','VEH','Ford','Transit',1);",
            fixture));
    m_project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(m_project);
}

// Qt Test calls this even when initTestCase failed, and then there may be no project to unload.
void TestMetaModels::cleanupTestCase()
{
    if (m_project)
        TestSupport::unloadFixtureProject(m_project);
}

void TestMetaModels::operators()
{
    Rows<OperatorModel> model;
    // The tester is in place before the project is set, so it also watches the rows being
    // inserted. It is declared after the model and thus destroyed before it.
    QAbstractItemModelTester tester(&model);
    model.setProjectObject(CQmlDomainObject(m_project));
    fetchAll(model);
    QCOMPARE(model.rowCount(), 2);
    const QHash<int, QByteArray> roles = model.roleNames();
    // 256 is Qt::UserRole. The four roles end at 259, which makes 260 below the first number
    // without a role.
    QCOMPARE(roles, (QHash<int, QByteArray>{{256, "modelData_Operator"},
                                            {257, "modelData_CertificateNo"},
                                            {258, "modelData_EMail"},
                                            {259, "modelData_Object"}}));
    QCOMPARE(model.index(0).data(256).toString(), QStringLiteral("Ann"));
    QCOMPARE(model.index(0).data(257).toString(), QStringLiteral("C-1"));
    QCOMPARE(model.index(0).data(258).toString(), QStringLiteral("ann@home.test"));
    // No home mail: empty, not the mail of another column.
    QVERIFY(model.index(1).data(258).toString().isEmpty());
    // The handle has to belong to the same row as the texts: row 1 is Bob, so op2.
    const CQmlDomainObject record = model.index(1).data(259).value<CQmlDomainObject>();
    QVERIFY(record.isValid());
    QCOMPARE(record.id(), QStringLiteral("op2"));
    QVERIFY(!model.index(0).data(260).isValid());
    QVERIFY(!model.data(model.past(2), 256).isValid());
    QVERIFY(!model.data(model.past(3), 259).isValid());
}

// Uses the role numbers of the operator list with other contents: 256 is the type, 257 the brand,
// 258 the key and 259 the record.
void TestMetaModels::equipment()
{
    Rows<EquipmentModel> model;
    QAbstractItemModelTester tester(&model);
    model.setProjectObject(CQmlDomainObject(m_project));
    fetchAll(model);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.roleNames().value(258), QByteArray("modelData_Model"));
    QCOMPARE(model.index(0).data(256).toString(), QStringLiteral("VEH"));
    QCOMPARE(model.index(0).data(257).toString(), QStringLiteral("Ford"));
    // The model role shows the equipment key, not its model column.
    QCOMPARE(model.index(0).data(258).toString(), QStringLiteral("Van 7"));
    QCOMPARE(model.index(0).data(259).value<CQmlDomainObject>().id(), QStringLiteral("eq1"));
    QVERIFY(!model.data(model.past(1), 258).isValid());
    // 255 lies just below the first role of the model.
    QVERIFY(!model.index(0).data(255).isValid());
}

void TestMetaModels::abandonedRows()
{
    CMVAbandonedInspectionModel model;
    QAbstractItemModelTester tester(&model);
    QSignalSpy changed(&model, &CMVAbandonedInspectionModel::dbObjectChanged);
    model.setDBObject(pipe(ObjectTypeSection, "s1"));
    QCOMPARE(changed.count(), 1);
    // The inspection run to the end is not listed.
    QCOMPARE(model.rowCount(), 4);
    // Follows INS_InspectionDir: Up has 2, Down and Down2 have 1, and None has 0, shown as a
    // question mark.
    const QHash<QString, QString> directions = {
            {"Up", "upstream"}, {"Down", "downstream"}, {"None", "?"}, {"Down2", "downstream"}};
    for (auto it = directions.cbegin(); it != directions.cend(); ++it)
        QCOMPARE(model.index(rowOf(model, it.key())).data(258).toString(), it.value());
    QCOMPARE(model.dbObject().id(), QStringLiteral("s1"));
}

// A pair is ready when exactly one downstream and one upstream inspection are marked. The order of
// marking does not count, and a marked inspection of unknown direction neither helps nor hinders.
void TestMetaModels::combinationReadiness_data()
{
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<bool>("ready");
    QTest::newRow("nothing") << QStringList() << false;
    QTest::newRow("downstream only") << QStringList{"Down"} << false;
    QTest::newRow("one each way") << QStringList{"Up", "Down"} << true;
    QTest::newRow("upstream marked last") << QStringList{"Down", "Up"} << true;
    // Two downstream inspections leave open which one belongs in the pair, so the answer is no
    // although an upstream one is marked.
    QTest::newRow("two downstream") << QStringList{"Up", "Down", "Down2"} << false;
    QTest::newRow("unknown direction does not count") << QStringList{"Up", "Down", "None"} << true;
}

void TestMetaModels::combinationReadiness()
{
    QFETCH(QStringList, marked);
    QFETCH(bool, ready);
    CMVAbandonedInspectionModel model;
    model.setDBObject(pipe(ObjectTypeSection, "s1"));
    // Role 259 is the mark in this model, not the record handle as in the operator list. Setting
    // it for the first time has to return true.
    for (const QString &name : marked)
        QVERIFY(model.setData(model.index(rowOf(model, name)), true, 259));
    QCOMPARE(model.selectionReadyForCombining(), ready);
    const QVariantList pair = model.queryInspectionsForCombination();
    // The list has two entries in either case, so its size does not tell whether the pair is
    // ready; the validity of the handles does.
    QCOMPARE(pair.size(), 2);
    if (ready) {
        // Downstream first, whatever the row order.
        QCOMPARE(handleAt(pair, 0).id(), QStringLiteral("down"));
        QCOMPARE(handleAt(pair, 1).id(), QStringLiteral("up"));
    } else {
        QVERIFY(!handleAt(pair, 0).isValid());
        QVERIFY(!handleAt(pair, 1).isValid());
    }
    // The same value again: false, nothing emitted.
    if (!marked.isEmpty()) {
        QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model.setData(model.index(rowOf(model, marked.first())), true, 259));
        QCOMPARE(dataChanged.count(), 0);
    }
}

void TestMetaModels::pipeHandles()
{
    CMVAbandonedInspectionModel model;
    model.setDBObject(pipe(ObjectTypeLateral, "l1"));
    QCOMPARE(model.rowCount(), 1);
    // Created after the lateral was set, so that change is not in the count.
    QSignalSpy changed(&model, &CMVAbandonedInspectionModel::dbObjectChanged);
    // A node or an inspection is ignored.
    model.setDBObject(pipe(ObjectTypeNode, "n1"));
    model.setDBObject(pipe(ObjectTypeSection, "s1").getChildObject(ObjectTypePipeInspection, 0));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.dbObject().id(), QStringLiteral("l1"));
    // An invalid handle empties the list.
    model.setDBObject(CQmlDomainObject());
    // One signal after three calls: the two ignored handles added none.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.dbObject().isValid());
}

int main(int argc, char *argv[])
{
    TestApplication application(argc, argv);
    TestMetaModels test;
    // The macro brings its own semicolon. It tells Qt Test where this source file lies, for
    // finding test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_metamodels.moc"
