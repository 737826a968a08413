// Draws every resource image of the user interface at its listed size and writes the resource list
// that compiles them in. Icons are glyphs of the Material Icons font, chosen per image in
// icons.tsv and coloured by the state the file name gives; bars, button faces, faders and the
// pan/tilt dial are drawn here. Failing to find an image's drawing fails the build, so no image
// is left undrawn.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QtMath>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The palette for colourOf(), which picks one of these by the resource's name.
const QColor stateWhite(QStringLiteral("#FFFFFF"));
const QColor stateGreen(QStringLiteral("#C1E737"));
const QColor stateGrey(QStringLiteral("#7A7A7A"));
const QColor stateRed(QStringLiteral("#D92019"));
const QColor stateYellow(QStringLiteral("#E9BB36"));
const QColor stateBlue(QStringLiteral("#6E93DB"));

// One entry of the drawing list. For "@face:#336699" kind is "face" and argument "#336699"; for a
// plain glyph name kind is "glyph" and argument that name. Only glyphs have a codepoint other than
// 0.
struct Drawing
{
    QString kind; // "glyph" or the name after "@"
    QString argument;
    char32_t codepoint = 0;
};

// Does not return. Callers rely on this and go on without a return of their own, for example when
// they use a lookup result right after checking it.
void fail(const QString &message)
{
    fprintf(stderr, "imagegen: %s\n", qPrintable(message));
    exit(1);
}

// Strips the state from a resource name, so that all states of a button share one entry in the
// drawing list and differ only by colourOf(). "/general/x_active.png" and
// "/general/x_disabled.png" both become "/general/x". States not named in the pattern, such as
// "_on" or "_error", stay part of the stem and need entries of their own. The optional blank
// accepts names like "x_active .png".
QString stemOf(const QString &resource)
{
    static const QRegularExpression suffix(
            QStringLiteral("_(active|normal|enabled|disabled|disable|disactive|pressed) ?\\.png$"));
    QString stem = resource;
    stem.remove(suffix);
    // Reached with the extension still in place only if no state matched, as the pattern takes
    // ".png" away together with the state.
    if (stem.endsWith(QLatin1String(".png")))
        stem.chop(4);
    return stem;
}

// The name's state decides the colour: the buttons' own rule (enabled white, pressed or checked
// green, disabled grey) and the signal colours of the status and message icons.
QColor colourOf(const QString &resource)
{
    // Trimmed for names with a blank before the extension, which stemOf() accepts too; otherwise
    // the tests on the name's end would miss their state.
    const QString name = QFileInfo(resource).completeBaseName().trimmed();
    const auto ends = [&name](const char *tail) {
        return name.endsWith(QLatin1String(tail));
    };
    const auto has = [&name](const char *part) {
        return name.contains(QLatin1String(part));
    };
    // Images below "/controls/" are black, or grey when disabled, and know no other state. The two
    // names left out here go through the general rules below.
    if (resource.startsWith(QLatin1String("/controls/")) && !has("arrow_next_page")
        && !has("Warteanimation"))
        return ends("_disabled") ? stateGrey : QColor(Qt::black);
    // The first matching rule wins, so the order counts. A name that contains "FullStop" is grey
    // with "_disabled" at its end, green with "_pressed", and red only if neither rule has caught
    // it.
    if (ends("_disabled") || ends("_disable") || ends("_disactive") || ends("_Off") || ends("_off")
        || ends("NotActive") || ends("Disactive") || has("NotConnected"))
        return stateGrey;
    if (ends("_active") || ends("_On") || ends("_on") || ends("_Ok") || ends("_pressed")
        || has("RemoteControlActive"))
        return stateGreen;
    // The comparisons are case-sensitive, hence both "_Err" and "_error". "b_rec_normal" is
    // compared as a whole name, because other names that end in "_normal" are to stay white.
    if (has("_Err") || ends("_error") || has("MessageIconError") || has("filter_error")
        || has("BattCritical") || has("BattEmptyOrError") || has("FullStop")
        || has("VideoStatus_Recording") || name == QLatin1String("b_rec_normal"))
        return stateRed;
    if (ends("_warning") || has("MessageIconWarning") || has("filter_warning"))
        return stateYellow;
    if (has("MessageIconInformation") || has("MessageIconQuestion") || has("filter_info")
        || has("filter_question"))
        return stateBlue;
    // The category icons stand in the logged messages table, which is white.
    if (has("MessageCategory"))
        return QColor(Qt::black);
    return stateWhite;
}

