/*
 * Feeds fixed reply bodies and network error codes straight into the response classes and checks
 * what they report, with no network involved. A test with a partner slot ending in _data runs once
 * per row of that table, and the rows pin down edge cases such as letter case, missing fields and
 * malformed input. The response objects are made inside the test function, so no state passes from
 * one row to the next. Where both a transport error and a body count, the error code goes in first
 * and the body second.
 */
#include "libcloudclient/cbucketresponses.h"
#include "libcloudclient/cloginresponses.h"
#include "libcloudclient/cprojectresponses.h"
#include "libcloudclient/ctransferresponses.h"
#include "testsupport/logcapture.h"

#include <QNetworkReply>
#include <QtTest>

using namespace Tavrin::Web;

// Qt Test runs the private slots in the order of their declaration and calls a slot named x_data
// before x to fill its rows. The class has no fields, so a test can be added or moved without
// touching the others.
class TestResponses : public QObject
{
    Q_OBJECT

private slots:
    void errorMapping_data();
    void errorMapping();
    void cancelledStaysSet();
    void bucketGet_data();
    void bucketGet();
    void listing();
    void userProjects();
    void textFlags_data();
    void textFlags();
    void readyToDownload_data();
    void readyToDownload();
    void projectLink_data();
    void projectLink();
    void copiesShareUntilWritten();
    void hostileXmlIsRefused_data();
    void hostileXmlIsRefused();
    void loginReply_data();
    void loginReply();
    void htmlLoginReplyIsNotLogged();
    void credentialsAndLogos();
};

void TestResponses::errorMapping_data()
{
    // The enum values travel as int, a type QTest columns know already, so no metatype has to be
    // declared for them. The test casts the result back to int for the comparison.
    QTest::addColumn<int>("networkError");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("successful");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("none") << 0 << int(ErrorNone) << true << false;
    QTest::newRow("time-out") << int(QNetworkReply::TimeoutError) << int(ErrorTimeOut) << false
                              << false;
    QTest::newRow("cancelled") << int(QNetworkReply::OperationCanceledError) << int(ErrorCancelled)
                               << false << true;
    QTest::newRow("401") << int(QNetworkReply::AuthenticationRequiredError)
                         << int(ErrorAuthentication) << false << false;
    QTest::newRow("500") << int(QNetworkReply::InternalServerError) << int(ErrorServer) << false
                         << false;
    // A bare 2 is not QNetworkReply::TimeoutError, so this row expects ErrorUnknown and not
    // ErrorTimeOut.
    QTest::newRow("sync time-out status 2") << 2 << int(ErrorUnknown) << false << false;
    QTest::newRow("404") << int(QNetworkReply::ContentNotFoundError) << int(ErrorUnknown) << false
                         << false;
}

void TestResponses::errorMapping()
{
    QFETCH(int, networkError);
    QFETCH(int, error);
    QFETCH(bool, successful);
    QFETCH(bool, cancelled);
    CUploadFileResponse response;
    response.handleErrorCodes(networkError);
    QCOMPARE(int(response.errorCode()), error);
    QCOMPARE(response.successfulRequest(), successful);
    QCOMPARE(response.cancelled(), cancelled);
}

// The two flags behave differently over repeated calls. The cancelled flag is sticky, while
// success follows the latest code, so after a cancel and then NoError both are true at once.
void TestResponses::cancelledStaysSet()
{
    CUploadFileResponse response;
    response.handleErrorCodes(QNetworkReply::OperationCanceledError);
    response.handleErrorCodes(QNetworkReply::NoError);
    QVERIFY(response.cancelled());
    QVERIFY(response.successfulRequest());
}

void TestResponses::bucketGet_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("name");
    QTest::newRow("missing bucket") << "<Bucket></Bucket>" << false << "";
    // Elements are matched by their local name: the prefix a: and the urn:x namespace make no
    // difference to the result.
    QTest::newRow("present") << "<a:Bucket xmlns:a=\"urn:x\"><a:Name>b1</a:Name></a:Bucket>" << true
                             << "b1";
    // Name is picked up at whatever depth it appears, and a later one overwrites an earlier one,
    // so the nested "two" replaces "one".
    QTest::newRow("second name wins")
            << "<B><Name>one</Name><X><Name>two</Name></X></B>" << true << "two";
    // The text "one" has been read by the time the input breaks off, yet neither the name nor the
    // exists flag may keep anything from the broken body.
    QTest::newRow("malformed") << "<B><Name>one" << false << "";
}

void TestResponses::bucketGet()
{
    QFETCH(QString, body);
    QFETCH(bool, exists);
    QFETCH(QString, name);
    CBucketGetResponse response;
    response.fromXML(body);
    QCOMPARE(response.exists(), exists);
    QCOMPARE(response.bucketName(), name);
}

