/*
 * Drives the update classes over real HTTPS against a local test server, and checks the signals,
 * error codes and files that result. A test typically gives the server named values such as
 * "answer" or "stall", creates a downloader, attaches signal spies, starts a request and lets the
 * event loop run until a spy or a state changes. Shared state is the process-wide TLS default, the
 * application settings, the registered fake device and one target directory. The TLS default is
 * set once, before the first test, while server, fake device and service address are renewed for
 * each test row. The sink and notifier choice tests need no server traffic, as they call the
 * classes or emit their signals directly.
 */
#include "interfacefakes.h"
#include "updateserver.h"

#include "libdevicebackend/measurement/measurementdevices.h"
#include "libdevicebackend/update/packagesink.h"
#include "libdevicebackend/update/updatedownloader.h"
#include "libdevicebackend/update/updateinfodownloader.h"
#include "libdevicebackend/update/updatenotifier.h"
#include "libdevicebackend/update/updatepackagedownloader.h"
#include "libdevicebackend/update/updaterequestinfostorage.h"
#include "libdevicebackend/update/updateservice.h"
#include "libsettings/capplicationsettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <tuple>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using Velk::Backend::PackageSink;
using Velk::Backend::UpdateDownloader;
using Velk::Backend::UpdateInfoDownloader;
using Velk::Backend::UpdateNotifier;
using Velk::Backend::UpdatePackageDownloader;
using Velk::Backend::UpdateRequestInfoStorage;
using Velk::Backend::UpdateTypes;
using Velk::Measurement::MeasurementDevices;

namespace UpdateTest {

// Builds one package description with the keys that the service's answer uses. It goes into an
// answer as JSON, or through toVariantMap() straight to a package downloader. The default Md5 has
// the right length of 32 characters but belongs to no content, so a test that downloads for real
// must pass the true one. Id is a string here; badMiddlePackage() turns it into a number to spoil
// the entry.
QJsonObject package(const QString &version, const QString &url = "https://127.0.0.1/p.swu",
                    double size = 10, const QString &md5 = QString(32, 'a'))
{
    // The release note carries a CR LF on purpose: packageListAndNewerVersion() expects it to
    // reach the list as a plain line feed.
    return QJsonObject{{"Id", "17"},
                       {"Product", "RT850 Device Software"},
                       {"CreationDate", "2026-11-30T12:34:56"},
                       {"Type", 10},
                       {"Version", version},
                       {"Url", url},
                       {"Packagesize", size},
                       {"Md5", md5},
                       {"ReleaseNote", "first\r\nsecond"}};
}

// Takes values and not objects, so that a test can mix strings and numbers in among the packages.
QByteArray arrayOf(const QList<QJsonValue> &values)
{
    QJsonArray array;
    for (const QJsonValue &v : values)
        array.append(v);
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace UpdateTest

using namespace UpdateTest;

// QTest calls the private slots by name: initTestCase() once, then init() and cleanup() around
// each test, and around each row where a function with the same name plus _data supplies rows. A
// _data function runs before init(), so it cannot use m_server or m_system.
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void storageValidity_data();
    void storageValidity();
    void requestBodyAndHeader();
    void invalidDeviceInfoSendsNothing();
    void badMiddlePackage();
    void answerSizeLimit_data();
    void answerSizeLimit();
    void wrongAnswers_data();
    void wrongAnswers();
    void oneTimerPerRequest();
    void downloadLeavesPackageAndChecksum();
    void downloadFailures_data();
    void downloadFailures();
    void shortPackageWriteFails();
    void bodyLongerThanAnnouncedFails();
    void nothingUnderTheFinalNamesUntilWhole();
    void killedDownloadLeavesNoHalfPair();
    void redirects_data();
    void redirects();
    void untrustedServerFails();
    void diskSpaceBound();
    void secondStartStopsTheFirst();
    void cancelWhileWritingThenAgain();
    void sinkHoldsAtMostItsBlocks();
    void packageListAndNewerVersion();
    void notifierChoicesSurviveARestart();
    void notifierWatchesTheNetwork();

private:
    std::unique_ptr<UpdateInfoDownloader> makeInfoDownloader();
    // With an empty md5 the true digest of the content is filled in; any other text goes into the
    // description unchanged.
    QVariantMap served(const QByteArray &content, const QString &md5 = QString());

    // Holds the certificate that the whole process accepts as its authority.
    QTemporaryDir m_certs;
    // Holds a second certificate that is never added to the accepted ones, for a server that must
    // be refused.
    QTemporaryDir m_untrustedCerts;
    std::unique_ptr<UpdateServer> m_server;
    // Lent out as a raw pointer through MeasurementDevices, so the registration has to be cleared
    // before this object is replaced.
    std::unique_ptr<FakeIVelkSystem> m_system;
    // Stands for the download target and lives as long as the test object. init() empties it,
    // because many tests compare its whole file list.
    QTemporaryDir m_sdCard;
};

void TestUpdate::initTestCase()
{
    QVERIFY(makeCertificate(m_certs.path()));
    QVERIFY(makeCertificate(m_untrustedCerts.path()));
    // The test's own authority; TLS errors are never ignored.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // This replaces the list of authorities instead of adding to it, so a certificate that the
    // system would accept is refused too. It has to happen before the first connection, since the
    // default configuration only affects connections made afterwards.
    config.setCaCertificates(QSslCertificate::fromPath(m_certs.path() + "/cert.pem"));
    QSslConfiguration::setDefaultConfiguration(config);
}

void TestUpdate::init()
{
    m_server = std::make_unique<UpdateServer>();
    QVERIFY(m_server->start(m_certs.path()));
    // Written again for each test because every server is a new one and untrustedServerFails()
    // leaves the address of its own server here. base() already ends in a slash.
    CApplicationSettings::instance()->setCustomSetting("VELK_UPDATE_SERVICE_URL",
                                                       m_server->base() + "api/");
    m_system = std::make_unique<FakeIVelkSystem>();
    // These values make a valid device: seven digits for the serial number and only digits for the
    // fingerprint. requestBodyAndHeader() expects them in the request, with the version "2.1.0"
    // sent as "V2.1.0".
    m_system->values.insert("getVelkSerialNumber", qulonglong(5981234));
    m_system->values.insert("getUniqueHwId", QString("123456"));
    m_system->values.insert("getReleaseVersion", QString("2.1.0"));
    m_system->values.insert("getProductId", 1);
    MeasurementDevices devices;
    // The pointer is looked up at each call, and tests can still change m_system->values after
    // this point and before their request.
    devices.system = [this]() {
        return m_system.get();
    };
    MeasurementDevices::place(devices);
    // Only plain files directly in the directory are removed, which covers the packages, checksums
    // and .part files that a download leaves.
    for (const QString &name : QDir(m_sdCard.path()).entryList(QDir::Files))
        QFile::remove(m_sdCard.filePath(name));
}

void TestUpdate::cleanup()
{
    // The registration goes first: m_system itself stays until the next init() replaces it, and by
    // then nothing may reach the old object.
    MeasurementDevices::clear();
    m_server.reset();
}

std::unique_ptr<UpdateInfoDownloader> TestUpdate::makeInfoDownloader()
{
    return std::make_unique<UpdateInfoDownloader>();
}

// A package file on the server and its description.
QVariantMap TestUpdate::served(const QByteArray &content, const QString &md5)
{
    // The path has to match the one in the Url below. The returned map describes the content
    // truthfully, and a test that needs a mismatch overwrites single entries of it afterwards.
    m_server->set("packages/p.swu", content);
    return package("V9", m_server->base() + "packages/p.swu", double(content.size()),
                   md5.isEmpty() ? QString::fromLatin1(
                           QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex())
                                 : md5)
            .toVariantMap();
}

// The first row is the valid pair; each other row spoils either the serial number or the
// fingerprint, so a failure points at one rule.
void TestUpdate::storageValidity_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("fingerprint");
    QTest::addColumn<bool>("valid");
    // Leading zeros in the fingerprint are allowed.
    QTest::newRow("valid") << "5981234"
                           << "0042" << true;
    QTest::newRow("six digits") << "598123"
                                << "1" << false;
    QTest::newRow("eight digits") << "59812345"
                                  << "1" << false;
    // The length is right and only the third digit differs from the valid 5981234, so the refusal
    // comes from the leading digits.
    QTest::newRow("599") << "5991234"
                         << "1" << false;
    // In many regular expressions "$" also matches before a final line feed, so a pattern anchored
    // that way would let this one through.
    QTest::newRow("trailing line feed") << "5981234\n"
                                        << "1" << false;
    QTest::newRow("empty fingerprint") << "5981234"
                                       << "" << false;
    QTest::newRow("letter in fingerprint") << "5981234"
                                           << "12a" << false;
    // U+0663 is the Arabic-Indic digit three. QChar::isDigit() accepts it, so the check has to be
    // limited to 0 to 9.
    QTest::newRow("other script's digit") << "5981234" << QString::fromUtf8("12\u0663") << false;
}

