/*
 * Sends read commands through the parser and the responder and compares the answers byte for byte.
 * A test fills a DataManager store and a fake set of device sources, Controller hands a command to
 * the parser, and a signal spy catches the messages that the responder emits in return. All of
 * this happens within one call, so no event loop is needed; the last test alone adds a second
 * thread, which feeds samples while they are being read. The _data slots hold the codes, request
 * payloads and expected bytes for the tests of the same name.
 */
#include "commandbuilder.h"
#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/readcommandparser.h"
#include "libremoteserver/readcommandresponder.h"
#include "libremoteserver/readsources.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

using Velk::Measurement::MeasurementTorvik;
using Velk::Pelagon::ColorPair;
using Velk::Pelagon::CommandMessage;
using Velk::Pelagon::DataManager;
using Velk::Pelagon::ReadCommandParser;
using Velk::Pelagon::ReadCommandResponder;
using Velk::Pelagon::ReadSources;

namespace ReadResponderTest {

// Devices and clock as the responder sees them; no calibration and no sensor unless set.
class FakeSources : public ReadSources
{
public:
    float distanceCounterSection() const override { return section; }
    float distanceCounterSat() const override { return sat; }
    float distanceCounterTotal() const override { return total; }
    // Leaves both outputs untouched while uncalibrated, so the result then depends on what the
    // caller put in them. The row "laser slope uncalibrated" expects eight zero bytes in that
    // case.
    void laserCalibration(double &slopeOut, double &interceptOut) const override
    {
        if (calibrated) {
            slopeOut = slope;
            interceptOut = intercept;
        }
    }
    bool latestPosition3D(double &x, double &y, double &z, float &distance) const override
    {
        if (!hasSensor)
            return false;
        // The three doubles and the float have exact binary forms, so the answer can be compared
        // as bytes: 1.0 is 3ff0000000000000, 2.0 is 4000000000000000, -1.5 is bff8000000000000 and
        // 10.0f is 41200000.
        x = 1.0;
        y = 2.0;
        z = -1.5;
        distance = 10.0f;
        return true;
    }
    MeasurementTorvik *torvik() const override { return measurement; }
    QDateTime currentDateTime() const override { return now; }

    float section = 12.5f;
    float sat = 0.0f;
    float total = -1.0f;
    bool calibrated = false;
    double slope = 0.0;
    double intercept = 0.0;
    bool hasSensor = false;
    MeasurementTorvik *measurement = nullptr;
    // A fixed clock makes the date and time answers predictable. The day, month, century and year
    // are four different numbers (16, 12, 20, 26), so swapped bytes would show.
    QDateTime now{QDate(2026, 12, 16), QTime(8, 5, 9)};
};

CommandMessage readCommand(int code, const QByteArray &payload = {})
{
    return receivedCommand(1, code, payload);
}

// A controller's view: sends one read command through the parser and returns the answers.
struct Controller
{
    Controller()
        : responder(&store),
          parser(&responder),
          answers(&responder, &ReadCommandResponder::commandReady)
    {
        // The pointer is kept after the hand-over so that a test can switch the fake between two
        // questions, for instance turn on the position sensor or take the measurement object away.
        sources = new FakeSources;
        sources->measurement = &torvik;
        responder.setSources(sources);
    }

    // Returns the messages emitted for this one command. The spy records during the emit, so the
    // list is complete as soon as the parser returns. Clearing it first keeps the answers to an
    // earlier question out of the result.
    QList<CommandMessage> ask(int code, const QByteArray &payload = {})
    {
        answers.clear();
        parser.parseCommandMessage(readCommand(code, payload));
        QList<CommandMessage> result;
        for (const QList<QVariant> &arguments : answers)
            result.append(arguments.at(0).value<CommandMessage>());
        return result;
    }

    // The single answer's payload; fails the test on none or more.
    QByteArray payload(int code, const QByteArray &request = {})
    {
        // QVERIFY and QCOMPARE contain a plain return and do not compile in a function that
        // returns a value. Failures are therefore reported as a text that cannot match the
        // expected bytes, and the caller's own comparison fails on it.
        const QList<CommandMessage> result = ask(code, request);
        if (result.size() != 1) {
            qWarning("code 0x%x answered %d times", code, int(result.size()));
            return QByteArray("no single answer");
        }
        const CommandMessage &answer = result.first();
        // The answer must repeat the code and carry group 1, and its length field must agree with
        // the data. A payload beyond what the length field can hold is thus caught here too.
        if (answer.cmdId != quint8(code) || answer.grpId != 1
            || answer.length != answer.data.size())
            return QByteArray("bad header");
        return answer.data;
    }

