#include "projectfixture.h"

#include "libprojectdb/core/cdummynotificationprocessor.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cdomaindataprovider.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/operations/csingledbruntimedataprovider.h"
#include "libprojectdb/project/cprojectrenamecommand.h"
#include "libprojectdb/project/cprojectxmldata.h"
#include "libprojectdb/project/cprojectxmlreader.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Database;

namespace ProjectRenameTest {

// What a rename may change: every entry of the folder, the project file's name and database,
// and the project row's key and meta database.
struct ProjectState
{
    QStringList entries;
    QString fileName;
    QString fileDatabase;
    QString row;

    bool operator==(const ProjectState &other) const
    {
        return entries == other.entries && fileName == other.fileName
               && fileDatabase == other.fileDatabase && row == other.row;
    }
};

ProjectState stateOf(const QString &root, const QString &folder)
{
    ProjectState state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        state.entries.append(QDir(root).relativeFilePath(it.next()));
    state.entries.sort();
    CProjectXMLData data;
    if (CProjectXMLReader().readFile(
                root + QLatin1Char('/') + folder + QStringLiteral("/project.zd"), data)) {
        state.fileName = data.projectName();
        state.fileDatabase = data.dataFilePath();
    }
    state.row = runSqlite3(root + QLatin1Char('/') + folder + QStringLiteral("/DB/") + folder
                                   + QStringLiteral(".db3"),
                           QStringLiteral("SELECT PRJ_Key, PRJ_MetaDatabase FROM PROJECT;"));
    return state;
}

// Does the real work of one step forwards, then reports failure, so the rollback has to undo it.
class FailingRenameCommand : public CProjectRenameCommand
{
public:
    FailingRenameCommand(CDomainOperation &operation, const QString &path, const QString &oldName,
                         const QString &newName, const QString &failAt)
        : CProjectRenameCommand(operation, CommandExecutionMain, path, oldName, newName),
          m_failAt(failAt)
    { }

    bool renameDatabaseFiles(bool backwards) override
    {
        return CProjectRenameCommand::renameDatabaseFiles(backwards)
               && (backwards || m_failAt != QLatin1String("databaseFiles"));
    }
    bool updateProjectFile(bool backwards) override
    {
        return CProjectRenameCommand::updateProjectFile(backwards)
               && (backwards || m_failAt != QLatin1String("projectFile"));
    }
    bool renameProjectFolder(bool backwards) override
    {
        return CProjectRenameCommand::renameProjectFolder(backwards)
               && (backwards || m_failAt != QLatin1String("folder"));
    }
    bool updateDatabase(bool backwards) override
    {
        return CProjectRenameCommand::updateDatabase(backwards)
               && (backwards || m_failAt != QLatin1String("database"));
    }

private:
    QString m_failAt;
};

} // namespace ProjectRenameTest

using namespace ProjectRenameTest;
using TestSupport::FixtureProject;

class TestProjectRename : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void renameMovesEveryName();
    void emptyLockFileOfAKilledWriter();
    void glenmarNaming_data();
    void glenmarNaming();
    void refusedRenamesChangeNothing_data();
    void refusedRenamesChangeNothing();
    void strayDatabaseFileOfTheNewName_data();
    void strayDatabaseFileOfTheNewName();
    void loadedProjectIsRefused();
    void projectBeingLoadedIsRefused();
    void failureAtEachStepRestoresOldNames_data();
    void failureAtEachStepRestoresOldNames();

private:
    Error rename(const QString &folder, const QString &oldName, const QString &newName);

    QTemporaryDir m_dir;
    QString m_root;
    FixtureProject m_project;
    CProjectDBAccessManager *m_manager = nullptr;
};

void TestProjectRename::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CDatabaseLibrary::initialize();
}

void TestProjectRename::cleanupTestCase()
{
    CDatabaseLibrary::finalize();
}

