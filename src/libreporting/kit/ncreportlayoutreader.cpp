/*
 * Turns layout XML into an NCReportLayout, or into one message with a position. read() wraps the
 * bytes in a stream with size and depth limits and hands it to Reader, whose methods descend from
 * the report to its bands, details and data sources, and from bands to items. They share that one
 * stream, so a method entered on a start tag must leave the stream on the matching end tag before
 * it returns true. A false return travels straight up, while the error stays in the stream until
 * read() formats it. Absent attributes leave the defaults of the layout structs in place.
 */
#include "libreporting/kit/ncreportlayout.h"

#include "libmisc/boundedxmlreader.h"

#include <QBuffer>
#include <QSet>
#include <QtMath>

// The page is built with zero margins, and QPageLayout swaps the sides for landscape: A4 gives 210
// x 297 mm upright and 297 x 210 mm turned. The layout's own margins stay in the margins field, so
// a caller that needs the printable area subtracts them itself, as readReport() does.
QPageLayout NCReportLayout::pageLayout() const
{
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(), QPageLayout::Millimeter);
}

// Compares ids exactly, case included. The pointer leads into dataSources, so appending to that
// vector or replacing the layout leaves it dangling.
const NCReportDataSourceDeclaration *NCReportLayout::declaration(const QString &id) const
{
    for (const NCReportDataSourceDeclaration &declaration : dataSources) {
        if (declaration.id == id)
            return &declaration;
    }
    return nullptr;
}

bool NCReportLayoutReader::splitSource(const QString &source, QString *dataSource, QString *column)
{
    const int dot = source.indexOf(QLatin1Char('.'));
    // Without a dot indexOf() gives -1 and with a leading dot 0, so the first test refuses both;
    // the second refuses a trailing dot. "Pipes.name.short" splits into "Pipes" and "name.short".
    if (dot <= 0 || dot == source.size() - 1)
        return false;
    // Either output may be null, which lets source() use this method as a mere check of the form.
    // On a false return neither has been written.
    if (dataSource)
        *dataSource = source.left(dot);
    if (column)
        *column = source.mid(dot + 1);
    return true;
}

namespace {

constexpr double MaximumLength = 2000.0; // mm; larger than any page
constexpr qint64 MaximumLayoutBytes = 4 * 1024 * 1024;
constexpr int MaximumDepth = 64;

// Walks the document once, front to back. It borrows the stream, which read() creates before this
// object and so destroys after it, and it has no other state.
class Reader
{
public:
    explicit Reader(Tavrin::Misc::BoundedXmlReader &xml) : m_xml(xml) { }

    bool readReport(NCReportLayout &layout);

private:
    // Keeps the first error: a parser error or an earlier message is more exact than what a caller
    // further up could add. The constant false lets callers write "return fail(...)".
    bool fail(const QString &message)
    {
        if (!m_xml.hasError())
            m_xml.raiseError(message);
        return false;
    }
    bool checkAttributes(std::initializer_list<const char *> allowed);
    QString text(const char *name, const QString &fallback = QString()) const;
    bool number(const char *name, double minimum, double maximum, double *value);
    bool integer(const char *name, int minimum, int maximum, int *value);
    bool boolean(const char *name, bool *value);
    bool color(const char *name, QColor *value);
    bool source(const char *name, QString *value);
    bool readBand(NCReportLayoutBand &band);
    bool readItem(NCReportLayoutItem &item);
    bool readDetail(NCReportLayoutDetail &detail, int nesting);
    bool readDataSources(NCReportLayout &layout);

    Tavrin::Misc::BoundedXmlReader &m_xml;
};

// Refuses misspelt attributes instead of ignoring them. The list must hold the names that the
// element's code reads, so a new attribute has to be added in both places or layouts using it fail
// here.
bool Reader::checkAttributes(std::initializer_list<const char *> allowed)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (!attribute.prefix().isEmpty())
            continue; // xsi:noNamespaceSchemaLocation and the like
        bool known = false;
        for (const char *name : allowed)
            known = known || attribute.name() == QLatin1String(name);
        if (!known) {
            return fail(QStringLiteral("unknown attribute \"%1\" of <%2>")
                                .arg(attribute.name().toString(), m_xml.name().toString()));
        }
    }
    return true;
}

