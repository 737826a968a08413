/*
 * Checks text and image overlay elements by setting properties on real objects and comparing line
 * lists, sizes, signal counts and rendered pixels with expected values. Data functions supply rows
 * of input and result, and the function of the same name without the suffix fetches one row per
 * run. Most text tests borrow one shared settings object, built once before the tests, and attach
 * it before setting the text, so that layout uses its font, row height and margins. Image tests
 * load red PNG files written on demand to a temporary directory. Change tracking is tested by
 * handing an element a stored record and asking which properties differ from it.
 */
#include "fakeoverlaybackends.h"

#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/videooverlaysettings.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Tavrin::VideoOverlay;

// Qt Test calls the private slots by name and in declaration order. A slot ending in _data is not
// a test of its own: it fills the table for the slot whose name it extends, so the two must be
// renamed together. initTestCase runs before all of them.
class TestOverlayTextImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typesetting_data();
    void typesetting();
    void elisionKeepsWithinTheRoom();
    void withoutSettingsDoesNotFail();
    void textBoundedToTheScreen_data();
    void textBoundedToTheScreen();
    void sameTextTwice();
    void alignment_data();
    void alignment();
    void backgroundPixels_data();
    void backgroundPixels();
    void blankMiddleLineLeavesRowEmpty();
    void pictureEqualsBlendedBoxes_data();
    void pictureEqualsBlendedBoxes();
    void textChangeTracking_data();
    void textChangeTracking();
    void colourAndUnitTracking_data();
    void colourAndUnitTracking();
    void colourSignals();
    void fontFollowsTheSettings();
    void newImage();
    void imageScaling_data();
    void imageScaling();
    void scaleFactorChange();
    void samePathAgain();
    void setImageKeepsSource();
    void pictureAboveDecodeLimit();
    void imageChangeTracking();
    void renderIntoDrawsOverThePicture();

private:
    QString makePng(int width, int height, QImage::Format format = QImage::Format_ARGB32);
    // Goes through fromRgba because building a QColor straight from the pixel value would drop its
    // alpha, which several tests compare. The coordinates must lie inside the image.
    static QColor pixelAt(const QImage &image, int x, int y)
    {
        return QColor::fromRgba(image.pixel(x, y));
    }

    // Holds the generated PNG files and removes them when the test object is destroyed. Tests
    // share it, so a file written by one test is visible to the later ones.
    QTemporaryDir m_dir;
    CVideoOverlayCapabilities m_capabilities;
    FakeCapabilitiesBackend m_backend;
    // Shared by the tests that need a font and row height, and left unchanged by them. A test that
    // alters settings builds its own object, as fontFollowsTheSettings does, or the measurements
    // of later tests would shift.
    VideoOverlaySettings *m_settings = nullptr;
};

void TestOverlayTextImage::initTestCase()
{
    // Without a usable directory no picture could be saved, and the image tests would fail with
    // misleading size errors, so this stops the run at once.
    QVERIFY(m_dir.isValid());
    m_capabilities.setBackend(&m_backend);
    m_settings = new VideoOverlaySettings(m_capabilities);
    connect(this, &QObject::destroyed, m_settings, &QObject::deleteLater);
}

// Returns the path of a red PNG of the given size, writing it on first use. The name holds only
// the size, such as 400x300.png, so a second call with the same size but another format gets the
// file already there.
QString TestOverlayTextImage::makePng(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(Qt::red);
    const QString path = m_dir.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
    // Several tests ask for 400 by 300, and only the first of them pays for encoding the file. A
    // test that overwrites a picture must use a name outside this scheme, as samePathAgain does
    // with changing.png.
    if (!QFile::exists(path))
        image.save(path);
    return path;
}

void TestOverlayTextImage::typesetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // An empty text still counts as one empty line, not as none, so its expected height is one row
    // while its width is 0.
    QTest::newRow("empty") << QString() << QStringList{QString()};
    QTest::newRow("fits") << "Total distance" << QStringList{"Total distance"};
    QTest::newRow("line feed") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("kept blanks") << "a   b" << QStringList{"a   b"};
    QTest::newRow("empty paragraph") << "a\n\nb" << QStringList{"a", "", "b"};
    // From column 0 a line holds about 64 characters: two words of 35 cannot share one.
    QTest::newRow("wraps") << QString(35, 'x') + ' ' + QString(35, 'y')
                           << QStringList{QString(35, 'x'), QString(35, 'y')};
}

