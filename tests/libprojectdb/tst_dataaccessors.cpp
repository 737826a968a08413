#include "projectfixture.h"
#include "testsupport/logcapture.h"

#include "libprojectdb/cdatabaselibrary.h"
#include "libprojectdb/cdomainobjectchangesetprivate.h"
#include "libprojectdb/cdomainobjectdataaccessor.h"
#include "libprojectdb/cprojectdbaccessmanager.h"
#include "libprojectdb/cprojectobject.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace DataAccessorTest {

const char projectRows[] =
        "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_Description) VALUES "
        "('j1','Job 1','TVI',1,'First'),('j2','Job 2','TVI',2,'Second');"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_AssetNumber, OBJ_Shape_WKT, OBJ_ConstructionDate, OBJ_Control) VALUES "
        "('n1','prj-T','NOD','N1',1,'A1','POINT ZM(1 2 3 0)','1990-06-30',3),"
        "('n2','prj-T','NOD','N2',2,'A2','POINT ZM(4 5)',NULL,NULL);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
        "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_ConstructionDate) VALUES "
        "('s1','prj-T','SEC','S1',1,'n1','n2','2004-02-03'),"
        "('l1','prj-T','LAT','L1',2,'n1',NULL,NULL);"
        "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, INS_Key, "
        "INS_Job_FK, INS_Control, INS_StartDate, INS_StartTime, INS_EndDate, "
        "INS_Catalog_REF) VALUES ('i1','s1','TVI',1,'I1','j1',6,'2021-03-04',"
        "'2021-03-04 08:30:00.000','2021-03-05','cat-1');";

const char metaRows[] =
        "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1, P_SortOrder) VALUES "
        "('pc','CLI','Client Ltd',1),('pk','CON','Build Co',2);"
        "INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1, OP_Key, OP_SortOrder) VALUES "
        "('op1','OP','Anna','Anna',1);";

const char participantRows[] =
        "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) VALUES "
        "('x1','j1','CLI','pc'),('x2','j1','CON','pk');";

// One edit of a table row: a write, a new referenced object, or an existing object instead.
struct Step
{
    enum Kind { Write, NewObject, Existing };
    Kind kind;
    QString name;
    QVariant value;
};
using Steps = QVector<Step>;

// Stands for the GUID of the new referenced object; the same GUID everywhere in one row.
const QString anyGuid = QStringLiteral("<guid>");

struct ExpectedSet
{
    DBTableType table;
    QString referenceField;
    bool isNew;
    QVariantHash values;
};
using ExpectedSets = QVector<ExpectedSet>;

QSet<QString> keySet(const QVariantHash &values)
{
    const QStringList keys = values.keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

} // namespace DataAccessorTest

using namespace DataAccessorTest;

Q_DECLARE_METATYPE(DataAccessorTest::Steps)
Q_DECLARE_METATYPE(DataAccessorTest::ExpectedSets)

class TestDataAccessors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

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
    void unknownDottedPrefixIsLogged();

private:
    CDomainObjectPointer object(DBTableType table, const QString &id);
    void bind(CDomainObjectDataAccessor &accessor, DBTableType table, const QString &id);

    QTemporaryDir m_dir;
    FixtureProject m_fixture;
    QSharedPointer<CProjectObject> m_project;
};

void TestDataAccessors::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("T"),
            QLatin1String(DataAccessorTest::projectRows)
                    + QLatin1String(DataAccessorTest::participantRows),
            QLatin1String(DataAccessorTest::metaRows), m_fixture));
    CProjectDBAccessManager &manager = *CDatabaseLibrary::dbAccessManager();
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(m_fixture.folder);
    QVERIFY(loaded.wait(10000));
    m_project = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(m_project);
}

void TestDataAccessors::cleanupTestCase()
{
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
    QVERIFY2(found, qPrintable(id));
    accessor.setDomainObject(found);
}

