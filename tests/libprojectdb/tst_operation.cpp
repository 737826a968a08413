/*
 * Runs CDomainOperation objects and both executors against real SQLite files and checks command
 * order, commit and rollback, notifications and threading. A test builds an operation over the
 * shared provider, processor and runtime data, then fills its command lists by constructing
 * commands with new on it. After execution it compares the operation's result, the shared Trace
 * and, where databases matter, the row counts read from the files. ScriptedCommand and
 * NotificationTrace write into the same Trace, so one list shows how commands and notifications
 * interleave. QTest calls init() before each test and each data row, which gives every round its
 * own pair of files and an empty Trace.
 */
#include "domaintestsupport.h"
#include "sqlite3tool.h"

#include "libprojectdb/commands/cgenericunloadcommand.h"
#include "libprojectdb/commands/cpostrunobjectunloadcommand.h"
#include "libprojectdb/core/cdomainnotification.h"
#include "libprojectdb/core/cobjectcreatednotification.h"
#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cblockingexecutor.h"
#include "libprojectdb/operations/cdbmetatyperegistration.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/operations/cdomainobjectfactory.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cthreadedexecutor.h"
#include "libprojectdb/project/cpostrunprojectsetcommand.h"
#include "libprojectdb/schema/ctabledescriptors.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libprojectdb/sql/databaseloader.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Tavrin::Database;
using TestSupport::FakeDataProvider;
using TestSupport::runOnThread;

namespace {

// What a test operation did, in order, across threads.
struct Trace
{
    // Commands may run on a worker thread while the test thread owns the Trace, so each append
    // takes the lock. Entries stand in the order in which callers obtained it.
    void add(const QString &entry)
    {
        QMutexLocker lock(&mutex);
        entries.append(entry);
    }
    // Returns a copy taken under the lock, so a caller can filter or compare the list without
    // holding the mutex.
    QStringList all()
    {
        QMutexLocker lock(&mutex);
        return entries;
    }
    QMutex mutex;
    // init() clears this list directly, without the lock, which relies on no operation running
    // between two tests.
    QStringList entries;
};

// A command that records its run, may run a statement and answers with a given result.
class ScriptedCommand : public CDomainCommand
{
public:
    // Passing the operation and the execution kind to the base class is what puts the command in
    // one of the operation's lists. That is why tests write a bare new and drop the pointer. The
    // defaults give a command that succeeds, needs no transaction and does no work beyond
    // recording its name.
    ScriptedCommand(CDomainOperation &operation, CommandExecution execution, Trace &trace,
                    const QString &name, int result = 0, bool project = false, bool meta = false,
                    std::function<void(CDomainOperation &)> work = {})
        : CDomainCommand(operation, execution),
          m_trace(trace),
          m_name(name),
          m_result(result),
          m_project(project),
          m_meta(meta),
          m_work(std::move(work))
    { }
    // The name is recorded before the work runs, so anything the work adds to the Trace follows
    // it, as in "post" and then "seen 3 3". The scripted result is returned whatever the work did;
    // a nonzero one from a main command fails the operation.
    int execute() override
    {
        m_trace.add(m_name);
        if (m_work)
            m_work(operation());
        return m_result;
    }
    // The operation uses these two answers to decide which transactions must be open before
    // execute() is called. A command whose work writes to a database therefore has to set the
    // matching flag.
    bool needsProjectDBTransaction() const override { return m_project; }
    bool needsMetaDBTransaction() const override { return m_meta; }

private:
    // Held by reference, so the Trace must outlive each operation that holds such a command.
    Trace &m_trace;
    QString m_name;
    int m_result;
    bool m_project;
    bool m_meta;
    std::function<void(CDomainOperation &)> m_work;
};

// Writes notifications into the Trace the commands use, so a test can check that they arrive after
// the post-run commands and not merely that they arrive.
class NotificationTrace : public TestSupport::RecordingProcessor
{
public:
    explicit NotificationTrace(Trace &trace) : m_trace(trace) { }
    // Records the numeric value of the notification type, so the expected strings depend on the
    // enum's order. In these tests an added CObjectCreatedNotification shows up as "notify 4" and
    // a committed database as "notify 7".
    void notify(const CDomainNotification &notification) override
    {
        m_trace.add(QStringLiteral("notify %1").arg(int(notification.notificationType())));
    }

private:
    Trace &m_trace;
};

// Runs the statement on the connection the operation itself uses for that table, so it takes part
// in the operation's open transaction. The insert helpers below ignore the returned flag; a failed
// insert shows only in the row counts.
bool execSql(CDomainOperation &operation, DBTableType table, const QString &sql)
{
    QSqlQuery query(operation.runtimeData().databaseFromTableType(table));
    return query.exec(sql);
}

// Returns a closure that holds its own copy of the id, so it can be stored as a command's work or
// called at once from another lambda. The id must differ from the seeded "a" and "b"; a committed
// insert then raises the row count from 2 to 3.
std::function<void(CDomainOperation &)> insertLocation(const QString &id)
{
    return [id](CDomainOperation &operation) {
        execSql(operation, DBTableTypeLocation,
                QStringLiteral("INSERT INTO LOCATION (LOC_PK, LOC_Type) VALUES ('%1', 'X');")
                        .arg(id));
    };
}

// Counterpart of insertLocation for the meta database, where init() also seeds the ids "a" and
// "b".
std::function<void(CDomainOperation &)> insertOperator(const QString &id)
{
    return [id](CDomainOperation &operation) {
        execSql(operation, DBTableTypeOperator,
                QStringLiteral("INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1) VALUES ('%1', "
                               "'X', 'N');")
                        .arg(id));
    };
}

// Holds a read lock on a database file until destroyed, from a connection of its own.
class Reader
{
public:
    // A SELECT that has been stepped but not finished keeps SQLite's shared lock. Forward-only
    // mode and a single next() leave it in that state: with two seeded rows, the first has been
    // read and the second is pending. The connection name is derived from the path, so only one
    // Reader per file can exist at a time.
    Reader(const QString &path, const QString &table) : m_name(QStringLiteral("reader-") + path)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        database.open();
        m_query = new QSqlQuery(database);
        m_query->setForwardOnly(true);
        m_query->exec(QStringLiteral("SELECT * FROM %1;").arg(table));
        // True only when a row came back. An empty table or a failed open gives false, and then no
        // lock is held, so tests check reading() before they rely on the block.
        m_reading = m_query->next();
    }
    // The order matters: the query must go first because it uses the connection, and
    // QSqlDatabase::removeDatabase() expects no query or handle to be left on it. The temporary
    // handle used for close() is gone by the end of its own statement.
    ~Reader()
    {
        delete m_query;
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool reading() const { return m_reading; }

private:
    QString m_name;
    QSqlQuery *m_query = nullptr;
    bool m_reading = false;
};

} // namespace

