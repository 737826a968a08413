/*
 * Checks what a CQmlDomainObject handle answers for the object types of a loaded project, and that
 * an invalid handle answers with empty results. Two tables map query names to small functions; the
 * data-driven tests pick one by name, while invalidHandle runs through both tables completely. The
 * private function handle() turns a type and an id into a handle on the fixture's project, and
 * serves both as the source of a query and as the expected result. Most tests share that one
 * project, which initTestCase fills with SQL before loading, so a value changed in one test stays
 * changed for the next.
 */
#include "libprojectdb/objectcommandfixture.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libqmlbridge/cdatabasemanager.h"
#include "libqmlbridge/cqmldomainobject.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace {

using HandleQuery = std::function<CQmlDomainObject(const CQmlDomainObject &)>;
using TextQuery = std::function<QString(const CQmlDomainObject &)>;

// The table is built on the first call and shared from then on. Its keys are the texts in the
// query column of handleQueries_data and must match them exactly: for an unknown name
// QHash::value() returns an empty std::function, and calling that throws. A query added here is
// also run on an invalid handle without further work.
const QHash<QString, HandleQuery> &handleQueryTable()
{
    static const QHash<QString, HandleQuery> queries = {
            {"parentObject",
             [](const CQmlDomainObject &h) {
                 return h.parentObject();
             }},
            {"queryProject",
             [](const CQmlDomainObject &h) {
                 return h.queryProject();
             }},
            {"queryStructure",
             [](const CQmlDomainObject &h) {
                 return h.queryStructure();
             }},
            {"queryInspection",
             [](const CQmlDomainObject &h) {
                 return h.queryInspection();
             }},
            {"queryObservation",
             [](const CQmlDomainObject &h) {
                 return h.queryObservation();
             }},
            {"queryJobObject",
             [](const CQmlDomainObject &h) {
                 return h.queryJobObject();
             }},
            {"queryMetaDatabaseObject",
             [](const CQmlDomainObject &h) {
                 return h.queryMetaDatabaseObject();
             }},
            {"photo slot 1",
             [](const CQmlDomainObject &h) {
                 // Queries with arguments are stored with the arguments fixed, so that all entries
                 // share one signature. A different slot therefore needs an entry of its own.
                 return h.getObservationPhotoBySlot(1);
             }},
            {"photo slot 2",
             [](const CQmlDomainObject &h) {
                 return h.getObservationPhotoBySlot(2);
             }},
            {"photo slot 3",
             [](const CQmlDomainObject &h) {
                 return h.getObservationPhotoBySlot(3);
             }},
            {"getDummyObservation",
             [](const CQmlDomainObject &h) {
                 return h.getDummyObservation();
             }},
            {"getStartNode",
             [](const CQmlDomainObject &h) {
                 return h.getStartNode();
             }},
            {"upstreamNode",
             [](const CQmlDomainObject &h) {
                 return h.upstreamNode();
             }},
            {"downstreamNode",
             [](const CQmlDomainObject &h) {
                 return h.downstreamNode();
             }},
            {"section s2 by id",
             [](const CQmlDomainObject &h) {
                 // The child's type and id are fixed here as well, so the row that uses this entry
                 // has to start from an object that has the section s2 below it, which is the
                 // project.
                 return h.getChildObjectById(ObjectTypeSection, QStringLiteral("s2"));
             }},
            {"by id of an invalid type",
             [](const CQmlDomainObject &h) {
                 return h.getChildObjectById(99, QStringLiteral("s2"));
             }},
    };
    return queries;
}