void TestDataAccessors::changeSetContents_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QVariantHash>("own");
    QTest::addColumn<ExpectedSets>("sets");

    const QString newNode = QStringLiteral("OBJ_ToNode_REF");
    const QDateTime started(QDate(2022, 5, 6), QTime(8, 30), Qt::LocalTime);

    QTest::newRow("plain column") << int(DBTableTypeSecInsp) << "i1"
                                  << Steps{{Step::Write, "INS_Key", "New key"}}
                                  << QVariantHash{{"INS_Key", "New key"}} << ExpectedSets{};
    QTest::newRow("plain column, same as stored")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Key", "I1"}}
            << QVariantHash{{"INS_Key", "I1"}} << ExpectedSets{};
    QTest::newRow("bare reference to an existing object")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Job_FK", "j2"}}
            << QVariantHash{{"INS_Job_FK", "j2"}} << ExpectedSets{};
    QTest::newRow("dotted name edits the referenced job")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_Job_FK.JOB_Description", "Changed"}} << QVariantHash{}
            << ExpectedSets{
                       {DBTableTypeJob, "INS_Job_FK", false, {{"JOB_Description", "Changed"}}}};
    QTest::newRow("flag set keeps the other bits")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "V_INS_Abandoned", true}}
            << QVariantHash{{"INS_Control", 7}} << ExpectedSets{};
    QTest::newRow("flag cleared keeps the other bits")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "V_INS_Combined", false}}
            << QVariantHash{{"INS_Control", 2}} << ExpectedSets{};
    QTest::newRow("flags in a row build on the pending value")
            << int(DBTableTypeNode) << "n2"
            << Steps{{Step::Write, "V_OBJ_HasVideo", true},
                     {Step::Write, "V_OBJ_HasMultiInspections", true}}
            << QVariantHash{{"OBJ_Control", 66}} << ExpectedSets{};
    QTest::newRow("flag behind a dotted prefix edits the referenced node")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_FromNode_REF.V_OBJ_HasMeasurement", true}} << QVariantHash{}
            << ExpectedSets{{DBTableTypeNode, "OBJ_FromNode_REF", false, {{"OBJ_Control", 7}}}};
    QTest::newRow("shape coordinate")
            << int(DBTableTypeNode) << "n1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_X", 12.5}}
            << QVariantHash{{"OBJ_Shape_WKT", "POINT ZM(12.5 2 3 0)"}} << ExpectedSets{};
    QTest::newRow("start date through its virtual field")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "V_INS_DateOfStart", QDate(2022, 5, 6)}}
            << QVariantHash{{"INS_StartDate", started}, {"INS_StartTime", started}}
            << ExpectedSets{};
    QTest::newRow("start date as a column")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_StartDate", QDate(2022, 5, 6)}}
            << QVariantHash{{"INS_StartDate", started}, {"INS_StartTime", started}}
            << ExpectedSets{};
    QTest::newRow("end date alone")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "V_INS_DateOfEnd", QDate(2022, 5, 7)}}
            << QVariantHash{{"INS_EndDate", QDate(2022, 5, 7)}} << ExpectedSets{};
    QTest::newRow("year") << int(DBTableTypeSection) << "s1"
                          << Steps{{Step::Write, "OBJ_ConstructionDate", 1990}}
                          << QVariantHash{{"OBJ_ConstructionDate", QDate(1990, 1, 1)}}
                          << ExpectedSets{};
    QTest::newRow("year as text") << int(DBTableTypeNode) << "n1"
                                  << Steps{{Step::Write, "OBJ_RenewDate", "2001"}}
                                  << QVariantHash{{"OBJ_RenewDate", QDate(2001, 1, 1)}}
                                  << ExpectedSets{};
    QTest::newRow("year that is no number is kept")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::Write, "OBJ_RenewDate", "soon"}}
            << QVariantHash{{"OBJ_RenewDate", "soon"}} << ExpectedSets{};
    QTest::newRow("new referenced node")
            << int(DBTableTypeSection) << "s1" << Steps{{Step::NewObject, newNode, "N9"}}
            << QVariantHash{{newNode, anyGuid}}
            << ExpectedSets{
                       {DBTableTypeNode, newNode, true, {{"OBJ_Key", "N9"}, {"OBJ_PK", anyGuid}}}};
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
    QTest::newRow("new camera is typed")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::NewObject, "INS_Camera_REF", "C9"}}
            << QVariantHash{{"INS_Camera_REF", anyGuid}}
            << ExpectedSets{{DBTableTypeEquipment,
                             "INS_Camera_REF",
                             true,
                             {{"EQ_Key", "C9"}, {"EQ_PK", anyGuid}, {"EQ_Type", "CAM"}}}};
    QTest::newRow("compound key keeps the pending node key")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::Write, "OBJ_ToNode_REF.OBJ_Key", "N7"},
                     {Step::NewObject, "OBJ_ToNode_REF.OBJ_AssetNumber", "ignored"}}
            << QVariantHash{{newNode, anyGuid}}
            << ExpectedSets{
                       {DBTableTypeNode, newNode, true, {{"OBJ_Key", "N7"}, {"OBJ_PK", anyGuid}}}};
    QTest::newRow("compound key without a pending node key")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::NewObject, "OBJ_ToNode_REF.OBJ_AssetNumber", "ignored"}}
            << QVariantHash{{newNode, anyGuid}}
            << ExpectedSets{{DBTableTypeNode,
                             newNode,
                             true,
                             {{"OBJ_Key", QVariant()}, {"OBJ_PK", anyGuid}}}};
    QTest::newRow("existing node instead of the new one")
            << int(DBTableTypeSection) << "s1"
            << Steps{{Step::NewObject, newNode, "N9"}, {Step::Existing, newNode, "n1"}}
            << QVariantHash{{newNode, "n1"}} << ExpectedSets{};
    QTest::newRow("override writes the last value")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_Key", "A"}, {Step::Write, "INS_Key", "B"}}
            << QVariantHash{{"INS_Key", "B"}} << ExpectedSets{};
    QTest::newRow("reference outside the tables is a column of its own")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Catalog_REF", "cat-2"}}
            << QVariantHash{{"INS_Catalog_REF", "cat-2"}} << ExpectedSets{};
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
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Write:
            accessor.writeValue(step.name, step.value);
            break;
        case Step::NewObject:
            accessor.setReferenceToNewObject(step.name, step.value);
            break;
        case Step::Existing:
            QVERIFY(accessor.overrideExternalRef(step.value.toString(), step.name));
            break;
        }
    }

    const CDomainObjectChangeSet changeSet = accessor.getChangeSet();
    const CDomainObjectChangeSetPrivate *d =
            CDomainObjectChangeSetPrivate::fromChangeSet(changeSet);
    QString guid;
    const auto check = [&guid](const QVariant &actual, const QVariant &expected) {
        if (expected.userType() != QMetaType::QString || expected.toString() != anyGuid)
            return actual == expected && actual.userType() == expected.userType();
        const QString text = actual.toString();
        static const QRegularExpression form(QStringLiteral("^[0-9a-f-]{36}$"));
        if (!form.match(text).hasMatch() || (!guid.isEmpty() && text != guid))
            return false;
        guid = text;
        return true;
    };

    QHash<QString, QVariant> ownValues;
    for (auto it = d->data().constBegin(); it != d->data().constEnd(); ++it) {
        QCOMPARE(it.key(), DBTableType(table)); // nothing lands in another table
        ownValues = it.value();
    }
    QCOMPARE(keySet(ownValues), keySet(own));
    for (auto it = own.constBegin(); it != own.constEnd(); ++it)
        QVERIFY2(
                check(ownValues.value(it.key()), it.value()),
                qPrintable(it.key() + QLatin1String(" = ") + ownValues.value(it.key()).toString()));

    QCOMPARE(d->externalObjectValueSets().size(), sets.size());
    for (int i = 0; i < sets.size(); ++i) {
        const auto *actual = d->externalObjectValueSets().at(i);
        const ExpectedSet &expected = sets.at(i);
        QCOMPARE(actual->tableType, expected.table);
        QCOMPARE(actual->referenceField, expected.referenceField);
        QCOMPARE(actual->isNew, expected.isNew);
        QCOMPARE(keySet(actual->values), keySet(expected.values));
        for (auto it = expected.values.constBegin(); it != expected.values.constEnd(); ++it)
            QVERIFY2(check(actual->values.value(it.key()), it.value()), qPrintable(it.key()));
    }
}