void TestProjectRename::init()
{
    m_root = m_dir.path() + QLatin1Char('/') + QTest::currentTestFunction()
             + QString::number(QRandomGenerator::global()->generate());
    QVERIFY(TestSupport::createFixtureProject(m_root, QStringLiteral("Old"), QString(), QString(),
                                              m_project));
    m_manager = new CProjectDBAccessManager;
}

void TestProjectRename::cleanup()
{
    delete m_manager;
    m_manager = nullptr;
}

Error TestProjectRename::rename(const QString &folder, const QString &oldName,
                                const QString &newName)
{
    QSignalSpy renamed(m_manager, &CProjectDBAccessManager::projectRenamed);
    const OperationId id = m_manager->renameProject(folder, oldName, newName);
    if (!renamed.wait(10000) || renamed.size() != 1 || renamed.first().at(0).toUInt() != id)
        return ErrorInternal;
    return renamed.first().at(1).value<Error>();
}

void TestProjectRename::renameMovesEveryName()
{
    // Trailing blanks and tabs of the new name are dropped.
    QCOMPARE(rename(m_project.folder, QStringLiteral("Old"), QStringLiteral("New \t ")), ErrorNone);
    QVERIFY(!QFileInfo::exists(m_project.folder));
    const ProjectState state = stateOf(m_root, QStringLiteral("New"));
    QVERIFY(state.entries.contains(QStringLiteral("New/DB/New.db3")));
    QVERIFY(state.entries.contains(QStringLiteral("New/DB/New_Meta.db3")));
    QCOMPARE(state.fileName, QStringLiteral("New"));
    QCOMPARE(state.fileDatabase, QStringLiteral("DB\\New.db3"));
    QCOMPARE(state.row, QStringLiteral("New|New_Meta.db3"));

    // The renamed project loads under its new name.
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    m_manager->loadProject(m_root + QStringLiteral("/New"));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().at(1).value<Error>(), ErrorNone);
    const auto project = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(project && project->metaDatabaseObject());
    QCOMPARE(project->projectName(), QStringLiteral("New"));
}

// A writer killed between creating the project file's lock file and writing its name into it
// leaves the file empty; the next rename, like the recovery of one a kill cut short, must not
// wait until QLockFile takes it for stale (30 s).
void TestProjectRename::emptyLockFileOfAKilledWriter()
{
    QFile lock(m_project.folder + QStringLiteral("project.zd.lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // Left by a writer killed a minute ago: a live one writes its name into the file at once.
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                             QFileDevice::FileModificationTime));
    lock.close();
    QCOMPARE(rename(m_project.folder, QStringLiteral("Old"), QStringLiteral("New")), ErrorNone);
    const ProjectState state = stateOf(m_root, QStringLiteral("New"));
    QCOMPARE(state.fileName, QStringLiteral("New"));
    QVERIFY2(!state.entries.contains(QStringLiteral("New/project.zd.lock")),
             qPrintable(state.entries.join(QLatin1Char(' '))));
}

void TestProjectRename::glenmarNaming_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("row");
    QTest::newRow("third part") << "A_B_D"
                                << "D"
                                << "D|A_B_D_Meta.db3";
    // Without three parts on both sides the key is the full name, which no row holds: the key
    // stays, and the row still names the renamed meta database, or the project would not load.
    QTest::newRow("not three parts") << "A_D"
                                     << "A_D"
                                     << "C|A_D_Meta.db3";
}

void TestProjectRename::glenmarNaming()
{
    QFETCH(QString, newName);
    QFETCH(QString, fileName);
    QFETCH(QString, row);
    FixtureProject glenmar;
    QVERIFY(TestSupport::createFixtureProject(
            m_root, QStringLiteral("A_B_C"),
            QStringLiteral("UPDATE PROJECT SET PRJ_Key = 'C';"
                           "INSERT INTO JOB (JOB_PK, JOB_Type, JOB_DefNodeCat_REF) VALUES "
                           "('j1','TVI','BD309BF0-650C-4649-8561-C5BE5F4650A9');"),
            QString(), glenmar));
    QCOMPARE(rename(glenmar.folder, QStringLiteral("A_B_C"), newName), ErrorNone);
    const ProjectState state = stateOf(m_root, newName);
    QVERIFY(state.entries.contains(newName + QStringLiteral("/DB/") + newName
                                   + QStringLiteral("_Meta.db3")));
    QCOMPARE(state.fileName, fileName);
    QCOMPARE(state.fileDatabase, QStringLiteral("DB\\") + newName + QStringLiteral(".db3"));
    QCOMPARE(state.row, row);
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    m_manager->loadProject(m_root + QLatin1Char('/') + newName);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().at(1).value<Error>(), ErrorNone);
    const auto project = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
    QVERIFY(project && project->metaDatabaseObject());
}

