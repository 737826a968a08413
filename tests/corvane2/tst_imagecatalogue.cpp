// Every image of the design's resource list is compiled in at its listed size and shows a drawing:
// no flat fill, state images of one button that differ, and icons of different meaning that
// differ from one another.

#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// One row of the list: the path below the resource root, with its leading slash and without the
// colon that QImage needs, and the pixel size the image must have.
struct CatalogueImage
{
    QString resource;
    QSize size;
};

// Reads the list as tab-separated rows of width, height and path, so "64, 48, /buttons/x.png"
// becomes that path with QSize(64, 48). An unreadable file gives an empty list, which the count
// check in everyImageIsDrawnAtItsSize_data turns into a failure.
QList<CatalogueImage> catalogue()
{
    QFile list(QStringLiteral(CORVANE_IMAGE_LIST));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<CatalogueImage> images;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A missing column reads as an empty string and a size that is no number as 0, so a
        // malformed row still becomes an entry, and the null or size check of its test row reports
        // it.
        images.append({fields.value(2), QSize(fields.value(0).toInt(), fields.value(1).toInt())});
    }
    return images;
}

// A plain square: one colour inside a frame of up to three pixels.
bool isFlat(const QImage &image)
{
    // One common format lets pixels be compared as plain ARGB values, alpha included, whatever the
    // file's own format is.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // A quarter of the shorter side, at most 3: 8 pixels give an inset of 2, 40 give 3, and 3 give
    // 0. At least half of each side is therefore left to scan, and even a 1x1 image has its pixel
    // read. The image must not be null.
    const int inset = qMin(3, qMin(argb.width(), argb.height()) / 4);
    const QRgb first = argb.pixel(inset, inset);
    for (int y = inset; y < argb.height() - inset; ++y)
        for (int x = inset; x < argb.width() - inset; ++x)
            if (argb.pixel(x, y) != first)
                return false;
    return true;
}

// Cuts the state off the name, so "/buttons/b_home_normal.png" and "/buttons/b_home_active.png"
// both give "/buttons/b_home". A name without such an ending comes back whole.
QString stateStem(const QString &resource)
{
    static const QRegularExpression state(
            QStringLiteral("_(active|normal|enabled|disabled)\\.png$"));
    QString stem = resource;
    return stem.remove(state);
}

} // namespace

class TestImageCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void everyImageIsDrawnAtItsSize_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        const QList<CatalogueImage> images = catalogue();
        // Stops a missing or cut-down list from passing with few rows or none.
        QVERIFY(images.size() > 1000);
        for (const CatalogueImage &image : images)
            QTest::newRow(qPrintable(image.resource)) << image.resource << image.size;
    }
    void everyImageIsDrawnAtItsSize()
    {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        const QImage image(QLatin1Char(':') + resource);
        // The null check comes first because isFlat reads a pixel at once, which a null image does
        // not have.
        QVERIFY2(!image.isNull(), qPrintable(resource));
        QCOMPARE(image.size(), size);
        QVERIFY2(!isFlat(image), qPrintable(resource + QStringLiteral(" is a plain square")));
    }

    // Every resource is a picture file by its name: the design only names such files.
    void everyImageIsAPictureFile()
    {
        for (const CatalogueImage &image : catalogue())
            QVERIFY2(image.resource.endsWith(QLatin1String(".png"))
                             || image.resource.endsWith(QLatin1String(".svg")),
                     qPrintable(image.resource));
    }

    // A button shows by its image whether it is pressed or disabled.
    void statesOfAButtonDiffer()
    {
        // Images by stem, then by state word.
        QHash<QString, QHash<QString, QImage>> states;
        static const QRegularExpression state(
                QStringLiteral("_(active|normal|enabled|disabled)\\.png$"));
        for (const CatalogueImage &image : catalogue()) {
            const QRegularExpressionMatch match = state.match(image.resource);
            // Images without a state ending are left out. One that cannot be loaded is stored as a
            // null image, and the comparisons below treat it like a state that does not exist.
            if (match.hasMatch())
                states[stateStem(image.resource)][match.captured(1)] =
                        QImage(QLatin1Char(':') + image.resource);
        }
        // Without a lower bound, an empty catalogue would leave nothing to compare and the test
        // would pass.
        QVERIFY(states.size() > 300);
        int compared = 0;
        for (auto stem = states.cbegin(); stem != states.cend(); ++stem) {
            const QImage disabled = stem->value(QStringLiteral("disabled"));
            const QImage active = stem->value(QStringLiteral("active"));
            // The resting state is named "normal" for some buttons and "enabled" for others;
            // "normal" wins where both exist.
            QImage enabled = stem->value(QStringLiteral("normal"));
            if (enabled.isNull())
                enabled = stem->value(QStringLiteral("enabled"));
            // A stem with only active or disabled images has nothing to be compared with.
            if (enabled.isNull())
                continue;
            // value() gives a null image for an absent state, so a button without a disabled or
            // active image is not held to have one.
            if (!disabled.isNull())
                QVERIFY2(disabled != enabled, qPrintable(stem.key() + QStringLiteral(" disabled")));
            if (!active.isNull())
                QVERIFY2(active != enabled, qPrintable(stem.key() + QStringLiteral(" active")));
            ++compared;
        }
        QVERIFY(compared > 300);
    }

    // Buttons that do different things can be told apart (a few pairs that share a meaning, such
    // as the two delete buttons, may share a glyph).
    void iconsOfDifferentMeaningDiffer_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("home, menu") << "/buttons/b_home_normal.png"
                                    << "/buttons/b_menu_normal.png";
        QTest::newRow("record, stop") << "/buttons/b_rec_normal.png"
                                      << "/buttons/b_stop_normal.png";
        QTest::newRow("pause, play") << "/buttons/b_pause_normal.png"
                                     << "/buttons/b_play_normal.png";
        QTest::newRow("camera, crawler") << "/buttons/b_camera_normal.png"
                                         << "/buttons/b_crawler_normal.png";
        QTest::newRow("reel, laser") << "/buttons/b_reel_normal.png"
                                     << "/buttons/b_laser_normal.png";
        QTest::newRow("zoom in, zoom out") << "/buttons/b_zoom_plus_normal.png"
                                           << "/buttons/b_zoom_minus_normal.png";
        QTest::newRow("upload, download") << "/buttons/b_upload_to_cloud_enabled.png"
                                          << "/buttons/b_download_from_cloud_enabled.png";
        QTest::newRow("edit, delete") << "/buttons/b_edit_enabled.png"
                                      << "/buttons/b_delete_normal.png";
        QTest::newRow("error, warning") << "/messagebox/MessageIconError.png"
                                        << "/messagebox/MessageIconWarning.png";
    }
    void iconsOfDifferentMeaningDiffer()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QImage a(QLatin1Char(':') + first);
        const QImage b(QLatin1Char(':') + second);
        // Both must load before they are compared: a missing icon would count as different from a
        // loaded one and hide the failure.
        QVERIFY(!a.isNull() && !b.isNull());
        QVERIFY(a != b);
    }

    // Every stem of the drawing list names an image of the resource list.
    void drawingListHasNoStaleRows()
    {
        QSet<QString> stems;
        // Accepts more endings than stateStem does, and a space before the dot, so "b_x_pressed
        // .png" also gives the stem "b_x".
        static const QRegularExpression suffix(QStringLiteral(
                "_(active|normal|enabled|disabled|disable|disactive|pressed) ?\\.png$"));
        for (const CatalogueImage &image : catalogue()) {
            QString stem = image.resource;
            stem.remove(suffix);
            // The suffix takes the extension with it, so only names without a state still end in
            // ".png" here. An ".svg" name keeps its extension as part of the stem.
            if (stem.endsWith(QLatin1String(".png")))
                stem.chop(4);
            stems.insert(stem);
        }
        QFile drawings(QStringLiteral(CORVANE_IMAGE_DRAWINGS));
        QVERIFY(drawings.open(QIODevice::ReadOnly | QIODevice::Text));
        int rows = 0;
        while (!drawings.atEnd()) {
            const QString line = QString::fromUtf8(drawings.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QString stem = line.section(QLatin1Char('\t'), 0, 0);
            // The check runs one way: a drawing row needs an image, while an image without a row
            // passes. Only the first column of the row matters here.
            QVERIFY2(stems.contains(stem), qPrintable(stem));
            ++rows;
        }
        // Keeps a drawing list that is empty or holds only comments from passing.
        QVERIFY(rows > 400);
    }
};

// Loading and comparing QImages needs no window system, so the test runs without a display.
QTEST_GUILESS_MAIN(TestImageCatalogue)
#include "tst_imagecatalogue.moc"