void TestDataAccessors::changeSetHandedOutStaysAsItWas()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSecInsp, QStringLiteral("i1"));
    accessor.writeValue(QStringLiteral("INS_Key"), QStringLiteral("First"));
    accessor.writeValue(QStringLiteral("INS_Job_FK.JOB_Description"), QStringLiteral("One"));
    const CDomainObjectChangeSet handedOut = accessor.getChangeSet();

    accessor.writeValue(QStringLiteral("INS_Key"), QStringLiteral("Second"));
    accessor.writeValue(QStringLiteral("INS_Memo"), QStringLiteral("later"));
    accessor.writeValue(QStringLiteral("INS_Job_FK.JOB_Description"), QStringLiteral("Two"));
    accessor.setReferenceToNewObject(QStringLiteral("INS_Camera_REF"), QStringLiteral("C1"));

    QCOMPARE(handedOut.readValue(ObjectTypePipeInspection, QStringLiteral("INS_Key")).toString(),
             QStringLiteral("First"));
    QVERIFY(!handedOut.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_Memo")));
    QVERIFY(!handedOut.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_Camera_REF")));
    const auto *d = CDomainObjectChangeSetPrivate::fromChangeSet(handedOut);
    QCOMPARE(d->externalObjectValueSets().size(), 1);
    QCOMPARE(d->readExternalObjectValue(DBTableTypeJob, QStringLiteral("INS_Job_FK"),
                                        QStringLiteral("JOB_Description"))
                     .toString(),
             QStringLiteral("One"));
    // The accessor's own set has every edit.
    QCOMPARE(accessor.readValue(QStringLiteral("INS_Key"), false).toString(),
             QStringLiteral("Second"));
    QCOMPARE(accessor.getChangeSet().readValue(ObjectTypePipeInspection, "INS_Memo").toString(),
             QStringLiteral("later"));
}

void TestDataAccessors::reads_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("id");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QVariant>("expected");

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
    row("dotted edited", DBTableTypeSecInsp, "i1", {{Step::Write, "INS_Job_FK.JOB_Key", "Mine"}},
        "INS_Job_FK.JOB_Key", false, "Mine");
    row("dotted through a re-pointed reference", DBTableTypeSecInsp, "i1",
        {{Step::Write, "INS_Job_FK", "j2"}}, "INS_Job_FK.JOB_Key", false, "Job 2");
    row("dotted through a reference to no job", DBTableTypeSecInsp, "i1",
        {{Step::Write, "INS_Job_FK", "nothing"}}, "INS_Job_FK.JOB_Key", false, QVariant());
    row("downstream node's asset number", DBTableTypeSection, "s1", none,
        "OBJ_ToNode_REF.OBJ_AssetNumber", false, "A2");
    row("bare reference reads the key", DBTableTypeSection, "s1", none, "OBJ_ToNode_REF", false,
        "N2");
    row("bare reference raw reads the id", DBTableTypeSection, "s1", none, "OBJ_ToNode_REF", true,
        "n2");
    row("bare reference to a new node", DBTableTypeSection, "s1",
        {{Step::NewObject, "OBJ_ToNode_REF", "N9"}}, "OBJ_ToNode_REF", false, "N9");
    row("flag set", DBTableTypeSecInsp, "i1", none, "V_INS_Completed", false, true);
    row("flag clear", DBTableTypeSecInsp, "i1", none, "V_INS_Abandoned", false, false);
    row("flag of an edited column", DBTableTypeSecInsp, "i1", {{Step::Write, "INS_Control", 1}},
        "V_INS_Abandoned", false, true);
    row("flag of the referenced node", DBTableTypeSection, "s1", none,
        "OBJ_FromNode_REF.V_OBJ_HasVideo", false, true);
    row("flag without bit", DBTableTypeSecInsp, "i1", none, "V_OBS_LaserScan", false, QVariant());
    row("unknown virtual field", DBTableTypeNode, "n1", none, "V_OBJ_GroupFullName", false,
        QVariant());
    row("customer", DBTableTypeSecInsp, "i1", none, "V_INS_Customer", false, "Client Ltd");
    row("contractor", DBTableTypeSecInsp, "i1", none, "V_INS_Contractor", false, "Build Co");
    row("year of a stored date", DBTableTypeNode, "n1", none, "OBJ_ConstructionDate", false, 1990);
    row("year of a null date", DBTableTypeNode, "n2", none, "OBJ_ConstructionDate", false,
        QVariant());
    row("year written", DBTableTypeNode, "n2", {{Step::Write, "OBJ_ConstructionDate", 2001}},
        "OBJ_ConstructionDate", false, 2001);
    row("year column behind a reference is the full date", DBTableTypeSection, "s1", none,
        "OBJ_FromNode_REF.OBJ_ConstructionDate", false, "1990-06-30");
    row("shape coordinate", DBTableTypeNode, "n1", none, "V_OBJ_Shape_WKT_Y", false, 2.0);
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
    for (const Step &step : steps) {
        if (step.kind == Step::Write)
            accessor.writeValue(step.name, step.value);
        else
            accessor.setReferenceToNewObject(step.name, step.value);
    }
    const QVariant actual = accessor.readValue(name, raw);
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(actual.toString(), expected.toString());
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

    QTest::newRow("first write of the stored value, then again")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "INS_Key", "I1"}, {Step::Write, "INS_Key", "I1"}}
            << QStringList{"INS_Key"};
    QTest::newRow("flag fields never signal")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "V_INS_Completed", true}}
            << QStringList{};
    QTest::newRow("shape signals its virtual name")
            << int(DBTableTypeNode) << "n1" << Steps{{Step::Write, "V_OBJ_Shape_WKT_X", 7}}
            << QStringList{"V_OBJ_Shape_WKT_X"};
    QTest::newRow("start time signals its virtual name")
            << int(DBTableTypeSecInsp) << "i1"
            << Steps{{Step::Write, "V_INS_TimeOfStart", QTime(10, 15)}}
            << QStringList{"V_INS_TimeOfStart"};
    QTest::newRow("dotted name signals as passed")
            << int(DBTableTypeSecInsp) << "i1" << Steps{{Step::Write, "INS_Job_FK.JOB_Key", "J"}}
            << QStringList{"INS_Job_FK.JOB_Key"};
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
    QSignalSpy spy(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    for (const Step &step : steps) {
        if (step.kind == Step::Write)
            accessor.writeValue(step.name, step.value);
        else
            accessor.setReferenceToNewObject(step.name, step.value);
    }
    QStringList names;
    for (const QList<QVariant> &arguments : spy)
        names.append(arguments.at(0).toString());
    QCOMPARE(names, signalled);
}