// The counterpart for queries whose result is not a handle. Texts are passed through and other
// results are turned into text, so that one string column can hold the expected value of each row.
const QHash<QString, TextQuery> &textQueryTable()
{
    static const QHash<QString, TextQuery> queries = {
            {"id",
             [](const CQmlDomainObject &h) {
                 return h.id();
             }},
            {"queryName",
             [](const CQmlDomainObject &h) {
                 return h.queryName();
             }},
            {"queryAddressDetails",
             [](const CQmlDomainObject &h) {
                 // The list is joined with a bar so that the number and order of its parts show in
                 // the text, as in "Main Road|Lakeside|DE". An empty list becomes an empty text.
                 return h.queryAddressDetails().join('|');
             }},
            {"queryAddressDetailsOfStartingNode",
             [](const CQmlDomainObject &h) {
                 return h.queryAddressDetailsOfStartingNode().join('|');
             }},
            {"defaultSectionTemplateId",
             [](const CQmlDomainObject &h) {
                 return h.defaultSectionTemplateId();
             }},
            {"defaultLateralTemplateId",
             [](const CQmlDomainObject &h) {
                 return h.defaultLateralTemplateId();
             }},
            {"defaultNodeTemplateId",
             [](const CQmlDomainObject &h) {
                 return h.defaultNodeTemplateId();
             }},
            {"isDummy",
             [](const CQmlDomainObject &h) {
                 // A bool is converted to a number, so true reads "1" and false reads "0". An
                 // invalid handle gives "0" here and not an empty text, which invalidHandle allows
                 // for.
                 return QString::number(h.isDummy());
             }},
            {"hasStartNode",
             [](const CQmlDomainObject &h) {
                 return QString::number(h.hasStartNode());
             }},
            {"hasEndNode",
             [](const CQmlDomainObject &h) {
                 return QString::number(h.hasEndNode());
             }},
            {"hasWktPosition",
             [](const CQmlDomainObject &h) {
                 return QString::number(h.hasWktPosition());
             }},
            {"objectType",
             [](const CQmlDomainObject &h) {
                 return QString::number(h.objectType());
             }},
    };
    return queries;
}

} // namespace

// The handle's queries per object type on a real project; queries without meaning for a type,
// and every query of an invalid handle, give the empty result.
class TestDomainObjectHandle : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order they are declared, with initTestCase before and
    // cleanupTestCase after them. The order matters for tests that look at the street of s2, as
    // writeValueStaysInMemory changes it in the shared project.
    void initTestCase();
    void cleanupTestCase();
    void handleQueries_data();
    void handleQueries();
    void textQueries_data();
    void textQueries();
    void invalidHandle();
    void childrenByIndex();
    void projectPathAndMetaDatabase();
    void writeValueStaysInMemory();
    void copiesShareTheObject();
    void projectWithoutJobs();
    void typeConversion();
    void invokableOrder();

private:
    // Makes a handle for a type and an id. The project, its first job and the meta database are
    // taken directly from the project object and the id is ignored, which is why rows for these
    // types leave it empty. Other types are looked up in the fixture by id.
    CQmlDomainObject handle(int type, const QString &id) const
    {
        if (type == ObjectTypeProject)
            return CQmlDomainObject(m_fixture.projectObject);
        if (type == ObjectTypeJob)
            return CQmlDomainObject(m_fixture.projectObject->job(0));
        if (type == ObjectTypeMetaDatabase)
            return CQmlDomainObject(m_fixture.projectObject->metaDatabaseObject());
        return CQmlDomainObject(m_fixture.object(ObjectType(type), id));
    }

    // The directory is declared before the fixture and so is destroyed after it; the project's
    // files still exist while the fixture goes away.
    QTemporaryDir m_dir;
    TestSupport::ObjectCommandFixture m_fixture;
};

