/*
 * Exercises the web API controller's three project lists and its uploads, downloads and sharing,
 * mostly with no server behind it. LocalProjects supplies real project folders in a temporary
 * directory, and RecordingCloudController writes down each transfer it is asked for and hands back
 * a predictable id. A typical case sets the local source, emits projectInfoReceived to stand for
 * the cloud's list, ticks rows, calls an action by display mode, and then emits progress or finish
 * signals under the recorded ids. Three cases use the plain controller against FakeCloudService
 * instead, where login, list and files arrive through the event loop.
 */
#include "libapplogic/cprojectenumerator.h"
#include "libcloudclient/fakecloudservice.h"
#include "libcloudclient/projectlistitem.h"
#include "libqmlbridge/cprojectlistmodel.h"
#include "libqmlbridge/tavrinwebapicontroller.h"
#include "projectfolders.h"
#include "testsupport/logcapture.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::Web;
using Tavrin::AppLogic::CProjectEnumerator;
using Tavrin::Base::CErrorCode;
using Tavrin::QmlWrapper::CProjectListModel;

namespace {

// The unit's projects: project folders under a root of their own, listed by the project
// enumerator and served to the controller by the local project list.
class LocalProjects
{
public:
    // The body runs after all members are built, so the started spy is already connected when the
    // root is set.
    LocalProjects() { enumerator.setProjectsRootPath(root()); }

    // The trailing slash matters: tests compare these strings with the paths the controller passes
    // on, so path("A") has to read as root, then "A/", with a slash at the end.
    QString root() const { return dir.path() + '/'; }
    QString path(const QString &folder) const { return root() + folder + '/'; }
    // Writes the project below the root and then rescans, so that the enumerator knows of it
    // before the next list is built. The scan runs whether or not the write succeeded; the result
    // tells only about the write, and callers wrap it in QVERIFY.
    bool add(const QString &id, const QString &name, const QString &folder,
             const QDateTime &created)
    {
        const bool written = ProjectFolders::writeProject(
                dir.filePath(folder), name, QStringLiteral("DB\\project.db3"), id, created);
        enumerator.buildProjectList();
        return written;
    }
    // Counts every scan begun since construction, including those made by add(). A test that wants
    // the scans of one step takes the count before it and compares the difference.
    int rebuilds() const { return started.size(); }

    // The order of these members is needed: the model and the spy both take the enumerator's
    // address, so it must exist before them. Destruction runs in reverse, which removes the
    // temporary folder only after everything that reads it is gone.
    QTemporaryDir dir;
    CProjectEnumerator enumerator;
    CProjectListModel model{&enumerator};
    QSignalSpy started{&enumerator, &CProjectEnumerator::enumerationStarted};
};

// Records what the controller asks of the facade instead of sending it.
class RecordingCloudController : public TavrinWebApiController
{
public:
    using TavrinWebApiController::downloadProject;
    using TavrinWebApiController::uploadProject;

    // Declaring this override hides the base class overloads of the same name, among them the one
    // taking a display mode that the tests call; the using lines above bring them back. The
    // arguments are kept as one string list, with max as text, so a whole call can be compared at
    // once.
    unsigned int downloadProject(const QString &projectId, const QString &webProjectId,
                                 const QString &folder, const QString &path, int max) override
    {
        downloads << QStringList{projectId, webProjectId, folder, path, QString::number(max)};
        // Ids are the running count: the first download gets 1, the second 2. Tests rely on this
        // when they emit finish or progress signals with literal ids, and 0 is never handed out,
        // as it is the value a row holds when it has no download.
        return unsigned(downloads.size());
    }
    // Keeps only the project id and the path; the remaining arguments are dropped. Upload ids
    // count from 1 on their own, so an upload and a download may carry the same number.
    unsigned int uploadProject(const QString &projectId, const QString &, const QString &path,
                               const QDateTime &, int) override
    {
        uploads << QStringList{projectId, path};
        return unsigned(uploads.size());
    }
    // Aborts are only noted. No finish or error signal follows, so any change in rows or flags
    // after a cancel is the controller's own doing.
    void abortUpload(unsigned int id) override { abortedUploads << id; }
    void abortDownload(unsigned int id) override { abortedDownloads << id; }
    void createLinkProject(const QString &projectId, bool, const QDate &) override
    {
        links << projectId;
    }