// Three entries cover a complete file, a folder without date and size, and an entry with odd
// values. Together they show that fields are reset between entries and that the folder test is
// exact.
void TestResponses::listing()
{
    CListOfFilesFromLocationResponse response;
    response.fromXML(QStringLiteral(
            "<R><ObjectModel><Key>DB/p.db3</Key><FileName>p.db3</FileName>"
            "<ModifiedDate>2024-01-02T03:04:05</ModifiedDate><Size>12</Size><Type>File</Type>"
            "</ObjectModel><ObjectModel><Key>Sec/</Key><FileName>Sec</FileName>"
            "<Type>Directory</Type></ObjectModel><ObjectModel><Key>x</Key><FileName>x</FileName>"
            "<Type>directory</Type><Size>99999999999999999999</Size></ObjectModel>"
            "<Count>5</Count></R>"));
    const QList<CFileData> files = response.fileData();
    QCOMPARE(files.size(), 3);
    // The count comes from the Count element and not from the length of the list, which is why 5
    // stands beside three parsed entries.
    QCOMPARE(response.getFileCount(), 5);
    QCOMPARE(files.at(0).key, QStringLiteral("DB/p.db3"));
    QCOMPARE(files.at(0).size, 12);
    QVERIFY(files.at(0).isFile);
    QCOMPARE(files.at(0).modifiedDate, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QVERIFY(!files.at(1).isFile);
    QCOMPARE(files.at(1).size, 0); // not carried over from the entry before
    QVERIFY(files.at(2).isFile); // only "Directory" exactly is a folder
    QCOMPARE(files.at(2).size, 0); // a number that does not fit reads as 0
}

// The second ProjectInfo has a name only. Its id and date must stay empty, which would fail if the
// parser reused the values of the first project.
void TestResponses::userProjects()
{
    CUserProjectsResponse response;
    response.fromXML(QStringLiteral(
            "<A><ProjectInfo><ProjectName>N &amp; M</ProjectName><ProjectDate>2023-05-06T07:08:09"
            "</ProjectDate><ProjectId>{1}</ProjectId><ProjectFolderName>f</ProjectFolderName>"
            "<DiskUsage>2048</DiskUsage><WebProjectId>w1</WebProjectId></ProjectInfo>"
            "<ProjectInfo><ProjectName>Two</ProjectName></ProjectInfo></A>"));
    const QList<CProjectResponseData> projects = response.projects();
    QCOMPARE(projects.size(), 2);
    // The XML entity is decoded on reading, so the name holds a plain ampersand.
    QCOMPARE(projects.at(0).projectName, QStringLiteral("N & M"));
    QCOMPARE(projects.at(0).diskUsage, 2048);
    QCOMPARE(projects.at(0).webProjectId, QStringLiteral("w1"));
    QCOMPARE(projects.at(1).projectId, QString());
    QVERIFY(projects.at(1).projectDate.isNull());
}

void TestResponses::textFlags_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("flag");
    QTest::newRow("cleanup true") << "cleanup"
                                  << "<R><Success>true</Success></R>" << true;
    // The XML flags are compared with regard to case: "True" counts as false here, although the
    // two plain text replies below accept any mix of case.
    QTest::newRow("cleanup True") << "cleanup"
                                  << "<R><Success>True</Success></R>" << false;
    QTest::newRow("exists") << "exists"
                            << "<R><Exist>true</Exist></R>" << true;
    QTest::newRow("send link TRUE") << "send"
                                    << "TRUE" << true;
    // The body is compared as bare text. A JSON string with its quotes around it is not taken for
    // true.
    QTest::newRow("send link quoted") << "send"
                                      << "\"true\"" << false;
    QTest::newRow("two-step True") << "twostep"
                                   << "True" << true;
    QTest::newRow("two-step quoted") << "twostep"
                                     << "\"true\"" << false;
    QTest::newRow("two-step empty") << "twostep"
                                    << "" << false;
}

void TestResponses::textFlags()
{
    QFETCH(QString, kind);
    QFETCH(QString, body);
    QFETCH(bool, flag);
    // The kind column picks the response class to test. The last branch takes whatever is left, so
    // a misspelt kind would run against the two-step class.
    if (kind == QLatin1String("cleanup")) {
        CObjectCleanupResponse r;
        r.fromXML(body);
        QCOMPARE(r.success(), flag);
    } else if (kind == QLatin1String("exists")) {
        CObjectExistsResponse r;
        r.fromXML(body);
        QCOMPARE(r.exists(), flag);
    } else if (kind == QLatin1String("send")) {
        CSendLinkProjectResponse r;
        r.fromJSON(body);
        QCOMPARE(r.sendingStatus(), flag);
        // A refused link is also an error: a reply other than true turns the code into
        // ErrorServer, though no transport error was ever set.
        QCOMPARE(r.errorCode(), flag ? ErrorNone : ErrorServer);
    } else {
        Check2StepAuthenticationResponse r;
        r.fromJSON(body);
        QCOMPARE(r.enabled(), flag);
    }
}

