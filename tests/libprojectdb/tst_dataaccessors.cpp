/*
 * Builds one small fixture project on disk and checks how data accessors collect edits, answer
 * reads and emit signals, both for existing objects and for objects still to be created. Most
 * tests bind an accessor to a row by table and id, apply a list of edits, and then compare the
 * change set, a read value or the signalled names with what a data row expects. The project is
 * loaded once and shared by all tests, while the accessors are local to each test, so pending
 * edits do not carry over. The change set is inspected through its private part, which keeps the
 * object's own column values apart from the value sets of referenced objects. Application settings
 * and the active project are process-wide, so tests that depend on them set them first.
 */
#include "projectfixture.h"
#include "testsupport/logcapture.h"

#include "libprojectdb/accessors/cbasedomainobjectdataaccessorprivate.h"
#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/accessors/cvirtualdomainobjectdataaccessor.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"

#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"

#include "libsharedbase/locale/clocalesupport.h"
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QtTest>

#include <cstring>
#include <limits>

#include <functional>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace DataAccessorTest {

// The expected values of most tests derive from these rows. Inspection i1 has INS_Control 6 and
// belongs to j1; node n1 has OBJ_Control 3 and n2 has NULL. Section s1 runs from n1 to n2, while
// lateral l1 has no downstream node. Job j2 leaves its contract, catalog and template columns
// NULL. Changing a number here changes the flag, shape and date results worked out in the data
// functions below.
const char projectRows[] =
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_Description, "
        "JOB_ContractNumber, JOB_DefSectionCat_REF, JOB_DefSectionTpl_REF, JOB_DefLateralCat_REF, "
        "JOB_DefLateralTpl_REF, JOB_DefNodeCat_REF, JOB_DefNodeTpl_REF) VALUES "
        "('j1','Job 1','TVI',1,'First','C-42','cat-sec','tpl-sec','cat-lat','tpl-lat','cat-nod',"
        "'tpl-nod'),('j2','Job 2','TVI',2,'Second',NULL,NULL,NULL,NULL,NULL,NULL,NULL);"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_AssetNumber, OBJ_Shape_WKT, OBJ_ConstructionDate, OBJ_Control) VALUES "
        "('n1','prj-T','NOD','N1',1,'A1','POINT ZM(1 2 3 0)','1990-06-30',3),"
        "('n2','prj-T','NOD','N2',2,'A2','POINT ZM(4 5)',NULL,NULL);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_ConstructionDate, OBJ_Shape_WKT) VALUES "
        "('s1','prj-T','SEC','S1',1,'n1','n2','2004-02-03',"
        "'LINESTRING ZM (10 20 30 1, 40.125 50 60 0)'),"
        "('l1','prj-T','LAT','L1',2,'n1',NULL,NULL,"
        "'MULTILINESTRING ZM ((1 2 3 4, 5 6 7 8), (9 10 11 12, 13 14 15 16))');"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, INS_Key, "
        "INS_Job_FK, INS_Control, INS_StartDate, INS_StartTime, INS_EndDate, "
        "INS_Catalog_REF) VALUES ('i1','s1','TVI',1,'I1','j1',6,'2021-03-04',"
        "'2021-03-04 08:30:00.000','2021-03-05','cat-1');";

// Anna is the one operator on record and there is no EQUIPMENT row at all. The inspector and
// vehicle tests rely on both: Anna resolves to op1, whereas a vehicle name has to become a new
// object.
const char metaRows[] =
        "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
        "('pc','CLI','Client Ltd',1),('pk','CON','Build Co',2);"
        "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1, OP_Key, OP_SortOrder) VALUES "
        "('op1','OP','Anna','Anna',1);";

// These rows point at job j1 and at participants pc and pk by id, so the ids must match those in
// the two texts above.
const char participantRows[] =
        "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) VALUES "
        "('x1','j1','CLI','pc'),('x2','j1','CON','pk');";

// One edit of a table row: a write, a new referenced object, or an existing object instead.
struct Step
{
    // The kind decides which accessor call applySteps makes and how the value is understood.
    enum Kind { Write, NewObject, Existing };
    Kind kind;
    // Column name as a caller passes it: a plain column, a virtual V_ field, or a reference column
    // with a dotted field of the referenced object behind it.
    QString name;
    // The value to store for Write, the key of the new object for NewObject, and the id of the
    // existing object for Existing. An invalid value with NewObject asks for an object without a
    // key.
    QVariant value;
};
using Steps = QVector<Step>;

// Stands for the GUID of the new referenced object; the same GUID everywhere in one row.
const QString anyGuid = QStringLiteral("<guid>");

// What one value set of a referenced object must hold. It mirrors the entries of
// externalObjectValueSets, which are told apart by table and by the reference column that leads to
// them.
struct ExpectedSet
{
    DBTableType table;
    QString referenceField;
    // True for an object that is to be created, false for edits of one that exists already.
    bool isNew;
    // The complete set of fields: the test compares the keys too, so a field that is present with
    // an invalid value, such as an empty OBJ_Key, has to be listed.
    QVariantHash values;
};
using ExpectedSets = QVector<ExpectedSet>;

// False when an existing object could not take the place of a new one.
bool applySteps(CBaseDomainObjectDataAccessor &accessor, const Steps &steps)
{
    // Steps run in the given order, which matters: Existing needs a NewObject pending on the same
    // column, and later flag or shape writes build on earlier ones.
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Write:
            accessor.writeValue(step.name, step.value);
            break;
        case Step::NewObject:
            accessor.setReferenceToNewObject(step.name, step.value);
            break;
        case Step::Existing:
            // overrideExternalRef takes the id first and the column second, the reverse of the
            // other two calls.
            if (!accessor.overrideExternalRef(step.value.toString(), step.name))
                return false;
            break;
        }
    }
    return true;
}

// Turns the keys into a set so that two hashes can be compared for missing and surplus columns
// regardless of hash order.
QSet<QString> keySet(const QVariantHash &values)
{
    // keys() builds a new list on each call, so the list is held in a local; otherwise the begin
    // and end iterators would come from two different lists.
    const QStringList keys = values.keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

} // namespace DataAccessorTest

using namespace DataAccessorTest;

// Lets these types travel through QTest columns and QFETCH. The macro has to stand outside any
// namespace and name the type in full, and it must come before the first use of the type as a
// column.
Q_DECLARE_METATYPE(DataAccessorTest::Steps)
Q_DECLARE_METATYPE(DataAccessorTest::ExpectedSets)

class TestDataAccessors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before all other slots, and none of them runs if it fails. That is
    // why the tests use m_project without checking it.
    void initTestCase();
    void cleanupTestCase();

    // A slot with the suffix _data fills the table for the slot of the same name, which then runs
    // once for each row. Renaming one of the pair without the other cuts that link.
    void changeSetContents_data();
    void changeSetContents();
    void changeSetHandedOutStaysAsItWas();
    void reads_data();
    void reads();
    void columnValueChangedSignals_data();
    void columnValueChangedSignals();
    void startDateAndTimeStayInStep();
    void bindingSignalsAndDroppedEdits();
    void readReferenceIdIgnoresEdits();
    void overrideValuesWritesEveryPair();
    void unboundAccessorReadsAndWritesNothing();
    void pendingOperatorIsDropped();
    void existingObjectInsteadOfNewOne();
    void emptyReferences();
    void editedManholeIsReadOffTheScreensThread();
    void unknownDottedPrefixIsLogged();
    void privatePartVirtualOrder();
    void accessorMetaObjects();

    void newObjectDefaults_data();
    void newObjectDefaults();
    void newInspections_data();
    void newInspections();
    void newInspectionStartsAtOneInstant();
    void defaultInspectorAndVehicle_data();
    void defaultInspectorAndVehicle();
    void newObjectReadsAndStartsOver();

private:
    // Looks an object up in the loaded project; the result is null when there is no such id, which
    // bind turns into a test failure.
    CDomainObjectPointer object(DBTableType table, const QString &id);
    // Points the accessor at a row of the fixture. Binding also discards the accessor's pending
    // edits, as bindingSignalsAndDroppedEdits shows.
    void bind(CDomainObjectDataAccessor &accessor, DBTableType table, const QString &id);

    // Holds the project files. It is declared before the project pointer, so it is destroyed after
    // it and the folder outlives the loaded project.
    QTemporaryDir m_dir;
    FixtureProject m_fixture;
    // Shared by all tests. It must be released before the database library is finalized, which
    // cleanupTestCase takes care of.
    QSharedPointer<CProjectObject> m_project;
};

void TestDataAccessors::initTestCase()
{
    // Order matters here: the folder must exist and the library must be initialized before the
    // fixture is written, and the fixture must be written before it can be loaded.
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // Participant rows are appended to the project rows and run with them; the operator and
    // participant records go in as a separate text. On success m_fixture tells where the folder
    // and the database file are.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("T"),
            QLatin1String(DataAccessorTest::projectRows)
                    + QLatin1String(DataAccessorTest::participantRows),
            QLatin1String(DataAccessorTest::metaRows), m_fixture));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
}

void TestDataAccessors::cleanupTestCase()
{
    // Dropping the project first lets its objects go while the library is still up. The member
    // would otherwise hold them until the test object is destroyed, after finalize has run.
    m_project.reset();
    CDatabaseLibrary::finalize();
}

CDomainObjectPointer TestDataAccessors::object(DBTableType table, const QString &id)
{
    return m_project->lookupObject(table, id);
}

void TestDataAccessors::bind(CDomainObjectDataAccessor &accessor, DBTableType table,
                             const QString &id)
{
    const CDomainObjectPointer found = object(table, id);
    // QVERIFY2 returns from this helper alone. An unknown id is reported with its text and marks
    // the test as failed, but the calling test goes on with the binding the accessor had before.
    QVERIFY2(found, qPrintable(id));
    accessor.setDomainObject(found);
}

