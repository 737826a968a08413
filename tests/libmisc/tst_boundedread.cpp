/*
 * Runs the bounded read against a plain file and against the output of a finished process, using
 * the same sizes for both. Each row writes a known pattern to a temporary file, reads it back
 * through one of the two devices, and then checks length, content and the memory the result holds
 * on to.
 */
#include "libmisc/boundedread.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::Misc::readBounded;

namespace {
constexpr int Chunk = 64 * 1024;
}

class TestBoundedRead : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
};

void TestBoundedRead::reads_data()
{
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("maximum");
    for (const bool sequential : {false, true}) {
        const char *kind = sequential ? "process output" : "file";
        QTest::addRow("%s, empty", kind) << sequential << 0 << qint64(100);
        QTest::addRow("%s, 40 bytes under a 16 MiB bound", kind)
                << sequential << 40 << qint64(16 * 1024 * 1024);
        QTest::addRow("%s, exactly the bound", kind) << sequential << 1000 << qint64(1000);
        QTest::addRow("%s, one byte over", kind) << sequential << 1001 << qint64(1000);
        // 327683 bytes against a bound of 196608, so 196609 are expected back.
        QTest::addRow("%s, chunks over the bound", kind)
                << sequential << 5 * Chunk + 3 << qint64(3 * Chunk);
        QTest::addRow("%s, several chunks under the bound", kind)
                << sequential << 7 * Chunk + 11 << qint64(64 * 1024 * 1024);
    }
}

// Up to one byte past the bound comes back, and the result holds little more room than its data.
void TestBoundedRead::reads()
{
    QFETCH(bool, sequential);
    QFETCH(int, size);
    QFETCH(qint64, maximum);
    QByteArray data(size, Qt::Uninitialized);
    // The pattern repeats every 23 bytes, which does not divide 65536, so a chunk that is swapped
    // or read twice shows up as different content.
    for (int i = 0; i < size; ++i)
        data[i] = char('a' + i % 23);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(data) == size);
    // Closing flushes the data, which another process or a second QFile is about to read.
    written.close();

    QByteArray result;
    if (sequential) {
        QProcess process;
        process.start(QStringLiteral("cat"), {path});
        // After this the output sits in the process object's buffer, and the read no longer
        // depends on timing.
        QVERIFY(process.waitForFinished());
        QVERIFY(process.isSequential());
        result = readBounded(process, maximum);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        result = readBounded(file, maximum);
    }
    // The extra byte tells an exact fit from an overrun: with a bound of 1000, 1000 bytes return
    // 1000 and 1001 return 1001.
    const int expected = int(qMin<qint64>(size, maximum + 1));
    QCOMPARE(result.size(), expected);
    QVERIFY(result == data.left(expected));
    // For 40 bytes this allows 40 + 10 + 65536 = 65586, so reserving the full 16 MiB bound up
    // front would fail.
    QVERIFY2(result.capacity() <= expected + expected / 4 + Chunk,
             qPrintable(QString::number(result.capacity())));
}

QTEST_GUILESS_MAIN(TestBoundedRead)
#include "tst_boundedread.moc"
