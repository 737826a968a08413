// The laser spot finder on a 1920x1080 JPEG against decoding the same file with QImageReader
// (goal: at most 3 times the decode), with two spots and over-exposed. The update package
// download of 200 MB from a loopback HTTPS server against curl on the same server (goal: at
// least 0.9 of curl's throughput, with a flat memory peak), with the CPU time of each side and of
// the server during each, since on two shared cores the one that needs more CPU waits; and Qt's
// reply alone with the data thrown away, the floor under the downloader.
#include "ProcessMemory.h"

#include "libcloudclient/chttpconnectionpool.h"
#include "libcloudclient/chttptransferreply.h"
#include "libdevicebackend/measurement/photoprocessor.h"
#include "libdevicebackend/update/updatepackagedownloader.h"
#include "libsettings/capplicationsettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

using Velk::Backend::UpdatePackageDownloader;
using Velk::Measurement::CPhotoProcessor;

namespace {

QString writePicture(const QString &dir, bool overExposed)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(overExposed ? QColor(250, 250, 250) : QColor(20, 30, 25));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(950, 470, 21, 21));
    painter.drawEllipse(QRect(950, 590, 21, 21));
    painter.end();
    const QString name = dir + (overExposed ? "/Laser_2.jpg" : "/Laser_1.jpg");
    image.save(name, "JPEG", 90);
    return name;
}