    QList<QStringList> downloads;
    QList<QStringList> uploads;
    QList<unsigned int> abortedUploads;
    QList<unsigned int> abortedDownloads;
    QStringList links;
};

// Builds a cloud entry whose other fields derive from the id: "p1" gives web id "w-p1" and folder
// "folder-p1". The date is fixed, so two entries with one id differ only in name and usage. Note
// the order: id comes first here, while CProjectInfo takes the name first.
CProjectInfo cloudRemote(const QString &id, const QString &name, quint64 usage = 0)
{
    return CProjectInfo(name, id, "w-" + id, "folder-" + id,
                        QDateTime(QDate(2024, 1, 2), QTime(3, 4)), usage);
}

// Returns the first row with this id, or null if there is none. Callers use the result directly,
// so the row has to be in the list they ask. The pointer belongs to the model and may not outlive
// a new project list that drops the row.
ProjectListItem *rowOf(ProjectListModel *model, const QString &projectId)
{
    for (ProjectListItem *item : model->items()) {
        if (item->projectId() == projectId)
            return item;
    }
    return nullptr;
}

// Gives the ids in row order, so a comparison checks both content and order. It serves all three
// lists, the local one too.
QStringList cloudRowIds(ProjectListModel *model)
{
    QStringList result;
    for (ProjectListItem *item : model->items())
        result << item->projectId();
    return result;
}

// A project's files in the service's bucket: its description and its database.
bool fillBucket(FakeCloudService &service, const QString &folder)
{
    // Creating the DB folder creates the bucket folder above it as well, which the first file
    // needs.
    QDir().mkpath(service.bucketDir(folder) + "/DB");
    // The database is named after the bucket, not the project: bucket "e2e" gets "DB/e2e.db3"
    // holding the text "content of DB/e2e.db3". Tests read that text back to prove which file
    // arrived.
    for (const QString &name : {QStringLiteral("project.zd"), "DB/" + folder + ".db3"}) {
        QFile file(service.bucketDir(folder) + '/' + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("content of " + name.toUtf8());
    }
    return true;
}

// Logs in as alice and waits for the first project list.
bool loginAndList(TavrinWebApiController &controller)
{
    // wait() sees only an emission that comes while it runs. Each spy is therefore made before the
    // request it watches, and the answer has to come later through the event loop. After 30
    // seconds without one the helper returns false.
    QSignalSpy result(&controller, &CTavrinWebApi::loginResult);
    controller.login("alice", alicePassword);
    if (!result.wait(30000))
        return false;
    QSignalSpy changed(&controller, &TavrinWebApiController::projectsChanged);
    controller.refreshProjectsList();
    return changed.wait(30000);
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase() once
// before them. A slot ending in _data is no test of its own: it fills the table for the slot of
// the same name, which then runs once for each row.
class TestCloudController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rebuildSortsProjectsIntoThreeLists();
    void rebuildKeepsRowObjects();
    void uploadTicked();
    void uploadWithNothingTicked();
    void downloadPathsAndRefusedNames();
    void downloadNeverReplacesAnotherProject();
    void sameNameDownloadsTakeOneFolder_data();
    void sameNameDownloadsTakeOneFolder();
    void sameNameDownloadsAgainstTheService();
    void lastDownloadRescans();
    void cancelDownloadsResetsRows();
    void errorCancelsTransfers();
    void shareNeedsExactlyOneProject();
    void logoutEmptiesWebListOnly();
    void progressForRemovedRowTouchesNothing();
    void endToEndAgainstTheService();
    void failedListKeepsTheListsAndTheTransfers_data();
    void failedListKeepsTheListsAndTheTransfers();

private:
    // Stands outside the slots section so that Qt Test does not run it as a test. It returns void
    // because QVERIFY leaves the function with a bare return.
    void fill(RecordingCloudController &controller, LocalProjects &local);
};

void TestCloudController::initTestCase()
{
    // Done once for the whole run, before any test creates a controller or writes a project file.
    CTavrinWebLibrary::initialize();
    ProjectFolders::initializeProjectFiles();
}

// Sets the scene most tests start from: pA and pB on the unit, pB and pC in the cloud. That leaves
// pA local only, pB in both places and pC in the cloud only. pB comes twice in the cloud list on
// purpose, so the web list starts with a second pB row at index 0 and has pC at index 1.
void TestCloudController::fill(RecordingCloudController &controller, LocalProjects &local)
{
    QVERIFY(local.add("pA", "Alpha", "A", QDateTime(QDate(2023, 1, 1), QTime())));
    QVERIFY(local.add("pB", "Beta", "B", QDateTime(QDate(2023, 2, 1), QTime())));
    // With its project file and database, A holds one and a half mebibytes.
    QVERIFY(ProjectFolders::writeFile(
            local.path("A") + "data.bin",
            QByteArray(1572864 - QFileInfo(local.path("A") + "project.zd").size()
                               - QFileInfo(local.path("A") + "DB/project.db3").size(),
                       'a')));
    controller.setLocalProjectSource(&local.model);
    // Emitting the signal by hand takes the place of a server answer; the controller handles it
    // directly, so the lists can be checked on the next line.
    emit controller.projectInfoReceived({cloudRemote("pB", "Beta early", 10),
                                         cloudRemote("pC", "Gamma", 30),
                                         cloudRemote("pB", "Beta late", 20)});
}

void TestCloudController::rebuildSortsProjectsIntoThreeLists()
{
    RecordingCloudController controller;
    LocalProjects local;
    QSignalSpy changed(&controller, &TavrinWebApiController::projectsChanged);
    fill(controller, local);
    // Setting the local source and receiving the list together announce just one change.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(cloudRowIds(controller.localProjects()), QStringList{"pA"});
    QCOMPARE(cloudRowIds(controller.localAndWebProjects()), QStringList{"pB"});
    // Of two cloud entries with one id, the last is paired with the local project and the earlier
    // one stays in the web list. So "Beta late" with usage 20 is the shared row, while "Beta
    // early" with usage 10 is still a web row.
    QCOMPARE(cloudRowIds(controller.webProjects()), (QStringList{"pB", "pC"}));
    ProjectListItem *both = controller.localAndWebProjects()->items().first();
    QCOMPARE(both->projectName(), QStringLiteral("Beta late"));
    QCOMPARE(both->diskUsageWeb(), 20ull);
    // A row present in both places shows the folder on the unit, while a web row, checked below,
    // shows the cloud's folder name, such as "folder-pC".
    QCOMPARE(both->projectPath(), local.path("B"));
    QCOMPARE(controller.webProjects()->items().first()->projectName(),
             QStringLiteral("Beta early"));
    QCOMPARE(controller.webProjects()->items().at(1)->projectPath(), QStringLiteral("folder-pC"));
    ProjectListItem *alpha = controller.localProjects()->items().first();
    QCOMPARE(alpha->projectName(), QStringLiteral("Alpha"));
    // The local size may come in after the row exists, hence the retrying compare. 1572864 /
    // 1048576 is 1.5, shown with two decimals.
    QTRY_COMPARE(alpha->diskUsageLocal(), 1572864ull);
    QCOMPARE(alpha->diskUsageLocalFormattedString(), QStringLiteral("1.50"));
}

void TestCloudController::rebuildKeepsRowObjects()
{
    RecordingCloudController controller;
    LocalProjects local;
    // The model testers are attached before the first fill, so they check every insert and removal
    // signalled by the rebuilds and fail the test on an inconsistent one.
    QAbstractItemModelTester t1(controller.localProjects(),
                                QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester t2(controller.webProjects(),
                                QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester t3(controller.localAndWebProjects(),
                                QAbstractItemModelTester::FailureReportingMode::QtTest);
    fill(controller, local);
    // QPointer turns null when its object is deleted. A row destroyed and replaced by an equal one
    // therefore fails the comparison, even if the new row landed at the old address.
    QPointer<ProjectListItem> alpha = controller.localProjects()->items().first();
    QPointer<ProjectListItem> gamma = controller.webProjects()->items().at(1);
    alpha->setProjectSelected(true);
    // This list names pB only once, so the extra pB web row must go while the rows for pA and pC
    // have to survive. A tick lives in the row object, so replacing rows would lose the user's
    // selection.
    emit controller.projectInfoReceived({cloudRemote("pB", "Beta"), cloudRemote("pC", "Gamma")});
    QCOMPARE(controller.localProjects()->items().first(), alpha.data());
    QCOMPARE(controller.webProjects()->items(), QList<ProjectListItem *>{gamma.data()});
    QVERIFY(alpha->projectSelected());
}

void TestCloudController::uploadTicked()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    QVERIFY(local.add("pD", "Delta", "D", QDateTime::currentDateTime()));
    // An empty cloud list makes every project local only: pB leaves the shared list and joins pA
    // and pD, which gives three rows.
    emit controller.projectInfoReceived({});
    QCOMPARE(controller.localProjects()->items().size(), 3);
    rowOf(controller.localProjects(), "pA")->setProjectSelected(true);
    ProjectListItem *delta = rowOf(controller.localProjects(), "pD");
    delta->setProjectSelected(true);
    QStringList uploaded =
            controller.uploadedProjectPaths(TavrinWebApiController::DisplayMode::Local);
    // Sorted before comparing, so the test does not depend on the order of the rows; the pending
    // ids below are sorted for the same reason.
    uploaded.sort();
    QCOMPARE(uploaded, (QStringList{local.path("A"), local.path("D")}));
    QSignalSpy flag(&controller, &TavrinWebApiController::uploadInProgressChanged);
    QCOMPARE(controller.uploadProject(TavrinWebApiController::DisplayMode::Local), 2);
    QVERIFY(controller.uploadInProgress());
    QCOMPARE(flag.size(), 1);
    // Starting the upload clears the ticks, so a second call would not send the same projects
    // again.
    QVERIFY(controller.localProjects()->getSelectedProjects().isEmpty());
    QStringList pending = controller.pendingUploadProjects();
    pending.sort();
    QCOMPARE(pending, (QStringList{"pA", "pD"}));
    const unsigned int deltaUpload = delta->uploadId();
    // Which of the two projects went first is left open, so delta may hold id 1 or 2. Its real id
    // is read from the row to address the progress signal.
    QVERIFY(deltaUpload == 1u || deltaUpload == 2u);
    emit controller.uploadTotalProgressChanged(deltaUpload, 40);
    QCOMPARE(delta->uploadProgress(), 40u);
    // One of two uploads done is not the end: the flag falls only when the last tracked id has
    // finished.
    emit controller.uploadFinished(1);
    QVERIFY(controller.uploadInProgress());
    emit controller.uploadFinished(2);
    QVERIFY(!controller.uploadInProgress());
    QVERIFY(delta->uploadActive()); // shows the done transfer
}

void TestCloudController::uploadWithNothingTicked()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    // No web row is ticked, so the count is 0 and no transfer is requested, yet the progress flag
    // is raised. Read the returned count, not the flag, to learn whether something was started.
    QCOMPARE(controller.uploadProject(TavrinWebApiController::DisplayMode::Web), 0);
    QVERIFY(controller.uploadInProgress());
    QVERIFY(controller.uploads.isEmpty());
}

void TestCloudController::downloadPathsAndRefusedNames()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    // A project's name becomes its folder name below the projects root, so a name must be one
    // plain, visible folder. Refused here are names that climb up ("../escape", ".."), that hold a
    // separator ("a/b"), that are empty, or that start with a dot.
    emit controller.projectInfoReceived(
            {cloudRemote("p1", "Good Name"), cloudRemote("p2", "../escape"),
             cloudRemote("p3", "a/b"), cloudRemote("p4", ".."), cloudRemote("p5", ""),
             // Hidden on the unit, and beside the download's own
             // hidden staging folders.
             cloudRemote("p6", ".hidden"), cloudRemote("p7", ".Good Name.download-1")});
    for (ProjectListItem *item : controller.webProjects()->items())
        item->setProjectSelected(true);
    QSignalSpy errors(&controller, &CTavrinWebApi::errorOccurred);
    // All seven rows are ticked and only p1 passes, so the count is 1. The 2 is the limit handed
    // through to the download, seen as the last recorded value.
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web, 2), 1);
    QCOMPARE(controller.downloads.size(), 1);
    QCOMPARE(controller.downloads.first(),
             (QStringList{"p1", "w-p1", "folder-p1", local.root() + "Good Name/", "2"}));
    // Refusals are not reported during the call but afterwards from the event loop: no error yet
    // here, then one for each of the six refused rows.
    QVERIFY(errors.isEmpty());
    QTRY_COMPARE(errors.size(), 6);
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorInvalidParameter).errorCode());
    // The refusals are told; the download started with them goes on.
    QVERIFY(controller.abortedDownloads.isEmpty());
    QVERIFY(controller.downloadInProgress());
    QVERIFY(rowOf(controller.webProjects(), "p1")->downloadActive());
    QVERIFY(!rowOf(controller.webProjects(), "p2")->downloadActive());
    // A refused row keeps its tick, unlike one whose transfer was started.
    QVERIFY(rowOf(controller.webProjects(), "p2")->projectSelected());
}

