/*
 * Tests three helpers that do their work on other threads: a polling wait, a worker thread with a
 * blocking start, and a directory size finder. The wait tests share Poller, whose counters are
 * filled in the wait's thread and read in the test's, so its methods lock one mutex. Tests with a
 * _data slot run once per row, and the size tests build their trees in a temporary folder. The
 * test thread must keep processing events, which the QTRY macros do, for signals and deferred
 * deletions to arrive.
 */
#include "libsharedbase/files/cdirectorysizefinder.h"
#include "libsharedbase/tasks/cworkerthread.h"
#include "libsharedbase/tasks/wait.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using Tavrin::Shared::CDirectorySizeFinder;
using Tavrin::Shared::CWorkerThread;
using Tavrin::Shared::Wait;

namespace {

// The object whose condition a wait polls; its members are called in the wait's thread.
class Poller : public QObject
{
    Q_OBJECT
public:
    bool ready(const int &threshold, const QString &tag)
    {
        QMutexLocker locker(&m_mutex);
        m_threadNames << QThread::currentThread()->objectName();
        m_waitThread = QThread::currentThread();
        m_tags << tag;
        // Counts this check before comparing it: with threshold 2 the first call gives 1 >= 2,
        // false, and the second 2 >= 2, true.
        return ++m_checks >= threshold;
    }
    void done(bool result, const int &, const QString &)
    {
        QMutexLocker locker(&m_mutex);
        m_results << result;
        // Set under the same lock as the result, so a test that sees the result also sees this
        // count.
        m_checksAtEnd = m_checks;
    }

    int checks()
    {
        QMutexLocker locker(&m_mutex);
        return m_checks;
    }
    QList<bool> results()
    {
        QMutexLocker locker(&m_mutex);
        return m_results;
    }

    QMutex m_mutex;
    int m_checks = 0;
    // Stays -1 until done runs, which no real count of checks can equal.
    int m_checksAtEnd = -1;
    QList<bool> m_results;
    QStringList m_threadNames;
    QStringList m_tags;
    // Becomes null when the thread object is destroyed, which is how the tests see that the wait
    // has cleaned up.
    QPointer<QThread> m_waitThread;
};

void writeFile(const QString &path, int size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(size, 'x')), qint64(size));
}

} // namespace

class TestWorkerThreads : public QObject
{
    Q_OBJECT

private slots:
    void waitEndsWhenConditionHolds_data();
    void waitEndsWhenConditionHolds();
    void waitWithoutCallbackEnds();
    void blockingStart();
    void blockingStartOfARefusedThread();
    void dirSize_data();
    void dirSize();
    void sizeSignalCarriesGivenPath();
};

void TestWorkerThreads::waitEndsWhenConditionHolds_data()
{
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("expectedChecks");
    QTest::addColumn<bool>("expectedResult");
    // With 0 attempts the number of checks has no limit, so the wait goes on until the threshold
    // is met.
    QTest::newRow("unlimited, holds at once") << 0 << 1 << 1 << true;
    QTest::newRow("unlimited, holds on fourth check") << 0 << 4 << 4 << true;
    // The limit ends the wait: checks 1, 2 and 3 stay below 1000, and the callback gets false.
    QTest::newRow("three attempts, never holds") << 3 << 1000 << 3 << false;
    QTest::newRow("three attempts, holds on second") << 3 << 2 << 2 << true;
}

void TestWorkerThreads::waitEndsWhenConditionHolds()
{
    QFETCH(int, attempts);
    QFETCH(int, threshold);
    QFETCH(int, expectedChecks);
    QFETCH(bool, expectedResult);
    Poller poller;
    Wait::asynchronousWait("poll-thread", 5, 0, attempts, &poller, &Poller::ready, &Poller::done,
                           threshold, QString("tag"));
    QTRY_COMPARE(poller.results().size(), 1);
    QCOMPARE(poller.results().first(), expectedResult);
    QCOMPARE(poller.m_checksAtEnd, expectedChecks);
    // The wait thread ends and is deleted in the object's thread.
    QTRY_VERIFY(poller.m_waitThread.isNull());
    // With the thread gone no further check can come, so the counts read now are final.
    QCOMPARE(poller.checks(), expectedChecks);
    QCOMPARE(poller.results().size(), 1);
    QVERIFY(poller.m_threadNames.count("poll-thread") == poller.m_threadNames.size());
    QCOMPARE(poller.m_tags.first(), QString("tag"));
}

