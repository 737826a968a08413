/*
 * Exercises the client's HTTP transfers at three levels: file downloads through a logged-in
 * communicator, project uploads through the web API, and bare requests on a connection pool of the
 * test's own. Faults set on the fake service shape the replies, and the tests compare content,
 * errors and, in many cases, the number of connections left idle. initTestCase stores two random
 * files in the bucket and logs in once; init clears faults and recorded requests before each row,
 * so request counts cover one row. Tests using the communicator also share its pool, so a
 * connection left idle by one may serve the next.
 */
#include "fakecloudservice.h"
#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cdownloadfilehandle.h"
#include "libcloudclient/chttpconnectionpool.h"
#include "libcloudclient/chttptransferreply.h"
#include "libcloudclient/cloginhandles.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/cwebcommunicator.h"
#include "testsupport/logcapture.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QtTest>

using namespace Tavrin::Web;

namespace {
const int httpWaitMs = 60000;
const QString httpBucket = QStringLiteral("httpbucket");
} // namespace

// The transfer bodies' own HTTP/1.1 exchange against the fake service: every shape of reply a
// server may send, a kept-alive connection the server closes, and the certificate checks.
class TestHttpTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void downloadReplyShapes_data();
    void downloadReplyShapes();
    void staleConnectionIsSignedAnew();
    void synchronousRequestWhenATransferEnds();
    void uploadPartReplyShapes_data();
    void uploadPartReplyShapes();
    void certificateChecks_data();
    void certificateChecks();
    void statusClasses_data();
    void statusClasses();
    void boundedReaders_data();
    void boundedReaders();

private:
    static QByteArray randomBytes(int size, quint32 seed);
    QByteArray download(const QString &key, qint64 size, Error &error);
    // A GET of the bucket's key at the service's storage address, the service's CA trusted.
    QNetworkRequest plainRequest(const QString &key) const;

    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
    // Logged in once by initTestCase; its connection pool lives on from test to test.
    CWebCommunicator *m_communicator = nullptr;
    QTemporaryDir m_dir;
    // The bytes the service stores as Misc/a.bin, against which downloads are compared.
    QByteArray m_content;
    // The bytes of Misc/large.bin, the body for the bounded readers.
    QByteArray m_large;
};

// The seed fixes the bytes, so a failing run can be repeated with the same content.
QByteArray TestHttpTransfer::randomBytes(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

void TestHttpTransfer::initTestCase()
{
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    m_service->configureClient();
    CTavrinWebLibrary::initialize();
    // An odd length, so the end of the body does not fall on a round block border.
    m_content = randomBytes(70001, 3);
    QDir().mkpath(m_service->bucketDir(httpBucket) + "/Misc");
    QFile file(m_service->bucketDir(httpBucket) + "/Misc/a.bin");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_content);
    // Closing flushes the buffered bytes, which must be in the file before the service reads it.
    file.close();
    // Many reads' worth for a reader whose read buffer is a small part of it.
    m_large = randomBytes(3 * 1024 * 1024 + 7, 5);
    // 3145735 bytes: 48 times the 64 KiB read buffer of boundedReaders, and 7 bytes more.
    QFile large(m_service->bucketDir(httpBucket) + "/Misc/large.bin");
    QVERIFY(large.open(QIODevice::WriteOnly));
    QCOMPARE(large.write(m_large), m_large.size());
    large.close();
    m_communicator = new CWebCommunicator(CCloudEndpoints::fromSettings());
    CLoginRequestHandle *handle = m_communicator->login(QStringLiteral("alice"), alicePassword);
    QSignalSpy loggedIn(handle, &CLoginRequestHandle::requestFinished);
    QVERIFY(loggedIn.wait(httpWaitMs));
    // The order counts: the communicator is given the login's response first and asks for the
    // client credentials after that.
    m_communicator->setLoginData(loggedIn.first().first().value<CLoginResponse>());
    QVERIFY(m_communicator->getClientCredentials());
    delete handle;
}

void TestHttpTransfer::init()
{
    m_service->setFaults(QJsonArray());
    m_service->clearRequests();
}

