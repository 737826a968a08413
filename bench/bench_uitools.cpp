// One photo thumbnail asked through the image provider, as QML's image thread asks for it, until
// its answer, against QImageReader decoding the same JPEG straight to the thumbnail size with
// setScaledSize. Photos of 12 MP (4000x3000) and 24 MP (6000x4000), written at start with a
// pattern that does not compress away. The gallery stall is the GUI thread's CPU time while a
// page of 32 such thumbnails of 12 MP photos, each under its own id, is asked for and answered.
#include "libuitools/cphotothumbnailmanager.h"
#include "libuitools/cthumbnailimageprovider.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <thread>

#include <time.h>

using namespace Tavrin::UiTools;

namespace {

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Asks for the ids one after another from another thread, as QML's image thread does, while
// this (the GUI) thread serves the manager; returns when the last is answered.
void askInTurn(CThumbnailImageProvider &provider, const QStringList &ids)
{
    QEventLoop loop;
    std::thread asker([&provider, &ids, &loop] {
        for (const QString &id : ids) {
            QSize size;
            const QImage image = provider.requestImage(id, &size, QSize(-1, -1));
            benchmark::DoNotOptimize(image.constBits());
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    asker.join();
}

QString writePhoto(const QString &folder, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 40, 50));
    gradient.setColorAt(1, QColor(200, 180, 120));
    painter.fillRect(image.rect(), gradient);
    // Fine detail, so the JPEG keeps the size of a real photo.
    for (int y = 0; y < height; y += 7) {
        for (int x = (y / 7) % 5; x < width; x += 11)
            image.setPixel(x, y, qRgb((x * 13) & 255, (y * 7) & 255, ((x + y) * 3) & 255));
    }
    painter.end();
    const QString path = folder + QStringLiteral("/photo_%1x%2.jpg").arg(width).arg(height);
    image.save(path, "JPG", 90);
    return path;
}

struct Photos
{
    Photos()
    {
        mp12 = writePhoto(dir.path(), 4000, 3000);
        mp24 = writePhoto(dir.path(), 6000, 4000);
    }
    QTemporaryDir dir;
    QString mp12;
    QString mp24;
};

Photos &photos()
{
    static int argc = 1;
    static char name[] = "bench_uitools";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    static Photos fixture;
    return fixture;
}

const QString &photo(int megapixels)
{
    return megapixels == 24 ? photos().mp24 : photos().mp12;
}

void BM_ThumbnailManager(benchmark::State &state)
{
    const QString path = photo(int(state.range(0)));
    CPhotoThumbnailManager manager;
    CThumbnailImageProvider provider(manager);
    const QString url = QUrl::fromLocalFile(path).toString();
    int version = 0;
    for (auto _ : state)
        // Another "?v=" key each time: never answered from the cache.
        askInTurn(provider, {url + QStringLiteral("?v=") + QString::number(++version)});
}

void BM_ScaledDecodeBaseline(benchmark::State &state)
{
    const QString path = photo(int(state.range(0)));
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setScaledSize(reader.size().scaled(QSize(640, 360), Qt::KeepAspectRatio));
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The whole page: 32 thumbnails asked in turn; the GUI thread's CPU time is the stall.
void BM_GalleryOf32(benchmark::State &state)
{
    const QString url = QUrl::fromLocalFile(photo(12)).toString();
    int page = 0;
    double guiSeconds = 0;
    for (auto _ : state) {
        CPhotoThumbnailManager manager;
        CThumbnailImageProvider provider(manager);
        ++page;
        QStringList ids;
        for (int i = 0; i < 32; ++i)
            ids << url + QStringLiteral("?v=%1-%2").arg(page).arg(i);
        const double before = threadCpuSeconds();
        askInTurn(provider, ids);
        guiSeconds += threadCpuSeconds() - before;
    }
    state.counters["gui_thread_cpu_ms"] = 1000.0 * guiSeconds / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ThumbnailManager)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScaledDecodeBaseline)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GalleryOf32)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
