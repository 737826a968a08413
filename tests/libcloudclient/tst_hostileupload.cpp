/*
 * Uploads throwaway projects to a fake cloud service and checks that a broken upload reports
 * exactly one error. One service and one logged-in client are shared by the run, init clears
 * faults and recorded requests before each row, and each row uploads into a bucket of its own. One
 * test spoils the service's replies at different stages, from the bucket listing to the closing
 * request; the other rewrites a file while its request is held. Both then look at what arrived at
 * the service, above all whether the project was reported as uploaded.
 */
#include "fakecloudservice.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "testsupport/logcapture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Tavrin::Web;
using Tavrin::Base::CErrorCode;

namespace {
// The limits depend on each other: a request held for a moment has to fit into huLimitMs, a
// stalled one has to run past huStallLimitMs, and huWaitMs has to outlast both.
const int huWaitMs = 60000;
const int huLimitMs = 4000;
const int huStallLimitMs = 1500;
// 5942880 bytes, sent as one full part of 5242880 and a rest of 700000.
const qint64 huBigSize = 5242880 + 700000; // two parts
} // namespace

// Uploads against a service that refuses, redirects, answers oddly or stalls, and uploads of
// files that change while they travel: each ends in an error, never in a finished upload.
class TestHostileUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void hostileServiceNeverFinishes_data();
    void hostileServiceNeverFinishes();
    void fileChangedDuringUpload_data();
    void fileChangedDuringUpload();

private:
    static void writeFile(const QString &path, qint64 size, quint32 seed);
    void useBucket(const QString &name);

    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
    CTavrinWebApi *m_api = nullptr;
    QTemporaryDir m_root;
    // Contains big.bin, which is above the part size, so uploading this project uses the multipart
    // requests.
    QString m_project;
    // Holds two files below the part size, enough to reach the closing request without any parts.
    QString m_smallProject;
};

// Writes in blocks of 65536 bytes, so a big file needs no buffer of its own size: 5942880 bytes
// are 90 full blocks and a last one cut to 44640. Opening for writing truncates, so a call on an
// existing file replaces it, which fileChangedDuringUpload relies on.
void TestHostileUpload::writeFile(const QString &path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QRandomGenerator random(seed);
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (qint64 written = 0; written < size;) {
        // fillRange counts 32-bit words, hence the division by 4; the block size must stay a
        // multiple of 4 to be filled to its end.
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        const qint64 n = std::min<qint64>(block.size(), size - written);
        QCOMPARE(file.write(block.constData(), n), n);
        written += n;
    }
}

void TestHostileUpload::initTestCase()
{
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    m_service->configureClient();
    CApplicationSettings::instance()->setCustomSetting(
            QStringLiteral("TavrinCloudRequestTimeoutMs"), QString::number(huLimitMs));
    CTavrinWebLibrary::initialize();
    m_project = m_root.filePath("Projects/Hostile");
    writeFile(m_project + "/project.zd", 700, 1);
    writeFile(m_project + "/DB/Hostile.db3", 4096, 2);
    writeFile(m_project + "/Video/Sec/big.bin", huBigSize, 3);
    m_smallProject = m_root.filePath("Projects/Small");
    writeFile(m_smallProject + "/project.zd", 700, 4);
    writeFile(m_smallProject + "/DB/Small.db3", 4096, 5);
    m_api = new CTavrinWebApi;
    QSignalSpy result(m_api, &CTavrinWebApi::loginResult);
    m_api->login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(huWaitMs));
    // The wait only shows that the signal came; the outcome of the login is its second argument.
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
}

void TestHostileUpload::init()
{
    // Runs before each row, so a fault of one row can't strike in the next and the counts of
    // arrivals start from nothing.
    m_service->setFaults(QJsonArray());
    m_service->clearRequests();
}

void TestHostileUpload::cleanupTestCase()
{
    delete m_api;
    delete m_service;
    delete m_log;
}

// A fresh huBucket, so that every file is sent.
void TestHostileUpload::useBucket(const QString &name)
{
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("uploadBucket", name);
    m_service->setConfig(config);
}

