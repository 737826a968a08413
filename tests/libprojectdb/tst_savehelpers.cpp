/*
 * Checks the values that saving fills in for nodes and sections: keys composed from a format,
 * type, project, sort order and time stamp, and the limits on a composed name. One fixture project
 * "S" is loaded for the whole run, and the tests write into its database one after another. Some
 * call the helper directly on a file of their own, some queue small commands that wrap the
 * helpers, and the rest use the access manager's own create and write calls. In the queued cases
 * the work is done by the library while the test waits for a signal, then reads the file through
 * the sqlite3 tool. The key formats come from the project file, so a test that changes them has to
 * put them back.
 */
#include "domaintestsupport.h"
#include "projectfixture.h"
#include "sqlite3tool.h"

#include "libprojectdb/commands/cobjectvaluechangerecordprocessor.h"
#include "libprojectdb/commands/nodesavehelper.h"
#include "libprojectdb/commands/sectionlateralsavehelper.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/project/cprojectxmlwriter.h"
#include "libprojectdb/sql/databaseerror.h"

#include "libsettings/capplicationsettings.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using Tavrin::Shared::AutoNamingKeyFormats;
using TestSupport::FixtureProject;
using Values = QHash<QString, QVariant>;

namespace SaveHelpersTest {

// Each section starts with the key "OLD", so a key made anew can be told from one left alone. The
// sections s1 to s7 are used up one by one, each by a single row or test, because a write changes
// them for good. s6 points to nX, which is no node. The nodes take the sort orders 1 to 3, so the
// next one made is 4.
const char projectRows[] =
        "UPDATE PROJECT SET PRJ_DefTemplate_REF = '93e627e3-b91e-48bf-a44b-af40d27a7453';"
        "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
        "('n1','prj-S','NOD','N1',1),('n2','prj-S','NOD','N2',2),('n3','prj-S','NOD','N3',3);"
        "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
        "OBJ_ToNode_REF, OBJ_SortOrder) VALUES "
        "('s1','prj-S','SEC','OLD','n1','n2',1),('s2','prj-S','SEC','OLD','n1','n2',2),"
        "('s3','prj-S','SEC','OLD','n1','n2',3),('s4','prj-S','SEC','OLD','n1','n2',4),"
        "('s5','prj-S','SEC','OLD','n1','n2',5),('s6','prj-S','SEC','OLD','n1','nX',6),"
        "('s7','prj-S','SEC','OLD','n1','n2',7);";

// A reference in braces stands for the key of the node it points to: from n1 to n3 gives "N1-N3".
const QString sectionFormat = QStringLiteral("{OBJ_FromNode_REF}-{OBJ_ToNode_REF}");
// Filled from the node's own columns: group "G" and asset number 7 give "G-7".
const QString nodeFormat = QStringLiteral("{OBJ_Group}-{OBJ_AssetNumber}");

// Runs the work on a connection of its own to the file, closed again afterwards.
template<typename Work>
void withDatabase(const QString &file, Work work)
{
    {
        // The handle has to die with this block before removeDatabase() below, or Qt reports the
        // connection as still in use and the fixed name cannot be reused properly.
        QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("savehelpers"));
        database.setDatabaseName(file);
        // If the file cannot be opened the work is skipped without a word, so callers preset their
        // result to a value that fails the test.
        if (database.open())
            work(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("savehelpers"));
}

// Inserts one row from a column hash, every value bound.
bool insertRow(QSqlDatabase database, const QString &table, const Values &values)
{
    // One placeholder for each column; only values can be bound, so the table and column names go
    // into the statement as text.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks.append(QStringLiteral("?"));
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, QStringList(values.keys()).join(QLatin1Char(',')),
                               marks.join(QLatin1Char(','))));
    // Walks the same unchanged hash as the column list above. keys() gives the same order both
    // times, which is what pairs each bound value with its column.
    for (const QString &column : values.keys())
        query.addBindValue(values.value(column));
    return query.exec();
}