// Maps glyph names to code points. A line such as "abc": e900, gives "abc" the value 0xE900; lines
// of any other form are skipped, so the rest of the SCSS file does no harm.
QHash<QString, char32_t> readCodepoints(const QString &path)
{
    // Lines of the font's SCSS map: "name": hex,
    static const QRegularExpression entry(
            QStringLiteral("^\\s*\"([a-z0-9_]+)\":\\s*([0-9a-f]+),?"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read the glyph names %1").arg(path));
    QHash<QString, char32_t> codepoints;
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = entry.match(QString::fromUtf8(file.readLine(4096)));
        if (match.hasMatch())
            codepoints.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
    }
    // A wrong or cut-off file would otherwise show up only later, as a glyph the font seems to
    // lack.
    if (codepoints.size() < 1000)
        fail(QStringLiteral("%1 names only %2 glyphs").arg(path).arg(codepoints.size()));
    return codepoints;
}

// Reads lines of a stem, a tab and a drawing; blank lines and lines that begin with "#" are
// skipped, and fields after the second are ignored. A repeated stem ends the run, since the hash
// would otherwise let the later line silently replace the earlier one.
QHash<QString, Drawing> readDrawings(const QString &path,
                                     const QHash<QString, char32_t> &codepoints)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(path));
    QHash<QString, Drawing> drawings;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2 || drawings.contains(fields[0]))
            fail(QStringLiteral("bad or repeated line in %1: %2").arg(path, line));
        Drawing drawing;
        if (fields[1].startsWith(QLatin1Char('@'))) {
            // In "@face:#336699" the colon is at index 5, so mid(1, 4) gives "face" and the rest
            // becomes the argument. Without a colon, as in "@track", the length -1 takes
            // everything after the "@" and the argument stays empty.
            const int colon = fields[1].indexOf(QLatin1Char(':'));
            drawing.kind = fields[1].mid(1, colon < 0 ? -1 : colon - 1);
            drawing.argument = colon < 0 ? QString() : fields[1].mid(colon + 1);
        } else {
            drawing.kind = QStringLiteral("glyph");
            drawing.argument = fields[1];
            // value() gives 0 for a name the hash does not hold, which serves as the sign for an
            // unknown glyph.
            drawing.codepoint = codepoints.value(fields[1]);
            if (drawing.codepoint == 0)
                fail(QStringLiteral("the icon font has no glyph \"%1\"").arg(fields[1]));
        }
        drawings.insert(fields[0], drawing);
    }
    return drawings;
}

// Converts by way of UCS-4 because a code point above 0xFFFF takes two QChars.
QString glyphText(char32_t codepoint)
{
    return QString::fromUcs4(&codepoint, 1);
}

void drawGlyph(QPainter &painter, const QRectF &area, const QString &family, char32_t codepoint,
               const QColor &colour)
{
    const qreal side = qMin(area.width(), area.height());
    // Small icons fill more of their area so that they stay readable. A side of 64 gives 44 pixels
    // of font size, 48 gives 38 and 32 gives 30.
    const qreal share = side >= 64 ? 0.68 : side >= 48 ? 0.8 : 0.94;
    QFont font(family);
    font.setPixelSize(qMax(6, qRound(side * share)));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, glyphText(codepoint));
}

// Starts with a font size of startShare times the height and goes down pixel by pixel until the
// text takes at most 84 percent of the width. In an area of 200 by 80 with a share of 0.34 it
// starts at 27 pixels and allows 168 pixels of text. At 6 pixels the loop ends in any case, and a
// text still too wide is drawn as it is.
void drawFittedText(QPainter &painter, const QRectF &area, const QString &text,
                    const QColor &colour, qreal startShare)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    int size = qMax(6, qRound(area.height() * startShare));
    for (;; --size) {
        font.setPixelSize(size);
        if (size <= 6 || QFontMetricsF(font).horizontalAdvance(text) <= area.width() * 0.84)
            break;
    }
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, text);
}

