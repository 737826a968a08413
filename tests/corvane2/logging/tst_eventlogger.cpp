// The event logger as the program drives it: UI messages through the message bus and device
// values after the bus's identification cycles, written in batches of one transaction each.
#include "loggingfixture.h"

#include "databaseeventlogger.h"
#include "loggingcontroller.h"

#include "../../libdevicebus/gatewaybox.h"
#include "../../libdevicebus/nodesimulator.h"
#include "../../libdevicebus/pseudoterminal.h"

#include "libdevicebus/devices/system.h"
#include "liblogdb/eventbatchwriter.h"
#include "liblogdb/loggingdatabase.h"
#include "liblogdb/sqldatabasemanager.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QSignalSpy>
#include <QSqlDriver>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

using LoggingFixture::sqlite;
using LoggingFixture::sqliteValue;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;
using Velk::LoggingController;
using Velk::LoggingDatabase::EventBatchWriter;
namespace Db = Velk::LoggingDatabase;

namespace {

int commitHook(void *counter)
{
    ++*static_cast<int *>(counter);
    return 0; // let it commit
}

// Counts the commits of the calling thread's connection, the one the program writes with.
class CommitCounter
{
public:
    explicit CommitCounter(LoggingController &controller)
    {
        QSqlDatabase db = controller.database()->getDatabaseManager()->getDatabase();
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3 *const *>(handle.data());
        if (m_handle)
            sqlite3_commit_hook(m_handle, commitHook, &commits);
    }
    ~CommitCounter()
    {
        if (m_handle)
            sqlite3_commit_hook(m_handle, nullptr, nullptr);
    }
    bool isValid() const { return m_handle != nullptr; }
    int commits = 0;

private:
    sqlite3 *m_handle = nullptr;
};

} // namespace

class TestEventLogger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void thousandMessagesInOrderInBatches();
    void batchWrittenAfterDelay();
    void fullBatchWrittenAtOnce();
    void devicesOverThePtyGateway();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void TestEventLogger::cleanup()
{
    LoggingFixture::dropDeferred();
}

void TestEventLogger::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("log_db1_1_0.db3"));
}

void TestEventLogger::thousandMessagesInOrderInBatches()
{
    auto controller =
            std::make_unique<LoggingController>(m_dir->path(), nullptr, UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller->isReady(), 30000);
    CommitCounter counter(*controller);
    QVERIFY(counter.isValid());
    QSignalSpy batches(controller->eventLogger()->batchWriter(), &EventBatchWriter::batchWritten);
    constexpr int Messages = 1000;
    for (int i = 0; i < Messages; ++i) {
        UiMessage message;
        message.setTitle(QStringLiteral("Title %1").arg(i));
        message.setBody(QStringLiteral("Message %1").arg(i));
        emit UiMessenger::instance()->messageChanged(&message);
    }
    controller.reset(); // orderly stop

    QCOMPARE(counter.commits, batches.size());
    const int maxEvents = EventBatchWriter::DefaultMaxEvents;
    QVERIFY2(batches.size() <= (Messages + maxEvents - 1) / maxEvents,
             qPrintable(QString::number(batches.size())));
    int written = 0;
    for (const QList<QVariant> &batch : batches) {
        written += batch.at(0).toInt();
        QCOMPARE(batch.at(1).toInt(), 0);
        QCOMPARE(batch.at(2).value<Db::DbErrors>(), Db::Ok);
    }
    QCOMPARE(written, Messages);
    const QStringList bodies = sqlite(m_file, "SELECT m.body FROM messages m JOIN events e ON "
                                              "e.id = m.event_id ORDER BY e.id;");
    QCOMPARE(bodies.size(), Messages);
    for (int i = 0; i < Messages; ++i)
        QCOMPARE(bodies.at(i), QStringLiteral("Message %1").arg(i));
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM events WHERE event_type = 1;"),
             QString::number(Messages));
}