void TestUpdate::storageValidity()
{
    QFETCH(QString, serial);
    QFETCH(QString, fingerprint);
    QFETCH(bool, valid);
    UpdateRequestInfoStorage storage;
    storage.setDeviceSerialnumber(serial);
    storage.setDeviceHwFingerprint(fingerprint);
    QCOMPARE(storage.isDeviceInfoValid(), valid);
    // The copy and the assignment to itself must both keep the values, including the invalid ones,
    // since this runs for every row.
    UpdateRequestInfoStorage copy(storage);
    copy = copy;
    QCOMPARE(copy.getDeviceSerialnumber(), serial);
}

void TestUpdate::requestBodyAndHeader()
{
    auto info = makeInfoDownloader();
    QSignalSpy finished(info.get(), &UpdateInfoDownloader::infoDownloadFinished);
    QSignalSpy requested(info.get(), &UpdateInfoDownloader::updateRequested);
    info->requestPackageList();
    info->requestPackageList(); // ignored while pending
    // Checked before the event loop has run again, so updateRequested must be emitted inside the
    // call. The ignored second call emits nothing.
    QCOMPARE(requested.count(), 1);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(info->latestError(), UpdateTypes::SUCCESS);
    // QJsonObject sorts its keys, which fixes the order of the lines. The comparison covers
    // everything the server recorded, so a second request would show up here as additional text.
    const QByteArray expected = "Content-Type: application/json; charset=utf-8\n"
                                "{\n"
                                "    \"HwFingerprint\": \"123456\",\n"
                                "    \"Product\": \"RT850 Device Software\",\n"
                                "    \"ProductId\": 1,\n"
                                "    \"Serialnumber\": \"5981234\",\n"
                                "    \"TypeId\": 30,\n"
                                "    \"Version\": \"V2.1.0\"\n"
                                "}\n";
    QCOMPARE(m_server->requests(), expected);
}

void TestUpdate::invalidDeviceInfoSendsNothing()
{
    // Same length as the valid number, but it starts with 599, which the storage refuses.
    m_system->values.insert("getVelkSerialNumber", qulonglong(5991234));
    auto info = makeInfoDownloader();
    QSignalSpy finished(info.get(), &UpdateInfoDownloader::infoDownloadFinished);
    QSignalSpy errors(info.get(), &UpdateInfoDownloader::errorOccured);
    info->requestLatestPackage();
    // There is no wait before these checks: the refusal, with its error and its finished signal,
    // must come from within requestLatestPackage() itself.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(info->latestError(), UpdateTypes::DEVICE_INFO_NOT_VALIDE);
    // Gives a request sent by mistake the time to arrive before the server's record is checked.
    QTest::qWait(200);
    QVERIFY(m_server->requests().isEmpty());
}