void drawFace(QPainter &painter, const QRectF &area, const QString &colourName, qreal inset,
              qreal radius)
{
    // The inset keeps the border, which is drawn half outside the rectangle's edge, within the
    // image.
    const QRectF face = area.adjusted(inset, inset, -inset, -inset);
    // This colour has an alpha of 0, which lighter() and darker() keep, so the gradient below
    // would leave nothing to see. A faint white outline marks the button instead.
    if (colourName == QLatin1String("transparent")) {
        painter.setPen(QPen(QColor(255, 255, 255, 70), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face, radius, radius);
        return;
    }
    const QColor colour(colourName);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, colour.lighter(135));
    gradient.setColorAt(1, colour.darker(140));
    painter.setPen(QPen(colour.lighter(170), 2));
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, radius, radius);
}

// Bars keep their colour across most of their height, so the screen reads as it will on the unit.
void drawPanel(QPainter &painter, const QRectF &area, const QString &resource)
{
    const QColor base(resource.startsWith(QLatin1String("/general/menubar_"))
                              ? QStringLiteral("#202020")
                              : QStringLiteral("#2b2b2b"));
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, base.lighter(112));
    gradient.setColorAt(1, base.darker(112));
    painter.fillRect(area, gradient);
    painter.setPen(QPen(base.lighter(160), 1));
    // The half pixel puts the line on the middle of the first pixel row. On the edge itself,
    // antialiasing would spread it thinly over two rows. The line at the bottom is moved up for
    // the same reason.
    painter.drawLine(area.topLeft() + QPointF(0, 0.5), area.topRight() + QPointF(0, 0.5));
    painter.setPen(QPen(base.darker(200), 1));
    painter.drawLine(area.bottomLeft() - QPointF(0, 0.5), area.bottomRight() - QPointF(0, 0.5));
}

// A button face with three horizontal grip lines, 10 pixels apart and 44 percent of the width
// long: with a width of 100 they run from 28 to 72.
void drawKnob(QPainter &painter, const QRectF &area, const QString &colourName)
{
    drawFace(painter, area, colourName, 10, 14);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre = area.center();
    for (int i = -1; i <= 1; ++i)
        painter.drawLine(centre + QPointF(-area.width() * 0.22, i * 10),
                         centre + QPointF(area.width() * 0.22, i * 10));
}

// Draws the groove of a fader along the longer side, with eleven tick marks on its left or above
// it. An area of 60 by 300 gets a groove from x 23 to 37 and y 20 to 280, with a tick every 26
// pixels from x 5 to 15. The longer side has to exceed 40 pixels and the shorter one should have
// at least 50, or the ticks leave the image.
void drawTrack(QPainter &painter, const QRectF &area)
{
    const bool vertical = area.height() > area.width();
    const qreal thickness = 14;
    const QRectF groove =
            vertical ? QRectF(area.center().x() - thickness / 2, 20, thickness, area.height() - 40)
                     : QRectF(20, area.center().y() - thickness / 2, area.width() - 40, thickness);
    painter.setPen(QPen(QColor(QStringLiteral("#5a5a5a")), 2));
    painter.setBrush(QColor(QStringLiteral("#151515")));
    painter.drawRoundedRect(groove, thickness / 2, thickness / 2);
    painter.setPen(QPen(QColor(QStringLiteral("#8a8a8a")), 2));
    for (int i = 0; i <= 10; ++i) {
        const qreal t = i / 10.0;
        if (vertical) {
            const qreal y = groove.top() + t * groove.height();
            painter.drawLine(QPointF(groove.left() - 18, y), QPointF(groove.left() - 8, y));
        } else {
            const qreal x = groove.left() + t * groove.width();
            painter.drawLine(QPointF(x, groove.top() - 18), QPointF(x, groove.top() - 8));
        }
    }
}

