/*
 * Draws the pipe of one inspection as a vertical strip, with a mark at each observation's distance
 * and a table row beside it, spread over as many pages as the rows and the pipe need. A paint run
 * first sorts the observations, then computes one scale and a placement for each observation, and
 * only then draws page by page with a page break in between. Observations and placements are
 * parallel lists, and a page holds the index range it shows in both. The drawing methods share the
 * current page and a running x/y position, so they work only in the order in which the page loop
 * calls them. Lengths are given in millimetres and turned into device units through the output of
 * the running paint.
 */
#include "libreporting/graphs/cpipegraphrenderer.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationobject.h"
#include "libprojectdb/inspectionobjects/cpipeobservationphotoobject.h"
#include "libprojectdb/inspectionobjects/observationremarkhelper.h"
#include "libprojectdb/objects/cgenericpipeobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/creportinglibrary.h"
#include "libreporting/datasources/csingleobjectdatasource.h"
#include "libreporting/kit/ncreportdef.h"
#include "libreporting/kit/ncreportdirector.h"
#include "libreporting/kit/ncreportoutput.h"
#include "libreporting/kit/ncreporttext.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtranslation/ctranslator.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace Tavrin::Reporting {

namespace {

// An observation's row takes at most this share of a page, so a page holds a few of them.
constexpr double MaximumRowShareOfPage = 3.0;

const QString GraphContext = QStringLiteral("Tavrin.Merivane.App.ReportingPipeGraph");

QString pipeGraphText(const QString &key, const QString &english)
{
    return Translation::CTranslator::instance()->txt(GraphContext, key, english);
}

// Lengths and scales up to this size count as zero, which keeps them out of divisions.
constexpr double PipeGraphTiny = 1e-12;

// A whole number from a text field; 0 when it is none.
int wholeNumber(const QVariant &value)
{
    bool ok = false;
    // toInt takes whole numbers only, so "3.5" gives 0 just as an empty text does, while " 7 "
    // gives 7 after trimming.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

// No pipe is a thousand kilometres long.
constexpr double MaximumDistance = 1e6;

// Where an observation is laid out. A distance that is no number or lies beyond any pipe (a
// damaged or foreign project) counts as the pipe's start: laid out as it is, it would ask for
// pages of bare pipe without end.
double layoutDistance(const QSharedPointer<Database::CPipeObservationObject> &observation)
{
    const double distance = observation->distanceValue();
    return qIsFinite(distance) && qAbs(distance) <= MaximumDistance ? distance : 0.0;
}

} // namespace

// The column table gives the field name, the left edge and width in millimetres, the text flags
// and the caption. The left edges count from the left margin: the observation text starts at 47
// and is 60 wide, so it ends at 107, just before the next column at 109. The two wrap flags also
// decide which cells take part in the row height and which may be cut. Captions are translated
// here, once for each renderer.
CPipeGraphRenderer::CPipeGraphRenderer() : m_font(QStringLiteral("Arial"))
{
    setId(QStringLiteral("CPipe"));
    m_font.setPointSize(8);
    m_columns = {
            {QStringLiteral("OBS_Distance"), 0, 25, Qt::AlignHCenter,
             pipeGraphText(QStringLiteral("PipeGraphDistanceCaption"), QStringLiteral("POSITION"))
                     + QStringLiteral(" [") + Shared::CLocaleSupport::getDistanceUnitString()
                     + QStringLiteral("]")},
            {QStringLiteral("OBS_RateValue"), 25, 5, Qt::AlignLeft,
             pipeGraphText(QStringLiteral("ObservationRateTwoLetters"), QStringLiteral("DC"))},
            {QStringLiteral("OBS_OpCode"), 32, 13, Qt::AlignLeft,
             pipeGraphText(QStringLiteral("PipeGraphCodeCaption"), QStringLiteral("CODE"))},
            {QStringLiteral("OBS_Observation"), 47, 60, Qt::AlignLeft | Qt::TextWordWrap,
             pipeGraphText(QStringLiteral("PipeGraphObservationCaption"),
                           QStringLiteral("OBSERVATION"))},
            {QStringLiteral("OBS_TimeCtr"), 109, 15, Qt::AlignLeft | Qt::TextWordWrap,
             pipeGraphText(QStringLiteral("PipeGraphVideoPositionCaption"),
                           QStringLiteral("VIDEO"))},
            {QStringLiteral("PHOTO_FILE_NAME"), 125, 45, Qt::AlignLeft | Qt::TextWrapAnywhere,
             pipeGraphText(QStringLiteral("PipeGraphFilenameCaption"), QStringLiteral("FOTO"))},
    };
}

CPipeGraphRenderer::~CPipeGraphRenderer() = default;

void CPipeGraphRenderer::paintEditorItem(QPainter *painter, const QRectF &rect,
                                         const QString &itemData)
{
    NCReportGraphRenderer::paintEditorItem(painter, rect, itemData);
}

// Copies the pages out, so the result stays usable after the next paint clears the renderer's own
// list.
QList<GraphReportPage> CPipeGraphRenderer::pages() const
{
    QList<GraphReportPage> pages;
    for (const PagePointer &page : m_pages)
        pages << *page;
    return pages;
}

// Names of up to 15 characters stay whole; one of 16 is printed as its first 15 characters and the
// mark.
QString CPipeGraphRenderer::shortenedNodeName(const QString &name)
{
    return name.size() >= 16 ? name.left(15) + QStringLiteral("[...]") : name;
}

// Without an output the millimetres come back unchanged, so m_output has to be set before anything
// is measured or drawn.
double CPipeGraphRenderer::px(double mm) const
{
    return m_output ? m_output->scale().mmToRealPixel(mm) : mm;
}

double CPipeGraphRenderer::spaceToBottom() const
{
    NCReportDirector *director = this->director();
    return director ? px(director->spaceToBottomMM(-1.0)) : 0.0;
}

double CPipeGraphRenderer::bottomY() const
{
    NCReportDirector *director = this->director();
    return director ? px(director->bottomYPosMM()) : 0.0;
}

// Measured when the layout is prepared, so it describes the first page.
double CPipeGraphRenderer::maxPipeLength() const
{
    // One top margin is the gap that paintGraph leaves above the pipe; the second one keeps the
    // same gap free at the foot.
    return m_space - 2.0 * topMargin();
}

// The length of pipe drawn on the current page. The first page stops at its last mark, because
// startNewPage lets the next page's offset begin right there. A page that is neither first nor
// last is filled from top to bottom, also when it shows no observation.
double CPipeGraphRenderer::pipeLength() const
{
    if (!m_currentPage)
        return 0.0;
    if ((m_currentPage->isFirst || m_currentPage->isLast) && m_currentPage->lastIndex >= 0
        && m_currentPage->lastIndex < m_placements.size()) {
        // Placements are relative to their page, while m_pipeEnd counts from the start of the
        // whole pipe, hence the offset below. With a last mark at 300, a pipe end of 900, an
        // offset of 500 and room for 700, the last page draws max(300, min(400, 700)) = 400.
        const double lastMark = m_placements.at(m_currentPage->lastIndex).pipeY;
        // The last page runs on to the section's end beyond its last observation.
        if (m_currentPage->isLast && m_pipeEnd > 0.0)
            return qMax(lastMark, qMin(m_pipeEnd - m_currentPage->offset, maxPipeLength()));
        return lastMark;
    }
    return maxPipeLength();
}

// Measures the text wrapped at the given width, or at the default text width when that is zero or
// less. It uses m_font, not the painter's font, so both must agree when the text is drawn. The
// huge rectangle height leaves the text unlimited downwards, and the extra unit takes up rounding.
double CPipeGraphRenderer::textRowHeight(const QString &text, double width) const
{
    const QFontMetricsF metrics(m_font, m_output ? m_output->device() : nullptr);
    const double wrap = width > 0.0 ? width : px(m_textWidth);
    return metrics.boundingRect(QRectF(0, 0, wrap, 1e9), Qt::AlignLeft | Qt::TextWordWrap, text)
                   .height()
           + 1.0;
}

// Finds the inspection through the data source that the report item names in its "wDataSourceId"
// parameter. If the item, the source or a fitting object is missing, m_inspection keeps the value
// it had.
void CPipeGraphRenderer::setInspectionFromPrintedItem()
{
    if (!item() || !reportDef())
        return;
    const QString id = item()->parameter(QStringLiteral("wDataSourceId")).toString();
    auto *source = qobject_cast<CSingleObjectDataSource *>(reportDef()->dataSource(id));
    if (!source)
        return;
    const auto object = source->sourceObject();
    if (object && object->objectType() == Database::ObjectTypePipeInspection)
        m_inspection = object.dynamicCast<Database::CPipeInspectionObject>();
}

void CPipeGraphRenderer::sortObservations()
{
    m_observations.clear();
    if (!m_inspection)
        return;
    for (int i = 0; i < m_inspection->observationCount(); ++i) {
        if (const auto observation = m_inspection->observation(i))
            m_observations << observation;
    }
    // The sort compares the cleaned distance, because a raw NaN would break the ordering
    // std::stable_sort relies on. Being stable, it keeps observations at the same distance in the
    // order of the inspection. Pages and placements refer to this order by index, so the list must
    // not change once they are built.
    std::stable_sort(m_observations.begin(), m_observations.end(),
                     [](const ObservationPointer &a, const ObservationPointer &b) {
                         return layoutDistance(a) < layoutDistance(b);
                     });
}

void CPipeGraphRenderer::initializeCoordinates()
{
    m_currentX = m_itemRect.left();
    m_currentY = m_itemRect.top();
}

// Later pages take over the scale of the first one, so the whole pipe is drawn at one scale. The
// 1.0 holds only for the first page, until prepareObservationData has computed the real value.
CPipeGraphRenderer::PagePointer CPipeGraphRenderer::createPage(bool isFirst, int firstIndex,
                                                               int lastIndex) const
{
    auto page = PagePointer::create();
    page->isFirst = isFirst;
    page->firstIndex = firstIndex;
    page->lastIndex = lastIndex;
    page->scale = m_pages.isEmpty() ? 1.0 : m_pages.first()->scale;
    return page;
}

// Looks at the text row alone, not at the mark on the pipe, so the answer does not depend on the
// scale. m_space was measured on the first page; later pages gain the height of the report header.
// With a limit of 900 and a header of 80, a row ending at 950 is too low on the first page but
// fits on a later one.
bool CPipeGraphRenderer::exceedsAvailabeSpace(const PipeObservation &placement,
                                              bool isFirstPage) const
{
    double limit = m_space - bottomMargin() - 3.0;
    if (!isFirstPage && reportDef())
        limit += qRound(px(reportDef()->reportHeaderHeightMM()));
    return placement.textY + placement.textHeight > limit;
}

// The row of observation index below the previous placement (the first row of a page at 0).
PipeObservation CPipeGraphRenderer::placement(int index, double pipeY) const
{
    // The row is stacked under the last entry of m_placements, so rows must be appended in index
    // order. startNewPage sets textY back to 0 for a row that opens a page.
    PipeObservation placement;
    placement.pipeY = pipeY;
    if (index > 0 && !m_placements.isEmpty())
        placement.textY = m_placements.last().textY + m_placements.last().textHeight;
    // The row is as tall as the tallest text it prints, up to a share of the page: a longer
    // text is cut with a mark when it is drawn rather than run off the page. Each wrapping cell
    // is measured at its own column's width, where it is drawn: measured wider, a text one line
    // short there was cut with a mark ("at 3 o'cloc..."), and measuring the observation text
    // alone cut an observation's second photo name from its cell.
    double height = 0.0;
    for (const CPipeGraphColumnData &column : qAsConst(m_columns)) {
        if (column.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) {
            height = qMax(height, textRowHeight(cellText(m_observations.at(index), column),
                                                px(column.width)));
        }
    }
    // At least one line of text is allowed however small the page is. With 900 units usable, a
    // text 500 high gets a row of 300 plus the spacing; drawData takes the spacing off again and
    // cuts the text to those 300.
    const double most = qMax(textRowHeight(QStringLiteral("XYZ"), 0.0),
                             (m_space - bottomMargin() - 3.0) / MaximumRowShareOfPage);
    placement.textHeight = qMin(height, most) + textRowSpacing();
    return placement;
}

// Works in two passes over the observations: the first finds the scale from the rows that fit the
// first page, the second places every observation at that scale and opens new pages. It expects
// the first page in m_pages and at least one observation. It returns false when the page has no
// room for a pipe, and nothing is drawn then.
bool CPipeGraphRenderer::prepareObservationData()
{
    m_abandonedStartY = -1.0;
    m_pipeEnd = 0.0;
    m_space = spaceToBottom();
    if (maxPipeLength() <= 0.0)
        return false;
    PagePointer page = m_pages.first();
    const int n = m_observations.size();
    // The scaled pipe leaves room for a manhole at either end of the first page.
    const double a = maxPipeLength() - 2.0 * manHoleWidth();
    // A distance is taken as millimetres on paper here, so a scale of 1 draws one unit of distance
    // as one millimetre. Negative distances count as the start of the pipe.
    auto unscaled = [&](int i) {
        return qMax(0.0, px(layoutDistance(m_observations.at(i))));
    };

    // The scale that puts the last observation whose row fits the first page at the length a.
    // When every row fits, the section's own length goes there instead where it is longer: a
    // mark lies at its distance's share of the section, not at the pipe's end because it is the
    // last one.
    const double sectionEnd = px(sectionLength());
    bool allFit = true;
    double scale = 0.0;
    for (int i = 0; i < n; ++i) {
        const double y = unscaled(i) - page->offset;
        const PipeObservation row = placement(i, y);
        m_placements << row;
        // Example with a = 600 and marks at 100, 200 and 300 before scaling: if the third row does
        // not fit, the scale is 600 / 200 = 3. The second mark then lies at 600 and the third, at
        // 900, goes to the next page.
        if (exceedsAvailabeSpace(row, true)) {
            // A first row taller than the page has no previous observation to fit: the page
            // then holds the pipe up to the farthest observation.
            const double divisor = i > 0 ? unscaled(i - 1) - page->offset : 0.0;
            scale = qAbs(divisor) > PipeGraphTiny ? a / divisor : 0.0;
            allFit = false;
            break;
        }
        scale = qAbs(y) > PipeGraphTiny ? a / y : 0.0;
    }
    // If all three rows of that example fit and the section ends at 400, the scale becomes 600 /
    // 400 = 1.5: the last mark lies at 450 and the pipe ends at 600.
    if (allFit && n > 0 && sectionEnd > unscaled(n - 1) + PipeGraphTiny)
        scale = a / sectionEnd;
    // Observations all at the pipe's start give no length to scale by; any positive scale
    // keeps the text "1:…" and the pages sound.
    if (scale <= PipeGraphTiny || !qIsFinite(scale)) {
        // Also reached with a negative a, on a page shorter than two manholes. Raising both terms
        // to at least one millimetre keeps the quotient above zero: with a = 600, one millimetre =
        // 4 units and all marks at 0, it is 150.
        const double farthest = n > 0 ? unscaled(n - 1) : 0.0;
        scale = qMax(a, px(1.0)) / qMax(farthest, px(1.0));
    }
    page->scale = scale;
    m_pipeEnd = sectionEnd * scale;

    // The rows of the first pass served only to find the scale. They have to go, since placement()
    // stacks each row on the last entry and the index of a placement must equal that of its
    // observation.
    m_placements.clear();
    for (int i = 0; i < n; ++i) {
        PipeObservation row = placement(i, qMax(0.0, unscaled(i) * scale) - page->offset);
        // A page also ends when the mark would lie beyond the pipe's room, even if the text row
        // still fits. The index test keeps the first observation on the first page however tall
        // its row is; a new page there would leave the first one with a last index of -1.
        // startNewPage changes both row and page, so the row is appended after it.
        if (page->firstIndex != i
            && (exceedsAvailabeSpace(row, page->isFirst) || row.pipeY > maxPipeLength()))
            startNewPage(i, row, page);
        m_placements << row;
    }
    m_pages.last()->isLast = true;
    return true;
}

// The section's length, or else the inspected length; 0 when neither is known.
double CPipeGraphRenderer::sectionLength() const
{
    // The same limits apply to both lengths: finite, above zero and not beyond MaximumDistance. A
    // section length of 0 with 42.5 inspected gives 42.5. On a result of 0 the scale comes from
    // the observations alone and the drawn pipe ends at the last mark.
    if (!m_inspection)
        return 0.0;
    const auto pipe = m_inspection->parentObject().dynamicCast<Database::CGenericPipeObject>();
    double length = pipe ? pipe->pipeLength() : 0.0;
    if (!qIsFinite(length) || length <= 0.0 || length > MaximumDistance)
        length = m_inspection->inspectedLength();
    return qIsFinite(length) && length > 0.0 && length <= MaximumDistance ? length : 0.0;
}

// Closes the page at the observation before index and opens the next one, whose pipe goes on where
// the last mark was. The offset is the scaled pipe length that lies above the page. On return,
// page points to the page that shows the observation, and placement is made relative to it.
void CPipeGraphRenderer::startNewPage(int index, PipeObservation &placement, PagePointer &page)
{
    const int n = m_observations.size();
    page->lastIndex = index - 1;
    const double previousPipeY = m_placements.isEmpty() ? 0.0 : m_placements.last().pipeY;
    PagePointer next = createPage(false, index, n - 1);
    next->offset = page->offset + previousPipeY;
    const double scaled = px(layoutDistance(m_observations.at(index))) * next->scale;
    double y = scaled - next->offset;
    // A negative distance is not raised to 0 in this calculation, so its mark can come out above
    // the page. The offset then moves back until the mark sits at the top.
    if (y < 0.0) {
        next->offset += y;
        y = 0.0;
    } else {
        // A gap longer than a page is bridged by pages of bare pipe, marked by a first index of
        // -1. With room for 700, an offset of 500 and a mark at 2300, two bare pages start at 500
        // and 1200, and the mark lies at 400 on the page starting at 1900. The loop ends because
        // prepareObservationData has made sure that the room is above zero.
        while (y > maxPipeLength()) {
            next->firstIndex = -1;
            next->lastIndex = index;
            m_pages << next;
            const double offset = next->offset + maxPipeLength();
            next = createPage(false, index, n - 1);
            next->offset = offset;
            y = scaled - next->offset;
        }
    }
    m_pages << next;
    page = next;
    placement.pipeY = y;
    placement.textY = 0.0;
}

void CPipeGraphRenderer::paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                                   const QString &)
{
    // Cleared before any return, so that pages() does not report the pages of an earlier paint
    // when nothing is drawn.
    m_pages.clear();
    m_placements.clear();
    m_currentPage.reset();
    setInspectionFromPrintedItem();
    sortObservations();
    if (!m_inspection || m_observations.isEmpty() || !director() || !painter || !output)
        return;
    m_painter = painter;
    m_output = output;
    m_itemRect = rect;
    initializeCoordinates();
    m_pages << createPage(true, 0, m_observations.size() - 1);
    if (prepareObservationData()) {
        loadLegend();
        // No save/restore: a page break may end the painter on one page and begin it anew.
        paintGraph();
        painter->setPen(QPen(Qt::black));
        painter->setBrush(Qt::NoBrush);
    }
    // The graph takes up the rest of its last page, and the paint position is moved to the foot
    // even when there was no room to draw.
    director()->setPaintPosY(director()->bottomYPosMM());
}