void TestUpdate::badMiddlePackage()
{
    QJsonObject bad = package("V2");
    bad.insert("Id", 5);
    // Three of the five entries are unusable: one with a numeric Id, one string and one number. V1
    // stands last to show that reading goes on after them.
    m_server->set("answer", arrayOf({package("V3"), bad, "text", 7, package("V1")}));
    auto info = makeInfoDownloader();
    QSignalSpy received(info.get(), &UpdateInfoDownloader::packageInfoReceived);
    QSignalSpy errors(info.get(), &UpdateInfoDownloader::errorOccured);
    QSignalSpy finished(info.get(), &UpdateInfoDownloader::infoDownloadFinished);
    info->requestPackageList();
    QVERIFY(finished.wait(20000));
    QCOMPARE(received.count(), 2);
    QCOMPARE(received.at(1).first().toJsonObject().value("Version").toString(), QString("V1"));
    // The three bad entries lead to one error signal in total, not one each.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<UpdateTypes::UpdateErrors>(),
             UpdateTypes::PACKAGE_NOT_VALIDE);
    // A bad entry is reported by signal only. The answer as a whole still counts as a success.
    QCOMPARE(info->latestError(), UpdateTypes::SUCCESS);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
}

// The limit of 10,000,000 bytes is inclusive.
void TestUpdate::answerSizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("success");
    QTest::newRow("exactly the limit") << 10000000 << true;
    QTest::newRow("one byte more") << 10000001 << false;
}

void TestUpdate::answerSizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, success);
    // Spaces between the brackets are valid JSON, so the answer is an empty array of any wanted
    // size. Both rows therefore differ in nothing but their length.
    QByteArray answer(size, ' ');
    answer[0] = '[';
    answer[size - 1] = ']';
    m_server->set("answer", answer);
    auto info = makeInfoDownloader();
    QSignalSpy finished(info.get(), &UpdateInfoDownloader::infoDownloadFinished);
    info->requestPackageList();
    QTRY_VERIFY_WITH_TIMEOUT(!info->isRequestPending(), 30000);
    // A transfer broken off at the limit could report its end a second time; the pause lets such a
    // signal arrive before the count is checked.
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), success);
    QCOMPARE(info->latestError(),
             success ? UpdateTypes::SUCCESS : UpdateTypes::UPDATEPACKAGE_TO_BIG);
}

void TestUpdate::wrongAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("error");
    // The object is a valid package, but the answer must be an array even for a single one.
    QTest::newRow("single object") << QJsonDocument(package("V3")).toJson() << 200
                                   << int(UpdateTypes::WRONG_SERVER_RESPONSE);
    QTest::newRow("not JSON") << QByteArray(100000, 'x') << 200
                              << int(UpdateTypes::WRONG_SERVER_RESPONSE);
    // The body alone would be an acceptable empty list, so only the status can make this row fail.
    QTest::newRow("server error") << QByteArray("[]") << 500 << int(UpdateTypes::NETWORK_ERROR);
}

void TestUpdate::wrongAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(int, error);
    m_server->set("answer", answer);
    m_server->set("status", QByteArray::number(status));
    // A message handler is a plain function pointer, so the lambda cannot capture anything and has
    // to write to a static list. The list outlives the row and is cleared for the next one.
    static QStringList critical;
    critical.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtCriticalMsg)
                    critical.append(text);
            });
    auto info = makeInfoDownloader();
    QSignalSpy finished(info.get(), &UpdateInfoDownloader::infoDownloadFinished);
    info->requestPackageList();
    QVERIFY(finished.wait(20000));
    QTest::qWait(100);
    // The checks below leave the function when they fail, so the previous handler is put back
    // before them.
    qInstallMessageHandler(previous);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(int(info->latestError()), error);
    // A large wrong answer is not copied whole into the log.
    for (const QString &line : critical)
        QVERIFY2(line.size() < 2000, qPrintable(QString::number(line.size())));
    // A wrong answer is logged as critical exactly once. For the server error only the length of
    // the lines is checked, not their number.
    if (error == UpdateTypes::WRONG_SERVER_RESPONSE)
        QCOMPARE(critical.size(), 1);
}

// Shows that a time-out belongs to its own request. With 2.5 s allowed, the first request starts
// at 0 s and is answered soon. The second starts at about 1.25 s and is answered at about 3.0 s. A
// timer left from the first would fire at 2.5 s and break it off, while the second's own runs
// until about 3.75 s.
void TestUpdate::oneTimerPerRequest()
{
    auto info = makeInfoDownloader();
    info->setRequestTimeout(2500);
    QSignalSpy finished(info.get(), &UpdateInfoDownloader::infoDownloadFinished);
    info->requestPackageList();
    QVERIFY(finished.wait(20000));
    QTest::qWait(1250);
    // The second answer comes 1.75 s later: past the first request's time-out, within its own.
    m_server->set("delay", "1.75");
    info->requestPackageList();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
    QCOMPARE(finished.at(1).first().toBool(), true);
    QCOMPARE(info->latestError(), UpdateTypes::SUCCESS);

    // A request that gets no answer in time ends once, as a network error.
    m_server->set("delay", "5");
    // Five seconds of delay against a time-out of 2.5 s, so the time-out ends this request and not
    // the answer.
    info->requestPackageList();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 20000);
    // A late second end of the same request would raise the count to 4 within this pause.
    QTest::qWait(300);
    QCOMPARE(finished.count(), 3);
    QCOMPARE(finished.at(2).first().toBool(), false);
    QCOMPARE(info->latestError(), UpdateTypes::NETWORK_ERROR);
    QVERIFY(!info->isRequestPending());
}