// Creates the node or section of a change set the way the create command does: defaults
// first, then the row, inside the operation's project transaction on the executor thread.
class CreateCommand : public CDomainCommand
{
public:
    // Callers create the command with new and keep no pointer; the operation passed to the base
    // class is its only link to the queue. The change set is kept as a member, as execute() runs
    // later than the constructor.
    CreateCommand(CDomainOperation &operation, ObjectType type, const QString &id,
                  const CDomainObjectChangeSet &changeSet)
        : CDomainCommand(operation, CommandExecutionMain),
          m_type(type),
          m_id(id),
          m_changeSet(changeSet)
    { }
    int execute() override
    {
        CDomainObjectChangeSetPrivate &changeSet =
                *CDomainObjectChangeSetPrivate::fromChangeSet(m_changeSet);
        const AutoNamingKeyFormats &formats = operation().keyFormats();
        const DBTableType table = m_type == ObjectTypeNode ? DBTableTypeNode : DBTableTypeSection;
        // Asked for here and not in the constructor, because a connection belongs to the thread
        // that uses it and execute() runs on the executor.
        QSqlDatabase database = operation().runtimeData().databaseFromTableType(table);
        if (m_type == ObjectTypeNode) {
            // The defaults are worked into a copy, which goes back into the change set only on
            // success; a failure ends the command before a row is written.
            Values values = changeSet.data().value(DBTableTypeNode);
            if (!NodeSaveHelper::defaultNodeValues(formats, values, database, projectId(), false))
                return OperationResultFailed;
            changeSet.data()[DBTableTypeNode] = values;
        } else {
            // Runs before the new node below is inserted, so the key cannot come from the database
            // for that node: it has to be read from the change set.
            SectionLateralSaveHelper::defaultValues(formats, m_type, changeSet, database);
            // The node of the same change set is written with the section.
            const Values node = changeSet.externalObjectValueSets().isEmpty()
                                        ? Values()
                                        : changeSet.externalObjectValueSets().first()->values;
            if (!node.isEmpty()) {
                // The node's primary key is what the section holds as its upstream reference. For
                // a section with OBJ_FromNode_REF "n20" the node is stored as "n20", and the
                // reference is then valid.
                Values row = node;
                row.insert(QStringLiteral("OBJ_Project_FK"), projectId());
                row.insert(QStringLiteral("OBJ_PK"),
                           changeSet.readValue(m_type, QStringLiteral("OBJ_FromNode_REF")));
                if (!insertRow(database, QStringLiteral("NODE"), row))
                    return OperationResultFailed;
            }
        }
        // Read only now, since the calls above have added the defaults to the change set. Id and
        // project are set last and replace whatever the caller put there.
        Values row = changeSet.data().value(table);
        row.insert(QStringLiteral("OBJ_PK"), m_id);
        row.insert(QStringLiteral("OBJ_Project_FK"), projectId());
        return insertRow(database, table == DBTableTypeNode ? "NODE" : "SECTION", row)
                       ? OperationResultSuccess
                       : OperationResultFailed;
    }
    // Node and section rows both go to the project database, so one transaction there covers them;
    // the meta database is not written.
    bool needsProjectDBTransaction() const override { return true; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    // The owner is taken from the operation's runtime data, so the row goes to the project that
    // the operation was queued for.
    QString projectId() const { return operation().runtimeData().project()->id(); }

    ObjectType m_type;
    QString m_id;
    CDomainObjectChangeSet m_changeSet;
};

// Writes a section's change set the way the change-set write command does: the change set's
// own values first, then the key, then every recorded change in one pass.
class WriteCommand : public CDomainCommand
{
public:
    WriteCommand(CDomainOperation &operation, const CDomainObjectPointer &section,
                 const CDomainObjectChangeSet &changeSet)
        : CDomainCommand(operation, CommandExecutionMain),
          m_section(section),
          m_changeSet(changeSet)
    { }
    int execute() override
    {
        const CDomainObjectChangeSetPrivate &changeSet =
                *CDomainObjectChangeSetPrivate::fromChangeSet(m_changeSet);
        // Recorded ahead of the key, so that the helper finds the section's new node references
        // and any key the operator typed. In the other order it would compose the key from the
        // stored references.
        const Values own = changeSet.data().value(DBTableTypeSection);
        for (auto it = own.constBegin(); it != own.constEnd(); ++it)
            m_recorder.addObjectValueChange(ObjectTypeSection, m_section->id(), it.key(),
                                            it.value());
        // This overload adds the key to the recorder instead of changing the change set, which is
        // const here. It gets a connection to look up the keys of stored nodes.
        SectionLateralSaveHelper::defaultValues(
                operation().keyFormats(), m_section, ObjectTypeSection, m_recorder, changeSet,
                operation().runtimeData().databaseFromTableType(DBTableTypeNode));
        // Writes what has been recorded and brings the loaded objects in line, so a later
        // readValue() on the section gives the stored key.
        return CObjectValueChangeRecordProcessor::writeAndUpdateObjects(
                       m_recorder.objectValueChangeRecordList(), operation())
                       ? OperationResultSuccess
                       : OperationResultFailed;
    }
    bool needsProjectDBTransaction() const override { return true; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    CDomainObjectPointer m_section;
    CDomainObjectChangeSet m_changeSet;
    // Belongs to this one command and starts empty, so a write contains no changes of an earlier
    // one.
    CDBChangeRecorder m_recorder;
};

} // namespace SaveHelpersTest

using namespace SaveHelpersTest;

// Qt Test runs the slots in the order they are declared, and that order counts here: the tests add
// rows to one shared database, and newNodeInAnOperation() expects a sort order that holds only
// while the fixture has its first three nodes.
class TestSaveHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newNodeValues_data();
    void newNodeValues();
    void sortOrderOfANewNode_data();
    void sortOrderOfANewNode();
    void newNodeInAnOperation();
    void newSectionKey_data();
    void newSectionKey();
    void writtenSectionKey_data();
    void writtenSectionKey();
    void operatorKeySurvivesAWrite();
    void throughTheAccessManager();
    void keyFromTheNodesOfItsOwnProject();
    void createdValuesStayTheCallers();
    void composedNamesWithinTheBound_data();
    void composedNamesWithinTheBound();
    void composedNameOnAWrite();
    void editKeepsAKeyThatCannotBeComposed_data();
    void editKeepsAKeyThatCannotBeComposed();
    void composedNodeNameWithinTheBound_data();
    void composedNodeNameWithinTheBound();

private:
    // On return, error is -1 if no answer came in time and otherwise the Error value as a number.
    // The pointer is null when the object was refused.
    CDomainObjectPointer createThroughManager(ObjectType type, const Values &values, int &error);
    void setFormats(const QString &number, const QString &section, const QString &node);
    QString sectionColumn(const QString &id, const QString &column);
    // Gives the error number carried by the signal, 0 for success, or -1 when the signal did not
    // come within ten seconds.
    int runCreate(ObjectType type, const QString &id, const CDomainObjectChangeSet &changeSet);
    // As runCreate(), but -1 can also mean that the section was not found in the loaded project.
    int runWrite(const QString &sectionId, const CDomainObjectChangeSet &changeSet);

    QTemporaryDir m_dir;
    FixtureProject m_fixture;
    // Keeps the loaded project for all tests; it has to be released before the library is
    // finalised.
    QSharedPointer<CProjectObject> m_project;
};

