/*
 * Builds small reports from XML layouts and in-memory rows, runs them to PDF, SVG or a null
 * output, and reads the results back with outside programs such as qpdf, xmllint and pdftoppm. The
 * tests share no state: each makes its own temporary folder and its own reports. The path through
 * a test is to set the layout, add the data sources, run the report and then judge the files, the
 * page count and the error state. The expected page and row numbers follow from the millimetre
 * heights in the layouts, so a changed height there changes the numbers in several tests.
 */
#include "memorydatasource.h"
#include "outsidetools.h"

#include "../testsupport/logcapture.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportdirector.h"
#include "libreporting/kit/ncreportgraphrenderer.h"
#include "libreporting/kit/ncreportlayout.h"
#include "libreporting/kit/ncreportnulloutput.h"
#include "libreporting/kit/ncreportpdfwriteroutput.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

// The heights decide the page breaks the tests count on. A4 is 297 mm high; less the margins (10 +
// 10), page header (15) and page footer (10), 252 mm remain, room for 25 bands of 10 mm. On the
// first page the report header takes 20 more, and 232 mm hold 23 bands. Sixty rows thus fall as 23
// + 25 + 12 on three pages, and ten rows fit on one. The disabled detail stands before the printed
// one, so a band it let through would also shift the rows.
const QString SampleLayout = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Sample" pageSize="A4" orientation="portrait" marginTop="10" marginBottom="10" marginLeft="15" marginRight="15">
  <dataSources>
    <dataSource id="Rows"/>
    <dataSource id="Hidden" enabled="false"/>
  </dataSources>
  <pageHeader height="15">
    <field x="0" y="2" width="120" height="8" source="Translations.Title" size="12" bold="true"/>
    <line x1="0" y1="14" x2="180" y2="14" width="0.3"/>
  </pageHeader>
  <reportHeader height="20">
    <field x="0" y="2" width="180" height="8" parameter="Company-Text"/>
    <contents source="Translations.Title" level="0"/>
  </reportHeader>
  <pageFooter height="10">
    <field x="0" y="2" width="30" height="6" source="Translations.Page"/>
    <field x="30" y="2" width="20" height="6" system="page"/>
    <field x="60" y="2" width="20" height="6" system="globalPage"/>
    <field x="90" y="2" width="20" height="6" system="reportNumber"/>
  </pageFooter>
  <detail dataSource="Hidden">
    <band height="10"><field x="0" y="1" width="100" height="8" source="Hidden.name"/></band>
  </detail>
  <detail dataSource="Rows">
    <band height="10">
      <field x="0" y="1" width="100" height="8" source="Rows.name"/>
    </band>
  </detail>
</report>
)");

// One report of the sample layout over count rows.
NCReport *sampleReport(int count, const QString &title = QStringLiteral("Sample Report"))
{
    // The caller owns the returned report and must delete it or hand it to a scoped pointer.
    auto *report = new NCReport;
    // The second argument is the name that layout error messages begin with, as the tests of bad
    // layouts show.
    report->setReportDefXml(SampleLayout, QStringLiteral("sample.ncr"));
    report->addParameter(QStringLiteral("Company-Text"), QStringLiteral("Ostrel Pipe Services"));
    // This source has a single row and is bound to no detail; the layout's headers and footer read
    // their words from it. The word "Page" it supplies is what footerOf() searches for.
    report->addDataSource(
            new MemoryDataSource(QStringLiteral("Translations"),
                                 {QVariantMap{{QStringLiteral("Title"), title},
                                              {QStringLiteral("Page"), QStringLiteral("Page")}}}));
    report->addDataSource(new MemoryDataSource(QStringLiteral("Rows"),
                                               numberedRows(QStringLiteral("Rows"), count)));
    // The source has three rows although the layout disables it, so its absence from the pages
    // comes from the enabled attribute and not from a lack of data.
    report->addDataSource(new MemoryDataSource(QStringLiteral("Hidden"),
                                               numberedRows(QStringLiteral("Hidden"), 3)));
    return report;
}

// The three numbers of a page footer. The start value -1 is no number the footer prints, so a page
// whose footer was not found fails the comparison instead of passing as page 0.
struct Footer
{
    int page = -1;
    int global = -1;
    int report = -1;
};

