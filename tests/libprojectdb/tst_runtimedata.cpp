/*
 * Checks the data kept for one loaded project at run time: the maps that give one object per id
 * and table, the project and meta objects held beside them, and the choice of database connection
 * for a table. Each test starts with fresh runtime data, registers objects made by the test
 * support and looks them up again by table, by id or by reference. The connection tests create
 * small SQLite files and do their queries on another thread. The ConnectionManager is shared by
 * the whole process, so those tests set its file names first and check them afterwards.
 */
#include "domaintestsupport.h"

#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace Tavrin::Database;
using namespace TestSupport;

namespace {

// Makes a file with one table t, which is enough to show later that a query reached this file.
// Returns the path it was given, so a call can stand in an initialiser.
QString createDatabase(const QString &path)
{
    {
        // The handle is confined to this block: removeDatabase() wants no QSqlDatabase of that
        // name left alive, and the fixed name can only be used again once it is removed.
        QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery(database).exec(QStringLiteral("CREATE TABLE t (x TEXT);"));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

} // namespace

class TestRuntimeData : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no registration
    // carries over from one row to the next.
    void init();
    void identityMaps_data();
    void identityMaps();
    void rootObjects();
    void lookupByIdAlone();
    void sharedPointerFromObject();
    void registrationReplacesAndReleases();
    void databaseFromTableType_data();
    void databaseFromTableType();
    void projectsKeepTheirOwnFiles();
    void singleProvider();

private:
    // Declared before m_data and so destroyed after it: the objects that m_data still holds are
    // released while the provider and processor they were made with exist.
    FakeDataProvider m_provider;
    RecordingProcessor m_processor;
    QSharedPointer<CDBProjectRuntimeData> m_data;
};

void TestRuntimeData::init()
{
    m_data.reset(new CDBProjectRuntimeData);
}

// The mapped column says whether the table has an identity map. Objects of another kind may share
// a table, as the lateral does with sections. The project, meta database and user version have
// none, and -1 stands for a table that does not exist.
void TestRuntimeData::identityMaps_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("mapped");
    QTest::newRow("job") << int(ObjectTypeJob) << int(DBTableTypeJob) << true;
    QTest::newRow("lateral") << int(ObjectTypeLateral) << int(DBTableTypeSection) << true;
    QTest::newRow("node video") << int(ObjectTypeNodeObservationVideo) << int(DBTableTypeNodObsMm)
                                << true;
    QTest::newRow("document photo") << int(ObjectTypeDocumentPhoto) << int(DBTableTypeDocu) << true;
    QTest::newRow("project") << int(ObjectTypeProject) << int(DBTableTypeProject) << false;
    QTest::newRow("meta database")
            << int(ObjectTypeMetaDatabase) << int(DBTableTypeMetaVer) << false;
    QTest::newRow("user version") << int(ObjectTypeUserVersion) << int(DBTableTypeUsrVer) << false;
    QTest::newRow("no table") << int(ObjectTypeInvalid) << -1 << false;
}

void TestRuntimeData::identityMaps()
{
    QFETCH(int, objectType);
    QFETCH(int, table);
    QFETCH(bool, mapped);
    // The type number in the id gives each row its own, such as "id-5" for a type numbered 5.
    const QString id = QStringLiteral("id-%1").arg(objectType);
    const auto object = makeObject(m_provider, m_processor, ObjectType(objectType), id);
    QCOMPARE(CDBProjectRuntimeData::hasIdentityMap(DBTableType(table)), mapped);
    // Without a map, registerObject() refuses with false and keeps nothing, so the two lookups
    // below must give null for the same row.
    QCOMPARE(m_data->registerObject(DBTableType(table), object), mapped);
    QCOMPARE(m_data->identityMapFromTableType(DBTableType(table)).value(id),
             mapped ? object : nullptr);
    QCOMPARE(m_data->objectFromId(DBTableType(table), id), mapped ? object : nullptr);
    // True only if there was something to take out; afterwards the id must be unknown again.
    QCOMPARE(m_data->unregisterObject(DBTableType(table), id), mapped);
    QVERIFY(!m_data->objectFromId(DBTableType(table), id));
}

