// The event logger as the program drives it: UI messages through the message bus and device
// values after the bus's identification cycles, each committed before its call returns.
#include "loggingfixture.h"

#include "testsupport/filesizelimit.h"

#include "databaseeventlogger.h"
#include "loggingcontroller.h"

#include "../../libdevicebus/gatewaybox.h"
#include "../../libdevicebus/nodesimulator.h"
#include "../../libdevicebus/pseudoterminal.h"

#include "libdevicebus/bus/canmsgfactory.h"
#include "libdevicebus/devices/system.h"
#include "liblogdb/eventwriter.h"
#include "liblogdb/loggingdatabase.h"
#include "liblogdb/sqldatabasemanager.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTextDocumentFragment>
#include <QtTest>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

using LoggingFixture::sqlite;
using LoggingFixture::sqliteExec;
using LoggingFixture::sqliteValue;
using Tavrin::UiMessenger::UiMessage;
using Tavrin::UiMessenger::UiMessenger;
using Velk::LoggingController;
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

// Logs messages until it is killed and prints the number of each one its call reported Ok.
int runChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QString folder = application.arguments().value(2);
    LoggingController controller(folder, nullptr, nullptr);
    while (!controller.isReady())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        UiMessage message;
        message.setTitle(QStringLiteral("Kill test"));
        message.setBody(QStringLiteral("kill %1").arg(i));
        if (controller.logUiMessage(&message) == Db::Ok) {
            std::printf("ok %d\n", i);
            std::fflush(stdout);
        }
    }
}

} // namespace

class TestEventLogger : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyCallCommitsItsRows();
    void killKeepsEveryRowReportedOk();
    void failedWritesAreReported_data();
    void failedWritesAreReported();
    void plainTextReadsAsRichTextDoes_data();
    void plainTextReadsAsRichTextDoes();
    void devicesOverThePtyGateway();
    void failedFirmwareEventIsWrittenLater_data();
    void failedFirmwareEventIsWrittenLater();
    void devicesSharingASerialNumber();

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

// Another process sees each message as soon as its call has returned.
void TestEventLogger::everyCallCommitsItsRows()
{
    auto controller =
            std::make_unique<LoggingController>(m_dir->path(), nullptr, UiMessenger::instance());
    QTRY_VERIFY_WITH_TIMEOUT(controller->isReady(), 30000);
    // The first write also turns the file to WAL, which is a commit of its own.
    UiMessage first;
    first.setBody(QStringLiteral("Message 0"));
    QCOMPARE(controller->logUiMessage(&first), Db::Ok);
    CommitCounter counter(*controller);
    QVERIFY(counter.isValid());
    constexpr int Messages = 1000;
    for (int i = 1; i < Messages; ++i) {
        UiMessage message;
        message.setTitle(QStringLiteral("Title %1").arg(i));
        message.setBody(QStringLiteral("Message %1").arg(i));
        QCOMPARE(controller->logUiMessage(&message), Db::Ok);
        if (i % 250 == 0)
            QCOMPARE(sqliteValue(m_file, QStringLiteral("SELECT count(*) FROM messages WHERE "
                                                        "body = 'Message %1';")
                                                 .arg(i)),
                     QString("1"));
    }
    QCOMPARE(counter.commits, Messages - 1);
    QCOMPARE(controller->eventLogger()->writer()->journalMode(), QString("wal"));
    QCOMPARE(sqliteValue(m_file, "PRAGMA journal_mode;"), QString("wal"));
    const QStringList bodies = sqlite(m_file, "SELECT m.body FROM messages m JOIN events e ON "
                                              "e.id = m.event_id ORDER BY e.id;");
    QCOMPARE(bodies.size(), Messages);
    for (int i = 0; i < Messages; ++i)
        QCOMPARE(bodies.at(i), QStringLiteral("Message %1").arg(i));
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM events WHERE event_type = 1;"),
             QString::number(Messages));
    // The time stamp is the UTC time of the call.
    const QDateTime stamp = QDateTime::fromString(
            sqliteValue(m_file, "SELECT time_stamp FROM events ORDER BY id DESC LIMIT 1;"),
            Qt::ISODateWithMs);
    QVERIFY(stamp.isValid());
    QCOMPARE(stamp.timeSpec(), Qt::UTC);
    QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTimeUtc())) < 60);
}

