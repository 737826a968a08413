/*
 * Lays out a list of reports page by page on one output, reckoning in millimetres from the paper's
 * top edge and converting to device units to draw. run() takes the reports in turn, renderReport()
 * opens the sources and walks the details, renderDetail() moves over rows and nested details, and
 * printBand() settles a band's height and page. They share the paint position m_y, which
 * beginPage() resets; m_positionMoved tells printBand() that an item moved it. Failures travel up
 * as false, with the first message kept in m_error.
 */
#include "libreporting/kit/ncreportdirector.h"

#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportdatasource.h"
#include "libreporting/kit/ncreportdef.h"
#include "libreporting/kit/ncreportgraphrenderer.h"
#include "libreporting/kit/ncreportoutput.h"
#include "libreporting/kit/ncreporttext.h"

#include "libreporting/kit/ncreportlog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QtMath>

namespace {

// Pictures larger than this are refused undecoded: a photo from a drive may be anything.
constexpr qint64 MaximumImagePixels = 50 * 1000 * 1000;
// A limit beside the pixel count: 30000 x 1000 is only 30 million pixels but is refused for its
// width, while 10000 x 6000 has allowed sides and is refused for its 60 million pixels.
constexpr int MaximumImageSide = 20000;
// Events are handled at every page and at least this often in between.
constexpr qint64 EventIntervalMs = 50;
// Slack in millimetres for rounding, so that a band which exactly fills the page is not pushed to
// the next one.
constexpr double Epsilon = 1e-6;

// The order of these columns must match the fields that writeContents() puts together.
const char ContentsHeader[] = "reportNumber\tindex\tgroupLevel\tdescription\tpageNumber\t"
                              "globalPageNumber\n";

QString contentsText(QString text)
{
    // One entry is one line of tab-separated fields.
    for (QChar &c : text) {
        // Characters are replaced one for one, so a carriage return with a line feed becomes two
        // spaces.
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return text;
}

// Measuring and drawing both take their font from here. If they differed, the computed heights and
// line breaks would not fit the painted text.
QFont itemFont(const NCReportLayoutItem &item)
{
    QFont font(item.fontFamily);
    font.setPointSizeF(item.fontSize);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    return font;
}

// Null gives an empty text rather than a zero. With decimals 2, 3.14159 becomes "3.14" and the
// text "12" becomes "12.00", with a decimal point in every locale. A negative decimals, a text
// that is no number, or a value that is not finite falls through to the plain string.
QString valueText(const QVariant &value, int decimals)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (decimals >= 0) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok && qIsFinite(number))
            return QString::number(number, 'f', decimals);
    }
    return value.toString();
}

} // namespace

// The painter is fetched once, so the output must keep the same one for the whole run. The root
// supplies what all reports of the run share: the contents file, event handling and fallback
// parameters.
NCReportDirector::NCReportDirector(NCReport *root, NCReportOutput *output)
    : m_root(root), m_output(output), m_painter(output->painter())
{ }

NCReportDirector::~NCReportDirector() = default;

// Only the first message is kept, because later failures usually follow from it. The result is
// false in every case, so callers can return the call itself. drawItem() also reads m_error to
// notice a failure inside a graph renderer.
bool NCReportDirector::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

double NCReportDirector::bottomYPosMM() const
{
    if (!m_layout)
        return 0.0;
    // The lowest position a band may reach, which is also where the footer starts. A page 297 mm
    // high with a 10 mm bottom margin and a 15 mm footer gives 272.
    const double pageHeight = m_layout->pageLayout().fullRect(QPageLayout::Millimeter).height();
    const double footer = m_layout->pageFooter.present ? m_layout->pageFooter.height : 0.0;
    return pageHeight - m_layout->margins.bottom() - footer;
}

double NCReportDirector::spaceToBottomMM(double fromY) const
{
    // A negative start stands for the current paint position. The result is negative when the
    // start lies below the footer's top.
    return bottomYPosMM() - (fromY < 0.0 ? m_y : fromY);
}

QPointF NCReportDirector::paintPosMM() const
{
    return QPointF(m_layout ? m_layout->margins.left() : 0.0, m_y);
}

void NCReportDirector::setPaintPosY(double mm)
{
    if (qIsFinite(mm))
        m_y = mm;
    // Set even when the value is not finite and the position stays: printBand() then takes m_y as
    // it is and does not add the band's height.
    m_positionMoved = true;
}

