/*
 * Runs a DataUploader against a fake cloud service and checks what the service recorded, what the
 * uploader still counts as queued and which login status is left in the settings. One service and
 * one log capture serve the whole run, and init() puts the service back to a plain state before
 * each test. The stored account is not reset there, so a test that builds an uploader calls
 * storeAccount() first. That order matters, because building the uploader is enough to start a
 * login. Faults and changed configs then shape the answers a test gets.
 */
#include "fakecloudservice.h"
#include "libcloudclient/cwebaccountsettings.h"
#include "libcloudclient/datauploader.h"
#include "libsettings/settingssecret.h"
#include "pythonwitness.h"
#include "testsupport/logcapture.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

#include <atomic>

using namespace Tavrin::Web;

namespace {
// Upper limit for the polling waits. They end as soon as their condition holds, so a generous
// limit costs time only when a test fails.
const int uploaderWaitMs = 30000;
// The pause between documents, 1 s on the unit.
const int sendIntervalMs = 300;
} // namespace

class TestUploader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function and before each data row.
    void init();
    void cleanupTestCase();
    void passwordIsStoredProtected();
    void clearTextPasswordReadsAsNone();
    void noLoginWithoutStoredAccount_data();
    void noLoginWithoutStoredAccount();
    void refusedAccountIsNotUsedAgain();
    void pacesDocuments();
    void retriesAfterServerError();
    void dropsRefusedDocument();
    void logsInAgainWhenTheLoginLapses();
    void loginWithoutAnswerIsTriedAgain();
    void queueIsBounded();
    void lateResultTakesNoOtherDocument();

private:
    QList<QJsonObject> received() const;
    void storeAccount(const QString &status = QStringLiteral("1"));

    // Both are created in initTestCase() and deleted in cleanupTestCase(); every test in between
    // shares them.
    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
};

void TestUploader::initTestCase()
{
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    m_service->configureClient();
    CTavrinWebLibrary::initialize();
}

void TestUploader::init()
{
    m_service->setConfig(FakeCloudService::defaultConfig());
    m_service->setFaults(QJsonArray());
    m_service->clearRequests();
    // The service's record of accepted documents is a file, so lines from an earlier test would
    // spoil the line counts.
    QFile::remove(m_service->path("ombrix.jsonl"));
}

void TestUploader::cleanupTestCase()
{
    // Checked after the last test, so it covers the log output of all of them.
    QVERIFY(!m_log->content().contains(alicePassword));
    delete m_service;
    delete m_log;
}

// Status "1" marks the account as usable and "0" as refused. The status is written as a raw
// setting so that a test can start from either state.
void TestUploader::storeAccount(const QString &status)
{
    CWebAccountSettings::setLastUser(QStringLiteral("alice"));
    CWebAccountSettings::setRememberedPassword(alicePassword);
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("LastWebLoginStatus"),
                                                       status);
}

// Counts only requests answered with 200. Tests that care about failed attempts ask requestsTo()
// for the same path instead.
QList<QJsonObject> TestUploader::received() const
{
    QList<QJsonObject> result;
    for (const QJsonObject &request : m_service->requestsTo("enterprise/api/Ombrix/log")) {
        if (request.value("status").toInt() == 200)
            result << request;
    }
    return result;
}

void TestUploader::passwordIsStoredProtected()
{
    storeAccount();
    QCOMPARE(CWebAccountSettings::rememberedPassword(), alicePassword);
    // This object only supplies the file name; the content is read raw below, past the settings
    // classes under test.
    const QString file =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ostrel", "Tavrin Merivane")
                    .fileName();
    QFile ini(file);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Switching interpolation off keeps a percent sign in a value from being treated as a
    // substitution, and optionxform=str keeps the case of the keys, without which "LastWebPass"
    // would come back in lower case. All sections are merged into one flat object.
    const QJsonDocument answer = runPythonWitness(
            QStringLiteral(
                    "import sys,json,configparser\n"
                    "c=configparser.ConfigParser(interpolation=None)\n"
                    "c.optionxform=str\n"
                    "c.read_string(sys.stdin.read())\n"
                    "print(json.dumps({k:v for s in c.sections() for k,v in c[s].items()}))\n"),
            ini.readAll());
    const QJsonObject values = answer.object();
    QVERIFY(values.contains("LastWebPass"));
    const QString stored = values.value("LastWebPass").toString();
    QVERIFY(!stored.contains(alicePassword));
    // A fragment is looked for as well, because escaping other characters would be enough to hide
    // the full password from the check above.
    QVERIFY(!stored.contains(QLatin1String("pa&ss")));
    for (const QJsonValue &value : values)
        QVERIFY(!value.toString().contains(QLatin1String("s3cr3t-signing-key")));
    CWebAccountSettings::setRememberedPassword(QString());
    QCOMPARE(CWebAccountSettings::rememberedPassword(), QString());
}

