// The heap's free pages handed back: freed blocks below one still in use stay with the process
// until a trim, which the resident size in /proc shows.

#include "heaptrimmer.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

qint64 residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

} // namespace

class TestHeapTrimmer : public QObject
{
    Q_OBJECT

private slots:
    void freedBlocksGoBackToTheSystem();
};

void TestHeapTrimmer::freedBlocksGoBackToTheSystem()
{
    // 160 MiB in small blocks, as an encoder's frames and a muxer's tables; the last one stays,
    // so the allocator cannot give the space back by shrinking the heap from its top.
    constexpr int Blocks = 160 * 1024;
    constexpr int BlockBytes = 1024;
    std::vector<char *> blocks(Blocks);
    for (char *&block : blocks) {
        block = static_cast<char *>(malloc(BlockBytes));
        memset(block, 1, BlockBytes);
    }
    char *keeper = static_cast<char *>(malloc(BlockBytes));
    memset(keeper, 1, BlockBytes);
    for (char *block : blocks)
        free(block);
    const qint64 held = residentKib();

    HeapTrimmer trimmer;
    trimmer.trimSoon();
    QTRY_COMPARE_WITH_TIMEOUT(trimmer.trims(), 1, 10000);
    const qint64 after = residentKib();
    free(keeper);
    // At least 100 of the 160 MiB freed are gone from the resident size.
    QVERIFY2(held - after > 100 * 1024,
             qPrintable(
                     QStringLiteral("%1 KiB before the trim, %2 KiB after").arg(held).arg(after)));
}

QTEST_GUILESS_MAIN(TestHeapTrimmer)
#include "tst_heaptrimmer.moc"