void TestUpdate::downloadLeavesPackageAndChecksum()
{
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    // The 17 bytes beyond 3 MiB make the last piece a partial one, which has to be written and
    // hashed as well.
    QByteArray content(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    // The term i / 251 shifts the pattern as it goes on, so a piece that is lost, repeated or
    // swapped changes the content instead of matching its neighbour.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 + i / 251);
    const QByteArray md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
    // The description carries the digest in capitals. It must still match, and the checksum file
    // is expected to hold it in small letters.
    QVariantMap info = served(content, QString::fromLatin1(md5).toUpper());
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    QSignalSpy progress(&downloader, &UpdatePackageDownloader::downloadProgressChanged);
    QSignalSpy started(&downloader, &UpdatePackageDownloader::downloadStarted);
    downloader.startDownload(info);
    // No event loop has run yet, so downloadStarted must be emitted within startDownload().
    QCOMPARE(started.count(), 1);
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);
    QCOMPARE(downloader.latestDownloadError(), UpdateTypes::DL_NO_ERROR);
    QCOMPARE(progress.last().first().toInt(), 100);
    QFile package(m_sdCard.filePath("rt850hd-software.swu"));
    QVERIFY(package.open(QIODevice::ReadOnly));
    QVERIFY(package.readAll() == content);
    QFile checksum(m_sdCard.filePath("rt850hd-software.swu.md5sum"));
    QVERIFY(checksum.open(QIODevice::ReadOnly));
    const QByteArray line = checksum.readAll();
    // 32 digits, two spaces, 18 characters of file name and the line feed make 53.
    QCOMPARE(line.size(), 53);
    // The name in this line is not the one the package has on the card: the file is called
    // rt850hd-software.swu. The two must not be made equal by mistake.
    QCOMPARE(line, md5 + "  rt850-software.swu\n");
}

// Unacceptable descriptions (address, size or digest) end in DL_UNKNOWN_ERROR. Failures that need
// the server's part, or the finished content, have errors of their own.
void TestUpdate::downloadFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("wrong MD5") << "md5" << int(UpdateTypes::DL_CHECKSUM_INCORRECT);
    QTest::newRow("stall") << "stall" << int(UpdateTypes::DL_NETWORK_ERROR);
    QTest::newRow("http address") << "http" << int(UpdateTypes::DL_UNKNOWN_ERROR);
    // The name localhost leads to the same machine, so the refusal rests on the host name
    // differing from the service's.
    QTest::newRow("another host") << "host" << int(UpdateTypes::DL_UNKNOWN_ERROR);
    QTest::newRow("negative size") << "negative" << int(UpdateTypes::DL_UNKNOWN_ERROR);
    QTest::newRow("short MD5") << "shortmd5" << int(UpdateTypes::DL_UNKNOWN_ERROR);
    QTest::newRow("missing file") << "missing" << int(UpdateTypes::DL_NETWORK_ERROR);
}

void TestUpdate::downloadFailures()
{
    QFETCH(QString, kind);
    QFETCH(int, error);
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    // Keeps the "stall" row short: the server stops sending, and the download gives up after 500
    // ms without data.
    downloader.setNetworkTimeout(500);
    const QByteArray content(200000, 'u');
    QVariantMap info = served(content);
    // Each branch changes one thing in a setup that would otherwise succeed. The digest of 32
    // times 'b' is well formed, so it is noticed only once the content has been hashed.
    if (kind == "md5")
        info.insert("Md5", QString(32, 'b'));
    else if (kind == "stall")
        m_server->set("stall", "");
    else if (kind == "http")
        info.insert("Url", QString(m_server->base() + "packages/p.swu").replace("https", "http"));
    else if (kind == "host")
        info.insert("Url",
                    QString(m_server->base() + "packages/p.swu").replace("127.0.0.1", "localhost"));
    else if (kind == "negative")
        info.insert("Packagesize", -5);
    else if (kind == "shortmd5")
        info.insert("Md5", QString(31, 'a'));
    else if (kind == "missing")
        info.insert("Url", m_server->base() + "packages/none.swu");
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    QSignalSpy failed(&downloader, &UpdatePackageDownloader::downloadFailed);
    downloader.startDownload(info);
    // Polls the count instead of calling finished.wait(), because a refused description may end
    // inside startDownload(), and wait() would then wait for another signal.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 30000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(int(downloader.latestDownloadError()), error);
    QVERIFY(!downloader.isDownloadInProgress());
    // The .part files must be gone as well, not only the final names.
    QCOMPARE(QDir(m_sdCard.path()).entryList(QDir::Files), QStringList());
    m_server->unset("stall");
}

void TestUpdate::bodyLongerThanAnnouncedFails()
{
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    // The first 100,000 bytes are the package announced; the server sends ten times as much.
    QByteArray content(1000000, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 13 + i / 977);
    QVariantMap info = served(content);
    // Size and digest both fit the first 100,000 bytes. A downloader that simply stopped reading
    // there would find a correct checksum, so the surplus itself has to count as the failure.
    info.insert("Packagesize", 100000);
    info.insert("Md5", QString::fromLatin1(QCryptographicHash::hash(content.left(100000),
                                                                    QCryptographicHash::Md5)
                                                   .toHex()));
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    QSignalSpy progress(&downloader, &UpdatePackageDownloader::downloadProgressChanged);
    downloader.startDownload(info);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 30000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(downloader.latestDownloadError(), UpdateTypes::DL_NETWORK_ERROR);
    // Measured against the announced size, the full body would come to 1000 percent.
    for (const QList<QVariant> &report : progress)
        QVERIFY2(report.first().toInt() <= 100, qPrintable(report.first().toString()));
    QCOMPARE(QDir(m_sdCard.path()).entryList(QDir::Files), QStringList());
}

