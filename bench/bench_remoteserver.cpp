// The remote overlay server as a controller sees it over loopback TCP: the round trip of one
// read (code 0x30, meter counter 1) against a raw socket echo of the same bytes between the
// same two processes, and a flood of 10,000 write frames (position of meter counter 1), every
// one of which must be acknowledged. The server runs in a child process (this program started
// with "--serve"): the real runner, transports, parsers and overlay manager, no devices. A
// third case takes a read and an echo in turn and gives their ratio under the same load.
#include "liblogging/cloggerprivate.h"
#include "libremoteserver/clockservice.h"
#include "libremoteserver/readsources.h"
#include "libremoteserver/runner.h"
#include "libremoteserver/zemvideooverlayelementaccessor.h"
#include "libsettings/capplicationsettings.h"
#include "libvideooverlay/fakeoverlaybackends.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string frame(int code, int group, const std::string &payload = std::string())
{
    std::string bytes{char(0x02), char(code), char(group), char(payload.size() & 0xFF),
                      char(payload.size() >> 8)};
    return bytes + payload + char(0x03);
}

class FixedSources : public Velk::Pelagon::ReadSources
{
public:
    float distanceCounterSection() const override { return 12.5f; }
    float distanceCounterSat() const override { return 0.0f; }
    float distanceCounterTotal() const override { return 0.0f; }
    void laserCalibration(double &, double &) const override { }
    bool latestPosition3D(double &, double &, double &, float &) const override { return false; }
    Velk::Measurement::MeasurementTorvik *torvik() const override { return nullptr; }
    QDateTime currentDateTime() const override { return QDate(2026, 12, 16).startOfDay(); }
};

class NoClock : public Velk::Pelagon::ClockService
{
public:
    bool setDateTime(const QDateTime &) override { return true; }
    bool setTime(const QTime &) override { return true; }
};

// The child: the server, until its input closes. Prints "port N".
int serve(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The output carries only the port; the parent stops reading after it.
    Tavrin::Logging::CLoggerPrivate::instance()->setOutput(stderr);
    std::signal(SIGPIPE, SIG_IGN);
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("ZEM_INTERFACE"),
                                                       QStringLiteral("Tcp"));
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("ZEM_TCP_LISTEN_ADDRESS"),
                                                       QStringLiteral("127.0.0.1"));
    Velk::Pelagon::ZemVideoOverlayElementAccessor accessor;
    FakeOverlayRig overlay;
    overlay.manager->registerElementAccessor(&accessor);
    Velk::Pelagon::Runner::Environment environment;
    environment.clock = std::make_shared<NoClock>();
    environment.readSources = new FixedSources;
    environment.serialDeviceFolder = home.path();
    Velk::Pelagon::Runner runner(&overlay.backend, overlay.manager.get(), &accessor, environment);
    runner.setZemTcpPort(0);
    std::printf("port %d\n", runner.zemTcpPort());
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&]() {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::quit();
    });
    return app.exec();
}

// The baseline child: echoes every byte it gets on one connection. Prints "port N".
int echo()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(listener, 1) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return 1;
    std::printf("port %d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    const int peer = ::accept(listener, nullptr, nullptr);
    const int on = 1;
    ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(peer, buffer, sizeof buffer)) > 0) {
        if (::write(peer, buffer, size_t(got)) != got)
            break;
    }
    ::close(peer);
    ::close(listener);
    return 0;
}