    // The order of these members matters. They are built from top to bottom, so the responder gets
    // a finished store, the parser a finished responder, and the spy connects to an existing
    // object. Destruction runs the other way, so the spy goes before the responder and the
    // responder before the store and the measurement.
    DataManager store;
    MeasurementTorvik torvik;
    ReadCommandResponder responder;
    ReadCommandParser parser;
    QSignalSpy answers;
    FakeSources *sources = nullptr;
};

} // namespace ReadResponderTest

using namespace ReadResponderTest;

// Qt Test runs the private slots, and a test with a matching _data slot once per row of its table.
// The class has no members, so nothing carries over from one test or row to the next.
class TestReadResponder : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void unknownCodesAreNotAnswered();
    void everyItemCodeAnswersItsItem_data();
    void everyItemCodeAnswersItsItem();
    void lineNumbers_data();
    void lineNumbers();
    void paletteIndex_data();
    void paletteIndex();
    void stateBytesAreCut();
    void inclinationInDegrees();
    void textsFollowTheCodec();
    void longTextsFitTheLengthField_data();
    void longTextsFitTheLengthField();
    void noPositionSensorNoAnswer();
    void helicalScanSamples();
    void helicalScanQueueLimits();
    void helicalScanSamplesSentOnceUnderLoad();
};

void TestReadResponder::answers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("expected");

    // 12.5 is 1.5625 times 2 to the power 3, which gives the float 0x41480000; it is sent with the
    // high byte first.
    QTest::newRow("section counter 12.5 m")
            << 0x30 << QByteArray() << QByteArray::fromHex("41480000");
    QTest::newRow("sat counter 0") << 0x36 << QByteArray() << QByteArray::fromHex("00000000");
    QTest::newRow("total counter -1") << 0x3B << QByteArray() << QByteArray::fromHex("bf800000");
    // One plain binary byte for each part: 0x10 = 16, 0x0c = 12, 0x14 = 20 and 0x1a = 26 for 16
    // December 2026. The time row below has the same form, with a zero as its fourth byte.
    QTest::newRow("date") << 0x40 << QByteArray() << QByteArray::fromHex("100c141a");
    QTest::newRow("time") << 0x50 << QByteArray() << QByteArray::fromHex("08050900");
    // A state answer is format, visibility, column and row: 2, 1, 3 and 14 (0x0e), as answers()
    // sets them.
    QTest::newRow("crawler roll state") << 0xC5 << QByteArray() << QByteArray::fromHex("0201030e");
    QTest::newRow("video counter") << 0x70 << QByteArray() << QByteArray::fromHex("01020304");
    // The answer repeats the line, then gives the colours, visibility, column and row. White has
    // palette index 1 and blue 13, and the pair shares one byte with its first colour in the high
    // half: 0x1d.
    QTest::newRow("status line 2 state")
            << 0x92 << QByteArray::fromHex("02") << QByteArray::fromHex("021d010000");
    QTest::newRow("status line 5 state")
            << 0x92 << QByteArray::fromHex("05") << QByteArray::fromHex("0500000000");
    QTest::newRow("status line 4 text")
            << 0x90 << QByteArray::fromHex("04") << QByteArray::fromHex("04") + "Pipe 4";
    QTest::newRow("status line 5 text")
            << 0x90 << QByteArray::fromHex("05") << QByteArray::fromHex("05");
    // The request is read as decimal digits, two to a byte. The half-byte 0xa is no digit, so the
    // line becomes 0, and the answer names that 0 and not the 0x0a that was asked for.
    QTest::newRow("line 0x0A is line 0")
            << 0x90 << QByteArray::fromHex("0a") << QByteArray::fromHex("00");
    QTest::newRow("free text line 1")
            << 0x98 << QByteArray::fromHex("01") << QByteArray::fromHex("01") + "B";
    QTest::newRow("free text past the end")
            << 0x98 << QByteArray::fromHex("02") << QByteArray::fromHex("02");
    // With format 0 the angle is sent as a gradient: the tangent of 45 degrees is 1, so the answer
    // is 100.0, or 0x42c80000. inclinationInDegrees() covers the other form.
    QTest::newRow("inclination 45 as percent")
            << 0xFB << QByteArray() << QByteArray::fromHex("42c80000");
    QTest::newRow("crawler temperature 23")
            << 0xC0 << QByteArray() << QByteArray::fromHex("41b80000");
    QTest::newRow("external temperature value")
            << 0xF5 << QByteArray() << QByteArray::fromHex("c1200000");
    QTest::newRow("external temperature state")
            << 0xF8 << QByteArray() << QByteArray::fromHex("05000102");
    // The first answer byte repeats the selector. No selector counts as 0, and neither 0 nor 3 has
    // a value behind it, so that byte stands alone; selectors 1 and 2 are followed by an
    // eight-byte double.
    QTest::newRow("laser selector empty") << 0xFD << QByteArray() << QByteArray::fromHex("00");
    QTest::newRow("laser selector 3")
            << 0xFD << QByteArray::fromHex("03") << QByteArray::fromHex("03");
    QTest::newRow("laser slope uncalibrated")
            << 0xFD << QByteArray::fromHex("01") << QByteArray::fromHex("010000000000000000");
    QTest::newRow("text codec") << 0x01 << QByteArray() << QByteArray::fromHex("00");
    // The euro sign is 0xa4 in Latin-9. Latin-1 has no euro sign, so this row also pins down which
    // encoding codec 0 stands for.
    QTest::newRow("software id in Latin-9") << 0xFF << QByteArray() << QByteArray::fromHex("56a4");
}