void TestUpdate::nothingUnderTheFinalNamesUntilWhole()
{
    // A pair from an earlier download goes at the start, the checksum with it.
    m_server->set("stall", "");
    // Plants an older pair that the new download must remove before its own package is complete.
    for (const char *name : {"rt850hd-software.swu", "rt850hd-software.swu.md5sum"}) {
        QFile old(m_sdCard.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    const QByteArray content(2 * 1024 * 1024, 'k');
    QSignalSpy progress(&downloader, &UpdatePackageDownloader::downloadProgressChanged);
    downloader.startDownload(served(content));
    // The stalled server sends only part of the body. Waiting for 40 percent makes sure that data
    // has arrived before the directory is looked at.
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().first().toInt() >= 40, 30000);
    // Killed now, the unit would find no package to install.
    QCOMPARE(QDir(m_sdCard.path()).entryList(QDir::Files),
             QStringList({"rt850hd-software.swu.md5sum.part", "rt850hd-software.swu.part"}));
    // The cancel comes while the server still stalls. Only then is the stall lifted, so that the
    // second download can run to its end.
    downloader.cancelDownload();
    m_server->unset("stall");

    // Created after the cancel, so that nothing the first download emitted is counted for the
    // second.
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    downloader.startDownload(served(content));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    QCOMPARE(finished.last().first().toBool(), true);
    // The list must match exactly: both .part files have turned into the final names and none is
    // left over.
    QCOMPARE(QDir(m_sdCard.path()).entryList(QDir::Files),
             QStringList({"rt850hd-software.swu", "rt850hd-software.swu.md5sum"}));
    QFile package(m_sdCard.filePath("rt850hd-software.swu"));
    QVERIFY(package.open(QIODevice::ReadOnly));
    QVERIFY(package.readAll() == content);
}

// Killed at any point, a download leaves under the final names either nothing, or the whole
// package, or the whole package with its checksum: never a checksum beside a part.
void TestUpdate::killedDownloadLeavesNoHalfPair()
{
    // Slows the transfer down, so that a kill at a random moment has a fair chance of falling
    // inside it.
    m_server->set("slow", "");
    QByteArray content(2 * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 31 + i / 4093);
    const QVariantMap info = served(content);
    const QString md5 = info.value("Md5").toString();
    const QString line = md5 + "  rt850-software.swu\n";
    QDir sd(m_sdCard.path());
    // Only reported at the end and not checked, since the random moments decide how many downloads
    // get through.
    int whole = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A process of its own is needed because SIGKILL leaves no chance to clean up. It shares
        // none of the TLS setup made here, so it gets the path of the accepted certificate as its
        // last argument.
        child.start(DOWNLOAD_CHILD,
                    {m_sdCard.path(), info.value("Url").toString(), QString::number(content.size()),
                     md5, m_certs.path() + "/cert.pem"});
        // The first output shows that the child is up, so its start-up time does not eat into the
        // random delay.
        QVERIFY(child.waitForReadyRead(20000));
        // From the start of the transfer to well past its end (about a second and a half).
        QTest::qWait(int(QRandomGenerator::global()->bounded(2000)));
        // Read before the kill, so "finished 1" means that the download had ended while the child
        // was still alive.
        const bool finished = child.readAll().contains("finished 1");
        child.kill(); // SIGKILL, to the child alone and only while it runs
        child.waitForFinished(10000);
        const bool package = sd.exists("rt850hd-software.swu");
        const bool checksum = sd.exists("rt850hd-software.swu.md5sum");
        // A checksum without its package would break the rule. The reverse is allowed, so the
        // package has to get its final name first.
        QVERIFY2(!checksum || package, qPrintable(QString::number(round)));
        // A package with no checksum yet must already have its complete content.
        if (package) {
            QFile file(sd.filePath("rt850hd-software.swu"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() == content, qPrintable(QString::number(round)));
        }
        if (checksum) {
            QFile file(sd.filePath("rt850hd-software.swu.md5sum"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLatin1(file.readAll()), line);
            ++whole;
        }
        // Once success has been reported the checksum must be there, and by the check above the
        // package with it.
        QVERIFY(!finished || checksum);
        // Removes partial files too, so that the next round starts with an empty card.
        for (const QString &name : sd.entryList(QDir::Files))
            sd.remove(name);
    }
    m_server->unset("slow");
    // The kills fell both inside and after transfers.
    qInfo("%d of 10 downloads were whole when killed", whole);
}

// {base} and {port} are placeholders that redirects() fills in, because the server has not been
// started when the rows are made. Redirects may lead elsewhere on the same HTTPS host; another
// host name, plain HTTP or an endless chain fails.
void TestUpdate::redirects_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("error");
    QTest::newRow("same host") << "{base}packages/p.swu" << int(UpdateTypes::DL_NO_ERROR);
    QTest::newRow("relative") << "/packages/p.swu" << int(UpdateTypes::DL_NO_ERROR);
    // Leads to the same server and the same file, so nothing but the host name can be the reason
    // for the failure.
    QTest::newRow("another host") << "https://localhost:{port}/packages/p.swu"
                                  << int(UpdateTypes::DL_FAILED_CONTACTING_SERVER);
    QTest::newRow("plain http") << "http://127.0.0.1:{port}/packages/p.swu"
                                << int(UpdateTypes::DL_FAILED_CONTACTING_SERVER);
    // The target lies under /moved/ again and is redirected in turn, so the download must give up
    // at some point.
    QTest::newRow("endless") << "/moved/again" << int(UpdateTypes::DL_FAILED_CONTACTING_SERVER);
}

void TestUpdate::redirects()
{
    QFETCH(QString, location);
    QFETCH(int, error);
    // QUrl::port() gives -1 when the address names no port; the text is then left empty.
    const QString port = QUrl(m_server->base()).port() > 0
                                 ? QString::number(QUrl(m_server->base()).port())
                                 : QString();
    m_server->set("redirect",
                  location.replace("{base}", m_server->base()).replace("{port}", port).toUtf8());
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    const QByteArray content(300000, 'r');
    QVariantMap info = served(content);
    // The content is stored under packages/, so the download can only succeed by following the
    // redirect.
    info.insert("Url", m_server->base() + "moved/p.swu");
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    downloader.startDownload(info);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    QCOMPARE(int(downloader.latestDownloadError()), error);
    QCOMPARE(finished.first().first().toBool(), error == int(UpdateTypes::DL_NO_ERROR));
    if (error == int(UpdateTypes::DL_NO_ERROR)) {
        QFile package(m_sdCard.filePath("rt850hd-software.swu"));
        QVERIFY(package.open(QIODevice::ReadOnly));
        QVERIFY(package.readAll() == content);
    } else {
        // A refused redirect must leave no partial file either.
        QCOMPARE(QDir(m_sdCard.path()).entryList(QDir::Files), QStringList());
    }
    m_server->unset("redirect");
}

// Files of this process cannot grow past a limit while it lives; writes beyond it come up short.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, so an instance should cover only the code that is
    // meant to hit it.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. When it is ignored, a write beyond the limit
        // returns an error instead. This comes before the limit is lowered, so the signal cannot
        // strike in between.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. An ordinary process may raise it again up to the hard
        // limit, which the destructor depends on.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit is lifted while the signal is still ignored.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The limit lies at 1,049,576 bytes of a package of 3,145,728. The write that crosses it may
// return fewer bytes than asked without an error, so the downloader has to compare the count and
// not only look for a failed call.
void TestUpdate::shortPackageWriteFails()
{
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    // The content is handed to the server before the limit applies, so only the download runs into
    // it.
    const QVariantMap info = served(QByteArray(3 * 1024 * 1024, 'w'));
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    QSignalSpy failed(&downloader, &UpdatePackageDownloader::downloadFailed);
    {
        // The package stops growing a third of the way, in the middle of what arrived.
        const FileSizeLimit limit(1024 * 1024 + 1000);
        downloader.startDownload(info);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 30000);
    }
    // Lets any late signal arrive, now that writing works again: the failure must have been
    // reported once and for good.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(downloader.latestDownloadError(), UpdateTypes::DL_FAILED_WRITING_FILE);
    QVERIFY(!downloader.isDownloadInProgress());
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu")));
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu.md5sum")));
}

