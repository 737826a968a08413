// The settings export of the device settings object with a 1 GB user-data folder against
// "cp -r" of the same folder + "sync": both write to a folder standing in for the USB stick on
// the same disk, taken in turns (inturns.h), median of 5 each. The export also copies the unit's
// small settings folder and logos and ends in its own sync. Run it pinned with taskset.
#include "libdevicesystem/fronts/cvelksetting.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/rootedosactions.h"
#include "libmisc/capplicationdirectories.h"

#include "inturns.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace Velk::Library;

namespace {

bool writeBytes(const QString &path, qint64 size, char fill)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, fill);
    for (qint64 written = 0; written < size; written += block.size()) {
        block[0] = char(written >> 20);
        if (file.write(block.constData(), qMin<qint64>(block.size(), size - written)) < 0)
            return false;
    }
    return true;
}

// The unit under a root of its own: about 1 GB of user data (exported projects and videos,
// templates, photos, many small settings and list files), a small settings folder and logos.
struct Unit
{
    QTemporaryDir dir;
    QString root() const { return dir.filePath("unit"); }
    QString userData() const { return root() + "/media/userdata"; }
    QString usb() const { return dir.filePath("usb"); }

    bool make()
    {
        bool ok = true;
        for (int i = 0; i < 4; ++i)
            ok = writeBytes(QString("%1/videos/inspection%2.mp4").arg(userData()).arg(i), 200 << 20,
                            'v')
                 && ok;
        for (int folder = 0; folder < 25; ++folder) {
            const QString base = QString("%1/templates/set%2").arg(userData()).arg(folder);
            for (int i = 0; i < 30; ++i)
                ok = writeBytes(QString("%1/photo%2.jpg").arg(base).arg(i), 256 << 10, 'p') && ok;
            for (int i = 0; i < 120; ++i)
                ok = writeBytes(QString("%1/lists/entry%2.ini").arg(base).arg(i), 2 << 10, 'l')
                     && ok;
        }
        ok = writeBytes(root() + "/media/sdcard/.config/corvane/settings.ini", 8 << 10, 's') && ok;
        ok = writeBytes(root() + "/media/sdcard/Logos/logo.png", 64 << 10, 'g') && ok;
        ok = writeBytes(root() + "/media/sdcard/Meta.db3", 2 << 20, 'm') && ok;
        return ok && QDir().mkpath(usb());
    }
};

qint64 exportOnce(CVelkSetting &setting, const QString &destination)
{
    QDir().mkpath(destination);
    QElapsedTimer clock;
    clock.start();
    if (!setting.exportUserSettings(destination))
        fprintf(stderr, "the export failed\n");
    return clock.elapsed();
}

qint64 cpOnce(const QString &source, const QString &destination)
{
    QDir().mkpath(destination);
    QElapsedTimer clock;
    clock.start();
    QProcess::execute("cp", {"-r", source, destination + "/userdata"});
    QProcess::execute("sync", {});
    return clock.elapsed();
}

void BM_SettingsExportAgainstCp(benchmark::State &state)
{
    Unit unit;
    if (!unit.make()) {
        state.SkipWithError("could not write the user data");
        return;
    }
    RootedOsActions os(unit.root());
    CVelkOsDefinitions::setOsActions(&os);
    CApplicationDirectories::setProjectDir(unit.root() + "/media/sdcard/");
    CVelkSetting setting(nullptr);
    const QString destination = unit.usb() + "/export";
    for (auto _ : state) {
        const InTurns times = timeInTurns([&] { return exportOnce(setting, destination); },
                                          [&] { return cpOnce(unit.userData(), destination); },
                                          [&] { QDir(destination).removeRecursively(); }, 5,
                                          "export", "cp -r + sync");
        state.counters["export_ms"] = double(times.first);
        state.counters["cp_sync_ms"] = double(times.second);
        state.counters["ratio"] = double(times.first) / double(times.second);
    }
    CVelkOsDefinitions::setOsActions(nullptr);
}

} // namespace

BENCHMARK(BM_SettingsExportAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