void drawDisc(QPainter &painter, const QRectF &area)
{
    const QPointF centre = area.center();
    // The two pixels leave room for the outer half of the pen.
    const qreal radius = qMin(area.width(), area.height()) / 2.0 - 2;
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, QColor(QStringLiteral("#3a3a3a")));
    gradient.setColorAt(1, QColor(QStringLiteral("#202020")));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(QStringLiteral("#909090")), 2));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(QStringLiteral("#c0c0c0")), 2));
    // Four short marks at the right, bottom, left and top, from 82 to 98 percent of the radius.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const qreal angle = quarter * M_PI / 2;
        const QPointF direction(qCos(angle), qSin(angle));
        painter.drawLine(centre + direction * radius * 0.82, centre + direction * radius * 0.98);
    }
}

// Rotation frame: a ring with a tick every 30 degrees; flip frame: the ring with its two axes.
void drawFrame(QPainter &painter, const QRectF &area, bool flip)
{
    const QPointF centre = area.center();
    // Leaves a margin of 8 pixels around the ring. An area of 200 by 200 has a radius of 92, and
    // its ticks run from 70 to 92.
    const qreal radius = qMin(area.width(), area.height()) / 2.0 - 8;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 4));
    painter.drawEllipse(centre, radius, radius);
    if (flip) {
        painter.setPen(QPen(QColor(255, 255, 255, 120), 3, Qt::DashLine));
        painter.drawLine(centre - QPointF(radius, 0), centre + QPointF(radius, 0));
        painter.drawLine(centre - QPointF(0, radius), centre + QPointF(0, radius));
        return;
    }
    for (int tick = 0; tick < 12; ++tick) {
        const qreal angle = tick * M_PI / 6;
        const QPointF direction(qCos(angle), qSin(angle));
        painter.drawLine(centre + direction * (radius - 22), centre + direction * radius);
    }
}

// The text gets the upper 80 percent of the area and the green bar lies below it. At 200 by 100
// the text starts at 40 pixels of font size, and the bar runs from x 40 to 160 at y 78. The bar is
// placed by width and height alone, which fits an area that begins at 0,0, as draw() passes it.
void drawLogo(QPainter &painter, const QRectF &area, const QString &text)
{
    drawFittedText(painter, area.adjusted(0, 0, 0, -area.height() * 0.2), text, stateWhite, 0.5);
    painter.fillRect(QRectF(area.width() * 0.2, area.height() * 0.78, area.width() * 0.6, 4),
                     stateGreen);
}

// Draws only the box, with a grey fill while pressed; no check mark is part of it.
void drawCheckBox(QPainter &painter, const QRectF &area, bool pressed)
{
    const QRectF box = area.adjusted(8, 8, -8, -8);
    painter.setPen(QPen(QColor(QStringLiteral("#808080")), 2));
    painter.setBrush(pressed ? QColor(QStringLiteral("#d9dada")) : QColor(Qt::white));
    painter.drawRoundedRect(box, 3, 3);
}

// A triangle that points right. Its width follows the area but its height is fixed at 32 pixels,
// so the area has to be at least that high.
void drawArrow(QPainter &painter, const QRectF &area, const QColor &colour)
{
    const QPointF arrow[] = {{area.left() + 1, area.center().y() - 16},
                             {area.right() - 1, area.center().y()},
                             {area.left() + 1, area.center().y() + 16}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow, 3);
}

// Dark disc with a light ring; a pointer at the top (white for the vertical camera, yellow for
// the horizontal one); a red dot in the middle for the head's position. The overlay lays the parts
// over one another and turns them, so each is drawn on a transparent ground.
void drawDialPart(QPainter &painter, const QString &resource, int width, int height)
{
    // What remains is the file name with its extension, so the comparisons below include ".png",
    // unlike the stems in the drawing list.
    const QString part = resource.mid(QStringLiteral("/extra-areas/camPanTilt_").size());
    painter.setPen(Qt::NoPen);
    // The middle of the middle pixel, so that quarter turns map the drawing onto itself.
    const QPointF centre(width / 2.0, height / 2.0);
    // One pixel less than half the side, so that the two-pixel ring of the background just reaches
    // the edge and is not cut.
    const qreal radius = qMin(width, height) / 2.0 - 1;
    if (part == QLatin1String("background.png")) {
        painter.setBrush(QColor(0x30, 0x30, 0x30));
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 2));
        painter.drawEllipse(centre, radius, radius);
    } else if (part == QLatin1String("rotation_V.png") || part == QLatin1String("rotation_H.png")) {
        painter.setBrush(part == QLatin1String("rotation_V.png") ? QColor(Qt::white)
                                                                 : QColor(0xff, 0xd0, 0x00));
        // For an image of 202 by 202 the centre is 101 and the radius 100: the tip lies at y 3,
        // and the base at y 31 from x 86 to 116. The parts are laid over one another, so their
        // sizes all follow from the same radius and the images should be listed with equal sizes.
        const qreal top = centre.y() - radius + 2;
        const QPointF pointer[] = {{centre.x(), top},
                                   {centre.x() - radius * 0.15, top + radius * 0.28},
                                   {centre.x() + radius * 0.15, top + radius * 0.28}};
        painter.drawPolygon(pointer, 3);
    } else if (part == QLatin1String("pos.png")) {
        painter.setBrush(QColor(0xff, 0x20, 0x20));
        painter.drawEllipse(centre, radius * 0.13, radius * 0.13);
    }
}