bool NCReportDirector::pageBreak(bool withReportHeader, bool withoutPageHeader)
{
    // Tells printBand() that m_y now belongs to another page, so that it does not set it from the
    // old band's top. The footer is drawn by finishPage() before beginPage() raises the page
    // numbers, so it still shows the number of the page it closes.
    m_positionMoved = true;
    return finishPage() && beginPage(withReportHeader, !withoutPageHeader);
}

QRectF NCReportDirector::toDevice(const QRectF &mm) const
{
    const NCReportScale &scale = m_output->scale();
    return QRectF(scale.mmToPoint(mm.topLeft()), scale.mmToSize(mm.size()));
}

bool NCReportDirector::handleEvents(bool force)
{
    // Handling events can run slots that cancel the report, so the cancel flags are read
    // afterwards. They are read even when event handling is off or the interval has not passed.
    if (m_root->processEvents() && (force || m_sinceEvents.elapsed() >= EventIntervalMs)) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    if (m_root->isCancelled() || m_report->isCancelled())
        return fail(QStringLiteral("cancelled"));
    return true;
}

// The page and report numbers go on over all reports of the list. The first failure, a cancel
// included, stops the loop, and the output is then aborted instead of ended. An empty list fails
// too, since no page was begun.
bool NCReportDirector::run(const QList<NCReport *> &reports)
{
    m_sinceEvents.start();
    bool ok = true;
    for (NCReport *report : reports) {
        ++m_reportNumber;
        if (!renderReport(report)) {
            ok = false;
            break;
        }
    }
    if (ok && m_globalPage == 0)
        ok = fail(QStringLiteral("nothing to print"));
    if (ok && !m_output->endDocument())
        ok = fail(QStringLiteral("the output could not be written: ") + m_output->errorString());
    if (!ok)
        m_output->abort();
    return ok;
}

bool NCReportDirector::renderReport(NCReport *report)
{
    m_report = report;
    NCReportDef *def = report->reportDef();
    if (!report->m_layoutError.isEmpty())
        return fail(report->m_layoutError);
    // A report header or page header alone is enough to print a page; a page footer alone is not.
    if (def->layout().details.isEmpty() && !def->layout().reportHeader.present
        && !def->layout().pageHeader.present)
        return fail(QStringLiteral("report %1 has no layout").arg(m_reportNumber));
    m_layout = &def->layout();
    def->m_director = this;
    m_unopened.clear();
    const QList<NCReportDataSource *> dataSources = report->dataSources();
    for (NCReportDataSource *dataSource : dataSources) {
        // The layout's enabled flag overrides the one set by the program. A source without a
        // declaration keeps its own flag.
        if (const NCReportDataSourceDeclaration *declaration =
                    m_layout->declaration(dataSource->id()))
            dataSource->setEnabled(declaration->enabled);
        if (dataSource->isEnabled() && !dataSource->open()) {
            // An unreadable source prints as empty; the rest of the report still stands.
            reportKitLog(
                    Tavrin::Logging::CLogger::Warning,
                    QStringLiteral("data source %1 could not be opened").arg(dataSource->id()));
            // Remembered for this report only: renderDetail() skips details on such a source and
            // fieldValue() gives no value for it.
            m_unopened.insert(dataSource);
        }
    }
    // The file belongs to the root report, so emptying it here also drops entries written by
    // earlier reports of the same run.
    if (m_layout->resetContents && QFile::exists(m_root->contentsFileName())
        && !QFile::remove(m_root->contentsFileName()))
        return fail(QStringLiteral("the contents file cannot be emptied"));
    // The page number and contents index restart with each report, while m_globalPage counts on.
    m_page = 0;
    m_contentsIndex = 0;
    bool ok = beginPage(true);
    for (const NCReportLayoutDetail &detail : m_layout->details) {
        if (!ok)
            break;
        ok = renderDetail(detail, nullptr);
    }
    ok = ok && finishPage();
    // A failed detail or page does not return at once but is carried in ok, so that the sources
    // are still closed here.
    for (NCReportDataSource *dataSource : dataSources) {
        if (dataSource->isOpened())
            dataSource->close();
    }
    def->m_director = nullptr;
    return ok;
}

