/*
 * Drives the web client through login, signed requests, retries, time-outs, logout and single
 * uploads against a fake cloud service, then checks the client's signals and state and the
 * requests the service recorded. One service and one log capture serve the whole run, and init()
 * puts configuration, faults and request list back before each test, so a test sets just what
 * differs. Some tests use CTavrinWebApi, whose login results arrive as signals; others use
 * CWebCommunicator directly, mostly after loginCommunicator(). A fault has to be set before the
 * request it should hit. When the tests are done, the collected log is searched for secrets.
 */
#include "fakecloudservice.h"
#include "libcloudclient/cbuckethandles.h"
#include "libcloudclient/cloginhandles.h"
#include "libcloudclient/cnetworkrequestbuilder.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "libcloudclient/ctavrinwebapiworker.h"
#include "libcloudclient/cuploadfilerequesthandle.h"
#include "libcloudclient/cwebcommunicator.h"
#include "libsettings/capplicationsettings.h"
#include "libsharedbase/tasks/cworkerthread.h"
#include "testsupport/logcapture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Tavrin::Web;

namespace {
// An upper bound, not a delay: the waits return as soon as the signal or condition is there, so
// the full time passes only when something fails to happen.
const int loginWaitMs = 20000;
// Serves as a plain path for requestsTo() and, with an anchor added, as a pattern for faults and
// arrivals().
const QString credentialsPath = QStringLiteral("api/Projects/companytavrinservice");
const QString logosPath = QStringLiteral("api/Users/current/CompanyUser/Logo");
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void loginWithoutTwoFactor();
    void loginWithTwoFactor();
    void falseCredentials();
    void roleTexts_data();
    void roleTexts();
    void htmlReplyIsATimeOut();
    void cancelWhileInFlight();
    void cancelWithoutLoginDoesNothing();
    void loginWithoutAnswerTimesOut_data();
    void loginWithoutAnswerTimesOut();
    void certificateOfAnotherCa();
    void expiryMargin_data();
    void expiryMargin();
    void retryLadder_data();
    void retryLadder();
    void syncTimeOutGivesStatus2();
    void syncOfAFinishedReply();
    void serverTimeOffset();
    void failedCredentialsKeepServiceRequestsIn();
    void logoutAndLoginFetchesCredentialsAgain();
    void statusReadsNeverWaitForTheLogos();
    void failedLogoReplyGivesNoAddresses();
    void failedCredentialsReplyLeavesNoKey();
    void logoutDuringTheCredentialsFetchLeavesNoSecret();
    void oversizedRepliesAreGivenUp_data();
    void oversizedRepliesAreGivenUp();
    void singleUploadRefusesWhatItCannotSendWhole_data();
    void singleUploadRefusesWhatItCannotSendWhole();

private:
    void loginCommunicator(CWebCommunicator &communicator);
    CLoginResponse loginReply(CWebCommunicator &communicator, const QString &user,
                              const QString &password);

    // Created in initTestCase() and deleted in cleanupTestCase(), so state set on the service
    // outlasts a single test unless init() resets it.
    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
};

void TestLogin::initTestCase()
{
    // The capture comes first, so that what the service and the library log while starting is part
    // of the text searched at the end.
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    m_service->configureClient();
    CTavrinWebLibrary::initialize();
}

// Qt Test calls this before each test function and again before each data row, so a fault or
// request left by one row cannot change the counts of the next.
void TestLogin::init()
{
    m_service->setConfig(FakeCloudService::defaultConfig());
    m_service->setFaults(QJsonArray());
    m_service->clearRequests();
}

// The service takes the request and never answers: the login ends as a time-out within the
// limit (once per request the login needs), and the next login works.
void TestLogin::loginWithoutAnswerTimesOut_data()
{
    QTest::addColumn<QString>("stalled");
    QTest::addColumn<int>("requests");
    // The anchors limit the fault to the login request. In the next row the alternation stalls the
    // two-step check as well, so two limits pass one after the other.
    QTest::newRow("login request") << "^Token$" << 1;
    QTest::newRow("two-step check and login") << "^Token$|CheckTwoStep" << 2;
}

