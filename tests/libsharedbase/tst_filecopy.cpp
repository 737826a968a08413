#include "libsharedbase/files/cfilecopycontroller.h"
#include "libsharedbase/files/cfilecopyworker.h"

#include "testsupport/filesizelimit.h"
#include "testsupport/logcapture.h"
#include "treefixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Tavrin::Shared::CFileCopyController;
using Tavrin::Shared::CFileCopyWorker;

namespace {

constexpr int Mib = 1024 * 1024;

// The signals that end a run, in the order they came.
class RunWatcher : public QObject
{
public:
    explicit RunWatcher(CFileCopyController *controller)
    {
        connect(controller, &CFileCopyController::operationCompleted, this,
                [this] { m_ends << "completed"; });
        connect(controller, &CFileCopyController::operationCanceled, this,
                [this] { m_ends << "canceled"; });
        connect(controller, &CFileCopyController::operationFailed, this,
                [this] { m_ends << "failed"; });
        connect(controller, &CFileCopyController::errorOccurred, this,
                [this](CFileCopyController::Error error) { m_errors << int(error); });
        connect(controller, &CFileCopyController::stateChanged, this,
                [this, controller] { m_states << int(controller->state()); });
    }
    bool waitForEnd()
    {
        return QTest::qWaitFor([this] { return !m_ends.isEmpty(); }, 60000);
    }

    QStringList m_ends;
    QList<int> m_errors;
    QList<int> m_states;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFileCopy : public QObject
{
    Q_OBJECT

private slots:
    void copyTree_data();
    void copyTree();
    void copyDirectoriesPairs();
    void destinationWithTrailingBlanks();
    void linkInDestinationIsNotWrittenThrough();
    void pauseAndResume();
    void cancelRemovesOnlyThisRun_data();
    void cancelRemovesOnlyThisRun();
    void cancelWhilePausedSingleFile();
    void cancelAfterTheCopiesWereKept();
    void startedWithNothingQueued();
    void abortThroughController();
    void singleFileFailures_data();
    void singleFileFailures();
    void failedFileEndsOnlyItsJob();
    void zeroLengthFileKeepsPermissions();
    void directCopy();
    void errorCodes_data();
    void errorCodes();
    void unreadableSourceFolderFailsTheJob();
    void namesThatAreNotUtf8();
    void linksOntoAnEarlierCopy();
    void cancelKeepsEveryEarlierFile_data();
    void cancelKeepsEveryEarlierFile();
    void failedJobKeepsEveryEarlierFile();
    void cancelledDatabaseCopyKeepsTheOldFile();
    void writeFailureKeepsTheOldFile();
    void failedCopyLeavesNoFolderOfItsName();
    void killedCopyLeavesNoPartialFolder();
};

void TestFileCopy::copyTree_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("notCopied");
    QTest::newRow("nested with empty folders")
            << "a:10,s/b:2000,s/t/c:0,s/t/u/,empty/,deep/x/y/z/" << QStringList();
    QTest::newRow("hidden entries stay behind")
            << "a:5,.hidden:7,.hdir/f:3,s/.h:1,s/v:9" << QStringList({".hidden", ".hdir", "s/.h"});
    QTest::newRow("links outside are copied as links")
            << "a:3,s/out->../../outside/secret,s/outdir->../../outside,abs->/etc/hostname"
            << QStringList();
    QTest::newRow("link loop and dangling link")
            << "s/loop1->loop2,s/loop2->loop1,up->.,gone->nowhere,f:4100" << QStringList();
    QTest::newRow("several chunks") << QString("big:%1,small:1").arg(9 * Mib + 3) << QStringList();
}

void TestFileCopy::copyTree()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, notCopied);
    QTemporaryDir root;
    const QString source = root.filePath("work/src");
    const QString destination = root.filePath("work/dst");
    QVERIFY(makeTree(root.path(), "outside/secret:64"));
    QVERIFY(QDir().mkpath(source));
    QVERIFY(makeTree(source, layout));
    const QStringList outsideBefore = treeEntries(root.filePath("outside"));

    CFileCopyController controller;
    RunWatcher watcher(&controller);
    QSignalSpy total(&controller, &CFileCopyController::totalBytesChanged);
    qint64 lastTotal = 0, lastProcessed = 0;
    connect(&controller, &CFileCopyController::totalBytesChanged, this,
            [&] { lastTotal = qMax(lastTotal, qint64(controller.totalBytes())); });
    connect(&controller, &CFileCopyController::processedBytesChanged, this,
            [&] { lastProcessed = qMax(lastProcessed, qint64(controller.processedBytes())); });
    controller.copyDirectory(source, destination);
    QCOMPARE(controller.state(), CFileCopyController::StateEnumeratingFiles);
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"completed"}));
    QVERIFY(watcher.m_errors.isEmpty());
    QCOMPARE(controller.state(), CFileCopyController::StateIdle);
    QCOMPARE(controller.processingDirectory(), QString("dst"));

    QCOMPARE(diffTrees(source, destination), QString());
    for (const QString &path : notCopied)
        QVERIFY2(!QFileInfo::exists(destination + '/' + path), qPrintable(path));
    // Links stay links (diff compared their text) and nothing behind them changed.
    for (const QString &entry : treeEntries(source)) {
        if (QFileInfo(source + '/' + entry).isSymLink())
            QVERIFY2(QFileInfo(destination + '/' + entry).isSymLink(), qPrintable(entry));
    }
    QCOMPARE(treeEntries(root.filePath("outside")), outsideBefore);

    qint64 expectedTotal = 0;
    for (const QString &entry : treeEntries(source)) {
        const QFileInfo info(source + '/' + entry);
        if (info.isFile() && !info.isSymLink() && !entry.startsWith('.') && !entry.contains("/."))
            expectedTotal += info.size();
    }
    QCOMPARE(lastTotal, expectedTotal);
    QCOMPARE(lastProcessed, expectedTotal);
}