double decodeMs(const QString &name)
{
    QElapsedTimer timer;
    timer.start();
    constexpr int runs = 10;
    for (int i = 0; i < runs; ++i) {
        QImageReader reader(name);
        QImage image;
        reader.read(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    return double(timer.nsecsElapsed()) / 1e6 / runs;
}

void laserPoints(benchmark::State &state, bool overExposed)
{
    QTemporaryDir dir;
    const QString name = writePicture(dir.path(), overExposed);
    const double decode = decodeMs(name);
    CPhotoProcessor::getInitialize();
    CPhotoProcessor *processor = CPhotoProcessor::getInstance();
    const QRect upper(QPoint(810, 0), QPoint(1109, 539));
    const QRect lower(QPoint(810, 540), QPoint(1109, 1079));
    // The same search through the public steps, without the two debug pictures that every
    // call writes (16 MB): what the search itself costs. Before the calls, whose pictures
    // leave the page cache full of pages still to be written.
    QElapsedTimer searchTimer;
    searchTimer.start();
    constexpr int searches = 10;
    for (int i = 0; i < searches; ++i) {
        QImageReader reader(name);
        reader.setDecideFormatFromContent(true);
        QImage image;
        reader.read(&image);
        image.reinterpretAsFormat(QImage::Format_ARGB32);
        processor->doImageBlackWhite(&image, upper, 500);
        benchmark::DoNotOptimize(processor->detectBigestObject(&image, upper));
        processor->doImageBlackWhite(&image, lower, 500);
        benchmark::DoNotOptimize(processor->detectBigestObject(&image, lower));
    }
    const double perSearch = double(searchTimer.nsecsElapsed()) / 1e6 / searches;
    QElapsedTimer timer;
    timer.start();
    qint64 n = 0;
    for (auto _ : state) {
        QPoint p1;
        QPoint p2;
        benchmark::DoNotOptimize(processor->getLaserPoints(name, 500, upper, lower, p1, p2));
        ++n;
    }
    const double perCall = double(timer.nsecsElapsed()) / 1e6 / double(qMax<qint64>(n, 1));
    state.counters["decode_ms"] = decode;
    state.counters["ratio_to_decode"] = perCall / decode;
    state.counters["ratio_without_pictures"] = perSearch / decode;
    state.counters["search_ms"] = perSearch;
    state.counters["call_ms"] = perCall;
}

void BM_LaserPointsTwoSpots(benchmark::State &state)
{
    laserPoints(state, false);
}
BENCHMARK(BM_LaserPointsTwoSpots)->Unit(benchmark::kMillisecond);

void BM_LaserPointsOverExposed(benchmark::State &state)
{
    laserPoints(state, true);
}
BENCHMARK(BM_LaserPointsOverExposed)->Unit(benchmark::kMillisecond);

struct Server
{
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;

    bool start()
    {
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                       dir.filePath("key.pem"), "-out", dir.filePath("cert.pem"), "-days", "2",
                       "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return false;
        QDir().mkpath(dir.filePath("srv/packages"));
        QFile package(dir.filePath("srv/packages/p.swu"));
        if (!package.open(QIODevice::WriteOnly))
            return false;
        QByteArray chunk(1 << 20, 'p');
        for (int i = 0; i < 200; ++i) {
            chunk[0] = char(i);
            package.write(chunk);
        }
        package.close();
        QFile small(dir.filePath("srv/packages/small.swu"));
        if (!small.open(QIODevice::WriteOnly) || small.write(QByteArray(1000, 's')) != 1000)
            return false;
        small.close();
        process.start("python3",
                      {CORVANE_SOURCE_DIR "/tests/libdevicebackend/updateserver.py",
                       dir.filePath("srv"), dir.filePath("cert.pem"), dir.filePath("key.pem")});
        if (!process.waitForStarted(10000) || !process.waitForReadyRead(20000))
            return false;
        port = process.readLine().trimmed().toUShort();
        return port != 0;
    }
    ~Server()
    {
        process.closeWriteChannel();
        process.waitForFinished(5000);
    }
    QString url(const QString &name = "p.swu") const
    {
        return QString("https://127.0.0.1:%1/packages/%2").arg(port).arg(name);
    }
    // The server's CPU time so far, in seconds: who of the two sides waits for whom.
    double cpuSeconds() const
    {
        QFile file(QString("/proc/%1/stat").arg(process.processId()));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray line = file.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return (fields.value(11).toDouble() + fields.value(12).toDouble())
               / double(::sysconf(_SC_CLK_TCK));
    }
};

double processCpuSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_PackageDownload(benchmark::State &state)
{
    Server server;
    if (!server.start()) {
        state.SkipWithError("no loopback server");
        return;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(QSslCertificate::fromPath(server.dir.filePath("cert.pem")));
    QSslConfiguration::setDefaultConfiguration(config);
    CApplicationSettings::instance()->setCustomSetting(
            "VELK_UPDATE_SERVICE_URL", QString("https://127.0.0.1:%1/api/").arg(server.port));
    QFile package(server.dir.filePath("srv/packages/p.swu"));
    package.open(QIODevice::ReadOnly);
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(&package);
    QVariantMap info{{"Url", server.url()},
                     {"Packagesize", 200.0 * (1 << 20)},
                     {"Md5", QString::fromLatin1(md5.result().toHex())}};
    QTemporaryDir target;

    // curl on the same server, for the reference throughput.
    const double curlChildrenBefore = processCpuSeconds(RUSAGE_CHILDREN);
    const double serverBeforeCurl = server.cpuSeconds();
    QElapsedTimer curlTimer;
    curlTimer.start();
    QProcess curl;
    curl.start("curl", {"-s", "--cacert", server.dir.filePath("cert.pem"), "-o",
                        target.filePath("curl.swu"), server.url()});
    curl.waitForFinished(600000);
    const double curlSeconds = double(curlTimer.nsecsElapsed()) / 1e9;
    const double serverForCurl = server.cpuSeconds() - serverBeforeCurl;
    const double curlCpu = processCpuSeconds(RUSAGE_CHILDREN) - curlChildrenBefore;

    // The first request of the process loads and sets up Qt's TLS and network layers; on the
    // unit the package list has always been asked for before a download starts.
    QElapsedTimer firstTimer;
    firstTimer.start();
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server.url("small.swu"))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const bool whole = reply->readAll().size() == 1000;
        delete reply;
        if (!whole) {
            state.SkipWithError("first request failed");
            return;
        }
    }
    const double firstRequestMs = double(firstTimer.nsecsElapsed()) / 1e6;

    // Qt's reply alone, the data read the same way and thrown away: the floor under the
    // downloader on this machine.
    const double replyCpuBefore = processCpuSeconds(RUSAGE_SELF);
    QElapsedTimer replyTimer;
    replyTimer.start();
    qint64 replyBytes = 0;
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server.url())));
        reply->setReadBufferSize(UpdatePackageDownloader::ReadBufferBytes);
        QByteArray piece(Velk::Backend::PackageSink::BlockBytes, Qt::Uninitialized);
        QEventLoop loop;
        const auto drain = [&]() {
            qint64 n = 0;
            while ((n = reply->read(piece.data(), piece.size())) > 0)
                replyBytes += n;
        };
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, drain);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&]() {
            drain();
            loop.quit();
        });
        loop.exec();
        delete reply;
    }
    const double replySeconds = double(replyTimer.nsecsElapsed()) / 1e9;
    const double replyCpu = processCpuSeconds(RUSAGE_SELF) - replyCpuBefore;
    if (replyBytes != 200 << 20) {
        state.SkipWithError("plain reply incomplete");
        return;
    }

    // The project's own HTTP/1.1 reply, on this thread, the data thrown away.
    const double transferCpuBefore = processCpuSeconds(RUSAGE_SELF);
    QElapsedTimer transferTimer;
    transferTimer.start();
    qint64 transferBytes = 0;
    {
        Tavrin::Web::CHttpConnectionPool pool;
        QNetworkReply *reply = pool.send(QNetworkAccessManager::GetOperation,
                                         QNetworkRequest(QUrl(server.url())), QByteArray());
        reply->setReadBufferSize(UpdatePackageDownloader::ReadBufferBytes);
        QByteArray piece(Velk::Backend::PackageSink::BlockBytes, Qt::Uninitialized);
        QEventLoop loop;
        const auto drain = [&]() {
            qint64 n = 0;
            while ((n = reply->read(piece.data(), piece.size())) > 0)
                transferBytes += n;
        };
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, drain);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&]() {
            drain();
            loop.quit();
        });
        loop.exec();
        delete reply;
    }
    const double transferSeconds = double(transferTimer.nsecsElapsed()) / 1e9;
    const double transferCpu = processCpuSeconds(RUSAGE_SELF) - transferCpuBefore;
    if (transferBytes != 200 << 20) {
        state.SkipWithError("transfer reply incomplete");
        return;
    }

    double seconds = 0;
    double peakMb = 0;
    double serverForDownloader = 0;
    double downloaderCpu = 0;
    double guiCpu = 0;
    for (auto _ : state) {
        UpdatePackageDownloader downloader;
        downloader.setTargetDir(target.path());
        QEventLoop loop;
        QObject::connect(&downloader, &UpdatePackageDownloader::downloadFinished, &loop,
                         &QEventLoop::quit);
        resetPeak();
        const double before = statusMegabytes("VmRSS");
        const double serverBefore = server.cpuSeconds();
        const double cpuBefore = processCpuSeconds(RUSAGE_SELF);
        const double guiBefore = processCpuSeconds(RUSAGE_THREAD);
        QElapsedTimer timer;
        timer.start();
        downloader.startDownload(info);
        loop.exec();
        seconds = double(timer.nsecsElapsed()) / 1e9;
        downloaderCpu = processCpuSeconds(RUSAGE_SELF) - cpuBefore;
        guiCpu = processCpuSeconds(RUSAGE_THREAD) - guiBefore;
        serverForDownloader = server.cpuSeconds() - serverBefore;
        peakMb = statusMegabytes("VmHWM") - before;
        if (downloader.latestDownloadError() != Velk::Backend::UpdateTypes::DL_NO_ERROR)
            state.SkipWithError("download failed");
    }
    state.counters["MB_per_s"] = 200.0 / seconds;
    state.counters["curl_MB_per_s"] = 200.0 / curlSeconds;
    state.counters["ratio_to_curl"] = curlSeconds / seconds;
    state.counters["peak_growth_MB"] = peakMb;
    state.counters["cpu_s"] = downloaderCpu;
    state.counters["gui_thread_cpu_s"] = guiCpu;
    state.counters["curl_cpu_s"] = curlCpu;
    state.counters["server_cpu_s"] = serverForDownloader;
    state.counters["server_cpu_for_curl_s"] = serverForCurl;
    state.counters["reply_only_ratio_to_curl"] = curlSeconds / replySeconds;
    state.counters["reply_only_cpu_s"] = replyCpu;
    state.counters["first_request_ms"] = firstRequestMs;
    state.counters["transfer_reply_ratio_to_curl"] = curlSeconds / transferSeconds;
    state.counters["transfer_reply_cpu_s"] = transferCpu;
}
BENCHMARK(BM_PackageDownload)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
