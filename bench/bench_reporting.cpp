// Report layer: 200 pages of rows with placed 1920x1080 photos through a layout against the same
// drawing on a bare QPdfWriter and QPainter; the report column resolution of one field against
// the domain object's own readValue; the whole multi-pass generator over 20 section inspections
// of 30 observations with 2 photos each (contents included), pass by pass; the pipe graph of one
// inspection of 500 observations.
#include "ProcessMemory.h"
#include "libprojectdb/projectfixture.h"
#include "libreporting/reportfixture.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/config/cdefaultreportconfigurator.h"
#include "libreporting/creportsetup.h"
#include "libreporting/generator/creportfactory.h"
#include "libreporting/generator/creportgeneratorworker.h"
#include "libreporting/graphs/cpipegraphrenderer.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportdatasource.h"
#include "libreporting/setups/csectioninspectionsetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Tavrin::Database;
using namespace Tavrin::Reporting;

namespace {

// Four bands of 69 mm fill 276 mm of the 277 mm that A4 leaves between the layout's two 10 mm
// margins, so a fifth never fits. A change to the band height or the margins in Layout has to be
// matched here, or BM_LayerPhotoPages stops at its page check.
constexpr int RowsPerPage = 4;
constexpr int Pages = 200;
// Equal to the rows of a page, so each page shows every picture once.
constexpr int Photos = 4;

// The directory is made on the first call and removed with its contents when the static is
// destroyed at exit. Photos, PDFs and the column fixture's project share it, so their names must
// differ.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A JPEG of its own colour with diagonal stripes, so that no two compress alike.
void writePhoto(const QString &name, const QSize &size, const QColor &colour, int stripe)
{
    QImage photo(size, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(photo.rect(), colour);
    // Each line runs from (0, y) to (width, height - y), so all of them cross in the middle of the
    // picture. At 1080 high with a stripe of 40 that makes 27 lines, for y from 0 to 1040.
    for (int y = 0; y < size.height(); y += stripe)
        painter.drawLine(0, y, size.width(), size.height() - y);
    // The painter would otherwise stay active on the image until the function returns, after the
    // image has been encoded.
    painter.end();
    photo.save(name, "JPEG", 85);
}

// Photos of the camera's size, each different so that no decoder cache helps.
const QStringList &photoFiles()
{
    static const QStringList files = [] {
        QStringList names;
        for (int i = 0; i < Photos; ++i) {
            const QString name = folder().filePath(QStringLiteral("photo%1.jpg").arg(i));
            // Hues 0, 60, 120 and 180. A hue has to stay below 360, so this step gives distinct
            // colours for at most six photos.
            writePhoto(name, QSize(1920, 1080), QColor::fromHsv(i * 60, 120, 200), 40);
            names << name;
        }
        return names;
    }();
    return files;
}

// Computes its rows from the record number and stores none. Both PDF benchmarks read it, so they
// draw the same pictures and the same strings.
class PhotoRows : public NCReportDataSource
{
public:
    // Must equal the detail's dataSource and the prefix of the sources in Layout, such as
    // Photos.file.
    PhotoRows() { setID(QStringLiteral("Photos")); }
    int rowCount() const override { return RowsPerPage * Pages; }
    QVariant value(const QString &column, bool *ok = nullptr, int = 0) const override
    {
        if (ok)
            *ok = true;
        // Only "file" is told apart; every other column name gives the sentence below, so "text"
        // and "memo" show the same words. Record 10 gives photo2.jpg (10 % 4 = 2) and "Observation
        // 10 at 3.70 m".
        if (column == QLatin1String("file"))
            return photoFiles().at(recno() % Photos);
        return QStringLiteral("Observation %1 at %2 m").arg(recno()).arg(recno() * 0.37, 0, 'f', 2);
    }
};

// Positions are in millimetres and count from the margins. The image box of 105 x 59 is close to
// 16:9, so a 1920x1080 photo nearly fills it. BM_BarePdfPhotoPages repeats these numbers by hand,
// so both have to change together.
const QString Layout =
        QStringLiteral(R"(<report marginTop="10" marginBottom="10" marginLeft="15" marginRight="10">
  <detail dataSource="Photos">
    <band height="69">
      <image x="0" y="2" width="105" height="59" source="Photos.file"/>
      <field x="110" y="2" width="75" height="6" source="Photos.text" size="9"/>
      <field x="110" y="10" width="75" height="20" source="Photos.memo" size="8" wrap="true"/>
    </band>
  </detail>
</report>)");

void BM_LayerPhotoPages(benchmark::State &state)
{
    // Writes the JPEGs before the loop; otherwise the first iteration would be charged for
    // encoding them.
    photoFiles();
    const QString output = folder().filePath(QStringLiteral("layer.pdf"));
    for (auto _ : state) {
        NCReport report;
        report.setReportDefXml(Layout);
        report.addDataSource(new PhotoRows);
        // 800 rows at four a page must give exactly 200 pages. With any other count the bands were
        // broken differently and the time could not be compared with the bare drawing.
        if (!report.runReportToPdfWriter(output) || report.pageCount() != Pages)
            state.SkipWithError("the report did not run");
    }
    // The library multiplies the 200 by the iterations and divides by the measured time, so the
    // counter reads as pages per second.
    state.counters["pages"] =
            benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}

// The same page content drawn by hand: each photo read at its placed size, text in the same
// places, one page per four rows.
void BM_BarePdfPhotoPages(benchmark::State &state)
{
    photoFiles();
    const QString output = folder().filePath(QStringLiteral("bare.pdf"));
    const double dpi = 300.0;
    // Millimetres to device pixels: 25.4 mm is 300 pixels, and the image width of 105 mm is about
    // 1240.
    const auto px = [dpi](double mm) {
        return mm * dpi / 25.4;
    };
    PhotoRows rows;
    rows.open();
    for (auto _ : state) {
        QPdfWriter writer(output);
        writer.setResolution(int(dpi));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With no writer margins the painter's origin is the corner of the sheet. The layout's
        // margins are therefore added in the coordinates below: 15 mm to each x and 10 mm to each
        // top.
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        QFont text(QStringLiteral("DejaVu Sans"));
        text.setPointSizeF(9);
        QFont memo(QStringLiteral("DejaVu Sans"));
        memo.setPointSizeF(8);
        for (int row = 0; row < RowsPerPage * Pages; ++row) {
            // The writer starts with its first page open, so row 0 asks for none. Rows 4, 8 and so
            // on to 796 add 199 pages, which makes 200.
            if (row > 0 && row % RowsPerPage == 0)
                writer.newPage();
            // value() works from recno(), so the source has to stand on the row before its columns
            // are read.
            rows.seek(row);
            // Row 5 is the second on its page (5 % 4 = 1), so its top lies at 10 + 69 = 79 mm.
            const double top = 10.0 + (row % RowsPerPage) * 69.0;
            const QRectF place(px(15), px(top + 2), px(105), px(59));
            QImageReader reader(rows.value(QStringLiteral("file")).toString());
            const QSize size = reader.size().scaled(place.size().toSize(), Qt::KeepAspectRatio);
            // Has to be set before read(), so that the JPEG is decoded towards the placed size
            // instead of in full and scaled while drawing. The box of 1240 x 697 pixels gives a
            // picture of 1239 x 697.
            reader.setScaledSize(size);
            painter.drawImage(QRectF(place.topLeft(), QSizeF(size)), reader.read());
            painter.setFont(text);
            // 125 mm is the left margin of 15 plus the field's x of 110 in Layout.
            painter.drawText(QRectF(px(125), px(top + 2), px(75), px(6)),
                             Qt::AlignLeft | Qt::AlignTop,
                             rows.value(QStringLiteral("text")).toString());
            painter.setFont(memo);
            painter.drawText(QRectF(px(125), px(top + 10), px(75), px(20)),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             rows.value(QStringLiteral("memo")).toString());
        }
        painter.end();
    }
    state.counters["pages"] =
            benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}

// Section and inspection stay null when the project could not be made or loaded, and the column
// benchmarks test them before they start timing.
struct ColumnFixture
{
    TemplateProviderDouble templates;
    QSharedPointer<CProjectObject> project;
    CDomainObjectPointer section;
    CDomainObjectPointer inspection;
};

ColumnFixture &columnFixture()
{
    // Built once, by whichever column benchmark runs first. The object is held by a bare pointer
    // and not destroyed at exit, so the template provider registered by its address below stays
    // valid as long as the process runs.
    static ColumnFixture *fixture = [] {
        auto *made = new ColumnFixture;
        // main() does not initialise the database library, so it happens here, before the project
        // is created and loaded.
        CDatabaseLibrary::initialize();
        made->templates.templates.insert(QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"),
                                         readTestTemplate(QStringLiteral("reporttemplate.xml")));
        CReportingLibrary::setCatalogTemplateProvider(&made->templates);
        TestSupport::FixtureProject project;
        // The project rows are rewritten to name the template id inserted above. If the two ids
        // differ, the inspection's template reference leads to no entry in this provider.
        const QString rows =
                QString::fromLatin1(reportProjectRows())
                        .replace(QStringLiteral("6e3d9f72-5b9c-4e4f-8a21-1b2c3d4e5f60"),
                                 QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"));
        if (TestSupport::createFixtureProject(folder().path(), QStringLiteral("NAME"), rows,
                                              QString::fromLatin1(reportMetaRows()), project))
            made->project = TestSupport::loadFixtureProject(project.folder);
        if (made->project) {
            made->section = made->project->section(0);
            made->inspection =
                    qSharedPointerDynamicCast<CGenericPipeObject>(made->section)->inspection(0);
        }
        return made;
    }();
    return *fixture;
}

// Baseline for BM_ValueFromColumnList: the same section and the same column without the resolver,
// so the difference between the two times is what the resolver adds.
void BM_ReadValue(benchmark::State &state)
{
    ColumnFixture &fixture = columnFixture();
    if (!fixture.section) {
        state.SkipWithError("no fixture project");
        return;
    }
    const QString column = QStringLiteral("OBJ_Material");
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.section->readValue(column));
}

// A list column: template lookup, view and column scan, list entry.
void BM_ValueFromColumnList(benchmark::State &state)
{
    ColumnFixture &fixture = columnFixture();
    if (!fixture.section) {
        state.SkipWithError("no fixture project");
        return;
    }
    // The names are built outside the loop, so constructing the strings is not part of the
    // measured lookup.
    const QString column = QStringLiteral("OBJ_Material");
    const QString id = QStringLiteral("Section");
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(
                CColumnNameResolver::valueFromColumn(fixture.section, column, id, &ok));
    }
}

// A reference followed to the operator in the meta database.
void BM_ValueFromColumnReference(benchmark::State &state)
{
    ColumnFixture &fixture = columnFixture();
    if (!fixture.inspection) {
        state.SkipWithError("no fixture project");
        return;
    }
    // The part before the slash is the inspection's reference column, the part after it the column
    // read from the object it leads to.
    const QString column = QStringLiteral("INS_Operator_REF/OP_Key");
    const QString id = QStringLiteral("SectionInspection");
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(
                CColumnNameResolver::valueFromColumn(fixture.inspection, column, id, &ok));
    }
}