bool NCReportDirector::beginPage(bool withReportHeader, bool withPageHeader)
{
    // Comes first so that a cancelled run ends before another page is begun and counted.
    if (!handleEvents(true))
        return false;
    if (!m_output->beginPage(m_layout->pageLayout()))
        return fail(QStringLiteral("cannot begin a page: ") + m_output->errorString());
    m_pageOpen = true;
    // Both counters go up before the headers are drawn, because page number fields in the headers
    // read them.
    ++m_page;
    ++m_globalPage;
    emit m_root->pageProgress(m_globalPage);
    m_y = m_layout->margins.top();
    if (withPageHeader && m_layout->pageHeader.present) {
        // Headers are drawn with drawBand(), which never breaks a page itself. They keep their
        // layout height, so growing texts in them do not push the content down.
        if (!drawBand(m_layout->pageHeader, m_y, m_layout->pageHeader.height))
            return false;
        m_y += m_layout->pageHeader.height;
    }
    if (withReportHeader && m_layout->reportHeader.present) {
        if (!drawBand(m_layout->reportHeader, m_y, m_layout->reportHeader.height))
            return false;
        m_y += m_layout->reportHeader.height;
    }
    return true;
}

bool NCReportDirector::finishPage()
{
    if (!m_pageOpen)
        return true;
    // Cleared before the footer is drawn, so a second call for the same page does nothing.
    m_pageOpen = false;
    if (m_layout->pageFooter.present)
        return drawBand(m_layout->pageFooter, bottomYPosMM(), m_layout->pageFooter.height);
    return true;
}

// Prints the header once, then the band and the nested details for each row, then the footer. A
// detail without a data source makes a single pass. A detail whose source is unknown, disabled,
// unopened or empty prints nothing, not even its header, and counts as success.
bool NCReportDirector::renderDetail(const NCReportLayoutDetail &detail, NCReportDataSource *master)
{
    NCReportDataSource *dataSource = nullptr;
    if (!detail.dataSource.isEmpty()) {
        dataSource = m_report->dataSource(detail.dataSource);
        if (!dataSource || !dataSource->isEnabled() || m_unopened.contains(dataSource))
            return true;
        const NCReportDataSourceDeclaration *declaration = m_layout->declaration(dataSource->id());
        // The key must be set and update() called before size() is asked, because the update can
        // change which rows belong to this master row. A source driven by the program alone is
        // left as it stands.
        if (master && !dataSource->useApiOnly() && declaration
            && declaration->master == master->id()) {
            dataSource->setForeignKeyValue(master->primaryKeyValue());
            dataSource->update();
        }
        // Emptiness by size: some sources answer first() with true when they have no row.
        if (dataSource->size() <= 0)
            return true;
        dataSource->first();
    }
    // The source already stands on its first row, so fields in the header show that row's values.
    if (!printBand(detail.header))
        return false;
    for (;;) {
        if (!printBand(detail.band))
            return false;
        // Nested details run to their end before this source moves on, with this detail's source
        // as their master. They get none when this detail has no source.
        for (const NCReportLayoutDetail &nested : detail.details) {
            if (!renderDetail(nested, dataSource))
                return false;
        }
        if (!dataSource || !dataSource->next())
            break;
    }
    // Printed after next() has refused to move. With the base class behaviour the source still
    // stands on the last row, and footer fields show its values.
    return printBand(detail.footer);
}