// A map pin as SVG text, with only the fill colour left open. The second part of the path is a
// circle inside the pin, and the even-odd rule turns it into a hole. The size is fixed at 64 by
// 64, whatever the image list says.
QByteArray pinDrawing(const QString &fill)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                          "viewBox=\"0 0 64 64\"><path fill=\"%1\" fill-rule=\"evenodd\" "
                          "d=\"M32 52 L18 38 A17 17 0 1 1 46 38 Z M32 17.5 A11 11 0 1 0 32 39.5 "
                          "A11 11 0 1 0 32 17.5 Z\"/></svg>\n")
            .arg(fill)
            .toUtf8();
}

// Paints one image on a transparent ground and picks the drawing function by kind. A new kind
// needs a branch here, as an unknown one ends the run.
QImage draw(const QString &resource, int width, int height, const Drawing &drawing,
            const QString &family)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(0, 0, width, height);
    // Used by the glyph, text and arrow drawings; the others have fixed colours or take theirs
    // from the drawing's argument.
    const QColor colour = colourOf(resource);
    if (drawing.kind == QLatin1String("glyph"))
        drawGlyph(painter, area, family, drawing.codepoint, colour);
    else if (drawing.kind == QLatin1String("text"))
        drawFittedText(painter, area, drawing.argument, colour, 0.34);
    else if (drawing.kind == QLatin1String("face"))
        drawFace(painter, area, drawing.argument, 4, 10);
    else if (drawing.kind == QLatin1String("knob"))
        drawKnob(painter, area, drawing.argument);
    else if (drawing.kind == QLatin1String("track"))
        drawTrack(painter, area);
    else if (drawing.kind == QLatin1String("panel"))
        drawPanel(painter, area, resource);
    else if (drawing.kind == QLatin1String("line"))
        painter.fillRect(QRectF(6, 2, width - 12, 2), QColor(QStringLiteral("#8a8a8a")));
    else if (drawing.kind == QLatin1String("disc"))
        drawDisc(painter, area);
    else if (drawing.kind == QLatin1String("frame"))
        drawFrame(painter, area, resource.contains(QLatin1String("flip")));
    else if (drawing.kind == QLatin1String("logo"))
        drawLogo(painter, area, drawing.argument);
    else if (drawing.kind == QLatin1String("checkbox"))
        drawCheckBox(painter, area, resource.contains(QLatin1String("_pressed")));
    else if (drawing.kind == QLatin1String("arrow"))
        drawArrow(painter, area, colour);
    else if (drawing.kind == QLatin1String("dial"))
        drawDialPart(painter, resource, width, height);
    else
        fail(QStringLiteral("unknown drawing @%1 for %2").arg(drawing.kind, resource));
    // Ends the painting before the image is returned, as the painter would otherwise still be
    // active on it at that moment.
    painter.end();
    return image;
}

// Counts a short write as a failure too. The folder has to exist already.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(content) == content.size();
}

} // namespace

