/*
 * Starts downloads of one project from a fake cloud service that is told, row by row, to
 * misbehave, and checks what each failure leaves on disk and reports. initTestCase fills the
 * service's bucket and fetches a good local copy once; the rows then download over that same copy,
 * so each must leave it unchanged for the next. A row acts through faults, which alter single
 * replies, or through extra keys in the service's configuration. Service, client and target folder
 * are shared by the rows, and cleanup resets the download id between them.
 */
#include "fakecloudservice.h"
#include "libcloudclient/cdownloadfilehandle.h"
#include "libcloudclient/ctavrinwebapi.h"
#include "testsupport/logcapture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace Tavrin::Web;
using Tavrin::Base::CErrorCode;

namespace {
// Bounds the waiting of the test itself. It has to stay well above hdLimitMs, the client's request
// limit, so that a stalled request ends as the client's error and not as a test out of time.
const int hdWaitMs = 60000;
const int hdLimitMs = 3000;
const QString hdBucket = QStringLiteral("hostilebucket");
const QString hdProjectId = QStringLiteral("{6d5b1a52-0000-4000-8000-0000000000aa}");
const qint64 hdLiarListedSize = 10;
} // namespace

// A service that lies, cuts and stalls: every download ends in an error, the local copy of the
// project stays byte for byte as it was, and no more than the listed sizes (plus one read
// block) ever reach the disk.
class TestHostileDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void hostileServiceNeverFinishes_data();
    void hostileServiceNeverFinishes();

private:
    static void writeFile(const QString &path, qint64 size, quint32 seed);
    QMap<QString, QByteArray> hashes(const QString &root) const;
    qint64 bytesBeside(const QString &root) const;
    QJsonObject config() const;

    FakeCloudService *m_service = nullptr;
    LogCapture *m_log = nullptr;
    CTavrinWebApi *m_api = nullptr;
    QTemporaryDir m_root;
    // Ends in a slash, which hashes and bytesBeside rely on.
    QString m_target;
    qint64 m_listedBytes = 0;
    unsigned int m_downloadId = 0;
};

// The same seed gives the same bytes, so the two pictures of 3000 bytes need different seeds to
// differ. A failed check in here marks the test as failed but returns only to the caller, which
// goes on.
void TestHostileDownload::writeFile(const QString &path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QRandomGenerator random(seed);
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    QCOMPARE(file.write(bytes), size);
}

// Maps the path of each readable file below root to the SHA-256 of its content, so comparing two
// maps finds changed, added and removed files at once. A file that can't be opened is left out and
// so counts as missing.
QMap<QString, QByteArray> TestHostileDownload::hashes(const QString &root) const
{
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        result.insert(path.mid(root.size()), hash.result().toHex());
    }
    return result;
}

// What lies in the download's folder but outside the local project: the staging copy.
qint64 TestHostileDownload::bytesBeside(const QString &root) const
{
    qint64 total = 0;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash at the end of m_target matters: a folder beside the project whose name merely
        // begins with Hostile does not match the prefix and is counted.
        if (!path.startsWith(m_target))
            total += QFileInfo(path).size();
    }
    return total;
}

QJsonObject TestHostileDownload::config() const
{
    QJsonObject config = FakeCloudService::defaultConfig();
    config.insert("projects", QJsonArray{QJsonObject{{"projectName", "Hostile"},
                                                     {"projectId", hdProjectId},
                                                     {"webProjectId", "w-9"},
                                                     {"projectFolderName", hdBucket}}});
    return config;
}

