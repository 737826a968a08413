/*
 * Tests how a USB stick is found, mounted, marked and released without a real one: a temporary
 * folder serves as the system root, a FAT image in it as /dev/sdb1, and a fake command runner
 * edits a mount table instead of mounting. init() builds this before each test and cleanup() takes
 * it down, since the root and the placed runner are shared by the whole process. A test typically
 * makes an image, calls MountedUSBDeviceList or USBDriveCleanAccessManager, then compares the
 * table, the recorded commands or the image's first 512 bytes. The disks come from the udev
 * testbed that initTestCase() sets up.
 */
#include "libsharedbase/system/commandrunner.h"
#include "libsharedbase/system/usbdrives.h"
#include "testsupport/logcapture.h"

#include "testsupport/udevtestbed.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <QtTest>

#include <unistd.h>

using namespace Tavrin::Shared;

namespace {

// mount and umount as the unit's mount configuration would do them, on the test's mount
// table: "mount /dev/sda1" puts the stick's line in, "umount /dev/sda1" takes it out.
class MountRunner : public ICommandRunner
{
public:
    QString table;
    QString stickLine;
    bool unmountFails = false;
    // The stick pulled: nothing to mount.
    bool mountFails = false;
    // Program and arguments joined by blanks, in the order run; a command without arguments keeps
    // a trailing blank.
    QStringList calls;

    // The device argument is recorded but not looked at: mounting /dev/sda1 adds stickLine, though
    // that line names /dev/sdb1. Programs other than mount and umount leave the lines unchanged.
    CommandResult run(const QString &program, const QStringList &arguments, int) override
    {
        calls << program + ' ' + arguments.join(' ');
        CommandResult result;
        result.started = true;
        QStringList lines = read();
        if (program == "mount") {
            result.exitCode = mountFails || lines.contains(stickLine) ? 32 : 0;
            if (!mountFails && !lines.contains(stickLine))
                lines << stickLine;
        } else if (program == "umount") {
            result.exitCode = unmountFails || !lines.contains(stickLine) ? 32 : 0;
            if (!unmountFails)
                lines.removeAll(stickLine);
        }
        write(lines);
        return result;
    }

    // A missing table reads as an empty list. Skipping empty parts drops the piece after the final
    // newline, so reading and writing back adds no lines.
    QStringList read() const
    {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    void write(const QStringList &lines) const
    {
        QFile file(table);
        if (file.open(QIODevice::WriteOnly))
            file.write((lines.join('\n') + '\n').toUtf8());
    }
};

QByteArray bootSector(const QString &image)
{
    QFile file(image);
    return file.open(QIODevice::ReadOnly) ? file.read(512) : QByteArray();
}

} // namespace

class TestUsbDrives : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fat32StickGivesItsMountPoint();
    void lockMarksTheDriveUntilUnlock_data();
    void lockMarksTheDriveUntilUnlock();
    void aSwappedStickIsNotWritten();
    void inspectionLeavesTheMountStateAsFound();
    void automounterLineBeforeTheStick();
    void ext4StickIsNotSupported();
    void onlyUsbDisksAreListed();
    void mountPointMatchesOnlyWholeFolders();
    void twoPartitionsStartInTheirParent();
    void chosenFolderIsOnAMountedDrive_data();
    void chosenFolderIsOnAMountedDrive();
    void failingUnmountEndsWithinItsBound();
    void byteWritesRefuseWhatTheyCannotReach();
    void unitPathsReadAsTheUnitNamesThem_data();
    void unitPathsReadAsTheUnitNamesThem();

private:
    QString image() const { return m_root->path() + "/dev/sdb1"; }
    bool makeImage(int fatBits, int kilobytes, int sizeWord);
    QString mountPoint() const { return m_root->path() + "/media/usbdrive"; }

    // Null outside the span from init() to cleanup(). QtTest runs a _data slot before init(), so
    // image() and mountPoint() must not be called there.
    std::unique_ptr<QTemporaryDir> m_root;
    // Outlives the single test, so its flags and calls carry over unless init() resets them; a new
    // flag needs a reset there too.
    MountRunner m_runner;
};