bool NCReportDirector::printBand(const NCReportLayoutBand &band)
{
    if (!band.present)
        return true;
    double height = band.height;
    if (!band.heightSource.isEmpty()) {
        bool ok = true;
        // The height may come from data, in millimetres. A missing or non-numeric value keeps the
        // layout's height. Others are held between 0 and the footer's top: with that at 272, a
        // value of 400 becomes 272.
        const QVariant value = fieldValue(band.heightSource, &ok);
        bool isNumber = false;
        const double given = value.toDouble(&isNumber);
        if (isNumber && qIsFinite(given))
            height = qBound(0.0, given, bottomYPosMM());
    }
    // A row can hide its band by giving the height 0. This is tested before texts grow, so a band
    // of no height stays hidden whatever text it holds.
    if (height <= Epsilon)
        return true;
    for (const NCReportLayoutItem &item : band.items) {
        if (item.kind == NCReportLayoutItem::Field && item.grow) {
            QColor ignored;
            // The band must reach the lower end of its longest growing text: an item 2 mm down
            // with 30 mm of text stretches a 12 mm band to 32 mm.
            height =
                    qMax(height, item.geometry.y() + textHeightMM(item, fieldText(item, &ignored)));
        }
    }
    // The first position under the page header. Below, a break is made only when m_y is past it,
    // since breaking at the top would leave a blank page and win no room.
    const double top = m_layout->margins.top()
                       + (m_layout->pageHeader.present ? m_layout->pageHeader.height : 0.0);
    // A band taller than the room of a whole page begins where it is and goes on over the next
    // pages; one that fits a page begins on the next when it does not fit here.
    if (height > bottomYPosMM() - top + Epsilon) {
        // The test uses the layout's height, not the grown one. With the footer at 272 and m_y at
        // 265, a band of 12 mm in the layout moves to the next page first; at 200 it starts where
        // it is.
        if (m_y + band.height > bottomYPosMM() + Epsilon && m_y > top + Epsilon && !pageBreak())
            return false;
        return printBandOverPages(band) && handleEvents(false);
    }
    if (m_y + height > bottomYPosMM() + Epsilon && m_y > top + Epsilon) {
        if (!pageBreak())
            return false;
    }
    // Cleared after a break made above, so that from here on the flag speaks only of moves made by
    // the band's own items.
    m_positionMoved = false;
    const double bandTop = m_y;
    if (!drawBand(band, bandTop, height))
        return false;
    // When a graph renderer moved the position or broke the page, the next band goes on from where
    // it stopped.
    if (!m_positionMoved)
        m_y = bandTop + height;
    return handleEvents(false);
}

// The growing texts are broken into lines; each page takes the lines that fit above its footer
// and the next page goes on with the rest, so no word is lost. What else the band holds is
// painted on its first page, cut at the footer.
bool NCReportDirector::printBandOverPages(const NCReportLayoutBand &band)
{
    struct GrowingText
    {
        // Points into the band's items, so the band must outlive the texts.
        const NCReportLayoutItem *item;
        QString text;
        QColor color;
        QFont font;
        // Each line is a start and a length within text, which must therefore stay unchanged until
        // the last line is painted.
        QVector<NCReportText::Line> lines;
        // Index of the first line not yet painted; it carries the progress from one page to the
        // next.
        int next = 0;
    };
    const NCReportScale &scale = m_output->scale();
    QVector<GrowingText> texts;
    for (const NCReportLayoutItem &item : band.items) {
        if (item.kind != NCReportLayoutItem::Field || !item.grow)
            continue;
        GrowingText text{&item, QString(), itemColor(item), itemFont(item), {}, 0};
        // Texts are read once, before any of them is painted, so a page number in a growing field
        // keeps the value it had at the start. The colour starts as the item's own and gives way
        // to the row's appearance colour, if there is one.
        text.text = fieldText(item, &text.color);
        // Lines are broken with the output device's metrics and the item's width on that device,
        // so that they match what is painted later.
        text.lines = NCReportText::lines(text.text, text.font, m_output->device(),
                                         scale.mmToRealPixel(item.geometry.width()), item.wrap);
        texts.append(text);
    }
    const double left = m_layout->margins.left();
    const double pageWidth = m_layout->pageLayout().fullRect(QPageLayout::Millimeter).width();
    bool first = true;
    for (;;) {
        const double room = bottomYPosMM() - m_y;
        if (first) {
            // A renderer breaks pages itself and so is not painted under a clip.
            for (const NCReportLayoutItem &item : band.items) {
                if (item.kind == NCReportLayoutItem::Graph && !drawItem(item, m_y, room))
                    return false;
            }
        }
        m_painter->save();
        // The clip spans the full page width and ends at the footer. A start below the footer
        // gives a clip of no height rather than a negative one.
        m_painter->setClipRect(toDevice(QRectF(0.0, m_y, pageWidth, qMax(0.0, room))));
        if (first) {
            for (const NCReportLayoutItem &item : band.items) {
                if ((item.kind == NCReportLayoutItem::Field && item.grow)
                    || item.kind == NCReportLayoutItem::Graph)
                    continue;
                if (!drawItem(item, m_y, room)) {
                    // The save above must be undone on this way out too, or the clip would stay on
                    // the painter.
                    m_painter->restore();
                    return false;
                }
            }
        }
        // The first page takes up at least the band's layout height, as far as there is room;
        // later pages count only the text on them.
        double used = first ? qMin(room, band.height) : 0.0;
        bool more = false;
        for (GrowingText &text : texts) {
            const NCReportLayoutItem &item = *text.item;
            // Measured from the top of this page's part of the band. The item's offset counts on
            // the first page only, and the rest of the text starts at the very top of the next.
            double y = first ? item.geometry.y() : 0.0;
            // While y still equals this, no line of the text is on this page yet. On a later page
            // such a line is painted whatever its height; otherwise a line that fits nowhere would
            // cause page breaks without end.
            const double start = y;
            m_painter->setFont(text.font);
            m_painter->setPen(text.color);
            // Vertical alignment is dropped, because the lines are stacked one by one from the
            // top.
            const int flags = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
            while (text.next < text.lines.size()) {
                const NCReportText::Line &line = text.lines.at(text.next);
                // With 100 mm of room, an offset of 10 and lines of 5 mm, 18 lines fit on the
                // first page: the last ends at exactly 100, and the next would end at 105 and
                // waits.
                const double height = scale.pixelToMM(line.height);
                // A line taller than a whole page still goes on a page of its own.
                if (y + height > room + Epsilon && !(y == start && !first))
                    break;
                const QRectF rect(left + item.geometry.x(), m_y + y, item.geometry.width(), height);
                m_painter->drawText(toDevice(rect), flags, text.text.mid(line.start, line.length));
                y += height;
                ++text.next;
            }
            used = qMax(used, y);
            // Several texts flow side by side, and pages are added until the longest is done.
            more = more || text.next < text.lines.size();
        }
        m_painter->restore();
        first = false;
        if (!more) {
            // Capped at the footer's top, which a line painted despite its height could pass.
            m_y = qMin(bottomYPosMM(), m_y + used);
            return true;
        }
        if (!pageBreak())
            return false;
    }
}