void TestLogin::loginWithoutAnswerTimesOut()
{
    QFETCH(QString, stalled);
    QFETCH(int, requests);
    const int limitMs = 1500;
    auto *settings = CApplicationSettings::instance();
    // The setting is changed back before login() is called, so the limit must be picked up while
    // the object is being built. Moving the construction out from between the two calls would test
    // a different limit.
    settings->setCustomSetting(QStringLiteral("TavrinCloudRequestTimeoutMs"),
                               QString::number(limitMs));
    // The delay counts in seconds. At 30 s it lies beyond the longest wait below, 2 * 1500 + 10000
    // = 13000 ms, so an answer from the service cannot be what ends the login.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", stalled}, {"delay", 30}}});
    CTavrinWebApi api;
    settings->setCustomSetting(QStringLiteral("TavrinCloudRequestTimeoutMs"), QString());
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QElapsedTimer clock;
    clock.start();
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(requests * limitMs + 10000));
    const qint64 took = clock.elapsed();
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultTimeOut);
    // The lower bound shows that the client really waited and did not fail at once: at least 1400
    // ms for one stalled request and 2900 ms for two. The 100 ms are slack for timers.
    QVERIFY2(took >= requests * limitMs - 100, qPrintable(QString::number(took)));
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedOut);

    // The same object logs in again, which shows that a time-out leaves nothing behind that blocks
    // a further attempt.
    m_service->setFaults(QJsonArray());
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.last().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
}

void TestLogin::cleanupTestCase()
{
    // Nothing secret reached a log line.
    const QString log = m_log->content();
    QVERIFY(!log.contains(alicePassword));
    QVERIFY(!log.contains(QLatin1String("bobpass")));
    QVERIFY(!log.contains(QLatin1String("424242")));
    QVERIFY(!log.contains(QLatin1String("s3cr3t-signing-key")));
    QVERIFY(!log.contains(QLatin1String("username=")));
    // Bearer tokens are made up at run time, so they are taken from the recorded requests, which
    // reach back to the last clearing of the list.
    for (const QJsonObject &request : m_service->requests()) {
        const QString auth = request.value("headers").toObject().value("Authorization").toString();
        // The prefix "Bearer " has 7 characters. A header with nothing after it is skipped,
        // because contains() is true for an empty string and would fail the check for no reason.
        if (auth.startsWith(QLatin1String("Bearer ")) && auth.size() > 7)
            QVERIFY(!log.contains(auth.mid(7)));
    }
    // The reverse of the order of creation: the capture outlasts the service.
    delete m_service;
    delete m_log;
}

// Sends one login and blocks in a local event loop until its reply is there. Without a reply in
// time it returns a default-constructed response, so callers check success() before they use it.
CLoginResponse TestLogin::loginReply(CWebCommunicator &communicator, const QString &user,
                                     const QString &password)
{
    CLoginRequestHandle *handle = communicator.login(user, password);
    // The spy can be attached after the request was started because the signal comes later, from
    // the event loop.
    QSignalSpy finished(handle, &CLoginRequestHandle::requestFinished);
    finished.wait(loginWaitMs);
    // The caller owns the handle. Deleting it is put off to the event loop, and the response is
    // copied out of the spy, so the result does not depend on the handle.
    handle->deleteLater();
    return finished.isEmpty() ? CLoginResponse() : finished.first().first().value<CLoginResponse>();
}

// Brings a communicator to the state in which it can send signed requests. The order matters: the
// token has to be stored before the client credentials are fetched, because that request carries
// it, and prepare() comes last.
void TestLogin::loginCommunicator(CWebCommunicator &communicator)
{
    const CLoginResponse reply = loginReply(communicator, QStringLiteral("alice"), alicePassword);
    QVERIFY(reply.success());
    communicator.setLoginData(reply);
    QVERIFY(communicator.getClientCredentials());
    communicator.prepare();
}

void TestLogin::loginWithoutTwoFactor()
{
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy token(&api, &CTavrinWebApi::tokenAuthenticationNeeded);
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedOut);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.isEmpty()); // never inside the call
    QVERIFY(result.wait(loginWaitMs));
    // Leaves time for a second result to arrive, so that the count of 1 below means exactly one
    // and not just one so far.
    QTest::qWait(100);
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().at(0).toString(), QStringLiteral("alice"));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
    QVERIFY(token.isEmpty());
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedIn);
    QCOMPARE(api.currentUser(), QStringLiteral("alice"));
    QCOMPARE(api.currentUserRole(), CTavrinWebApi::UserRoleCompanyOperator);
    QCOMPARE(api.currentUserCompanyId(), QStringLiteral("c-42"));
    QCOMPARE(api.currentUserFirstName(), QStringLiteral("Alice"));

    QStringList paths;
    for (const QJsonObject &request : m_service->requests())
        paths << request.value("path").toString();
    // Fixes number and order of the requests: the two-step check, the login itself, the
    // credentials it gives access to, and then the status of the service those credentials are
    // for.
    QCOMPARE(paths,
             (QStringList{"api/Users/CheckTwoStepAuthentication", "Token",
                          "api/Projects/companytavrinservice", "tavrinservice/api/Status/Get"}));
    const QJsonObject tokenRequest = m_service->requestsTo("Token").first();
    QCOMPARE(tokenRequest.value("method").toString(), QStringLiteral("PUT"));
    // At this point there is neither a token nor a client id, so the login request must carry
    // neither header. The credentials request that follows it does carry the token.
    QVERIFY(!tokenRequest.value("headers").toObject().contains("Authorization"));
    QVERIFY(!tokenRequest.value("headers").toObject().contains("X-TavrinService-ClientId"));
    QVERIFY(m_service->requestsTo("api/Projects/companytavrinservice")
                    .first()
                    .value("headers")
                    .toObject()
                    .value("Authorization")
                    .toString()
                    .startsWith(QLatin1String("Bearer ")));
}

