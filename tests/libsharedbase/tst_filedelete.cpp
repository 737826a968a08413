#include "libsharedbase/files/cfiledeletecontroller.h"
#include "libsharedbase/files/cfiledeleteworker.h"

#include "treefixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Tavrin::Shared::CFileDeleteController;
using Tavrin::Shared::CFileDeleteWorker;

namespace {

// Follows a controller until its state returns to idle after a run has begun.
class DeleteWatcher : public QObject
{
public:
    explicit DeleteWatcher(CFileDeleteController *controller) : m_controller(controller)
    {
        connect(controller, &CFileDeleteController::stateChanged, this,
                [this] { m_states << int(m_controller->state()); });
        connect(controller, &CFileDeleteController::errorOccurred, this,
                [this](CFileDeleteController::Error error) { m_errors << int(error); });
        connect(controller, &CFileDeleteController::totalBytesChanged, this,
                [this] { m_maxTotal = qMax(m_maxTotal, qint64(m_controller->totalBytes())); });
        connect(controller, &CFileDeleteController::processedBytesChanged, this, [this] {
            m_maxProcessed = qMax(m_maxProcessed, qint64(m_controller->processedBytes()));
        });
    }
    bool waitForEnd()
    {
        return QTest::qWaitFor(
                [this] {
                    return m_states.size() > 1
                           && m_states.last() == CFileDeleteController::StateIdle
                           && m_controller->totalBytes() == 0;
                },
                60000);
    }

    CFileDeleteController *m_controller;
    QList<int> m_states;
    QList<int> m_errors;
    qint64 m_maxTotal = 0;
    qint64 m_maxProcessed = 0;
};

} // namespace

class TestFileDelete : public QObject
{
    Q_OBJECT

private slots:
    void deleteTree_data();
    void deleteTree();
    void missingPathEndsWithoutError_data();
    void missingPathEndsWithoutError();
    void emptyListEndsWithoutError();
    void startedWithNothingQueued();
    void failedFileStopsTheRun();
    void folderLeftBehindIsReported();
    void pauseAndAbort();
    void pauseHoldsBeforeTheNextFile_data();
    void pauseHoldsBeforeTheNextFile();
    void linkedJobPathRemovesOnlyTheLink();
    void linkedJobPathWhateverItsSpelling_data();
    void linkedJobPathWhateverItsSpelling();
    void namesThatAreNotUtf8();
    void errorCodes();
};

void TestFileDelete::deleteTree_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<qint64>("countedBytes");
    QTest::newRow("nested, empty and hidden")
            << "p/a:10,p/.hidden:7,p/.hdir/x:3,p/s/b:20,p/s/t/,p/e/" << qint64(30);
    QTest::newRow("links outside and loops") << "p/a:4,p/out->../outside,p/file->../outside/keep,p/"
                                                "s/loop->..,p/s/l1->l2,p/s/l2->l1,p/abs->/etc"
                                             << qint64(4);
}

void TestFileDelete::deleteTree()
{
    QFETCH(QString, layout);
    QFETCH(qint64, countedBytes);
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "outside/keep:9,outside/sub/more:2"));
    QVERIFY(makeTree(root.path(), layout));
    const QStringList outsideBefore = treeEntries(root.filePath("outside"));
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectory(root.filePath("p"));
    QVERIFY(watcher.waitForEnd());
    QVERIFY(watcher.m_errors.isEmpty());
    QVERIFY(!QFileInfo::exists(root.filePath("p")) && !QFileInfo(root.filePath("p")).isSymLink());
    QCOMPARE(watcher.m_maxTotal, countedBytes);
    QCOMPARE(watcher.m_maxProcessed, countedBytes);
    QCOMPARE(controller.processedBytes(), 0);
    QCOMPARE(treeEntries(root.filePath("outside")), outsideBefore);
    QCOMPARE(watcher.m_states.first(), int(CFileDeleteController::StateEnumeratingFiles));
    QVERIFY(watcher.m_states.contains(CFileDeleteController::StateDeleting));
}

void TestFileDelete::missingPathEndsWithoutError_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing folder") << "nothing";
    QTest::newRow("missing parent") << "gone/nothing";
    QTest::newRow("parent is a file") << "file/nothing";
}

void TestFileDelete::missingPathEndsWithoutError()
{
    QFETCH(QString, path);
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "file:3"));
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectory(root.filePath(path));
    QVERIFY(watcher.waitForEnd());
    QVERIFY(watcher.m_errors.isEmpty());
}