// The order matters: the library must be up before a project can be loaded, and the fixture must
// be on disk before that. The formats are written to the project file last, which is early enough
// because they are taken anew when an operation is queued.
void TestSaveHelpers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
    QVERIFY(TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("S"),
                                              QLatin1String(SaveHelpersTest::projectRows),
                                              QString(), m_fixture));
    m_project = TestSupport::loadFixtureProject(m_fixture.folder);
    QVERIFY(m_project);
    setFormats(QStringLiteral("99"), sectionFormat, nodeFormat);
    CApplicationSettings::instance()->currentProjectChanged(m_project);
}

// Undoes the set-up backwards: the settings let go of the project, then the test does, and only
// then is the library finalised.
void TestSaveHelpers::cleanupTestCase()
{
    CApplicationSettings::instance()->currentProjectChanged({});
    m_project.reset();
    CDatabaseLibrary::finalize();
}

// Changes the project file, not the loaded object, so it takes effect with the next queued
// operation. The file is read first and written back whole, which keeps its other settings. A
// failed check leaves only this helper; the calling test goes on with the old formats.
void TestSaveHelpers::setFormats(const QString &number, const QString &section, const QString &node)
{
    // No separator is added, because the fixture's folder already ends in one.
    const QString file = m_fixture.folder + QStringLiteral("project.zd");
    CProjectXMLData data;
    QVERIFY(CProjectXMLReader().readFile(file, data));
    data.setAutoNamingFormat(number);
    data.setAutonamingCustomSectionFormat(section);
    data.setAutonamingCustomNodeFormat(node);
    QVERIFY(CProjectXMLWriter().writeFile(file, data));
}

// The column text is put into the statement as it is, so an expression or a list works too:
// "OBJ_Key, OBJ_ToNode_REF" gives both values joined by "|". A NULL reads as an empty string.
QString TestSaveHelpers::sectionColumn(const QString &id, const QString &column)
{
    return runSqlite3(
            m_fixture.database,
            QStringLiteral("SELECT %1 FROM SECTION WHERE OBJ_PK = '%2';").arg(column, id));
}

// Queues the operation through the access manager, which takes the key formats on this thread.
int TestSaveHelpers::runCreate(ObjectType type, const QString &id,
                               const CDomainObjectChangeSet &changeSet)
{
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    auto *d = CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(manager);
    // Set up before the operation is queued, since the signal could otherwise come before anyone
    // records it.
    QSignalSpy created(manager, &CProjectDBAccessManager::objectCreated);
    d->enqueue(OperationTypeCreateObject, d->runtimeDataPointerFromObject(*m_project), -1,
               OperationResultFailed, [&](CDomainOperation &operation) {
                   new CreateCommand(operation, type, id, changeSet);
               });
    if (!created.wait(10000))
        return -1;
    return created.first().at(1).toInt();
}

int TestSaveHelpers::runWrite(const QString &sectionId, const CDomainObjectChangeSet &changeSet)
{
    // Looks the section up as the loaded object, because the write has to update that object as
    // well as the row.
    CDomainObjectPointer section =
            CDomainObjectPrivate::privateObjectFromDomainObject(m_project.data())
                    ->lookupObject(DBTableTypeSection, sectionId);
    if (!section)
        return -1;
    section->readValue(QStringLiteral("OBJ_Key"));
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    auto *d = CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(manager);
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    d->enqueue(OperationTypeWriteChangeSet, d->runtimeDataPointerFromObject(*m_project), -1,
               OperationResultFailed, [&](CDomainOperation &operation) {
                   new WriteCommand(operation, section, changeSet);
               });
    if (!written.wait(10000))
        return -1;
    return written.first().at(1).toInt();
}

// Values is the same type as QVariantHash, which Qt's meta system knows already, so it can be a
// test column without being declared. The expected hash leaves out project, sort order and time
// stamp, which the test checks apart.
void TestSaveHelpers::newNodeValues_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<bool>("connection");
    QTest::addColumn<Values>("expected");
    QTest::newRow("no key, no type") << Values{{"OBJ_Group", "G"}, {"OBJ_AssetNumber", 7}} << false
                                     << Values{{"OBJ_Key", "G-7"},
                                               {"OBJ_Type", "NOD"},
                                               {"OBJ_Group", "G"},
                                               {"OBJ_AssetNumber", 7}};
    // A key and a type that are present stay, although a group is there to compose a key from.
    QTest::newRow("own key and type")
            << Values{{"OBJ_Key", "MINE"}, {"OBJ_Type", "XYZ"}, {"OBJ_Group", "G"}} << false
            << Values{{"OBJ_Key", "MINE"}, {"OBJ_Type", "XYZ"}, {"OBJ_Group", "G"}};
    // The flag changes only the type that is filled in, "CON" in place of "NOD".
    QTest::newRow("connection") << Values{{"OBJ_Key", "C1"}} << true
                                << Values{{"OBJ_Key", "C1"}, {"OBJ_Type", "CON"}};
    // POINT_X and POINT_Y are taken out under exactly these names; the lower-case point_x counts
    // as another column and stays.
    QTest::newRow("points removed, case counts")
            << Values{{"OBJ_Key", "P"}, {"POINT_X", 1.5}, {"POINT_Y", 2.5}, {"point_x", 3}} << false
            << Values{{"OBJ_Key", "P"}, {"OBJ_Type", "NOD"}, {"point_x", 3}};
}

