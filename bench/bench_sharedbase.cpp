// The shared base's background work against its plain counterparts:
// - 10,000 small tasks through the task runner, each result delivered to a receiver's slot,
//   against QtConcurrent::run of the same work with the results collected from futures;
// - copying a 1 GB tree of mixed files with the copy controller against "cp -r" + "sync"
//   (median of 5 each, taken in turns);
// - deleting 50,000 files with the delete controller against "rm -rf".
#include "libsharedbase/files/cfilecopycontroller.h"
#include "libsharedbase/files/cfiledeletecontroller.h"
#include "libsharedbase/tasks/async.h"
#include "libsharedbase/tasks/task.h"

#include "inturns.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>
#include <vector>

using Tavrin::Shared::Async;
using Tavrin::Shared::CFileCopyController;
using Tavrin::Shared::CFileDeleteController;
using Tavrin::Shared::Task;

namespace {

constexpr int TaskCount = 10000;

// The remainder keeps result below 1000003, so the next product stays near 31 million and fits an
// int. From 1, the first steps give 31, 962 and 29824.
int smallWork(int value)
{
    int result = value;
    for (int i = 0; i < 100; ++i)
        result = (result * 31 + i) % 1000003;
    return result;
}

class SmallTask : public Task<int>
{
public:
    explicit SmallTask(int value) : m_value(value) { }
    void executeNow() override { m_result = smallWork(m_value); }

private:
    int m_value;
};

// The counters are plain members without a lock, so take has to run on the thread that reads them,
// the one processing events in BM_TaskRunner.
class Collector : public QObject
{
public:
    void take(const int &value)
    {
        m_sum += value;
        ++m_count;
    }
    // 64 bits wide, since 10,000 results of up to 1000002 can add up to about 10 billion, past a
    // 32-bit int.
    long long m_sum = 0;
    int m_count = 0;
};

void BM_TaskRunner(benchmark::State &state)
{
    for (auto _ : state) {
        Collector collector;
        Async runner(Async::Parallel);
        for (int i = 0; i < TaskCount; ++i)
            runner.run<int>(new SmallTask(i), &collector, &Collector::take);
        // WaitForMoreEvents sleeps until an event arrives, then the count is checked again. There
        // is no time limit: a result that never came would keep the loop waiting.
        while (collector.m_count < TaskCount)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(collector.m_sum);
    }
    state.SetItemsProcessed(state.iterations() * TaskCount);
}

void BM_QtConcurrentRun(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<QFuture<int>> futures;
        futures.reserve(TaskCount);
        // The pool is passed explicitly, as QtConcurrent would otherwise use the global one. The
        // results are then read in submission order, result() blocking until its future is done,
        // with no event loop involved.
        for (int i = 0; i < TaskCount; ++i)
            futures.push_back(QtConcurrent::run(Async::sharedPool(), smallWork, i));
        long long sum = 0;
        for (auto &future : futures)
            sum += future.result();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * TaskCount);
}

void writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray block(1 << 20, 'x');
    // written grows by a whole block even when the last write is shorter; count limits the bytes.
    // A 4 KiB note takes one pass with count 4096, a 250 MiB video 250 full blocks.
    for (qint64 written = 0; written < size; written += block.size()) {
        const qint64 count = qMin<qint64>(block.size(), size - written);
        block[0] = char(written);
        file.write(block.constData(), count);
    }
}

// About 1 GB: large videos, medium photos and many small files in nested folders.
const QString &mixedTree()
{
    // Both statics are set up on the first call, so later calls return the same tree without
    // writing it again. The folder is removed when the statics are destroyed at program exit.
    static QTemporaryDir root;
    static const QString path = [] {
        const QString source = root.filePath("src");
        QDir().mkpath(source);
        for (int i = 0; i < 3; ++i)
            writeFile(QDir(source).filePath(QString("video%1.mp4").arg(i)), 250 << 20);
        // Adds 200 MiB of photos and about 16 MiB of notes to the 750 MiB of videos. The notes'
        // path climbs out of sub, so they land beside it in the numbered folder; sub must exist
        // first for that path to resolve.
        for (int folder = 0; folder < 20; ++folder) {
            const QString dir = QString("%1/folder%2/sub").arg(source).arg(folder);
            QDir().mkpath(dir);
            for (int i = 0; i < 40; ++i)
                writeFile(QString("%1/photo%2.jpg").arg(dir).arg(i), 256 << 10);
            for (int i = 0; i < 200; ++i)
                writeFile(QString("%1/../note%2.txt").arg(dir).arg(i), 4 << 10);
        }
        return source;
    }();
    return path;
}