// Compares the line list, then derives the expected size from it: the height is the line count
// times the row height, the width that of the widest line. For "a\n\nb" that is three rows, and
// the blank line adds nothing to the width.
void TestOverlayTextImage::typesetting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setText(text);
    element.typeset();
    QCOMPARE(element.lines(), lines);
    QCOMPARE(element.height(), lines.size() * m_settings->rowHeight());
    const QFontMetrics metrics(m_settings->font());
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    QCOMPARE(element.width(), double(widest));
    // An empty text has a row of height but no width, and therefore a null picture.
    if (text.isEmpty())
        QVERIFY(element.getElement().getImage().isNull());
}

// Covers words too wide for a whole line. The 80 W's cannot be wrapped anywhere, so they must be
// cut with an ellipsis, while "short" and the M's go on lines of their own, which makes three
// lines. No typeset() call is made here: setText alone has to lay the text out.
void TestOverlayTextImage::elisionKeepsWithinTheRoom()
{
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setText(QString(80, 'W') + QStringLiteral(" short ") + QString(70, 'M'));
    const QRectF grid = m_settings->marginRect();
    // The room runs from the element's own x to the right edge of the margin rectangle, not over
    // its full width. The cast drops a fraction, and the added pixel makes up for that.
    const int limit = int(grid.left() + grid.width() - element.x()) + 1;
    const QFontMetrics metrics(element.font());
    const QStringList lines = element.lines();
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.first().endsWith(QChar(0x2026)));
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= limit, qPrintable(line));
}

// An element can be given text before it has settings. Line feeds must still split the text, and
// the two drawing calls only have to return. What they draw is not compared, just that the target
// keeps its size.
void TestOverlayTextImage::withoutSettingsDoesNotFail()
{
    CVideoOverlayText element;
    element.setText(QStringLiteral("one\ntwo"));
    QCOMPARE(element.lines(), QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    const RenderedElement rendered = element.getElement();
    Q_UNUSED(rendered);
    QImage picture(100, 100, QImage::Format_ARGB32);
    element.renderInto(picture);
    QCOMPARE(picture.size(), QSize(100, 100));
}

void TestOverlayTextImage::textBoundedToTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("lineCount");

    // Each "word " is five characters, so 120,000 of them make the 600,000 characters in the row's
    // name. The text has no line feed, so its 27 lines come from wrapping alone.
    QString words;
    for (int i = 0; i < 120000; ++i)
        words += QStringLiteral("word ");
    QString manyLines;
    for (int i = 0; i < 20000; ++i)
        manyLines += QStringLiteral("line %1\n").arg(i);
    QTest::newRow("600 KB of words") << words << true << QString() << 27;
    QTest::newRow("20,000 lines") << manyLines << true << "line 0" << 27;
    QTest::newRow("20,000 lines, no settings") << manyLines << false << "line 0" << 27;
    // A word without a break cannot wrap, so one line is expected however long it is. This drives
    // the width limit, where the rows above drive the number of lines.
    QTest::newRow("one word of 600 KB") << QString(600000, 'x') << true << QString() << 1;
    QTest::newRow("one word of 600 KB, no settings")
            << QString(600000, 'x') << false << QString() << 1;
}