// Fixture for the operation and executor tests. Each round starts with two rows in LOCATION and
// two in OPERATOR, so a count of 2 at the end means rolled back or never written, and 3 means
// committed. m_trace is declared before m_processor because the processor keeps a reference to it
// and must be destroyed first.
class TestOperation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void neverExecutedReportsOne();
    void emptyMainListRunsPostRunAndCommitsNothing();
    void projectSetRecordsTheProjectOnceTheMainListSucceeded_data();
    void projectSetRecordsTheProjectOnceTheMainListSucceeded();
    void failingMainCommandRollsBack();
    void transactionsBeginOnFirstNeedAndAreShared();
    void postRunAndNotificationsFollowTheCommit();
    void oneCompletionPerCommittedDatabase_data();
    void oneCompletionPerCommittedDatabase();
    void blockedProjectCommitRollsBothBack();
    void lockedMetaDatabaseRollsBothBack();
    void writeOfBothFilesThatCannotCommitAsOneIsRefused_data();
    void writeOfBothFilesThatCannotCommitAsOneIsRefused();
    void commandsAppendedWhileRunningRun();
    void unloadWalksParentsBeforeChildren();
    void idsStartAtOne();
    void threadedExecutorKeepsQueueOrder();
    void destroyingTheExecutorRunsWhatIsQueued();
    void blockingExecutorRunsInTheEventLoop();

private:
    int count(const QString &path, const QString &table);

    QTemporaryDir m_dir;
    QString m_projectFile;
    QString m_metaFile;
    FakeDataProvider m_provider;
    Trace m_trace;
    QScopedPointer<NotificationTrace> m_processor;
    QScopedPointer<CDBProjectRuntimeData> m_runtimeData;
};

