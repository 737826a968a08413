// The project management checks on one project of 100,000 files (100 folders of 1,000 files of
// 100 to 4,000 bytes), each against "du -sb" of the same folder, the walk every check makes:
// - the export checks (needed size, uncopyable files for a FAT32 drive, space to the byte),
// - the import checks (projects without database, needed size, space to the byte),
// - the local project list's size walk (the enumerator's background size finder).
// The checks run on the GUI thread: their whole time is GUI-thread time.
#include "libprojectdb/project/cprojecttokenizer.h"
#include "libqmlbridge/cexporthelper.h"
#include "libqmlbridge/cprojectimporthelper.h"
#include "libqmlbridge/ifreespaceprovider.h"
#include "libqmlbridge/iusbmounttable.h"
#include "libsharedbase/files/cdirectorysizefinder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Tavrin::QmlWrapper;

namespace {

constexpr int Folders = 100;
constexpr int FilesPerFolder = 1000;

// The project and the drive folder lie side by side in one temporary folder, so a size walk over
// the project never counts the drive. Destroying the instance deletes both.
class Fixture
{
public:
    Fixture()
    {
        QDir().mkpath(project());
        QFile zd(project() + QStringLiteral("/project.zd"));
        zd.open(QIODevice::WriteOnly);
        // The constructor writes no DB folder, so the database named here does not exist on disk.
        zd.write("<?xml version=\"1.0\"?><ktfile><created><date>2024-01-02T03:04:05</date>"
                 "</created><ktproject><name>Big</name><datafilepath>DB\\Big.db3</datafilepath>"
                 "</ktproject></ktfile>");
        zd.close();
        const QByteArray bytes(4000, 'x');
        for (int f = 0; f < Folders; ++f) {
            const QString folder = project() + QStringLiteral("/Media/F%1/").arg(f);
            QDir().mkpath(folder);
            // The first folder gets one file fewer because project.zd counts too: 1 + 999 + 99 *
            // 1,000 = 100,000.
            for (int i = 0; i < FilesPerFolder - (f == 0 ? 1 : 0); ++i) {
                QFile file(folder + QStringLiteral("%1.jpg").arg(i));
                file.open(QIODevice::WriteOnly);
                // The remainder is at most 3,899, so a size runs from 100 to 3,999 bytes and stays
                // inside the 4,000-byte buffer. File 0 gets 100 bytes, file 1 gets 137, and file
                // 106 wraps around: 3,922 % 3,900 = 22 gives 122.
                file.write(bytes.constData(), 100 + (i * 37) % 3900);
            }
        }
        QDir().mkpath(m_dir.filePath(QStringLiteral("drive")));
        // Writes the new files out now, so that their write-back does not run during the timed
        // walks.
        QProcess::execute(QStringLiteral("sync"), {});
    }
    QString project() const { return m_dir.filePath(QStringLiteral("Big")); }
    QString drive() const { return m_dir.filePath(QStringLiteral("drive")); }

private:
    QTemporaryDir m_dir;
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

// Reports the fixture's drive folder as a fat32 mount, so the export checks see a FAT32 drive
// while the folder really lies on the file system of the temporary folder.
class Fat32Drive : public IUsbMountTable
{
public:
    QList<QList<UsbMount>> mountedUsbDrives() const override
    {
        return {{{QStringLiteral("/dev/sdb1"), fixture().drive(), QStringLiteral("fat32")}}};
    }
};

void BM_DuSb(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess du;
        du.start(QStringLiteral("du"), {QStringLiteral("-sb"), fixture().project()});
        // -1 waits without a limit; the default gives up after 30 seconds. Starting the process is
        // part of the measured time.
        du.waitForFinished(-1);
        benchmark::DoNotOptimize(du.readAllStandardOutput());
    }
}

void BM_ExportChecks(benchmark::State &state)
{
    // The helper is given a pointer to the drive, so the drive is declared first and outlives it.
    const Fat32Drive drive;
    CExportHelper helper(&drive, IFreeSpaceProvider::system());
    helper.setExportPath(fixture().drive());
    const QStringList projects{fixture().project()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper.projectsCumulativeSize(projects));
        benchmark::DoNotOptimize(helper.isEnoughSpaceToExportProjects(projects));
        benchmark::DoNotOptimize(helper.listUncopyableProjects(projects));
    }
}

// The helper is set up once outside the loop; one iteration's time is the sum of the three checks.
void BM_ImportChecks(benchmark::State &state)
{
    CProjectImportHelper helper(fixture().drive() + QLatin1Char('/'), nullptr,
                                IFreeSpaceProvider::system());
    helper.setImportProjectPaths({fixture().project()});
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper.projectPathsWithoutDatabaseFiles());
        benchmark::DoNotOptimize(helper.projectsCumulativeSize());
        benchmark::DoNotOptimize(helper.isEnoughSpaceToImportProjects());
    }
}

void BM_ListSizeWalk(benchmark::State &state)
{
    Tavrin::Shared::CDirectorySizeFinder finder;
    qulonglong size = 0;
    QObject::connect(&finder, &Tavrin::Shared::CDirectorySizeFinder::gotSizeOfPath,
                     [&size](const QString &, qulonglong bytes) { size = bytes; });
    for (auto _ : state) {
        // Zero means "no result yet". Without the reset, the second iteration would find the
        // former size and not wait at all. The wait relies on a project that is not empty, since a
        // reported size of 0 would keep it looping.
        size = 0;
        finder.startDirectorySizeCalculation(fixture().project());
        while (size == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    benchmark::DoNotOptimize(size);
}

} // namespace

// Compare the wall times: du works in a child process, which the CPU time column leaves out.
BENCHMARK(BM_DuSb)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExportChecks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ImportChecks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListSizeWalk)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Tavrin::Database::CProjectTokenizer::initialize();
    // Builds the files before any benchmark runs; otherwise the first timed use of the fixture
    // would include writing them.
    fixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