void TestUsbDrives::initTestCase()
{
    QByteArrayList arguments;
    for (const QString &a : QCoreApplication::arguments())
        arguments << a.toLocal8Bit();
    // The program's own arguments go along, so a chosen test function or output option can still
    // apply. A failure here makes QtTest skip the test functions.
    if (!runUnderUdevTestbed(USB_TESTBED, arguments))
        QFAIL("umockdev-run could not be started");
}

void TestUsbDrives::init()
{
    m_root.reset(new QTemporaryDir);
    QVERIFY(m_root->isValid());
    const QDir root(m_root->path());
    for (const char *folder : {"etc", "dev", "media/usbdrive", "media/usbdrive2"})
        QVERIFY(root.mkpath(folder));
    MountedUSBDeviceList::setSystemRoot(m_root->path());
    m_runner.table = m_root->path() + "/etc/mtab";
    m_runner.stickLine = "/dev/sdb1 /media/usbdrive vfat rw,relatime 0 0";
    m_runner.unmountFails = false;
    m_runner.mountFails = false;
    m_runner.calls.clear();
    m_runner.write({"/dev/mmcblk0p2 / ext4 rw 0 0", "proc /proc proc rw 0 0"});
    ICommandRunner::place(&m_runner);
}

void TestUsbDrives::cleanup()
{
    // QtTest calls this after a failed test too. Runner and root are cleared before the folder
    // goes, so no static setting refers to a removed folder.
    ICommandRunner::place(nullptr);
    MountedUSBDeviceList::setSystemRoot(QString());
    m_root.reset();
}

// A FAT image of the size; a size word of -1 keeps what mkfs.fat wrote at byte 22.
bool TestUsbDrives::makeImage(int fatBits, int kilobytes, int sizeWord)
{
    QProcess mkfs;
    mkfs.start("mkfs.fat",
               {"-C", "-F", QString::number(fatBits), image(), QString::number(kilobytes)});
    if (!mkfs.waitForFinished(30000) || mkfs.exitCode() != 0)
        return false;
    if (sizeWord < 0)
        return true;
    QFile file(image());
    if (!file.open(QIODevice::ReadWrite) || !file.seek(22))
        return false;
    char word[2];
    // Low byte first on any host: 0x0200 is stored as 00 02.
    qToLittleEndian<quint16>(quint16(sizeWord), word);
    return file.write(word, 2) == 2;
}

void TestUsbDrives::fat32StickGivesItsMountPoint()
{
    QVERIFY(makeImage(32, 40000, -1));
    m_runner.run("mount", {"/dev/sda1"}, 0);
    QCOMPARE(MountedUSBDeviceList::getUSBMountPathRoot(), QVariantList({mountPoint(), true}));
    const auto disks = MountedUSBDeviceList::getUSBMountInfo();
    QCOMPARE(disks.size(), 1);
    const usbDeviceInfo &stick = *disks.first();
    QCOMPARE(stick.m_devicePath, QString("/dev/sdb"));
    QCOMPARE(stick.m_vendorId, QString("0781"));
    QCOMPARE(stick.m_productId, QString("5567"));
    QCOMPARE(stick.m_vendor, QString("SanDisk "));
    QCOMPARE(stick.m_mountInfo.items.size(), 1);
    // The mount table says only vfat; the subtype has to come from the image.
    QCOMPARE(stick.m_mountInfo.items.first().fileSystemType, QString("fat32"));
    QVERIFY(stick.m_mountInfo.fileSystemsSupported);
}

