// Upload and download of one large project file through the cloud client, each beside curl
// moving the same bytes over the same server (in the order curl, client, client, curl): the C++
// bench peer (benchcloudpeer.h) by default, the tests' Python service with
// CORVANE_CLOUD_BENCH_PEER=python.
//   CORVANE_CLOUD_BENCH_MB   size of the file (default 1024)
#include "benchcloudpeer.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/fakecloudservice.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <functional>

using namespace Tavrin::Web;

namespace {

FakeCloudService *benchService = nullptr;
QTemporaryDir *benchDir = nullptr;
qint64 benchBytes = 0;
QString benchBaseUrl;
QString benchStoredFile; // where the service keeps the uploaded file

QByteArray sha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result();
}

double peakRssMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void runCurl(const QStringList &arguments)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               QStringList{"-s", "--cacert", benchService->caFile()} + arguments);
    curl.waitForFinished(-1);
    if (curl.exitCode() != 0)
        qFatal("curl failed: %s", curl.readAllStandardError().constData());
}

void loginApi(CTavrinWebApi &api)
{
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login(QStringLiteral("alice"), alicePassword);
    if (!result.wait(30000))
        qFatal("no login");
}

void report(benchmark::State &state, double client, double baseline)
{
    const double megabytes = double(benchBytes) / 1048576.0;
    state.SetIterationTime(client);
    state.counters["client_MBps"] = megabytes / client;
    state.counters["curl_MBps"] = megabytes / baseline;
    state.counters["ratio"] = baseline / client;
    state.counters["peak_rss_MB"] = peakRssMegabytes();
}

// Each run starts with nothing left to write back, so that the disk's backlog from the run
// before does not fall on whichever of the two comes second.
double timed(const std::function<void()> &run, const std::function<void()> &before = {})
{
    if (before)
        before();
    ::sync();
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.elapsed() / 1000.0;
}

// curl, the client, the client, curl: each side once early and once late.
void alternate(benchmark::State &state, const std::function<void()> &curl,
               const std::function<void()> &client, const std::function<void()> &beforeClient)
{
    const double curlFirst = timed(curl);
    const double clientFirst = timed(client, beforeClient);
    const double clientSecond = timed(client, beforeClient);
    const double curlSecond = timed(curl);
    report(state, (clientFirst + clientSecond) / 2, (curlFirst + curlSecond) / 2);
}

void uploadWithClient()
{
    CTavrinWebApi api;
    loginApi(api);
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    api.uploadProject("{bench}", "Bench", benchDir->filePath("Project"),
                      QDateTime::currentDateTime());
    if (!finished.wait(3600000))
        qFatal("upload did not finish");
}

void downloadWithClient()
{
    CTavrinWebApi api;
    loginApi(api);
    QSignalSpy finished(&api, &CTavrinWebApi::downloadFinished);
    api.downloadProject("{bench}", "w", "benchbucket", benchDir->filePath("Down/Bench/"));
    if (!finished.wait(3600000))
        qFatal("download did not finish");
}

void BM_Upload(benchmark::State &state)
{
    for (auto _ : state) {
        // curl's --data-binary holds the whole file in memory and gives up at 1 GB; -T streams
        // the same bytes.
        alternate(
                state,
                [] {
                    runCurl({"-T", benchDir->filePath("Project/big.bin"), "-o", "/dev/null",
                             benchBaseUrl + "sink/big.bin"});
                },
                uploadWithClient,
                // The upload skips a file the bucket holds already.
                [] { QFile::remove(benchStoredFile); });
        // A fast figure counts only for the very bytes.
        if (sha256(benchStoredFile) != sha256(benchDir->filePath("Project/big.bin")))
            qFatal("the uploaded file differs");
    }
}

// Needs the upload before it: the bucket it fetches is the one the upload filled.
void BM_Download(benchmark::State &state)
{
    for (auto _ : state) {
        alternate(
                state,
                [] {
                    QFile::remove(benchDir->filePath("curl.bin"));
                    runCurl({"-o", benchDir->filePath("curl.bin"),
                             benchBaseUrl + "plain/benchbucket/big.bin"});
                },
                downloadWithClient, [] { QDir(benchDir->filePath("Down")).removeRecursively(); });
        QFile::remove(benchDir->filePath("curl.bin"));
        QDir(benchDir->filePath("Down")).removeRecursively();
    }
}

} // namespace

BENCHMARK(BM_Upload)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Download)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchBytes = qEnvironmentVariableIntValue("CORVANE_CLOUD_BENCH_MB") > 0
                         ? qint64(qEnvironmentVariableIntValue("CORVANE_CLOUD_BENCH_MB")) << 20
                         : qint64(1024) << 20;
    QTemporaryDir dir;
    benchDir = &dir;
    QDir().mkpath(dir.filePath("Project"));
    QFile zd(dir.filePath("Project/project.zd"));
    zd.open(QIODevice::WriteOnly);
    zd.write("<Project/>");
    zd.close();
    QFile big(dir.filePath("Project/big.bin"));
    big.open(QIODevice::WriteOnly);
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(42);
    for (qint64 written = 0; written < benchBytes; written += block.size()) {
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        big.write(block.constData(), std::min<qint64>(block.size(), benchBytes - written));
    }
    big.close();
    FakeCloudService service;
    benchService = &service;
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("uploadBucket", "benchbucket");
    config.insert("projects", QJsonArray{QJsonObject{{"projectName", "Bench"},
                                                     {"projectId", "{bench}"},
                                                     {"webProjectId", "w"},
                                                     {"projectFolderName", "benchbucket"}}});
    service.setConfig(config);
    service.configureClient();
    benchBaseUrl = service.webBaseUrl();
    benchStoredFile = service.bucketDir(QStringLiteral("benchbucket")) + "/big.bin";

    // The C++ peer, with the Python service's certificate, in a thread of its own.
    QThread peerThread;
    QObject peerHome;
    peerHome.moveToThread(&peerThread);
    peerThread.start();
    BenchCloudPeer *peer = nullptr;
    if (qEnvironmentVariable("CORVANE_CLOUD_BENCH_PEER") != QLatin1String("python")) {
        QMetaObject::invokeMethod(
                &peerHome,
                [&] {
                    peer = new BenchCloudPeer(service.path("server.pem"),
                                              service.path("server.key"), dir.filePath("peer"),
                                              {"alice", alicePassword, "unit-client-7",
                                               "s3cr3t-signing-key", "benchbucket"});
                },
                Qt::BlockingQueuedConnection);
        if (!peer->isListening())
            qFatal("the bench peer does not listen");
        benchBaseUrl = peer->webBaseUrl();
        benchStoredFile = peer->bucketDir(QStringLiteral("benchbucket")) + "/big.bin";
        CApplicationSettings::instance()->setCustomSetting(QStringLiteral("TavrinWebUrl"),
                                                           benchBaseUrl);
    }
    CTavrinWebLibrary::initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (peer)
        QMetaObject::invokeMethod(
                peer, [peer] { delete peer; }, Qt::BlockingQueuedConnection);
    peerThread.quit();
    peerThread.wait();
    return 0;
}
