/*
 * Checks how a time in a video becomes a distance by way of the index text file beside it. The
 * strategy picks or interpolates between samples, the cache reads the file and reuses the result
 * while its size and time stay the same, and the resolver joins both and converts to the current
 * unit. The tests take these parts alone first and then together. The current unit is shared by
 * the process: initTestCase() sets metres, and units() must put them back.
 */
#include "libqmlbridge/clipinfodistancecache.h"
#include "libqmlbridge/clipinfodistanceresolver.h"
#include "libqmlbridge/clipinfodistancestrategy.h"
#include "libsharedbase/locale/cprojectlocaledata.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

using Tavrin::QmlWrapper::ClipInfoData;
using Tavrin::QmlWrapper::ClipInfoDistanceCache;
using Tavrin::QmlWrapper::ClipInfoDistanceResolver;
using Tavrin::QmlWrapper::ClipInfoDistanceStrategy;
using Tavrin::QmlWrapper::ClipInfoSample;

// Lets QVariant carry the vector, which addColumn() and QFETCH() need for the "table" column. It
// has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(QVector<ClipInfoSample>)

namespace {

// The pairs are time in seconds and distance, kept in the order given. The times asked for in the
// tests are in milliseconds.
QVector<ClipInfoSample> samples(std::initializer_list<std::pair<double, double>> pairs)
{
    QVector<ClipInfoSample> result;
    for (const auto &[time, distance] : pairs)
        result.append(ClipInfoSample{time, distance});
    return result;
}

// A short write counts as a failure. The file is closed on return, so the content is on disk
// before the caller has it read.
bool write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

class TestClipInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void distances_data();
    void distances();
    void fileLines();
    void units_data();
    void units();
    void unchangedFileIsNotReread();
    void noAnswer();

private:
    // Shared by the tests, which is why they use different file names.
    QTemporaryDir m_dir;
};

void TestClipInfo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Tavrin::Shared::CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Meter);
}

void TestClipInfo::distances_data()
{
    QTest::addColumn<QVector<ClipInfoSample>>("table");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("distance");
    const auto three = samples({{0, 0.0}, {10, 5.0}, {20, 8.0}});
    const int interpolated = ClipInfoDistanceStrategy::Interpolated;
    const int nearest = ClipInfoDistanceStrategy::NearestSample;
    // 15000 ms is 15 s, halfway from 10 to 20: 5.0 + 0.5 * (8.0 - 5.0) = 6.5.
    QTest::newRow("between two samples") << three << qint64(15000) << interpolated << 6.5;
    QTest::newRow("at the last") << three << qint64(20000) << interpolated << 8.0;
    // Past the end the last distance is held; nothing is extrapolated.
    QTest::newRow("after the last") << three << qint64(25000) << interpolated << 8.0;
    QTest::newRow("at the first") << three << qint64(0) << interpolated << 0.0;
    QTest::newRow("nearest: a tie keeps the earlier") << three << qint64(15000) << nearest << 5.0;
    QTest::newRow("nearest") << three << qint64(16000) << nearest << 8.0;
    // Two samples share the time 10. The first one at or after it wins, so the answer is 5.0 and
    // not 6.0, and the zero time span between the two is not divided by.
    QTest::newRow("equal times: the first at or after")
            << samples({{0, 0.0}, {10, 5.0}, {10, 6.0}, {20, 8.0}}) << qint64(10000) << interpolated
            << 5.0;
    QTest::newRow("one sample") << samples({{3, 1.5}}) << qint64(99000) << interpolated << 1.5;
    // The strategy itself answers 0.0 for an empty table. The resolver reports no answer in that
    // case, as noAnswer() shows.
    QTest::newRow("no sample") << QVector<ClipInfoSample>() << qint64(1000) << interpolated << 0.0;
}

void TestClipInfo::distances()
{
    QFETCH(QVector<ClipInfoSample>, table);
    QFETCH(qint64, time);
    QFETCH(int, mode);
    QFETCH(double, distance);
    QCOMPARE(ClipInfoDistanceStrategy::resolveDistanceForVideoTime(
                     table, time, ClipInfoDistanceStrategy::Mode(mode)),
             distance);
}

// A decimal comma spoils its line alone; keys order the samples as texts.
void TestClipInfo::fileLines()
{
    // Of the lines under [Indexing], "0,4" is no number, "noequals" has no key and "Short" has no
    // distance, so these drop out. Extra fields after the distance are ignored, and Val00003
    // belongs to another section.
    const QString path = m_dir.filePath("lines.txt");
    QVERIFY(write(path, "[ClipInfo]\nOriginalClipName=A.mp4\n[IndexInfo]\nDistanceUnit = \"m\"\n"
                        "[Indexing]\nVal00001 = 1.5;0.30;0;0;0\nVal00002=2;0,4;0\nK9=9;9\n"
                        "K10=10;10\nnoequals\nShort=1\n[Other]\nVal00003=3;3\n"));
    const ClipInfoData data =
            ClipInfoDistanceCache::readClipInfoData(path, ClipInfoDistanceCache::Uncached);
    QCOMPARE(data.distanceUnit, QStringLiteral("m"));
    // What remains is K10, K9 and Val00001. As texts "K10" sorts before "K9", so the times run 10,
    // 9, 1.5 and are not ascending.
    QCOMPARE(data.samples.size(), 3);
    QCOMPARE(data.samples.at(0).time, 10.0);
    QCOMPARE(data.samples.at(1).time, 9.0);
    QCOMPARE(data.samples.at(2).time, 1.5);
    QCOMPARE(data.samples.at(2).distance, 0.30);
}

