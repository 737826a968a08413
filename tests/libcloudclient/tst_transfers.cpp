/*
 * Runs whole uploads and downloads against a fake cloud service and judges them by the files left
 * on disk and the requests the service recorded. One service, one log capture and one fixture
 * project are set up for the whole run, while configuration, faults and recorded requests are
 * reset before each test. Bucket contents are not reset: the first test fills the main bucket, and
 * the second upload and the downloads build on it, so the order of the slots matters. Faults
 * delay, cut, redirect or fail chosen requests, so that a pause, an abort or a retry falls into a
 * known moment. Some tests go through CTavrinWebApi, others drive CProjectDownload directly.
 */
#include "fakecloudservice.h"
#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cdownloadfilehandle.h"
#include "libcloudclient/cloginhandles.h"
#include "libcloudclient/cprojectdownload.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/cwebcommunicator.h"
#include "libprojectdb/project/cdbfilesystemutils.h"
#include "testsupport/logcapture.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::Web;
using Tavrin::Base::CErrorCode;
using Tavrin::Database::CDBFileSystemUtils;

namespace {
// This is an upper limit for waiting and not a pause: the waits end as soon as their condition
// holds, so a generous value costs time only when a test fails.
const int transferWaitMs = 60000;
const QString bucket = QStringLiteral("fixturebucket");
const QString projectId = QStringLiteral("{6d5b1a52-0000-4000-8000-000000000001}");
} // namespace

// The private slots are the tests, run in the order declared here. uploadFixtureProject has to
// stay first, because later tests expect its files in the bucket.
class TestTransfers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void uploadFixtureProject();
    void secondUploadSendsOnlyChangedFiles();
    void uploadPauseAndResume();
    void uploadAbort_data();
    void uploadAbort();
    void uploadAbortWhileTheProjectBegins();
    void abortAfterCompletionCancelsNothing();
    void downloadIntoFreshRoot();
    void hostileKeysAreRefused_data();
    void hostileKeysAreRefused();
    void redirects_data();
    void redirects();
    void retriedDownloadsStartFromEmpty_data();
    void retriedDownloadsStartFromEmpty();
    void failedRedownloadKeepsLocalCopy();
    void sizeMismatchFails();
    void preparationPollingIsBounded();
    void downloadPauseAndResume();
    void pauseBeforeTheListingHoldsTheFiles();
    void readinessAndListingOutcomes_data();
    void readinessAndListingOutcomes();
    void localPaths_data();
    void localPaths();
    void secondDownloadIntoOneFolderIsRefused();

private:
    static void writeFile(const QString &path, qint64 size, quint32 seed);
    static QByteArray sha256(const QString &path);
    QStringList projectFiles(const QString &root) const;
    void login(CTavrinWebApi &api);
    void login(CWebCommunicator &communicator);
    QJsonObject configWithProject(int preparePolls = 0) const;
    CErrorCode runDownload(CTavrinWebApi &api, const QString &target, bool expectSuccess);

    // Both pointers are owned by this class, created in initTestCase and deleted in
    // cleanupTestCase. They stay valid for all tests in between.
    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
    // The temporary folder holds the fixture project and the download targets. It is removed with
    // the test object, so the tests need not clean up after themselves but must use different
    // subfolders.
    QTemporaryDir m_root;
    QString m_project;
};

// Writes size bytes of pseudo-random data, making the parent folders first and replacing an
// existing file. The same seed gives the same bytes on each run, and different seeds let a mix-up
// of two files show in their hashes. A size of 0 makes an empty file.
void TestTransfers::writeFile(const QString &path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QRandomGenerator random(seed);
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (qint64 written = 0; written < size;) {
        // fillRange counts in 32-bit words, hence the division: 65536 bytes are 16384 words.
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        // The last block is cut to what remains. For 5242881 bytes there are 80 full blocks and
        // then a write of a single byte.
        const qint64 n = std::min<qint64>(block.size(), size - written);
        QCOMPARE(file.write(block.constData(), n), n);
        written += n;
    }
}

// Gives the hash as hex text. A file that cannot be opened gives an empty array, which never
// equals the 64 digits of a real hash.
QByteArray TestTransfers::sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

QStringList TestTransfers::projectFiles(const QString &root) const
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    // The root and the slash behind it are cut off, so that trees in different places can be
    // compared: with root /p, the path /p/DB/a.db3 becomes DB/a.db3.
    while (it.hasNext())
        files << it.next().mid(root.size() + 1);
    // A directory walk has no fixed order, so the list is sorted before anyone compares it.
    files.sort();
    return files;
}

void TestTransfers::initTestCase()
{
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    m_service->configureClient();
    CTavrinWebLibrary::initialize();
    m_project = m_root.filePath(QStringLiteral("Projects/Fixture"));
    // Sizes and folders are chosen to reach the different upload paths, and the seeds differ so
    // that no two files share their content. The expected lists in the upload tests name these
    // files one by one, so a change here has to be repeated there.
    writeFile(m_project + "/project.zd", 700, 1);
    writeFile(m_project + "/DB/Fixture.db3", 65536, 2);
    writeFile(m_project + "/DB/Fixture_Meta.db3", 4096, 3);
    writeFile(m_project + "/Picture/Sec/0001.jpg", 3000, 4);
    writeFile(m_project + "/Picture/Nod/0001.jpg", 3000, 5); // same name and size, other folder
    // 12 MiB is 12582912 bytes, which makes two parts of 5242880 and a third of 2097152.
    writeFile(m_project + "/Video/Sec/clip.mp4", 12 * 1024 * 1024, 6);
    writeFile(m_project + "/Misc/Docu/manual.mp4", 2000, 7);
    // This size and the next one sit on either side of the limit: 5242880 bytes still go up in one
    // request, one byte more makes a multipart upload.
    writeFile(m_project + "/Misc/exact.bin", 5242880, 8);
    writeFile(m_project + "/Misc/plus1.bin", 5242881, 9);
    writeFile(m_project + "/.hidden", 10, 10);
    writeFile(m_project + "/.cache/x.bin", 10, 11);
}