// A cloud project named like a folder of the unit would replace that folder when it arrives.
void TestCloudController::downloadNeverReplacesAnotherProject()
{
    RecordingCloudController controller;
    LocalProjects local;
    // The project is called "Alpha" but lies in folder "A". Cloud projects named "A" thus collide
    // with the folder, which is what counts, and not with the project's name.
    QVERIFY(local.add("pA", "Alpha", "A", QDateTime(QDate(2023, 1, 1), QTime())));
    // A folder that holds no project at all must be spared just the same.
    QVERIFY(QDir().mkpath(local.path("Stray")));
    QVERIFY(ProjectFolders::writeFile(local.path("Stray") + "notes.txt", "kept"));
    controller.setLocalProjectSource(&local.model);
    // pA is the local project itself, under the name of its own folder; the others are not.
    emit controller.projectInfoReceived({cloudRemote("pA", "A"), cloudRemote("pX", "A"),
                                         cloudRemote("pY", "Stray"), cloudRemote("pZ", "Fresh")});
    for (ProjectListModel *model : {controller.webProjects(), controller.localAndWebProjects()}) {
        for (ProjectListItem *item : model->items())
            item->setProjectSelected(true);
    }
    QSignalSpy errors(&controller, &CTavrinWebApi::errorOccurred);
    // Of the three web rows only pZ has a free folder name. pX would land on pA's folder and pY on
    // the stray one, and each is refused with a path error.
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 1);
    QCOMPARE(controller.downloads.size(), 1);
    QCOMPARE(controller.downloads.first().first(), QStringLiteral("pZ"));
    QCOMPARE(controller.downloads.first().at(3), local.root() + "Fresh/");
    QTRY_COMPARE(errors.size(), 2);
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorCreatePath).errorCode());
    QVERIFY(!rowOf(controller.webProjects(), "pX")->downloadActive());
    QVERIFY(controller.abortedDownloads.isEmpty());
    QVERIFY(rowOf(controller.webProjects(), "pZ")->downloadActive());

    // Downloading pA into "A/" is allowed although the folder exists, because the project there
    // has the same id: it is an update of itself and not a replacement of another project.
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::LocalAndWeb), 1);
    QCOMPARE(controller.downloads.size(), 2);
    QCOMPARE(controller.downloads.last().first(), QStringLiteral("pA"));
    QCOMPARE(controller.downloads.last().at(3), local.root() + "A/");
}