void TestDataAccessors::startDateAndTimeStayInStep()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSecInsp, QStringLiteral("i1"));
    accessor.writeValue(QStringLiteral("V_INS_TimeOfStart"), QTime(10, 15));
    const QDateTime expected(QDate(2021, 3, 4), QTime(10, 15), Qt::LocalTime);
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_StartDate").toDateTime(), expected);
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_StartTime").toDateTime(), expected);
    QVERIFY(!set.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_EndDate")));
    QVERIFY(!set.containsValue(ObjectTypePipeInspection, QStringLiteral("INS_EndTime")));

    // Date then time, or time then date: both columns end with the new date and the new time.
    for (const bool dateFirst : {true, false}) {
        accessor.clearChanges();
        const QDate date(2023, 1, 2);
        const QTime time(23, 59, 58);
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
    QStringList order;
    connect(&accessor, &CBaseDomainObjectDataAccessor::objectTypeChanged,
            [&order] { order.append(QStringLiteral("type")); });
    connect(&accessor, &CDomainObjectDataAccessor::domainObjectChanged,
            [&order] { order.append(QStringLiteral("object")); });

    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    QCOMPARE(order, (QStringList{"type", "object"}));
    QCOMPARE(accessor.projectObject(), m_project);
    accessor.writeValue(QStringLiteral("OBJ_Key"), QStringLiteral("edited"));

    order.clear();
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    QCOMPARE(order, QStringList{"object"});
    QCOMPARE(accessor.readValue(QStringLiteral("OBJ_Key"), false).toString(), QStringLiteral("S1"));

    order.clear();
    bind(accessor, DBTableTypeNode, QStringLiteral("n1"));
    QCOMPARE(order, (QStringList{"type", "object"}));
    QCOMPARE(accessor.objectType(), ObjectTypeNode);

    order.clear();
    accessor.setDomainObject(CDomainObjectPointer());
    QCOMPARE(order, (QStringList{"type", "object"}));
    QCOMPARE(accessor.objectType(), ObjectTypeInvalid);
    QVERIFY(!accessor.projectObject());
}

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
    QVERIFY(QMetaObject::invokeMethod(
            &accessor, "overrideValues",
            Q_ARG(QVariantMap, (QVariantMap{{"V_INS_Abandoned", true}, {"INS_Key", "K"}}))));
    CDomainObjectChangeSet set;
    QVERIFY(QMetaObject::invokeMethod(&accessor, "getChangeSet",
                                      Q_RETURN_ARG(Tavrin::Database::CDomainObjectChangeSet, set)));
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_Control"), QVariant(7));
    QCOMPARE(set.readValue(ObjectTypePipeInspection, "INS_Key"), QVariant("K"));
}

