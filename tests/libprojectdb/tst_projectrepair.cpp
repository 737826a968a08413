/*
 * Repairs small fixture projects through the access manager and reads the outcome back as rows
 * with sqlite3. For each run init() builds a fresh project whose inspections refer to operators
 * and equipment partly by name key, and the tests then bend its project file, file names or
 * PROJECT row before calling repair(). That helper starts the operation and turns its one signal
 * into an Error the test compares. One test skips the manager and asks the fix command directly
 * what counts as a GUID.
 */
#include "projectfixture.h"

#include "libprojectdb/core/cdummynotificationprocessor.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"
#include "libprojectdb/project/cprojectdatabasefixcommand.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;
using TestSupport::FixtureProject;

namespace ProjectRepairTest {

// No meta record has this value as primary key or name key, so a reference holding it can stay
// only as it is. The braced one below is also the OP_Key of an operator in repairMetaRows() and
// gets resolved like a name.
const char upperGuid[] = "0C3E5B7A-1111-4000-8000-00000000000A";
const char bracedGuid[] = "{0c3e5b7a-2222-4000-8000-00000000000b}";

// Inspections referring to meta records by name key, by GUID and by the text "NULL".
QString repairRows()
{
    // PRJ_Language starts in lower case because the repair turns it into "NLD", which gives the
    // tests a simple mark of whether the database was written. The three section inspections
    // spread the cases: i1 has a duplicate key and the null text, i2 a plain GUID and a key
    // without record, i3 the braced key and an empty camera.
    return QStringLiteral(
                   "UPDATE PROJECT SET PRJ_Country = 'NL', PRJ_Language = 'nld';"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type) VALUES "
                   "('s1', 'prj-R', 'SEC');"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type) VALUES "
                   "('n1', 'prj-R', 'NOD');"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Operator_REF, "
                   "INS_Camera_REF, INS_Equipment_REF) VALUES "
                   "('i1', 's1', 'SEC', 'Anna', 'Cam1', 'nUlL'),"
                   "('i2', 's1', 'SEC', '%1', 'Ghost', NULL),"
                   "('i3', 's1', 'SEC', '%2', '', 'Truck');"
                   "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Operator_REF) VALUES "
                   "('k1', 'n1', 'NOD', 'Anna');")
            .arg(QLatin1String(upperGuid), QLatin1String(bracedGuid));
}

QString repairMetaRows()
{
    // The two operators with the same key differ in OP_TimeStamp, 2025 against 2026, so the
    // expected winner is the record ending in 0002. refusedProjects() counts these operators and
    // expects 3: a row added here changes that number too.
    return QStringLiteral(
                   "INSERT INTO OPERATOR (OP_PK, OP_Key, OP_Type, OP_Name1, OP_TimeStamp) VALUES "
                   "('11111111-0000-4000-8000-000000000001', 'Anna', 'UKN', 'Anna A', "
                   "'2025-01-01 00:00:00.000'),"
                   "('11111111-0000-4000-8000-000000000002', 'Anna', 'UKN', 'Anna B', "
                   "'2026-01-01 00:00:00.000'),"
                   "('11111111-0000-4000-8000-000000000003', '%1', 'UKN', 'Braced', "
                   "'2026-01-01 00:00:00.000');"
                   "INSERT INTO EQUIPMENT (EQ_PK, EQ_Key, EQ_Type, EQ_TimeStamp) VALUES "
                   "('22222222-0000-4000-8000-000000000001', 'Cam1', 'UKN', "
                   "'2026-01-01 00:00:00.000'),"
                   "('22222222-0000-4000-8000-000000000002', 'Truck', 'UKN', "
                   "'2026-01-01 00:00:00.000');")
            .arg(QLatin1String(bracedGuid));
}

// Sorted because QDirIterator promises no order. Hidden entries are listed as well, so a leftover
// with a leading dot would show. Only paths are compared, not sizes or contents.
QStringList entriesBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

} // namespace ProjectRepairTest