void TestDataAccessors::changeSetContents_data()
{
    // The table travels as an int and is cast back in the test, which spares the enum a metatype
    // declaration.
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QVariantHash>("own");
    // Own holds the edits of the bound object's table, sets those of the objects it refers to.
    // Every row states both, so an edit that lands on the wrong side shows up twice.
    QTest::addColumn<ExpectedSets>("sets");

    const QString newNode = QStringLiteral("OBJ_ToNode_REF");
    // 08:30 is the stored start time of i1. The start date rows write a date only, so the expected
    // instant joins the new date 2022-05-06 with the old time.
    const QDateTime started(QDate(2022, 5, 6), QTime(8, 30), Qt::LocalTime);

    QTest::newRow("plain column") << int(DBTableTypeSecInsp) << "i1"
                                  << Steps{{Step::Write, "INS_Key", "New key"}}
                                  << QVariantHash{{"INS_Key", "New key"}} << ExpectedSets{};
    // "nan" and "inf" read as numbers; such an edit never reaches the change set.
    const double infinity = std::numeric_limits<double>::infinity();
    const QList<QPair<const char *, QVariant>> nonFinite{
            {"NaN", std::numeric_limits<double>::quiet_NaN()},
            {"+inf", infinity},
            {"-inf", -infinity},
            {"text nan", "nan"},
            {"text inf", "inf"},
            {"text -inf", "-inf"},
    };
    // An empty expectation means that the column does not appear at all. An edit stored as null
    // would fail here, because the key INS_InspectedLength would then be in the set.
    for (const auto &value : nonFinite) {
        QTest::addRow("length, %s", value.first)
                << int(DBTableTypeSecInsp) << "i1"
                << Steps{{Step::Write, "INS_InspectedLength", value.second}} << QVariantHash{}
                << ExpectedSets{};
    }
    // The same holds for a coordinate: the write must leave OBJ_Shape_WKT out of the change set
    // instead of putting the word into the shape text.
    for (const char *text : {"nan", "inf", "-inf"}) {
        QTest::addRow("shape coordinate, text %s", text)
                << int(DBTableTypeNode) << "n1"
                << Steps{{Step::Write, "V_OBJ_Shape_WKT_X", QString::fromLatin1(text)}}
                << QVariantHash{} << ExpectedSets{};
    }
    // The accepted value keeps the type it was written with. The comparison checks types, so a
    // conversion of the text 12.5 to a double would fail this row.
    QTest::newRow("length, finite text")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_InspectedLength", "12.5"}}
            << QVariantHash{{"INS_InspectedLength", "12.5"}} << ExpectedSets{};
    // The rejection depends on the column being numeric. In a text column the same word is an
    // ordinary key.
    QTest::newRow("text column, text inf")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Key", "inf"}}
            << QVariantHash{{"INS_Key", "inf"}} << ExpectedSets{};
    // Writes are not compared with the stored row: I1 over I1 is still recorded as an edit.
    QTest::newRow("plain column, same as stored")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Key", "I1"}}
            << QVariantHash{{"INS_Key", "I1"}} << ExpectedSets{};
    // A reference column without a dot changes where i1 points. It is therefore a value of the
    // inspection itself, and the job gets no value set.
    QTest::newRow("bare reference to an existing object")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Job_FK", "j2"}}
            << QVariantHash{{"INS_Job_FK", "j2"}} << ExpectedSets{};
    // The part before the dot names the reference column and the part behind it the field of the
    // referenced object. The edit belongs to job j1, so i1 has no change of its own.
    QTest::newRow("dotted name edits the referenced job")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_Job_FK.JOB_Description", "Changed"}} << QVariantHash{}
            << ExpectedSets{
                       {DBTableTypeJob, "INS_Job_FK", false, {{"JOB_Description", "Changed"}}}};
    // i1 stores 6 and this flag is bit 1, so the result is 6 | 1 = 7. A flag write replaces the
    // whole INS_Control column, hence the need to carry the other bits along. The expected type is
    // a 64-bit integer.
    QTest::newRow("flag set keeps the other bits")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "V_INS_Abandoned", true}}
            << QVariantHash{{"INS_Control", qint64(7)}} << ExpectedSets{};
    // The flag word is a BIGINT.
    const qint64 high = qint64(1) << 33;
    // The first step makes 2^33 + 4 pending and the flag adds 1, giving 2^33 + 5. Arithmetic in 32
    // bits would lose the upper part and leave 5.
    QTest::newRow("flag set keeps the bits above the 32nd")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_Control", high | 4}, {Step::Write, "V_INS_Abandoned", true}}
            << QVariantHash{{"INS_Control", high | 5}} << ExpectedSets{};
    // Clearing bit 2 from 2^33 + 2 must leave 2^33; cut to 32 bits the result would be 0.
    QTest::newRow("flag cleared keeps the bits above the 32nd")
            << int(DBTableTypeNode) << "n2"
            << Steps{{Step::Write, "OBJ_Control", high | 2}, {Step::Write, "V_OBJ_HasVideo", false}}
            << QVariantHash{{"OBJ_Control", high}} << ExpectedSets{};
    // This flag is bit 4: 6 without 4 leaves 2.
    QTest::newRow("flag cleared keeps the other bits")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "V_INS_Combined", false}}
            << QVariantHash{{"INS_Control", qint64(2)}} << ExpectedSets{};
    // n2 has a NULL flag word, which counts as 0. The first write gives 2 and the second adds 64
    // to that pending 2, making 66. Starting again from the stored value would yield 64 and lose
    // the first flag.
    QTest::newRow("flags in a row build on the pending value")
            << int(DBTableTypeNode) << "n2"
            << Steps{{Step::Write, "V_OBJ_HasVideo", true},
                     {Step::Write, "V_OBJ_HasMultiInspections", true}}
            << QVariantHash{{"OBJ_Control", qint64(66)}} << ExpectedSets{};
    // The starting value is read from the referenced node as well: n1 stores 3, the flag is bit 4,
    // and 7 goes into the node's value set. The section itself stays unchanged.
    QTest::newRow("flag behind a dotted prefix edits the referenced node")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_FromNode_REF.V_OBJ_HasMeasurement", true}} << QVariantHash{}
            << ExpectedSets{
                       {DBTableTypeNode, "OBJ_FromNode_REF", false, {{"OBJ_Control", qint64(7)}}}};
    // One coordinate is replaced and the whole text is written back, because the shape is a single
    // column. Only the first number of 1 2 3 0 becomes 12.5.
    QTest::newRow("shape coordinate")
            << int(DBTableTypeNode) << "n1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_X", 12.5}}
            << QVariantHash{{"OBJ_Shape_WKT", "POINT ZM(12.5 2 3 0)"}} << ExpectedSets{};
    // A section's shape is its line: an edited coordinate moves its first point only.
    QTest::newRow("shape coordinate of a line")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_X", 12.5}}
            << QVariantHash{{"OBJ_Shape_WKT", "LINESTRING ZM (12.5 20 30 1, 40.125 50 60 0)"}}
            << ExpectedSets{};
    // M is the fourth number of a point, so 1 becomes 3 in the first point and the 0 of the second
    // point stays.
    QTest::newRow("flags of a line")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_M", 3}}
            << QVariantHash{{"OBJ_Shape_WKT", "LINESTRING ZM (10 20 30 3, 40.125 50 60 0)"}}
            << ExpectedSets{};
    // In nested brackets the first point of the first line is the one that changes: its Z goes
    // from 3 to 7, and the second line is untouched.
    QTest::newRow("shape coordinate of a multi-line")
            << int(DBTableTypeSection) << "l1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_Z", 7}}
            << QVariantHash{{"OBJ_Shape_WKT",
                             "MULTILINESTRING ZM ((1 2 7 4, 5 6 7 8), (9 10 11 12, 13 14 15 16))"}}
            << ExpectedSets{};
    // A point with two numbers has no place for Z. The coordinate edit is dropped and the shape
    // written just before stays as it was, without an added dimension.
    QTest::newRow("2D line takes no height")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_Shape_WKT", "LINESTRING (1 2, 3 4)"},
                     {Step::Write, "V_OBJ_Shape_WKT_Z", 5}}
            << QVariantHash{{"OBJ_Shape_WKT", "LINESTRING (1 2, 3 4)"}} << ExpectedSets{};
    const QString ring = QStringLiteral("POLYGON ZM ((1 2 3 4, 5 6 7 8, 1 2 3 4))");
    // The first and last points of a ring are the same. Moving the first point alone would open
    // the ring, so the shape is left as written and the 9 appears nowhere.
    QTest::newRow("ring stays closed")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_Shape_WKT", ring}, {Step::Write, "V_OBJ_Shape_WKT_X", 9}}
            << QVariantHash{{"OBJ_Shape_WKT", ring}} << ExpectedSets{};
    // The first point gets Y 9 in place of 2, and the extra brackets around each point are kept.
    QTest::newRow("multi-point keeps its other points")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_Shape_WKT", "MULTIPOINT ZM ((1 2 3 4), (5 6 7 8))"},
                     {Step::Write, "V_OBJ_Shape_WKT_Y", 9}}
            << QVariantHash{{"OBJ_Shape_WKT", "MULTIPOINT ZM ((1 9 3 4), (5 6 7 8))"}}
            << ExpectedSets{};
    // Each start column holds the full date and time, so an edit of either half rewrites both
    // columns with one and the same instant.
    QTest::newRow("start date through its virtual field")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "V_INS_DateOfStart", QDate(2022, 5, 6)}}
            << QVariantHash{{"INS_StartDate", started}, {"INS_StartTime", started}}
            << ExpectedSets{};
    // The real column name takes the same path as the virtual field. A caller that writes
    // INS_StartDate directly cannot leave the two columns apart.
    QTest::newRow("start date as a column")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_StartDate", QDate(2022, 5, 6)}}
            << QVariantHash{{"INS_StartDate", started}, {"INS_StartTime", started}}
            << ExpectedSets{};
    // The end date has no such coupling: the plain date is stored, and INS_EndTime is not added to
    // the change set.
    QTest::newRow("end date alone")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "V_INS_DateOfEnd", QDate(2022, 5, 7)}}
            << QVariantHash{{"INS_EndDate", QDate(2022, 5, 7)}} << ExpectedSets{};
    // The construction and renewal dates are edited as a year. The number 1990 is stored as the
    // first of January 1990, since the column holds a date.
    QTest::newRow("year") << int(DBTableTypeSection) << "s1"
                          << Steps{{Step::Write, "OBJ_ConstructionDate", 1990}}
                          << QVariantHash{{"OBJ_ConstructionDate", QDate(1990, 1, 1)}}
                          << ExpectedSets{};
    QTest::newRow("year as text") << int(DBTableTypeNode) << "n1"
                                  << Steps{{Step::Write, "OBJ_RenewDate", "2001"}}
                                  << QVariantHash{{"OBJ_RenewDate", QDate(2001, 1, 1)}}
                                  << ExpectedSets{};
    // Text that does not read as a year passes through unchanged instead of becoming a null date,
    // so what the user typed is not lost.
    QTest::newRow("year that is no number is kept")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::Write, "OBJ_RenewDate", "soon"}}
            << QVariantHash{{"OBJ_RenewDate", "soon"}} << ExpectedSets{};
    // Two things happen at once: the reference column gets a freshly made id, and a value set for
    // the new node carries the same id as its OBJ_PK. The node of a section gets no OBJ_Type here,
    // unlike that of a lateral below.
    QTest::newRow("new referenced node")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::NewObject, newNode, "N9"}}
            << QVariantHash{{newNode, anyGuid}}
            << ExpectedSets{
                       {DBTableTypeNode, newNode, true, {{"OBJ_Key", "N9"}, {"OBJ_PK", anyGuid}}}};
    // The type depends on the end of the lateral: CON downstream, and NOD upstream in the next
    // row. OBJ_Key must be present although it is invalid; the set records that no key was given.
    QTest::newRow("new node of a lateral without key gets its type")
            << int(DBTableTypeSection) << "l1" << Steps{{Step::NewObject, newNode, QVariant()}}
            << QVariantHash{{newNode, anyGuid}}
            << ExpectedSets{{DBTableTypeNode,
                             newNode,
                             true,
                             {{"OBJ_Key", QVariant()}, {"OBJ_PK", anyGuid}, {"OBJ_Type", "CON"}}}};
    QTest::newRow("new upstream node of a lateral")
            << int(DBTableTypeSection) << "l1"
            << Steps{{Step::NewObject, "OBJ_FromNode_REF", QVariant()}}
            << QVariantHash{{"OBJ_FromNode_REF", anyGuid}}
            << ExpectedSets{{DBTableTypeNode,
                             "OBJ_FromNode_REF",
                             true,
                             {{"OBJ_Key", QVariant()}, {"OBJ_PK", anyGuid}, {"OBJ_Type", "NOD"}}}};
    // The equipment table holds several kinds of records, so the reference column decides the
    // type: INS_Camera_REF gives CAM.
    QTest::newRow("new camera is typed")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::NewObject, "INS_Camera_REF", "C9"}}
            << QVariantHash{{"INS_Camera_REF", anyGuid}}
            << ExpectedSets{{DBTableTypeEquipment,
                             "INS_Camera_REF",
                             true,
                             {{"EQ_Key", "C9"}, {"EQ_PK", anyGuid}, {"EQ_Type", "CAM"}}}};
    // With a dotted name the passed value is not used as the key; the node key pending from the
    // first step is. That step made a set for editing the existing node n2. The second turns to a
    // new node, so a single set remains, marked as new and with a generated id.
    QTest::newRow("compound key keeps the pending node key")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_ToNode_REF.OBJ_Key", "N7"},
                     {Step::NewObject, "OBJ_ToNode_REF.OBJ_AssetNumber", "ignored"}}
            << QVariantHash{{newNode, anyGuid}}
            << ExpectedSets{
                       {DBTableTypeNode, newNode, true, {{"OBJ_Key", "N7"}, {"OBJ_PK", anyGuid}}}};
    // With no pending key the new node has none: neither the passed text nor the stored key N2 of
    // the old downstream node is taken over.
    QTest::newRow("compound key without a pending node key")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::NewObject, "OBJ_ToNode_REF.OBJ_AssetNumber", "ignored"}}
            << QVariantHash{{newNode, anyGuid}}
            << ExpectedSets{{DBTableTypeNode,
                             newNode,
                             true,
                             {{"OBJ_Key", QVariant()}, {"OBJ_PK", anyGuid}}}};
    // Choosing an existing node removes the value set of the new one and puts n1 in place of the
    // generated id. Otherwise saving would still create N9.
    QTest::newRow("existing node instead of the new one")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::NewObject, newNode, "N9"}, {Step::Existing, newNode, "n1"}}
            << QVariantHash{{newNode, "n1"}} << ExpectedSets{};
    QTest::newRow("override writes the last value")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_Key", "A"}, {Step::Write, "INS_Key", "B"}}
            << QVariantHash{{"INS_Key", "B"}} << ExpectedSets{};
    // The name ends like a reference, but the catalog is not an object of the tables, so the id is
    // stored as it is and no value set is made.
    QTest::newRow("reference outside the tables is a column of its own")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Catalog_REF", "cat-2"}}
            << QVariantHash{{"INS_Catalog_REF", "cat-2"}} << ExpectedSets{};
    // None of the three may leave a trace, not even an empty entry. V_INS_Customer can be read, as
    // the reading tests show, but the name it gives is not a column of the inspection.
    QTest::newRow("read-only and unknown virtual fields change nothing")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "V_INS_Customer", "X"},
                     {Step::Write, "V_OBS_LaserScan", true},
                     {Step::Write, "V_OBJ_GroupFullName", "X"}}
            << QVariantHash{} << ExpectedSets{};
}