void TestHostileUpload::hostileServiceNeverFinishes_data()
{
    QTest::addColumn<QJsonArray>("faults");
    // Whether the closing request is expected at the service: true in the rows that break that
    // very request, false where an earlier failure must keep it from being sent.
    QTest::addColumn<bool>("finishSent");
    QTest::addColumn<bool>("inParts");

    const QString finish = QStringLiteral("api/UploadProject/Uploaded");
    const QString part = QStringLiteral("multipartupload/upload");
    const QString whole = QStringLiteral("api/bucket/putfile");
    const QJsonObject elsewhere{{"Location", "https://127.0.0.1:9/elsewhere"}};
    QTest::newRow("finish refused")
            << QJsonArray{QJsonObject{{"path", finish}, {"status", 500}}} << true << false;
    QTest::newRow("finish answered 302")
            << QJsonArray{QJsonObject{{"path", finish}, {"status", 302}, {"headers", elsewhere}}}
            << true << false;
    QTest::newRow("finish stalls forever")
            << QJsonArray{QJsonObject{{"path", finish}, {"delay", 60}}} << true << false;
    QTest::newRow("part answered 302")
            << QJsonArray{QJsonObject{{"path", part}, {"status", 302}, {"headers", elsewhere}}}
            << false << true;
    // In this row and the three after it the status is a plain 200 and the body is wrong, so the
    // status alone must not decide that a step succeeded.
    QTest::newRow("part answered 200 with an error body") << QJsonArray{QJsonObject{
            {"path", part}, {"status", 200}, {"body", "<Error>x</Error>"}}}
                                                          << false << true;
    QTest::newRow("part answered empty 200")
            << QJsonArray{QJsonObject{{"path", part}, {"status", 200}, {"body", ""}}} << false
            << true;
    QTest::newRow("start of parts answered as complete")
            << QJsonArray{QJsonObject{{"path", "multipartupload/init"},
                                      {"status", 200},
                                      {"body", "<CompleteMultipartUploadResponse/>"}}}
            << false << true;
    // This body belongs to the end of the multipart exchange. Taking it at its word would count
    // the file as complete without the completion request.
    QTest::newRow("first part answered as complete") << QJsonArray{QJsonObject{
            {"path", part}, {"status", 200}, {"body", "<CompleteMultipartUploadResponse/>"}}}
                                                     << false << true;
    QTest::newRow("completion refused")
            << QJsonArray{QJsonObject{{"path", "multipartupload/complete"}, {"status", 500}}}
            << false << true;
    QTest::newRow("whole file answered 304")
            << QJsonArray{QJsonObject{{"path", whole}, {"status", 304}, {"body", ""}}} << false
            << false;
    QTest::newRow("whole file answered 302")
            << QJsonArray{QJsonObject{{"path", whole}, {"status", 302}, {"headers", elsewhere}}}
            << false << false;
    // From a listing cut to 0.6 the client can't tell what the bucket already holds, so it must
    // not go on to the finish.
    QTest::newRow("bucket listing cut")
            << QJsonArray{QJsonObject{{"path", "listoffilesfromlocations"}, {"truncate", 0.6}}}
            << false << false;
}

void TestHostileUpload::hostileServiceNeverFinishes()
{
    QFETCH(QJsonArray, faults);
    QFETCH(bool, finishSent);
    QFETCH(bool, inParts);
    useBucket(
            QStringLiteral("hostile-%1").arg(QTest::currentDataTag()).toLower().replace(' ', '-'));
    // A stall is waited out by a client of a shorter limit of its own; the others keep the
    // longer one, above the time the service holds a request in the other tests.
    std::unique_ptr<CTavrinWebApi> own;
    CTavrinWebApi *api = m_api;
    // Looks at the first fault, so each row needs at least one.
    if (faults.first().toObject().contains(QLatin1String("delay"))) {
        auto *settings = CApplicationSettings::instance();
        settings->setCustomSetting(QStringLiteral("TavrinCloudRequestTimeoutMs"),
                                   QString::number(huStallLimitMs));
        // The limit is a global setting that the client takes up when it is constructed. The
        // longer value is put back straight away, so clients created later are not affected.
        own = std::make_unique<CTavrinWebApi>();
        settings->setCustomSetting(QStringLiteral("TavrinCloudRequestTimeoutMs"),
                                   QString::number(huLimitMs));
        api = own.get();
        QSignalSpy result(api, &CTavrinWebApi::loginResult);
        api->login(QStringLiteral("alice"), alicePassword);
        QVERIFY(result.wait(huWaitMs));
        QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
                 CTavrinWebApi::LoginResultSuccess);
    }
    m_service->setFaults(faults);
    QSignalSpy finished(api, &CTavrinWebApi::uploadFinished);
    QSignalSpy errors(api, &CTavrinWebApi::errorOccurred);
    QVERIFY(api->uploadProject("{hostile}", "Hostile", inParts ? m_project : m_smallProject,
                               QDateTime::currentDateTime())
            != 0);
    // Waits for either signal: a wait on one spy alone would run to its time limit whenever the
    // other one fires.
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty() || !errors.isEmpty(); }, huWaitMs));
    // Leaves time for a second error or a late finish to show up before they are counted.
    QTest::qWait(300);
    QVERIFY2(finished.isEmpty(), "a hostile service must never lead to a finished upload");
    QCOMPARE(errors.size(), 1); // one failure, one message for the operator
    // A request counts when it comes in, so the stalled finish counts although it gets no timely
    // answer. For "finish refused" the number must be above 0, for "part answered 302" it must be
    // 0.
    QCOMPARE(m_service->arrivals("api/UploadProject/Uploaded") > 0, finishSent);
}

