/*
 * Tests how CProjectImportHelper judges the folders picked for an import before anything is
 * copied: which project a pick stands for, whether its database can be loaded, whether names are
 * hidden, taken or doubled, and whether the space suffices. initTestCase lays out the picks in one
 * temporary folder and the target root in another, and the tests build a fresh helper over them.
 * Picks go in through setImportProjectPaths, and the list and size queries then answer for that
 * selection. Free space comes from the shared m_space object, so a test sets the number of bytes
 * the helper sees.
 */
#include "libapplogic/cprojectenumerator.h"
#include "libqmlbridge/cprojectimporthelper.h"
#include "projectfolders.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Tavrin::QmlWrapper;
using namespace ProjectFolders;

// Qt Test runs the private slots in the order they are declared, with each _data slot ahead of its
// test, and skips them all if initTestCase fails. Folders and m_space values outlive a single
// test: the ext4 test leaves block at 4096, and sizesAndSpace counts in 4 KiB blocks without
// setting it again.
class TestImportChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resolvingPicks_data();
    void resolvingPicks();
    void picksWithoutDatabase();
    void hiddenNames_data();
    void hiddenNames();
    void databaseThatCannotLoad_data();
    void databaseThatCannotLoad();
    void ext4CopyTakesWhatTheCheckCounts();
    void unreadableProjectFile();
    void namesTakenOnTheUnit();
    void namesClashingAmongPicks_data();
    void namesClashingAmongPicks();
    void sizesAndSpace();
    void emptySelection();
    void listsAndRebuild();

private:
    QString usb(const QString &name) const { return m_usb.filePath(name); }
    bool viewerExport(const QString &name, const QString &inner);
    QTemporaryDir m_usb;
    QTemporaryDir m_root;
    // Ends in a slash, so a folder name can be appended directly; the helper is given the same
    // form.
    QString m_rootPath;
    // Helpers hold a pointer to this object, so a change to bytes takes effect on the next query
    // without building a new helper.
    FreeSpace m_space;
};

// Builds the layout that counts as a viewer export: the launcher under System and a Projects
// folder beside it. With an empty inner, Projects stays empty, which gives an export that holds no
// project.
bool TestImportChecks::viewerExport(const QString &name, const QString &inner)
{
    return writeFile(usb(name + "/System/OSTREL.Tavrin.ZD.Sildra.Desktop.exe"), "viewer")
           && QDir().mkpath(usb(name + "/Projects"))
           && (inner.isEmpty() || writeProject(usb(name + "/Projects/" + inner), inner));
}

void TestImportChecks::initTestCase()
{
    initializeProjectFiles();
    m_rootPath = m_root.path() + '/';
    // K1 and K5 are the names already taken on the unit. Bare folders are enough for
    // namesTakenOnTheUnit.
    QVERIFY(QDir().mkpath(m_rootPath + "K1"));
    QVERIFY(QDir().mkpath(m_rootPath + "K5"));
    QVERIFY(writeProject(usb("K1"), "K1"));
    QVERIFY(writeProject(usb("Good"), "Good"));
    QVERIFY(writeProject(usb("NoData"), "NoData", ""));
    QVERIFY(QDir().mkpath(usb("Empty/DB")));
    QVERIFY(writeFile(usb("Broken/project.zd"), "<?xml version=\"1.0\"?><unclosed"));
    // Three exports of the same K5 serve both name checks: K5 is taken in the root, and E1, E2 and
    // E3 clash with one another.
    QVERIFY(viewerExport("E1", "K5"));
    QVERIFY(viewerExport("E2", "K5"));
    QVERIFY(viewerExport("E3", "K5"));
    QVERIFY(viewerExport("E4", ""));
    QVERIFY(viewerExport("E5", "K6"));
    // E6 and .E7 are mirror cases: in the first the inner project is hidden, in the second the
    // export's own folder.
    QVERIFY(viewerExport("E6", ".K7"));
    QVERIFY(viewerExport(".E7", "K8"));
    QVERIFY(writeProject(usb(".Hidden"), ".Hidden"));
    // A "System" folder without the viewer's launcher is no viewer export.
    QVERIFY(writeProject(usb("Lookalike"), "Lookalike"));
    QVERIFY(QDir().mkpath(usb("Lookalike/System")));
    QVERIFY(QDir().mkpath(usb("Lookalike/Projects/Inner")));
}