// Whatever a remote command or the database sends, the element shows at most a screen of rows
// and its picture stays within what the painter takes.
void TestOverlayTextImage::textBoundedToTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, withSettings);
    QFETCH(QString, firstLine);
    QFETCH(int, lineCount);
    CVideoOverlayText element;
    if (withSettings)
        element.setSettings(m_settings);
    // The clock covers both setText and getElement, because layout and drawing must each stop at
    // the screen's worth of text for the total to stay low.
    QElapsedTimer timer;
    timer.start();
    element.setText(text);
    const QImage picture = element.getElement().getImage();
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(element.lines().size(), lineCount);
    // Rows that leave the first line empty skip this check, since where the text wraps or is cut
    // depends on the font.
    if (!firstLine.isEmpty())
        QCOMPARE(element.lines().first(), firstLine);
    QVERIFY(element.width() <= CVideoOverlayElement::MaxPictureWidth);
    QVERIFY(element.height() <= CVideoOverlayElement::MaxPictureHeight);
    // Exact sizes can be worked out only with settings, which supply the row height. Without them
    // the picture is held to the upper limits alone.
    if (withSettings) {
        QCOMPARE(element.height(), lineCount * m_settings->rowHeight());
        QCOMPARE(picture.size(), QSize(int(element.width()), int(element.height())));
        QVERIFY(!picture.isNull());
    }
    QVERIFY(picture.width() <= CVideoOverlayElement::MaxPictureWidth);
    QVERIFY(picture.height() <= CVideoOverlayElement::MaxPictureHeight);
    // A screen's worth of text is quick; the whole text would take many seconds.
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
}

// The spies are attached after the first setText, so they count only what the repeated call emits.
// Setting an equal text must emit neither a text nor a width signal.
void TestOverlayTextImage::sameTextTwice()
{
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setText(QStringLiteral("abc"));
    QSignalSpy text(&element, &CVideoOverlayText::textChanged);
    QSignalSpy width(&element, &CVideoOverlayElement::widthChanged);
    element.setText(QStringLiteral("abc"));
    QCOMPARE(text.count(), 0);
    QCOMPARE(width.count(), 0);
}

void TestOverlayTextImage::alignment_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("flags");
    QTest::newRow("left") << "LEFT" << int(Qt::AlignLeft);
    QTest::newRow("right") << "RIGHT" << int(Qt::AlignRight);
    QTest::newRow("center") << "CENTER" << int(Qt::AlignCenter);
    // Keywords match only in capitals. Any other spelling falls back to left alignment rather than
    // being refused.
    QTest::newRow("lower case") << "center" << int(Qt::AlignLeft);
    QTest::newRow("other") << "MIDDLE" << int(Qt::AlignLeft);
}

void TestOverlayTextImage::alignment()
{
    QFETCH(QString, keyword);
    QFETCH(int, flags);
    CVideoOverlayText element;
    QSignalSpy changed(&element, &CVideoOverlayText::alignmentChanged);
    element.setAlignment(keyword);
    // The repeated call is deliberate: alignmentChanged is expected on each call, even with the
    // same keyword, hence the count of 2. Text, colours and unit behave differently and stay
    // silent when nothing changes.
    element.setAlignment(keyword);
    QCOMPARE(element.alignment(), flags);
    QCOMPARE(changed.count(), 2);
}

void TestOverlayTextImage::backgroundPixels_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<int>("alpha");
    // Transparency is a percentage taken off the alpha: 44 leaves 56 percent, and 255 * 0.56 =
    // 142.8, which rounds to 143.
    QTest::newRow("44 percent") << QColor(Qt::blue) << 44 << 143;
    QTest::newRow("opaque") << QColor(Qt::blue) << 0 << 255;
    QTest::newRow("fully transparent") << QColor(Qt::blue) << 100 << 0;
    // The named colour has alpha 0 of its own. A transparency of 0 must not turn it into an opaque
    // black box.
    QTest::newRow("transparent stays clear") << QColor(QStringLiteral("transparent")) << 0 << 0;
}

void TestOverlayTextImage::backgroundPixels()
{
    QFETCH(QColor, background);
    QFETCH(int, transparency);
    QFETCH(int, alpha);
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setTransparency(transparency);
    element.setBackgroundColor(background);
    element.setTextColor(Qt::white);
    element.setText(QStringLiteral("XXXX"));
    const QImage picture = element.getElement().getImage();
    QCOMPARE(picture.size(), QSize(int(element.width()), int(element.height())));
    // The bottom row of the box lies below the capitals: background only.
    const QColor pixel = pixelAt(picture, picture.width() / 2, int(m_settings->rowHeight()) - 1);
    QCOMPARE(pixel.alpha(), alpha);
    // At alpha 0 nothing of the colour is visible, so the blue channel is compared only when the
    // box shows.
    if (alpha > 0)
        QCOMPARE(pixel.blue(), 255);
    // Somewhere on the glyphs the text colour shows.
    bool textSeen = false;
    // Scans the middle pixel row until it meets one opaque white pixel. Partly covered edge pixels
    // are mixed with the background and do not match, so a solid part of a stroke has to be hit.
    for (int x = 0; x < picture.width() && !textSeen; ++x)
        textSeen = pixelAt(picture, x, picture.height() / 2) == QColor(Qt::white);
    QVERIFY(textSeen);
}