// With the default fallback an absent attribute gives a null string, which the typed readers below
// test with isNull(). The stream must still stand on the start tag, because its attributes are
// gone once it moves on.
QString Reader::text(const char *name, const QString &fallback) const
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (!attributes.hasAttribute(QLatin1String(name)))
        return fallback;
    return attributes.value(QLatin1String(name)).toString();
}

// An absent attribute counts as success and leaves *value alone, so the caller sets the default
// beforehand. Both bounds belong to the range: with 1 to 200, "200" passes and "200.5" fails, and
// a failure leaves *value alone too.
bool Reader::number(const char *name, double minimum, double maximum, double *value)
{
    const QString raw = text(name);
    if (raw.isNull())
        return true;
    bool ok = false;
    const double parsed = raw.toDouble(&ok);
    if (!ok || !qIsFinite(parsed) || parsed < minimum || parsed > maximum) {
        return fail(QStringLiteral("attribute \"%1\" must be a number from %2 to %3, not \"%4\"")
                            .arg(QLatin1String(name))
                            .arg(minimum)
                            .arg(maximum)
                            .arg(raw));
    }
    *value = parsed;
    return true;
}

// Follows the rules of number(), but toInt() also refuses "2.0". As "decimals" is read with a
// minimum of 0, its default of -1 can only mean that the attribute was absent.
bool Reader::integer(const char *name, int minimum, int maximum, int *value)
{
    const QString raw = text(name);
    if (raw.isNull())
        return true;
    bool ok = false;
    const int parsed = raw.toInt(&ok);
    if (!ok || parsed < minimum || parsed > maximum) {
        return fail(QStringLiteral("attribute \"%1\" must be a whole number from %2 to %3")
                            .arg(QLatin1String(name))
                            .arg(minimum)
                            .arg(maximum));
    }
    *value = parsed;
    return true;
}

bool Reader::boolean(const char *name, bool *value)
{
    const QString raw = text(name);
    if (raw.isNull())
        return true;
    // The comparison heeds case, so "True" fails just as "yes" does.
    if (raw == QLatin1String("true") || raw == QLatin1String("1"))
        *value = true;
    else if (raw == QLatin1String("false") || raw == QLatin1String("0"))
        *value = false;
    else
        return fail(
                QStringLiteral("attribute \"%1\" must be true or false").arg(QLatin1String(name)));
    return true;
}

bool Reader::color(const char *name, QColor *value)
{
    const QString raw = text(name);
    if (raw.isNull())
        return true;
    // QColor takes forms such as "#ff0000" and names such as "red", and becomes invalid for text
    // it does not know.
    const QColor parsed(raw);
    if (!parsed.isValid())
        return fail(QStringLiteral("attribute \"%1\" is no colour").arg(QLatin1String(name)));
    *value = parsed;
    return true;
}

// Checks the form only and stores the text unsplit; whether the data source or the column exists
// is not looked up here.
bool Reader::source(const char *name, QString *value)
{
    const QString raw = text(name);
    if (raw.isNull())
        return true;
    if (!NCReportLayoutReader::splitSource(raw, nullptr, nullptr)) {
        return fail(QStringLiteral("attribute \"%1\" must name a data source and a column "
                                   "as \"Source.column\"")
                            .arg(QLatin1String(name)));
    }
    *value = raw;
    return true;
}