// The order is fixed: initialise the library, create the project with the SQL below, add the
// participant to the meta database, then load. The rows have to be in the files before loading, as
// the tests work on the loaded objects.
void TestDomainObjectHandle::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    // The SQL gives the fixture's rows the differences the tests need. Section s1 runs from n1 to
    // n2 and has an address and a shape, whereas lateral l1 has just a to node. The inspections i1
    // and i2 get opposite directions, 1 and 2, so that their start nodes differ, and job j1 gets
    // three different template ids.
    QVERIFY(m_fixture.create(
            m_dir.path(), QStringLiteral("Handles"),
            QStringLiteral(
                    "UPDATE SECTION SET OBJ_FromNode_REF = 'n1', OBJ_ToNode_REF = 'n2', "
                    "OBJ_Street = 'Main Road', OBJ_City = 'Lakeside', OBJ_Country = 'DE', "
                    "OBJ_Shape_WKT = 'LINESTRING (10 20, 30 40)' WHERE OBJ_PK = 's1';"
                    "UPDATE SECTION SET OBJ_ToNode_REF = 'n2' WHERE OBJ_PK = 'l1';"
                    "UPDATE NODE SET OBJ_Street = 'Hill St', OBJ_City = 'Uptown', "
                    "OBJ_Country = 'AT' WHERE OBJ_PK = 'n1';"
                    "UPDATE SECINSP SET INS_InspectionDir = 1 WHERE INS_PK = 'i1';"
                    "UPDATE SECINSP SET INS_InspectionDir = 2 WHERE INS_PK = 'i2';"
                    "UPDATE JOB SET JOB_DefSectionTpl_REF = 'tpl-s', JOB_DefLateralTpl_REF = "
                    "'tpl-l', JOB_DefNodeTpl_REF = 'tpl-n' WHERE JOB_PK = 'j1';"
                    "INSERT INTO JOBPX (JPX_PK, JPX_Job_FK, JPX_Type, JPX_Participant_REF) "
                    "VALUES ('x1','j1','CON','pa');")));
    bool ok = false;
    // Participants are kept in the meta database, a separate file, so the row that JOBPX refers to
    // as pa is added there. The flag tells whether the sqlite3 call worked; without the check, a
    // failure would surface later as a missing participant.
    runSqlite3(m_fixture.project.meta,
               "INSERT INTO PARTICIPANT (P_PK, P_Type, P_Name1) VALUES "
               "('pa','CON','Acme Pipes');",
               &ok);
    QVERIFY(ok);
    QVERIFY(m_fixture.load());
}

void TestDomainObjectHandle::cleanupTestCase()
{
    // The project has to be unloaded while the library is still running, so finalize() comes last.
    m_fixture.unload();
    CDatabaseLibrary::finalize();
}

