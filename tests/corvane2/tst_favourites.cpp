// The favourite observation codes against their file in a user data directory of the test's
// own: the line format as Python reads it, the limits, the refused separators, a failed save
// and saves killed at random points.

#include "favoriteobshelper.h"

#include "testsupport/filesizelimit.h"
#include "testsupport/logcapture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Drives FavoriteObsHelper through its public calls and judges it by the CSV file, its signals and
// its log. The usual path is to choose a catalog, which loads that catalog's line, edit the list
// in memory and then save, which rewrites the file and clears the changed flag. Qt Test calls
// init() before each test function and each data row, so they all start in an empty tree.
// readFile() and writeFile() go round the helper, so what it reports is checked against the bytes
// on disk.
class TestFavourites : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void savedLinesReadBackByPython();
    void ninthCodeIsRefused();
    void separatorsInCodesAreRefused_data();
    void separatorsInCodesAreRefused();
    void otherCatalogsSurviveAndBadLinesGo();
    void failedSaveKeepsTheChangedFlag();
    void editsTellTheScreens();
    void saveFailuresAreLogged_data();
    void saveFailuresAreLogged();
    void killDuringSaveKeepsOldOrNew();

private:
    // A file that is missing or cannot be opened gives an empty string, which matches none of the
    // contents the tests expect.
    QString readFile() const
    {
        QFile file(FavoriteObsHelper::filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Makes the folder first, because init() leaves the tree empty. The bytes are flushed when the
    // QFile goes out of scope, so a helper that loads afterwards sees them. A failing QVERIFY
    // leaves this function only; the calling test runs on, marked as failed.
    void writeFile(const QByteArray &content) const
    {
        QVERIFY(QDir().mkpath(QFileInfo(FavoriteObsHelper::filePath()).path()));
        QFile file(FavoriteObsHelper::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Owns the current test's tree; replacing it deletes the previous directory with its contents.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestFavourites::init()
{
    m_root.reset(new QTemporaryDir);
    QVERIFY(m_root->isValid());
    // Has to be set before a test body asks for filePath() or builds a helper, as both depend on
    // this root.
    qputenv("CORVANE_ROOT", m_root->path().toUtf8());
}

// Newest first, each entry "code,id;", one line per catalog; Python's plain split reads it.
void TestFavourites::savedLinesReadBackByPython()
{
    FavoriteObsHelper helper;
    helper.setCatalogId(QStringLiteral("EN13508"));
    helper.addToFavoriteObsList(QStringLiteral("BAB"), QStringLiteral("17"));
    helper.addToFavoriteObsList(QStringLiteral("BAC"), QStringLiteral("18"));
    // A repeated code changes nothing: BAB neither moves to the front nor takes the id 99, so the
    // file still holds 17.
    helper.addToFavoriteObsList(QStringLiteral("BAB"), QStringLiteral("99"));
    QCOMPARE(helper.favoriteObsList(), QStringList({"BAC", "BAB"}));
    helper.saveFavoriteObsList();
    QVERIFY(!helper.hasUnsavedChanges());
    QCOMPARE(readFile(), QStringLiteral("EN13508:BAC,18;BAB,17;\n"));
    // Hidden files are listed too, so a temporary file left behind by the save would show here.
    QCOMPARE(QDir(QFileInfo(FavoriteObsHelper::filePath()).path())
                     .entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("ObsFavoriteCodes.csv")}));

    QProcess python;
    // The script is strict on purpose: a line without exactly one colon, or a pair without exactly
    // one comma, raises an error and gives a non-zero exit code. The [:-1] drops the empty piece
    // after the last line break, and "if p" the one after the last semicolon.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\n"
                                 "for line in open(sys.argv[1]).read().split('\\n')[:-1]:\n"
                                 "    cat, rest = line.split(':')\n"
                                 "    pairs = [p.split(',') for p in rest.split(';') if p]\n"
                                 "    print(cat, ' '.join(c + '=' + i for c, i in pairs))\n"),
                  FavoriteObsHelper::filePath()});
    QVERIFY(python.waitForFinished(10000));
    QCOMPARE(python.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()),
             QStringLiteral("EN13508 BAC=18 BAB=17\n"));

    // A second helper knows nothing of the edits above, so its list can only come from the file.
    FavoriteObsHelper reader;
    QSignalSpy listChanged(&reader, &FavoriteObsHelper::favoriteObsListChanged);
    reader.setCatalogId(QStringLiteral("EN13508"));
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(reader.favoriteObsList(), QStringList({"BAC", "BAB"}));
    QCOMPARE(reader.getObservationId(QStringLiteral("BAB")), QStringLiteral("17"));
    QCOMPARE(reader.getObservationId(QStringLiteral("BDA")), QString());
}