// A child logs messages and is killed at random moments (fixed seed); every message whose call
// said Ok is in the file afterwards, which stays sound.
void TestEventLogger::killKeepsEveryRowReportedOk()
{
    QRandomGenerator random(69);
    constexpr int Kills = 10;
    int acknowledgedInAll = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), m_dir->path()});
        QVERIFY(child.waitForStarted(10000));
        QByteArray output;
        while (!output.contains("ready\n") && child.state() == QProcess::Running) {
            child.waitForReadyRead(50);
            output += child.readAllStandardOutput();
        }
        QVERIFY(output.contains("ready\n"));
        // After a random number of acknowledged messages and a random part of the next.
        const int wanted = random.bounded(400);
        while (output.count("ok ") < wanted && child.state() == QProcess::Running) {
            child.waitForReadyRead(50);
            output += child.readAllStandardOutput();
        }
        QThread::usleep(random.bounded(20000));
        QVERIFY(child.state() == QProcess::Running);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        output += child.readAllStandardOutput();
        QStringList acknowledged;
        // Whole lines only: one the kill cut short was not sent.
        for (const QByteArray &line : output.left(output.lastIndexOf('\n') + 1).split('\n')) {
            if (line.startsWith("ok "))
                acknowledged << QStringLiteral("kill ") + QString::fromLatin1(line.mid(3));
        }
        acknowledgedInAll += acknowledged.size();
        QCOMPARE(sqliteValue(m_file, "PRAGMA integrity_check;"), QString("ok"));
        const QStringList stored = sqlite(m_file, "SELECT body FROM messages WHERE title = 'Kill "
                                                  "test';");
        const QSet<QString> storedSet(stored.cbegin(), stored.cend());
        for (const QString &body : qAsConst(acknowledged))
            QVERIFY2(storedSet.contains(body),
                     qPrintable(QStringLiteral("round %1: %2 lost").arg(kill).arg(body)));
        // The next round's child starts from what this one left.
        QVERIFY(sqliteExec(m_file, "DELETE FROM messages WHERE title = 'Kill test';"));
    }
    QVERIFY(acknowledgedInAll > Kills);
}

void TestEventLogger::failedWritesAreReported_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("fileLimit");
    QTest::addColumn<int>("expected");
    QTest::newRow("event refused") << "CREATE TRIGGER refuse BEFORE INSERT ON events BEGIN "
                                      "SELECT RAISE(ABORT, 'refused'); END;"
                                   << false << int(Db::INSERT_ERROR);
    QTest::newRow("message refused") << "CREATE TRIGGER refuse BEFORE INSERT ON messages BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END;"
                                     << false << int(Db::INSERT_ERROR);
    QTest::newRow("disk full") << QString() << true << int(Db::DATABASE_ERROR);
}

void TestEventLogger::failedWritesAreReported()
{
    QFETCH(QString, setUp);
    QFETCH(bool, fileLimit);
    QFETCH(int, expected);
    LoggingController controller(m_dir->path(), nullptr, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    UiMessage first;
    first.setBody(QStringLiteral("before"));
    QCOMPARE(controller.logUiMessage(&first), Db::Ok);
    if (!setUp.isEmpty())
        QVERIFY(sqliteExec(m_file, setUp));
    UiMessage message;
    message.setBody(QStringLiteral("refused"));
    Db::DbErrors result = Db::UNDEFINED;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to write event to database"));
    {
        // No file of the process may grow: the log's write-ahead file cannot take the rows.
        std::unique_ptr<FileSizeLimit> limit;
        if (fileLimit)
            limit.reset(new FileSizeLimit(0));
        result = controller.logUiMessage(&message);
    }
    QCOMPARE(int(result), expected);
    QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages WHERE body = 'before';"),
             QString("1"));
    if (fileLimit)
        QCOMPARE(sqliteValue(m_file, "SELECT count(*) FROM messages WHERE body = 'refused';"),
                 QString("0"));
    // The next write goes through again once the cause is gone.
    if (!setUp.isEmpty())
        QVERIFY(sqliteExec(m_file, "DROP TRIGGER refuse;"));
    UiMessage after;
    after.setBody(QStringLiteral("after"));
    QCOMPARE(controller.logUiMessage(&after), Db::Ok);
}