void TestHostileDownload::initTestCase()
{
    m_log = new LogCapture;
    m_service = new FakeCloudService;
    m_service->configureClient();
    CApplicationSettings::instance()->setCustomSetting(
            QStringLiteral("TavrinCloudRequestTimeoutMs"), QString::number(hdLimitMs));
    CTavrinWebLibrary::initialize();
    const QString stored = m_service->bucketDir(hdBucket);
    writeFile(stored + "/project.zd", 700, 1);
    writeFile(stored + "/DB/Hostile.db3", 65536, 2);
    writeFile(stored + "/Picture/Sec/0001.jpg", 3000, 3);
    writeFile(stored + "/Picture/Sec/0002.jpg", 3000, 4);
    // 700 + 65536 + 3000 + 3000 + 10 = 72246 bytes. The last ten belong to liar.bin, which is not
    // part of the download below; the test adds it to the listing later.
    m_listedBytes = 700 + 65536 + 3000 + 3000 + hdLiarListedSize;

    // The operator's local copy, fetched whole once.
    m_service->setConfig(config());
    m_target = m_root.filePath("Projects/Hostile/");
    m_api = new CTavrinWebApi;
    QSignalSpy login(m_api, &CTavrinWebApi::loginResult);
    m_api->login(QStringLiteral("alice"), alicePassword);
    QVERIFY(login.wait(hdWaitMs));
    QSignalSpy finished(m_api, &CTavrinWebApi::downloadFinished);
    m_api->downloadProject(hdProjectId, "w-9", hdBucket, m_target);
    QVERIFY(finished.wait(hdWaitMs));
    // Four files stored, four fetched: the copy is whole before the first lie is told.
    QCOMPARE(hashes(m_target).size(), 4);
}

void TestHostileDownload::cleanupTestCase()
{
    // The client goes first, while the service it talks to still exists. After an early failure in
    // initTestCase some pointers are still null, which delete accepts.
    delete m_api;
    delete m_service;
    delete m_log;
}

// A case that failed early may leave its download running; it must not reach the next case.
void TestHostileDownload::cleanup()
{
    if (QTest::currentTestFailed() && m_downloadId != 0)
        m_api->abortDownload(m_downloadId);
    m_downloadId = 0;
}

void TestHostileDownload::hostileServiceNeverFinishes_data()
{
    QTest::addColumn<QJsonArray>("faults");
    QTest::addColumn<QJsonObject>("extra");
    // An int, so that a row can say -1 for "some error, no matter which"; otherwise it is the
    // Error the client must report.
    QTest::addColumn<int>("error");

    const QString listing = QStringLiteral("listoffilesfromlocations");
    const QString photo = QStringLiteral("webdav/.*/Picture/Sec/0002.jpg$");
    const QString liar = QStringLiteral("webdav/.*/Misc/liar.bin$");
    const int any = -1;
    QTest::newRow("listing cut mid-element")
            << QJsonArray{QJsonObject{{"path", listing}, {"truncate", 0.6}}} << QJsonObject()
            << int(ErrorInvalidResponse);
    QTest::newRow("listing count too high")
            << QJsonArray() << QJsonObject{{"listCount", 42}} << int(ErrorInvalidResponse);
    QTest::newRow("listing count too low")
            << QJsonArray() << QJsonObject{{"listCount", 2}} << int(ErrorInvalidResponse);
    QTest::newRow("listing answered with a redirect")
            << QJsonArray{QJsonObject{{"path", listing},
                                      {"status", 302},
                                      {"headers", QJsonObject{{"Location", "https://127.0.0.1/"}}}}}
            << QJsonObject() << any;
    // The path is a pattern, in which the braces around the project id would have a meaning of
    // their own, hence the escape. The reply is held back past hdLimitMs, so the client's limit
    // has to end the wait.
    QTest::newRow("readiness check stalls forever") << QJsonArray{QJsonObject{
            {"path", "api/Projects/" + QRegularExpression::escape(hdProjectId) + "$"},
            {"delay", 60}}} << QJsonObject() << int(ErrorTimeOut);
    // 1 << 30 is 1073741824 bytes against a listed 10. Here the size is announced, so the reply
    // can be refused before its body is read; in the next row nothing is announced and the excess
    // shows only during the reading.
    QTest::newRow("file announces a gigabyte over its listed size")
            << QJsonArray{QJsonObject{{"path", liar}, {"oversize", 1 << 30}}} << QJsonObject()
            << int(ErrorInvalidResponse);
    QTest::newRow("file sends a gigabyte in chunks over its listed size")
            << QJsonArray{QJsonObject{{"path", liar}, {"oversize", 1 << 30}, {"announce", false}}}
            << QJsonObject() << int(ErrorInvalidResponse);
    // Five bytes in a well-formed 200 where ten are listed: a complete reply is not yet a complete
    // file.
    QTest::newRow("file shorter than listed")
            << QJsonArray{QJsonObject{{"path", liar}, {"status", 200}, {"body", "12345"}}}
            << QJsonObject() << int(ErrorInvalidResponse);
    QTest::newRow("file answered 304")
            << QJsonArray{QJsonObject{{"path", photo}, {"status", 304}, {"body", ""}}}
            << QJsonObject() << any;
    QTest::newRow("file answered 302 without a target")
            << QJsonArray{QJsonObject{{"path", photo}, {"status", 302}}} << QJsonObject() << any;
}

