/*
 * The tests build a real project database and meta database and check how rows and lists are
 * loaded from them. Statement templates get their columns from the preloader and are then prepared
 * against the real tables, so a wrong table or column name fails without any rows. Other tests run
 * load commands in their two steps, main and post-run, and compare the resulting objects. One
 * project object, its runtime data and both databases serve all tests, so inserted rows and
 * changed values last beyond the test that made them. QtTest runs the slots in the order of their
 * declaration, which puts the tests that insert sections and contacts after the statement tests.
 */
#include "domaintestsupport.h"
#include "sqlite3tool.h"

#include "libprojectdb/commands/cobjectlistloadcommand.h"
#include "libprojectdb/commands/cobjectloadcommand.h"
#include "libprojectdb/core/cdomainobjectpreloader.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/io/cdatabasehelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace {

// Which parents may hold which lists, as the list load admits them.
const QList<QPair<ObjectListType, QList<ObjectType>>> listParents = {
        {ObjectListTypeJobs, {ObjectTypeProject}},
        {ObjectListTypeSections, {ObjectTypeProject}},
        {ObjectListTypeLaterals, {ObjectTypeProject}},
        {ObjectListTypeNodes, {ObjectTypeProject}},
        {ObjectListTypeLocations, {ObjectTypeProject}},
        {ObjectListTypePipeInspections, {ObjectTypeSection, ObjectTypeLateral}},
        {ObjectListTypePipeObservations, {ObjectTypePipeInspection, ObjectTypeNodeInspection}},
        {ObjectListTypeNodeInspections, {ObjectTypeNode}},
        {ObjectListTypeNodeParts, {ObjectTypeNode}},
        {ObjectListTypeNodeEntries, {ObjectTypeNode}},
        {ObjectListTypeParticipants, {ObjectTypeMetaDatabase, ObjectTypeJobParticipantLink}},
        {ObjectListTypeContacts, {ObjectTypeParticipant}},
        {ObjectListTypeOperators, {ObjectTypeMetaDatabase}},
        {ObjectListTypeEquipments, {ObjectTypeMetaDatabase}},
        {ObjectListTypePipeObservationPhotos,
         {ObjectTypeProject, ObjectTypeSection, ObjectTypeLateral, ObjectTypePipeInspection,
          ObjectTypePipeObservation}},
        {ObjectListTypePipeObservationVideos,
         {ObjectTypeProject, ObjectTypeSection, ObjectTypeLateral, ObjectTypePipeInspection,
          ObjectTypePipeObservation}},
        {ObjectListTypeInclinationMeasurements, {ObjectTypePipeInspection}},
        {ObjectListTypePipeMeasurementPoints, {ObjectTypeInclinationMeasurement}},
        {ObjectListTypeJobParticipantLinks, {ObjectTypeJob}},
        {ObjectListTypeDocumentPhotos,
         {ObjectTypeProject, ObjectTypeSection, ObjectTypeLateral, ObjectTypePipeInspection}},
        {ObjectListTypeDocumentVideos,
         {ObjectTypeProject, ObjectTypeSection, ObjectTypeLateral, ObjectTypePipeInspection}},
        {ObjectListTypeNodeObservations, {ObjectTypeNodeInspection}},
        {ObjectListTypeNodeObservationPhotos,
         {ObjectTypeProject, ObjectTypeNode, ObjectTypeNodeInspection, ObjectTypeNodeObservation}},
        {ObjectListTypeNodeObservationVideos,
         {ObjectTypeProject, ObjectTypeNode, ObjectTypeNodeInspection, ObjectTypeNodeObservation}},
};

} // namespace

// The slots share the members below. Whatever a test changes in the preloader or in the project it
// has to set back, or each later user has to set it anew.
class TestLoadStatements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void preloadColumnsFillTheTemplates_data();
    void preloadColumnsFillTheTemplates();
    void changedPreloadColumnsApplyToTheTable();
    void objectLoadStatementsPrepare();
    void listStatementsPrepare_data();
    void listStatementsPrepare();
    void listParentsAreChecked();
    void aRowReadOnTwoThreadsAtOnceKeepsOneObject_data();
    void aRowReadOnTwoThreadsAtOnceKeepsOneObject();
    void contactsListLoadsEachContact();

private:
    bool prepares(DBTableType table, const QString &statement, QString &error);
    CDomainObjectPointer object(ObjectType type);

    QTemporaryDir m_dir;
    CSingleDBRuntimeDataProvider m_runtimeProvider;
    TestSupport::RecordingProcessor m_processor;
    // Built from the runtime provider and the processor above. Members are destroyed in reverse
    // order, so the provider goes before the two it was given.
    QScopedPointer<CDomainDataProvider> m_dataProvider;
    QSharedPointer<CProjectObject> m_project;
};