void TestEventLogger::plainTextReadsAsRichTextDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("words") << "The camera lamp is too hot" << true;
    QTest::newRow("umlauts and signs") << QString::fromUtf8("Kühler 85 °C: prüfen!") << true;
    QTest::newRow("two spaces") << "two  spaces" << false;
    QTest::newRow("leading space") << " lead" << false;
    QTest::newRow("trailing space") << "trail " << false;
    QTest::newRow("tab") << "tab\there" << false;
    QTest::newRow("line break") << "line\nbreak" << false;
    QTest::newRow("entity") << "a &amp; b" << false;
    QTest::newRow("markup") << "<b>bold</b> text" << false;
    QTest::newRow("empty") << "" << false;
}

// The shortcut for plain text gives what the rich text conversion gives.
void TestEventLogger::plainTextReadsAsRichTextDoes()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QCOMPARE(Velk::DatabaseEventLogger::isPlainText(text), plain);
    QCOMPARE(Velk::DatabaseEventLogger::htmlToPlainText(text),
             QTextDocumentFragment::fromHtml(text).toPlainText());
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
    // item 1, the number); the joystick's stays unknown (0). The cutter's uses the top bit.
    const QMap<int, quint32> serials{{3, 31001}, {35, 3000000001u}};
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

    QCOMPARE(sqlite(m_file, "SELECT serial_number, count(*) FROM devices GROUP BY serial_number;"),
             QStringList({"0|1", "3000000001|1", "31001|1"}));
    QCOMPARE(sqlite(m_file, "SELECT device_type, can_node_id FROM devices ORDER BY serial_number;"),
             QStringList({"86|23", "155|35", "154|3"}));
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
             QStringList({"0|" + version + "|4|0", "3000000001|" + version + "|4|0",
                          "31001|" + version + "|4|0"}));
    // An event of its own finds the cutter by that number too.
    Db::DbErrors result = Db::UNDEFINED;
    const int eventId = controller.eventLogger()->logEvent(155, int(3000000001u), result, 2);
    QCOMPARE(result, Db::Ok);
    QCOMPARE(sqliteValue(m_file, QStringLiteral("SELECT d.serial_number FROM events e JOIN devices "
                                                "d ON d.id = e.device_id WHERE e.id = %1;")
                                         .arg(eventId)),
             QString("3000000001"));

    // A new firmware is one more event.
    velk::devicelib::Device *camera = system.getDevice(velk::devicelib::CanId::NodeId(3));
    camera->setMajorVersion(2);
    camera->setMinorVersion(10);
    camera->setBugfixVersion(3);
    emit system.enumCycleFinished();
    emit system.enumCycleFinished();
    QCOMPARE(sqlite(m_file, "SELECT v.value FROM event_values v JOIN events e ON e.id = "
                            "v.event_id WHERE e.event_type = 2 ORDER BY v.id;"),
             QStringList({version, version, version, "2.10.3"}));
}

void TestEventLogger::failedFirmwareEventIsWrittenLater_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("values");
    // The event itself is lost: the next cycle writes it.
    QTest::newRow("event refused") << "events" << QStringList{"device|2.5.1"};
    // The event is stored before its device has a row: the next cycle writes one that finds it.
    QTest::newRow("device row refused") << "devices" << QStringList{"none|2.5.1", "device|2.5.1"};
}