void TestLogin::loginWithTwoFactor()
{
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy token(&api, &CTavrinWebApi::tokenAuthenticationNeeded);
    api.login(QStringLiteral("bob"), QStringLiteral("bobpass"));
    QVERIFY(token.wait(loginWaitMs));
    // Gives a wrong follow-up time to show itself: until the code is entered there must be no
    // result and no login request, just the question for the token.
    QTest::qWait(200);
    QVERIFY(result.isEmpty());
    QVERIFY(m_service->requestsTo("Token").isEmpty());
    // Takes the code alone; user and password are those kept from the login() call above.
    api.loginWithToken(QStringLiteral("424242"));
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
    QCOMPARE(api.currentUserRole(), CTavrinWebApi::UserRoleEndUser);
}

void TestLogin::falseCredentials()
{
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login(QStringLiteral("alice"), QStringLiteral("wrong"));
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultFalseCredentials);
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedOut);
    QCOMPARE(api.currentUser(), QString());
    // The kept user and password serve a following token login.
    api.loginWithToken(QStringLiteral("000"));
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.last().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultFalseCredentials);
    // One request for each of the two attempts, so a refused login is not sent again by itself.
    QCOMPARE(m_service->requestsTo("Token").size(), 2);
}

// The account's role text maps exactly, case included; anything else is a guest.
void TestLogin::roleTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("role");
    QTest::newRow("ZD operator") << "ZD_OPERATOR" << int(CTavrinWebApi::UserRoleZdOperator);
    QTest::newRow("company operator")
            << "COMPANY_OPERATOR" << int(CTavrinWebApi::UserRoleCompanyOperator);
    QTest::newRow("system administrator")
            << "SYSTEM_ADMINISTRATOR" << int(CTavrinWebApi::UserRoleSystemAdministrator);
    QTest::newRow("company administrator")
            << "COMPANY_ADMINISTRATOR" << int(CTavrinWebApi::UserRoleCompanyAdministrator);
    QTest::newRow("end user") << "END_USER" << int(CTavrinWebApi::UserRoleEndUser);
    QTest::newRow("lower case") << "end_user" << int(CTavrinWebApi::UserRoleGuest);
    QTest::newRow("none") << "" << int(CTavrinWebApi::UserRoleGuest);
}

void TestLogin::roleTexts()
{
    QFETCH(QString, text);
    QFETCH(int, role);
    // QJsonObject is a value type and the nested objects taken out here are copies. A changed one
    // has to be inserted back level by level, from the user to the user list to the configuration,
    // or the service would not see the new role.
    QJsonObject config = FakeCloudService::defaultConfig();
    QJsonObject users = config.value("users").toObject();
    QJsonObject alice = users.value("alice").toObject();
    alice.insert("role", text);
    users.insert("alice", alice);
    config.insert("users", users);
    m_service->setConfig(config);
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
    QCOMPARE(int(api.currentUserRole()), role);
    QCOMPARE(api.currentUserLastName(), QStringLiteral("Adler"));
}

void TestLogin::htmlReplyIsATimeOut()
{
    // A web page instead of JSON says nothing about the password, so the login must end as a
    // time-out and not as false credentials. The log names the parse error but must not quote the
    // page.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "^Token$"}, {"html", true}}});
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultTimeOut);
    QVERIFY(!m_log->content().contains(QLatin1String("SECRET-PAGE-TEXT")));
    QVERIFY(m_log->content().contains(QLatin1String("Error during parsing Login response")));
}