void TestDataAccessors::unboundAccessorReadsAndWritesNothing()
{
    CDomainObjectDataAccessor accessor;
    accessor.setProjectObject(m_project);
    QSignalSpy changed(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    for (const char *name : {"INS_Key", "V_INS_Customer", "INS_Job_FK.JOB_Key", "OBJ_ToNode_REF"})
        QVERIFY2(!accessor.readValue(QLatin1String(name), false).isValid(), name);
    accessor.writeValue(QStringLiteral("INS_Key"), QStringLiteral("K"));
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("N"));
    QVERIFY(!accessor.readReferenceId(QStringLiteral("INS_Key")).isValid());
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
    accessor.setReferenceToNewObject(column, QStringLiteral("Bert"));
    const QVariant pending = accessor.readValue(column, true);
    QVERIFY(!pending.toString().isEmpty());

    QSignalSpy changed(&accessor, &CBaseDomainObjectDataAccessor::columnValueChanged);
    accessor.setReferenceToNewObject(column, QVariant());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toString(), column);
    QCOMPARE(accessor.readValue(column, true), pending);
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    QVERIFY(CDomainObjectChangeSetPrivate::fromChangeSet(set)->externalObjectValueSets().isEmpty());
}

void TestDataAccessors::existingObjectInsteadOfNewOne()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    const QString column = QStringLiteral("OBJ_ToNode_REF");
    QVERIFY(!accessor.overrideExternalRef(QStringLiteral("n1"), column)); // nothing pending
    QVERIFY(!accessor.overrideExternalRef(QStringLiteral("n1"), QStringLiteral("OBJ_Nothing_REF")));
    accessor.setReferenceToNewObject(column, QStringLiteral("N9"));
    QVERIFY(accessor.overrideExternalRef(QStringLiteral("n1"), column));
    QVERIFY(!accessor.overrideExternalRef(QStringLiteral("n1"), column));
    QCOMPARE(accessor.readValue(column, false).toString(), QStringLiteral("N1"));
    QCOMPARE(accessor.readValue(QStringLiteral("OBJ_ToNode_REF.OBJ_AssetNumber"), false).toString(),
             QStringLiteral("A1"));
}