void TestFileCopy::copyDirectoriesPairs()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "s1/a:1,s2/b:2,s3/c:3,empty/"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectories({root.filePath("s1"), root.filePath("s2"), root.filePath("s3")},
                               {root.filePath("d1"), root.filePath("d2")});
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"completed"}));
    QCOMPARE(diffTrees(root.filePath("s1"), root.filePath("d1")), QString());
    QCOMPARE(diffTrees(root.filePath("s2"), root.filePath("d2")), QString());
    QVERIFY(!QFileInfo::exists(root.filePath("d3")));

    // An empty source creates nothing, not even the destination.
    controller.copyDirectory(root.filePath("empty"), root.filePath("d4"));
    QVERIFY(QTest::qWaitFor([&] { return watcher.m_ends.size() == 2; }, 10000));
    QCOMPARE(watcher.m_ends.last(), QString("completed"));
    QVERIFY(!QFileInfo::exists(root.filePath("d4")));
    QCOMPARE(controller.rememberedDestinations(),
             QStringList({root.filePath("d1"), root.filePath("d2"), root.filePath("d4")}));
}

void TestFileCopy::destinationWithTrailingBlanks()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "src/a:4"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectory(root.filePath("src"), root.filePath("North  \t"));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(readAll(root.filePath("North/a")).size(), 4);
    QVERIFY(!QFileInfo::exists(root.filePath("North  \t")));
}

void TestFileCopy::linkInDestinationIsNotWrittenThrough()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(),
                     "src/a:1,src/sub/f:5,outside/,dst/sub->../outside,dst/a->../outside/a"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"failed"}));
    QCOMPARE(watcher.m_errors, QList<int>({CFileCopyController::ErrorDestinationFileOpenFailed}));
    QCOMPARE(treeEntries(root.filePath("outside")), QStringList());
}