void TestReadResponder::answers()
{
    QFETCH(int, code);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, expected);

    // One store is filled for all the rows of the table. What a row does not ask for acts as a
    // decoy: an answer drawn from the wrong item has a different value.
    Controller controller;
    DataManager &store = controller.store;
    store.setCrawlerRollFormat(2);
    store.setCrawlerRollVisible(true);
    store.setCrawlerRollPosition(QPoint(3, 14));
    store.setVideoCounterHours(1);
    store.setVideoCounterMinutes(2);
    store.setVideoCounterSeconds(3);
    store.setVideoCounterFrames(4);
    store.setStatusLine2ColorPair(ColorPair(QColor(255, 255, 255), QColor(0, 0, 255)));
    store.setStatusLine2Visible(true);
    store.setStatusLine4Text("Pipe 4");
    store.setLineText({"A", "B"}, 0);
    store.setInclinationValue(45.0f);
    store.setInclinationFormat(0);
    store.setCrawlerTemperature(23.0f);
    store.setExtTemperatureValue(-10.0f);
    store.setExtTemperatureFormat(5);
    store.setExtTemperaturePosition(QPoint(1, 2));
    store.setSoftwareID(QString::fromUtf8("V\u20ac"));

    QCOMPARE(controller.payload(code, request).toHex(' '), expected.toHex(' '));
}

void TestReadResponder::unknownCodesAreNotAnswered()
{
    Controller controller;
    // The expected outcome is no message at all, which differs from an answer with an empty
    // payload. Some of these codes do exist in another group: 0x32, for one, sets a position when
    // it is sent as a write.
    for (int code : {0x00, 0x02, 0x32, 0x33, 0x39, 0x91, 0xE1, 0xF2, 0xFE})
        QVERIFY2(controller.ask(code).isEmpty(), qPrintable(QString::number(code, 16)));
}

