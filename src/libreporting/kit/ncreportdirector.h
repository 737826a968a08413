#pragma once

#include "libreporting/libreporting_export.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariant>

class NCReport;
class NCReportDataSource;
class NCReportOutput;
class QPainter;
struct NCReportLayout;
struct NCReportLayoutBand;
struct NCReportLayoutDetail;
struct NCReportLayoutItem;

// Places the bands of a run on pages: page header, report header on a report's first page,
// detail bands row by row (details of a master after each master row), page footer. Positions
// are millimetres from the top of the page. Graph renderers read the room left and break pages
// through it; a page break ends the page with its footer and begins the next with its header.
class LIBREPORTING_EXPORT NCReportDirector
{
public:
    NCReportDirector(NCReport *root, NCReportOutput *output);
    ~NCReportDirector();

    // The room from y (the paint position when negative) to the top of the page footer.
    double spaceToBottomMM(double fromY = -1.0) const;
    double bottomYPosMM() const;
    QPointF paintPosMM() const;
    void setPaintPosY(double mm);
    bool pageBreak(bool withReportHeader = false, bool withoutPageHeader = false);

    int pageNumber() const { return m_page; }
    int globalPageNumber() const { return m_globalPage; }
    int reportNumber() const { return m_reportNumber; }
    NCReportOutput *output() const { return m_output; }

    bool run(const QList<NCReport *> &reports);
    QString errorMessage() const { return m_error; }

private:
    bool renderReport(NCReport *report);
    bool beginPage(bool withReportHeader, bool withPageHeader = true);
    bool finishPage();
    bool renderDetail(const NCReportLayoutDetail &detail, NCReportDataSource *master);
    bool printBand(const NCReportLayoutBand &band);
    bool printBandOverPages(const NCReportLayoutBand &band);
    bool drawBand(const NCReportLayoutBand &band, double top, double height);
    bool drawItem(const NCReportLayoutItem &item, double bandTop, double bandHeight);
    void drawImageFile(const QString &fileName, const QRectF &rect);
    bool writeContents(const NCReportLayoutItem &item);
    QVariant fieldValue(const QString &source, bool *ok, QColor *foreground = nullptr) const;
    QString fieldText(const NCReportLayoutItem &item, QColor *foreground) const;
    QColor itemColor(const NCReportLayoutItem &item) const;
    double textHeightMM(const NCReportLayoutItem &item, const QString &text) const;
    QRectF toDevice(const QRectF &mm) const;
    bool handleEvents(bool force);
    bool fail(const QString &message);

    NCReport *m_root;
    NCReportOutput *m_output;
    QPainter *m_painter;
    NCReport *m_report = nullptr;
    const NCReportLayout *m_layout = nullptr;
    QSet<NCReportDataSource *> m_unopened;
    QString m_error;
    QElapsedTimer m_sinceEvents;
    double m_y = 0.0;
    int m_reportNumber = 0;
    int m_page = 0;
    int m_globalPage = 0;
    int m_contentsIndex = 0;
    bool m_pageOpen = false;
    bool m_positionMoved = false;
};