// Combines one horizontal and one vertical flag, with empty meaning left and top: "right" and
// "center" give Qt::AlignRight | Qt::AlignVCenter. An unknown word clears *ok and adds no flag for
// its axis, so the result counts only while *ok is true.
int alignmentOf(const QString &horizontal, const QString &vertical, bool *ok)
{
    *ok = true;
    int flags = 0;
    if (horizontal.isEmpty() || horizontal == QLatin1String("left"))
        flags |= Qt::AlignLeft;
    else if (horizontal == QLatin1String("center"))
        flags |= Qt::AlignHCenter;
    else if (horizontal == QLatin1String("right"))
        flags |= Qt::AlignRight;
    else
        *ok = false;
    if (vertical.isEmpty() || vertical == QLatin1String("top"))
        flags |= Qt::AlignTop;
    else if (vertical == QLatin1String("center"))
        flags |= Qt::AlignVCenter;
    else if (vertical == QLatin1String("bottom"))
        flags |= Qt::AlignBottom;
    else
        *ok = false;
    return flags;
}

// Fills one item from the element the stream stands on. A branch checks the attribute names first
// and then reads the values, and the || chain stops at the first failure. Values read before that
// stay set, so after a false return the item is half filled and readBand() drops it.
bool Reader::readItem(NCReportLayoutItem &item)
{
    const QStringRef name = m_xml.name();
    // Taken before the stream moves on, so the position belongs to the item's start tag and not to
    // its end.
    item.line = int(m_xml.lineNumber());
    item.column = int(m_xml.columnNumber());
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    if (name == QLatin1String("line")) {
        item.kind = NCReportLayoutItem::Line;
        double x2 = 0.0, y2 = 0.0;
        if (!checkAttributes({"x1", "y1", "x2", "y2", "width", "color"})
            || !number("x1", 0, MaximumLength, &x) || !number("y1", 0, MaximumLength, &y)
            || !number("x2", 0, MaximumLength, &x2) || !number("y2", 0, MaximumLength, &y2)
            || !number("width", 0, 10, &item.lineWidth) || !color("color", &item.lineColor))
            return false;
        // The two-point constructor keeps the direction: a line from (50, 10) to (10, 30) gets a
        // width of -40 and a height of 20. Normalising the rectangle would turn this falling line
        // into its mirror image.
        item.geometry = QRectF(QPointF(x, y), QPointF(x2, y2));
        m_xml.skipCurrentElement();
        return !m_xml.hasError();
    }
    // Works on the four locals by reference, so the rectangles built further down pick the values
    // up. A missing attribute leaves its 0.
    const auto place = [&]() {
        return number("x", 0, MaximumLength, &x) && number("y", 0, MaximumLength, &y)
               && number("width", 0, MaximumLength, &width)
               && number("height", 0, MaximumLength, &height);
    };
    if (name == QLatin1String("field")) {
        item.kind = NCReportLayoutItem::Field;
        if (!checkAttributes({"x", "y", "width", "height", "source", "parameter", "system", "font",
                              "size", "bold", "italic", "align", "valign", "wrap", "grow",
                              "decimals", "color", "colorSource"})
            || !place() || !source("source", &item.source)
            || !source("colorSource", &item.colorSource) || !number("size", 1, 200, &item.fontSize)
            || !boolean("bold", &item.bold) || !boolean("italic", &item.italic)
            || !boolean("wrap", &item.wrap) || !boolean("grow", &item.grow)
            || !integer("decimals", 0, 10, &item.decimals) || !color("color", &item.color))
            return false;
        item.parameter = text("parameter");
        item.system = text("system");
        item.fontFamily = text("font", item.fontFamily);
        // Checked while the layout is read, so a wrong name is reported with its position. A new
        // system value must be added to this set.
        static const QSet<QString> systems{QStringLiteral("page"), QStringLiteral("globalPage"),
                                           QStringLiteral("reportNumber"), QStringLiteral("date"),
                                           QStringLiteral("dateTime")};
        if (!item.system.isEmpty() && !systems.contains(item.system))
            return fail(QStringLiteral("unknown system value \"%1\"").arg(item.system));
        // Each int() is 0 or 1: a field with both a source and a parameter counts 2, one with none
        // of the three counts 0, and both are refused. An attribute given as an empty string
        // counts as absent.
        const int given = int(!item.source.isEmpty()) + int(!item.parameter.isEmpty())
                          + int(!item.system.isEmpty());
        if (given != 1)
            return fail(
                    QStringLiteral("a field takes exactly one of source, parameter and system"));
        bool ok = false;
        item.alignment = alignmentOf(text("align"), text("valign"), &ok);
        if (!ok)
            return fail(QStringLiteral("unknown alignment"));
    } else if (name == QLatin1String("image")) {
        item.kind = NCReportLayoutItem::Image;
        if (!checkAttributes({"x", "y", "width", "height", "source", "parameter", "resource"})
            || !place() || !source("source", &item.source))
            return false;
        item.parameter = text("parameter");
        item.resource = text("resource");
        const int given = int(!item.source.isEmpty()) + int(!item.parameter.isEmpty())
                          + int(!item.resource.isEmpty());
        if (given != 1)
            return fail(
                    QStringLiteral("an image takes exactly one of source, parameter and resource"));
        // A leading colon marks a path in Qt's resource system. The test is skipped when the image
        // comes from a source or a parameter.
        if (!item.resource.isEmpty() && !item.resource.startsWith(QLatin1Char(':')))
            return fail(
                    QStringLiteral("an image resource is a path inside the program (\":/...\")"));
    } else if (name == QLatin1String("rect")) {
        item.kind = NCReportLayoutItem::Rect;
        if (!checkAttributes(
                    {"x", "y", "width", "height", "lineWidth", "lineColor", "fill", "fillSource"})
            || !place() || !number("lineWidth", 0, 10, &item.lineWidth)
            || !color("lineColor", &item.lineColor) || !color("fill", &item.fill)
            || !source("fillSource", &item.fillSource))
            return false;
    } else if (name == QLatin1String("graph")) {
        item.kind = NCReportLayoutItem::Graph;
        if (!checkAttributes({"x", "y", "width", "height", "renderer"}) || !place())
            return false;
        item.renderer = text("renderer");
        if (item.renderer.isEmpty())
            return fail(QStringLiteral("a graph names its renderer"));
        // Set here because this branch returns by itself. Its loop already ends on the end tag of
        // <graph>; the skipCurrentElement() at the end of the method would then swallow the rest
        // of the band.
        item.geometry = QRectF(x, y, width, height);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("param"))
                return fail(QStringLiteral("a graph holds only <param> elements"));
            if (!checkAttributes({"name", "value"}))
                return false;
            const QString parameterName = text("name");
            if (parameterName.isEmpty())
                return fail(QStringLiteral("a graph parameter has a name"));
            // A repeated name replaces the earlier value. Values are stored as text, so a renderer
            // converts numbers itself.
            item.parameters.insert(parameterName, text("value"));
            // Moves to the end tag of <param>; without it the next readNextStartElement() would
            // look inside this element and, finding its end tag, end the loop early.
            m_xml.skipCurrentElement();
        }
        return !m_xml.hasError();
    } else if (name == QLatin1String("contents")) {
        item.kind = NCReportLayoutItem::Contents;
        if (!checkAttributes({"source", "level"}) || !source("source", &item.source)
            || !integer("level", 0, 9, &item.level))
            return false;
        if (item.source.isEmpty())
            return fail(QStringLiteral("a contents entry takes its text from a source"));
    } else {
        return fail(QStringLiteral("unknown item <%1>").arg(name.toString()));
    }
    // A contents entry arrives here with four zeros, as it takes no position, and so gets an empty
    // rectangle.
    item.geometry = QRectF(x, y, width, height);
    m_xml.skipCurrentElement();
    return !m_xml.hasError();
}