// Covers both ways a clash can arise: within a single call, and between a new call and a download
// still running, whose folder may not be on disk yet.
void TestCloudController::sameNameDownloadsTakeOneFolder_data()
{
    QTest::addColumn<bool>("together");
    QTest::newRow("ticked together") << true;
    QTest::newRow("the second while the first runs") << false;
}

// Two cloud projects of one name would land in one folder, the second deleting the first.
void TestCloudController::sameNameDownloadsTakeOneFolder()
{
    QFETCH(bool, together);
    RecordingCloudController controller;
    LocalProjects local;
    controller.setLocalProjectSource(&local.model);
    emit controller.projectInfoReceived({cloudRemote("p1", "Main Street"),
                                         cloudRemote("p2", "Main Street"),
                                         cloudRemote("p3", "Side Street")});
    ProjectListItem *first = rowOf(controller.webProjects(), "p1");
    ProjectListItem *second = rowOf(controller.webProjects(), "p2");
    ProjectListItem *other = rowOf(controller.webProjects(), "p3");
    QSignalSpy errors(&controller, &CTavrinWebApi::errorOccurred);
    first->setProjectSelected(true);
    other->setProjectSelected(true);
    if (together) {
        second->setProjectSelected(true);
        QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 2);
    } else {
        QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 2);
        second->setProjectSelected(true);
        // Nothing starts: p2's folder is claimed by the running p1, and p1 and p3 are not started
        // again.
        QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 0);
    }
    QStringList started;
    // Joins id and target path, the fourth recorded value, into one string for each download. The
    // expected list is the same for both data rows, with p1 winning because its row comes first.
    for (const QStringList &download : qAsConst(controller.downloads))
        started << download.first() + ' ' + download.at(3);
    QCOMPARE(started, (QStringList{"p1 " + local.root() + "Main Street/",
                                   "p3 " + local.root() + "Side Street/"}));
    QTRY_COMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorCreatePath).errorCode());
    // Told, and nothing else: the first goes on, the second stays ticked for another try.
    QVERIFY(controller.abortedDownloads.isEmpty());
    QVERIFY(controller.downloadInProgress());
    QVERIFY(first->downloadActive());
    QVERIFY(other->downloadActive());
    QVERIFY(!second->downloadActive());
    QVERIFY(second->projectSelected());

    // Once the first has arrived (and made nothing on disk here), the name is free again.
    emit controller.downloadFinished(first->downloadId());
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 1);
    QCOMPARE(controller.downloads.last().first(), QStringLiteral("p2"));
}