// Both values are written past setRememberedPassword(), so neither is in the form it produces.
// Reading must give an empty password instead of handing the raw text back, with or without a
// prefix.
void TestUploader::clearTextPasswordReadsAsNone()
{
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("LastWebPass"),
                                                       alicePassword);
    QCOMPARE(CWebAccountSettings::rememberedPassword(), QString());
    CApplicationSettings::instance()->setCustomSetting(QStringLiteral("LastWebPass"),
                                                       QStringLiteral("enc1:bm90IGEgc2VjcmV0"));
    QCOMPARE(CWebAccountSettings::rememberedPassword(), QString());
}

void TestUploader::noLoginWithoutStoredAccount_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("withPassword");
    QTest::addColumn<bool>("withUser");
    // Each row takes away exactly one of the three things a login needs; here the user and the
    // password are there and only the status forbids it.
    QTest::newRow("status 0") << "0" << true << true;
    QTest::newRow("no password") << "1" << false << true;
    QTest::newRow("no user") << "1" << true << false;
}

void TestUploader::noLoginWithoutStoredAccount()
{
    QFETCH(QString, status);
    QFETCH(bool, withPassword);
    QFETCH(bool, withUser);
    storeAccount(status);
    if (!withPassword)
        CWebAccountSettings::setRememberedPassword(QString());
    if (!withUser)
        CWebAccountSettings::setLastUser(QString());
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    uploader.upload({QJsonDocument(QJsonObject{{"n", 1}})});
    // A fixed wait of five send intervals (5 x 300 ms). A polling wait would return at once, since
    // the request list is empty from the start.
    QTest::qWait(1500);
    QVERIFY(m_service->requests().isEmpty());
    // The document is kept, not thrown away, while no login is possible.
    QCOMPARE(uploader.queuedDocuments(), 1);
}

// The service refuses the stored password: the account is marked unusable, so neither a later
// document nor the next start logs in with it again.
void TestUploader::refusedAccountIsNotUsedAgain()
{
    storeAccount();
    CWebAccountSettings::setRememberedPassword(QStringLiteral("not-alices-password"));
    {
        // The inner scope destroys this uploader before the next one is built, so the second has
        // only the stored settings to go by, as after a restart.
        DataUploader uploader;
        uploader.setSendInterval(sendIntervalMs);
        // Nothing has been uploaded yet: the login that gets refused was started by building the
        // uploader.
        QTRY_COMPARE_WITH_TIMEOUT(CWebAccountSettings::lastLoginStatus(), QStringLiteral("0"),
                                  uploaderWaitMs);
        QCOMPARE(m_service->requestsTo("Token").size(), 1);
        uploader.upload({QJsonDocument(QJsonObject{{"n", 1}})});
        QTest::qWait(3 * sendIntervalMs);
        QCOMPARE(uploader.queuedDocuments(), 1);
    }
    DataUploader nextStart;
    nextStart.upload({QJsonDocument(QJsonObject{{"n", 2}})});
    QTest::qWait(3 * sendIntervalMs);
    // The request list was not cleared in between, so 1 is still the login of the first uploader.
    QCOMPARE(m_service->requestsTo("Token").size(), 1);
    QVERIFY(m_service->requestsTo("enterprise/api/Ombrix/log").isEmpty());
}