void TestOperation::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The commits blocked by a reader fail after this wait instead of Qt's 5 s.
    DatabaseLoader::setBusyTimeoutMs(1000);
    CTableDescriptors::initialize();
    CDBMetaTypeRegistration::initialize();
}

// The static counter makes the file names unique inside the one temporary directory: the first
// round uses p1.db3 and m1.db3, the next p2.db3 and m2.db3. Data rows count as rounds too, so no
// row sees what an earlier one wrote.
void TestOperation::init()
{
    static int round = 0;
    ++round;
    m_projectFile = m_dir.filePath(QStringLiteral("p%1.db3").arg(round));
    m_metaFile = m_dir.filePath(QStringLiteral("m%1.db3").arg(round));
    QVERIFY(CDatabaseFileCreator::createDatabases(m_projectFile, m_metaFile));
    bool ok = false;
    runSqlite3(
            m_projectFile,
            QStringLiteral("INSERT INTO LOCATION (LOC_PK, LOC_Type) VALUES ('a','X'),('b','X');"),
            &ok);
    QVERIFY(ok);
    runSqlite3(m_metaFile,
               QStringLiteral("INSERT INTO OPERATOR (OP_PK, OP_Type, OP_Name1) VALUES "
                              "('a','X','N'),('b','X','N');"),
               &ok);
    QVERIFY(ok);
    m_trace.entries.clear();
    m_processor.reset(new NotificationTrace(m_trace));
    m_runtimeData.reset(new CDBProjectRuntimeData);
    // The file paths double as connection names. A test can therefore hand m_projectFile to
    // ConnectionManager and reach the connection the operation works on.
    m_runtimeData->setConnectionName(m_projectFile);
    m_runtimeData->setMetaDBConnectionName(m_metaFile);
}

// QTest calls this after a failed test as well, so connections opened in one round do not stay
// open into the next.
void TestOperation::cleanup()
{
    ConnectionManager::instance()->closeAll();
}

// Reads through runSqlite3 and not through the operation's connection, so it sees committed rows
// only. Called while an operation is still writing, it gives the old count. Output that is not a
// number reads as 0.
int TestOperation::count(const QString &path, const QString &table)
{
    return runSqlite3(path, QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table)).toInt();
}

// An operation starts out with the failed result, so one that is dropped before it runs cannot
// pass for a success. The id 7, the type and the source id 3 must come back unchanged from the
// constructor.
void TestOperation::neverExecutedReportsOne()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 7,
                               OperationTypeWriteChangeSet, 3);
    QCOMPARE(operation.operationResult(), int(OperationResultFailed));
    QCOMPARE(operation.operationId(), 7u);
    QCOMPARE(operation.operationType(), OperationTypeWriteChangeSet);
    QCOMPARE(operation.operationSourceId(), 3);
}

// With no main command there is nothing that can fail, so the post-run list still runs and its
// notification is delivered. No transaction was needed, hence no "notify 7" in the Trace.
void TestOperation::emptyMainListRunsPostRunAndCommitsNothing()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new ScriptedCommand(
            operation, CommandExecutionPostRun, m_trace, QStringLiteral("post"), 0, false, false,
            [](CDomainOperation &op) { op.addNotification(*new CObjectCreatedNotification({})); });
    runOnThread([&] { operation.execute(); });
    QCOMPARE(operation.operationResult(), 0);
    QCOMPARE(m_trace.all(), (QStringList{"post", "notify 4"}));
}

void TestOperation::projectSetRecordsTheProjectOnceTheMainListSucceeded_data()
{
    QTest::addColumn<int>("mainResult");
    QTest::newRow("main list succeeds") << 0;
    QTest::newRow("main list fails") << int(OperationResultInvalidData);
}