void TestUsbDrives::lockMarksTheDriveUntilUnlock_data()
{
    // A mark offset of -1 means that no mark is expected. Only the FAT32 row keeps the image as
    // mkfs.fat wrote it; the others put a chosen word at byte 22, and 0x0123 there leads to plain
    // vfat, for which lock() returns false.
    QTest::addColumn<int>("fatBits");
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<int>("sizeWord");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("markOffset");
    QTest::newRow("FAT32") << 32 << 40000 << -1 << "fat32" << 65;
    QTest::newRow("FAT16") << 16 << 16384 << 0x0200 << "fat16" << 37;
    QTest::newRow("FAT12") << 12 << 1440 << 0x0100 << "fat12" << 37;
    QTest::newRow("unknown FAT size word") << 16 << 16384 << 0x0123 << "vfat" << -1;
}

void TestUsbDrives::lockMarksTheDriveUntilUnlock()
{
    QFETCH(int, fatBits);
    QFETCH(int, kilobytes);
    QFETCH(int, sizeWord);
    QFETCH(QString, type);
    QFETCH(int, markOffset);
    QVERIFY(makeImage(fatBits, kilobytes, sizeWord));
    QCOMPARE(MountedUSBDeviceList::getFatSubtype("/dev/sdb1"), type);
    const QByteArray before = bootSector(image());

    USBDriveCleanAccessManager access;
    // The stick is not mounted yet, so lock() has to mount it, even in the row where it returns
    // false. The folder need not exist; lying below the mount point is enough.
    QCOMPARE(access.lock(mountPoint() + "/projects"), markOffset >= 0);
    QVERIFY(MountedUSBDeviceList::isUSBMounted());
    // Comparing the whole sector shows that the mark is the only change: for FAT32 byte 65 becomes
    // 1 and the other 511 stay as they were.
    QByteArray marked = before;
    if (markOffset >= 0)
        marked[markOffset] = 1;
    QCOMPARE(bootSector(image()), marked);
    if (fatBits == 32) {
        QProcess fsck;
        fsck.start("fsck.fat", {"-n", image()});
        QVERIFY(fsck.waitForFinished(30000));
        QVERIFY(fsck.readAllStandardOutput().contains("Dirty bit is set"));
    }

    // unlock() unmounts in every row but returns true only if there was a mark to clear.
    QCOMPARE(access.unlock(), markOffset >= 0);
    QVERIFY(!MountedUSBDeviceList::isUSBMounted());
    QCOMPARE(bootSector(image()), before);
    if (fatBits == 32) {
        QProcess fsck;
        fsck.start("fsck.fat", {"-n", image()});
        QVERIFY(fsck.waitForFinished(30000));
        QCOMPARE(fsck.exitCode(), 0);
        QVERIFY(!fsck.readAllStandardOutput().contains("Dirty"));
    }
    // A second unlock has nothing to clear.
    QVERIFY(!access.unlock());
}

// The marked stick is pulled and another, FAT16 one takes its device name while the dialog is
// open: the unlock writes nothing to it (the marked stick's offset is boot code there).
void TestUsbDrives::aSwappedStickIsNotWritten()
{
    QVERIFY(makeImage(32, 40000, -1));
    USBDriveCleanAccessManager access;
    QVERIFY(access.lock(mountPoint()));
    QCOMPARE(bootSector(image()).at(65), char(1));
    // Removed first, as mkfs.fat -C creates the file itself. The mark was at 65, while a FAT16
    // stick carries it at 37, so writing to the remembered offset would damage the new image.
    QVERIFY(QFile::remove(image()));
    QVERIFY(makeImage(16, 16384, 0x0200));
    const QByteArray other = bootSector(image());
    QVERIFY(!access.unlock());
    QCOMPARE(bootSector(image()), other);
    // Nothing is left to clear afterwards.
    QVERIFY(!access.unlock());
}

