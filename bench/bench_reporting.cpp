// Report layer: 200 pages of rows with placed 1920x1080 photos through a layout against the same
// drawing on a bare QPdfWriter and QPainter; the report column resolution of one field against
// the domain object's own readValue.
#include "libprojectdb/projectfixture.h"
#include "libreporting/reportfixture.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libreporting/ccolumnnameresolver.h"
#include "libreporting/kit/ncreport.h"
#include "libreporting/kit/ncreportdatasource.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QVector>

#include <benchmark/benchmark.h>

using namespace Tavrin::Database;
using namespace Tavrin::Reporting;

namespace {

constexpr int RowsPerPage = 4;
constexpr int Pages = 200;
constexpr int Photos = 4;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Photos of the camera's size, each different so that no decoder cache helps.
const QStringList &photoFiles()
{
    static const QStringList files = [] {
        QStringList names;
        for (int i = 0; i < Photos; ++i) {
            QImage photo(1920, 1080, QImage::Format_RGB32);
            QPainter painter(&photo);
            painter.fillRect(photo.rect(), QColor::fromHsv(i * 60, 120, 200));
            for (int y = 0; y < 1080; y += 40)
                painter.drawLine(0, y, 1920, 1080 - y);
            painter.end();
            const QString name = folder().filePath(QStringLiteral("photo%1.jpg").arg(i));
            photo.save(name, "JPEG", 85);
            names << name;
        }
        return names;
    }();
    return files;
}

class PhotoRows : public NCReportDataSource
{
public:
    PhotoRows() { setID(QStringLiteral("Photos")); }
    int rowCount() const override { return RowsPerPage * Pages; }
    QVariant value(const QString &column, bool *ok = nullptr, int = 0) const override
    {
        if (ok)
            *ok = true;
        if (column == QLatin1String("file"))
            return photoFiles().at(recno() % Photos);
        return QStringLiteral("Observation %1 at %2 m").arg(recno()).arg(recno() * 0.37, 0, 'f', 2);
    }
};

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
    photoFiles();
    const QString output = folder().filePath(QStringLiteral("layer.pdf"));
    for (auto _ : state) {
        NCReport report;
        report.setReportDefXml(Layout);
        report.addDataSource(new PhotoRows);
        if (!report.runReportToPdfWriter(output) || report.pageCount() != Pages)
            state.SkipWithError("the report did not run");
    }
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
    const auto px = [dpi](double mm) {
        return mm * dpi / 25.4;
    };
    PhotoRows rows;
    rows.open();
    for (auto _ : state) {
        QPdfWriter writer(output);
        writer.setResolution(int(dpi));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        QFont text(QStringLiteral("DejaVu Sans"));
        text.setPointSizeF(9);
        QFont memo(QStringLiteral("DejaVu Sans"));
        memo.setPointSizeF(8);
        for (int row = 0; row < RowsPerPage * Pages; ++row) {
            if (row > 0 && row % RowsPerPage == 0)
                writer.newPage();
            rows.seek(row);
            const double top = 10.0 + (row % RowsPerPage) * 69.0;
            const QRectF place(px(15), px(top + 2), px(105), px(59));
            QImageReader reader(rows.value(QStringLiteral("file")).toString());
            const QSize size = reader.size().scaled(place.size().toSize(), Qt::KeepAspectRatio);
            reader.setScaledSize(size);
            painter.drawImage(QRectF(place.topLeft(), QSizeF(size)), reader.read());
            painter.setFont(text);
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

struct ColumnFixture
{
    TemplateProviderDouble templates;
    QSharedPointer<CProjectObject> project;
    CDomainObjectPointer section;
    CDomainObjectPointer inspection;
};

ColumnFixture &columnFixture()
{
    static ColumnFixture *fixture = [] {
        auto *made = new ColumnFixture;
        CDatabaseLibrary::initialize();
        made->templates.templates.insert(QStringLiteral("5d2c8e61-4a8b-4d3e-9f10-0a1b2c3d4e5f"),
                                         readTestTemplate(QStringLiteral("reporttemplate.xml")));
        CReportingLibrary::setCatalogTemplateProvider(&made->templates);
        TestSupport::FixtureProject project;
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
    const QString column = QStringLiteral("INS_Operator_REF/OP_Key");
    const QString id = QStringLiteral("SectionInspection");
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(
                CColumnNameResolver::valueFromColumn(fixture.inspection, column, id, &ok));
    }
}

} // namespace

BENCHMARK(BM_LayerPhotoPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePdfPhotoPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadValue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueFromColumnList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueFromColumnReference)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
