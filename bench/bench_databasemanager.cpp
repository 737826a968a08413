// The database manager for QML: one node created, one value written and the node deleted, each
// waited for through its "Finished" signal, as a screen does it; against the same three writes
// as raw SQLite statements on the same project file (an insert, then an update and the deleting
// update, each committed on its own).
#include "libapplogic/coreapplication.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libqmlbridge/cdatabasemanager.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Tavrin::Database;
using Tavrin::QmlWrapper::CDatabaseManager;
using Tavrin::QmlWrapper::CQmlDomainObject;

namespace {

// The program's application object without the program's header and logo.
class BenchApplication : public Tavrin::AppLogic::CoreApplication
{
public:
    using CoreApplication::CoreApplication;
    void resetCompanyHeaderTextAndLogo() override { }
};

// These point at objects on main's stack, set there before the first use; awaitAnswer and
// databaseFile dereference them unchecked.
QTemporaryDir *folder = nullptr;
CDatabaseManager *manager = nullptr;
// Filled by the answer to createProject in main. Being global it would outlive main's locals, so
// main empties it before they go.
CQmlDomainObject project;

// Runs the event loop until the signal answers the operation; its handle and whether it was
// an error.
template<typename Signal>
bool awaitAnswer(Signal signal, uint id, CQmlDomainObject *handle = nullptr)
{
    // The id comes from the caller's argument, so the operation is already started when the
    // connection below is made. This relies on the answer arriving through the event loop: a
    // signal emitted before the connection goes unseen, and the wait then ends in the timeout.
    bool answered = false;
    bool ok = false;
    QEventLoop loop;
    const QMetaObject::Connection connection =
            QObject::connect(manager, signal,
                             [&](uint operationId, const CQmlDomainObject &object,
                                 const Tavrin::Base::CErrorCode &error) {
                                 // The signal is shared by all operations of its kind; an answer
                                 // to another id leaves the loop running.
                                 if (operationId != id)
                                     return;
                                 answered = true;
                                 ok = error.isNoError();
                                 // Copied on an error too, so the caller may use the handle only
                                 // when the result is true.
                                 if (handle)
                                     *handle = object;
                                 loop.quit();
                             });
    // Ends the wait after 30 s without an answer; answered stays false and the result is a
    // failure. With the loop as context, the timer's shot is dropped once the loop is gone.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!answered)
        loop.exec();
    QObject::disconnect(connection);
    return answered && ok;
}

QString databaseFile()
{
    // Has to agree with main: the projects root set there, then the project's key "Bench" as
    // folder and file name.
    return folder->path() + QStringLiteral("/root/Bench/DB/Bench.db3");
}

void BM_ManagerCreateWriteDelete(benchmark::State &state)
{
    // Gives the keys M1, M2 and so on. It restarts at 0 whenever the library calls the function
    // again, when the nodes of the earlier call have been deleted.
    int round = 0;
    for (auto _ : state) {
        CDomainObjectChangeSet values;
        values.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Key"),
                          QStringLiteral("M%1").arg(++round));
        // The creation's answer fills this handle, which the write and the deletion then address.
        CQmlDomainObject node;
        if (!awaitAnswer(&CDatabaseManager::objectCreationFinished,
                         manager->createObject(CDatabaseManager::ObjectTypeNode, project, values),
                         &node)) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("create failed");
            break;
        }
        CDomainObjectChangeSet street;
        street.writeValue(ObjectTypeNode, QStringLiteral("OBJ_Street"), QStringLiteral("Dock"));
        if (!awaitAnswer(&CDatabaseManager::objectChangeSetWritingFinished,
                         manager->writeChangeSetToObject(node, street))) {
            state.SkipWithError("write failed");
            break;
        }
        if (!awaitAnswer(&CDatabaseManager::objectDeletionFinished, manager->deleteObject(node))) {
            state.SkipWithError("delete failed");
            break;
        }
    }
}

bool execute(sqlite3 *db, const QString &sql)
{
    // sqlite3_exec compiles the text anew on each call, so the baseline includes parsing. Values
    // must already stand quoted in the text.
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_RawSqliteInsertUpdateDelete(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(databaseFile().toUtf8().constData(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the project file");
        return;
    }
    // The manager works on the same file in this process; a statement meeting its lock retries for
    // up to 30 s instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 30000);
    const QString projectId = project.id();
    for (auto _ : state) {
        // The last update only flags the row, which stays in the table, so every round needs an id
        // of its own.
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The chain stops at the first failing statement, so sqlite3_errmsg below describes that
        // one.
        const bool ok =
                execute(db, QStringLiteral("INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, "
                                           "OBJ_Key) VALUES ('%1','%2','NOD','R');")
                                    .arg(id, projectId))
                && execute(db, QStringLiteral("UPDATE NODE SET OBJ_Street = 'Dock' WHERE "
                                              "OBJ_PK = '%1';")
                                       .arg(id))
                && execute(db, QStringLiteral("UPDATE NODE SET OBJ_Deleted = 1 WHERE OBJ_PK = "
                                              "'%1';")
                                       .arg(id));
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    sqlite3_close(db);
}

} // namespace

// Wall time, since the main thread spends part of a round waiting in the event loop, which its CPU
// time would leave out.
BENCHMARK(BM_ManagerCreateWriteDelete)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteInsertUpdateDelete)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Needed before the application object exists, as Qt chooses its platform plugin during
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application and the manager, hence destroyed after them: the folder is
    // removed only once both are gone.
    QTemporaryDir dir;
    folder = &dir;
    BenchApplication app(argc, argv);
    CApplicationDirectories::setProjectDir(dir.path() + QStringLiteral("/home"));
    app.setProjectsRootPath(dir.path() + QStringLiteral("/root"));
    QDir().mkpath(dir.path() + QStringLiteral("/root"));
    CDatabaseManager databaseManager(*CDatabaseLibrary::dbAccessManager());
    // awaitAnswer connects to this pointer, so it is set before the first operation.
    manager = &databaseManager;
    CDomainObjectChangeSet values;
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Key"), QStringLiteral("Bench"));
    values.writeValue(ObjectTypeProject, QStringLiteral("PRJ_Type"), QStringLiteral("STD"));
    if (!awaitAnswer(&CDatabaseManager::projectCreationFinished,
                     databaseManager.createProject(values), &project))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    project = CQmlDomainObject();
    manager = nullptr;
    return 0;
}
