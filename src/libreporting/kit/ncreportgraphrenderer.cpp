/*
 * Supplies the defaults that a renderer inherits when it overrides little more than paintItem, and
 * the path from a renderer through its item and report to the director.
 */
#include "libreporting/kit/ncreportgraphrenderer.h"

#include "libreporting/kit/ncreportdef.h"

#include <QPainter>

NCReportGraphRenderer::NCReportGraphRenderer() = default;

NCReportGraphRenderer::~NCReportGraphRenderer() = default;

void NCReportGraphRenderer::paintEditorItem(QPainter *painter, const QRectF &rect,
                                            const QString &itemData)
{
    painter->drawRect(rect);
    painter->drawText(rect, Qt::AlignCenter, itemData.isEmpty() ? m_id : itemData);
}

double NCReportGraphRenderer::calculateHeightMM(NCReportOutput *) const
{
    return -1.0;
}

// A default QSizeF is invalid, with -1 for width and height, so isValid() tells it from a real
// size.
QSizeF NCReportGraphRenderer::calculateSizeMM(NCReportOutput *) const
{
    return QSizeF();
}

QSizeF NCReportGraphRenderer::calculateSizeMM(NCReportOutput *, const QSizeF &layoutSize) const
{
    return layoutSize;
}

QString NCReportGraphRenderer::dataSourceID() const
{
    return QString();
}

bool NCReportGraphRenderer::isValidLocation() const
{
    return true;
}

NCReportDef *NCReportGraphRenderer::reportDef() const
{
    // m_item starts out null, so outside painting this gives null.
    return m_item ? m_item->reportDef() : nullptr;
}

// Null without an item or without a report; a renderer tests the result before breaking pages.
NCReportDirector *NCReportGraphRenderer::director() const
{
    NCReportDef *def = reportDef();
    return def ? def->director() : nullptr;
}

NCReportItem::NCReportItem(const QHash<QString, QVariant> &parameters, const QRectF &rectMM,
                           NCReportDef *reportDef)
    : m_parameters(parameters), m_rectMM(rectMM), m_reportDef(reportDef)
{ }
