#include "outsidetools.h"
#include "reportfixture.h"

#include "../testsupport/logcapture.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/datasources/cinclinationclasstolerancedatasource.h"
#include "libreporting/datasources/cinclinationdatasource.h"
#include "libreporting/generator/creportfactory.h"
#include "libreporting/graphs/cinclinationgraphrenderer.h"
#include "libreporting/graphs/cpipegraphrenderer.h"
#include "libreporting/graphs/inclinationgraphhelper.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportchart.h"
#include "libreporting/setups/cinclinationsetup.h"
#include "libreporting/setups/csectioninspectionsetup.h"
#include "libtemplates/ctemplatereader.h"
#include "libtranslation/ccryptocoder.h"
#include "libtranslation/ctranslator.h"
#include "testsupport/queuedsignalcounter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace Tavrin::Reporting;
using Tavrin::Templates::CTemplateLegendDataItem;

namespace {

QString layoutText(const char *name)
{
    QFile file(QStringLiteral(REPORT_LAYOUT_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Section SG (FIFTEENCHARNODE -> SIXTEENCHARNODES, 60 m) with inspections IG (40 one-line
// rows, the sixth of class 3), IW (the same rows with three-line texts), IAB (abandoned:
// control flags 1), ITALL (one row taller than a page) and IFAR (the rows of IG, the first two
// at one distance, and one more at 500 m), IINF and IHUGE (40 rows and one whose distance is no
// number or lies beyond any pipe); section SF in feet with node inverts; section SZ
// without size; measured inspections IU (upstream, inclinations -0.4 % to 1.2 %), IF on SF and
// IZ on SZ (level throughout); on SZ as well IMF (its first measurement without points, its last
// with), IML (the other way round) and IMD (one point no number, one far past any pipe's slope).
QString graphRows()
{
    QString rows = QStringLiteral(
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
            "('n4','prj-RUN','NOD','FIFTEENCHARNODE',4),('n5','prj-RUN','NOD','SIXTEENCHARNODES',5)"
            ";"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
            "OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_FlowDir, OBJ_Unit, OBJ_FromNodeInvert, "
            "OBJ_ToNodeInvert, OBJ_SortOrder) VALUES "
            "('sg','prj-RUN','SEC','SG','n4','n5',300,60,1,'mm',NULL,NULL,5),"
            "('sf','prj-RUN','SEC','SF','n1','n2',300,10,1,'ft',100,99.5,6),"
            "('sz','prj-RUN','SEC','SZ','n1','n2',NULL,10,1,'mm',NULL,NULL,7);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
            "INS_InspectedLength, INS_Control, INS_SortOrder) VALUES "
            "('ig','sg','SEC','IG',1,60,0,10),('iw','sg','SEC','IW',1,60,0,11),"
            "('iab','sg','SEC','IAB',1,20,1,12),('itall','sg','SEC','ITALL',1,60,0,13),"
            "('iu','sa','SEC','IU',2,10.5,0,14),('if','sf','SEC','IF',1,10,0,15),"
            "('ifar','sg','SEC','IFAR',1,500,0,16),('iz','sz','SEC','IZ',1,10,0,17),"
            "('iinf','sg','SEC','IINF',1,60,0,18),('ihuge','sg','SEC','IHUGE',1,60,0,19),"
            "('imf','sz','SEC','IMF',1,10,0,20),('iml','sz','SEC','IML',1,10,0,21),"
            "('imd','sz','SEC','IMD',1,10,0,22),('iclock','sg','SEC','ICLOCK',1,60,0,23),"
            "('ilat0','sg','SEC','ILAT0',0,60,0,24),('ilat1','sg','SEC','ILAT1',1,60,0,25),"
            "('ilat2','sg','SEC','ILAT2',2,60,0,26),('itiny','sz','SEC','ITINY',1,10,0,27);");
    QStringList observations;
    for (int i = 0; i < 40; ++i) {
        const QString rate = i == 5 ? QStringLiteral("3") : QStringLiteral("NULL");
        observations << QStringLiteral("('g%1','ig','BAB%1','Observation %1',%2,%3,%4)")
                                .arg(i)
                                .arg(i * 1.5)
                                .arg(rate)
                                .arg(i + 1);
        observations << QStringLiteral("('w%1','iw','BAB%1','%2',%3,NULL,%4)")
                                .arg(i)
                                .arg(QStringLiteral("Long observation text number %1 that wraps ")
                                             .arg(i)
                                             .repeated(3))
                                .arg(i * 1.5)
                                .arg(i + 1);
        observations << QStringLiteral("('f%1','ifar','BAF%1','Far %1',%2,NULL,%3)")
                                .arg(i)
                                .arg(qMax(0, i - 1) * 1.5)
                                .arg(i + 1);
    }
    for (int i = 0; i < 40; ++i) {
        for (const char *inspection : {"iinf", "ihuge"})
            observations << QStringLiteral("('%1%2','%1','BAN%2','Row %2',%3,NULL,%4)")
                                    .arg(QLatin1String(inspection))
                                    .arg(i)
                                    .arg(i * 1.5)
                                    .arg(i + 1);
    }
    // SQLite reads 9e999 as infinity.
    observations << QStringLiteral("('f40','ifar','BAF40','Far away',500,NULL,41)")
                 << QStringLiteral("('iinf40','iinf','BAN99','Damaged',9e999,NULL,41)")
                 << QStringLiteral("('ihuge40','ihuge','BAN99','Damaged',1e12,NULL,41)");
    observations << QStringLiteral("('ab1','iab','BDA','Start',2,NULL,1)")
                 << QStringLiteral("('ab2','iab','BDC','Abandoned here',20,NULL,2)")
                 << QStringLiteral("('t1','itall','BAB','%1',3,NULL,1)")
                            .arg(QStringLiteral("very tall observation text ").repeated(600))
                 << QStringLiteral("('t2','itall','BAC','After',30,NULL,2)");
    // Texts from one line to a few at the observation column's width, each ending in its mark.
    for (int i = 0; i < 12; ++i) {
        observations << QStringLiteral("('c%1','iclock','BABBA','Crack, longitudinal, %2at 3 "
                                       "o''clock END%1',%3,NULL,%4)")
                                .arg(i)
                                .arg(QStringLiteral("wide ").repeated(i))
                                .arg(i * 4)
                                .arg(i + 1);
    }
    rows += QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, "
                           "OBS_Observation, OBS_Distance, OBS_RateValue, OBS_SortOrder) VALUES ")
            + observations.join(QLatin1Char(',')) + QLatin1Char(';');
    // Laterals at 3, 9 and 12 o'clock and one between 8 and 5 o'clock (at 6, rounded down), in
    // each inspection direction; the one at 9 o'clock of class 4.4.
    QStringList laterals;
    for (const char *inspection : {"ilat0", "ilat1", "ilat2"}) {
        laterals << QStringLiteral("('%1a','%1','BCA','Lateral three',5,8,3,NULL,NULL,NULL,1)")
                            .arg(QLatin1String(inspection))
                 << QStringLiteral("('%1b','%1','BCA','Lateral nine',30,16,9,NULL,NULL,4.4,2)")
                            .arg(QLatin1String(inspection))
                 << QStringLiteral(
                            "('%1c','%1','BCA','Lateral eight and five',50,8,NULL,8,5,NULL,3)")
                            .arg(QLatin1String(inspection))
                 << QStringLiteral(
                            "('%1d','%1','BCA','Lateral at the crown',55,8,12,NULL,NULL,NULL,4)")
                            .arg(QLatin1String(inspection));
    }
    rows += QStringLiteral("INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, "
                           "OBS_Observation, OBS_Distance, OBS_CodeTypeFlags, OBS_BendClkH, "
                           "OBS_ClockPos1, OBS_ClockPos2, OBS_RateValue, OBS_SortOrder) VALUES ")
            + laterals.join(QLatin1Char(',')) + QLatin1Char(';');
    // Two photos of the first lateral of ILAT1.
    rows += QStringLiteral(
            "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_Key, OMM_FileName, "
            "OMM_SortOrder) VALUES ('lp1','ilat1a','PI1','1','LAT_1.jpg',1),"
            "('lp2','ilat1a','PI1','2','LAT_2.jpg',2);");
    rows += QStringLiteral(
            "INSERT INTO SECMES (MES_PK, MES_Inspection_FK, MES_Type, MES_X_AxisUnit, MES_Method, "
            "MES_SortOrder) VALUES ('meu','iu','INC','m','TAVRIN_COMBINED_FORWARD',2),"
            "('mef','if','INC','m',NULL,3),('mez','iz','INC','m',NULL,4),"
            "('mf1','imf','INC','m',NULL,5),('mf2','imf','INC','m',NULL,6),"
            "('ml1','iml','INC','m',NULL,7),('ml2','iml','INC','m',NULL,8),"
            "('md1','imd','INC','m',NULL,9),('mti','itiny','INC','m',NULL,10),"
            "('mel','il','INC','m',NULL,11);"
            "INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, MP_State, "
            "MP_SortOrder) VALUES ('u1','meu',0,-0.4,0,1),('u2','meu',2,-0.4,0,2),"
            "('u3','meu',4,-0.4,0,3),('u4','meu',6,1.2,0,4),('u5','meu',8,1.2,0,5),"
            "('u6','meu',10,1.2,0,6),"
            "('f1','mef',0,-5,0,1),('f2','mef',5,-5,0,2),('f3','mef',10,-5,0,3),"
            "('z1','mez',0,0,0,1),('z2','mez',5,0,0,2),('z3','mez',10,0,0,3),"
            "('mf21','mf2',0,1,0,1),('mf22','mf2',10,1,0,2),"
            "('ml11','ml1',0,1,0,1),('ml12','ml1',10,1,0,2),"
            // SQLite reads 9e999 as infinity.
            "('md11','md1',0,1,0,1),('md12','md1',2,9e999,0,2),('md13','md1',4,1,0,3),"
            "('md14','md1',6,2e6,0,4),('md15','md1',10,1,0,5),"
            // Falling by a tenth of a millimetre over the pipe: figures that round to zero.
            "('ti1','mti',0,-0.00001,0,1),('ti2','mti',10,-0.00001,0,2),"
            "('el1','mel',0,0.5,0,1),('el2','mel',2,0.5,0,2),('el3','mel',4,0.5,0,3);");
    return rows;
}

CTemplateLegendDataItem legend(double from, double to, const char *color)
{
    CTemplateLegendDataItem item;
    item.numberFrom = from;
    item.numberTo = to;
    item.color = QLatin1String(color);
    return item;
}

// Red, also where thin text blends into the white page.
bool reddish(QRgb pixel)
{
    return qRed(pixel) > 150 && qRed(pixel) - qGreen(pixel) > 70 && qRed(pixel) - qBlue(pixel) > 70;
}

int countPixels(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Page of a PDF as an image at 100 dpi.
QImage pdfPageImage(const QString &pdf, int page, const QString &stem)
{
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestReportGraphs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pipeGraphThroughTheSectionLayout();
    void pageCountFollowsRowHeights();
    void classColourAndAbandonedStrokes();
    void lateralsByClockAndDirection_data();
    void lateralsByClockAndDirection();
    void firstRowTallerThanThePageKeepsAPositiveScale();
    void farObservationFollowsPagesOfBarePipe();
    void observationTextsAreWhole();
    void distanceNoPipeHasLiesAtTheStart_data();
    void distanceNoPipeHasLiesAtTheStart();
    void profile_data();
    void profile();
    void profileWithoutLengthIsFlat();
    void profileFittedToTheInverts();
    void sortOrderDecidesWhenEveryPointHasOne();
    void p91ToleranceTable_data();
    void p91ToleranceTable();
    void arrowsPointAsAsked();
    void chartAxesOfAnUpstreamInspection();
    void chartOfALateralInspection();
    void levelProfileKeepsARangeOnBothAxes();
    void feetScaleOnlyThePointAltitudes();
    void measurementThatIsDrawn_data();
    void measurementThatIsDrawn();
    void manualTolerancesAreSortedAndShown();
    void figuresRoundingToZeroHaveNoSign();
    void legendTextsUnderATranslation();

private:
    // Runs the part's report into a PDF; the report stays for inspecting its renderer.
    NCReport *runPart(const CReportPartSetup &setup, const char *layout, const QString &pdf);

    QTemporaryDir m_dir;
    RunProjectFixture m_fixture;
};

void TestReportGraphs::initTestCase()
{
    QVERIFY(m_fixture.setUp(m_dir.path(), graphRows()));
    const auto catalogTemplate =
            m_fixture.templates.templates.value("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f");
    catalogTemplate->setLegendOfClassification(
            {legend(1, 2, "#00a000"), legend(3, 4, "#ff8000"), legend(3, 5, "#ff0000")}, {});
}

void TestReportGraphs::cleanupTestCase()
{
    m_fixture.tearDown();
}

NCReport *TestReportGraphs::runPart(const CReportPartSetup &setup, const char *layout,
                                    const QString &pdf)
{
    NCReport *report = CReportFactory::createReportFromSetup(setup, layoutText(layout));
    if (report && !report->runReportToPdfWriter(pdf))
        qWarning() << report->lastErrorMsg();
    return report;
}

void TestReportGraphs::pipeGraphThroughTheSectionLayout()
{
    const QString pdf = m_dir.filePath(QStringLiteral("ig.pdf"));
    QScopedPointer<NCReport> report(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("ig"), m_fixture.project),
            "SectionInspection.ncr", pdf));
    QVERIFY(report && !report->hasError());
    auto *renderer = dynamic_cast<CPipeGraphRenderer *>(report->graphItemRenderer("CPipe"));
    QVERIFY(renderer);
    const QStringList pages =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
                    .split(QLatin1Char('\f'));
    const QString all = pages.join(QLatin1Char('\n'));
    QVERIFY(all.contains(QLatin1String("FIFTEENCHARNODE")));
    QVERIFY(all.contains(QLatin1String("SIXTEENCHARNOD")));
    QVERIFY(all.contains(QLatin1String("SIXTEENCHARNODE[...]")));
    // The whole name stands only in the flow direction text, never under a manhole.
    for (const QString &line : all.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("SIXTEENCHARNODES")))
            QVERIFY(line.contains(QLatin1String("FIFTEENCHARNODE->SIXTEENCHARNODES")));
    }
    const QRegularExpressionMatch scale =
            QRegularExpression(QStringLiteral("Scale 1:(\\d+)")).match(all);
    QVERIFY(scale.hasMatch());
    QVERIFY(scale.captured(1).toInt() > 0);
    QCOMPARE(renderer->scaleText(), scale.captured(0));
    // Every row is printed once, over as many pages as the graph has.
    for (int i = 0; i < 40; ++i)
        QCOMPARE(all.count(QRegularExpression(QStringLiteral("\\bBAB%1\\b").arg(i))), 1);
    // The inspection's data fill page 1; the graph's pages follow.
    QCOMPARE(pdfPageCount(pdf), renderer->pages().size() + 1);
}

// The same rows three lines high need more pages; each page is the graph's own.
void TestReportGraphs::pageCountFollowsRowHeights()
{
    const QString oneLine = m_dir.filePath(QStringLiteral("rows1.pdf"));
    const QString threeLines = m_dir.filePath(QStringLiteral("rows3.pdf"));
    QScopedPointer<NCReport> short_(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("ig"), m_fixture.project),
            "SectionInspection.ncr", oneLine));
    QScopedPointer<NCReport> tall(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("iw"), m_fixture.project),
            "SectionInspection.ncr", threeLines));
    auto *shortGraph = dynamic_cast<CPipeGraphRenderer *>(short_->graphItemRenderer("CPipe"));
    auto *tallGraph = dynamic_cast<CPipeGraphRenderer *>(tall->graphItemRenderer("CPipe"));
    const int shortPages = pdfPageCount(oneLine);
    const int tallPages = pdfPageCount(threeLines);
    QVERIFY(shortPages >= 3);
    QVERIFY(tallPages > shortPages);
    QCOMPARE(tallGraph->pages().size() + 1, tallPages);
    QCOMPARE(shortGraph->pages().size() + 1, shortPages);
    // Rows of a page follow each other; a page's first row is at the top of its table.
    const QList<GraphReportPage> pages = tallGraph->pages();
    const QList<PipeObservation> rows = tallGraph->placements();
    for (const GraphReportPage &page : pages) {
        if (page.firstIndex < 0)
            continue;
        QCOMPARE(rows.at(page.firstIndex).textY, 0.0);
        for (int i = page.firstIndex + 1; i <= page.lastIndex; ++i)
            QCOMPARE(rows.at(i).textY, rows.at(i - 1).textY + rows.at(i - 1).textHeight);
    }
}