void TestFileDelete::emptyListEndsWithoutError()
{
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectories({});
    QVERIFY(watcher.waitForEnd());
    QVERIFY(watcher.m_errors.isEmpty());
    QCOMPARE(watcher.m_states,
             QList<int>({CFileDeleteController::StateEnumeratingFiles,
                         CFileDeleteController::StateDeleting, CFileDeleteController::StateIdle}));
}

// A worker thread started with nothing queued reports an internal error and ends idle.
void TestFileDelete::startedWithNothingQueued()
{
    QThread thread;
    CFileDeleteWorker worker;
    worker.moveToThread(&thread);
    connect(&thread, &QThread::started, &worker, &CFileDeleteWorker::doWork);
    connect(&worker, &CFileDeleteWorker::finished, &thread, &QThread::quit, Qt::DirectConnection);
    QSignalSpy errors(&worker, &CFileDeleteWorker::errorOccurred);
    QSignalSpy states(&worker, &CFileDeleteWorker::stateChanged);
    QSignalSpy finished(&worker, &CFileDeleteWorker::finished);
    thread.start();
    QVERIFY(thread.wait(20000));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toInt(), int(CFileDeleteController::ErrorInternal));
    QCOMPARE(finished.size(), 1);
    QVERIFY(states.isEmpty());
    QCOMPARE(worker.state(), int(CFileDeleteController::StateIdle));
}

// Marks a file immutable, so that even root cannot remove it, for as long as it lives.
class Immutable
{
public:
    explicit Immutable(const QString &path) : m_path(path)
    {
        m_set = QProcess::execute("chattr", {"+i", path}) == 0;
    }
    ~Immutable()
    {
        if (m_set)
            QProcess::execute("chattr", {"-i", m_path});
    }
    bool isSet() const { return m_set; }

private:
    QString m_path;
    bool m_set = false;
};

void TestFileDelete::failedFileStopsTheRun()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "p1/s/stuck:2,p2/c:3"));
    Immutable stuck(root.filePath("p1/s/stuck"));
    if (!stuck.isSet())
        QSKIP("this file system cannot mark a file immutable");
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectories({root.filePath("p1"), root.filePath("p2")});
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_errors, QList<int>({CFileDeleteController::ErrorFileDeletionFailed}));
    QVERIFY(QFileInfo::exists(root.filePath("p1/s/stuck")));
    QVERIFY(QFileInfo::exists(root.filePath("p2/c")));
}

void TestFileDelete::folderLeftBehindIsReported()
{
    QTemporaryDir root;
    // Hidden files are not listed; one that cannot go keeps its folder.
    QVERIFY(makeTree(root.path(), "p1/a:1,p1/.stuck:2,p2/c:3"));
    Immutable stuck(root.filePath("p1/.stuck"));
    if (!stuck.isSet())
        QSKIP("this file system cannot mark a file immutable");
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectories({root.filePath("p1"), root.filePath("p2")});
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_errors, QList<int>({CFileDeleteController::ErrorDirectoryDeletionFailed}));
    QVERIFY(!QFileInfo::exists(root.filePath("p1/a")));
    QVERIFY(!QFileInfo::exists(root.filePath("p2")));
}

void TestFileDelete::pauseAndAbort()
{
    QTemporaryDir root;
    QString layout;
    // Enough files that the pause lands before the run could have finished.
    for (int i = 0; i < 3000; ++i)
        layout += QString("p/f%1:10,").arg(i);
    QVERIFY(makeTree(root.path(), layout));
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectory(root.filePath("p"));
    controller.pause(); // holds the run at its next turn or file
    QTest::qWait(300);
    const qint64 held = controller.processedBytes();
    const int left = QDir(root.filePath("p")).entryList(QDir::Files).size();
    QTest::qWait(200);
    QCOMPARE(qint64(controller.processedBytes()), held);
    QCOMPARE(QDir(root.filePath("p")).entryList(QDir::Files).size(), left);
    QVERIFY(left > 0);
    controller.abort();
    QVERIFY(watcher.waitForEnd());
    QVERIFY(watcher.m_errors.isEmpty());
    QCOMPARE(QDir(root.filePath("p")).entryList(QDir::Files).size(), left);
}

void TestFileDelete::pauseHoldsBeforeTheNextFile_data()
{
    QTest::addColumn<bool>("abort");
    QTest::newRow("resumed") << false;
    QTest::newRow("aborted") << true;
}

