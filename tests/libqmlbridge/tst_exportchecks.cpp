/*
 * Checks the decisions an export to a drive rests on: which file system the target has, which
 * projects cannot be copied there, how much space they take and which names are already in use.
 * Tests build folders in a temporary directory, describe drives and free space in m_drives and
 * m_space, and hand both to a CExportHelper whose answers are compared. The helper reads them
 * through pointers, so changing a member between two calls changes its next answer. One test also
 * writes real FAT images with mtools and compares the counted bytes with what a copy takes.
 */
#include "libmisc/capplicationdirectories.h"
#include "libqmlbridge/cexporthelper.h"
#include "projectfolders.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::QmlWrapper;
using namespace ProjectFolders;

// QtTest runs the private slots as tests in the order they are declared, except init(), which it
// calls before each of them and before each data row. A slot ending in _data fills the table for
// the slot of the same name, whose QFETCH names and types must match the columns.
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
    void fatImageTakesWhatTheCheckCounts();
    void namesFatCannotStore_data();
    void namesFatCannotStore();
    void namesTheExportMakes_data();
    void namesTheExportMakes();
    void conflictingNamesAndDestinations();
    void fileSizesInWholeMegabytes_data();
    void fileSizesInWholeMegabytes();
    void globalContactDatabaseAndLogos();

private:
    // Only joins the names and creates nothing. It needs the directory made by init().
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    std::unique_ptr<QTemporaryDir> m_dir;
    // m_drives and m_space are owned by the test and passed by address, so they must outlive each
    // helper; the helpers are locals of the tests.
    Drives m_drives;
    FreeSpace m_space;
};