void TestDomainObjectHandle::handleQueries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<QString>("expectedId");
    // The columns are declared as int, and Qt Test compares the type of each streamed value with
    // that of its column. An enumerator has its own type, so it is copied into an int or cast with
    // int(...) before it goes into a row.
    const int none = ObjectTypeInvalid;
    const int project = ObjectTypeProject;
    const int section = ObjectTypeSection;
    const int inspection = ObjectTypePipeInspection;
    const int observation = ObjectTypePipeObservation;
    const int node = ObjectTypeNode;
    const int photo = ObjectTypePipeObservationPhoto;
    // A project asked for its project returns itself. Rows that expect the project, the job or the
    // meta database have an empty expected id, because handle() does not use one for them.
    QTest::newRow("project of a project") << project << ""
                                          << "queryProject" << project << "";
    QTest::newRow("project of a node photo") << int(ObjectTypeNodeObservationPhoto) << "np1"
                                             << "queryProject" << project << "";
    QTest::newRow("section's parent") << section << "s1"
                                      << "parentObject" << project << "";
    // The queries for structure, inspection and observation begin with the object itself: a
    // section is its own structure, and an observation climbs through its inspection to s1. If
    // nothing suitable lies above, as for a project, the result is invalid.
    QTest::newRow("structure of a section is itself") << section << "s1"
                                                      << "queryStructure" << section << "s1";
    QTest::newRow("structure of an observation") << observation << "o1"
                                                 << "queryStructure" << section << "s1";
    QTest::newRow("no structure above a project") << project << ""
                                                  << "queryStructure" << none << "";
    QTest::newRow("inspection of an inspection") << inspection << "i2"
                                                 << "queryInspection" << inspection << "i2";
    QTest::newRow("inspection of an observation photo") << photo << "p1"
                                                        << "queryInspection" << inspection << "i1";
    QTest::newRow("no inspection of a project") << project << ""
                                                << "queryInspection" << none << "";
    QTest::newRow("observation of its photo") << photo << "p1"
                                              << "queryObservation" << observation << "o1";
    // The job is not an ancestor of the photo in this check; the expected object is the project's
    // first job, whatever object the query starts from.
    QTest::newRow("first job of a photo") << photo << "p1"
                                          << "queryJobObject" << int(ObjectTypeJob) << "";
    QTest::newRow("meta database of a section")
            << section << "s2"
            << "queryMetaDatabaseObject" << int(ObjectTypeMetaDatabase) << "";
    // Observation o1 has a photo in slot 1. Slots 2 and 3 give an invalid handle, and so does an
    // object that is not an observation.
    QTest::newRow("photo slot 1") << observation << "o1"
                                  << "photo slot 1" << photo << "p1";
    QTest::newRow("empty slot 2") << observation << "o1"
                                  << "photo slot 2" << none << "";
    QTest::newRow("slot 3") << observation << "o1"
                            << "photo slot 3" << none << "";
    // The same query works on node observations, where the photo is an object of another type. The
    // expected type is thus part of what the row checks.
    QTest::newRow("node observation's slot 1")
            << int(ObjectTypeNodeObservation) << "no1"
            << "photo slot 1" << int(ObjectTypeNodeObservationPhoto) << "np1";
    QTest::newRow("photo slot of an inspection") << inspection << "i1"
                                                 << "photo slot 1" << none << "";
    // Inspection i3 holds the dummy observation d3. A section has no observations of its own, so
    // it has no dummy to return.
    QTest::newRow("dummy of an inspection") << inspection << "i3"
                                            << "getDummyObservation" << observation << "d3";
    QTest::newRow("dummy of a section") << section << "s2"
                                        << "getDummyObservation" << none << "";
    // The start node depends on the inspection's direction. For i1 the direction is 1 and the
    // start is the section's from node, n1; for i2 it is 2 and the start is the to node, n2.
    QTest::newRow("downstream inspection starts at the from node")
            << inspection << "i1"
            << "getStartNode" << node << "n1";
    QTest::newRow("upstream inspection starts at the to node") << inspection << "i2"
                                                               << "getStartNode" << node << "n2";
    QTest::newRow("inspection of a pipe without nodes") << inspection << "i3"
                                                        << "getStartNode" << none << "";
    // A section has nodes at its ends but no direction of inspection, so it has no start node. It
    // answers upstreamNode and downstreamNode instead, with its from node and its to node.
    QTest::newRow("start node of a section") << section << "s1"
                                             << "getStartNode" << none << "";
    QTest::newRow("upstream node") << section << "s1"
                                   << "upstreamNode" << node << "n1";
    QTest::newRow("downstream node") << section << "s1"
                                     << "downstreamNode" << node << "n2";
    // Lateral l1 has a to node and no from node. One end is therefore invalid while the other is
    // found, which shows that the two are looked up independently.
    QTest::newRow("lateral without from node") << int(ObjectTypeLateral) << "l1"
                                               << "upstreamNode" << none << "";
    QTest::newRow("lateral's to node") << int(ObjectTypeLateral) << "l1"
                                       << "downstreamNode" << node << "n2";
    QTest::newRow("upstream node of a node") << node << "n1"
                                             << "upstreamNode" << none << "";
    QTest::newRow("child by id") << project << ""
                                 << "section s2 by id" << section << "s2";
    // A type number outside the data model must give an invalid handle even though an object with
    // the id s2 exists under another type.
    QTest::newRow("child by id of a type out of range") << project << ""
                                                        << "by id of an invalid type" << none << "";
}

void TestDomainObjectHandle::handleQueries()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, query);
    QFETCH(int, expectedType);
    QFETCH(QString, expectedId);
    const CQmlDomainObject source = handle(type, id);
    // Checked first because an invalid source gives an invalid result: a wrong id in a row that
    // expects nothing would otherwise pass unnoticed.
    QVERIFY(source.isValid());
    const CQmlDomainObject result = handleQueryTable().value(query)(source);
    // The type ObjectTypeInvalid in a row means that no object is expected. The function returns
    // here, as there is no expected object to look up through handle().
    if (expectedType == ObjectTypeInvalid) {
        QVERIFY(!result.isValid());
        QCOMPARE(result.objectType(), 0);
        return;
    }
    QVERIFY(result.isValid());
    QCOMPARE(result.objectType(), expectedType);
    // Compares the shared pointers, so the query has to lead to the same object that a lookup by
    // id finds. An equal copy would fail.
    QCOMPARE(result.object(), handle(expectedType, expectedId).object());
}