void TestProjectRename::refusedRenamesChangeNothing_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<Error>("error");
    QTest::newRow("empty") << "Old"
                           << " \t" << ErrorProjectRenamingInvalidName;
    QTest::newRow("slash") << "Old"
                           << "a/b" << ErrorProjectRenamingInvalidName;
    QTest::newRow("parent") << "Old"
                            << ".." << ErrorProjectRenamingInvalidName;
    QTest::newRow("outside") << "Old"
                             << "../../New" << ErrorProjectRenamingInvalidName;
    QTest::newRow("leading blank") << "Old"
                                   << " New" << ErrorProjectRenamingInvalidName;
    // A hidden folder drops out of the project list; one named like a build folder would be
    // taken for an interrupted creation.
    QTest::newRow("leading dot") << "Old"
                                 << ".Old" << ErrorProjectRenamingInvalidName;
    QTest::newRow("build folder name")
            << "Old"
            << ".corvane-new-project-x" << ErrorProjectRenamingInvalidName;
    QTest::newRow("hostile old name") << "../Old"
                                      << "New" << ErrorProjectRenamingInvalidName;
    QTest::newRow("taken") << "Old"
                           << "Taken" << ErrorProjectRenamingProjectExistsAlready;
    // "Caf\u00e9" lies beside the project: the same name decomposed is taken too.
    QTest::newRow("taken in another Unicode form")
            << "Old" << QStringLiteral("Cafe\u0301") << ErrorProjectRenamingProjectExistsAlready;
    // Its database paths would pass SQLite's bound below this projects folder.
    QTest::newRow("too long for its folder")
            << "Old" << QString(236, QLatin1Char('N')) << ErrorProjectRenamingNameTooLong;
    // The same name again skips the check and fails at the files.
    QTest::newRow("same name") << "Old"
                               << "Old  " << ErrorProjectRenamingInternal;
    QTest::newRow("files of another name") << "Other"
                                           << "New" << ErrorProjectRenamingInternal;
}

void TestProjectRename::refusedRenamesChangeNothing()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(Error, error);
    for (const QString &name : {QStringLiteral("Taken"), QStringLiteral("Caf\u00e9")}) {
        QFile taken(m_root + QLatin1Char('/') + name);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
    }
    const ProjectState before = stateOf(m_root, QStringLiteral("Old"));
    QCOMPARE(rename(m_project.folder, oldName, newName), error);
    QVERIFY(stateOf(m_root, QStringLiteral("Old")) == before);
}

// A file of the new name already in the database folder cannot take the project's database:
// before, the rename stepped over it as if done, and the renamed project opened that file while
// its own data stayed under the old name.
void TestProjectRename::strayDatabaseFileOfTheNewName_data()
{
    QTest::addColumn<QString>("stray");
    QTest::newRow("user database") << "New.db3";
    QTest::newRow("meta database") << "New_Meta.db3";
}

void TestProjectRename::strayDatabaseFileOfTheNewName()
{
    QFETCH(QString, stray);
    QFile file(m_project.folder + QStringLiteral("DB/") + stray);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const ProjectState before = stateOf(m_root, QStringLiteral("Old"));
    QCOMPARE(rename(m_project.folder, QStringLiteral("Old"), QStringLiteral("New")),
             ErrorProjectRenamingInternal);
    QVERIFY(stateOf(m_root, QStringLiteral("Old")) == before);
    QCOMPARE(QFileInfo(m_project.folder + QStringLiteral("DB/") + stray).size(), qint64(0));
}