// The post-run command switches the runtime data to another connection name and project, and may
// do so only when the main list returned 0. In the failing row the name stays m_projectFile and
// the project stays null.
void TestOperation::projectSetRecordsTheProjectOnceTheMainListSucceeded()
{
    QFETCH(int, mainResult);
    // The cast is valid because the factory is asked for ObjectTypeProject.
    const QSharedPointer<CProjectObject> project =
            CDomainObjectFactory::createObject(ObjectTypeProject, QStringLiteral("prj"),
                                               CParentRef(), m_provider, *m_processor, {})
                    .staticCast<CProjectObject>();
    QVERIFY(project);
    const QString other = m_dir.filePath(QStringLiteral("other.db3"));
    {
        CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone,
                                   -1);
        new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("main"),
                            mainResult, false, false);
        new CPostRunProjectSetCommand(operation, CommandExecutionPostRun, other, project);
        runOnThread([&] { operation.execute(); });
        QCOMPARE(operation.operationResult(), mainResult);
    }
    const bool recorded = mainResult == 0;
    QCOMPARE(m_runtimeData->connectionName(), recorded ? other : m_projectFile);
    QCOMPARE(m_runtimeData->project(), recorded ? project : QSharedPointer<CProjectObject>());
    m_runtimeData->setProject({});
}

// The first nonzero result stops the main list and becomes the operation's result, here 12, so
// "third" never runs. The failure list then runs in reverse order of insertion, including "undo
// second", whose main command is the one that failed. The post-run command and the notification
// added by "first" are dropped, and both inserts are rolled back.
void TestOperation::failingMainCommandRollsBack()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("first"), 0, true,
                        true, [](CDomainOperation &op) {
                            insertLocation(QStringLiteral("new"))(op);
                            insertOperator(QStringLiteral("new"))(op);
                            op.addNotification(*new CObjectCreatedNotification({}));
                        });
    new ScriptedCommand(operation, CommandExecutionFailure, m_trace, QStringLiteral("undo first"));
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("second"), 12);
    new ScriptedCommand(operation, CommandExecutionFailure, m_trace, QStringLiteral("undo second"));
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("third"));
    new ScriptedCommand(operation, CommandExecutionPostRun, m_trace, QStringLiteral("post"));
    runOnThread([&] { operation.execute(); });
    QCOMPARE(operation.operationResult(), 12);
    QCOMPARE(m_trace.all(), (QStringList{"first", "second", "undo second", "undo first"}));
    QCOMPARE(count(m_projectFile, QStringLiteral("LOCATION")), 2);
    QCOMPARE(count(m_metaFile, QStringLiteral("OPERATOR")), 2);
}

// Three main commands show when a transaction starts: "plain" runs before there is one, "write"
// causes it to begin, and "read" runs inside the same one. The captured locals are read right
// after runOnThread(), which relies on the operation being finished by then.
void TestOperation::transactionsBeginOnFirstNeedAndAreShared()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    bool writableBefore = false;
    int ownCount = 0;
    int othersCount = 0;
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("plain"), 0, false,
                        false, [&](CDomainOperation &) {
                            // No transaction yet: another writer can take the file.
                            bool ok = false;
                            // BEGIN IMMEDIATE asks for SQLite's write lock at once, so it succeeds
                            // only while nobody else holds it. The ROLLBACK gives the lock back
                            // before "write" needs it.
                            runSqlite3(m_projectFile, QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"),
                                       &ok);
                            writableBefore = ok;
                        });
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("write"), 0, true,
                        false, insertLocation(QStringLiteral("c")));
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("read"), 0, true,
                        false, [&](CDomainOperation &op) {
                            // The same table is counted twice while the insert is uncommitted: the
                            // operation's own connection sees 3 rows, a reader from outside still
                            // sees 2.
                            QSqlQuery query(
                                    op.runtimeData().databaseFromTableType(DBTableTypeLocation));
                            query.exec(QStringLiteral("SELECT COUNT(*) FROM LOCATION;"));
                            query.next();
                            ownCount = query.value(0).toInt();
                            othersCount = count(m_projectFile, QStringLiteral("LOCATION"));
                        });
    runOnThread([&] { operation.execute(); });
    QCOMPARE(operation.operationResult(), 0);
    QVERIFY(writableBefore);
    QCOMPARE(ownCount, 3);
    QCOMPARE(othersCount, 2);
    QCOMPARE(count(m_projectFile, QStringLiteral("LOCATION")), 3);
    // One committed database, one transaction-completed notification.
    QCOMPARE(m_trace.all().filter(QStringLiteral("notify 7")).size(), 1);
}