void TestImportChecks::resolvingPicks_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QStringList>("realPaths");
    QTest::addColumn<QString>("realName");
    QTest::addColumn<QString>("newPath");
    QTest::newRow("project folder") << "Good" << QStringList{"Good"} << "Good"
                                    << "Good";
    QTest::newRow("trailing slash") << "Good/" << QStringList{"Good/"} << "Good"
                                    << "Good";
    QTest::newRow("viewer export") << "E1" << QStringList{"E1/Projects/K5"} << "K5"
                                   << "E1";
    QTest::newRow("viewer export without project") << "E4" << QStringList() << ""
                                                   << "E4";
    QTest::newRow("look-alike") << "Lookalike" << QStringList{"Lookalike"} << "Lookalike"
                                << "Lookalike";
}

// A pick has two identities. The real path and name lead to the project inside an export (E1 gives
// E1/Projects/K5 and K5), while the new path is built from the picked folder itself (E1 under the
// root). The lists differ in length too: an export without a project yields no real path, yet
// still one name entry and one new path.
void TestImportChecks::resolvingPicks()
{
    QFETCH(QString, pick);
    QFETCH(QStringList, realPaths);
    QFETCH(QString, realName);
    QFETCH(QString, newPath);
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    QStringList expectedPaths;
    for (const QString &path : realPaths)
        expectedPaths << usb(path);
    QCOMPARE(helper.getRealProjectsPaths({usb(pick)}), expectedPaths);
    QCOMPARE(helper.getRealProjectsNames({usb(pick)}), QStringList{realName});
    QCOMPARE(helper.getNewProjectsPaths({usb(pick)}), QStringList{m_rootPath + newPath});
}

void TestImportChecks::picksWithoutDatabase()
{
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    // The reported picks fail in different ways: Empty has no project file, Broken has XML that is
    // cut off, E4 is an export without a project and Gone does not exist. They are expected by
    // their own folder names and in the order picked.
    helper.setImportProjectPaths({usb("Good"), usb("NoData"), usb("Empty"), usb("E1"),
                                  usb("Broken"), usb("E4"), usb("Gone")});
    QCOMPARE(helper.projectPathsWithoutDatabaseFiles(),
             (QStringList{"NoData", "Empty", "Broken", "E4", "Gone"}));
    // A second selection replaces the first, so none of the earlier findings may remain in the
    // answer.
    helper.setImportProjectPaths({usb("Good"), usb("E1")});
    QCOMPARE(helper.projectPathsWithoutDatabaseFiles(), QStringList());
}

// A copy under a name starting with "." would never show in the project list. The name that
// counts is the one the copy gets: a viewer export's project folder, not the export's own.
void TestImportChecks::hiddenNames_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("invalid");
    QTest::newRow("plain names") << QStringList{"Good", "E1"} << QStringList();
    QTest::newRow("hidden project folder")
            << QStringList{"Good", ".Hidden"} << QStringList{".Hidden"};
    // Its project folder is not looked at: the export counts as one without database.
    QTest::newRow("hidden project in a viewer export") << QStringList{"E6"} << QStringList();
    QTest::newRow("hidden viewer export") << QStringList{".E7"} << QStringList();
}

void TestImportChecks::hiddenNames()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, invalid);
    QStringList paths;
    for (const QString &pick : picks)
        paths << usb(pick);
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    helper.setImportProjectPaths(paths);
    QCOMPARE(helper.listProjectsWithInvalidNames(), invalid);
}