// A worker in a thread of its own that pauses itself right after its first chunk, so a
// test can look at a run held in the middle.
class HeldRun
{
public:
    explicit HeldRun(qlonglong holdAt = 1) : m_holdAt(holdAt)
    {
        m_worker.moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::started, &m_worker, &CFileCopyWorker::doWork);
        QObject::connect(&m_worker, &CFileCopyWorker::finished, &m_thread, &QThread::quit,
                         Qt::DirectConnection);
        QObject::connect(
                &m_worker, &CFileCopyWorker::processedBytesChanged, &m_worker,
                [this](qlonglong value) {
                    if (value >= m_holdAt && !m_heldOnce.exchange(true)) {
                        m_worker.pause();
                        m_held = value;
                    }
                },
                Qt::DirectConnection);
    }
    ~HeldRun()
    {
        m_worker.cancelWork();
        m_thread.wait();
    }
    void start() { m_thread.start(); }
    bool waitHeld()
    {
        return QTest::qWaitFor([this] { return m_held.load() > 0; }, 20000);
    }
    bool waitEnd() { return m_thread.wait(20000); }

    const qlonglong m_holdAt;
    CFileCopyWorker m_worker;
    QThread m_thread;
    std::atomic<bool> m_heldOnce{false};
    std::atomic<qlonglong> m_held{0};
};

void TestFileCopy::pauseAndResume()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), QString("src/a:%1,src/b:%1").arg(9 * Mib)));
    HeldRun run;
    QSignalSpy processed(&run.m_worker, &CFileCopyWorker::processedBytesChanged);
    run.m_worker.copyDirectory(root.filePath("src"), root.filePath("dst"));
    run.start();
    QVERIFY(run.waitHeld());
    QTest::qWait(200);
    // Held at the next chunk: one chunk written, nothing after it, and all of it under the
    // hidden name that the new folder has until it is complete.
    QVERIFY(run.m_held.load() <= 4 * Mib);
    QCOMPARE(QFileInfo(root.filePath(".dst.partial/a")).size()
                     + QFileInfo(root.filePath(".dst.partial/b")).size(),
             qint64(run.m_held.load()));
    QVERIFY(!QFileInfo::exists(root.filePath("dst")));
    QVERIFY(run.m_thread.isRunning());
    run.m_worker.resume();
    QVERIFY(run.waitEnd());
    QVERIFY(!run.m_worker.isCanceled());
    QCOMPARE(diffTrees(root.filePath("src"), root.filePath("dst")), QString());
}

void TestFileCopy::cancelRemovesOnlyThisRun_data()
{
    QTest::addColumn<bool>("destinationExisted");
    QTest::newRow("new destination") << false;
    QTest::newRow("existing destination") << true;
}

void TestFileCopy::cancelRemovesOnlyThisRun()
{
    QFETCH(bool, destinationExisted);
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), QString("src/a:%1,src/s/b:%1,src/s/t/,db:100").arg(6 * Mib)));
    if (destinationExisted)
        QVERIFY(makeTree(root.path(), "dst/old:3,dst/s/keep:2"));
    const QStringList before =
            destinationExisted ? treeEntries(root.filePath("dst")) : QStringList();
    // An earlier, finished copy must survive the cancel of a later run.
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDatabaseFile(root.filePath("db"), root.filePath("copied.db"));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"completed"}));

    HeldRun run;
    run.m_worker.copyDirectory(root.filePath("src"), root.filePath("dst"));
    run.start();
    QVERIFY(run.waitHeld());
    // The run made things: in the folder that was there, else under the new one's hidden name.
    QVERIFY(treeEntries(root.filePath(destinationExisted ? "dst" : ".dst.partial")).size()
            > before.size());
    run.m_worker.cancelWork();
    QVERIFY(run.waitEnd());
    QVERIFY(run.m_worker.isCanceled());
    QCOMPARE(run.m_worker.outcome(), 2);
    QCOMPARE(readAll(root.filePath("copied.db")).size(), 100);
    if (destinationExisted)
        QCOMPARE(treeEntries(root.filePath("dst")), before);
    else
        QVERIFY(!QFileInfo::exists(root.filePath("dst")));
    QVERIFY(!QFileInfo::exists(root.filePath(".dst.partial")));
}

void TestFileCopy::cancelWhilePausedSingleFile()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), QString("big:%1").arg(10 * Mib)));
    HeldRun run;
    run.m_worker.copyLargeFile(root.filePath("big"), root.filePath("copy"));
    run.start();
    QVERIFY(run.waitHeld());
    QCOMPARE(QFileInfo(root.filePath("copy")).size(), qint64(run.m_held.load()));
    run.m_worker.cancelWork();
    QVERIFY(run.waitEnd());
    QCOMPARE(run.m_worker.outcome(), 2);
    QCOMPARE(run.m_worker.error(), 0);
    QVERIFY(!QFileInfo::exists(root.filePath("copy")));
}