// Every item's state and value code against the item the controller means: each item gets a
// format, position and value of its own through the named setters, so an answer from another
// item shows.
void TestReadResponder::everyItemCodeAnswersItsItem_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("expected");
    // State answers: format n, visible, column n, row 2n.
    const QList<QPair<int, const char *>> states{{0x31, "meter counter 1"},
                                                 {0x37, "meter counter 2"},
                                                 {0x3C, "meter counter 3"},
                                                 {0x41, "date"},
                                                 {0x51, "time"},
                                                 {0x71, "video counter"},
                                                 {0xC1, "crawler temperature"},
                                                 {0xC3, "crawler pressure"},
                                                 {0xC5, "crawler roll"},
                                                 {0xC7, "cable speed"},
                                                 {0xF1, "pan"},
                                                 {0xF4, "tilt"},
                                                 {0xF7, "camera temperature"},
                                                 {0xF8, "external temperature"},
                                                 {0xFA, "pressure"},
                                                 {0xFC, "inclination"}};
    // The fifth entry, "time", expects 05 01 05 0a: format 5, visible, column 5, row 10. The
    // position in this list is the item's number, so the list must keep the same order as the ITEM
    // lines in everyItemCodeAnswersItsItem().
    for (int n = 1; n <= states.size(); ++n) {
        const auto &state = states.at(n - 1);
        QByteArray answer;
        answer.append(char(n)).append(char(1)).append(char(n)).append(char(2 * n));
        QTest::addRow("0x%02X %s state", state.first, state.second) << state.first << answer;
    }
    // Value answers: 1.0 to 10.0 (the inclination's format is not 0: degrees).
    const QList<QPair<int, const char *>> values{{0xC0, "3f800000 crawler temperature"},
                                                 {0xC2, "40000000 crawler pressure"},
                                                 {0xC4, "40400000 crawler roll"},
                                                 {0xC6, "40800000 cable speed"},
                                                 {0xF0, "40a00000 pan"},
                                                 {0xF3, "40c00000 tilt"},
                                                 {0xF5, "40e00000 external temperature"},
                                                 {0xF6, "41000000 camera temperature"},
                                                 {0xF9, "41100000 pressure"},
                                                 {0xFB, "41200000 inclination"}};
    for (const auto &value : values) {
        // Each text packs two things: eight hex digits for the float, a blank, and from index 9
        // the name. "40e00000 external temperature" thus expects 7.0 for the item of that name.
        const QByteArray text(value.second);
        QTest::addRow("0x%02X %s value", value.first, text.mid(9).constData())
                << value.first << QByteArray::fromHex(text.left(8));
    }
}

void TestReadResponder::everyItemCodeAnswersItsItem()
{
    QFETCH(int, code);
    QFETCH(QByteArray, expected);
    Controller controller;
    DataManager &s = controller.store;
    int n = 0;
    // Gives the next item its own number. Counting up before use makes the first item 1, matching
    // the table, and no two items share a format or position.
    const auto place = [&n](auto format, auto visible, auto position) {
        ++n;
        format(n);
        visible(true);
        position(QPoint(n, 2 * n));
    };
// A macro is needed because the setter names are pasted together from their parts, which a
// function or template cannot do.
#define ITEM(Format, Visible, Position) \
    place([&s](int f) { s.set##Format(f); }, [&s](bool v) { s.set##Visible(v); }, \
          [&s](QPoint p) { s.set##Position(p); })
    ITEM(MeterCounter1Format, MeterCounter1Visible, MeterCounter1Position);
    ITEM(MeterCounter2Format, MeterCounter2Visible, MeterCounter2Position);
    ITEM(MeterCounter3Format, MeterCounter3Visible, MeterCounter3Position);
    ITEM(DateFormat, DateVisible, DatePosition);
    ITEM(TimeFormat, TimeVisible, TimePosition);
    ITEM(VideoCounterFormat, VideoCounterVisible, VideoCounterPosition);
    ITEM(CrawlerTemperatureFormat, CrawlerTemperatureVisible, CrawlerTemperaturePosition);
    ITEM(CrawlerPressureFormat, CrawlerPressureVisible, CrawlerPressurePosition);
    ITEM(CrawlerRollFormat, CrawlerRollVisible, CrawlerRollPosition);
    ITEM(CableSpeedFormat, CableSpeedVisible, CableSpeedPosition);
    ITEM(PanPositionFormat, PanVisible, PanPosition);
    ITEM(TiltFormat, TiltVisible, TiltPosition);
    ITEM(CameraTemperatureFormat, CameraTemperatureVisible, CameraTemperaturePosition);
    ITEM(ExtTemperatureFormat, ExtTemperatureVisible, ExtTemperaturePosition);
    ITEM(PressureFormat, PressureVisible, PressurePosition);
    ITEM(InclinationFormat, InclinationVisible, InclinationPosition);
#undef ITEM
    s.setCrawlerTemperature(1.0f);
    s.setCrawlerPressure(2.0f);
    s.setCrawlerRollValue(3.0f);
    s.setCableSpeedValue(4.0f);
    s.setPanPositionValue(5.0f);
    s.setTiltValue(6.0f);
    s.setExtTemperatureValue(7.0f);
    s.setCameraTemperatureValue(8.0f);
    s.setPressureValue(9.0f);
    s.setInclinationValue(10.0f);
    QCOMPARE(controller.payload(code).toHex(' '), expected.toHex(' '));
}

void TestReadResponder::lineNumbers_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("line");

    QTest::newRow("01") << QByteArray::fromHex("01") << 1;
    QTest::newRow("12") << QByteArray::fromHex("12") << 12;
    // Each byte holds two decimal digits and later bytes carry on the number, so 04 10 is 4 * 100
    // + 10 = 410.
    QTest::newRow("00 03") << QByteArray::fromHex("0003") << 3;
    QTest::newRow("04 10") << QByteArray::fromHex("0410") << 410;
    QTest::newRow("nibble above 9") << QByteArray::fromHex("0a") << 0;
    // One wrong digit voids the whole number: the result is 0, not the 1 or the 11 read before it.
    QTest::newRow("low nibble of later byte") << QByteArray::fromHex("011f") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    // 9999999999 is beyond 2147483647, the largest 32-bit int, and gives 0. The next row shows
    // that the value counts and not the number of bytes: six bytes are accepted when they spell 7.
    QTest::newRow("too large for an int") << QByteArray::fromHex("9999999999") << 0;
    QTest::newRow("leading zero bytes") << QByteArray::fromHex("000000000007") << 7;
}

void TestReadResponder::lineNumbers()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, line);
    QCOMPARE(ReadCommandParser::lineNumber(payload), line);
}

