/*
 * Each test sets a fault in a fake service, such as a delayed or held answer, runs the client
 * library against it, and then checks both the signals the client gave and the requests the
 * service recorded. One login at the start serves the whole run, so most tests share a single
 * communicator and must leave its settings as they found them. Faults, configuration and recorded
 * requests are reset before every test function and data row, which is why request counts can be
 * compared with exact numbers. Tests that upload files each name a bucket of their own, so stored
 * files do not mix.
 */
#include "fakecloudservice.h"
#include "libcloudclient/cbeginuploadprojectrequesthandle.h"
#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cloginhandles.h"
#include "libcloudclient/cprojectupload.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/cuploadentry.h"
#include "libcloudclient/cuploadfilemultipartrequesthandle.h"
#include "libcloudclient/cwebcommunicator.h"
#include "testsupport/logcapture.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <unistd.h>

using namespace Tavrin::Web;

namespace {
// Upper limit in milliseconds for a wait. The waits end as soon as their condition holds, so a
// high value costs time only when a test fails.
const int waitMs = 60000;
} // namespace

// How a project upload and its waits end when the service is slow, the worker stops or a file
// gives out: against the fake service, with a communicator of the test's own.
class TestUploadEnds : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through these slots: initTestCase() runs once before them, init()
    // before each function and again for each data row, cleanupTestCase() once at the end. A slot
    // ending in _data fills the table for the slot of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void syncTimeOutsAreTimeOuts_data();
    void syncTimeOutsAreTimeOuts();
    void quitEndsAWaitWithoutAnAnswer();
    void lateFinishCancelsNothing();
    void pauseWhileBeginningHoldsTheFirstFiles();
    void unreadablePartEndsTheFile();
    void mediaFlag_data();
    void mediaFlag();
    void emptyProjectEndsAfterTheListing();
    void longPausedFileStartsAgain_data();
    void longPausedFileStartsAgain();

private:
    static void writeFile(const QString &path, qint64 size, quint32 seed);
    void useBucket(const QString &bucket);

    // These three are created in initTestCase() and deleted in cleanupTestCase(). They start as
    // null so that the deletes do nothing for those a failed set-up never reached.
    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
    CWebCommunicator *m_communicator = nullptr;
};

// Creates the file and its missing parent folders with pseudo-random content. The content depends
// only on the seed, so a run can be repeated with the same bytes.
void TestUploadEnds::writeFile(const QString &path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QRandomGenerator random(seed);
    // Needs no initial value, because fillRange() overwrites the whole block, 16384 numbers of 4
    // bytes, before each write.
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (qint64 written = 0; written < size;) {
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        // Cuts the last block to the bytes still due. A size of 10485860 gives 160 full blocks of
        // 65536 and then one write of 100 bytes.
        const qint64 n = std::min<qint64>(block.size(), size - written);
        QCOMPARE(file.write(block.constData(), n), n);
        written += n;
    }
}

void TestUploadEnds::initTestCase()
{
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    // Comes before the communicator is built, since that takes its endpoints from the settings at
    // that moment.
    m_service->configureClient();
    CTavrinWebLibrary::initialize();
    m_communicator = new CWebCommunicator(CCloudEndpoints::fromSettings());
    CLoginRequestHandle *handle = m_communicator->login(QStringLiteral("alice"), alicePassword);
    // The spy is attached before wait() runs the event loop, so an answer delivered through the
    // loop is recorded.
    QSignalSpy loggedIn(handle, &CLoginRequestHandle::requestFinished);
    QVERIFY(loggedIn.wait(waitMs));
    // The response is the signal's first argument. It is handed to the communicator before the
    // client credentials are requested, and the handle is deleted only after both.
    m_communicator->setLoginData(loggedIn.first().first().value<CLoginResponse>());
    QVERIFY(m_communicator->getClientCredentials());
    delete handle;
}

void TestUploadEnds::init()
{
    m_service->setFaults(QJsonArray());
    m_service->setConfig(FakeCloudService::defaultConfig());
    m_service->clearRequests();
}

void TestUploadEnds::cleanupTestCase()
{
    // Reverse order of creation: the communicator goes while the service it talks to still exists,
    // and the log capture outlives both.
    delete m_communicator;
    delete m_service;
    delete m_log;
}

