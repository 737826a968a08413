/*
 * Drives the web API client against the fake service and checks ids, error reports, the order of
 * signals and the requests that reached the service. One service and one log capture, made in
 * initTestCase(), serve all test functions, so configuration, log lines and logged requests carry
 * over from one to the next. Tests that depend on the configuration set it first, and tests that
 * count log lines compare with a count taken before. Results arrive by signal after the call has
 * returned, so the tests attach spies before the call and then wait.
 */
#include "fakecloudservice.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/ctavrinwebapiprivate.h"
#include "testsupport/logcapture.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace Tavrin::Web;
using Tavrin::Base::CErrorCode;

namespace {
// An upper bound for each wait, not a delay: a wait ends as soon as its signal arrives.
const int facadeWaitMs = 30000;
} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the one named before the suffix. Each test that needs a client makes its
// own, so ids start again at 1.
class TestFacade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void errorCodes_data();
    void errorCodes();
    void idsPerKindAndInstance();
    void rejectedUploadArguments_data();
    void rejectedUploadArguments();
    void rejectedDownloadArguments();
    void unknownIds();
    void axProjectIdIsStable();
    void axUploadWithoutAFolder();
    void uploadBesideDownloadInWorkerOrder();
    void uploadFileSplitsAboveTheSingleLimit();
    void linkWithOneArgumentFromQml();

private:
    // Both are made in initTestCase() and deleted in cleanupTestCase(); the constructor leaves
    // them null.
    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
};

void TestFacade::initTestCase()
{
    // The capture comes first so that it is there for what the later steps log.
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    // Address and CA are in the settings before the library is initialized and before any client
    // exists.
    m_service->configureClient();
    CTavrinWebLibrary::initialize();
}

void TestFacade::cleanupTestCase()
{
    // Deleting the service kills its process and removes its state folder.
    delete m_service;
    delete m_log;
}

void TestFacade::errorCodes_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<uint>("code");
    // The expected codes are built from bytes: 0x13010B is module 0x13, component 0x01 and error
    // 0x0B.
    QTest::newRow("invalid parameter") << int(ErrorInvalidParameter) << 0x13010Bu;
    QTest::newRow("file access") << int(ErrorFileAccess) << 0x130106u;
    // Even "none" carries module and component, so its code is 0x130100 and not 0. Callers have to
    // ask isNoError() instead of comparing with zero.
    QTest::newRow("none") << int(ErrorNone) << 0x130100u;
}

void TestFacade::errorCodes()
{
    QFETCH(int, error);
    QFETCH(uint, code);
    const CErrorCode result = CTavrinWebApi::createErrorCode(Error(error));
    QCOMPARE(result.errorCode(), code);
    QCOMPARE(int(result.moduleId()), 0x13);
    QCOMPARE(int(result.componentId()), 1);
    QCOMPARE(result.isNoError(), error == ErrorNone);
}

// Uploads and downloads are counted apart, AX uploads share the count of the other uploads, and
// each instance counts for itself. Here the uploads get 1, 2, 3 and the downloads 1, 2.
void TestFacade::idsPerKindAndInstance()
{
    QTemporaryDir root; // outlives the client, whose worker may still be writing below it
    CTavrinWebApi api;
    const QDateTime date = QDateTime::currentDateTime();
    QCOMPARE(api.downloadProject("p", "", "f", root.filePath("x/")), 1u);
    // A folder that does not exist still gets an id: the call itself does not reject it.
    QCOMPARE(api.uploadProject("p", "n", "/nonexistent", date), 1u);
    QCOMPARE(api.downloadProject("p", "w", "f", root.filePath("y/")), 2u);
    QCOMPARE(api.uploadAXProject("n", "/nonexistent", date), 2u);
    QCOMPARE(api.uploadProject("p", "n", "/nonexistent", date), 3u);
    // A second client beside the first starts at 1 again, so an id means something only together
    // with its instance.
    CTavrinWebApi other;
    QCOMPARE(other.uploadProject("p", "n", "/nonexistent", date), 1u);
}

// Each row spoils one argument and keeps the other two acceptable, so a rejection can be put down
// to that argument.
void TestFacade::rejectedUploadArguments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("max");
    QTest::newRow("empty path") << "" << QDateTime::currentDateTime() << 1;
    QTest::newRow("null date") << "/p" << QDateTime() << 1;
    QTest::newRow("no parallel upload") << "/p" << QDateTime::currentDateTime() << 0;
}