qint64 copyWithController(const QString &source, const QString &destination)
{
    QElapsedTimer clock;
    clock.start();
    CFileCopyController controller;
    bool done = false;
    // Connected before the copy starts, so that a completion signalled early is not missed and the
    // loop below cannot wait for it forever.
    QObject::connect(&controller, &CFileCopyController::operationCompleted, [&] { done = true; });
    controller.copyDirectory(source, destination);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return clock.elapsed();
}

// cp -r makes the destination a copy of the source only while the destination does not exist;
// otherwise the copy would land in a src folder inside it. The benchmark's third function removes
// the destination for this reason. The sync counts towards the time.
qint64 copyWithCpAndSync(const QString &source, const QString &destination)
{
    QElapsedTimer clock;
    clock.start();
    QProcess::execute("cp", {"-r", source, destination});
    QProcess::execute("sync", {});
    return clock.elapsed();
}

// The copy against "cp -r" + "sync", taken in turns on the same disk; each copy starts after a
// sync, from a tree in the page cache.
void BM_CopyTreeAgainstCp(benchmark::State &state)
{
    const QString source = mixedTree();
    const QString destination = QFileInfo(source).path() + "/dst";
    for (auto _ : state) {
        const InTurns times = timeInTurns([&] { return copyWithController(source, destination); },
                                          [&] { return copyWithCpAndSync(source, destination); },
                                          [&] { QDir(destination).removeRecursively(); }, 5, "copy",
                                          "cp -r + sync");
        state.counters["copy_ms"] = double(times.first);
        state.counters["cp_sync_ms"] = double(times.second);
        // Above 100 the controller is faster than cp with sync: 2000 ms against 1500 ms for cp
        // gives 75.
        state.counters["speed_of_cp_pct"] = 100.0 * double(times.second) / double(times.first);
    }
}

constexpr int DeleteFolders = 50;
constexpr int DeleteFilesPerFolder = 1000;

// Builds 50 folders of 1000 files with 100 bytes each. The path is the same on each call with one
// root, so the previous tree should be gone before the next is made.
QString makeDeleteTree(const QTemporaryDir &root)
{
    const QString tree = root.filePath("tree");
    const QByteArray content(100, 'd');
    for (int folder = 0; folder < DeleteFolders; ++folder) {
        const QString dir = QString("%1/f%2").arg(tree).arg(folder);
        QDir().mkpath(dir);
        for (int i = 0; i < DeleteFilesPerFolder; ++i) {
            QFile file(QString("%1/%2.dat").arg(dir).arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(content);
        }
    }
    return tree;
}

void BM_DeleteTree(benchmark::State &state)
{
    QTemporaryDir root;
    for (auto _ : state) {
        state.PauseTiming();
        const QString tree = makeDeleteTree(root);
        QProcess::execute("sync", {}); // the tree's own writes are not the delete's
        state.ResumeTiming();
        CFileDeleteController controller;
        bool started = false, done = false;
        // Idle is both the state before the work and the one after it, so a change to idle counts
        // as the end only once started is set.
        QObject::connect(&controller, &CFileDeleteController::stateChanged, [&] {
            if (controller.state() != CFileDeleteController::StateIdle)
                started = true;
            else if (started)
                done = true;
        });
        controller.deleteDirectory(tree);
        // From here on a change to idle ends the wait, even if the handler has seen no other state
        // before.
        started = true;
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.SetItemsProcessed(state.iterations() * DeleteFolders * DeleteFilesPerFolder);
}

void BM_RmRf(benchmark::State &state)
{
    QTemporaryDir root;
    for (auto _ : state) {
        state.PauseTiming();
        const QString tree = makeDeleteTree(root);
        QProcess::execute("sync", {}); // the tree's own writes are not the delete's
        state.ResumeTiming();
        QProcess::execute("rm", {"-rf", tree});
    }
    state.SetItemsProcessed(state.iterations() * DeleteFolders * DeleteFilesPerFolder);
}

} // namespace

BENCHMARK(BM_TaskRunner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtConcurrentRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyTreeAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(1);
// The count is fixed because each iteration first writes 50,000 files with the timer paused, a
// cost the library would not see when choosing a count itself.
BENCHMARK(BM_DeleteTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RmRf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The event loops above need an application object, so it is created before any benchmark runs
    // and outlives them all.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
