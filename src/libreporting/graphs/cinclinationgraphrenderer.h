#pragma once

#include "libreporting/graphs/inclinationgraphhelper.h"
#include "libreporting/kit/ncreportgraphrenderer.h"
#include "libreporting/libreporting_export.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QVariant>
#include <QVector>

class NCReportChart;
class QPaintDevice;
class QPainter;
class QPointF;

namespace Tavrin::Database {
class CInclinationMeasurementObject;
class CPipeInspectionObject;
class CGenericPipeObject;
} // namespace Tavrin::Database

namespace Tavrin::Reporting {

enum ToleranceClass { WithinA = 1, WithinB = 2, WithinC = 3, OutsideC = 4 };

// One stretch of the P91 curve in one tolerance class (point indices, both included).
struct SingleSeries
{
    int firstIndex = 0;
    int lastIndex = 0;
    Qt::GlobalColor color = Qt::blue;
    double penWidthMm = 0.6;
    ToleranceClass toleranceClass = WithinA;
};

// The inclination chart of one inspection: the altitude profile computed from its last
// inclination measurement, the pipe between its end nodes, and for the P91 protocols the
// tolerance bands with the curve coloured by class; arrows for the inspection and measurement
// directions and the node names on top. The layout's graph item names it "CInclination".
class LIBREPORTING_EXPORT CInclinationGraphRenderer : public NCReportGraphRenderer
{
public:
    CInclinationGraphRenderer(bool isP91Protocol, bool isP91ManualProtocol,
                              bool showInclinationCurve, bool fitToLength, bool fitToPipeAltitude,
                              double classATolerance, double classBTolerance,
                              double classCTolerance);
    ~CInclinationGraphRenderer() override;

    void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                   const QString &itemData) override;
    void paintEditorItem(QPainter *painter, const QRectF &rect, const QString &itemData) override;

    double getClassATolerance() const { return m_classATolerance; }
    double getClassBTolerance() const { return m_classBTolerance; }
    double getClassCTolerance() const { return m_classCTolerance; }
    double getStartPipeAlt() const { return m_inclinationStartAltitude; }
    double getEndPipeAlt() const { return m_inclinationEndAltitude; }
    double getMeasurementDistance() const { return m_measuredDistance; }
    double getAvg() const;
    double calculateAvgInclination(double start, double end, bool a, bool b) const;
    bool isUpstreamInspectionFromSummary() const { return m_upstreamFromSummary; }
    bool isUpstreamInspection() const;

    // What the last paint computed and drew, for the report fields and checks.
    QList<MeasurementPoint> points() const { return m_points; }
    QList<SingleSeries> stretches() const { return m_stretches; }
    double startPipeAltitude() const { return m_startPipeAltitude; }
    double endPipeAltitude() const { return m_endPipeAltitude; }
    // The chart of the last paint; null before it.
    const NCReportChart *chart() const { return m_chart.data(); }

    void countClassTolerances();
    // The P91 tolerances A, B and C for a gradient (per mille) and a diameter.
    static QList<double> toleranceTable(double gradient, double diameter);
    QString getUnit() const;

    void drawArrow(QPainter *painter, const QPointF &point, const QColor &color, bool reversed,
                   bool small) const;
    void drawInspectionDirection(const NCReportChart &chart, QPainter *painter) const;
    void drawMeasDir(const NCReportChart &chart, QPainter *painter) const;
    void drawDirectionsLegend(const NCReportChart &chart, QPainter *painter) const;
    void drawNodeKeys(const NCReportChart &chart, QPainter *painter) const;
    static QFont nodeKeyFont(const NCReportChart &chart);
    QVector<QRectF> nodeKeyRects(const NCReportChart &chart, QPaintDevice *device) const;

private:
    bool getInspectionFromDataSource();
    void readMeasurement();
    void scaleMeasurments();
    void setMinMaxValues();
    void setLinearPipeDiagramsParameters();
    void readPipeHeight();
    void drawChart(QPainter *painter, NCReportOutput *output, const QRectF &rect);
    void addPipe(NCReportChart &chart, NCReportOutput *output);
    void addAltitudeAndInclination(NCReportChart &chart, NCReportOutput *output);
    void addAltitudeAndInclination91(NCReportChart &chart, NCReportOutput *output);
    void fillSeries(QList<SingleSeries> &list, ToleranceClass toleranceClass, int firstIndex,
                    int lastIndex) const;
    // The inspected section or lateral.
    QSharedPointer<Database::CGenericPipeObject> pipe() const;

    QSharedPointer<Database::CPipeInspectionObject> m_inspection;
    QSharedPointer<Database::CInclinationMeasurementObject> m_measurement;
    QList<MeasurementPoint> m_points;
    double m_minAltitude = 0.0;
    double m_maxAltitude = 0.0;
    double m_minInclination = 0.0;
    double m_maxInclination = 0.0;
    double m_minPosition = 0.0;
    double m_maxPosition = 0.0;
    double m_pipeHeight = 0.0;
    double m_pipeSlope = 0.0;
    double m_pipeOffset = 0.0;
    bool m_isP91Protocol;
    bool m_isP91ManualProtocol;
    bool m_showInclinationCurve;
    bool m_fitToLength;
    bool m_fitToPipeAltitude;
    double m_classATolerance;
    double m_classBTolerance;
    double m_classCTolerance;
    double m_endPipeAltitude = 0.0;
    double m_startPipeAltitude = 0.0;
    double m_inclinationStartAltitude = 0.0;
    double m_inclinationEndAltitude = 0.0;
    bool m_backwardMeasurement = false;
    bool m_upstreamFromSummary = true;
    double m_pipeLength = 0.0;
    double m_measuredDistance = 0.0;
    QVariant m_fromNodeInvert;
    QVariant m_toNodeInvert;
    QList<SingleSeries> m_stretches;
    QSharedPointer<NCReportChart> m_chart;
};

} // namespace Tavrin::Reporting