void TestDataAccessors::changeSetContents()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(Steps, steps);
    QFETCH(QVariantHash, own);
    QFETCH(ExpectedSets, sets);

    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableType(table), id);
    QVERIFY(applySteps(accessor, steps));

    // The private part belongs to this change set, so the set is kept in a local for as long as
    // its contents are examined.
    const CDomainObjectChangeSet changeSet = accessor.getChangeSet();
    const CDomainObjectChangeSetPrivate *d =
            CDomainObjectChangeSetPrivate::fromChangeSet(changeSet);
    // Filled by the first generated id that is met and compared with each later one. Own values
    // are checked before the referenced sets, so this ties OBJ_PK of the new object to the column
    // that refers to it.
    QString guid;
    const auto check = [&guid](const QVariant &actual, const QVariant &expected) {
        // Types are compared besides values, because variants holding different numeric types can
        // compare equal. Without this a 32-bit flag word would pass for a 64-bit one.
        if (expected.userType() != QMetaType::QString || expected.toString() != anyGuid)
            return actual == expected && actual.userType() == expected.userType();
        const QString text = actual.toString();
        // The id must be lowercase hexadecimal with dashes, 36 characters long and without braces.
        static const QRegularExpression form(QStringLiteral("^[0-9a-f-]{36}$"));
        if (!form.match(text).hasMatch() || (!guid.isEmpty() && text != guid))
            return false;
        guid = text;
        return true;
    };

    QHash<QString, QVariant> ownValues;
    // When a row expects no own edits, the table may be absent or present without values;
    // ownValues is empty in both cases.
    for (auto it = d->data().constBegin(); it != d->data().constEnd(); ++it) {
        QCOMPARE(it.key(), DBTableType(table)); // nothing lands in another table
        ownValues = it.value();
    }
    // Comparing the keys first catches surplus columns, which the loop below would not see as it
    // walks the expected values only. It also tells a missing column from one that holds an
    // invalid value.
    QCOMPARE(keySet(ownValues), keySet(own));
    for (auto it = own.constBegin(); it != own.constEnd(); ++it)
        QVERIFY2(
                check(ownValues.value(it.key()), it.value()),
                qPrintable(it.key() + QLatin1String(" = ") + ownValues.value(it.key()).toString()));

    QCOMPARE(d->externalObjectValueSets().size(), sets.size());
    // Sets are matched by position. A row that expects two or more of them has to list them in the
    // order in which the accessor holds them.
    for (int i = 0; i < sets.size(); ++i) {
        const auto *actual = d->externalObjectValueSets().at(i);
        const ExpectedSet &expected = sets.at(i);
        QCOMPARE(actual->tableType, expected.table);
        QCOMPARE(actual->referenceField, expected.referenceField);
        QCOMPARE(actual->isNew, expected.isNew);
        // This check is what makes an invalid expected value meaningful: value() returns an
        // invalid variant for a missing field as well.
        QCOMPARE(keySet(actual->values), keySet(expected.values));
        for (auto it = expected.values.constBegin(); it != expected.values.constEnd(); ++it)
            QVERIFY2(check(actual->values.value(it.key()), it.value()), qPrintable(it.key()));
    }
}