// The project and the meta database are single objects without a map, yet a lookup by table and id
// finds them. The id is still compared: asking the project table for "meta" gives null, and so
// does a table value out of range.
void TestRuntimeData::rootObjects()
{
    const auto project =
            makeObject(m_provider, m_processor, ObjectTypeProject, QStringLiteral("prj"));
    const auto meta =
            makeObject(m_provider, m_processor, ObjectTypeMetaDatabase, QStringLiteral("meta"));
    m_data->setProject(project.staticCast<CProjectObject>());
    m_data->setMetaDatabase(meta.staticCast<CMetaDatabaseObject>());
    QCOMPARE(m_data->objectFromId(DBTableTypeProject, QStringLiteral("prj")), project);
    QVERIFY(!m_data->objectFromId(DBTableTypeProject, QStringLiteral("meta")));
    QCOMPARE(m_data->objectFromId(DBTableTypeMetaVer, QStringLiteral("meta")), meta);
    QVERIFY(!m_data->objectFromId(DBTableTypeUsrVer, QStringLiteral("prj")));
    QVERIFY(!m_data->objectFromId(DBTableType(23), QStringLiteral("prj")));
    // The way back from a plain reference to the shared pointer works for the project too,
    // although it was set and not registered.
    QCOMPARE(m_data->sharedPointerFromObject(*project), project);
}

// Without a table the search covers observations and node entries here, but not the media: the
// photo is registered and still not found. Whoever needs a photo has to name its table.
void TestRuntimeData::lookupByIdAlone()
{
    const auto observation =
            makeObject(m_provider, m_processor, ObjectTypePipeObservation, QStringLiteral("obs"));
    const auto photo = makeObject(m_provider, m_processor, ObjectTypePipeObservationPhoto,
                                  QStringLiteral("photo"));
    const auto entry =
            makeObject(m_provider, m_processor, ObjectTypeNodeEntry, QStringLiteral("entry"));
    m_data->registerObject(DBTableTypeSecObs, observation);
    m_data->registerObject(DBTableTypeSecObsMm, photo);
    m_data->registerObject(DBTableTypeNodEntry, entry);
    QCOMPARE(m_data->objectFromId(QStringLiteral("obs")), observation);
    QCOMPARE(m_data->objectFromId(QStringLiteral("entry")), entry);
    QVERIFY(!m_data->objectFromId(QStringLiteral("photo")));
}

// Only a registered object yields its shared pointer. The stranger has the same type but was never
// registered, so the answer is null rather than a new pointer to it.
void TestRuntimeData::sharedPointerFromObject()
{
    const auto registered =
            makeObject(m_provider, m_processor, ObjectTypeLateral, QStringLiteral("lat"));
    const auto stranger =
            makeObject(m_provider, m_processor, ObjectTypeLateral, QStringLiteral("other"));
    m_data->registerObject(DBTableTypeSection, registered);
    QCOMPARE(m_data->sharedPointerFromObject(*registered), registered);
    QVERIFY(!m_data->sharedPointerFromObject(*stranger));
}

// A second object with the same id takes the place of the first, and the map owns what it holds.
// The weak pointer observes this without adding an owner.
void TestRuntimeData::registrationReplacesAndReleases()
{
    QWeakPointer<CDomainObject> weak;
    {
        FakeDataProvider provider;
        const auto first = makeObject(provider, m_processor, ObjectTypeNode, QStringLiteral("n"));
        const auto second = makeObject(provider, m_processor, ObjectTypeNode, QStringLiteral("n"));
        m_data->registerObject(DBTableTypeNode, first);
        m_data->registerObject(DBTableTypeNode, second);
        // Two registrations under "n" leave one entry, the later one.
        QCOMPARE(m_data->nodeStructureObjectMap().size(), 1);
        QCOMPARE(m_data->objectFromId(DBTableTypeNode, QStringLiteral("n")), second);
        // Both strong pointers end with this block, which leaves the map as the only owner of the
        // second object.
        weak = second.toWeakRef();
    }
    QVERIFY(weak.toStrongRef()); // the map keeps it alive
    m_data->unregisterObject(DBTableTypeNode, QStringLiteral("n"));
    QVERIFY(!weak.toStrongRef());
}

// The test only asks whether file is empty: empty means that no valid connection may come back. A
// meta table also answers through the project file's connection, so the name given for it is not
// compared.
void TestRuntimeData::databaseFromTableType_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("withNames");
    QTest::addColumn<QString>("file");
    QTest::newRow("project table") << int(DBTableTypeProject) << true << "data.db3";
    QTest::newRow("node inspections") << int(DBTableTypeNodInsp) << true << "data.db3";
    QTest::newRow("media") << int(DBTableTypeSecObsMm) << true << "data.db3";
    QTest::newRow("node entries") << int(DBTableTypeNodEntry) << true << "data.db3";
    QTest::newRow("meta version") << int(DBTableTypeMetaVer) << true << "meta.db3";
    QTest::newRow("equipment") << int(DBTableTypeEquipment) << true << "meta.db3";
    QTest::newRow("no table") << -1 << true << QString();
    QTest::newRow("beyond") << 23 << true << QString();
    // A known table is not enough; without a file name set on the runtime data the connection has
    // to be invalid.
    QTest::newRow("project table without name") << int(DBTableTypeProject) << false << QString();
    QTest::newRow("meta table without name") << int(DBTableTypeOperator) << false << QString();
}