// Runs before each test. It clears what the service was told and what it recorded, but leaves the
// files in its buckets alone. Tests that need an empty bucket therefore name one of their own.
void TestTransfers::init()
{
    m_service->setConfig(configWithProject());
    m_service->setFaults(QJsonArray());
    m_service->clearRequests();
}

void TestTransfers::cleanupTestCase()
{
    delete m_service;
    delete m_log;
}

// Describes a service that knows the fixture project and hands out the main bucket for uploads.
// preparePolls sets how many progress queries are answered as unfinished before the project is
// ready; tests that want another upload bucket overwrite that key in the returned object.
QJsonObject TestTransfers::configWithProject(int preparePolls) const
{
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("uploadBucket", bucket);
    config.insert("projects", QJsonArray{QJsonObject{{"projectName", "Fixture"},
                                                     {"projectId", projectId},
                                                     {"webProjectId", "w-1"},
                                                     {"projectFolderName", bucket},
                                                     {"preparePolls", preparePolls}}});
    return config;
}

void TestTransfers::login(CTavrinWebApi &api)
{
    // The spy is connected before the login starts, so the answer cannot slip by unseen.
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(transferWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
}

void TestTransfers::login(CWebCommunicator &communicator)
{
    // The caller owns the returned handle and deletes it at the end. The spy can be attached after
    // the call because the answer is delivered by the event loop, which runs only in the wait
    // below.
    CLoginRequestHandle *handle = communicator.login(QStringLiteral("alice"), alicePassword);
    QSignalSpy loggedIn(handle, &CLoginRequestHandle::requestFinished);
    QVERIFY(loggedIn.wait(transferWaitMs));
    // The login data has to be stored before the client credentials are asked for, as that request
    // is made on behalf of the user who just logged in.
    communicator.setLoginData(loggedIn.first().first().value<CLoginResponse>());
    QVERIFY(communicator.getClientCredentials());
    delete handle;
}

void TestTransfers::uploadFixtureProject()
{
    // The bucket already holds Sec's photo; Nod's photo of the same name must still go up.
    QDir().mkpath(m_service->bucketDir(bucket) + "/Picture/Sec");
    QVERIFY(QFile::copy(m_project + "/Picture/Sec/0001.jpg",
                        m_service->bucketDir(bucket) + "/Picture/Sec/0001.jpg"));
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    // The spies on errors, total and progress are connected before the upload begins, so their
    // last entries describe its end state.
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    QSignalSpy total(&api, &CTavrinWebApi::filesToUploadTotalChanged);
    QSignalSpy progress(&api, &CTavrinWebApi::uploadTotalProgressChanged);
    const unsigned int id = api.uploadProject(projectId, QStringLiteral("Fixture"), m_project,
                                              QDateTime(QDate(2024, 5, 1), QTime(8, 0)), 2);
    QCOMPARE(id, 1u);
    QVERIFY(finished.wait(transferWaitMs));
    QCOMPARE(finished.first().first().toUInt(), id);
    QVERIFY2(errors.isEmpty(), "no error expected");
    // The fixture has nine visible files and one of them is in the bucket already, which leaves
    // eight to send. Hidden files and hidden folders are not counted.
    QCOMPARE(total.last().at(1).toInt(), 8);
    QCOMPARE(progress.last().at(1).toInt(), 100);

    QStringList expected = projectFiles(m_project);
    expected.removeAll(QStringLiteral(".hidden"));
    expected.removeAll(QStringLiteral(".cache/x.bin"));
    QCOMPARE(projectFiles(m_service->bucketDir(bucket)), expected);
    // Equal names are not enough. The hashes show that the parts were joined in the right order
    // and that Nod's photo was not taken for Sec's.
    for (const QString &file : expected)
        QCOMPARE(sha256(m_service->bucketDir(bucket) + '/' + file), sha256(m_project + '/' + file));

    QStringList putKeys;
    for (const QJsonObject &r : m_service->requestsTo("tavrinservice/api/bucket/putfile"))
        putKeys << r.value("key").toString();
    putKeys.sort();
    // These are the files sent in one request. Sec's photo is absent because the bucket holds it,
    // and the clip and plus1.bin are absent because they exceed the limit and go up in parts.
    QCOMPARE(putKeys, (QStringList{"DB/Fixture.db3", "DB/Fixture_Meta.db3", "Misc/Docu/manual.mp4",
                                   "Misc/exact.bin", "Picture/Nod/0001.jpg", "project.zd"}));
    QMap<QString, QJsonArray> parts;
    for (const QJsonObject &r : m_service->requestsTo("tavrinservice/api/multipartupload/complete"))
        parts.insert(r.value("key").toString(), r.value("parts").toArray());
    // Part numbers start at 1 and are listed in rising order when the upload is completed.
    QCOMPARE(parts.value("Video/Sec/clip.mp4"), QJsonArray({1, 2, 3}));
    QCOMPARE(parts.value("Misc/plus1.bin"), QJsonArray({1, 2}));
    QList<int> plusSizes;
    for (const QJsonObject &r : m_service->requestsTo("tavrinservice/api/multipartupload/upload"))
        plusSizes << r.value("size").toInt();
    QVERIFY(plusSizes.contains(1));
    // Two full parts belong to the clip and one to plus1.bin, whose remaining byte is the part of
    // size 1 checked above.
    QCOMPARE(plusSizes.count(5242880), 3);

    const QList<QJsonObject> transcoding =
            m_service->requestsTo("tavrinservice/api/job/putforeachpresets");
    // One job for two mp4 files: the one under Misc/Docu is sent as a plain document and not
    // transcoded.
    QCOMPARE(transcoding.size(), 1);
    QVERIFY(transcoding.first().value("xml").toString().contains(
            QLatin1String("<OutputKeyWithoutExtension>Video/sec/web/clip<")));
    // The completion is reported exactly once, after the files are up.
    QCOMPARE(m_service->requestsTo("api/UploadProject/Uploaded").size(), 1);
    const QString init =
            m_service->requestsTo("api/UploadProject/Init").first().value("xml").toString();
    QVERIFY(init.contains(QLatin1String("<CreationDate>2024-05-01T08:00:00Z</CreationDate>")));
    QVERIFY(init.contains(QLatin1String("<CompanyId>c-42</CompanyId>")));
}

// Builds on the bucket left by uploadFixtureProject. Nothing has changed since, yet the two
// databases are sent again, while the other files are recognised as present and skipped.
void TestTransfers::secondUploadSendsOnlyChangedFiles()
{
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    api.uploadProject(projectId, QStringLiteral("Fixture"), m_project,
                      QDateTime::currentDateTime());
    QVERIFY(finished.wait(transferWaitMs));
    QStringList putKeys;
    for (const QJsonObject &r : m_service->requestsTo("tavrinservice/api/bucket/putfile"))
        putKeys << r.value("key").toString();
    putKeys.sort();
    QCOMPARE(putKeys, (QStringList{"DB/Fixture.db3", "DB/Fixture_Meta.db3"}));
    QVERIFY(m_service->requestsTo("tavrinservice/api/multipartupload/init").isEmpty());
}

void TestTransfers::uploadPauseAndResume()
{
    QTemporaryDir dir;
    // The size makes three full parts and a fourth of 10 bytes, enough for some to be left over
    // when the pause takes effect.
    writeFile(dir.filePath("big.bin"), 3 * 5242880 + 10, 20);
    // Only the parts that can be on their way when the upload pauses are held.
    m_service->setFaults(QJsonArray{QJsonObject{
            {"id", "pause"}, {"path", "multipartupload/upload"}, {"delay", 0.7}, {"count", 2}}});
    QJsonObject config = configWithProject();
    config.insert("uploadBucket", "pausebucket");
    m_service->setConfig(config);
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    QSignalSpy files(&api, &CTavrinWebApi::uploadFileProgressChanged);
    const unsigned int id =
            api.uploadProject("{pause}", "P", dir.path(), QDateTime::currentDateTime());
    // The pause is sent only once the multipart upload has begun. Before that there would be no
    // parts to hold back.
    QTRY_VERIFY_WITH_TIMEOUT(
            !m_service->requestsTo("tavrinservice/api/multipartupload/init").isEmpty(),
            transferWaitMs);
    api.pauseUpload(id);
    // The part on its way when the upload pauses is still sent and answered, however long that
    // takes on a loaded machine; no part follows it. Settled once every part that came in has
    // its answer and neither the parts nor the upload's progress have moved for a while.
    const auto settling = [&] {
        return QList<int>{m_service->arrivals("^tavrinservice/api/multipartupload/upload$"),
                          m_service->requestsTo("tavrinservice/api/multipartupload/upload").size(),
                          files.size()};
    };
    QList<int> seen = settling();
    QElapsedTimer still;
    still.start();
    const QDeadlineTimer deadline(transferWaitMs);
    // Rest means that both conditions hold: nothing under way and no change for 1.5 seconds. A
    // change restarts the clock, and the deadline ends the loop if the upload never settles.
    while (seen.at(0) != seen.at(1) || !still.hasExpired(1500)) {
        QVERIFY2(!deadline.hasExpired(), "The paused upload did not come to rest");
        QTest::qWait(100);
        const QList<int> now = settling();
        if (now != seen) {
            seen = now;
            still.restart();
        }
    }
    const int partsWhilePaused = seen.at(1);
    QVERIFY(partsWhilePaused <= 2);
    QTest::qWait(1500);
    // A second quiet period confirms that the count stays put while paused, and does not merely
    // grow slowly.
    QCOMPARE(m_service->requestsTo("tavrinservice/api/multipartupload/upload").size(),
             partsWhilePaused);
    QVERIFY(finished.isEmpty());
    api.resumeUpload(id);
    QVERIFY(finished.wait(transferWaitMs));
    QCOMPARE(sha256(m_service->bucketDir("pausebucket") + "/big.bin"),
             sha256(dir.filePath("big.bin")));
    // Four requests for four parts: resuming goes on with the missing ones and sends none twice.
    QCOMPARE(m_service->requestsTo("tavrinservice/api/multipartupload/upload").size(), 4);
}

void TestTransfers::uploadAbort_data()
{
    QTest::addColumn<QString>("slowStep");
    // While a part is on its way, and while the service is still answering the upload's
    // beginning: either way the service's multipart upload is dropped by its own id.
    QTest::newRow("during a part") << "multipartupload/upload";
    QTest::newRow("while it begins") << "multipartupload/init";
}

void TestTransfers::uploadAbort()
{
    QFETCH(QString, slowStep);
    QTemporaryDir dir;
    writeFile(dir.filePath("big.bin"), 3 * 5242880, 21);
    // The delay of 0.7 seconds keeps the chosen request open long enough for the abort to arrive
    // in the middle of it.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", slowStep}, {"delay", 0.7}}});
    QJsonObject config = configWithProject();
    config.insert("uploadBucket", "abortbucket");
    m_service->setConfig(config);
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    const unsigned int id =
            api.uploadProject("{abort}", "P", dir.path(), QDateTime::currentDateTime());
    // arrivals counts a request when it comes in, whereas requestsTo lists it only after its
    // answer. Waiting on arrivals is what places the abort inside the delay.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->arrivals(slowStep) > 0, transferWaitMs);
    api.abortUpload(id);
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->requestsTo("api/UploadProject/Cancel").isEmpty(),
                             transferWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
            !m_service->requestsTo("tavrinservice/api/multipartupload/abort").isEmpty(),
            transferWaitMs);
    const auto begun = m_service->requestsTo("tavrinservice/api/multipartupload/init");
    const auto aborted = m_service->requestsTo("tavrinservice/api/multipartupload/abort");
    QCOMPARE(begun.size(), 1);
    QCOMPARE(aborted.size(), 1);
    QVERIFY(!begun.first().value("uploadId").toString().isEmpty());
    // The abort must carry the id that the service gave at the beginning. In the second row that
    // id is not known yet when the user aborts, so the upload has to wait for the answer before it
    // can drop it.
    QCOMPARE(aborted.first().value("uploadId"), begun.first().value("uploadId"));
    // The wait is longer than the delay of the fault, so a late answer that wrongly carried the
    // upload on would show in the checks below.
    QTest::qWait(1500);
    QVERIFY(finished.isEmpty());
    QVERIFY(errors.isEmpty()); // our own abort is no failure
    QVERIFY(m_service->requestsTo("api/UploadProject/Uploaded").isEmpty());
}

