/*
 * Runs a project enumerator over real folders in temporary directories and checks what it lists.
 * Setting the root path fills the list before the call returns, while folder sizes and later
 * changes on disk arrive through the event loop and are waited for. Helper functions write small
 * projects, read the listed folder names and measure sizes with an outside program as a second
 * opinion. The database library is started before the first test and finalized after the last,
 * because reading project files needs it.
 */
#include "libapplogic/cprojectenumerator.h"
#include "libprojectdb/project/cprojectxmldata.h"

#include "../libprojectdb/projectfixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::AppLogic::CProjectEnumerator;

namespace {

// Makes one listable project: a payload of known size two folders down and a project file. mkpath
// also creates a missing root, which followsARootMadeLater needs. Any failed step returns false,
// and the callers check that with QVERIFY.
bool makeProject(const QString &root, const QString &name, int payloadBytes)
{
    const QString folder = root + QLatin1Char('/') + name;
    if (!QDir().mkpath(folder + QStringLiteral("/Video/Sec")))
        return false;
    QFile payload(folder + QStringLiteral("/Video/Sec/clip.mp4"));
    if (!payload.open(QIODevice::WriteOnly)
        || payload.write(QByteArray(payloadBytes, 'v')) != payloadBytes)
        return false;
    // Closing writes out the buffered bytes, so the payload has its full size before the project
    // file turns the folder into a project.
    payload.close();
    return TestSupport::writeTextFile(
            folder + QStringLiteral("/project.zd"),
            TestSupport::projectFileText(name, QStringLiteral("id-") + name,
                                         QStringLiteral("DB\\") + name + QStringLiteral(".db3")));
}

// The witness: the byte count of every regular file below the folder, as find(1) sees it.
qulonglong findSize(const QString &folder)
{
    // The arguments go to the program without a shell, so no quoting is needed, and find itself
    // turns the backslash and n into a line end.
    QProcess find;
    find.start(QStringLiteral("find"), {folder, QStringLiteral("-type"), QStringLiteral("f"),
                                        QStringLiteral("-printf"), QStringLiteral("%s\\n")});
    // A failed or slow run gives 0, which cannot pass for the size of a project because each one
    // holds at least a project file.
    if (!find.waitForFinished(10000))
        return 0;
    qulonglong sum = 0;
    // The output ends with a line end, so the last piece is empty and counts as 0: "1234", "300"
    // and "" add up to 1534.
    for (const QByteArray &line : find.readAllStandardOutput().split('\n'))
        sum += line.toULongLong();
    return sum;
}

// Takes names from the folder paths, not from the project files. QDir drops the closing slash, so
// "/tmp/x/Alpha/" gives "Alpha". Sorting frees the tests from the order in which the enumerator
// found the folders.
QStringList listedNames(const CProjectEnumerator &enumerator)
{
    QStringList names;
    for (int i = 0; i < enumerator.projectCount(); ++i)
        names << QDir(enumerator.projectPath(i)).dirName();
    names.sort();
    return names;
}

} // namespace

class TestProjectEnumerator : public QObject
{
    Q_OBJECT

private slots:
    // The core application initialises the database library, the project file reader with it.
    void initTestCase() { Tavrin::Database::CDatabaseLibrary::initialize(); }
    void cleanupTestCase() { Tavrin::Database::CDatabaseLibrary::finalize(); }
    void emptyRootPath();
    void listsValidProjectsWithSizes();
    void followsTheRootFolder();
    void followsARootMadeLater();
    void updateProjectData();
};

void TestProjectEnumerator::emptyRootPath()
{
    CProjectEnumerator enumerator;
    QSignalSpy started(&enumerator, &CProjectEnumerator::enumerationStarted);
    QSignalSpy ended(&enumerator, &CProjectEnumerator::enumerationEnded);
    // An empty path still runs through one full start and end. Both counts are read without
    // waiting, so the signals must come before the setter returns.
    enumerator.setProjectsRootPath(QString());
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(enumerator.projectCount(), 0);
    // With an empty list index 0 is already out of range; it gives an empty path and no data
    // instead of failing.
    QVERIFY(enumerator.projectPath(0).isEmpty());
    QVERIFY(!enumerator.projectXMLData(0));
}

void TestProjectEnumerator::listsValidProjectsWithSizes()
{
    QTemporaryDir root;
    QVERIFY(makeProject(root.path(), QStringLiteral("Alpha"), 1234));
    QVERIFY(makeProject(root.path(), QStringLiteral("Beta"), 77777));
    // This is a complete project apart from its name: the leading dot alone must keep it off the
    // list.
    QVERIFY(makeProject(root.path(), QStringLiteral(".Hidden"), 10));
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/NoProjectFile/DB")));
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/Broken")));
    // The elements are never closed, so the file exists but cannot be read as a project.
    QVERIFY(TestSupport::writeTextFile(root.path() + QStringLiteral("/Broken/project.zd"),
                                       QStringLiteral("<ktfile><ktproject>")));
    QVERIFY(TestSupport::writeTextFile(root.path() + QStringLiteral("/plain.txt"),
                                       QStringLiteral("not a folder")));

    CProjectEnumerator enumerator;
    // The spy is connected before the root is set, so a size reported early would still be
    // counted.
    QSignalSpy sizes(&enumerator, &CProjectEnumerator::projectSizeCalculated);
    enumerator.setProjectsRootPath(root.path() + QLatin1Char('/'));
    QCOMPARE(listedNames(enumerator), QStringList({"Alpha", "Beta"}));
    // Both ends are tried: -1, and 2, which is one past the last of two projects.
    QCOMPARE(enumerator.projectPath(-1), QString());
    QCOMPARE(enumerator.projectPath(2), QString());
    QVERIFY(!enumerator.projectXMLData(2));
    QVERIFY(enumerator.projectPath(0).endsWith(QLatin1Char('/')));

    // Sizes come one signal per project after the list is ready. Comparing before both have
    // arrived could read a size not yet calculated.
    QTRY_COMPARE_WITH_TIMEOUT(sizes.count(), 2, 10000);
    for (int i = 0; i < enumerator.projectCount(); ++i) {
        QVERIFY(enumerator.projectXMLData(i));
        // The sum includes the project file as well as the payload, so the expected size is more
        // than the 1234 or 77777 bytes written.
        QCOMPARE(qulonglong(enumerator.projectXMLData(i)->projectSize()),
                 findSize(enumerator.projectPath(i)));
    }
}