void TestWorkerThreads::waitWithoutCallbackEnds()
{
    Poller poller;
    Wait::asynchronousWait("no-callback", 5, 10, 0, &poller, &Poller::ready, nullptr, 2, QString());
    QTRY_COMPARE(poller.checks(), 2);
    QTRY_VERIFY(poller.m_waitThread.isNull());
    QCOMPARE(poller.checks(), 2);
    QVERIFY(poller.results().isEmpty());
}

void TestWorkerThreads::blockingStart()
{
    CWorkerThread thread;
    QVERIFY(thread.isThreadStartPending());
    QVERIFY(thread.blockingStart());
    QVERIFY(!thread.isThreadStartPending());
    QVERIFY(thread.isRunning());
    QVERIFY(thread.blockingStart());
    thread.quit();
    // The thread must have ended before its object leaves scope, as Qt aborts when a running
    // QThread is destroyed.
    QVERIFY(thread.wait(5000));
}

// A thread the system refuses to create never runs: the start says so instead of waiting for
// it forever. A stack below the system's minimum is refused before any thread is made.
void TestWorkerThreads::blockingStartOfARefusedThread()
{
    CWorkerThread thread;
    thread.setStackSize(1);
    // The test fails if this message does not come, so it also proves that Qt refused the thread.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("stack size")));
    QVERIFY(!thread.blockingStart());
    QVERIFY(thread.isThreadStartPending());
    QVERIFY(!thread.isRunning());
}

void TestWorkerThreads::dirSize_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("target");
    QTest::addColumn<qulonglong>("expected");
    // layout: entries "path:size" (a file), "path/" (a folder), "path->target" (a link)
    QTest::newRow("empty folder") << "d/"
                                  << "d" << 0ull;
    QTest::newRow("regular file") << "f:10"
                                  << "f" << 0ull;
    QTest::newRow("missing path") << ""
                                  << "nothing" << 0ull;
    // 3 + 5 + 7 + 11 = 26: hidden files and hidden folders count too.
    QTest::newRow("nested and hidden") << "d/,d/a:3,d/.h:5,d/s/,d/s/b:7,d/.hd/,d/.hd/c:11"
                                       << "d" << 26ull;
    // Link targets are relative to d: l leads to the 100000-byte file and ld to the root folder,
    // yet only the one byte of a counts.
    QTest::newRow("links add nothing") << "big:100000,d/,d/a:1,d/l->../big,d/ld->.."
                                       << "d" << 1ull;
}

void TestWorkerThreads::dirSize()
{
    QFETCH(QString, layout);
    QFETCH(QString, target);
    QFETCH(qulonglong, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QStringList entries = layout.split(',', Qt::SkipEmptyParts);
    // Entries are made in the order given, so a folder must be listed before the files in it.
    for (const QString &entry : entries) {
        if (entry.endsWith('/')) {
            QVERIFY(QDir(root.path()).mkpath(entry));
        } else if (entry.contains("->")) {
            const QStringList parts = entry.split("->");
            QVERIFY(QFile::link(parts[1], root.filePath(parts[0])));
        } else {
            const QStringList parts = entry.split(':');
            writeFile(root.filePath(parts[0]), parts[1].toInt());
        }
    }
    const auto result = CDirectorySizeFinder::dirSize(root.filePath(target));
    QCOMPARE(qulonglong(result.first), expected);
    QCOMPARE(result.second, root.filePath(target));
}

void TestWorkerThreads::sizeSignalCarriesGivenPath()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("p/q"));
    writeFile(root.filePath("p/q/x"), 40);
    writeFile(root.filePath("p/y"), 2);
    CDirectorySizeFinder finder;
    QSignalSpy spy(&finder, &CDirectorySizeFinder::gotSizeOfPath);
    // Neither path is in normal form: the trailing slash and the double slash must come back
    // unchanged, since the map is looked up with these very strings.
    const QString withSlash = root.path() + "/p/";
    const QString other = root.path() + "//p/q";
    finder.startDirectorySizeCalculation(withSlash);
    finder.startDirectorySizeCalculation(other);
    QTRY_COMPARE(spy.size(), 2);
    QMap<QString, qulonglong> sizes;
    for (const auto &args : spy)
        sizes.insert(args[0].toString(), args[1].toULongLong());
    // x with 40 bytes lies below both paths, y with 2 only below p: 42 and 40.
    QCOMPARE(sizes.value(withSlash), 42ull);
    QCOMPARE(sizes.value(other), 40ull);
}

QTEST_GUILESS_MAIN(TestWorkerThreads)
#include "tst_workerthreads.moc"