// The abort comes in while the start still waits for the service to begin the project.
void TestTransfers::uploadAbortWhileTheProjectBegins()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("DB/p.db3"), 4096, 22);
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "api/UploadProject/Init"}, {"delay", 0.7}}});
    QJsonObject config = configWithProject();
    config.insert("uploadBucket", "beginabortbucket");
    m_service->setConfig(config);
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    const unsigned int id =
            api.uploadProject("{beginabort}", "P", dir.path(), QDateTime::currentDateTime());
    QTRY_VERIFY_WITH_TIMEOUT(m_service->arrivals("api/UploadProject/Init") > 0, transferWaitMs);
    // The upload has to be seen as active first. Otherwise the later check that it is inactive
    // could pass without the abort having done anything.
    QTRY_VERIFY(api.anyUploadActive());
    api.abortUpload(id);
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->requestsTo("api/UploadProject/Cancel").isEmpty(),
                             transferWaitMs);
    // The upload no longer counts as active once it is aborted.
    QTRY_VERIFY_WITH_TIMEOUT(!api.anyUploadActive(), transferWaitMs);
    // By now the delayed Init answer has come in. An upload that ignored the abort would have gone
    // on to create its bucket.
    QTest::qWait(1500);
    QVERIFY(m_service->arrivals("api/bucket/") == 0); // no bucket made after the abort
    QVERIFY(!QFileInfo::exists(m_service->bucketDir("beginabortbucket")));
    QVERIFY(finished.isEmpty());
    QVERIFY(errors.isEmpty());
    QVERIFY(m_service->requestsTo("api/UploadProject/Uploaded").isEmpty());
}

