// A full overlay refresh against plain text drawing: 60 texts of 54 columns on the 54x27 grid,
// each rendered by a painter backend in software as the manager hands it over after a grid
// change, against QPainter::drawText of the same lines into pictures of the same sizes.
#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace Tavrin::VideoOverlay;

namespace {

class BenchCapabilities : public CAbstractVideoOverlayCapabilitiesBackend
{
public:
    int maximumColumnCount() const override { return 320; }
    int maximumRowCount() const override { return 160; }
    int imageWidth() const override { return 1920; }
    int imageHeight() const override { return 1080; }
};

// Renders every displayed element, as the painter of the video backend does.
class BenchPainter : public CAbstractVideoOverlayControlBackend
{
public:
    bool isInitialized() const override { return true; }
    bool isControlAccessEnabled() const override { return true; }
    bool displayVideoOverlayElement(const CVideoOverlayElement &element) override
    {
        const RenderedElement rendered = element.getElement();
        benchmark::DoNotOptimize(rendered.getImage().constBits());
        return true;
    }
    bool deleteVideoOverlayElement(const CVideoOverlayElement &) override { return true; }
    void setPaintMargins(const QRectF &) override { }
    bool videoOverlayEnabled() const override { return true; }
    void setVideoOverlayEnabled(bool) override { }
    void clearVideoOverlay() override { }
};

struct OverlayFixture
{
    OverlayFixture()
    {
        capabilities.setBackend(&capabilitiesBackend);
        control.setBackend(&painter);
        emit painter.initialized();
        manager = new CVideoOverlayManager(control, capabilities);
        for (int i = 0; i < 60; ++i) {
            CVideoOverlayText *text = manager->createText();
            text->setRow(i % 27);
            text->setBackgroundColor(Qt::blue);
            text->setTextColor(Qt::white);
            text->setEnabled(true);
            text->setText(QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0'))
                          + QString(50, QLatin1Char('A' + i % 26)));
            lines.append(text->lines().first());
            sizes.append(QSize(int(text->width()), int(text->height())));
        }
        font = manager->settings().font();
    }
    ~OverlayFixture() { delete manager; }

    BenchCapabilities capabilitiesBackend;
    CVideoOverlayCapabilities capabilities;
    BenchPainter painter;
    CVideoOverlayControl control;
    CVideoOverlayManager *manager = nullptr;
    QStringList lines;
    QList<QSize> sizes;
    QFont font;
};

OverlayFixture &fixture()
{
    static int argc = 1;
    static char name[] = "bench_videooverlay";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static OverlayFixture overlay;
    return overlay;
}

void BM_OverlayFullRefresh(benchmark::State &state)
{
    OverlayFixture &overlay = fixture();
    for (auto _ : state)
        QMetaObject::invokeMethod(overlay.manager, "onSettingsChanged", Qt::DirectConnection);
    state.SetItemsProcessed(state.iterations() * overlay.lines.size());
}

void BM_DrawTextBaseline(benchmark::State &state)
{
    OverlayFixture &overlay = fixture();
    for (auto _ : state) {
        for (int i = 0; i < overlay.lines.size(); ++i) {
            QImage image(overlay.sizes.at(i), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setFont(overlay.font);
            painter.setPen(Qt::white);
            painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, overlay.lines.at(i));
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * overlay.lines.size());
}

// What the baseline lacks of an overlay text: the semi-transparent box behind each line.
void BM_DrawTextWithBox(benchmark::State &state)
{
    OverlayFixture &overlay = fixture();
    const QColor box(0, 0, 255, 143);
    for (auto _ : state) {
        for (int i = 0; i < overlay.lines.size(); ++i) {
            QImage image(overlay.sizes.at(i), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setFont(overlay.font);
            painter.fillRect(image.rect(), box);
            painter.setPen(Qt::white);
            painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, overlay.lines.at(i));
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * overlay.lines.size());
}

} // namespace

BENCHMARK(BM_OverlayFullRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextWithBox)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