void TestLoadStatements::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The table descriptors come up before the preloader, and cleanupTestCase takes both down in
    // reverse order.
    CTableDescriptors::initialize();
    CDomainObjectPreloader::initialize();
    const QString project = m_dir.filePath(QStringLiteral("p.db3"));
    const QString meta = m_dir.filePath(QStringLiteral("m.db3"));
    QVERIFY(CDatabaseFileCreator::createDatabases(project, meta));
    bool ok = false;
    // The project object created below has the id 'prj', so its row must exist first.
    runSqlite3(project,
               QStringLiteral("INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type) VALUES "
                              "('prj','P','STD');"),
               &ok);
    QVERIFY(ok);
    // The path of each database file doubles as the name of its connection.
    m_runtimeProvider.runtimeData().setConnectionName(project);
    m_runtimeProvider.runtimeData().setMetaDBConnectionName(meta);
    m_dataProvider.reset(new CDomainDataProvider(m_runtimeProvider, m_processor));
    // The project is made without a project to belong to, hence the empty last argument; other
    // objects get m_project there.
    m_project = CDomainObjectFactory::createObject(ObjectTypeProject, QStringLiteral("prj"),
                                                   CParentRef(), *m_dataProvider, m_processor, {})
                        .staticCast<CProjectObject>();
    // The runtime data learns of the project last, because creating it already needs the provider,
    // and the provider is built on the runtime data.
    m_runtimeProvider.runtimeData().setProject(m_project);
}

void TestLoadStatements::cleanupTestCase()
{
    // Both references to the project go before the connections are closed, so that it does not
    // outlive them.
    m_project.reset();
    m_runtimeProvider.runtimeData().setProject({});
    ConnectionManager::instance()->closeAll();
    CDomainObjectPreloader::finalize();
    CTableDescriptors::finalize();
}

void TestLoadStatements::aRowReadOnTwoThreadsAtOnceKeepsOneObject_data()
{
    QTest::addColumn<bool>("asList");
    QTest::newRow("object load") << false;
    QTest::newRow("list load") << true;
}

// A load runs its read and its registration as two steps; a lookup of the same row on another
// thread may finish between them. The row must stay one object: the one handed out first.
void TestLoadStatements::aRowReadOnTwoThreadsAtOnceKeepsOneObject()
{
    QFETCH(bool, asList);
    // Both data rows use the same database, so each inserts its own section: "sec-race-0" for the
    // object load and "sec-race-1" for the list load.
    const QString id = QStringLiteral("sec-race-%1").arg(asList);
    bool ok = false;
    runSqlite3(m_dir.filePath(QStringLiteral("p.db3")),
               QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key) "
                              "VALUES ('%1', 'prj', 'SEC', 'S');")
                       .arg(id),
               &ok);
    QVERIFY(ok);
    CDBProjectRuntimeData &runtimeData = m_runtimeProvider.runtimeData();
    CDomainOperation operation(*m_dataProvider, m_processor, runtimeData, 0, OperationTypeNone, -1);
    // The command enters itself in the operation when it is constructed, so the pointer is not
    // kept; mainCommands returns it below.
    if (asList)
        new CObjectListLoadCommand(operation, CommandExecutionMain, m_project,
                                   ObjectListTypeSections);
    else
        new CObjectLoadCommand(operation, CommandExecutionMain, DBTableTypeSection, id);
    QList<CDomainCommand *> main = operation.mainCommands();
    QCOMPARE(operation.executeCommandList(main, false), 0);
    // The row has been read but not registered. This is the gap in which a lookup on another
    // thread could finish.
    QVERIFY(!runtimeData.objectFromId(DBTableTypeSection, id));

    // Plays the part of the other thread, though everything here runs on one. This object is
    // handed out first, so it must be the one that stays.
    const CDomainObjectPointer first = m_project->lookupObject(ObjectTypeSection, id);
    QVERIFY(first);

    QList<CDomainCommand *> postRun = operation.postRunCommands();
    QCOMPARE(operation.executeCommandList(postRun, true), 0);
    // Compares addresses, not ids: a second object for the same row would have the same id and
    // still be wrong.
    QCOMPARE(runtimeData.objectFromId(DBTableTypeSection, id).data(), first.data());
    if (asList) {
        const CDomainObjectListPointer sections =
                m_project->requestObjectList(ObjectListTypeSections);
        QVERIFY(sections);
        bool found = false;
        // The list may hold other sections as well, such as the one inserted for the object load,
        // so the loop looks for its own id.
        for (const CDomainObjectPointer &section : *sections) {
            if (section->id() == id) {
                QCOMPARE(section.data(), first.data());
                found = true;
            }
        }
        // Without this check a list that lacks the section would pass, because the comparison in
        // the loop would never run.
        QVERIFY(found);
    } else {
        // The operation must report the object that was handed out first, not one that its own
        // read made.
        QCOMPARE(operation.instantiatedObjects().size(), 1);
        QCOMPARE(operation.instantiatedObjects().first().data(), first.data());
    }
}

