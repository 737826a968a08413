/*
 * Runs the whole remote-control server against fake devices, a fake overlay and a recording clock,
 * and talks to it as a controller would, over loopback TCP or a pair of pseudo-terminals. Rig
 * builds the server and everything it depends on. Frames written to a connection change the data
 * store, and through the wiring the overlay elements; answers return as an acknowledgement byte 6,
 * followed for reads by a frame. Settings live in a process-wide object and are reset before each
 * test, so a test that needs another value must store it before it builds its Rig.
 */
#include "../libvideooverlay/fakeoverlaybackends.h"
#include "controllerlink.h"
#include "interfacefakes.h"
#include "libmisc/capplicationdirectories.h"
#include "libremoteserver/clockservice.h"
#include "libremoteserver/readsources.h"
#include "libremoteserver/runner.h"
#include "libremoteserver/serialadaptor.h"
#include "libremoteserver/tcpserver.h"
#include "libremoteserver/zemvideooverlayelementaccessor.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/system/commandrunner.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/elementparam.h"
#include "libvideooverlay/profile.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"
#include "testsupport/logcapture.h"

#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Tavrin::VideoOverlay::CVideoOverlayElement;
using Tavrin::VideoOverlay::CVideoOverlayText;
using Tavrin::VideoOverlay::ElementParam;
using Velk::Pelagon::ColorPair;
using Velk::Pelagon::DataManager;
using Velk::Pelagon::Runner;

namespace RunnerTest {

// Builds bytes from ints, which allows zeros and values above 0x7f that a string literal handles
// badly: octets({0x41, 0xB8, 0, 0}) is the float 23.0 on the wire.
QByteArray octets(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Builds a complete frame as the controller sends it and as the answers are expected. In these
// tests group 0 triggers an action, group 1 reads and group 2 writes values, so the same code
// means different things: 0x30 shows, reads or sets the section counter. A frame adds six bytes to
// its payload, which is why a four-byte answer is read as 10 bytes after the acknowledgements.
QByteArray frameOf(int code, int group, const QByteArray &payload = QByteArray())
{
    Velk::Pelagon::CommandMessage message;
    message.cmdId = quint8(code);
    message.grpId = quint8(group);
    message.data = payload;
    message.length = quint16(payload.size());
    return message.toFrame();
}

// Every clock change the runner asks for.
class RecordingClock : public Velk::Pelagon::ClockService
{
public:
    bool setDateTime(const QDateTime &dateTime) override
    {
        // The ISO form puts a T between date and time, so clockCommands() can check the date by
        // prefix and leave the time of day open.
        calls << QStringLiteral("datetime ") + dateTime.toString(Qt::ISODate);
        return true;
    }
    bool setTime(const QTime &time) override
    {
        calls << QStringLiteral("time ") + time.toString(QStringLiteral("hh:mm:ss"));
        return true;
    }
    QStringList calls;
};

// The system commands the default clock would run; "date" fails while asked to.
class RecordingCommands : public Tavrin::Shared::ICommandRunner
{
public:
    Tavrin::Shared::CommandResult run(const QString &program, const QStringList &arguments,
                                      int) override
    {
        calls << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        Tavrin::Shared::CommandResult result;
        result.started = true;
        // The failure is reported through the exit code of a program that did start. Other
        // programs still succeed, so a call to hwclock after a failed date would show up in the
        // list.
        result.exitCode = dateFails && program == QLatin1String("date") ? 1 : 0;
        return result;
    }
    bool dateFails = false;
    QStringList calls;
};

// Sources with nothing connected: no sensor, no measurement object, no calibration. The section
// counter of 12.5 is what the tests look for, as 41 48 00 00, to recognise a read answer.
class NoDevicesSources : public Velk::Pelagon::ReadSources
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

// A USB serial adapter played by socat: the unit's end is "ttyUSB1" in a temporary folder.
class SerialLine
{
public:
    // Returns false as soon as a step fails, so the caller can stop with QVERIFY. When it
    // succeeds, the controller's end is open and the unit's end waits in folder() for the server
    // to find it.
    bool start()
    {
        if (!m_dev.isValid())
            return false;
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("pty,raw,echo=0,link=") + adapter(),
                       QStringLiteral("pty,raw,echo=0,link=") + m_dev.filePath("controller")});
        if (!m_socat.waitForStarted(5000))
            return false;
        // A started socat has not necessarily created its links yet, so the port is opened only
        // once the file is there or ten seconds have gone by; in the latter case open() fails and
        // start() returns false.
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(m_dev.filePath("controller")) && timer.elapsed() < 10000)
            QTest::qWait(20);
        controller.setPortName(m_dev.filePath("controller"));
        return controller.open(QIODevice::ReadWrite);
    }
    // Waits for socat to end, so that no running process is left when the QProcess member is
    // destroyed.
    ~SerialLine()
    {
        controller.close();
        m_socat.terminate();
        m_socat.waitForFinished(5000);
    }
    QString folder() const { return m_dev.path(); }
    QString adapter() const { return m_dev.filePath("ttyUSB1"); }

    QSerialPort controller;

private:
    // Declared before the process so that it is destroyed after it: the folder is removed once
    // socat no longer uses the links inside.
    QTemporaryDir m_dev;
    QProcess m_socat;
};

// Counts what the wiring asks of the elements.
class CountingAccessor : public Velk::Pelagon::ZemVideoOverlayElementAccessor
{
public:
    void setElementPosition(QString key, QPoint position) override
    {
        // Notes the call and then passes it on, so a test can check both how often the wiring
        // acted and what became of the element.
        calls << QStringLiteral("position ") + key;
        ZemVideoOverlayElementAccessor::setElementPosition(key, position);
    }
    void setElementText(QString key, QString text) override
    {
        calls << QStringLiteral("text ") + key;
        ZemVideoOverlayElementAccessor::setElementText(key, text);
    }
    void setElementTextColor(QString key, const QColor &color) override
    {
        calls << QStringLiteral("colour ") + key;
        ZemVideoOverlayElementAccessor::setElementTextColor(key, color);
    }
    QStringList calls;
};

// A device that tells how many connections leave one of its signals.
template<typename Device>
struct Counted : Device
{
    // receivers() is protected in QObject, hence the derived class. The name must come from the
    // SIGNAL() macro, and "this->" is needed because the base class depends on the template
    // parameter.
    int receiversOf(const char *signal) const { return this->receivers(signal); }
};

