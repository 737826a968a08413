#pragma once

#include "libdevicesystem/mosquittobroker.h"
#include "libsharedbase/system/commandrunner.h"
#include "testsupport/copytree.h"
#include "testsupport/xvfbdisplay.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <vector>

// The system commands the program runs (mount, umount, date, ...) are recorded and never reach
// the machine, where a test may run as root. mount and umount of the USB stick put its line into
// the test's mount table and take it out, as the unit's mount configuration does.
class RecordingCommandRunner : public Tavrin::Shared::ICommandRunner
{
public:
    QString table;
    QString stickLine;

    Tavrin::Shared::CommandResult run(const QString &program, const QStringList &arguments,
                                      int) override
    {
        QMutexLocker locker(&m_mutex);
        m_calls << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        Tavrin::Shared::CommandResult result;
        result.started = true;
        if (!stickLine.isEmpty()
            && (program == QLatin1String("mount") || program == QLatin1String("umount"))) {
            QStringList lines = readTable();
            const bool mounted = lines.contains(stickLine);
            const bool mounting = program == QLatin1String("mount");
            result.exitCode = mounted == mounting ? 32 : 0;
            if (mounting)
                lines << stickLine;
            else
                lines.removeAll(stickLine);
            lines.removeDuplicates();
            writeTable(lines);
        }
        return result;
    }

    QStringList calls() const
    {
        QMutexLocker locker(&m_mutex);
        return m_calls;
    }

    QStringList readTable() const
    {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void writeTable(const QStringList &lines) const
    {
        QFile file(table);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
};

// USB disks come from the udev testbed of the drive tests: the test restarts itself under
// umockdev-run once, before anything else. False when it could not.
inline bool runUnderUdevTestbed(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsEmpty("UMOCKDEV_DIR"))
        return true;
    QByteArrayList args{"umockdev-run", "-d",
                        CORVANE_TEST_SOURCE_DIR "/../libsharedbase/data/usbdisks.umockdev", "--"};
    for (int i = 0; i < argc; ++i)
        args << QByteArray(argv[i]);
    std::vector<char *> pointers;
    for (QByteArray &arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    fflush(stdout);
    execvp("umockdev-run", pointers.data());
    fprintf(stderr, "umockdev-run could not be started\n");
    return false;
}

// What the real program needs around it in a test, set up before its application object exists:
// an X server of the test's own with the virtual keyboard as input method (as the program's entry
// point sets it), a copy of the fixture root as the program's root, a broker on a free loopback
// port and the settings that point the device system at it. Everything lives as long as this.
class ProgramEnvironment
{
public:
    // False after naming on standard error, under the test's name, what did not start.
    bool start(const char *testName)
    {
        const QString display = m_xvfb.start(1280, 800);
        if (display.isEmpty()) {
            fprintf(stderr, "%s: Xvfb did not start\n", testName);
            return false;
        }
        qputenv("DISPLAY", display.toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
        if (!m_root.isValid()
            || !TestSupport::copyTree(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/root"),
                                      m_root.path())) {
            fprintf(stderr, "%s: the fixture root was not copied\n", testName);
            return false;
        }
        qputenv("CORVANE_ROOT", m_root.path().toUtf8());
        if (!m_broker.start()) {
            fprintf(stderr, "%s: the broker did not start\n", testName);
            return false;
        }
        QDir(m_root.path()).mkpath(QStringLiteral("etc"));
        m_commands.table = m_root.path() + QStringLiteral("/etc/mtab");
        m_commands.writeTable({QStringLiteral("/dev/mmcblk0p2 / ext4 rw 0 0")});
        Tavrin::Shared::ICommandRunner::place(&m_commands);
        QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
        settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
        settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("100"));
        settings.setValue(QStringLiteral("MQTT_BROKER_PORT"), QString::number(m_broker.port()));
        settings.setValue(QStringLiteral("FIRST_START"), QStringLiteral("FALSE"));
        return true;
    }

    ~ProgramEnvironment() { Tavrin::Shared::ICommandRunner::place(nullptr); }

    // A FAT32 stick at /media/usbdrive of the root, mounted; the test runs under the udev
    // testbed (runUnderUdevTestbed), which lists the stick as /dev/sdb. Its folder, or "".
    QString addUsbDrive()
    {
        const QDir root(m_root.path());
        if (!root.mkpath(QStringLiteral("dev")) || !root.mkpath(QStringLiteral("media/usbdrive")))
            return QString();
        QProcess mkfs;
        mkfs.start(QStringLiteral("mkfs.fat"),
                   {QStringLiteral("-C"), QStringLiteral("-F"), QStringLiteral("32"),
                    root.filePath(QStringLiteral("dev/sdb1")), QStringLiteral("40000")});
        if (!mkfs.waitForFinished(30000) || mkfs.exitCode() != 0)
            return QString();
        m_commands.stickLine = QStringLiteral("/dev/sdb1 /media/usbdrive vfat rw,relatime 0 0");
        m_commands.writeTable(m_commands.readTable() << m_commands.stickLine);
        return root.filePath(QStringLiteral("media/usbdrive"));
    }

    QString rootPath() const { return m_root.path(); }
    const RecordingCommandRunner &commands() const { return m_commands; }

private:
    XvfbDisplay m_xvfb;
    QTemporaryDir m_root;
    MosquittoBroker m_broker;
    RecordingCommandRunner m_commands;
};

// A QML expression evaluated in the context of the engine's first root object (the main window);
// an error is logged and gives an invalid value.
inline QVariant mainWindowValue(QQmlApplicationEngine *engine, const QString &expression)
{
    QObject *root = engine->rootObjects().value(0);
    if (!root)
        return QVariant();
    QQmlExpression evaluated(engine->contextForObject(root), root, expression);
    const QVariant value = evaluated.evaluate();
    if (evaluated.hasError())
        qWarning("%s", qPrintable(evaluated.error().toString()));
    return value;
}

// The first visible item of that name under the root, depth first.
inline QQuickItem *findVisibleItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findVisibleItem(child, name))
            return found;
    }
    return nullptr;
}

// Points the device system at a serial gateway on that terminal, waiting long enough for it.
inline void useSerialGateway(const QString &terminal)
{
    QSettings settings(QStringLiteral("Ostrel"), QStringLiteral("Tavrin Merivane"));
    settings.beginGroup(QStringLiteral("SETTINGS_CUSTOM"));
    settings.setValue(QStringLiteral("CANBUS_PORT"), terminal + QStringLiteral(";115200"));
    settings.setValue(QStringLiteral("CAN_GATEWAY_WAIT_MS"), QStringLiteral("10000"));
}