void TestSaveHelpers::newNodeValues()
{
    QFETCH(Values, values);
    QFETCH(bool, connection);
    QFETCH(Values, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nodes.db3"));
    QVERIFY(CDatabaseFileCreator::createProjectDatabase(file));
    bool ok = false;
    // One stored node with sort order 4, so the new one has to get 5.
    runSqlite3(file,
               QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_SortOrder) "
                              "VALUES ('a', 'prj', 'NOD', 4);"),
               &ok);
    QVERIFY(ok);
    // A project already named in the values must be replaced by the one passed to the helper, and
    // not kept as a key or type would be.
    values.insert(QStringLiteral("OBJ_Project_FK"), QStringLiteral("someone else"));
    bool filled = false;
    withDatabase(file, [&](QSqlDatabase database) {
        const AutoNamingKeyFormats formats{sectionFormat, nodeFormat};
        filled = NodeSaveHelper::defaultNodeValues(formats, values, database, "prj", connection);
    });
    QVERIFY(filled);
    // take() removes each value as it is checked. What is left in the end must equal the expected
    // hash exactly, so an extra column would be noticed too.
    QCOMPARE(values.take(QStringLiteral("OBJ_Project_FK")), QVariant(QStringLiteral("prj")));
    QCOMPARE(values.take(QStringLiteral("OBJ_SortOrder")), QVariant(5));
    // The text has no zone and is parsed as local time, which is why it is compared with the local
    // clock; the hour of leeway leaves room for a slow run.
    const QDateTime stamp =
            QDateTime::fromString(values.take(QStringLiteral("OBJ_TimeStamp")).toString(),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    QVERIFY(stamp.isValid());
    QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 3600);
    QCOMPARE(values, expected);
}

void TestSaveHelpers::sortOrderOfANewNode_data()
{
    QTest::addColumn<bool>("withTables");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QVariant>("sortOrder");
    QTest::newRow("first node of an empty table") << true << true << QVariant(1);
    // Without the NODE table the query cannot run: the node fails instead of taking -1.
    QTest::newRow("no sort order to be had") << false << false << QVariant();
}

void TestSaveHelpers::sortOrderOfANewNode()
{
    QFETCH(bool, withTables);
    QFETCH(bool, filled);
    QFETCH(QVariant, sortOrder);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nodes.db3"));
    // Without this the file does not exist yet. SQLite creates an empty one on opening, so the
    // connection opens and it is the query for the sort order that fails.
    if (withTables)
        QVERIFY(CDatabaseFileCreator::createProjectDatabase(file));
    Values values{{QStringLiteral("OBJ_Key"), QStringLiteral("K")}};
    // Starts as the opposite of what is expected, so the test fails if the file could not be
    // opened and the helper never ran.
    bool result = !filled;
    withDatabase(file, [&](QSqlDatabase database) {
        // Empty formats will do, because the node brings its own key and nothing is composed.
        result = NodeSaveHelper::defaultNodeValues({}, values, database, "prj", false);
    });
    QCOMPARE(result, filled);
    // For the failing row the value is expected to be absent: value() then gives an invalid
    // variant, equal to the empty one in the table.
    QCOMPARE(values.value(QStringLiteral("OBJ_SortOrder")), sortOrder);
}

// The helper's values as they arrive in a real row. POINT_X is in the change set but is removed
// with the defaults, before the columns of the INSERT are taken from it.
void TestSaveHelpers::newNodeInAnOperation()
{
    CDomainObjectChangeSet changeSet;
    changeSet.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Group"), QStringLiteral("G"));
    changeSet.writeValue(ObjectTypeNode, QStringLiteral("OBJ_AssetNumber"), 12);
    changeSet.writeValue(ObjectTypeNode, QStringLiteral("POINT_X"), 1.0);
    QCOMPARE(runCreate(ObjectTypeNode, QStringLiteral("n10"), changeSet), 0);
    // Key from group and asset number, default type, the project's id, sort order 4 after the
    // fixture's three nodes, and 1 for a time stamp that is set.
    QCOMPARE(
            runSqlite3(m_fixture.database,
                       QStringLiteral("SELECT OBJ_Key, OBJ_Type, OBJ_Project_FK, OBJ_SortOrder, "
                                      "OBJ_TimeStamp IS NOT NULL FROM NODE WHERE OBJ_PK = 'n10';")),
            QStringLiteral("G-12|NOD|prj-S|4|1"));
}

void TestSaveHelpers::newSectionKey_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<Values>("newNode");
    QTest::addColumn<QString>("key");
    QTest::newRow("generated from stored nodes")
            << Values{{"OBJ_FromNode_REF", "n1"}, {"OBJ_ToNode_REF", "n3"}} << Values() << "N1-N3";
    // An empty key counts as none, so it is composed just as if the column were missing.
    QTest::newRow("empty key replaced")
            << Values{{"OBJ_Key", ""}, {"OBJ_FromNode_REF", "n2"}, {"OBJ_ToNode_REF", "n3"}}
            << Values() << "N2-N3";
    QTest::newRow("operator key kept")
            << Values{{"OBJ_Key", "OWN"}, {"OBJ_FromNode_REF", "n1"}, {"OBJ_ToNode_REF", "n3"}}
            << Values() << "OWN";
    // n20 is not in the database when the key is made; "N20" can only come from the values sent
    // along, while "N2" is read from the stored node.
    QTest::newRow("node of the same change set")
            << Values{{"OBJ_FromNode_REF", "n20"}, {"OBJ_ToNode_REF", "n2"}}
            << Values{{"OBJ_Key", "N20"}, {"OBJ_Type", "NOD"}} << "N20-N2";
}