void TestExportChecks::init()
{
    // The assignment destroys the previous QTemporaryDir, which deletes its files, so no row sees
    // files of the row before. m_space.block and m_space.asked are not reset here and keep their
    // values from one test to the next.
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
    // "/media/usb1" is a plain string prefix of "/media/usb10/K1", so a match has to end at a
    // slash or at the end of the path. Otherwise this row would give fat32.
    QTest::newRow("longer name is another drive") << "/media/usb10/K1"
                                                  << "exfat";
    QTest::newRow("longer name, no drive") << "/media/usb1x/K1"
                                           << "";
    QTest::newRow("second partition") << "/media/stick/part2/x"
                                      << "ntfs";
    QTest::newRow("parent of a mount") << "/media"
                                       << "";
    // The path has to be cleaned before it is compared: "/media/usb1/../usb1x" begins with a mount
    // point but means "/media/usb1x", which is on no drive.
    QTest::newRow("dot-dot out of the mount") << "/media/usb1/../usb1x"
                                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestExportChecks::fileSystemOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    // The outer list holds drives and the inner lists their partitions. The last drive has two of
    // different types, so the answer must come from the partition, not from the first entry of the
    // drive. The mount points are just text; nothing is mounted.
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
    // A 64-bit literal, because 4 << 30 does not fit in an int. The shifts further down, up to 1
    // << 30, do fit.
    const qint64 fourGiB = Q_INT64_C(4294967296);
    for (const char *fat : {"fat16", "fat32", "vfat", "msdos"}) {
        // The largest file allowed here has 4294967295 bytes, one less than 4 GiB, so the limit
        // itself passes and the next byte fails.
        QTest::addRow("%s at the limit", fat) << fat << true << fourGiB - 1 << false;
        QTest::addRow("%s 4 GiB", fat) << fat << true << fourGiB << true;
    }
    // FAT12 has its own, lower limit, and here the round figure itself still fits: 33554432 bytes
    // pass, 33554433 do not. The casts give the values the qint64 type of the column, which QtTest
    // requires to match.
    QTest::newRow("fat12 32 MiB") << "fat12" << true << qint64(32 << 20) << false;
    QTest::newRow("fat12 one byte more") << "fat12" << true << qint64((32 << 20) + 1) << true;
    QTest::newRow("ntfs 4 GiB") << "ntfs" << true << fourGiB << false;
    QTest::newRow("exfat 5 GiB") << "exfat" << true << fourGiB + (1 << 30) << false;
    QTest::newRow("unknown file system") << "btrfs" << true << fourGiB << false;
    // The same size fails on fat32 above. Here the listed drive is mounted elsewhere, so the
    // export path has no known file system and no limit applies.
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
    // A second file that is within the limits of all rows: one file that is too large is enough to
    // refuse the whole project.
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
    // Two files over the limit in one project, which must still be listed once.
    QVERIFY(sparseFile(path("B/Media/one.mp4"), (32 << 20) + 1));
    QVERIFY(sparseFile(path("B/Media/two.mp4"), (32 << 20) + 1));
    // A file in a hidden folder is copied like the others, so it has to be found and C refused.
    QVERIFY(sparseFile(path("C/.cache/hidden.bin"), 40 << 20));
    // Exactly at the FAT12 limit, so D is refused only if one of the links below were followed.
    QVERIFY(sparseFile(path("D/exactly.bin"), 32 << 20));
    // Links are not copied, so what they point to does not count.
    QVERIFY(QFile::link(path("B/Media/one.mp4"), path("D/link.mp4")));
    QVERIFY(QFile::link(path("B/Media"), path("D/linkedfolder")));
    m_drives.drives = {{{"/dev/sdb1", path("drive"), "fat12"}}};
    CExportHelper helper(&m_drives, &m_space);
    helper.setExportPath(path("drive"));
    // The result keeps the order of the input. The extra parentheses around the expected list are
    // needed because the macro would otherwise split it at the comma.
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
    // Whole megabytes, rounded down: three projects of 2 MiB plus nine folder blocks of 4096 bytes
    // are 6 MiB and 36864 bytes, which gives 6.
    QCOMPARE(helper.projectsCumulativeSize(projects), 6);
    QCOMPARE(helper.projectsCumulativeSize({}), 0);

    helper.setSildraExportMode(true);
    // In 4 KiB blocks: per project its three folders and two files; the viewer's two folders
    // and file, the launcher's two folders and its file of one block more, and the export's
    // own folder with its "Projects" folder.
    const qint64 project = (2 << 20) + 3 * 4096;
    const qint64 viewer = (3 << 20) + 2 * 4096 + (1 << 20) + 4096 + 2 * 4096 + 2 * 4096;
    // Viewer and launcher are counted once per project, not once per export: 3 * (2109440 +
    // 4222976) = 18997248 bytes. That is 18 MiB and 122880 bytes, so the megabyte figure below is
    // 18.
    const qint64 needed = 3 * (project + viewer);
    QCOMPARE(helper.projectsCumulativeBytes(projects), needed);
    QCOMPARE(helper.projectsCumulativeSize(projects), 18);

    // Three bytes short: the megabyte figures are equal, the copy would not fit.
    m_space.bytes = needed - 3;
    QCOMPARE(helper.exportSpaceAvailable(), 18);
    QVERIFY(!helper.isEnoughSpaceToExportProjects(projects));
    // Exactly the needed number of bytes is enough; the comparison must not ask for more.
    m_space.bytes = needed;
    QVERIFY(helper.isEnoughSpaceToExportProjects(projects));
    // The free space must be asked for the export path, not for the folder of the projects or the
    // file.
    QCOMPARE(m_space.asked.last(), path("drive"));

    // One file, such as a plan's PDF, in whole blocks of the drive: a byte past one block
    // takes two.
    QVERIFY(sparseFile(path("plan.pdf"), 4097));
    m_space.bytes = 8191;
    QVERIFY(!helper.isEnoughSpaceToExportFile(path("plan.pdf")));
    m_space.bytes = 8192;
    QVERIFY(helper.isEnoughSpaceToExportFile(path("plan.pdf")));
    QCOMPARE(m_space.asked.last(), path("drive"));
}

namespace {

// Runs an mtools command on a FAT image; its exit code, -1 when it did not run.
int mtools(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    // The environment is a copy of this process's own with one entry added, so the setting reaches
    // the child alone. It tells mtools to skip its sanity checks of the image.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // waitForFinished() is false both when the program could not start and after 60 seconds. A
    // crash has no useful exit code, so it gives -1 too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode();
}

// The free bytes mdir reports for the image's root.
qint64 fatFreeBytes(const QString &image)
{
    QByteArray listing;
    if (mtools(QStringLiteral("mdir"), {QStringLiteral("-i"), image, QStringLiteral("::")},
               &listing)
        != 0)
        return -1;
    for (QByteArray line : listing.split('\n')) {
        // mdir groups the digits with blanks, as in "1 228 800 bytes free". Without removing them
        // toLongLong() would fail and return 0.
        if (line.contains("bytes free"))
            return line.left(line.indexOf("bytes free")).replace(' ', "").toLongLong();
    }
    return -1;
}

} // namespace