// A change set handed out is a snapshot. It may still be in use while the form goes on editing, so
// later writes to the accessor must not reach it.
void TestDataAccessors::changeSetHandedOutStaysAsItWas()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSecInsp, QStringLiteral("i1"));
    accessor.writeValue(QStringLiteral("INS_Key"), QStringLiteral("First"));
    accessor.writeValue(QStringLiteral("INS_Job_FK.JOB_Description"), QStringLiteral("One"));
    const CDomainObjectChangeSet handedOut = accessor.getChangeSet();

    // Four later edits, each touching another part of the data: an own value replaced, an own
    // column added, a value of an existing referenced set replaced, and a new referenced set
    // added. A shallow copy could pass some of them and fail on the value sets.
    accessor.writeValue(QStringLiteral("INS_Key"), QStringLiteral("Second"));
    accessor.writeValue(QStringLiteral("INS_Memo"), QStringLiteral("later"));
    accessor.writeValue(QStringLiteral("INS_Job_FK.JOB_Description"), QStringLiteral("Two"));
    accessor.setReferenceToNewObject(QStringLiteral("INS_Camera_REF"), QStringLiteral("C1"));

    QCOMPARE(handedOut.readValue(ObjectTypePipeInspection, QStringLiteral("INS_Key")).toString(),
             QStringLiteral("First"));
    QVERIFY(!handedOut.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_Memo")));
    QVERIFY(!handedOut.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_Camera_REF")));
    const auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(handedOut);
    // One set is the job's. A second would be the camera, added after the snapshot was taken.
    QCOMPARE(d->externalObjectValueSets().size(), 1);
    QCOMPARE(d->readExternalObjectValue(DBTableTypeJob, QStringLiteral("INS_Job_FK"),
                                        QStringLiteral("JOB_Description"))
                     .toString(),
             QStringLiteral("One"));
    // The accessor's own set has every edit.
    QCOMPARE(accessor.readValue(QStringLiteral("INS_Key"), false).toString(),
             QStringLiteral("Second"));
    // A snapshot taken now has the later edits, so the accessor did accept them and the checks
    // above do not pass merely because the writes were lost.
    QCOMPARE(accessor.getChangeSet().readValue(ObjectTypePipeInspection, "INS_Memo").toString(),
             QStringLiteral("later"));
}

void TestDataAccessors::reads_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("name");
    // False reads what a form shows, true reads the stored form of the value; for a reference that
    // is the difference between key and id.
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QVariant>("expected");

    // Keeps the rows short. The steps are applied before the read, and an invalid expected variant
    // means that the read must give nothing.
    const auto row = [](const char *tag, DBTableType table, const char *id, const Steps &steps,
                        const char *name, bool raw, const QVariant &expected) {
        QTest::newRow(tag) << int(table) << QString::fromLatin1(id) << steps
                           << QString::fromLatin1(name) << raw << expected;
    };
    const Steps none;
    row("plain stored", DBTableTypeSecInsp, "i1", none, "INS_Key", false, "I1");
    row("plain edited", DBTableTypeSecInsp, "i1", {{Step::Write, "INS_Key", "K"}}, "INS_Key", false,
        "K");
    row("dotted stored", DBTableTypeSecInsp, "i1", none, "INS_Job_FK.JOB_Key", false, "Job 1");
    // A pending edit of the referenced job wins over the job's stored key.
    row("dotted edited", DBTableTypeSecInsp, "i1", {{Step::Write, "INS_Job_FK.JOB_Key", "Mine"}},
        "INS_Job_FK.JOB_Key", false, "Mine");
    // A dotted read follows the pending reference, not the stored one: i1 is stored with j1, but
    // after the write the key comes from j2.
    row("dotted through a re-pointed reference", DBTableTypeSecInsp, "i1",
        {{Step::Write, "INS_Job_FK", "j2"}}, "INS_Job_FK.JOB_Key", false, "Job 2");
    // A pending id that matches no job gives nothing. Falling back to the stored job j1 would show
    // the key of an object that is no longer referenced.
    row("dotted through a reference to no job", DBTableTypeSecInsp, "i1",
        {{Step::Write, "INS_Job_FK", "nothing"}}, "INS_Job_FK.JOB_Key", false, QVariant());
    row("downstream node's asset number", DBTableTypeSection, "s1", none,
        "OBJ_ToNode_REF.OBJ_AssetNumber", false, "A2");
    // The column stores n2, and a plain read resolves it to that node's key N2. The next row reads
    // the id itself through the raw flag.
    row("bare reference reads the key", DBTableTypeSection, "s1", none, "OBJ_ToNode_REF", false,
        "N2");
    row("bare reference raw reads the id", DBTableTypeSection, "s1", none, "OBJ_ToNode_REF", true,
        "n2");
    // The node does not exist in the project yet, so its key comes from the pending value set.
    row("bare reference to a new node", DBTableTypeSection, "s1",
        {{Step::NewObject, "OBJ_ToNode_REF", "N9"}}, "OBJ_ToNode_REF", false, "N9");
    row("flag set", DBTableTypeSecInsp, "i1", none, "V_INS_Completed", false, true);
    row("flag clear", DBTableTypeSecInsp, "i1", none, "V_INS_Abandoned", false, false);
    // The pending word 1 is used in place of the stored 6, in which this flag is clear.
    row("flag of an edited column", DBTableTypeSecInsp, "i1", {{Step::Write, "INS_Control", 1}},
        "V_INS_Abandoned", false, true);
    row("flag of the referenced node", DBTableTypeSection, "s1", none,
        "OBJ_FromNode_REF.V_OBJ_HasVideo", false, true);
    // A virtual field that stands for no bit reads as nothing. That differs from false, which
    // would claim a known, cleared flag.
    row("flag without bit", DBTableTypeSecInsp, "i1", none, "V_OBS_LaserScan", false, QVariant());
    row("unknown virtual field", DBTableTypeNode, "n1", none, "V_OBJ_GroupFullName", false,
        QVariant());
    // Client Ltd and Build Co are the P_Name1 texts of the participants with the types CLI and
    // CON. The fields give the names, not the ids pc and pk.
    row("customer", DBTableTypeSecInsp, "i1", none, "V_INS_Customer", false, "Client Ltd");
    row("contractor", DBTableTypeSecInsp, "i1", none, "V_INS_Contractor", false, "Build Co");
    // The stored date 1990-06-30 reads as the number 1990. The type is checked as well, so the
    // text 1990 would not do.
    row("year of a stored date", DBTableTypeNode, "n1", none, "OBJ_ConstructionDate", false, 1990);
    row("year of a null date", DBTableTypeNode, "n2", none, "OBJ_ConstructionDate", false,
        QVariant());
    // The write stores 2001-01-01 and the read turns it back into 2001, so a form gets back what
    // it wrote.
    row("year written", DBTableTypeNode, "n2", {{Step::Write, "OBJ_ConstructionDate", 2001}},
        "OBJ_ConstructionDate", false, 2001);
    row("year that is no number reads as written", DBTableTypeNode, "n2",
        {{Step::Write, "OBJ_ConstructionDate", "soon"}}, "OBJ_ConstructionDate", false, "soon");
    // The year conversion applies to the object's own columns. Behind a reference the same column
    // comes back as the whole date.
    row("year column behind a reference is the full date", DBTableTypeSection, "s1", none,
        "OBJ_FromNode_REF.OBJ_ConstructionDate", false, "1990-06-30");
    row("shape coordinate", DBTableTypeNode, "n1", none, "V_OBJ_Shape_WKT_Y", false, 2.0);
    row("shape coordinate of a line's first point", DBTableTypeSection, "s1", none,
        "V_OBJ_Shape_WKT_X", false, 10.0);
    // n2 is stored as POINT ZM(4 5), with fewer numbers than its tag promises. The missing Z reads
    // as the number 0 instead of nothing.
    row("missing shape coordinate is 0", DBTableTypeNode, "n2", none, "V_OBJ_Shape_WKT_Z", false,
        0.0);
    row("start date", DBTableTypeSecInsp, "i1", none, "V_INS_DateOfStart", false, "2021-03-04");
    row("unknown dotted prefix", DBTableTypeSection, "s1", none, "OBJ_Nothing_REF.OBJ_Key", false,
        QVariant());
    row("reference outside the tables", DBTableTypeSecInsp, "i1", none, "INS_Catalog_REF", false,
        "cat-1");
}

void TestDataAccessors::reads()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(Steps, steps);
    QFETCH(QString, name);
    QFETCH(bool, raw);
    QFETCH(QVariant, expected);

    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableType(table), id);
    QVERIFY(applySteps(accessor, steps));
    const QVariant actual = accessor.readValue(name, raw);
    // Validity is compared first: an invalid variant and an empty text both convert to an empty
    // string, and the text comparison below could not tell them apart.
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(actual.toString(), expected.toString());
        // Rows that expect text compare the text form alone, which lets a date be written as
        // 2021-03-04. For numbers and flags the type counts too.
        if (expected.userType() != QMetaType::QString)
            QCOMPARE(actual.userType(), expected.userType());
    }
}

