/*
 * Checks which files CVelkOsDefinitions writes and which commands it issues, with
 * RecordingOsActions put in place of its operating system layer. Unit paths are mapped below a
 * temporary directory, and each action leaves a text record starting with "run" or "write". A test
 * prepares files under that root, makes a static call and compares the file content or the
 * records. The layer is shared static state, so init() installs a new one for each test or data
 * row and cleanup() removes it.
 */
#include "libdevicesystem/os/cvelkosdefinitions.h"
#include "libdevicesystem/os/recordingosactions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Velk::Library;

class TestOsDefinitions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void flagFileContent_data();
    void flagFileContent();
    void flagEnabled_data();
    void flagEnabled();
    void badFlagNameWritesNothing_data();
    void badFlagNameWritesNothing();
    void bootCountThroughBootLoader_data();
    void bootCountThroughBootLoader();
    void bootCountThroughSysfs();
    void powerCommands_data();
    void powerCommands();
    void hdmiBlank();
    void refusedWriteIsNoSuccess();

private:
    QString hostFile(const QString &unitPath) const { return m_actions->hostPath(unitPath); }
    // Gives an empty array both for an empty file and for one that cannot be opened, so a
    // comparison with non-empty content also proves that the file exists.
    QByteArray readHost(const QString &unitPath) const
    {
        QFile f(hostFile(unitPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QScopedPointer<QTemporaryDir> m_root;
    QScopedPointer<RecordingOsActions> m_actions;
};

void TestOsDefinitions::init()
{
    m_root.reset(new QTemporaryDir);
    QVERIFY(m_root->isValid());
    // Opening a file for writing does not create its directory, so the settings directory has to
    // exist before a test puts a flag file there.
    QVERIFY(QDir(m_root->path()).mkpath(QStringLiteral("usr/local/corvane2/settings")));
    m_actions.reset(new RecordingOsActions(m_root->path()));
    // Only a raw pointer is handed over; m_actions stays the owner.
    CVelkOsDefinitions::setOsActions(m_actions.data());
}

void TestOsDefinitions::cleanup()
{
    // Must come before the next init(), which deletes the old object through m_actions.reset();
    // the static pointer would otherwise dangle.
    CVelkOsDefinitions::setOsActions(nullptr);
}

void TestOsDefinitions::flagFileContent_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("mountstatus 1") << 1 << "mountstatus" << QByteArray("1\n");
    QTest::newRow("coredump 0") << 0 << "coredumpenabledstatus" << QByteArray("0\n");
    QTest::newRow("negative") << -3 << "factoryresetstatus" << QByteArray("-3\n");
}

void TestOsDefinitions::flagFileContent()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    // The old content has 25 characters and the new one two or three, so a write that does not
    // truncate the file would leave a tail and fail the comparison.
    QFile old(hostFile("/usr/local/corvane2/settings/" + name));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("a much longer old content");
    old.close();

    CVelkOsDefinitions::setSettingParameterStatus(value, name);
    QCOMPARE(readHost("/usr/local/corvane2/settings/" + name), content);
    // The flag has to be written directly, not through a command.
    for (const QString &record : m_actions->records())
        QVERIFY2(!record.startsWith(QLatin1String("run")), qPrintable(record));
}

void TestOsDefinitions::flagEnabled_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("enabled");
    // The values 10 and 21 show that enabled does not mean exactly 1. The final newline is
    // optional, and an empty or missing file counts as disabled.
    QTest::newRow("10") << QByteArray("10\n") << true << true;
    QTest::newRow("0") << QByteArray("0\n") << true << false;
    QTest::newRow("21") << QByteArray("21") << true << true;
    QTest::newRow("empty") << QByteArray() << true << false;
    QTest::newRow("missing") << QByteArray() << false << false;
}

