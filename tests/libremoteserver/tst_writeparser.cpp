/*
 * Hands finished write commands straight to the parser, with no transport between, and checks
 * where each one ends up. Positions, colours, status texts and formats land in the DataManager,
 * while counters, dates, times and measurements leave the parser as signals. The static refusal()
 * is asked separately, because it decides between ACK and NACK and does not depend on a parser's
 * state. Everything runs synchronously, so results can be checked as soon as parseCommandMessage()
 * returns.
 */
#include "commandbuilder.h"
#include "libremoteserver/datamanager.h"
#include "libremoteserver/writecommandparser.h"

#include <QSignalSpy>
#include <QTest>

using Velk::Pelagon::ColorPair;
using Velk::Pelagon::CommandMessage;
using Velk::Pelagon::DataManager;
using Velk::Pelagon::WriteCommandParser;

namespace WriteParserTest {

// The 2 is the write class, so the tests need to give only the command code and the payload.
CommandMessage writeCommand(int code, const QByteArray &payload)
{
    return receivedCommand(2, code, payload);
}

// Zero bytes stay in the payload, which a plain string literal would cut short; many payloads here
// have them inside numbers or between texts.
QByteArray payloadBytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

} // namespace WriteParserTest

using namespace WriteParserTest;

// Tests that go through a table of codes take their rows from the _data slot of the same name.
// Each row starts with a new store and parser, so a value left by one command cannot satisfy the
// check of the next.
class TestWriteParser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void positions_data();
    void positions();
    void everyItemHasItsOwnPositionAndColourCommand();
    void colours_data();
    void colours();
    void texts();
    void freeTextLines();
    void numbers_data();
    void numbers();
    void dateAndTime_data();
    void dateAndTime();
    void ignoredPayloadsChangeNothing_data();
    void ignoredPayloadsChangeNothing();
    void formatsAndCodec();

private:
    // Declared before the parser, which works on this object through a raw pointer. Members are
    // destroyed in reverse order, so the parser goes first even without cleanup().
    std::unique_ptr<DataManager> m_store;
    std::unique_ptr<WriteCommandParser> m_parser;
};

void TestWriteParser::init()
{
    m_store = std::make_unique<DataManager>();
    m_parser = std::make_unique<WriteCommandParser>(m_store.get());
}

void TestWriteParser::cleanup()
{
    // The parser goes before the store that it points to.
    m_parser.reset();
    m_store.reset();
}

void TestWriteParser::positions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("meter counter 1") << 0x32 << payloadBytes({5, 2}) << QPoint(5, 2);
    // Missing bytes count as 0: an empty payload moves the item to (0, 0), and a single 7 gives
    // (7, 0). Short position commands are thus carried out, not ignored.
    QTest::newRow("empty payload") << 0x32 << QByteArray() << QPoint(0, 0);
    QTest::newRow("one byte") << 0x32 << payloadBytes({7}) << QPoint(7, 0);
}

void TestWriteParser::positions()
{
    QFETCH(int, code);
    QFETCH(QByteArray, payload);
    QFETCH(QPoint, position);
    // A start value away from the origin; without it the empty payload row would pass even if the
    // command did nothing.
    m_store->setMeterCounter1Position(QPoint(9, 9));
    m_parser->parseCommandMessage(writeCommand(code, payload));
    QCOMPARE(m_store->meterCounter1Position(), position);
    m_parser->parseCommandMessage(writeCommand(0x62, payloadBytes({3, 4})));
    QCOMPARE(m_store->cursorPosition(), QPoint(3, 4));
    m_parser->parseCommandMessage(writeCommand(0xFB, payloadBytes({1, 2})));
    QCOMPARE(m_store->extTemperaturePosition(), QPoint(1, 2));
}