bool Reader::readBand(NCReportLayoutBand &band)
{
    // The flag tells a band given without a height from one left out, and also catches repetition:
    // the items of a second <pageHeader> would otherwise be appended to those of the first.
    if (band.present)
        return fail(QStringLiteral("<%1> given twice").arg(m_xml.name().toString()));
    band.present = true;
    if (!checkAttributes({"height", "heightSource"})
        || !number("height", 0, MaximumLength, &band.height)
        || !source("heightSource", &band.heightSource))
        return false;
    while (m_xml.readNextStartElement()) {
        NCReportLayoutItem item;
        if (!readItem(item))
            return false;
        band.items.append(item);
    }
    // The loop ends in the same way at the band's end tag and on a stream error, so the error
    // state decides the result.
    return !m_xml.hasError();
}

bool Reader::readDetail(NCReportLayoutDetail &detail, int nesting)
{
    // readReport() starts at 0 and each level adds 1, so a top-level detail may have eight levels
    // below it and the ninth is refused. This bounds the recursion here and in code that walks the
    // tree in the same way.
    if (nesting > 8)
        return fail(QStringLiteral("details nested deeper than 8"));
    if (!checkAttributes({"dataSource"}))
        return false;
    detail.dataSource = text("dataSource");
    // Header, band, footer and nested details may come in whatever order; only the nested details
    // keep theirs, since they are appended as they are met.
    while (m_xml.readNextStartElement()) {
        const QStringRef name = m_xml.name();
        if (name == QLatin1String("header")) {
            if (!readBand(detail.header))
                return false;
        } else if (name == QLatin1String("band")) {
            if (!readBand(detail.band))
                return false;
        } else if (name == QLatin1String("footer")) {
            if (!readBand(detail.footer))
                return false;
        } else if (name == QLatin1String("detail")) {
            // Filled completely before it is copied into the parent, so a detail that fails is not
            // added.
            NCReportLayoutDetail nested;
            if (!readDetail(nested, nesting + 1))
                return false;
            detail.details.append(nested);
        } else {
            return fail(QStringLiteral("unknown element <%1> in <detail>").arg(name.toString()));
        }
    }
    return !m_xml.hasError();
}