Footer footerOf(const QString &pageText)
{
    // The word and the three numbers are separate fields of the layout, and the extracted text may
    // part them by spaces or line breaks, hence \s+ between them. "Page 1 4 2" gives page 1 of its
    // report, page 4 of the whole output, report 2.
    static const QRegularExpression pattern(QStringLiteral("Page\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(pageText);
    Footer footer;
    if (match.hasMatch()) {
        footer.page = match.captured(1).toInt();
        footer.global = match.captured(2).toInt();
        footer.report = match.captured(3).toInt();
    }
    return footer;
}

// Draws black squares of 10 mm over five pages: at the item's corner, then after each of four
// page breaks at the paint position, each 10 mm further right. The brush is set once: after a
// page break it must still be black.
class ProbeRenderer : public NCReportGraphRenderer
{
public:
    // The id must equal the renderer attribute of the graph item in GraphLayout, which is how the
    // item finds this renderer.
    ProbeRenderer() { setId(QStringLiteral("Probe")); }

    void paintItem(QPainter *painter, NCReportOutput *output, const QRectF &rect,
                   const QString &) override
    {
        // Kept in a member so that the test can compare it with the layout's param element once
        // the run is over.
        parameter = item()->parameter(QStringLiteral("wDataSourceId")).toString();
        const NCReportScale &scale = output->scale();
        const double side = scale.mmToRealPixel(10.0);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        painter->drawRect(QRectF(rect.topLeft(), QSizeF(side, side)));
        // One item paints over several pages here: the director changes the page in the middle of
        // paintItem(), while the same painter stays in use. Neither pen nor brush is set again in
        // the loop, so a painter state lost at a page break shows as a missing square.
        for (int i = 1; i < 5; ++i) {
            director()->pageBreak(false, false);
            // The paint position has to be read after the break, since the break moves it to the
            // top of the new page's body. It is in millimetres and is converted to the units the
            // painter draws in.
            const QPointF at = scale.mmToPoint(director()->paintPosMM());
            painter->drawRect(QRectF(at.x() + i * side, at.y(), side, side));
        }
        // Marks the fifth page as used up to its bottom, since the renderer, not the height of the
        // band, decides how far the item reaches.
        director()->setPaintPosY(director()->bottomYPosMM());
    }

    QString parameter;
};

// The body begins at 10 + 20 = 30 mm, and on the first page at 60 mm below the report header. With
// the item's own offset of 5 the first square starts at 65 mm, the figure the test works with.
const QString GraphLayout =
        QStringLiteral(R"(<report marginTop="10" marginBottom="10" marginLeft="20" marginRight="10">
  <pageHeader height="20"/>
  <reportHeader height="30"/>
  <detail>
    <band height="50">
      <graph x="0" y="5" width="150" height="40" renderer="Probe"><param name="wDataSourceId" value="SectionInspection"/></graph>
    </band>
  </detail>
</report>)");

// Whether the pixel at (x, y) millimetres of a page picture of the given resolution is dark.
bool darkAt(const QImage &page, double dpi, double xMM, double yMM)
{
    // There are 25.4 mm to the inch: at 50 dpi, x = 25 mm lies at 49.2 and is read from pixel 49.
    // One pixel is about half a millimetre, so points to be tested should keep well clear of an
    // edge.
    const QPoint at(qRound(xMM * dpi / 25.4), qRound(yMM * dpi / 25.4));
    // A point outside the picture counts as not dark, so a negated check also passes there. The
    // validity test must come first, because reading a pixel outside the image is not allowed.
    return page.valid(at) && qGray(page.pixel(at)) < 80;
}

} // namespace

// Holds no data, so the tests can run singly or in another order.
class TestReportKit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data
    // is not a test of its own but supplies the rows for the test of the same name.
    void pdfOfThreePages();
    void svgPagesInOrder();
    void batchNumbersReportsAndPages();
    void masterDetailPrintsEachMastersDetails();
    void emptySourcesPrintNoBand();
    void cancelQueuedFromAnotherThread();
    void graphItemOverFivePages_data();
    void graphItemOverFivePages();
    void contentsFileReadsAsCsv();
    void layoutErrorsNameLineAndColumn_data();
    void layoutErrorsNameLineAndColumn();
    void sampleLayoutPassesTheSchema();
    void picturesKeepAspectAndRefuseTheOversized();
    void nullOutputMeasuresLikeThePdf();
};