void TestFavourites::ninthCodeIsRefused()
{
    FavoriteObsHelper helper;
    helper.setCatalogId(QStringLiteral("C"));
    for (int i = 1; i <= 8; ++i)
        helper.addToFavoriteObsList(QStringLiteral("K%1").arg(i), QString::number(i));
    // Saving clears the changed flag, so the check below would notice if the refused ninth code
    // set it again.
    helper.saveFavoriteObsList();
    QSignalSpy listChanged(&helper, &FavoriteObsHelper::favoriteObsListChanged);
    helper.addToFavoriteObsList(QStringLiteral("K9"), QStringLiteral("9"));
    QCOMPARE(helper.favoriteObsList().size(), 8);
    QVERIFY(!helper.favoriteObsList().contains(QStringLiteral("K9")));
    QVERIFY(!helper.hasUnsavedChanges());
    QCOMPARE(listChanged.count(), 0);
}

// Each row puts one character that would break the line format into a code or an id. Code "B:A" in
// catalog C would be written as "C:B:A,1;", which splits at the colons into three parts instead of
// two.
void TestFavourites::separatorsInCodesAreRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("id");
    QTest::newRow("colon in code") << "B:A"
                                   << "1";
    QTest::newRow("semicolon in code") << "B;A"
                                       << "1";
    QTest::newRow("comma in id") << "BA"
                                 << "1,2";
    QTest::newRow("line break in id") << "BA"
                                      << "1\n2";
    QTest::newRow("carriage return in code") << "B\rA"
                                             << "1";
}

void TestFavourites::separatorsInCodesAreRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, id);
    FavoriteObsHelper helper;
    helper.setCatalogId(QStringLiteral("C"));
    helper.addToFavoriteObsList(code, id);
    QVERIFY(helper.favoriteObsList().isEmpty());
    QVERIFY(!helper.hasUnsavedChanges());
}

void TestFavourites::otherCatalogsSurviveAndBadLinesGo()
{
    // "broken line" has no colon and "C:D:E" has two, so the next save drops both. "Z:" is a valid
    // catalog without codes and stays.
    writeFile("A:X,1;\nbroken line\nB:Y,2;\nC:D:E\nZ:\n");
    FavoriteObsHelper helper;
    helper.setCatalogId(QStringLiteral("B"));
    QCOMPARE(helper.favoriteObsList(), QStringList({"Y"}));
    helper.deleteFromFavoriteObsList(QStringLiteral("Y"));
    helper.saveFavoriteObsList();
    // Deleting the last code keeps the catalog's line as "B:", in its old place between A and Z.
    QCOMPARE(readFile(), QStringLiteral("A:X,1;\nB:\nZ:\n"));
    // A catalog the file does not know yet starts empty, and its line is added at the end.
    helper.setCatalogId(QStringLiteral("N"));
    helper.addToFavoriteObsList(QStringLiteral("Q"), QStringLiteral("3"));
    helper.saveFavoriteObsList();
    QCOMPARE(readFile(), QStringLiteral("A:X,1;\nB:\nZ:\nN:Q,3;\n"));
}