// A blank line takes up a row but gets no background box, so what lies behind the overlay shows
// through between the two lines.
void TestOverlayTextImage::blankMiddleLineLeavesRowEmpty()
{
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setTransparency(0);
    element.setBackgroundColor(Qt::blue);
    element.setTextColor(Qt::white);
    element.setText(QStringLiteral("AAAA\n\nBBBB"));
    const QImage picture = element.getElement().getImage();
    const int row = int(m_settings->rowHeight());
    QCOMPARE(picture.height(), int(3 * m_settings->rowHeight()));
    // Leaves out the pixel rows at both edges of the middle row, where a fractional row height or
    // a neighbouring glyph could reach. With a row of 40 pixels, y runs from 41 to 78.
    for (int y = row + 1; y < 2 * row - 1; ++y) {
        for (int x = 0; x < picture.width(); ++x)
            QCOMPARE(pixelAt(picture, x, y).alpha(), 0);
    }
    // The third line is drawn in the third row, on its box.
    QCOMPARE(pixelAt(picture, 2, 3 * row - 1).alpha(), 255);
    QCOMPARE(pixelAt(picture, 2, row - 1).alpha(), 255);
}

void TestOverlayTextImage::pictureEqualsBlendedBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<QColor>("background");

    // Parts of these glyphs hang below the baseline, close to or over the edge of the row. There
    // the box of the next line is blended over them, so the order of drawing shows in the pixels.
    const QString descenders = QStringLiteral("gjpqy_|,;");
    // Stacked marks below the base letters reach far below the row.
    const QString deep = QStringLiteral("a\u0325\u0329\u0347\u0333 g\u0316\u0317\u0318\u0319");
    QTest::newRow("descenders") << descenders + '\n' + descenders + '\n' + descenders << "LEFT"
                                << 44 << QColor(Qt::blue);
    QTest::newRow("deep marks") << deep + '\n' + deep + "\nXXXX\n" + deep << "LEFT" << 44
                                << QColor(Qt::darkRed);
    // The short line stands above a much longer one, so the picture is wider than the first line's
    // box, and right alignment must not move that line differently from the reference.
    QTest::newRow("wider line below")
            << QStringLiteral("gg\n") + QString(30, 'g') << "RIGHT" << 20 << QColor(Qt::blue);
    QTest::newRow("blank line between")
            << deep + "\n\n" + descenders << "CENTER" << 44 << QColor(Qt::blue);
    QTest::newRow("opaque") << descenders + '\n' + deep << "LEFT" << 0 << QColor(Qt::yellow);
    // With a transparency of 100 the boxes change nothing, so glyphs reaching into the next row
    // must survive whole.
    QTest::newRow("clear box") << descenders + '\n' + descenders << "LEFT" << 100
                               << QColor(Qt::blue);
}