void TestReportGraphs::classColourAndAbandonedStrokes()
{
    const QString classed = m_dir.filePath(QStringLiteral("class.pdf"));
    QScopedPointer<NCReport> report(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("ig"), m_fixture.project),
            "SectionInspection.ncr", classed));
    // A4 at 100 dpi: the table lies right of the pipe band, the band near the left edge.
    // Page 1 holds the inspection's data; the graph begins on page 2.
    const QImage page = pdfPageImage(classed, 2, m_dir.filePath(QStringLiteral("class")));
    QVERIFY(!page.isNull());
    const QRect table(page.width() / 4, 0, page.width() * 3 / 4, page.height());
    QVERIFY(countPixels(page, table, reddish) > 20);

    // Without the class the same page has no red at all.
    const auto catalogTemplate =
            m_fixture.templates.templates.value("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f");
    catalogTemplate->setLegendOfClassification({legend(1, 2, "#00a000")}, {});
    const QString plain = m_dir.filePath(QStringLiteral("plain.pdf"));
    QScopedPointer<NCReport> again(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("ig"), m_fixture.project),
            "SectionInspection.ncr", plain));
    catalogTemplate->setLegendOfClassification(
            {legend(1, 2, "#00a000"), legend(3, 4, "#ff8000"), legend(3, 5, "#ff0000")}, {});
    const QImage plainPage = pdfPageImage(plain, 2, m_dir.filePath(QStringLiteral("plain")));
    QCOMPARE(countPixels(plainPage, plainPage.rect(), reddish), 0);

    // An abandoned inspection ends in red strokes across the band instead of the manhole.
    const QString abandoned = m_dir.filePath(QStringLiteral("abandoned.pdf"));
    QScopedPointer<NCReport> stopped(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("iab"), m_fixture.project),
            "SectionInspection.ncr", abandoned));
    const QImage last = pdfPageImage(abandoned, pdfPageCount(abandoned),
                                     m_dir.filePath(QStringLiteral("abandoned")));
    const QRect band(0, 0, last.width() / 4, last.height());
    QVERIFY(countPixels(last, band, reddish) > 10);
    QVERIFY(!QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {abandoned, "-"}))
                     .contains(QLatin1String("SIXTEENCHARNODE[...]")));
}