void TestDomainObjectHandle::textQueries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    const int section = ObjectTypeSection;
    const int inspection = ObjectTypePipeInspection;
    QTest::newRow("id of a section") << section << "s1"
                                     << "id"
                                     << "s1";
    QTest::newRow("id of a participant") << int(ObjectTypeParticipant) << "pa"
                                         << "id"
                                         << "pa";
    // The photo was found by the id np1, and yet its id query is empty. The job behaves likewise.
    // Sections and participants do return theirs, so the query is not a general way to get an
    // object's key.
    QTest::newRow("id of a node photo") << int(ObjectTypeNodeObservationPhoto) << "np1"
                                        << "id"
                                        << "";
    QTest::newRow("id of a job") << int(ObjectTypeJob) << ""
                                 << "id"
                                 << "";
    QTest::newRow("name of a job") << int(ObjectTypeJob) << ""
                                   << "queryName"
                                   << "";
    // Which column serves as the name depends on the type: the key for projects, sections and
    // nodes, P_Name1 for participants. Jobs and observations have no name here and give an empty
    // text.
    QTest::newRow("name of a project") << int(ObjectTypeProject) << ""
                                       << "queryName"
                                       << "Handles";
    QTest::newRow("name of a section") << section << "s1"
                                       << "queryName"
                                       << "A1";
    QTest::newRow("name of a node") << int(ObjectTypeNode) << "n2"
                                    << "queryName"
                                    << "N2";
    QTest::newRow("name of a participant") << int(ObjectTypeParticipant) << "pa"
                                           << "queryName"
                                           << "Acme Pipes";
    QTest::newRow("name of an observation") << int(ObjectTypePipeObservation) << "o1"
                                            << "queryName"
                                            << "";
    // An inspection has no address of its own and reports that of its section s1, as street, city
    // and country.
    QTest::newRow("address of an inspection's section") << inspection << "i1"
                                                        << "queryAddressDetails"
                                                        << "Main Road|Lakeside|DE";
    QTest::newRow("no address above a project") << int(ObjectTypeProject) << ""
                                                << "queryAddressDetails"
                                                << "";
    // Combines the start node with the address query: i1 starts at n1, so the result is the
    // address of n1, not that of the section. A section has no start node and gives an empty text.
    QTest::newRow("address of the start node") << inspection << "i1"
                                               << "queryAddressDetailsOfStartingNode"
                                               << "Hill St|Uptown|AT";
    QTest::newRow("start node address of a section") << section << "s1"
                                                     << "queryAddressDetailsOfStartingNode"
                                                     << "";
    // The template defaults are stored on the job j1, but can be asked of an object anywhere in
    // the project, here a photo, a section and a node. The three ids differ, so a mix-up of the
    // columns would show.
    QTest::newRow("default section template from a photo")
            << int(ObjectTypePipeObservationPhoto) << "p1"
            << "defaultSectionTemplateId"
            << "tpl-s";
    QTest::newRow("default lateral template") << section << "s2"
                                              << "defaultLateralTemplateId"
                                              << "tpl-l";
    QTest::newRow("default node template") << int(ObjectTypeNode) << "n1"
                                           << "defaultNodeTemplateId"
                                           << "tpl-n";
    // Inspection i3 has the dummy d3 and the ordinary observation o3 side by side, so the flag
    // must come from the observation itself. Types that cannot be a dummy answer "0".
    QTest::newRow("dummy observation") << int(ObjectTypePipeObservation) << "d3"
                                       << "isDummy"
                                       << "1";
    QTest::newRow("plain observation") << int(ObjectTypePipeObservation) << "o3"
                                       << "isDummy"
                                       << "0";
    QTest::newRow("project is no dummy") << int(ObjectTypeProject) << ""
                                         << "isDummy"
                                         << "0";
    QTest::newRow("inspection with start node") << inspection << "i1"
                                                << "hasStartNode"
                                                << "1";
    QTest::newRow("inspection without nodes") << inspection << "i3"
                                              << "hasStartNode"
                                              << "0";
    QTest::newRow("section has no start node") << section << "s1"
                                               << "hasStartNode"
                                               << "0";
    QTest::newRow("inspection with end node") << inspection << "i1"
                                              << "hasEndNode"
                                              << "1";
    // Section s1 was given a line as its shape by the setup SQL, while s2 has none.
    QTest::newRow("section with a shape") << section << "s1"
                                          << "hasWktPosition"
                                          << "1";
    QTest::newRow("section without shape") << section << "s2"
                                           << "hasWktPosition"
                                           << "0";
    // These two rows pin the numbers behind the types, which QML sees as plain integers.
    // Renumbering the enumeration would break them.
    QTest::newRow("type of a lateral") << int(ObjectTypeLateral) << "l1"
                                       << "objectType"
                                       << "4";
    QTest::newRow("type of a node observation") << int(ObjectTypeNodeObservation) << "no1"
                                                << "objectType"
                                                << "23";
}