// The post-run command counts rows from outside the operation's connection, so "seen 3 3" is
// possible only if both files are committed by then. Notifications come last: the one added by the
// main command, then one completion for each of the two databases.
void TestOperation::postRunAndNotificationsFollowTheCommit()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("write"), 0, true,
                        true, [](CDomainOperation &op) {
                            insertLocation(QStringLiteral("c"))(op);
                            insertOperator(QStringLiteral("c"))(op);
                            op.addNotification(*new CObjectCreatedNotification({}));
                        });
    new ScriptedCommand(operation, CommandExecutionPostRun, m_trace, QStringLiteral("post"), 0,
                        false, false, [&](CDomainOperation &) {
                            m_trace.add(
                                    QStringLiteral("seen %1 %2")
                                            .arg(count(m_projectFile, QStringLiteral("LOCATION")))
                                            .arg(count(m_metaFile, QStringLiteral("OPERATOR"))));
                        });
    runOnThread([&] { operation.execute(); });
    QCOMPARE(operation.operationResult(), 0);
    QCOMPARE(m_trace.all(),
             (QStringList{"write", "post", "seen 3 3", "notify 4", "notify 7", "notify 7"}));
}

void TestOperation::oneCompletionPerCommittedDatabase_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("meta");
    QTest::addColumn<int>("completions");
    QTest::newRow("neither") << false << false << 0;
    QTest::newRow("project only") << true << false << 1;
    QTest::newRow("meta only") << false << true << 1;
    QTest::newRow("both") << true << true << 2;
}

// Each flag both declares the transaction and guards the matching insert, so a row never writes to
// a database it did not announce. Completions follow the commits: "both" gives 2, and "neither"
// gives 0 although the operation succeeds.
void TestOperation::oneCompletionPerCommittedDatabase()
{
    QFETCH(bool, project);
    QFETCH(bool, meta);
    QFETCH(int, completions);
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("write"), 0,
                        project, meta, [project, meta](CDomainOperation &op) {
                            if (project)
                                insertLocation(QStringLiteral("c"))(op);
                            if (meta)
                                insertOperator(QStringLiteral("c"))(op);
                        });
    runOnThread([&] { operation.execute(); });
    QCOMPARE(operation.operationResult(), 0);
    QCOMPARE(count(m_projectFile, QStringLiteral("LOCATION")), project ? 3 : 2);
    QCOMPARE(count(m_metaFile, QStringLiteral("OPERATOR")), meta ? 3 : 2);
    QCOMPARE(m_trace.all().filter(QStringLiteral("notify 7")).size(), completions);
}

// The reader's shared lock lets the inserts through but blocks the commit, which fails once the
// busy timeout has passed. All main commands had succeeded by then, so this shows that a failed
// commit also runs the failure list, skips the post-run list and drops the notification. The meta
// insert is undone along with the project one.
void TestOperation::blockedProjectCommitRollsBothBack()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("write"), 0, true,
                        true, [](CDomainOperation &op) {
                            insertLocation(QStringLiteral("c"))(op);
                            insertOperator(QStringLiteral("c"))(op);
                            op.addNotification(*new CObjectCreatedNotification({}));
                        });
    new ScriptedCommand(operation, CommandExecutionPostRun, m_trace, QStringLiteral("post"));
    new ScriptedCommand(operation, CommandExecutionFailure, m_trace, QStringLiteral("undo"));
    {
        Reader reader(m_projectFile, QStringLiteral("LOCATION"));
        QVERIFY(reader.reading());
        TestSupport::LogCapture log;
        runOnThread([&] { operation.execute(); });
        QCOMPARE(log.linesContaining(QStringLiteral("Project database commit failed")).size(), 1);
    }
    QCOMPARE(operation.operationResult(), int(OperationResultProjectCommitFailed));
    QCOMPARE(m_trace.all(), (QStringList{"write", "undo"}));
    QCOMPARE(count(m_projectFile, QStringLiteral("LOCATION")), 2);
    QCOMPARE(count(m_metaFile, QStringLiteral("OPERATOR")), 2);
}

