/*
 * Checks how the cloud client builds, signs and encodes its HTTP requests, without sending any of
 * them. Builder tests make a request, read back its URL and headers, and compare these with fixed
 * text or recompute the signature. Body tests do the same for XML and form payloads, including
 * part bodies streamed from a file. Several tests hand their output as JSON to a Python script, so
 * that a second implementation parses the dates, URLs, XML and forms. Tests that need files share
 * one temporary directory, which must stay free of the marker that switches the builder to its
 * test addresses.
 */
#include "libcloudclient/cauthheadergen.h"
#include "libcloudclient/cbase64filebody.h"
#include "libcloudclient/cnetworkrequestbuilder.h"
#include "libcloudclient/crequestbodies.h"
#include "libcloudclient/cwebcommunicator.h"
#include "pythonwitness.h"
#include "testsupport/logcapture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::Web;

// Qt Test finds the private slots through the meta-object and runs them in turn. A slot whose name
// ends in _data fills a table first, and the slot without that ending then runs once for each row.
// Renaming one of such a pair without the other breaks the link.
class TestRequests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other tests, so the application name and version are set
    // by the time a request reads them.
    void initTestCase();
    void hmacVectors_data();
    void hmacVectors();
    void headersPerRequestKind();
    void signatureVerifiedByWitness();
    void dateHeaderReadByEmailUtils();
    void freshTokenPerServiceRequest();
    void queryAndPathEncoding_data();
    void queryAndPathEncoding();
    void rawContentTypeReplacesDefault();
    void resignGivesFreshSignature();
    void uatMarkerChoosesTestAddresses();
    void xmlBodies();
    void filePayloadEncoding_data();
    void filePayloadEncoding();
    void streamedPartBody_data();
    void streamedPartBody();
    void streamedPartBodyOfShortFile();
    void loginFormsDecodeUnchanged();
    void linkForms();
    void bucketNames_data();
    void bucketNames();

private:
    CCloudEndpoints endpoints() const;
    // Holds the files of the streaming tests and also serves as the marker directory in
    // endpoints(). A file named UAT created here would move the other tests to the test addresses.
    // The directory is deleted along with the test object.
    QTemporaryDir m_dir;
};

void TestRequests::initTestCase()
{
    // The blanks in both values matter: headersPerRequestKind() expects a User-Agent of
    // CorvaneTwo/2.0beta, so the name and the version must each lose their blank.
    QCoreApplication::setApplicationName(QStringLiteral("Corvane Two"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0 beta"));
}

// Keeps the default addresses and sets only the directory searched for the marker, so the result
// does not depend on a marker lying elsewhere on the machine.
CCloudEndpoints TestRequests::endpoints() const
{
    CCloudEndpoints e;
    e.uatMarkerDirectory = m_dir.path(); // no marker there
    return e;
}

void TestRequests::hmacVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("hex");
    // RFC 4231 test cases 1, 2, 3, 4, 6 and 7.
    QTest::newRow("case 1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                            << QByteArray("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e"
                                          "9376c2e32cff7");
    QTest::newRow("case 2") << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
                            << QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839de"
                                          "c58b964ec3843");
    QTest::newRow("case 3") << QByteArray(20, '\xaa') << QByteArray(50, '\xdd')
                            << QByteArray("773ea91e36800e46854db8ebd09181a72959098b3ef8c122d96"
                                          "35514ced565fe");
    // Builds the 25 bytes 0x01 to 0x19 in a loop, as the key has no printable form.
    QByteArray key4;
    for (char c = 1; c <= 25; ++c)
        key4.append(c);
    QTest::newRow("case 4") << key4 << QByteArray(50, '\xcd')
                            << QByteArray("82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2"
                                          "e3ff46729665b");
    // A key of 131 bytes exceeds the 64-byte block of SHA-256, so HMAC must hash it before
    // padding. The shorter keys above never reach that branch.
    QTest::newRow("case 6 long key")
            << QByteArray(131, '\xaa')
            << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
            << QByteArray("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    QTest::newRow("case 7 long key and data")
            << QByteArray(131, '\xaa')
            << QByteArray("This is a test using a larger than block-size key and a larger than "
                          "block-size data. The key needs to be hashed before being used by the "
                          "HMAC algorithm.")
            << QByteArray("9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
}

void TestRequests::hmacVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, hex);
    const QByteArray result = CAuthHeaderGen::generateHmacSha256(key, data);
    // The generator returns Base64 text, not raw bytes: a 32-byte digest takes 11 groups of 4
    // characters, which makes 44 with one pad. The vectors are in hex, hence the decoding before
    // the comparison.
    QCOMPARE(result.size(), 44);
    QCOMPARE(QByteArray::fromBase64(result).toHex(), hex);
}