// A cancel that lands once the run has kept its copies (the operator taps Cancel as the
// copy ends) changes nothing on the drive, so the run is not reported as cancelled.
void TestFileCopy::cancelAfterTheCopiesWereKept()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "src/a:10,src/s/b:20,dst/old:3"));
    HeldRun run(std::numeric_limits<qlonglong>::max());
    // The run's last state change comes after its copies were kept, in the worker's thread.
    QObject::connect(
            &run.m_worker, &CFileCopyWorker::stateChanged, &run.m_worker,
            [&run](int state) {
                if (state == CFileCopyController::StateIdle)
                    run.m_worker.cancelWork();
            },
            Qt::DirectConnection);
    run.m_worker.copyDirectory(root.filePath("src"), root.filePath("dst"));
    run.start();
    QVERIFY(run.waitEnd());
    QVERIFY(run.m_worker.isCanceled());
    QCOMPARE(readAll(root.filePath("dst/a")).size(), 10);
    QCOMPARE(readAll(root.filePath("dst/s/b")).size(), 20);
    QCOMPARE(run.m_worker.outcome(), 0);
}

// A worker thread started with nothing queued ends as a cancelled run, without an error.
void TestFileCopy::startedWithNothingQueued()
{
    HeldRun run;
    QSignalSpy errors(&run.m_worker, &CFileCopyWorker::errorOccurred);
    QSignalSpy finished(&run.m_worker, &CFileCopyWorker::finished);
    run.start();
    QVERIFY(run.waitEnd());
    QCOMPARE(finished.size(), 1);
    QVERIFY(errors.isEmpty());
    QCOMPARE(run.m_worker.outcome(), 2);
    QCOMPARE(run.m_worker.state(), int(CFileCopyController::StateIdle));
}

void TestFileCopy::abortThroughController()
{
    // The controller reports a cancelled run as cancelled, whenever the abort lands.
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), QString("src/a:%1").arg(6 * Mib)));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
    controller.abort();
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"canceled"}));
    QVERIFY(!QFileInfo::exists(root.filePath("dst")));
}

void TestFileCopy::singleFileFailures_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");
    QTest::newRow("missing source")
            << "missing"
            << "copy" << int(CFileCopyController::ErrorSourceFileOpenFailed);
    QTest::newRow("unreadable source")
            << "/proc/self/mem"
            << "copy" << int(CFileCopyController::ErrorSourceFileReadFailed);
    QTest::newRow("target is a folder")
            << "file"
            << "folder" << int(CFileCopyController::ErrorDestinationFileOpenFailed);
    QTest::newRow("target folder missing")
            << "file"
            << "no/such/copy" << int(CFileCopyController::ErrorDestinationFileOpenFailed);
}

void TestFileCopy::singleFileFailures()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, error);
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "file:10,folder/"));
    const QString sourcePath = source.startsWith('/') ? source : root.filePath(source);
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDatabaseFile(sourcePath, root.filePath(target));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_errors, QList<int>({error}));
    QCOMPARE(watcher.m_ends, QStringList({"failed"}));
    QCOMPARE(watcher.m_states.last(), int(CFileCopyController::StateIdle));
    if (target == "copy")
        QVERIFY(!QFileInfo::exists(root.filePath("copy")));
}

void TestFileCopy::failedFileEndsOnlyItsJob()
{
    QTemporaryDir root;
    // A folder where a file of the first job has to go makes that copy fail.
    QVERIFY(makeTree(root.path(), "s1/a:3,s1/b:4,s2/c:5,s2/d/e:6,d1/a/"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectories({root.filePath("s1"), root.filePath("s2")},
                               {root.filePath("d1"), root.filePath("d2")});
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_errors, QList<int>({CFileCopyController::ErrorDestinationFileOpenFailed}));
    QCOMPARE(watcher.m_ends, QStringList({"failed"}));
    QCOMPARE(diffTrees(root.filePath("s2"), root.filePath("d2")), QString());
}

void TestFileCopy::zeroLengthFileKeepsPermissions()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "src/empty:0,src/x:5"));
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(root.filePath("src/empty"), permissions));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
    QVERIFY(watcher.waitForEnd());
    const QFileInfo copy(root.filePath("dst/empty"));
    QVERIFY(copy.isFile());
    QCOMPARE(copy.size(), qint64(0));
    QCOMPARE(QFile::permissions(copy.filePath()), QFile::permissions(root.filePath("src/empty")));
    QVERIFY(!(QFile::permissions(copy.filePath()) & QFile::ReadOther));
}