void TestReportKit::pdfOfThreePages()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("sample.pdf"));
    // Sixty rows are chosen to fill two pages and part of a third.
    QScopedPointer<NCReport> report(sampleReport(60));
    QSignalSpy progress(report.data(), &NCReport::pageProgress);
    QVERIFY2(report->runReportToPdfWriter(fileName), qPrintable(report->lastErrorMsg()));
    QCOMPARE(report->outputFiles(), QStringList{fileName});
    QCOMPARE(pdfPageCount(fileName), 3);
    int exitCode = -1;
    // qpdf reads the structure of the whole file and ends with a code other than 0 when it finds
    // damage, so this covers more than the page count does.
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), fileName}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(progress.count(), 3);

    int nextRow = 1;
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfPageText(fileName, page);
        QVERIFY(text.contains(QLatin1String("Sample Report")));
        // The company text is a field of the report header, which prints once at the start of the
        // report, while the title checked above is in the page header and repeats.
        QCOMPARE(text.contains(QLatin1String("Ostrel Pipe Services")), page == 1);
        QVERIFY(!text.contains(QLatin1String("Hidden")));
        const Footer footer = footerOf(text);
        QCOMPARE(footer.page, page);
        QCOMPARE(footer.global, page);
        QCOMPARE(footer.report, 1);
        // Rows continue where the previous page stopped, in order.
        int onPage = 0;
        // The \b at the end keeps "Rows 1" from matching inside "Rows 10". The loop stops at the
        // first row the page lacks, and nextRow carries over, so a row that is lost or printed on
        // an earlier page halts the count for good.
        while (nextRow <= 60
               && text.contains(QRegularExpression(QStringLiteral("\\bRows %1\\b").arg(nextRow)))) {
            ++nextRow;
            ++onPage;
        }
        // The pages should hold 23, 25 and 12 rows; the loose limit only demands that no page is
        // nearly empty. Completeness is settled after the loop, where nextRow must be 61.
        QVERIFY2(onPage > 5,
                 qPrintable(QStringLiteral("page %1 holds %2 rows").arg(page).arg(onPage)));
    }
    QCOMPARE(nextRow, 61);
}

void TestReportKit::svgPagesInOrder()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Report.svg"));
    QScopedPointer<NCReport> report(sampleReport(60));
    QVERIFY2(report->runReportToSVG(fileName), qPrintable(report->lastErrorMsg()));
    const QStringList files = report->outputFiles();
    QCOMPARE(files.size(), 3);
    QDir folder(dir.path());
    QStringList listed = folder.entryList({QStringLiteral("Report*.svg")}, QDir::Files, QDir::Name);
    for (QString &name : listed)
        name = folder.absoluteFilePath(name);
    // Sorting by name must give the same list as outputFiles(), which requires page numbers in the
    // file names that sort in page order. The listed names are made absolute first because
    // outputFiles() holds full paths.
    QCOMPARE(listed, files);
    for (int page = 0; page < 3; ++page) {
        int exitCode = -1;
        runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), files.at(page)}, &exitCode);
        QCOMPARE(exitCode, 0);
        const QByteArray png = runTool(QStringLiteral("rsvg-convert"),
                                       {QStringLiteral("--format=png"), files.at(page)}, &exitCode);
        QCOMPARE(exitCode, 0);
        QImage picture;
        QVERIFY(picture.loadFromData(png, "PNG"));
        QVERIFY(picture.width() > 0);
        QFile file(files.at(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        // The first row of each page: 23 rows fit under the report header, 25 on later pages.
        const int firstRow = page == 0 ? 1 : page == 1 ? 24 : 49;
        // The angle brackets tie the match to the whole text of an element: ">Rows 2<" is not
        // found in ">Rows 24<".
        QVERIFY2(svg.contains(QStringLiteral(">Rows %1<").arg(firstRow).toUtf8()),
                 qPrintable(files.at(page)));
        // The row before must be on the previous page: 23 may not show on the second page, nor 48
        // on the third. For the first page this asks for row 0, which does not exist.
        QVERIFY(!svg.contains(QStringLiteral(">Rows %1<").arg(firstRow - 1).toUtf8()));
    }
}