// A real FAT16 image with 4 KiB clusters, written with mtools (no mount needed). A project of
// 300 small files holds about 75 KB and takes over 1.2 MB there: the check counts what the copy
// takes, and a drive with room for the bytes but not the clusters is refused, as the copy is.
void TestExportChecks::fatImageTakesWhatTheCheckCounts()
{
    if (QStandardPaths::findExecutable(QStringLiteral("mcopy")).isEmpty())
        QSKIP("mtools is not installed (scripts/install-deps)");
    const QString project = path("source/Many");
    QVERIFY(writeProject(project, "Many"));
    qint64 sizes = 0;
    for (int i = 0; i < 300; ++i) {
        QVERIFY(writeFile(project + QStringLiteral("/Media/Pictures/photo_%1.jpg").arg(i),
                          QByteArray(100 + i, 'x')));
        // The sizes run from 100 to 399 bytes, 74850 in total, and each file is far smaller than a
        // cluster.
        sizes += 100 + i;
    }
    // Returns the path of a freshly formatted image, or an empty string if creating, resizing or
    // formatting fails. Eight sectors of 512 bytes make the 4 KiB cluster, and 20 MiB then give
    // about 5100 clusters, enough for FAT16, which needs at least 4085.
    const auto makeImage = [this](const QString &name) {
        const QString image = path(name);
        QFile file(image);
        return file.open(QIODevice::WriteOnly) && file.resize(20 << 20)
                               && QProcess::execute(QStringLiteral("mkfs.vfat"),
                                                    {QStringLiteral("-F"), QStringLiteral("16"),
                                                     QStringLiteral("-s"), QStringLiteral("8"),
                                                     QStringLiteral("-S"), QStringLiteral("512"),
                                                     image})
                                          == 0
                       ? image
                       : QString();
    };
    m_drives.drives = {{{"/dev/sdb1", path("drive"), "vfat"}}};
    // Must equal the cluster size of the images, or the counted bytes and the bytes taken could
    // not be compared.
    m_space.block = 4096;
    CExportHelper helper(&m_drives, &m_space);
    helper.setExportPath(path("drive"));
    const qint64 counted = helper.projectsCumulativeBytes({project});

    const QString image = makeImage(QStringLiteral("fat.img"));
    QVERIFY(!image.isEmpty());
    const qint64 before = fatFreeBytes(image);
    QCOMPARE(mtools(QStringLiteral("mcopy"), {QStringLiteral("-s"), QStringLiteral("-i"), image,
                                              project, QStringLiteral("::")}),
             0);
    const qint64 taken = before - fatFreeBytes(image);
    // Counting too little would let a copy run out of space, so no shortfall is accepted, while an
    // excess of two clusters is. One block per folder would not do: 300 directory entries of at
    // least 32 bytes need 9600 bytes, more than two clusters.
    QVERIFY2(counted >= taken && counted <= taken + 2 * 4096,
             qPrintable(QStringLiteral("counted %1, the copy took %2").arg(counted).arg(taken)));
    // Shows that the test really depends on clusters: 300 files take at least 300 * 4096 = 1228800
    // bytes, against 748500 for ten times their sizes.
    QVERIFY(taken > 10 * sizes);

    // Room for twice the bytes but not for the clusters: refused, and the copy indeed fails.
    const QString tight = makeImage(QStringLiteral("tight.img"));
    QVERIFY(!tight.isEmpty());
    const qint64 room = 2 * sizes;
    // Rounded down to whole clusters, so the filler leaves at least the wanted 149700 bytes and
    // less than one cluster more.
    const qint64 filler = (fatFreeBytes(tight) - room) / 4096 * 4096;
    QVERIFY(sparseFile(path("filler.bin"), filler));
    QCOMPARE(mtools(QStringLiteral("mcopy"),
                    {QStringLiteral("-i"), tight, path("filler.bin"), QStringLiteral("::")}),
             0);
    m_space.bytes = fatFreeBytes(tight);
    // Makes sure the refusal below is not simply due to too few bytes. It also stops here if
    // fatFreeBytes() failed and returned -1.
    QVERIFY(m_space.bytes >= sizes);
    QVERIFY(!helper.isEnoughSpaceToExportProjects({project}));
    QVERIFY(mtools(QStringLiteral("mcopy"), {QStringLiteral("-s"), QStringLiteral("-i"), tight,
                                             project, QStringLiteral("::")})
            != 0);
    // The free space of the empty image, into which the first copy did fit, so the same project
    // must now be accepted.
    m_space.bytes = before;
    QVERIFY(helper.isEnoughSpaceToExportProjects({project}));
}