void TestReadResponder::paletteIndex_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("index");

    // Index 0 is for full transparency. A colour outside the palette gets 1, the index of white,
    // and the match is exact, including alpha: black at half opacity is 1 and not 15.
    QTest::newRow("transparent") << QColor(Qt::transparent) << 0;
    QTest::newRow("white") << QColor(255, 255, 255) << 1;
    QTest::newRow("dark red") << QColor(128, 0, 0) << 2;
    // Qt::gray is (160, 160, 164), not the even mid gray of the next row, and so has an entry of
    // its own.
    QTest::newRow("Qt gray") << QColor(Qt::gray) << 8;
    QTest::newRow("mid gray is not gray") << QColor(128, 128, 128) << 1;
    QTest::newRow("blue") << QColor(0, 0, 255) << 13;
    QTest::newRow("black") << QColor(0, 0, 0) << 15;
    QTest::newRow("cyan is outside") << QColor(0, 255, 255) << 1;
    QTest::newRow("half transparent black") << QColor(0, 0, 0, 128) << 1;
    QTest::newRow("invalid") << QColor() << 1;
}

void TestReadResponder::paletteIndex()
{
    QFETCH(QColor, color);
    QFETCH(int, index);
    QCOMPARE(int(ReadCommandResponder::paletteIndex(color)), index);
}

void TestReadResponder::stateBytesAreCut()
{
    Controller controller;
    controller.store.setCrawlerRollFormat(2);
    controller.store.setCrawlerRollVisible(true);
    // A column of 300 is 0x12c and does not fit its byte. The low eight bits, 0x2c, are sent; the
    // value is neither limited to 255 nor allowed to push the row out of its place.
    controller.store.setCrawlerRollPosition(QPoint(300, 14));
    QCOMPARE(controller.payload(0xC5).toHex(), QByteArray("02012c0e"));
    // Cyan is not in the palette and counts as 1, black is 15, and together they make 0x1f. The
    // zeros after it are the visibility and position, which this test leaves alone.
    controller.store.setStatusLine1ColorPair(ColorPair(QColor(0, 255, 255), QColor(Qt::black)));
    QCOMPARE(controller.payload(0x92, QByteArray::fromHex("01")).toHex(), QByteArray("011f000000"));
}

void TestReadResponder::inclinationInDegrees()
{
    Controller controller;
    controller.store.setInclinationValue(45.0f);
    controller.store.setInclinationFormat(1);
    QCOMPARE(controller.payload(0xFB).toHex(), QByteArray("42340000"));
}