// A stick has to be mounted to be looked at. If it was not, the inspection mounts it and unmounts
// it again; if it was, the inspection runs no command and leaves it mounted.
void TestUsbDrives::inspectionLeavesTheMountStateAsFound()
{
    QVERIFY(makeImage(32, 40000, -1));
    QVERIFY(!MountedUSBDeviceList::isUSBMounted());
    QCOMPARE(MountedUSBDeviceList::getUSBMountPathRoot(), QVariantList({mountPoint(), true}));
    QCOMPARE(m_runner.calls, QStringList({"mount /dev/sda1", "umount /dev/sda1"}));
    QVERIFY(!MountedUSBDeviceList::isUSBMounted());

    m_runner.calls.clear();
    m_runner.run("mount", {"/dev/sda1"}, 0);
    m_runner.calls.clear();
    MountedUSBDeviceList::getUSBMountInfo();
    QVERIFY(m_runner.calls.isEmpty());
    QVERIFY(MountedUSBDeviceList::isUSBMounted());
}

// systemd's automounter puts its own line at the mount point before the stick's.
void TestUsbDrives::automounterLineBeforeTheStick()
{
    QVERIFY(makeImage(32, 40000, -1));
    const QString automounter = "systemd-1 /media/usbdrive autofs rw,relatime,fd=40 0 0";
    // mount appends, so the automounter's line comes first. A check that stops at the first line
    // for /media/usbdrive would see autofs and miss the stick.
    m_runner.write(m_runner.read() << automounter);
    QVERIFY(!MountedUSBDeviceList::isUSBMounted());
    m_runner.run("mount", {"/dev/sda1"}, 0);
    QVERIFY(MountedUSBDeviceList::isUSBMounted());

    USBDriveCleanAccessManager access;
    m_runner.calls.clear();
    QVERIFY(access.lock(mountPoint()));
    QCOMPARE(bootSector(image()).at(65), char(1));
    QVERIFY(access.unlock());
    QCOMPARE(m_runner.calls.filter("umount").size(), 1);
    QVERIFY(!m_runner.read().contains(m_runner.stickLine));
    QVERIFY(!MountedUSBDeviceList::isUSBMounted());
    QCOMPARE(bootSector(image()).at(65), char(0));
    // Only the automounter's line left: nothing to unmount.
    m_runner.calls.clear();
    QVERIFY(MountedUSBDeviceList::dismountUSB());
    QCOMPARE(m_runner.calls, QStringList());
}

void TestUsbDrives::ext4StickIsNotSupported()
{
    // The stick's second partition, formatted ext4.
    m_runner.stickLine = "/dev/sdb2 /media/usbdrive ext4 rw 0 0";
    QCOMPARE(MountedUSBDeviceList::getUSBMountPathRoot(), QVariantList({mountPoint(), false}));
    // With both partitions mounted the flag covers them all.
    QVERIFY(makeImage(32, 40000, -1));
    m_runner.write(m_runner.read() << "/dev/sdb1 /media/usbdrive2 vfat rw 0 0");
    const auto disks = MountedUSBDeviceList::getUSBMountInfo();
    QCOMPARE(disks.first()->m_mountInfo.items.size(), 2);
    QVERIFY(!MountedUSBDeviceList::getUSBMountPaths().fileSystemsSupported);
    USBDriveCleanAccessManager access;
    QVERIFY(!access.lock(mountPoint()));
}

// Partitions are gathered under their disk, sdb1 under /dev/sdb. The file system does not decide,
// as the SATA line is vfat too.
void TestUsbDrives::onlyUsbDisksAreListed()
{
    // The unit's own SATA disk is mounted too; it has no USB parent.
    m_runner.write(m_runner.read() << "/dev/sda1 /boot vfat rw 0 0");
    QVERIFY(makeImage(32, 40000, -1));
    QStringList paths;
    for (const auto &disk : MountedUSBDeviceList::getUSBMountInfo())
        paths << disk->m_devicePath;
    QCOMPARE(paths, QStringList({"/dev/sdb"}));
    QCOMPARE(MountedUSBDeviceList::getUSBMountPaths().items.size(), 1);
}