void TestDataAccessors::emptyReferences()
{
    CDomainObjectDataAccessor accessor;
    bind(accessor, DBTableTypeSection, QStringLiteral("s1"));
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_ToNode_REF"), QString());
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("N8"));
    QCOMPARE(accessor.getEmptyRef(),
             (QList<QPair<QString, QString>>{{"OBJ_ToNode_REF", "OBJ_PK"}}));

    // An edit of an existing node that has a key names nothing.
    accessor.clearChanges();
    accessor.writeValue(QStringLiteral("OBJ_FromNode_REF.OBJ_Street"), QStringLiteral("Main"));
    QVERIFY(accessor.getEmptyRef().isEmpty());

    CDomainObjectDataAccessor lateral;
    bind(lateral, DBTableTypeSection, QStringLiteral("l1"));
    lateral.setReferenceToNewObject(QStringLiteral("OBJ_ToNode_REF"), QVariant());
    const auto empty = lateral.getEmptyRef();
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
    QVERIFY(!accessor.readValue(name, false).isValid());
    accessor.writeValue(name, QStringLiteral("X"));
    accessor.readValue(QStringLiteral("OBJ_Unknown_REF"), false); // bare: not logged
    const QStringList lines = log.texts("[Log][error  ]", QStringLiteral("DatabaseLibrary"));
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QCOMPARE(line, QStringLiteral("Cannot find ExternalRefName: INS_Job_FK.JOB_Key"));
    const CDomainObjectChangeSet set = accessor.getChangeSet();
    QVERIFY(CDomainObjectChangeSetPrivate::fromChangeSet(set)->data().isEmpty());
}

QTEST_GUILESS_MAIN(TestDataAccessors)
#include "tst_dataaccessors.moc"