// A cancel tapped while the completion was on its way reaches an upload the service has taken.
void TestTransfers::abortAfterCompletionCancelsNothing()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("DB/p.db3"), 4096, 23);
    QJsonObject config = configWithProject();
    config.insert("uploadBucket", "donebucket");
    m_service->setConfig(config);
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    QSignalSpy projects(&api, &CTavrinWebApi::projectInfoReceived);
    const unsigned int id =
            api.uploadProject("{done}", "P", dir.path(), QDateTime::currentDateTime());
    QVERIFY(finished.wait(transferWaitMs));
    QCOMPARE(m_service->requestsTo("api/UploadProject/Uploaded").size(), 1);
    api.abortUpload(id);
    // The worker takes its calls in order: once the list is answered, the abort has run.
    api.queryRemoteProjects();
    QVERIFY(projects.wait(transferWaitMs));
    QVERIFY(m_service->requestsTo("api/UploadProject/Cancel").isEmpty());
}

// Runs one download to its end and returns the error it reported, or no error. The helper's own
// failures are 1 when the download was not accepted, 2 when no outcome came in time and 3 when the
// outcome was not the expected one. It returns codes because QVERIFY contains a plain return,
// which does not compile in a function with a result.
CErrorCode TestTransfers::runDownload(CTavrinWebApi &api, const QString &target, bool expectSuccess)
{
    QSignalSpy finished(&api, &CTavrinWebApi::downloadFinished);
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    const unsigned int id = api.downloadProject(projectId, "w-1", bucket, target);
    if (id == 0)
        return CErrorCode(1);
    if (!QTest::qWaitFor([&] { return !finished.isEmpty() || !errors.isEmpty(); }, transferWaitMs))
        return CErrorCode(2);
    // Allows a moment for a second signal, so that a download reporting both an end and an error
    // does not pass unnoticed.
    QTest::qWait(300);
    if (expectSuccess != !finished.isEmpty()) {
        qWarning() << "unexpected outcome" << errors.size()
                   << (errors.isEmpty() ? 0u
                                        : errors.first().first().value<CErrorCode>().errorCode());
        return CErrorCode(3);
    }
    // The error is returned even if the download also finished, so a caller comparing with 0
    // catches that case too.
    return errors.isEmpty() ? CErrorCode() : errors.first().first().value<CErrorCode>();
}