void TestResponses::readyToDownload_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("brevant");
    QTest::addColumn<int>("error");
    // Absent keys read as false and are no error. Only a body that is not JSON gives
    // ErrorInvalidResponse.
    QTest::newRow("empty object") << "{}" << false << false << int(ErrorNone);
    QTest::newRow("ready") << "{\"isReadyToDownload\":true,\"projectType\":0}" << true << false
                           << int(ErrorNone);
    QTest::newRow("brevant") << "{\"projectType\":1}" << false << true << int(ErrorNone);
    QTest::newRow("not JSON") << "<html/>" << false << false << int(ErrorInvalidResponse);
}

void TestResponses::readyToDownload()
{
    QFETCH(QString, body);
    QFETCH(bool, ready);
    QFETCH(bool, brevant);
    QFETCH(int, error);
    ProjectReadyToDownloadResponse r;
    r.fromJson(body);
    QCOMPARE(r.ready(), ready);
    QCOMPARE(r.isBrevantProject(), brevant);
    QCOMPARE(int(r.errorCode()), error);
    // Success is tied to the error code, so a parse failure alone makes the request count as
    // unsuccessful.
    QCOMPARE(r.successfulRequest(), error == ErrorNone);
}

void TestResponses::projectLink_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("linkId");
    QTest::addColumn<QString>("projectId");
    // The id arrives as a JSON number and is handed out as text: 17 becomes "17".
    QTest::newRow("number id") << "{\"id\":17,\"projectId\":\"p\"}"
                               << "17"
                               << "p";
    QTest::newRow("array") << "[1,2]"
                           << ""
                           << "";
    QTest::newRow("not JSON") << "oops"
                              << ""
                              << "";
}

void TestResponses::projectLink()
{
    QFETCH(QString, body);
    QFETCH(QString, linkId);
    QFETCH(QString, projectId);
    CLinkProjectResponse r;
    r.fromJSON(body);
    QCOMPARE(r.linkId(), linkId);
    QCOMPARE(r.projectId(), projectId);
    // Unlike the readiness reply, a body that cannot be used leaves the error code at ErrorNone.
    // Callers can tell a failed link only by the empty ids.
    QCOMPARE(r.errorCode(), ErrorNone);
}

// Copies share one data block until one of them is changed. The test compares the block's address
// before and after a write to the copy.
void TestResponses::copiesShareUntilWritten()
{
    CBucketGetResponse a;
    a.fromXML(QStringLiteral("<B><Name>x</Name></B>"));
    CBucketGetResponse b = a;
    // The address is read through a const reference so that looking at it does not count as a
    // write, which could split the two objects before the comparison.
    QCOMPARE(static_cast<const CResponse &>(a).data(), static_cast<const CResponse &>(b).data());
    b.handleErrorCodes(QNetworkReply::InternalServerError);
    QVERIFY(static_cast<const CResponse &>(a).data() != static_cast<const CResponse &>(b).data());
    QCOMPARE(a.errorCode(), ErrorNone);
    QCOMPARE(b.errorCode(), ErrorServer);
    // The split copies what was there: b takes the new error but keeps the name it had shared with
    // a.
    QCOMPARE(b.bucketName(), QStringLiteral("x"));
}

void TestResponses::hostileXmlIsRefused_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("internal entity")
            << "<!DOCTYPE B [<!ENTITY e \"evil\">]><B><Name>&e;</Name></B>";
    // Were the entities expanded, b would hold four times a, that is 4 x 4 = 16 characters. The
    // name must stay empty instead.
    QTest::newRow("entity expansion bomb") << "<!DOCTYPE B [<!ENTITY a \"aaaa\"><!ENTITY b "
                                              "\"&a;&a;&a;&a;\">]><B><Name>&b;</Name></B>";
    QString deep;
    // The loop writes 200 opening tags, so Name sits at level 201.
    for (int i = 0; i < 200; ++i)
        deep += QStringLiteral("<d>");
    QTest::newRow("too deep") << deep + QStringLiteral("<Name>x</Name>");
}

void TestResponses::hostileXmlIsRefused()
{
    QFETCH(QString, body);
    CBucketGetResponse r;
    r.fromXML(body);
    QVERIFY(!r.exists());
    QCOMPARE(r.bucketName(), QString());
}