// Both of one name ticked against the service: the first arrives whole, the second is refused
// and deletes nothing.
void TestCloudController::sameNameDownloadsAgainstTheService()
{
    FakeCloudService service;
    service.configureClient();
    QJsonArray projects;
    // Each project has its own bucket, and every file begins with the project's id, so the content
    // on disk later tells which of the two arrived.
    for (const QString &id : {QStringLiteral("m1"), QStringLiteral("m2")}) {
        const QString bucket = "bucket-" + id;
        QDir().mkpath(service.bucketDir(bucket) + "/DB");
        for (const char *name : {"project.zd", "DB/main.db3"}) {
            QFile file(service.bucketDir(bucket) + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(id.toLatin1() + ' ' + name);
        }
        projects.append(QJsonObject{{"projectName", "Main Street"},
                                    {"projectId", id},
                                    {"webProjectId", "w-" + id},
                                    {"projectFolderName", bucket},
                                    {"diskUsage", 100}});
    }
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("projects", projects);
    service.setConfig(config);
    TavrinWebApiController controller;
    LocalProjects local;
    controller.setLocalProjectSource(&local.model);
    QVERIFY(loginAndList(controller));
    QCOMPARE(controller.webProjects()->rowCount(), 2);
    for (ProjectListItem *item : controller.webProjects()->items())
        item->setProjectSelected(true);
    QSignalSpy finished(&controller, &CTavrinWebApi::downloadFinished);
    QSignalSpy errors(&controller, &CTavrinWebApi::errorOccurred);
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 1);
    // Waits on the flag rather than on a finish signal, since the number of finish signals is
    // itself checked next. By then the one refusal has been delivered as well.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.downloadInProgress(), 30000);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(errors.size(), 1);
    QFile arrived(local.path("Main Street") + "DB/main.db3");
    QVERIFY(arrived.open(QIODevice::ReadOnly));
    QCOMPARE(arrived.readAll(), QByteArray("m1 DB/main.db3"));
    // Nothing beside the project: no second staging folder, no copy swapped out.
    QCOMPARE(QDir(local.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Main Street"});
    QVERIFY(rowOf(controller.webProjects(), "m2")->projectSelected());
}

void TestCloudController::lastDownloadRescans()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    emit controller.projectInfoReceived(
            {cloudRemote("p1", "One"), cloudRemote("p2", "Two"), cloudRemote("p3", "Three")});
    for (ProjectListItem *item : controller.webProjects()->items())
        item->setProjectSelected(true);
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 3);
    // Taken after the setup, which scans several times itself, so that only scans caused by
    // finished downloads are counted. Two of three finishing adds none; the third adds exactly
    // one.
    const int rebuilds = local.rebuilds();
    emit controller.downloadFinished(1);
    emit controller.downloadFinished(2);
    QVERIFY(controller.downloadInProgress());
    QCOMPARE(local.rebuilds(), rebuilds);
    emit controller.downloadFinished(3);
    QVERIFY(!controller.downloadInProgress());
    QCOMPARE(local.rebuilds(), rebuilds + 1);
}