// A complete server with its surroundings. The devices are plain members, so a test can emit their
// signals directly and the server is free to go before them.
struct Rig
{
    explicit Rig(const QString &serialFolder = QString())
    {
        overlay.manager->registerElementAccessor(&accessor);
        Runner::Environment environment;
        environment.devices = Runner::Devices{&reel, &kelm, &crawler, &camera};
        environment.clock = clock;
        environment.readSources = new NoDevicesSources;
        // Without a folder from the test the server searches an empty one. It thus cannot pick up
        // a serial adapter that happens to be plugged into the machine running the tests.
        environment.serialDeviceFolder = serialFolder.isEmpty() ? emptyDev.path() : serialFolder;
        // A short interval, so that a test waiting for the adapter to open does not have to wait
        // long.
        environment.serialPollIntervalMs = 50;
        runner = std::make_unique<Runner>(&overlay.backend, overlay.manager.get(), &accessor,
                                          environment);
    }
    // The server goes first, as it was given pointers to the manager and the accessor. The manager
    // must follow by hand: the accessor registered with it is declared after the overlay and would
    // otherwise be destroyed while the manager still exists.
    ~Rig()
    {
        runner.reset();
        overlay.manager.reset();
    }

    // Adds an element the way a profile would, with the bound column or static id in its values.
    // It is not yet tied to the store; that takes connectPelagon() or the profileLoaded signal, so
    // a test can first give it the text, colour or unit to be seeded.
    CVideoOverlayText *addText(const QVariantHash &values, int column = 0, int row = 0)
    {
        ElementParam param(values);
        auto *element = static_cast<CVideoOverlayText *>(overlay.manager->createText(param));
        element->setParamObject(param);
        element->setColumn(column);
        element->setRow(row);
        return element;
    }

    // A controller on loopback TCP, with "Tcp" selected.
    bool connectController(QTcpSocket &socket)
    {
        // Port 0 lets the system choose a free port, so parallel test runs do not collide. The
        // number actually in use is read back afterwards, and a value of 0 or less means that
        // there is nothing to connect to.
        runner->setInterface(Runner::Tcp);
        runner->setZemTcpPort(0);
        if (runner->zemTcpPort() <= 0)
            return false;
        socket.connectToHost(QHostAddress::LocalHost, quint16(runner->zemTcpPort()));
        if (!socket.waitForConnected(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        // A connected socket only shows that the system accepted the connection. The server takes
        // it over in the event loop, which runs in this same thread and is turned by qWait().
        while (!runner->tcpServer()->hasClient() && timer.elapsed() < 10000)
            QTest::qWait(10);
        return runner->tcpServer()->hasClient();
    }

    QTemporaryDir emptyDev;
    FakeOverlayRig overlay;
    CountingAccessor accessor;
    Counted<FakeIVelkReel> reel;
    Counted<Velk::Library::IVelkKelm> kelm;
    Counted<FakeIVelkCrawler> crawler;
    FakeIVelkCamera camera;
    std::shared_ptr<RecordingClock> clock = std::make_shared<RecordingClock>();
    std::unique_ptr<Runner> runner;
};

QString userSettingsFile()
{
    // QSettings works out the path from the scope and the two names; nothing is read from the file
    // here.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
            .fileName();
}

// The stored interface as another program reads the settings file.
QString storedInterface()
{
    QProcess python;
    // A separate process sees only what has reached the disk, not values that are still cached in
    // this one. The script turns off the lower-casing of keys that configparser does by default,
    // so the key must match in its exact spelling.
    python.start("python3", {"-c", R"(
import configparser, sys
parser = configparser.RawConfigParser()
parser.optionxform = str
parser.read(sys.argv[1])
print(parser["SETTINGS_CUSTOM"].get("ZEM_INTERFACE", "<missing>"), end="")
)",
                             userSettingsFile()});
    // The failure text matches no interface name, so a missing or failing Python fails the
    // comparison instead of passing unnoticed.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QStringLiteral("<python failed>");
    return QString::fromUtf8(python.readAllStandardOutput());
}

void setStoredSetting(const QString &key, const QString &value)
{
    CApplicationSettings::instance()->setCustomSetting(key, value);
}

} // namespace RunnerTest

using namespace RunnerTest;

class TestRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void interfaceSetting();
    void storedInterfaceAtStart_data();
    void storedInterfaceAtStart();
    void tcpListensOnlyWhileSelected();
    void serialFramesIgnoredWhileTcpServed();
    void nothingServedWithoutATransport_data();
    void nothingServedWithoutATransport();
    void allowedControllers_data();
    void allowedControllers();
    void typedCharacters();
    void placedTexts();
    void clockCommands_data();
    void clockCommands();
    void defaultClockSetsSystemAndHardwareClock();
    void executeCommands();
    void softwareIdentityAndResets();
    void elementsSeededAndMirrored();
    void objectTemperatureUnit_data();
    void objectTemperatureUnit();
    void dispatchTable_data();
    void dispatchTable();
    void freeText();
    void profileReloadsWireOnce();
    void blankCustomTextsVanish();
    void deviceValuesReachReadAnswers();
    void everyDeviceSignalFeedsItsValue_data();
    void everyDeviceSignalFeedsItsValue();
    void everyBoundColumnReachesItsItem_data();
    void everyBoundColumnReachesItsItem();
    void deviceConnectionsEndWithTheServer();
};

// Qt Test calls this before each test and each row of a table. The stored values would otherwise
// carry over from one test to the next, since tests write to the interface, address and
// controller-list settings.
void TestRunner::init()
{
    setStoredSetting("ZEM_INTERFACE", "Serial");
    setStoredSetting("ZEM_TCP_LISTEN_ADDRESS", "");
    setStoredSetting("ZEM_TCP_ALLOWED_CONTROLLERS", "");
}

void TestRunner::interfaceSetting()
{
    Rig rig;
    QCOMPARE(rig.runner->interface(), Runner::Serial);
    QList<Runner::SelectedInterface> changed;
    connect(rig.runner.get(), &Runner::interfaceChanged, this,
            [&changed](Runner::SelectedInterface interface) { changed.append(interface); });

    // Selecting what is already selected must not announce a change.
    rig.runner->setInterface(Runner::Serial);
    QCOMPARE(changed.size(), 0);

    rig.runner->setInterface(Runner::Tcp);
    QCOMPARE(changed, QList<Runner::SelectedInterface>({Runner::Tcp}));
    // Read back at once, so the choice must be written out by the time setInterface() returns and
    // not at some later moment.
    QCOMPARE(storedInterface(), QStringLiteral("Tcp"));

    rig.runner->setInterface(Runner::Serial);
    QCOMPARE(changed, QList<Runner::SelectedInterface>({Runner::Tcp, Runner::Serial}));
    QCOMPARE(storedInterface(), QStringLiteral("Serial"));
}

