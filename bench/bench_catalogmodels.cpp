// The observation code list: setCatalogId on a catalog of about 3,000 items (20 classes, 600 base
// codes, 2,400 characterisations), which has the catalog manager load the file and then lists and
// sorts every codable item, against the catalog manager's own load of the same file (goal: the
// list adds at most 20 %).
//
// The manager keeps every catalog it loaded, so each iteration asks for a new id that names the
// same file.
#include "largecatalog.h"

#include "libcatalog/catalogconfigdata.h"
#include "libcatalog/catalogmanager.h"
#include "libcatalog/icatalogfilenameprovider.h"
#include "libcatalogmodels/catalogobservationcodemodel.h"
#include "liblogging/clogger.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using Tavrin::CatalogModels::CatalogObservationCodeModel;
using Tavrin::Catalogs::CatalogManager;

namespace {

constexpr int BaseCodesPerClass = 30;

// Every id names the one large catalog file.
class OneFileProvider : public ICatalogFileNameProvider
{
public:
    QString findCatalogFileName(const QString &) override { return QStringLiteral("large.xml"); }
};

void installCatalog()
{
    static QTemporaryDir dir;
    static OneFileProvider provider;
    static const bool written = [] {
        BenchCatalog::writeLargeCatalog(dir.filePath(QStringLiteral("large.xml")),
                                        BaseCodesPerClass);
        Tavrin::Catalogs::CatalogConfigData::setCatalogFolderPath(dir.path() + QLatin1Char('/'));
        Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&provider);
        Tavrin::Logging::CLogger::setLogLevel(Tavrin::Logging::CLogger::None);
        return true;
    }();
    Q_UNUSED(written)
}

QString freshId()
{
    static int next = 0;
    return QStringLiteral("bench-%1").arg(++next);
}

void BM_ManagerLoad(benchmark::State &state)
{
    installCatalog();
    qsizetype items = 0;
    for (auto _ : state) {
        const auto catalog = CatalogManager::instance()->getCatalog(freshId());
        items = catalog->getCatalogItems().size();
    }
    state.counters["items"] = double(items);
}

void BM_SetCatalogId(benchmark::State &state)
{
    installCatalog();
    int rows = 0;
    for (auto _ : state) {
        CatalogObservationCodeModel model;
        model.setCatalogId(freshId());
        rows = model.rowCount();
    }
    if (rows == 0)
        state.SkipWithError("empty code list");
    state.counters["rows"] = rows;
}

// The list's own share: two catalogs the manager already holds, taken in turn.
void BM_SetCatalogId_Cached(benchmark::State &state)
{
    installCatalog();
    const QString ids[] = {freshId(), freshId()};
    for (const QString &id : ids)
        CatalogManager::instance()->getCatalog(id);
    CatalogObservationCodeModel model;
    int turn = 0;
    for (auto _ : state) {
        model.setCatalogId(ids[turn]);
        turn = 1 - turn;
    }
    if (model.rowCount() == 0)
        state.SkipWithError("empty code list");
}

} // namespace

BENCHMARK(BM_ManagerLoad)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_SetCatalogId)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_SetCatalogId_Cached)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