void TestEventLogger::batchWrittenAfterDelay()
{
    LoggingController controller(m_dir->path(), nullptr, UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    QSignalSpy batches(controller.eventLogger()->batchWriter(), &EventBatchWriter::batchWritten);
    UiMessage message;
    message.setBody(QStringLiteral("later"));
    emit UiMessenger::instance()->messageChanged(&message);
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages;"), QString("0"));
    // No further message comes: the time bound writes it.
    QVERIFY(batches.wait(20000));
    QCOMPARE(sqlite(m_file, "SELECT body FROM messages;"), QStringList({"later"}));
}

void TestEventLogger::fullBatchWrittenAtOnce()
{
    auto controller =
            std::make_unique<LoggingController>(m_dir->path(), nullptr, UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller->isReady(), 30000);
    EventBatchWriter *writer = controller->eventLogger()->batchWriter();
    writer->setLimits(3, 600000);
    QSignalSpy batches(writer, &EventBatchWriter::batchWritten);
    for (int i = 0; i < 7; ++i) {
        UiMessage message;
        message.setBody(QStringLiteral("full %1").arg(i));
        emit UiMessenger::instance()->messageChanged(&message);
    }
    // Two full batches are in the file before the event loop runs; the seventh waits.
    QCOMPARE(batches.size(), 2);
    QCOMPARE(writer->pendingCount(), 1);
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages WHERE body LIKE 'full %';"),
             QString("6"));
    controller.reset();
    QCOMPARE(batches.size(), 3);
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages WHERE body LIKE 'full %';"),
             QString("7"));
}

void TestEventLogger::devicesOverThePtyGateway()
{
    NodeSimulator sim;
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    GatewayBox box(pty, sim);
    velk::devicelib::System system;
    LoggingController controller(m_dir->path(), nullptr, UiMessenger::instance());
    QSignalSpy cycles(&system, &velk::devicelib::System::enumCycleFinished);
    system.startCanBusConnection(pty.slaveName() + QStringLiteral(";115200"), 9600);
    QVERIFY(system.waitForGatewayConnected(10000));
    QVERIFY(cycles.wait(30000));
    QCOMPARE(system.getDeviceCount(), 3);
    // The camera and the cutter report their serial numbers (group 1, type 29: selector 0,
    // item 1, the number); the joystick's stays unknown (0).
    const QMap<int, quint32> serials{{3, 31001}, {35, 31003}};
    for (auto it = serials.cbegin(); it != serials.cend(); ++it) {
        const int node = it.key();
        const quint32 id = quint32((29 << 4) | (node & 0xF) | ((node >> 4) << 11));
        sim.send(id, QByteArray("\x00\x01\x00\x00", 4) + le32(it.value()));
    }
    for (auto it = serials.cbegin(); it != serials.cend(); ++it) {
        velk::devicelib::Device *device =
                system.getDevice(velk::devicelib::CanId::NodeId(it.key()));
        QVERIFY(device);
        QTRY_COMPARE_WITH_TIMEOUT(device->getSerialNr(), it.value(), 10000);
    }
    controller.setDeviceRegistry(&system);
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    // Every cycle finds the same devices with the same firmware.
    for (int cycle = 0; cycle < 3; ++cycle)
        emit system.enumCycleFinished();
    controller.flush();

    QCOMPARE(sqlite(m_file, "SELECT serial_number, count(*) FROM devices GROUP BY serial_number;"),
             QStringList({"0|1", "31001|1", "31003|1"}));
    QCOMPARE(sqlite(m_file, "SELECT device_type, can_node_id FROM devices ORDER BY serial_number;"),
             QStringList({"86|23", "154|3", "155|35"}));
    // One firmware event per device however many cycles ran, each with its device. The nodes
    // all run the same firmware.
    const velk::devicelib::Device *cutter = system.getDevice(velk::devicelib::CanId::NodeId(35));
    const QString version = QStringLiteral("%1.%2.%3")
                                    .arg(cutter->getMajorVersion())
                                    .arg(cutter->getMinorVersion())
                                    .arg(cutter->getBugfixVersion());
    QCOMPARE(version, QString("2.5.1"));
    QCOMPARE(sqlite(m_file, "SELECT d.serial_number, v.value, v.value_type, v.unit FROM "
                            "event_values v JOIN events e ON e.id = v.event_id JOIN devices d ON "
                            "d.id = e.device_id WHERE e.event_type = 2 ORDER BY d.serial_number;"),
             QStringList({"0|" + version + "|4|0", "31001|" + version + "|4|0",
                          "31003|" + version + "|4|0"}));

    // A new firmware is one more event.
    velk::devicelib::Device *camera = system.getDevice(velk::devicelib::CanId::NodeId(3));
    camera->setMajorVersion(2);
    camera->setMinorVersion(10);
    camera->setBugfixVersion(3);
    emit system.enumCycleFinished();
    emit system.enumCycleFinished();
    controller.flush();
    QCOMPARE(sqlite(m_file, "SELECT v.value FROM event_values v JOIN events e ON e.id = "
                            "v.event_id WHERE e.event_type = 2 ORDER BY v.id;"),
             QStringList({version, version, version, "2.10.3"}));
}

QTEST_GUILESS_MAIN(TestEventLogger)
#include "tst_eventlogger.moc"