void TestRunner::storedInterfaceAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("interface");
    QTest::newRow("Tcp") << "Tcp" << int(Runner::Tcp);
    QTest::newRow("Serial") << "Serial" << int(Runner::Serial);
    QTest::newRow("Udp") << "Udp" << int(Runner::Udp);
    // A name that is not known gives -1 and does not fall back to one of the interfaces. The match
    // depends on case, so "tcp" is as unknown as "RS485".
    QTest::newRow("unknown") << "RS485" << -1;
    QTest::newRow("lower case") << "tcp" << -1;
}

void TestRunner::storedInterfaceAtStart()
{
    QFETCH(QString, stored);
    QFETCH(int, interface);
    setStoredSetting("ZEM_INTERFACE", stored);
    Rig rig;
    QCOMPARE(int(rig.runner->interface()), interface);
    QCOMPARE(rig.runner->tcpServer()->isListening(), interface == Runner::Tcp);
}

void TestRunner::tcpListensOnlyWhileSelected()
{
    Rig rig;
    // Choosing a port while Serial is selected must not open it.
    rig.runner->setZemTcpPort(0);
    QVERIFY(!rig.runner->tcpServer()->isListening());

    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    // Remembered now, because the test tries this port again after the server has stopped
    // listening.
    const int port = rig.runner->zemTcpPort();
    controller.write(frameOf(0x30, 1));
    // First the acknowledgement 6, then the ten bytes of the answer with the section counter of
    // 12.5.
    QCOMPARE(readFromUnit(controller, 1 + 10),
             octets({6}) + frameOf(0x30, 1, octets({0x41, 0x48, 0, 0})));

    // Serial selected: the served controller is closed and nobody else gets in.
    rig.runner->setInterface(Runner::Serial);
    QVERIFY(!rig.runner->tcpServer()->isListening());
    QTRY_COMPARE_WITH_TIMEOUT(controller.state(), QAbstractSocket::UnconnectedState, 10000);
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, quint16(port));
    // Passes when the connection is refused, or when something accepts it but sends nothing within
    // 300 ms.
    QVERIFY(!refused.waitForConnected(3000) || !refused.waitForReadyRead(300));

    rig.runner->setInterface(Runner::Tcp);
    QVERIFY(rig.runner->tcpServer()->isListening());
    QTcpSocket again;
    // The number is asked for anew, since listening again on port 0 may end up on a different
    // port.
    again.connectToHost(QHostAddress::LocalHost, quint16(rig.runner->zemTcpPort()));
    QVERIFY(again.waitForConnected(10000));
}

void TestRunner::serialFramesIgnoredWhileTcpServed()
{
    SerialLine line;
    QVERIFY(line.start());
    Rig rig(line.folder());
    // The adapter is found by polling the folder, so it opens some time after the Rig is built.
    QTRY_VERIFY_WITH_TIMEOUT(rig.runner->serialAdaptor()->isOpen(), 10000);
    QTcpSocket tcp;
    QVERIFY(rig.connectController(tcp));

    // The serial line still acknowledges, but its frames do nothing and reads go over TCP.
    line.controller.write(frameOf(0x31, 0) + frameOf(0x30, 1));
    QCOMPARE(readFromUnit(line.controller, 2), octets({6, 6}));
    QCOMPARE(readQuietly(line.controller), QByteArray());
    QCOMPARE(rig.runner->getDataManager()->meterCounter1Visible(), false);
    // The answer to the read from the serial line must not turn up at the TCP controller either.
    QCOMPARE(readQuietly(tcp), QByteArray());

    // Sent together, the two frames are expected to give both acknowledgements first and the
    // answer after them.
    tcp.write(frameOf(0x30, 0) + frameOf(0x30, 1));
    QCOMPARE(readFromUnit(tcp, 2 + 10),
             octets({6, 6}) + frameOf(0x30, 1, octets({0x41, 0x48, 0, 0})));
    QCOMPARE(rig.runner->getDataManager()->meterCounter1Visible(), true);

    // Serial served: the line's reads are answered on the line, TCP is gone.
    rig.runner->setInterface(Runner::Serial);
    line.controller.write(frameOf(0x30, 1));
    QCOMPARE(readFromUnit(line.controller, 1 + 10),
             octets({6}) + frameOf(0x30, 1, octets({0x41, 0x48, 0, 0})));
}

void TestRunner::nothingServedWithoutATransport_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("Udp") << "Udp";
    QTest::newRow("not an interface") << "RS485";
}

// With no transport of its own chosen, the serial line still acknowledges, but no command,
// read or typed character reaches the overlay until the operator picks one.
void TestRunner::nothingServedWithoutATransport()
{
    QFETCH(QString, stored);
    setStoredSetting("ZEM_INTERFACE", stored);
    SerialLine line;
    QVERIFY(line.start());
    Rig rig(line.folder());
    QTRY_VERIFY_WITH_TIMEOUT(rig.runner->serialAdaptor()->isOpen(), 10000);
    QVERIFY(!rig.runner->tcpServer()->isListening());

    // A command, a read and two typed characters, one for each kind of input. Both frames are
    // acknowledged, yet no answer comes, the counter stays hidden and no custom text appears.
    line.controller.write(frameOf(0x30, 0) + frameOf(0x30, 1) + "AB");
    QCOMPARE(readFromUnit(line.controller, 2), octets({6, 6}));
    QCOMPARE(readQuietly(line.controller), QByteArray());
    QCOMPARE(rig.runner->getDataManager()->meterCounter1Visible(), false);
    QCOMPARE(rig.runner->customElements().size(), 0);

    rig.runner->setInterface(Runner::Serial);
    line.controller.write(frameOf(0x30, 0) + frameOf(0x30, 1));
    // The first twelve bytes belong to the two new frames, so the read that was ignored earlier is
    // not answered late.
    QCOMPARE(readFromUnit(line.controller, 2 + 10),
             octets({6, 6}) + frameOf(0x30, 1, octets({0x41, 0x48, 0, 0})));
    QCOMPARE(rig.runner->getDataManager()->meterCounter1Visible(), true);
}