void TestUploader::pacesDocuments()
{
    storeAccount();
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    uploader.upload({QJsonDocument(QJsonObject{{"n", 1}}), QJsonDocument(QJsonObject{{"n", 2}}),
                     QJsonDocument(QJsonObject{{"n", 3}})});
    // The service's record is read straight after this wait, so a document may leave the count
    // only once it has been answered, not when it is sent.
    QTRY_COMPARE_WITH_TIMEOUT(uploader.queuedDocuments(), 0, uploaderWaitMs);
    const QList<QJsonObject> sent = received();
    QCOMPARE(sent.size(), 3);
    // Times are in seconds: with 300 ms between documents the gap must be at least 0.9 * 300 /
    // 1000 = 0.27 s. The tenth taken off allows for jitter in when requests arrive.
    for (int i = 1; i < sent.size(); ++i)
        QVERIFY(sent.at(i).value("time").toDouble() - sent.at(i - 1).value("time").toDouble()
                >= 0.9 * sendIntervalMs / 1000);
    QFile file(m_service->path("ombrix.jsonl"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    // Line i must hold n = i + 1, which proves the order as well as the content.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(QJsonDocument::fromJson(lines.at(i)).object().value("n").toInt(), i + 1);
    QCOMPARE(uploader.queuedDocuments(), 0);
    QCOMPARE(CWebAccountSettings::lastLoginStatus(), QStringLiteral("1"));
    QCOMPARE(sent.first().value("headers").toObject().value("Content-Type").toString(),
             QStringLiteral("application/json"));
}

void TestUploader::retriesAfterServerError()
{
    storeAccount();
    // With a count of 1 the fault hits the first upload only, and the repeat gets a normal answer.
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "Ombrix"}, {"status", 500}, {"count", 1}}});
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    uploader.upload({QJsonDocument(QJsonObject{{"n", 1}}), QJsonDocument(QJsonObject{{"n", 2}})});
    QTRY_COMPARE_WITH_TIMEOUT(uploader.queuedDocuments(), 0, uploaderWaitMs);
    QCOMPARE(received().size(), 2);
    const QList<QJsonObject> all = m_service->requestsTo("enterprise/api/Ombrix/log");
    // Two documents make three requests: the first one with its 500, its repeat, and the second
    // document.
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(0).value("status").toInt(), 500);
    // A repeat keeps the same pause as a new document and does not follow the error immediately.
    QVERIFY(all.at(1).value("time").toDouble() - all.at(0).value("time").toDouble()
            >= 0.9 * sendIntervalMs / 1000);
}

// Unlike a 500, a 400 is final: the document is given up and the next one takes its turn.
void TestUploader::dropsRefusedDocument()
{
    storeAccount();
    m_service->setFaults(
            QJsonArray{QJsonObject{{"path", "Ombrix"}, {"status", 400}, {"count", 1}}});
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    uploader.upload({QJsonDocument(QJsonObject{{"n", 1}}), QJsonDocument(QJsonObject{{"n", 2}})});
    QTRY_COMPARE_WITH_TIMEOUT(received().size(), 1, uploaderWaitMs);
    // Leaves 900 ms for a repeat of the refused document to show up; the total must stay at two
    // requests.
    QTest::qWait(3 * sendIntervalMs);
    QCOMPARE(m_service->requestsTo("enterprise/api/Ombrix/log").size(), 2);
    QCOMPARE(uploader.queuedDocuments(), 0);
    // init() does not clear the log capture, so this count covers the whole run up to here.
    // Another test that gets a document refused earlier would change it.
    QCOMPARE(m_log->linesContaining(QStringLiteral("refused a snapshot log document")).size(), 1);
}

void TestUploader::logsInAgainWhenTheLoginLapses()
{
    // The JSON objects are copies, so the changed user has to be put back into the users, and
    // those into the config, before the service sees the change.
    QJsonObject config = FakeCloudService::defaultConfig();
    QJsonObject users = config.value("users").toObject();
    QJsonObject alice = users.value("alice").toObject();
    alice.insert("expiresIn", 603); // valid for three seconds past the margin
    users.insert("alice", alice);
    config.insert("users", users);
    m_service->setConfig(config);
    storeAccount();
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    // Read on the worker's thread too.
    std::atomic<int> aheadSeconds{0};
    // Shifts only the uploader's idea of the time, which lets a login lapse without a real wait.
    uploader.setClock([&aheadSeconds] {
        return QDateTime::currentDateTimeUtc().addSecs(aheadSeconds.load());
    });
    uploader.upload({QJsonDocument(QJsonObject{{"n", 1}})});
    QTRY_COMPARE_WITH_TIMEOUT(received().size(), 1, uploaderWaitMs);
    QCOMPARE(m_service->requestsTo("Token").size(), 1);
    // The clock goes past the three seconds the login had left; the next login is a long one.
    m_service->setConfig(FakeCloudService::defaultConfig());
    // Four seconds ahead is more than the three that were left, so the second document needs a
    // second login.
    aheadSeconds = 4;
    uploader.upload({QJsonDocument(QJsonObject{{"n", 2}})});
    QTRY_COMPARE_WITH_TIMEOUT(received().size(), 2, uploaderWaitMs);
    QCOMPARE(m_service->requestsTo("Token").size(), 2);
}