// At most 99, because the SQL and the file names number the sections with two digits: 101 would be
// cut to '01' and collide with section 1.
constexpr int ReportInspections = 20;
constexpr int ObservationsPerInspection = 30;
// Must not be below ObservationsPerInspection: the recursive query counts 0 to 499 once for all
// sections, and the smaller inspections take their first 30 numbers from it.
constexpr int GraphObservations = 500;

// Sections B01..B20 with one inspection each of 30 observations, two photos per observation;
// section BG with one inspection of 500 observations for the pipe graph. Added to the tests'
// run project; the rows are counted out by SQLite, which keeps the statement short enough for
// one command line.
QString generatorRows()
{
    // Keys grow from the section's: b01, inspection b01i, observation b01o0, photo b01o0p1 with
    // file b01o0_1.jpg. The photo insert's pattern 'b[0-9]*' leaves out bgi, so the graph
    // inspection has no photos. Observations are spread evenly over the length: j = 3 lies at 3 *
    // 60 / 30 = 6 m, in BG at 3 m. Modulo is written with a space after the percent sign, since
    // arg() would take a percent sign followed by a digit for a placeholder.
    return QStringLiteral(
                   "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_FlowDir, "
                   "OBJ_Unit, OBJ_SortOrder) SELECT 'b' || substr('0' || i, -2), 'prj-RUN', "
                   "'SEC', 'B' || substr('0' || i, -2), 'n1', 'n2', 300, 60, 1, 'mm', 10 + i FROM "
                   "s;"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1, OBJ_Length, OBJ_FlowDir, "
                   "OBJ_Unit, OBJ_SortOrder) VALUES ('bg', 'prj-RUN', 'SEC', 'BG', 'n1', 'n2', "
                   "300, 500, 1, 'mm', 99);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                   "INS_InspectionDir, INS_Template_REF, INS_InspectedLength, INS_Control, "
                   "INS_SortOrder) SELECT OBJ_PK || 'i', OBJ_PK, 'SEC', OBJ_Key || 'I', 1, "
                   "'5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f', OBJ_Length, 0, OBJ_SortOrder "
                   "FROM SECTION WHERE OBJ_PK GLOB 'b*';"
                   "WITH RECURSIVE o(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM o WHERE j < %3) "
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Observation, "
                   "OBS_SortOrder, OBS_Distance, OBS_RateValue) SELECT OBJ_PK || 'o' || j, "
                   "OBJ_PK || 'i', 'BA' || char(65 + j % 20), 'Observation ' || (j + 1) || "
                   "' of ' || OBJ_Key, j + 1, round(j * OBJ_Length / "
                   "(CASE OBJ_PK WHEN 'bg' THEN %4 ELSE %2 END), 2), CASE WHEN j % 7 = 0 THEN 3 "
                   "END FROM SECTION, o WHERE OBJ_PK GLOB 'b*' AND (OBJ_PK = 'bg' OR j < %2);"
                   "WITH p(k) AS (VALUES (1), (2)) INSERT INTO SECOBSMM (OMM_PK, "
                   "OMM_Observation_FK, OMM_Type, OMM_Key, OMM_FileName, OMM_SortOrder) SELECT "
                   "OBS_PK || 'p' || k, OBS_PK, 'PI' || k, k, OBS_PK || '_' || k || '.jpg', "
                   "OBS_SortOrder * 2 + k FROM SECOBS, p WHERE OBS_Inspection_FK GLOB "
                   "'b[0-9]*';")
            .arg(ReportInspections)
            .arg(ObservationsPerInspection)
            .arg(GraphObservations - 1)
            .arg(GraphObservations);
}

