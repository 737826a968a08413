// Loading a large catalog (about 2,000 items, 5 profiles) against one plain QXmlStreamReader pass
// over the same file, which reads every token and its text but builds nothing.
//
// Memory: the peak resident set of a fresh child process that loads a catalog of 50,000 codes
// and keeps it, against one that makes the plain pass over the same file (goal: 3x).
#include "ProcessMemory.h"
#include "largecatalog.h"

#include "libcatalog/catalogloader.h"
#include "liblogging/clogger.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tavrin::Catalogs;

namespace {

// Writes the catalog (about 2,000 items) once per process and returns its path.
QString largeCatalog()
{
    static QTemporaryDir dir;
    static const QString path =
            BenchCatalog::writeLargeCatalog(dir.filePath(QStringLiteral("large.xml")), 20);
    return path;
}

void BM_CatalogLoad(benchmark::State &state)
{
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
    const QString path = largeCatalog();
    qsizetype items = 0;
    for (auto _ : state) {
        const CatalogSptr catalog = CatalogLoader().loadCatalog(path, QStringLiteral("large"));
        items = catalog->getCatalogItems().size();
        benchmark::DoNotOptimize(catalog.data());
    }
    state.counters["items"] = double(items);
    state.counters["file_bytes"] = double(QFile(path).size());
    // Heap a loaded catalog keeps, measured once outside the timed loop.
    const size_t before = mallinfo2().uordblks;
    CatalogSptr kept = CatalogLoader().loadCatalog(path, QStringLiteral("large"));
    state.counters["catalog_heap_bytes"] = double(mallinfo2().uordblks - before);
}

qsizetype plainStreamPass(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&file);
    qsizetype characters = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        characters += reader.name().size() + reader.text().size();
    }
    return characters;
}

void BM_PlainStreamPass(benchmark::State &state)
{
    const QString path = largeCatalog();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainStreamPass(path));
}

// 20 classes of 500 base codes with four characterisations each: 50,020 codes.
constexpr int MemoryBaseCodesPerClass = 500;

// Runs the work in a fresh child and hands back its peak resident set in MB (negative when the
// child failed); the catalog file is written by a child of its own, so no parent heap is counted.
template<typename Work>
double childPeakMegabytes(Work work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        resetPeak();
        const double result = work() ? statusMegabytes("VmHWM") : -1.0;
        const ssize_t written = write(fds[1], &result, sizeof result);
        _exit(written == sizeof result ? 0 : 1);
    }
    close(fds[1]);
    double result = -1;
    if (read(fds[0], &result, sizeof result) != sizeof result)
        result = -1;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return result;
}

QString memoryCatalog()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("codes.xml"));
    static const bool written = childPeakMegabytes([] {
                                    BenchCatalog::writeLargeCatalog(path, MemoryBaseCodesPerClass);
                                    return true;
                                })
                                > 0;
    return written ? path : QString();
}

void BM_CatalogMemory(benchmark::State &state)
{
    Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
    const QString path = memoryCatalog();
    if (path.isEmpty()) {
        state.SkipWithError("no catalog");
        return;
    }
    double plain = 0, catalog = 0, held = 0;
    qsizetype items = 0;
    for (auto _ : state) {
        plain = childPeakMegabytes([&] { return plainStreamPass(path) > 0; });
        catalog = childPeakMegabytes([&] {
            const CatalogSptr loaded = CatalogLoader().loadCatalog(path, QStringLiteral("codes"));
            return loaded->IsValid();
        });
        // What the loaded catalog keeps once the reading is over: the resident set with the
        // catalog held and the freed heap given back.
        held = childPeakMegabytes([&] {
            const CatalogSptr loaded = CatalogLoader().loadCatalog(path, QStringLiteral("codes"));
            malloc_trim(0);
            resetPeak();
            return loaded->IsValid();
        });
    }
    const CatalogSptr loaded = CatalogLoader().loadCatalog(path, QStringLiteral("codes"));
    items = loaded->getCatalogItems().size();
    state.counters["items"] = double(items);
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    state.counters["plain_peak_MB"] = plain;
    state.counters["catalog_peak_MB"] = catalog;
    state.counters["catalog_held_MB"] = held;
    state.counters["ratio"] = plain > 0 ? catalog / plain : 0;
    state.counters["held_ratio"] = plain > 0 ? held / plain : 0;
}

} // namespace

BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStreamPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
