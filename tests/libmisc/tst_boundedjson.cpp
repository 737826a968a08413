/*
 * Tests the bounded JSON parser and its integer conversion with tables of inputs on both sides of
 * each limit. Parsing is judged by two signals that must agree: a null document and a non-empty
 * error text. One further case times a very deep document under the default limits, and the
 * conversion rows separate whole numbers in int range from everything that must yield no value.
 */
#include "libmisc/boundedjson.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QtTest>

using Tavrin::Misc::BoundedJson;
using Tavrin::Misc::JsonLimits;

namespace {

// The surrounding object counts as one level, so depth 3 gives {"Deep": [[]]}. Below 2 no array is
// left and the text is not valid JSON.
QByteArray nestedArrays(int depth)
{
    return QByteArray("{\"Deep\": ") + QByteArray("[").repeated(depth - 1)
           + QByteArray("]").repeated(depth - 1) + "}";
}

} // namespace

class TestBoundedJson : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void hostileNestingIsRefusedQuickly();
    void toInt_data();
    void toInt();
};

void TestBoundedJson::refusals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("maximumBytes");
    QTest::addColumn<bool>("accepted");
    const int depth = JsonLimits::DefaultMaximumDepth;
    QTest::newRow("plain object") << QByteArray("{\"a\": 1}") << 100 << true;
    QTest::newRow("nesting at the bound") << nestedArrays(depth) << 100000 << true;
    QTest::newRow("nesting one over") << nestedArrays(depth + 1) << 100000 << false;
    // After 500 brackets the string holds an escaped quote and a brace. A scan that ended the
    // string at that quote would count the brace as nesting.
    QTest::newRow("brackets inside a string do not count")
            << QByteArray("{\"a\": \"") + QByteArray("[").repeated(500) + "\\\"{\"}" << 100000
            << true;
    // This text is exactly 8 bytes long; the next row adds one digit to make 9.
    QTest::newRow("exactly at the size bound") << QByteArray("{\"a\":12}") << 8 << true;
    QTest::newRow("one byte over the size bound") << QByteArray("{\"a\":123}") << 8 << false;
    QTest::newRow("malformed") << QByteArray("{\"a\": }") << 100 << false;
}

void TestBoundedJson::refusals()
{
    QFETCH(QByteArray, text);
    QFETCH(int, maximumBytes);
    QFETCH(bool, accepted);
    JsonLimits limits;
    limits.maximumBytes = maximumBytes;
    QString error;
    const QJsonDocument document = BoundedJson::parse(text, &error, limits);
    QCOMPARE(!document.isNull(), accepted);
    QCOMPARE(error.isEmpty(), accepted);
}

void TestBoundedJson::hostileNestingIsRefusedQuickly()
{
    QString error;
    QElapsedTimer timer;
    timer.start();
    // The text is about 100 kB. Checking the message for "nested" below shows that depth, not
    // size, caused the refusal.
    QVERIFY(BoundedJson::parse(nestedArrays(50000), &error).isNull());
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(error.contains(QLatin1String("nested")));
}

void TestBoundedJson::toInt_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");
    QTest::newRow("integer") << QJsonValue(3600) << true << 3600;
    QTest::newRow("decimal text") << QJsonValue(QStringLiteral("599")) << true << 599;
    QTest::newRow("largest int") << QJsonValue(2147483647.0) << true << 2147483647;
    // This is 2^32 + 10, which cut down to 32 bits would pass as a plausible 10.
    QTest::newRow("beyond 32 bits") << QJsonValue(4294967306.0) << false << 0;
    QTest::newRow("beyond 32 bits as text")
            << QJsonValue(QStringLiteral("4294967306")) << false << 0;
    QTest::newRow("fraction") << QJsonValue(1.5) << false << 0;
    QTest::newRow("not a number") << QJsonValue(QStringLiteral("soon")) << false << 0;
    QTest::newRow("boolean") << QJsonValue(true) << false << 0;
}

void TestBoundedJson::toInt()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    const std::optional<int> number = BoundedJson::toInt(value);
    // Compared before the dereference: a mismatch returns here, so an empty optional is never
    // read. For invalid rows the expected number is ignored.
    QCOMPARE(number.has_value(), valid);
    if (valid)
        QCOMPARE(*number, expected);
}

QTEST_GUILESS_MAIN(TestBoundedJson)
#include "tst_boundedjson.moc"