void TestDataAccessors::columnValueChangedSignals_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("signalled");

    // The first write signals although it repeats the stored I1, since nothing was pending before.
    // The second one repeats the pending value and stays silent, so one signal is expected for two
    // writes.
    QTest::newRow("first write of the stored value, then again")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_Key", "I1"}, {Step::Write, "INS_Key", "I1"}}
            << QStringList{"INS_Key"};
    // The flag is written into INS_Control, yet neither the virtual name nor that column is
    // signalled.
    QTest::newRow("flag fields never signal")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "V_INS_Completed", true}}
            << QStringList{};
    // The listener gets the name that was written, not OBJ_Shape_WKT, the column in which the edit
    // ends up.
    QTest::newRow("shape signals its virtual name")
            << int(DBTableTypeNode) << "n1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_X", 7}}
            << QStringList{"V_OBJ_Shape_WKT_X"};
    QTest::newRow("line coordinate signals its virtual name")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_Y", 21}}
            << QStringList{"V_OBJ_Shape_WKT_Y"};
    // The write changes both start columns but gives a single signal, under the virtual name.
    QTest::newRow("start time signals its virtual name")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "V_INS_TimeOfStart", QTime(10, 15)}}
            << QStringList{"V_INS_TimeOfStart"};
    QTest::newRow("dotted name signals as passed")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Job_FK.JOB_Key", "J"}}
            << QStringList{"INS_Job_FK.JOB_Key"};
    // A new object fills several fields of its value set, yet the reference column is announced
    // once and the fields are not.
    QTest::newRow("new object signals its reference column")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::NewObject, "OBJ_ToNode_REF", "N9"}}
            << QStringList{"OBJ_ToNode_REF"};
    QTest::newRow("unknown dotted prefix is dropped without a signal")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_Nothing_REF.OBJ_Key", "X"}} << QStringList{};
}

void TestDataAccessors::columnValueChangedSignals()
{
    QFETCH(int, table);
    QFETCH(QString, id);
    QFETCH(Steps, steps);
    QFETCH(QStringList, signalled);

    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableType(table), id);
    // The spy is set up after binding, so it counts the edits alone.
    QSignalSpy spy(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    QVERIFY(applySteps(accessor, steps));
    QStringList names;
    for (const QList<QVariant> &arguments : spy)
        names.append(arguments.at(0).toString());
    // The lists must agree in number and order, so a name signalled twice fails as well.
    QCOMPARE(names, signalled);
}

void TestDataAccessors::startDateAndTimeStayInStep()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSecInsp, QStringLiteral("i1"));
    // Only the time is written. The date half comes from the stored start 2021-03-04, so both
    // columns become 2021-03-04 10:15.
    accessor.writeValue(QStringLiteral("V_INS_TimeOfStart"), QTime(10, 15));
    const QDateTime expected(QDate(2021, 3, 4), QTime(10, 15), Qt::LocalTime);
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_StartDate").toDateTime(), expected);
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_StartTime").toDateTime(), expected);
    // Keeping the start columns in step must not spill over to the end columns.
    QVERIFY(!set.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_EndDate")));
    QVERIFY(!set.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_EndTime")));

    // Date then time, or time then date: both columns end with the new date and the new time.
    for (const bool dateFirst : {true, false}) {
        // Each order has to start from the stored row; values left from the first round would hide
        // a mistake in the second.
        accessor.clearChanges();
        const QDate date(2023, 1, 2);
        const QTime time(23, 59, 58);
        // The second write must take its other half from the pending value of the first. Taken
        // from the stored row, the result would fall back to 2021-03-04 or to 08:30.
        if (dateFirst) {
            accessor.writeValue(QStringLiteral("INS_StartDate"), date);
            accessor.writeValue(QStringLiteral("INS_StartTime"), time);
        } else {
            accessor.writeValue(QStringLiteral("INS_StartTime"), time);
            accessor.writeValue(QStringLiteral("INS_StartDate"), date);
        }
        const CDomainObjectChangeSet both = accessor.getChangeSet();
        const QDateTime combined(date, time, Qt::LocalTime);
        QCOMPARE(both.readValue(ObjectTypePipeInspection, "INS_StartDate").toDateTime(), combined);
        QCOMPARE(both.readValue(ObjectTypePipeInspection, "INS_StartTime").toDateTime(), combined);
    }
}

void TestDataAccessors::bindingSignalsAndDroppedEdits()
{
    CDomainObjectDataAccessor accessor;
    // One list receives both signals, which makes their relative order testable. Two separate
    // spies could only count them.
    QStringList order;
    connect(&accessor, &CBaseDomainObjectDataAccessor::objectTypeChanged,
            [&order] { order.append(QStringLiteral("type")); });
    connect(&accessor, &CDomainObjectDataAccessor::domainObjectChanged,
            [&order] { order.append(QStringLiteral("object")); });

    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    // The type is announced before the object, so a listener that sets up its columns by type is
    // ready when the object arrives.
    QCOMPARE(order, (QStringList{"type", "object"}));
    QCOMPARE(accessor.projectObject(), m_project);
    accessor.writeValue(QStringLiteral("OBJ_Key"), QStringLiteral("edited"));

    order.clear();
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    // Binding the same object again keeps the type silent but still announces the object, and the
    // edit made above is gone: the key reads S1 again.
    QCOMPARE(order, QStringList{"object"});
    QCOMPARE(accessor.readValue(QStringLiteral("OBJ_Key"), false).toString(), QStringLiteral("S1"));

    order.clear();
    bind(accessor, DBTableTypeNode, QStringLiteral("n1"));
    QCOMPARE(order, (QStringList{"type", "object"}));
    QCOMPARE(accessor.objectType(), ObjectTypeNode);

    order.clear();
    // A null object unbinds the accessor. The type becomes invalid, the project is let go, and
    // both signals are sent in the usual order.
    accessor.setDomainObject(CDomainObjectPointer());
    QCOMPARE(order, (QStringList{"type", "object"}));
    QCOMPARE(accessor.objectType(), ObjectTypeInvalid);
    QVERIFY(!accessor.projectObject());
}

// For a bound object readReferenceId answers from the stored row, whereas a raw readValue gives
// the pending id. Code that needs to know what was referenced before the edit depends on this
// difference.
void TestDataAccessors::readReferenceIdIgnoresEdits()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSecInsp, QStringLiteral("i1"));
    accessor.writeValue(QStringLiteral("INS_Key"), QStringLiteral("New"));
    accessor.writeValue(QStringLiteral("INS_Job_FK"), QStringLiteral("j2"));
    QCOMPARE(accessor.readValue(QStringLiteral("INS_Key"), false).toString(),
             QStringLiteral("New"));
    QCOMPARE(accessor.readReferenceId(QStringLiteral("INS_Key")).toString(), QStringLiteral("I1"));
    QCOMPARE(accessor.readValue(QStringLiteral("INS_Job_FK"), true).toString(),
             QStringLiteral("j2"));
    QCOMPARE(accessor.readReferenceId(QStringLiteral("INS_Job_FK")).toString(),
             QStringLiteral("j1"));
}

void TestDataAccessors::overrideValuesWritesEveryPair()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSecInsp, QStringLiteral("i1"));
    // The call goes through the meta object by name, as QML would make it, so it also fails if the
    // method is no longer invokable or its argument type changes.
    QVERIFY(QMetaObject::invokeMethod(
            &accessor, "overrideValues",
            Q_ARG(QVariantMap, (QVariantMap{{"V_INS_Abandoned", true}, {"INS_Key", "K"}}))));
    CDomainObjectChangeSet set;
    // The return type is spelled with its namespaces because it is looked up by name. The object
    // lives in this thread, so the call is direct and the value is there when it returns.
    QVERIFY(QMetaObject::invokeMethod(&accessor, "getChangeSet",
                                      Q_RETURN_ARG(Tavrin::Database::CDomainObjectChangeSet, set)));
    // Shows that the pairs take the same path as single writes: the flag becomes 6 | 1 = 7 in
    // INS_Control. Numeric variants compare by value here, so the plain int matches the wider
    // stored type.
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_Control"), QVariant(7));
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_Key"), QVariant("K"));
}

void TestDataAccessors::unboundAccessorReadsAndWritesNothing()
{
    CDomainObjectDataAccessor accessor;
    // Having a project is not enough. Without an object there is no type, hence no table for a
    // column name to belong to.
    accessor.setProjectObject(m_project);
    QSignalSpy changed(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    // One name for each way of reading: a plain column, a virtual field, a dotted field and a bare
    // reference.
    for (const char *name : {"INS_Key", "V_INS_Customer", "INS_Job_FK.JOB_Key", "OBJ_ToNode_REF"})
        QVERIFY2(!accessor.readValue(QLatin1String(name), false).isValid(), name);
    accessor.writeValue(QStringLiteral("INS_Key"), QStringLiteral("K"));
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("N"));
    QVERIFY(!accessor.readReferenceId(QStringLiteral("INS_Key")).isValid());
    // Dropped edits are silent too, so a form is not told about a change that did not happen.
    QCOMPARE(changed.count(), 0);
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    const auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(set);
    QVERIFY(d->data().isEmpty());
    QVERIFY(d->externalObjectValueSets().isEmpty());
}

void TestDataAccessors::pendingOperatorIsDropped()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSecInsp, QStringLiteral("i1"));
    const QString column = QStringLiteral("INS_Operator_REF");
    // Bert is not on record, so a new operator with a generated id becomes pending; the raw read
    // returns that id.
    accessor.setReferenceToNewObject(column, QStringLiteral("Bert"));
    const QVariant pending = accessor.readValue(column, true);
    QVERIFY(!pending.toString().isEmpty());

    QSignalSpy changed(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    // For the operator column an invalid key takes the pending new operator away. A node column
    // behaves differently: there an invalid key still gives a new object, as emptyReferences
    // shows.
    accessor.setReferenceToNewObject(column, QVariant());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toString(), column);
    // The drop concerns the value set. The reference column still reads the same id as before the
    // call, and the column is signalled once.
    QCOMPARE(accessor.readValue(column, true), pending);
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    QVERIFY(CDomainObjectChangeSetPrivate::fromChangeSet(set)->externalObjectValueSets().isEmpty());
}

