/*
 * Runs the cloud controller against project folders in a temporary root and checks which projects
 * it lists as local, as cloud and as both. The set-up writes two projects and has the
 * application's enumerator read them; the tests then emit the controller's own signals in place of
 * server replies and look at its lists. A subclass that only notes downloads lets a batch run
 * without a network, so the end of each numbered download is played by hand. The application
 * object has to exist before the library is initialized and the tests run.
 */
#include "libapplogic/cprojectenumerator.h"
#include "libcloudclient/projectlistitem.h"
#include "libqmlbridge/tavrinwebapicontroller.h"
#include "projectfolders.h"
#include "testapplication.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Web;
using Tavrin::AppLogic::CoreApplication;
using Tavrin::AppLogic::CProjectEnumerator;

namespace {

// Records the downloads it is asked for instead of sending them.
class RecordingController : public TavrinWebApiController
{
public:
    using TavrinWebApiController::downloadProject;
    // The new list size serves as the download's number, so the first call returns 1 and the
    // second 2, the numbers later passed to downloadFinished. The override would hide the base's
    // other overload of this name, which the test calls, hence the using-declaration.
    unsigned int downloadProject(const QString &projectId, const QString &, const QString &,
                                 const QString &path, int) override
    {
        downloads << QStringList{projectId, path};
        return unsigned(downloads.size());
    }
    QList<QStringList> downloads;
};

// The further ids derive from the project id, so two entries never share them: "p1" gives "w-p1"
// and "folder-p1".
CProjectInfo remote(const QString &id, const QString &name)
{
    return CProjectInfo(name, id, "w-" + id, "folder-" + id, QDateTime(QDate(2024, 1, 2), QTime()),
                        0);
}

} // namespace

// The cloud controller as the program has it: no screen hands it a project list, the local
// projects are the application's own.
class TestCloudLocalProjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void localItemsFromTheProjectFiles();
    void lastDownloadRescansTheApplicationsProjects();

private:
    QTemporaryDir m_root;
};

void TestCloudLocalProjects::initTestCase()
{
    ProjectFolders::initializeProjectFiles();
    // QTemporaryDir gives its path without a trailing slash, so one is added here; download
    // targets are built on this root.
    CoreApplication::instance()->setProjectsRootPath(m_root.path() + '/');
    // The data file's name ends with the project's name: the list shows "Old Main", the
    // project file (and so the cloud) knows it as "Main".
    QVERIFY(ProjectFolders::writeProject(m_root.filePath("Main"), "Main",
                                         QStringLiteral("DB\\Old Main.db3"), "pM",
                                         QDateTime(QDate(2023, 3, 4), QTime(5, 6))));
    QVERIFY(ProjectFolders::writeProject(m_root.filePath("Both"), "Both",
                                         QStringLiteral("DB\\project.db3"), "pB",
                                         QDateTime(QDate(2023, 1, 1), QTime())));
    CoreApplication::instance()->projectEnumerator()->buildProjectList();
}

void TestCloudLocalProjects::localItemsFromTheProjectFiles()
{
    TavrinWebApiController controller;
    // "pM" is only on disk, "pW" only in the cloud and "pB" in both, so each of the three lists
    // must end up with exactly one entry.
    emit controller.projectInfoReceived({remote("pB", "Both in the cloud"), remote("pW", "Web")});
    const QList<ProjectListItem *> local = controller.localProjects()->items();
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.first()->projectId(), QStringLiteral("pM"));
    QCOMPARE(local.first()->projectName(), QStringLiteral("Main"));
    QCOMPARE(local.first()->creationDate(), QDateTime(QDate(2023, 3, 4), QTime(5, 6)));
    // cleanPath drops a trailing slash, which filePath does not add.
    QCOMPARE(QDir::cleanPath(local.first()->projectPath()), m_root.filePath("Main"));
    const QList<ProjectListItem *> both = controller.localAndWebProjects()->items();
    QCOMPARE(both.size(), 1);
    // For a project on both sides the name comes from the cloud and the path from the disk.
    QCOMPARE(both.first()->projectName(), QStringLiteral("Both in the cloud"));
    QCOMPARE(QDir::cleanPath(both.first()->projectPath()), m_root.filePath("Both"));
    QCOMPARE(controller.webProjects()->rowCount(), 1);
}

void TestCloudLocalProjects::lastDownloadRescansTheApplicationsProjects()
{
    RecordingController controller;
    emit controller.projectInfoReceived({remote("p1", "One"), remote("p2", "Two")});
    for (ProjectListItem *item : controller.webProjects()->items())
        item->setProjectSelected(true);
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 2);
    QCOMPARE(controller.downloads.first().at(1), m_root.path() + "/One/");
    // The spy starts after the downloads do, so it counts only rescans that their ends set off.
    QSignalSpy rescans(CoreApplication::instance()->projectEnumerator(),
                       &CProjectEnumerator::enumerationStarted);
    // Download 2 is still running, so the list is not rescanned yet.
    emit controller.downloadFinished(1);
    QCOMPARE(rescans.size(), 0);
    emit controller.downloadFinished(2);
    QCOMPARE(rescans.size(), 1);
    QVERIFY(!controller.downloadInProgress());
}

int main(int argc, char *argv[])
{
    TestApplication application(argc, argv);
    CTavrinWebLibrary::initialize();
    TestCloudLocalProjects test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cloudlocalprojects.moc"