void TestTransfers::downloadIntoFreshRoot()
{
    const QString bucketDir = m_service->bucketDir(bucket);
    // These files exist only in the bucket: a photo in a Web folder, which is stored locally one
    // level higher, a web version of the clip, which is not downloaded, and an empty file. They
    // stay there for the tests that follow.
    writeFile(bucketDir + "/Picture/Sec/Web/0002.jpg", 1500, 30);
    writeFile(bucketDir + "/Video/sec/web/clip.mp4", 1000, 31);
    writeFile(bucketDir + "/Misc/empty.txt", 0, 32);
    m_service->setConfig(configWithProject(2));
    CTavrinWebApi api;
    login(api);
    const QString target = m_root.filePath("Fresh/Fixture/");
    QCOMPARE(runDownload(api, target, true).errorCode(), 0u);
    for (const QString &file : projectFiles(bucketDir)) {
        if (file.startsWith(QLatin1String("Video/sec/web/")) || file == "Misc/empty.txt")
            continue;
        // The local path can differ from the key, so the key is mapped by the same function that
        // the download uses: Picture/Sec/Web/0002.jpg is looked up as Picture/Sec/0002.jpg.
        const QString local = CProjectDownload::getLocalPicturePath(file);
        QProcess cmp;
        cmp.start("cmp", {bucketDir + '/' + file, target + local});
        QVERIFY(cmp.waitForFinished(10000));
        // cmp ends with 0 only if both files are equal byte by byte. A missing local file gives
        // another code and fails as well.
        QVERIFY2(cmp.exitCode() == 0, qPrintable(file));
    }
    QVERIFY(QFile::exists(target + "Picture/Sec/0002.jpg"));
    QVERIFY(!QFile::exists(target + "Picture/Sec/Web/0002.jpg"));
    // The whole folder tree of a project, whatever the bucket holds.
    for (const QString &folder : CDBFileSystemUtils::projectStructureFolders())
        QVERIFY2(QFileInfo(target + folder).isDir(), qPrintable(folder));
    QVERIFY(!QFile::exists(target + "Video/sec/web/clip.mp4"));
    // Polled until the job ended, at a steady pace.
    const QList<QJsonObject> polls =
            m_service->requestsTo("api/Projects/" + projectId + "/PrepareDbForDownload/Progress");
    // Two polls are answered as unfinished and the third ends the waiting. The times of the first
    // and third must lie 1.5 seconds apart, which rules out polling in a tight loop.
    QCOMPARE(polls.size(), 3);
    QVERIFY(polls.at(2).value("time").toDouble() - polls.at(0).value("time").toDouble() >= 1.5);
    QCOMPARE(m_service->requestsTo("api/Projects/" + projectId + "/PrepareDbForDownload").size(),
             1);
    // Nothing is left beside the project.
    QCOMPARE(QDir(m_root.filePath("Fresh"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Fixture"});
}

void TestTransfers::hostileKeysAreRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("parent segment") << "../evil.txt";
    QTest::newRow("deep parent") << "Picture/../../evil.txt";
    // The absolute path points into the test's own folder, so a file written there by mistake
    // would be found by the search below and removed with the folder.
    QTest::newRow("absolute") << m_root.filePath("evil.txt");
    QTest::newRow("backslash") << "Picture\\..\\..\\evil.txt";
    // This key would resolve to a place inside the project, and is still refused: a dot segment is
    // enough.
    QTest::newRow("dot segment") << "Picture/./evil.txt";
}

void TestTransfers::hostileKeysAreRefused()
{
    QFETCH(QString, key);
    QJsonObject config = configWithProject();
    // The service lists the key with size 4 and really has four bytes to give for it. The download
    // can thus fail only because of the key, and not because of a missing file or a wrong size.
    config.insert("extraListing", QJsonArray{QJsonObject{{"Key", key}, {"Size", 4}}});
    config.insert("extraFiles",
                  QJsonObject{{key, QString::fromLatin1(QByteArray("evil").toBase64())}});
    m_service->setConfig(config);
    CTavrinWebApi api;
    login(api);
    // The target lies two folders deep, so that a key climbing one or two levels up still ends
    // within m_root, where the search looks.
    const QString target = m_root.filePath("Hostile/Sub/Fixture/");
    const CErrorCode error = runDownload(api, target, false);
    QCOMPARE(error.errorCode(), CTavrinWebApi::createErrorCode(ErrorFileAccess).errorCode());
    // The key must be turned down before its file is requested, and not after the content has
    // arrived.
    QVERIFY(m_service->requestsTo("tavrinservice/webdav/" + bucket + "/" + key).isEmpty());
    QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QVERIFY(!it.next().endsWith(QLatin1String("evil.txt")));
    // One bad key fails the project as a whole: the files with proper keys do not appear in the
    // target either.
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(m_root.filePath("Hostile/Sub"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestTransfers::redirects_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("followed");
    QTest::newRow("file scheme") << "file:///etc/passwd" << false;
    QTest::newRow("plain http") << "http://127.0.0.1:9/x" << false;
    QTest::newRow("https storage address") << "PLAIN" << true;
}

void TestTransfers::redirects()
{
    QFETCH(QString, location);
    QFETCH(bool, followed);
    // PLAIN is replaced by an address on the fake service, whose base is asked for here.
    if (location == QLatin1String("PLAIN"))
        location = m_service->webBaseUrl() + "plain/" + bucket + "/project.zd";
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "webdav/.*/project.zd$"}, {"redirect", location}}});
    CTavrinWebApi api;
    login(api);
    // The row's tag is part of the path, so no row finds the files that another one downloaded.
    const QString target =
            m_root.filePath(QStringLiteral("Redirect%1/Fixture/").arg(QTest::currentDataTag()));
    const CErrorCode error = runDownload(api, target, followed);
    if (followed) {
        QCOMPARE(error.errorCode(), 0u);
        QCOMPARE(sha256(target + "project.zd"), sha256(m_project + "/project.zd"));
        // The single request on the plain path proves that the file came by way of the redirect
        // and not from the first address.
        QCOMPARE(m_service->requestsTo("plain/" + bucket + "/project.zd").size(), 1);
    } else {
        QCOMPARE(error.errorCode(), CTavrinWebApi::createErrorCode(ErrorServer).errorCode());
        QVERIFY(!QFileInfo::exists(target));
    }
}