using namespace ProjectRepairTest;

class TestProjectRepair : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void nameKeysBecomeGuids();
    void guidsByPattern_data();
    void guidsByPattern();
    void refusedProjects_data();
    void refusedProjects();
    void metaDatabaseNameTakesTheEndingOnlyForSqlite_data();
    void metaDatabaseNameTakesTheEndingOnlyForSqlite();

private:
    Error repair(const QString &folder);

    // Lives as long as the test object, so the projects of earlier runs stay below it, each in its
    // own m_root.
    QTemporaryDir m_dir;
    QString m_root;
    FixtureProject m_project;
    CProjectDBAccessManager *m_manager = nullptr;
};

void TestProjectRepair::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestProjectRepair::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestProjectRepair::init()
{
    // currentTestFunction() gives the same name for every data row of a test; the random number
    // keeps the rows' folders apart.
    m_root = m_dir.path() + QLatin1Char('/') + QTest::currentTestFunction()
             + QString::number(QRandomGenerator::global()->generate());
    QVERIFY(TestSupport::createFixtureProject(m_root, QStringLiteral("R"), repairRows(),
                                              repairMetaRows(), m_project));
    m_manager = new CProjectDBAccessManager;
}

void TestProjectRepair::cleanup()
{
    delete m_manager;
    // Null again, so that a cleanup after an init() that stopped before making a manager has
    // nothing to delete.
    m_manager = nullptr;
}

// Returns the Error carried by the signal. A timeout, a second signal or a foreign operation id
// yields ErrorProjectLoadingInternal, which no test here expects, so such a run fails its
// comparison.
Error TestProjectRepair::repair(const QString &folder)
{
    // The spy has to exist before the operation starts. wait() counts only emissions that arrive
    // while it waits, so the signal must come through the event loop after fixProjectDatabase()
    // has returned.
    QSignalSpy fixed(m_manager, &CProjectDBAccessManager::projectDataBaseFixed);
    const OperationId id = m_manager->fixProjectDatabase(folder);
    if (!fixed.wait(10000) || fixed.size() != 1 || fixed.first().at(0).toUInt() != id)
        return ErrorProjectLoadingInternal;
    return fixed.first().at(1).value<Error>();
}

void TestProjectRepair::nameKeysBecomeGuids()
{
    QCOMPARE(repair(m_project.folder), ErrorNone);
    // quote() prints SQL null as NULL and an empty string as '', which would otherwise look the
    // same in the output. ORDER BY fixes the order of the three inspections; with the node
    // inspection and the language that makes five lines.
    const QString rows = runSqlite3(
            m_project.database,
            QStringLiteral("SELECT INS_PK, quote(INS_Operator_REF), quote(INS_Camera_REF), "
                           "quote(INS_Equipment_REF) FROM SECINSP ORDER BY INS_PK;"
                           "SELECT INS_PK, INS_Operator_REF FROM NODINSP;"
                           "SELECT PRJ_Language FROM PROJECT;"));
    const QStringList expected = {
            // The newer of two operators named "Anna"; "NULL" in any case becomes null.
            QStringLiteral("i1|'11111111-0000-4000-8000-000000000002'|"
                           "'22222222-0000-4000-8000-000000000001'|NULL"),
            // An upper-case GUID stays; a key without record stays.
            QStringLiteral("i2|'%1'|'Ghost'|NULL").arg(QLatin1String(upperGuid)),
            // A GUID in braces is a name key.
            QStringLiteral("i3|'11111111-0000-4000-8000-000000000003'|''|"
                           "'22222222-0000-4000-8000-000000000002'"),
            QStringLiteral("k1|11111111-0000-4000-8000-000000000002"), QStringLiteral("NLD")};
    QCOMPARE(rows.split(QLatin1Char('\n')), expected);

    // A second run finds nothing left to do.
    QCOMPARE(repair(m_project.folder), ErrorNone);
    QCOMPARE(runSqlite3(m_project.database,
                        QStringLiteral("SELECT INS_PK, quote(INS_Operator_REF), "
                                       "quote(INS_Camera_REF), quote(INS_Equipment_REF) FROM "
                                       "SECINSP ORDER BY INS_PK;"
                                       "SELECT INS_PK, INS_Operator_REF FROM NODINSP;"
                                       "SELECT PRJ_Language FROM PROJECT;")),
             rows);
}