// The project file names a database, but what stands there is no database the project could
// load: nothing is copied then, as the import screen promises.
void TestImportChecks::databaseThatCannotLoad_data()
{
    QTest::addColumn<QString>("dataFilePath");
    QTest::addColumn<QByteArray>("content"); // empty: no file at the path
    QTest::addColumn<bool>("folder");
    QTest::newRow("deleted") << "DB\\project.db3" << QByteArray() << false;
    QTest::newRow("outside by a relative path")
            << "..\\Good\\DB\\project.db3" << QByteArray() << false;
    QTest::newRow("outside by an absolute path")
            << usb("Good/DB/project.db3") << QByteArray() << false;
    QTest::newRow("not SQLite") << "DB\\project.db3" << QByteArray("a text file\n") << false;
    QTest::newRow("empty file") << "DB\\project.db3" << QByteArray("") << false;
    QTest::newRow("a folder") << "DB\\project.db3" << QByteArray() << true;
}

// Each row gets a project of its own, named after its tag with the spaces removed, so "a folder"
// becomes Oddafolder. Good is picked alongside it to show that only the odd project is reported.
void TestImportChecks::databaseThatCannotLoad()
{
    QFETCH(QString, dataFilePath);
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    const QString project = usb(QStringLiteral("Odd%1").arg(QTest::currentDataTag()).remove(' '));
    QDir(project).removeRecursively();
    QVERIFY(writeProject(project, "Odd", dataFilePath));
    // Clears the database path, so that what stands there afterwards comes from the row alone.
    QFile::remove(project + "/DB/project.db3");
    // Null and empty differ here: null content leaves no file at the path, while content that is
    // not null is written even when it has no bytes.
    if (!content.isNull())
        QVERIFY(writeFile(project + "/DB/project.db3", content));
    if (folder)
        QVERIFY(QDir().mkpath(project + "/DB/project.db3"));
    // The database the path leads out to is whole.
    QVERIFY(QFileInfo(usb("Good/DB/project.db3")).size() > 0);
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    helper.setImportProjectPaths({usb("Good"), project});
    QCOMPARE(helper.projectPathsWithoutDatabaseFiles(), QStringList{QFileInfo(project).fileName()});
}