// The list of a participant's contacts, as the program loads it with the columns read ahead:
// each row its own object, under the participant, with the values read ahead.
void TestLoadStatements::contactsListLoadsEachContact()
{
    bool ok = false;
    // Participants and contacts live in the meta database. The sort orders 1 and 2 fix the
    // sequence that is expected at the end.
    runSqlite3(m_dir.filePath(QStringLiteral("m.db3")),
               QStringLiteral("INSERT INTO PARTICIPANT (P_PK, P_Type, P_SortOrder) VALUES "
                              "('part-c', 'CLI', 1);"
                              "INSERT INTO CONTACT (C_PK, C_Participant_FK, C_Type, C_Name1, "
                              "C_SortOrder) VALUES ('con-1', 'part-c', 'T', 'Ann', 1), "
                              "('con-2', 'part-c', 'T', 'Bob', 2);"),
               &ok);
    QVERIFY(ok);
    // The participant is created directly from its id, since the command needs it as the parent of
    // the list.
    const CDomainObjectPointer participant = CDomainObjectFactory::createObject(
            ObjectTypeParticipant, QStringLiteral("part-c"), CParentRef(), *m_dataProvider,
            m_processor, m_project);
    QVERIFY(participant);
    CDBProjectRuntimeData &runtimeData = m_runtimeProvider.runtimeData();
    CDomainOperation operation(*m_dataProvider, m_processor, runtimeData, 0, OperationTypeNone, -1);
    new CObjectListLoadCommand(operation, CommandExecutionMain, participant,
                               ObjectListTypeContacts);
    // As in the race test, reading and registering are separate steps and run in this order.
    QList<CDomainCommand *> main = operation.mainCommands();
    QCOMPARE(operation.executeCommandList(main, false), 0);
    QList<CDomainCommand *> postRun = operation.postRunCommands();
    QCOMPARE(operation.executeCommandList(postRun, true), 0);

    const CDomainObjectListPointer contacts =
            participant->requestObjectList(ObjectListTypeContacts);
    QVERIFY(contacts);
    QStringList ids;
    QStringList names;
    for (const CDomainObjectPointer &contact : *contacts) {
        ids.append(contact->id());
        names.append(contact->readValue(QStringLiteral("C_Name1")).toString());
        // Checked on its own, because the next line uses the parent.
        QVERIFY(contact->parentObject());
        QCOMPARE(contact->parentObject()->id(), QStringLiteral("part-c"));
    }
    // Two different ids in sort order show that no row was lost and that the rows did not end up
    // sharing one object.
    QCOMPARE(ids, QStringList({"con-1", "con-2"}));
    QCOMPARE(names, QStringList({"Ann", "Bob"}));
}

bool TestLoadStatements::prepares(DBTableType table, const QString &statement, QString &error)
{
    // Each table belongs to the project or the meta database, so the connection is chosen by
    // table. Preparing lets SQLite resolve the table and column names without running the
    // statement.
    QSqlQuery query(m_runtimeProvider.runtimeData().databaseFromTableType(table));
    const bool ok = query.prepare(statement);
    // Filled on success too; callers show it just when the result is false.
    error = query.lastError().text() + QStringLiteral(": ") + statement;
    return ok;
}

CDomainObjectPointer TestLoadStatements::object(ObjectType type)
{
    // There is one project for the whole run. Other types get an object with the id "x", which has
    // no row: these tests need a parent of the right type, not its data.
    if (type == ObjectTypeProject)
        return m_project;
    return CDomainObjectFactory::createObject(type, QStringLiteral("x"), CParentRef(),
                                              *m_dataProvider, m_processor, m_project);
}