void TestReportKit::batchNumbersReportsAndPages()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("batch.pdf"));
    // QPointer turns null when its object is deleted, which lets the test see below whether
    // deleting the batch took the reports along.
    QPointer<NCReport> first(sampleReport(60, QStringLiteral("First Part")));
    QPointer<NCReport> second(sampleReport(10, QStringLiteral("Second Part")));
    auto *batch = new NCReport;
    batch->addReportToBatch(first);
    batch->addReportToBatch(second);
    QVERIFY2(batch->runReportToPdfWriter(fileName), qPrintable(batch->lastErrorMsg()));
    QCOMPARE(batch->pageCount(), 4);
    QCOMPARE(pdfPageCount(fileName), 4);
    // Page, global page and report number for each page. The page number starts again at 1 with
    // the second report while the global number runs on, so the fourth page reads 1, 4, 2.
    const QVector<Footer> expected{{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {1, 4, 2}};
    for (int page = 1; page <= 4; ++page) {
        const QString text = pdfPageText(fileName, page);
        const Footer footer = footerOf(text);
        QCOMPARE(footer.page, expected.at(page - 1).page);
        QCOMPARE(footer.global, expected.at(page - 1).global);
        QCOMPARE(footer.report, expected.at(page - 1).report);
        QCOMPARE(text.contains(QLatin1String("Second Part")), page == 4);
    }
    delete batch;
    // A batch does not own its reports: both outlive it, and the second can still be run alone.
    // That run replaces the four-page file under the same name with a single page.
    QVERIFY(first);
    QVERIFY(second);
    QVERIFY(second->runReportToPdfWriter(fileName));
    QCOMPARE(pdfPageCount(fileName), 1);
    delete first;
    delete second;
}

void TestReportKit::masterDetailPrintsEachMastersDetails()
{
    // The two inner details differ in their relation: Detail names Master as its master, Unrelated
    // names none. Each has its own indent, but the test trims the lines and compares only their
    // order.
    const QString layout = QStringLiteral(R"(<report>
  <dataSources>
    <dataSource id="Master"/>
    <dataSource id="Detail" apiOnly="false" master="Master"/>
    <dataSource id="Unrelated"/>
  </dataSources>
  <detail dataSource="Master">
    <band height="8"><field x="0" y="0" width="100" height="6" source="Master.name"/></band>
    <detail dataSource="Detail">
      <band height="8"><field x="10" y="0" width="100" height="6" source="Detail.name"/></band>
    </detail>
    <detail dataSource="Unrelated">
      <band height="8"><field x="20" y="0" width="100" height="6" source="Unrelated.name"/></band>
    </detail>
  </detail>
</report>)");
    NCReport report;
    QVERIFY(report.setReportDefXml(layout));
    report.addDataSource(new MemoryDataSource(QStringLiteral("Master"),
                                              numberedRows(QStringLiteral("Master"), 3)));
    // The third argument of numberedRows() is the key of the master the rows belong to: two rows
    // for Master1, one for Master2 and none for Master3.
    auto *detail = new MemoryDataSource(
            QStringLiteral("Detail"),
            numberedRows(QStringLiteral("DetailA"), 2, QStringLiteral("Master1"))
                    + numberedRows(QStringLiteral("DetailB"), 1, QStringLiteral("Master2")));
    report.addDataSource(detail);
    // API-only: the layout's relation does not apply; it prints whole under every master.
    auto *unrelated = new MemoryDataSource(
            QStringLiteral("Unrelated"),
            numberedRows(QStringLiteral("Unrelated"), 1, QStringLiteral("Master3")));
    unrelated->setUseApiOnly(true);
    report.addDataSource(unrelated);
    detail->setUseApiOnly(false);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("md.pdf"));
    QVERIFY2(report.runReportToPdfWriter(fileName), qPrintable(report.lastErrorMsg()));
    QStringList lines;
    for (const QString &line : pdfPageText(fileName, 1).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    // For each master row the inner details run in layout order. The third master has no Detail
    // rows and goes straight to Unrelated, whose row prints under all three masters although its
    // key is Master3.
    QCOMPARE(lines, (QStringList{QStringLiteral("Master 1"), QStringLiteral("DetailA 1"),
                                 QStringLiteral("DetailA 2"), QStringLiteral("Unrelated 1"),
                                 QStringLiteral("Master 2"), QStringLiteral("DetailB 1"),
                                 QStringLiteral("Unrelated 1"), QStringLiteral("Master 3"),
                                 QStringLiteral("Unrelated 1")}));
    // The related source is refreshed once per master row, three times in all, also for the master
    // without details. The API-only source is not refreshed at all.
    QCOMPARE(detail->updates, 3);
    QCOMPARE(unrelated->updates, 0);
}