void TestSaveHelpers::newSectionKey()
{
    QFETCH(Values, values);
    QFETCH(Values, newNode);
    QFETCH(QString, key);
    static int count = 0;
    // The rows share one database, so each needs a primary key of its own: new1, new2 and so on.
    const QString id = QStringLiteral("new%1").arg(++count);
    CDomainObjectChangeSet changeSet;
    changeSet.writeValues(ObjectTypeSection, values);
    changeSet.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Type"), QStringLiteral("SEC"));
    CDomainObjectChangeSetPrivate *d = CDomainObjectChangeSetPrivate::fromChangeSet(changeSet);
    // Ties the new node's values to the column that will refer to it. That is how the key composer
    // knows that they describe the upstream node.
    for (auto it = newNode.constBegin(); it != newNode.constEnd(); ++it)
        d->writeExternalObjectValue(DBTableTypeNode, QStringLiteral("OBJ_FromNode_REF"), it.key(),
                                    it.value(), true);
    QCOMPARE(runCreate(ObjectTypeSection, id, changeSet), 0);
    QCOMPARE(sectionColumn(id, QStringLiteral("OBJ_Key")), key);
}

// Each row writes to another section, so no row sees the key that an earlier one made. A null
// newNodeKey means that no node is sent along.
void TestSaveHelpers::writtenSectionKey_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("formatNumber");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("newNodeKey"); // key of a node created in the same change set
    QTest::addColumn<QString>("key");
    // The edit does not touch the key, yet the outdated "OLD" is replaced by what n1 and n2 give.
    QTest::newRow("other column: key follows the nodes")
            << "s1"
            << "99" << Values{{"OBJ_Street", "Elm"}} << QString() << "N1-N2";
    QTest::newRow("new downstream node")
            << "s2"
            << "99" << Values{{"OBJ_ToNode_REF", "n3"}} << QString() << "N1-N3";
    QTest::newRow("cleared key is made anew")
            << "s3"
            << "99" << Values{{"OBJ_Key", ""}} << QString() << "N1-N2";
    // With the number "0" no key is composed on a write: the street is stored and "OLD" stays.
    QTest::newRow("naming off") << "s4"
                                << "0" << Values{{"OBJ_Street", "Elm"}} << QString() << "OLD";
    // The reference nX leads to no node, so its part of the format is empty and the rest,
    // separator included, still makes a key.
    QTest::newRow("unknown downstream node")
            << "s6"
            << "99" << Values{{"OBJ_Street", "Elm"}} << QString() << "N1-";
    // A write asks the change set's new node first, the database second.
    QTest::newRow("node of the same change set before the stored one")
            << "s7"
            << "99" << Values{{"OBJ_FromNode_REF", "n3"}} << "NEW"
            << "NEW-N2";
}

void TestSaveHelpers::writtenSectionKey()
{
    QFETCH(QString, section);
    QFETCH(QString, formatNumber);
    QFETCH(Values, values);
    QFETCH(QString, newNodeKey);
    QFETCH(QString, key);
    // Has to come before the write is queued, as that is when the formats are taken.
    setFormats(formatNumber, sectionFormat, nodeFormat);
    CDomainObjectChangeSet changeSet;
    changeSet.writeValues(ObjectTypeSection, values);
    if (!newNodeKey.isNull())
        CDomainObjectChangeSetPrivate::fromChangeSet(changeSet)->writeExternalObjectValue(
                DBTableTypeNode, QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("OBJ_Key"),
                newNodeKey, true);
    const int result = runWrite(section, changeSet);
    // Put back before the comparisons, because a failing QCOMPARE returns from the test at once
    // and would leave the row's format to the tests that follow.
    setFormats(QStringLiteral("99"), sectionFormat, nodeFormat);
    QCOMPARE(result, 0);
    QCOMPARE(sectionColumn(section, QStringLiteral("OBJ_Key")), key);
}

// Moves the section and names it in the same write. Composing would give "N1-N3"; the typed key
// takes precedence, and the new reference is stored beside it.
void TestSaveHelpers::operatorKeySurvivesAWrite()
{
    CDomainObjectChangeSet changeSet;
    changeSet.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), QStringLiteral("MINE"));
    changeSet.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("n3"));
    QCOMPARE(runWrite(QStringLiteral("s5"), changeSet), 0);
    QCOMPARE(sectionColumn(QStringLiteral("s5"), QStringLiteral("OBJ_Key") + ", OBJ_ToNode_REF"),
             QStringLiteral("MINE|n3"));
    // The loaded object shows what was stored.
    const CDomainObjectPointer section =
            CDomainObjectPrivate::privateObjectFromDomainObject(m_project.data())
                    ->lookupObject(DBTableTypeSection, QStringLiteral("s5"));
    QCOMPARE(section->readValue(QStringLiteral("OBJ_Key")).toString(), QStringLiteral("MINE"));
}