void TestRunner::allowedControllers_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<bool>("served");
    QTest::newRow("no list") << "" << true;
    // The list is separated by commas, and blanks around an address do no harm.
    QTest::newRow("loopback listed") << "10.0.0.7, 127.0.0.1" << true;
    QTest::newRow("other host only") << "127.0.0.2" << false;
    QTest::newRow("only typing errors") << "127.0.0.300" << false;
}

void TestRunner::allowedControllers()
{
    QFETCH(QString, allowed);
    QFETCH(bool, served);
    setStoredSetting("ZEM_TCP_LISTEN_ADDRESS", "127.0.0.1");
    setStoredSetting("ZEM_TCP_ALLOWED_CONTROLLERS", allowed);
    // Created before the Rig so that the messages from its start-up are captured as well.
    LogCapture log;
    Rig rig;
    rig.runner->setInterface(Runner::Tcp);
    rig.runner->setZemTcpPort(0);
    QCOMPARE(rig.runner->tcpServer()->listenAddress(), QHostAddress(QHostAddress::LocalHost));

    QTcpSocket controller;
    controller.connectToHost(QHostAddress::LocalHost, quint16(rig.runner->zemTcpPort()));
    // This succeeds for a refused controller too, because the system completes the connection
    // before the server looks at the address. The refusal shows afterwards, as a closed socket
    // that has not received even an acknowledgement.
    QVERIFY(controller.waitForConnected(10000));
    controller.write(frameOf(0x30, 1));
    if (served) {
        QCOMPARE(readFromUnit(controller, 11),
                 octets({6}) + frameOf(0x30, 1, octets({0x41, 0x48, 0, 0})));
        QVERIFY2(log.content().contains("connected from 127.0.0.1"), qPrintable(log.content()));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(controller.state(), QAbstractSocket::UnconnectedState, 10000);
        QCOMPARE(controller.readAll(), QByteArray());
        QVERIFY2(log.content().contains("not allowed, closed: 127.0.0.1"),
                 qPrintable(log.content()));
    }
}

void TestRunner::typedCharacters()
{
    Rig rig;
    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    // Cursor to column 4, row 6; yellow on black for what is typed.
    controller.write(frameOf(0x62, 2, octets({4, 6})) + frameOf(0x92, 2, octets({0x0F, 0x0C}))
                     + "ABC");
    QCOMPARE(readFromUnit(controller, 2), octets({6, 6}));
    QTRY_COMPARE(rig.runner->customElements().size(), 1);
    // The characters may arrive one by one, so the text is awaited and not compared just once. All
    // three must end up in one element, since typing goes on where the last character left off.
    QTRY_COMPARE(rig.runner->customElements().first()->text(), QStringLiteral("ABC"));
    CVideoOverlayText *first = rig.runner->customElements().first();
    QCOMPARE(first->column(), 4);
    QCOMPARE(first->row(), 6);
    // Colour payloads give the background first and the text last: 0x0F is black and 0x0C is the
    // yellow expected here.
    QCOMPARE(first->textColor(), QColor(255, 255, 0));
    QCOMPARE(first->type(), CVideoOverlayElement::InspText);

    // Moving the cursor to a free place makes the next character start a new element and leaves
    // the first one as it was.
    controller.write(frameOf(0x62, 2, octets({4, 7})) + "D");
    QTRY_COMPARE(rig.runner->customElements().size(), 2);
    QCOMPARE(rig.runner->customElements().at(1)->text(), QStringLiteral("D"));
    QCOMPARE(first->text(), QStringLiteral("ABC"));

    // Back on the first one: the next character replaces its text, the one after appends.
    controller.write(frameOf(0x62, 2, octets({4, 6})) + "XY");
    // "XY" and not "ABCXY": X replaces the old text because the cursor has just moved there, and Y
    // is added because it has not moved since.
    QTRY_COMPARE(first->text(), QStringLiteral("XY"));
    QCOMPARE(rig.runner->customElements().size(), 2);
}

void TestRunner::placedTexts()
{
    Rig rig;
    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    // Two lines for row 3: two elements, white on blue.
    controller.write(frameOf(0x98, 2, octets({3}) + "  one  ")
                     + frameOf(0x98, 2, octets({3}) + "two"));
    QCOMPARE(readFromUnit(controller, 2), octets({6, 6}));
    // Two texts for the same row do not replace each other. The first byte of the payload is the
    // row and the rest is the text, which is trimmed: "  one  " is shown as "one".
    QTRY_COMPARE(rig.runner->customElements().size(), 2);
    for (CVideoOverlayText *element : rig.runner->customElements()) {
        QCOMPARE(element->row(), 3);
        QCOMPARE(element->column(), 0);
        QCOMPARE(element->textColor(), QColor(255, 255, 255));
        // Placed texts are of a different type from typed ones, which carry InspText.
        QCOMPARE(element->type(), CVideoOverlayElement::SystemText);
        QVERIFY(element->enabled());
    }
    QCOMPARE(rig.runner->customElements().at(0)->text(), QStringLiteral("one"));

    // A text at the cursor replaces the text found there, zero bytes and all.
    controller.write(frameOf(0x62, 2, octets({0, 3})) + frameOf(0x95, 2, QByteArray("new", 3)));
    QTRY_COMPARE(rig.runner->customElements().at(0)->text(), QStringLiteral("new"));
    // Then typing there replaces it, as the cursor moved.
    controller.write("Z");
    QTRY_COMPARE(rig.runner->customElements().at(0)->text(), QStringLiteral("Z"));

    // Elsewhere a new one, without its zero bytes, in the line colours.
    controller.write(frameOf(0x62, 2, octets({9, 9})) + frameOf(0x95, 2, QByteArray("a\0b", 3)));
    QTRY_COMPARE(rig.runner->customElements().size(), 3);
    QCOMPARE(rig.runner->customElements().at(2)->text(), QStringLiteral("ab"));
    QCOMPARE(rig.runner->customElements().at(2)->column(), 9);

    // Clearing removes every one of them from the overlay.
    const int before = rig.overlay.manager->elementsCount();
    controller.write(frameOf(0x88, 0));
    QTRY_COMPARE(rig.runner->customElements().size(), 0);
    // The manager's own count must fall by three as well; it is not enough that the server forgets
    // its list.
    QCOMPARE(rig.overlay.manager->elementsCount(), before - 3);
}