void TestFileCopy::directCopy()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), QString("file:%1").arg(5 * Mib + 1)));
    CFileCopyController controller;
    QSignalSpy states(&controller, &CFileCopyController::stateChanged);
    QSignalSpy processed(&controller, &CFileCopyController::processedBytesChanged);
    {
        LogCapture log;
        controller.copyFile(root.filePath("file"), root.filePath("copy"));
        QVERIFY(log.lines().filter("Failed to copy").isEmpty());
    }
    QCOMPARE(readAll(root.filePath("copy")), readAll(root.filePath("file")));
    LogCapture log;
    controller.copyFile(root.filePath("missing"), root.filePath("copy2"));
    const QStringList lines = log.lines().filter("CFileCopyController");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(
                     QString("Failed to copy file from \"%1\" to \"%2\" Error code is: 721153")
                             .arg(root.filePath("missing"), root.filePath("copy2"))),
             qPrintable(lines.first()));
    QCOMPARE(states.size(), 0);
    QCOMPARE(processed.size(), 0);
    QCOMPARE(controller.processedBytes(), 0);
}

void TestFileCopy::errorCodes_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<uint>("code");
    QTest::newRow("none") << 0 << 0x000B0100u;
    QTest::newRow("source open") << 1 << 721153u;
    QTest::newRow("deletion") << 5 << 0x000B0105u;
}

void TestFileCopy::errorCodes()
{
    QFETCH(int, error);
    QFETCH(uint, code);
    const auto result =
            CFileCopyController::createErrorCode(static_cast<CFileCopyController::Error>(error));
    QCOMPARE(result.errorCode(), code);
    QCOMPARE(result.isNoError(), error == 0);
}

// Runs as a user that cannot read the folder (the "_unprivileged" test when root runs
// the tests): "cp -a" reports such a folder, and so must the copy.
void TestFileCopy::unreadableSourceFolderFailsTheJob()
{
    if (::geteuid() == 0)
        QSKIP("root reads every folder; runs in the unprivileged test");
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "src/a:3,src/locked/b:4,s2/c:5"));
    QVERIFY(QFile::setPermissions(root.filePath("src/locked"), QFile::Permissions()));
    QProcess cp;
    cp.start("cp", {"-a", root.filePath("src"), root.filePath("witness")});
    QVERIFY(cp.waitForFinished(60000));
    QVERIFY(cp.exitCode() != 0);

    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectories({root.filePath("src"), root.filePath("s2")},
                               {root.filePath("dst"), root.filePath("d2")});
    QVERIFY(watcher.waitForEnd());
    QFile::setPermissions(root.filePath("src/locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(watcher.m_errors, QList<int>({CFileCopyController::ErrorSourceFileOpenFailed}));
    QCOMPARE(watcher.m_ends, QStringList({"failed"}));
    // The other job is copied; the unreadable one leaves nothing half made.
    QCOMPARE(diffTrees(root.filePath("s2"), root.filePath("d2")), QString());
    QVERIFY(!QFileInfo::exists(root.filePath("dst")));
}

// Names are the file system's bytes: one that is not valid UTF-8 is copied like any other.
void TestFileCopy::namesThatAreNotUtf8()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), "src/plain:7,src/sub/"));
    const QByteArray src = QFile::encodeName(root.filePath("src"));
    QVERIFY(::mkdir(src + "/caf\xe9", 0755) == 0);
    for (const QByteArray &name : {QByteArray("/\xff\xfe.bin"), QByteArray("/caf\xe9/M\xfcll"),
                                   QByteArray("/sub/\xc3\x28")}) {
        QFile file;
        const int fd = ::open(src + name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFile::AutoCloseHandle));
        QVERIFY(file.write(name.repeated(1000)) == name.size() * 1000);
    }
    QVERIFY(::symlink("\xff\xfe.bin", src + "/l\xe9nk") == 0);

    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"completed"}));
    QCOMPARE(diffTrees(root.filePath("src"), root.filePath("dst")), QString());
    QVERIFY(QFileInfo::exists(root.filePath("dst/plain")));
}