void TestFacade::rejectedUploadArguments()
{
    QFETCH(QString, path);
    QFETCH(QDateTime, date);
    QFETCH(int, max);
    CTavrinWebApi api;
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    // A valid call takes id 1 first. The last line of this test then expects 2, which shows that
    // the rejected call used up no number.
    QCOMPARE(api.uploadProject("{p}", "Name", "/ok", QDateTime::currentDateTime()), 1u);
    // The log is shared by all rows and tests, so only the difference to this count says anything.
    const int before = m_log->linesContaining(QStringLiteral("Invalid parameter(s)")).size();
    // 0 is the answer to a rejected call; valid ids start at 1.
    QCOMPARE(api.uploadProject("{p}", "Name", path, date, max), 0u);
    QVERIFY(errors.isEmpty()); // reported later, on the facade's thread
    QVERIFY(errors.wait(facadeWaitMs));
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorInvalidParameter).errorCode());
    const QString log = m_log->content();
    QCOMPARE(m_log->linesContaining(QStringLiteral("Invalid parameter(s)")).size(), before + 1);
    QVERIFY(log.contains(QStringLiteral("maxSimultaneousUploads: %1").arg(max)));
    QVERIFY(log.contains(QLatin1String("projectCreationDate: ")));
    QCOMPARE(api.uploadProject("{p}", "Name", "/ok", QDateTime::currentDateTime()), 2u);
}

void TestFacade::rejectedDownloadArguments()
{
    QTemporaryDir root; // outlives the client, whose worker may still be writing below it
    CTavrinWebApi api;
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    // The first call has an empty folder name, the second allows 0 simultaneous downloads; each is
    // rejected for its own reason.
    QCOMPARE(api.downloadProject("p", "w", "", "/x/"), 0u);
    QCOMPARE(api.downloadProject("p", "w", "f", "/x/", 0), 0u);
    QVERIFY(errors.wait(facadeWaitMs));
    // The wait above ends with the first error, so the second one is polled for.
    QTRY_COMPARE(errors.size(), 2);
    // Pins the whole text of the first rejected call, line by line. The call left out the last
    // argument, so the 1 shown is its default.
    QVERIFY(m_log->content().contains(
            QLatin1String("Invalid parameter. Values passed in:\nprojectId: p\nwebProjectId: w\n"
                          "webProjectFolderName: \ndownloadPath: /x/\n"
                          "maxSimultaneousDownloads: 1\n")));
    // Neither rejection took a number, so the first valid download still gets 1.
    QCOMPARE(api.downloadProject("p", "w", "f", root.filePath("z/")), 1u);
}

void TestFacade::unknownIds()
{
    CTavrinWebApi api;
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    const QString abortText = QStringLiteral("Invalid id, project download not found.");
    // Taken before the abort, as earlier tests write to the same log.
    const int abortLinesBefore = m_log->linesContaining(abortText).size();
    api.abortDownload(7); // no download active: nothing
    api.pauseUpload(7);
    // The worker runs both in this order: once the pause is reported, an error of the abort
    // would have been logged and reported before it.
    QVERIFY(errors.wait(facadeWaitMs));
    QTRY_VERIFY(m_log->content().contains(QLatin1String("Cannot pause upload.")));
    QCOMPARE(m_log->linesContaining(abortText).size(), abortLinesBefore);
    // Exactly one error, the one for the pause: aborting an unknown download while none is active
    // reports nothing.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorInvalidParameter).errorCode());
    QVERIFY(m_log->content().contains(
            QLatin1String("Cannot pause upload. Invalid id, project upload not found. 7")));
}

void TestFacade::axProjectIdIsStable()
{
    // The "ß" makes the encoding matter: in UTF-8 it is the two bytes C3 9F. The same name must
    // give the same id at every call.
    const QString id = CTavrinWebApiPrivate::axProjectId(QStringLiteral("Straße 1"));
    QCOMPARE(id, CTavrinWebApiPrivate::axProjectId(QStringLiteral("Straße 1")));
    // The hash is taken over the hex text of the UTF-8 bytes, not over the bytes themselves: "ß"
    // enters it as the four characters "c39f".
    const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(QStringLiteral("Straße 1").toUtf8().toHex(),
                                     QCryptographicHash::Md5)
                    .toHex());
    // The 32 hex digits are cut into 8, 4, 4, 4 and 12, the layout of a GUID in braces; mid(20)
    // takes the 12 that remain.
    QCOMPARE(id, QStringLiteral("{%1-%2-%3-%4-%5}")
                         .arg(digest.mid(0, 8), digest.mid(8, 4), digest.mid(12, 4),
                              digest.mid(16, 4), digest.mid(20)));
}

// The AX upload takes its arguments unchecked; an empty folder must not become "/".
void TestFacade::axUploadWithoutAFolder()
{
    CTavrinWebApi api;
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    // The call hands out an id even for the empty folder, where uploadProject() would return 0.
    // The failure comes only through the signal.
    QCOMPARE(api.uploadAXProject("n", "", QDateTime::currentDateTime()), 1u);
    QVERIFY(errors.wait(facadeWaitMs));
    QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorInvalidParameter).errorCode());
    QVERIFY(!api.anyUploadActive());
}

