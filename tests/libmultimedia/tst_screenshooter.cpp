/*
 * Tests the screen shooter, which holds one picture, crops it, loads it from a file and writes it
 * out in the format of the chosen codec. Temporary directories let the tests check both the
 * signals and exactly which files are left behind. Success is reported by imageCaptured with a
 * path, failure by errorOccurred. A failed operation must leave the held picture and existing
 * files as they were.
 */
#include "libmultimedia/screenshooter.h"
#include "testsupport/logcapture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tavrin::Multimedia;

class TestScreenShooter : public QObject
{
    Q_OBJECT

private slots:
    void capturedFileTakesCodecSuffix_data();
    void capturedFileTakesCodecSuffix();
    void captureWithoutPictureFails();
    void captureIntoMissingDirectoryFails();
    void failedWriteKeepsEarlierFile();
    void cropCutsBorder();
    void setImageFromVariant();
    void loadFromFile();
    void oversizedFileIsRefusedUndecoded();
    void codecAndUrlSignalOnlyOnChange();

private:
    // Each pixel encodes its own position, so a shifted crop is noticed: red and green repeat
    // every 256 pixels, and blue tells the blocks of 256 columns apart. Column 651, for example,
    // has red 139 and blue 80.
    static QImage gradient(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 40));
        return image;
    }
};

// The codec decides the suffix, not the name passed in. Just the last suffix is replaced, so
// "photo.x.tmp" becomes "photo.x.jpg", and a name without one gets it appended.
void TestScreenShooter::capturedFileTakesCodecSuffix_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    // An empty codec makes the test skip setImageCodec(), so this row covers the default.
    QTest::newRow("default png") << QString() << "shot.jpg"
                                 << "shot.png" << QByteArray("png");
    QTest::newRow("jpeg, two suffixes") << "image/jpeg"
                                        << "photo.x.tmp"
                                        << "photo.x.jpg" << QByteArray("jpeg");
    QTest::newRow("no suffix") << "image/jpeg"
                               << "photo"
                               << "photo.jpg" << QByteArray("jpeg");
    QTest::newRow("bmp") << "image/bmp"
                         << "p.png"
                         << "p.bmp" << QByteArray("bmp");
}

void TestScreenShooter::capturedFileTakesCodecSuffix()
{
    QFETCH(QString, codec);
    QFETCH(QString, given);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    ScreenShooter shooter;
    if (!codec.isEmpty())
        shooter.setImageCodec(codec);
    shooter.setImage(QVariant::fromValue(gradient(64, 48)));
    QSignalSpy captured(&shooter, &CMediaObject::imageCaptured);
    QSignalSpy failed(&shooter, &CMediaObject::errorOccurred);

    shooter.captureImage(dir.filePath(given));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(captured.count(), 1);
    // The signal carries the path really written, which may differ from the requested one.
    // Receivers have to use this path to find the file.
    QCOMPARE(captured.at(0).at(0).toString(), dir.filePath(written));
    // Comparing the whole listing also shows that nothing remains under the requested name or a
    // temporary one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QImageReader reader(dir.filePath(written));
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(64, 48));
}

void TestScreenShooter::captureWithoutPictureFails()
{
    QTemporaryDir dir;
    ScreenShooter shooter;
    QSignalSpy captured(&shooter, &CMediaObject::imageCaptured);
    // The media object's signal: the photo handler hears no other.
    QSignalSpy failed(&shooter, &CMediaObject::errorOccurred);
    shooter.captureImage(dir.filePath("a.png"));
    QCOMPARE(captured.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).value<CMediaObject::Error>(),
             CMediaObject::ErrorImageCaptureInternal);
    // A refused capture must not leave an empty file behind.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestScreenShooter::captureIntoMissingDirectoryFails()
{
    QTemporaryDir dir;
    ScreenShooter shooter;
    shooter.setImage(QVariant::fromValue(gradient(8, 8)));
    QSignalSpy failed(&shooter, &CMediaObject::errorOccurred);
    // The missing directory is not created on demand; the capture fails instead.
    shooter.captureImage(dir.filePath("missing/a.png"));
    QCOMPARE(failed.count(), 1);

    // The directory exists this time, so the unknown type is the sole cause of the second failure.
    shooter.setImageCodec("application/x-no-such-type");
    shooter.captureImage(dir.filePath("a.png"));
    QCOMPARE(failed.count(), 2);
}

// A picture the JPEG writer refuses (wider than it can encode) fails after the file was
// opened: the photo already under that name stays whole, and no empty file is left.
void TestScreenShooter::failedWriteKeepsEarlierFile()
{
    QTemporaryDir dir;
    {
        // The inner scope closes the file and thereby flushes its content before the shooter works
        // on the same name.
        QFile earlier(dir.filePath("kept.jpg"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier photo");
    }
    ScreenShooter shooter;
    shooter.setImageCodec("image/jpeg");
    // JPEG stores width and height in 16 bits, at most 65535, so 70000 columns cannot be encoded.
    // With a single row the image still takes just 280000 bytes.
    QImage wide(70000, 1, QImage::Format_RGB32);
    wide.fill(Qt::gray);
    shooter.setImage(QVariant::fromValue(wide));
    QSignalSpy captured(&shooter, &CMediaObject::imageCaptured);
    QSignalSpy failed(&shooter, &CMediaObject::errorOccurred);

    // The JPEG codec turns "kept.png" into "kept.jpg", so this capture aims at the file written
    // above.
    shooter.captureImage(dir.filePath("kept.png"));
    QCOMPARE(captured.count(), 0);
    QCOMPARE(failed.count(), 1);
    QFile earlier(dir.filePath("kept.jpg"));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier photo"));

    // Here no earlier file exists, so a failed write would show as a stray "fresh.jpg" in the
    // listing.
    shooter.captureImage(dir.filePath("fresh.png"));
    QCOMPARE(failed.count(), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"kept.jpg"}));
}