void TestCloudController::cancelDownloadsResetsRows()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    for (ProjectListItem *item : controller.webProjects()->items())
        item->setProjectSelected(true);
    controller.downloadProject(TavrinWebApiController::DisplayMode::Web);
    // Gives one row a progress other than zero first; otherwise the reset to 0 checked below would
    // prove nothing.
    emit controller.downloadTotalProgressChanged(1, 30);
    // Two web rows were started, so two aborts are expected. Cancelling also forgets the ids,
    // which is why the late progress signal at the end finds no row to change.
    controller.cancelDownloads();
    QCOMPARE(controller.abortedDownloads.size(), 2);
    for (ProjectListItem *item : controller.webProjects()->items()) {
        QVERIFY(!item->downloadActive());
        QCOMPARE(item->downloadId(), 0u);
        QCOMPARE(item->downloadProgress(), 0u);
    }
    QVERIFY(!controller.downloadInProgress());
    emit controller.downloadTotalProgressChanged(1, 50); // no longer tracked
    QCOMPARE(controller.webProjects()->items().first()->downloadProgress(), 0u);
}

void TestCloudController::errorCancelsTransfers()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    controller.localProjects()->items().first()->setProjectSelected(true);
    controller.uploadProject(TavrinWebApiController::DisplayMode::Local);
    // An error emitted while a transfer runs ends it: the upload with id 1 is aborted, and both
    // the flag and the row are reset.
    emit controller.errorOccurred(CTavrinWebApi::createErrorCode(ErrorTimeOut));
    QCOMPARE(controller.abortedUploads, QList<unsigned int>{1});
    QVERIFY(!controller.uploadInProgress());
    QVERIFY(!controller.localProjects()->items().first()->uploadActive());
}