// The picture must be exactly what blending every line's box over the picture gives.
void TestOverlayTextImage::pictureEqualsBlendedBoxes()
{
    QFETCH(QString, text);
    QFETCH(QString, align);
    QFETCH(int, transparency);
    QFETCH(QColor, background);
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setAlignment(align);
    element.setTransparency(transparency);
    element.setBackgroundColor(background);
    element.setTextColor(Qt::white);
    element.setText(text);
    const QImage picture = element.getElement().getImage();
    QVERIFY(!picture.isNull());

    // Builds the expected picture the plain way, one line after another. The start colour matters:
    // an ARGB32 pixel keeps its green at alpha 0 and the final comparison sees it, so untouched
    // pixels must hold the same clear green in both pictures.
    QImage reference(picture.size(), QImage::Format_ARGB32);
    reference.fill(QColor(0, 255, 0, 0));
    QPainter painter(&reference);
    painter.setFont(element.font());
    const QFontMetrics metrics(element.font());
    const double rowHeight = m_settings->rowHeight();
    const QStringList lines = element.lines();
    for (int i = 0; i < lines.size(); ++i) {
        // Skipping the line leaves its row clear, but i still counts it, so later lines keep their
        // position.
        if (lines.at(i).isEmpty())
            continue;
        const QRect bounds =
                metrics.boundingRect(QRect(0, int(i * rowHeight), 0, 0), 0, lines.at(i));
        painter.setPen(Qt::NoPen);
        painter.setBrush(element.backgroundColor());
        // The box takes its left edge and width from the measured text but its height from the
        // row, so marks reaching deeper lie outside it. Box first, then text, then the next line:
        // any other order changes the pixels where rows overlap.
        painter.drawRect(QRect(bounds.left(), bounds.top(), bounds.width(), int(rowHeight)));
        painter.setPen(element.textColor());
        painter.drawText(bounds.translated(1, -1), element.alignment() | Qt::AlignVCenter,
                         lines.at(i));
    }
    painter.end();
    // Images of different formats never compare equal, so a format mismatch is reported here by
    // itself instead of as a pixel difference.
    QCOMPARE(picture.format(), reference.format());
    {
        // A failed comparison of whole pictures gives no position. The loop counts the differing
        // pixels and grows d to the rectangle around them, and the result is logged before the
        // check. Equal pictures log a count of 0.
        QRect d;
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != reference.pixel(x, y)) {
                    d |= QRect(x, y, 1, 1);
                    ++n;
                }
        qWarning() << "DIFF" << n << d << picture.size();
    }
    QVERIFY(picture == reference);
}

void TestOverlayTextImage::textChangeTracking_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("reported");
    QTest::newRow("static") << int(CVideoOverlayElement::StaticText) << false << true;
    QTest::newRow("inspection") << int(CVideoOverlayElement::InspText) << false << false;
    QTest::newRow("bound static") << int(CVideoOverlayElement::StaticText) << true << false;
}

// The record says "first" while the element shows "second". Only a static text without a bound
// column reports that as a change. For the other two cases the difference must stay out of the
// changed properties.
void TestOverlayTextImage::textChangeTracking()
{
    QFETCH(int, type);
    QFETCH(bool, bound);
    QFETCH(bool, reported);
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setType(CVideoOverlayElement::Type(type));
    element.setText(QStringLiteral("first"));
    element.setTextColor(Qt::white);
    element.setBackgroundColor(Qt::blue);
    ElementParam param;
    param.insert(QStringLiteral("text"), QStringLiteral("first"));
    param.insert(QStringLiteral("textColor"), QColor(Qt::white));
    // Stored as a string on purpose, while the element holds a QColor. The two must count as the
    // same colour, so the comparison has to convert the stored value first.
    param.insert(QStringLiteral("backgroundColor"), QStringLiteral("#0000ff"));
    if (bound)
        param.insert(QLatin1String(ElementParam::NAME_COLUMNBOUND), QStringLiteral("OBJ_Key"));
    element.setParamObject(param);
    element.setText(QStringLiteral("second"));
    const ElementParam changed = element.getChangedProperties();
    QVERIFY(!changed.contains(QStringLiteral("textColor")));
    QVERIFY(!changed.contains(QStringLiteral("backgroundColor")));
    QCOMPARE(changed.contains(QStringLiteral("text")), reported);
    if (reported)
        QCOMPARE(changed.value(QStringLiteral("text")).toString(), QStringLiteral("second"));
}

void TestOverlayTextImage::colourAndUnitTracking_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("storedBackground");
    QTest::addColumn<QString>("storedUnit");
    QTest::addColumn<bool>("backgroundReported");
    QTest::addColumn<bool>("unitReported");
    const int system = CVideoOverlayElement::SystemText;
    const int stat = CVideoOverlayElement::StaticText;
    const QVariant blue = QColor(Qt::blue);
    QTest::newRow("system text, same unit") << system << blue << "m" << false << false;
    QTest::newRow("system text, other unit") << system << blue << "ft" << false << true;
    QTest::newRow("static text, other unit") << stat << blue << "ft" << false << false;
    QTest::newRow("colour that does not convert")
            << stat << QVariant(QStringLiteral("no colour")) << "m" << true << false;
    QTest::newRow("no colour stored") << system << QVariant() << "m" << true << false;
}