// The same rules through the library's own create and change-set write commands.
void TestSaveHelpers::throughTheAccessManager()
{
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy created(manager, &CProjectDBAccessManager::objectCreated);
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    CDomainObjectChangeSet nodeValues;
    nodeValues.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Group"), QStringLiteral("H"));
    nodeValues.writeValue(ObjectTypeNode, QStringLiteral("OBJ_AssetNumber"), 3);
    // The manager chooses the id itself, so the node is taken from the signal's third argument;
    // the second holds the error.
    manager->createObject(ObjectTypeNode, m_project, nodeValues);
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().at(1).toInt(), 0);
    const CDomainObjectPointer node = created.first().at(2).value<CDomainObjectPointer>();
    QVERIFY(node);
    // Sort order is only compared with 3, because the nodes added by earlier tests decide the
    // exact number.
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT OBJ_Key, OBJ_Type, OBJ_Project_FK, "
                                       "OBJ_SortOrder > 3 FROM NODE WHERE OBJ_PK = '%1';")
                                .arg(node->id())),
             QStringLiteral("H-3|NOD|prj-S|1"));

    CDomainObjectChangeSet sectionValues;
    sectionValues.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Type"), QStringLiteral("SEC"));
    sectionValues.writeValue(ObjectTypeSection, QStringLiteral("OBJ_FromNode_REF"),
                             QStringLiteral("n1"));
    sectionValues.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ToNode_REF"), node->id());
    manager->createObject(ObjectTypeSection, m_project, sectionValues);
    QVERIFY(created.wait(10000));
    // The spy keeps the signals it has seen: index 0 is still the node, and the section is at
    // index 1.
    QCOMPARE(created.at(1).at(1).toInt(), 0);
    const CDomainObjectPointer section = created.at(1).at(2).value<CDomainObjectPointer>();
    QVERIFY(section);
    // The node's key is put in whole. "H-3" contains the separator itself, so such a key cannot be
    // split back into its nodes by the hyphens.
    QCOMPARE(sectionColumn(section->id(), QStringLiteral("OBJ_Key")), QStringLiteral("N1-H-3"));

    CDomainObjectChangeSet edit;
    edit.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), QStringLiteral("EDITED"));
    manager->writeChangeSetToObject(section, edit);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).toInt(), 0);
    QCOMPARE(sectionColumn(section->id(), QStringLiteral("OBJ_Key")), QStringLiteral("EDITED"));

    CDomainObjectChangeSet move;
    // The key typed in the write before is not protected any longer: this write carries no key of
    // its own, so "EDITED" gives way to the one made from n1 and n2.
    move.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("n2"));
    manager->writeChangeSetToObject(section, move);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.at(1).at(1).toInt(), 0);
    QCOMPARE(sectionColumn(section->id(), QStringLiteral("OBJ_Key")), QStringLiteral("N1-N2"));
}

// With a second project loaded (a viewer package being made beside the open project), a section
// of that project is named from its own nodes, not from those of the project loaded first.
void TestSaveHelpers::keyFromTheNodesOfItsOwnProject()
{
    FixtureProject other;
    // The second project uses the ids n1 and n2 again but with other keys. Looking them up in
    // project S would give "N1-N2", so the result tells which database was asked.
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("T"),
            QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('n1','prj-T','NOD','T1',1),"
                           "('n2','prj-T','NOD','T2',2);"),
            QString(), other));
    QSharedPointer<CProjectObject> project = TestSupport::loadFixtureProject(other.folder);
    QVERIFY(project);
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy created(manager, &CProjectDBAccessManager::objectCreated);
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Type"), QStringLiteral("SEC"));
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_FromNode_REF"), QStringLiteral("n1"));
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("n2"));
    manager->createObject(ObjectTypeSection, project, values);
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().at(1).value<Error>(), ErrorNone);
    const CDomainObjectPointer section = created.first().at(2).value<CDomainObjectPointer>();
    QVERIFY(section);
    QCOMPARE(runSqlite3(other.database,
                        QStringLiteral("SELECT OBJ_Key FROM SECTION WHERE OBJ_PK = '%1';")
                                .arg(section->id())),
             QStringLiteral("T1-T2"));

    // A write of it follows its own nodes too.
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    CDomainObjectChangeSet move;
    // Both ends now refer to n1, which the key shows by naming it twice. Nothing demands that the
    // two nodes differ.
    move.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ToNode_REF"), QStringLiteral("n1"));
    manager->writeChangeSetToObject(section, move);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);
    QCOMPARE(runSqlite3(other.database,
                        QStringLiteral("SELECT OBJ_Key FROM SECTION WHERE OBJ_PK = '%1';")
                                .arg(section->id())),
             QStringLiteral("T1-T1"));
    // Leaves S as the only project that these tests hold loaded.
    QVERIFY(TestSupport::unloadFixtureProject(project));
}

// The create command rounds and clears values on the executor thread: on a copy of its own, not
// on the change set that the caller still holds and may read meanwhile.
void TestSaveHelpers::createdValuesStayTheCallers()
{
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Type"), QStringLiteral("SEC"));
    // This section has no nodes to be named from, so it brings a key.
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), QStringLiteral("LEN"));
    // Has more decimals than are stored: the row gets 12.34568, rounded to five places, while the
    // change set must still give 12.3456789.
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Length"), 12.3456789);
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ConstructionDate"),
                      QDateTime(QDate(1700, 1, 1), QTime(0, 0)));
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy created(manager, &CProjectDBAccessManager::objectCreated);
    manager->createObject(ObjectTypeSection, m_project, values);
    QVERIFY(created.wait(10000));
    QCOMPARE(created.first().at(1).value<Error>(), ErrorNone);
    const CDomainObjectPointer section = created.first().at(2).value<CDomainObjectPointer>();
    QVERIFY(section);
    QCOMPARE(sectionColumn(section->id(), QStringLiteral("OBJ_Length")),
             QStringLiteral("12.34568"));
    // The date in 1700 is not stored; the column reads as empty. Creating the section succeeds
    // nevertheless.
    QCOMPARE(sectionColumn(section->id(), QStringLiteral("OBJ_ConstructionDate")), QString());
    QCOMPARE(values.readValue(ObjectTypeSection, QStringLiteral("OBJ_Length")),
             QVariant(12.3456789));
    QCOMPARE(values.readValue(ObjectTypeSection, QStringLiteral("OBJ_ConstructionDate")),
             QVariant(QDateTime(QDate(1700, 1, 1), QTime(0, 0))));
}

CDomainObjectPointer TestSaveHelpers::createThroughManager(ObjectType type, const Values &values,
                                                           int &error)
{
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy created(manager, &CProjectDBAccessManager::objectCreated);
    CDomainObjectChangeSet changeSet;
    changeSet.writeValues(type, values);
    manager->createObject(type, m_project, changeSet);
    // Set before the wait, so a caller sees -1 and not the result of an earlier call when no
    // signal comes.
    error = -1;
    if (!created.wait(10000))
        return {};
    error = int(created.first().at(1).value<Error>());
    return created.first().at(2).value<CDomainObjectPointer>();
}