// A child process of this program in the given role, and a controller connection to it.
class Peer
{
public:
    explicit Peer(const char *role)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl("/proc/self/exe", "bench_remoteserver", role, nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_input = toChild[1];
        // Log lines may come first.
        std::string line;
        char c;
        while (line.rfind("port ", 0) != 0) {
            line.clear();
            while (::read(fromChild[0], &c, 1) == 1 && c != '\n')
                line += c;
            if (line.empty())
                break;
        }
        ::close(fromChild[0]);
        int port = 0;
        if (std::sscanf(line.c_str(), "port %d", &port) != 1 || port <= 0)
            std::abort();
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            std::abort();
        const int on = 1;
        ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~Peer()
    {
        ::close(m_socket);
        ::close(m_input);
        int status;
        ::waitpid(m_pid, &status, 0);
    }

    void send(const std::string &bytes) const
    {
        if (::write(m_socket, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            std::abort();
    }
    // Reads exactly count bytes; false when the connection ends first.
    bool receive(std::string &into, size_t count) const
    {
        into.resize(count);
        size_t done = 0;
        while (done < count) {
            const ssize_t got = ::read(m_socket, &into[done], count - done);
            if (got <= 0)
                return false;
            done += size_t(got);
        }
        return true;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_socket = -1;
};

void BM_ReadRoundTrip(benchmark::State &state)
{
    Peer server("--serve");
    const std::string request = frame(0x30, 1);
    // ACK, then 12.5 m.
    const std::string expected =
            std::string(1, char(0x06)) + frame(0x30, 1, std::string("\x41\x48\x00\x00", 4));
    std::string answer;
    for (auto _ : state) {
        server.send(request);
        if (!server.receive(answer, expected.size()) || answer != expected) {
            state.SkipWithError("wrong or no answer to the read");
            break;
        }
    }
}

void BM_RawEchoRoundTrip(benchmark::State &state)
{
    Peer echoPeer("--echo");
    const std::string request = frame(0x30, 1);
    std::string answer;
    for (auto _ : state) {
        echoPeer.send(request);
        if (!echoPeer.receive(answer, request.size())) {
            state.SkipWithError("echo ended");
            break;
        }
    }
}

// The two round trips taken in turn, so that both see the same load of the machine: a read of
// the server, then the same bytes through the echo. Reports each mean and their ratio.
void BM_ReadAgainstEcho(benchmark::State &state)
{
    Peer server("--serve");
    Peer echoPeer("--echo");
    const std::string request = frame(0x30, 1);
    const std::string expected =
            std::string(1, char(0x06)) + frame(0x30, 1, std::string("\x41\x48\x00\x00", 4));
    std::string answer;
    std::vector<double> reads, echoes;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        server.send(request);
        const bool read = server.receive(answer, expected.size()) && answer == expected;
        const auto between = std::chrono::steady_clock::now();
        echoPeer.send(request);
        const bool echoed = echoPeer.receive(answer, request.size());
        const auto end = std::chrono::steady_clock::now();
        if (!read || !echoed) {
            state.SkipWithError("wrong or no answer");
            break;
        }
        reads.push_back(std::chrono::duration<double, std::micro>(between - start).count());
        echoes.push_back(std::chrono::duration<double, std::micro>(end - between).count());
    }
    if (reads.empty())
        return;
    // Medians: a pair that the scheduler held up says nothing about either side.
    const auto median = [](std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    const double read = median(reads);
    const double echo = median(echoes);
    state.counters["read_us"] = read;
    state.counters["echo_us"] = echo;
    state.counters["ratio"] = read / echo;
}

// 10,000 frames written as fast as the socket takes them while the ACKs are read back.
void BM_WriteFlood(benchmark::State &state)
{
    constexpr int Frames = 10000;
    Peer server("--serve");
    std::string flood;
    for (int i = 0; i < Frames; ++i)
        flood += frame(0x32, 2, std::string{char(i % 40), char(i % 20)});
    std::string acks;
    for (auto _ : state) {
        std::thread writer([&]() { server.send(flood); });
        const bool whole = server.receive(acks, Frames);
        writer.join();
        if (!whole || acks != std::string(Frames, char(0x06))) {
            state.SkipWithError("an ACK was lost");
            break;
        }
    }
    state.counters["frames/s"] = benchmark::Counter(double(Frames) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ReadRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawEchoRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAgainstEcho)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFlood)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (argc > 1 && std::string(argv[1]) == "--serve")
        return serve(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--echo")
        return echo();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
