#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/cexporthelper.h"
#include "projectfolders.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::QmlWrapper;
using namespace ProjectFolders;

class TestExportChecks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fileSystemOfPath_data();
    void fileSystemOfPath();
    void fileTooLargeForDrive_data();
    void fileTooLargeForDrive();
    void uncopyableProjectsInOrder();
    void neededSpaceAndByteExactCheck();
    void conflictingNamesAndDestinations();
    void fileSizesInWholeMegabytes_data();
    void fileSizesInWholeMegabytes();
    void globalContactDatabaseAndLogos();
    void mountTableText();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    std::unique_ptr<QTemporaryDir> m_dir;
    Drives m_drives;
    FreeSpace m_space;
};

void TestExportChecks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_drives.drives = {};
    m_space.bytes = 0;
}

void TestExportChecks::fileSystemOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::newRow("mount point") << "/media/usb1"
                                 << "fat32";
    QTest::newRow("mount point with slash") << "/media/usb1/"
                                            << "fat32";
    QTest::newRow("below") << "/media/usb1/Projects/K1"
                           << "fat32";
    QTest::newRow("longer name is another drive") << "/media/usb10/K1"
                                                  << "exfat";
    QTest::newRow("longer name, no drive") << "/media/usb1x/K1"
                                           << "";
    QTest::newRow("second partition") << "/media/stick/part2/x"
                                      << "ntfs";
    QTest::newRow("parent of a mount") << "/media"
                                       << "";
    QTest::newRow("dot-dot out of the mount") << "/media/usb1/../usb1x"
                                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestExportChecks::fileSystemOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    m_drives.drives = {{{"/dev/sdb1", "/media/usb1", "fat32"}},
                       {{"/dev/sdc1", "/media/usb10", "exfat"}},
                       {{"/dev/sdd1", "/media/stick/part1", "vfat"},
                        {"/dev/sdd2", "/media/stick/part2", "ntfs"}}};
    CExportHelper helper(&m_drives, &m_space);
    QCOMPARE(helper.getFileSystemTypeForMountPath(path), type);
}

void TestExportChecks::fileTooLargeForDrive_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("onDrive");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("tooLarge");
    const qint64 fourGiB = Q_INT64_C(4294967296);
    for (const char *fat : {"fat16", "fat32", "vfat"}) {
        QTest::addRow("%s at the limit", fat) << fat << true << fourGiB - 1 << false;
        QTest::addRow("%s 4 GiB", fat) << fat << true << fourGiB << true;
    }
    QTest::newRow("fat12 32 MiB") << "fat12" << true << qint64(32 << 20) << false;
    QTest::newRow("fat12 one byte more") << "fat12" << true << qint64((32 << 20) + 1) << true;
    QTest::newRow("ntfs 4 GiB") << "ntfs" << true << fourGiB << false;
    QTest::newRow("exfat 5 GiB") << "exfat" << true << fourGiB + (1 << 30) << false;
    QTest::newRow("unknown file system") << "btrfs" << true << fourGiB << false;
    QTest::newRow("not on a drive") << "fat32" << false << fourGiB << false;
}

void TestExportChecks::fileTooLargeForDrive()
{
    QFETCH(QString, type);
    QFETCH(bool, onDrive);
    QFETCH(qint64, size);
    QFETCH(bool, tooLarge);
    const QString file = path("projects/P/Media/Videos/big.mp4");
    QVERIFY(sparseFile(file, size));
    QVERIFY(writeFile(path("projects/P/project.zd"), "small"));
    QDir().mkpath(path("drive/export"));
    m_drives.drives = {{{"/dev/sdb1", onDrive ? path("drive") : path("elsewhere"), type}}};
    CExportHelper helper(&m_drives, &m_space);
    helper.setExportPath(path("drive/export"));
    QCOMPARE(helper.isTooLargeForFS(file), tooLarge);
    QCOMPARE(helper.listUncopyableProjects({path("projects/P")}),
             tooLarge ? QStringList{path("projects/P")} : QStringList());
    // A folder is no file: its size counts as 0.
    QVERIFY(!helper.isTooLargeForFS(path("projects/P/Media")));
}

void TestExportChecks::uncopyableProjectsInOrder()
{
    QVERIFY(writeFile(path("A/DB/a.db3"), "a"));
    QVERIFY(sparseFile(path("B/Media/one.mp4"), (32 << 20) + 1));
    QVERIFY(sparseFile(path("B/Media/two.mp4"), (32 << 20) + 1));
    QVERIFY(sparseFile(path("C/.cache/hidden.bin"), 40 << 20));
    QVERIFY(sparseFile(path("D/exactly.bin"), 32 << 20));
    // Links are not copied, so what they point to does not count.
    QVERIFY(QFile::link(path("B/Media/one.mp4"), path("D/link.mp4")));
    QVERIFY(QFile::link(path("B/Media"), path("D/linkedfolder")));
    m_drives.drives = {{{"/dev/sdb1", path("drive"), "fat12"}}};
    CExportHelper helper(&m_drives, &m_space);
    helper.setExportPath(path("drive"));
    QCOMPARE(helper.listUncopyableProjects({path("A"), path("B"), path("C"), path("D")}),
             (QStringList{path("B"), path("C")}));
}