// The worker pauses itself at its first progress report, at the latest after the first job's
// last file: the second job is then held whole until the run goes on or is aborted.
void TestFileDelete::pauseHoldsBeforeTheNextFile()
{
    QFETCH(bool, abort);
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "p1/a:5,p1/b:6,p2/c:7,p2/s/d:8"));
    QThread thread;
    CFileDeleteWorker worker;
    worker.moveToThread(&thread);
    connect(&thread, &QThread::started, &worker, &CFileDeleteWorker::doWork);
    connect(&worker, &CFileDeleteWorker::finished, &thread, &QThread::quit, Qt::DirectConnection);
    std::atomic<bool> held{false};
    connect(
            &worker, &CFileDeleteWorker::processedBytesChanged, &worker,
            [&](qlonglong value) {
                if (value > 0 && !held.exchange(true))
                    worker.pause();
            },
            Qt::DirectConnection);
    worker.deleteDirectories({root.filePath("p1"), root.filePath("p2")});
    thread.start();
    QVERIFY(QTest::qWaitFor([&] { return held.load(); }, 20000));
    QCOMPARE(treeEntries(root.filePath("p2")), QStringList({"c", "s", "s/d"}));
    QVERIFY(thread.isRunning());
    if (abort)
        worker.cancelWork();
    else
        worker.resume();
    QVERIFY(thread.wait(20000));
    if (abort) {
        QCOMPARE(treeEntries(root.filePath("p2")), QStringList({"c", "s", "s/d"}));
    } else {
        QVERIFY(!QFileInfo::exists(root.filePath("p1")));
        QVERIFY(!QFileInfo::exists(root.filePath("p2")));
    }
}

void TestFileDelete::linkedJobPathRemovesOnlyTheLink()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "real/a:5,real/s/b:6,link->real"));
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectory(root.filePath("link"));
    QVERIFY(watcher.waitForEnd());
    QVERIFY(watcher.m_errors.isEmpty());
    QVERIFY(!QFileInfo(root.filePath("link")).isSymLink());
    QCOMPARE(treeEntries(root.filePath("real")), QStringList({"a", "s", "s/b"}));
}

void TestFileDelete::errorCodes()
{
    QCOMPARE(CFileDeleteController::createErrorCode(CFileDeleteController::ErrorInternal)
                     .errorCode(),
             721409u);
    QVERIFY(CFileDeleteController::createErrorCode(CFileDeleteController::ErrorNone).isNoError());
}

void TestFileDelete::linkedJobPathWhateverItsSpelling_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("trailing slash") << "link/";
    QTest::newRow("two slashes") << "link//";
    QTest::newRow("slash dot") << "link/.";
    QTest::newRow("slash dot slash") << "link/./";
}

// "link/" names the folder behind the link to the kernel; the job still means the link.
void TestFileDelete::linkedJobPathWhateverItsSpelling()
{
    QFETCH(QString, spelling);
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "outside/a:5,outside/s/b:6,outside/.h:1,work/link->../outside"));
    const QMap<QString, QByteArray> before = treeHashes(root.filePath("outside"));
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectory(root.filePath("work/") + spelling);
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(treeHashes(root.filePath("outside")), before);
    QVERIFY(watcher.m_errors.isEmpty());
    QCOMPARE(watcher.m_maxTotal, qint64(0));
    QVERIFY(!QFileInfo(root.filePath("work/link")).isSymLink());
}

void TestFileDelete::namesThatAreNotUtf8()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "p/plain:3,p/sub/"));
    const QByteArray p = QFile::encodeName(root.filePath("p"));
    QVERIFY(::mkdir(p + "/caf\xe9", 0755) == 0);
    for (const QByteArray &name :
         {QByteArray("/\xff.bin"), QByteArray("/caf\xe9/M\xfcll"), QByteArray("/sub/\xc3\x28")}) {
        const int fd = ::open(p + name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "12345678", 8), ssize_t(8));
        ::close(fd);
    }
    CFileDeleteController controller;
    DeleteWatcher watcher(&controller);
    controller.deleteDirectory(root.filePath("p"));
    QVERIFY(watcher.waitForEnd());
    QVERIFY(watcher.m_errors.isEmpty());
    QCOMPARE(watcher.m_maxProcessed, qint64(3 + 3 * 8));
    QVERIFY(!QFileInfo::exists(root.filePath("p")));
}

QTEST_GUILESS_MAIN(TestFileDelete)
#include "tst_filedelete.moc"