void TestRunner::clockCommands_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("call");

    // The payload is day, month, century and year: 16, 12, 20, 26. The expected text is a prefix
    // that stops at the T, because the controller sends no time of day.
    QTest::newRow("16 December 2026")
            << 0x40 << octets({0x10, 0x0C, 0x14, 0x1A}) << "datetime 2026-12-16T";
    QTest::newRow("29 February 2028") << 0x40 << octets({29, 2, 20, 28}) << "datetime 2028-02-29T";
    // Both February rows must be rejected whole and not moved on into March: 2024 has no 31
    // February, and 2027 is not a leap year. An empty expected call means that the clock is left
    // alone.
    QTest::newRow("31 February") << 0x40 << octets({0x1F, 0x02, 0x14, 0x18}) << "";
    QTest::newRow("29 February 2027") << 0x40 << octets({29, 2, 20, 27}) << "";
    QTest::newRow("month 13") << 0x40 << octets({1, 13, 20, 26}) << "";
    QTest::newRow("date too short") << 0x40 << octets({1, 1, 20}) << "";
    QTest::newRow("14:05:09") << 0x50 << octets({14, 5, 9}) << "time 14:05:09";
    QTest::newRow("hour 25") << 0x50 << octets({25, 0, 0}) << "";
    QTest::newRow("second 60") << 0x50 << octets({12, 0, 60}) << "";
}

void TestRunner::clockCommands()
{
    QFETCH(int, code);
    QFETCH(QByteArray, payload);
    QFETCH(QString, call);
    LogCapture log;
    Rig rig;
    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    controller.write(frameOf(code, 2, payload));
    // The acknowledgement confirms receipt of the frame and comes for impossible dates too.
    QCOMPARE(readFromUnit(controller, 1), octets({6}));
    if (call.isEmpty()) {
        QCOMPARE(rig.clock->calls, QStringList());
        // The "invalid" message is required of complete payloads only, meaning four bytes for a
        // date and three for a time. A shorter one must merely leave the clock unset.
        if (payload.size() >= (code == 0x40 ? 4 : 3))
            QVERIFY2(log.content().contains("invalid"), qPrintable(log.content()));
    } else {
        QCOMPARE(rig.clock->calls.size(), 1);
        QVERIFY2(rig.clock->calls.first().startsWith(call), qPrintable(rig.clock->calls.first()));
    }
}

void TestRunner::defaultClockSetsSystemAndHardwareClock()
{
    RecordingCommands commands;
    Tavrin::Shared::ICommandRunner::place(&commands);
    // A cleanup guard: a shared_ptr calls its deleter even for a null pointer, so the process-wide
    // command runner is put back on every way out, including a failed check. Declared after
    // "commands", it runs before that object is destroyed.
    const std::shared_ptr<void> unplace(
            nullptr, [](void *) { Tavrin::Shared::ICommandRunner::place(nullptr); });
    Velk::Pelagon::ClockService clock;
    const QString hardware = QStringLiteral("hwclock --systohc --utc");
    QVERIFY(clock.setDateTime(QDateTime(QDate(2026, 12, 16), QTime(10, 20, 30))));
    // The system clock must come first, because hwclock copies it to the hardware clock. The
    // digits are handed on as given, with -u marking them as UTC.
    QCOMPARE(commands.calls, QStringList({"date -u -s 2026-12-16 10:20:30", hardware}));
    commands.calls.clear();
    QVERIFY(clock.setTime(QTime(14, 5, 9)));
    QCOMPARE(commands.calls, QStringList({"date -u -s 14:05:09", hardware}));
    // A failed system clock is reported and the hardware clock is left alone.
    commands.calls.clear();
    commands.dateFails = true;
    LogCapture log;
    // With date failing, setTime() must return false and the list must end there: copying now
    // would write the old time to the hardware clock.
    QVERIFY(!clock.setTime(QTime(14, 5, 9)));
    QCOMPARE(commands.calls, QStringList({"date -u -s 14:05:09"}));
}

void TestRunner::executeCommands()
{
    Rig rig;
    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    QSignalSpy lateral(rig.runner.get(), &Runner::execute3dMeasurementLateralActivate);
    QSignalSpy section(rig.runner.get(), &Runner::setDistanceCounterSection);
    QSignalSpy video(rig.runner.get(), &Runner::writeVideoCounter);
    // Drops what start-up did to the backend, so that the two enable calls below come from the
    // commands.
    rig.overlay.backend.calls.clear();
    controller.write(frameOf(0x81, 0) + frameOf(0x80, 0) + frameOf(0xD5, 0)
                     + frameOf(0x30, 2, octets({0x41, 0x20, 0, 0}))
                     + frameOf(0x70, 2, octets({1, 2, 3})));
    QCOMPARE(readFromUnit(controller, 5), octets({6, 6, 6, 6, 6}));
    // 0x81 switches the overlay off and 0x80 switches it on; the calls must come in the order of
    // the frames.
    QCOMPARE(rig.overlay.backend.calls.filter("enable"), QStringList({"enable 0", "enable 1"}));
    QCOMPARE(lateral.count(), 1);
    QCOMPARE(section.count(), 1);
    QCOMPARE(section.first().first().toFloat(), 10.0f);
    QCOMPARE(video.count(), 1);
    QCOMPARE(video.first(), QVariantList({1, 2, 3}));
}

void TestRunner::softwareIdentityAndResets()
{
    // Set before the Rig is built, because the text under test contains the version and is
    // expected right after construction.
    QCoreApplication::setApplicationVersion("2.3.1");
    Rig rig;
    DataManager *data = rig.runner->getDataManager();
    QCOMPARE(data->softwareID(),
             QStringLiteral("Velk RT850 ZEM-interface: V2.3.1 - 20180828 - 12:00"));
    QCOMPARE(data->videoCounterHours(), 10);
    QCOMPARE(data->videoCounterMinutes(), 20);
    QCOMPARE(data->videoCounterSeconds(), 30);
    QCOMPARE(data->videoCounterFrames(), 40);
    // Goes through all items, so one added later must start with format 0 or be named here beside
    // tilt and cable speed.
    for (int item = 0; item < DataManager::ItemCount; ++item) {
        const bool one = item == DataManager::Tilt || item == DataManager::CableSpeed;
        QCOMPARE(data->itemFormat(DataManager::Item(item)), one ? 1 : 0);
    }
    QCoreApplication::setApplicationVersion(QString());
}