// Uses one builder for a web request, a signed service request, an unsigned one and a request
// after logout, in that order. Login data stays in the builder between requests, so moving a
// setter changes what the later checks see.
void TestRequests::headersPerRequestKind()
{
    CNetworkRequestBuilder builder(endpoints());
    builder.setBearerToken(QStringLiteral("tok"));
    QNetworkRequest web =
            builder.initializeWebRequest(QStringLiteral("api/Projects")).withAuthHeader();
    QCOMPARE(web.url().toString(), QStringLiteral("https://web.tavrin.cloud/api/Projects"));
    // No client data has been set yet, so the built-in client id is expected. The service request
    // below must carry the id given to setClientData() instead.
    QCOMPARE(web.rawHeader("X-TavrinService-ClientId"), QByteArray("Merivane"));
    // Date and message token are inputs of the service signature. A web request authenticates with
    // the bearer token alone and must not carry them.
    QVERIFY(!web.hasRawHeader("Date"));
    QVERIFY(!web.hasRawHeader("X-TavrinService-MessageToken"));
    QVERIFY(!web.hasRawHeader("Accept"));
    QCOMPARE(web.rawHeader("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(web.header(QNetworkRequest::UserAgentHeader).toString(),
             QStringLiteral("CorvaneTwo/2.0beta"));
    QCOMPARE(web.header(QNetworkRequest::ContentTypeHeader).toString(),
             QStringLiteral("application/xml; charset=UTF-8"));

    builder.setClientData(QStringLiteral("client-1"), QStringLiteral("key"));
    QNetworkRequest service =
            builder.initializeServiceRequest(QStringLiteral("api/bucket/x")).withAuthHeader();
    QVERIFY(service.url().toString().startsWith(
            QStringLiteral("https://service.tavrin.cloud/tavrinservice/api/bucket/x")));
    QVERIFY(service.hasRawHeader("Date"));
    // 38 characters are a UUID in its braced form: 32 hex digits, 4 dashes and 2 braces.
    QCOMPARE(service.rawHeader("X-TavrinService-MessageToken").size(), 38);
    QCOMPARE(service.rawHeader("X-TavrinService-ClientId"), QByteArray("client-1"));
    QVERIFY(service.rawHeader("Accept").startsWith("text/html,application/xhtml+xml"));
    QVERIFY(service.rawHeader("Authorization").startsWith("TavrinService "));

    // Signing happens only on request: without withAuthHeader() there is no Authorization header,
    // even though the client data is still set.
    QNetworkRequest unsignedRequest = builder.initializeServiceRequest(QStringLiteral("s"));
    QVERIFY(!unsignedRequest.hasRawHeader("Authorization"));

    // Logging out clears the bearer token and the client id together. The header is still sent,
    // with nothing after "Bearer ", and the client id falls back to the built-in one.
    builder.clearLoginData();
    QNetworkRequest loggedOut = builder.initializeWebRequest(QStringLiteral("p")).withAuthHeader();
    QCOMPARE(loggedOut.rawHeader("Authorization"), QByteArray("Bearer "));
    QCOMPARE(loggedOut.rawHeader("X-TavrinService-ClientId"), QByteArray("Merivane"));
}

// Recomputes the signature in Python from nothing but the finished request and the shared key. The
// client id and key hold a non-ASCII letter, so both sides agree only if they are signed as UTF-8.
void TestRequests::signatureVerifiedByWitness()
{
    CNetworkRequestBuilder builder(endpoints());
    builder.setClientData(QStringLiteral("client-ü"), QStringLiteral("geheim-schlüssel"));
    // The blank, question mark and hash must be escaped in the URL but signed unescaped. An
    // unescaped question mark would end the path early, and the path comparison below would fail.
    const QString path = QStringLiteral("webdav/bucket/Picture/Sec/a b?c#d.jpg");
    const QNetworkRequest request =
            builder.initializeServiceRequest(path)
                    .usingMethod(QStringLiteral("GET"))
                    .withParam(QStringLiteral("download"), QStringLiteral("true"))
                    .withAuthHeader();
    QJsonObject fields{
            {"date", QString::fromUtf8(request.rawHeader("Date"))},
            {"token", QString::fromUtf8(request.rawHeader("X-TavrinService-MessageToken"))},
            {"client", QString::fromUtf8(request.rawHeader("X-TavrinService-ClientId"))},
            {"auth", QString::fromUtf8(request.rawHeader("Authorization"))},
            {"url", QString::fromUtf8(request.url().toEncoded())}};
    // The script signs five lines joined by newlines: method, date, token, client id and the
    // decoded path after /tavrinservice/. The query is not part of the signed text, so
    // download=true is checked separately.
    const QJsonDocument answer = runPythonWitness(
            QStringLiteral(
                    "import sys,json,hmac,hashlib,base64,urllib.parse\n"
                    "f=json.load(sys.stdin)\n"
                    "u=urllib.parse.urlsplit(f['url'])\n"
                    "p=urllib.parse.unquote(u.path)[len('/tavrinservice/'):]\n"
                    "m='\\n'.join(['GET',f['date'],f['token'],f['client'],p]).encode()\n"
                    "s='TavrinService '+base64.b64encode(hmac.new('geheim-schlüssel'.encode(),m,"
                    "hashlib.sha256).digest()).decode()\n"
                    "print(json.dumps({'ok':s==f['auth'],'path':p,'query':u.query}))\n"),
            QJsonDocument(fields).toJson());
    // Path and query are compared before the signature, so a failure caused by the URL shows up as
    // such and not just as a signature mismatch.
    QCOMPARE(answer.object().value("path").toString(), path);
    QCOMPARE(answer.object().value("query").toString(), QStringLiteral("download=true"));
    QVERIFY(answer.object().value("ok").toBool());
}

// The date text must be readable by a standard mail date parser, and the server time offset, given
// in seconds, must be added to the local clock.
void TestRequests::dateHeaderReadByEmailUtils()
{
    CNetworkRequestBuilder builder(endpoints());
    QJsonArray dates;
    dates.append(QString::fromUtf8(builder.getCurrentTimeUtc()));
    builder.setServerTimeOffset(3600);
    dates.append(QString::fromUtf8(builder.getCurrentTimeUtc()));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonDocument answer = runPythonWitness(
            QStringLiteral("import sys,json,email.utils\n"
                           "print(json.dumps([email.utils.parsedate_to_datetime(d).timestamp() "
                           "for d in json.load(sys.stdin)]))\n"),
            QJsonDocument(dates).toJson());
    const QJsonArray stamps = answer.array();
    QCOMPARE(stamps.size(), 2);
    QVERIFY(qAbs(qint64(stamps.at(0).toDouble()) - now) <= 5);
    // With an offset of 3600 the second stamp must lie one hour ahead. The 5 seconds allow for the
    // time that passes between making the dates and reading the clock.
    QVERIFY(qAbs(qint64(stamps.at(1).toDouble()) - now - 3600) <= 5);
    QVERIFY(dates.at(0).toString().endsWith(QLatin1String(" GMT")));
}

void TestRequests::freshTokenPerServiceRequest()
{
    CNetworkRequestBuilder builder(endpoints());
    builder.setClientData(QStringLiteral("c"), QStringLiteral("k"));
    const QNetworkRequest first =
            builder.initializeServiceRequest(QStringLiteral("a")).withAuthHeader();
    const QNetworkRequest second =
            builder.initializeServiceRequest(QStringLiteral("a")).withAuthHeader();
    // Both requests have the same path, client and key, and may fall in the same second. Only a
    // new token then makes their signatures differ.
    QVERIFY(first.rawHeader("X-TavrinService-MessageToken")
            != second.rawHeader("X-TavrinService-MessageToken"));
    QVERIFY(first.rawHeader("Authorization") != second.rawHeader("Authorization"));
    const QByteArray token = first.rawHeader("X-TavrinService-MessageToken");
    QVERIFY(token.startsWith('{') && token.endsWith('}'));
    // The token enters the signed text as it stands, so its letter case matters to whoever
    // recomputes the signature. Lower case with braces is the fixed form.
    QCOMPARE(token, token.toLower());
}

void TestRequests::queryAndPathEncoding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("no parameters") << QStringLiteral("api/Projects") << QStringList()
                                   << QStringLiteral("https://web.tavrin.cloud/api/Projects");
    QTest::newRow("parameters in order")
            << QStringLiteral("api/Projects")
            << QStringList{"pageSize", "1000000", "onlySqlLiteProjects", "true"}
            << QStringLiteral("https://web.tavrin.cloud/api/Projects?pageSize=1000000&"
                              "onlySqlLiteProjects=true");
    // Inside a value, & and = must become %26 and %3D, or the value would split into further
    // parameters. The blank becomes %20 rather than a plus sign, ü becomes its two UTF-8 bytes,
    // and the tilde stays as it is.
    QTest::newRow("reserved and non-ASCII values")
            << QStringLiteral("x") << QStringList{"username", "a&b=c d~ü"}
            << QStringLiteral("https://web.tavrin.cloud/x?username=a%26b%3Dc%20d~%C3%BC");
    QTest::newRow("question mark and hash in a key stay in the path")
            << QStringLiteral("webdav/b/Pic ?#.jpg") << QStringList()
            << QStringLiteral("https://web.tavrin.cloud/webdav/b/Pic%20%3F%23.jpg");
}