// A login that never got an answer ends as a time-out; the stored account stays usable, and
// the next document logs in again.
void TestUploader::loginWithoutAnswerIsTriedAgain()
{
    storeAccount();
    auto *settings = CApplicationSettings::instance();
    // Has to be set before the uploader is built, since that starts the login. The limit of 2 s is
    // far below the 30 s the answer is held back.
    settings->setCustomSetting(QStringLiteral("TavrinCloudRequestTimeoutMs"),
                               QStringLiteral("2000"));
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "^Token$"}, {"delay", 30}}});
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    // Taken back at once, because the setting is shared with the other tests.
    settings->setCustomSetting(QStringLiteral("TavrinCloudRequestTimeoutMs"), QString());
    QTRY_VERIFY_WITH_TIMEOUT(m_log->linesContaining(QStringLiteral("TimeoutError")).size() > 0,
                             uploaderWaitMs);
    m_service->setFaults(QJsonArray());
    // A time-out must not be treated like a refused password, which would have set the status to
    // "0".
    QCOMPARE(CWebAccountSettings::lastLoginStatus(), QStringLiteral("1"));
    uploader.upload({QJsonDocument(QJsonObject{{"n", 1}})});
    // The shell hands over snapshots now and then; each may start the next login.
    QElapsedTimer clock;
    clock.start();
    while (uploader.queuedDocuments() > 0 && clock.elapsed() < uploaderWaitMs) {
        QTest::qWait(200);
        // An empty list queues nothing but gives the uploader another occasion to log in. The
        // single received document at the end confirms that these calls send nothing.
        uploader.upload({});
    }
    QCOMPARE(uploader.queuedDocuments(), 0);
    QCOMPARE(received().size(), 1);
}

void TestUploader::queueIsBounded()
{
    // With status "0" there is no login, so nothing leaves the queue and the count below is exact.
    storeAccount(QStringLiteral("0"));
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    QVector<QJsonDocument> many;
    for (int i = 0; i < DataUploader::MaximumQueuedDocuments + 20; ++i)
        many << QJsonDocument(QJsonObject{{"n", i}});
    uploader.upload(many);
    QCOMPARE(uploader.queuedDocuments(), DataUploader::MaximumQueuedDocuments);
}

// The service answers the first document only after the uploader gave up waiting and sent it
// again: that late answer is the first document's, and every later one still goes up.
void TestUploader::lateResultTakesNoOtherDocument()
{
    storeAccount();
    m_service->setFaults(QJsonArray{QJsonObject{{"path", "Ombrix"}, {"delay", 3}, {"count", 1}}});
    DataUploader uploader;
    uploader.setSendInterval(sendIntervalMs);
    // Half of the 3 s delay, so the first document is given up and sent again while its first
    // request is still open.
    uploader.setResultTimeout(1500);
    // Enough documents that the late answer comes while later ones still wait.
    QVector<QJsonDocument> documents;
    QSet<int> all;
    // Giving up takes 1.5 s and nine more documents at 300 ms take at least 2.7 s, so the last one
    // leaves after about 4.2 s, well past the late answer at 3 s.
    for (int n = 1; n <= 10; ++n) {
        documents << QJsonDocument(QJsonObject{{"n", n}});
        all.insert(n);
    }
    uploader.upload(documents);
    QTRY_COMPARE_WITH_TIMEOUT(uploader.queuedDocuments(), 0, uploaderWaitMs);
    // Ten documents and the repeat of the first make eleven accepted requests. The late one is
    // waited for separately, as the queue can be empty without it.
    QTRY_VERIFY_WITH_TIMEOUT(received().size() >= 11, uploaderWaitMs);
    QFile file(m_service->path("ombrix.jsonl"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A set, because the first document is in the file twice. What counts is that each n from 1 to
    // 10 got there.
    QSet<int> taken;
    for (const QByteArray &line : file.readAll().trimmed().split('\n'))
        taken.insert(QJsonDocument::fromJson(line).object().value("n").toInt());
    QCOMPARE(taken, all);
}

QTEST_GUILESS_MAIN(TestUploader)
#include "tst_uploader.moc"
