// Loading a large catalog (about 2,000 items, 5 profiles) against one plain QXmlStreamReader pass
// over the same file, which reads every token and its text but builds nothing.
#include "largecatalog.h"

#include "libcatalog/catalogloader.h"
#include "liblogging/clogger.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <malloc.h>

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

void BM_PlainStreamPass(benchmark::State &state)
{
    const QString path = largeCatalog();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        qsizetype characters = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            characters += reader.name().size() + reader.text().size();
        }
        benchmark::DoNotOptimize(characters);
    }
}

} // namespace

BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStreamPass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
