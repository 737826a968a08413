#include "libdevicebackend/measurement/photoprocessor.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Velk::Measurement::CPhotoProcessor;

namespace PhotoProcessorTest {

// A black picture with white blocks; other colours where a case needs them.
QImage picture(const QSize &size, const QList<QRect> &white, QColor fill = Qt::black)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter painter(&image);
    for (const QRect &r : white)
        painter.fillRect(r, Qt::white);
    return image;
}

} // namespace PhotoProcessorTest

using namespace PhotoProcessorTest;

class TestPhotoProcessor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void laserPoints_data();
    void laserPoints();
    void unreadableFileGivesMinusOne();
    void countsTheSeedTwice();
    void lastColumnAndRowStayOutside();
    void fillVisitsWhatTheNeighbourRuleReaches_data();
    void fillVisitsWhatTheNeighbourRuleReaches();
    void debugPicturesReadBack();
    void debugPicturesReplaceLargerOnes();
    void pairFormSkipsTheSecondRectangle();
    void geometry();
    void pictureFolderIsPrivate();

private:
    QTemporaryDir m_dir;
    CPhotoProcessor *m_processor = nullptr;
};

void TestPhotoProcessor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CPhotoProcessor::getInitialize();
    m_processor = CPhotoProcessor::getInstance();
    QVERIFY(m_processor);
    CPhotoProcessor::getInitialize();
    QCOMPARE(CPhotoProcessor::getInstance(), m_processor);
}

void TestPhotoProcessor::laserPoints_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("result");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");

    // Upper rectangle rows 0..59, lower rows 60..119, columns 10..109 (last row and column
    // of each are not scanned).
    const QSize size(120, 120);
    QTest::newRow("no spot") << picture(size, {}) << -4 << QPoint(-1, -1) << QPoint(-1, -1);
    QTest::newRow("both spots") << picture(size, {QRect(40, 20, 5, 5), QRect(70, 80, 5, 5)}) << 1
                                << QPoint(41, 21) << QPoint(71, 81);
    QTest::newRow("second missing")
            << picture(size, {QRect(40, 20, 5, 5)}) << -3 << QPoint(41, 21) << QPoint(-1, -1);
    QTest::newRow("first missing")
            << picture(size, {QRect(70, 80, 5, 5)}) << -2 << QPoint(-1, -1) << QPoint(71, 81);
    // 8 real pixels count 9: too small; 9 real pixels count 10: taken.
    QTest::newRow("9 counted pixels") << picture(size, {QRect(40, 20, 2, 4), QRect(70, 80, 5, 5)})
                                      << -2 << QPoint(-1, -1) << QPoint(71, 81);
    QTest::newRow("10 counted pixels") << picture(size, {QRect(40, 20, 3, 3), QRect(70, 80, 5, 5)})
                                       << 1 << QPoint(40, 20) << QPoint(71, 81);
    // Everything white: one object far over 80 % of each rectangle.
    QTest::newRow("over-exposed") << picture(size, {}, Qt::white) << -4 << QPoint(-1, -1)
                                  << QPoint(-1, -1);
    // Two equal spots: the one met first column by column wins.
    QTest::newRow("two equal spots")
            << picture(size, {QRect(80, 10, 5, 5), QRect(30, 40, 5, 5), QRect(70, 80, 5, 5)}) << 1
            << QPoint(31, 41) << QPoint(71, 81);
    // A spot across the border is counted wholly in the first rectangle; the second sees it
    // green.
    QTest::newRow("spot across both")
            << picture(size, {QRect(50, 50, 8, 20)}) << -3 << QPoint(53, 59) << QPoint(-1, -1);
    // Below the threshold (red + green + blue <= 500) is black.
    QTest::newRow("dim spots") << picture(size, {}, QColor(166, 167, 167)) << -4 << QPoint(-1, -1)
                               << QPoint(-1, -1);
}

void TestPhotoProcessor::laserPoints()
{
    QFETCH(QImage, image);
    QFETCH(int, result);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    const QString name = m_dir.filePath(QStringLiteral("Laser_1.png"));
    QVERIFY(image.save(name));
    QPoint p1(7, 7);
    QPoint p2(7, 7);
    const int got = m_processor->getLaserPoints(name, 500, QRect(QPoint(10, 0), QPoint(109, 59)),
                                                QRect(QPoint(10, 60), QPoint(109, 119)), p1, p2);
    QCOMPARE(got, result);
    QCOMPARE(p1, first);
    QCOMPARE(p2, second);
}