// ready turns true only after the project and the photo links have been set up, so a failed setup
// makes the benchmarks skip instead of timing a partial report.
struct GeneratorFixture
{
    QTemporaryDir root;
    RunProjectFixture run;
    bool ready = false;
};

// The project with a photo file behind every photo row: links to 20 camera-sized pictures, so
// that the disk holds little while no two neighbouring photos are the same.
GeneratorFixture &generatorFixture()
{
    static GeneratorFixture *fixture = [] {
        auto *made = new GeneratorFixture;
        if (!made->run.setUp(made->root.path(), generatorRows())) {
            qWarning("The generator's fixture project was not made");
            return made;
        }
        const QString folder = made->run.files.folder + CFileSystemNames::picturePathPart()
                               + CFileSystemNames::sectionPathPart();
        // Links do not create their directory, so it has to exist before the loops below.
        QDir().mkpath(folder);
        QStringList pool;
        for (int i = 0; i < 20; ++i) {
            pool << made->root.filePath(QStringLiteral("pool%1.jpg").arg(i));
            // The last hue is 19 * 17 = 323, still below 360, so all twenty pictures differ in
            // colour.
            writePhoto(pool.last(), QSize(1280, 720), QColor::fromHsv(i * 17, 140, 190), 24);
        }
        int n = 0;
        for (int s = 1; s <= ReportInspections; ++s) {
            for (int o = 0; o < ObservationsPerInspection; ++o) {
                // The names must match OMM_FileName in generatorRows(): section padded to two
                // digits, observation not padded and counted from 0, slot 1 or 2. Section 3,
                // observation 7, slot 2 is b03o7_2.jpg; it is photo number 135 counted from 0 and
                // links to pool15.jpg. The 1200 links use each picture 60 times.
                for (int slot = 1; slot <= 2; ++slot)
                    QFile::link(pool.at(n++ % pool.size()),
                                folder
                                        + QStringLiteral("b%1o%2_%3.jpg")
                                                  .arg(s, 2, 10, QLatin1Char('0'))
                                                  .arg(o)
                                                  .arg(slot));
            }
        }
        made->ready = true;
        return made;
    }();
    return *fixture;
}

