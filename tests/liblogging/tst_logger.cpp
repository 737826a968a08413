/*
 * Checks the logger by pointing its shared instance at a temporary file and reading back the lines
 * that land there. Output target, threshold and the process time zone are global state, so a
 * fixture sets the first two up before a test and hands stdout back afterwards, while the zone
 * test restores TZ itself. The tests cover the line layout, threshold filtering, an unknown level,
 * writes from several threads and a zone change at run time. They log first and call
 * capturedLines() afterwards, then compare line counts and match patterns that allow for the
 * varying time stamp.
 */
#include "liblogging/clogger.h"
#include "liblogging/cloggerprivate.h"

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <cstdio>

using Tavrin::Logging::CLogger;
using Tavrin::Logging::CLoggerPrivate;

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so a row
    // sees only the lines it logged itself.
    void init();
    void cleanup();
    void lineFormat_data();
    void lineFormat();
    void levelFilter_data();
    void levelFilter();
    void unknownLevel();
    void concurrentLinesStayWhole();
    void timeStampFollowsZoneChange();

private:
    QStringList capturedLines();

    // Open only between init() and cleanup(); the logger writes through this same handle, so it
    // must not be closed while it is still the output.
    FILE *m_file = nullptr;
};

void TestLogger::init()
{
    m_file = tmpfile();
    QVERIFY(m_file);
    CLoggerPrivate::instance()->setOutput(m_file);
    // Tests change the threshold and cleanup() does not put it back, so each run starts again from
    // Debug here.
    CLogger::setLogLevel(CLogger::Debug);
}

void TestLogger::cleanup()
{
    // The logger is moved back to stdout before the file is closed; in the reverse order it would
    // hold a closed handle. Closing a tmpfile() stream also deletes the file.
    CLoggerPrivate::instance()->setOutput(stdout);
    fclose(m_file);
    m_file = nullptr;
}

// Reads the whole file from the start and leaves the position at its end. An empty file gives an
// empty list: splitting "" yields one empty entry, which is then removed.
QStringList TestLogger::capturedLines()
{
    // The stream is used for writing and then reading, which C permits only with a flush or
    // reposition in between.
    fflush(m_file);
    rewind(m_file);
    QByteArray content;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, m_file)) > 0)
        content.append(buffer, int(n));
    // Decoding waits until all bytes are collected, because a two-byte character such as "ü" could
    // straddle two 4096-byte reads.
    QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    lines.removeLast(); // after the final newline
    return lines;
}

// Carries no anchors of its own, so the tests can place it between other pieces of a pattern.
static const QString timeStampPattern =
        QStringLiteral(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\])");

void TestLogger::lineFormat_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expectedTag");
    QTest::addColumn<QString>("expectedRest");

    QTest::newRow("info with values") << int(CLogger::Info) << "S"
                                      << "T" << QVariantList{12, 7} << "[Log][info   ]"
                                      << "[S]T 12 7";
    QTest::newRow("error without values") << int(CLogger::Error) << "CatalogXMLParser"
                                          << "Cannot open" << QVariantList{} << "[Log][error  ]"
                                          << "[CatalogXMLParser]Cannot open";
    QTest::newRow("warning") << int(CLogger::Warning) << "A"
                             << "w" << QVariantList{} << "[Log][warning]"
                             << "[A]w";
    QTest::newRow("debug") << int(CLogger::Debug) << "A"
                           << "d" << QVariantList{} << "[Log][debug  ]"
                           << "[A]d";
    QTest::newRow("none") << int(CLogger::None) << "A"
                          << "n" << QVariantList{} << "[Log][none   ]"
                          << "[A]n";
    QTest::newRow("empty source") << int(CLogger::Info) << ""
                                  << "text" << QVariantList{} << "[Log][info   ]"
                                  << "[]text";
    QTest::newRow("empty text, values") << int(CLogger::Info) << "S"
                                        << "" << QVariantList{3} << "[Log][info   ]"
                                        << "[S] 3";
    // Each value is preceded by one space, also after an empty text. An invalid QVariant adds its
    // space but no characters, which is why the next row expects two spaces between "v" and 5.
    QTest::newRow("mixed value types")
            << int(CLogger::Info) << "S"
            << "v" << QVariantList{1, QStringLiteral("two"), true} << "[Log][info   ]"
            << "[S]v 1 two true";
    QTest::newRow("value without text form")
            << int(CLogger::Info) << "S"
            << "v" << QVariantList{QVariant(), 5} << "[Log][info   ]"
            << "[S]v  5";
    QTest::newRow("utf-8") << int(CLogger::Info) << "Qülle"
                           << "Schacht ÄÖÜ" << QVariantList{} << "[Log][info   ]"
                           << "[Qülle]Schacht ÄÖÜ";
}

