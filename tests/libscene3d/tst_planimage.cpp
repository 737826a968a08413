#include "libscene3d/plans/planimage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using Tavrin::View3d::PlanImage;
using Tavrin::View3d::SizeInfo;

namespace {

SizeInfo refused(int w, int h, int bytes)
{
    SizeInfo info;
    info.currentWidth = w;
    info.currentHeight = h;
    info.currentSize = bytes;
    return info;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims a size its (absent) pixels never had.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray ihdr("IHDR");
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    ihdr.append(numbers, 8);
    ihdr.append("\x08\x02\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    char word[4];
    qToBigEndian(quint32(13), word);
    png.append(word, 4);
    png.append(ihdr);
    qToBigEndian(crc32(ihdr), word);
    png.append(word, 4);
    // The header is read up to the first data chunk; its data never comes.
    const QByteArray idat("IDAT\x78\x9c", 6);
    qToBigEndian(quint32(2), word);
    png.append(word, 4);
    png.append(idat);
    qToBigEndian(crc32(idat), word);
    png.append(word, 4);
    png.append(QByteArray("\0\0\0\0IEND\xae\x42\x60\x82", 12));
    return png;
}

// A GIF of that many frames with detail in every row, as a camera or a plan tool writes it: a
// graphic control and a comment extension before each frame, the picture's codes in 9 bits
// with a clear code before the table would need 10.
QByteArray gifPicture(const QSize &size, int frames)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(char(value & 0xff));
        gif.append(char((value >> 8) & 0xff));
    };
    word(size.width());
    word(size.height());
    gif.append("\xf7\x00\x00", 3);
    for (int i = 0; i < 256; ++i) {
        gif.append(char(i));
        gif.append(char((i * 7) & 0xff));
        gif.append(char((i * 13) & 0xff));
    }
    for (int frame = 0; frame < frames; ++frame) {
        gif.append("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8);
        gif.append("\x21\xfe\x05plan!\x00", 9);
        gif.append(char(0x2c));
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        gif.append(char(0));
        gif.append(char(8));
        QByteArray codes;
        quint32 bits = 0;
        int count = 0;
        const auto put = [&](int code) {
            bits |= quint32(code) << count;
            count += 9;
            while (count >= 8) {
                codes.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        };
        int sinceClear = 254;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (sinceClear == 254) {
                    put(256);
                    sinceClear = 0;
                }
                put(((x * 7) ^ (y * 3) ^ frame) & 0xff);
                ++sinceClear;
            }
        }
        put(257);
        if (count > 0)
            codes.append(char(bits & 0xff));
        for (int at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3b));
    return gif;
}

} // namespace

class TestPlanImage : public QObject
{
    Q_OBJECT

private slots:
    void sizeLimit_data();
    void sizeLimit();
    void decodes_data();
    void decodes();
};

void TestPlanImage::sizeLimit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<SizeInfo>("info");

    QTest::newRow("4048 square") << QSize(4048, 4048) << true << refused(4048, 4048, 65545216);
    QTest::newRow("one too wide") << QSize(4049, 10) << false << refused(4049, 10, 161960);
    QTest::newRow("one too high") << QSize(10, 4049) << false << refused(10, 4049, 161960);
    // 70000 x 70000 x 4 wraps round in 32 bits; it must still be refused, its size capped.
    QTest::newRow("huge") << QSize(70000, 70000) << false << refused(70000, 70000, 2147483647);
}

void TestPlanImage::sizeLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, accepted);
    QFETCH(SizeInfo, info);
    SizeInfo actual;
    QCOMPARE(PlanImage::validateImageSize(size, actual), accepted);
    QCOMPARE(actual, info);
}