// Each item's position code and colour element number, against the named getters: a code
// given to the wrong item would move or colour another element on the overlay.
void TestWriteParser::everyItemHasItsOwnPositionAndColourCommand()
{
    // Holds the getters as member pointers, so that one loop can ask any item for its position and
    // colours.
    struct Row
    {
        const char *name;
        int positionCode;
        // The first payload byte of command 0xE5, which names the item to colour.
        int colourElement;
        QPoint (DataManager::*position)() const;
        ColorPair (DataManager::*colours)() const;
    };
    // Element numbers do not follow the order of the position codes: date is 0x42 and element 3,
    // while time is 0x52 and element 2. Both are therefore listed for each item, and a new item
    // needs its own row.
    const Row rows[] = {
            {"meter counter 1", 0x32, 0, &DataManager::meterCounter1Position,
             &DataManager::meterCounter1ColorPair},
            {"meter counter 2", 0x38, 1, &DataManager::meterCounter2Position,
             &DataManager::meterCounter2ColorPair},
            {"meter counter 3", 0x3E, 21, &DataManager::meterCounter3Position,
             &DataManager::meterCounter3ColorPair},
            {"date", 0x42, 3, &DataManager::datePosition, &DataManager::dateColorPair},
            {"time", 0x52, 2, &DataManager::timePosition, &DataManager::timeColorPair},
            {"video counter", 0x72, 12, &DataManager::videoCounterPosition,
             &DataManager::videoCounterColorPair},
            {"crawler temperature", 0xC0, 17, &DataManager::crawlerTemperaturePosition,
             &DataManager::crawlerTemperatureColorPair},
            {"crawler pressure", 0xC2, 18, &DataManager::crawlerPressurePosition,
             &DataManager::crawlerPressureColorPair},
            {"crawler roll", 0xC4, 19, &DataManager::crawlerRollPosition,
             &DataManager::crawlerRollColorPair},
            {"cable speed", 0xC6, 20, &DataManager::cableSpeedPosition,
             &DataManager::cableSpeedColorPair},
            {"pan", 0xF0, 10, &DataManager::panPosition, &DataManager::panPositionColorPair},
            {"tilt", 0xF3, 11, &DataManager::tiltPosition, &DataManager::tiltColorPair},
            {"camera temperature", 0xF6, 13, &DataManager::cameraTemperaturePosition,
             &DataManager::cameraTemperatureColorPair},
            {"pressure", 0xF9, 15, &DataManager::pressurePosition, &DataManager::pressureColorPair},
            {"external temperature", 0xFB, 16, &DataManager::extTemperaturePosition,
             &DataManager::extTemperatureColorPair},
            {"inclination", 0xFC, 14, &DataManager::inclinationPosition,
             &DataManager::inclinationColorPair},
    };
    // Yellow text on red: low part 0x0A, high part 0x0C.
    const ColorPair yellowOnRed(QColor(255, 255, 0), QColor(255, 0, 0));
    for (const Row &row : rows) {
        // A new store for each row, since an item set by an earlier row would look like a stray
        // hit in this one.
        DataManager store;
        WriteCommandParser parser(&store);
        parser.parseCommandMessage(writeCommand(row.positionCode, payloadBytes({7, 11})));
        parser.parseCommandMessage(
                writeCommand(0xE5, payloadBytes({row.colourElement, 0x0A, 0x0C})));
        // Compares each item with every other, so a command that reaches its own item and a second
        // one as well still fails.
        for (const Row &other : rows) {
            const bool same = &other == &row;
            QVERIFY2((store.*other.position)() == (same ? QPoint(7, 11) : QPoint()),
                     qPrintable(QStringLiteral("position 0x%1 reached %2")
                                        .arg(row.positionCode, 2, 16)
                                        .arg(QLatin1String(other.name))));
            // A pair never set holds an invalid QColor, which tells an untouched item apart from
            // one that was given a colour.
            QVERIFY2(same ? (store.*other.colours)() == yellowOnRed
                          : !(store.*other.colours)().first.isValid(),
                     qPrintable(QStringLiteral("colour element %1 reached %2")
                                        .arg(row.colourElement)
                                        .arg(QLatin1String(other.name))));
        }
    }
}