void TestTransfers::retriedDownloadsStartFromEmpty_data()
{
    QTest::addColumn<QJsonObject>("fault");
    // The count limits how often the fault strikes: one broken body here, two error replies in the
    // next row. After that the service answers normally, so the retries can succeed.
    QTest::newRow("body cut midway") << QJsonObject{{"cut", true}, {"count", 1}};
    QTest::newRow("two server errors")
            << QJsonObject{{"status", 500}, {"count", 2}, {"body", "ERROR-BODY"}};
}

void TestTransfers::retriedDownloadsStartFromEmpty()
{
    QFETCH(QJsonObject, fault);
    fault.insert("id", QString(QTest::currentDataTag()));
    fault.insert("path", "webdav/.*/DB/Fixture.db3$");
    m_service->setFaults(QJsonArray{fault});
    CTavrinWebApi api;
    login(api);
    const QString target =
            m_root.filePath(QStringLiteral("Retry%1/Fixture/").arg(QTest::currentDataTag()));
    QCOMPARE(runDownload(api, target, true).errorCode(), 0u);
    // Bytes kept from the cut body, or the text of an error reply, would sit in front of the real
    // content and change the hash.
    QCOMPARE(sha256(target + "DB/Fixture.db3"), sha256(m_project + "/DB/Fixture.db3"));
}

