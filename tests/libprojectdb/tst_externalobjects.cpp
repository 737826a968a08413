/*
 * Writes change sets to small SQLite projects on disk and checks rows that an edit reaches through
 * reference columns. Each test creates a fixture project from SQL, loads it through
 * CProjectDBAccessManager, takes an object from the loaded tree, writes a change set to it and
 * waits for objectChangeSetWritten. The outcome is read from the error in that signal, from the
 * database file and, where the write creates rows, from the loaded objects too. A spy has to exist
 * before the call it watches, and results are examined after it has seen the signal.
 */
#include "projectfixture.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
#include "libprojectdb/objects/cmetadatabaseobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

// Rows that a change set names through reference columns are saved by further commands of the
// same operation; the write fails when any of them cannot be saved.
class TestExternalObjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void anyFailedUpdateFailsTheWrite_data();
    void anyFailedUpdateFailsTheWrite();
    void newLocationThroughReference();
    void newReferencedRowsFindTheirParents_data();
    void newReferencedRowsFindTheirParents();

private:
    // Parent folder of the fixture projects. The tests share it, so each project needs a name of
    // its own.
    QTemporaryDir m_dir;
};

// Qt Test runs this once before the first test, and a failed check here stops the tests from
// running at all. The matching finalize() is in cleanupTestCase().
void TestExternalObjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestExternalObjects::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

// The row tags matter beyond the report: the test builds the project name from them, so two rows
// must not differ by spaces alone.
void TestExternalObjects::anyFailedUpdateFailsTheWrite_data()
{
    QTest::addColumn<QString>("fromNode");
    QTest::addColumn<QString>("toNode");
    QTest::addColumn<Error>("error");
    QTest::newRow("both found") << "n1"
                                << "n2" << ErrorNone;
    // The missing row comes first: the update after it succeeds, the write still fails.
    QTest::newRow("first missing") << "gone"
                                   << "n2" << ErrorObjectChangeSetWritingInternal;
    QTest::newRow("last missing") << "n1"
                                  << "gone" << ErrorObjectChangeSetWritingInternal;
}

void TestExternalObjects::anyFailedUpdateFailsTheWrite()
{
    QFETCH(QString, fromNode);
    QFETCH(QString, toNode);
    QFETCH(Error, error);
    FixtureProject project;
    // The tag "first missing" gives the project name "Xfirstmissing". The inserted rows then carry
    // the project key 'prj-Xfirstmissing', because arg() replaces all the %1 markers in the SQL.
    const QString name =
            QStringLiteral("X%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' '));
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), name,
            QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('n1', 'prj-%1', 'NOD', 'N1', 1), "
                           "('n2', 'prj-%1', 'NOD', 'N2', 2);"
                           "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('s1', 'prj-%1', 'SEC', 'S1', 1);")
                    .arg(name),
            QString(), project));
    CProjectDBAccessManager manager;
    // The spy records only signals sent after its construction, so it has to be set up before
    // loadProject().
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(project.folder);
    // wait() runs the event loop and returns true only for a signal that arrives while it is
    // waiting. A signal sent from inside loadProject() itself would therefore not satisfy it.
    QVERIFY(loaded.wait(10000));
    // The project is the third signal argument, unpacked from a QVariant. A variant of another
    // type yields a null pointer, so the next check covers a wrong type as well as a load that
    // gave no project.
    const auto projectObject = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(projectObject);
    // first() needs a non-empty list, which the SECTION row inserted above provides.
    const CDomainObjectPointer section =
            projectObject->requestObjectList(ObjectListTypeSections)->first();

    // These two values belong to the section's own row. They also tell the external values below
    // which NODE rows are meant, so both kinds have to be in the same change set.
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_FromNode_REF"), fromNode);
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ToNode_REF"), toNode);
    // The payload is a reference to the private side of values, not a second change set. What is
    // written through it travels with values when that is handed to the manager.
    CDomainObjectChangeSetPrivate &payload = *CDomainObjectChangeSetPrivate::fromChangeSet(values);
    // The row to update is found through the reference column: with OBJ_FromNode_REF set to "n1",
    // node n1 gets the OBJ_Key "From". With "gone" there is no NODE row to update, which is the
    // failure the data rows provoke.
    payload.writeExternalObjectValue(DBTableTypeNode, QStringLiteral("OBJ_FromNode_REF"),
                                     QStringLiteral("OBJ_Key"), QStringLiteral("From"), false);
    payload.writeExternalObjectValue(DBTableTypeNode, QStringLiteral("OBJ_ToNode_REF"),
                                     QStringLiteral("OBJ_Key"), QStringLiteral("To"), false);
    QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
    manager.writeChangeSetToObject(section, values);
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), error);

    // All or nothing: on failure no row keeps any of the write's values.
    const QString nodes =
            runSqlite3(project.database, QStringLiteral("SELECT OBJ_Key FROM NODE ORDER BY OBJ_PK;"
                                                        "SELECT quote(OBJ_FromNode_REF), "
                                                        "quote(OBJ_ToNode_REF) FROM SECTION;"));
    // Nodes come ordered by key, so n1 is the first line and n2 the second. On failure both the
    // successful node update and the section's references must be undone, hence "N1", "N2" and two
    // NULLs. quote() prints NULL as a word, which keeps it apart from an empty string.
    QCOMPARE(nodes, error == ErrorNone ? QStringLiteral("From\nTo\n'n1'|'n2'")
                                       : QStringLiteral("N1\nN2\nNULL|NULL"));
}