void TestLogin::cancelWhileInFlight()
{
    // Holds the login request back for 4 s, long enough for the cancel to meet a login that is
    // still waiting for its answer.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "^Token$"}, {"delay", 4}}});
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy status(&api, &CTavrinWebApi::loginStatusChanged);
    api.login(QStringLiteral("alice"), alicePassword);
    // login() returns before the work has begun. Waiting for this status makes sure there is a
    // login to cancel, since a cancel without one does nothing.
    QTRY_COMPARE_WITH_TIMEOUT(api.loginStatus(), CTavrinWebApi::LoginStatusLoggingIn, loginWaitMs);
    api.cancelLogin();
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultCancelled);
    // Polled instead of compared at once, as the status may follow the result signal a little
    // later. The spy must then hold at least two changes, into the login and out of it.
    QTRY_COMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedOut);
    QVERIFY(status.size() >= 2);
}

void TestLogin::cancelWithoutLoginDoesNothing()
{
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy status(&api, &CTavrinWebApi::loginStatusChanged);
    api.cancelLogin();
    // Runs the event loop for a moment, because a signal that is delivered late would be missed by
    // an immediate check.
    QTest::qWait(200);
    QVERIFY(result.isEmpty());
    QVERIFY(status.isEmpty());
}

void TestLogin::certificateOfAnotherCa()
{
    // The client now trusts a different authority from the one behind the service's certificate,
    // so the TLS handshake fails before any request is sent. The login reports this as a time-out.
    m_service->configureClient(m_service->otherCaFile());
    {
        CTavrinWebApi api;
        QSignalSpy result(&api, &CTavrinWebApi::loginResult);
        api.login(QStringLiteral("alice"), alicePassword);
        QVERIFY(result.wait(loginWaitMs));
        QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
                 CTavrinWebApi::LoginResultTimeOut);
    }
    // Has to be undone here, because init() does not touch the client's configuration and the
    // tests that follow would fail their handshake too. The block above ends the api object first.
    m_service->configureClient();
    QVERIFY(m_service->requests().isEmpty()); // no request got through the handshake
    QVERIFY(m_log->content().contains(QLatin1String("SslHandshakeFailedError")));
}

// A token counts as expired once 600 s or less remain. The three rows sit around that edge: 600 is
// already out, 601 is still in.
void TestLogin::expiryMargin_data()
{
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("599 s left") << 599 << false;
    QTest::newRow("600 s left") << 600 << false;
    QTest::newRow("601 s left") << 601 << true;
}

void TestLogin::expiryMargin()
{
    QFETCH(int, secondsLeft);
    QFETCH(bool, loggedIn);
    // The expiry stays fixed and the clock moves instead, which keeps the test free of real time:
    // with 601 s left the communicator is told it is 09:49:59.
    const QDateTime expiry(QDate(2030, 6, 1), QTime(10, 0), Qt::UTC);
    CLoginResponse reply;
    reply.fromJson(QStringLiteral("{\"access_token\":\"t\",\".expires\":\"%1\"}")
                           .arg(expiry.toString(Qt::RFC2822Date)));
    CWebCommunicator communicator;
    // The lambda captures by reference, so the expiry and the seconds have to be declared before
    // the communicator and thereby outlive it.
    communicator.setClock([&] { return expiry.addSecs(-secondsLeft); });
    QVERIFY(!communicator.isLoggedIn());
    QCOMPARE(communicator.companyId(), QString());
    communicator.setLoginData(reply);
    QCOMPARE(communicator.isLoggedIn(), loggedIn);
    // Matters for the row with 601 s, where the login was valid and must be gone although the
    // token has not expired.
    communicator.resetLogin();
    QVERIFY(!communicator.isLoggedIn());
}

// A request is sent once and repeated at most five times. Five failures with 503 are therefore
// survived by the sixth sending, a sixth failure ends in an error, and 404 is final at the first
// answer.
void TestLogin::retryLadder_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("sendings");
    QTest::addColumn<bool>("finished");
    QTest::newRow("five failures, then success") << 503 << 5 << 6 << true;
    QTest::newRow("six failures") << 503 << 6 << 6 << false;
    QTest::newRow("404 not retried") << 404 << 6 << 1 << false;
}