// Only what differs from the record is reported: the unit only for system texts, a colour in
// the record that reads as no colour always.
void TestOverlayTextImage::colourAndUnitTracking()
{
    QFETCH(int, type);
    QFETCH(QVariant, storedBackground);
    QFETCH(QString, storedUnit);
    QFETCH(bool, backgroundReported);
    QFETCH(bool, unitReported);
    CVideoOverlayText element;
    element.setSettings(m_settings);
    element.setType(CVideoOverlayElement::Type(type));
    // Makes the background read back with alpha 143, while the record holds plain blue. If the
    // comparison used the colour read back, even the rows with an unchanged background would
    // report it.
    element.setTransparency(44);
    element.setBackgroundColor(Qt::blue);
    element.setTextColor(Qt::white);
    element.setUnit(QStringLiteral("m"));
    ElementParam param;
    // An invalid variant in the table means the key is left out of the record altogether, which is
    // a different case from a stored value that is no colour.
    if (storedBackground.isValid())
        param.insert(QStringLiteral("backgroundColor"), storedBackground);
    param.insert(QStringLiteral("textColor"), QColor(Qt::white));
    param.insert(QStringLiteral("unit"), storedUnit);
    element.setParamObject(param);
    const ElementParam changed = element.getChangedProperties();
    QVERIFY(!changed.contains(QStringLiteral("textColor")));
    QCOMPARE(changed.contains(QStringLiteral("backgroundColor")), backgroundReported);
    // The stored colour, not the one with the transparency applied.
    if (backgroundReported)
        QCOMPARE(changed.value(QStringLiteral("backgroundColor")).value<QColor>(),
                 QColor(Qt::blue));
    QCOMPARE(changed.contains(QStringLiteral("unit")), unitReported);
    if (unitReported)
        QCOMPARE(changed.value(QStringLiteral("unit")).toString(), QStringLiteral("m"));
    // The full set is the record with the reported changes laid over it. A static text with unit
    // "m" and "ft" in the record therefore still gives "ft", because its unit is not reported.
    QCOMPARE(element.getAllProperties().value(QStringLiteral("unit")).toString(),
             unitReported ? QStringLiteral("m") : storedUnit);
}

void TestOverlayTextImage::colourSignals()
{
    CVideoOverlayText element;
    element.setTransparency(50);
    QSignalSpy background(&element, &CVideoOverlayText::backgroundColorChanged);
    QSignalSpy foreground(&element, &CVideoOverlayText::textColorChanged);
    QSignalSpy unit(&element, &CVideoOverlayElement::unitChanged);
    element.setBackgroundColor(Qt::red);
    element.setTextColor(Qt::yellow);
    element.setUnit(QStringLiteral("ft"));
    QCOMPARE(background.count(), 1);
    // The signal carries the colour as it was set, opaque red, whereas backgroundColor() returns
    // it with the transparency applied: 255 * 0.5 = 127.5, rounded to 128.
    QCOMPARE(background.first().first().value<QColor>(), QColor(Qt::red));
    QCOMPARE(foreground.count(), 1);
    QCOMPARE(foreground.first().first().value<QColor>(), QColor(Qt::yellow));
    QCOMPARE(element.backgroundColor().alpha(), 128);
    // The colour read back carries the transparency; set again it is no change.
    element.setBackgroundColor(Qt::red);
    element.setTextColor(Qt::yellow);
    element.setUnit(QStringLiteral("ft"));
    QCOMPARE(background.count(), 1);
    QCOMPARE(foreground.count(), 1);
    QCOMPARE(unit.count(), 1);
    QCOMPARE(element.textColor(), QColor(Qt::yellow));
}