void TestProjectEnumerator::followsTheRootFolder()
{
    QTemporaryDir root;
    QVERIFY(makeProject(root.path(), QStringLiteral("Alpha"), 10));
    CProjectEnumerator enumerator;
    enumerator.setProjectsRootPath(root.path() + QLatin1Char('/'));
    QCOMPARE(listedNames(enumerator), QStringList({"Alpha"}));

    // Added, renamed and removed folders each rebuild the list.
    QVERIFY(makeProject(root.path(), QStringLiteral("Beta"), 10));
    // The change on disk is noticed through the event loop, so the list is polled for up to ten
    // seconds instead of being read once.
    QTRY_COMPARE_WITH_TIMEOUT(listedNames(enumerator), QStringList({"Alpha", "Beta"}), 10000);
    // The project file inside still says "Alpha"; the list must follow the folder name.
    QVERIFY(QDir(root.path()).rename(QStringLiteral("Alpha"), QStringLiteral("Gamma")));
    QTRY_COMPARE_WITH_TIMEOUT(listedNames(enumerator), QStringList({"Beta", "Gamma"}), 10000);
    QVERIFY(QDir(root.path() + QStringLiteral("/Beta")).removeRecursively());
    QTRY_COMPARE_WITH_TIMEOUT(listedNames(enumerator), QStringList({"Gamma"}), 10000);
}

// The card's projects folder is missing at start-up, and later taken away and made again: once a
// rebuild has seen it, the folders added there are listed without another rebuild.
void TestProjectEnumerator::followsARootMadeLater()
{
    QTemporaryDir card;
    const QString root = card.path() + QStringLiteral("/Projects");
    CProjectEnumerator enumerator;
    enumerator.setProjectsRootPath(root + QLatin1Char('/'));
    QCOMPARE(enumerator.projectCount(), 0);

    // The second round repeats the same steps after the root was deleted, to show that watching
    // starts again on a new folder at the same path.
    for (const QString &round : {QStringLiteral("made"), QStringLiteral("made again")}) {
        QVERIFY2(makeProject(root, QStringLiteral("First"), 10), qPrintable(round));
        // The root has just appeared, and this explicit rebuild is what lets the enumerator see
        // it. "Second" is then added without another call.
        enumerator.buildProjectList();
        QCOMPARE(listedNames(enumerator), QStringList({"First"}));
        QVERIFY(makeProject(root, QStringLiteral("Second"), 10));
        QTRY_COMPARE_WITH_TIMEOUT(listedNames(enumerator), QStringList({"First", "Second"}), 10000);
        QVERIFY(QDir(root).removeRecursively());
        // The empty list is awaited before the next round, so that "First" found there comes from
        // the new folder and not from the old list.
        QTRY_COMPARE_WITH_TIMEOUT(enumerator.projectCount(), 0, 10000);
    }
}

void TestProjectEnumerator::updateProjectData()
{
    QTemporaryDir root;
    QVERIFY(makeProject(root.path(), QStringLiteral("Alpha"), 10));
    CProjectEnumerator enumerator;
    enumerator.setProjectsRootPath(root.path() + QLatin1Char('/'));
    const QString path = enumerator.projectPath(0);
    QCOMPARE(enumerator.projectXMLData(0)->projectName(), QStringLiteral("Alpha"));

    QSignalSpy ended(&enumerator, &CProjectEnumerator::enumerationEnded);
    // A path that is not listed adds no project, yet the call still reports one end of
    // enumeration.
    enumerator.updateProjectDataAtPath(root.path() + QStringLiteral("/Elsewhere/"));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(enumerator.projectCount(), 1);

    // Just the name differs from the first file. The listed path ends with a slash, so the file
    // name can be appended directly.
    QVERIFY(TestSupport::writeTextFile(
            path + QStringLiteral("project.zd"),
            TestSupport::projectFileText(QStringLiteral("Renamed"), QStringLiteral("id-Alpha"),
                                         QStringLiteral("DB\\Alpha.db3"))));
    enumerator.updateProjectDataAtPath(path);
    QCOMPARE(enumerator.projectXMLData(0)->projectName(), QStringLiteral("Renamed"));

    // An unreadable file keeps the data read before.
    QVERIFY(TestSupport::writeTextFile(path + QStringLiteral("project.zd"),
                                       QStringLiteral("<broken")));
    enumerator.updateProjectDataAtPath(path);
    QCOMPARE(enumerator.projectXMLData(0)->projectName(), QStringLiteral("Renamed"));
}

QTEST_GUILESS_MAIN(TestProjectEnumerator)
#include "tst_projectenumerator.moc"
