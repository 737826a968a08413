// The file dialog's listing of one folder of 10,000 files (and 20 folders), against
// QDir::entryInfoList of the same folder with the same filter and order (folders first, names;
// for the size order also entryInfoList's own size order, which reads every file's size too):
// - the first rows: opening the folder and reading the first page of rows (name, size, date,
//   project mark) through the sorted view, what the list shows first;
// - the whole list sorted by name, and by size, through the sorted view, every row read.
// The tree lives in the page cache after its first listing.
#include "libqmlbridge/models/cfiledialoglistmodel.h"
#include "libqmlbridge/models/cfiledialogmodel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Tavrin::QmlWrapper;
using Roles = CFileDialogListModel::Roles;

namespace {

constexpr int Files = 10000;
constexpr int Folders = 20;
constexpr int FirstPage = 12;

class Fixture
{
public:
    Fixture()
    {
        for (int i = 0; i < Folders; ++i)
            QDir().mkpath(folder() + QStringLiteral("/Folder %1").arg(i));
        const QByteArray bytes(4000, 'x');
        for (int i = 0; i < Files; ++i) {
            // Mixed case and lengths, as photos and reports from several sources are named.
            QFile file(folder()
                       + QStringLiteral("/%1_%2.%3")
                                 .arg(i % 3 ? QStringLiteral("IMG") : QStringLiteral("report"))
                                 .arg((i * 7919) % Files, 5, 10, QLatin1Char('0'))
                                 .arg(i % 5 ? QStringLiteral("jpg") : QStringLiteral("PDF")));
            file.open(QIODevice::WriteOnly);
            file.write(bytes.constData(), 100 + (i * 37) % 3900);
        }
    }
    QString folder() const { return m_dir.filePath(QStringLiteral("drive")); }

private:
    QTemporaryDir m_dir;
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

void readRow(const QAbstractItemModel &model, int row)
{
    const QModelIndex index = model.index(row, 0);
    benchmark::DoNotOptimize(index.data(Roles::RoleItemName));
    benchmark::DoNotOptimize(index.data(Roles::RoleItemSize));
    benchmark::DoNotOptimize(index.data(Roles::RoleLastModDate));
    benchmark::DoNotOptimize(index.data(Roles::RoleItemIsProjectDir));
}

// One opening of the dialog's listing with files, and its sorted view.
struct Listing
{
    Listing()
    {
        list.setFileSelection(true);
        proxy.setSourceModel(&list);
        list.openFolder(fixture().folder());
    }
    CFileDialogListModel list;
    CFileDialogModel proxy;
};

void BM_EntryInfoList(benchmark::State &state)
{
    for (auto _ : state) {
        const QFileInfoList entries =
                QDir(fixture().folder())
                        .entryInfoList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
                                       QDir::DirsFirst | QDir::Name);
        benchmark::DoNotOptimize(entries.size());
    }
}

// The size order needs the size of every file, one stat each, which the name order does not.
void BM_EntryInfoListBySize(benchmark::State &state)
{
    for (auto _ : state) {
        const QFileInfoList entries =
                QDir(fixture().folder())
                        .entryInfoList(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
                                       QDir::DirsFirst | QDir::Size | QDir::Reversed);
        benchmark::DoNotOptimize(entries.size());
    }
}

void BM_FirstRows(benchmark::State &state)
{
    for (auto _ : state) {
        Listing listing;
        for (int row = 0; row < FirstPage; ++row)
            readRow(listing.proxy, row);
    }
}

void sortedList(benchmark::State &state, int role)
{
    for (auto _ : state) {
        Listing listing;
        listing.proxy.setSortRole(role);
        listing.proxy.sort();
        for (int row = 0; row < listing.proxy.rowCount(); ++row)
            benchmark::DoNotOptimize(listing.proxy.index(row, 0).data(Roles::RoleItemName));
    }
}

void BM_WholeListByName(benchmark::State &state)
{
    sortedList(state, Roles::RoleItemName);
}

void BM_WholeListBySize(benchmark::State &state)
{
    sortedList(state, Roles::RoleItemSizeRaw);
}

} // namespace

BENCHMARK(BM_EntryInfoList)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EntryInfoListBySize)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstRows)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WholeListByName)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WholeListBySize)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    fixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