void TestDomainObjectHandle::textQueries()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    const CQmlDomainObject source = handle(type, id);
    QVERIFY(source.isValid());
    // An unknown query name would call an empty function, as in the other table, so the text in
    // the row must match a key exactly.
    QCOMPARE(textQueryTable().value(query)(source), expected);
}

void TestDomainObjectHandle::invalidHandle()
{
    CQmlDomainObject invalid;
    QVERIFY(!invalid.isValid());
    QCOMPARE(invalid.objectType(), 0);
    QCOMPARE(invalid.invalidObjectType(), 0);
    QVERIFY(!invalid.readValue("OBJ_Key").isValid());
    // Writing through an invalid handle must neither crash nor turn it into a valid one.
    invalid.writeValue("OBJ_Key", "X");
    QVERIFY(!invalid.isValid());
    // Goes through the whole table, so a text query added later is covered too. Texts and joined
    // lists come out empty, while flags and the object type come out as "0"; both count as an
    // empty result.
    for (auto it = textQueryTable().cbegin(); it != textQueryTable().cend(); ++it) {
        const QString result = it.value()(invalid);
        QVERIFY2(result.isEmpty() || result == "0", qPrintable(it.key()));
    }
    for (auto it = handleQueryTable().cbegin(); it != handleQueryTable().cend(); ++it)
        QVERIFY2(!it.value()(invalid).isValid(), qPrintable(it.key()));
    QVERIFY(invalid.queryProjectPath().isEmpty());
    // The range goes one step beyond the valid types at the upper end and includes -1 and 0 at the
    // lower end, so type checks at both limits are run along with each real type.
    for (int type = -1; type <= 28; ++type) {
        QCOMPARE(invalid.getChildObjectCount(type), 0);
        QVERIFY(!invalid.getChildObject(type, 0).isValid());
    }
    // The gadget's properties, as QML reads them.
    const QMetaObject &meta = CQmlDomainObject::staticMetaObject;
    const CQmlDomainObject section = handle(ObjectTypeSection, "s1");
    // A misspelt property name gives index -1 and an unreadable property, which would also read as
    // false. The check on a valid section, which expects true, is what shows that the property was
    // found.
    const QMetaProperty valid = meta.property(meta.indexOfProperty("valid"));
    const QMetaProperty type = meta.property(meta.indexOfProperty("objectType"));
    QCOMPARE(valid.readOnGadget(&invalid).toBool(), false);
    QCOMPARE(valid.readOnGadget(&section).toBool(), true);
    QCOMPARE(type.readOnGadget(&section).toInt(), int(ObjectTypeSection));
}