void TestReadResponder::textsFollowTheCodec()
{
    Controller controller;
    controller.store.setSoftwareID("V1");
    // The codec changes after the text was stored, so the answer shows that encoding takes place
    // on reading. Two characters need at least four bytes in UTF-16; the check allows for more,
    // such as a byte order mark.
    controller.store.setTextCodec(DataManager::Utf16);
    const QByteArray softwareId = controller.payload(0xFF);
    QCOMPARE(softwareId, controller.store.convertByteArrayFromText("V1"));
    QVERIFY(softwareId.size() >= 4);
    QCOMPARE(controller.payload(0x01).toHex(), QByteArray("02"));

    controller.sources->calibrated = true;
    // The calibration is sent scaled down: a slope of 250 arrives as 2.5 (0x4004000000000000), a
    // hundredth, and an intercept of 300000 as 3.0 (0x4008000000000000), a hundred-thousandth.
    controller.sources->slope = 250.0;
    controller.sources->intercept = 300000.0;
    QCOMPARE(controller.payload(0xFD, QByteArray::fromHex("01")).toHex(),
             QByteArray("014004000000000000"));
    QCOMPARE(controller.payload(0xFD, QByteArray::fromHex("02")).toHex(),
             QByteArray("024008000000000000"));
}

void TestReadResponder::longTextsFitTheLengthField_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<int>("codec");
    QTest::addColumn<QString>("character");
    const QString euro(QChar(0x20AC));
    const QString smiley = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("status line, UTF-8")
            << 0x90 << QByteArray("\x01") << QByteArray("\x01") << int(DataManager::Utf8) << euro;
    QTest::newRow("line text, UTF-16") << 0x98 << QByteArray(1, '\0') << QByteArray(1, '\0')
                                       << int(DataManager::Utf16) << euro;
    QTest::newRow("software id, pairs in UTF-8")
            << 0xFF << QByteArray() << QByteArray() << int(DataManager::Utf8) << smiley;
}

// A text stored through one codec and read through a wider one: the answer holds as many whole
// characters as its length field can announce, and announces what it holds.
void TestReadResponder::longTextsFitTheLengthField()
{
    QFETCH(int, code);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, prefix);
    QFETCH(int, codec);
    QFETCH(QString, character);
    Controller controller;
    // In the codecs of the table the character takes three, two or four bytes, so 40000 of them
    // come to at least 80000 bytes, well above the 65535 that a 16-bit length can state.
    const QString text = character.repeated(40000);
    controller.store.setStatusLine1Text(text);
    controller.store.setLineText({text, QString(), QString(), QString(), QString()}, 0);
    controller.store.setSoftwareID(text);
    controller.store.setTextCodec(DataManager::TextCodec(codec));
    QVERIFY(controller.store.convertByteArrayFromText(text).size() > 0xFFFF);

    const QByteArray payload = controller.payload(code, request);
    QVERIFY2(payload.size() <= 0xFFFF && payload.startsWith(prefix), payload.left(20).constData());
    const QString read = controller.store.convertTextToCodec(payload.mid(prefix.size()));
    QVERIFY(!read.isEmpty());
    QVERIFY(text.startsWith(read));
    // The smiley is two UTF-16 units, so a cut through the middle of a pair would leave an odd
    // size.
    QCOMPARE(read.size() % character.size(), 0);
    // Nearly full: no more than one more character would have fitted.
    const QByteArray oneMore = controller.store.convertByteArrayFromText(read + character);
    // For the status line, one prefix byte and 21844 euro signs of three bytes make 65533; one
    // more sign would make 65536, which is over the limit.
    QVERIFY(prefix.size() + oneMore.size() > 0xFFFF);
}

void TestReadResponder::noPositionSensorNoAnswer()
{
    Controller controller;
    QVERIFY(controller.ask(0xD4).isEmpty());
    controller.sources->hasSensor = true;
    QCOMPARE(controller.payload(0xD4).toHex(' '), QByteArray::fromHex("3ff0000000000000"
                                                                      "4000000000000000"
                                                                      "bff8000000000000"
                                                                      "41200000")
                                                          .toHex(' '));
}

void TestReadResponder::helicalScanSamples()
{
    Controller controller;
    // Every sample takes nine bytes after the leading count: the sensor, the counter as a float
    // with its high byte first, then the angle and the second reading with their low bytes first.
    // Hence 01, 41 48 00 00, 02 01 and 04 03.
    controller.torvik.onSectionDistanceCounterChanged(12.5f, 0);
    controller.torvik.onToFDataReceived(0x0102, 0x0304, 1, 0);
    controller.torvik.onToFDataReceived(90, 500, 2, 1);
    controller.torvik.onToFDataReceived(180, 501, 3, 2);

    const QByteArray answer = controller.payload(0xE2);
    QCOMPARE(answer.size(), 28);
    QCOMPARE(answer.left(10).toHex(' '), QByteArray("03 01 41 48 00 00 02 01 04 03"));
    // Sample n starts at 1 + 9 * n, so the third one starts at 19 with its sensor number. Three
    // samples make 1 + 27 = 28 bytes.
    QCOMPARE(quint8(answer.at(19)), quint8(3));
    // Reading empties the queue. The next answer is a count of 0 rather than silence, unlike the
    // position code without a sensor.
    QCOMPARE(controller.torvik.getTofTorvikData()->lockedSize(), 0);
    QCOMPARE(controller.payload(0xE2).toHex(), QByteArray("00"));

    // Before the backend has its measurement object: no samples, no crash.
    controller.sources->measurement = nullptr;
    QCOMPARE(controller.payload(0xE2).toHex(), QByteArray("00"));
}