void TestPlanImage::decodes_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("claimed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("reported");
    // -1: the saved picture whole; -2: its first half; 2: whole, of two frames.
    QTest::addColumn<int>("keep");

    QTest::newRow("largest PNG") << QByteArray("png") << QSize(4048, 4048) << QByteArray()
                                 << int(PlanImage::Decoded) << QSize(4048, 4048) << -1;
    QTest::newRow("PNG one too wide") << QByteArray("png") << QSize(4049, 10) << QByteArray()
                                      << int(PlanImage::TooLarge) << QSize(4049, 10) << -1;
    QTest::newRow("header claims a huge picture")
            << QByteArray() << QSize() << pngClaiming(70000, 70000) << int(PlanImage::TooLarge)
            << QSize(70000, 70000) << -1;
    // XPM has no size before it is decoded: checked afterwards.
    QTest::newRow("XPM without a size in its header")
            << QByteArray("xpm") << QSize(4049, 10) << QByteArray() << int(PlanImage::TooLarge)
            << QSize(4049, 10) << -1;
    QTest::newRow("small XPM") << QByteArray("xpm") << QSize(20, 10) << QByteArray()
                               << int(PlanImage::Decoded) << QSize(20, 10) << -1;
    QTest::newRow("not a picture") << QByteArray() << QSize() << QByteArray("plain text")
                                   << int(PlanImage::Unreadable) << QSize() << -1;
    // Decoders that would fill a cut picture's rows with grey, and the formats beside them.
    for (const char *format : {"jpg", "jpeg", "bmp", "png", "tiff"}) {
        QTest::addRow("whole %s", format) << QByteArray(format) << QSize(640, 480) << QByteArray()
                                          << int(PlanImage::Decoded) << QSize(640, 480) << -1;
        QTest::addRow("%s cut in half", format)
                << QByteArray(format) << QSize(640, 480) << QByteArray()
                << int(PlanImage::Unreadable) << QSize() << -2;
    }
    // Qt's GIF decoder looks past the last frame for a next one: a whole GIF is whole by its
    // blocks, up to its trailer.
    QTest::newRow("whole GIF") << QByteArray("gif") << QSize(640, 480) << QByteArray()
                               << int(PlanImage::Decoded) << QSize(640, 480) << -1;
    QTest::newRow("GIF of two frames") << QByteArray("gif") << QSize(64, 48) << QByteArray()
                                       << int(PlanImage::Decoded) << QSize(64, 48) << 2;
    QTest::newRow("GIF cut in half") << QByteArray("gif") << QSize(640, 480) << QByteArray()
                                     << int(PlanImage::Unreadable) << QSize() << -2;
    QTest::newRow("GIF with data after its end")
            << QByteArray("gif") << QSize(640, 480) << QByteArray(5000, 'x')
            << int(PlanImage::Decoded) << QSize(640, 480) << -1;
    // What a camera appends after the picture's end is no cut.
    QTest::newRow("JPEG with data after its end")
            << QByteArray("jpg") << QSize(640, 480) << QByteArray(5000, 'x')
            << int(PlanImage::Decoded) << QSize(640, 480) << -1;
}

void TestPlanImage::decodes()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(QByteArray, claimed);
    QFETCH(int, status);
    QFETCH(QSize, reported);
    QFETCH(int, keep);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.") + QString::fromLatin1(format));
    if (format.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(claimed);
    } else {
        // Detail in every row, so that each row has bytes of its own in the file.
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb((x * 7) & 0xff, (y * 3) & 0xff, ((x ^ y) >> 2) & 0xff);
        }
        if (format == "gif") {
            // Qt writes no GIF.
            QFile gif(path);
            QVERIFY(gif.open(QIODevice::WriteOnly));
            gif.write(gifPicture(size, keep == 2 ? 2 : 1));
        } else {
            QVERIFY(image.save(path, format.constData()));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (keep == -2)
            QVERIFY(file.resize(file.size() / 2));
        QVERIFY(file.seek(file.size()));
        file.write(claimed);
    }
    const PlanImage::Result result = PlanImage::decode(path);
    QCOMPARE(int(result.status), status);
    QCOMPARE(result.image.isNull(), status != PlanImage::Decoded);
    if (status == PlanImage::Decoded)
        QCOMPARE(result.image.size(), reported);
    if (status == PlanImage::TooLarge) {
        QCOMPARE(result.sizeInfo.currentWidth, reported.width());
        QCOMPARE(result.sizeInfo.currentHeight, reported.height());
    }
}

QTEST_MAIN(TestPlanImage)
#include "tst_planimage.moc"