void TestPhotoProcessor::unreadableFileGivesMinusOne()
{
    const QString name = m_dir.filePath(QStringLiteral("Laser_3.jpg"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QPoint p1(5, 5);
    QPoint p2(5, 5);
    QCOMPARE(m_processor->getLaserPoints(name, 500, QRect(0, 0, 50, 50), QRect(50, 0, 50, 50), p1,
                                         p2),
             -1);
    QCOMPARE(p1, QPoint(-1, -1));
    QCOMPARE(p2, QPoint(-1, -1));
    QCOMPARE(m_processor->getLaserPoints(m_dir.filePath("missing.png"), 500, QRect(0, 0, 50, 50),
                                         QRect(50, 0, 50, 50), p1, p2),
             -1);
}

// The rectangle's last column and last row are neither converted nor searched for a seed.
void TestPhotoProcessor::lastColumnAndRowStayOutside()
{
    const QRect rect(QPoint(10, 10), QPoint(49, 39));
    QImage grey(QSize(80, 60), QImage::Format_ARGB32);
    grey.fill(QColor(200, 200, 200));
    m_processor->doImageBlackWhite(&grey, rect, 500);
    QCOMPARE(grey.pixel(48, 38), CPhotoProcessor::White);
    QCOMPARE(grey.pixel(10, 10), CPhotoProcessor::White);
    QCOMPARE(grey.pixel(49, 20), qRgb(200, 200, 200));
    QCOMPARE(grey.pixel(20, 39), qRgb(200, 200, 200));
    QCOMPARE(grey.pixel(9, 20), qRgb(200, 200, 200));

    // Spots that begin in the last column or the last row are not met by the scan.
    for (const QRect &spot : {QRect(49, 20, 5, 5), QRect(20, 39, 5, 5)}) {
        QImage image = picture(QSize(80, 60), {spot});
        QCOMPARE(m_processor->detectBigestObject(&image, rect), QPoint(-1, -1));
        QCOMPARE(image.pixel(spot.topLeft()), CPhotoProcessor::White);
    }
    // One column further in, the same spot is found.
    QImage image = picture(QSize(80, 60), {QRect(48, 20, 5, 5)});
    QVERIFY(m_processor->detectBigestObject(&image, rect) != QPoint(-1, -1));
}

void TestPhotoProcessor::countsTheSeedTwice()
{
    QImage image = picture(QSize(40, 40), {QRect(10, 10, 2, 4)});
    CPhotoProcessor::ObjectInfo object = m_processor->finObject(&image, 10, 10);
    QCOMPARE(object.count, 9);
    QCOMPARE(image.pixel(11, 13), CPhotoProcessor::Green);
    QImage block = picture(QSize(40, 40), {QRect(10, 10, 3, 3)});
    object = m_processor->finObject(&block, 10, 10);
    QCOMPARE(object.count, 10);
    // The seed's double weight pulls the centre toward it: (10+10+11+12+...)/10 truncated.
    QCOMPARE(object.centre, QPoint(10, 10));
}

// The fill taken literally: every neighbour that touches a white pixel is queued, whatever its
// own colour, and dropped when it is taken and no longer white.
CPhotoProcessor::ObjectInfo literalFill(const CPhotoProcessor &processor, QImage *image, int x,
                                        int y)
{
    CPhotoProcessor::ObjectInfo info;
    info.count = 1;
    info.centre = QPoint(x, y);
    qint64 sumX = x;
    qint64 sumY = y;
    QList<QPoint> queue{QPoint(x, y)};
    while (!queue.isEmpty()) {
        const QPoint p = queue.takeFirst();
        if (image->pixel(p) != CPhotoProcessor::White)
            continue;
        image->setPixel(p, CPhotoProcessor::Green);
        queue.append(processor.getNeighbours(image, p.x(), p.y(), CPhotoProcessor::White));
        ++info.count;
        sumX += p.x();
        sumY += p.y();
        info.centre = QPoint(int(sumX / info.count), int(sumY / info.count));
    }
    return info;
}

void TestPhotoProcessor::fillVisitsWhatTheNeighbourRuleReaches_data()
{
    QTest::addColumn<int>("percentWhite");
    QTest::addColumn<QRect>("rect");
    // Sparse noise has thin lines, tips and single pixels; dense noise has large objects with
    // holes; nearly solid white is the over-exposed picture. A rectangle over the whole picture
    // seeds fills in the border margins, where no neighbour is queued. The picture is wider
    // than two words of 64 pixels, and not a whole number of them.
    const QRect inner(QPoint(3, 3), QPoint(146, 44));
    const QRect whole(QPoint(0, 0), QPoint(149, 47));
    QTest::newRow("sparse") << 45 << inner;
    QTest::newRow("dense") << 70 << inner;
    QTest::newRow("nearly solid") << 95 << inner;
    QTest::newRow("sparse, whole picture") << 45 << whole;
    QTest::newRow("nearly solid, whole picture") << 95 << whole;
}

void TestPhotoProcessor::fillVisitsWhatTheNeighbourRuleReaches()
{
    QFETCH(int, percentWhite);
    QFETCH(QRect, rect);
    QImage image(150, 48, QImage::Format_ARGB32);
    image.fill(CPhotoProcessor::Black);
    quint32 state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1103515245u + 12345u;
            if (int((state >> 16) % 100) < percentWhite)
                image.setPixel(x, y, CPhotoProcessor::White);
        }
    }
    for (int i = 0; i < 12; ++i) {
        image.setPixel(5 + i, 40, CPhotoProcessor::White); // a one-pixel line
        image.setPixel(58 + i, 42, CPhotoProcessor::White); // one across a word's end
        image.setPixel(30 + i, 2 + i, CPhotoProcessor::White); // a diagonal
    }
    QImage fast = image;
    QImage literal = image;
    int seeds = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (fast.pixel(x, y) != CPhotoProcessor::White)
                continue;
            ++seeds;
            const CPhotoProcessor::ObjectInfo got = m_processor->finObject(&fast, x, y);
            const CPhotoProcessor::ObjectInfo want = literalFill(*m_processor, &literal, x, y);
            QCOMPARE(got.count, want.count);
            QCOMPARE(got.centre, want.centre);
            QCOMPARE(fast, literal);
        }
    }
    QVERIFY(seeds > 10);

    // The scan of a rectangle, whose fills share their bookkeeping, against literal fills.
    QImage scanned = image;
    literal = image;
    CPhotoProcessor::ObjectInfo best;
    for (int x = rect.left(); x < rect.right(); ++x) {
        for (int y = rect.top(); y < rect.bottom(); ++y) {
            if (literal.pixel(x, y) != CPhotoProcessor::White)
                continue;
            const CPhotoProcessor::ObjectInfo object = literalFill(*m_processor, &literal, x, y);
            if (object.count > best.count)
                best = object;
        }
    }
    QVERIFY(best.count >= 10);
    const double area80 = 0.8 * rect.width() * rect.height();
    const QPoint want = best.count > area80 ? QPoint(-1, -1) : best.centre;
    QCOMPARE(m_processor->detectBigestObject(&scanned, rect), want);
    QCOMPARE(scanned, literal);
}