// A second copy onto an earlier one replaces its links (and a file where the source now
// has a link) as "cp -a" does; the result is the same as the witness's.
void TestFileCopy::linksOntoAnEarlierCopy()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(),
                     "src/a:3,src/s/l->../a,src/up->s,src/dangling->nowhere,src/f:4,outside/x:1"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"completed"}));
    // The source moves on: a link changes its target, a file becomes a link.
    QVERIFY(QFile::remove(root.filePath("src/up")));
    QVERIFY(QFile::link("../outside", root.filePath("src/up")));
    QVERIFY(QFile::remove(root.filePath("src/f")));
    QVERIFY(QFile::link("a", root.filePath("src/f")));
    QCOMPARE(QProcess::execute("cp", {"-a", root.filePath("dst"), root.filePath("witness")}), 0);
    QCOMPARE(QProcess::execute("cp", {"-a", "-T", root.filePath("src"), root.filePath("witness")}),
             0);

    controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
    QVERIFY(QTest::qWaitFor([&] { return watcher.m_ends.size() == 2; }, 60000));
    QCOMPARE(watcher.m_ends.last(), QString("completed"));
    QVERIFY(watcher.m_errors.isEmpty());
    QCOMPARE(diffTrees(root.filePath("witness"), root.filePath("dst"), true), QString());
    QCOMPARE(treeEntries(root.filePath("dst")), treeEntries(root.filePath("witness")));
    QCOMPARE(treeEntries(root.filePath("outside")), QStringList({"x"}));
}

void TestFileCopy::cancelKeepsEveryEarlierFile_data()
{
    // Where the run is held and cancelled: after the small file that replaces an earlier
    // one, in the middle of the large one, at its end, after the last file.
    QTest::addColumn<qlonglong>("holdAt");
    QTest::newRow("first file replaced") << qlonglong(1);
    QTest::newRow("large file begun") << qlonglong(1024 + 1);
    QTest::newRow("large file written") << qlonglong(1024 + 9 * Mib);
    QTest::newRow("last file written") << qlonglong(1024 + 9 * Mib + 10);
}

void TestFileCopy::cancelKeepsEveryEarlierFile()
{
    QFETCH(qlonglong, holdAt);
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), QString("src/a:1024,src/s/b:%1,src/s/t/c:10").arg(9 * Mib)));
    // An earlier copy of other content, with a file of its own.
    QVERIFY(makeTree(root.path(), QString("dst/a:77,dst/s/b:%1,dst/s/keep:5").arg(5 * Mib)));
    const QMap<QString, QByteArray> before = treeHashes(root.filePath("dst"));

    HeldRun run(holdAt);
    run.m_worker.copyDirectory(root.filePath("src"), root.filePath("dst"));
    run.start();
    QVERIFY(run.waitHeld());
    run.m_worker.cancelWork();
    QVERIFY(run.waitEnd());
    QCOMPARE(run.m_worker.outcome(), 2);
    // Every earlier file byte for byte, and nothing else: no partial file, no new one.
    QCOMPARE(treeHashes(root.filePath("dst")), before);
}

// A job that fails after it replaced a file puts the earlier version back.
void TestFileCopy::failedJobKeepsEveryEarlierFile()
{
    QTemporaryDir root;
    // The root's files come before those of its folders; a folder where s/b has to go
    // makes the job fail after "a" was copied.
    QVERIFY(makeTree(root.path(), "src/a:2000,src/s/b:10,dst/a:30,dst/s/b/,dst/old:4"));
    const QMap<QString, QByteArray> before = treeHashes(root.filePath("dst"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"failed"}));
    QCOMPARE(watcher.m_errors, QList<int>({CFileCopyController::ErrorDestinationFileOpenFailed}));
    QCOMPARE(treeHashes(root.filePath("dst")), before);
}

