// A full overlay refresh against plain text drawing: 60 texts of 54 columns on the 54x27 grid,
// each rendered by a painter backend in software as the manager hands it over after a grid
// change, against QPainter::drawText of the same lines into pictures of the same sizes.
// Live values: 10,000 updates of 18 system texts through their value data sources, painted once
// a frame, against composing the same texts with QString alone. Profile load: a 60-element profile
// built by the overlay builder while the template calls for 300 inspection texts.
#include "libcatmanager/ccatalogtemplateregistry.h"
#include "libcatmanager/ctemplatemanager.h"
#include "libtemplates/ccatalogtemplate.h"
#include "libtemplates/cprogramview.h"
#include "libtemplates/ctextcolumn.h"
#include "libvideooverlay/cabstractvideooverlaycapabilitiesbackend.h"
#include "libvideooverlay/cabstractvideooverlaycontrolbackend.h"
#include "libvideooverlay/cosdbuilder.h"
#include "libvideooverlay/cosddomaindatasourcefactory.h"
#include "libvideooverlay/cosdvaluedatasource.h"
#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlaymanager.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/templatecaptionresolver.h"
#include "libvideooverlay/videooverlayprofilesmodel.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QThreadPool>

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
    // True from the start, but the fixtures still emit initialized() by hand, since nothing else
    // here would raise that signal.
    bool isInitialized() const override { return true; }
    bool isControlAccessEnabled() const override { return true; }
    bool displayVideoOverlayElement(const CVideoOverlayElement &element) override
    {
        // The picture is fetched through getElement(), so the rendering is paid for inside this
        // call. Handing its bits to DoNotOptimize keeps the compiler from dropping the result as
        // unused.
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

// Holds the manager with its 60 texts, and beside them what the baselines need to draw the same
// content without the manager.
struct OverlayFixture
{
    OverlayFixture()
    {
        // Both backends are in place before the manager is built on the control and the
        // capabilities, and the control has its backend before that backend's signal is emitted.
        capabilities.setBackend(&capabilitiesBackend);
        control.setBackend(&painter);
        emit painter.initialized();
        manager = new CVideoOverlayManager(control, capabilities);
        for (int i = 0; i < 60; ++i) {
            CVideoOverlayText *text = manager->createText();
            // 60 texts share 27 rows, so the row wraps: text 27 is back on row 0 and text 59 lands
            // on row 5. Rows 0 to 5 hold three texts each, the other 21 rows two.
            text->setRow(i % 27);
            text->setBackgroundColor(Qt::blue);
            text->setTextColor(Qt::white);
            text->setEnabled(true);
            // Three digits, a space and 50 equal letters give 54 characters. Text 27, for example,
            // is "027 " followed by 50 times B, as 27 % 26 is 1. The number keeps the lines
            // distinct although the letters repeat after 26 texts.
            text->setText(QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0'))
                          + QString(50, QLatin1Char('A' + i % 26)));
            // Read back only after the text is set, so that the baselines draw the line as the
            // text holds it, into a picture of the text's own size cut to whole pixels.
            lines.append(text->lines().first());
            sizes.append(QSize(int(text->width()), int(text->height())));
        }
        font = manager->settings().font();
    }
    // The destructor's body runs before the members are destroyed, so the manager goes while the
    // control and capabilities it was built on still exist.
    ~OverlayFixture() { delete manager; }

    // Members are destroyed in reverse order, so each backend is declared before the object that
    // is given its address and outlives it.
    BenchCapabilities capabilitiesBackend;
    CVideoOverlayCapabilities capabilities;
    BenchPainter painter;
    CVideoOverlayControl control;
    CVideoOverlayManager *manager = nullptr;
    QStringList lines;
    QList<QSize> sizes;
    QFont font;
};

// Builds the application and the overlay at the first call and returns the same overlay
// afterwards. The benchmarks call it ahead of their timed loops, so the setup is not measured.
OverlayFixture &fixture()
{
    // QGuiApplication keeps referring to argc and argv for as long as it lives, so these must be
    // static too. The application is declared before the overlay: fonts and painting need it, and
    // it is destroyed after the overlay.
    static int argc = 1;
    static char name[] = "bench_videooverlay";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static OverlayFixture overlay;
    return overlay;
}

void BM_OverlayFullRefresh(benchmark::State &state)
{
    // The slot is looked up by name at run time, so the string must follow the slot's name. The
    // direct connection runs it to its end within the iteration.
    OverlayFixture &overlay = fixture();
    for (auto _ : state)
        QMetaObject::invokeMethod(overlay.manager, "onSettingsChanged", Qt::DirectConnection);
    // Counts one item per text, 60 an iteration, which makes the rate comparable with the two
    // drawText baselines.
    state.SetItemsProcessed(state.iterations() * overlay.lines.size());
}

void BM_DrawTextBaseline(benchmark::State &state)
{
    OverlayFixture &overlay = fixture();
    for (auto _ : state) {
        for (int i = 0; i < overlay.lines.size(); ++i) {
            // A fresh picture for each text puts allocation and clearing into the measured time. A
            // new QImage has undefined pixels, so the fill is needed before text is blended onto
            // it.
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
    // Blue like the background of the fixture's texts, with an alpha of 143 out of 255, about 56
    // percent opaque.
    const QColor box(0, 0, 255, 143);
    for (auto _ : state) {
        for (int i = 0; i < overlay.lines.size(); ++i) {
            QImage image(overlay.sizes.at(i), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setFont(overlay.font);
            // The box has to be filled before the text is drawn, or it would tint the letters.
            painter.fillRect(image.rect(), box);
            painter.setPen(Qt::white);
            painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, overlay.lines.at(i));
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * overlay.lines.size());
}

// A painter that takes the elements without drawing them: what is left is the text
// composition, the element's typesetting and the manager's bookkeeping.
class IdlePainter : public BenchPainter
{
public:
    bool displayVideoOverlayElement(const CVideoOverlayElement &) override { return true; }
};

// 18 system texts with caption, value and a width, as the shell's live values are.
struct ValueFixture
{
    // Creates the texts in the given manager, one per row from 0 to 17, and binds a value source
    // to each. The manager must outlive this fixture's use, as the sources go on writing to its
    // texts.
    explicit ValueFixture(CVideoOverlayManager *manager)
    {
        for (int i = 0; i < 18; ++i) {
            ElementParam param;
            param.insert(QStringLiteral("type"), 1);
            param.insert(QStringLiteral("row"), i);
            param.insert(QStringLiteral("enabled"), true);
            param.insert(QStringLiteral("captionEnabled"), true);
            param.insert(QStringLiteral("columnCaption"), QStringLiteral("Value %1").arg(i));
            param.insert(QStringLiteral("max_width"), 10);
            auto *text = manager->createText();
            sources.append(new COsdValueDatasource(resolver, text, param));
        }
    }

    // Initialised before the constructor's body runs, so the loop there can already pass it to the
    // sources.
    QSharedPointer<TemplateCaptionResolver> resolver =
            QSharedPointer<TemplateCaptionResolver>::create(*templateManager());
    QList<COsdValueDatasource *> sources;

    // One template manager serves the value sources and the profile fixture alike. The pool and
    // the registry are declared first because the manager is constructed from them and has to be
    // destroyed before them.
    static Tavrin::CATManagement::CTemplateManager *templateManager()
    {
        static QThreadPool pool;
        static Tavrin::CATManagement::CCatalogTemplateRegistry registry;
        static Tavrin::CATManagement::CTemplateManager manager(pool, registry, QDir::tempPath());
        return &manager;
    }
};

// The argument is the number of updates between two painted frames: 10,000 (one frame at the
// end), 18 (each text changes once a frame, every change is painted) or 1 (a frame after every
// update). Every iteration ends with a frame, so every last value is painted.
void updateValues(benchmark::State &state, ValueFixture &values, CVideoOverlayManager &manager)
{
    // With 18, a frame follows each full pass over the texts: 555 frames for 9,990 updates, and
    // the call after the loop paints the last 10. With 10000, the only frame inside the loop comes
    // at i = 9999.
    const int perFrame = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The value rises across rounds, so a text does not get the same value twice running.
            // Text 0 ends round 0 with 99.9 (i = 9990) and begins round 1 with 100; within a round
            // it steps by 0.18.
            values.sources.at(i % 18)->update(QVariant(double(round * 10000 + i) / 100.0));
            if ((i + 1) % perFrame == 0)
                manager.displayPendingChanges();
        }
        manager.displayPendingChanges();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_ValueDatasourceUpdates(benchmark::State &state)
{
    // The library may call this function several times while it settles the iteration count, and
    // once more for each argument. Being static, the 18 texts are added to the shared manager only
    // once.
    static ValueFixture values(fixture().manager);
    updateValues(state, values, *fixture().manager);
}

// Has a control and a manager of its own, so its texts stay apart from those of the painted
// overlay; only the capabilities are borrowed from the shared fixture.
struct IdleOverlay
{
    IdleOverlay()
    {
        control.setBackend(&painter);
        emit painter.initialized();
        manager = new CVideoOverlayManager(control, fixture().capabilities);
    }
    IdlePainter painter;
    CVideoOverlayControl control;
    CVideoOverlayManager *manager = nullptr;
};

void BM_ValueDatasourceUpdatesUndrawn(benchmark::State &state)
{
    // The overlay comes before the values, which create their texts in its manager.
    static IdleOverlay overlay;
    static ValueFixture values(overlay.manager);
    updateValues(state, values, *overlay.manager);
}

void BM_ValueTextsQStringBaseline(benchmark::State &state)
{
    QStringList captions;
    for (int i = 0; i < 18; ++i)
        captions.append(QStringLiteral("Value %1").arg(i));
    QVector<QString> texts(18);
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // Goes through a QVariant as the updates do, so the number's conversion to text is
            // part of the baseline too.
            const QString value = QVariant(double(round * 10000 + i) / 100.0).toString();
            // The padding to 10 matches the max_width of the value texts. For i = 3 in round 0
            // this gives "Value 3: " followed by six spaces and "0.03".
            texts[i % 18] = captions.at(i % 18) + QStringLiteral(": ") + value.rightJustified(10);
        }
        benchmark::DoNotOptimize(texts.constData());
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// A template of 150 qualifying section inspection columns (300 keys) and a profile of 60
// records: 20 system texts, 20 static texts and 10 inspection text pairs of those columns.
struct ProfileFixture
{
    // Puts the template in place before the profile is made current, so the inspection records
    // find their columns already known to the resolver.
    ProfileFixture()
    {
        QList<Tavrin::Templates::CTemplateColumn *> columns;
        for (int i = 0; i < 150; ++i) {
            auto *column = new Tavrin::Templates::CTextColumn();
            column->setBoundColumn(QStringLiteral("INS_Column%1").arg(i));
            column->setTableName(QStringLiteral("SECINSP"));
            column->setCaption(QStringLiteral("Column %1").arg(i));
            column->setVisible(true);
            columns.append(column);
        }
        auto *view = new Tavrin::Templates::CProgramView();
        view->setKey(QStringLiteral("detail_s_inspection"));
        view->setColumns(columns);
        catalogTemplate = QSharedPointer<Tavrin::Templates::CCatalogTemplate>::create();
        catalogTemplate->setProgramViews({view});
        // Each pass adds a system text and a static text on the same row, the static one starting
        // at column 30: 40 records on rows 0 to 19.
        for (int i = 0; i < 20; ++i) {
            ElementParam system;
            system.insert(QStringLiteral("type"), 1);
            system.insert(QStringLiteral("row"), i);
            system.insert(QStringLiteral("columnBound"), QStringLiteral("SPEED"));
            records.append(system);
            ElementParam text;
            text.insert(QStringLiteral("type"), 0);
            text.insert(QStringLiteral("row"), i);
            text.insert(QStringLiteral("col"), 30);
            text.insert(QStringLiteral("text"), QStringLiteral("Static %1").arg(i));
            records.append(text);
        }
        for (int i = 0; i < 10; ++i) {
            // The kind only selects which set of defaults a record starts from. Both records of a
            // pair are bound to the same column, so ten columns give the remaining 20 of the 60
            // records.
            for (int kind : {3, 6}) {
                ElementParam inspection = kind == 3 ? ElementParam::createInspTextDefault()
                                                    : ElementParam::createInspStaticTextDefault();
                inspection.insert(QStringLiteral("columnBound"),
                                  QStringLiteral("INS_Column%1").arg(i));
                inspection.insert(QStringLiteral("TDIR_Key"), QStringLiteral("SECINSP"));
                records.append(inspection);
            }
        }
        profiles = new VideoOverlayProfilesModel(fixture().manager);
        fixture().manager->setProfilesModel(profiles);
        builder = COsdBuilder::initialize(*ValueFixture::templateManager(), *fixture().manager);
        // The factory shares the builder's caption resolver, so the builder must be initialised
        // first. The builder is handed a bare pointer; the member keeps the factory alive.
        domainFactory = std::make_unique<COsdDomainDatasourceFactory>(builder->captionResolver());
        builder->registerFactory(domainFactory.get());
        // Called by name and directly, so the template has been taken over when the call returns.
        // The type names in Q_ARG are matched as text against the slot's signature and must be
        // spelled as declared there.
        QMetaObject::invokeMethod(
                builder->captionResolver().data(), "setTemplate", Qt::DirectConnection,
                Q_ARG(Tavrin::Base::GUID, QStringLiteral("t")),
                Q_ARG(QSharedPointer<Tavrin::Templates::CCatalogTemplate>, catalogTemplate));
        profile.setName(QStringLiteral("Bench"));
        profile.setElements(records);
        // The model is given the address of a member, so the profile has to stay where it is for
        // as long as the model uses it; the static fixture sees to that.
        profiles->setCurrentProfile(&profile);
    }

    QSharedPointer<Tavrin::Templates::CCatalogTemplate> catalogTemplate;
    QList<ElementParam> records;
    VideoOverlayProfilesModel *profiles = nullptr;
    COsdBuilder *builder = nullptr;
    std::unique_ptr<COsdDomainDatasourceFactory> domainFactory;
    Profile profile;
};

void BM_ProfileLoadWithTemplateSync(benchmark::State &state)
{
    // Makes sure the application exists before the profile fixture creates its columns and view.
    fixture();
    static ProfileFixture loaded;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the 60 records back with the clock stopped, so each load starts from the same
        // profile whatever the previous one did to it.
        loaded.profile.setElements(loaded.records);
        state.ResumeTiming();
        loaded.builder->load(&loaded.profile);
    }
    state.counters["elements"] = fixture().manager->elementsCount();
}

} // namespace

// Benchmarks run in the order they are registered here, which matters because they share the
// manager. Each Arg gives a separate run, read as state.range(0).
BENCHMARK(BM_ValueDatasourceUpdates)
        ->ArgName("updates_per_frame")
        ->Arg(10000)
        ->Arg(18)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueDatasourceUpdatesUndrawn)
        ->ArgName("updates_per_frame")
        ->Arg(10000)
        ->Arg(18)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueTextsQStringBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileLoadWithTemplateSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayFullRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTextWithBox)->Unit(benchmark::kMillisecond);

// The main function this expands to creates no application; fixture() does so when first called.
BENCHMARK_MAIN();