void TestRequests::queryAndPathEncoding()
{
    QFETCH(QString, path);
    QFETCH(QStringList, params);
    QFETCH(QString, encoded);
    CNetworkRequestBuilder builder(endpoints());
    builder.initializeWebRequest(path);
    // The list holds names and values in turn, so the loop steps by two. Testing i + 1 keeps it
    // within the list and lets an empty list add nothing.
    for (int i = 0; i + 1 < params.size(); i += 2)
        builder.withParam(params.at(i), params.at(i + 1));
    // The builder converts itself to a request here, with the parameters added so far and no
    // Authorization header.
    const QNetworkRequest request = builder;
    QCOMPARE(QString::fromLatin1(request.url().toEncoded()), encoded);
}

// Builder requests start out as application/xml. A content type given by its raw header name must
// replace that default, not be joined to it, so the full value is compared.
void TestRequests::rawContentTypeReplacesDefault()
{
    CNetworkRequestBuilder builder(endpoints());
    const QNetworkRequest request =
            builder.initializeWebRequest(QStringLiteral("enterprise/api/Ombrix/log"))
                    .withHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    QCOMPARE(request.rawHeader("Content-Type"), QByteArray("application/json"));
}

// An already built request can be signed again in place, with a new token and a matching
// signature. The old date is not compared, as both signings may fall in the same second.
void TestRequests::resignGivesFreshSignature()
{
    CNetworkRequestBuilder builder(endpoints());
    builder.setClientData(QStringLiteral("c"), QStringLiteral("k"));
    QNetworkRequest request = builder.initializeServiceRequest(QStringLiteral("api/bucket/x"))
                                      .usingMethod(QStringLiteral("PUT"))
                                      .withAuthHeader();
    const QByteArray token = request.rawHeader("X-TavrinService-MessageToken");
    const QByteArray signature = request.rawHeader("Authorization");
    builder.resign(request);
    QVERIFY(request.rawHeader("X-TavrinService-MessageToken") != token);
    QVERIFY(request.rawHeader("Authorization") != signature);
    // Rebuilds the signed text from the new headers. The method PUT and the path without the
    // service prefix must be those of the first signing, so resigning has to keep both.
    const QByteArray toSign = "PUT\n" + request.rawHeader("Date") + '\n'
                              + request.rawHeader("X-TavrinService-MessageToken")
                              + "\nc\napi/bucket/x";
    QCOMPARE(request.rawHeader("Authorization"),
             "TavrinService " + CAuthHeaderGen::generateHmacSha256("k", toSign));
}