// Each lateral's stub as drawn: its side of the band (L, R, or C for the circle at the crown
// inside it) and its slant (u up, d down, m straight across).
void TestReportGraphs::lateralsByClockAndDirection_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("stubs"); // at 3, 9, 8 and 5 (6), 12 o'clock
    QTest::newRow("direction 1") << "ilat1"
                                 << "Lu Ru Lu C";
    QTest::newRow("direction 2") << "ilat2"
                                 << "Ld Rd Ld C";
    QTest::newRow("direction 0") << "ilat0"
                                 << "Rm Rm Rm C";
}

void TestReportGraphs::lateralsByClockAndDirection()
{
    QFETCH(QString, inspection);
    QFETCH(QString, stubs);
    const QString svg = m_dir.filePath(inspection + QStringLiteral(".svg"));
    QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection(inspection),
                                    m_fixture.project),
            layoutText("SectionInspection.ncr")));
    QVERIFY(report && report->runReportToSVG(svg));
    auto *renderer = dynamic_cast<CPipeGraphRenderer *>(report->graphItemRenderer("CPipe"));
    QVERIFY(renderer);
    QCOMPARE(renderer->pages().size(), 1);

    // Page 1 holds the inspection's data; the graph is page 2.
    QFile file(m_dir.filePath(inspection + QStringLiteral("_00002.svg")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList fills{QStringLiteral("none")};
    QRectF band;
    QList<QPolygonF> filled;
    QList<QPointF> circles;
    QMultiMap<QString, double> texts; // each text of the page at its baseline
    const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g"))
            fills.removeLast();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString fill = attributes.hasAttribute(QStringLiteral("fill"))
                                     ? attributes.value(QStringLiteral("fill")).toString()
                                     : fills.last();
        auto value = [&](const char *name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("g")) {
            fills << fill;
        } else if (xml.name() == QLatin1String("rect") && fill == QLatin1String("#c0c0c0")
                   && value("height") > 1000.0) {
            band = QRectF(value("x"), value("y"), value("width"), value("height"));
        } else if (xml.name() == QLatin1String("path") && fill == QLatin1String("#c0c0c0")) {
            QList<double> values;
            auto match = number.globalMatch(attributes.value(QStringLiteral("d")).toString());
            while (match.hasNext())
                values << match.next().captured(0).toDouble();
            QPolygonF polygon;
            for (int i = 0; i + 1 < values.size(); i += 2)
                polygon << QPointF(values.at(i), values.at(i + 1));
            filled << polygon;
        } else if (xml.name() == QLatin1String("circle") && fill == QLatin1String("none")) {
            circles << QPointF(value("cx"), value("cy"));
        } else if (xml.name() == QLatin1String("text")) {
            const double y = value("y");
            texts.insert(xml.readElementText().trimmed(), y);
        }
    }
    QVERIFY(!xml.hasError());
    QVERIFY(band.width() > 0.0);

    QStringList drawn;
    for (const QPolygonF &polygon : qAsConst(filled)) {
        QVERIFY(polygon.size() >= 4);
        const QRectF box = polygon.boundingRect();
        // The stub starts at the band's edge as wide as the band: its first two corners.
        const double top = polygon.at(0).y();
        const double bottom = polygon.at(1).y();
        QVERIFY(qAbs(bottom - top - band.width()) < 0.01);
        QString stub = box.right() <= band.left() + 0.01   ? QStringLiteral("L")
                       : box.left() >= band.right() - 0.01 ? QStringLiteral("R")
                                                           : QStringLiteral("?");
        stub += box.top() < top - 1.0         ? QStringLiteral("u")
                : box.bottom() > bottom + 1.0 ? QStringLiteral("d")
                                              : QStringLiteral("m");
        drawn << stub;
    }
    for (const QPointF &centre : qAsConst(circles)) {
        if (band.left() < centre.x() && centre.x() < band.right())
            drawn << QStringLiteral("C");
    }
    QCOMPARE(drawn.join(QLatin1Char(' ')), stubs);

    // A rate prints without decimals, a distance with two.
    QCOMPARE(texts.count(QStringLiteral("4")), 1);
    QVERIFY(!texts.contains(QStringLiteral("4.40")) && !texts.contains(QStringLiteral("4.4")));
    for (const char *distance : {"5.00", "30.00", "50.00", "55.00"})
        QCOMPARE(texts.count(QLatin1String(distance)), 1);
    // The photo cell lists the observation's photos whole, one a line; the others stay empty.
    if (inspection == QLatin1String("ilat1")) {
        QCOMPARE(texts.count(QStringLiteral("LAT_1.jpg")), 1);
        QCOMPARE(texts.count(QStringLiteral("LAT_2.jpg")), 1);
        QVERIFY(texts.value(QStringLiteral("LAT_1.jpg"))
                < texts.value(QStringLiteral("LAT_2.jpg")));
        QCOMPARE(texts.value(QStringLiteral("LAT_1.jpg")), texts.value(QStringLiteral("5.00")));
    } else {
        QVERIFY(!texts.contains(QStringLiteral("LAT_1.jpg")));
    }
}

