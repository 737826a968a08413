/*
 * Checks the file dialog previews from the loader up through the cache, the manager and the image
 * provider, using pictures written to one temporary directory. Some inputs are built byte by byte,
 * so that size limits and orientation can be tested with exact headers. Image requests run on a
 * worker thread while the test thread keeps processing events, and the results are then compared
 * with the manager's status and signals. The test methods share only the directory, so each uses
 * its own file names and creates its own manager.
 */
#include "libuitools/filedialogpreviewimageprovider.h"
#include "libuitools/filedialogpreviewloader.h"
#include "libuitools/filedialogpreviewmanager.h"

#include "libsharedbase/locale/sizeformater.h"

#include <QBuffer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <future>

using namespace Tavrin::UiTools;
using Manager = FileDialogPreviewManager;

namespace {

// Returns true only if the file opened and took all of the bytes. The file closes and flushes when
// it leaves scope, so a caller can read the content back straight away.
bool writeBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A JPEG header (SOI, a baseline frame header) of the given size with no picture data: the size
// limits must refuse it from the header alone.
QByteArray jpegHeader(int width, int height)
{
    QByteArray data("\xFF\xD8", 2);
    data += QByteArray("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    // The length is given because the literal holds a zero byte, at which the constructor without
    // a length would stop.
    QByteArray frame("\xFF\xC0\x00\x11\x08", 5);
    // Height comes before width in a frame header, each as two bytes with the high one first: a
    // width of 12000 becomes 0x2E 0xE0. Two bytes hold at most 65535.
    frame += char(height >> 8);
    frame += char(height & 0xFF);
    frame += char(width >> 8);
    frame += char(width & 0xFF);
    frame += QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    // The start of a scan: the reader takes the size only from a header that reaches one.
    const QByteArray scan("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
    return data + frame + scan + QByteArray("\xFF\xD9", 2);
}

// A JPEG, left half red and right half blue, with an EXIF orientation tag of 6 (the picture is
// stored turned: shown upright it is rotated by 90 degrees clockwise).
QByteArray jpegWithOrientation()
{
    // The stored picture is 80 x 40, so a reader that honours the tag has to report 40 x 80.
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 80; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // The TIFF block is little-endian, so the tag and value bytes below have their low byte first.
    // The 8 is the offset of the first directory, which follows this header directly.
    QByteArray tiff("II*\x00\x08\x00\x00\x00", 8);
    tiff += QByteArray("\x01\x00", 2); // one entry
    tiff += QByteArray("\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00", 12); // orientation 6
    tiff += QByteArray("\x00\x00\x00\x00", 4); // no next IFD
    const QByteArray exif = QByteArray("Exif\x00\x00", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker: 6 + 26 bytes of EXIF data
    // give 32, so 34 is stored, high byte first.
    segment += char((exif.size() + 2) >> 8);
    segment += char((exif.size() + 2) & 0xFF);
    segment += exif;
    // The EXIF segment goes straight after the two-byte start marker, ahead of the segments the
    // image writer produced.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Calls requestImage from a second thread and keeps this thread's event loop turning until the
// answer is there. Waiting with get() alone would hold back whatever is queued to objects living
// in this thread. The provider is captured by reference, which holds because the function does not
// return before the call has ended.
QImage ask(FileDialogPreviewImageProvider &provider, const QString &id, const QSize &requested)
{
    // The launch policy matters: a deferred task would make wait_for report "deferred" each time,
    // and the loop below would not end.
    auto answer = std::async(std::launch::async, [&provider, id, requested] {
        return provider.requestImage(id, nullptr, requested);
    });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase first. A slot
// ending in _data supplies the rows for the slot of the same name.
class TestPreviews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void candidates();
    void sizeLimits_data();
    void sizeLimits();
    void orientationUpright();
    void listPreviewAndStatus();
    void concurrentRequestsStartOneLoad();
    void activeGridFilesPrune();
    void idWithoutSlash();
    void clearWhileLoading();
    void costBounds();
    void imageIdRoundTrip();

private:
    QString photo(const QString &name, const QSize &size);
    // Removed together with its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestPreviews::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, which all may rely on a usable
    // directory.
    QVERIFY(m_dir.isValid());
}

// Writes a plain green picture in the format given by the suffix of the name. An empty path is
// returned when saving fails.
QString TestPreviews::photo(const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = m_dir.filePath(name);
    return image.save(path) ? path : QString();
}

void TestPreviews::candidates()
{
    // Only the last suffix of the file name counts, in either letter case. A suffix in the middle
    // of the name or on a directory does not make a file a candidate.
    QCOMPARE(FileDialogPreviewLoader::isSupportedFile("/a/photo.JPG"), true);
    QCOMPARE(FileDialogPreviewLoader::isSupportedFile("/a/photo.gif"), false);
    QCOMPARE(FileDialogPreviewLoader::isSupportedFile("/a/photo.jpg.txt"), false);
    QCOMPARE(FileDialogPreviewLoader::isSupportedFile("/a.jpg/photo"), false);
    QCOMPARE(FileDialogPreviewLoader::formatResolution(QSize(4000, 3000)),
             QStringLiteral("4000 x 3000"));
    QCOMPARE(FileDialogPreviewLoader::formatResolution(QSize(-1, -1)), QString());
    // The smaller ratio decides: 320 / 4000 is 0.08 and 180 / 3000 is 0.06, so 0.06 gives 240 x
    // 180. A size with a negative side yields an invalid size.
    QCOMPARE(FileDialogPreviewLoader::scaledDecodeSize(QSize(4000, 3000), QSize(320, 180)),
             QSize(240, 180));
    QCOMPARE(FileDialogPreviewLoader::scaledDecodeSize(QSize(-1, 3000), QSize(320, 180)),
             QSize(-1, -1));
}

void TestPreviews::sizeLimits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooLarge");
    // The rows sit on both sides of two limits, 12000 pixels a side and 50 million pixels in all.
    // 12000 x 4000 is 48 million and passes, while 12001 x 100 fails by its side alone. 8000 x
    // 6251 is 50,008,000 and fails, but 8000 x 6250 is exactly 50 million and passes, so both
    // limits are inclusive.
    QTest::newRow("12000 x 4000") << QSize(12000, 4000) << false;
    QTest::newRow("12001 x 100") << QSize(12001, 100) << true;
    QTest::newRow("8000 x 6251") << QSize(8000, 6251) << true;
    QTest::newRow("8000 x 6250") << QSize(8000, 6250) << false;
}

void TestPreviews::sizeLimits()
{
    QFETCH(QSize, size);
    QFETCH(bool, tooLarge);
    const QString path =
            m_dir.filePath(QString("header%1x%2.jpg").arg(size.width()).arg(size.height()));
    QVERIFY(writeBytes(path, jpegHeader(size.width(), size.height())));
    const FileDialogPreviewMetadata metadata =
            FileDialogPreviewLoader::readMetadata(path, Manager::MaxFileSize, 50, 12000);
    // A picture that is too large still counts as loaded and supported, and its size stays known;
    // only the tooLarge flag tells it apart.
    QVERIFY(metadata.loaded);
    QVERIFY(metadata.supported);
    QCOMPARE(metadata.imageSize, size);
    QCOMPARE(metadata.tooLarge, tooLarge);
    if (tooLarge) {
        // Refused before any decoding.
        QVERIFY(FileDialogPreviewLoader::readPreviewImage(path, metadata, QSize(320, 180))
                        .isNull());
        Manager manager;
        // The spy has to exist before the request, or an early signal would be missed.
        QSignalSpy changed(&manager, &Manager::metadataChanged);
        manager.requestMetadata(path);
        QVERIFY(changed.wait(10000));
        QCOMPARE(manager.previewInfo(path, Manager::GridPreview).status, Manager::PreviewTooLarge);
        QCOMPARE(manager.previewSource(path, Manager::GridPreview), QString());
        FileDialogPreviewImageProvider provider(manager);
        const QImage fallback =
                ask(provider, Manager::buildImageId(path, Manager::GridPreview), QSize(-1, -1));
        // A refused picture is answered with a transparent image of the default grid size, not
        // with a null one.
        QCOMPARE(fallback.size(), QSize(320, 180));
        QCOMPARE(qAlpha(fallback.pixel(5, 5)), 0);
    }
    // A file past 80 MiB is too large whatever its pixels.
    const FileDialogPreviewMetadata small =
            FileDialogPreviewLoader::readMetadata(path, 10, 50, 12000);
    // With the limit lowered to 10 bytes the same file is refused, including in the rows whose
    // pixel counts are accepted.
    QVERIFY(small.tooLarge);
}

void TestPreviews::orientationUpright()
{
    const QString path = m_dir.filePath("turned.jpg");
    QVERIFY(writeBytes(path, jpegWithOrientation()));
    const FileDialogPreviewMetadata metadata =
            FileDialogPreviewLoader::readMetadata(path, Manager::MaxFileSize, 50, 12000);
    QCOMPARE(metadata.imageSize, QSize(40, 80));
    // The ratios are 640 / 40 = 16 and 360 / 80 = 4.5, so the picture is enlarged 4.5 times. The
    // target is applied to the upright size, not to the stored one.
    const QImage image = FileDialogPreviewLoader::readPreviewImage(path, metadata, QSize(640, 360));
    // Upright and within the target: 180 wide, 360 high, the red half on top.
    QCOMPARE(image.size(), QSize(180, 360));
    // JPEG is lossy, so the colours are checked against thresholds. Rows 40 and 320 lie well away
    // from the seam at row 180.
    QVERIFY(qRed(image.pixel(90, 40)) > 200 && qBlue(image.pixel(90, 40)) < 60);
    QVERIFY(qBlue(image.pixel(90, 320)) > 200 && qRed(image.pixel(90, 320)) < 60);
}

void TestPreviews::listPreviewAndStatus()
{
    const QString path = photo("list photo.png", QSize(1600, 1200));
    Manager manager;
    // Before any request a supported suffix gives an empty status, whereas an unsupported suffix
    // is reported at once, even for a file that does not exist.
    QCOMPARE(manager.previewInfo(path, Manager::ListPreview).status, Manager::PreviewEmpty);
    QCOMPARE(manager.previewInfo(m_dir.filePath("x.gif"), Manager::ListPreview).status,
             Manager::PreviewUnsupported);
    QVERIFY(manager.previewSource(path, Manager::ListPreview)
                    .startsWith("image://FileDialogPreviewImageProvider/list/"));
    FileDialogPreviewImageProvider provider(manager);
    QSignalSpy previewChanged(&manager, &Manager::previewChanged);
    const QImage image =
            ask(provider, Manager::buildImageId(path, Manager::ListPreview), QSize(-1, -1));
    // With no requested size the list preview is fitted into 640 x 360: 1200 rows shrink by 0.3 to
    // 360, and 1600 columns to 480.
    QCOMPARE(image.size(), QSize(480, 360));
    // The image can reach the caller before the signal is delivered, so the count is polled.
    QTRY_COMPARE(previewChanged.count(), 1);
    const auto info = manager.previewInfo(path, Manager::ListPreview);
    QCOMPARE(info.status, Manager::PreviewReady);
    QCOMPARE(info.resolution, QStringLiteral("1600 x 1200"));
    QCOMPARE(info.fileSize, Tavrin::Shared::SizeFormater::toString(QFileInfo(path).size()));
    // Readiness is kept for each kind of preview: the list image does not make the grid preview
    // ready.
    QCOMPARE(manager.previewInfo(path, Manager::GridPreview).status, Manager::PreviewEmpty);
    QCOMPARE(Manager::makeCacheKey(Manager::ListPreview, QSize(640, 360), path),
             "list|640x360|" + path);
    // A missing file: unsupported, no source.
    const QString missing = m_dir.filePath("missing.jpg");
    QSignalSpy metadata(&manager, &Manager::metadataChanged);
    manager.requestMetadata(missing);
    QVERIFY(metadata.wait(10000));
    QCOMPARE(manager.previewInfo(missing, Manager::GridPreview).status,
             Manager::PreviewUnsupported);
    QCOMPARE(manager.previewSource(missing, Manager::GridPreview), QString());
}

void TestPreviews::concurrentRequestsStartOneLoad()
{
    const QString path = photo("shared.png", QSize(800, 600));
    Manager manager;
    // Both providers use the same manager, which is where their requests for one id can meet.
    FileDialogPreviewImageProvider first(manager);
    FileDialogPreviewImageProvider second(manager);
    QSignalSpy previewChanged(&manager, &Manager::previewChanged);
    const QString id = Manager::buildImageId(path, Manager::GridPreview);
    auto a = std::async(std::launch::async,
                        [&] { return first.requestImage(id, nullptr, QSize(-1, -1)); });
    auto b = std::async(std::launch::async,
                        [&] { return second.requestImage(id, nullptr, QSize(-1, -1)); });
    // Only the first wait pauses, for up to 5 ms; the second merely polls. Events must run until
    // both answers are in.
    while (a.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready
           || b.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents();
    const QImage imageA = a.get();
    const QImage imageB = b.get();
    QCOMPARE(imageA.size(), QSize(240, 180));
    QCOMPARE(imageA, imageB);
    // Delivers signals still queued, so that a second load would show up in the count.
    QCoreApplication::processEvents();
    // Both were answered by one load, unless the second came once the first was cached.
    QVERIFY(previewChanged.count() <= 1);
}

void TestPreviews::activeGridFilesPrune()
{
    const QString a = photo("grid a.png", QSize(200, 100));
    const QString b = photo("grid b.png", QSize(200, 100));
    Manager manager;
    FileDialogPreviewImageProvider provider(manager);
    // Both files are made active before their grid previews are requested, and each then gets a
    // grid and a list image to tell the two kinds apart.
    manager.setActiveGridFiles({a, b});
    for (const QString &path : {a, b}) {
        ask(provider, Manager::buildImageId(path, Manager::GridPreview), QSize(-1, -1));
        ask(provider, Manager::buildImageId(path, Manager::ListPreview), QSize(-1, -1));
    }
    QTRY_COMPARE(manager.previewInfo(b, Manager::ListPreview).status, Manager::PreviewReady);
    QCOMPARE(manager.previewInfo(a, Manager::GridPreview).status, Manager::PreviewReady);
    // An empty path among the active files must not cause the others to be dropped.
    manager.setActiveGridFiles({a, b, QString()});
    QCOMPARE(manager.previewInfo(b, Manager::GridPreview).status, Manager::PreviewReady);
    // Leaving b out drops its grid preview only; its list preview does not depend on the active
    // grid files.
    manager.setActiveGridFiles({a});
    QCOMPARE(manager.previewInfo(a, Manager::GridPreview).status, Manager::PreviewReady);
    QCOMPARE(manager.previewInfo(b, Manager::GridPreview).status, Manager::PreviewEmpty);
    QCOMPARE(manager.previewInfo(b, Manager::ListPreview).status, Manager::PreviewReady);
}

void TestPreviews::idWithoutSlash()
{
    Manager manager;
    FileDialogPreviewImageProvider provider(manager);
    // An id normally has the kind before a slash and the encoded path after it. Without the slash
    // there is no file to load, and the transparent placeholder is returned.
    const QImage image = ask(provider, "nothing", QSize(-1, -1));
    QCOMPARE(image.size(), QSize(320, 180));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestPreviews::clearWhileLoading()
{
    const QString path = photo("cleared.png", QSize(2000, 1500));
    Manager manager;
    FileDialogPreviewImageProvider provider(manager);
    const QString id = Manager::buildImageId(path, Manager::GridPreview);
    auto answer = std::async(std::launch::async,
                             [&] { return provider.requestImage(id, nullptr, QSize(-1, -1)); });
    // The request reaches the manager before it is cleared (the metadata record appears).
    QTRY_VERIFY(manager.previewInfo(path, Manager::GridPreview).status != Manager::PreviewEmpty);
    // Clearing must not lose the caller that is waiting: the loop below ends only when
    // requestImage returns, and the real picture is expected, 2000 x 1500 scaled by 0.12.
    manager.clear();
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QCOMPARE(answer.get().size(), QSize(240, 180));
}

void TestPreviews::costBounds()
{
    FileDialogPreviewCache cache(100, 50);
    QImage image(64, 64, QImage::Format_ARGB32); // 16 KiB
    image.fill(Qt::red);
    for (int i = 0; i < 20; ++i) {
        const QString key = QString("grid|64x64|/p%1").arg(i);
        // The first enqueue for a key returns true, telling the caller to start the load; a second
        // one joins it and returns false. finishRequest hands back both waiting entries, hence the
        // 2.
        QVERIFY(cache.enqueueProvider(key, nullptr));
        QVERIFY(!cache.enqueueProvider(key, nullptr));
        QCOMPARE(cache.finishRequest(key, QString("/p%1").arg(i),
                                     FileDialogPreviewCache::GridPreview, image,
                                     Manager::imageCost(image))
                         .size(),
                 2);
    }
    int held = 0;
    QImage out;
    for (int i = 0; i < 20; ++i)
        held += cache.tryGetImage(QString("grid|64x64|/p%1").arg(i),
                                  FileDialogPreviewCache::GridPreview, out)
                        ? 1
                        : 0;
    QCOMPARE(Manager::imageCost(image), 16);
    // Costs are in KiB: 64 * 64 * 4 bytes are 16. Six images cost 96 and fit into 100, a seventh
    // would make 112, so 6 of the 20 remain.
    QCOMPARE(held, 100 / 16);
    // An image dearer than the whole cache is not kept.
    QImage huge(200, 200, QImage::Format_ARGB32);
    cache.enqueueProvider("list|x", nullptr);
    cache.finishRequest("list|x", "/huge", FileDialogPreviewCache::ListPreview, huge,
                        Manager::imageCost(huge));
    QVERIFY(!cache.tryGetImage("list|x", FileDialogPreviewCache::ListPreview, out));
}

void TestPreviews::imageIdRoundTrip()
{
    const QString path = QString::fromUtf8("/media/usb stick/Übersicht Straße/photo 1~a.jpg");
    const QString id = Manager::buildImageId(path, Manager::ListPreview);
    QProcess python;
    // Python's quote serves as an independent reference for the encoding. Its safe list omits the
    // slash, which it would otherwise keep, so the slashes of the path are encoded and the one
    // after "list" is the only one in the id.
    python.start("python3", {"-c",
                             "import sys,urllib.parse\n"
                             "print(urllib.parse.quote(sys.argv[1], safe='-._~'), end='')",
                             path});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(id, "list/" + QString::fromUtf8(python.readAllStandardOutput()));
    // The first five characters are the "list/" prefix; decoding the rest must restore spaces,
    // umlauts and slashes.
    QCOMPARE(QUrl::fromPercentEncoding(id.mid(5).toUtf8()), path);
}

// Runs with a QCoreApplication, which is enough for QImage and for the event processing the
// requests need.
QTEST_GUILESS_MAIN(TestPreviews)
#include "tst_previews.moc"