void TestReportKit::emptySourcesPrintNoBand()
{
    // Four details, one for each case: a source without rows, a disabled source with rows, a
    // source that was not added, and no source named. Only the last prints, and it prints once.
    // The header of the empty detail must stay away together with its band.
    const QString layout = QStringLiteral(R"(<report>
  <dataSources><dataSource id="Off" enabled="false"/></dataSources>
  <detail dataSource="Empty">
    <header height="8"><field x="0" y="0" width="100" height="6" source="Caption.empty"/></header>
    <band height="8"><field x="0" y="0" width="100" height="6" source="Caption.emptyRow"/></band>
  </detail>
  <detail dataSource="Off">
    <band height="8"><field x="0" y="0" width="100" height="6" source="Off.name"/></band>
  </detail>
  <detail dataSource="Missing">
    <band height="8"><field x="0" y="0" width="100" height="6" source="Caption.missing"/></band>
  </detail>
  <detail>
    <band height="8"><field x="0" y="0" width="100" height="6" source="Caption.once"/></band>
  </detail>
</report>)");
    NCReport report;
    QVERIFY(report.setReportDefXml(layout));
    report.addDataSource(new MemoryDataSource(QStringLiteral("Empty"), {}));
    report.addDataSource(
            new MemoryDataSource(QStringLiteral("Off"), numberedRows(QStringLiteral("Off"), 2)));
    // Apart from the disabled detail, the fields take their text from this separate source, so a
    // band printed by mistake would show a word that names its case.
    report.addDataSource(new MemoryDataSource(
            QStringLiteral("Caption"),
            {QVariantMap{{QStringLiteral("empty"), QStringLiteral("EmptyHeader")},
                         {QStringLiteral("emptyRow"), QStringLiteral("EmptyRow")},
                         {QStringLiteral("missing"), QStringLiteral("MissingRow")},
                         {QStringLiteral("once"), QStringLiteral("PrintedOnce")}}}));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("empty.pdf"));
    QVERIFY2(report.runReportToPdfWriter(fileName), qPrintable(report.lastErrorMsg()));
    QCOMPARE(pdfPageText(fileName, 1).simplified(), QStringLiteral("PrintedOnce"));
}

void TestReportKit::cancelQueuedFromAnotherThread()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("cancelled.pdf"));
    // Two thousand rows would make 81 pages: 23 on the first, 25 on each of the next 79 and 2 on
    // the last. A run that ignores the request therefore goes far beyond the limit of ten checked
    // below.
    QScopedPointer<NCReport> report(sampleReport(2000));
    // The queued call reaches the report only when events are processed, and the run keeps this
    // thread busy; without this setting the request would wait until the run had ended.
    report->setProcessEvents(true);
    NCReport *target = report.data();
    connect(report.data(), &NCReport::pageProgress, report.data(), [target](int page) {
        if (page == 2) {
            std::thread other([target] {
                // A queued call is delivered in the thread the report lives in, so cancel() does
                // not run in the other thread. Posting does not wait for delivery, so the join
                // below cannot block on it and guarantees that the request is in the queue before
                // the slot returns.
                QMetaObject::invokeMethod(target, "cancel", Qt::QueuedConnection);
            });
            other.join();
        }
    });
    // A cancelled run counts as a failed one: it returns false, sets the error state and leaves
    // neither a file nor an entry in outputFiles().
    QVERIFY(!report->runReportToPdfWriter(fileName));
    QVERIFY(report->hasError());
    QVERIFY(report->pageCount() >= 2);
    QVERIFY(report->pageCount() < 10);
    QVERIFY(!QFile::exists(fileName));
    QVERIFY(report->outputFiles().isEmpty());
    // The next run starts afresh.
    QScopedPointer<NCReport> small(sampleReport(3));
    QVERIFY(small->runReportToPdfWriter(fileName));
}

void TestReportKit::graphItemOverFivePages_data()
{
    QTest::addColumn<bool>("svg");
    QTest::newRow("pdf") << false;
    QTest::newRow("svg") << true;
}