void TestResponses::loginReply_data()
{
    QTest::addColumn<int>("networkError");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("result");
    QTest::newRow("success") << 0
                             << "{\"access_token\":\"t\",\"userName\":\"a\",\"expires_in\":60,"
                                "\".expires\":\"Thu, 01 Jan 2099 10:00:00 GMT\"}"
                             << int(CTavrinWebApi::LoginResultSuccess);
    QTest::newRow("no token still a success")
            << 0 << "{\"userName\":\"a\"}" << int(CTavrinWebApi::LoginResultSuccess);
    // The error named in the body outranks the transport error: the caller gets false credentials
    // and not a time-out.
    QTest::newRow("invalid grant with transport error")
            << int(QNetworkReply::ProtocolInvalidOperationError) << "{\"error\":\"invalid_grant\"}"
            << int(CTavrinWebApi::LoginResultFalseCredentials);
    QTest::newRow("other error without transport error")
            << 0 << "{\"error\":\"locked\"}" << int(CTavrinWebApi::LoginResultFalseCredentials);
    // An error page that happens to be JSON is no login.
    QTest::newRow("JSON error page") << int(QNetworkReply::InternalServerError) << "{}"
                                     << int(CTavrinWebApi::LoginResultTimeOut);
    QTest::newRow("transport error") << int(QNetworkReply::ConnectionRefusedError) << ""
                                     << int(CTavrinWebApi::LoginResultTimeOut);
    QTest::newRow("cancelled") << int(QNetworkReply::OperationCanceledError) << ""
                               << int(CTavrinWebApi::LoginResultCancelled);
}

void TestResponses::loginReply()
{
    QFETCH(int, networkError);
    QFETCH(QString, body);
    QFETCH(int, result);
    CLoginResponse r;
    // The network code has to be set before the body is parsed, since the login result depends on
    // both. With "{}" as body, code 0 and InternalServerError would not mean the same.
    r.handleErrorCodes(networkError);
    r.fromJson(body);
    QCOMPARE(int(r.loginResult()), result);
    if (QTest::currentDataTag() == QLatin1String("success")) {
        QCOMPARE(r.bearerToken(), QStringLiteral("t"));
        QCOMPARE(r.expiresIn(), 60);
        // The expiry text is in GMT, so the expected time is built as UTC. A local time would
        // compare as another moment wherever the machine is not on UTC.
        QCOMPARE(r.expires(), QDateTime(QDate(2099, 1, 1), QTime(10, 0), Qt::UTC));
    }
}

void TestResponses::htmlLoginReplyIsNotLogged()
{
    // The capture must exist before the parsing starts, or the message under test would be missed.
    LogCapture log;
    CLoginResponse r;
    // Code 0 rules out a transport error, so the time-out result below stems from the unreadable
    // body alone.
    r.handleErrorCodes(0);
    r.fromJson(QStringLiteral("<html>SECRET-PAGE</html>"));
    QCOMPARE(r.loginResult(), CTavrinWebApi::LoginResultTimeOut);
    QCOMPARE(r.errorCode(), ErrorInvalidResponse);
    QCOMPARE(log.linesContaining(QStringLiteral("Error during parsing Login response")).size(), 1);
    QVERIFY(log.content().contains(
            QLatin1String("Error during parsing Login response. \nOffset to error location in "
                          "data: 1\nMessage: \nillegal value")));
    // The log may name the position and the kind of the parse error, but not the page itself, as a
    // login reply can carry private text.
    QVERIFY(!log.content().contains(QLatin1String("SECRET-PAGE")));
}

void TestResponses::credentialsAndLogos()
{
    CClientCredentialsResponse c;
    // The Other element is unknown to the class and must not disturb the fields around it. The
    // address keeps its trailing slash.
    c.fromXml(QStringLiteral("<C><Url>https://s/tavrinservice/</Url><ClientId>id</ClientId>"
                             "<SecretKey>k</SecretKey><Other>o</Other></C>"));
    QCOMPARE(c.url(), QStringLiteral("https://s/tavrinservice/"));
    QCOMPARE(c.clientId(), QStringLiteral("id"));
    QCOMPARE(c.secretKey(), QStringLiteral("k"));
    CClientLogosResponse l;
    l.fromXml(QStringLiteral("<L><CompanyLogoPath>https://c</CompanyLogoPath></L>"));
    // A logo that the reply does not mention stays empty and does not borrow the path of the other
    // one.
    QCOMPARE(l.clientLogo(), QString());
    QCOMPARE(l.companyLogo(), QStringLiteral("https://c"));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file included below
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestResponses)
#include "tst_responses.moc"