void TestUpdate::untrustedServerFails()
{
    // Runs beside m_server, so it has the same host but another port. The download is expected to
    // get as far as the TLS handshake, which shows that the port plays no part in the host check.
    UpdateServer other;
    QVERIFY(other.start(m_untrustedCerts.path()));
    other.set("packages/p.swu", QByteArray(1000, 'x'));
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    QSignalSpy network(&downloader, &UpdatePackageDownloader::networkError);
    downloader.startDownload(package("V9", other.base() + "packages/p.swu", 1000).toVariantMap());
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, 30000);
    QCOMPARE(downloader.latestDownloadError(), UpdateTypes::DL_SSL_ERROR);
    // A certificate problem is reported through its own error and not through networkError as
    // well.
    QCOMPARE(network.count(), 0);
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu")));
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu.md5sum")));

    // The service's answer from an untrusted server is a network error, not a package list.
    CApplicationSettings::instance()->setCustomSetting("VELK_UPDATE_SERVICE_URL",
                                                       other.base() + "api/");
    auto info = makeInfoDownloader();
    QSignalSpy infoFinished(info.get(), &UpdateInfoDownloader::infoDownloadFinished);
    info->requestPackageList();
    QVERIFY(infoFinished.wait(20000));
    QCOMPARE(info->latestError(), UpdateTypes::NETWORK_ERROR);
    // The handshake fails before anything is sent, so the device data never gets to this server.
    QVERIFY(other.requests().isEmpty());
}

// Free space must be more than twice the package size: for 1000 bytes, 2000 are refused and 2001
// are enough.
void TestUpdate::diskSpaceBound()
{
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    const QVariantMap info = served(QByteArray(1000, 'd'));
    downloader.setFreeSpaceProbe([](const QString &) { return qint64(2000); });
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    downloader.startDownload(info);
    // Checked without a wait: the refusal happens inside startDownload().
    QCOMPARE(downloader.latestDownloadError(), UpdateTypes::DL_NOT_ENOUGH_DISK_SPACE);
    QCOMPARE(finished.count(), 1);
    downloader.setFreeSpaceProbe([](const QString &) { return qint64(2001); });
    downloader.startDownload(info);
    QVERIFY(downloader.isDownloadInProgress());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.last().first().toBool(), true);
    // 3 GB announced on 5 GB free: read in 32 bits the size would turn negative and pass.
    QVariantMap huge = info;
    // Twice 3,000,000,000 is 6,000,000,000, more than the 5,000,000,000 free. In a signed 32-bit
    // number the size would become -1,294,967,296.
    huge.insert("Packagesize", 3000000000.0);
    downloader.setFreeSpaceProbe([](const QString &) { return Q_INT64_C(5000000000); });
    downloader.startDownload(huge);
    QCOMPARE(downloader.latestDownloadError(), UpdateTypes::DL_NOT_ENOUGH_DISK_SPACE);
}

