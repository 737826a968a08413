#pragma once

#include "bootsplash.h"
#include "catalogprojectfixture.h"
#include "corvaneapplication.h"
#include "gpsreceiver.h"
#include "headcamera.h"
#include "headmotion.h"
#include "programenvironment.h"
#include "reelwheel.h"
#include "sampledataset.h"

#include "libdevicebackend/backend/elementprofile.h"
#include "libdevicebackend/camerasender.h"
#include "libdevicebus/gatewaybox.h"
#include "libdevicesystem/atexbus.h"
#include "libdevicesystem/mosquittobroker.h"
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"
#include "libmisc/capplicationdirectories.h"
#include "libnetcontrol/networkmanager.h"
#include "libphyregs/miiregisteraccess.h"
#include "libsharedbase/system/commandrunner.h"
#include "testsupport/copytree.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QProcess>
#include <QSettings>

#include <atomic>
#include <memory>

// Where every stand-in of the machine writes what it was asked to do instead of doing it: one
// line per request, with the time, flushed at once so that a killed run keeps its lines.
class StandInLog
{
public:
    bool open(const QString &path)
    {
        m_file.setFileName(path);
        return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    void write(const QString &kind, const QString &what)
    {
        QMutexLocker locker(&m_mutex);
        const QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs)
                             + QLatin1Char(' ') + kind + QLatin1Char(' ') + what
                             + QLatin1Char('\n');
        m_file.write(line.toUtf8());
        m_file.flush();
    }
    QString path() const { return m_file.fileName(); }

private:
    QMutex m_mutex;
    QFile m_file;
};

// The unit's system commands (date, hwclock, mount, umount, reboot, ...): logged, never run;
// mount and umount of the stick change the unit's mount table under the root.
class StandInCommands : public Tavrin::Shared::ICommandRunner
{
public:
    explicit StandInCommands(StandInLog &log) : m_log(log) { }

    Tavrin::Shared::CommandResult run(const QString &program, const QStringList &arguments,
                                      int timeoutMs) override
    {
        m_log.write(QStringLiteral("command"),
                    program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        Tavrin::Shared::CommandResult result = recorded.run(program, arguments, timeoutMs);
        // A unit's command that the stand-in only logs did what it was asked.
        if (program != QLatin1String("mount") && program != QLatin1String("umount"))
            result.exitCode = 0;
        return result;
    }

    RecordingCommandRunner recorded;

private:
    StandInLog &m_log;
};

// The operating system's actions of the device system: programs logged, never run; files
// written for real, under the root only.
class StandInOsActions : public Velk::Library::RecordingOsActions
{
public:
    StandInOsActions(const QString &root, StandInLog &log)
        : RecordingOsActions(root), m_log(log) { }