bool Reader::readDataSources(NCReportLayout &layout)
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("dataSource"))
            return fail(QStringLiteral("<dataSources> holds only <dataSource> elements"));
        NCReportDataSourceDeclaration declaration;
        if (!checkAttributes({"id", "enabled", "apiOnly", "master"})
            || !boolean("enabled", &declaration.enabled)
            || !boolean("apiOnly", &declaration.apiOnly))
            return false;
        declaration.id = text("id");
        declaration.master = text("master");
        if (declaration.id.isEmpty())
            return fail(QStringLiteral("a data source has an id"));
        // Looks through the whole layout and not just this element, so an id repeated in a second
        // <dataSources> is caught as well.
        if (layout.declaration(declaration.id))
            return fail(QStringLiteral("data source \"%1\" declared twice").arg(declaration.id));
        layout.dataSources.append(declaration);
        m_xml.skipCurrentElement();
    }
    return !m_xml.hasError();
}

bool Reader::readReport(NCReportLayout &layout)
{
    if (!m_xml.readNextStartElement())
        return fail(QStringLiteral("no report element"));
    if (m_xml.name() != QLatin1String("report"))
        return fail(QStringLiteral("the root element is <report>, not <%1>")
                            .arg(m_xml.name().toString()));
    if (!checkAttributes({"name", "pageSize", "orientation", "marginTop", "marginBottom",
                          "marginLeft", "marginRight", "resetContents", "version"}))
        return false;
    layout.name = text("name");
    // The fallback is needed because the chain below refuses unknown text, an empty string
    // included. It names the same size as the default in the struct.
    const QString pageSize = text("pageSize", QStringLiteral("A4"));
    if (pageSize == QLatin1String("A4"))
        layout.pageSize = QPageSize::A4;
    else if (pageSize == QLatin1String("A3"))
        layout.pageSize = QPageSize::A3;
    else if (pageSize == QLatin1String("Letter"))
        layout.pageSize = QPageSize::Letter;
    else
        return fail(QStringLiteral("unknown page size \"%1\"").arg(pageSize));
    const QString orientation = text("orientation", QStringLiteral("portrait"));
    if (orientation == QLatin1String("portrait"))
        layout.orientation = QPageLayout::Portrait;
    else if (orientation == QLatin1String("landscape"))
        layout.orientation = QPageLayout::Landscape;
    else
        return fail(QStringLiteral("unknown orientation \"%1\"").arg(orientation));
    // Seeded with the struct's 10 mm because number() leaves missing values alone: marginLeft="20"
    // by itself gives 20 on the left and 10 on the other sides.
    double top = layout.margins.top(), bottom = layout.margins.bottom(),
           left = layout.margins.left(), right = layout.margins.right();
    if (!number("marginTop", 0, 100, &top) || !number("marginBottom", 0, 100, &bottom)
        || !number("marginLeft", 0, 100, &left) || !number("marginRight", 0, 100, &right)
        || !boolean("resetContents", &layout.resetContents))
        return false;
    // QMarginsF takes left, top, right, bottom, which differs from the order of the locals above.
    layout.margins = QMarginsF(left, top, right, bottom);
    // The sections may come in whatever order. <detail> and <dataSources> may repeat and add up,
    // while readBand() refuses a second header or footer of the same kind.
    while (m_xml.readNextStartElement()) {
        const QStringRef name = m_xml.name();
        bool ok = true;
        if (name == QLatin1String("dataSources")) {
            ok = readDataSources(layout);
        } else if (name == QLatin1String("reportHeader")) {
            ok = readBand(layout.reportHeader);
        } else if (name == QLatin1String("pageHeader")) {
            ok = readBand(layout.pageHeader);
        } else if (name == QLatin1String("pageFooter")) {
            ok = readBand(layout.pageFooter);
        } else if (name == QLatin1String("detail")) {
            NCReportLayoutDetail detail;
            ok = readDetail(detail, 0);
            // Appended even when reading failed; that does no lasting harm because read() empties
            // the layout on failure.
            layout.details.append(detail);
        } else {
            return fail(QStringLiteral("unknown element <%1> in <report>").arg(name.toString()));
        }
        if (!ok)
            return false;
    }
    // Broken XML also ends the loop, and the sums below would then rest on a partly read layout
    // and report the wrong cause.
    if (m_xml.hasError())
        return false;
    const QSizeF page = layout.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The first page holds the report header as well as the page header and footer, so it is the
    // tightest case. A4 upright with 10 mm margins, a 20 mm page header, a 15 mm footer and a 40
    // mm report header leaves 297 - 20 - 20 - 15 - 40 = 202 mm. Heights from a heightSource are
    // unknown here and do not count.
    const double room = page.height() - layout.margins.top() - layout.margins.bottom()
                        - layout.pageHeader.height - layout.pageFooter.height
                        - layout.reportHeader.height;
    // Exactly 0 mm of room is refused too, since no detail row could be placed.
    if (layout.margins.left() + layout.margins.right() >= page.width() || room <= 0.0)
        return fail(QStringLiteral("margins, headers and footer leave no room on the page"));
    return true;
}

} // namespace