void TestRunner::elementsSeededAndMirrored()
{
    Rig rig;
    CVideoOverlayText *section = rig.addText({{"columnBound", "SECTION_DISTANCE_COUNTER"}}, 5, 2);
    section->setEnabled(true);
    section->setTextColor(QColor(255, 0, 0));
    CVideoOverlayText *status = rig.addText({{"staticId", "3"}}, 1, 8);
    status->setText("Pipe 4");
    // Wiring first copies from the elements to the store: position, visibility, text colour and,
    // for a status line, its text. From then on changes travel the other way, from the store to
    // the elements.
    rig.runner->connectPelagon();

    DataManager *data = rig.runner->getDataManager();
    QCOMPARE(data->meterCounter1Position(), QPoint(5, 2));
    QCOMPARE(data->meterCounter1Visible(), true);
    QCOMPARE(data->meterCounter1ColorPair().first, QColor(255, 0, 0));
    QCOMPARE(data->statusLine3Text(), QStringLiteral("Pipe 4"));

    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    controller.write(frameOf(0x32, 2, octets({7, 3})) + frameOf(0x31, 0)
                     + frameOf(0xE5, 2, octets({0, 0x0D, 0x01}))
                     + frameOf(0x90, 2, octets({3}) + "Pipe 5")
                     + frameOf(0x99, 2, octets({3, 0x00, 0x0F})));
    QCOMPARE(readFromUnit(controller, 5), octets({6, 6, 6, 6, 6}));
    // The comparisons do not wait, so they rely on the commands having taken effect by the time
    // the acknowledgements are read.
    QCOMPARE(section->column(), 7);
    QCOMPARE(section->row(), 3);
    QCOMPARE(section->enabled(), false);
    QCOMPARE(section->textColor(), QColor(255, 255, 255));
    QCOMPARE(status->text(), QStringLiteral("Pipe 5"));
    QCOMPARE(status->textColor(), QColor(0, 0, 0));

    // Unwired: the store still changes and answers, the element stays.
    rig.runner->disconnectPelagon();
    // The second frame asks for 0x32 as a read, which has no answer, so it brings just its
    // acknowledgement. The store has moved to (1, 1) while the element stays at column 7.
    controller.write(frameOf(0x32, 2, octets({1, 1})) + frameOf(0x32, 1));
    QCOMPARE(readFromUnit(controller, 2), octets({6, 6}));
    QCOMPARE(data->meterCounter1Position(), QPoint(1, 1));
    QCOMPARE(section->column(), 7);
}

void TestRunner::objectTemperatureUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("format");
    QTest::newRow("Fahrenheit") << QStringLiteral("°F") << 1;
    // The exact text "°F" alone means Fahrenheit; other spellings count as Celsius, format 0.
    QTest::newRow("lower case") << QStringLiteral("°f") << 0;
    QTest::newRow("blank between") << QStringLiteral("° F") << 0;
    QTest::newRow("Celsius") << QStringLiteral("°C") << 0;
}

void TestRunner::objectTemperatureUnit()
{
    QFETCH(QString, unit);
    QFETCH(int, format);
    Rig rig;
    CVideoOverlayText *element = rig.addText({{"columnBound", "OBJECT_TEMPERATURE"}}, 2, 2);
    element->setUnit(unit);
    rig.runner->connectPelagon();
    DataManager *data = rig.runner->getDataManager();
    QCOMPARE(data->extTemperatureFormat(), format);

    // Switches to the other unit in both directions: 1 - 1 = 0 gives "°C" and 1 - 0 = 1 gives
    // "°F". A format that is neither, such as 7, shows Celsius.
    data->setExtTemperatureFormat(1 - format);
    QCOMPARE(element->unit(), format == 1 ? QStringLiteral("°C") : QStringLiteral("°F"));
    data->setExtTemperatureFormat(7);
    QCOMPARE(element->unit(), QStringLiteral("°C"));
}

void TestRunner::dispatchTable_data()
{
    QTest::addColumn<QVariantHash>("values");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("image");
    // Which store field follows the element after wiring: "position" of the section counter,
    // "date", "status2", "none".
    QTest::addColumn<QString>("wired");

    QTest::newRow("date wins over static id")
            << QVariantHash{{"columnBound", "DATE"}, {"staticId", "2"}} << "" << false << "date";
    // An image is not wired even though its column is known.
    QTest::newRow("image with date")
            << QVariantHash{{"columnBound", "DATE"}} << "" << true << "none";
    QTest::newRow("static id 2 as text")
            << QVariantHash{{"staticId", "2"}} << "" << false << "status2";
    QTest::newRow("static id 5") << QVariantHash{{"staticId", "5"}} << "" << false << "none";
    QTest::newRow("static id not a number")
            << QVariantHash{{"staticId", "two"}} << "" << false << "none";
    QTest::newRow("unknown column")
            << QVariantHash{{"columnBound", "OBJ_Key"}} << "" << false << "none";
}

void TestRunner::dispatchTable()
{
    QFETCH(QVariantHash, values);
    QFETCH(QString, caption);
    QFETCH(bool, image);
    QFETCH(QString, wired);
    Rig rig;
    CVideoOverlayElement *element = nullptr;
    ElementParam param(values);
    if (image)
        element = rig.overlay.manager->createImage(param);
    else
        element = rig.overlay.manager->createText(param);
    element->setParamObject(param);
    // The place (4, 4) serves as a marker: if the date in the store has it, it was seeded by this
    // element.
    element->setColumn(4);
    element->setRow(4);
    element->setEnabled(true);
    rig.runner->connectPelagon();

    DataManager *data = rig.runner->getDataManager();
    // Comparing two truth values checks both directions at once: the expected store field follows
    // the element, and in the rows for "none" neither field does.
    QCOMPARE(data->datePosition() == QPoint(4, 4), wired == "date");
    QCOMPARE(data->statusLine2Visible(), wired == "status2");
    // A change reaches the element only when it was wired.
    data->setDateVisible(false);
    data->setStatusLine2Visible(false);
    QCOMPARE(element->enabled(), wired == "none");
}

void TestRunner::freeText()
{
    Rig rig;
    CVideoOverlayText *box = rig.addText({{"columnCaption", "OSD_FREE_TEXT_BOX"}}, 0, 10);
    box->setCaption("OSD_FREE_TEXT_BOX");
    rig.runner->connectPelagon();
    DataManager *data = rig.runner->getDataManager();
    // Lines are trimmed, empty ones are dropped and the rest are joined by line breaks: five
    // entries become "A\nB". The second argument arrives at the element as its timeout.
    data->setLineText({"  A ", "", "B ", QString(), QString()}, 3);
    QCOMPARE(box->text(), QStringLiteral("A\nB"));
    QCOMPARE(box->timeout(), 3);
    QVERIFY(box->enabled());
    // The store keeps the cleaned lines and not the ones it was handed.
    QCOMPARE(data->lineText(), QStringList({"A", "B"}));
    // The raw lines again differ from the cleaned ones: shown again.
    box->setText("gone");
    data->setLineText({"  A ", "", "B ", QString(), QString()}, 0);
    QCOMPARE(box->text(), QStringLiteral("A\nB"));
}