void TestPhotoProcessor::debugPicturesReadBack()
{
    const QString name = m_dir.filePath(QStringLiteral("Laser_2.png"));
    // Colour outside the rectangles: the pictures keep it.
    QImage source = picture(QSize(121, 119), {QRect(40, 20, 5, 5)}, QColor(10, 200, 30));
    QVERIFY(source.save(name));
    const QRect rect1(QPoint(10, 0), QPoint(109, 59));
    QPoint p1;
    QPoint p2;
    m_processor->getLaserPoints(name, 500, rect1, QRect(QPoint(10, 60), QPoint(109, 118)), p1, p2);
    const QImage r1(m_dir.filePath(QStringLiteral("Laser_2_R1-bw.bmp")));
    const QImage r2(m_dir.filePath(QStringLiteral("Laser_2_R2-bw.bmp")));
    QVERIFY(!r1.isNull());
    QVERIFY(!r2.isNull());
    QImage expected = source;
    m_processor->doImageBlackWhite(&expected, rect1, 500);
    QCOMPARE(r1.convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(r2.size(), source.size());
    QCOMPARE(r2.pixel(2, 2) | 0xFF000000, qRgb(10, 200, 30));
    // The first shows the converted first rectangle, the spot still white; the second shows
    // the spot green after its count.
    QCOMPARE(r1.pixel(42, 22) | 0xFF000000, CPhotoProcessor::White);
    QCOMPARE(r2.pixel(42, 22) | 0xFF000000, CPhotoProcessor::Green);
    QCOMPARE(r2.pixel(50, 100) | 0xFF000000, CPhotoProcessor::Black);
}

// The pictures are overwritten in place: a smaller picture after a larger one leaves nothing of
// the larger file behind.
void TestPhotoProcessor::debugPicturesReplaceLargerOnes()
{
    const QString name = m_dir.filePath(QStringLiteral("Laser_4.png"));
    const QRect rect1(QPoint(10, 0), QPoint(109, 59));
    const QRect rect2(QPoint(10, 60), QPoint(109, 118));
    QPoint p1;
    QPoint p2;
    QVERIFY(picture(QSize(300, 200), {QRect(40, 20, 5, 5)}, Qt::white).save(name));
    m_processor->getLaserPoints(name, 500, rect1, rect2, p1, p2);
    const QImage source = picture(QSize(121, 119), {QRect(40, 20, 5, 5)}, QColor(10, 200, 30));
    QVERIFY(source.save(name));
    m_processor->getLaserPoints(name, 500, rect1, rect2, p1, p2);
    QImage expected = source;
    m_processor->doImageBlackWhite(&expected, rect1, 500);
    QFile r1(m_dir.filePath(QStringLiteral("Laser_4_R1-bw.bmp")));
    QCOMPARE(r1.size(), qint64(14 + 40 + 121 * 119 * 4));
    QCOMPARE(QImage(r1.fileName()).convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(QFileInfo(m_dir.filePath(QStringLiteral("Laser_4_R2-bw.bmp"))).size(), r1.size());
}

void TestPhotoProcessor::pairFormSkipsTheSecondRectangle()
{
    const QString name = m_dir.filePath(QStringLiteral("Pair.png"));
    QVERIFY(picture(QSize(120, 120), {QRect(70, 80, 5, 5)}).save(name));
    QFile::remove(m_dir.filePath(QStringLiteral("Pair_R2-bw.bmp")));
    const auto points =
            m_processor->getLaserPoints(name, 500, QRect(QPoint(10, 0), QPoint(109, 59)),
                                        QRect(QPoint(10, 60), QPoint(109, 119)));
    QCOMPARE(points.first, QPoint(-1, -1));
    QCOMPARE(points.second, QPoint(-1, -1));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Pair_R2-bw.bmp"))));
}

void TestPhotoProcessor::geometry()
{
    QCOMPARE(m_processor->getDistance(QPoint(3, 4), QPoint(3, 4), 1, 1, 0), -1.0);
    QCOMPARE(m_processor->getDistance(QPoint(-1, 4), QPoint(3, 4), 1, 1, 0), -1.0);
    // 672 * 2.5 / 112 + 0.5
    QCOMPARE(m_processor->getDistance(QPoint(0, 0), QPoint(0, 112), 672, 2.5, 0.5), 15.5);
    double pixels = -7;
    QCOMPARE(m_processor->getMMxPixel(QPoint(-1, 0), QPoint(0, 0), 10, pixels), -1.0);
    QCOMPARE(pixels, -7.0);
    QCOMPARE(m_processor->getMMxPixel(QPoint(0, 0), QPoint(30, 40), 10, pixels), 0.2);
    QCOMPARE(pixels, 50.0);
    const QPointF up = m_processor->getCartesian(15, 0);
    const QPointF right = m_processor->getCartesian(15, 90);
    QVERIFY(qAbs(up.x()) < 1e-12 && qFuzzyCompare(up.y(), 15.0));
    QVERIFY(qFuzzyCompare(right.x(), 15.0) && qAbs(right.y()) < 1e-12);
    QVERIFY(qAbs(m_processor->getW(QPointF(0, 0), QPointF(1, 1), QPointF(2, 2))) < 1e-10);
    const CPhotoProcessor::Circle circle =
            m_processor->getCircle(QPointF(0, 15), QPointF(15, 0), QPointF(-15, 0));
    QVERIFY(qAbs(circle.x) < 1e-9 && qAbs(circle.y) < 1e-9);
    QVERIFY(qFuzzyCompare(circle.radius, 15.0));
}

void TestPhotoProcessor::pictureFolderIsPrivate()
{
    const QString folder = CPhotoProcessor::pictureFolder();
    QVERIFY(!folder.isEmpty());
    QCOMPARE(CPhotoProcessor::pictureFolder(), folder);
    struct stat st
    { };
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(int(st.st_mode & 0777), 0700);
}

QTEST_MAIN(TestPhotoProcessor)
#include "tst_photoprocessor.moc"