void TestScreenShooter::cropCutsBorder()
{
    ScreenShooter shooter;
    const QImage source = gradient(1024, 576);
    shooter.setImage(QVariant::fromValue(source));
    // The border of 2 is taken off all four sides: 404 x 576 shrinks to 400 x 572 and the corner
    // moves from (250, 0) to (252, 2). The last pixel is then at 252 + 399 = 651 and 2 + 571 =
    // 573.
    shooter.cropImage(250, 0, 404, 576, 2);
    const QImage cropped = shooter.image();
    QCOMPARE(cropped.size(), QSize(400, 572));
    QCOMPARE(cropped.pixel(0, 0), source.pixel(252, 2));
    QCOMPARE(cropped.pixel(399, 571), source.pixel(651, 573));
}

void TestScreenShooter::setImageFromVariant()
{
    ScreenShooter shooter;
    shooter.setImage(QVariant::fromValue(gradient(10, 10)));
    // A variant that holds no picture is ignored, and the previous picture stays.
    shooter.setImage(QVariant(QStringLiteral("not a picture")));
    QCOMPARE(shooter.image().size(), QSize(10, 10));
    shooter.setImage(QVariant(42));
    QCOMPARE(shooter.image().size(), QSize(10, 10));
}

void TestScreenShooter::loadFromFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("usb photo.png");
    QVERIFY(gradient(30, 20).save(path));
    ScreenShooter shooter;
    QSignalSpy captured(&shooter, &CMediaObject::imageCaptured);
    QSignalSpy failed(&shooter, &CMediaObject::errorOccurred);
    shooter.setImageFromFile(path);
    // Loading reports success through the same signal as capturing, with the path unchanged,
    // including its space.
    QCOMPARE(captured.count(), 1);
    QCOMPARE(captured.at(0).at(0).toString(), path);
    QCOMPARE(shooter.image().size(), QSize(30, 20));

    shooter.setImageFromFile(dir.filePath("missing.png"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).value<CMediaObject::Error>(),
             CMediaObject::ErrorImageCaptureFileAccess);
    QCOMPARE(shooter.image().size(), QSize(30, 20));
}

// A tiny file that claims a huge picture: a PNG whose header says 20000 x 20000 pixels over
// one pixel of data. Decoding it would take 1.6 GB.
void TestScreenShooter::oversizedFileIsRefusedUndecoded()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bomb.png");
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::white);
    QVERIFY(small.save(path, "PNG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The IHDR chunk: type at 12, width and height big-endian at 16 and 20, CRC at 29.
    const uchar big[8] = {0, 0, 0x4e, 0x20, 0, 0, 0x4e, 0x20};
    // 0x4e20 is 20000, written over both width and height. Eight bytes replace eight, so the later
    // offsets still hold.
    bytes.replace(16, 8, reinterpret_cast<const char *>(big), 8);
    // The header's CRC-32 has to be recomputed, or a PNG reader could reject the file for its
    // checksum before its size matters. It covers the chunk type and the 13 data bytes, offsets 12
    // to 28, but not the length field.
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= uchar(bytes.at(i));
        // Subtracting the lowest bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied just when that bit is set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    // PNG stores the checksum big-endian, so the shifts run 24, 16, 8, 0.
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
    // readAll() left the position at the end; without the seek the bytes would be appended.
    file.seek(0);
    file.write(bytes);
    file.close();
    // Checks the test file itself: its header must be readable and claim the huge size. Otherwise
    // the load below could fail merely because the file is broken.
    QCOMPARE(QImageReader(path).size(), QSize(20000, 20000));

    ScreenShooter shooter;
    shooter.setImage(QVariant::fromValue(gradient(5, 5)));
    QSignalSpy captured(&shooter, &CMediaObject::imageCaptured);
    QSignalSpy failed(&shooter, &CMediaObject::errorOccurred);
    // Created just before the load, so the one warning expected belongs to the refusal.
    LogCapture log;
    shooter.setImageFromFile(path);
    QCOMPARE(log.texts("[Log][warning]", "ScreenShooter").size(), 1);
    QCOMPARE(captured.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).value<CMediaObject::Error>(),
             CMediaObject::ErrorImageCaptureFileAccess);
    // The 5 x 5 picture set beforehand is still held, so a refused file does not clear it.
    QCOMPARE(shooter.image().size(), QSize(5, 5));
}

void TestScreenShooter::codecAndUrlSignalOnlyOnChange()
{
    ScreenShooter shooter;
    QCOMPARE(shooter.imageCodec(), QString("image/png"));
    QSignalSpy codec(&shooter, &ScreenShooter::imageCodecChanged);
    QSignalSpy url(&shooter, &ScreenShooter::sourceUrlChanged);
    // The default is already image/png, so setting it again is no change and stays silent.
    shooter.setImageCodec("image/png");
    QCOMPARE(codec.count(), 0);
    shooter.setImageCodec("image/jpeg");
    QCOMPARE(codec.count(), 1);
    shooter.setSourceUrl(QUrl("file:///a.png"));
    shooter.setSourceUrl(QUrl("file:///a.png"));
    QCOMPARE(url.count(), 1);
}

QTEST_MAIN(TestScreenShooter)
#include "tst_screenshooter.moc"