void TestRunner::profileReloadsWireOnce()
{
    QTemporaryDir user;
    QVERIFY(user.isValid());
    // Points the application at a temporary folder, so that working with profiles does not touch
    // the user's own files; the last line of the test takes this back.
    CApplicationDirectories::setUserDir(user.path());
    Rig rig;
    // Without a current profile a load announcement wires nothing.
    rig.addText({{"columnBound", "TOTAL_DISTANCE_COUNTER"}}, 3, 3);
    emit rig.overlay.manager->profileLoaded();
    // The store still has its default position, although an element for this counter exists at (3,
    // 3).
    QCOMPARE(rig.runner->getDataManager()->meterCounter3Position(), QPoint());

    auto *profiles = new Tavrin::VideoOverlay::VideoOverlayProfilesModel(rig.overlay.manager.get());
    rig.overlay.manager->setProfilesModel(profiles);
    Tavrin::VideoOverlay::Profile profile;
    profiles->setCurrentProfile(&profile);

    CVideoOverlayText *counter = nullptr;
    for (int load = 0; load < 3; ++load) {
        // Each load throws the old elements away and creates new ones under the same keys, as a
        // real reload does, so wiring left from an earlier round would come on top of the new.
        rig.overlay.manager->removeElements();
        counter = rig.addText({{"columnBound", "TOTAL_DISTANCE_COUNTER"}}, 1, 1);
        rig.addText({{"staticId", "1"}}, 0, 0);
        emit rig.overlay.manager->profileLoaded();
    }
    QCOMPARE(rig.runner->getDataManager()->meterCounter3Position(), QPoint(1, 1));

    // The calls are cleared after the last load. Three changes must then give exactly three calls;
    // with wiring piled up over three loads, each would appear several times.
    rig.accessor.calls.clear();
    DataManager *data = rig.runner->getDataManager();
    data->setMeterCounter3Position(QPoint(9, 1));
    data->setStatusLine1Text("after three loads");
    data->setMeterCounter3ColorPair(ColorPair(QColor(255, 0, 0), QColor(0, 0, 0)));
    QCOMPARE(rig.accessor.calls, QStringList({"position TOTAL_DISTANCE_COUNTER", "text 1",
                                              "colour TOTAL_DISTANCE_COUNTER"}));
    QCOMPARE(counter->column(), 9);
    QCOMPARE(counter->textColor(), QColor(255, 0, 0));
    // Status lines are looked up by their static id, counters by the name of their column.
    auto *status = qobject_cast<CVideoOverlayText *>(rig.accessor.element("1"));
    QVERIFY(status);
    QCOMPARE(status->text(), QStringLiteral("after three loads"));
    CApplicationDirectories::setUserDir(QString());
}

void TestRunner::blankCustomTextsVanish()
{
    Rig rig;
    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    // The blank text may already be gone when the ACKs are read: its removal is counted.
    QSignalSpy removed(rig.overlay.manager.get(),
                       &Tavrin::VideoOverlay::CVideoOverlayManager::beforeRemoveElement);
    // Two texts at two places: one of blanks, which must be removed in time, and "K", which must
    // survive.
    controller.write(frameOf(0x62, 2, octets({1, 1})) + frameOf(0x95, 2, "   ")
                     + frameOf(0x62, 2, octets({2, 2})) + frameOf(0x95, 2, "K"));
    QCOMPARE(readFromUnit(controller, 4), octets({6, 6, 6, 6}));
    QTRY_COMPARE_WITH_TIMEOUT(rig.runner->customElements().size(), 1, 10000);
    QCOMPARE(rig.runner->customElements().first()->text(), QStringLiteral("K"));
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 10000);
    // Still there a while later.
    QTest::qWait(3 * Runner::ClearEmptyTextsIntervalMs);
    QCOMPARE(rig.runner->customElements().size(), 1);
    QCOMPARE(removed.count(), 1);
}

void TestRunner::deviceValuesReachReadAnswers()
{
    Rig rig;
    QTcpSocket controller;
    QVERIFY(rig.connectController(controller));
    emit rig.crawler.crawlerTemperatureChanged(23);
    emit rig.camera.panPositionChanged(-1350);
    emit rig.kelm.kelmTemperatureChanged(21.5f);
    // The pitch signal carries no value, so the server has to ask the crawler for it. The value
    // must therefore be in place before the signal is emitted.
    rig.crawler.values.insert("getCrawlerPitch", 2.5f);
    emit rig.crawler.crawlerPitchChanged();
    controller.write(frameOf(0xC0, 1));
    // The whole number 23 from the crawler reaches the controller as the float 23.0, or 41 B8 00
    // 00.
    QCOMPARE(readFromUnit(controller, 11),
             octets({6}) + frameOf(0xC0, 1, octets({0x41, 0xB8, 0, 0})));
    DataManager *data = rig.runner->getDataManager();
    QCOMPARE(data->panPositionValue(), -1350.0f);
    QCOMPARE(data->extTemperatureValue(), 21.5f);
    QCOMPARE(data->inclinationValue(), 2.5f);
}