void TestHttpTransfer::cleanupTestCase()
{
    delete m_communicator;
    delete m_service;
    delete m_log;
}

// Fetches key through the communicator and returns the bytes of the local file, with the outcome
// in error. A failed download and an empty file both give an empty array, so the caller has to
// look at error to tell them apart. If no answer comes within httpWaitMs, the array is empty and
// error is ErrorTimeOut.
QByteArray TestHttpTransfer::download(const QString &key, qint64 size, Error &error)
{
    const QString local = m_dir.filePath(QStringLiteral("down/") + key);
    // A file left by the previous round would otherwise pass for the result of this one.
    QFile::remove(local);
    std::unique_ptr<CDownloadFileHandle> handle(
            m_communicator->bucketDownloadFile(httpBucket, key, local, size));
    QSignalSpy finished(handle.get(), &CDownloadFileHandle::requestFinished);
    if (!finished.wait(httpWaitMs)) {
        error = ErrorTimeOut;
        return QByteArray();
    }
    error = finished.first().first().value<CDownloadFileResponse>().errorCode();
    QFile file(local);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QNetworkRequest TestHttpTransfer::plainRequest(const QString &key) const
{
    QNetworkRequest request(QUrl(m_service->webBaseUrl() + "plain/" + httpBucket + "/" + key));
    QSslConfiguration ssl = request.sslConfiguration();
    // Replaces the whole set of trusted CAs for this request, so the system's own are not among
    // them.
    ssl.setCaCertificates(QSslCertificate::fromPath(m_service->caFile()));
    request.setSslConfiguration(ssl);
    return request;
}

void TestHttpTransfer::downloadReplyShapes_data()
{
    QTest::addColumn<QString>("framing");
    // Connections the pool should hold after the reply: 1 where the framing tells the end of the
    // body and the server keeps the connection open, 0 where the server closes it.
    QTest::addColumn<int>("idleAfter");
    QTest::newRow("length, kept alive") << "" << 1;
    QTest::newRow("chunked, kept alive") << "chunked" << 1;
    QTest::newRow("Connection: close") << "close" << 0;
    // With neither a length nor chunks, the close is the only mark of the body's end, so nothing
    // is left to reuse.
    QTest::newRow("no length, read to the close") << "noLength" << 0;
    // The reply gives no hint of the close, so the pool has to notice it afterwards and let the
    // connection go.
    QTest::newRow("closed after the reply without notice") << "closeAfter" << 0;
}

// Twice in a row: the second exchange goes over the connection the first left open, or over a
// new one when the server closed it.
void TestHttpTransfer::downloadReplyShapes()
{
    QFETCH(QString, framing);
    QFETCH(int, idleAfter);
    if (!framing.isEmpty())
        m_service->setFaults(QJsonArray{QJsonObject{{"path", "webdav/"}, {"framing", framing}}});
    for (int round = 0; round < 2; ++round) {
        // Starts as an error, so that ErrorNone can only come from the download.
        Error error = ErrorUnknown;
        QCOMPARE(download(QStringLiteral("Misc/a.bin"), m_content.size(), error), m_content);
        QCOMPARE(error, ErrorNone);
        // Polled, because a close by the server may be noticed only after the download has
        // finished. In the kept-alive rows the count is still 1 after the second round; a second
        // connection opened beside the first would make it 2.
        QTRY_COMPARE_WITH_TIMEOUT(m_communicator->transferConnections()->idleCount(), idleAfter,
                                  10000);
    }
    // One request for each round: neither download was silently repeated.
    QCOMPARE(m_service->requestsTo("tavrinservice/webdav/" + httpBucket + "/Misc/a.bin").size(), 2);
}

void TestHttpTransfer::staleConnectionIsSignedAnew()
{
    Error error = ErrorUnknown;
    QCOMPARE(download(QStringLiteral("Misc/a.bin"), m_content.size(), error), m_content);
    // Without an idle connection here, the next request would go out on a new one and the case
    // would not be tested.
    QCOMPARE(m_communicator->transferConnections()->idleCount(), 1);
    // The server takes the next request on the kept-alive connection and closes it unanswered.
    m_service->setFaults(QJsonArray{QJsonObject{
            {"id", "stale"}, {"path", "webdav/.*/Misc/a.bin$"}, {"drop", true}, {"count", 1}}});
    // The fault has a count of 1, so it strikes a single request. The repeat is answered normally,
    // and the caller sees a plain success.
    QCOMPARE(download(QStringLiteral("Misc/a.bin"), m_content.size(), error), m_content);
    QCOMPARE(error, ErrorNone);
    const QList<QJsonObject> requests =
            m_service->requestsTo("tavrinservice/webdav/" + httpBucket + "/Misc/a.bin");
    // The first download, the request that was dropped and its repeat.
    QCOMPARE(requests.size(), 3);
    // A set drops duplicates, so three tokens for three requests mean that the repeat did not
    // reuse the token of the dropped one.
    QSet<QString> tokens;
    for (const QJsonObject &request : requests) {
        QCOMPARE(request.value("signature").toString(), QStringLiteral("ok"));
        tokens.insert(request.value("headers")
                              .toObject()
                              .value("X-TavrinService-MessageToken")
                              .toString());
    }
    QCOMPARE(tokens.size(), 3);
    // The second arrival carries the fault's id, which proves that the drop took place and hit the
    // request meant for it.
    QCOMPARE(requests.at(1).value("fault").toString(), QStringLiteral("stale"));
}

// A handler of a finished transfer that waits for a request of its own (as the upload's last
// steps do) gets its answer over the connection the transfer has just left.
void TestHttpTransfer::synchronousRequestWhenATransferEnds()
{
    const QString local = m_dir.filePath(QStringLiteral("down/sync.bin"));
    std::unique_ptr<CDownloadFileHandle> handle(m_communicator->bucketDownloadFile(
            httpBucket, QStringLiteral("Misc/a.bin"), local, m_content.size()));
    bool answered = false;
    connect(handle.get(), &CDownloadFileHandle::requestFinished, this, [&] {
        // The transfer must have given its connection back before it emits the signal; otherwise
        // the handler would find none idle.
        QCOMPARE(m_communicator->transferConnections()->idleCount(), 1);
        std::unique_ptr<CBucketGetRequestHandle> bucket(
                m_communicator->bucketGetBucket(httpBucket));
        // This waits inside the handler, while the transfer that emitted the signal is still on
        // the call stack.
        const CBucketGetResponse response = bucket->sync(CWebCommunicator::TEN_SEC_IN_MILISEC);
        answered = response.successfulRequest() && response.exists();
    });
    // A check that fails in the handler returns from the handler alone and leaves answered false,
    // so this wait then fails as well.
    QTRY_VERIFY_WITH_TIMEOUT(answered, httpWaitMs);
}

void TestHttpTransfer::uploadPartReplyShapes_data()
{
    QTest::addColumn<QString>("framing");
    QTest::newRow("chunked") << "chunked";
    QTest::newRow("closed after the reply without notice") << "closeAfter";
    QTest::newRow("Connection: close") << "close";
}

void TestHttpTransfer::uploadPartReplyShapes()
{
    QFETCH(QString, framing);
    // Counts on from row to row, giving the buckets up1, up2 and up3. Each upload thus starts with
    // an empty bucket and has to send its file.
    static int round = 0;
    const QString uploadBucket = QStringLiteral("up") + QString::number(++round);
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("uploadBucket", uploadBucket);
    m_service->setConfig(config);
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "multipartupload/upload"}, {"framing", framing}}});
    QTemporaryDir project;
    // 10485767 bytes make parts of 5242880, 5242880 and 7 bytes, so the client has to carry on
    // after a reply of the given shape more than once.
    const QByteArray content = randomBytes(2 * 5242880 + 7, 11);
    QFile file(project.filePath("big.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    CTavrinWebApi api;
    QSignalSpy login(&api, &CTavrinWebApi::loginResult);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(login.wait(httpWaitMs));
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    api.uploadProject("{shape}", "P", project.path(), QDateTime::currentDateTime());
    QVERIFY(finished.wait(httpWaitMs));
    QVERIFY(errors.isEmpty());
    QFile stored(m_service->bucketDir(uploadBucket) + "/big.bin");
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // The hash runs over the joined file, so a lost part and parts in the wrong order both show.
    QCOMPARE(QCryptographicHash::hash(stored.readAll(), QCryptographicHash::Sha256),
             QCryptographicHash::hash(content, QCryptographicHash::Sha256));
    // Three parts, three requests: a connection closed after its reply must not make the client
    // send a part again.
    QCOMPARE(m_service->requestsTo("tavrinservice/api/multipartupload/upload").size(), 3);
}

void TestHttpTransfer::certificateChecks_data()
{
    QTest::addColumn<QString>("host");
    // Chooses the CA that the request trusts: the service's own, or another that did not sign its
    // certificate.
    QTest::addColumn<bool>("trustedCa");
    QTest::addColumn<int>("error");
    QTest::newRow("trusted") << "127.0.0.1" << true << int(QNetworkReply::NoError);
    QTest::newRow("certificate of another CA")
            << "127.0.0.1" << false << int(QNetworkReply::SslHandshakeFailedError);
    QTest::newRow("name not in the certificate")
            << "localhost" << true << int(QNetworkReply::SslHandshakeFailedError);
}

void TestHttpTransfer::certificateChecks()
{
    QFETCH(QString, host);
    QFETCH(bool, trustedCa);
    QFETCH(int, error);
    QUrl url(m_service->webBaseUrl() + "plain/" + httpBucket + "/Misc/a.bin");
    // Port and path stay as they are, so localhost leads to the same service and only the name
    // check can tell the difference.
    url.setHost(host);
    QNetworkRequest request(url);
    QSslConfiguration ssl = request.sslConfiguration();
    ssl.setCaCertificates(
            QSslCertificate::fromPath(trustedCa ? m_service->caFile() : m_service->otherCaFile()));
    request.setSslConfiguration(ssl);
    // A new pool for each row, since an idle connection from an earlier one would already have its
    // handshake behind it. It is declared before the reply and so outlives it.
    CHttpConnectionPool pool;
    std::unique_ptr<CHttpTransferReply> reply(
            pool.send(QNetworkAccessManager::GetOperation, request, QByteArray()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(httpWaitMs));
    QCOMPARE(int(reply->error()), error);
    // A good handshake must deliver the file. After a failed one the service must have no record
    // of the request, which shows that nothing was sent over the unverified connection.
    if (error == QNetworkReply::NoError)
        QCOMPARE(reply->readAll(), m_content);
    else
        QVERIFY(m_service->requestsTo("plain/" + httpBucket + "/Misc/a.bin").isEmpty());
}

// Only a 2xx is a success; a redirect carries its target; the body of a failure is read only
// up to its bound and the connection then dropped rather than drained.
void TestHttpTransfer::statusClasses_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("redirect");
    const QString bigPage(8 * 1024 * 1024, QLatin1Char('x'));
    QTest::newRow("200") << QJsonObject() << int(QNetworkReply::NoError) << false;
    QTest::newRow("304") << QJsonObject{{"status", 304}, {"body", ""}}
                         << int(QNetworkReply::UnknownContentError) << false;
    // Without a Location there is nowhere to go, so the 302 is an error like the 304. In the next
    // row it has one and ends with NoError, leaving the target to the caller.
    QTest::newRow("302 without a target")
            << QJsonObject{{"status", 302}} << int(QNetworkReply::UnknownContentError) << false;
    QTest::newRow("302 with a target")
            << QJsonObject{{"status", 302},
                           {"headers", QJsonObject{{"Location", "https://127.0.0.1:9/x"}}}}
            << int(QNetworkReply::NoError) << true;
    QTest::newRow("500 with an 8 MiB page") << QJsonObject{{"status", 500}, {"body", bigPage}}
                                            << int(QNetworkReply::InternalServerError) << false;
}

void TestHttpTransfer::statusClasses()
{
    QFETCH(QJsonObject, fault);
    QFETCH(int, error);
    QFETCH(bool, redirect);
    // The row "200" has no fault and gets the stored file. The others describe only the answer;
    // the path is added here, so that they all strike the same request.
    if (!fault.isEmpty()) {
        fault.insert("path", "^plain/");
        m_service->setFaults(QJsonArray{fault});
    }
    const QNetworkRequest request = plainRequest(QStringLiteral("Misc/a.bin"));
    CHttpConnectionPool pool;
    std::unique_ptr<CHttpTransferReply> reply(
            pool.send(QNetworkAccessManager::GetOperation, request, QByteArray()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(httpWaitMs));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid(), redirect);
    const QByteArray body = reply->readAll();
    // A redirect ends with NoError too, but its body is not the file.
    if (error == QNetworkReply::NoError && !redirect)
        QCOMPARE(body, m_content);
    // The bound applies to failures; a successful body is read in full, whatever its size.
    QVERIFY(body.size() <= CHttpTransferReply::ErrorBodyBytes || error == QNetworkReply::NoError);
    // A connection left in the middle of a body is not kept for the next request.
    if (body.size() >= CHttpTransferReply::ErrorBodyBytes && error != QNetworkReply::NoError)
        QCOMPARE(pool.idleCount(), 0);
}

// A reader that bounds its read buffer takes the body straight from the socket; one that leaves
// some of each piece unread still gets the whole body and the end, as without a bound.
void TestHttpTransfer::boundedReaders_data()
{
    QTest::addColumn<QString>("framing");
    // True for a reader that empties the reply at each readyRead, false for one that takes at most
    // 1000 bytes and waits for the next signal.
    QTest::addColumn<bool>("drains");
    QTest::addColumn<int>("idleAfter");
    QTest::newRow("drains, length, kept alive") << "" << true << 1;
    QTest::newRow("drains, Connection: close") << "close" << true << 0;
    QTest::newRow("drains, closed after the reply") << "closeAfter" << true << 0;
    QTest::newRow("drains, chunked") << "chunked" << true << 1;
    QTest::newRow("one piece per signal, length") << "" << false << 1;
    // Here the server may close while much of the body is still unread, and the rest has to come
    // through all the same.
    QTest::newRow("one piece per signal, closed after the reply") << "closeAfter" << false << 0;
}

void TestHttpTransfer::boundedReaders()
{
    QFETCH(QString, framing);
    QFETCH(bool, drains);
    QFETCH(int, idleAfter);
    if (!framing.isEmpty())
        m_service->setFaults(QJsonArray{QJsonObject{{"path", "^plain/"}, {"framing", framing}}});
    const QNetworkRequest request = plainRequest(QStringLiteral("Misc/large.bin"));
    // Shared by both rounds, as the second is to find the connection that the first left.
    CHttpConnectionPool pool;
    // Twice: the second exchange over the connection the first left, where it was kept.
    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<CHttpTransferReply> reply(
                pool.send(QNetworkAccessManager::GetOperation, request, QByteArray()));
        // Set before the event loop runs again, so that the bound is in force when the body starts
        // to arrive.
        reply->setReadBufferSize(64 * 1024);
        QByteArray body;
        char piece[1000];
        connect(reply.get(), &QNetworkReply::readyRead, this, [&] {
            // With drains false the body of the loop runs once: up to 1000 bytes are taken and the
            // rest stays in the reply. With drains true it goes on until bytesAvailable is 0.
            do {
                const qint64 n = reply->read(piece, sizeof piece);
                // A read of 0 bytes is accepted; -1 would be an error.
                QVERIFY(n >= 0);
                body.append(piece, int(n));
            } while (drains && reply->bytesAvailable() > 0);
        });
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(httpWaitMs));
        QCOMPARE(int(reply->error()), int(QNetworkReply::NoError));
        // Collects what the handler left behind. A reader of one piece per signal depends on this
        // to get the whole body.
        body += reply->readAll();
        // The sizes come first, because two numbers say more about a cut body than a failed
        // comparison of the contents.
        QCOMPARE(body.size(), m_large.size());
        QVERIFY(body == m_large);
        // Polled, as the connection's return to the pool or the server's close may be seen only
        // after finished.
        QTRY_COMPARE_WITH_TIMEOUT(pool.idleCount(), idleAfter, 10000);
    }
}

// Runs the tests under a QCoreApplication, which gives sockets and timers their event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestHttpTransfer)
#include "tst_httptransfer.moc"
