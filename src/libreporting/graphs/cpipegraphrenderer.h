#pragma once

#include "libreporting/kit/ncreportgraphrenderer.h"
#include "libreporting/libreporting_export.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QString>

class QPainter;

namespace Tavrin::Database {
class CPipeInspectionObject;
class CPipeObservationObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

// One column of the pipe graph's table: millimetres from the table's left edge.
struct CPipeGraphColumnData
{
    CPipeGraphColumnData() = default;
    CPipeGraphColumnData(const QString &columnName, double x, double width, int flags,
                         const QString &caption)
        : columnName(columnName), x(x), width(width), flags(flags), caption(caption)
    { }

    QString columnName;
    double x = 0.0;
    double width = 0.0;
    int flags = 0;
    QString caption;
};

// One page of the graph. A distance of d metres lies px(d × scale) below the pipe start of the
// first page; offset says how far along the scaled pipe this page begins.
struct GraphReportPage
{
    double scale = 0.0;
    double offset = 0.0;
    int firstIndex = -1; // -1: a page of pipe without observations
    int lastIndex = -1;
    bool isFirst = false;
    bool isLast = false;
};

// Where one observation lands: its mark below the page's pipe start, its row below the top of
// the page's table.
struct PipeObservation
{
    double pipeY = 0.0;
    double textY = 0.0;
    double textHeight = 0.0;
};

enum PipeGraphSections { PipeGraphUpper = 1, PipeGraphLower = 3 };

// Draws one inspected pipe as a graph: the pipe between its manholes with every observation
// marked at its distance, beside it a table with one row per observation joined to its mark.
// When the rows do not fit, the graph goes on over following pages. The layout's graph item
// names it "CPipe" and gives the inspection's data source in "wDataSourceId".
class LIBREPORTING_EXPORT CPipeGraphRenderer : public NCReportGraphRenderer
{
public:
    CPipeGraphRenderer();
    ~CPipeGraphRenderer() override;

    void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                   const QString &itemData) override;
    void paintEditorItem(QPainter *painter, const QRectF &rect, const QString &itemData) override;

    // The pages and placements of the last paint, and the scale text it drew.
    QList<GraphReportPage> pages() const;
    QList<PipeObservation> placements() const { return m_placements; }
    QString scaleText() const { return m_scaleText; }
    QRectF itemRect() const { return m_itemRect; }

    // The node name as drawn: 16 characters or more are cut to 15 and "[...]".
    static QString shortenedNodeName(const QString &name);

private:
    using PagePointer = QSharedPointer<GraphReportPage>;
    using ObservationPointer = QSharedPointer<Database::CPipeObservationObject>;

    double px(double mm) const;
    double pipeWidth() const { return px(m_pipeWidth); }
    double lineWidth() const { return px(m_lineWidth); }
    double manHoleWidth() const { return px(m_manHoleWidth); }
    double leftMargin() const { return px(m_leftMargin); }
    double lateralAltitude() const { return px(m_lateralAltitude); }
    double topMargin() const { return px(12.0); }
    double bottomMargin() const { return px(20.0); }
    double textRowSpacing() const { return px(5.0); }
    double axisLineWidth() const { return px(8.0); }
    double underLineWidth() const { return px(10.0); }
    double spaceToBottom() const;
    double bottomY() const;
    double maxPipeLength() const;
    double pipeLength() const;
    double textRowHeight(const QString &text, double width) const;

    void setInspectionFromPrintedItem();
    void sortObservations();
    void initializeCoordinates();
    PagePointer createPage(bool isFirst, int firstIndex, int lastIndex) const;
    bool exceedsAvailabeSpace(const PipeObservation &placement, bool isFirstPage) const;
    PipeObservation placement(int index, double pipeY) const;
    bool prepareObservationData();
    void startNewPage(int index, PipeObservation &placement, PagePointer &page);
    double sectionLength() const;

    void paintGraph();
    void drawHeader();
    void drawBorder();
    void drawPipe();
    void drawObservationPoints();
    void drawObservationPoint(const ObservationPointer &observation, const QPointF &point);
    void drawLateral(int clock, const QPointF &point, int direction);
    void drawAbandonedArea(const QPointF &point);
    void drawConnectiveLines();
    void drawTexts();
    void drawData(int index, const CPipeGraphColumnData &column, double dy);
    void drawScale();
    void drawManHole(PipeGraphSections end, const QString &name, bool upper);
    void drawFlowDirection();
    void drawWaterDirection();
    QString getNodeKey(PipeGraphSections end) const;
    QString cellText(const ObservationPointer &observation,
                     const CPipeGraphColumnData &column) const;
    void loadLegend();
    QPen ordinaryPen() const;

    QSharedPointer<Database::CPipeInspectionObject> m_inspection;
    NCReportOutput *m_output = nullptr;
    QPainter *m_painter = nullptr;
    QFont m_font;
    double m_pipeWidth = 3.0;
    double m_lineWidth = 0.1;
    double m_manHoleWidth = 10.0;
    double m_leftMargin = 10.0;
    double m_textWidth = 75.0;
    double m_lateralAltitude = 2.54;
    double m_currentX = 0.0;
    double m_currentY = 0.0;
    double m_headerY = 0.0;
    double m_abandonedStartY = -1.0;
    double m_space = 0.0;
    // Where the section ends below the first page's pipe start, scaled; 0 when not known.
    double m_pipeEnd = 0.0;
    QString m_scaleText;
    QList<CPipeGraphColumnData> m_columns;
    QList<PagePointer> m_pages;
    PagePointer m_currentPage;
    QList<PipeObservation> m_placements;
    QRectF m_itemRect;
    QList<ObservationPointer> m_observations;
    struct LegendEntry
    {
        double from;
        double to;
        QString color;
    };
    QList<LegendEntry> m_legend;
    bool m_legendLoaded = false;
};

} // namespace Tavrin::Reporting