// Replaces the whole configuration with the defaults plus this bucket, so it drops other changes
// made earlier in the test. init() undoes it before the next one.
void TestUploadEnds::useBucket(const QString &bucket)
{
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("uploadBucket", bucket);
    m_service->setConfig(config);
}

void TestUploadEnds::syncTimeOutsAreTimeOuts_data()
{
    // Selects the branch in the test function. The path is a pattern in which $ marks the end, and
    // the method is needed because the query and the creation of a bucket use the same path.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("method");
    QTest::newRow("begin of the upload") << "begin"
                                         << "api/UploadProject/Init$"
                                         << "POST";
    QTest::newRow("bucket query") << "get"
                                  << "api/bucket/slowbucket$"
                                  << "GET";
    QTest::newRow("bucket creation") << "create"
                                     << "api/bucket/slowbucket$"
                                     << "PUT";
}

// The start steps of an upload that get no answer in time tell the operator of a time-out, as
// the end of the upload does, not of an unknown error.
void TestUploadEnds::syncTimeOutsAreTimeOuts()
{
    QFETCH(QString, step);
    QFETCH(QString, path);
    QFETCH(QString, method);
    // Holds the answer back well beyond the 200 ms that each sync() below allows.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", path}, {"method", method}, {"delay", 5}}});
    // Both variables start with the opposite of what is expected, so the checks pass only if a
    // branch really stored a failed response.
    Error error = ErrorNone;
    bool successful = true;
    if (step == "begin") {
        std::unique_ptr<CBeginUploadProjectRequestHandle> handle(m_communicator->beginUploadProject(
                "{slow}", "Slow", QDateTime::currentDateTime(), false));
        const CBeginUploadProjectResponse response = handle->sync(200);
        error = response.errorCode();
        successful = response.successfulRequest();
    } else if (step == "get") {
        std::unique_ptr<CBucketGetRequestHandle> handle(
                m_communicator->bucketGetBucket("slowbucket", CWebCommunicator::Forward::No));
        const CBucketGetResponse response = handle->sync(200);
        error = response.errorCode();
        successful = response.successfulRequest();
    } else {
        std::unique_ptr<CBucketCreateRequestHandle> handle(
                m_communicator->bucketCreateBucket("slowbucket", CWebCommunicator::Forward::No));
        const CBucketCreateResponse response = handle->sync(200);
        error = response.errorCode();
        successful = response.successfulRequest();
    }
    QVERIFY(!successful);
    QCOMPARE(error, ErrorTimeOut);
}

// The worker thread's quit ends the wait for the end of an upload: that is no answer, and the
// upload must not count as taken by the service.
void TestUploadEnds::quitEndsAWaitWithoutAnAnswer()
{
    // Keeps the request open long enough for the quit to come first.
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "api/UploadProject/Uploaded"}, {"delay", 30}}});
    QThread worker;
    QObject context;
    // Gives the functor below a receiver in the worker thread, so it is queued there and runs in
    // that thread's event loop. The communicator is built inside the functor and therefore belongs
    // to the worker as well.
    context.moveToThread(&worker);
    worker.start();
    std::atomic<int> result{-1};
    QMetaObject::invokeMethod(&context, [&result] {
        CWebCommunicator communicator(CCloudEndpoints::fromSettings());
        // This limit lies beyond the delayed answer, so the time-out expected below comes from the
        // quit and not from the limit running out.
        communicator.setFinishUploadWait(waitMs);
        result = int(communicator.finishUploadProject("{quit}", false));
    });
    // The request must have reached the service before the quit, otherwise the worker might not
    // yet be in the wait that is being tested.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->arrivals("api/UploadProject/Uploaded") > 0, waitMs);
    worker.quit();
    // The result is read only after the thread has ended. The thread must also be finished before
    // the local QThread is destroyed, as Qt aborts the program otherwise.
    QVERIFY(worker.wait(waitMs));
    QCOMPARE(Error(result.load()), ErrorTimeOut);
}