void TestReportKit::graphItemOverFivePages()
{
    QFETCH(bool, svg);
    QTemporaryDir dir;
    NCReport report;
    QVERIFY(report.setReportDefXml(GraphLayout));
    auto *renderer = new ProbeRenderer;
    report.addGraphItemRenderer(renderer);
    const QString fileName =
            dir.filePath(svg ? QStringLiteral("graph.svg") : QStringLiteral("graph.pdf"));
    // The same layout and renderer go through both outputs, so page breaks inside an item are held
    // to the same positions in PDF and SVG.
    QVERIFY2(svg ? report.runReportToSVG(fileName) : report.runReportToPdfWriter(fileName),
             qPrintable(report.lastErrorMsg()));
    QCOMPARE(renderer->parameter, QStringLiteral("SectionInspection"));
    QCOMPARE(report.pageCount(), 5);
    // Must agree with the resolution given to rsvg-convert and pdftoppm below, since darkAt()
    // turns millimetres into pixels with it.
    const double dpi = 50.0;
    QVector<QImage> pages;
    if (svg) {
        const QStringList files = report.outputFiles();
        QCOMPARE(files.size(), 5);
        // The white background is needed because an SVG page has none of its own: a transparent
        // pixel reads as black, and the checks for places that must not be dark would fail.
        for (const QString &file : files) {
            QImage page;
            QVERIFY(page.loadFromData(
                    runTool(QStringLiteral("rsvg-convert"),
                            {QStringLiteral("--dpi-x=50"), QStringLiteral("--dpi-y=50"),
                             QStringLiteral("--background-color=white"), file}),
                    "PNG"));
            pages.append(page);
        }
    } else {
        int exitCode = -1;
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), fileName,
                 dir.filePath(QStringLiteral("page"))},
                &exitCode);
        QCOMPARE(exitCode, 0);
        // With five pages the numbers have one digit, so the order by name is the order of the
        // pages.
        const QStringList files =
                QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 5);
        for (const QString &file : files)
            pages.append(QImage(dir.filePath(file)));
    }
    for (int page = 0; page < 5; ++page) {
        QVERIFY(!pages.at(page).isNull());
        // The first square lies at the item (margin 20, under page and report header: 10 + 20 +
        // 30 + 5); the others at the paint position after the page header (10 + 20).
        const double x = 20.0 + page * 10.0 + 5.0;
        const double y = page == 0 ? 65.0 + 5.0 : 30.0 + 5.0;
        QVERIFY2(darkAt(pages.at(page), dpi, x, y),
                 qPrintable(QStringLiteral("page %1").arg(page + 1)));
        // One square width to the left and one below must be free, so a square of an earlier page
        // may not be painted again. On the third page the square's centre is at x = 45, y = 35 mm;
        // the points at x = 35 and at y = 45 have to stay light.
        QVERIFY(!darkAt(pages.at(page), dpi, x - 10.0, y));
        QVERIFY(!darkAt(pages.at(page), dpi, x, y + 10.0));
    }
}

void TestReportKit::contentsFileReadsAsCsv()
{
    QTemporaryDir dir;
    const QString contents = dir.filePath(QStringLiteral("TavrinTOC.txt"));
    // The title carries a tab, which is the separator of the contents file, and a %5, which text
    // built with QString::arg() could take for a place marker. The tab must come out as a space
    // and the %5 unchanged.
    QScopedPointer<NCReport> first(sampleReport(60, QStringLiteral("Tab\there %5")));
    QScopedPointer<NCReport> second(sampleReport(3, QStringLiteral("Second")));
    NCReport batch;
    batch.setContentsFileName(contents);
    batch.addReportToBatch(first.data());
    batch.addReportToBatch(second.data());
    QVERIFY2(batch.runReportToPdfWriter(dir.filePath(QStringLiteral("toc.pdf"))),
             qPrintable(batch.lastErrorMsg()));
    // Python's csv module is the witness of the file's form.
    int exitCode = -1;
    const QByteArray rows = runTool(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                     "import csv,sys\n"
                     "for row in csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), "
                     "delimiter='\\t', quoting=csv.QUOTE_NONE):\n"
                     "    print('|'.join(row))\n"),
             contents},
            &exitCode);
    QCOMPARE(exitCode, 0);
    // One heading line, then one line for the contents element of each report. The first report
    // fills three pages, so the second starts at its own page 1 and global page 4.
    QCOMPARE(QString::fromUtf8(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("reportNumber|index|groupLevel|description|pageNumber|"
                                         "globalPageNumber"),
                          QStringLiteral("1|0|0|Tab here %5|1|1"),
                          QStringLiteral("2|0|0|Second|1|4")}));
    // A second run appends; a layout that resets the file starts it anew.
    QVERIFY(batch.runReportToPdfWriter(dir.filePath(QStringLiteral("toc.pdf"))));
    QFile file(contents);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The heading is written only when the file is new: 1 + 2 entries from the first run and 2
    // from the second make five lines.
    QCOMPARE(file.readAll().count('\n'), 5);
}