void TestExportChecks::namesFatCannotStore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("second"); // a second name in the same folder, or empty
    QTest::addColumn<bool>("storable");
    QTest::newRow("plain") << "photo_1.jpg"
                           << "photo_2.jpg" << true;
    QTest::newRow("umlaut and blank") << QString::fromUtf8("Schacht Süd 1.jpg") << "" << true;
    QTest::newRow("colon") << "10:15 inlet.jpg"
                           << "" << false;
    QTest::newRow("question mark") << "why?.txt"
                                   << "" << false;
    QTest::newRow("bar") << "a|b.txt"
                         << "" << false;
    QTest::newRow("asterisk") << "star*.txt"
                              << "" << false;
    QTest::newRow("double quote") << "say \"hi\".txt"
                                  << "" << false;
    // The hex escape ends at the dot. A hex digit in that place, such as an "a", would be read as
    // part of the character.
    QTest::newRow("control character") << QStringLiteral("bell\x07.txt") << "" << false;
    // Dots and blanks are refused only at the end of a name; the first two rows have them inside
    // and pass.
    QTest::newRow("trailing dot") << "ends."
                                  << "" << false;
    QTest::newRow("trailing blank") << "ends "
                                    << "" << false;
    // Two files in the source folder, but a single name on FAT, which ignores case. The temporary
    // directory must be on a case-sensitive file system for both to exist.
    QTest::newRow("case only") << "Photo.JPG"
                               << "photo.jpg" << false;
}

void TestExportChecks::namesFatCannotStore()
{
    QFETCH(QString, name);
    QFETCH(QString, second);
    QFETCH(bool, storable);
    const QString project = path("P");
    QVERIFY(writeProject(project, "P"));
    QVERIFY(writeFile(project + "/Media/Pictures/" + name, "x"));
    if (!second.isEmpty())
        QVERIFY(writeFile(project + "/Media/Pictures/" + second, "y"));
    // exFAT follows the FAT rules for names although it has no 4 GiB limit for files. NTFS is the
    // counter-check: none of the rows is refused there.
    const QList<QPair<QString, bool>> types{
            {"vfat", true}, {"fat32", true}, {"msdos", true}, {"exfat", true}, {"ntfs", false}};
    for (const auto &[type, fat] : types) {
        m_drives.drives = {{{"/dev/sdb1", path("drive"), type}}};
        CExportHelper helper(&m_drives, &m_space);
        helper.setExportPath(path("drive"));
        QCOMPARE(helper.listUncopyableProjects({project}),
                 storable || !fat ? QStringList() : QStringList{project});
    }
}

void TestExportChecks::namesTheExportMakes_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("storable");
    QTest::newRow("plain copy") << "Haus 7" << false << true;
    QTest::newRow("plain viewer export") << "Haus 7" << true << true;
    QTest::newRow("copy ending in a dot") << "Haus 7." << false << false;
    QTest::newRow("viewer folder ending in a dot") << "Haus 7." << true << false;
    QTest::newRow("copy ending in a blank") << "B " << false << false;
    // The viewer export names its folders without the trailing blanks.
    QTest::newRow("viewer export of a trailing blank") << "B \t" << true << true;
    // Removing the trailing blank leaves "Haus 7.", which ends in a dot, so the name is still
    // refused.
    QTest::newRow("dot before the trailing blank") << "Haus 7. " << true << false;
    QTest::newRow("colon") << "10:15" << true << false;
}

// The export makes folders named after the project's folder; FAT must take those names too.
void TestExportChecks::namesTheExportMakes()
{
    QFETCH(QString, folder);
    QFETCH(bool, viewer);
    QFETCH(bool, storable);
    const QString project = path("projects/") + folder;
    // The second argument is the same in all rows, so a difference in the result comes from the
    // folder's name.
    QVERIFY(writeProject(project, "P"));
    for (const QString &type : {QStringLiteral("vfat"), QStringLiteral("ntfs")}) {
        m_drives.drives = {{{"/dev/sdb1", path("drive"), type}}};
        CExportHelper helper(&m_drives, &m_space);
        helper.setExportPath(path("drive"));
        helper.setSildraExportMode(viewer);
        QCOMPARE(helper.listUncopyableProjects({project}),
                 storable || type == "ntfs" ? QStringList() : QStringList{project});
    }
}

