// Painting the photo assistant's lateral model (the main pipe's eleven rings cut by a lateral,
// and the curve where the two meet) at 600 x 600 into a QImage, as the item paints it, against
// QPainter::drawPolyline of the same number of points on the same image.
#include "libphotoassist/paitem.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Tavrin::PhotoAssistent;

namespace {

void setUpItem(PaItem &item)
{
    item.setSize(QSizeF(600, 600));
    item.setiWantToMeasure(QStringLiteral("BranchAngle"));
    item.setPercentage(60);
    item.setAngle(60);
}

// The points one paint hands to the painter: the drawn arcs of every ring and the curve.
int pointsPerPaint(PaItem &item)
{
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    item.paint(&painter);
    const Cylinder &main = item.lateral().m_mainPipe;
    int points = 0;
    for (size_t k = 0; k < main.rings.size(); ++k)
        points += main.arcEnd[k] - main.arcStart[k] + 1;
    return points + int(main.intersectionLine.size()) + 1;
}

void BM_PaintLateralModel(benchmark::State &state)
{
    PaItem item;
    setUpItem(item);
    const int points = pointsPerPaint(item);
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item.paint(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = points;
}

// The same count of points as eleven circles of the model's sizes, antialiased like the item.
void BM_DrawPolylineBaseline(benchmark::State &state)
{
    PaItem item;
    setUpItem(item);
    const int points = pointsPerPaint(item);
    const int rings = 12;
    const int perRing = points / rings;
    std::vector<std::vector<QPointF>> polylines(rings);
    for (int r = 0; r < rings; ++r) {
        const double radius = 290.0 / (1.0 + r * 0.35);
        for (int i = 0; i < perRing; ++i) {
            const double a = i * 2 * M_PI / (perRing - 1);
            polylines[size_t(r)].emplace_back(300 + radius * std::sin(a),
                                              300 + radius * std::cos(a));
        }
    }
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int r = 0; r < rings; ++r) {
            painter.setPen(
                    QPen(QColor(0, 255, 0, r == 0 || r == rings - 1 ? 255 : 80), r == 0 ? 3 : 2));
            painter.drawPolyline(polylines[size_t(r)].data(), int(polylines[size_t(r)].size()));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = perRing * rings;
}

} // namespace

BENCHMARK(BM_PaintLateralModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPolylineBaseline)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
