/*
 * Checks the note that CRecordingJournal keeps for a recorded clip: a JSON text with the
 * inspection and, once the clip is merged, a size in bytes. One test feeds hand-written notes to
 * read(), the other lets write() and writeMerged() make them and reads them back. A merged size of
 * -1 means that no usable size is noted.
 */
#include "libapplogic/crecordingjournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Tavrin::AppLogic::CRecordingJournal;

// A note with a merge size makes the next opening take the clip for joined and remove it: only a
// whole number of bytes that this program wrote counts.
class TestRecordingJournal : public QObject
{
    Q_OBJECT

private slots:
    // The size is accepted only as a JSON string holding a positive whole number that fits into a
    // qint64. 5000000000 lies above 4294967296, so a 32-bit conversion would spoil it. A bad size
    // does not cost the inspection, which is still read; only a note that is no JSON loses both.
    void mergedSizeOfANote_data()
    {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QString>("inspection");
        QTest::addColumn<qint64>("mergedBytes");
        QTest::newRow("recording") << QByteArray(R"({"inspection":"i1"})") << "i1" << qint64(-1);
        QTest::newRow("merged, past 4 GiB")
                << QByteArray(R"({"inspection":"i1","mergedBytes":"5000000000"})") << "i1"
                << qint64(5000000000);
        QTest::newRow("a JSON number")
                << QByteArray(R"({"inspection":"i1","mergedBytes":12})") << "i1" << qint64(-1);
        QTest::newRow("negative") << QByteArray(R"({"inspection":"i1","mergedBytes":"-12"})")
                                  << "i1" << qint64(-1);
        QTest::newRow("zero") << QByteArray(R"({"inspection":"i1","mergedBytes":"0"})") << "i1"
                              << qint64(-1);
        QTest::newRow("trailing text")
                << QByteArray(R"({"inspection":"i1","mergedBytes":"12kB"})") << "i1" << qint64(-1);
        QTest::newRow("past 64 bits")
                << QByteArray(R"({"inspection":"i1","mergedBytes":"99999999999999999999"})") << "i1"
                << qint64(-1);
        QTest::newRow("not JSON") << QByteArray("mergedBytes=12") << QString() << qint64(-1);
    }
    void mergedSizeOfANote()
    {
        QFETCH(QByteArray, note);
        QFETCH(QString, inspection);
        QFETCH(qint64, mergedBytes);
        // A new folder for each row, so no note of an earlier row can be read by mistake.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString clip = dir.filePath("20261230_101500.mp4");
        // Only the note is created. The clip itself does not exist, so read() has to answer from
        // the note alone.
        QFile file(CRecordingJournal::notePath(clip));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(note);
        // Closing writes the buffered bytes out before read() opens the same file.
        file.close();
        const CRecordingJournal::Entry entry = CRecordingJournal::read(clip);
        QCOMPARE(entry.clipPath, clip);
        QCOMPARE(entry.inspectionId, inspection);
        QCOMPARE(entry.mergedBytes, mergedBytes);
    }

    void writtenMergeIsReadBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString clip = dir.filePath("20261230_101500.mp4");
        QVERIFY(CRecordingJournal::write(clip, "i7"));
        QCOMPARE(CRecordingJournal::read(clip).mergedBytes, qint64(-1));
        // The second write replaces the first note of the same clip: the size changes from -1 to
        // the given one while the inspection stays. 123456789012 needs more than 32 bits.
        QVERIFY(CRecordingJournal::writeMerged(clip, "i7", 123456789012));
        const CRecordingJournal::Entry entry = CRecordingJournal::read(clip);
        QCOMPARE(entry.inspectionId, QStringLiteral("i7"));
        QCOMPARE(entry.mergedBytes, qint64(123456789012));
    }
};

QTEST_GUILESS_MAIN(TestRecordingJournal)
#include "tst_recordingjournal.moc"