void TestReportKit::layoutErrorsNameLineAndColumn_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("message");
    QTest::newRow("not xml") << QStringLiteral("<report>\n<detail>")
                             << QStringLiteral("bad.ncr:2:");
    // The column is counted to the end of the offending tag: <layout/> has 9 characters. In the
    // next row, 4 spaces, <band> with 6 and <label/> with 8 give column 18. That layout also
    // breaks off without its closing tags, yet the message names the label, because reading stops
    // at the first error.
    QTest::newRow("other root") << QStringLiteral("<layout/>")
                                << QStringLiteral("bad.ncr:1:9: the root element is <report>");
    QTest::newRow("unknown item") << QStringLiteral(
            "<report>\n  <detail>\n    <band><label/></band>")
                                  << QStringLiteral("bad.ncr:3:18: unknown item <label>");
    QTest::newRow("bad number") << QStringLiteral("<report marginTop=\"x\"/>")
                                << QStringLiteral("attribute \"marginTop\" must be a number");
    // Qt's number conversion accepts "inf", so a value that converts may still have to be refused
    // as not finite.
    QTest::newRow("infinite") << QStringLiteral(
            "<report>\n<detail><band height=\"inf\"/></detail></report>")
                              << QStringLiteral("bad.ncr:2:");
    QTest::newRow("negative") << QStringLiteral(
            "<report><detail><band height=\"-1\"/></detail></report>")
                              << QStringLiteral("must be a number from 0");
    QTest::newRow("two sources") << QStringLiteral("<report><detail><band><field source=\"A.b\" "
                                                   "parameter=\"P\"/></band></detail></report>")
                                 << QStringLiteral("exactly one of source, parameter and system");
    QTest::newRow("source without column") << QStringLiteral(
            "<report><detail><band><field source=\"Project\"/></band></detail></report>")
                                           << QStringLiteral("\"Source.column\"");
    QTest::newRow("unknown attribute") << QStringLiteral(
            "<report><detail><band><field sorce=\"A.b\"/></band></detail></report>")
                                       << QStringLiteral("unknown attribute \"sorce\"");
    // The declaration alone is refused; the entity is not used anywhere in the document.
    QTest::newRow("entities") << QStringLiteral("<!DOCTYPE r [<!ENTITY a \"aaaa\">]><report/>")
                              << QStringLiteral("bad.ncr:1:");
    QTest::newRow("file resource") << QStringLiteral(
            "<report><detail><band><image resource=\"/etc/passwd\"/></band></detail></report>")
                                   << QStringLiteral("a path inside the program");
    QTest::newRow("no room") << QStringLiteral("<report><pageHeader height=\"300\"/></report>")
                             << QStringLiteral("leave no room");
}