void TestExportChecks::conflictingNamesAndDestinations()
{
    // K1 is taken for the plain copy, K2 for the viewer export with its "Sildra_" prefix, and K3
    // by a file, which blocks the name as a folder does. K4 stays free in both modes.
    QDir().mkpath(path("drive/K1"));
    QDir().mkpath(path("drive/Sildra_K2"));
    QVERIFY(writeFile(path("drive/K3"), "a file takes the name too"));
    CExportHelper helper(&m_drives, &m_space);
    helper.setExportPath(path("drive"));
    const QStringList names{"K1", "K2", "K3", "K4"};
    QCOMPARE(helper.listProjectsWithConflictingNames(names), (QStringList{"K1", "K3"}));
    helper.setSildraExportMode(true);
    QCOMPARE(helper.listProjectsWithConflictingNames(names), QStringList{"K2"});
    // The viewer export writes "K2 " as "Sildra_K2", over the export there.
    QCOMPARE(helper.listProjectsWithConflictingNames({"K2 \t", "K4 "}), QStringList{"K2 \t"});
    // The destinations carry no "Sildra_" prefix although viewer mode is still on. A trailing
    // slash on the project's path must not produce an empty name.
    QCOMPARE(helper.destinationPaths({"/data/projects/K1/", "/data/projects/K2"}),
             (QStringList{path("drive/K1"), path("drive/K2")}));
    // A slash at the end of the export path must not be doubled in the result.
    helper.setExportPath(path("drive") + '/');
    QCOMPARE(helper.destinationPaths({"/data/K1"}), QStringList{path("drive/K1")});
}

void TestExportChecks::fileSizesInWholeMegabytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("megabytes");
    QTest::newRow("one and a half, one byte short") << qint64(1572863) << qint64(1);
    // Tells rounding down from rounding to nearest: 1048575 bytes are almost 1 MiB and still give
    // 0.
    QTest::newRow("one, one byte short") << qint64(1048575) << qint64(0);
    QTest::newRow("exactly two") << qint64(2 << 20) << qint64(2);
    // 5368709120 does not fit in 32 bits, so a size cut to an int on the way would show here.
    QTest::newRow("five GiB") << Q_INT64_C(5368709120) << qint64(5120);
}

void TestExportChecks::fileSizesInWholeMegabytes()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, megabytes);
    QVERIFY(sparseFile(path("plan.pdf"), bytes));
    CExportHelper helper(&m_drives, &m_space);
    QCOMPARE(helper.pdfFileSize(path("plan.pdf")), megabytes);
    // A missing file and a folder both give 0 instead of an error.
    QCOMPARE(helper.pdfFileSize(path("missing.pdf")), 0);
    QCOMPARE(helper.pdfFileSize(m_dir->path()), 0);
}

void TestExportChecks::globalContactDatabaseAndLogos()
{
    // Set by a static call rather than on the helper, so init() does not undo it.
    CApplicationDirectories::setProjectDir(m_dir->path());
    const QString projects = CApplicationDirectories::projectDirectory();
    QVERIFY(sparseFile(projects + "Meta.db3", (3 << 20) + 5));
    QVERIFY(sparseFile(projects + "Logos/a.png", 1 << 20));
    // In a subfolder, to show that the logos are added up recursively. The sum is 2 MiB and 7
    // bytes, rounded down to 2 once at the end.
    QVERIFY(sparseFile(projects + "Logos/old/b.png", (1 << 20) + 7));
    CExportHelper helper(&m_drives, &m_space);
    QCOMPARE(helper.globalContactsDBFileName(), QStringLiteral("Meta.db3"));
    QCOMPARE(helper.globalContactsDBPath(), projects + "Meta.db3");
    QCOMPARE(helper.globalContactsDBSize(), 3);
    QCOMPARE(helper.logosDirectorySize(), 2);
    QVERIFY(QFile::remove(projects + "Meta.db3"));
    // The same helper gave 3 before, so the size has to be read again at each call and not kept.
    QCOMPARE(helper.globalContactsDBSize(), 0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// the generated meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestExportChecks)
#include "tst_exportchecks.moc"