// A street typed into a node's location reference is a new LOCATION row of the project, tied to
// the node, and the node's own edit is saved with it.
void TestExternalObjects::newLocationThroughReference()
{
    FixtureProject project;
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), QStringLiteral("Loc"),
            QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('n1', 'prj-Loc', 'NOD', 'N1', 1);"),
            QString(), project));
    CProjectDBAccessManager manager;
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(project.folder);
    QVERIFY(loaded.wait(10000));
    const auto projectObject = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(projectObject);
    const CDomainObjectPointer node =
            projectObject->requestObjectList(ObjectListTypeNodes)->first();

    // The accessor collects both edits, the memo and the new location, and hands them over as one
    // change set, so a single signal reports on both.
    CDomainObjectDataAccessor accessor;
    accessor.setDomainObject(node);
    accessor.writeValue(QStringLiteral("OBJ_Memo"), QStringLiteral("kerb"));
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_Location_REF"),
                                     QStringLiteral("Main Street"));
    QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
    manager.writeChangeSetToObject(node, accessor.getChangeSet());
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);

    // The join has no condition, so one LOCATION and one NODE row give exactly one line. A second
    // location would add a line and fail the comparison. The third column is 1 when the node's
    // reference holds the new row's key.
    QCOMPARE(runSqlite3(project.database,
                        QStringLiteral("SELECT LOC_Key, LOC_Type, LOC_PK = OBJ_Location_REF, "
                                       "OBJ_Memo FROM LOCATION, NODE;")),
             QStringLiteral("Main Street|UKN|1|kerb"));
    // The loaded node must hold the generated key as well, not just the database.
    const QString id = node->readValue(QStringLiteral("OBJ_Location_REF")).toString();
    QVERIFY(!id.isEmpty());
    // The new object may join the tree after the written signal, so the check is repeated with the
    // event loop running until it holds or times out.
    QTRY_VERIFY(projectObject->findChildObjectById(ObjectTypeLocation, id));
}

// The columns keyColumn and primaryKey name where the typed text and the generated key are stored.
// inMeta selects both the database file to query and the parent object to search.
void TestExternalObjects::newReferencedRowsFindTheirParents_data()
{
    QTest::addColumn<bool>("fromInspection");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("primaryKey");
    QTest::addColumn<bool>("inMeta");
    QTest::addColumn<ObjectType>("type");

    QTest::newRow("operator of an inspection") << true << "INS_Operator_REF"
                                               << "OPERATOR"
                                               << "OP_Key"
                                               << "OP_PK" << true << ObjectTypeOperator;
    QTest::newRow("camera of an inspection") << true << "INS_Camera_REF"
                                             << "EQUIPMENT"
                                             << "EQ_Key"
                                             << "EQ_PK" << true << ObjectTypeEquipment;
    QTest::newRow("end node of a section") << false << "OBJ_ToNode_REF"
                                           << "NODE"
                                           << "OBJ_Key"
                                           << "OBJ_PK" << false << ObjectTypeNode;
}

// A name typed into a reference that names no row yet makes the row: a meta record lies under
// the project's meta database, a node under the project, each in its own database.
void TestExternalObjects::newReferencedRowsFindTheirParents()
{
    QFETCH(bool, fromInspection);
    QFETCH(QString, reference);
    QFETCH(QString, table);
    QFETCH(QString, keyColumn);
    QFETCH(QString, primaryKey);
    QFETCH(bool, inMeta);
    QFETCH(ObjectType, type);

    FixtureProject project;
    const QString name = QStringLiteral("New%1").arg(QTest::currentDataTag()).remove(' ');
    QVERIFY(TestSupport::createFixtureProject(
            m_dir.path(), name,
            QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                           "OBJ_SortOrder) VALUES ('s1', 'prj-%1', 'SEC', 'S1', 1);"
                           "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                           "INS_SortOrder) VALUES ('i1', 's1', 'TVI', 'I1', 1);")
                    .arg(name),
            QString(), project));
    CProjectDBAccessManager manager;
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(project.folder);
    QVERIFY(loaded.wait(10000));
    const auto projectObject = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(projectObject);
    // Inspections are reached through their section, so the section is fetched in either case and
    // replaced by its inspection when the data row asks for one.
    CDomainObjectPointer object = projectObject->requestObjectList(ObjectListTypeSections)->first();
    if (fromInspection)
        object = object->requestObjectList(ObjectListTypePipeInspections)->first();
    QVERIFY(object);

    CDomainObjectDataAccessor accessor;
    accessor.setDomainObject(object);
    // No other value is written, so the reference alone has to cause the write.
    accessor.setReferenceToNewObject(reference, QStringLiteral("Typed"));
    QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
    manager.writeChangeSetToObject(object, accessor.getChangeSet());
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);

    const QString id = object->readValue(reference).toString();
    QVERIFY(!id.isEmpty());
    // For the camera row this becomes SELECT EQ_Key FROM EQUIPMENT WHERE EQ_PK = the new key, run
    // on the meta database. An empty result means that the row went to the other database or got
    // another key.
    QCOMPARE(runSqlite3(inMeta ? project.meta : project.database,
                        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4';")
                                .arg(keyColumn, table, primaryKey, id)),
             QStringLiteral("Typed"));
    // Both branches are cast to the common base because the conditional needs one pointer type.
    const CDomainObjectPointer parent =
            inMeta ? projectObject->metaDatabaseObject().staticCast<CDomainObject>()
                   : projectObject.staticCast<CDomainObject>();
    // The order matters: once the object is known to have arrived under its parent, its absence
    // below the referring object means something. Checked first, the absence could just be the
    // object not being there yet.
    QTRY_VERIFY(parent->findChildObjectById(type, id));
    QVERIFY(!object->findChildObjectById(type, id));
}

// The tests need an event loop for the spies but no windows, so a core application is enough. The
// moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestExternalObjects)
#include "tst_externalobjects.moc"