namespace RunnerTest {

// One device signal, the value it carries and the store item that must hold it.
struct DeviceFeed
{
    const char *name;
    std::function<void(Rig &)> emitValue;
    DataManager::Item item;
    float value;
};

// The table is shared by the _data slot and its test, and the rows pass just an index. That way
// the struct with its function need not be registered as a Qt meta type.
const QVector<DeviceFeed> &deviceFeeds()
{
    // All these values have an exact float form, so the test can compare them with ==. Negative
    // and large ones such as -1350 and 32767 would reveal a scaling, a limit or a lost sign.
    static const QVector<DeviceFeed> feeds = {
            {"reel speed", [](Rig &rig) { emit rig.reel.calculatedReelSpeedChanged(12.25f); },
             DataManager::CableSpeed, 12.25f},
            {"object temperature", [](Rig &rig) { emit rig.kelm.kelmTemperatureChanged(-3.5f); },
             DataManager::ExtTemperature, -3.5f},
            {"crawler temperature",
             [](Rig &rig) { emit rig.crawler.crawlerTemperatureChanged(23); },
             DataManager::CrawlerTemperature, 23.0f},
            {"crawler pressure", [](Rig &rig) { emit rig.crawler.crawlerPressureChanged(-150); },
             DataManager::CrawlerPressure, -150.0f},
            {"crawler roll", [](Rig &rig) { emit rig.crawler.crawlerRollChanged(181.5f); },
             DataManager::CrawlerRoll, 181.5f},
            {"crawler pitch",
             [](Rig &rig) {
                 rig.crawler.values.insert("getCrawlerPitch", -7.75f);
                 emit rig.crawler.crawlerPitchChanged();
             },
             DataManager::Inclination, -7.75f},
            {"camera pan", [](Rig &rig) { emit rig.camera.panPositionChanged(-1350); },
             DataManager::Pan, -1350.0f},
            {"camera tilt", [](Rig &rig) { emit rig.camera.tiltPositionChanged(32767); },
             DataManager::Tilt, 32767.0f},
            {"camera temperature", [](Rig &rig) { emit rig.camera.cameraTemperatureChanged(71); },
             DataManager::CameraTemperature, 71.0f},
            {"camera pressure", [](Rig &rig) { emit rig.camera.cameraPressureChanged(1013); },
             DataManager::Pressure, 1013.0f},
    };
    return feeds;
}

} // namespace RunnerTest

void TestRunner::everyDeviceSignalFeedsItsValue_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < deviceFeeds().size(); ++i)
        QTest::newRow(deviceFeeds().at(i).name) << i;
}

// Each device value lands unscaled in its own item and in no other.
void TestRunner::everyDeviceSignalFeedsItsValue()
{
    QFETCH(int, index);
    const DeviceFeed &feed = deviceFeeds().at(index);
    Rig rig;
    // Cutting the element wiring leaves the device feeds: their sender is the device.
    rig.runner->disconnectPelagon();
    DataManager *data = rig.runner->getDataManager();
    // A snapshot taken before the signal, since an item's starting value need not be zero.
    // Afterwards the item that was fed must hold the new value and the others their old one.
    QVector<float> before;
    for (int item = 0; item < DataManager::ItemCount; ++item)
        before << data->itemValue(DataManager::Item(item));

    feed.emitValue(rig);
    for (int item = 0; item < DataManager::ItemCount; ++item) {
        const float expected = item == feed.item ? feed.value : before.at(item);
        QVERIFY2(data->itemValue(DataManager::Item(item)) == expected,
                 qPrintable(DataManager::itemKey(DataManager::Item(item))));
    }
}

void TestRunner::everyBoundColumnReachesItsItem_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("item");
    const QVector<QPair<const char *, DataManager::Item>> rows = {
            {"TOTAL_DISTANCE_COUNTER", DataManager::MeterCounter3},
            {"SECTION_DISTANCE_COUNTER", DataManager::MeterCounter1},
            {"SAT_DISTANCE_COUNTER", DataManager::MeterCounter2},
            {"SPEED", DataManager::CableSpeed},
            {"DATE", DataManager::Date},
            {"TIME", DataManager::Time},
            {"VIDEO_TIME_COUNTER", DataManager::VideoCounter},
            {"CAMERA_TILT", DataManager::Tilt},
            {"CAMERA_TEMPERATURE", DataManager::CameraTemperature},
            {"CAMERA_PAN", DataManager::Pan},
            {"CAMERA_PRESSURE", DataManager::Pressure},
            {"CRAWLER_PITCH", DataManager::Inclination},
            {"CRAWLER_ROLL", DataManager::CrawlerRoll},
            {"CRAWLER_TEMPERATURE", DataManager::CrawlerTemperature},
            {"CRAWLER_PRESSURE", DataManager::CrawlerPressure},
            {"OBJECT_TEMPERATURE", DataManager::ExtTemperature},
    };
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << int(row.second);
}

// The element seeds its own item only, and the item's later moves reach the element.
void TestRunner::everyBoundColumnReachesItsItem()
{
    QFETCH(QString, column);
    QFETCH(int, item);
    Rig rig;
    CVideoOverlayText *element = rig.addText({{"columnBound", column}}, 4, 6);
    rig.runner->connectPelagon();

    DataManager *data = rig.runner->getDataManager();
    for (int other = 0; other < DataManager::ItemCount; ++other) {
        // The place (4, 6) given to the element tells which items were seeded. Comparing the two
        // conditions fails both when the right item was missed and when another one was hit.
        const bool seeded = data->itemPosition(DataManager::Item(other)) == QPoint(4, 6);
        QVERIFY2(seeded == (other == item),
                 qPrintable(DataManager::itemKey(DataManager::Item(other))));
    }
    data->setItemPosition(DataManager::Item(item), QPoint(9, 2));
    QCOMPARE(element->column(), 9);
    QCOMPARE(element->row(), 2);
}

// The devices outlive the server at shut-down and in tests; what they emit afterwards must reach
// no handler of the deleted server.
void TestRunner::deviceConnectionsEndWithTheServer()
{
    Rig rig;
    // The camera is missing from this list because the Rig does not wrap it in Counted, so its
    // receivers cannot be counted.
    const auto counts = [&rig]() {
        return QList<int>{rig.reel.receiversOf(SIGNAL(calculatedReelSpeedChanged(float))),
                          rig.kelm.receiversOf(SIGNAL(kelmTemperatureChanged(float))),
                          rig.crawler.receiversOf(SIGNAL(crawlerTemperatureChanged(int))),
                          rig.crawler.receiversOf(SIGNAL(crawlerPressureChanged(int))),
                          rig.crawler.receiversOf(SIGNAL(crawlerRollChanged(float))),
                          rig.crawler.receiversOf(SIGNAL(crawlerPitchChanged()))};
    };
    // Exactly one connection for each signal: none would mean a value that does not arrive, and
    // two would mean that it is handled twice.
    QCOMPARE(counts(), QList<int>({1, 1, 1, 1, 1, 1}));
    rig.runner.reset();
    QCOMPARE(counts(), QList<int>({0, 0, 0, 0, 0, 0}));
    // Emitting with the server gone must simply have no effect; a handler still attached would run
    // on a deleted object.
    emit rig.crawler.crawlerTemperatureChanged(23);
    emit rig.reel.calculatedReelSpeedChanged(1.5f);
}

QTEST_MAIN(TestRunner)
#include "tst_runner.moc"