bool NCReportLayoutReader::read(const QByteArray &xml, const QString &sourceName,
                                NCReportLayout &layout, QString *errorMessage)
{
    // Starts from the defaults, so nothing of a layout read earlier into the same object survives,
    // such as bands marked present that would be refused as given twice.
    layout = NCReportLayout();
    // QBuffer wants a pointer to a non-const array. The copy shares its data with xml, and like
    // the buffer it is declared before the reader, so both outlive it.
    QByteArray bytes = xml;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Tavrin::Misc::XmlLimits limits;
    limits.maximumBytes = MaximumLayoutBytes;
    limits.maximumDepth = MaximumDepth;
    Tavrin::Misc::BoundedXmlReader reader(limits);
    reader.setDevice(&buffer);
    Reader walker(reader);
    if (walker.readReport(layout) && !reader.hasError())
        return true;
    // The position is where the stream stopped: just behind the start tag for a bad attribute, at
    // the end of <report> for the check of the room. The caller may pass null when the result is
    // enough.
    if (errorMessage) {
        *errorMessage = QStringLiteral("%1:%2:%3: %4")
                                .arg(sourceName.isEmpty() ? QStringLiteral("layout") : sourceName)
                                .arg(reader.lineNumber())
                                .arg(reader.columnNumber())
                                .arg(reader.errorString());
    }
    // Drops what was read before the failure, so the caller gets the defaults and not half a
    // layout.
    layout = NCReportLayout();
    return false;
}