void TestWriteParser::colours_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    const QColor white(255, 255, 255);
    const QColor blue(0, 0, 255);
    // In the one-byte form the low half is the text and the high half the background: 0x1D gives
    // 0x0D, white, on 0x01, blue. The two-byte form in the next row sends the same halves
    // separately, text first, and must give the same pair.
    QTest::newRow("line colours, one byte")
            << 0x92 << payloadBytes({0x1D}) << "line" << white << blue;
    QTest::newRow("line colours, two bytes")
            << 0x92 << payloadBytes({0x0D, 0x01}) << "line" << white << blue;
    // The first byte is the number of the status line, followed by text and background. 0x0F as
    // background means transparent.
    QTest::newRow("status line 2 black on transparent")
            << 0x99 << payloadBytes({2, 0, 0x0F}) << "status2" << QColor(0, 0, 0)
            << QColor(Qt::transparent);
    QTest::newRow("element 21, total counter")
            << 0xE5 << payloadBytes({21, 0x0A, 0x0C}) << "counter3" << QColor(255, 255, 0)
            << QColor(255, 0, 0);
    // The command is well formed but names no item, so nothing may take the colour, not even
    // element 0 as a fallback.
    QTest::newRow("element 5 is not assigned")
            << 0xE5 << payloadBytes({5, 1, 1}) << "none" << QColor() << QColor();
}

void TestWriteParser::colours()
{
    QFETCH(int, code);
    QFETCH(QByteArray, payload);
    QFETCH(QString, target);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    // Red on black is not the result of any row, so a change of the line colours can be told from
    // no change.
    m_store->setLineColorPair(ColorPair(Qt::red, Qt::black));
    const ColorPair before = m_store->lineColorPair();
    m_parser->parseCommandMessage(writeCommand(code, payload));
    const ColorPair expected(text, background);
    if (target == QLatin1String("line"))
        QCOMPARE(m_store->lineColorPair(), expected);
    else if (target == QLatin1String("status2"))
        QCOMPARE(m_store->statusLine2ColorPair(), expected);
    else if (target == QLatin1String("counter3"))
        QCOMPARE(m_store->meterCounter3ColorPair(), expected);
    // Works in both directions: the line colours must change in the rows aimed at them and must
    // stay as they were in the others.
    QCOMPARE(m_store->lineColorPair() == before, target != QLatin1String("line"));
    if (target == QLatin1String("none")) {
        QVERIFY(!m_store->meterCounter1ColorPair().first.isValid());
        QVERIFY(!m_store->timeColorPair().first.isValid());
        QVERIFY(!m_store->dateColorPair().first.isValid());
    }
}

void TestWriteParser::texts()
{
    QSignalSpy lines(m_parser.get(), &WriteCommandParser::writeLine);
    QSignalSpy cursorTexts(m_parser.get(), &WriteCommandParser::writeTextOnCursorPosition);
    m_parser->parseCommandMessage(writeCommand(0x90, payloadBytes({3, 'A', 'B', 0, 'C'})));
    QCOMPARE(m_store->statusLine3Text(), QStringLiteral("ABC"));
    m_parser->parseCommandMessage(writeCommand(0x90, payloadBytes({5, 'X'})));
    QCOMPARE(m_store->statusLine1Text(), QString());
    m_parser->parseCommandMessage(writeCommand(0x98, QByteArray("\x02  Word  ", 9)));
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.first(), QVariantList({2, QStringLiteral("Word")}));
    // At the cursor: nothing removed, nothing trimmed.
    m_parser->parseCommandMessage(writeCommand(0x95, QByteArray(" a\0b ", 5)));
    QCOMPARE(cursorTexts.first().first().toString(), QString::fromLatin1(" a\0b ", 5));
    // Latin-9 decoding: 0xA4 is the euro sign.
    m_parser->parseCommandMessage(writeCommand(0x90, payloadBytes({1, 0xA4})));
    QCOMPARE(m_store->statusLine1Text(), QString(QChar(0x20AC)));
}

