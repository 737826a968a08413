// Logger throughput against the raw write it wraps: the same line written with fwrite and
// fflush under a mutex, to the same sink (/dev/null, so the disk does not dominate).
#include "liblogging/clogger.h"
#include "liblogging/cloggerprivate.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>

using Tavrin::Logging::CLogger;
using Tavrin::Logging::CLoggerPrivate;

namespace {

FILE *sink()
{
    static FILE *file = fopen("/dev/null", "w");
    return file;
}

std::mutex rawMutex;

void BM_Logger(benchmark::State &state)
{
    if (state.thread_index() == 0) {
        CLoggerPrivate::instance()->setOutput(sink());
        CLogger::setLogLevel(CLogger::Info);
    }
    const QString source = QStringLiteral("DatabaseLibrary");
    const QString text = QStringLiteral("Inserted observation row into the project database");
    const QVariant values[] = {12345, QStringLiteral("PRJ_Key")};
    for (auto _ : state)
        CLogger::logMessage(CLogger::Info, source, text, values, 2);
    state.SetItemsProcessed(state.iterations());
}

void BM_RawWrite(benchmark::State &state)
{
    // The same bytes the logger writes for the message above.
    static const char line[] = "[Log][info   ][2026-12-17 08:00:00.000][DatabaseLibrary]Inserted "
                               "observation row into the project database 12345 PRJ_Key\n";
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(rawMutex);
        fwrite(line, 1, sizeof line - 1, sink());
        fflush(sink());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FilteredMessage(benchmark::State &state)
{
    CLogger::setLogLevel(CLogger::Info);
    const QString source = QStringLiteral("S");
    const QString text = QStringLiteral("debug text");
    for (auto _ : state)
        CLogger::logMessage(CLogger::Debug, source, text);
}

} // namespace

BENCHMARK(BM_Logger)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_RawWrite)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_FilteredMessage);

BENCHMARK_MAIN();