// Indexes run from 0 to count - 1. With two nodes, -1 and 2 give invalid handles, and index 1
// gives n2.
void TestDomainObjectHandle::childrenByIndex()
{
    const CQmlDomainObject project = handle(ObjectTypeProject, QString());
    const int count = project.getChildObjectCount(ObjectTypeNode);
    QCOMPARE(count, 2);
    QVERIFY(!project.getChildObject(ObjectTypeNode, -1).isValid());
    QVERIFY(!project.getChildObject(ObjectTypeNode, count).isValid());
    QCOMPARE(project.getChildObject(ObjectTypeNode, count - 1).id(), QStringLiteral("n2"));
    const CQmlDomainObject inspection = handle(ObjectTypePipeInspection, "i1");
    QCOMPARE(inspection.getChildObjectCount(ObjectTypePipeObservation), 2);
    QCOMPARE(inspection.getChildObject(ObjectTypePipeObservation, 1).id(), QStringLiteral("o2"));
    // A type with no list under the object, and types outside the data model.
    QCOMPARE(inspection.getChildObjectCount(ObjectTypeNode), 0);
    QCOMPARE(project.getChildObjectCount(0), 0);
    QCOMPARE(project.getChildObjectCount(28), 0);
}

void TestDomainObjectHandle::projectPathAndMetaDatabase()
{
    const CQmlDomainObject project = handle(ObjectTypeProject, QString());
    const CQmlDomainObject photo = handle(ObjectTypeNodeObservationPhoto, "np1");
    // The path is asked of a photo, far below the project, and must equal the project's own. It is
    // then compared with the fixture's folder in canonical form, because the two may be spelled
    // differently, for instance with a trailing slash or through a symbolic link.
    QCOMPARE(photo.queryProjectPath(), m_fixture.projectObject->projectPath());
    QCOMPARE(QDir(photo.queryProjectPath()).canonicalPath(),
             QDir(m_fixture.project.folder).canonicalPath());
    const CQmlDomainObject meta = project.queryMetaDatabaseObject();
    QVERIFY(meta.isValid());
    // The project and a section lead to one and the same meta database object, so data read
    // through either handle is shared.
    QCOMPARE(handle(ObjectTypeSection, "s1").queryMetaDatabaseObject().object(), meta.object());
}

void TestDomainObjectHandle::writeValueStaysInMemory()
{
    CQmlDomainObject section = handle(ObjectTypeSection, "s2");
    section.writeValue("OBJ_Street", "Changed Road");
    QCOMPARE(section.readValue("OBJ_Street").toString(), QStringLiteral("Changed Road"));
    // A second handle, looked up afresh, sees the new street, since both refer to one object in
    // memory. The database file still has no value: writeValue does not save.
    QCOMPARE(handle(ObjectTypeSection, "s2").readValue("OBJ_Street").toString(),
             QStringLiteral("Changed Road"));
    // IFNULL turns a missing value into a visible text, so that it can be told apart from an empty
    // street in the output of sqlite3.
    QCOMPARE(m_fixture.sql("SELECT IFNULL(OBJ_Street, '<null>') FROM SECTION WHERE OBJ_PK = 's2';"),
             QStringLiteral("<null>"));
}

// No job to ask: the job query is invalid and the default templates are empty texts.
void TestDomainObjectHandle::projectWithoutJobs()
{
    // Uses a project of its own in the same directory, because the shared fixture has a job. It
    // contains a single section and is unloaded at the end of this test.
    TestSupport::FixtureProject fixture;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("NoJobs"),
            QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key) "
                           "VALUES ('s1','prj-NoJobs','SEC','A1');"),
            QString(), fixture));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(fixture.folder);
    QVERIFY(project);
    const CQmlDomainObject section(project->lookupObject(DBTableTypeSection, QStringLiteral("s1")));
    QVERIFY(section.isValid());
    // Asks the project itself and an object below it, as both have to cope with the missing job.
    // Comparing with QString() accepts a null text as well as an empty one.
    for (const CQmlDomainObject &object : {CQmlDomainObject(project), section}) {
        QVERIFY(!object.queryJobObject().isValid());
        QCOMPARE(object.defaultSectionTemplateId(), QString());
        QCOMPARE(object.defaultLateralTemplateId(), QString());
        QCOMPARE(object.defaultNodeTemplateId(), QString());
    }
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