// Every file is in the bucket when the end of the upload gets no answer in time: the upload
// fails, and the abort the worker answers a failure with cancels nothing at the service.
void TestUploadEnds::lateFinishCancelsNothing()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("DB/late.db3"), 4096, 1);
    useBucket("latebucket");
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "api/UploadProject/Uploaded"}, {"delay", 5}}});
    // Far shorter than the delay set above, so the wait for the end of the upload runs out while
    // the files themselves go through normally.
    m_communicator->setFinishUploadWait(300);
    CProjectUpload upload(*m_communicator, 7);
    QSignalSpy errors(&upload, &CProjectUpload::errorOccurred);
    QSignalSpy completed(&upload, &CProjectUpload::uploadCompleted);
    upload.init("{late}", "Late", dir.path() + '/', QDateTime::currentDateTime(), false, 1);
    upload.start();
    // Either signal ends the wait, so an upload that wrongly completes fails at the next check
    // instead of after a minute.
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty() || !completed.isEmpty(), waitMs);
    // Restored before the checks, because a failing check leaves the function at once and the
    // shared communicator would carry the 300 ms into later tests.
    m_communicator->setFinishUploadWait(CWebCommunicator::TEN_SEC_IN_MILISEC);
    QVERIFY(completed.isEmpty());
    // The error code is the signal's second argument. The list cannot be empty here: the wait
    // ended on one of the two signals and completed has just been found empty.
    QCOMPARE(errors.first().at(1).value<Error>(), ErrorTimeOut);
    // Exactly one arrival shows that the timed-out request was not sent again.
    QCOMPARE(m_service->arrivals("api/UploadProject/Uploaded$"), 1);
    QVERIFY(QFile::exists(m_service->bucketDir("latebucket") + "/DB/late.db3"));
    upload.abort();
    // A request of its own answered after the abort: a cancel sent by it would be in by then.
    std::unique_ptr<CBucketGetRequestHandle> probe(
            m_communicator->bucketGetBucket("latebucket", CWebCommunicator::Forward::No));
    QVERIFY(probe->sync(CWebCommunicator::TEN_SEC_IN_MILISEC).successfulRequest());
    QCOMPARE(m_service->arrivals("api/UploadProject/Cancel"), 0);
    QCOMPARE(m_service->arrivals("multipartupload/abort"), 0);
}

// A pause that comes while the upload is still beginning holds its first files too.
void TestUploadEnds::pauseWhileBeginningHoldsTheFirstFiles()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("DB/held.db3"), 4096, 2);
    writeFile(dir.filePath("Misc/held.bin"), 1000, 3);
    useBucket("heldbucket");
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "api/UploadProject/Init"}, {"delay", 0.3}}});
    CProjectUpload upload(*m_communicator, 8);
    QSignalSpy files(&upload, &CProjectUpload::fileUploadProgressChanged);
    QSignalSpy completed(&upload, &CProjectUpload::uploadCompleted);
    upload.init("{held}", "Held", dir.path() + '/', QDateTime::currentDateTime(), false, 2);
    // Runs in the first wait of the start, while the service begins the upload.
    QTimer::singleShot(0, &upload, [&upload] { upload.pause(); });
    upload.start();
    // The handle is a child of the upload and is still there when start() returns. QPointer turns
    // null when the object is deleted, which the wait below uses as its sign that the listing is
    // done.
    QPointer<QObject> listing = upload.findChild<CListFilesFromLocationsRequestHandle *>();
    QVERIFY(listing);
    // The listing handle goes once its answer has been dealt with.
    QTRY_VERIFY_WITH_TIMEOUT(!listing, waitMs);
    QVERIFY(files.isEmpty());
    QCOMPARE(m_service->arrivals("bucket/putfile"), 0);
    upload.resume();
    QTRY_VERIFY_WITH_TIMEOUT(!completed.isEmpty(), waitMs);
    // One request for each of the two small files, both sent only after the resume.
    QCOMPARE(m_service->requestsTo("tavrinservice/api/bucket/putfile").size(), 2);
}

