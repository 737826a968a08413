/*
 * Checks that the export helper takes its file size limit from the FAT variant found in the
 * partition image, although the mount table says just vfat. Each data row builds a system root in
 * a temporary folder, with a formatted image, a mount table and an export folder, and then asks
 * the helper for the type and for what does not fit. The system root and the command runner are
 * placed through static calls, so they must be set before the helper is asked and are taken back
 * after each row.
 */
#include "libqmlbridge/cexporthelper.h"
#include "libsharedbase/system/commandrunner.h"
#include "libsharedbase/system/usbdrives.h"

#include "testsupport/udevtestbed.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <QtTest>

#include <unistd.h>

using namespace Tavrin::QmlWrapper;
using namespace Tavrin::Shared;

// The export checks on a stick as the unit sees it: its disk in a udev testbed, its partition
// an image of a FAT file system, the mount table a file of the test's system root.

namespace {

// Records the commands; none of them may mount or unmount anything here.
class RecordingRunner : public ICommandRunner
{
public:
    QStringList calls;
    // Notes the call before building a result that says the program started but ended with a
    // nonzero exit code, so a caller cannot take the command for a success.
    CommandResult run(const QString &program, const QStringList &arguments, int) override
    {
        calls << program + ' ' + arguments.join(' ');
        CommandResult result;
        result.started = true;
        result.exitCode = 32;
        return result;
    }
};

// Stretches an empty file to the wanted length without writing content, which keeps the 4 GiB row
// cheap where the file system supports sparse files. The parent folders come first, since opening
// a file does not create them.
bool sizedFile(const QString &path, qint64 size)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.resize(size);
}

} // namespace

class TestExportDrives : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fatVariantLimitsTheExport_data();
    void fatVariantLimitsTheExport();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    RecordingRunner m_runner;
};

void TestExportDrives::initTestCase()
{
    QByteArrayList arguments;
    for (const QString &a : QCoreApplication::arguments())
        arguments << a.toLocal8Bit();
    if (!runUnderUdevTestbed(USB_TESTBED, arguments))
        QFAIL("umockdev-run could not be started");
}

void TestExportDrives::cleanup()
{
    // Both static settings are taken back before the folder goes, so neither refers to this row's
    // root or runner afterwards.
    ICommandRunner::place(nullptr);
    MountedUSBDeviceList::setSystemRoot(QString());
    m_root.reset();
}

void TestExportDrives::fatVariantLimitsTheExport_data()
{
    QTest::addColumn<int>("fatBits");
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<int>("sizeWord"); // -1: as mkfs.fat wrote it
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<bool>("tooLarge");
    // 32 << 20 is 33554432 bytes, or 32 MiB. A file of just this size still fits on FAT12; one
    // byte more is too large there but fits on FAT16 and FAT32.
    const qint64 fat12Limit = 32 << 20;
    QTest::newRow("FAT12 at its limit") << 12 << 1440 << 0x0100 << "fat12" << fat12Limit << false;
    QTest::newRow("FAT12 one byte over")
            << 12 << 1440 << 0x0100 << "fat12" << fat12Limit + 1 << true;
    QTest::newRow("FAT16") << 16 << 16384 << 0x0200 << "fat16" << fat12Limit + 1 << false;
    QTest::newRow("FAT32") << 32 << 40000 << -1 << "fat32" << fat12Limit + 1 << false;
    // 4 GiB is 4294967296 bytes, one more than an unsigned 32-bit size can hold. The shift needs
    // its 64-bit operand, as the result does not fit in an int.
    QTest::newRow("FAT32 4 GiB") << 32 << 40000 << -1 << "fat32" << (qint64(1) << 32) << true;
}

void TestExportDrives::fatVariantLimitsTheExport()
{
    QFETCH(int, fatBits);
    QFETCH(int, kilobytes);
    QFETCH(int, sizeWord);
    QFETCH(QString, type);
    QFETCH(qint64, fileSize);
    QFETCH(bool, tooLarge);

    m_root = std::make_unique<QTemporaryDir>();
    const QDir root(m_root->path());
    for (const char *folder : {"etc", "dev", "media/usbdrive/export"})
        QVERIFY(root.mkpath(folder));
    const QString image = root.filePath("dev/sdb1");
    QProcess mkfs;
    mkfs.start("mkfs.fat",
               {"-C", "-F", QString::number(fatBits), image, QString::number(kilobytes)});
    QVERIFY(mkfs.waitForFinished(30000));
    QCOMPARE(mkfs.exitCode(), 0);
    // ReadWrite keeps the rest of the image, which WriteOnly alone would truncate. The word is
    // stored low byte first, so 0x0100 becomes the bytes 00 01.
    if (sizeWord >= 0) {
        QFile file(image);
        char word[2];
        qToLittleEndian<quint16>(quint16(sizeWord), word);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(22) && file.write(word, 2) == 2);
    }
    // The automounter's line stands before the stick's, as systemd writes them.
    QFile table(root.filePath("etc/mtab"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write("/dev/mmcblk0p2 / ext4 rw 0 0\n"
                "systemd-1 /media/usbdrive autofs rw,relatime,fd=40 0 0\n"
                "/dev/sdb1 /media/usbdrive vfat rw,relatime 0 0\n");
    // Closing writes out the buffered lines before the helper reads the table.
    table.close();
    MountedUSBDeviceList::setSystemRoot(m_root->path());
    m_runner.calls.clear();
    ICommandRunner::place(&m_runner);

    QTemporaryDir projects;
    const QString project = projects.filePath("P1");
    QVERIFY(sizedFile(project + "/Video/Sec/clip.mp4", fileSize));
    QVERIFY(sizedFile(project + "/DB/P1.db3", 4096));

    CExportHelper helper;
    const QString destination = root.filePath("media/usbdrive/export");
    helper.setExportPath(destination);
    QCOMPARE(helper.getFileSystemTypeForMountPath(destination), type);
    QCOMPARE(helper.isTooLargeForFS(project + "/Video/Sec/clip.mp4"), tooLarge);
    // The clip alone decides whether the project is listed, as its 4096-byte database is below the
    // limit in each row.
    QCOMPARE(helper.listUncopyableProjects({project}),
             tooLarge ? QStringList{project} : QStringList());
    // The drive was mounted and stays so: the checks neither mount nor unmount it.
    QCOMPARE(m_runner.calls, QStringList());
}

QTEST_GUILESS_MAIN(TestExportDrives)
#include "tst_exportdrives.moc"