QPen CPipeGraphRenderer::ordinaryPen() const
{
    return QPen(QBrush(Qt::black), lineWidth(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Draws the pages in order, moving m_currentY down from the page top to the end of the pipe. The
// header comes first because drawScale needs the position it stores, and the pipe precedes the
// scale because it sets the scale text. Every page sets font and pens again in drawHeader and
// drawBorder, so nothing depends on the painter's state surviving a page break.
void CPipeGraphRenderer::paintGraph()
{
    m_painter->setPen(ordinaryPen());
    for (const PagePointer &page : qAsConst(m_pages)) {
        m_currentPage = page;
        drawHeader();
        drawBorder();
        m_currentY += topMargin();
        double manholeTop = m_currentY;
        // Only the first page keeps room for the upper manhole above the pipe. Marks, rows and
        // arrows count from the pipe's top below it.
        if (page->isFirst) {
            manholeTop = m_currentY;
            m_currentY += manHoleWidth();
            drawWaterDirection();
            drawFlowDirection();
        }
        drawPipe();
        drawObservationPoints();
        drawConnectiveLines();
        drawTexts();
        if (page->isFirst) {
            // The upper manhole is drawn after the pipe, so the position goes back up to it and is
            // then restored for the step over the pipe's length. The names follow the inspection:
            // in direction 1 the from node stands at the top, otherwise the to node.
            const double saved = m_currentY;
            m_currentY = manholeTop;
            drawManHole(PipeGraphUpper,
                        getNodeKey(m_inspection->inspectionDirection() == 1 ? PipeGraphUpper
                                                                            : PipeGraphLower),
                        true);
            drawScale();
            m_currentY = saved;
        }
        m_currentY += pipeLength();
        if (page->isLast)
            drawManHole(PipeGraphLower,
                        getNodeKey(m_inspection->inspectionDirection() == 1 ? PipeGraphLower
                                                                            : PipeGraphUpper),
                        false);
        m_painter->setClipping(false);
        m_painter->resetTransform();
        if (!page->isLast) {
            director()->pageBreak(false, false);
            // The item keeps its place across; the paint position gives the new page's top.
            m_currentX = m_itemRect.left();
            m_currentY = m_output->scale().mmToPoint(director()->paintPosMM().y());
        }
    }
}

// The weight is changed in m_font itself, because the text heights are measured with it. It must
// be back to normal before the rows are drawn, or they would no longer match the heights measured
// for their placements.
void CPipeGraphRenderer::drawHeader()
{
    m_font.setWeight(QFont::Bold);
    m_painter->setFont(m_font);
    for (const CPipeGraphColumnData &column : qAsConst(m_columns))
        drawData(-1, column, px(1.0));
    m_font.setWeight(QFont::Normal);
    m_painter->setFont(m_font);
}

// The frame runs from m_currentY to the bottom of the page, so it has to be drawn while m_currentY
// is still at the page's top.
void CPipeGraphRenderer::drawBorder()
{
    m_painter->setPen(QPen(QBrush(Qt::black), px(0.5)));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(m_currentX, m_currentY, m_itemRect.width(), bottomY() - m_currentY));
    m_painter->setPen(ordinaryPen());
}

void CPipeGraphRenderer::drawPipe()
{
    m_painter->setBrush(QBrush(Qt::lightGray));
    const double length = pipeLength();
    if (qAbs(length) <= PipeGraphTiny)
        return;
    const double x = m_currentX + leftMargin() - 1.0;
    m_painter->drawRect(QRectF(x, m_currentY, pipeWidth(), length));
    m_painter->drawLine(QPointF(x, m_currentY), QPointF(x, m_currentY + length));
    m_painter->drawLine(QPointF(x + pipeWidth(), m_currentY),
                        QPointF(x + pipeWidth(), m_currentY + length));
    // At a scale of 1 a metre is drawn as a millimetre, which is 1:1000. A scale of 4 therefore
    // reads 1:250, and a scale of 3 reads 1:333, as the fraction is dropped.
    const double scale = m_currentPage->scale;
    // The scale is positive by construction; the guard keeps a broken one from dividing by 0.
    m_scaleText = pipeGraphText(QStringLiteral("PipeScale"), QStringLiteral("Scale"))
                  + QStringLiteral(" 1:")
                  + (scale > PipeGraphTiny ? QString::number(qint64(1000.0 / scale))
                                           : QStringLiteral("-"));
}

void CPipeGraphRenderer::drawObservationPoints()
{
    if (m_currentPage->firstIndex < 0)
        return;
    for (int i = m_currentPage->firstIndex; i <= m_currentPage->lastIndex; ++i)
        drawObservationPoint(m_observations.at(i), QPointF(m_currentX + leftMargin() - 1.0,
                                                           m_currentY + m_placements.at(i).pipeY));
}

// Draws the mark across the pipe and, depending on the code's type flags, a lateral or the limit
// of an abandoned area. The clock position comes from OBS_BendClkH if that is filled, else from
// the two clock fields: 3 and 6 give 4 by whole-number division, and a single one counts alone.
// With none the clock is 0, which drawLateral shows as a circle.
void CPipeGraphRenderer::drawObservationPoint(const ObservationPointer &observation,
                                              const QPointF &point)
{
    m_painter->drawLine(point, QPointF(point.x() + pipeWidth(), point.y()));
    const int flags = observation->codeTypeFlags();
    if (flags & (8 | 16)) {
        int clock = 0;
        const QString bend = observation->readValue(QStringLiteral("OBS_BendClkH")).toString();
        if (!bend.isEmpty()) {
            clock = wholeNumber(bend);
        } else {
            const int c1 = wholeNumber(observation->readValue(QStringLiteral("OBS_ClockPos1")));
            const int c2 = wholeNumber(observation->readValue(QStringLiteral("OBS_ClockPos2")));
            if (c1 > 0 && c2 > 0)
                clock = (c1 + c2) / 2;
            else if (c1 > 0)
                clock = c1;
            else
                clock = c2 < 0 ? 0 : c2;
        }
        drawLateral(clock, point, m_inspection->inspectionDirection());
    } else if ((flags & 1) && (m_inspection->controlFlags() & 2)) {
        drawAbandonedArea(point);
    }
}

// Clock 0 or 12 gives a circle inside the pipe's width, the other hours a stub at its side: 7 to
// 11 on the right, 1 to 6 mirrored to the left. In inspection direction 1 the stub slants upwards,
// in direction 2 downwards. Clock values or directions out of range draw nothing.
void CPipeGraphRenderer::drawLateral(int clock, const QPointF &point, int direction)
{
    const double w = pipeWidth();
    const double a = lateralAltitude();
    const double l = lineWidth();
    if (clock == 0 || clock == 12) {
        const double r = (w - 2.0 * l) / 2.0;
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawEllipse(
                QRect(int(point.x() + l), int(point.y() - r), int(2 * r), int(2 * r)));
        return;
    }
    if (clock > 12 || clock < 0 || direction < 0 || direction > 2)
        return;
    QPointF p0(point.x() + w, point.y() - w / 2);
    QPointF p1(point.x() + w, point.y() + w / 2);
    QPointF p2(point.x() + w + a, point.y() - w / 2 - a);
    QPointF p3(point.x() + 2 * w + a, point.y() - w / 2 - a);
    // Reflects the corners about the pipe's axis: p0 and p1 move from the right edge to the left
    // one, and p2 goes from a beyond the right edge to a beyond the left.
    auto mirror = [&]() {
        p0.rx() -= w;
        p1.rx() -= w;
        p2.rx() -= w + 2 * a;
        p3.rx() -= 3 * w + 2 * a;
    };
    QPolygonF polygon;
    if (direction == 1) {
        if (clock < 7)
            mirror();
        polygon << p0 << p1 << p3 << p2;
    } else if (direction == 2) {
        // Turns the outer end from above the pipe joint to the same distance below it. The corner
        // order changes with it, since the edges of the polygon would cross otherwise.
        p2.ry() += w + 2 * a;
        p3.ry() += w + 2 * a;
        if (clock < 7)
            mirror();
        polygon << p0 << p1 << p2 << p3;
    } else {
        p2.setY(p0.y());
        p3 = QPointF(p2.x(), p1.y());
        polygon << p0 << p1 << p3 << p2;
    }
    m_painter->setBrush(QBrush(Qt::lightGray));
    m_painter->setPen(ordinaryPen());
    m_painter->drawPolygon(polygon);
}

// Works on pairs of calls: the first one only remembers its position, the next one strokes both
// ends in red. The value -1.0, set by prepareObservationData, means that no start is known yet.
// The stretch between is blanked only if less than the section's length was inspected.
void CPipeGraphRenderer::drawAbandonedArea(const QPointF &point)
{
    if (qFuzzyCompare(m_abandonedStartY, -1.0)) {
        m_abandonedStartY = point.y();
        return;
    }
    const auto pipe = m_inspection->parentObject().dynamicCast<Database::CGenericPipeObject>();
    if (pipe && m_inspection->inspectedLength() < pipe->pipeLength()) {
        m_painter->fillRect(
                QRectF(point.x(), m_abandonedStartY, pipeWidth(), point.y() - m_abandonedStartY),
                Qt::white);
    }
    const double d = px(2.0);
    const QPen red(QBrush(Qt::red), px(0.4));
    m_painter->setPen(red);
    for (const double y : {point.y(), m_abandonedStartY}) {
        for (const double lower : {0.0, 2.0 * red.widthF()})
            m_painter->drawLine(QPointF(point.x() - d, y + lower),
                                QPointF(point.x() + pipeWidth() + d, y - d + lower));
    }
    m_painter->setPen(ordinaryPen());
}

// Rows are stacked by text height while marks lie at their distance, so each pair is joined by a
// slanting line that runs on as a rule under the row's columns. It meets the row at a quarter of
// its height.
void CPipeGraphRenderer::drawConnectiveLines()
{
    if (m_currentPage->firstIndex < 0)
        return;
    for (int i = m_currentPage->firstIndex; i <= m_currentPage->lastIndex; ++i) {
        const PipeObservation &row = m_placements.at(i);
        const QPointF mark(m_currentX + leftMargin() + pipeWidth() - 1.0, m_currentY + row.pipeY);
        const QPointF end(m_currentX + leftMargin() + axisLineWidth(),
                          m_currentY + row.textY + row.textHeight / 4.0);
        m_painter->drawLine(mark, end);
        m_painter->drawLine(end, QPointF(end.x() + underLineWidth(), end.y()));
    }
}

void CPipeGraphRenderer::drawTexts()
{
    if (m_currentPage->firstIndex < 0)
        return;
    // Lifts the texts by one line, so that a row's first line stands above its connecting line and
    // not on it.
    const double dy = -textRowHeight(QStringLiteral("XYZ"), 0.0);
    for (int i = m_currentPage->firstIndex; i <= m_currentPage->lastIndex; ++i) {
        for (const CPipeGraphColumnData &column : qAsConst(m_columns))
            drawData(i, column, dy);
    }
}

// Gives the text for measuring in placement() as well as for drawing in drawData, so a row's
// height fits what is printed. An observation's photos are matched by key and listed one to a
// line. Numbers get two decimals, the rate none; a field without a value gives an empty text.
QString CPipeGraphRenderer::cellText(const ObservationPointer &observation,
                                     const CPipeGraphColumnData &column) const
{
    if (column.columnName == QLatin1String("PHOTO_FILE_NAME")) {
        const QVariant key = observation->readValue(QStringLiteral("OBS_PK"));
        QStringList names;
        for (int i = 0; i < m_inspection->photoCount(); ++i) {
            const auto photo = m_inspection->photo(i);
            if (photo && photo->readValue(QStringLiteral("OMM_Observation_FK")) == key)
                names << photo->readValue(QStringLiteral("OMM_FileName")).toString();
        }
        return names.join(QLatin1Char('\n'));
    }
    const QVariant value = observation->readValue(column.columnName);
    if (!value.isValid() || value.isNull())
        return QString();
    QString text;
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // The locale's number form, as the report's other distances.
        text = CColumnNameResolver::numberLocale().toString(
                value.toDouble(), 'f', column.columnName == QLatin1String("OBS_RateValue") ? 0 : 2);
        break;
    default:
        text = value.toString();
    }
    if (column.columnName == QLatin1String("OBS_Observation")) {
        const QString remark = observation->remark().trimmed();
        if (!remark.isEmpty()
            && !Database::ObservationRemarkHelper::isIncludedInObservationText(*observation))
            text += QStringLiteral(" / ") + remark;
    }
    return text;
}

void CPipeGraphRenderer::loadLegend()
{
    if (m_legendLoaded)
        return;
    // Set before the lookup, so a failed one is not repeated. The legend is then empty and the
    // rows keep the ordinary pen colour.
    m_legendLoaded = true;
    m_legend.clear();
    const auto pipe = m_inspection->parentObject();
    const auto project = pipe ? Database::CDomainObject::projectFromObject(pipe) : nullptr;
    const auto catalogTemplate =
            project ? CReportingLibrary::templateSync(project->templateID()) : nullptr;
    if (!catalogTemplate)
        return;
    const bool lateral = pipe->objectType() == Database::ObjectTypeLateral;
    for (const auto &item : catalogTemplate->getLegendOfClassification(lateral))
        m_legend.append({item.numberFrom, item.numberTo, item.color});
}

// Draws one cell: the column's caption for a negative index, otherwise the observation's text. A
// caption also stores its position in m_headerY for drawScale. The pen is put back at the end, so
// a rate's colour does not carry over into the next cell.
void CPipeGraphRenderer::drawData(int index, const CPipeGraphColumnData &column, double dy)
{
    const double x = m_currentX + px(m_leftMargin + column.x);
    const double width = px(column.width);
    QString text;
    double y = 0.0;
    double height = 0.0;
    const QPen before = m_painter->pen();
    if (index < 0) {
        text = column.caption;
        height = textRowHeight(QStringLiteral("XYZ"), width);
        y = m_currentY + dy;
        m_headerY = y;
    } else {
        const ObservationPointer &observation = m_observations.at(index);
        text = cellText(observation, column);
        height = textRowHeight(text, width);
        y = m_currentY + m_placements.at(index).textY + dy;
        const double room = m_placements.at(index).textHeight - textRowSpacing();
        // The half unit of tolerance keeps rounding from cutting a text that just fits.
        if (height > room + 0.5 && (column.flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere))) {
            text = NCReportText::fitToBox(text, m_font, m_output->device(), width, room, true);
            height = room;
        }
        const QVariant rate = observation->obsRate();
        if (!rate.isNull() && rate.isValid()) {
            // The rate loses its fraction before it is compared, so 2.7 counts as 2. Both limits
            // of a legend entry are included, and where entries overlap the last match sets the
            // colour.
            const int classValue = int(rate.toDouble());
            for (const LegendEntry &entry : qAsConst(m_legend)) {
                if (entry.from <= classValue && classValue <= entry.to) {
                    QColor color;
                    color.setNamedColor(entry.color);
                    QPen pen = m_painter->pen();
                    pen.setColor(color);
                    m_painter->setPen(pen);
                }
            }
        }
    }
    m_painter->drawText(QRectF(x, y, width, height), column.flags, text);
    m_painter->setPen(before);
}