// The file of a multipart upload can no longer be read when its second part is due: that file
// ends as unreadable, without retries, and the service is told to drop the parts it holds.
void TestUploadEnds::unreadablePartEndsTheFile()
{
    if (geteuid() == 0)
        QSKIP("File permissions do not stop root; runs as the unprivileged test.");
    QTemporaryDir dir;
    const QString big = dir.filePath("Video/Sec/big.mp4");
    // Three full parts of 5242880 bytes, so a second part is still due after the first.
    writeFile(big, 3 * 5242880, 4);
    useBucket("unreadablebucket");
    // With a count of 1 only the first part is held. That gives the test a fixed moment to take
    // away the read permission before the second part is read.
    m_service->setFaults(QJsonArray{QJsonObject{
            {"path", "multipartupload/upload$"}, {"holdUntil", "firstpart"}, {"count", 1}}});
    CProjectUpload upload(*m_communicator, 9);
    QSignalSpy errors(&upload, &CProjectUpload::errorOccurred);
    QSignalSpy completed(&upload, &CProjectUpload::uploadCompleted);
    upload.init("{unreadable}", "Unreadable", dir.path() + '/', QDateTime::currentDateTime(), false,
                1);
    upload.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_service->arrivals("multipartupload/upload$") == 1, waitMs);
    // Size and time stay as they were: only reading it fails.
    QVERIFY(QFile::setPermissions(big, QFileDevice::Permissions()));
    m_service->release("firstpart");
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), waitMs);
    QCOMPARE(errors.first().at(1).value<Error>(), ErrorFileAccess);
    // Waited for separately, since the abort request may reach the service after the error signal
    // has been seen.
    QTRY_COMPARE_WITH_TIMEOUT(
            m_service->requestsTo("tavrinservice/api/multipartupload/abort").size(), 1, waitMs);
    const QList<QJsonObject> begun =
            m_service->requestsTo("tavrinservice/api/multipartupload/init");
    QCOMPARE(begun.size(), 1);
    // The abort must name the same upload that was begun, or the service would keep its parts.
    QCOMPARE(m_service->requestsTo("tavrinservice/api/multipartupload/abort")
                     .first()
                     .value("uploadId"),
             begun.first().value("uploadId"));
    // The first part and at most the one attempt at the second: nothing was sent again.
    QVERIFY(m_service->arrivals("multipartupload/upload$") <= 2);
    QVERIFY(m_service->requestsTo("tavrinservice/api/multipartupload/complete").isEmpty());
    QVERIFY(completed.isEmpty());
}

void TestUploadEnds::mediaFlag_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("media");
    QTest::newRow("mp4") << "Video/Sec/clip.mp4" << true;
    // The extension is compared with regard to case, so MP4 does not count as mp4.
    QTest::newRow("upper case") << "Video/Sec/clip.MP4" << false;
    QTest::newRow("last of several dots") << "Video/Sec/clip.old.mov" << true;
    QTest::newRow("mpg") << "a.mpg" << true;
    QTest::newRow("avi") << "a.avi" << true;
    QTest::newRow("mp2") << "a.mp2" << true;
    QTest::newRow("wmv") << "a.wmv" << true;
    QTest::newRow("photo") << "Picture/Sec/0001.jpg" << false;
    // Only the file name counts: notes has no extension, although a dot occurs earlier in the
    // path.
    QTest::newRow("extension in a folder only") << "Video.mp4/notes" << false;
}

void TestUploadEnds::mediaFlag()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, media);
    // The test creates no such file. The flag is expected to follow from the name alone, and the
    // size and time are fillers.
    CUploadEntry entry("/p/" + relativePath, relativePath, 10, QDateTime::currentDateTime());
    QCOMPARE(entry.mediaFlag(), media);
}

// Nothing to send: the end is asked for once, right after the listing, and no progress told.
void TestUploadEnds::emptyProjectEndsAfterTheListing()
{
    QTemporaryDir dir;
    useBucket("emptybucket");
    CProjectUpload upload(*m_communicator, 10);
    QSignalSpy completed(&upload, &CProjectUpload::uploadCompleted);
    QSignalSpy errors(&upload, &CProjectUpload::errorOccurred);
    QSignalSpy total(&upload, &CProjectUpload::totalUploadProgressChanged);
    QSignalSpy files(&upload, &CProjectUpload::fileUploadProgressChanged);
    upload.init("{empty}", "Empty", dir.path() + '/', QDateTime::currentDateTime(), false, 1);
    upload.start();
    QTRY_VERIFY_WITH_TIMEOUT(!completed.isEmpty() || !errors.isEmpty(), waitMs);
    QCOMPARE(completed.size(), 1);
    QVERIFY(errors.isEmpty());
    QVERIFY(total.isEmpty());
    QVERIFY(files.isEmpty());
    QCOMPARE(m_service->requestsTo("api/UploadProject/Uploaded").size(), 1);
    // The pattern covers both ways of sending a file, whole or in parts.
    QVERIFY(m_service->arrivals("bucket/putfile|multipartupload") == 0);
}