void TestTransfers::failedRedownloadKeepsLocalCopy()
{
    CTavrinWebApi api;
    login(api);
    const QString target = m_root.filePath("Kept/Fixture/");
    QCOMPARE(runDownload(api, target, true).errorCode(), 0u);
    QMap<QString, QByteArray> before;
    for (const QString &file : projectFiles(target))
        before.insert(file, sha256(target + file));
    QVERIFY(!before.isEmpty());
    // The fault is set only after a complete first download, so it is the second run that fails. A
    // single missing file among the listed ones is enough to make the whole run fail.
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "webdav/.*/Misc/plus1.bin$"}, {"status", 404}}});
    const CErrorCode error = runDownload(api, target, false);
    QVERIFY(!error.isNoError());
    QMap<QString, QByteArray> after;
    for (const QString &file : projectFiles(target))
        after.insert(file, sha256(target + file));
    QCOMPARE(after, before);
    // The failed run has to take its staging folder away again and leave only the project folder.
    QCOMPARE(QDir(m_root.filePath("Kept"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Fixture"});
}

void TestTransfers::sizeMismatchFails()
{
    QJsonObject config = configWithProject();
    // The listing promises 10 bytes but the service delivers 5. The transfer itself succeeds, so
    // only comparing the two sizes can reveal the fault.
    config.insert("extraListing", QJsonArray{QJsonObject{{"Key", "Misc/short.bin"}, {"Size", 10}}});
    config.insert("extraFiles", QJsonObject{{"Misc/short.bin",
                                             QString::fromLatin1(QByteArray("12345").toBase64())}});
    m_service->setConfig(config);
    CTavrinWebApi api;
    login(api);
    const CErrorCode error = runDownload(api, m_root.filePath("Short/Fixture/"), false);
    QCOMPARE(error.errorCode(), CTavrinWebApi::createErrorCode(ErrorInvalidResponse).errorCode());
    QVERIFY(!QFileInfo::exists(m_root.filePath("Short/Fixture")));
}

void TestTransfers::preparationPollingIsBounded()
{
    m_service->setConfig(configWithProject(1000));
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    login(communicator);
    CProjectDownload download(communicator, 9);
    // The service would need 1000 polls to get ready, but at most 4 are allowed. The limit
    // therefore ends the waiting, and the number of recorded polls must be exactly 4.
    download.setPreparationPolling(50, 4);
    QSignalSpy error(&download, &CProjectDownload::errorOccurred);
    // init has to come before start and says by its result whether the target can be used.
    QVERIFY(download.init(m_root.filePath("Bounded/Fixture/"), projectId, "w-1", bucket, 1));
    download.start();
    QVERIFY(error.wait(transferWaitMs));
    QCOMPARE(error.first().at(1).value<Error>(), ErrorPreparationFailed);
    QCOMPARE(m_service->requestsTo("api/Projects/" + projectId + "/PrepareDbForDownload/Progress")
                     .size(),
             4);
    // The staging folder is still the download's after an error. abort is the call that must
    // remove it.
    download.abort();
    QVERIFY(!QFileInfo::exists(download.stagingPath()));
}

void TestTransfers::downloadPauseAndResume()
{
    // Slow file answers keep the download running long enough for the pause to fall in its middle.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "webdav/"}, {"delay", 0.3}}});
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::downloadFinished);
    const QString target = m_root.filePath("Paused/Fixture/");
    const unsigned int id = api.downloadProject(projectId, "w-1", bucket, target, 2);
    QTRY_VERIFY_WITH_TIMEOUT(m_service->requests().size() > 8, transferWaitMs);
    api.pauseDownload(id);
    // Requests under way at the pause may still be answered. Only after this wait is the count
    // taken, and it must not move in the second that follows.
    QTest::qWait(1500);
    const int during = m_service->requests().size();
    QTest::qWait(1000);
    QCOMPARE(m_service->requests().size(), during);
    QVERIFY(finished.isEmpty());
    api.resumeDownload(id);
    QVERIFY(finished.wait(transferWaitMs));
    QCOMPARE(sha256(target + "Video/Sec/clip.mp4"), sha256(m_project + "/Video/Sec/clip.mp4"));
}

// The operator may pause while the service still prepares the project: the listing that
// arrives later must not start the files.
void TestTransfers::pauseBeforeTheListingHoldsTheFiles()
{
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    login(communicator);
    CProjectDownload download(communicator, 11);
    QSignalSpy completed(&download, &CProjectDownload::downloadCompleted);
    QSignalSpy errors(&download, &CProjectDownload::errorOccurred);
    const QString target = m_root.filePath("PausedEarly/Fixture/");
    QVERIFY(download.init(target, projectId, "w-1", bucket, 2));
    download.start();
    // The pause follows start without a return to the event loop in between, so it is in force
    // before the listing can be handled.
    download.pause();
    // Counts the file requests among all recorded ones, so that login, readiness and listing
    // requests do not disturb the check.
    const auto fileRequests = [this] {
        int n = 0;
        for (const QJsonObject &request : m_service->requests())
            n += request.value("path").toString().startsWith("tavrinservice/webdav/") ? 1 : 0;
        return n;
    };
    // Listed and the listing handled (its handle is released once its reply is read).
    QTRY_VERIFY_WITH_TIMEOUT(
            !m_service->requestsTo("tavrinservice/api/bucket/listoffilesfromlocations").isEmpty()
                    && download.findChildren<CListFilesFromLocationsRequestHandle *>().isEmpty(),
            transferWaitMs);
    // No handle was created and no request recorded: the files are not even queued on the network
    // while the download is paused.
    QVERIFY(download.findChildren<CDownloadFileHandle *>().isEmpty());
    QCOMPARE(fileRequests(), 0);
    QVERIFY(completed.isEmpty());
    QVERIFY(errors.isEmpty());
    // The listing is not asked for by the test again. resume has to start the files from the one
    // that came in during the pause.
    download.resume();
    QTRY_VERIFY_WITH_TIMEOUT(!completed.isEmpty() || !errors.isEmpty(), transferWaitMs);
    QVERIFY(errors.isEmpty());
    QVERIFY(fileRequests() > 0);
    QCOMPARE(sha256(target + "DB/Fixture.db3"), sha256(m_project + "/DB/Fixture.db3"));
}

void TestTransfers::readinessAndListingOutcomes_data()
{
    QTest::addColumn<QJsonObject>("project");
    QTest::addColumn<QString>("bucketName");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("prepareRequests");
    QTest::addColumn<bool>("fetchesFiles");
    QTest::newRow("ready") << QJsonObject{{"ready", true}} << bucket << int(ErrorNone) << 0 << true;
    QTest::newRow("brevant project")
            << QJsonObject{{"brevant", true}} << bucket << int(ErrorBrevantProject) << 0 << false;
    QTest::newRow("preparation ends unready")
            << QJsonObject{{"ready", false}, {"prepareFails", true}} << bucket
            << int(ErrorPreparationFailed) << 1 << false;
    QTest::newRow("no project.zd listed")
            << QJsonObject{{"ready", true}} << "nozdbucket" << int(ErrorFileAccess) << 0 << false;
    // An empty project.zd satisfies the check for that file but is not fetched, so the download
    // succeeds without a single file request.
    QTest::newRow("only an empty project.zd")
            << QJsonObject{{"ready", true}} << "emptyzdbucket" << int(ErrorNone) << 0 << false;
}

void TestTransfers::readinessAndListingOutcomes()
{
    QFETCH(QJsonObject, project);
    QFETCH(QString, bucketName);
    QFETCH(int, error);
    QFETCH(int, prepareRequests);
    QFETCH(bool, fetchesFiles);
    // The first bucket holds a database but no project.zd, so its listing is not empty and the
    // error can come only from the missing file.
    writeFile(m_service->bucketDir("nozdbucket") + "/DB/Other.db3", 4096, 50);
    writeFile(m_service->bucketDir("emptyzdbucket") + "/project.zd", 0, 51);
    project.insert("projectId", projectId);
    project.insert("webProjectId", "w-1");
    project.insert("projectFolderName", bucketName);
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("projects", QJsonArray{project});
    m_service->setConfig(config);
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    login(communicator);
    CProjectDownload download(communicator, 12);
    QSignalSpy completed(&download, &CProjectDownload::downloadCompleted);
    QSignalSpy errors(&download, &CProjectDownload::errorOccurred);
    QSignalSpy total(&download, &CProjectDownload::totalDownloadProgressChanged);
    const QString target =
            m_root.filePath(QStringLiteral("Outcome %1/Fixture/").arg(QTest::currentDataTag()));
    QVERIFY(download.init(target, projectId, "w-1", bucketName, 2));
    download.start();
    QTRY_VERIFY_WITH_TIMEOUT(!completed.isEmpty() || !errors.isEmpty(), transferWaitMs);
    int fetched = 0;
    for (const QJsonObject &request : m_service->requests())
        fetched += request.value("path").toString().startsWith("tavrinservice/webdav/") ? 1 : 0;
    QCOMPARE(fetched > 0, fetchesFiles);
    if (error == ErrorNone) {
        QVERIFY(errors.isEmpty());
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(!total.isEmpty());
        // With nothing to fetch, as in the row with the empty project.zd, the numbers are 0 of 0
        // files and the progress must still reach 100.
        QCOMPARE(total.last().at(3).toInt(), 100);
        QCOMPARE(total.last().at(1).toInt(), fetched); // files completed
        QCOMPARE(total.last().at(2).toInt(), fetched); // files total
    } else {
        QVERIFY(completed.isEmpty());
        QCOMPARE(errors.first().at(1).value<Error>(), Error(error));
        // After an error the staging folder goes with abort, and the target folder must never have
        // come into being.
        download.abort();
        QVERIFY(!QFileInfo::exists(download.stagingPath()));
        QVERIFY(!QFileInfo::exists(target));
    }
    // Only the request that starts the preparation counts, not its progress queries, which have a
    // longer path. A project that is ready, or of the refused type, must not trigger one.
    QCOMPARE(m_service->requestsTo("api/Projects/" + projectId + "/PrepareDbForDownload").size(),
             prepareRequests);
}

void TestTransfers::localPaths_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("localPath");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("existing"); // where fileAlreadyExists looks
    QTest::newRow("node preview") << "Picture/Nod/Web/0005.jpg"
                                  << "Picture/Nod/0005.jpg" << true << "Picture/Nod/0005.jpg";
    QTest::newRow("section preview in lower case")
            << "picture/sec/web/0001.jpg"
            << "picture/sec/0001.jpg" << true << "picture/sec/0001.jpg";
    // Only the spellings Web and web mark a preview folder. In capitals it is an ordinary folder
    // and stays in the path.
    QTest::newRow("WEB keeps its path")
            << "Picture/Nod/WEB/0005.jpg"
            << "Picture/Nod/WEB/0005.jpg" << true << "Picture/Nod/WEB/0005.jpg";
    // One folder is dropped and not both: Web goes, the later web stays. As this is no picture,
    // the check for an existing file looks under the unchanged key, unlike in the preview rows
    // above.
    QTest::newRow("Web before web") << "Misc/Web/a/web/b.txt"
                                    << "Misc/a/web/b.txt" << false << "Misc/Web/a/web/b.txt";
    QTest::newRow("no preview") << "DB/Fixture.db3"
                                << "DB/Fixture.db3" << false << "DB/Fixture.db3";
}

