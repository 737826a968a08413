// 10,000 publications through the MQTT adapter against a plain libmosquitto publish loop, both
// to a mosquitto broker of the benchmark's own on a free loopback port, both flushed to the
// socket at the end.

#include "libdevicesystem/mqttclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <mosquitto.h>

namespace {

constexpr int Publications = 10000;
const QByteArray Payload("{\"angle\":1234,\"distance\":567,\"payloadId\":2,\"tofId\":3}");
// Set by main before the benchmarks run, and only read by them.
quint16 brokerPort = 0;

void plainLoop(benchmark::State &state)
{
    mosquitto_lib_init();
    mosquitto *m = mosquitto_new("bench-plain", true, nullptr);
    if (mosquitto_connect(m, "127.0.0.1", brokerPort, 60) != MOSQ_ERR_SUCCESS) {
        state.SkipWithError("no broker");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < Publications; ++i)
            mosquitto_publish(m, nullptr, "bench/plain", Payload.size(), Payload.constData(), 0,
                              false);
        // publish may leave packets queued when the socket takes no more. Looping with a zero
        // timeout until nothing is left to write puts the whole flush inside the measured time. At
        // QoS 0 there are no acknowledgements to wait for.
        while (mosquitto_want_write(m))
            mosquitto_loop(m, 0, 1);
    }
    mosquitto_disconnect(m);
    mosquitto_destroy(m);
    state.SetItemsProcessed(state.iterations() * Publications);
}

void adapter(benchmark::State &state)
{
    Velk::Library::MqttClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(brokerPort);
    client.setClientId(QStringLiteral("bench-adapter"));
    client.connectToHost();
    QElapsedTimer wait;
    wait.start();
    // The connection is made through the event loop, so events must be processed while waiting.
    // After ten seconds the benchmark gives up.
    while (!client.isConnectedToHost() && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!client.isConnectedToHost()) {
        state.SkipWithError("no broker");
        return;
    }
    const QString topic = QStringLiteral("bench/adapter");
    for (auto _ : state) {
        for (int i = 0; i < Publications; ++i)
            client.publish(topic, Payload, 0, false);
        // The counterpart of the mosquitto_want_write loop in plainLoop: an iteration ends once
        // the client has nothing left to write.
        while (client.hasPendingWrites())
            QCoreApplication::processEvents();
    }
    client.disconnectFromHost();
    state.SetItemsProcessed(state.iterations() * Publications);
}

BENCHMARK(plainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(adapter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTcpServer probe;
    // Port 0 lets the system choose a free port. The probe must be closed again before the broker
    // starts, or the broker could not bind to it.
    probe.listen(QHostAddress::LocalHost, 0);
    brokerPort = probe.serverPort();
    probe.close();
    QFile config(dir.filePath("mosquitto.conf"));
    config.open(QIODevice::WriteOnly);
    config.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\n")
                         .arg(brokerPort)
                         .toUtf8());
    // Closing flushes the text to disk before the broker reads it.
    config.close();
    QProcess broker;
    broker.start(QStringLiteral("/usr/sbin/mosquitto"), {QStringLiteral("-c"), config.fileName()});
    // The broker needs a moment before it listens. Up to 100 attempts are made, each waiting at
    // most 100 ms for the connection and then pausing 50 ms; the first success ends the loop.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, brokerPort);
        if (socket.waitForConnected(100))
            break;
        QThread::msleep(50);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    broker.terminate();
    // Waiting lets the broker exit before its configuration folder and the QProcess object are
    // destroyed.
    broker.waitForFinished(5000);
    return 0;
}