void TestExportChecks::neededSpaceAndByteExactCheck()
{
    const QStringList projects{path("P1"), path("P2"), path("P3")};
    for (const QString &project : projects) {
        QVERIFY(sparseFile(project + "/DB/p.db3", 1 << 20));
        QVERIFY(sparseFile(project + "/Media/m.mp4", 1 << 20));
    }
    QVERIFY(sparseFile(path("viewer/bin/viewer"), 3 << 20));
    QVERIFY(sparseFile(path("launcher/System/start.exe"), (1 << 20) + 1));
    CExportHelper helper(&m_drives, &m_space);
    helper.setViewerDirectories(path("viewer"), path("launcher"));
    helper.setExportPath(path("drive"));
    QCOMPARE(helper.projectsCumulativeSize(projects), 6);
    QCOMPARE(helper.projectsCumulativeSize({}), 0);

    helper.setSildraExportMode(true);
    const qint64 needed = 3 * ((2 << 20) + (4 << 20) + 1);
    QCOMPARE(helper.projectsCumulativeBytes(projects), needed);
    QCOMPARE(helper.projectsCumulativeSize(projects), 18);

    // Three bytes short: the megabyte figures are equal, the copy would not fit.
    m_space.bytes = needed - 3;
    QCOMPARE(helper.exportSpaceAvailable(), 18);
    QVERIFY(!helper.isEnoughSpaceToExportProjects(projects));
    m_space.bytes = needed;
    QVERIFY(helper.isEnoughSpaceToExportProjects(projects));
    QCOMPARE(m_space.asked.last(), path("drive"));
}

void TestExportChecks::conflictingNamesAndDestinations()
{
    QDir().mkpath(path("drive/K1"));
    QDir().mkpath(path("drive/Sildra_K2"));
    QVERIFY(writeFile(path("drive/K3"), "a file takes the name too"));
    CExportHelper helper(&m_drives, &m_space);
    helper.setExportPath(path("drive"));
    const QStringList names{"K1", "K2", "K3", "K4"};
    QCOMPARE(helper.listProjectsWithConflictingNames(names), (QStringList{"K1", "K3"}));
    helper.setSildraExportMode(true);
    QCOMPARE(helper.listProjectsWithConflictingNames(names), QStringList{"K2"});
    QCOMPARE(helper.destinationPaths({"/data/projects/K1/", "/data/projects/K2"}),
             (QStringList{path("drive/K1"), path("drive/K2")}));
    helper.setExportPath(path("drive") + '/');
    QCOMPARE(helper.destinationPaths({"/data/K1"}), QStringList{path("drive/K1")});
}

void TestExportChecks::fileSizesInWholeMegabytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("megabytes");
    QTest::newRow("one and a half, one byte short") << qint64(1572863) << qint64(1);
    QTest::newRow("one, one byte short") << qint64(1048575) << qint64(0);
    QTest::newRow("exactly two") << qint64(2 << 20) << qint64(2);
    QTest::newRow("five GiB") << Q_INT64_C(5368709120) << qint64(5120);
}

void TestExportChecks::fileSizesInWholeMegabytes()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, megabytes);
    QVERIFY(sparseFile(path("plan.pdf"), bytes));
    CExportHelper helper(&m_drives, &m_space);
    QCOMPARE(helper.pdfFileSize(path("plan.pdf")), megabytes);
    QCOMPARE(helper.pdfFileSize(path("missing.pdf")), 0);
    QCOMPARE(helper.pdfFileSize(m_dir->path()), 0);
}

void TestExportChecks::globalContactDatabaseAndLogos()
{
    CApplicationDirectories::setProjectDir(m_dir->path());
    const QString projects = CApplicationDirectories::projectDirectory();
    QVERIFY(sparseFile(projects + "Meta.db3", (3 << 20) + 5));
    QVERIFY(sparseFile(projects + "Logos/a.png", 1 << 20));
    QVERIFY(sparseFile(projects + "Logos/old/b.png", (1 << 20) + 7));
    CExportHelper helper(&m_drives, &m_space);
    QCOMPARE(helper.globalContactsDBFileName(), QStringLiteral("Meta.db3"));
    QCOMPARE(helper.globalContactsDBPath(), projects + "Meta.db3");
    QCOMPARE(helper.globalContactsDBSize(), 3);
    QCOMPARE(helper.logosDirectorySize(), 2);
    QVERIFY(QFile::remove(projects + "Meta.db3"));
    QCOMPARE(helper.globalContactsDBSize(), 0);
}

void TestExportChecks::mountTableText()
{
    const QByteArray table = "/dev/mmcblk0p2 / ext4 rw,relatime 0 0\n"
                             "proc /proc proc rw 0 0\n"
                             "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
                             "/dev/sdc1 /media/usb10 ntfs3 rw 0 0\n"
                             "/dev/sdb2 /media/usb2 exfat rw 0 0\n"
                             "/dev/sdx /media/"
                             + QByteArray(9000, 'x')
                             + " vfat rw 0 0\n"
                               "/dev/sdd\n";
    const QList<QList<UsbMount>> drives = IUsbMountTable::parseMountTable(table);
    QCOMPARE(drives.size(), 2);
    QCOMPARE(drives.at(0).size(), 2);
    QCOMPARE(drives.at(0).at(0).device, QStringLiteral("/dev/sdb1"));
    QCOMPARE(drives.at(0).at(0).mountPoint, QStringLiteral("/media/usb stick"));
    QCOMPARE(drives.at(0).at(0).fileSystemType, QStringLiteral("vfat"));
    QCOMPARE(drives.at(0).at(1).mountPoint, QStringLiteral("/media/usb2"));
    QCOMPARE(drives.at(0).at(1).fileSystemType, QStringLiteral("exfat"));
    QCOMPARE(drives.at(1).size(), 1);
    QCOMPARE(drives.at(1).at(0).fileSystemType, QStringLiteral("ntfs"));
}

QTEST_GUILESS_MAIN(TestExportChecks)
#include "tst_exportchecks.moc"