// Items are painted in layout order, so later ones cover earlier ones. The height matters only to
// growing fields, which stretch down to it.
bool NCReportDirector::drawBand(const NCReportLayoutBand &band, double top, double height)
{
    for (const NCReportLayoutItem &item : band.items) {
        if (!drawItem(item, top, height))
            return false;
    }
    return true;
}

double NCReportDirector::textHeightMM(const NCReportLayoutItem &item, const QString &text) const
{
    const QFontMetricsF metrics(itemFont(item), m_output->device());
    const double width = m_output->scale().mmToRealPixel(item.geometry.width());
    const int flags = item.alignment | (item.wrap ? Qt::TextWordWrap : 0);
    // The rectangle is far taller than any page, so only the item's width limits the text and the
    // result is its full height.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, text);
    return m_output->scale().pixelToMM(bounds.height());
}

// Needs a valid ok pointer, which is set to false when the source text cannot be split or its data
// source is unknown, disabled or unopened. The foreground is written only when the row has a valid
// colour, so callers put their default in it first.
QVariant NCReportDirector::fieldValue(const QString &source, bool *ok, QColor *foreground) const
{
    QString id, column;
    *ok = false;
    if (!NCReportLayoutReader::splitSource(source, &id, &column))
        return QVariant();
    NCReportDataSource *dataSource = m_report->dataSource(id);
    if (!dataSource || !dataSource->isEnabled() || m_unopened.contains(dataSource))
        return QVariant();
    *ok = true;
    const QVariant value = dataSource->value(column, ok, Qt::DisplayRole);
    if (foreground && dataSource->useAppearanceRoles()
        && dataSource->appearanceRoles().contains(Qt::ForegroundRole)) {
        // A flag of its own, so that a missing colour does not mark the value itself as failed.
        bool colorOk = true;
        const QVariant color = dataSource->value(dataSource->columnIndexByName(column), &colorOk,
                                                 Qt::ForegroundRole);
        // Read by way of text, so a QColor and a name such as "#ff0000" both work.
        const QColor parsed(color.toString());
        if (parsed.isValid())
            *foreground = parsed;
    }
    return value;
}

QColor NCReportDirector::itemColor(const NCReportLayoutItem &item) const
{
    if (!item.colorSource.isEmpty()) {
        bool ok = true;
        // A field that is empty or holds no colour leaves the item's fixed colour in force.
        const QColor fromField(fieldValue(item.colorSource, &ok).toString());
        if (fromField.isValid())
            return fromField;
    }
    return item.color;
}