void TestClipInfo::units_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("distance");
    // The one sample has distance 10: 10 * 0.3048 = 3.048 metres, and in the next row 10 / 0.3048
    // = 32.8084 feet.
    QTest::newRow("feet read in metres") << QByteArray("ft") << int(Tavrin::Base::Meter) << 3.048;
    QTest::newRow("metres read in feet") << QByteArray("m") << int(Tavrin::Base::Feet) << 32.8084;
    QTest::newRow("quoted metres") << QByteArray("\"m\"") << int(Tavrin::Base::Meter) << 10.0;
    // Millimetres are not converted: 10 stays 10 and does not become 0.01.
    QTest::newRow("millimetres unchanged") << QByteArray("mm") << int(Tavrin::Base::Meter) << 10.0;
}

void TestClipInfo::units()
{
    QFETCH(QByteArray, unit);
    QFETCH(int, current);
    QFETCH(double, distance);
    Tavrin::Shared::CProjectLocaleData::instance()->setUnitType(
            Tavrin::Base::DistanceUnit(current));
    // The row's tag in the name gives each row its own file, so the cache cannot answer with the
    // unit of the row before.
    const QString video =
            m_dir.filePath(QStringLiteral("unit-%1.mp4").arg(QTest::currentDataTag()));
    QVERIFY(write(QString(video).replace(".mp4", ".txt"),
                  "[IndexInfo]\nDistanceUnit=" + unit + "\n[Indexing]\nVal00001=0;10\n"));
    const QVariant value = ClipInfoDistanceResolver::distanceValueForVideoTime(
            video, 1000, ClipInfoDistanceStrategy::NearestSample);
    // Restored before the checks, because a failing QVERIFY leaves the function at once and the
    // next test would then run in feet.
    Tavrin::Shared::CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Meter);
    QVERIFY(value.isValid());
    QVERIFY2(qAbs(value.toDouble() - distance) < 1e-3, qPrintable(value.toString()));
}

// Same size and time: the cache answers and the file is not read; a touched file is read again.
void TestClipInfo::unchangedFileIsNotReread()
{
    const QString path = m_dir.filePath("cached.txt");
    QVERIFY(write(path, "[Indexing]\nVal00001=0;1\n"));
    QFile file(path);
    const QDateTime time = QFileInfo(path).lastModified();
    // This first read fills the cache with the distance 1.
    QCOMPARE(ClipInfoDistanceCache::readClipInfoData(path, ClipInfoDistanceCache::Cached)
                     .samples.at(0)
                     .distance,
             1.0);
    // The new text has the same length, so the size cannot give the change away. With the old time
    // restored below, the file looks unchanged.
    QVERIFY(write(path, "[Indexing]\nVal00001=0;7\n"));
    // setFileTime() works only on an open file. ReadWrite keeps the content, which WriteOnly would
    // truncate.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    // The file now says 7, so the answer 1.0 can come only from the cache.
    QCOMPARE(ClipInfoDistanceCache::readClipInfoData(path, ClipInfoDistanceCache::Cached)
                     .samples.at(0)
                     .distance,
             1.0);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Moves the time alone; the size is still the same, so this difference has to be enough to
    // cause a new read.
    QVERIFY(file.setFileTime(time.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(ClipInfoDistanceCache::readClipInfoData(path, ClipInfoDistanceCache::Cached)
                     .samples.at(0)
                     .distance,
             7.0);
}

void TestClipInfo::noAnswer()
{
    const auto mode = ClipInfoDistanceStrategy::NearestSample;
    QVERIFY(!ClipInfoDistanceResolver::distanceValueForVideoTime(QString(), 0, mode).isValid());
    const QString video = m_dir.filePath("none.mp4");
    // Neither the video nor its text file exists yet.
    QVERIFY(!ClipInfoDistanceResolver::distanceValueForVideoTime(video, 1000, mode).isValid());
    QVERIFY(write(m_dir.filePath("none.txt"), "[Indexing]\nVal00001=0;1\n"));
    // The text file is there now, so the negative time is the one reason left for no answer.
    QVERIFY(!ClipInfoDistanceResolver::distanceValueForVideoTime(video, -1, mode).isValid());
    // The earlier miss for the same video must not be remembered. The video file itself is not
    // created at all, so the text file is enough.
    QVERIFY(ClipInfoDistanceResolver::distanceValueForVideoTime(video, 0, mode).isValid());
    // "x" is no time, so the file yields no samples, and the resolver must give an invalid value
    // instead of the strategy's 0.0.
    QVERIFY(write(m_dir.filePath("empty.txt"), "[Indexing]\nVal00001=x;1\n"));
    QVERIFY(!ClipInfoDistanceResolver::distanceValueForVideoTime(m_dir.filePath("empty.mp4"), 0,
                                                                 mode)
                     .isValid());
}

// Runs under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestClipInfo)
#include "tst_clipinfo.moc"