void TestReportGraphs::firstRowTallerThanThePageKeepsAPositiveScale()
{
    const QString pdf = m_dir.filePath(QStringLiteral("tall.pdf"));
    QScopedPointer<NCReport> report(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("itall"), m_fixture.project),
            "SectionInspection.ncr", pdf));
    QVERIFY(report && !report->hasError());
    auto *renderer = dynamic_cast<CPipeGraphRenderer *>(report->graphItemRenderer("CPipe"));
    QVERIFY(!renderer->pages().isEmpty());
    const double scale = renderer->pages().first().scale;
    QVERIFY(scale > 0.0 && std::isfinite(scale));
    QVERIFY(QRegularExpression(QStringLiteral("^Scale 1:\\d+$"))
                    .match(renderer->scaleText())
                    .hasMatch());
    QVERIFY(QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, "-"}))
                    .contains(QLatin1String("After")));
}

// A row is as tall as its text needs in the observation column: no text is cut.
void TestReportGraphs::observationTextsAreWhole()
{
    const QString pdf = m_dir.filePath(QStringLiteral("clock.pdf"));
    QScopedPointer<NCReport> report(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("iclock"), m_fixture.project),
            "SectionInspection.ncr", pdf));
    QVERIFY(report && !report->hasError());
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, "-"}));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("Crack")) || line.contains(QLatin1String("wide"))
            || line.contains(QLatin1String("clock")))
            QVERIFY2(!line.contains(QChar(0x2026)), qPrintable(line));
    }
    for (int i = 0; i < 12; ++i)
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("o.clock\\s+END%1\\n").arg(i))),
                 qPrintable(QStringLiteral("END%1 missing").arg(i)));
}

// Rows 0 and 1 share a distance; row 40 lies far beyond the pipe shown on the pages before.
void TestReportGraphs::farObservationFollowsPagesOfBarePipe()
{
    const QString pdf = m_dir.filePath(QStringLiteral("far.pdf"));
    QScopedPointer<NCReport> report(runPart(
            CSectionInspectionSetup({}, {}, {}, m_fixture.inspection("ifar"), m_fixture.project),
            "SectionInspection.ncr", pdf));
    QVERIFY(report && !report->hasError());
    auto *renderer = dynamic_cast<CPipeGraphRenderer *>(report->graphItemRenderer("CPipe"));
    QVERIFY(renderer);
    const QList<GraphReportPage> pages = renderer->pages();
    const QList<PipeObservation> rows = renderer->placements();
    QCOMPARE(rows.size(), 41);

    // One distance, two marks at one height and two rows one below the other.
    QCOMPARE(rows.at(1).pipeY, rows.at(0).pipeY);
    QCOMPARE(rows.at(1).textY, rows.at(0).textY + rows.at(0).textHeight);

    // The far row opens the last page, alone; bare pipe pages lead up to it.
    QCOMPARE(pages.last().firstIndex, 40);
    QCOMPARE(pages.last().lastIndex, 40);
    QVERIFY(pages.last().isLast);
    QCOMPARE(rows.at(40).textY, 0.0);
    int farPage = pages.size() - 1;
    int bare = 0;
    while (pages.at(farPage - 1 - bare).firstIndex < 0)
        ++bare;
    QVERIFY(bare >= 2);
    // Each bare page carries on one page of pipe from where the one before it began.
    const int firstBare = farPage - bare;
    const double pageOfPipe = pages.at(firstBare + 1).offset - pages.at(firstBare).offset;
    QVERIFY(pageOfPipe > 0.0);
    for (int p = firstBare; p < farPage; ++p) {
        QCOMPARE(pages.at(p).lastIndex, 40);
        QVERIFY(qAbs(pages.at(p + 1).offset - pages.at(p).offset - pageOfPipe) < 1e-6);
    }
    // The first bare page begins at the last observation before it.
    const GraphReportPage &before = pages.at(firstBare - 1);
    QCOMPARE(before.lastIndex, 39);
    QVERIFY(qAbs(pages.at(firstBare).offset - before.offset - rows.at(39).pipeY) < 1e-6);
    // On its page the far mark lies where the scale puts 500 m: one page of pipe at most below
    // the page's start, at the same scale as row 2 at 1.5 m on the first page.
    QVERIFY(rows.at(40).pipeY > 0.0 && rows.at(40).pipeY <= pageOfPipe + 1e-6);
    QCOMPARE(pages.first().offset, 0.0);
    const double far = rows.at(40).pipeY + pages.last().offset;
    QVERIFY(qAbs(far - rows.at(2).pipeY * 500.0 / 1.5) < 1e-6 * far);

    // Every page of the graph is printed, the far row once.
    QCOMPARE(pdfPageCount(pdf), pages.size() + 1);
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, "-"}));
    QCOMPARE(text.count(QStringLiteral("BAF40")), 1);
}