void TestCloudController::shareNeedsExactlyOneProject()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    for (ProjectListItem *item : controller.webProjects()->items())
        item->setProjectSelected(true);
    QSignalSpy errors(&controller, &CTavrinWebApi::errorOccurred);
    // Two rows are ticked, so the request is turned down. Unlike refused downloads, this error is
    // emitted within the call, and the share flag stays down.
    controller.createLinkToProject(TavrinWebApiController::DisplayMode::Web, true, QDate());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(), 13u);
    QVERIFY(controller.links.isEmpty());
    QVERIFY(!controller.shareInProgress());
    // Unticking the first row, pB, leaves pC as the only one, and the same call now goes through.
    controller.webProjects()->items().first()->setProjectSelected(false);
    controller.createLinkToProject(TavrinWebApiController::DisplayMode::Web, true, QDate());
    QCOMPARE(controller.links, QStringList{"pC"});
    QVERIFY(controller.shareInProgress());
}

void TestCloudController::logoutEmptiesWebListOnly()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    // No login was made here, so the bare signal stands for a logout. Only the web list is
    // emptied: pA stays in the local list, and pB, which also exists on the unit, stays in the
    // shared one.
    emit controller.loginStatusChanged();
    QCOMPARE(controller.webProjects()->rowCount(), 0);
    QCOMPARE(controller.localProjects()->rowCount(), 1);
    QCOMPARE(controller.localAndWebProjects()->rowCount(), 1);
}

void TestCloudController::progressForRemovedRowTouchesNothing()
{
    RecordingCloudController controller;
    LocalProjects local;
    fill(controller, local);
    controller.webProjects()->items().at(1)->setProjectSelected(true); // pC
    controller.downloadProject(TavrinWebApiController::DisplayMode::Web);
    // pC now exists locally too: the web row goes, a new row appears in both places.
    QVERIFY(local.add("pC", "Gamma", "C", QDateTime::currentDateTime()));
    // The rebuild removes the pC web row while download 1 still refers to it. The signals and the
    // cancel that follow must neither reach the removed row nor pass its progress on to the new pC
    // row in the shared list.
    emit controller.projectInfoReceived({cloudRemote("pB", "Beta"), cloudRemote("pC", "Gamma")});
    QCOMPARE(cloudRowIds(controller.webProjects()), QStringList());
    emit controller.downloadTotalProgressChanged(1, 70);
    emit controller.downloadFinished(1);
    controller.cancelDownloads();
    for (ProjectListItem *item : controller.localAndWebProjects()->items())
        QCOMPARE(item->downloadProgress(), 0u);
    QVERIFY(!controller.downloadInProgress());
}

void TestCloudController::endToEndAgainstTheService()
{
    FakeCloudService service;
    // The client is set up for the service before a controller exists, and the configuration with
    // the project is in place before the login that leads to the list.
    service.configureClient();
    QVERIFY(fillBucket(service, "e2e"));
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("projects", QJsonArray{QJsonObject{{"projectName", "Remote One"},
                                                     {"projectId", "{r1}"},
                                                     {"webProjectId", "w1"},
                                                     {"projectFolderName", "e2e"},
                                                     {"diskUsage", 2048}}});
    service.setConfig(config);
    TavrinWebApiController controller;
    LocalProjects local;
    controller.setLocalProjectSource(&local.model);
    QVERIFY(loginAndList(controller));
    QCOMPARE(cloudRowIds(controller.webProjects()), QStringList{"{r1}"});
    controller.webProjects()->items().first()->setProjectSelected(true);
    QSignalSpy finished(&controller, &CTavrinWebApi::downloadFinished);
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 1);
    QVERIFY(finished.wait(30000));
    // The flag may fall slightly later than the finish signal, so it is polled.
    QTRY_VERIFY(!controller.downloadInProgress());
    QCOMPARE(controller.webProjects()->items().first()->downloadProgress(), 100u);
    // The folder on the unit takes the project's name, "Remote One", while the database inside
    // keeps the name it has in the bucket "e2e".
    QFile copy(local.dir.filePath("Remote One/DB/e2e.db3"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("content of DB/e2e.db3"));
    // A lower bound only. This test never calls add(), so the scans counted come from the setup
    // and the controller.
    QVERIFY(local.rebuilds() >= 2);
}

void TestCloudController::failedListKeepsTheListsAndTheTransfers_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<int>("error");
    // Anchored at both ends, so the fault hits the list request alone and not the download
    // requests, whose paths go on after "api/Projects/".
    const QString list = QStringLiteral("^api/Projects$");
    // The error travels as an int in the table and is cast back to Error in the test. Each row is
    // a different way for a list to fail: a server status, a refused token, and an answer whose
    // body ends early.
    QTest::newRow("server error") << QJsonObject{{"path", list}, {"status", 500}}
                                  << int(ErrorServer);
    QTest::newRow("token refused")
            << QJsonObject{{"path", list}, {"status", 401}} << int(ErrorAuthentication);
    QTest::newRow("body cut short")
            << QJsonObject{{"path", list}, {"truncate", 0.6}} << int(ErrorInvalidResponse);
}