void TestProjectRename::loadedProjectIsRefused()
{
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    m_manager->loadProject(m_project.folder);
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.first().at(1).value<Error>(), ErrorNone);
    const ProjectState before = stateOf(m_root, QStringLiteral("Old"));
    // With or without the trailing "/", or spelled with a doubled one.
    for (const QString &folder :
         {m_project.folder, m_root + QStringLiteral("/Old"), m_root + QStringLiteral("//Old//")}) {
        QCOMPARE(rename(folder, QStringLiteral("Old"), QStringLiteral("New")),
                 ErrorProjectRenamingProjectCurrentlyOpen);
    }
    QVERIFY(stateOf(m_root, QStringLiteral("Old")) == before);
}

// A rename asked while the folder's load is still queued would move the folder under the project
// that the load then holds open.
void TestProjectRename::projectBeingLoadedIsRefused()
{
    const ProjectState before = stateOf(m_root, QStringLiteral("Old"));
    QSignalSpy loaded(m_manager, &CProjectDBAccessManager::projectLoaded);
    m_manager->loadProject(m_project.folder);
    QCOMPARE(rename(m_root + QStringLiteral("/Old"), QStringLiteral("Old"), QStringLiteral("New")),
             ErrorProjectRenamingProjectCurrentlyOpen);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
    QCOMPARE(loaded.first().at(1).value<Error>(), ErrorNone);
    QVERIFY(stateOf(m_root, QStringLiteral("Old")) == before);
    QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/New")));
}

void TestProjectRename::failureAtEachStepRestoresOldNames_data()
{
    QTest::addColumn<QString>("failAt");
    // A project row whose key is not the folder's name keeps it; its meta database entry follows
    // the file both ways.
    QTest::addColumn<QString>("key");
    for (const char *key : {"Old", "Other"}) {
        for (const char *step : {"", "database", "databaseFiles", "projectFile", "folder"}) {
            QTest::addRow("%s, key %s", *step ? step : "none", key)
                    << QString::fromLatin1(step) << QString::fromLatin1(key);
        }
    }
}

void TestProjectRename::failureAtEachStepRestoresOldNames()
{
    QFETCH(QString, failAt);
    QFETCH(QString, key);
    QCOMPARE(runSqlite3(m_project.database,
                        QStringLiteral("UPDATE PROJECT SET PRJ_Key = '%1';").arg(key)),
             QString());
    const ProjectState before = stateOf(m_root, QStringLiteral("Old"));
    CSingleDBRuntimeDataProvider runtimeDataProvider;
    CDummyNotificationProcessor notifications;
    CDomainDataProvider dataProvider(runtimeDataProvider, notifications);
    CDomainOperation operation(dataProvider, notifications, runtimeDataProvider.runtimeData(), 1,
                               OperationTypeRenameProject, -1);
    new FailingRenameCommand(operation, m_project.folder, QStringLiteral("Old"),
                             QStringLiteral("New"), failAt);
    operation.execute();
    if (failAt.isEmpty()) {
        QCOMPARE(operation.operationResult(), int(OperationResultSuccess));
        QCOMPARE(stateOf(m_root, QStringLiteral("New")).row,
                 (key == QLatin1String("Old") ? QStringLiteral("New") : key)
                         + QStringLiteral("|New_Meta.db3"));
        return;
    }
    QCOMPARE(operation.operationResult(), int(OperationResultFailed));
    const ProjectState after = stateOf(m_root, QStringLiteral("Old"));
    QCOMPARE(after.entries, before.entries);
    QCOMPARE(after.fileName, QStringLiteral("Old"));
    QCOMPARE(after.fileDatabase, QStringLiteral("DB\\Old.db3"));
    QCOMPARE(after.row, before.row);
}

QTEST_GUILESS_MAIN(TestProjectRename)
#include "tst_projectrename.moc"