// The two transactions are requested by separate commands here. "meta" still runs, because a
// reader does not stop SQLite from preparing a write, only from committing it. The result names
// the project commit even though the lock is on the meta file, since there is one commit for both.
void TestOperation::lockedMetaDatabaseRollsBothBack()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("project"), 0,
                        true, false, insertLocation(QStringLiteral("c")));
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("meta"), 0, false,
                        true, insertOperator(QStringLiteral("c")));
    new ScriptedCommand(operation, CommandExecutionFailure, m_trace, QStringLiteral("undo"));
    {
        Reader reader(m_metaFile, QStringLiteral("OPERATOR"));
        QVERIFY(reader.reading());
        TestSupport::LogCapture log;
        runOnThread([&] { operation.execute(); });
    }
    // Both files commit as one: a reader of the meta file blocks the whole commit.
    QCOMPARE(operation.operationResult(), int(OperationResultProjectCommitFailed));
    QCOMPARE(m_trace.all(), (QStringList{"project", "meta", "undo"}));
    QCOMPARE(count(m_projectFile, QStringLiteral("LOCATION")), 2);
    QCOMPARE(count(m_metaFile, QStringLiteral("OPERATOR")), 2);
}

void TestOperation::writeOfBothFilesThatCannotCommitAsOneIsRefused_data()
{
    QTest::addColumn<bool>("projectFirst");
    QTest::addColumn<int>("result");
    QTest::newRow("project first") << true << int(OperationResultMetaTransactionFailed);
    QTest::newRow("meta first") << false << int(OperationResultProjectTransactionFailed);
}

// The second command needs the database that cannot join the open transaction, so it is refused
// before its execute() is called and "second" never reaches the Trace. The result names the
// transaction that could not begin: with the project first it is the meta one, and the other way
// round. What "first" inserted is rolled back.
void TestOperation::writeOfBothFilesThatCannotCommitAsOneIsRefused()
{
    QFETCH(bool, projectFirst);
    QFETCH(int, result);
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.db3"));
    // Another file under the meta database's name: the meta file cannot join the project
    // file's transaction and would commit on its own.
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("elsewhere"), 0,
                        false, false, [this, elsewhere](CDomainOperation &) {
                            // Done from a command so that it happens on the thread that executes
                            // the operation, and before "first" asks for a transaction.
                            QSqlQuery(ConnectionManager::instance()->connection(m_projectFile))
                                    .exec(QStringLiteral("ATTACH '%1' AS meta;").arg(elsewhere));
                        });
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("first"), 0,
                        projectFirst, !projectFirst,
                        projectFirst ? insertLocation(QStringLiteral("c"))
                                     : insertOperator(QStringLiteral("c")));
    new ScriptedCommand(operation, CommandExecutionMain, m_trace, QStringLiteral("second"), 0,
                        !projectFirst, projectFirst,
                        projectFirst ? insertOperator(QStringLiteral("c"))
                                     : insertLocation(QStringLiteral("c")));
    new ScriptedCommand(operation, CommandExecutionFailure, m_trace, QStringLiteral("undo"));
    TestSupport::LogCapture log;
    runOnThread([&] { operation.execute(); });
    QCOMPARE(operation.operationResult(), result);
    QCOMPARE(m_trace.all(), (QStringList{"elsewhere", "first", "undo"}));
    QCOMPARE(log.linesContaining(QStringLiteral("cannot commit together")).size(), 1);
    QCOMPARE(count(m_projectFile, QStringLiteral("LOCATION")), 2);
    QCOMPARE(count(m_metaFile, QStringLiteral("OPERATOR")), 2);
}