void TestLogger::lineFormat()
{
    QFETCH(int, level);
    QFETCH(QString, source);
    QFETCH(QString, text);
    QFETCH(QVariantList, values);
    QFETCH(QString, expectedTag);
    QFETCH(QString, expectedRest);

    // The logger takes a bare pointer and a count, so this vector has to stay alive for the call.
    const QVector<QVariant> array = values.toVector();
    CLogger::logMessage(CLogger::LogLevel(level), source, text, array.constData(),
                        uint64_t(array.size()));

    const QStringList lines = capturedLines();
    QCOMPARE(lines.size(), 1);
    // The tag and the rest contain brackets, which would be read as character classes unless
    // escaped.
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(expectedTag)
                                + timeStampPattern + QRegularExpression::escape(expectedRest)
                                + QStringLiteral("$"));
    QVERIFY2(re.match(lines.first()).hasMatch(), qPrintable(lines.first()));
    // Tags share one width: "[Log]" is 5 characters and the level, padded to 7 inside its
    // brackets, adds 9. This keeps the stamps aligned.
    QCOMPARE(expectedTag.size(), 14);
}

void TestLogger::levelFilter_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("written");

    QTest::newRow("info passes at info") << int(CLogger::Info) << int(CLogger::Info) << true;
    QTest::newRow("error passes at info") << int(CLogger::Info) << int(CLogger::Error) << true;
    QTest::newRow("debug filtered at info") << int(CLogger::Info) << int(CLogger::Debug) << false;
    // A message at exactly the threshold passes, even at None, whereas Error is already dropped
    // there.
    QTest::newRow("none passes at none") << int(CLogger::None) << int(CLogger::None) << true;
    QTest::newRow("error filtered at none") << int(CLogger::None) << int(CLogger::Error) << false;
    QTest::newRow("debug passes at debug") << int(CLogger::Debug) << int(CLogger::Debug) << true;
}

void TestLogger::levelFilter()
{
    QFETCH(int, current);
    QFETCH(int, message);
    QFETCH(bool, written);

    CLogger::setLogLevel(CLogger::LogLevel(current));
    CLogger::logMessage(CLogger::LogLevel(message), QStringLiteral("S"), QStringLiteral("T"));
    QCOMPARE(capturedLines().size(), written ? 1 : 0);
}

void TestLogger::unknownLevel()
{
    // Neither 9 nor 7 is a named level here. With the threshold at 9, the message at 7 is still
    // expected to be written.
    CLogger::setLogLevel(CLogger::LogLevel(9));
    // A zero count writes no values although the pointer is set.
    const QVariant value(42);
    CLogger::logMessage(CLogger::LogLevel(7), QStringLiteral("S"), QStringLiteral("T"), &value, 0);
    const QStringList lines = capturedLines();
    QCOMPARE(lines.size(), 2);
    // The complaint comes first and has no time stamp; the message itself follows with a stamp but
    // without a tag.
    QCOMPARE(lines[0],
             QStringLiteral("[Log][error  ] Missing level in CLoggerPrivate::logMessage(.)"));
    QCOMPARE(lines[0].size(), 61);
    const QRegularExpression re(QStringLiteral("^") + timeStampPattern
                                + QStringLiteral(R"(\[S\]T$)"));
    QVERIFY2(re.match(lines[1]).hasMatch(), qPrintable(lines[1]));
}