void TestLogin::retryLadder()
{
    QFETCH(int, status);
    QFETCH(int, failures);
    QFETCH(int, sendings);
    QFETCH(bool, finished);
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    loginCommunicator(communicator);
    // Drops the requests of the login, so that the list holds what the listing causes.
    m_service->clearRequests();
    const QString listing = QStringLiteral("tavrinservice/api/bucket/listoffilesfromlocations");
    // The count limits how many requests the fault answers. With 5, the sixth sending reaches the
    // regular answer of the service.
    m_service->setFaults(QJsonArray{QJsonObject{{"id", QString(QTest::currentDataTag())},
                                                {"path", "listoffilesfromlocations"},
                                                {"status", status},
                                                {"count", failures}}});
    // The log runs through all tests, so the lines are counted before and after and the difference
    // is compared.
    const int errorLines = m_log->linesContaining(QStringLiteral("Network Error")).size();
    CListFilesFromLocationsRequestHandle *handle =
            communicator.bucketListOfFiles(QStringLiteral("b1"), QString(), {});
    QSignalSpy done(handle, &CListFilesFromLocationsRequestHandle::requestFinished);
    QSignalSpy error(handle, &CRequestHandle::errorOccurred);
    // Exactly one of the two signals may end the request. The pause after it would reveal a second
    // signal or one sending too many.
    QTRY_VERIFY_WITH_TIMEOUT(done.size() + error.size() == 1, loginWaitMs);
    QTest::qWait(300);
    QCOMPARE(done.size(), finished ? 1 : 0);
    QCOMPARE(error.size(), finished ? 0 : 1);
    const QList<QJsonObject> sent = m_service->requestsTo(listing);
    QCOMPARE(sent.size(), sendings);
    QSet<QString> tokens;
    for (const QJsonObject &request : sent) {
        QCOMPARE(request.value("signature").toString(), QStringLiteral("ok"));
        tokens.insert(request.value("headers")
                              .toObject()
                              .value("X-TavrinService-MessageToken")
                              .toString());
    }
    QCOMPARE(tokens.size(), sendings); // each attempt signed anew
    // One line for each failed sending: min(5, 6) = 5 when the last one succeeds, min(6, 6) = 6
    // when none does, and min(6, 1) = 1 for the 404.
    QCOMPARE(m_log->linesContaining(QStringLiteral("Network Error")).size() - errorLines,
             std::min(failures, sendings));
    delete handle;
}

void TestLogin::syncTimeOutGivesStatus2()
{
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    loginCommunicator(communicator);
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "api/bucket/b2$"}, {"delay", 2}}});
    // The caller owns the handle.
    const std::unique_ptr<CBucketGetRequestHandle> handle(
            communicator.bucketGetBucket(QStringLiteral("b2")));
    // Attached before sync(), so that the finish is seen even though the wait gives up first.
    QSignalSpy later(handle.get(), &CBucketGetRequestHandle::requestFinished);
    // Starts at a value that neither this test nor the next expects, so a status that is never
    // written would be noticed.
    int status = -1;
    QElapsedTimer timer;
    timer.start();
    // Waits 100 ms for an answer held back for 2 s. Giving up yields status 2 and an empty text,
    // and the time limit below proves that the call did not sit out the delay. The qualified name
    // selects the base class version, which returns the reply as text.
    const QString text = handle->CRequestHandle::sync(100, status);
    QCOMPARE(status, 2);
    QVERIFY(text.isEmpty());
    QVERIFY(timer.elapsed() < 1900);
    QVERIFY(later.wait(loginWaitMs)); // the request went on and finished later
}

// A reply already dealt with is not waited for again.
void TestLogin::syncOfAFinishedReply()
{
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    loginCommunicator(communicator);
    // Gives the service a bucket of this name to answer for.
    QDir().mkpath(m_service->bucketDir("b3"));
    const std::unique_ptr<CBucketGetRequestHandle> handle(
            communicator.bucketGetBucket(QStringLiteral("b3")));
    QSignalSpy finished(handle.get(), &CBucketGetRequestHandle::requestFinished);
    QVERIFY(finished.wait(loginWaitMs));
    int status = -1;
    // The finished signal has already been delivered, so there is nothing left to wait for: the
    // call must return the text that was kept, with status 0.
    const QString text = handle->CRequestHandle::sync(2000, status);
    QCOMPARE(status, 0);
    QVERIFY(text.contains(QLatin1String("<Name>b3</Name>")));
}

void TestLogin::serverTimeOffset()
{
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("serverTimeOffset", 7200);
    m_service->setConfig(config);
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    loginCommunicator(communicator);
    // The last four characters, which the pattern does not cover, are cut off before parsing. The
    // parsed value carries no UTC mark, so it is rebuilt from date and time as UTC below;
    // otherwise the time zone of the machine would enter the difference.
    const QDateTime date = QDateTime::fromString(
            QString::fromUtf8(communicator.requestBuilder().getCurrentTimeUtc()).chopped(4),
            QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    // The service runs 7200 s, two hours, ahead and the client's time must follow it. Five seconds
    // are allowed for the time the steps take.
    QVERIFY(qAbs(QDateTime::currentDateTimeUtc().secsTo(
                         QDateTime(date.date(), date.time(), Qt::UTC))
                 - 7200)
            <= 5);

    // A status answer later than the wait (3 s on the unit) leaves the offset at 0.
    const int waitMs = 400;
    communicator.setServerTimeWait(waitMs);
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "Status"}, {"delay", 1.5}}});
    QElapsedTimer timer;
    timer.start();
    // An invalid time stands for no answer within the wait: the delay of 1.5 s is longer than the
    // 400 ms. The check after it shows that the call waited and did not fail at once.
    QVERIFY(!communicator.getCurrentServerTime().isValid());
    QVERIFY(timer.elapsed() >= waitMs - 100); // the timer may fire a little early
}