void TestReportGraphs::distanceNoPipeHasLiesAtTheStart_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::newRow("no number") << QStringLiteral("iinf");
    QTest::newRow("beyond any pipe") << QStringLiteral("ihuge");
}

// Before, the graph asked for pages of bare pipe up to that distance, and the run never ended.
void TestReportGraphs::distanceNoPipeHasLiesAtTheStart()
{
    QFETCH(QString, inspection);
    const QString pdf = m_dir.filePath(inspection + QStringLiteral(".pdf"));
    QScopedPointer<NCReport> report(
            runPart(CSectionInspectionSetup({}, {}, {}, m_fixture.inspection(inspection),
                                            m_fixture.project),
                    "SectionInspection.ncr", pdf));
    QVERIFY(report && !report->hasError());
    auto *renderer = dynamic_cast<CPipeGraphRenderer *>(report->graphItemRenderer("CPipe"));
    QVERIFY(renderer);
    const QList<PipeObservation> rows = renderer->placements();
    QCOMPARE(rows.size(), 41);
    // Second after the row at 0 m, with its mark at the pipe's start.
    QCOMPARE(rows.at(1).pipeY, 0.0);
    QCOMPARE(rows.at(1).textY, rows.at(0).textHeight);
    const QList<GraphReportPage> pages = renderer->pages();
    QVERIFY(pages.size() < 10);
    for (const GraphReportPage &page : pages)
        QVERIFY(page.firstIndex >= 0);
    QCOMPARE(pdfPageCount(pdf), pages.size() + 1);
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, "-"}));
    QCOMPARE(text.count(QStringLiteral("BAN99")), 1);
}

void TestReportGraphs::profile_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<double>("length");
    QTest::addColumn<QVector<double>>("altitudes");
    QTest::addColumn<double>("startPipe");
    QTest::addColumn<double>("endPipe");
    QTest::addColumn<double>("average");
    QTest::addColumn<bool>("backward");

    // Smoothed 1.5, 1.5, 1.75; steps 0.075 + 0.1875 and 0.075 + 0.21875.
    QTest::newRow("zero level from position 0")
            << QVector<double>{0, 5, 10} << QVector<double>{1, 2, 1.5} << QVector<int>{0, 0, 0}
            << 10.0 << QVector<double>{0, 0.2625, 0.55625} << 0.0 << 0.55625 << (4.75 / 3) << false;
    // Start -0.1; the line from -0.1 to 0.35 lies 0.125 high at 5, so every point rises by it.
    QTest::newRow("zero level from position 5")
            << QVector<double>{5, 10} << QVector<double>{2, 2} << QVector<int>{0, 0} << 10.0
            << QVector<double>{0.125, 0.475} << -0.1 << 0.35 << 2.0 << false;
    // State 2: 2 % × 0.01 × 4 alone.
    QTest::newRow("state 2 step") << QVector<double>{0, 4} << QVector<double>{1, 3}
                                  << QVector<int>{0, 2} << 4.0 << QVector<double>{0, 0.08} << 0.0
                                  << 0.08 << 2.0 << false;
    // Recorded backwards: sorted by rising position, integrated downwards from the far end;
    // the end rises by the mean over 10 m (0.1), the start follows the last point (-0.7).
    QTest::newRow("backward measurement")
            << QVector<double>{10, 0} << QVector<double>{1, 1} << QVector<int>{0, 0} << 10.0
            << QVector<double>{-0.7, -1.3} << 0.0 << 0.0 << 1.0 << true;
    QTest::newRow("single point") << QVector<double>{3} << QVector<double>{2.5} << QVector<int>{0}
                                  << 10.0 << QVector<double>{0.0} << -0.075 << 0.175 << 2.5
                                  << false;
}

void TestReportGraphs::profile()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(QVector<int>, states);
    QFETCH(double, length);
    QFETCH(QVector<double>, altitudes);
    QFETCH(double, startPipe);
    QFETCH(double, endPipe);
    QFETCH(double, average);
    QFETCH(bool, backward);
    QList<MeasurementPoint> points;
    for (int i = 0; i < xs.size(); ++i) {
        MeasurementPoint point;
        point.x = xs.at(i);
        point.y = ys.at(i);
        point.pointState = states.at(i);
        points << point;
    }
    InclinationGraphHelper helper(points, false, length);
    helper.processGraphData();
    QCOMPARE(helper.isBackwardMeasurement(), backward);
    QVERIFY(qAbs(helper.getAvg() - average) < 1e-9);
    for (int i = 0; i < altitudes.size(); ++i)
        QVERIFY2(qAbs(points.at(i).altitude - altitudes.at(i)) < 1e-9,
                 qPrintable(QStringLiteral("point %1: %2").arg(i).arg(points.at(i).altitude)));
    if (!backward) {
        QVERIFY(qAbs(helper.getStartPipeAltitude() - startPipe) < 1e-9);
        QVERIFY(qAbs(helper.getEndPipeAltitude() - endPipe) < 1e-9);
    }
    QVERIFY(qAbs(helper.getMeasuredDistance()
                 - (xs.size() > 1 ? qAbs(xs.last() - xs.first()) : 0.0))
            < 1e-9);
}

// Before, a pipe without length divided by zero; now the profile is flat and logged.
void TestReportGraphs::profileWithoutLengthIsFlat()
{
    LogCapture log;
    QList<MeasurementPoint> points{{0, 1, 0, 0, 0, 0}, {5, 3, 0, 0, 0, 0}};
    InclinationGraphHelper helper(points, false, 0.0);
    helper.processGraphData();
    for (const MeasurementPoint &point : points)
        QCOMPARE(point.altitude, 0.0);
    QCOMPARE(helper.getEndPipeAltitude(), 0.0);
    QCOMPARE(helper.getMeasuredDistance(), 5.0);
    QVERIFY(log.content().contains(QLatin1String("Flat inclination profile")));

    // Pipe altitudes and both points at one position: nothing to fit by, nothing infinite.
    QList<MeasurementPoint> same{{4, 1, 0, 0, 0, 0}, {4, 2, 0, 0, 0, 0}};
    InclinationGraphHelper fitted(same, false, 10.0);
    fitted.setToUsePipeAltitude(100, 99);
    fitted.processGraphData();
    for (const MeasurementPoint &point : same)
        QVERIFY(std::isfinite(point.altitude));
    QVERIFY(std::isfinite(fitted.getInclinationEndAltitude()));
}

void TestReportGraphs::profileFittedToTheInverts()
{
    QList<MeasurementPoint> points{{0, 1, 0, 0, 0, 0}, {5, 3, 0, 0, 0, 0}, {10, -2, 0, 0, 0, 0}};
    InclinationGraphHelper helper(points, false, 10.0);
    helper.setToUsePipeAltitude(100.0, 99.0);
    helper.processGraphData();
    QCOMPARE(points.first().altitude, 100.0);
    QVERIFY(qAbs(points.last().altitude - 99.0) < 1e-4);
    QVERIFY(qAbs(helper.getInclinationEndAltitude() - points.last().altitude) < 1e-12);
    // Upstream: the from node's invert is the far end.
    QList<MeasurementPoint> upstream{{0, 1, 0, 0, 0, 0}, {10, 1, 0, 0, 0, 0}};
    InclinationGraphHelper reversed(upstream, true, 10.0);
    reversed.setToUsePipeAltitude(100.0, 99.0);
    QCOMPARE(reversed.getStartPipeAltitude(), 99.0);
    QCOMPARE(reversed.getEndPipeAltitude(), 100.0);
}