// copyDatabaseFile onto an existing file: a cancel in the middle leaves the old file.
void TestFileCopy::cancelledDatabaseCopyKeepsTheOldFile()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), QString("big:%1,target/copy.db:%2").arg(10 * Mib).arg(3 * Mib)));
    const QMap<QString, QByteArray> before = treeHashes(root.filePath("target"));
    HeldRun run;
    run.m_worker.copyLargeFile(root.filePath("big"), root.filePath("target/copy.db"));
    run.start();
    QVERIFY(run.waitHeld());
    run.m_worker.cancelWork();
    QVERIFY(run.waitEnd());
    QCOMPARE(run.m_worker.outcome(), 2);
    QCOMPARE(treeHashes(root.filePath("target")), before);

    // Completed, the new version is in place and nothing else is left beside it.
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    controller.copyDatabaseFile(root.filePath("big"), root.filePath("target/copy.db"));
    QVERIFY(watcher.waitForEnd());
    QCOMPARE(watcher.m_ends, QStringList({"completed"}));
    QCOMPARE(treeEntries(root.filePath("target")), QStringList({"copy.db"}));
    QCOMPARE(readAll(root.filePath("target/copy.db")), readAll(root.filePath("big")));
}

// A write that fails in the middle of a file (here: the file size limit of the process, as
// a full device would) leaves the earlier version whole and nothing beside it.
void TestFileCopy::writeFailureKeepsTheOldFile()
{
    QTemporaryDir root;
    QVERIFY(makeTree(
            root.path(),
            QString("big:%1,target/copy.db:%2,src/a:%1,dst/a:%2").arg(9 * Mib).arg(3 * Mib)));
    const QMap<QString, QByteArray> targetBefore = treeHashes(root.filePath("target"));
    const QMap<QString, QByteArray> dstBefore = treeHashes(root.filePath("dst"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    bool fileEnded = false;
    bool treeEnded = false;
    {
        FileSizeLimit limit(5 * Mib);
        QVERIFY(limit.active());
        controller.copyDatabaseFile(root.filePath("big"), root.filePath("target/copy.db"));
        fileEnded = watcher.waitForEnd();
        controller.copyDirectory(root.filePath("src"), root.filePath("dst"));
        treeEnded = QTest::qWaitFor([&] { return watcher.m_ends.size() == 2; }, 60000);
    }
    QVERIFY(fileEnded && treeEnded);
    QCOMPARE(watcher.m_ends, QStringList({"failed", "failed"}));
    QCOMPARE(watcher.m_errors, QList<int>({CFileCopyController::ErrorDestinationFileWriteFailed,
                                           CFileCopyController::ErrorDestinationFileWriteFailed}));
    QCOMPARE(treeHashes(root.filePath("target")), targetBefore);
    QCOMPARE(treeHashes(root.filePath("dst")), dstBefore);
}

namespace {

// A project as an export copies it: the databases and the project file beside a video of
// several chunks.
QString projectLayout(const QString &name, int videoBytes)
{
    return QString("%1/project.zd:300,%1/DB/%1.db3:9000,%1/DB/%1_Meta.db3:5000,"
                   "%1/Video/Sec/clip.mp4:%2,%1/Picture/Sec/a.jpg:1000,%1/Misc/Docu/b.pdf:3000")
            .arg(name)
            .arg(videoBytes);
}

} // namespace

// A drive that refuses writes in the middle of a video (here: the file size limit of the
// process, as a full or pulled stick would) leaves nothing under the project's name, neither
// its databases nor its project file; the next project of the run is still copied whole.
void TestFileCopy::failedCopyLeavesNoFolderOfItsName()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), projectLayout("P", 9 * Mib) + ',' + projectLayout("Q", 2000)
                                          + ",usb/other:5"));
    const QMap<QString, QByteArray> before = treeHashes(root.filePath("usb"));
    CFileCopyController controller;
    RunWatcher watcher(&controller);
    bool ended = false;
    {
        FileSizeLimit limit(5 * Mib);
        QVERIFY(limit.active());
        controller.copyDirectories({root.filePath("P"), root.filePath("Q")},
                                   {root.filePath("usb/P"), root.filePath("usb/Q")});
        ended = watcher.waitForEnd();
    }
    QVERIFY(ended);
    QCOMPARE(watcher.m_ends, QStringList({"failed"}));
    QCOMPARE(watcher.m_errors, QList<int>({CFileCopyController::ErrorDestinationFileWriteFailed}));
    QVERIFY(!QFileInfo::exists(root.filePath("usb/P")));
    QCOMPARE(diffTrees(root.filePath("Q"), root.filePath("usb/Q"), true), QString());
    // Nothing else, hidden or not, beside what was there.
    QMap<QString, QByteArray> after = treeHashes(root.filePath("usb"));
    for (const QString &entry : after.keys()) {
        if (entry == "Q" || entry.startsWith("Q/"))
            after.remove(entry);
    }
    QCOMPARE(after, before);
}

