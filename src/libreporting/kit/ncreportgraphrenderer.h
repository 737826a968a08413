#pragma once

#include "libreporting/libreporting_export.h"

#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

class NCReportDef;
class NCReportDirector;
class NCReportItem;
class NCReportOutput;
class QPainter;

// Draws a graph item of a layout. The report calls paintItem with the item's rectangle in the
// output's device units; while it runs, item(), reportDef() and director() describe the item,
// its report and the page position, and the renderer may break pages through the director.
class LIBREPORTING_EXPORT NCReportGraphRenderer
{
public:
    NCReportGraphRenderer();
    virtual ~NCReportGraphRenderer();

    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }

    virtual void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                           const QString &itemData) = 0;
    // A frame with the renderer's id, for previews without data.
    virtual void paintEditorItem(QPainter *painter, const QRectF &rect, const QString &itemData);
    // The item's height when the renderer decides it; negative: the layout's height.
    virtual double calculateHeightMM(NCReportOutput *output) const;
    virtual QSizeF calculateSizeMM(NCReportOutput *output) const;
    virtual QSizeF calculateSizeMM(NCReportOutput *output, const QSizeF &layoutSize) const;
    virtual QString dataSourceID() const;
    virtual bool isValidLocation() const;

    NCReportItem *item() const { return m_item; }
    NCReportDef *reportDef() const;
    NCReportDirector *director() const;

private:
    friend class NCReportDirector;
    QString m_id;
    NCReportItem *m_item = nullptr;
};

// The graph item being painted, as its renderer sees it.
class LIBREPORTING_EXPORT NCReportItem
{
public:
    NCReportItem(const QHash<QString, QVariant> &parameters, const QRectF &rectMM,
                 NCReportDef *reportDef);

    QVariant parameter(const QString &name) const { return m_parameters.value(name); }
    QHash<QString, QVariant> parameters() const { return m_parameters; }
    QRectF rectMM() const { return m_rectMM; }
    NCReportDef *reportDef() const { return m_reportDef; }

private:
    QHash<QString, QVariant> m_parameters;
    QRectF m_rectMM;
    NCReportDef *m_reportDef;
};