void TestReadResponder::helicalScanQueueLimits()
{
    Controller controller;
    // A sample from the ignored sensor is not queued, so the answer counts none.
    controller.torvik.onToFDataReceived(7, 7, MeasurementTorvik::IgnoredSensorId, 0);
    QCOMPARE(controller.payload(0xE2).toHex(), QByteArray("00"));

    // These are 21 samples for 20 places, with angles 0 to 20. The low angle byte lies five bytes
    // into a sample: at 6 for the first, and at 1 + 19 * 9 + 5 = 177 for the last.
    for (quint16 angle = 0; angle < 21; ++angle)
        controller.torvik.onToFDataReceived(angle, 0, 1, angle);
    const QByteArray answer = controller.payload(0xE2);
    QCOMPARE(quint8(answer.at(0)), quint8(20));
    QCOMPARE(answer.size(), 1 + 20 * 9);
    // The oldest sample (angle 0) made room for the newest.
    QCOMPARE(quint8(answer.at(6)), quint8(1));
    QCOMPARE(quint8(answer.at(1 + 19 * 9 + 5)), quint8(20));
}

void TestReadResponder::helicalScanSamplesSentOnceUnderLoad()
{
    Controller controller;
    constexpr int total = 10000;
    std::atomic<bool> done{false};
    // Frees the writer if the reading loop ends early on a malformed answer. Without it the writer
    // would wait for room in a full queue for ever, and join() would not return.
    std::atomic<bool> stop{false};
    // The writer never overfills the queue, so every loss would be the responder's.
    std::thread writer([&] {
        for (int i = 0; i < total && !stop; ++i) {
            // This thread alone adds samples and the reader can only take them out, so the room
            // found here is still there when the sample is added.
            while (!stop
                   && controller.torvik.getTofTorvikData()->lockedSize()
                              >= MeasurementTorvik::MaxQueuedSamples)
                std::this_thread::yield();
            controller.torvik.onToFDataReceived(quint16(i), 0, 1, i);
        }
        done = true;
    });

    QVector<int> seen(total, 0);
    int received = 0;
    bool wellFormed = true;
    // The order of the two checks matters. Once done is seen as true the last sample has been
    // queued, so an empty queue then means that all were read. The other way round, the last
    // sample could slip in between the checks and be missed.
    while (wellFormed && (!done || controller.torvik.getTofTorvikData()->lockedSize() != 0)) {
        const QByteArray answer = controller.payload(0xE2);
        const int count = answer.isEmpty() ? -1 : quint8(answer.at(0));
        // The size is checked before any sample is indexed. It also catches the failure texts of
        // payload(): "no single answer" starts with 'n', or 110, which would call for 991 bytes
        // instead of 16.
        wellFormed = count >= 0 && answer.size() == 1 + count * 9;
        for (int n = 0; wellFormed && n < count; ++n) {
            // The casts to quint8 keep bytes from 0x80 up from turning negative. Angle 9999 is
            // 0x270f and arrives as 0f 27.
            const int angle =
                    quint8(answer.at(1 + n * 9 + 5)) | quint8(answer.at(1 + n * 9 + 6)) << 8;
            ++seen[angle];
            ++received;
        }
    }
    // The thread must be joined before the first check below, because a failing check returns from
    // the function, and destroying a thread that is still joinable ends the program.
    stop = true;
    writer.join();
    QVERIFY(wellFormed);
    QCOMPARE(received, total);
    // The total alone could hide one lost and one repeated sample; here each of the 10000 must
    // have come exactly once.
    QCOMPARE(seen.count(1), total);
}

QTEST_GUILESS_MAIN(TestReadResponder)
#include "tst_readresponder.moc"