void TestProjectRepair::guidsByPattern_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("guid");
    QTest::newRow("lower") << "0c3e5b7a-1111-4000-8000-00000000000a" << true;
    QTest::newRow("upper") << QString::fromLatin1(upperGuid) << true;
    QTest::newRow("braces") << QString::fromLatin1(bracedGuid) << false;
    // The pattern has to cover the whole text: a valid GUID at the start is not enough.
    QTest::newRow("trailing text") << "0c3e5b7a-1111-4000-8000-00000000000a-x" << false;
    QTest::newRow("name") << "Anna" << false;
}

void TestProjectRepair::guidsByPattern()
{
    QFETCH(QString, reference);
    QFETCH(bool, guid);
    // The operation is never executed here; the command exists only to be asked. The providers are
    // declared before the objects that take them by reference, so they are destroyed after them.
    CSingleDBRuntimeDataProvider runtimeDataProvider;
    CDummyNotificationProcessor notifications;
    CDomainDataProvider dataProvider(runtimeDataProvider, notifications);
    CDomainOperation operation(dataProvider, notifications, runtimeDataProvider.runtimeData(), 1,
                               OperationTypeFixProjectDatabase, -1);
    const auto *command =
            new CProjectDatabaseFixCommand(operation, CommandExecutionMain, m_project.folder);
    QCOMPARE(command->refIsGUID(reference), guid);
}

// The first row is accepted and shows that the setup itself is sound. A bad database path or
// folder gives ErrorWrongProjectDatabaseConversion, a bad meta database name ErrorInternal.
void TestProjectRepair::refusedProjects_data()
{
    QTest::addColumn<QString>("dataFilePath");
    QTest::addColumn<QString>("metaDatabase");
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<Error>("error");
    QTest::newRow("upper-case ending") << "DB\\R.DB3"
                                       << "R_Meta" << true << ErrorNone;
    QTest::newRow("other ending") << "DB\\R.txt"
                                  << "R_Meta" << true << ErrorWrongProjectDatabaseConversion;
    QTest::newRow("missing file") << "DB\\Gone.db3"
                                  << "R_Meta" << true << ErrorWrongProjectDatabaseConversion;
    // Seen from the project folder this is m_root/Outside.db3, a copy that does exist, so the
    // refusal is about where the file lies and not about a missing file.
    QTest::newRow("outside the project") << "..\\Outside.db3"
                                         << "R_Meta" << true << ErrorWrongProjectDatabaseConversion;
    QTest::newRow("no trailing slash") << "DB\\R.db3"
                                       << "R_Meta" << false << ErrorWrongProjectDatabaseConversion;
    // Two levels up from R/DB is m_root, where Outside_Meta.db3 exists.
    QTest::newRow("meta outside") << "DB\\R.db3"
                                  << "../../Outside_Meta" << true << ErrorInternal;
    QTest::newRow("meta missing") << "DB\\R.db3"
                                  << "Gone_Meta" << true << ErrorInternal;
}

