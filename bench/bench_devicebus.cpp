// Frames decoded and dispatched through the device registry, against the bus's own maximum of
// about 8,000 frames/s at 1 Mbit/s: raw can_frame records as the CAN socket delivers them, and
// "CAC" lines as the serial gateway delivers them, each turned into a frame and routed to the
// devices, which decode it and emit their signals. End to end: records written into a socket
// pair, read by the real socket gateway in the registry's gateway thread, handed over to the
// registry's thread and dispatched to the devices (run it pinned to one core with taskset).
#include "libdevicebus/bus/cangateway.h"
#include "libdevicebus/bus/cansocketgateway.h"
#include "libdevicebus/bus/serialmsg.h"
#include "libdevicebus/devices/system.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <linux/can.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace velk::devicelib;

namespace {

class NullGateway : public CanGateway
{
public:
    bool isConnected() override { return true; }
    void sendMessage(CanMsgSPtr) override { }
    void open() override { }
    void close() override { }
};

void populate(System &system)
{
    const int nodes[][2] = {{3, 154}, {23, 86}, {35, 155}, {5, 64}, {2, 62}};
    for (const auto &n : nodes) {
        Device prototype(&system);
        prototype.setNodeId(CanId::NodeId(n[0]));
        prototype.setDeviceId(quint32(n[1]));
        system.createDevice(prototype);
    }
}

can_frame record(quint32 id, std::initializer_list<int> bytes)
{
    can_frame f;
    std::memset(&f, 0, sizeof(f));
    f.can_id = id | (id > 2047 ? CAN_EFF_FLAG : 0);
    f.can_dlc = quint8(bytes.size());
    int i = 0;
    for (int b : bytes)
        f.data[i++] = quint8(b);
    return f;
}

// A mix of traffic: life status, cutter feedback, joystick, temperature, a set-up reply and a
// frame of a node nobody listens to.
std::vector<can_frame> traffic()
{
    return {record(35, {}),
            record(5667, {0, 0, 0x20, 0x41, 0xe8, 3, 0, 0}),
            record(2119, {1, 2, 3}),
            record(1651, {20}),
            record(1142, {0xc6, 2, 1, 0, 0xd2, 4}),
            record(4131, {}),
            record(2087, {}),
            record(0x51, {1, 2})};
}

void BM_SocketFrameDispatch(benchmark::State &state)
{
    System system;
    NullGateway gateway;
    system.setGateway(&gateway);
    populate(system);
    const std::vector<can_frame> frames = traffic();
    for (auto _ : state) {
        for (const can_frame &f : frames) {
            // as the CAN socket gateway builds its frames
            CanMsgSPtr msg(new CanMsg(CanId::MsgId(f.can_id & CAN_EFF_MASK), nullptr));
            for (int i = 0; i < f.can_dlc; ++i)
                msg->setData<unsigned char>(i, f.data[i]);
            system.receiveCanMsg(msg);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(frames.size()));
}

void BM_SerialLineDispatch(benchmark::State &state)
{
    System system;
    NullGateway gateway;
    system.setGateway(&gateway);
    populate(system);
    std::vector<QByteArray> lines;
    for (const can_frame &f : traffic()) {
        QByteArray line = "CAC " + QByteArray::number(f.can_id & CAN_EFF_MASK) + ";"
                          + QByteArray::number(f.can_dlc);
        for (int i = 0; i < f.can_dlc; ++i)
            line += ";" + QByteArray::number(f.data[i]);
        lines.push_back(line + "\r\n");
    }
    for (auto _ : state) {
        for (const QByteArray &line : lines) {
            SerialMsg msg(line);
            if (msg.getCommand() == SerialMsg::CMD_CAC && msg.isWellFormedCanLine())
                system.receiveCanMsg(msg.toCanMsg());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}

void BM_SocketEndToEnd(benchmark::State &state)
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
    populate(system);
    system.startCanBusConnection(QStringLiteral("can1"), 115200);
    if (!system.waitForGatewayConnected(5000)) {
        state.SkipWithError("the gateway did not connect");
        return;
    }
    CanGateway *gateway = system.getGateway();
    // Counted in the gateway thread, after the registry's own hand-over of the same frame;
    // the loop's quit is queued behind the last frame, so it runs once that was dispatched.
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
    const std::vector<can_frame> mix = traffic();
    for (auto _ : state) {
        target = read.load() + FramesPerRound;
        std::thread writer([&] {
            char sink[64];
            for (int i = 0; i < FramesPerRound; ++i) {
                const can_frame &f = mix[size_t(i) % mix.size()];
                if (::send(fds[1], &f, sizeof(f), 0) != ssize_t(sizeof(f)))
                    return; // the gateway end is gone
                // What the registry sends (identification) must not fill the other way.
                while (::recv(fds[1], sink, sizeof(sink), MSG_DONTWAIT) > 0) { }
            }
        });
        loop.exec();
        writer.join();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(FramesPerRound));
    ::close(fds[1]);
    CanSocketGateway::setSocketOpener(CanSocketGateway::SocketOpener());
}

} // namespace

BENCHMARK(BM_SocketEndToEnd)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SocketFrameDispatch);
BENCHMARK(BM_SerialLineDispatch);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // the registry's timers need an application
    QLoggingCategory::setFilterRules("velk.devicelib.debug=false");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
