#include "projectfixture.h"

#include "libprojectdb/accessors/cdomainobjectdataaccessor.h"
#include "libprojectdb/core/cdomainobjectchangeset.h"
#include "libprojectdb/core/cdomainobjectchangesetprivate.h"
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

private:
    QTemporaryDir m_dir;
};

void TestExternalObjects::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestExternalObjects::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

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
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(project.folder);
    QVERIFY(loaded.wait(10000));
    const auto projectObject = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(projectObject);
    const CDomainObjectPointer section =
            projectObject->requestObjectList(ObjectListTypeSections)->first();

    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_FromNode_REF"), fromNode);
    values.writeValue(ObjectTypeSection, QStringLiteral("OBJ_ToNode_REF"), toNode);
    CDomainObjectChangeSetPrivate &payload = *CDomainObjectChangeSetPrivate::fromChangeSet(values);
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

    CDomainObjectDataAccessor accessor;
    accessor.setDomainObject(node);
    accessor.writeValue(QStringLiteral("OBJ_Memo"), QStringLiteral("kerb"));
    accessor.setReferenceToNewObject(QStringLiteral("OBJ_Location_REF"),
                                     QStringLiteral("Main Street"));
    QSignalSpy written(&manager, &CProjectDBAccessManager::objectChangeSetWritten);
    manager.writeChangeSetToObject(node, accessor.getChangeSet());
    QVERIFY(written.wait(10000));
    QCOMPARE(written.first().at(1).value<Error>(), ErrorNone);

    QCOMPARE(runSqlite3(project.database,
                        QStringLiteral("SELECT LOC_Key, LOC_Type, LOC_PK = OBJ_Location_REF, "
                                       "OBJ_Memo FROM LOCATION, NODE;")),
             QStringLiteral("Main Street|UKN|1|kerb"));
    const QString id = node->readValue(QStringLiteral("OBJ_Location_REF")).toString();
    QVERIFY(!id.isEmpty());
    QTRY_VERIFY(projectObject->findChildObjectById(ObjectTypeLocation, id));
}

QTEST_GUILESS_MAIN(TestExternalObjects)
#include "tst_externalobjects.moc"