// The limit counts bytes of UTF-8, not characters, and includes the separator. The first row has
// 108 + 1 + 109 = 218.
void TestSaveHelpers::composedNamesWithinTheBound_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("error");
    // Three bytes in UTF-8 but one QChar, so a check by QString length would let far too long
    // names pass.
    const QString euro(QChar(0x20ac));
    // Outside the basic plane: two QChars, but four bytes in UTF-8.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // "<from>-<to>": 218 bytes are the longest a section's clip files leave room for.
    QTest::newRow("at the bound") << sectionFormat << QString(108, 'a') << QString(109, 'b')
                                  << int(ErrorNone);
    // 109 + 1 + 109 = 219 bytes.
    QTest::newRow("one byte over") << sectionFormat << QString(109, 'a') << QString(109, 'b')
                                   << int(ErrorObjectNameTooLong);
    // 36 signs of 3 bytes are 108; with the separator, another 108 and the "b" that makes 218,
    // though the text has only 74 characters.
    QTest::newRow("three-byte letters at the bound")
            << sectionFormat << euro.repeated(36) << euro.repeated(36) + "b" << int(ErrorNone);
    QTest::newRow("three-byte letters one byte over")
            << sectionFormat << euro.repeated(36) << euro.repeated(36) + "bb"
            << int(ErrorObjectNameTooLong);
    // 27 signs of 4 bytes are 108, so the sum is 108 + 1 + 108 + 2 = 219.
    QTest::newRow("four-byte letters one byte over")
            << sectionFormat << clef.repeated(27) << clef.repeated(27) + "bb"
            << int(ErrorObjectNameTooLong);
    // Each node is accepted with 218 bytes, but the section's name joins both to 437. A valid name
    // for each node does not make a valid one for the section.
    QTest::newRow("two nodes at their own bound")
            << sectionFormat << QString(218, 'a') << QString(218, 'b')
            << int(ErrorObjectNameTooLong);
    // Formats that older settings hold: no field that gives a text.
    QTest::newRow("empty braces") << "{}"
                                  << "N1"
                                  << "N2" << int(ErrorObjectNameEmpty);
    QTest::newRow("two empty braces") << "{}{}"
                                      << "N1"
                                      << "N2" << int(ErrorObjectNameEmpty);
}

void TestSaveHelpers::composedNamesWithinTheBound()
{
    QFETCH(QString, format);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, error);
    // The nodes bring their own keys, so they must be created without an error in each row, also
    // where the section is refused later.
    int nodeError = -1;
    const CDomainObjectPointer upstream =
            createThroughManager(ObjectTypeNode, {{"OBJ_Key", from}}, nodeError);
    QCOMPARE(nodeError, 0);
    const CDomainObjectPointer downstream =
            createThroughManager(ObjectTypeNode, {{"OBJ_Key", to}}, nodeError);
    QCOMPARE(nodeError, 0);
    QVERIFY(upstream && downstream);
    const QString sections = QStringLiteral("SELECT count(*) FROM SECTION;");
    // Taken before the attempt, to show afterwards that a refused section left no row behind.
    const QString before = runSqlite3(m_fixture.database, sections);
    // Follows the creation of the nodes, so the row's format is in force for the section alone.
    setFormats(QStringLiteral("99"), format, nodeFormat);
    int answer = -1;
    const CDomainObjectPointer section =
            createThroughManager(ObjectTypeSection,
                                 {{"OBJ_Type", "SEC"},
                                  {"OBJ_FromNode_REF", upstream->id()},
                                  {"OBJ_ToNode_REF", downstream->id()}},
                                 answer);
    setFormats(QStringLiteral("99"), sectionFormat, nodeFormat);
    QCOMPARE(answer, error);
    if (error != ErrorNone) {
        QVERIFY(!section);
        QCOMPARE(runSqlite3(m_fixture.database, sections), before);
        return;
    }
    QVERIFY(section);
    QCOMPARE(sectionColumn(section->id(), QStringLiteral("OBJ_Key")), from + "-" + to);
}

// A key made anew when the operator clears it is bounded the same way; the stored key stays.
void TestSaveHelpers::composedNameOnAWrite()
{
    int error = -1;
    // 200 bytes are fine for a node, but the two joined come to 401.
    const CDomainObjectPointer upstream =
            createThroughManager(ObjectTypeNode, {{"OBJ_Key", QString(200, 'u')}}, error);
    const CDomainObjectPointer downstream =
            createThroughManager(ObjectTypeNode, {{"OBJ_Key", QString(200, 'd')}}, error);
    QVERIFY(upstream && downstream);
    // With a key of its own nothing is composed, so the section can be created although its nodes
    // would give too long a name.
    const CDomainObjectPointer section =
            createThroughManager(ObjectTypeSection,
                                 {{"OBJ_Type", "SEC"},
                                  {"OBJ_Key", "KEPT"},
                                  {"OBJ_FromNode_REF", upstream->id()},
                                  {"OBJ_ToNode_REF", downstream->id()}},
                                 error);
    QCOMPARE(error, 0);
    QVERIFY(section);
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    CDomainObjectChangeSet cleared;
    // Clearing the key asks for a new one, and that makes the write depend on a name that cannot
    // be had.
    cleared.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Key"), QString());
    cleared.writeValue(ObjectTypeSection, QStringLiteral("OBJ_Street"), QStringLiteral("Elm"));
    manager->writeChangeSetToObject(section, cleared);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorObjectNameTooLong);
    // The street is empty too: the write is refused as a whole, not just the key. IFNULL is needed
    // because in SQL joining with NULL makes the whole text NULL.
    QCOMPARE(sectionColumn(section->id(),
                           QStringLiteral("OBJ_Key || '|' || IFNULL(OBJ_Street, '')")),
             QStringLiteral("KEPT|"));
}