void TestLoadStatements::preloadColumnsFillTheTemplates_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    // A table without preload columns gets NULL in place of the column list, so the statement
    // stays valid SQL.
    QTest::newRow("meta version has none")
            << int(DBTableTypeMetaVer) << "SELECT %1 FROM METAVER WHERE (VER_PK = ?) LIMIT 1;"
            << "SELECT NULL FROM METAVER WHERE (VER_PK = ?) LIMIT 1;";
    QTest::newRow("pipe observations")
            << int(DBTableTypeSecObs)
            << "SELECT %1 FROM SECOBS WHERE (OBS_Inspection_FK = ? AND OBS_Deleted IS NULL) ORDER "
               "BY OBS_SortOrder ASC;"
            << "SELECT OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, OBS_Distance FROM "
               "SECOBS WHERE (OBS_Inspection_FK = ? AND OBS_Deleted IS NULL) ORDER BY "
               "OBS_SortOrder ASC;";
    // A statement without "%1" must come back unchanged.
    QTest::newRow("no placeholder") << int(DBTableTypeSecObs) << "SELECT OBS_PK FROM SECOBS;"
                                    << "SELECT OBS_PK FROM SECOBS;";
    QTest::newRow("documents have none") << int(DBTableTypeDocu) << "SELECT %1 FROM DOCU;"
                                         << "SELECT NULL FROM DOCU;";
}

void TestLoadStatements::preloadColumnsFillTheTemplates()
{
    QFETCH(int, table);
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    // The statement is rewritten in place. It is the local copy made by QFETCH, so the test data
    // stays as it was.
    CDomainObjectPreloader::writeColumnsToQuery(statement, DBTableType(table));
    QCOMPARE(statement, expected);
}

void TestLoadStatements::changedPreloadColumnsApplyToTheTable()
{
    // Kept to prove at the end that the standard columns are back.
    const QStringList before = CDomainObjectPreloader::columnsFromTable(DBTableTypeSecObs);
    QVERIFY(before.contains(QStringLiteral("OBS_Distance")));
    // Columns are set by object type but asked for by table. Those given for laterals come back
    // for the section table, so the two types share it.
    CDomainObjectPreloader::setPreloadColumns(
            {{ObjectTypePipeObservation, {"OBS_PK", "OBS_Inspection_FK"}},
             {ObjectTypeLateral, {"OBJ_PK", "OBJ_Project_FK", "OBJ_Type"}}});
    // The new columns replace the old ones instead of joining them: OBS_Distance is gone.
    QCOMPARE(CDomainObjectPreloader::columnsFromTable(DBTableTypeSecObs),
             (QStringList{"OBS_PK", "OBS_Inspection_FK"}));
    QCOMPARE(CDomainObjectPreloader::columnsFromTable(DBTableTypeSection),
             (QStringList{"OBJ_PK", "OBJ_Project_FK", "OBJ_Type"}));
    // finalize empties the lists and initialize fills in the standard columns. Later tests depend
    // on this, since the preloader's state is shared.
    CDomainObjectPreloader::finalize();
    QVERIFY(CDomainObjectPreloader::columnsFromTable(DBTableTypeSecObs).isEmpty());
    CDomainObjectPreloader::initialize();
    QCOMPARE(CDomainObjectPreloader::columnsFromTable(DBTableTypeSecObs), before);
}

void TestLoadStatements::objectLoadStatementsPrepare()
{
    // The loop takes in both ends of the range, so values that isValidTableType turns down are
    // covered; for these the statement must be empty.
    for (int table = DBTableTypeNone; table <= DBTableTypeCount; ++table) {
        QString statement = CObjectLoadCommand::getQueryStringForTable(DBTableType(table));
        // DBTableTypeJobPx is a valid table but has no statement for loading a single object.
        const bool expected = isValidTableType(table) && table != DBTableTypeJobPx;
        QCOMPARE(!statement.isEmpty(), expected);
        if (!expected)
            continue;
        // Rows with a deletion mark are never found, except in the three tables without one.
        const bool filtered = table != DBTableTypeMetaVer && table != DBTableTypeUsrVer
                              && table != DBTableTypeDocu;
        // Compared in both directions: a missing filter fails, and so does a filter on a table
        // that has no deletion mark.
        QVERIFY2(statement.contains(QLatin1String("_Deleted IS NULL"), Qt::CaseInsensitive)
                         == filtered,
                 qPrintable(statement));
        // The template still contains its placeholder here and can't be prepared before the
        // columns are written in.
        CDomainObjectPreloader::writeColumnsToQuery(statement, DBTableType(table));
        QString error;
        QVERIFY2(prepares(DBTableType(table), statement, error), qPrintable(error));
    }
}