void TestProjectRepair::refusedProjects()
{
    QFETCH(QString, dataFilePath);
    QFETCH(QString, metaDatabase);
    QFETCH(bool, trailingSlash);
    QFETCH(Error, error);
    // Copies outside the project that a hostile name could reach.
    QVERIFY(QFile::copy(m_project.database, m_root + QStringLiteral("/Outside.db3")));
    QVERIFY(QFile::copy(m_project.meta, m_root + QStringLiteral("/Outside_Meta.db3")));
    // The file itself has to take the upper-case ending, or a case-sensitive file system would not
    // find what the project file names.
    if (dataFilePath.endsWith(QLatin1String(".DB3")))
        QVERIFY(QFile::rename(m_project.database, m_project.folder + QStringLiteral("DB/R.DB3")));
    QVERIFY(TestSupport::writeTextFile(m_project.folder + QStringLiteral("project.zd"),
                                       TestSupport::projectFileText(QStringLiteral("R"),
                                                                    QStringLiteral("prj-R"),
                                                                    dataFilePath)));
    // Where the real database lies, which in the refused rows may differ from what the project
    // file claims. The UPDATE and the later language check must both reach this file.
    const QString database = dataFilePath.endsWith(QLatin1String(".DB3"))
                                     ? m_project.folder + QStringLiteral("DB/R.DB3")
                                     : m_project.database;
    runSqlite3(database,
               QStringLiteral("UPDATE PROJECT SET PRJ_MetaDatabase = '%1';").arg(metaDatabase));
    // Taken after all preparations, so a difference can only come from the repair. The accepted
    // row is held to the same list: a successful repair leaves no extra file either.
    const QStringList before = entriesBelow(m_dir.path());
    const QString folder = trailingSlash ? m_project.folder : m_project.folder.chopped(1);
    QCOMPARE(repair(folder), error);
    // Nothing is made on the way, not even an empty database file.
    QCOMPARE(entriesBelow(m_dir.path()), before);
    const QString language = QStringLiteral("SELECT PRJ_Language FROM PROJECT;");
    QCOMPARE(runSqlite3(database, language),
             error == ErrorNone ? QStringLiteral("NLD") : QStringLiteral("nld"));
    // The outside copies must keep the lower-case language and all three operators.
    QCOMPARE(runSqlite3(m_root + QStringLiteral("/Outside.db3"), language), QStringLiteral("nld"));
    QCOMPARE(runSqlite3(m_root + QStringLiteral("/Outside_Meta.db3"),
                        QStringLiteral("SELECT count(*) FROM OPERATOR;")),
             QStringLiteral("3"));
}

// The ending ".db3" is added only for the exact type "SQLITE". "R_Meta" then finds R_Meta.db3,
// while with "sqlite" or "MDB" the name is taken as it stands and no such file exists.
// "R_Meta.db3" with "MDB" is found, so the type does not by itself refuse a database.
void TestProjectRepair::metaDatabaseNameTakesTheEndingOnlyForSqlite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Error>("error");
    QTest::newRow("sqlite without ending") << "R_Meta"
                                           << "SQLITE" << ErrorNone;
    QTest::newRow("sqlite in lower case") << "R_Meta"
                                          << "sqlite" << ErrorInternal;
    QTest::newRow("other type without ending") << "R_Meta"
                                               << "MDB" << ErrorInternal;
    QTest::newRow("other type with ending") << "R_Meta.db3"
                                            << "MDB" << ErrorNone;
}

void TestProjectRepair::metaDatabaseNameTakesTheEndingOnlyForSqlite()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(Error, error);
    bool ok = false;
    runSqlite3(m_project.database,
               QStringLiteral("UPDATE PROJECT SET PRJ_MetaDatabase = '%1', PRJ_MetaDatabaseType = "
                              "'%2';")
                       .arg(name, type),
               &ok);
    // Without this check a failed UPDATE would leave the fixture's own name and type in place, and
    // the row would test those instead.
    QVERIFY(ok);
    QCOMPARE(repair(m_project.folder), error);
    // The name keys are repaired only where the meta database was found.
    QCOMPARE(
            runSqlite3(m_project.database,
                       QStringLiteral("SELECT INS_Operator_REF FROM SECINSP WHERE INS_PK = 'i1';")),
            error == ErrorNone ? QStringLiteral("11111111-0000-4000-8000-000000000002")
                               : QStringLiteral("Anna"));
}

// Gives the tests a QCoreApplication, whose event loop the signal spies need, without requiring a
// display. The moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProjectRepair)
#include "tst_projectrepair.moc"