void TestWriteParser::freeTextLines()
{
    QList<QVariantList> changes;
    // The list arrives as a non-const reference, so the lambda copies it while the signal is being
    // delivered, together with the duration.
    connect(m_store.get(), &DataManager::lineTextChanged, this,
            [&](const QString &, QStringList &lines, int duration) {
                changes.append({lines, duration});
            });
    m_parser->parseCommandMessage(
            writeCommand(0xD7, payloadBytes({0, 0x0A, 0}) + QByteArray(" first") + payloadBytes({0})
                                       + QByteArray("second ") + payloadBytes({0})));
    QCOMPARE(changes.size(), 1);
    // After three leading bytes the text is split at the zeros and each piece is trimmed. The
    // result is filled up with empty strings, so receivers get five lines even when two were sent.
    QCOMPARE(changes.first().at(0).toStringList(), QStringList({"first", "second", "", "", ""}));
    QCOMPARE(changes.first().at(1).toInt(), 10);
    // Pieces past the fifth are dropped.
    m_parser->parseCommandMessage(writeCommand(
            0xD7, payloadBytes({0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 'f'})));
    QCOMPARE(m_store->lineText(), QStringList({"a", "b", "c", "d", "e"}));
}

void TestWriteParser::numbers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("arguments");
    // Counter values are four-byte IEEE floats with the high byte first. 0x41200000 has exponent
    // 130 - 127 = 3 and fraction 1.25, so it is 1.25 * 8 = 10.
    QTest::newRow("section counter 10.0") << 0x30 << payloadBytes({0x41, 0x20, 0, 0})
                                          << "setDistanceCounterSection" << QVariantList{10.0f};
    QTest::newRow("SAT counter 12.5") << 0x36 << payloadBytes({0x41, 0x48, 0, 0})
                                      << "setDistanceCounterSat" << QVariantList{12.5f};
    QTest::newRow("total counter -1") << 0x3C << payloadBytes({0xBF, 0x80, 0, 0})
                                      << "setDistanceCounterTotal" << QVariantList{-1.0f};
    QTest::newRow("video counter")
            << 0x70 << payloadBytes({1, 2, 3}) << "writeVideoCounter" << QVariantList{1, 2, 3};
    // Two floats in a row: 0x3F800000 is 1 and 0x40000000 is 2.
    QTest::newRow("orientation") << 0xD5 << payloadBytes({0x3F, 0x80, 0, 0, 0x40, 0, 0, 0})
                                 << "writeMeasurement3DOrientation" << QVariantList{1.0f, 2.0f};
    // This command uses eight-byte doubles, 24 bytes in all, where the orientation above uses
    // four-byte floats. The high words 0x3FF0, 0x4000 and 0x4008 stand for 1, 2 and 3.
    QTest::newRow("3D position") << 0xD4 << payloadBytes({0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
                                                          0x40, 0,    0, 0, 0, 0, 0, 0,
                                                          0x40, 0x08, 0, 0, 0, 0, 0, 0})
                                 << "writeMeasurement3DPosition" << QVariantList{1.0, 2.0, 3.0};
}

void TestWriteParser::numbers()
{
    QFETCH(int, code);
    QFETCH(QByteArray, payload);
    QFETCH(QString, signal);
    QFETCH(QVariantList, arguments);
    // The rows name their signal as text, so it is looked up at run time and one test body can
    // serve signals with different arguments.
    const QMetaObject *meta = m_parser->metaObject();
    int index = -1;
    // Starting at methodOffset() leaves out the methods inherited from QObject.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == signal.toLatin1())
            index = i;
    }
    // A signal renamed in the parser but not in the table stops the test here, before index -1 is
    // used.
    QVERIFY(index >= 0);
    QSignalSpy spy(m_parser.get(), meta->method(index));
    m_parser->parseCommandMessage(writeCommand(code, payload));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), arguments);
}