// A real ext4 file system made from the picked folders (mkfs.ext4 -d, no mount needed): what
// the check counts is never less than what the copy takes, and not much more.
void TestImportChecks::ext4CopyTakesWhatTheCheckCounts()
{
    const QString source = usb("ext4source");
    QVERIFY(writeProject(source + "/Many", "Many"));
    // The photos are 100 to 399 bytes long, so each needs a whole block for very little data. This
    // is where a plain sum of sizes falls furthest short.
    for (int i = 0; i < 300; ++i)
        QVERIFY(writeFile(source + QStringLiteral("/Many/Media/photo_%1.jpg").arg(i),
                          QByteArray(100 + i, 'x')));
    QVERIFY(writeFile(source + "/Many/Media/Videos/clip.mp4", QByteArray(70000, 'v')));
    m_space.block = 4096;
    m_space.type = QStringLiteral("ext4");
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    helper.setImportProjectPaths({source + "/Many"});
    // 30,000 + 44,850 + 70,000 = 144,850 bytes. Four times that is 579,400, still less than the
    // 300 photos take at one block each (1,228,800), so the check has to refuse.
    const qint64 sizes = 300 * 100 + 299 * 300 / 2 + 70000;
    // The sum of the file sizes is far below what the copy takes.
    m_space.bytes = 4 * sizes;
    QVERIFY(!helper.isEnoughSpaceToImportProjects());

    // Reads the free space from the superblock, as free blocks times block size. It returns -1 if
    // the tool does not finish or a line is missing, and the test on before and after catches
    // that.
    const auto freeBytes = [](const QString &image) -> qint64 {
        QProcess dump;
        dump.start(QStringLiteral("dumpe2fs"), {QStringLiteral("-h"), image});
        if (!dump.waitForFinished(30000))
            return -1;
        qint64 blocks = -1;
        qint64 size = -1;
        for (const QByteArray &line : dump.readAllStandardOutput().split('\n')) {
            if (line.startsWith("Free blocks:"))
                blocks = line.mid(12).trimmed().toLongLong();
            if (line.startsWith("Block size:"))
                size = line.mid(11).trimmed().toLongLong();
        }
        return blocks < 0 || size < 0 ? -1 : blocks * size;
    };
    // Creates a 32 MiB image filled from a folder. inline_data is turned off because small files
    // could otherwise live inside their inodes and take no block. A tool that cannot be started
    // also gives a non-zero result, so the test fails instead of comparing nonsense.
    const auto makeImage = [](const QString &image, const QString &from) {
        QStringList arguments{QStringLiteral("-q"), QStringLiteral("-F"),
                              QStringLiteral("-b"), QStringLiteral("4096"),
                              QStringLiteral("-O"), QStringLiteral("^inline_data"),
                              QStringLiteral("-E"), QStringLiteral("root_owner=0:0")};
        if (!from.isEmpty())
            arguments << QStringLiteral("-d") << from;
        QFile file(image);
        return file.open(QIODevice::WriteOnly) && file.resize(32 << 20)
               && QProcess::execute(QStringLiteral("mkfs.ext4"), arguments << image) == 0;
    };
    // The image of an empty folder is the baseline: what the file system needs for itself is in
    // both images and cancels out in the subtraction. This folder is not the "Empty" pick, as the
    // names differ in case.
    QDir().mkpath(usb("empty"));
    QVERIFY(makeImage(usb("empty.img"), usb("empty")));
    QVERIFY(makeImage(usb("full.img"), source));
    const qint64 before = freeBytes(usb("empty.img"));
    const qint64 after = freeBytes(usb("full.img"));
    QVERIFY(before > 0 && after > 0);
    const qint64 taken = before - after;
    // The check's count in bytes: it fits exactly when the free space is one byte more.
    qint64 needed = 0;
    // Binary search from 1 GiB down to one byte. needed only grows to values the check refused, so
    // it ends on the largest refused amount, which is the count itself. It can reach at most 2^31
    // - 1 bytes.
    for (qint64 step = qint64(1) << 30; step > 0; step /= 2) {
        m_space.bytes = needed + step;
        if (!helper.isEnoughSpaceToImportProjects())
            needed += step;
    }
    QVERIFY2(needed >= taken,
             qPrintable(QStringLiteral("counted %1, the copy took %2").arg(needed).arg(taken)));
    // Four blocks, 16,384 bytes, is the most the count may exceed the real use.
    QVERIFY2(needed <= taken + 4 * 4096,
             qPrintable(QStringLiteral("counted %1, the copy took %2").arg(needed).arg(taken)));
    QDir(source).removeRecursively();
}

// Runs as a user that cannot read the file (the "_unprivileged" test when root runs the tests).
void TestImportChecks::unreadableProjectFile()
{
    if (::geteuid() == 0)
        QSKIP("root reads every file; runs in the unprivileged test");
    QVERIFY(writeProject(usb("Locked"), "Locked"));
    const QString file =
            Tavrin::Database::CDBFileSystemUtils::projectXMLFileNameFromProjectPath(usb("Locked/"));
    QVERIFY(QFile::setPermissions(file, QFile::Permissions()));
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    helper.setImportProjectPaths({usb("Good"), usb("Locked")});
    const QStringList withoutDatabase = helper.projectPathsWithoutDatabaseFiles();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the file locked.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(withoutDatabase, QStringList{"Locked"});
}

void TestImportChecks::namesTakenOnTheUnit()
{
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    // E1 holds K5, which the unit has: the pick is named by its own folder.
    helper.setImportProjectPaths({usb("K1"), usb("Good"), usb("E1"), usb("E5"), usb("E4")});
    // E5 holds K6 and E4 holds nothing, so neither meets a name in the root.
    QCOMPARE(helper.listProjectsWithConflictingNames(), (QStringList{"K1", "E1"}));
}

void TestImportChecks::namesClashingAmongPicks_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("clashes");
    QTest::newRow("two exports of one project")
            << QStringList{"E1", "Good", "E2"} << QStringList{"E1/E2"};
    QTest::newRow("three") << QStringList{"E3", "E1", "E2"} << QStringList{"E3/E1/E2"};
    QTest::newRow("export and the project itself")
            << QStringList{"E5", "E1", "Good", "E2"} << QStringList{"E1/E2"};
    QTest::newRow("none") << QStringList{"E1", "E5", "Good"} << QStringList();
}