void TestLogin::failedCredentialsKeepServiceRequestsIn()
{
    QJsonObject config = FakeCloudService::defaultConfig();
    // The token is still granted, so the login succeeds and the user is logged in, but the key for
    // signed requests is missing. The upload has to notice that by itself.
    config.insert("credentialsFail", true);
    m_service->setConfig(config);
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy errors(&api, &CTavrinWebApi::errorOccurred);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResultSuccess);
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedIn);

    QTemporaryDir project;
    QFile file(project.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const int requestsBefore = m_service->requestsTo("api/Projects/companytavrinservice").size();
    // The upload is accepted and numbered at once; its failure arrives later as a signal. The
    // number is used up all the same, so the next upload gets 2.
    QCOMPARE(api.uploadProject("{p}", "P", project.path(), QDateTime::currentDateTime()), 1u);
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), loginWaitMs);
    QCOMPARE(errors.last().first().value<Tavrin::Base::CErrorCode>().errorCode(),
             CTavrinWebApi::createErrorCode(ErrorAuthentication).errorCode());
    // Fetched again before the transfer; no signed request left the unit.
    QVERIFY(m_service->requestsTo("api/Projects/companytavrinservice").size() > requestsBefore);
    for (const QJsonObject &request : m_service->requests())
        QVERIFY(!request.contains("signature"));

    // The service hands out credentials again, and the second upload fetches them and finishes
    // without a new login.
    m_service->setConfig(FakeCloudService::defaultConfig());
    QSignalSpy finished(&api, &CTavrinWebApi::uploadFinished);
    QCOMPARE(api.uploadProject("{p}", "P", project.path(), QDateTime::currentDateTime()), 2u);
    QVERIFY(finished.wait(loginWaitMs));
}

void TestLogin::logoutAndLoginFetchesCredentialsAgain()
{
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy status(&api, &CTavrinWebApi::loginStatusChanged);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    const int statusBefore = status.size();
    api.logout();
    // The status changes inside the call, so a caller can read it right away, while the signal
    // follows later.
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedOut);
    QCOMPARE(status.size(), statusBefore); // delivered later, on the next pass of the loop
    QTRY_COMPARE(status.size(), statusBefore + 1);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    // One fetch for each login: the credentials of the first are not carried over the logout.
    QCOMPARE(m_service->requestsTo("api/Projects/companytavrinservice").size(), 2);
}

// An error page may carry the same elements as a real answer; the screen must not load them.
void TestLogin::failedLogoReplyGivesNoAddresses()
{
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy logos(&api, &CTavrinWebApi::logoPathsReceived);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    // Set after the login, just before the logos are asked for.
    m_service->setFaults(QJsonArray{
            QJsonObject{{"path", "Logo$"},
                        {"status", 500},
                        {"body", "<L><CurrentUserLogoPath>https://u</CurrentUserLogoPath>"
                                 "<CompanyLogoPath>https://c</CompanyLogoPath></L>"}}});
    api.getClientLogos();
    // The signal comes even though the request failed, so a caller waiting for it gets an answer:
    // two empty addresses, after a single request that was not repeated.
    QVERIFY(logos.wait(loginWaitMs));
    QCOMPARE(m_service->arrivals("Logo$"), 1);
    QCOMPARE(logos.first().at(0).toString(), QString());
    QCOMPARE(logos.first().at(1).toString(), QString());
}

// A refused fetch must not leave a key from its error page for the signed requests.
void TestLogin::failedCredentialsReplyLeavesNoKey()
{
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    // Uses loginReply() instead of loginCommunicator(), which would already have fetched valid
    // credentials and hidden what the failed reply leaves behind.
    const CLoginResponse reply = loginReply(communicator, QStringLiteral("alice"), alicePassword);
    QVERIFY(reply.success());
    communicator.setLoginData(reply);
    m_service->setFaults(QJsonArray{
            QJsonObject{{"path", "companytavrinservice$"},
                        {"status", 500},
                        {"body", "<C><Url>https://elsewhere.invalid/</Url><ClientId>x</ClientId>"
                                 "<SecretKey>k</SecretKey></C>"}}});
    // The body holds a complete set of elements, so it is the status 500 that must decide: the
    // call reports failure and nothing from the body is stored.
    QVERIFY(!communicator.getClientCredentials());
    QVERIFY(!communicator.hasServiceCredentials());
}