// Prints the scale below the first observation's row. It counts from m_headerY and not from
// m_currentY, so it relies on drawHeader and drawPipe having run for this page.
void CPipeGraphRenderer::drawScale()
{
    if (m_placements.isEmpty())
        return;
    const QFontMetricsF metrics(m_font, m_output->device());
    const PipeObservation &first = m_placements.first();
    const QRectF box(m_currentX + leftMargin() + 2.0 * axisLineWidth(),
                     m_headerY + first.textY + first.textHeight,
                     metrics.horizontalAdvance(m_scaleText) + 1.0, metrics.height());
    m_painter->drawText(box, Qt::AlignCenter, m_scaleText);
}

// Draws the circle centred on the pipe's axis at m_currentY: with a manhole 40 wide and a pipe of
// 20, it starts 10 left of the pipe. The name is centred on the same axis, but its left edge stays
// at least 12 units inside the graph. An empty name leaves the circle without a text.
void CPipeGraphRenderer::drawManHole(PipeGraphSections end, const QString &name, bool upper)
{
    m_painter->setBrush(QBrush(Qt::lightGray));
    if (end == PipeGraphLower && m_inspection->controlFlags() == 1) {
        // Abandoned: the drawing ends with a red double stroke instead of the manhole.
        const double d = px(2.0);
        const double x0 = m_currentX + leftMargin();
        const QPen red(QBrush(Qt::red), px(0.4));
        m_painter->setPen(red);
        for (const double lower : {0.0, 2.0 * red.widthF()})
            m_painter->drawLine(QPointF(x0 - d, m_currentY + lower),
                                QPointF(x0 + pipeWidth() + d, m_currentY - d + lower));
        m_painter->setPen(ordinaryPen());
        return;
    }
    const int left = int(m_currentX + leftMargin() - (manHoleWidth() - pipeWidth()) / 2.0);
    const int top = int(m_currentY) + (upper ? 2 : 0);
    m_painter->drawEllipse(QRect(left, top, int(manHoleWidth()), int(manHoleWidth())));
    if (name.isEmpty())
        return;
    const QString shown = shortenedNodeName(name);
    const QFontMetricsF metrics(m_font, m_output->device());
    const double width = metrics.horizontalAdvance(shown) + 1.0;
    double textLeft = int(int(m_currentX + leftMargin() + pipeWidth() / 2.0) - width / 2.0);
    textLeft = qMax(textLeft, m_currentX + 12.0);
    const double textTop = upper ? int(m_currentY - manHoleWidth() / 2.0 + metrics.height() / 2.0)
                                 : int(m_currentY + 1.5 * manHoleWidth());
    m_painter->setFont(m_font);
    m_painter->drawText(QRectF(textLeft, textTop, width, metrics.height()), Qt::AlignCenter, shown);
}