void TestWriteParser::dateAndTime_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QVariant>("value");
    // The bytes are day, month, century and year within the century, in plain binary: 0x14 is 20
    // and 0x18 is 24, so the year is 20 * 100 + 24 = 2024.
    QTest::newRow("15 March 2024")
            << 0x40 << payloadBytes({0x0F, 0x03, 0x14, 0x18}) << QVariant(QDate(2024, 3, 15));
    QTest::newRow("16 December 2026")
            << 0x40 << payloadBytes({0x10, 0x0C, 0x14, 0x1A}) << QVariant(QDate(2026, 12, 16));
    QTest::newRow("first year") << 0x40 << payloadBytes({1, 1, 20, 0})
                                << QVariant(QDate(2000, 1, 1));
    // Together with the row above it marks the accepted range, 2000 to 2100 with both ends
    // included. The years just outside are among the refused payloads further down.
    QTest::newRow("last year") << 0x40 << payloadBytes({31, 12, 21, 0})
                               << QVariant(QDate(2100, 12, 31));
    // The year is in range, so the command is not refused; the day does not exist, so the signal
    // carries an invalid date.
    QTest::newRow("31 February") << 0x40 << payloadBytes({0x1F, 0x02, 0x14, 0x18})
                                 << QVariant(QDate());
    QTest::newRow("14:05:09") << 0x50 << payloadBytes({14, 5, 9}) << QVariant(QTime(14, 5, 9));
    QTest::newRow("hour 25") << 0x50 << payloadBytes({25, 0, 0}) << QVariant(QTime());
}

void TestWriteParser::dateAndTime()
{
    QFETCH(int, code);
    QFETCH(QByteArray, payload);
    QFETCH(QVariant, value);
    QSignalSpy dates(m_parser.get(), &WriteCommandParser::writeDateValue);
    QSignalSpy times(m_parser.get(), &WriteCommandParser::writeTimeValue);
    m_parser->parseCommandMessage(writeCommand(code, payload));
    // The same payload must raise exactly one of the two signals; the other spy is checked for
    // silence at the end.
    QSignalSpy &spy = code == 0x40 ? dates : times;
    QVERIFY(WriteCommandParser::refusal(writeCommand(code, payload)).isEmpty());
    QCOMPARE(spy.count(), 1);
    // Impossible values are passed on as invalid ones; the clock side refuses them.
    QCOMPARE(spy.first().first(), value);
    QCOMPARE((code == 0x40 ? times : dates).count(), 0);
}