void TestUploadEnds::longPausedFileStartsAgain_data()
{
    QTest::addColumn<int>("hoursPaused");
    QTest::addColumn<int>("begun");
    QTest::addColumn<int>("parts");
    // A multipart upload the service no longer keeps after 36 hours goes again from its start.
    QTest::newRow("resumed within 36 hours") << 35 << 1 << 3;
    // The first part goes out under the first upload, then a second upload begins and sends all
    // three parts again: two begins and 1 + 3 = 4 part requests. Within the limit the upload
    // continues with parts 2 and 3, which makes 3.
    QTest::newRow("resumed after 36 hours") << 37 << 2 << 4;
}

void TestUploadEnds::longPausedFileStartsAgain()
{
    QFETCH(int, hoursPaused);
    QFETCH(int, begun);
    QFETCH(int, parts);
    QTemporaryDir dir;
    const QString big = dir.filePath("Video/Sec/long.mp4");
    // 10485860 bytes: two full parts and a third of 100 bytes.
    writeFile(big, 2 * 5242880 + 100, 5);
    // A bucket for each row, so the file compared at the end cannot be one left by the other row.
    const QString bucket = QStringLiteral("pausedbucket%1").arg(hoursPaused);
    useBucket(bucket);
    m_service->setFaults(QJsonArray{QJsonObject{
            {"path", "multipartupload/upload$"}, {"holdUntil", "paused"}, {"count", 1}}});
    CProjectUpload upload(*m_communicator, 11);
    QSignalSpy completed(&upload, &CProjectUpload::uploadCompleted);
    QSignalSpy errors(&upload, &CProjectUpload::errorOccurred);
    upload.init("{paused}", "Paused", dir.path() + '/', QDateTime::currentDateTime(), false, 1);
    upload.start();
    // arrivals() already counts the request while it is held, so the pause falls in the middle of
    // the first part.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->arrivals("multipartupload/upload$") == 1, waitMs);
    upload.pause();
    auto *handle = upload.findChild<CUploadFileMultiPartRequestHandle *>();
    QVERIFY(handle);
    // Moves the recorded begin into the past instead of waiting: 37 hours are 133200 seconds. It
    // has to happen before the resume, so that the age is in place when the upload goes on.
    handle->setUploadBeginTimeUtc(QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursPaused));
    m_service->release("paused");
    // The part already under way is still finished during the pause. Waiting for it before the
    // resume keeps the part counts below exact.
    QTRY_COMPARE_WITH_TIMEOUT(
            m_service->requestsTo("tavrinservice/api/multipartupload/upload").size(), 1, waitMs);
    upload.resume();
    QTRY_VERIFY_WITH_TIMEOUT(!completed.isEmpty() || !errors.isEmpty(), waitMs);
    QVERIFY(errors.isEmpty());
    QCOMPARE(m_service->requestsTo("tavrinservice/api/multipartupload/init").size(), begun);
    QCOMPARE(m_service->requestsTo("tavrinservice/api/multipartupload/upload").size(), parts);
    const QList<QJsonObject> complete =
            m_service->requestsTo("tavrinservice/api/multipartupload/complete");
    QCOMPARE(complete.size(), 1);
    // The same list for both rows: after a new start, the part sent under the first upload must
    // not appear a second time.
    QCOMPARE(complete.first().value("parts").toArray(), QJsonArray({1, 2, 3}));
    QFile sent(m_service->bucketDir(bucket) + "/Video/Sec/long.mp4");
    QFile local(big);
    QVERIFY(sent.open(QIODevice::ReadOnly) && local.open(QIODevice::ReadOnly));
    // Comparing all bytes also shows that the parts were joined in the right order, which the
    // counts alone would not.
    QVERIFY(sent.readAll() == local.readAll());
}

// Provides a main() with a QCoreApplication, whose event loop the signals and waits need, but
// without any GUI. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestUploadEnds)
#include "tst_uploadends.moc"