    int run(const QString &program, const QStringList &arguments) override
    {
        m_log.write(QStringLiteral("run"),
                    program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return RecordingOsActions::run(program, arguments);
    }
    int runCapturing(const QString &program, const QStringList &arguments,
                     QByteArray *output) override
    {
        m_log.write(QStringLiteral("run"),
                    program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return RecordingOsActions::runCapturing(program, arguments, output);
    }
    bool writeFile(const QString &path, const QByteArray &content) override
    {
        m_log.write(QStringLiteral("write"), path);
        return RecordingOsActions::writeFile(path, content);
    }

private:
    StandInLog &m_log;
};

// The unit's own Ethernet PHY as registers in memory: reads give what was written last (a link
// that is up at first), so that the link diagnosis never reaches the machine's interfaces.
class SimulatedPhy : public Velk::MiiRegisterAccess
{
public:
    // Reads of every simulated PHY so far.
    static std::atomic<int> &reads()
    {
        static std::atomic<int> count{0};
        return count;
    }

    bool readRegister(int reg, uint16_t &value) override
    {
        reads().fetch_add(1);
        value = m_registers.value(reg, reg == 1 ? uint16_t(0x796D) : uint16_t(0));
        return true;
    }
    bool writeRegister(int reg, uint16_t value) override
    {
        m_registers.insert(reg, value);
        return true;
    }

private:
    QMap<int, uint16_t> m_registers;
};

// A whole unit on an ordinary machine, set up before the program's application object exists:
// everything in one folder (the unit's root, a home of its own with the program's settings, the
// stand-ins' log), the unit's own broker on loopback, the head camera's moving H.264 picture on a
// loopback port, the unit's sample data set (sampledataset.h), and on the device bus behind
// a serial gateway on a pseudo-terminal the crawler (node 2), the camera (node 3) and the reel
// (node 5), which counts while the crawler drives, and a head that answers the dashboard's
// macros, pan, tilt, light and laser (headmotion.h); a GPS receiver on a pseudo-terminal of its
// own. The folder's root is kept from one start to the next: a second start finds the projects of
// the first.
class SimulatedUnit
{
public:
    ~SimulatedUnit()
    {
        m_head.reset();
        m_reel.reset();
        m_box.reset();
        m_camera.stop();
        m_broker.reset();
        Tavrin::Shared::ICommandRunner::place(nullptr);
        Velk::Library::CVelkOsDefinitions::setOsActions(nullptr);
        BootSplash::setLauncher({});
        CorvaneApplication::setOwnLinkAccess({});
        Tavrin::Network::NetworkManager::setCommandRunner(
                [](const QString &program, const QStringList &arguments) {
                    return QProcess::execute(program, arguments);
                });
    }

    // False with what did not start in error.
    bool start(const QString &folder, QString *error)
    {
        const QDir unit(folder);
        m_root = unit.absoluteFilePath(QStringLiteral("root"));
        const QString home = unit.absoluteFilePath(QStringLiteral("home"));
        for (const QString &path :
             {home + QStringLiteral("/.config"), home + QStringLiteral("/.cache"),
              home + QStringLiteral("/.local/share"), home + QStringLiteral("/run"),
              home + QStringLiteral("/tmp")}) {
            if (!QDir().mkpath(path))
                return fail(error, QStringLiteral("the folder %1 could not be made").arg(path));
        }
        // The broker's folders an earlier run left (one ended by a signal) go; the udev testbed
        // this run may be under has its folder there too.
        const QDir temporary(home + QStringLiteral("/tmp"));
        for (const QString &left :
             temporary.entryList({QStringLiteral("qt_temp-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(temporary.filePath(left)).removeRecursively();
        QFile::setPermissions(home + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Settings, caches and temporary files of the program and its children stay in the
        // unit's folder.
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
        qputenv("TMPDIR", (home + QStringLiteral("/tmp")).toUtf8());
        if (!QFileInfo::exists(m_root + QStringLiteral("/etc/angstrom-version"))
            && !TestSupport::copyTree(QStringLiteral(CORVANE_SOURCE_DIR "/tests/corvane2/root"),
                                      m_root))
            return fail(error, QStringLiteral("the unit's root was not copied to ") + m_root);
        qputenv("CORVANE_ROOT", m_root.toUtf8());
        if (!m_log.open(unit.absoluteFilePath(QStringLiteral("stand-ins.log"))))
            return fail(error, QStringLiteral("the stand-ins' log could not be opened"));
        m_log.write(QStringLiteral("start"), m_root);
        placeStandIns();

        // Its configuration lies in a temporary folder: made after TMPDIR points into the unit.
        m_broker = std::make_unique<MosquittoBroker>();
        if (!m_broker->start())
            return fail(error, QStringLiteral("the broker (/usr/sbin/mosquitto) did not start on "
                                              "a loopback port"));
        Velk::Backend::ElementProfile profile = Velk::Backend::ElementProfile::current();
        const int cameraPort = CameraSender::freePort();
        if (cameraPort <= 0)
            return fail(error, QStringLiteral("no free loopback port for the camera's picture"));
        profile.setCameraPort(cameraPort);
        Velk::Backend::ElementProfile::setCurrent(profile);
        if (!m_camera.start(cameraPort))
            return fail(error, QStringLiteral("the camera's test picture did not start"));
        if (!m_pty.isValid())
            return fail(error, QStringLiteral("no pseudo-terminal for the device bus"));

        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("MQTT_BROKER_PORT"), QString::number(m_broker->port()));
        // The GPS receiver's port is the unit's pseudo-terminal.
        if (!m_gps.isValid())
            return fail(error, QStringLiteral("no pseudo-terminal for the GPS receiver"));
        settings.setValue(QStringLiteral("GPS_PORT"), m_gps.portName());
        // A unit of the United Kingdom, set up before it is handed over: its locale is en_GB
        // and its first start-up questions are answered (their Metric would make it de_DE).
        // Kept once there: the operator's later choice.
        if (!settings.contains(QStringLiteral("LocaleName"))) {
            settings.setValue(QStringLiteral("LocaleName"), QStringLiteral("en_GB"));
            settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
        }
        settings.endGroup();
        settings.sync();
        useSerialGateway(m_pty.slaveName());
        useLoopbackCamera();

        const QString applicationFolder = CApplicationDirectories::applicationDirectoryFor(
                QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
        // The data set's default overlay carries the distance among its elements.
        if (!SampleDataSet::install(applicationFolder, m_root + QStringLiteral("/media/userdata")))
            return fail(error, QStringLiteral("the catalogs and templates were not installed"));

        // The crawler as its HD model (class 122), which the HD unit takes; the head reports a
        // pan or tilt as reached.
        QList<SimNode> nodes = atexNodes();
        nodes[0].deviceId = 0x0200007Au;
        m_simulator = std::make_unique<NodeSimulator>(nodes);
        m_simulator->answerHeadMoves = true;
        return true;
    }

    // A FAT32 stick at /media/usbdrive of the root, mounted; under the udev testbed
    // (runUnderUdevTestbed), which lists it as /dev/sdb. Its image is made once and kept, like
    // the rest of the root. Its folder, or "" with what failed in error.
    QString addUsbStick(QString *error)
    {
        const QDir root(m_root);
        if (!root.mkpath(QStringLiteral("dev")) || !root.mkpath(QStringLiteral("media/usbdrive"))) {
            fail(error, QStringLiteral("the stick's folders could not be made"));
            return QString();
        }
        const QString image = root.filePath(QStringLiteral("dev/sdb1"));
        if (!QFileInfo::exists(image)) {
            QProcess mkfs;
            mkfs.start(QStringLiteral("mkfs.fat"),
                       {QStringLiteral("-C"), QStringLiteral("-F"), QStringLiteral("32"), image,
                        QStringLiteral("40000")});
            if (!mkfs.waitForFinished(30000) || mkfs.exitCode() != 0) {
                QFile::remove(image);
                fail(error, QStringLiteral("mkfs.fat did not make the stick's image"));
                return QString();
            }
        }
        m_commands.recorded.stickLine =
                QStringLiteral("/dev/sdb1 /media/usbdrive vfat rw,relatime 0 0");
        m_commands.recorded.writeTable(m_commands.recorded.readTable()
                                       << m_commands.recorded.stickLine);
        return root.filePath(QStringLiteral("media/usbdrive"));
    }

    // Once the application object exists: the gateway box answers on the terminal and the
    // reel's wheel turns.
    void connectDevices()
    {
        m_box = std::make_unique<GatewayBox>(m_pty, *m_simulator);
        m_reel = std::make_unique<ReelWheel>(*m_box, *m_simulator);
        m_head = std::make_unique<HeadMotion>(*m_box, *m_simulator, m_camera);
        m_gps.start();
    }

    QString rootPath() const { return m_root; }
    QString logPath() const { return m_log.path(); }
    quint16 brokerPort() const { return m_broker ? m_broker->port() : 0; }
    const ReelWheel *reel() const { return m_reel.get(); }
    const HeadMotion *head() const { return m_head.get(); }
    GatewayBox *gateway() const { return m_box.get(); }

private:
    static bool fail(QString *error, const QString &what)
    {
        if (error)
            *error = what;
        return false;
    }

    void placeStandIns()
    {
        QDir(m_root).mkpath(QStringLiteral("etc"));
        m_commands.recorded.table = m_root + QStringLiteral("/etc/mtab");
        m_commands.recorded.writeTable({QStringLiteral("/dev/mmcblk0p2 / ext4 rw 0 0")});
        Tavrin::Shared::ICommandRunner::place(&m_commands);
        m_actions = std::make_unique<StandInOsActions>(m_root, m_log);
        Velk::Library::CVelkOsDefinitions::setOsActions(m_actions.get());
        StandInLog *log = &m_log;
        BootSplash::setLauncher([log](const QString &program, const QStringList &arguments) {
            log->write(QStringLiteral("splash"),
                       program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
            return true;
        });
        Tavrin::Network::NetworkManager::setCommandRunner(
                [log](const QString &program, const QStringList &arguments) {
                    log->write(QStringLiteral("network"),
                               program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
                    return 0;
                });
        CorvaneApplication::setOwnLinkAccess([] { return std::make_unique<SimulatedPhy>(); });
    }

    QString m_root;
    StandInLog m_log;
    StandInCommands m_commands{m_log};
    std::unique_ptr<StandInOsActions> m_actions;
    std::unique_ptr<MosquittoBroker> m_broker;
    HeadCamera m_camera;
    PseudoTerminal m_pty;
    GpsReceiver m_gps;
    std::unique_ptr<NodeSimulator> m_simulator;
    std::unique_ptr<GatewayBox> m_box;
    std::unique_ptr<ReelWheel> m_reel;
    std::unique_ptr<HeadMotion> m_head;
};
