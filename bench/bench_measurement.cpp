// The laser spot finder on a 1920x1080 JPEG against decoding the same file with QImageReader
// (goal: at most 3 times the decode), with two spots and over-exposed. The update package
// download of 200 MB from a loopback HTTPS server against curl on the same server (goal: at
// least 0.9 of curl's throughput, with a flat memory peak), with the CPU time of each side and of
// the server during each, since on two shared cores the one that needs more CPU waits; and the
// project's HTTP/1.1 reply alone with the data thrown away, the floor under the downloader.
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

#include <algorithm>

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

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// One download by curl of the same URL: wall seconds, curl's CPU, the server's CPU.
struct Timing
{
    double seconds = 0;
    double cpu = 0;
    double serverCpu = 0;
    double peakMb = 0;
};

Timing curlDownload(const Server &server, const QString &target)
{
    Timing timing;
    const double childrenBefore = processCpuSeconds(RUSAGE_CHILDREN);
    const double serverBefore = server.cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    QProcess curl;
    curl.start("curl",
               {"-s", "--cacert", server.dir.filePath("cert.pem"), "-o", target, server.url()});
    curl.waitForFinished(600000);
    timing.seconds = double(timer.nsecsElapsed()) / 1e9;
    timing.serverCpu = server.cpuSeconds() - serverBefore;
    timing.cpu = processCpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    return timing;
}

// The project's HTTP/1.1 reply alone on this thread, the data read in blocks and thrown away:
// the floor under the downloader's receiving side.
Timing transferReplyAlone(const Server &server, qint64 *bytes)
{
    Timing timing;
    resetPeak();
    const double rssBefore = statusMegabytes("VmRSS");
    const double cpuBefore = processCpuSeconds(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    Tavrin::Web::CHttpConnectionPool pool;
    QNetworkReply *reply = pool.send(QNetworkAccessManager::GetOperation,
                                     QNetworkRequest(QUrl(server.url())), QByteArray());
    reply->setReadBufferSize(UpdatePackageDownloader::ReadBufferBytes);
    QByteArray piece(Velk::Backend::PackageSink::BlockBytes, Qt::Uninitialized);
    QEventLoop loop;
    *bytes = 0;
    const auto drain = [&]() {
        qint64 n = 0;
        while ((n = reply->read(piece.data(), piece.size())) > 0)
            *bytes += n;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, drain);
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&]() {
        drain();
        loop.quit();
    });
    loop.exec();
    delete reply;
    timing.seconds = double(timer.nsecsElapsed()) / 1e9;
    timing.cpu = processCpuSeconds(RUSAGE_SELF) - cpuBefore;
    timing.peakMb = statusMegabytes("VmHWM") - rssBefore;
    return timing;
}

// Curl and the downloader take turns, Rounds times each, so that a change of the machine's load
// falls on both; the figures are the medians of the rounds (the ratio's also its extremes).
void BM_PackageDownload(benchmark::State &state)
{
    constexpr int Rounds = 3;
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

    // The first request of the process loads and sets up Qt's TLS and network layers; on the
    // unit the package list has always been asked for before a download starts.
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

    QVector<double> ratios, mbPerS, curlMbPerS, peaks, cpus, guiCpus, curlCpus, serverCpus,
            serverCpusForCurl, replyRatios, replyCpus, replyPeaks;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            const Timing curl = curlDownload(server, target.filePath("curl.swu"));
            QFile::remove(target.filePath("curl.swu"));
            qint64 replyBytes = 0;
            const Timing reply = transferReplyAlone(server, &replyBytes);
            if (replyBytes != 200 << 20) {
                state.SkipWithError("transfer reply incomplete");
                return;
            }
            UpdatePackageDownloader downloader;
            downloader.setTargetDir(target.path());
            QEventLoop loop;
            QObject::connect(&downloader, &UpdatePackageDownloader::downloadFinished, &loop,
                             &QEventLoop::quit);
            // As for curl, no earlier package to remove inside the timing.
            QFile::remove(target.filePath("rt850hd-software.swu"));
            resetPeak();
            const double before = statusMegabytes("VmRSS");
            const double serverBefore = server.cpuSeconds();
            const double cpuBefore = processCpuSeconds(RUSAGE_SELF);
            const double guiBefore = processCpuSeconds(RUSAGE_THREAD);
            QElapsedTimer timer;
            timer.start();
            downloader.startDownload(info);
            loop.exec();
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            cpus << processCpuSeconds(RUSAGE_SELF) - cpuBefore;
            guiCpus << processCpuSeconds(RUSAGE_THREAD) - guiBefore;
            serverCpus << server.cpuSeconds() - serverBefore;
            peaks << statusMegabytes("VmHWM") - before;
            if (downloader.latestDownloadError() != Velk::Backend::UpdateTypes::DL_NO_ERROR) {
                state.SkipWithError("download failed");
                return;
            }
            ratios << curl.seconds / seconds;
            mbPerS << 200.0 / seconds;
            curlMbPerS << 200.0 / curl.seconds;
            curlCpus << curl.cpu;
            serverCpusForCurl << curl.serverCpu;
            replyRatios << curl.seconds / reply.seconds;
            replyCpus << reply.cpu;
            replyPeaks << reply.peakMb;
        }
    }
    state.counters["MB_per_s"] = median(mbPerS);
    state.counters["curl_MB_per_s"] = median(curlMbPerS);
    state.counters["ratio_to_curl"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["peak_growth_MB"] = *std::max_element(peaks.begin(), peaks.end());
    state.counters["cpu_s"] = median(cpus);
    state.counters["gui_thread_cpu_s"] = median(guiCpus);
    state.counters["curl_cpu_s"] = median(curlCpus);
    state.counters["server_cpu_s"] = median(serverCpus);
    state.counters["server_cpu_for_curl_s"] = median(serverCpusForCurl);
    state.counters["transfer_reply_ratio_to_curl"] = median(replyRatios);
    state.counters["transfer_reply_cpu_s"] = median(replyCpus);
    state.counters["transfer_reply_peak_growth_MB"] =
            *std::max_element(replyPeaks.begin(), replyPeaks.end());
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