void TestDomainObjectHandle::copiesShareTheObject()
{
    // The weak pointer observes the section without owning it, so it cannot be what keeps the
    // object alive once the block below has ended.
    QWeakPointer<CDomainObject> watch;
    CQmlDomainObject kept;
    {
        const CDomainObjectPointer section = m_fixture.object(ObjectTypeSection, "s1");
        const CQmlDomainObject first(section);
        watch = section;
        // Covers both ways of copying, the copy constructor here and the assignment to kept. The
        // pointer, its handle and the first copy go out of scope with the block, after which kept
        // must still refer to the same object.
        CQmlDomainObject copy(first);
        QCOMPARE(copy.object(), section);
        QCOMPARE(copy.id(), first.id());
        kept = copy;
        // On a valid handle this returns the type of the object, here a section; on an empty one
        // it returns 0.
        QCOMPARE(kept.invalidObjectType(), int(ObjectTypeSection));
    }
    QVERIFY(kept.isValid());
    QCOMPARE(kept.object(), watch.toStrongRef());
    QCOMPARE(kept.id(), QStringLiteral("s1"));
    // Assigning an empty handle clears the variable: it becomes invalid again and keeps no trace
    // of the former type.
    kept = CQmlDomainObject();
    QVERIFY(!kept.isValid());
    QCOMPARE(kept.invalidObjectType(), 0);
}

void TestDomainObjectHandle::typeConversion()
{
    using Tavrin::QmlWrapper::CDatabaseManager;
    // There are two enumerations, one in the database library and one for QML, and
    // convertObjectType is overloaded for both directions. The numbers 1 to 27 must survive either
    // way, so a type added to just one of them, or in a different place, is noticed.
    for (int value = 1; value <= 27; ++value) {
        QCOMPARE(int(CDatabaseManager::convertObjectType(ObjectType(value))), value);
        QCOMPARE(int(CDatabaseManager::convertObjectType(CDatabaseManager::ObjectType(value))),
                 value);
    }
    // Values outside the model become 0, the invalid type, instead of being passed on as unknown
    // numbers. This holds in both directions.
    QCOMPARE(int(CDatabaseManager::convertObjectType(ObjectType(28))), 0);
    QCOMPARE(int(CDatabaseManager::convertObjectType(ObjectTypeInvalid)), 0);
    QCOMPARE(int(CDatabaseManager::convertObjectType(CDatabaseManager::ObjectType(28))), 0);
}

// QML and the other libraries meet the queries in this order; queries of our own follow them.
void TestDomainObjectHandle::invokableOrder()
{
    // The list is a fixed prefix. A new invokable method belongs after these in the class; one
    // declared between them shifts the indexes of the methods that follow and fails the
    // comparison.
    const QStringList common{"id",
                             "queryTemplateId",
                             "queryCatalogId",
                             "queryName",
                             "queryProjectPath",
                             "queryAddressDetails",
                             "queryAddressDetailsOfStartingNode",
                             "parentObject",
                             "queryProject",
                             "queryStructure",
                             "queryInspection",
                             "queryJobObject",
                             "queryObservation",
                             "queryMetaDatabaseObject",
                             "getObservationPhotoBySlot",
                             "writeValue",
                             "readValue",
                             "getChildObject",
                             "getChildObjectById",
                             "getChildObjectCount",
                             "defaultSectionTemplateId",
                             "defaultLateralTemplateId",
                             "defaultNodeTemplateId",
                             "isDummy",
                             "getDummyObservation",
                             "hasStartNode",
                             "getStartNode",
                             "hasEndNode",
                             "upstreamNode",
                             "downstreamNode",
                             "hasWktPosition"};
    const QMetaObject &meta = CQmlDomainObject::staticMetaObject;
    QStringList names;
    // Starts at methodOffset() to leave out inherited methods. The meta object lists methods in
    // the order of their declaration, which makes that order testable here.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        names << QString::fromLatin1(meta.method(i).name());
    QVERIFY(names.size() >= common.size());
    // Compares just as many names as the list has, so further methods at the end are accepted. The
    // size check before it makes a missing method fail with a clear cause.
    QCOMPARE(names.mid(0, common.size()), common);
}

// Supplies a main() with a QCoreApplication, which gives the test an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestDomainObjectHandle)
#include "tst_domainobjecthandle.moc"