// The first origin that is set wins: system value, then parameter, then data source. Only the data
// source can change the foreground.
QString NCReportDirector::fieldText(const NCReportLayoutItem &item, QColor *foreground) const
{
    if (!item.system.isEmpty()) {
        if (item.system == QLatin1String("page"))
            return QString::number(m_page);
        if (item.system == QLatin1String("globalPage"))
            return QString::number(m_globalPage);
        if (item.system == QLatin1String("reportNumber"))
            return QString::number(m_reportNumber);
        if (item.system == QLatin1String("date"))
            return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        // Any system name other than those tested above gives the current date and time.
        return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    }
    if (!item.parameter.isEmpty()) {
        QVariant value = m_report->parameter(item.parameter);
        // The root is asked only when the report lacks the parameter. An empty text set on the
        // report is valid and hides the root's value.
        if (!value.isValid())
            value = m_root->parameter(item.parameter);
        return valueText(value, item.decimals);
    }
    bool ok = true;
    // The flag is not looked at: a source that cannot be read gives an invalid value, which
    // valueText() turns into an empty text.
    return valueText(fieldValue(item.source, &ok, foreground), item.decimals);
}

bool NCReportDirector::drawItem(const NCReportLayoutItem &item, double bandTop, double bandHeight)
{
    // Item positions are relative to the left margin and the band's top, not to the paper.
    const QPointF origin(m_layout->margins.left(), bandTop);
    const QRectF placed = item.geometry.translated(origin);
    switch (item.kind) {
    case NCReportLayoutItem::Field: {
        QColor color = itemColor(item);
        QString text = fieldText(item, &color);
        if (text.isEmpty())
            return true;
        const QFont font = itemFont(item);
        QRectF rect = placed;
        if (item.grow) {
            // The box reaches the band's lower edge even when another item made the band grow: at
            // 2 mm down in a 32 mm band it is 30 mm high. Vertical alignment works within that
            // height.
            rect.setHeight(qMax(rect.height(), bandHeight - item.geometry.y()));
        } else {
            // A box of fixed size shows with a mark that its text goes on.
            const QRectF box = toDevice(rect);
            text = NCReportText::fitToBox(text, font, m_output->device(), box.width(), box.height(),
                                          item.wrap);
        }
        m_painter->setFont(font);
        m_painter->setPen(color);
        m_painter->drawText(toDevice(rect), item.alignment | (item.wrap ? Qt::TextWordWrap : 0),
                            text);
        return true;
    }
    case NCReportLayoutItem::Image: {
        // A parameter comes before a data source, and either one replaces the fixed resource. If
        // the chosen one is empty, no picture is drawn and the resource does not step in.
        QString fileName = item.resource;
        if (!item.parameter.isEmpty()) {
            fileName = m_report->parameter(item.parameter).toString();
            // Unlike in fieldText(), an empty value is enough here to fall back to the root's
            // parameter.
            if (fileName.isEmpty())
                fileName = m_root->parameter(item.parameter).toString();
        } else if (!item.source.isEmpty()) {
            bool ok = true;
            fileName = fieldValue(item.source, &ok).toString();
        }
        if (!fileName.isEmpty())
            drawImageFile(fileName, toDevice(placed));
        return true;
    }
    case NCReportLayoutItem::Line: {
        const NCReportScale &scale = m_output->scale();
        QPen pen(item.lineColor);
        pen.setWidthF(scale.mmToRealPixel(item.lineWidth));
        m_painter->setPen(pen);
        // The line runs from the top left to the bottom right corner of the item, so a geometry
        // without height gives a horizontal line and one without width a vertical line.
        m_painter->drawLine(
                QLineF(scale.mmToPoint(placed.topLeft()), scale.mmToPoint(placed.bottomRight())));
        return true;
    }
    case NCReportLayoutItem::Rect: {
        QColor fill = item.fill;
        if (!item.fillSource.isEmpty()) {
            // A field that holds no colour gives its row's appearance colour, when it has one.
            bool ok = true;
            QColor appearance;
            const QColor fromField(fieldValue(item.fillSource, &ok, &appearance).toString());
            if (fromField.isValid())
                fill = fromField;
            else if (appearance.isValid())
                fill = appearance;
        }
        if (item.lineWidth > 0.0) {
            QPen pen(item.lineColor);
            pen.setWidthF(m_output->scale().mmToRealPixel(item.lineWidth));
            m_painter->setPen(pen);
        } else {
            // Needed for width 0, because a Qt pen of that width still draws a line one pixel
            // wide.
            m_painter->setPen(Qt::NoPen);
        }
        m_painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        m_painter->drawRect(toDevice(placed));
        // The brush is taken off again so that shapes painted later are not filled with this
        // colour.
        m_painter->setBrush(Qt::NoBrush);
        return true;
    }
    case NCReportLayoutItem::Graph: {
        NCReportGraphRenderer *renderer = m_report->graphItemRenderer(item.renderer);
        if (!renderer) {
            reportKitLog(Tavrin::Logging::CLogger::Warning,
                         QStringLiteral("no graph renderer %1 in report %2")
                                 .arg(item.renderer)
                                 .arg(m_reportNumber));
            // A missing renderer leaves its place empty and the report goes on.
            return true;
        }
        NCReportItem graphItem(item.parameters, placed, m_report->reportDef());
        // The renderer sees the item only during paintItem(). The item lives on this stack frame,
        // so the pointer is cleared right after the call and must not be kept.
        renderer->m_item = &graphItem;
        const int pageBefore = m_globalPage;
        renderer->paintItem(m_painter, m_output, toDevice(placed), QString());
        renderer->m_item = nullptr;
        if (m_globalPage != pageBefore)
            m_positionMoved = true;
        // A page break inside the renderer ends a page; a failure there ends the run.
        return m_error.isEmpty();
    }
    case NCReportLayoutItem::Contents:
        return writeContents(item);
    }
    return true;
}