// The screens read the login state while the worker waits up to 10 s for the logos.
void TestLogin::statusReadsNeverWaitForTheLogos()
{
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    // Twelve seconds are longer than the worker waits, so it stays blocked during the checks.
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "Logo$"}, {"delay", 12}}});
    api.getClientLogos();
    // Once the request has arrived at the service, the worker is certain to be in its wait; timing
    // the calls any earlier could miss it.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->arrivals("Logo$"), 1, loginWaitMs);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedIn);
    QCOMPARE(api.currentUser(), QStringLiteral("alice"));
    QVERIFY(!api.anyUploadActive());
    // Logging out must not queue behind the worker either, and its effect is visible to the next
    // read.
    api.logout();
    QCOMPARE(api.loginStatus(), CTavrinWebApi::LoginStatusLoggedOut);
    // Far below the wait the worker is in.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

// A logout that comes while the login waits for the client credentials ends that login: it is
// cancelled, and neither the token nor the signing key it fetched stays in memory.
void TestLogin::logoutDuringTheCredentialsFetchLeavesNoSecret()
{
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", credentialsPath + "$"}, {"delay", 2}, {"count", 1}}});
    // Sets up the worker and its thread by hand, because the test has to look into the
    // communicator, which the other login tests do not reach through CTavrinWebApi.
    auto *thread = new Tavrin::Shared::CWorkerThread;
    auto *worker = new CTavrinWebApiWorker;
    QVERIFY(CTavrinWebApiWorker::startOnThread(worker, thread));
    // Queued into this thread: the worker emits in its own.
    QList<CTavrinWebApi::LoginResult> results;
    connect(
            worker, &CTavrinWebApiWorker::loginResult, this,
            [&results](const QString &, CTavrinWebApi::LoginResult value) { results << value; },
            Qt::QueuedConnection);
    // Queued, so that the login runs in the worker's thread and this one stays free to log out in
    // the middle of it.
    QMetaObject::invokeMethod(worker, "login", Qt::QueuedConnection,
                              Q_ARG(QString, QStringLiteral("alice")),
                              Q_ARG(QString, alicePassword));
    // The arrival marks the moment wanted: the token is there, and the answer with the signing key
    // is still 2 s away.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->arrivals(credentialsPath + "$"), 1, loginWaitMs);
    worker->logout();
    QVERIFY(!worker->isLoggedIn());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, loginWaitMs);
    QCOMPARE(results.first(), CTavrinWebApi::LoginResultCancelled);
    // The service did answer with 200, so a missing key below is the client's doing and not the
    // result of a failed fetch.
    QVERIFY(m_service->requestsTo(credentialsPath).first().value("status").toInt() == 200);
    // Starts as true, so the check fails if the lambda never runs.
    bool secretKept = true;
    // Reads the communicator in the thread that uses it. The blocking call returns after the
    // lambda has ended, which makes the reference to a local variable valid; issued from the
    // worker's own thread it would deadlock.
    QMetaObject::invokeMethod(
            worker,
            [worker, &secretKept] {
                CNetworkRequestBuilder &builder = worker->communicator()->requestBuilder();
                secretKept = builder.hasSigningKey() || worker->communicator()->isLoggedIn();
            },
            Qt::BlockingQueuedConnection);
    QVERIFY(!secretKept);
    QVERIFY(!worker->isLoggedIn());
    QCOMPARE(worker->currentUser(), QString());
    // Comes last because the blocking call above needs a running event loop in that thread and
    // would never return without one.
    CTavrinWebApiWorker::stopThread(worker, thread, true);
}

// A reply body announced longer than any reader takes is given up before it is read.
void TestLogin::oversizedRepliesAreGivenUp_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("loginResult");
    // Without a readable answer to the login request there is no token, so this row is the one in
    // which the login itself fails, reported as a time-out.
    QTest::newRow("login") << "Token" << int(CTavrinWebApi::LoginResultTimeOut);
    // The login holds without the credentials.
    QTest::newRow("client credentials")
            << credentialsPath << int(CTavrinWebApi::LoginResultSuccess);
    QTest::newRow("client logos") << logosPath << int(CTavrinWebApi::LoginResultSuccess);
}