// An edit of other fields is stored even when the key that the nodes would give cannot name
// the section: the stored key stays. An edit of what the key is made of is refused then.
void TestSaveHelpers::editKeepsAKeyThatCannotBeComposed_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("from"); // key of the upstream node; null for none
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("column"); // the column edited to "Elm"
    QTest::addColumn<int>("error");
    // Has no fixed text between its fields, so without a node and a suffix the composed name is
    // empty.
    const QString plr = QStringLiteral("{OBJ_FromNode_REF}{OBJ_PLRSuffix}");
    const QString up(200, 'u');
    const QString down(200, 'd');
    QTest::newRow("no upstream node")
            << plr << QString() << QString() << "OBJ_Street" << int(ErrorNone);
    // 401 bytes would be too long, but the street is no part of the key, so the edit is stored and
    // the key left alone.
    QTest::newRow("over the bound")
            << sectionFormat << up << down << "OBJ_Street" << int(ErrorNone);
    // 216 bytes and the three of "Elm" make 219, one too many. The edited column is itself a field
    // of the format, so this write is refused.
    QTest::newRow("suffix over the bound") << plr << QString(216, 'u') << QString()
                                           << "OBJ_PLRSuffix" << int(ErrorObjectNameTooLong);
}

void TestSaveHelpers::editKeepsAKeyThatCannotBeComposed()
{
    QFETCH(QString, format);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, column);
    QFETCH(int, error);
    // The key given here lets the section be created in all rows, also in the one without nodes.
    Values sectionValues{{"OBJ_Type", "SEC"}, {"OBJ_Key", "KEPT"}};
    int answer = -1;
    for (const auto &[reference, key] :
         {std::make_pair("OBJ_FromNode_REF", from), std::make_pair("OBJ_ToNode_REF", to)}) {
        // For a null key no node is made and the section gets no reference at all, which is not
        // the same as a reference to an unknown node.
        if (key.isNull())
            continue;
        const CDomainObjectPointer node =
                createThroughManager(ObjectTypeNode, {{"OBJ_Key", key}}, answer);
        QCOMPARE(answer, 0);
        QVERIFY(node);
        sectionValues.insert(QLatin1String(reference), node->id());
    }
    const CDomainObjectPointer section =
            createThroughManager(ObjectTypeSection, sectionValues, answer);
    QCOMPARE(answer, 0);
    QVERIFY(section);
    // Set after the section exists, so the row's format applies to the edit only.
    setFormats(QStringLiteral("99"), format, nodeFormat);
    CProjectDBAccessManager *manager = CDatabaseLibrary::dbAccessManager();
    QSignalSpy written(manager, &CProjectDBAccessManager::objectChangeSetWritten);
    CDomainObjectChangeSet edit;
    edit.writeValue(ObjectTypeSection, column, QStringLiteral("Elm"));
    manager->writeChangeSetToObject(section, edit);
    // Kept in a variable, so that the formats are put back before a check can end the test.
    const bool answered = written.wait(10000);
    setFormats(QStringLiteral("99"), sectionFormat, nodeFormat);
    QVERIFY(answered);
    QCOMPARE(int(written.first().at(1).value<Error>()), error);
    // An accepted edit shows "KEPT|Elm". A refused one shows "KEPT|", with neither the column nor
    // the key changed.
    QCOMPARE(sectionColumn(section->id(),
                           QStringLiteral("OBJ_Key || '|' || IFNULL(%1, '')").arg(column)),
             error == ErrorNone ? QStringLiteral("KEPT|Elm") : QStringLiteral("KEPT|"));
    // The loaded object must agree with the row, whether the edit was stored or refused.
    QCOMPARE(section->readValue(QStringLiteral("OBJ_Key")).toString(), QStringLiteral("KEPT"));
}

void TestSaveHelpers::composedNodeNameWithinTheBound_data()
{
    QTest::addColumn<int>("groupBytes");
    QTest::addColumn<int>("error");
    // "<group>-<asset number 17>": 218 bytes with a group of 215.
    QTest::newRow("at the bound") << 215 << int(ErrorNone);
    // The separator and "17" add three bytes to the group: 216 + 3 = 219.
    QTest::newRow("one byte over") << 216 << int(ErrorObjectNameTooLong);
}

void TestSaveHelpers::composedNodeNameWithinTheBound()
{
    QFETCH(int, groupBytes);
    QFETCH(int, error);
    const QString group(groupBytes, QLatin1Char('g'));
    const QString nodes = QStringLiteral("SELECT count(*) FROM NODE;");
    // Compared after a refusal: the number of nodes must be what it was, so no row with a
    // shortened or missing key is left.
    const QString before = runSqlite3(m_fixture.database, nodes);
    int answer = -1;
    // No key is passed, so it is composed from group and asset number, and the limit applies to
    // the composed text.
    const CDomainObjectPointer node = createThroughManager(
            ObjectTypeNode, {{"OBJ_Group", group}, {"OBJ_AssetNumber", 17}}, answer);
    QCOMPARE(answer, error);
    if (error != ErrorNone) {
        QVERIFY(!node);
        QCOMPARE(runSqlite3(m_fixture.database, nodes), before);
        return;
    }
    QVERIFY(node);
    QCOMPARE(runSqlite3(m_fixture.database,
                        QStringLiteral("SELECT OBJ_Key FROM NODE WHERE OBJ_PK = '%1';")
                                .arg(node->id())),
             group + QStringLiteral("-17"));
}

// Creates the application object, whose event loop the signal spies need while they wait for the
// executor's answers.
QTEST_MAIN(TestSaveHelpers)
#include "tst_savehelpers.moc"