void TestDataAccessors::existingObjectInsteadOfNewOne()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    const QString column = QStringLiteral("OBJ_ToNode_REF");
    // An existing object can only take the place of a pending new one. With nothing pending, or
    // with an unknown reference column, the call returns false.
    QVERIFY(!accessor.overrideExternalRef(QStringLiteral("n1"), column)); // nothing pending
    QVERIFY(!accessor.overrideExternalRef(QStringLiteral("n1"), QStringLiteral("OBJ_Nothing_REF")));
    accessor.setReferenceToNewObject(column, QStringLiteral("N9"));
    QVERIFY(accessor.overrideExternalRef(QStringLiteral("n1"), column));
    // The first replacement used up the pending object, so the same call now has nothing left to
    // replace.
    QVERIFY(!accessor.overrideExternalRef(QStringLiteral("n1"), column));
    // Both the key and the dotted field now come from n1, so nothing of the dropped node N9
    // remains in the reads.
    QCOMPARE(accessor.readValue(column, false).toString(), QStringLiteral("N1"));
    QCOMPARE(accessor.readValue(QStringLiteral("OBJ_ToNode_REF.OBJ_AssetNumber"), false).toString(),
             QStringLiteral("A1"));
}

// A form names a new manhole before it exists and reads it on every redraw; the screens' thread
// asks the database nothing for it. A manhole not in memory that an edited reference names is read
// on a pool thread and the reference is announced once it is there; a new edit asks again.
void TestDataAccessors::editedManholeIsReadOffTheScreensThread()
{
    // The checks below look for log lines about the main thread, so they mean something only if
    // this test runs on that thread.
    QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
    // A row the program never read.
    bool inserted = false;
    // The row goes in past the program, after the project was loaded, so n9 is in the database but
    // not in memory. It stays in the shared fixture for the tests that follow.
    runSqlite3(m_fixture.database,
               QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                              "OBJ_SortOrder) VALUES ('n9','prj-T','NOD','N9',9);"),
               &inserted);
    QVERIFY(inserted);
    const QString reference = QStringLiteral("OBJ_FromNode_REF");
    const QString name = QStringLiteral("OBJ_FromNode_REF.OBJ_Key");
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    QSignalSpy changed(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    // Captures from here on, before the first edited reference is read, so that the last check
    // covers every read in this test.
    LogCapture log;
    // M1 is a name typed into the form and the id of no node. Each of the repeated reads has to
    // come back at once with nothing.
    accessor.writeValue(reference, QStringLiteral("M1"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(accessor.readValue(name, false), QVariant());
    accessor.writeValue(reference, QStringLiteral("n9"));
    // Removes the signals of the two writes, so that the next one counted is the announcement that
    // the node has arrived.
    changed.clear();
    // Not read yet: the answer comes through this thread's event loop.
    QCOMPARE(accessor.readValue(name, false), QVariant());
    // Runs the event loop until the signal comes or the wait times out. A plain comparison would
    // fail, because the result is delivered through that loop.
    QTRY_COMPARE(changed.size(), 1);
    // The reference column is announced, not the dotted name that was read: one arrival concerns
    // all fields read through that reference.
    QCOMPARE(changed.first().first().toString(), reference);
    QCOMPARE(accessor.readValue(name, false).toString(), QStringLiteral("N9"));
    // A loaded manhole is answered at once.
    accessor.writeValue(reference, QStringLiteral("n2"));
    QCOMPARE(accessor.readValue(name, false).toString(), QStringLiteral("N2"));
    // A new edit asks again, off this thread too.
    accessor.writeValue(reference, QStringLiteral("M1"));
    accessor.clearChanges();
    accessor.writeValue(reference, QStringLiteral("M1"));
    QCOMPARE(accessor.readValue(name, false), QVariant());
    // Any line found is a database access made from this thread. The lines are joined into the
    // failure message so that the offending access can be seen.
    const QStringList onScreensThread = log.linesContaining(QStringLiteral("on main thread"));
    QVERIFY2(onScreensThread.isEmpty(), qPrintable(onScreensThread.join(QLatin1Char('\n'))));
}

void TestDataAccessors::emptyReferences()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    // A new node without a key is reported as empty, while N8 on the other end has a key and is
    // not. The pair names the reference column and a field of the pending node.
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_ToNode_REF"), QString());
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("N8"));
    QCOMPARE(accessor.getEmptyRef(),
             (QList<QPair<QString, QString>>{{"OBJ_ToNode_REF", "OBJ_PK"}}));

    // An edit of an existing node that has a key names nothing.
    accessor.clearChanges();
    // The value set of this edit holds no OBJ_Key either, but the node exists and is stored with
    // the key N1, so it does not count as empty.
    accessor.writeValue(QStringLiteral("OBJ_FromNode_REF.OBJ_Street"), QStringLiteral("Main"));
    QVERIFY(accessor.getEmptyRef().isEmpty());

    CDomainObjectDataAccessor lateral;
    bind(lateral, DBTableTypeSection, QStringLiteral("l1"));
    lateral.setReferenceToNewObject(QStringLiteral("OBJ_ToNode_REF"), QVariant());
    const auto empty = lateral.getEmptyRef();
    // The lateral's new node also carries a type, so two pairs are expected, one for OBJ_PK and
    // one for OBJ_Type. They are looked up singly because their order is not fixed by this test;
    // the size check rules out further ones.
    QVERIFY(empty.contains(qMakePair(QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("OBJ_PK"))));
    QVERIFY(empty.contains(
            qMakePair(QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("OBJ_Type"))));
    QCOMPARE(empty.size(), 2);
}

void TestDataAccessors::unknownDottedPrefixIsLogged()
{
    LogCapture log;
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    const QString name = QStringLiteral("INS_Job_FK.JOB_Key"); // a reference of inspections only
    // The read and the write each log one line, hence two equal lines below. The name is valid for
    // an inspection, but the accessor is bound to a section.
    QVERIFY(!accessor.readValue(name, false).isValid());
    accessor.writeValue(name, QStringLiteral("X"));
    accessor.readValue(QStringLiteral("OBJ_Unknown_REF"), false); // bare: not logged
    const QStringList lines = log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary"));
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QCOMPARE(line, QStringLiteral("Cannot find ExternalRefName: INS_Job_FK.JOB_Key"));
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    // The failed write leaves nothing behind, not even under the inspections' table.
    QVERIFY(CDomainObjectChangeSetPrivate::fromChangeSet(set)->data().isEmpty());
}

namespace DataAccessorTest {

using Initializer = std::function<void(CVirtualDomainObjectDataAccessor &)>;

// The own table's values of a change set, with no referenced objects besides those named.
QVariantHash ownValues(const CBaseDomainObjectDataAccessor &accessor)
{
    // The values are copied into the result before this local change set goes away, so the caller
    // holds no pointer into it.
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    const auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(set);
    const DBTableType table = CDatabaseHelper::tableTypeFromObjectType(accessor.objectType());
    const QHash<QString, QVariant> *values = d->dataForTable(table);
    // The lookup gives null when the change set has no entry for the table; callers get an empty
    // hash and need not tell the two cases apart.
    return values ? *values : QVariantHash();
}

} // namespace DataAccessorTest

// Lets a data row carry the call that sets up its object, so that one test body can serve all the
// initialize methods.
Q_DECLARE_METATYPE(DataAccessorTest::Initializer)

// The slot of a virtual operation as the Itanium C++ ABI encodes it in a member pointer: its
// offset in the virtual table plus one.
template<typename Member>
int virtualSlot(Member member)
{
    // Mirrors the two words of a member function pointer: the function address or encoded offset,
    // and the adjustment of the object pointer.
    struct Encoded
    {
        std::ptrdiff_t pointer;
        std::ptrdiff_t adjustment;
    } encoded;
    // Stops the build on a compiler whose member pointers have another size, where the copy below
    // would read something else.
    static_assert(sizeof(member) == sizeof(encoded), "Itanium member pointer");
    // Copying the bytes is the defined way to look at the representation; a cast between these
    // types would break the aliasing rules.
    std::memcpy(&encoded, &member, sizeof(encoded));
    // An odd value marks a virtual function, an even one is an ordinary address. So a method that
    // stops being virtual gives -1 and fails its comparison.
    if ((encoded.pointer & 1) == 0)
        return -1;
    // With 8-byte pointers slot 4 is encoded as 33, and (33 - 1) / 8 gives 4 back.
    return int((encoded.pointer - 1) / std::ptrdiff_t(sizeof(void *)));
}

// The subclasses' private parts are laid out after this order: the two reading operations, the
// two destructors, the object type.
void TestDataAccessors::privatePartVirtualOrder()
{
    using Private = CBaseDomainObjectDataAccessorPrivate;
    // Slots 2 and 3 belong to the destructor and cannot be checked directly, since C++ allows no
    // pointer to a destructor. The object type at 4 confirms them: a virtual function added or
    // moved ahead of it shifts the number.
    QCOMPARE(virtualSlot(&Private::readObjectValue), 0);
    QCOMPARE(virtualSlot(&Private::readFromReference), 1);
    QCOMPARE(virtualSlot(&Private::objectType), 4);
}

// What QML and the list models reach by name: the base's two signals and its invokable change
// set, then this class's own signal and invokable, no properties.
void TestDataAccessors::accessorMetaObjects()
{
    // Counting from methodOffset leaves out what is inherited, so each class is compared with its
    // own methods alone.
    const auto methods = [](const QMetaObject &meta) {
        QStringList names;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            names.append(QString::fromLatin1(meta.method(i).methodSignature()));
        return names;
    };
    const QMetaObject &base = CBaseDomainObjectDataAccessor::staticMetaObject;
    // The list is exact, order included. Adding, renaming or reordering a signal or invokable has
    // to be matched here.
    QCOMPARE(methods(base),
             (QStringList{"objectTypeChanged()", "columnValueChanged(QString)", "getChangeSet()"}));
    QCOMPARE(base.propertyCount() - base.propertyOffset(), 0);
    const QMetaObject &object = CDomainObjectDataAccessor::staticMetaObject;
    QCOMPARE(methods(object),
             (QStringList{"domainObjectChanged()", "overrideValues(QVariantMap)"}));
    QCOMPARE(object.propertyCount() - object.propertyOffset(), 0);
    // The second class must derive directly from the first; a class with its own meta object in
    // between would break this.
    QCOMPARE(object.superClass(), &base);
}