// Attaching settings counts as one font change, and a later setFont on those settings must reach
// the element as a second one. The settings are local, so the 50 pixel font does not leak into
// other tests, and they are declared before the element so that they outlive it.
void TestOverlayTextImage::fontFollowsTheSettings()
{
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    capabilities.setBackend(&backend);
    VideoOverlaySettings settings(capabilities);
    CVideoOverlayText element;
    QSignalSpy font(&element, &CVideoOverlayText::fontChanged);
    element.setSettings(&settings);
    QCOMPARE(font.count(), 1);
    QCOMPARE(element.font(), settings.font());
    QFont larger = settings.font();
    larger.setPixelSize(50);
    QVERIFY(settings.setFont(larger));
    QCOMPARE(font.count(), 2);
    QCOMPARE(element.font().pixelSize(), 50);
    // A text typeset afterwards is measured in the new font.
    element.setText(QStringLiteral("XXXX"));
    QCOMPARE(element.width(),
             double(QFontMetrics(larger).horizontalAdvance(QStringLiteral("XXXX"))));
}

void TestOverlayTextImage::newImage()
{
    CVideoOverlayImage image;
    QCOMPARE(image.scaleFactor(), 1.0);
    QCOMPARE(image.width(), 0.0);
    QCOMPARE(image.height(), 0.0);
    QCOMPARE(image.imageSrcWidth(), 0);
    QVERIFY(image.getElement().getImage().isNull());
}

void TestOverlayTextImage::imageScaling_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("expected");
    // The size is read from the resource instead of being written down, so replacing the warning
    // picture does not break the rows that expect it.
    const QSize warning = QImage(QStringLiteral(":/general/image_too_large.png")).size();
    QTest::newRow("400x300") << 400 << 300 << 1.0 << QSize(400, 300);
    QTest::newRow("half") << 400 << 300 << 0.5 << QSize(200, 150);
    // The limit applies to the scaled size: 1000 * 2.5 = 2500 is within the allowed width but
    // above the allowed height of 2000, so the warning picture is shown instead.
    QTest::newRow("height too large") << 1000 << 1000 << 2.5 << warning;
    QTest::newRow("width too large") << 3001 << 10 << 1.0 << warning;
    QTest::newRow("largest allowed") << 3000 << 2000 << 1.0 << QSize(3000, 2000);
    // A factor that differs from 1 only by rounding noise must leave the size at exactly 400 by
    // 300.
    QTest::newRow("fuzzy one") << 400 << 300 << 1.0000000000001 << QSize(400, 300);
}

void TestOverlayTextImage::imageScaling()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, scale);
    QFETCH(QSize, expected);
    // If the resource were not linked in, the expected warning size would be that of a null image,
    // and the rows that rely on it would prove nothing.
    QVERIFY(!QImage(QStringLiteral(":/general/image_too_large.png")).isNull());
    CVideoOverlayImage image;
    image.setScaleFactor(scale);
    image.setImageSrc(makePng(width, height));
    QCOMPARE(QSize(int(image.width()), int(image.height())), expected);
    QCOMPARE(image.getElement().getImage().size(), expected);
    // The source width stays that of the file, 3001 for the row that is too wide, even while the
    // element shows the scaled or warning picture.
    QCOMPARE(image.imageSrcWidth(), width);
}

// Here the factor changes after the picture is loaded, so the size must be worked out again from
// the source: 400 by 300 becomes 200 by 150. Setting 0.5 a second time emits nothing.
void TestOverlayTextImage::scaleFactorChange()
{
    CVideoOverlayImage image;
    image.setImageSrc(makePng(400, 300));
    QSignalSpy scale(&image, &CVideoOverlayImage::scaleFactorChanged);
    image.setScaleFactor(0.5);
    QCOMPARE(scale.count(), 1);
    QCOMPARE(image.width(), 200.0);
    QCOMPARE(image.height(), 150.0);
    image.setScaleFactor(0.5);
    QCOMPARE(scale.count(), 1);
}

// The file grows from 40 by 30 to 80 by 60 behind the element's back. An unchanged path is no
// reason to read it again, so the width stays 40 and no signal is emitted.
void TestOverlayTextImage::samePathAgain()
{
    const QString path = m_dir.filePath(QStringLiteral("changing.png"));
    QImage(40, 30, QImage::Format_ARGB32).save(path);
    CVideoOverlayImage image;
    image.setImageSrc(path);
    QImage(80, 60, QImage::Format_ARGB32).save(path);
    QSignalSpy source(&image, &CVideoOverlayImage::imageSrcChanged);
    image.setImageSrc(path);
    QCOMPARE(source.count(), 0);
    QCOMPARE(image.width(), 40.0);
}