void TestLogger::concurrentLinesStayWhole()
{
    const int threads = 4;
    const int perThread = 2000;
    const QString filler(200, QLatin1Char('x'));
    QVector<QFuture<void>> futures;
    for (int t = 0; t < threads; ++t) {
        // Captures by value, so each task keeps its own t and its own handle on the filler text.
        futures << QtConcurrent::run([=] {
            for (int i = 0; i < perThread; ++i) {
                const QVariant values[] = {t, i};
                CLogger::logMessage(CLogger::Info, QStringLiteral("T%1").arg(t), filler, values, 2);
            }
        });
    }
    // All tasks must be done before the file is read, or lines would be missing and the stream
    // would be repositioned under the writers.
    for (auto &f : futures)
        f.waitForFinished();

    const QStringList lines = capturedLines();
    QCOMPARE(lines.size(), threads * perThread);
    // The thread number is matched as a single digit, so this pattern holds for at most ten
    // threads.
    const QRegularExpression re(QStringLiteral(R"(^\[Log\]\[info   \])") + timeStampPattern
                                + QStringLiteral(R"(\[T(\d)\]x{200} (\d) (\d+)$)"));
    QVector<int> next(threads, 0);
    for (const QString &line : lines) {
        const auto match = re.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // The number appears in the source and again as the first value; if they differ, two lines
        // were mixed.
        const int t = match.captured(1).toInt();
        QCOMPARE(match.captured(2).toInt(), t);
        // Each thread's lines appear in its own order.
        QCOMPARE(match.captured(3).toInt(), next[t]++);
    }
}

// Seconds from UTC now to the time stamp of a line, read as if it were UTC.
static qint64 stampOffsetFromUtc(const QString &line)
{
    const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral(R"(\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\.\d{3}\])"))
                    .match(line);
    if (!match.hasMatch())
        return std::numeric_limits<qint64>::min();
    QDateTime stamp =
            QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Changes only the label, not the clock reading: a stamp of 17:30:00 taken at 12:00:00 UTC
    // gives +19800.
    stamp.setTimeSpec(Qt::UTC);
    return QDateTime::currentDateTimeUtc().secsTo(stamp);
}

// The unit's zone changes while the program runs: stamps follow within a second.
void TestLogger::timeStampFollowsZoneChange()
{
    const QByteArray oldZone = qgetenv("TZ");
    // Kept apart from the value so that a TZ set to empty is restored as empty and not removed.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "UTC0");
    tzset();
    CLogger::logMessage(CLogger::Info, QStringLiteral("S"), QStringLiteral("before"));
    // POSIX counts offsets west of Greenwich, so "-5:30" lies east: 5 × 3600 + 30 × 60 = 19800
    // seconds ahead. No tzset() follows here, leaving it to the logger to notice the change.
    qputenv("TZ", "IST-5:30");
    QThread::msleep(1100);
    CLogger::logMessage(CLogger::Info, QStringLiteral("S"), QStringLiteral("after"));
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    // The zone is restored before the checks, since a failing check returns at once and would
    // leave the changed zone to later tests.
    tzset();

    const QStringList lines = capturedLines();
    QCOMPARE(lines.size(), 2);
    // Generous bounds: the two zones are 19,800 s apart.
    QVERIFY2(qAbs(stampOffsetFromUtc(lines.at(0))) < 60, qPrintable(lines.at(0)));
    QVERIFY2(qAbs(stampOffsetFromUtc(lines.at(1)) - 19800) < 60, qPrintable(lines.at(1)));
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