void TestFacade::uploadBesideDownloadInWorkerOrder()
{
    // The upload bucket and the project's folder name are the same, so the download further down
    // finds what the upload stored.
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("uploadBucket", "sidebucket");
    config.insert("projects", QJsonArray{QJsonObject{{"projectName", "Side"},
                                                     {"projectId", "{side}"},
                                                     {"webProjectId", "w"},
                                                     {"projectFolderName", "sidebucket"}}});
    m_service->setConfig(config);
    QTemporaryDir root;
    QDir().mkpath(root.filePath("Up/DB"));
    // The files lie on two folder levels, and each ends with its own name, so mixed-up contents
    // would show.
    for (const char *name : {"Up/project.zd", "Up/DB/a.db3", "Up/b.txt"}) {
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4000, 'x') + name);
    }
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login("alice", alicePassword);
    QVERIFY(result.wait(facadeWaitMs));

    // Receivers see the worker's order, on the facade's thread, never inside the call.
    QStringList order;
    const QThread *facadeThread = QThread::currentThread();
    bool offThread = false;
    // Notes the signals of all kinds in one list, since separate spies would not show their order
    // relative to each other.
    auto note = [&](const QString &what) {
        order << what;
        offThread |= QThread::currentThread() != facadeThread;
    };
    connect(&api, &CTavrinWebApi::uploadTotalProgressChanged, this,
            [&](unsigned int, int) { note("total"); });
    connect(&api, &CTavrinWebApi::currentUploadFilesChanged, this,
            [&](unsigned int, const QStringList &) { note("current"); });
    connect(&api, &CTavrinWebApi::filesToUploadTotalChanged, this,
            [&](unsigned int, int) { note("files"); });
    connect(&api, &CTavrinWebApi::completedUploadFilesChanged, this,
            [&](unsigned int, int) { note("completed"); });
    connect(&api, &CTavrinWebApi::uploadFinished, this, [&](unsigned int) { note("finished"); });
    QSignalSpy uploaded(&api, &CTavrinWebApi::uploadFinished);
    QSignalSpy downloaded(&api, &CTavrinWebApi::downloadFinished);
    QSignalSpy anyUpload(&api, &CTavrinWebApi::anyUploadActiveChanged);
    const unsigned int up =
            api.uploadProject("{side}", "Side", root.filePath("Up"), QDateTime::currentDateTime());
    // Nothing has been delivered when the call returns; the signals come once the event loop runs
    // in the wait below.
    QVERIFY(order.isEmpty());
    QVERIFY(uploaded.wait(facadeWaitMs));
    QCOMPARE(order.last(), QStringLiteral("finished"));
    // Progress comes in groups of four, with "finished" after the last. For 13 entries i takes 0,
    // 4 and 8, and the bound i + 4 < size keeps the final entry out of the groups.
    for (int i = 0; i + 4 < order.size(); i += 4)
        QCOMPARE(order.mid(i, 4), (QStringList{"total", "current", "files", "completed"}));
    QVERIFY(!offThread);
    // The change back to false may come after uploadFinished, so it is polled for. There are two
    // changes: true at the start, false at the end.
    QTRY_COMPARE(anyUpload.size(), 2);
    QCOMPARE(anyUpload.at(0).first().toBool(), true);
    QCOMPARE(anyUpload.at(1).first().toBool(), false);

    // Now both at once: a second upload beside a download of the first.
    const unsigned int down =
            api.downloadProject("{side}", "w", "sidebucket", root.filePath("Down/Side/"));
    const unsigned int up2 =
            api.uploadProject("{side}", "Side", root.filePath("Up"), QDateTime::currentDateTime());
    // The second upload continues the upload count, while the download beside it is the first of
    // its own.
    QCOMPARE(up2, up + 1);
    QCOMPARE(down, 1u);
    // Either transfer may end first, so both counts are polled together. The spy still holds the
    // first upload, hence 2.
    if (!QTest::qWaitFor([&] { return uploaded.size() == 2 && downloaded.size() == 1; },
                         facadeWaitMs)) {
        QStringList paths;
        // On a timeout the last 25 requests at most are printed with their status, to show how far
        // the transfers came.
        for (const QJsonObject &r : m_service->requests())
            paths << r.value("path").toString() + " " + QString::number(r.value("status").toInt());
        qWarning() << uploaded.size() << downloaded.size() << paths.mid(paths.size() - 25);
        QFAIL("transfers did not end");
    }
    QCOMPARE(downloaded.first().first().toUInt(), down);
    QFile copy(root.filePath("Down/Side/b.txt"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The contents end with the name used when the file was written, "Up/b.txt", although the copy
    // lies under Down/Side.
    QCOMPARE(copy.readAll(), QByteArray(4000, 'x') + "Up/b.txt");
    QVERIFY(!api.anyDownloadActive());
}

// A file of exactly the single-upload limit goes in one request; one byte more is sent in parts.
void TestFacade::uploadFileSplitsAboveTheSingleLimit()
{
    // Puts the default configuration back, as the test before this one changed it and the service
    // is shared.
    m_service->setConfig(FakeCloudService::defaultConfig());
    QTemporaryDir root;
    // 5 * 1024 * 1024 bytes. The second file gets one byte more, 5242881, so the two lie on either
    // side of the boundary.
    const qint64 limit = 5242880;
    const QString exact = root.filePath("exact.bin");
    const QString plus = root.filePath("plus.bin");
    for (const auto &file : {qMakePair(exact, limit), qMakePair(plus, limit + 1)}) {
        QFile out(file.first);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Only the size matters, so the files are extended to their length without writing any
        // data.
        QVERIFY(out.resize(file.second));
    }
    CTavrinWebApiPrivate client;
    QSignalSpy result(&client, &CTavrinWebApiPrivate::loginResult);
    client.login("alice", alicePassword);
    QVERIFY(result.wait(facadeWaitMs));
    // The transfers need a logged-in user; the spy's second argument holds the outcome.
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
    client.uploadFile("filebucket", exact, "Folder", "Folder/exact.bin");
    client.uploadFile("filebucket", plus, "Folder", "Folder/plus.bin");
    // Reads the request log anew at each call, so the polling below sees new requests. Requests of
    // earlier tests are still in it; the keys under "Folder/" set these two files apart.
    const auto keysOf = [this](const char *path) {
        QStringList keys;
        for (const QJsonObject &r : m_service->requestsTo(QLatin1String(path)))
            keys << r.value("key").toString();
        return keys;
    };
    // Waits until both files have shown up on their expected path, in either order.
    QTRY_VERIFY_WITH_TIMEOUT(
            keysOf("tavrinservice/api/bucket/putfile").contains("Folder/exact.bin")
                    && keysOf("tavrinservice/api/multipartupload/init").contains("Folder/plus.bin"),
            facadeWaitMs);
    // Checked only now, after both uploads were seen: neither file may also have taken the other's
    // path.
    QVERIFY(!keysOf("tavrinservice/api/bucket/putfile").contains("Folder/plus.bin"));
    QVERIFY(!keysOf("tavrinservice/api/multipartupload/init").contains("Folder/exact.bin"));
}

// Called by name with the project alone, as QML does: a link that is not downloadable and
// ends on the day of the call.
void TestFacade::linkWithOneArgumentFromQml()
{
    m_service->setConfig(FakeCloudService::defaultConfig());
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login("alice", alicePassword);
    QVERIFY(result.wait(facadeWaitMs));
    QSignalSpy links(&api, &CTavrinWebApi::linkInfoReceived);
    // The day is read before and after the call, so a run across midnight passes with either date.
    const QDate before = QDate::currentDate();
    // The method is looked up at run time by name and argument types. invokeMethod returns false
    // when there is no form that takes a single QString.
    QVERIFY(QMetaObject::invokeMethod(&api, "createLinkProject", Q_ARG(QString, "{p1}")));
    const QDate after = QDate::currentDate();
    QVERIFY(links.wait(facadeWaitMs));
    QCOMPARE(links.first().at(0).toString(), QStringLiteral("{p1}"));
    QCOMPARE(links.first().at(1).toString(), QStringLiteral("17"));
    QJsonObject form;
    // The log may hold several such requests; the loop runs to its end, so the latest one is kept.
    for (const QJsonObject &r : m_service->requests()) {
        if (r.value("path").toString().endsWith(QLatin1String("/ProjectLinks")))
            form = r.value("form").toObject();
    }
    QCOMPARE(form.value("projectId").toString(), QStringLiteral("{p1}"));
    // Form values are texts, so the flag is compared with "false" and not with a boolean.
    QCOMPARE(form.value("isAllowedToDownload").toString(), QStringLiteral("false"));
    const QString end = form.value("endDateTxt").toString();
    // Day and month have two digits: 5 March 2024 would be "05/03/2024".
    QVERIFY2(end == before.toString("dd/MM/yyyy") || end == after.toString("dd/MM/yyyy"),
             qPrintable(end));
}

// Supplies a main() with a QCoreApplication, whose event loop the waits need; no display is
// required.
QTEST_GUILESS_MAIN(TestFacade)
#include "tst_facade.moc"
