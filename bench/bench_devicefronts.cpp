// Frames from the CAN socket gateway through the registry and the devices to the device front
// objects and a receiver of their signals, against the same road that ends at the devices
// (what the device bus benchmark measures). Records are written into a socket pair, read by
// the real socket gateway in the registry's gateway thread, handed over to the registry's
// thread and dispatched; with the front objects, each frame's change reaches the receiver
// through their signals. Run it pinned to one core with taskset.
#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/devices/system.h"
#include "libdevicesystem/fronts/cvelkcapability.h"
#include "libdevicesystem/fronts/cvelkcontrolpanel.h"
#include "libdevicesystem/fronts/cvelkcrawler.h"
#include "libdevicesystem/fronts/cvelkcutter.h"
#include "libdevicesystem/fronts/cvelkkelm.h"
#include "libdevicesystem/fronts/cvelkreel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <linux/can.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace velk::devicelib;
using namespace Velk::Library;

namespace {

// Reel, crawler, cutter, temperature sensor and a camera-block camera.
void populate(System &system)
{
    const int nodes[][2] = {{5, 23}, {2, 62}, {35, 155}, {13, 61}, {3, 154}};
    for (const auto &n : nodes) {
        Device prototype(&system);
        prototype.setNodeId(CanId::NodeId(n[0]));
        prototype.setDeviceId(quint32(n[1]));
        system.createDevice(prototype);
    }
}

can_frame floatRecord(quint32 id, float value, int extra = -1)
{
    can_frame f;
    std::memset(&f, 0, sizeof(f));
    f.can_id = id | (id > 2047 ? CAN_EFF_FLAG : 0);
    std::memcpy(f.data, &value, sizeof(value));
    f.can_dlc = 4;
    if (extra >= 0)
        f.data[f.can_dlc++] = quint8(extra);
    return f;
}

// Frames whose values change each time, so that every one is passed on: the reel's meter
// counter, the crawler's roll, the cutter's spindle feedback and the temperature sensor.
std::vector<can_frame> traffic(int count)
{
    std::vector<can_frame> frames;
    frames.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const float step = float(i / 4 % 1000) * 0.05f;
        switch (i % 4) {
        case 0:
            frames.push_back(floatRecord(341, step));
            break;
        case 1:
            frames.push_back(floatRecord(1746, step, 0));
            break;
        case 2: {
            can_frame f = floatRecord(5667, 1.0f + step);
            f.can_dlc = 8;
            f.data[4] = quint8(i);
            f.data[5] = quint8(i >> 8);
            frames.push_back(f);
            break;
        }
        default:
            frames.push_back(floatRecord(1629, 20.0f + step, 0x10));
            break;
        }
    }
    return frames;
}

// The front objects a unit has, and one receiver counting what they pass on.
struct Fronts
{
    explicit Fronts(System *system)
        : capability(system),
          reel(system),
          kelm(system),
          panel(system),
          crawler(system, &panel),
          cutter(system, &panel, nullptr)
    {
        QObject::connect(&reel, &IVelkReel::distanceCounterSectionChanged, &receiver,
                         [this](float) { ++received; });
        QObject::connect(&crawler, &IVelkCrawler::crawlerRollChanged, &receiver,
                         [this](float) { ++received; });
        QObject::connect(&cutter, &IVelkCutter::cutterActualSpeedChanged, &receiver,
                         [this](int) { ++received; });
        QObject::connect(&kelm, &IVelkKelm::kelmTemperatureChanged, &receiver,
                         [this](float) { ++received; });
    }

    CVelkCapability capability;
    CVelkReel reel;
    CVelkKelm kelm;
    CVelkControlPanel panel;
    CVelkCrawler crawler;
    CVelkCutter cutter;
    QObject receiver;
    long received = 0;
};

void endToEnd(benchmark::State &state, bool withFronts)
{
    constexpr int FramesPerRound = 20000;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    const int gatewayEnd = fds[0];
    CanSocketGateway::setSocketOpener([gatewayEnd](const QString &) { return gatewayEnd; });
    System system;
    std::unique_ptr<Fronts> fronts;
    if (withFronts)
        fronts.reset(new Fronts(&system));
    populate(system);
    system.startCanBusConnection(QStringLiteral("can1"), 115200);
    if (!system.waitForGatewayConnected(5000)) {
        state.SkipWithError("the gateway did not connect");
        return;
    }
    CanGateway *gateway = system.getGateway();
    // Counted in the gateway thread; the loop's quit is queued behind the last frame's
    // hand-over, so it runs once that frame was dispatched.
    std::atomic<int> read{0};
    std::atomic<int> target{0};
    QEventLoop loop;
    QObject::connect(
            gateway, &CanGateway::messageReceived, gateway,
            [&](CanMsgSPtr) {
                if (++read == target.load())
                    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    const std::vector<can_frame> frames = traffic(FramesPerRound);
    for (auto _ : state) {
        target = read.load() + FramesPerRound;
        std::thread writer([&] {
            char sink[64];
            for (const can_frame &f : frames) {
                if (::send(fds[1], &f, sizeof(f), 0) != ssize_t(sizeof(f)))
                    return; // the gateway end is gone
                while (::recv(fds[1], sink, sizeof(sink), MSG_DONTWAIT) > 0) { }
            }
        });
        loop.exec();
        writer.join();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(FramesPerRound));
    if (fronts)
        state.counters["passed_on"] = double(fronts->received) / double(state.iterations());
    ::close(fds[1]);
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
}

void BM_DevicesOnly(benchmark::State &state)
{
    endToEnd(state, false);
}

void BM_ThroughFrontObjects(benchmark::State &state)
{
    endToEnd(state, true);
}

} // namespace

BENCHMARK(BM_DevicesOnly)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThroughFrontObjects)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the registry's timers need an application
    QLoggingCategory::setFilterRules("velk.devicelib.debug=false");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