QString reportLayout(const char *name)
{
    // The source directory is compiled in, so the layouts are read from the source tree and not
    // from an installation.
    return QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts/") + QLatin1String(name);
}

// Counts the pages in the finished file with the pdfinfo tool, independently of the report's own
// count. Returns -1 if the tool does not start, takes over 60 seconds or prints no page line.
int pdfPages(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                    .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The operator's report of the 20 inspections: project information, contents, summary, each
// inspection's protocol with its pipe graph, its photos three a page. Pass 1 and 2 render to the
// null output to find the parts' first pages, pass 3 writes the PDF.
void BM_GeneratorPasses(benchmark::State &state)
{
    GeneratorFixture &fixture = generatorFixture();
    if (!fixture.ready) {
        state.SkipWithError("no fixture project");
        return;
    }
    using Configurator = CDefaultReportConfigurator;
    const QString pdf = fixture.root.filePath(QStringLiteral("report.pdf"));
    Configurator configurator;
    configurator.setReportLayoutFiles(
            standardLayoutFiles(QStringLiteral(CORVANE_SOURCE_DIR "/src/libreporting/layouts/")));
    configurator.setProject(fixture.run.project);
    QList<QSharedPointer<CPipeInspectionObject>> inspections;
    // Keys b01i to b20i, the inspections that generatorRows() adds; bgi is left to
    // BM_PipeGraph500.
    for (int s = 1; s <= ReportInspections; ++s)
        inspections << fixture.run.inspection(
                QStringLiteral("b%1i").arg(s, 2, 10, QLatin1Char('0')));
    configurator.setSectionInspections(inspections);
    configurator.setFileName(pdf);
    configurator.setOutputType(Configurator::OutputTypePDF);
    // Set by property name: a name the class does not declare would only create a dynamic property
    // and leave the report unchanged.
    for (const char *flag : {"projectInformationIncluded", "tableOfContentsIncluded",
                             "inspectionSummaryIncluded", "pipeInspectionProtocolIncluded"})
        configurator.setProperty(flag, true);
    configurator.setPipeInspectionPhotosPerPage(Configurator::PhotosPerPage3);
    configurator.setProjectPhotosPerPage(Configurator::PhotosPerPage0);
    // Made once before the loop, so collecting the setup is not timed and every iteration runs the
    // same one.
    const QScopedPointer<CReportSetup> setup(configurator.createReportSetup());

    // Sums over all iterations, divided by their number after the loop.
    double passMs[3] = {0, 0, 0};
    double totalMs = 0;
    double peakMb = 0;
    for (auto _ : state) {
        CReportGeneratorWorker worker;
        QElapsedTimer clock;
        qint64 passStart = 0;
        int pass = 0;
        // The signal tells only when a pass begins, so each start also closes the pass before it:
        // the start of pass 2 adds the time since pass 1 began to passMs[0]. A pass of 0 means
        // that none has begun.
        QObject::connect(&worker, &CReportGeneratorWorker::passStarted, [&](int next) {
            if (pass > 0)
                passMs[pass - 1] += (clock.nsecsElapsed() - passStart) / 1e6;
            pass = next;
            passStart = clock.nsecsElapsed();
        });
        // Comes before each run, so that the peak read afterwards belongs to this iteration; the
        // largest one is reported.
        resetPeak();
        clock.start();
        const bool ok = worker.run(setup.data());
        // No further start follows the last pass, so its time is closed here, once run() has
        // returned.
        if (pass > 0)
            passMs[pass - 1] += (clock.nsecsElapsed() - passStart) / 1e6;
        totalMs += clock.nsecsElapsed() / 1e6;
        peakMb = std::max(peakMb, statusMegabytes("VmHWM"));
        // The per-pass counters have a meaning only for exactly three passes; the return leaves
        // them unset.
        if (!ok || pass != 3) {
            state.SkipWithError("the report did not run in three passes");
            return;
        }
    }
    const double runs = double(state.iterations());
    // Each iteration overwrites the same PDF, so this counts the last one, outside the timed loop.
    const int pages = pdfPages(pdf);
    state.counters["pages"] = pages;
    state.counters["pass1_ms"] = passMs[0] / runs;
    state.counters["pass2_ms"] = passMs[1] / runs;
    state.counters["pass3_ms"] = passMs[2] / runs;
    state.counters["pass1_to_pass3"] = passMs[2] > 0 ? passMs[0] / passMs[2] : 0;
    // Taken from the wall clock summed above: 100 pages in each of 2 runs that took 4000 ms
    // together give 50 pages per second.
    state.counters["pages_per_s"] = pages * runs / (totalMs / 1000.0);
    state.counters["peak_rss_MB"] = peakMb;
    state.counters["pdf_MB"] = QFileInfo(pdf).size() / 1e6;
}

// The section protocol of one inspection of 500 observations: one data page, then the pipe
// graph over as many pages as its rows need.
void BM_PipeGraph500(benchmark::State &state)
{
    GeneratorFixture &fixture = generatorFixture();
    const auto inspection = fixture.ready ? fixture.run.inspection(QStringLiteral("bgi")) : nullptr;
    if (!inspection) {
        state.SkipWithError("no fixture project");
        return;
    }
    QFile file(reportLayout("SectionInspection.ncr"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no layout");
        return;
    }
    // The layout is read once and handed on as text, so file access to it is not timed.
    const QString layout = QString::fromUtf8(file.readAll());
    const QString pdf = fixture.root.filePath(QStringLiteral("graph.pdf"));
    const CSectionInspectionSetup setup({}, {}, {}, inspection, fixture.run.project);
    int graphPages = 0;
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Created within the timed part, so the figure covers building the report as well as
        // writing its PDF.
        const QScopedPointer<NCReport> report(CReportFactory::createReportFromSetup(setup, layout));
        if (!report || !report->runReportToPdfWriter(pdf)) {
            state.SkipWithError("the protocol did not run");
            return;
        }
        totalMs += clock.nsecsElapsed() / 1e6;
        // The renderer is reached through the report and read while the report still lives. If no
        // renderer of this type is found, the count is 0.
        auto *graph = dynamic_cast<CPipeGraphRenderer *>(report->graphItemRenderer("CPipe"));
        graphPages = graph ? graph->pages().size() : 0;
    }
    const int pages = pdfPages(pdf);
    state.counters["graph_pages"] = graphPages;
    state.counters["pages"] = pages;
    // The mean time of a run divided by its pages: 5 runs of 1000 ms in total and 20 pages give 10
    // ms. The test also covers the -1 of a failed page count.
    state.counters["ms_per_page"] = pages > 0 ? totalMs / double(state.iterations()) / pages : 0;
}

} // namespace

// The report benchmarks have fixed iteration counts because one iteration is a whole document. The
// column lookups below have none, so the library repeats them until it has measured long enough.
BENCHMARK(BM_LayerPhotoPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePdfPhotoPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadValue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueFromColumnList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueFromColumnReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratorPasses)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PipeGraph500)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Must be set before the application object is constructed, which picks its platform plugin
    // then. Offscreen lets fonts and painting work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Takes the library's own flags out of the arguments, such as a filter. Fixtures are built on
    // first use, so a filtered run sets up only what its benchmarks need.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