void TestUsbDrives::mountPointMatchesOnlyWholeFolders()
{
    QVERIFY(makeImage(32, 40000, -1));
    const QByteArray before = bootSector(image());
    USBDriveCleanAccessManager access;
    // This path begins with the text of the stick's mount point, so a bare prefix comparison would
    // mark the stick for a folder next to it. A match has to end at a slash or at the end of the
    // path.
    QVERIFY(!access.lock(m_root->path() + "/media/usbdrive2/report.pdf"));
    QCOMPARE(bootSector(image()), before);
    QVERIFY(!access.unlock());
    QVERIFY(access.lock(mountPoint()));
    QCOMPARE(bootSector(image()).at(65), char(1));
    QVERIFY(access.unlock());
}

// The dialog starts in the folder above both; that folder is no drive, so it gets no mark.
void TestUsbDrives::twoPartitionsStartInTheirParent()
{
    QVERIFY(makeImage(32, 40000, -1));
    const QByteArray before = bootSector(image());
    m_runner.write(m_runner.read() << "/dev/sdb2 /media/usbdrive2 ext4 rw 0 0");
    const QString parent = m_root->path() + "/media";
    QCOMPARE(MountedUSBDeviceList::getUSBMountPathRoot(), QVariantList({parent, false}));
    QCOMPARE(MountedUSBDeviceList::getUSBMountPaths().items.size(), 2);

    USBDriveCleanAccessManager access;
    QVERIFY(!access.lock(parent));
    // A refused lock still leaves the stick mounted, so unlock() has to follow even a false; it
    // returns false as well, but unmounts.
    QVERIFY(MountedUSBDeviceList::isUSBMounted());
    QCOMPARE(bootSector(image()), before);
    QVERIFY(!access.unlock());
    // The runner's umount removes only stickLine, so the sdb2 line is still in the table and must
    // not count here.
    QVERIFY(!MountedUSBDeviceList::isUSBMounted());
    QCOMPARE(bootSector(image()), before);

    // The stick pulled: no folder to start in, nothing to lock.
    m_runner.mountFails = true;
    m_runner.write({"/dev/mmcblk0p2 / ext4 rw 0 0"});
    QCOMPARE(MountedUSBDeviceList::getUSBMountPathRoot(), QVariantList({QString(), false}));
    QVERIFY(!access.lock(parent));
}

void TestUsbDrives::chosenFolderIsOnAMountedDrive_data()
{
    // Each false row takes away one condition: the mount, the folder's existence, its place below
    // the mount point, or the path itself.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<bool>("onDrive");
    QTest::newRow("drive's folder") << "/media/usbdrive/export" << true << true;
    QTest::newRow("drive itself") << "/media/usbdrive" << true << true;
    QTest::newRow("stick pulled") << "/media/usbdrive/export" << false << false;
    QTest::newRow("folder gone") << "/media/usbdrive/removed" << true << false;
    QTest::newRow("other folder") << "/media/usbdrive2" << true << false;
    QTest::newRow("nothing chosen") << "" << true << false;
}

// The folder chosen in the export's dialog, checked when the dialog returns it.
void TestUsbDrives::chosenFolderIsOnAMountedDrive()
{
    QFETCH(QString, folder);
    QFETCH(bool, mounted);
    QFETCH(bool, onDrive);
    QVERIFY(makeImage(32, 40000, -1));
    // Made in the plain folder behind the mount point, so export exists even in the row with the
    // stick pulled; there only the mount table tells that the drive is gone.
    QVERIFY(QDir(mountPoint()).mkpath("export"));
    if (mounted)
        m_runner.run("mount", {"/dev/sda1"}, 0);
    else
        m_runner.mountFails = true;
    const QString path = folder.isEmpty() ? QString() : m_root->path() + folder;
    QCOMPARE(MountedUSBDeviceList::isOnMountedDrive(path), onDrive);
}