// The new content does not fit on the drive (a file-size limit below its size, for root too): the
// old file stays whole, nothing is left beside it, and the next save tries again.
void TestFavourites::failedSaveKeepsTheChangedFlag()
{
    writeFile("A:X,1;\n");
    FavoriteObsHelper helper;
    helper.setCatalogId(QStringLiteral("A"));
    helper.addToFavoriteObsList(QStringLiteral("W"), QStringLiteral("2"));
    {
        // The old content is 7 bytes and the new "A:W,2;X,1;" with its line break is 11, so a
        // limit of 8 stops the write part of the way. The block ends the limit before the second
        // save, which has to succeed.
        FileSizeLimit limit(8);
        QVERIFY(limit.active());
        helper.saveFavoriteObsList();
    }
    QVERIFY(helper.hasUnsavedChanges());
    QCOMPARE(readFile(), QStringLiteral("A:X,1;\n"));
    QCOMPARE(QDir(QFileInfo(FavoriteObsHelper::filePath()).path())
                     .entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("ObsFavoriteCodes.csv")}));
    helper.saveFavoriteObsList();
    QVERIFY(!helper.hasUnsavedChanges());
    QCOMPARE(readFile(), QStringLiteral("A:W,2;X,1;\n"));
}

// What the panel's buttons see after each edit, and what a repeated catalog or a save without
// changes leaves alone.
void TestFavourites::editsTellTheScreens()
{
    writeFile("C:A,1;\n");
    FavoriteObsHelper helper;
    QSignalSpy listChanged(&helper, &FavoriteObsHelper::favoriteObsListChanged);
    QSignalSpy displayed(&helper, &FavoriteObsHelper::favoriteObsDisplayedChanged);
    QSignalSpy catalogChanged(&helper, &FavoriteObsHelper::catalogIdChanged);

    // No catalog yet: nothing to delete, nothing changes.
    helper.deleteFromFavoriteObsList(QStringLiteral("A"));
    QCOMPARE(listChanged.count(), 0);
    QVERIFY(!helper.hasUnsavedChanges());

    helper.setCatalogId(QStringLiteral("C"));
    QCOMPARE(catalogChanged.count(), 1);
    QCOMPARE(listChanged.count(), 1);
    helper.updateIsFavoriteObsDisplayed(QStringLiteral("A"));
    QVERIFY(helper.isFavoriteObsDisplayed());
    // Codes are compared with their case, so "a" is not the favourite "A" and the flag drops
    // again, its second change.
    helper.updateIsFavoriteObsDisplayed(QStringLiteral("a"));
    QVERIFY(!helper.isFavoriteObsDisplayed());
    QCOMPARE(displayed.count(), 2);

    // The same catalog again reads nothing: the file's new line does not show.
    writeFile("C:B,2;\n");
    helper.setCatalogId(QStringLiteral("C"));
    QCOMPARE(catalogChanged.count(), 1);
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(helper.favoriteObsList(), QStringList({"A"}));

    // Without changes a save leaves the file as it is.
    helper.saveFavoriteObsList();
    QCOMPARE(readFile(), QStringLiteral("C:B,2;\n"));

    helper.addToFavoriteObsList(QStringLiteral("D"), QStringLiteral("4"));
    // Adding a code also marks it as the displayed favourite, without a call to
    // updateIsFavoriteObsDisplayed().
    QVERIFY(helper.isFavoriteObsDisplayed());
    QCOMPARE(listChanged.count(), 2);
    // A code that is no favourite: the list stays, the delete button still hides.
    helper.deleteFromFavoriteObsList(QStringLiteral("X"));
    QVERIFY(!helper.isFavoriteObsDisplayed());
    // The list signal comes even though the list is the same: one from loading, one from adding D,
    // one from this delete.
    QCOMPARE(listChanged.count(), 3);
    QCOMPARE(helper.favoriteObsList(), QStringList({"D", "A"}));
    helper.deleteFromFavoriteObsList(QStringLiteral("A"));
    QCOMPARE(helper.favoriteObsList(), QStringList({"D"}));
    QCOMPARE(helper.getObservationId(QStringLiteral("A")), QString());
    QCOMPARE(helper.getObservationId(QStringLiteral("D")), QStringLiteral("4"));
}