// Upper means the from node and lower the to node, whatever the inspection direction; the caller
// swaps them. Without a pipe or node the name is empty.
QString CPipeGraphRenderer::getNodeKey(PipeGraphSections end) const
{
    const auto pipe =
            m_inspection ? m_inspection->parentObject().dynamicCast<Database::CGenericPipeObject>()
                         : nullptr;
    if (!pipe)
        return QString();
    const auto node = end == PipeGraphUpper   ? pipe->fromNode()
                      : end == PipeGraphLower ? pipe->toNode()
                                              : nullptr;
    return node ? node->name() : QString();
}

void CPipeGraphRenderer::drawFlowDirection()
{
    const QImage picture(QStringLiteral("://images/insDirDown.png"));
    if (picture.isNull())
        return;
    const double height = px(10.0);
    const double width = height * picture.width() / picture.height();
    m_painter->drawImage(QRectF(m_currentX + px(2.0), m_currentY, width, height), picture);
}

void CPipeGraphRenderer::drawWaterDirection()
{
    const auto pipe = m_inspection->parentObject();
    QString code = pipe ? pipe->readValue(QStringLiteral("OBJ_FlowDir")).toString() : QString();
    if (code.isEmpty())
        code = QStringLiteral("1");
    const int flow = wholeNumber(code);
    // The arrow is relative to the drawing, which follows the inspection. Flow 1 points down in
    // inspection direction 1 and up in direction 2; flow 2 is the reverse. An empty field counts
    // as flow 1.
    const bool up = m_inspection->inspectionDirection() == 1 ? flow == 2 : flow != 2;
    const QImage picture(up ? QStringLiteral("://images/d_up.png")
                            : QStringLiteral("://images/d_down.png"));
    if (picture.isNull())
        return;
    // The height is fixed and the width follows from the picture's proportions. The picture is
    // centred a third of the way down the space left on the page.
    const double height = px(25.0);
    const double width = height * picture.width() / picture.height();
    m_painter->drawImage(QRectF(m_currentX + px(2.0) + 10.0,
                                m_currentY + spaceToBottom() / 3.0 - height / 2.0, width, height),
                         picture);
}

} // namespace Tavrin::Reporting