void TestTransfers::localPaths()
{
    QFETCH(QString, key);
    QFETCH(QString, localPath);
    QFETCH(bool, picture);
    QFETCH(QString, existing);
    QCOMPARE(CProjectDownload::getLocalPicturePath(key), localPath);
    QCOMPARE(CProjectDownload::isPicture(key), picture);
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    CProjectDownload download(communicator, 13);
    const QString target =
            m_root.filePath(QStringLiteral("Local %1/Fixture/").arg(QTest::currentDataTag()));
    // init sets the target folder that fileAlreadyExists searches, so it must come first.
    QVERIFY(download.init(target, projectId, "w-1", bucket, 1));
    CFileData file;
    file.key = key;
    file.fileName = QFileInfo(key).fileName();
    file.size = 5;
    QVERIFY(!download.fileAlreadyExists(file));
    // With a listed size of 5, a file of 4 bytes does not count as present and one of 5 bytes
    // does. The comparison is by size and place; the content written here is arbitrary.
    writeFile(target + existing, 4, 60);
    QVERIFY(!download.fileAlreadyExists(file)); // another size
    writeFile(target + existing, 5, 61);
    QVERIFY(download.fileAlreadyExists(file));
    file.key = "../" + key;
    // A key that leads out of the target folder is reported as not present.
    QVERIFY(!download.fileAlreadyExists(file));
    download.abort();
}

// A second project asked into the folder of a download that still runs would, arriving last,
// swap the first out and delete it.
void TestTransfers::secondDownloadIntoOneFolderIsRefused()
{
    const QString otherBucket = QStringLiteral("otherbucket");
    writeFile(m_service->bucketDir(otherBucket) + "/project.zd", 300, 40);
    writeFile(m_service->bucketDir(otherBucket) + "/DB/Other.db3", 4096, 41);
    CTavrinWebApi api;
    login(api);
    QSignalSpy finished(&api, &CTavrinWebApi::downloadFinished);
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    const QString target = m_root.filePath("Twice/Main Street/");
    const unsigned int first = api.downloadProject(projectId, "w-1", bucket, target);
    // Taken by the worker right after the first, whose requests have not been answered yet.
    const unsigned int second = api.downloadProject("{other}", "w-2", otherBucket, target);
    // Both calls return an id. The refusal of the second comes later as a signal, because the
    // worker finds out about the shared folder only when it takes up the call.
    QVERIFY(first != 0 && second != 0);
    QVERIFY(finished.wait(transferWaitMs));
    // The download that came first is the one to finish. The refusal of the second must not
    // disturb it.
    QCOMPARE(finished.first().first().toUInt(), first);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorCreatePath).errorCode());
    QCOMPARE(sha256(target + "DB/Fixture.db3"), sha256(m_project + "/DB/Fixture.db3"));
    QVERIFY(!QFile::exists(target + "DB/Other.db3"));
    // Neither a staging folder of the second nor a swapped-out copy is left beside it.
    QCOMPARE(QDir(m_root.filePath("Twice"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Main Street"});
    // The worker answers its calls in order: the list is answered after the second was done.
    QSignalSpy projects(&api, &CTavrinWebApi::projectInfoReceived);
    api.queryRemoteProjects();
    QVERIFY(projects.wait(transferWaitMs));
    // Still one finished download after the second call was dealt with, so the second neither ran
    // later nor reported an end.
    QCOMPARE(finished.size(), 1);
}

QTEST_GUILESS_MAIN(TestTransfers)
#include "tst_transfers.moc"