void TestUsbDrives::failingUnmountEndsWithinItsBound()
{
    QVERIFY(makeImage(32, 40000, -1));
    USBDriveCleanAccessManager access;
    QVERIFY(access.lock(mountPoint()));
    m_runner.unmountFails = true;
    m_runner.calls.clear();
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!access.unlock());
    QVERIFY(clock.elapsed() < 60000);
    // Each try is one umount, and equality shows that unlock() ran no other command and gave up at
    // the limit.
    QCOMPARE(m_runner.calls.size(), MountedUSBDeviceList::MaxUnmountTries);
    QVERIFY(log.content().contains("the USB drive stays mounted"));
    // Still mounted, maybe still being written: the mark stays, and a later unlock clears it.
    QCOMPARE(bootSector(image()).at(65), char(1));
    m_runner.unmountFails = false;
    QVERIFY(access.unlock());
    QCOMPARE(bootSector(image()).at(65), char(0));
}

void TestUsbDrives::byteWritesRefuseWhatTheyCannotReach()
{
    QVERIFY(makeImage(32, 40000, -1));
    const QByteArray before = bootSector(image());
    QVERIFY(!USBDriveCleanAccessManager::writeByteIntoDev("/dev/sdb1", -1, 1));
    QVERIFY(!USBDriveCleanAccessManager::writeByteIntoDev("/dev/sdz9", 65, 1));
    // Opening a missing file for writing would create it and leave a plain file under /dev.
    QVERIFY(!QFile::exists(m_root->path() + "/dev/sdz9"));
    QVERIFY(!USBDriveCleanAccessManager::setDirtyFlag("/dev/sdb1", "exfat"));
    QCOMPARE(bootSector(image()), before);
    m_runner.calls.clear();
    QVERIFY(USBDriveCleanAccessManager::writeByteIntoDev("/dev/sdb1", 3, 'X'));
    QCOMPARE(USBDriveCleanAccessManager::readByteFromDev("/dev/sdb1", 3), 'X');
    // The write is flushed by the unit's sync, run through its command runner.
    QCOMPARE(m_runner.calls, QStringList{"sync "});
    // 0 also stands for a byte that could not be read, so it does not by itself prove a mark
    // clear.
    QCOMPARE(USBDriveCleanAccessManager::readByteFromDev("/dev/sdb1", -1), char(0));
    QCOMPARE(getDirtyByteOffset("ntfs"), qint64(-1));
}

// Generates main() with a QCoreApplication, so no display is needed. The functions defined below
// still belong to the run, because the class declares them as slots.
QTEST_GUILESS_MAIN(TestUsbDrives)
// The operator reads the unit's own paths: the root the process reaches them under is left out,
// and a path outside it stays as it is.
void TestUsbDrives::unitPathsReadAsTheUnitNamesThem_data()
{
    // "@" stands for the root the process reaches the unit's files under.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("unit");
    QTest::newRow("the stick") << "@/media/usbdrive"
                               << "/media/usbdrive";
    QTest::newRow("a file on the card") << "@/media/sdcard/P/Misc/Docu/P.pdf"
                                        << "/media/sdcard/P/Misc/Docu/P.pdf";
    QTest::newRow("a trailing slash") << "@/media/usbdrive/"
                                      << "/media/usbdrive";
    QTest::newRow("the root itself") << "@"
                                     << "/";
    // The sibling's name begins with the root's, so cutting off a bare prefix would leave x/media.
    QTest::newRow("a sibling of the root") << "@x/media"
                                           << "@x/media";
    QTest::newRow("outside") << "/tmp/other"
                             << "/tmp/other";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUsbDrives::unitPathsReadAsTheUnitNamesThem()
{
    QFETCH(QString, host);
    QFETCH(QString, unit);
    // The temporary folder exists only after init(), which runs after the _data slot, so its path
    // is filled in here. The sibling row needs it in the expected value too.
    host.replace(QLatin1Char('@'), m_root->path());
    unit.replace(QLatin1Char('@'), m_root->path());
    QCOMPARE(MountedUSBDeviceList::unitPath(host), unit);
    // On the unit itself every path is its own.
    MountedUSBDeviceList::setSystemRoot(QString());
    // Nothing is cut in this case, not even the trailing slash that was dropped above.
    QCOMPARE(MountedUSBDeviceList::unitPath(host), host);
    MountedUSBDeviceList::setSystemRoot(m_root->path());
}

#include "tst_usbdrives.moc"