// Commands may add further commands to the list being run, so the operation has to pick up growth
// during the loop and not work from a count taken at the start. "appended" joins the running main
// list, and "post 2" joins the post-run list while "post" is executing. No database is needed, so
// execute() is called directly on the test thread.
void TestOperation::commandsAppendedWhileRunningRun()
{
    CDomainOperation operation(m_provider, *m_processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new ScriptedCommand(
            operation, CommandExecutionMain, m_trace, QStringLiteral("first"), 0, false, false,
            [this](CDomainOperation &op) {
                new ScriptedCommand(op, CommandExecutionMain, m_trace, QStringLiteral("appended"));
                new ScriptedCommand(op, CommandExecutionPostRun, m_trace, QStringLiteral("post"), 0,
                                    false, false, [this](CDomainOperation &inner) {
                                        new ScriptedCommand(inner, CommandExecutionPostRun, m_trace,
                                                            QStringLiteral("post 2"));
                                    });
            });
    operation.execute();
    QCOMPARE(m_trace.all(), (QStringList{"first", "appended", "post", "post 2"}));
}

// Builds the tree root with a and b, a with a1, b with b1, and unloads the root. The expected
// order is depth first, each parent ahead of its own subtree: a1 comes before b, which a
// level-by-level walk would not give.
void TestOperation::unloadWalksParentsBeforeChildren()
{
    TestSupport::RecordingProcessor processor;
    auto object = [&](const QString &id) {
        return TestSupport::makeObject(m_provider, processor, ObjectTypeNode, id);
    };
    const CDomainObjectPointer root = object(QStringLiteral("root"));
    const CDomainObjectPointer a = object(QStringLiteral("a"));
    const CDomainObjectPointer b = object(QStringLiteral("b"));
    const CDomainObjectPointer a1 = object(QStringLiteral("a1"));
    const CDomainObjectPointer b1 = object(QStringLiteral("b1"));
    auto d = [](const CDomainObjectPointer &o) {
        return CDomainObjectPrivate::privateObjectFromDomainObject(o.data());
    };
    d(root)->setObjectList(ObjectListTypeNodeParts, {a, b});
    d(a)->setObjectList(ObjectListTypeNodeEntries, {a1});
    d(b)->setObjectList(ObjectListTypeNodeEntries, {b1});

    // Minimal concrete command around unloadObject(). It asks for no transaction, so the test
    // exercises the walk alone.
    class Unload : public CGenericUnloadCommand
    {
    public:
        Unload(CDomainOperation &operation, CDomainObjectPointer object)
            : CGenericUnloadCommand(operation, CommandExecutionMain), m_object(std::move(object))
        { }
        int execute() override
        {
            unloadObject(m_object);
            return 0;
        }
        bool needsProjectDBTransaction() const override { return false; }
        bool needsMetaDBTransaction() const override { return false; }
        CDomainObjectPointer m_object;
    };
    CDomainOperation operation(m_provider, processor, *m_runtimeData, 0, OperationTypeNone, -1);
    new Unload(operation, root);
    operation.execute();
    QStringList order;
    // The downcast holds because the unload walk is the only source of post-run commands in this
    // operation. The list can still be read after execute().
    for (CDomainCommand *command : operation.postRunCommands())
        order.append(static_cast<CPostRunObjectUnloadCommand *>(command)->object()->id());
    QCOMPARE(order, (QStringList{"root", "a", "a1", "b", "b1"}));
    QStringList unloaded;
    for (const CDomainObjectPointer &gone : operation.unloadedObjects())
        unloaded.append(gone->id());
    QCOMPARE(unloaded, order);
    // The local pointers still reach the objects after the unload, but both the root and the
    // deepest leaf must report themselves invalid.
    QVERIFY(!root->isValid());
    QVERIFY(!b1->isValid());
}

void TestOperation::idsStartAtOne()
{
    CThreadedExecutor executor;
    QCOMPARE(executor.newOperationId(), 1u);
    QCOMPARE(executor.newOperationId(), 2u);
}

// Queues 20 operations whose commands record their id and thread. Results must be reported in
// queue order, and all the work must happen on one thread that is not the test's.
void TestOperation::threadedExecutorKeepsQueueOrder()
{
    CThreadedExecutor executor;
    QSignalSpy finished(&executor, &CAbstractExecutor::operationFinished);
    QList<QThread *> threads;
    QMutex mutex;
    QList<CDomainOperationPointer> operations;
    for (int i = 0; i < 20; ++i) {
        const OperationId id = executor.newOperationId();
        CDomainOperationPointer operation(new CDomainOperation(
                m_provider, *m_processor, *m_runtimeData, id, OperationTypeNone, -1));
        new ScriptedCommand(*operation, CommandExecutionMain, m_trace, QString::number(id), 0,
                            false, false, [&](CDomainOperation &) {
                                QMutexLocker lock(&mutex);
                                threads.append(QThread::currentThread());
                            });
        operations.append(operation);
        executor.enqueueOperation(operation);
    }
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 20, 10000);
    // Waits a little longer after the twentieth signal, so that a surplus one would be noticed by
    // the next comparison.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 20);
    for (int i = 0; i < 20; ++i) {
        // The signal carries the operation itself: the pointer must be the one that was queued at
        // this position, and ids start at 1, so position 0 holds id 1.
        const auto reported = finished.at(i).at(0).value<CDomainOperationPointer>();
        QCOMPARE(reported.data(), operations.at(i).data());
        QCOMPARE(reported->operationId(), OperationId(i + 1));
        QCOMPARE(reported->operationResult(), 0);
    }
    QCOMPARE(m_trace.all().first(), QStringLiteral("1"));
    QCOMPARE(m_trace.all().last(), QStringLiteral("20"));
    QVERIFY(!threads.contains(QThread::currentThread()));
    // Collapsing the list into a set leaves one entry only if every command ran on the same
    // thread.
    QCOMPARE(QSet<QThread *>(threads.begin(), threads.end()).size(), 1);
}

