#pragma once

#include "libreporting/libreporting_export.h"

#include <QColor>
#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

// The parsed form of a report layout file (report-layout.xsd). Lengths are millimetres, item
// positions relative to the top left corner of their band.
struct NCReportLayoutItem
{
    enum Kind { Field, Image, Line, Rect, Graph, Contents };

    Kind kind = Field;
    QRectF geometry; // a line runs from the top left to the bottom right corner, unnormalised
    QString source; // "DataSource.column"
    QString parameter;
    QString system; // "page", "globalPage", "reportNumber", "date", "dateTime"
    QString resource;
    QString renderer;
    QString colorSource;
    QString fillSource;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9.0;
    bool bold = false;
    bool italic = false;
    int alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    bool grow = false;
    int decimals = -1;
    QColor color = Qt::black;
    QColor lineColor = Qt::black;
    QColor fill; // invalid: no fill
    double lineWidth = 0.2;
    int level = 0;
    QHash<QString, QVariant> parameters;
    int line = 0;
    int column = 0;
};

struct NCReportLayoutBand
{
    bool present = false;
    double height = 0.0;
    QString heightSource; // the band's height from a field; 0 hides the band
    QVector<NCReportLayoutItem> items;
};

struct NCReportLayoutDetail
{
    QString dataSource; // empty: printed once
    NCReportLayoutBand header;
    NCReportLayoutBand band;
    NCReportLayoutBand footer;
    QVector<NCReportLayoutDetail> details; // printed after each row of this one
};

struct NCReportDataSourceDeclaration
{
    QString id;
    bool enabled = true;
    bool apiOnly = true;
    QString master;
};

struct LIBREPORTING_EXPORT NCReportLayout
{
    QString name;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};
    bool resetContents = false;
    NCReportLayoutBand reportHeader;
    NCReportLayoutBand pageHeader;
    NCReportLayoutBand pageFooter;
    QVector<NCReportLayoutDetail> details;
    QVector<NCReportDataSourceDeclaration> dataSources;

    QPageLayout pageLayout() const;
    // The declaration of a data source; null when the layout has none.
    const NCReportDataSourceDeclaration *declaration(const QString &id) const;
};

// Reads layout XML through the bounded reader. On failure the message names the source, the
// line and the column ("SectionInspection.ncr:12:7: ...").
class LIBREPORTING_EXPORT NCReportLayoutReader
{
public:
    static bool read(const QByteArray &xml, const QString &sourceName, NCReportLayout &layout,
                     QString *errorMessage);
    // Splits "Source.column" at its first dot; false when either side is empty.
    static bool splitSource(const QString &source, QString *dataSource, QString *column);
};