void TestHostileUpload::fileChangedDuringUpload_data()
{
    QTest::addColumn<qint64>("size");
    // The request that the fault holds and the test awaits before it rewrites the file. It has to
    // be the kind that size leads to, or the wait for it would fail.
    QTest::addColumn<QString>("request");
    QTest::addColumn<qint64>("newSize");

    QTest::newRow("whole file grows past a part") << qint64(1000000) << "putfile" << huBigSize;
    // The length can't give this change away; only the content differs.
    QTest::newRow("whole file rewritten, same size")
            << qint64(1000000) << "putfile" << qint64(1000000);
    // Ten bytes more or fewer leave the number of parts at two and change only the last one, to
    // 700010 or 699990 bytes.
    QTest::newRow("file in parts grows") << huBigSize << "multipartupload/upload" << huBigSize + 10;
    QTest::newRow("file in parts shrinks")
            << huBigSize << "multipartupload/upload" << huBigSize - 10;
}

// The file changes once its first request is on its way (the service holds that request a
// while): the upload fails, and the service is never told that the project is complete.
void TestHostileUpload::fileChangedDuringUpload()
{
    QFETCH(qint64, size);
    QFETCH(QString, request);
    QFETCH(qint64, newSize);
    // The project holds this one file, so the awaited request can't belong to another.
    QTemporaryDir project;
    const QString path = project.filePath("Misc/changing.bin");
    writeFile(path, size, 40);
    // "whole file rewritten, same size" becomes "changed-whole-file-rewritten-same-size"; the
    // comma is dropped from the bucket's name.
    useBucket(QStringLiteral("changed-%1")
                      .arg(QTest::currentDataTag())
                      .toLower()
                      .replace(' ', '-')
                      .remove(','));
    // The hold opens the window for the rewrite. It stays below huLimitMs, so that the error seen
    // comes from the file and not from a timeout.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", request}, {"delay", 1.0}}});
    QSignalSpy finished(m_api, &CTavrinWebApi::uploadFinished);
    QSignalSpy errors(m_api, &CTavrinWebApi::errorOccurred);
    QVERIFY(m_api->uploadProject("{changing}", "Changing", project.path(),
                                 QDateTime::currentDateTime())
            != 0);
    // A rewrite before the request arrives could be read as the file's first and only content, and
    // the upload would rightly succeed.
    QTRY_VERIFY_WITH_TIMEOUT(m_service->arrivals(request) > 0, huWaitMs);
    // Seed 41 in place of 40 makes the bytes differ even where the size stays the same.
    writeFile(path, newSize, 41);
    QVERIFY(QTest::qWaitFor([&] { return !finished.isEmpty() || !errors.isEmpty(); }, huWaitMs));
    QTest::qWait(300);
    QVERIFY(finished.isEmpty());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorFileAccess).errorCode());
    QCOMPARE(m_service->arrivals("api/UploadProject/Uploaded"), 0);
    // Parts already taken must not be joined, as the file could then mix old and new content.
    QCOMPARE(m_service->arrivals("multipartupload/complete"), 0);
    // An access error can have other causes; the message shows that the change itself was noticed.
    QVERIFY(m_log->linesContaining(QStringLiteral("changed while it was sent")).size() > 0);
}

QTEST_GUILESS_MAIN(TestHostileUpload)
#include "tst_hostileupload.moc"