void TestWriteParser::ignoredPayloadsChangeNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("payload");
    // Two kinds of payload raise no signal. Those that are too short or have an unknown code are
    // dropped without a refusal; those with a non-finite number or a year out of range are
    // refused.
    QTest::addColumn<bool>("refused"); // answered with NACK by the transports
    QTest::newRow("0x30 with two bytes") << 0x30 << payloadBytes({0x41, 0x20}) << false;
    QTest::newRow("0x3C empty") << 0x3C << QByteArray() << false;
    QTest::newRow("0x40 with three bytes") << 0x40 << payloadBytes({1, 2, 3}) << false;
    QTest::newRow("0x50 with two bytes") << 0x50 << payloadBytes({1, 2}) << false;
    // One byte short of the 24 that three doubles need; the next row is likewise one short of the
    // eight for two floats.
    QTest::newRow("0xD4 with 23 bytes") << 0xD4 << QByteArray(23, '\x40') << false;
    QTest::newRow("0xD5 with 7 bytes") << 0xD5 << QByteArray(7, '\x40') << false;
    QTest::newRow("unknown code") << 0x33 << payloadBytes({1, 2, 3, 4}) << false;
    // An exponent of all ones marks a value that is not finite: with a fraction, as in 0x7FC00000,
    // it is NaN, and without one, as in 0x7F800000, it is infinity.
    QTest::newRow("0x30 NaN") << 0x30 << payloadBytes({0x7F, 0xC0, 0, 0}) << true;
    QTest::newRow("0x36 infinity") << 0x36 << payloadBytes({0x7F, 0x80, 0, 0}) << true;
    QTest::newRow("0x3C minus infinity") << 0x3C << payloadBytes({0xFF, 0x80, 0, 0}) << true;
    // Whole doubles as building blocks, so that a row can put the bad value into one coordinate
    // and leave the others valid.
    const QByteArray one = payloadBytes({0x3F, 0xF0, 0, 0, 0, 0, 0, 0});
    const QByteArray nan = payloadBytes({0x7F, 0xF8, 0, 0, 0, 0, 0, 0});
    QTest::newRow("0xD4 NaN x") << 0xD4 << nan + one + one << true;
    // z comes from the last eight bytes, whatever the length.
    QTest::newRow("0xD4 NaN z after 32 bytes") << 0xD4 << one + one + one + nan << true;
    QTest::newRow("0xD5 infinite z angle")
            << 0xD5 << payloadBytes({0x3F, 0x80, 0, 0, 0x7F, 0x80, 0, 0}) << true;
    // Century 0 and year 1 make the year 1. Such a date exists for QDate, so the range has to be
    // checked separately from validity.
    QTest::newRow("year 1") << 0x40 << payloadBytes({1, 1, 0, 1}) << true;
    QTest::newRow("year 9999") << 0x40 << payloadBytes({1, 1, 99, 99}) << true;
    QTest::newRow("year 1999") << 0x40 << payloadBytes({31, 12, 19, 99}) << true;
    QTest::newRow("year 2101") << 0x40 << payloadBytes({1, 1, 21, 1}) << true;
}

void TestWriteParser::ignoredPayloadsChangeNothing()
{
    QFETCH(int, code);
    QFETCH(QByteArray, payload);
    QFETCH(bool, refused);
    QCOMPARE(!WriteCommandParser::refusal(writeCommand(code, payload)).isEmpty(), refused);
    int emitted = 0;
    const QMetaObject *meta = m_parser->metaObject();
    // One spy for each signal of the parser, so a payload that sets off the wrong signal is caught
    // too, and new signals are covered without a change here. The spies are held by pointer
    // because a QSignalSpy cannot be copied.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        // Slots and other invokable methods are in the same list, but a spy can only watch
        // signals.
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(m_parser.get(), meta->method(i)));
    }
    m_parser->parseCommandMessage(writeCommand(code, payload));
    for (const auto &spy : spies)
        emitted += spy->count();
    QCOMPARE(emitted, 0);
}

void TestWriteParser::formatsAndCodec()
{
    // The formats are single bytes stored as they come; different values are used so that a mix-up
    // of the two items would show.
    m_parser->parseCommandMessage(writeCommand(0xF5, payloadBytes({1})));
    m_parser->parseCommandMessage(writeCommand(0xFD, payloadBytes({3})));
    QCOMPARE(m_store->extTemperatureFormat(), 1);
    QCOMPARE(m_store->inclinationFormat(), 3);
    // The codec belongs to the store and applies to the texts that come after this command, so the
    // switch has to precede the text below.
    m_parser->parseCommandMessage(writeCommand(0x01, payloadBytes({2})));
    QCOMPARE(m_store->textCodec(), DataManager::Utf16);
    // Texts now decode as UTF-16.
    const QByteArray text = m_store->convertByteArrayFromText(QStringLiteral("Zürich"));
    // In UTF-16 the letter Z is 0x5A with a zero byte beside it. Dropping zero bytes before
    // decoding, as the single-byte result "ABC" might suggest, would destroy the text.
    m_parser->parseCommandMessage(writeCommand(0x90, payloadBytes({1}) + text));
    QCOMPARE(m_store->statusLine1Text(), QStringLiteral("Zürich"));
}

// No application object is needed: the parser is called directly, and its signals are delivered
// before the call returns.
QTEST_APPLESS_MAIN(TestWriteParser)
#include "tst_writeparser.moc"