void TestRuntimeData::databaseFromTableType()
{
    QFETCH(int, table);
    QFETCH(bool, withNames);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString data = createDatabase(dir.filePath(QStringLiteral("data.db3")));
    const QString meta = createDatabase(dir.filePath(QStringLiteral("meta.db3")));
    // Clears the names that are shared by the process, so that a row without names cannot find a
    // file through them.
    ConnectionManager::instance()->setDbName(QString());
    ConnectionManager::instance()->setMetaDbName(QString());
    if (withNames) {
        m_data->setConnectionName(data);
        m_data->setMetaDBConnectionName(meta);
    }
    // A Qt SQL connection may be used only on the thread that created it, so it is fetched and
    // queried inside the same function. A failed check or a return in here leaves just this
    // function, not the test.
    runOnThread([&] {
        QSqlDatabase database = m_data->databaseFromTableType(DBTableType(table));
        QCOMPARE(database.isValid(), !file.isEmpty());
        if (file.isEmpty())
            return;
        // Both files through the project file's connection, the meta file attached as "meta".
        QCOMPARE(database.databaseName(), data);
        QSqlQuery query(database);
        // SQLite lists the main file and then the attached ones by seq. The temp entry shows up
        // only at times and is left out, so that the list compares exactly.
        QVERIFY(query.exec(QStringLiteral("SELECT name, file FROM pragma_database_list "
                                          "WHERE name <> 'temp' ORDER BY seq;")));
        QStringList files;
        while (query.next())
            files << query.value(0).toString() + QLatin1Char('=') + query.value(1).toString();
        QCOMPARE(files,
                 (QStringList{QStringLiteral("main=") + data, QStringLiteral("meta=") + meta}));
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM meta.t;")));
    });
    // A lookup that fails must not fill in the shared names as a side effect.
    if (!withNames) {
        QVERIFY(ConnectionManager::instance()->dbName().isEmpty());
        QVERIFY(ConnectionManager::instance()->metaDbName().isEmpty());
    }
}

void TestRuntimeData::projectsKeepTheirOwnFiles()
{
    // Two loaded projects on one thread, while the SQL tasks' role names another file.
    QTemporaryDir dir;
    const QString first = createDatabase(dir.filePath(QStringLiteral("first.db3")));
    const QString second = createDatabase(dir.filePath(QStringLiteral("second.db3")));
    const QString role = createDatabase(dir.filePath(QStringLiteral("role.db3")));
    // The role's file is a third one, so a connection taken from the role by mistake would show
    // another file name than first or second.
    ConnectionManager::instance()->setDbName(role);
    CDBProjectRuntimeData other;
    m_data->setConnectionName(first);
    other.setConnectionName(second);
    LogCapture log;
    runOnThread([&] {
        // Opened before the other two, so this thread already has a connection when the projects
        // ask for theirs.
        QVERIFY(ConnectionManager::instance()->connectionData().isOpen());
        QSqlDatabase a = m_data->databaseFromTableType(DBTableTypeJob);
        QSqlDatabase b = other.databaseFromTableType(DBTableTypeSecObs);
        QVERIFY(a.isOpen());
        QVERIFY(b.isOpen());
        QCOMPARE(a.databaseName(), first);
        QCOMPARE(b.databaseName(), second);
        // Another table of the same project gives the same connection, not a further one to the
        // same file.
        QCOMPARE(m_data->databaseFromTableType(DBTableTypeNode).connectionName(),
                 a.connectionName());
    });
    QVERIFY(log.linesContaining(QStringLiteral("[error  ]")).isEmpty());
    QCOMPARE(ConnectionManager::instance()->dbName(), role);
    // The name must not outlive the temporary directory, since later users of the shared manager
    // would be pointed at a deleted file.
    ConnectionManager::instance()->setDbName(QString());
}

// Whatever the object's type, and though neither was registered, the provider answers with its one
// runtime data. The addresses are compared, so an equal copy would not do.
void TestRuntimeData::singleProvider()
{
    CSingleDBRuntimeDataProvider provider;
    const auto a = makeObject(m_provider, m_processor, ObjectTypeJob, QStringLiteral("a"));
    const auto b = makeObject(m_provider, m_processor, ObjectTypeNode, QStringLiteral("b"));
    QCOMPARE(provider.runtimeDataFromObject(*a).data(), &provider.runtimeData());
    QCOMPARE(provider.runtimeDataFromObject(*b).data(), &provider.runtimeData());
}

QTEST_GUILESS_MAIN(TestRuntimeData)
#include "tst_runtimedata.moc"