int main(int argc, char *argv[])
{
    // This attribute and the platform name take effect when the application object is created, so
    // both have to be set before it. The offscreen platform lets the tool run on a build machine
    // without a display, and 96 dpi keeps the fonts independent of the screen.
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef __SANITIZE_ADDRESS__
    // Qt's offscreen platform never frees its screen: in a sanitized build that leak at exit
    // would fail the build step. Only the platform's creation is left out of leak checking.
    __lsan_disable();
#endif
    // Needed for the font database and for drawing text. It also removes Qt's own options from
    // argc and argv, so the arguments are counted only after it.
    QGuiApplication application(argc, argv);
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
    // The program name and five arguments. Wrong usage returns 2, while fail() ends with 1.
    if (argc != 6) {
        fprintf(stderr, "usage: imagegen LIST DRAWINGS FONT GLYPH_NAMES OUTPUT_FOLDER\n");
        return 2;
    }
    const auto argument = [argv](int index) {
        return QString::fromLocal8Bit(argv[index]);
    };
    const int fontId = QFontDatabase::addApplicationFont(argument(3));
    // A font that could not be loaded has the id -1, for which the list of families is empty, so
    // the one check below covers both failures.
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (families.isEmpty())
        fail(QStringLiteral("cannot load the icon font %1").arg(argument(3)));
    // Both lists are read before the first image is drawn, so an error in them stops the run with
    // nothing written.
    const QHash<QString, Drawing> drawings = readDrawings(argument(2), readCodepoints(argument(4)));

    QFile list(argument(1));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(argument(1)));
    const QDir output(argument(5));
    QString qrc = QStringLiteral("<RCC>\n<qresource prefix=\"/\">\n");
    while (!list.atEnd()) {
        // Cuts off the line break, which means the last line of the list needs one as well. The
        // line is not trimmed, so blanks inside the names are kept.
        const QString line = QString::fromUtf8(list.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool widthOk = false;
        bool heightOk = false;
        // value() gives an empty string for a missing field, and toInt() then reports failure.
        // Short lines thus reach the check below instead of an index out of range.
        const int width = fields.value(0).toInt(&widthOk);
        const int height = fields.value(1).toInt(&heightOk);
        const QString resource = fields.value(2);
        // The leading slash is cut off before the name is joined to the output folder, and ".." is
        // refused so that the image ends up below that folder.
        if (fields.size() != 3 || !widthOk || !heightOk || width <= 0 || height <= 0
            || !resource.startsWith(QLatin1Char('/')) || resource.contains(QLatin1String("..")))
            fail(QStringLiteral("bad line: %1").arg(line));
        const QString file = output.filePath(resource.mid(1));
        // The result is not looked at here: without the folder, the write that follows fails and
        // is reported.
        QDir().mkpath(QFileInfo(file).absolutePath());
        bool written = false;
        // Pins are not looked up in the drawing list, and their listed width and height are
        // checked but not used. The name decides the fill: "_marked" is tested first, then
        // "_error", and black is left for the rest.
        if (resource.endsWith(QLatin1String(".svg"))) {
            const QString fill =
                    resource.contains(QLatin1String("_marked"))  ? QStringLiteral("#0000d9")
                    : resource.contains(QLatin1String("_error")) ? QStringLiteral("#d92019")
                                                                 : QStringLiteral("#000000");
            written = writeFile(file, pinDrawing(fill));
        } else {
            // Looked up without the state, while draw() gets the full name because the colour
            // depends on the state.
            const auto found = drawings.constFind(stemOf(resource));
            if (found == drawings.constEnd())
                fail(QStringLiteral("no drawing for %1 in the drawing list").arg(resource));
            written = draw(resource, width, height, *found, families.first()).save(file, "PNG");
        }
        if (!written)
            fail(QStringLiteral("cannot write %1").arg(file));
        // "/general/x_active.png" gets the alias "general/x_active.png" and is found at
        // ":/general/x_active.png" in the program. Names are escaped because the list is XML. Qt's
        // resource compiler resolves relative file names from the folder of the list, so the
        // output folder should be given as an absolute path.
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n")
                       .arg(resource.mid(1).toHtmlEscaped(), file.toHtmlEscaped());
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    // Written last, so the resource list is produced only after each listed image has been
    // written.
    if (!writeFile(output.filePath(QStringLiteral("images.qrc")), qrc.toUtf8()))
        fail(QStringLiteral("cannot write the resource list"));
    return 0;
}