void TestReportKit::layoutErrorsNameLineAndColumn()
{
    QFETCH(QString, xml);
    QFETCH(QString, message);
    NCReport report;
    QVERIFY(!report.setReportDefXml(xml, QStringLiteral("bad.ncr")));
    QVERIFY2(report.lastErrorMsg().contains(message), qPrintable(report.lastErrorMsg()));
    QTemporaryDir dir;
    // A report whose layout was refused must not run either: it keeps an error and creates no
    // file, not even an empty one.
    QVERIFY(!report.runReportToPdfWriter(dir.filePath(QStringLiteral("bad.pdf"))));
    QVERIFY(report.hasError());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestReportKit::sampleLayoutPassesTheSchema()
{
    QTemporaryDir dir;
    for (const QString &layout : {SampleLayout, GraphLayout}) {
        const QString fileName = dir.filePath(QStringLiteral("sample.ncr"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(layout.toUtf8());
        // Closing writes the buffered text out, which has to happen before xmllint opens the file.
        file.close();
        int exitCode = -1;
        runTool(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--schema"),
                 QStringLiteral(REPORT_LAYOUT_DIR "/report-layout.xsd"), fileName},
                &exitCode);
        QCOMPARE(exitCode, 0);
    }
}

void TestReportKit::picturesKeepAspectAndRefuseTheOversized()
{
    QTemporaryDir dir;
    // A wide black picture placed in a square: it keeps its 2:1 shape, centred.
    QImage wide(400, 200, QImage::Format_RGB32);
    wide.fill(Qt::black);
    QVERIFY(wide.save(dir.filePath(QStringLiteral("wide.png"))));
    // Over the side limit; tiny on disk, it would take gigabytes decoded.
    QImage huge(30000, 1, QImage::Format_Mono);
    huge.fill(0);
    QVERIFY(huge.save(dir.filePath(QStringLiteral("huge.png"))));
    const QString layout =
            QStringLiteral(R"(<report marginTop="0" marginLeft="0" marginBottom="0" marginRight="0">
  <detail dataSource="Photos">
    <band height="100"><image x="0" y="0" width="100" height="100" source="Photos.file"/></band>
  </detail>
</report>)");
    NCReport report;
    QVERIFY(report.setReportDefXml(layout));
    report.addDataSource(new MemoryDataSource(
            QStringLiteral("Photos"),
            {QVariantMap{{QStringLiteral("file"), dir.filePath(QStringLiteral("wide.png"))}},
             QVariantMap{{QStringLiteral("file"), dir.filePath(QStringLiteral("huge.png"))}}}));
    // Must exist before the run, as the message about the refused picture is logged while the
    // report prints.
    LogCapture log;
    const QString fileName = dir.filePath(QStringLiteral("pictures.pdf"));
    // An oversized picture does not fail the report; it is left out with a log entry and the run
    // goes on.
    QVERIFY2(report.runReportToPdfWriter(fileName), qPrintable(report.lastErrorMsg()));
    QVERIFY(log.content().contains(QLatin1String("30000x1 pixels is too large")));
    int exitCode = -1;
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             fileName, dir.filePath(QStringLiteral("p"))},
            &exitCode);
    QCOMPARE(exitCode, 0);
    const QImage page(dir.filePath(QStringLiteral("p-1.png")));
    QVERIFY(!page.isNull());
    // Scaled to the 100 mm square, the 400 x 200 picture is 100 mm wide and 50 high, and centring
    // puts it from y = 25 to y = 75. The centre and a point near the left edge are therefore dark,
    // while y = 20 and y = 80 are light. A stretched picture would darken both of the latter.
    QVERIFY(darkAt(page, 50, 50, 50));
    QVERIFY(darkAt(page, 50, 2, 50));
    QVERIFY(!darkAt(page, 50, 50, 20));
    QVERIFY(!darkAt(page, 50, 50, 80));
}

void TestReportKit::nullOutputMeasuresLikeThePdf()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("never.pdf"));
    QScopedPointer<NCReport> report(sampleReport(60));
    // The null output stands in front of a PDF output, so the pages are laid out and counted as
    // for the PDF but the named file is not created.
    report->setOutput(new NCReportNullOutput(new NCReportPdfWriterOutput(fileName)), true);
    QVERIFY(report->runReport());
    QCOMPARE(report->pageCount(), 3);
    QVERIFY(report->outputFiles().isEmpty());
    QVERIFY(!QFile::exists(fileName));
    NCReportPdfWriterOutput pdf(fileName);
    NCReportNullOutput null(nullptr);
    // Equal scales and font heights are what make the page count agree with the real output: if
    // the two measured text differently, lines and bands could break at other places. The second
    // null output wraps nothing and must still measure at 300 dpi.
    QCOMPARE(null.scale().mmToPixel(25.4), pdf.scale().mmToPixel(25.4));
    QCOMPARE(null.device()->logicalDpiY(), 300);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    QCOMPARE(QFontMetricsF(font, null.device()).height(),
             QFontMetricsF(font, pdf.device()).height());
}

// The macro creates the application object before the tests, which fonts and queued calls depend
// on. As the Q_OBJECT class is declared in a .cpp file, its moc code has to be included after it.
QTEST_MAIN(TestReportKit)
#include "tst_reportkit.moc"