void TestHostileDownload::hostileServiceNeverFinishes()
{
    QFETCH(QJsonArray, faults);
    QFETCH(QJsonObject, extra);
    QFETCH(int, error);
    QJsonObject config = this->config();
    // A file listed at 10 bytes, which the faults above make the service lie about.
    config.insert("extraListing",
                  QJsonArray{QJsonObject{{"Key", "Misc/liar.bin"}, {"Size", hdLiarListedSize}}});
    config.insert("extraFiles",
                  QJsonObject{{"Misc/liar.bin",
                               QString::fromLatin1(QByteArray("0123456789").toBase64())}});
    // Merged last, so a key of the row replaces one of the same name.
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        config.insert(it.key(), it.value());
    m_service->setConfig(config);
    m_service->setFaults(faults);
    m_service->clearRequests();
    const QMap<QString, QByteArray> before = hashes(m_target);
    const QString folder = m_root.filePath("Projects");

    QSignalSpy finished(m_api, &CTavrinWebApi::downloadFinished);
    QSignalSpy errors(m_api, &CTavrinWebApi::errorOccurred);
    QElapsedTimer clock;
    clock.start();
    m_downloadId = m_api->downloadProject(hdProjectId, "w-9", hdBucket, m_target);
    QVERIFY(m_downloadId != 0);
    qint64 mostOnDisk = 0;
    // qWait runs the event loop, so the download moves on between samples taken some 5 ms apart.
    // The loop ends at the first signal of either kind, or after hdWaitMs, when the check for one
    // error fails.
    while (finished.isEmpty() && errors.isEmpty() && clock.elapsed() < hdWaitMs) {
        QTest::qWait(5);
        mostOnDisk = std::max(mostOnDisk, bytesBeside(folder));
    }
    QTest::qWait(300); // nothing may follow the error
    QVERIFY2(finished.isEmpty(), "a hostile service must never lead to a finished download");
    // One failure, one message for the operator, and it comes once the staging copy is gone.
    QCOMPARE(errors.size(), 1);
    if (error >= 0) {
        QCOMPARE(errors.first().first().value<CErrorCode>().errorCode(),
                 CTavrinWebApi::createErrorCode(Error(error)).errorCode());
    }
    // At most 72246 bytes plus ReadBufferBytes. The peak is checked and not the final size,
    // because a download that staged the gigabyte and then tidied up would leave no trace at the
    // end.
    QVERIFY2(mostOnDisk <= m_listedBytes + CDownloadFileHandle::ReadBufferBytes,
             qPrintable(QString::number(mostOnDisk)));
    QCOMPARE(hashes(m_target), before);
    // Hidden entries are listed as well, so a leftover staging folder with a leading dot would be
    // found too.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Hostile"});
    // An oversized body is given up at once, not read to its end.
    if (QJsonDocument(faults).toJson().contains("oversize")) {
        // The amount noted for the first request that carries one, or -1 while there is none. The
        // requests were cleared at the start, so the figure belongs to this row.
        auto sent = [this] {
            for (const QJsonObject &request : m_service->requests()) {
                if (request.contains("sent"))
                    return request.value("sent").toDouble();
            }
            return -1.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(sent() >= 0, hdWaitMs);
        // 64 MiB is a sixteenth of the gigabyte on offer. It leaves room for what buffers take up
        // before the service notices that the client has gone, and still proves that the body was
        // not read through.
        QVERIFY2(sent() < 64.0 * 1024 * 1024, qPrintable(QString::number(sent())));
    }
}

QTEST_GUILESS_MAIN(TestHostileDownload)
#include "tst_hostiledownload.moc"