// A start during a running download stops that one and begins none of its own, which is reported
// as DL_ONGOING_DOWNLOAD. Only an explicit cancel emits downloadCanceled.
void TestUpdate::secondStartStopsTheFirst()
{
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    m_server->set("stall", "");
    const QVariantMap info = served(QByteArray(100000, 's'));
    QSignalSpy failed(&downloader, &UpdatePackageDownloader::downloadFailed);
    QSignalSpy canceled(&downloader, &UpdatePackageDownloader::downloadCanceled);
    downloader.startDownload(info);
    // The server stalls after a part of the body, so the download is sure to be under way and
    // cannot finish by itself.
    QTRY_VERIFY_WITH_TIMEOUT(downloader.getDownloadProgress() > 0, 20000);
    downloader.startDownload(info);
    QCOMPARE(downloader.latestDownloadError(), UpdateTypes::DL_ONGOING_DOWNLOAD);
    QVERIFY(!downloader.isDownloadInProgress());
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu")));
    QCOMPARE(canceled.count(), 0);
    // The operator's cancel says so.
    downloader.startDownload(info);
    // This third start is a fresh download, as the second call left nothing running.
    QTRY_VERIFY_WITH_TIMEOUT(downloader.getDownloadProgress() > 0, 20000);
    downloader.cancelDownload();
    QCOMPARE(canceled.count(), 1);
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu.md5sum")));
    m_server->unset("stall");
}

void TestUpdate::cancelWhileWritingThenAgain()
{
    UpdatePackageDownloader downloader;
    downloader.setTargetDir(m_sdCard.path());
    // Large enough for data to be still waiting to be written when the first progress report
    // comes. The 5 bytes beyond 24 MiB make the last piece a partial one.
    QByteArray content(24 * 1024 * 1024 + 5, Qt::Uninitialized);
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i % 253);
    const QVariantMap info = served(content);
    QSignalSpy finished(&downloader, &UpdatePackageDownloader::downloadFinished);
    QSignalSpy canceled(&downloader, &UpdatePackageDownloader::downloadCanceled);
    // Cancelled from inside the first progress report, with blocks on their way to the disk.
    QMetaObject::Connection once = connect(
            &downloader, &UpdatePackageDownloader::downloadProgressChanged, &downloader, [&](int) {
                // Skips reports without progress, such as the return to 0 that belongs to starting
                // or cancelling.
                if (downloader.isDownloadInProgress() && downloader.getDownloadProgress() > 0) {
                    // Disconnected before the cancel, because cancelling sets the progress back
                    // and may report it, which would call this lambda again from within itself.
                    disconnect(once);
                    downloader.cancelDownload();
                }
            });
    downloader.startDownload(info);
    QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, 30000);
    QVERIFY(!downloader.isDownloadInProgress());
    QCOMPARE(downloader.getDownloadProgress(), 0);
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu")));
    QVERIFY(!QFile::exists(m_sdCard.filePath("rt850hd-software.swu.md5sum")));
    disconnect(once);

    // The next download starts from nothing: no block or digest of the cancelled one in it.
    finished.clear();
    downloader.startDownload(info);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    QFile package(m_sdCard.filePath("rt850hd-software.swu"));
    QVERIFY(package.open(QIODevice::ReadOnly));
    QVERIFY(package.readAll() == content);
}