// The obstacle selects the branch that prepares the failure; logged is only the beginning of the
// expected text.
void TestFavourites::saveFailuresAreLogged_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("logged");
    QTest::newRow("user data folder is a file") << "folder"
                                                << "Cannot create /media/userdata folder!";
    QTest::newRow("file is a folder") << "file"
                                      << "Cannot create ObsFavoriteCodes.csv file!";
    QTest::newRow("no new file can be opened") << "descriptors"
                                               << "Cannot create ObsFavoriteCodes.csv file!";
}

// Each failure of a save is logged with its own text, and the favourites stay to be saved.
void TestFavourites::saveFailuresAreLogged()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, logged);
    const QString folder = QFileInfo(FavoriteObsHelper::filePath()).path();
    // The helper loads its catalog before the obstacle is in place, so only the save runs into it.
    FavoriteObsHelper helper;
    helper.setCatalogId(QStringLiteral("C"));
    helper.addToFavoriteObsList(QStringLiteral("A"), QStringLiteral("1"));
    if (obstacle == QLatin1String("folder")) {
        // Only the parent is created, which leaves the folder's own name free for a plain file.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else if (obstacle == QLatin1String("file")) {
        // mkpath on the full file path makes a directory with the CSV file's name.
        QVERIFY(QDir().mkpath(FavoriteObsHelper::filePath()));
    } else {
        // The folder must exist here, or the save could fail on creating it instead of on opening
        // the file.
        QVERIFY(QDir().mkpath(folder));
    }
    LogCapture log;
    if (obstacle == QLatin1String("descriptors")) {
        // The lowest free descriptor becomes the limit: the next file the save opens is refused.
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
        const int next = dup(0);
        QVERIFY(next > 0);
        ::close(next);
        rlimit limit = saved;
        // If descriptors 0 to 6 are in use, dup returns 7, and a soft limit of 7 allows only
        // numbers below 7, which are all taken. The hard limit stays as it was, so the soft one
        // can be raised again.
        limit.rlim_cur = rlim_t(next);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &limit) == 0);
        helper.saveFavoriteObsList();
        // Restored straight after the save, before anything else in the test needs a descriptor.
        QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);
    } else {
        helper.saveFavoriteObsList();
    }
    const QStringList texts = log.texts("[Log][error  ]", QStringLiteral("FavoriteObsHelper"));
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(logged), qPrintable(texts.first()));
    QVERIFY(helper.hasUnsavedChanges());
    QCOMPARE(helper.favoriteObsList(), QStringList({"A"}));
}

// A child saves over and over, swapping between two contents; killed at random moments, it
// leaves one of the two, never none or a mix.
void TestFavourites::killDuringSaveKeepsOldOrNew()
{
    writeFile("O:P,1;\nA:X,1;\n");
    const QString first = QStringLiteral("O:P,1;\nA:X,1;\n");
    // Y stands before X because new codes go to the front; the O line shows that another catalog
    // survives the kills too.
    const QString second = QStringLiteral("O:P,1;\nA:Y,2;X,1;\n");
    // The file is not reset between rounds, so a child may start from either content; it picks its
    // first edit by the size of the list it loaded.
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            FavoriteObsHelper helper;
            helper.setCatalogId(QStringLiteral("A"));
            // The child stays in this loop until it is killed, so it does not return into the test
            // framework it shares with the parent.
            for (;;) {
                if (helper.favoriteObsList().size() == 1)
                    helper.addToFavoriteObsList(QStringLiteral("Y"), QStringLiteral("2"));
                else
                    helper.deleteFromFavoriteObsList(QStringLiteral("Y"));
                helper.saveFavoriteObsList();
            }
        }
        // Waits 1000 to 20999 microseconds, so the kill lands at varying points of the child's
        // work.
        usleep(1000 + QRandomGenerator::global()->bounded(20000));
        ::kill(child, SIGKILL);
        // Waiting for the child's end makes sure it writes no more when the file is read, and that
        // two children do not save at once.
        int status = 0;
        ::waitpid(child, &status, 0);
        const QString content = readFile();
        QVERIFY2(content == first || content == second, qPrintable(content));
    }
}

QTEST_GUILESS_MAIN(TestFavourites)
#include "tst_favourites.moc"