void TestDataAccessors::newObjectDefaults_data()
{
    QTest::addColumn<Initializer>("initialize");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantHash>("expected");

    using A = CVirtualDomainObjectDataAccessor;
    // The passed type LAT is overruled by SEC, and the flow direction is set to 1 without being
    // asked for. Other defaults, like the key, pass through.
    QTest::newRow("section is typed and flows downstream")
            << Initializer([](A &a) {
                   a.initializeSectionData({{"OBJ_Type", "LAT"}, {"OBJ_Key", "S9"}});
               })
            << int(ObjectTypeSection)
            << QVariantHash{{"OBJ_Type", "SEC"}, {"OBJ_FlowDir", 1}, {"OBJ_Key", "S9"}};
    QTest::newRow("lateral") << Initializer([](A &a) {
        a.initializeLateralData({{"OBJ_FlowDir", 2}});
    }) << int(ObjectTypeLateral)
                             << QVariantHash{{"OBJ_Type", "LAT"}, {"OBJ_FlowDir", 1}};
    // The defaults are a hash, so the order in which the two entries come up is not defined. The
    // full shape text has to win in either order, and the 9 is dropped.
    QTest::newRow("node keeps its shape text over a split coordinate") << Initializer([](A &a) {
        a.initializeNodeData({{"OBJ_Shape_WKT", "POINT ZM(1 2 3 0)"}, {"V_OBJ_Shape_WKT_X", 9}});
    }) << int(ObjectTypeNode) << QVariantHash{{"OBJ_Shape_WKT", "POINT ZM(1 2 3 0)"}};
    // With no text to start from, the coordinate is put into a point whose other numbers are 0.
    QTest::newRow("node without shape text takes the split coordinate") << Initializer([](A &a) {
        a.initializeNodeData({{"V_OBJ_Shape_WKT_X", 9}});
    }) << int(ObjectTypeNode) << QVariantHash{{"OBJ_Shape_WKT", "POINT ZM(9 0 0 0)"}};
    // Each initialize call starts a new object. The section key S9 must be gone, and the change
    // set must hold the job's table alone.
    QTest::newRow("job after section starts over") << Initializer([](A &a) {
        a.initializeSectionData({{"OBJ_Key", "S9"}});
        a.initializeJobData({{"JOB_Key", "J9"}});
    }) << int(ObjectTypeJob) << QVariantHash{{"JOB_Key", "J9"}};
    // Meta records share one method, so the object type has to be passed in addition to the
    // defaults.
    QTest::newRow("meta record") << Initializer([](A &a) {
        a.initializeMetaObjectData({{"OP_Key", "Carl"}}, ObjectTypeOperator);
    }) << int(ObjectTypeOperator) << QVariantHash{{"OP_Key", "Carl"}};
    QTest::newRow("node entry") << Initializer([](A &a) {
        a.initializeNodeEntryData({{"NOE_Key", "E"}});
    }) << int(ObjectTypeNodeEntry)
                                << QVariantHash{{"NOE_Key", "E"}};
    QTest::newRow("node part") << Initializer([](A &a) {
        a.initializeNodePartData({{"NOP_Key", "P"}});
    }) << int(ObjectTypeNodePart)
                               << QVariantHash{{"NOP_Key", "P"}};
    QTest::newRow("project") << Initializer([](A &a) {
        a.initializeProjectData({{"PRJ_Key", "P"}});
    }) << int(ObjectTypeProject)
                             << QVariantHash{{"PRJ_Key", "P"}};
}

void TestDataAccessors::newObjectDefaults()
{
    QFETCH(Initializer, initialize);
    QFETCH(int, type);
    QFETCH(QVariantHash, expected);

    CVirtualDomainObjectDataAccessor accessor;
    // The spy has to exist before the call, because the type is announced while the object is
    // being initialized.
    QSignalSpy typeChanged(&accessor, &CBaseDomainObjectDataAccessor::objectTypeChanged);
    initialize(accessor);
    // At least one, not exactly one: the row that initializes a section and then a job announces
    // more than one type.
    QVERIFY(typeChanged.count() >= 1);
    QCOMPARE(int(accessor.objectType()), type);
    QCOMPARE(ownValues(accessor), expected);
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    QVERIFY(CDomainObjectChangeSetPrivate::fromChangeSet(set)->externalObjectValueSets().isEmpty());
    // Exactly one table has values. Leftovers from an earlier initialize call would show up as a
    // second one.
    QCOMPARE(CDomainObjectChangeSetPrivate::fromChangeSet(set)->data().size(), 1);
}

void TestDataAccessors::newInspections_data()
{
    // Chooses between a node inspection and a pipe inspection; the parent type is passed
    // separately and decides which of the job's catalogs applies.
    QTest::addColumn<bool>("node");
    QTest::addColumn<int>("parent");
    QTest::addColumn<bool>("withJob");
    QTest::addColumn<QVariantHash>("defaults");
    QTest::addColumn<QVariantHash>("expected"); // besides key and start
    QTest::addColumn<QVariantHash>("jobEdits");

    // Dotted job fields filled with x show who wins: with a job its own values replace them,
    // without one they stay.
    const QVariantHash dotted{
            {"INS_Job_FK.JOB_Key", "x"}, {"INS_Job_FK.JOB_ContractNumber", "x"}, {"INS_Memo", "m"}};
    // The section catalog and template come from the job's JOB_DefSection columns. Both x values
    // are replaced by the job's Job 1 and C-42, and INS_Memo passes through.
    QTest::newRow("pipe inspection of a section")
            << false << int(ObjectTypeSection) << true << dotted
            << QVariantHash{{"INS_Job_FK", "j1"},
                            {"INS_Catalog_REF", "cat-sec"},
                            {"INS_Template_REF", "tpl-sec"},
                            {"INS_Type", "TVI"},
                            {"INS_Memo", "m"}}
            << QVariantHash{{"JOB_Key", "Job 1"}, {"JOB_ContractNumber", "C-42"}};
    QTest::newRow("pipe inspection of a lateral")
            << false << int(ObjectTypeLateral) << true << QVariantHash{}
            << QVariantHash{{"INS_Job_FK", "j1"},
                            {"INS_Catalog_REF", "cat-lat"},
                            {"INS_Template_REF", "tpl-lat"},
                            {"INS_Type", "TVI"}}
            << QVariantHash{};
    // A node as parent of a pipe inspection matches neither the section nor the lateral defaults,
    // so the catalog and template stay unset although the job has some for nodes.
    QTest::newRow("pipe inspection of a node takes no catalog")
            << false << int(ObjectTypeNode) << true << QVariantHash{}
            << QVariantHash{{"INS_Job_FK", "j1"}, {"INS_Type", "TVI"}} << QVariantHash{};
    // Catalog and template are filled in one by one: the given catalog stays, and the missing
    // template still comes from the job.
    QTest::newRow("catalog of the defaults wins") << false << int(ObjectTypeSection) << true
                                                  << QVariantHash{{"INS_Catalog_REF", "cat-mine"}}
                                                  << QVariantHash{{"INS_Job_FK", "j1"},
                                                                  {"INS_Catalog_REF", "cat-mine"},
                                                                  {"INS_Template_REF", "tpl-sec"},
                                                                  {"INS_Type", "TVI"}}
                                                  << QVariantHash{};
    // A node inspection takes the job's node catalog and also starts with length 0 and a flag word
    // of 0, which a pipe inspection does not get.
    QTest::newRow("node inspection of a node")
            << true << int(ObjectTypeNode) << true << QVariantHash{}
            << QVariantHash{{"INS_Job_FK", "j1"},
                            {"INS_Catalog_REF", "cat-nod"},
                            {"INS_Template_REF", "tpl-nod"},
                            {"INS_Type", "TVI"},
                            {"INS_InspectedLength", 0},
                            {"INS_Control", 0}}
            << QVariantHash{};
    // Without a job there is no catalog, template, key or start time; the type is still set. The
    // dotted x values remain as edits of the referenced job.
    QTest::newRow("without job only the type")
            << false << int(ObjectTypeSection) << false << dotted
            << QVariantHash{{"INS_Type", "TVI"}, {"INS_Memo", "m"}}
            << QVariantHash{{"JOB_Key", "x"}, {"JOB_ContractNumber", "x"}};
    QTest::newRow("node inspection without job")
            << true << int(ObjectTypeNode) << false << QVariantHash{}
            << QVariantHash{{"INS_Type", "TVI"}, {"INS_InspectedLength", 0}, {"INS_Control", 0}}
            << QVariantHash{};
}