// A list that does not come is told as such and is no empty cloud: the rows shown stay, and
// the download under way goes on to its end.
void TestCloudController::failedListKeepsTheListsAndTheTransfers()
{
    QFETCH(QJsonObject, fault);
    QFETCH(int, error);
    FakeCloudService service;
    service.configureClient();
    // Only the bucket of pW is filled, because pB is never downloaded here.
    QVERIFY(fillBucket(service, "kept"));
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("projects", QJsonArray{QJsonObject{{"projectName", "On Both"},
                                                     {"projectId", "pB"},
                                                     {"webProjectId", "w-pB"},
                                                     {"projectFolderName", "both"},
                                                     {"diskUsage", 100}},
                                         QJsonObject{{"projectName", "Cloud Only"},
                                                     {"projectId", "pW"},
                                                     {"webProjectId", "w-pW"},
                                                     {"projectFolderName", "kept"},
                                                     {"diskUsage", 200}}});
    service.setConfig(config);
    TavrinWebApiController controller;
    LocalProjects local;
    QVERIFY(local.add("pB", "On Both", "B", QDateTime(QDate(2023, 1, 1), QTime())));
    controller.setLocalProjectSource(&local.model);
    QVERIFY(loginAndList(controller));
    QCOMPARE(cloudRowIds(controller.webProjects()), QStringList{"pW"});
    QCOMPARE(cloudRowIds(controller.localAndWebProjects()), QStringList{"pB"});

    // The download waits at the service until the list has failed.
    const QJsonObject hold{{"path", "^api/Projects/"}, {"holdUntil", "go"}};
    service.setFaults(QJsonArray{hold});
    ProjectListItem *cloudOnly = controller.webProjects()->items().first();
    cloudOnly->setProjectSelected(true);
    QSignalSpy finished(&controller, &CTavrinWebApi::downloadFinished);
    QSignalSpy errors(&controller, &CTavrinWebApi::errorOccurred);
    QCOMPARE(controller.downloadProject(TavrinWebApiController::DisplayMode::Web), 1);
    // The download must have reached the service before the list is made to fail; otherwise the
    // test would not show that a running transfer survives.
    QTRY_VERIFY_WITH_TIMEOUT(service.arrivals("^api/Projects/") > 0, 30000);

    // The hold is given again next to the new fault, so the download goes on waiting while the
    // list request fails.
    service.setFaults(QJsonArray{hold, fault});
    QSignalSpy changed(&controller, &TavrinWebApiController::projectsChanged);
    // The string form is resolved at run time, so the text must match the signal's full signature,
    // namespaces included.
    QSignalSpy failed(&controller, SIGNAL(projectListFailed(Tavrin::Base::CErrorCode)));
    controller.refreshProjectsList();
    // The answer is in once either has come.
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty() || !failed.isEmpty(), 30000);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(Error(error)).errorCode());
    // Compares pointers, so the row must be the same object and not an equal new one. That also
    // keeps cloudOnly valid for the checks below.
    QCOMPARE(controller.webProjects()->items(), QList<ProjectListItem *>{cloudOnly});
    QCOMPARE(cloudRowIds(controller.localAndWebProjects()), QStringList{"pB"});
    QCOMPARE(cloudRowIds(controller.localProjects()), QStringList());
    // The failure comes through projectListFailed and not through errorOccurred, because the
    // latter cancels running transfers, as errorCancelsTransfers() shows.
    QVERIFY(errors.isEmpty());
    QVERIFY(controller.downloadInProgress());
    QVERIFY(cloudOnly->downloadActive());

    // Lets the held download go on. Its arrival, with the right content, proves that it was kept
    // alive and not just still marked as active.
    service.release("go");
    QVERIFY(finished.wait(30000));
    QVERIFY(errors.isEmpty());
    QFile copy(local.dir.filePath("Cloud Only/DB/kept.db3"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("content of DB/kept.db3"));
}

// Runs the tests with a QCoreApplication, which supplies the event loop for the spies without
// needing a display. The include after it is required because the class with Q_OBJECT is defined
// in this source and not in a header.
QTEST_GUILESS_MAIN(TestCloudController)
#include "tst_cloudcontroller.moc"