// A disk that takes nothing holds the producer once every block waits for it, and what it then
// takes is the data in order.
void TestUpdate::sinkHoldsAtMostItsBlocks()
{
    // A pipe that nobody reads accepts data only until its buffer is full; after that the write
    // blocks. This imitates the disk that takes nothing.
    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    QFile out;
    QVERIFY(out.open(pipe[1], QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    Velk::Backend::Md5 hash;
    // Atomic because the sink may call back from a thread other than this one.
    std::atomic<bool> failed{false};
    PackageSink sink;
    sink.start(&out, &hash, [&failed]() { failed = true; });
    // Three times what the sink can hold, so the blocks have to be reused after the pipe starts to
    // drain.
    const int blocks = 3 * PackageSink::BlockCount;
    std::atomic<int> committed{0};
    QCryptographicHash expected(QCryptographicHash::Md5);
    std::thread producer([&]() {
        for (int b = 0; b < blocks; ++b) {
            int room = 0;
            // Waits while no block is free. A null result means that the sink has given up, and
            // the producer then stops.
            char *space = sink.reserve(&room);
            if (!space || room != PackageSink::BlockBytes)
                return;
            // The value depends on the block and on the 4096-byte stretch within it: block 0
            // starts with 0 and block 1 with 31. Blocks written in the wrong order therefore
            // change the digest.
            for (int i = 0; i < room; ++i)
                space[i] = char(b * 31 + i / 4096);
            expected.addData(space, room);
            if (!sink.commit(room))
                return;
            // Counted only after a successful commit, so the number is that of blocks handed over,
            // whether written or waiting.
            ++committed;
        }
    });
    // One block in the write that cannot end, the others waiting behind it: the producer holds.
    QTRY_COMPARE_WITH_TIMEOUT(committed.load(), PackageSink::BlockCount, 20000);
    // The count must stay where it is. Without the pause, a producer that was merely slow would
    // look like one that is held.
    QTest::qWait(300);
    QCOMPARE(committed.load(), PackageSink::BlockCount);
    QFile in;
    QVERIFY(in.open(pipe[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QCryptographicHash read(QCryptographicHash::Md5);
    qint64 total = 0;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    // Reads a known number of bytes and not up to the end of the file: the writing end is still
    // open in out, so a further read would block.
    while (total < qint64(blocks) * PackageSink::BlockBytes) {
        const qint64 n = in.read(piece.data(), piece.size());
        QVERIFY(n > 0);
        read.addData(piece.constData(), int(n));
        total += n;
    }
    // The producer thread fills expected without a lock, so it must have ended before the digest
    // is read here.
    producer.join();
    QCOMPARE(committed.load(), blocks);
    // finish() comes before hash.result(), since the sink works on hash and out until it is done.
    // Both objects are declared before the sink and outlive it.
    QVERIFY(sink.finish());
    QVERIFY(!failed);
    QCOMPARE(hash.result(), expected.result());
    QCOMPARE(read.result(), expected.result());
}

void TestUpdate::packageListAndNewerVersion()
{
    UpdateDownloader downloader;
    downloader.initialize(std::make_unique<UpdateRequestInfoStorage>());
    QSignalSpy newer(&downloader, &UpdateDownloader::newerVersionAvailableChanged);
    QSignalSpy finished(&downloader, &UpdateDownloader::infoDownloadFinished);
    // The first version equals the device's "V2.1.0" except for letter case. V2.0.0 in second
    // place does not count as a new version here, although it does below, where it is the only
    // package.
    m_server->set("answer", arrayOf({package("v2.1.0"), package("V2.0.0")}));
    downloader.requestLatestPackages();
    QVERIFY(finished.wait(20000));
    QCOMPARE(downloader.getPackages().size(), 2);
    QVERIFY(!downloader.isNewerVersionAvailable()); // letter case does not count
    QCOMPARE(newer.count(), 0);
    const QVariantMap first = downloader.getPackages().first().toMap();
    QCOMPARE(first.value("ReleaseNote").toString(), QString("first\nsecond"));
    QVERIFY(!first.value("CreationDate").toString().isEmpty());

    QJsonObject undated = package("V2.0.0");
    // Not in the ISO form of the other packages. The package is kept, but its date is expected to
    // be empty in the list.
    undated.insert("CreationDate", "30.11.2026");
    m_server->set("answer", arrayOf({undated}));
    downloader.requestLatestPackages();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 20000);
    QVERIFY(downloader.isNewerVersionAvailable()); // an older one counts as well
    QCOMPARE(newer.count(), 1);
    QCOMPARE(downloader.getPackages().first().toMap().value("CreationDate").toString(), QString());
    // An empty description counts as installed.
    QVERIFY(downloader.isAlreadyInstalled(QVariantMap()));
}

void TestUpdate::notifierChoicesSurviveARestart()
{
    // Captured by reference in run(), so moving this variable on moves the notifier's day as well.
    QDate today(2026, 12, 18);
    CApplicationSettings::instance()->setCustomSetting("VELK_UPDATE_MUTE_UNTIL_DATE", "none yet");
    CApplicationSettings::instance()->setCustomSetting("VELK_UPDATE_BLOCK_VERSION", "none");
    // Each call imitates one program run with new objects, so a choice can only carry over through
    // the application settings. The answer is brought in by emitting the downloader's signals,
    // without any network.
    auto run = [&](const QString &version) {
        auto downloader = std::make_unique<UpdateDownloader>();
        auto notifier = std::make_unique<UpdateNotifier>(downloader.get());
        notifier->setToday([&today]() { return today; });
        QSignalSpy notified(notifier.get(), &UpdateNotifier::newerVersionAvailable);
        emit downloader->infoDownloader()->updateRequested();
        emit downloader->infoDownloader()->packageInfoReceived(package(version));
        // The same answer again raises nothing more in this run.
        emit downloader->infoDownloader()->updateRequested();
        emit downloader->infoDownloader()->packageInfoReceived(package(version));
        // The downloader is returned together with the notifier, which was given a plain pointer
        // to it and is still used by the caller.
        return std::make_tuple(std::move(downloader), std::move(notifier), notified.count());
    };
    // An unparsable mute date mutes nothing.
    {
        auto [downloader, notifier, count] = run("V3.0");
        QCOMPARE(count, 1);
        // Mutes the notice for the rest of this day: the next run on the same date counts 0, and
        // the one a day later counts 1 again.
        notifier->remindMeLater();
    }
    {
        auto [downloader, notifier, count] = run("V3.0");
        QCOMPARE(count, 0);
    }
    today = today.addDays(1);
    {
        auto [downloader, notifier, count] = run("V3.0");
        QCOMPARE(count, 1);
        // Blocks this version for good, across runs and regardless of letter case, while V3.1 is
        // announced again.
        notifier->rejectUpdate();
    }
    {
        auto [downloader, notifier, count] = run("v3.0");
        QCOMPARE(count, 0);
    }
    {
        auto [downloader, notifier, count] = run("V3.1");
        QCOMPARE(count, 1);
    }
}

void TestUpdate::notifierWatchesTheNetwork()
{
    m_server->set("answer", arrayOf({package("V4.0")}));
    CApplicationSettings::instance()->setCustomSetting("VELK_UPDATE_BLOCK_VERSION", "none");
    // A mute date of today no longer mutes, as the notice is expected below.
    CApplicationSettings::instance()->setCustomSetting("VELK_UPDATE_MUTE_UNTIL_DATE",
                                                       QDate::currentDate().toString(Qt::TextDate));
    UpdateDownloader downloader;
    downloader.initialize(std::make_unique<UpdateRequestInfoStorage>());
    UpdateNotifier notifier(&downloader);
    // Read by the probe through a reference, so a plain assignment later in the test switches the
    // network on or off for the notifier.
    bool online = false;
    notifier.setOnlineProbe([&online]() { return online; });
    notifier.setIntervals(100, 60000);
    QSignalSpy notified(&notifier, &UpdateNotifier::newerVersionAvailable);
    QSignalSpy finished(&downloader, &UpdateDownloader::infoDownloadFinished);
    notifier.delayedInitialization();
    // While the probe reports no network, the watcher must not start and no request may end, not
    // even with an error.
    QTest::qWait(300);
    QVERIFY(!notifier.isUpdateWatcherRunning());
    QCOMPARE(finished.count(), 0);
    online = true;
    // Going online alone has to start the watcher and lead to a request; the test makes no further
    // call on the notifier.
    QTRY_VERIFY_WITH_TIMEOUT(notifier.isUpdateWatcherRunning(), 5000);
    QVERIFY(finished.wait(20000));
    QTRY_COMPARE_WITH_TIMEOUT(notified.count(), 1, 5000);
    online = false;
    // Losing the network stops the watcher again, so it follows the probe in both directions.
    QTRY_VERIFY_WITH_TIMEOUT(!notifier.isUpdateWatcherRunning(), 5000);
}

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