void TestLogin::oversizedRepliesAreGivenUp()
{
    QFETCH(QString, path);
    QFETCH(int, loginResult);
    // 256 << 20 is 268435456 bytes. It is passed on as a double, the number type of QJsonValue,
    // which holds it exactly.
    const qint64 oversize = qint64(256) << 20;
    m_service->setFaults(QJsonArray{
            QJsonObject{{"path", "^" + path + "$"}, {"oversize", double(oversize)}, {"count", 1}}});
    CTavrinWebApi api;
    QSignalSpy result(&api, &CTavrinWebApi::loginResult);
    QSignalSpy logos(&api, &CTavrinWebApi::logoPathsReceived);
    api.login(QStringLiteral("alice"), alicePassword);
    QVERIFY(result.wait(loginWaitMs));
    QCOMPARE(result.first().at(1).value<CTavrinWebApi::LoginResult>(),
             CTavrinWebApi::LoginResult(loginResult));
    // The logos are not part of the login, so this row has to ask for them. In the other two rows
    // the login has already run into the oversized reply.
    if (path == logosPath) {
        api.getClientLogos();
        QVERIFY(logos.wait(loginWaitMs));
        QCOMPARE(logos.first().at(0).toString(), QString());
        QCOMPARE(logos.first().at(1).toString(), QString());
    }
    // Yields -1 as long as the request is not listed or has no amount noted, so a value of 0 or
    // more tells the polling below that the service is done with it.
    const auto sent = [this, &path] {
        const QList<QJsonObject> requests = m_service->requestsTo(path);
        return requests.isEmpty() ? -1.0 : requests.first().value("sent").toDouble(-1);
    };
    // The service notes what it sent once the client has gone. The announced length gives the
    // body up before it is read: far less than the bound crosses the wire.
    QTRY_VERIFY_WITH_TIMEOUT(sent() >= 0, loginWaitMs);
    QVERIFY2(sent() < double(CRequestHandle::MaximumBodyBytes) / 4,
             qPrintable(QString::number(sent())));
}

// Covers both sides of the limit: a file of exactly the maximum size goes out, while one byte more
// is refused just like a file that does not exist.
void TestLogin::singleUploadRefusesWhatItCannotSendWhole_data()
{
    QTest::addColumn<qint64>("size"); // -1: no file
    QTest::addColumn<bool>("sent");
    QTest::newRow("missing file") << qint64(-1) << false;
    QTest::newRow("exactly the limit") << CWebCommunicator::MAXIMUM_SINGLE_UPLOADSIZE << true;
    // Cut to the limit it would reach the cloud as a shorter, broken file.
    QTest::newRow("one byte past the limit")
            << CWebCommunicator::MAXIMUM_SINGLE_UPLOADSIZE + 1 << false;
}

void TestLogin::singleUploadRefusesWhatItCannotSendWhole()
{
    QFETCH(qint64, size);
    QFETCH(bool, sent);
    CWebCommunicator communicator(CCloudEndpoints::fromSettings());
    loginCommunicator(communicator);
    m_service->clearRequests();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Misc/whole.bin"));
    // With -1 neither the folder nor the file is created, and the path points to nothing.
    if (size >= 0) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Misc"))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(int(size), 'u')) == size);
    }
    QSignalSpy errors(&communicator, &CWebCommunicator::errorOccurred);
    // Taken before the call, so that the difference further down counts the lines this upload adds
    // about its path.
    const int lines = m_log->linesContaining(path).size();
    CUploadFileRequestHandle *handle = communicator.bucketUploadFile(
            CUploadFileRequestParameter(QStringLiteral("b1"), path, QStringLiteral("Whole"),
                                        QStringLiteral("Misc/whole.bin"), false));
    if (sent) {
        // An accepted upload returns a handle that belongs to the caller, and the request reaches
        // the service once without an error signal.
        QVERIFY(handle);
        QTRY_COMPARE_WITH_TIMEOUT(m_service->requestsTo("tavrinservice/api/bucket/putfile").size(),
                                  1, loginWaitMs);
        QVERIFY(errors.isEmpty());
        delete handle;
        return;
    }
    // A refusal is known when the call returns: no handle to delete, one error signal already
    // emitted and one log line that names the file.
    QVERIFY(!handle);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().value<Error>(), ErrorFileAccess);
    QCOMPARE(m_log->linesContaining(path).size() - lines, 1);
    // Nothing went out: a later request arrives, the upload never does.
    std::unique_ptr<CListFilesFromLocationsRequestHandle> later(
            communicator.bucketListOfFiles(QStringLiteral("b1"), QString(), {}));
    QTRY_VERIFY_WITH_TIMEOUT(
            !m_service->requestsTo("tavrinservice/api/bucket/listoffilesfromlocations").isEmpty(),
            loginWaitMs);
    QVERIFY(m_service->requestsTo("tavrinservice/api/bucket/putfile").isEmpty());
}

// A QCoreApplication is enough here: it supplies the event loop that the waits, timers and queued
// signals need, without a display.
QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