void TestDataAccessors::newInspections()
{
    QFETCH(bool, node);
    QFETCH(int, parent);
    QFETCH(bool, withJob);
    QFETCH(QVariantHash, defaults);
    QFETCH(QVariantHash, expected);
    QFETCH(QVariantHash, jobEdits);

    // The settings are shared by the whole process. A remembered inspector or vehicle could add
    // references of its own and spoil the exact comparison below.
    CApplicationSettings::instance()->setCurrentInspector(QString());
    CApplicationSettings::instance()->setCurrentVehicle(QString());
    const QSharedPointer<CJobObject> job =
            withJob ? object(DBTableTypeJob, QStringLiteral("j1")).dynamicCast<CJobObject>()
                    : QSharedPointer<CJobObject>();
    // Makes sure the lookup and the cast worked; a null job would quietly test the case without a
    // job.
    QVERIFY(!withJob || job);

    CVirtualDomainObjectDataAccessor accessor;
    if (node)
        accessor.initializeNodeInspectionData(defaults, ObjectType(parent), job);
    else
        accessor.initializePipeInspectionData(defaults, ObjectType(parent), job);
    QCOMPARE(accessor.objectType(), node ? ObjectTypeNodeInspection : ObjectTypePipeInspection);

    QVariantHash own = ownValues(accessor);
    // Start and key depend on the clock, so they are taken out and checked for presence and type
    // only. What is left can then be compared as a whole.
    for (const char *stamped : {"INS_StartDate", "INS_StartTime"}) {
        const QVariant value = own.take(QLatin1String(stamped));
        QCOMPARE(value.isValid(), withJob);
        if (withJob)
            QCOMPARE(value.userType(), int(QMetaType::QDateTime));
    }
    // The key is text, as its column holds it.
    const QVariant key = own.take(QStringLiteral("INS_Key"));
    // Key and start go together: both are set when there is a job and both are missing when there
    // is none.
    QCOMPARE(key.isValid(), withJob);
    if (withJob)
        QCOMPARE(key.userType(), int(QMetaType::QString));
    QCOMPARE(own, expected);

    const CDomainObjectChangeSet set = accessor.getChangeSet();
    const auto &sets = CDomainObjectChangeSetPrivate::fromChangeSet(set)->externalObjectValueSets();
    QCOMPARE(sets.size(), jobEdits.isEmpty() ? 0 : 1);
    if (!jobEdits.isEmpty()) {
        QCOMPARE(sets.first()->tableType, DBTableTypeJob);
        // The values belong to the existing job, so saving edits that job and does not create
        // another.
        QCOMPARE(sets.first()->isNew, false);
        QCOMPARE(QVariantHash(sets.first()->values), jobEdits);
    }
}

void TestDataAccessors::newInspectionStartsAtOneInstant()
{
    const QSharedPointer<CJobObject> job =
            object(DBTableTypeJob, QStringLiteral("j1")).dynamicCast<CJobObject>();
    QVERIFY(job);
    // Together with the time taken after the call this brackets the start, which avoids a guess at
    // how long the call may take.
    const QDateTime before = QDateTime::currentDateTime();
    CVirtualDomainObjectDataAccessor accessor;
    accessor.initializePipeInspectionData({}, ObjectTypeSection, job);
    const QVariantHash own = ownValues(accessor);
    const QDateTime start = own.value(QStringLiteral("INS_StartDate")).toDateTime();
    QVERIFY(start >= before && start <= QDateTime::currentDateTime());
    // Both columns must be equal to the millisecond, which holds only if the clock is read once
    // for the two.
    QCOMPARE(own.value(QStringLiteral("INS_StartTime")).toDateTime(), start);
    // The key names the same instant as the locale's short date and time: the text the
    // inspection's name and every list show, not a date's default text or ISO form.
    const QString key = own.value(QStringLiteral("INS_Key")).toString();
    QCOMPARE(key, Tavrin::Shared::CLocaleSupport::variantToLocalizedString(start, QString()));
    QVERIFY2(!key.contains(QLatin1Char('T')) && !key.contains(QLatin1String("GMT")),
             qPrintable(key));
}

void TestDataAccessors::defaultInspectorAndVehicle_data()
{
    QTest::addColumn<QString>("inspector");
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<bool>("active");
    // The prefix new: tells the key of an operator to be created from the id of one on record; an
    // invalid value means that the column must stay unset.
    QTest::addColumn<QVariant>("operatorRef"); // an id, or the key of a new operator
    QTest::addColumn<QVariant>("equipmentRef");

    // Anna matches the key of op1, so the existing id is used. No equipment is on record, so Van 9
    // has to become a new object.
    QTest::newRow("known inspector, new vehicle")
            << "Anna"
            << "Van 9" << true << QVariant("op1") << QVariant("new:Van 9");
    QTest::newRow("new inspector, no vehicle") << "Bert"
                                               << "" << true << QVariant("new:Bert") << QVariant();
    // Anna would be found if a project were active. Without one the settings are not applied,
    // neither as a reference nor as a new object.
    QTest::newRow("no project active") << "Anna"
                                       << "" << false << QVariant() << QVariant();
}

void TestDataAccessors::defaultInspectorAndVehicle()
{
    QFETCH(QString, inspector);
    QFETCH(QString, vehicle);
    QFETCH(bool, active);
    QFETCH(QVariant, operatorRef);
    QFETCH(QVariant, equipmentRef);

    // Settings and active project are read while the inspection is initialized, so they must be in
    // place before that call.
    CApplicationSettings::instance()->setCurrentInspector(inspector);
    CApplicationSettings::instance()->setCurrentVehicle(vehicle);
    Tavrin::AppState::instance()->setActiveProject(active ? m_project : CDomainObjectPointer());

    CVirtualDomainObjectDataAccessor accessor;
    accessor.initializePipeInspectionData({}, ObjectTypeSection, QSharedPointer<CJobObject>());
    // Reset right after the call and ahead of the checks: a failing QVERIFY leaves the function at
    // once and would otherwise leave the project active for later tests.
    Tavrin::AppState::instance()->setActiveProject(CDomainObjectPointer());

    const CDomainObjectChangeSet set = accessor.getChangeSet();
    const auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(set);
    // expected: the id of an existing record, "new:" and the key of a new one, or invalid.
    const auto check = [&](const QString &column, DBTableType table, const QString &keyField,
                           const QString &primaryKeyField, const QVariant &expected) {
        // A new object has no stored row, so readReferenceId gives the value held in the accessor
        // itself.
        const QVariant stored = accessor.readReferenceId(column);
        const QVariant key = d->readExternalObjectValue(table, column, keyField);
        if (!expected.isValid())
            return !stored.isValid() && !key.isValid();
        const QString text = expected.toString();
        // For a record that exists the column holds its id and there must be no value set. A key
        // found here would mean that a second Anna is about to be created.
        if (!text.startsWith(QLatin1String("new:")))
            return stored == expected && !key.isValid();
        // A new record must agree in three places: the reference column equals the generated
        // primary key, the key in the value set is the setting's text, and a plain read shows that
        // text. mid(4) cuts off the prefix, so new:Van 9 becomes Van 9.
        const QString guid = d->readExternalObjectValue(table, column, primaryKeyField).toString();
        return !guid.isEmpty() && stored.toString() == guid && key.toString() == text.mid(4)
               && accessor.readValue(column, false).toString() == text.mid(4);
    };
    QVERIFY(check(QStringLiteral("INS_Operator_REF"), DBTableTypeOperator, QStringLiteral("OP_Key"),
                  QStringLiteral("OP_PK"), operatorRef));
    QVERIFY(check(QStringLiteral("INS_Equipment_REF"), DBTableTypeEquipment,
                  QStringLiteral("EQ_Key"), QStringLiteral("EQ_PK"), equipmentRef));
}

void TestDataAccessors::newObjectReadsAndStartsOver()
{
    CVirtualDomainObjectDataAccessor accessor;
    accessor.setProjectObject(m_project);
    QSignalSpy changed(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    // Before the first initialize call there is no object type, so the write is dropped without a
    // signal even though a project is set.
    accessor.writeValue(QStringLiteral("OBJ_Key"), QStringLiteral("ignored")); // no type yet
    QCOMPARE(changed.count(), 0);

    // The job comes as an id among the defaults and not as an object. The reads that follow must
    // find it through the project set above.
    accessor.initializePipeInspectionData({{"INS_Job_FK", "j2"}}, ObjectTypeSection,
                                          QSharedPointer<CJobObject>());
    QCOMPARE(accessor.readValue(QStringLiteral("INS_Job_FK.JOB_Key"), false).toString(),
             QStringLiteral("Job 2"));
    QCOMPARE(accessor.readValue(QStringLiteral("INS_Job_FK"), false).toString(),
             QStringLiteral("Job 2"));
    // Here the id comes from the defaults. For a bound object the same call ignores edits and
    // answers from the stored row.
    QCOMPARE(accessor.readReferenceId(QStringLiteral("INS_Job_FK")).toString(),
             QStringLiteral("j2"));
    QVERIFY(!accessor.readReferenceId(QStringLiteral("INS_Memo")).isValid());
    QVERIFY(!accessor.readValue(QStringLiteral("INS_Memo"), false).isValid());
    QCOMPARE(accessor.readValue(QStringLiteral("V_INS_Customer"), false).toString(),
             QStringLiteral("Client Ltd"));

    // References are resolved through the project. Without it the id j2 is still held, but no key
    // can be found for it.
    accessor.setProjectObject(QSharedPointer<CProjectObject>());
    QVERIFY(!accessor.readValue(QStringLiteral("INS_Job_FK.JOB_Key"), false).isValid());

    // The change of kind from inspection to section must leave nothing of the inspection behind,
    // neither the job reference nor the type.
    accessor.initializeSectionData({});
    QVERIFY(!accessor.readReferenceId(QStringLiteral("INS_Job_FK")).isValid());
    QVERIFY(!ownValues(accessor).contains(QStringLiteral("INS_Type")));
}

// No window is needed: the macro sets up a QCoreApplication, which provides the event loop and the
// main thread that the test of the edited manhole relies on.
QTEST_GUILESS_MAIN(TestDataAccessors)
#include "tst_dataaccessors.moc"