// A copy killed at random points: the destination is either not there or whole, also when a
// killed run left its hidden work behind for the next one.
void TestFileCopy::killedCopyLeavesNoPartialFolder()
{
    QTemporaryDir root;
    QVERIFY(makeTree(root.path(), projectLayout("P", 9 * Mib) + ",usb/"));
    const QString source = root.filePath("P");
    const QString destination = root.filePath("usb/P");
    // The child stops at each progress report until the test lets it go on.
    const auto start = [&](QProcess &child) {
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {"filecopy", "--copy-child", source, destination});
        return child.waitForStarted(10000);
    };
    const auto reports = [](const QByteArray &output) {
        return output.count("report\n");
    };

    QProcess whole;
    QVERIFY(start(whole));
    whole.closeWriteChannel();
    QVERIFY(whole.waitForFinished(60000));
    const QByteArray output = whole.readAllStandardOutput();
    QVERIFY(output.endsWith("done 0\n"));
    const int allReports = reports(output);
    QVERIFY(allReports >= 3);
    QCOMPARE(diffTrees(source, destination), QString());
    QVERIFY(QDir(destination).removeRecursively());

    QRandomGenerator random(105);
    for (int kill = 0; kill < 12; ++kill) {
        const int passed = random.bounded(allReports + 1);
        QProcess child;
        QVERIFY(start(child));
        child.write(QByteArray(passed, 'g'));
        QByteArray seen;
        while (reports(seen) < passed && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            seen += child.readAllStandardOutput();
        }
        QThread::usleep(random.bounded(3000));
        child.kill();
        child.waitForFinished(10000);
        seen += child.readAllStandardOutput();
        const QString at = QString("kill %1 after %2 reports").arg(kill).arg(passed);
        const bool there = QFileInfo::exists(destination);
        if (there)
            QVERIFY2(diffTrees(source, destination).isEmpty(), qPrintable(at));
        // A copy that said it was done has left its folder.
        QVERIFY2(there || !seen.contains("done 0"), qPrintable(at));
        if (there)
            QVERIFY(QDir(destination).removeRecursively());
    }
    // Whatever the last kill left, a new copy ends whole and leaves nothing beside it.
    QProcess last;
    QVERIFY(start(last));
    last.closeWriteChannel();
    QVERIFY(last.waitForFinished(60000));
    QVERIFY(last.readAllStandardOutput().endsWith("done 0\n"));
    QCOMPARE(diffTrees(source, destination), QString());
    QCOMPARE(QDir(root.filePath("usb"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"P"}));
}

namespace {

// The child of killedCopyLeavesNoPartialFolder: copies in its own thread, as the export's
// worker does, and waits at each progress report for a byte on its input (none: it goes on).
int copyChild(const QString &source, const QString &destination)
{
    CFileCopyWorker worker;
    QObject::connect(&worker, &CFileCopyWorker::processedBytesChanged, [] {
        std::fputs("report\n", stdout);
        std::fflush(stdout);
        char go;
        if (::read(STDIN_FILENO, &go, 1) < 0)
            std::_Exit(3);
    });
    worker.copyDirectory(source, destination);
    worker.doWork();
    std::printf("done %d\n", worker.outcome());
    std::fflush(stdout);
    return worker.outcome();
}

} // namespace

static int corvaneTestMain_TestFileCopy(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--copy-child") == 0) {
        QCoreApplication app(argc, argv);
        return copyChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestFileCopy>();
    QCoreApplication app(argc, argv);
    TestFileCopy test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
CORVANE_TEST_REGISTRATION(TestFileCopy)

#include "tst_filecopy.moc"