// Gives no result on purpose of its callers: a picture that cannot be read or is too large is
// logged, its place stays empty and the run goes on.
void NCReportDirector::drawImageFile(const QString &fileName, const QRectF &rect)
{
    QImageReader reader(fileName);
    // Asked before decoding, so the limits below apply before memory is taken for the pixels. A
    // format that cannot tell its size in advance is refused as unreadable.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        reportKitLog(Tavrin::Logging::CLogger::Warning,
                     QStringLiteral("cannot read picture ") + fileName);
        return;
    }
    if (size.width() > MaximumImageSide || size.height() > MaximumImageSide
        || qint64(size.width()) * size.height() > MaximumImagePixels) {
        reportKitLog(Tavrin::Logging::CLogger::Warning,
                     QStringLiteral("picture %1 of %2x%3 pixels is too large")
                             .arg(fileName)
                             .arg(size.width())
                             .arg(size.height()));
        return;
    }
    // The largest size of the same proportions that fits the box: 4000 x 3000 pixels in a box of
    // 1000 x 1000 become 1000 x 750. A box that rounds to nothing gives an empty size and no
    // picture.
    const QSize placed = size.scaled(rect.size().toSize(), Qt::KeepAspectRatio);
    if (placed.isEmpty())
        return;
    // Decoded at the placed size: a full photo is never held for a thumbnail's worth of page.
    if (placed.width() < size.width())
        reader.setScaledSize(placed);
    // A picture smaller than its box is decoded at its own size and enlarged by drawImage().
    const QImage image = reader.read();
    if (image.isNull()) {
        reportKitLog(Tavrin::Logging::CLogger::Warning,
                     QStringLiteral("cannot decode picture ") + fileName);
        return;
    }
    // Centres the picture in its box; the 1000 x 750 one gets 125 free above and below.
    const QRectF target(rect.x() + (rect.width() - placed.width()) / 2.0,
                        rect.y() + (rect.height() - placed.height()) / 2.0, placed.width(),
                        placed.height());
    m_painter->drawImage(target, image);
}

// Paints nothing but appends one line to the contents file when its band is drawn, so the page
// numbers are those of the page the item landed on. The file is opened anew for each entry.
bool NCReportDirector::writeContents(const NCReportLayoutItem &item)
{
    QColor ignored;
    const QString description = contentsText(fieldText(item, &ignored));
    QFile file(m_root->contentsFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return fail(QStringLiteral("cannot write the contents file: ") + file.errorString());
    QByteArray line;
    // Only an empty or new file gets the column names; later entries, also those of further
    // reports, go under the same header.
    if (file.size() == 0)
        line = ContentsHeader;
    // One pass over the pattern: a description holding "%5" stays as it is.
    line += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(QString::number(m_reportNumber), QString::number(m_contentsIndex++),
                         QString::number(item.level), description, QString::number(m_page),
                         QString::number(m_globalPage))
                    .toUtf8();
    // The sizes compared are bytes of UTF-8. QFile buffers what it writes, so without the flush an
    // error such as a full disk might not show here.
    if (file.write(line) != line.size() || !file.flush())
        return fail(QStringLiteral("cannot write the contents file: ") + file.errorString());
    return true;
}