void TestOverlayTextImage::setImageKeepsSource()
{
    CVideoOverlayImage image;
    const QString path = makePng(400, 300);
    image.setImageSrc(path);
    QCOMPARE(image.caption(), path);
    QSignalSpy source(&image, &CVideoOverlayImage::imageSrcChanged);
    QImage snip(64, 32, QImage::Format_ARGB32);
    snip.fill(Qt::green);
    image.setImage(snip);
    // Replacing the picture directly emits imageSrcChanged once although the path stays the same.
    // Listeners therefore cannot take the signal to mean a new path.
    QCOMPARE(source.count(), 1);
    QCOMPARE(image.imageSrc(), path);
    QCOMPARE(image.caption(), path);
    QCOMPARE(image.width(), 64.0);
}

void TestOverlayTextImage::pictureAboveDecodeLimit()
{
    CVideoOverlayImage image;
    image.setImageSrc(makePng(400, 300));
    QSignalSpy height(&image, &CVideoOverlayImage::imageSrcHeightChanged);
    // One bit per pixel keeps the test's own picture at about 3 MB, where four bytes per pixel
    // would need some 96 MB. The format has no bearing on the limit, which is about width and
    // height.
    const QString huge = makePng(6001, 4001, QImage::Format_Mono);
    image.setImageSrc(huge);
    // Refused undecoded: the previous picture stays, the path and caption are taken.
    QCOMPARE(height.count(), 1);
    QCOMPARE(height.first().first().toInt(), 300);
    QCOMPARE(image.width(), 400.0);
    QCOMPARE(image.imageSrc(), huge);
    QCOMPARE(image.caption(), huge);
}

void TestOverlayTextImage::imageChangeTracking()
{
    CVideoOverlayImage image;
    const QString path = makePng(400, 300);
    image.setImageSrc(path);
    ElementParam param;
    param.insert(QStringLiteral("scale"), 1.0);
    param.insert(QStringLiteral("imagePath"), path);
    image.setParamObject(param);
    ElementParam changed = image.getChangedProperties();
    QVERIFY(!changed.contains(QStringLiteral("scale")));
    QVERIFY(!changed.contains(QStringLiteral("imagePath")));
    // The record still says 1.0, so 0.5 now differs from it and must be reported with the new
    // value.
    image.setScaleFactor(0.5);
    changed = image.getChangedProperties();
    QCOMPARE(changed.value(QStringLiteral("scale")).toDouble(), 0.5);

    // Without "scale" every factor but 0 is a change.
    image.setParamObject(ElementParam());
    QVERIFY(image.getChangedProperties().contains(QStringLiteral("scale")));
}

// The scaled picture goes to the top-left corner of the picture handed in, over what it holds.
void TestOverlayTextImage::renderIntoDrawsOverThePicture()
{
    CVideoOverlayImage image;
    image.setImageSrc(makePng(40, 30));
    image.setScaleFactor(0.5);
    QImage target(50, 50, QImage::Format_ARGB32);
    target.fill(Qt::blue);
    image.renderInto(target);
    // Half of 40 by 30 covers x from 0 to 19 and y from 0 to 14, so (19, 14) is the last red
    // corner. The blue samples at x = 21 and y = 16 lie one pixel clear of the edge.
    QCOMPARE(pixelAt(target, 0, 0), QColor(Qt::red));
    QCOMPARE(pixelAt(target, 19, 14), QColor(Qt::red));
    QCOMPARE(pixelAt(target, 21, 14), QColor(Qt::blue));
    QCOMPARE(pixelAt(target, 10, 16), QColor(Qt::blue));
    QCOMPARE(image.getElement().getImage().size(), QSize(20, 15));
}

// Creates the application object that fonts and text drawing need, then runs the slots. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestOverlayTextImage)
#include "tst_textimage.moc"