void TestReportGraphs::sortOrderDecidesWhenEveryPointHasOne()
{
    QList<MeasurementPoint> points{{9, 1, 0, 0, 2, 0}, {1, 1, 0, 0, 3, 0}, {5, 1, 0, 0, 1, 0}};
    InclinationGraphHelper helper(points, false, 10.0);
    helper.sortAndFilterMeasurementsPoints();
    QCOMPARE(points.at(0).x, 5.0);
    QCOMPARE(points.at(1).x, 9.0);
    QCOMPARE(points.at(2).x, 1.0);
    // Without sort orders an upstream inspection orders by falling position.
    QList<MeasurementPoint> plain{{1, 1, 0, 0, 0, 0}, {9, 1, 0, 0, 0, 0}, {5, 1, 0, 0, 0, 0}};
    InclinationGraphHelper upstream(plain, true, 10.0);
    upstream.sortAndFilterMeasurementsPoints();
    QCOMPARE(plain.at(0).x, 9.0);
    QCOMPARE(plain.at(2).x, 1.0);
}

void TestReportGraphs::p91ToleranceTable_data()
{
    QTest::addColumn<double>("gradient");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<QList<double>>("tolerances");
    QTest::newRow("6 per mille, 225") << 6.0 << 225.0 << QList<double>{0.04, 0.06, 0.08};
    QTest::newRow("20 per mille, 400") << 20.0 << 400.0 << QList<double>{0.045, 0.065, 0.085};
    QTest::newRow("below 6, above 400") << 5.9 << 401.0 << QList<double>{0.045, 0.065, 0.085};
    QTest::newRow("above 20, 225") << 20.1 << 225.0 << QList<double>{0.045, 0.065, 0.085};
    QTest::newRow("one position") << std::nan("") << 300.0 << QList<double>{0.05, 0.07, 0.09};
}

void TestReportGraphs::p91ToleranceTable()
{
    QFETCH(double, gradient);
    QFETCH(double, diameter);
    QFETCH(QList<double>, tolerances);
    QCOMPARE(CInclinationGraphRenderer::toleranceTable(gradient, diameter), tolerances);
}

void TestReportGraphs::arrowsPointAsAsked()
{
    const CInclinationGraphRenderer renderer(false, false, false, false, false, 0, 0, 0);
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.drawArrow(&painter, QPointF(150, 30), Qt::green, false, false);
    renderer.drawArrow(&painter, QPointF(150, 70), Qt::cyan, true, true);
    painter.end();
    // Large, to the right: body 150..250, tip at 275.
    QCOMPARE(QColor(image.pixel(200, 30)), QColor(Qt::green));
    QCOMPARE(QColor(image.pixel(265, 30)), QColor(Qt::green));
    QCOMPARE(QColor(image.pixel(140, 30)), QColor(Qt::white));
    // Small, reversed: body 210..150, tip at 135.
    QCOMPARE(QColor(image.pixel(180, 70)), QColor(Qt::cyan));
    QCOMPARE(QColor(image.pixel(140, 70)), QColor(Qt::cyan));
    QCOMPARE(QColor(image.pixel(220, 70)), QColor(Qt::white));
}

void TestReportGraphs::chartAxesOfAnUpstreamInspection()
{
    CInclinationSetup setup({}, {}, {}, m_fixture.inspection("iu"), m_fixture.project);
    setup.m_showInclinationCurve = true;
    QScopedPointer<NCReport> report(
            runPart(setup, "Inclination.ncr", m_dir.filePath(QStringLiteral("iu.pdf"))));
    QVERIFY(report && !report->hasError());
    auto *renderer =
            dynamic_cast<CInclinationGraphRenderer *>(report->graphItemRenderer("CInclination"));
    QVERIFY(renderer && renderer->chart());
    NCReportChart chart = *renderer->chart();
    // Upstream: the pipe length is the minimum.
    QCOMPARE(chart.bottomAxis().minimum, 10.5);
    QCOMPARE(chart.bottomAxis().maximum, 0.0);
    // Inclinations from -0.4 % to 1.2 %: 2 and -1, qRound(20 / 3) = 7 steps.
    QCOMPARE(chart.rightAxis().maximum, 2.0);
    QCOMPARE(chart.rightAxis().minimum, -1.0);
    QCOMPARE(chart.rightAxis().majorTickFrequency, 7);
    QCOMPARE(chart.rightAxis().minorTickResolution, 21);
    QCOMPARE(chart.rightAxis().labelPrecision, 0);

    // The measurement arrow of a combined forward measurement upstream points left, the
    // inspection arrow too.
    const QRectF rect = chart.rect();
    QImage image(rect.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-rect.topLeft());
    renderer->drawMeasDir(chart, &painter);
    renderer->drawInspectionDirection(chart, &painter);
    painter.end();
    const int c = int(0.5 * rect.width());
    const int measY = int(chart.topMargin() - 75);
    const int inspY = int(chart.topMargin() - 25);
    QCOMPARE(QColor(image.pixel(c - 15, measY)), QColor(Qt::cyan));
    QCOMPARE(QColor(image.pixel(c + 115, measY)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(c - 15, inspY)), QColor(Qt::green));

    // The figures: 10 m measured.
    CInclinationDataSource figures(QStringLiteral("Inclination"));
    figures.init(renderer);
    QCOMPARE(figures.rowCount(), 1);
    QCOMPARE(figures.value(QStringLiteral("mesDistance")).toString(), QStringLiteral("10.00 m"));
    QVERIFY(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{3} m$"))
                    .match(figures.value(QStringLiteral("startAlt")).toString())
                    .hasMatch());
    CInclinationDataSource none(QStringLiteral("Inclination"));
    QCOMPARE(none.rowCount(), 0);
}