void TestOsDefinitions::flagEnabled()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(bool, enabled);
    // The block ends before the flag is read: the destructor of f closes the file and so flushes
    // the content.
    if (present) {
        QFile f(hostFile("/usr/local/corvane2/settings/coredumpenabledstatus"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QCOMPARE(CVelkOsDefinitions::getSettingParameterStatusEnabled("coredumpenabledstatus"),
             enabled);
}

void TestOsDefinitions::badFlagNameWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "../../../etc/passwd";
    QTest::newRow("semicolon") << "mountstatus;reboot";
    QTest::newRow("upper case") << "MountStatus";
    QTest::newRow("blank") << "mount status";
    QTest::newRow("empty") << "";
}

void TestOsDefinitions::badFlagNameWritesNothing()
{
    QFETCH(QString, name);
    const QStringList before =
            QDir(m_root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    CVelkOsDefinitions::setSettingParameterStatus(1, name);
    // No record at all means that the name is turned down before any write or command is tried.
    // Reading a flag under such a name gives false.
    QVERIFY(m_actions->records().isEmpty());
    QVERIFY(QDir(hostFile("/usr/local/corvane2/settings")).isEmpty());
    QCOMPARE(QDir(m_root->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!CVelkOsDefinitions::getSettingParameterStatusEnabled(name));
}

void TestOsDefinitions::bootCountThroughBootLoader_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("command");
    QTest::newRow("4 marks an upgrade") << 4 << "run fw_setenv bootcount 4 upgrade_available 1";
    QTest::newRow("3 does not") << 3 << "run fw_setenv bootcount 3 upgrade_available 0";
    QTest::newRow("reset leaves upgrade_available") << 0 << "run fw_setenv bootcount 0";
}

void TestOsDefinitions::bootCountThroughBootLoader()
{
    QFETCH(int, count);
    QFETCH(QString, command);
    // The row with 0 stands for resetBootCount(), whose command sets bootcount alone;
    // setBootCount() sets upgrade_available along with it, to 1 for 4 and to 0 for 3.
    if (count == 0)
        CVelkOsDefinitions::resetBootCount();
    else
        CVelkOsDefinitions::setBootCount(count);
    // The order matters: force_ro has to be 0 while the command writes to the boot partition, and
    // goes back to 1 afterwards. The records show a newline as a backslash and an n, hence the
    // doubled backslash.
    const QStringList expected{"write /sys/block/mmcblk0boot0/force_ro 0\\n", command,
                               "write /sys/block/mmcblk0boot0/force_ro 1\\n"};
    QCOMPARE(m_actions->records(), expected);
}

void TestOsDefinitions::bootCountThroughSysfs()
{
    // The presence of this sysfs entry selects the other way: one plain write of "4" without a
    // newline, no fw_setenv and no change of force_ro. The boot loader test does not create it.
    QVERIFY(QDir(m_root->path()).mkpath("sys/class/misc/bootcount"));
    QFile counter(hostFile("/sys/class/misc/bootcount/bootcount"));
    QVERIFY(counter.open(QIODevice::WriteOnly));
    counter.write("17\n");
    counter.close();

    CVelkOsDefinitions::setBootCount(4);
    QCOMPARE(readHost("/sys/class/misc/bootcount/bootcount"), QByteArray("4"));
    QCOMPARE(m_actions->records(), QStringList{"write /sys/class/misc/bootcount/bootcount 4"});
}

void TestOsDefinitions::powerCommands_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("record");
    QTest::newRow("rebootNow") << 0 << "run reboot now --poweroff";
    QTest::newRow("reboot") << 1 << "run reboot --poweroff";
    QTest::newRow("sync") << 2 << "run sync";
    QTest::newRow("shutDownNow") << 3 << "run shutdown now";
}

void TestOsDefinitions::powerCommands()
{
    QFETCH(int, operation);
    QFETCH(QString, record);
    switch (operation) {
    case 0:
        CVelkOsDefinitions::rebootNow();
        break;
    case 1:
        CVelkOsDefinitions::reboot();
        break;
    case 2:
        CVelkOsDefinitions::sync();
        break;
    default:
        CVelkOsDefinitions::shutDownNow();
        break;
    }
    // The whole list is compared, so an additional action would fail the test as well as a wrong
    // one.
    QCOMPARE(m_actions->records(), QStringList{record});
}

void TestOsDefinitions::hdmiBlank()
{
    QVERIFY(QDir(m_root->path()).mkpath("sys/class/graphics/fb4"));
    CVelkOsDefinitions::setHDMIBlank(0);
    QCOMPARE(readHost("/sys/class/graphics/fb4/blank"), QByteArray("0\n"));
    // The second call has to replace the first value, not append to it.
    CVelkOsDefinitions::setHDMIBlank(1);
    QCOMPARE(readHost("/sys/class/graphics/fb4/blank"), QByteArray("1\n"));
}

// The kernel refuses a sysfs value, like a full disk, only when the bytes are written out.
void TestOsDefinitions::refusedWriteIsNoSuccess()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full");
    QVERIFY(QDir(m_root->path()).mkpath("sys/class/graphics/fb4"));
    // Opening /dev/full succeeds, but writing to it fails with "no space left". Through the link
    // writeFile() meets that error only when its buffer is written out, so it has to check that
    // step before it reports success.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), hostFile("/sys/class/graphics/fb4/blank")));
    QVERIFY(!m_actions->writeFile(QStringLiteral("/sys/class/graphics/fb4/blank"), "1\n"));
    // An ordinary file in the same directory succeeds, so the failure above comes from the device
    // and not from the path.
    QVERIFY(m_actions->writeFile(QStringLiteral("/sys/class/graphics/fb4/other"), "1\n"));
}

QTEST_MAIN(TestOsDefinitions)
#include "tst_osdefinitions.moc"