void TestRequests::uatMarkerChoosesTestAddresses()
{
    QTemporaryDir marker;
    // The mere presence of a file with this name selects the test addresses; it is created empty,
    // so its content plays no part.
    QFile file(marker.filePath(QStringLiteral("UAT")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CCloudEndpoints e;
    e.uatMarkerDirectory = marker.path();
    // The capture is set up before the builder, so that lines logged while the builder is being
    // constructed are not missed.
    LogCapture log;
    CNetworkRequestBuilder test(e);
    QCOMPARE(test.webBaseUrl(), e.webUrlUat);
    QCOMPARE(test.serviceBaseUrl(), e.serviceUrlUat);
    const QStringList lines = log.texts("[Log][info   ]", QStringLiteral("NetworkRequestBuilder"));
    // Exactly two lines are expected, the web address first and the service address second, so the
    // choice of addresses can be read from the log.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).contains(e.webUrlUat));
    QVERIFY(lines.at(1).contains(e.serviceUrlUat));
    CNetworkRequestBuilder production(endpoints());
    QCOMPARE(production.webBaseUrl(), e.webUrl);
    QVERIFY(production.serviceBaseUrl().endsWith(QLatin1String("tavrinservice/")));
}

// Builds one body of each kind, has Python parse them all in a single run, and then checks names,
// order and text. A body that is not well-formed makes the script fail, and with it the checks
// that follow.
void TestRequests::xmlBodies()
{
    const QDateTime created(QDate(2022, 3, 7), QTime(14, 5, 9), Qt::LocalTime);
    QJsonObject bodies{
            {"bucket", QString::fromUtf8(CRequestBodies::bucketRequest("MyBucket"))},
            {"list", QString::fromUtf8(CRequestBodies::fileListRequest("b", "/", {"a/", "b/"}))},
            {"listEmpty", QString::fromUtf8(CRequestBodies::fileListRequest("b", "", {}))},
            {"begin", QString::fromUtf8(CRequestBodies::beginUploadModel(
                              "c-1", created, "ann@x.invalid", false, "{p}", "Smith & Sons <1>"))},
            {"part", QString::fromUtf8(CRequestBodies::multipartPartRequest("abc", "u1", 3))},
            {"cleanup", QString::fromUtf8(CRequestBodies::cleanupRequest("b", "r", true))},
            {"transcode",
             QString::fromUtf8(CRequestBodies::transcodingRequest("b", "Sec/c.mp4", "sec/web/c"))},
            {"reset", QString::fromUtf8(CRequestBodies::resetPasswordModel("ann"))}};
    // The witness lists each body's root and its children (local name, text or child names).
    const QJsonDocument answer =
            runPythonWitness(QStringLiteral("import sys,json,xml.etree.ElementTree as ET\n"
                                            "def n(t): return t.split('}')[-1]\n"
                                            "out={}\n"
                                            "for k,v in json.load(sys.stdin).items():\n"
                                            "  r=ET.fromstring(v)\n"
                                            "  out[k]=[n(r.tag)]+[[n(c.tag), c.text or '', [x.text "
                                            "for x in c]] for c in r]\n"
                                            "print(json.dumps(out))\n"),
                             QJsonDocument(bodies).toJson());
    const QJsonObject parsed = answer.object();
    // Element 0 of each parsed body is the root's name, so child i sits at i + 1. Each child is an
    // array of its local name, its text and the texts of its own children.
    auto child = [&](const char *body, int index) {
        return parsed.value(QLatin1String(body)).toArray().at(index + 1).toArray();
    };
    QCOMPARE(parsed.value("bucket").toArray().at(0).toString(), QStringLiteral("BucketRequest"));
    QCOMPARE(child("bucket", 0).at(1).toString(), QStringLiteral("MyBucket"));
    QCOMPARE(child("list", 2).at(0).toString(), QStringLiteral("Prefixes"));
    QCOMPARE(child("list", 2).at(2).toArray(), QJsonArray({"a/", "b/"}));
    // An empty prefix list must still produce the Prefixes element, only without children.
    QCOMPARE(child("listEmpty", 2).at(0).toString(), QStringLiteral("Prefixes"));
    QCOMPARE(child("listEmpty", 2).at(2).toArray(), QJsonArray());
    const QStringList beginOrder{
            "CompanyId",       "CreationDate", "Email",      "HasPermissionsToOverrideAllProject",
            "AstrelionImport", "ProjectId",    "ProjectName"};
    // The order of the elements is checked as well as their names, so a new field in the model
    // must also be entered here at its place.
    for (int i = 0; i < beginOrder.size(); ++i)
        QCOMPARE(child("begin", i).at(0).toString(), beginOrder.at(i));
    // The hour given as local time, 14, is expected unshifted in front of the Z.
    QCOMPARE(child("begin", 1).at(1).toString(), QStringLiteral("2022-03-07T14:05:09Z"));
    QCOMPARE(child("begin", 3).at(1).toString(), QStringLiteral("true"));
    QCOMPARE(child("begin", 4).at(1).toString(), QStringLiteral("false"));
    QCOMPARE(child("begin", 6).at(1).toString(), QStringLiteral("Smith & Sons <1>"));
    // The parser has already undone the escaping in the check above, so this one looks at the raw
    // text to see that the markup characters were escaped.
    QVERIFY(bodies.value("begin").toString().contains(QLatin1String("Smith &amp; Sons &lt;1&gt;")));
    // Binary content becomes Base64 text inside the XML: the bytes abc turn into YWJj.
    QCOMPARE(child("part", 0).at(1).toString(), QStringLiteral("YWJj"));
    QCOMPARE(child("part", 2).at(1).toString(), QStringLiteral("3"));
    // This flag is written as 1, unlike the true and false of the begin body.
    QCOMPARE(child("cleanup", 2).at(1).toString(), QStringLiteral("1"));
    QCOMPARE(child("transcode", 2).at(0).toString(), QStringLiteral("OutputKeyWithoutExtension"));
    QCOMPARE(parsed.value("reset").toArray().at(0).toString(),
             QStringLiteral("AccountApiController.ResetPasswordBindingModel"));
    QVERIFY(!bodies.value("bucket").toString().startsWith(QLatin1String("<?xml")));
}

void TestRequests::filePayloadEncoding_data()
{
    QTest::addColumn<QByteArray>("data");
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(5);
    QByteArray part(5242880, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(part.data()), part.size() / 4);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte, two pads") << QByteArray("\xff", 1);
    // The explicit length is needed here, as the leading zero byte would otherwise end the string
    // at once.
    QTest::newRow("two bytes, one pad") << QByteArray("\x00\xfe", 2);
    // These three bytes split into four groups of value 62 and encode as ++++, which tells the
    // standard alphabet from the URL-safe one. Likewise, the single byte 0xff gives /w== with a
    // slash.
    QTest::newRow("three bytes") << QByteArray("\xfb\xef\xbe", 3);
    QTest::newRow("seven bytes") << QByteArray("abc\x80\x7f\x01z", 7);
    // 5242880 leaves a remainder of 2 when divided by 3, so this row ends in one pad. The next
    // row, one byte longer, divides evenly and needs none.
    QTest::newRow("a whole part") << part;
    QTest::newRow("a part and one byte") << part + 'x';
}

// The file bytes travel Base64-encoded; Qt's own encoder is the witness.
void TestRequests::filePayloadEncoding()
{
    QFETCH(QByteArray, data);
    // Cuts out the text between the opening tag and the next closing tag. This works without a
    // parser because Base64 never contains a < character, but it needs an opening tag without
    // attributes.
    const auto payload = [](const QByteArray &body, const char *name) {
        const QByteArray open = QByteArray("<") + name + '>';
        const int from = body.indexOf(open) + open.size();
        return body.mid(from, body.indexOf("</", from) - from);
    };
    QCOMPARE(payload(CRequestBodies::multipartPartRequest(data, "u1", 1), "InputFilePartArray"),
             data.toBase64());
    QCOMPARE(payload(CRequestBodies::putFileRequest("b", data, "k", "p"), "InputFileArray"),
             data.toBase64());
}

void TestRequests::streamedPartBody_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("blockBytes");
    QTest::newRow("empty part") << qint64(0) << qint64(0) << qint64(4096);
    QTest::newRow("one byte") << qint64(0) << qint64(1) << qint64(4096);
    QTest::newRow("two bytes") << qint64(3) << qint64(2) << qint64(4096);
    QTest::newRow("three bytes") << qint64(9) << qint64(3) << qint64(4096);
    // Blocks this small force the reader to carry its position across many calls, through the
    // envelope as well as the data. Padding may appear only at the very end, not after each block.
    QTest::newRow("seven bytes, smallest blocks") << qint64(5) << qint64(7) << qint64(1);
    // Neither the block size nor the offset is a multiple of 3, so groups of three bytes do not
    // line up with blocks or with the start of the file. The length leaves one byte over, which
    // gives two pads.
    QTest::newRow("blocks not a multiple of four") << qint64(11) << qint64(60001) << qint64(10);
    QTest::newRow("whole file, large blocks") << qint64(0) << qint64(300001) << qint64(256 * 1024);
}

// Block by block, the streamed body is the very body of the part held in memory.
void TestRequests::streamedPartBody()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(qint64, blockBytes);
    QByteArray data(300001, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    QFile file(m_dir.filePath(QStringLiteral("part.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
    file.close();
    // The envelope is the XML before and after the payload. The id holds an ampersand, so its
    // escaped form must also match the body built in memory.
    const auto envelope = CRequestBodies::multipartPartEnvelope(QStringLiteral("u&1"), 4);
    const CBase64FileBody body(envelope.first, file.fileName(), offset, length, envelope.second);
    CBase64FileBodyReader reader(body, blockBytes);
    QByteArray streamed;
    QByteArray block;
    // The limit ends the loop if the reader never reports its end, so that a fault shows as a
    // failed comparison and not as a hanging test. An empty part must still deliver its envelope.
    for (int blocks = 0; !reader.atEnd() && blocks < 1000000; ++blocks) {
        QVERIFY(reader.next(block));
        streamed += block;
    }
    const QByteArray expected = CRequestBodies::multipartPartRequest(
            data.mid(int(offset), int(length)), QStringLiteral("u&1"), 4);
    QCOMPARE(streamed, expected);
    // The size must count the envelope and the encoded payload, not the raw bytes: 7 file bytes,
    // for instance, add 12 characters.
    QCOMPARE(body.size(), qint64(expected.size()));
}

void TestRequests::streamedPartBodyOfShortFile()
{
    QFile file(m_dir.filePath(QStringLiteral("short.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100, 'x'));
    file.close();
    // The part asks for bytes 50 to 149 of a file that has 100. The block is larger than the whole
    // body, so the first read already meets the missing bytes and must fail rather than deliver a
    // shortened part.
    CBase64FileBodyReader reader(CBase64FileBody("<a>", file.fileName(), 50, 100, "</a>"), 1 << 20);
    QByteArray block;
    QVERIFY(!reader.next(block));
    // A file that does not exist is reported the same way, through a false result from next().
    CBase64FileBodyReader missing(CBase64FileBody("<a>", m_dir.filePath("none"), 0, 1, "</a>"),
                                  1 << 20);
    QVERIFY(!missing.next(block));
}

void TestRequests::loginFormsDecodeUnchanged()
{
    // The characters are chosen to break careless encoding: & and = would split the form, a bare
    // plus sign would decode to a blank, and a bare % would start an escape.
    const QString password = QStringLiteral("p&ss=w rd+%ü");
    QJsonArray forms{
            QString::fromUtf8(CRequestBodies::loginForm("ann@x", password)),
            QString::fromUtf8(CRequestBodies::loginFormWithCode("ann@x", password, "0 1"))};
    const QJsonDocument answer =
            runPythonWitness(QStringLiteral("import sys,json,urllib.parse\n"
                                            "print(json.dumps([urllib.parse.parse_qs(f) for f in "
                                            "json.load(sys.stdin)]))\n"),
                             QJsonDocument(forms).toJson());
    const QJsonArray parsed = answer.array();
    QCOMPARE(parsed.size(), 2);
    for (const QJsonValue &form : parsed) {
        // parse_qs returns a list of values for each name, as a name may occur more than once,
        // hence the first element.
        QCOMPARE(form["grant_type"].toArray().at(0).toString(), QStringLiteral("password"));
        QCOMPARE(form["keepInMind"].toArray().at(0).toString(), QStringLiteral("true"));
        QCOMPARE(form["username"].toArray().at(0).toString(), QStringLiteral("ann@x"));
        QCOMPARE(form["password"].toArray().at(0).toString(), password);
    }
    QCOMPARE(parsed.at(1)["twoFactorAuthenticationCode"].toArray().at(0).toString(),
             QStringLiteral("0 1"));
    // Decoding loses the order of the fields, so the fixed start of the form is checked on the raw
    // text.
    QVERIFY(forms.at(0).toString().startsWith(
            QLatin1String("grant_type=password&keepInMind=true&")));
}

void TestRequests::linkForms()
{
    // The end date is written as day/month/year with its slashes escaped. An invalid date, as in
    // the next case, leaves the field out altogether instead of sending it empty.
    QCOMPARE(
            CRequestBodies::projectLinkForm("{p 1}", true, QDate(2024, 2, 29)),
            QByteArray("isAllowedToDownload=true&projectId=%7Bp%201%7D&endDateTxt=29%2F02%2F2024"));
    QCOMPARE(CRequestBodies::projectLinkForm("p", false, QDate()),
             QByteArray("isAllowedToDownload=false&projectId=p"));
    QCOMPARE(CRequestBodies::sendLinkForm("17", "p", "a&b@x.invalid"),
             QByteArray("id=17&projectId=p&receiver=a%26b%40x.invalid"));
}

void TestRequests::bucketNames_data()
{
    // In the first row the cut leaves "Acme Pipe", then the blank goes and the case is lowered:
    // acmepipe. The underscore of the second part becomes a dash while the exclamation mark is
    // dropped, giving p-1, and the suffix z is appended. Removing characters before the cut would
    // let the underscore after Pipe into the name.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    // Cut before anything is removed: the blank counts among the nine characters.
    QTest::newRow("cut, dash, lower case, cleaned") << "Acme Pipe_Co"
                                                    << "P_1!"
                                                    << "z"
                                                    << "acmepipep-1z";
    QTest::newRow("short parts whole") << "ab"
                                       << "CD"
                                       << "_X"
                                       << "abcd-x";
    // Letters outside ASCII are dropped, not transliterated: Müller gives mller and Größe gives
    // gre. Different inputs can therefore lead to the same name.
    QTest::newRow("non-ASCII letters removed") << "Müller"
                                               << "Größe"
                                               << "1"
                                               << "mllergre1";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
}

void TestRequests::bucketNames()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    QCOMPARE(CWebCommunicator::createBucketName(first, second, suffix), name);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRequests)
#include "tst_requests.moc"