// Level throughout, at 0 and with no pipe height: both axes still span a range, so the curve and
// the labels spread over the plot instead of falling on one line.
// A lateral's chart runs over the lateral: its length on the bottom axis, its nodes over the
// ends.
void TestReportGraphs::chartOfALateralInspection()
{
    CInclinationSetup setup({}, {}, {}, m_fixture.inspection("il"), m_fixture.project);
    QScopedPointer<NCReport> report(
            runPart(setup, "Inclination.ncr", m_dir.filePath(QStringLiteral("il.pdf"))));
    QVERIFY(report && !report->hasError());
    auto *renderer =
            dynamic_cast<CInclinationGraphRenderer *>(report->graphItemRenderer("CInclination"));
    QVERIFY(renderer && renderer->chart());
    NCReportChart chart = *renderer->chart();
    QCOMPARE(chart.bottomAxis().minimum, 0.0);
    QCOMPARE(chart.bottomAxis().maximum, 4.0);
    QImage image(chart.rect().size().toSize() + QSize(1, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-chart.rect().topLeft());
    const QVector<QRectF> keys = renderer->nodeKeyRects(chart, painter.device());
    painter.end();
    // L1 runs from S12 to MH3: both names take room.
    QCOMPARE(keys.size(), 2);
    QVERIFY(keys.at(0).width() > 1.0);
    QVERIFY(keys.at(1).width() > 1.0);
}

void TestReportGraphs::levelProfileKeepsARangeOnBothAxes()
{
    CInclinationSetup setup({}, {}, {}, m_fixture.inspection("iz"), m_fixture.project);
    setup.m_showInclinationCurve = true;
    QScopedPointer<NCReport> report(
            runPart(setup, "Inclination.ncr", m_dir.filePath(QStringLiteral("iz.pdf"))));
    QVERIFY(report && !report->hasError());
    auto *renderer =
            dynamic_cast<CInclinationGraphRenderer *>(report->graphItemRenderer("CInclination"));
    QVERIFY(renderer && renderer->chart());
    NCReportChart chart = *renderer->chart();
    QVERIFY(chart.leftAxis().minimum < 0.0 && 0.0 < chart.leftAxis().maximum);
    QVERIFY(chart.rightAxis().minimum < 0.0 && 0.0 < chart.rightAxis().maximum);
    QVERIFY(chart.rightAxis().majorTickFrequency >= 2);
    // The level curve lies inside the plot area, not on its lower edge.
    const QPointF start = chart.map(0.0, 0.0);
    const QPointF bottom = chart.map(0.0, chart.leftAxis().minimum);
    QVERIFY(bottom.y() - start.y() > 10.0);
}

// A section in feet: only the points' altitudes are scaled, by the feet of a metre at single
// precision; the pipe line and the curve's end values stay, and so do the figures printed from
// them: the mean inclination of one inspection is the same under a metre and a feet template.
void TestReportGraphs::feetScaleOnlyThePointAltitudes()
{
    const auto run = [this](const QString &pdf) {
        CInclinationSetup setup({}, {}, {}, m_fixture.inspection("if"), m_fixture.project);
        setup.m_fitToPipeAltitude = true;
        return runPart(setup, "Inclination.ncr", m_dir.filePath(pdf));
    };
    const auto figure = [](CInclinationGraphRenderer *renderer, const char *column) {
        CInclinationDataSource figures(QStringLiteral("Inclination"));
        figures.init(renderer);
        return figures.value(QLatin1String(column)).toString();
    };
    QScopedPointer<NCReport> metreReport(run(QStringLiteral("if-m.pdf")));
    QVERIFY(metreReport && !metreReport->hasError());
    auto *metres = dynamic_cast<CInclinationGraphRenderer *>(
            metreReport->graphItemRenderer("CInclination"));
    QVERIFY(metres && metres->chart());
    QCOMPARE(CColumnNameResolver::getObjectUnit(m_fixture.object("sf")).toString(),
             QStringLiteral("mm"));

    // The sections' template with feet as their unit.
    QFile source(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/data/templates_new/reporttemplate.xml"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray xml = source.readAll();
    xml.replace("View=\"detail_s\" Value=\"mm\"", "View=\"detail_s\" Value=\"ft\"");
    // The reader takes the new form from a "templates_new" folder.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("templates_new")));
    QFile feetFile(m_dir.filePath(QStringLiteral("templates_new/feettemplate.xml")));
    QVERIFY(feetFile.open(QIODevice::WriteOnly) && feetFile.write(xml) == xml.size());
    feetFile.close();
    Tavrin::Templates::CCatalogTemplate *feetTemplate = nullptr;
    QVERIFY(Tavrin::Templates::CTemplateReader::readFile(feetFile.fileName(), 0, feetTemplate));
    const QString id = QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f");
    const auto metreTemplate = m_fixture.templates.templates.value(id);
    m_fixture.templates.templates.insert(
            id, QSharedPointer<Tavrin::Templates::CCatalogTemplate>(feetTemplate));
    const QString unit = CColumnNameResolver::getObjectUnit(m_fixture.object("sf")).toString();
    QScopedPointer<NCReport> feetReport(run(QStringLiteral("if-ft.pdf")));
    m_fixture.templates.templates.insert(id, metreTemplate);
    QCOMPARE(unit, QStringLiteral("ft"));
    QVERIFY(feetReport && !feetReport->hasError());
    auto *feet = dynamic_cast<CInclinationGraphRenderer *>(
            feetReport->graphItemRenderer("CInclination"));
    QVERIFY(feet && feet->chart());

    const QList<MeasurementPoint> metrePoints = metres->points();
    const QList<MeasurementPoint> feetPoints = feet->points();
    QCOMPARE(feetPoints.size(), metrePoints.size());
    for (int i = 0; i < feetPoints.size(); ++i)
        QCOMPARE(feetPoints.at(i).altitude, metrePoints.at(i).altitude * 3.2808399200439453);
    QCOMPARE(feet->startPipeAltitude(), 100.0);
    QCOMPARE(feet->endPipeAltitude(), 99.5);
    QCOMPARE(feet->getStartPipeAlt(), metres->getStartPipeAlt());
    QCOMPARE(feet->getEndPipeAlt(), metres->getEndPipeAlt());
    QCOMPARE(feet->getAvg(), metres->getAvg());
    QCOMPARE(figure(feet, "calcInclinAvg"), QStringLiteral("-5.000"));
    QCOMPARE(figure(metres, "calcInclinAvg"), QStringLiteral("-5.000"));
    QCOMPARE(figure(feet, "startAlt"), QStringLiteral("100.000 m"));

    // Pixel probe: the chart painted alone shows the curve's blue at its last point in feet.
    NCReportChart chart = *feet->chart();
    QImage image(chart.rect().size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-chart.rect().topLeft());
    chart.paint(&painter);
    painter.end();
    const QPointF end = chart.map(10.0, feetPoints.last().altitude) - chart.rect().topLeft();
    const QRect around(int(end.x()) - 12, int(end.y()) - 12, 24, 24);
    QVERIFY(countPixels(image, around,
                        [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; })
            > 0);
}

void TestReportGraphs::measurementThatIsDrawn_data()
{
    QTest::addColumn<QString>("inspection");
    // The points drawn; 0 where the item stays empty, -1 where there is no report at all.
    QTest::addColumn<int>("points");
    QTest::newRow("first measurement without points") << "imf" << -1;
    // The profile needs a point: the last measurement's points are the ones drawn.
    QTest::newRow("last measurement without points") << "iml" << 0;
    // A point no number and one no pipe can have would make every altitude after them "inf".
    QTest::newRow("damaged points among them") << "imd" << 3;
}

// The item is drawn when the inspection's first measurement has points, from the points of its
// last; a damaged point is left out, the others are drawn.
void TestReportGraphs::measurementThatIsDrawn()
{
    QFETCH(QString, inspection);
    QFETCH(int, points);
    CInclinationSetup setup({}, {}, {}, m_fixture.inspection(inspection), m_fixture.project);
    QScopedPointer<NCReport> report(
            runPart(setup, "Inclination.ncr", m_dir.filePath(inspection + QStringLiteral(".pdf"))));
    if (points < 0) {
        QVERIFY(!report);
        return;
    }
    QVERIFY(report && !report->hasError());
    auto *renderer =
            dynamic_cast<CInclinationGraphRenderer *>(report->graphItemRenderer("CInclination"));
    QVERIFY(renderer);
    QCOMPARE(renderer->points().size(), points);
    QCOMPARE(renderer->chart() != nullptr, points > 0);
    if (points == 0)
        return;
    for (const MeasurementPoint &point : renderer->points())
        QVERIFY2(qIsFinite(point.altitude), qPrintable(QString::number(point.x)));
    QVERIFY(qIsFinite(renderer->getAvg()));
}

void TestReportGraphs::manualTolerancesAreSortedAndShown()
{
    CInclinationSetup setup({}, {}, {}, m_fixture.inspection("ia"), m_fixture.project);
    setup.m_isP91Manual = true;
    setup.m_classATolerance = 50;
    setup.m_classBTolerance = 30;
    setup.m_classCTolerance = 40;
    QScopedPointer<NCReport> report(
            runPart(setup, "InclinationP91.ncr", m_dir.filePath(QStringLiteral("p91.pdf"))));
    QVERIFY(report && !report->hasError());
    auto *renderer =
            dynamic_cast<CInclinationGraphRenderer *>(report->graphItemRenderer("CInclination"));
    QCOMPARE(renderer->getClassATolerance(), 0.03);
    QCOMPARE(renderer->getClassBTolerance(), 0.04);
    QCOMPARE(renderer->getClassCTolerance(), 0.05);
    CInclinationClassToleranceDataSource tolerances(QStringLiteral("InclinationTolerance"));
    tolerances.init(renderer);
    QCOMPARE(tolerances.value(QStringLiteral("classA")).toDouble(), 30.0);
    QCOMPARE(tolerances.value(QStringLiteral("classC")).toDouble(), 50.0);
    // The stretches join: each begins where the previous ended, and they cover every point.
    const QList<SingleSeries> stretches = renderer->stretches();
    QVERIFY(!stretches.isEmpty());
    QCOMPARE(stretches.first().firstIndex, 0);
    QCOMPARE(stretches.last().lastIndex, renderer->points().size() - 1);
    for (int i = 1; i < stretches.size(); ++i)
        QCOMPARE(stretches.at(i).firstIndex, stretches.at(i - 1).lastIndex);
}

void TestReportGraphs::legendTextsUnderATranslation()
{
    // Manual class tolerances (mm) under which the profile has stretches within class C and
    // outside it.
    const QList<QList<double>> tolerances{{1, 2, 3},    {2, 4, 6},     {5, 10, 15},
                                          {10, 20, 30}, {20, 40, 60},  {40, 80, 120},
                                          {0.5, 1, 2},  {0.2, 0.5, 1}, {80, 160, 240}};
    auto render = [this](const QList<double> &classes, const QString &pdf) {
        CInclinationSetup setup({}, {}, {}, m_fixture.inspection("ia"), m_fixture.project);
        setup.m_isP91Manual = true;
        setup.m_classATolerance = classes.at(0);
        setup.m_classBTolerance = classes.at(1);
        setup.m_classCTolerance = classes.at(2);
        return runPart(setup, "InclinationP91.ncr", m_dir.filePath(pdf));
    };
    QList<double> chosen;
    for (const QList<double> &classes : tolerances) {
        QScopedPointer<NCReport> report(render(classes, QStringLiteral("legend-probe.pdf")));
        QVERIFY(report && !report->hasError());
        auto *renderer = dynamic_cast<CInclinationGraphRenderer *>(
                report->graphItemRenderer("CInclination"));
        QVERIFY(renderer);
        QSet<int> classesSeen;
        for (const SingleSeries &stretch : renderer->stretches())
            classesSeen.insert(stretch.toleranceClass);
        if (classesSeen.contains(WithinC) && classesSeen.contains(OutsideC)) {
            chosen = classes;
            break;
        }
    }
    QVERIFY2(!chosen.isEmpty(), "no tolerances give stretches within and outside class C");

    // Every legend text its own words; the key the last two classes once shared among them.
    const QString context = QStringLiteral("Tavrin.Merivane.App.ReportingGraph.Txt.");
    const QList<QPair<QString, QString>> words{{"ChartTitleCalcAlt", "Berechnet"},
                                               {"ChartTitleAltOutA", "Ausser A"},
                                               {"ChartTitleCalcOutA", "Ausser A (alt)"},
                                               {"ChartTitleCalcOutB", "Ausser B"},
                                               {"ChartTitleCalcOutC", "Ausser C"}};
    QFile file(m_dir.filePath(QStringLiteral("legend.lng")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Keys;DEU_D\n");
    const Tavrin::Translation::CCryptoCoder coder;
    for (const auto &word : words)
        file.write((context + word.first).toLatin1() + ';' + coder.encrypt(word.second) + '\n');
    file.close();
    Tavrin::Translation::CTranslator *translator = Tavrin::Translation::CTranslator::instance();
    translator->setTranslationFile(file.fileName());
    QueuedSignalCounter loaded(translator, &Tavrin::Translation::CTranslator::currentLocaleChanged);
    translator->setCurrentLocale(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(loaded.wait(10000));

    QScopedPointer<NCReport> report(render(chosen, QStringLiteral("legend.pdf")));
    translator->clearData();
    translator->setTranslationFile(QString());
    QVERIFY(report && !report->hasError());
    auto *renderer =
            dynamic_cast<CInclinationGraphRenderer *>(report->graphItemRenderer("CInclination"));
    QVERIFY(renderer && renderer->chart());
    QStringList legend;
    for (const NCReportChartSeries &series : renderer->chart()->series()) {
        if (series.showOnLegend && !series.title.isEmpty())
            legend << series.title;
    }
    QVERIFY2(legend.contains("Ausser B") && legend.contains("Ausser C"),
             qPrintable(legend.join('|')));
    QVERIFY2(!legend.contains("Ausser A (alt)"), qPrintable(legend.join('|')));
    QCOMPARE(legend.count("Ausser B"), 1);
    QCOMPARE(legend.count("Ausser C"), 1);
}

// A profile falling by less than half a thousandth prints its figures as zero, without a minus.
void TestReportGraphs::figuresRoundingToZeroHaveNoSign()
{
    CInclinationSetup setup({}, {}, {}, m_fixture.inspection("itiny"), m_fixture.project);
    QScopedPointer<NCReport> report(
            runPart(setup, "Inclination.ncr", m_dir.filePath(QStringLiteral("itiny.pdf"))));
    QVERIFY(report && !report->hasError());
    auto *renderer =
            dynamic_cast<CInclinationGraphRenderer *>(report->graphItemRenderer("CInclination"));
    QVERIFY(renderer && renderer->chart());
    QVERIFY(renderer->getAvg() < 0.0 && renderer->getEndPipeAlt() < 0.0);
    CInclinationDataSource figures(QStringLiteral("Inclination"));
    figures.init(renderer);
    QCOMPARE(figures.value(QStringLiteral("calcInclinAvg")).toString(), QStringLiteral("0.000"));
    QCOMPARE(figures.value(QStringLiteral("endAlt")).toString(), QStringLiteral("0.000 m"));
    QCOMPARE(figures.value(QStringLiteral("mesDistance")).toString(), QStringLiteral("10.00 m"));
}

QTEST_MAIN(TestReportGraphs)
#include "tst_reportgraphs.moc"