void TestOperation::destroyingTheExecutorRunsWhatIsQueued()
{
    auto *executor = new CThreadedExecutor;
    QList<OperationId> reported;
    // Connected without a context object, so the lambda runs directly in the thread that emits.
    // The test thread does not return to its event loop before the check, so a queued delivery
    // would not arrive in time.
    connect(executor, &CAbstractExecutor::operationFinished,
            [&](const CDomainOperationPointer &operation) {
                reported.append(operation->operationId());
            });
    QSemaphore started;
    QSemaphore release;
    for (int i = 0; i < 5; ++i) {
        CDomainOperationPointer operation(
                new CDomainOperation(m_provider, *m_processor, *m_runtimeData,
                                     executor->newOperationId(), OperationTypeNone, -1));
        // The first operation holds the thread until the executor is being destroyed.
        new ScriptedCommand(*operation, CommandExecutionMain, m_trace, QString::number(i), 0, false,
                            false, [&, i](CDomainOperation &) {
                                // Only the first operation blocks; i is captured by value because
                                // the loop variable has moved on by the time the command runs.
                                if (i == 0) {
                                    started.release();
                                    release.acquire();
                                }
                            });
        executor->enqueueOperation(operation);
    }
    // Once this succeeds, the first operation is running and holds the thread, so the other four
    // are still waiting in the queue when the executor is deleted.
    QVERIFY(started.tryAcquire(1, 10000));
    // The release has to come from another thread: the test thread is busy in the destructor,
    // which waits for the queue, while the first operation waits for the semaphore. The 100 ms
    // delay gives the destructor time to begin first.
    QScopedPointer<QThread> releaser(QThread::create([&] {
        QThread::msleep(100);
        release.release();
    }));
    releaser->start();
    delete executor;
    // The QThread must have finished before the scoped pointer deletes it, as destroying a running
    // QThread aborts the program.
    releaser->wait();
    QCOMPARE(reported, (QList<OperationId>{1, 2, 3, 4, 5}));
    QCOMPARE(m_trace.all(), (QStringList{"0", "1", "2", "3", "4"}));
}

// Enqueueing only schedules the operation. The empty spy right after the call shows that nothing
// has run yet; wait() then spins the event loop, and the command runs on the calling thread.
void TestOperation::blockingExecutorRunsInTheEventLoop()
{
    CBlockingExecutor executor;
    QSignalSpy finished(&executor, &CAbstractExecutor::operationFinished);
    CDomainOperationPointer operation(new CDomainOperation(m_provider, *m_processor, *m_runtimeData,
                                                           executor.newOperationId(),
                                                           OperationTypeNone, -1));
    QThread *ranOn = nullptr;
    new ScriptedCommand(*operation, CommandExecutionMain, m_trace, QStringLiteral("run"), 0, false,
                        false, [&](CDomainOperation &) { ranOn = QThread::currentThread(); });
    executor.enqueueOperation(operation);
    QVERIFY(finished.isEmpty());
    QVERIFY(finished.wait(5000));
    QCOMPARE(ranOn, QThread::currentThread());
}

// Provides a QCoreApplication without a GUI, whose event loop the executor tests need. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOperation)
#include "tst_operation.moc"