// A firmware event whose write failed (as while the start-up cleaning's VACUUM holds the
// database), or that went in while its device's row could not, is written by a later cycle: the
// version counts as known only once it is stored with its device.
void TestEventLogger::failedFirmwareEventIsWrittenLater()
{
    QFETCH(QString, refused);
    QFETCH(QStringList, values);
    using velk::devicelib::CanId;
    velk::devicelib::System system;
    LoggingController controller(m_dir->path(), nullptr, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    auto camera = std::make_unique<velk::devicelib::Device>(&system);
    camera->setNodeId(CanId::NodeId(3));
    camera->setDeviceId(0x23000000u | 154u);
    camera->setVersion(2, 5, 1);
    system.getDeviceMap()->insert(CanId::NodeId(3), camera.get());
    controller.setDeviceRegistry(&system);
    QVERIFY(sqliteExec(m_file, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN "
                                              "SELECT RAISE(ABORT, 'refused'); END;")
                                       .arg(refused)));
    if (refused == QLatin1String("events"))
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to Log Device-Value"));
    emit system.enumCycleFinished();
    QVERIFY(sqliteExec(m_file, "DROP TRIGGER refuse;"));
    emit system.enumCycleFinished();
    emit system.enumCycleFinished();
    // Each firmware event, and whether it found its device's row.
    QCOMPARE(sqlite(m_file, "SELECT iif(d.id IS NULL, 'none', 'device') || '|' || v.value FROM "
                            "event_values v JOIN events e ON e.id = v.event_id LEFT JOIN devices "
                            "d ON d.id = e.device_id WHERE e.event_type = 2 ORDER BY v.id;"),
             values);
    system.getDeviceMap()->clear();
}

// Two classes may report one serial number: each gets its row, and a third class finds the
// number taken twice and gets none. The control unit registered under its older class id gives
// its serial number to the messages without a device, which still find no devices row of the
// class they are stamped with.
void TestEventLogger::devicesSharingASerialNumber()
{
    using velk::devicelib::CanId;
    struct Node
    {
        int node;
        quint32 classId;
        quint32 serial;
    };
    const QList<Node> nodes{{1, 110, 777}, {2, 154, 500}, {3, 155, 500}, {4, 156, 500}};
    velk::devicelib::System system;
    LoggingController controller(m_dir->path(), nullptr, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(controller.isReady(), 30000);
    std::vector<std::unique_ptr<velk::devicelib::Device>> devices;
    for (const Node &node : nodes) {
        devices.push_back(std::make_unique<velk::devicelib::Device>(&system));
        velk::devicelib::Device *device = devices.back().get();
        device->setNodeId(CanId::NodeId(node.node));
        device->setDeviceId(0x23000000u | node.classId);
        device->setVersion(1, 0, 0);
        auto report = velk::devicelib::CanMsgFactory::createCanMsg(
                CanId::CMSGGRP_1, CanId::CMSGTYPE_GRP1_SERIALNR, CanId::NodeId(node.node));
        report->setData<unsigned char>(0, 0);
        report->setData<unsigned char>(1, 1);
        report->setData<unsigned int>(1, node.serial);
        device->receiveCanMsg(report);
        QCOMPARE(device->getSerialNr(), node.serial);
        system.getDeviceMap()->insert(CanId::NodeId(node.node), device);
    }
    UiMessage early;
    early.setBody(QStringLiteral("before the control unit"));
    QCOMPARE(controller.logUiMessage(&early), Db::Ok);
    QCOMPARE(early.getDeviceType(), 120u);
    QCOMPARE(early.getDeviceSerialNumber(), 0);

    controller.setDeviceRegistry(&system);
    emit system.enumCycleFinished();
    emit system.enumCycleFinished();
    QCOMPARE(sqlite(m_file, "SELECT device_type, can_node_id, serial_number FROM devices ORDER BY "
                            "id;"),
             QStringList({"110|1|777", "154|2|500", "155|3|500"}));

    UiMessage late;
    late.setBody(QStringLiteral("after the control unit"));
    QCOMPARE(controller.logUiMessage(&late), Db::Ok);
    QCOMPARE(late.getDeviceType(), 120u);
    QCOMPARE(late.getDeviceSerialNumber(), 777);
    QCOMPARE(sqlite(m_file, "SELECT m.body, e.device_id FROM messages m JOIN events e ON e.id = "
                            "m.event_id ORDER BY m.id;"),
             QStringList({"before the control unit|0", "after the control unit|0"}));
    system.getDeviceMap()->clear();
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    TestEventLogger test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_eventlogger.moc"