// Picks that resolve to the same project name form one entry, joined with slashes in the order
// picked. E3, E1, E2 gives "E3/E1/E2", and a different project between two of them does not split
// the group.
void TestImportChecks::namesClashingAmongPicks()
{
    QFETCH(QStringList, picks);
    QFETCH(QStringList, clashes);
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    QStringList paths;
    for (const QString &pick : picks)
        paths << usb(pick);
    helper.setImportProjectPaths(paths);
    QCOMPARE(helper.listProjectsWithConflictingInterNames(), clashes);
}

void TestImportChecks::sizesAndSpace()
{
    QVERIFY(sparseFile(usb("Big1/Media/a.mp4"), 600 << 20));
    QVERIFY(sparseFile(usb("Big2/Media/b.mp4"), (500 << 20) - 10));
    // These ten bytes bring the sum to exactly 1100 MiB, so the hidden file has to be counted.
    QVERIFY(sparseFile(usb("Big2/.hidden"), 10));
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    helper.setImportProjectPaths({usb("Big1"), usb("Big2")});
    m_space.bytes = qint64(1000) << 20;
    QCOMPARE(helper.projectsCumulativeSize(), 1100);
    QCOMPARE(helper.importSpaceAvailable(), 1000);
    QVERIFY(!helper.isEnoughSpaceToImportProjects());
    QCOMPARE(m_space.asked.last(), m_rootPath);
    // In whole 4 KiB blocks: the files, ".hidden" one block, and the four folders one each.
    const qint64 needed = (qint64(1100) << 20) + 5 * 4096;
    // Free space equal to the need is refused; one byte more is accepted.
    m_space.bytes = needed;
    QVERIFY(!helper.isEnoughSpaceToImportProjects());
    m_space.bytes = needed + 1;
    QVERIFY(helper.isEnoughSpaceToImportProjects());
    // Imports never check file sizes against a file system.
    QVERIFY(sparseFile(usb("Big1/Media/huge.mp4"), Q_INT64_C(5) << 30));
    QCOMPARE(helper.listUncopyableProjects(), QStringList());
    QVERIFY(QFile::remove(usb("Big1/Media/huge.mp4")));
}

void TestImportChecks::emptySelection()
{
    CProjectImportHelper helper(m_rootPath, nullptr, &m_space);
    helper.setImportProjectPaths({});
    // Nothing picked needs zero bytes, and since the free space must be larger than the need, one
    // byte is the smallest amount that passes.
    m_space.bytes = 1;
    QCOMPARE(helper.projectsCumulativeSize(), 0);
    QVERIFY(helper.isEnoughSpaceToImportProjects());
    QVERIFY(helper.projectPathsWithoutDatabaseFiles().isEmpty());
    QVERIFY(helper.listProjectsWithConflictingNames().isEmpty());
    QVERIFY(helper.listProjectsWithConflictingInterNames().isEmpty());
    QVERIFY(helper.getProjectNames().isEmpty());
    QVERIFY(helper.getNewProjectPaths().isEmpty());
}

void TestImportChecks::listsAndRebuild()
{
    Tavrin::AppLogic::CProjectEnumerator enumerator;
    enumerator.setProjectsRootPath(m_rootPath);
    // The only helper here with an enumerator, which updateProjectsList needs in order to start
    // the new listing.
    CProjectImportHelper helper(m_rootPath, &enumerator, &m_space);
    helper.setImportProjectPaths({usb("Good"), usb("E1/")});
    helper.setImportProjectPaths({usb("K1"), usb("E5/")});
    // Only the second selection counts, and the slash after E5 is gone from both the name and the
    // new path.
    QCOMPARE(helper.getProjectNames(), (QStringList{"K1", "E5"}));
    QCOMPARE(helper.getNewProjectPaths(), (QStringList{m_rootPath + "K1", m_rootPath + "E5"}));
    QSignalSpy started(&enumerator, &Tavrin::AppLogic::CProjectEnumerator::enumerationStarted);
    helper.updateProjectsList();
    QCOMPARE(started.size(), 1);
}

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestImportChecks)
#include "tst_importchecks.moc"