void TestLoadStatements::listStatementsPrepare_data()
{
    QTest::addColumn<int>("listType");
    QTest::addColumn<int>("parentType");
    QTest::addColumn<bool>("simpleProject");
    // The rows come from the same table that listParentsAreChecked uses, so a parent added there
    // is tested for its statement as well as for its admission.
    for (const auto &entry : listParents) {
        for (ObjectType parent : entry.second) {
            const QString name =
                    QStringLiteral("%1 of %2")
                            .arg(QLatin1String(QMetaEnum::fromType<ObjectListType>().valueToKey(
                                         entry.first)),
                                 QLatin1String(
                                         QMetaEnum::fromType<ObjectType>().valueToKey(parent)));
            QTest::newRow(qPrintable(name)) << int(entry.first) << int(parent) << false;
            // Lists under the project are tested twice, once for each project type. Jobs, for
            // example, give one row with "STD" and one with "PRO".
            if (parent == ObjectTypeProject)
                QTest::newRow(qPrintable(name + QStringLiteral(", simple project")))
                        << int(entry.first) << int(parent) << true;
        }
    }
}

void TestLoadStatements::listStatementsPrepare()
{
    QFETCH(int, listType);
    QFETCH(int, parentType);
    QFETCH(bool, simpleProject);
    // The project object is shared, so the type is written for every row. Setting it just for
    // simple projects would leave "PRO" in place for the rows that follow.
    m_project->updateValue(QStringLiteral("PRJ_Type"),
                           simpleProject ? QStringLiteral("PRO") : QStringLiteral("STD"));
    CDomainOperation operation(*m_dataProvider, m_processor, m_runtimeProvider.runtimeData(), 0,
                               OperationTypeNone, -1);
    const CDomainObjectPointer parent = object(ObjectType(parentType));
    // The link object has no row behind it, so the reference to its participant is set by hand.
    if (parentType == ObjectTypeJobParticipantLink)
        parent->updateValue(QStringLiteral("JPX_Participant_REF"), QStringLiteral("p1"));
    auto *command = new CObjectListLoadCommand(operation, CommandExecutionMain, parent,
                                               ObjectListType(listType));
    // Makes sure the pair of parent and list is admitted before a query is built for it.
    QCOMPARE(command->validateParameters(), 0);
    QString statement;
    QString bound;
    DBTableType table = DBTableTypeNone;
    DBTableType parentTable = DBTableTypeNone;
    // The command fills in all four: the finished statement, the value to bind, the table that is
    // read and the table of the parent.
    command->buildQuery(statement, bound, table, parentTable);
    QVERIFY(!statement.isEmpty());
    // buildQuery writes the columns itself, so unlike the object load no placeholder may be left.
    QVERIFY(!statement.contains(QLatin1String("%1")));
    // A question mark without a value fails, and so does a value without a question mark.
    QCOMPARE(statement.contains(QLatin1Char('?')), !bound.isEmpty());
    QString error;
    // Prepared on the connection of the table that buildQuery named, so a table from the wrong
    // database would fail here.
    QVERIFY2(prepares(table, statement, error), qPrintable(error));
    // The whole command runs on the empty tables and hands an empty list on.
    QCOMPARE(command->execute(), 0);
}

void TestLoadStatements::listParentsAreChecked()
{
    CDomainOperation operation(*m_dataProvider, m_processor, m_runtimeProvider.runtimeData(), 0,
                               OperationTypeNone, -1);
    // Runs from the invalid value to one past the last list type. Neither end is in listParents,
    // so both must be refused for every parent.
    for (int list = ObjectListTypeInvalid; list <= ObjectListTypeNodeEntries + 1; ++list) {
        for (int type = ObjectTypeProject; type <= ObjectTypeNodeEntry; ++type) {
            // A pair is refused unless the table names it: contacts under a participant give 0,
            // contacts under the project give OperationResultInvalidData.
            bool allowed = false;
            for (const auto &entry : listParents) {
                if (entry.first == list && entry.second.contains(ObjectType(type)))
                    allowed = true;
            }
            // The commands gather in one operation that is never run; just their parameters are
            // checked.
            auto *command =
                    new CObjectListLoadCommand(operation, CommandExecutionMain,
                                               object(ObjectType(type)), ObjectListType(list));
            QCOMPARE(command->validateParameters(), allowed ? 0 : int(OperationResultInvalidData));
        }
    }
    auto *none =
            new CObjectListLoadCommand(operation, CommandExecutionMain, {}, ObjectListTypeSections);
    // Here execute is called without a separate validation: it must notice the missing parent
    // itself and return the error instead of using the null pointer.
    QCOMPARE(none->execute(), int(OperationResultInvalidData));
}

// These tests need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestLoadStatements)
#include "tst_loadstatements.moc"
