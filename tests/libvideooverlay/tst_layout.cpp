/*
 * Tests the overlay layout and the overlay control against fake backends. A backend's limits pass
 * through CVideoOverlayCapabilities to VideoOverlaySettings, which lowers its grid where needed,
 * reports each lowering through settingsError and then emits settingsChanged. CVideoOverlayControl
 * forwards elements and switches to its backend, but only while that backend is initialised and
 * grants access. Both take a replaceable backend, and several cases check that a former one no
 * longer has any effect. Spies are mostly created after the setup, so they count only what the
 * step under test causes.
 */
#include "fakeoverlaybackends.h"

#include "libvideooverlay/cvideooverlaycapabilities.h"
#include "libvideooverlay/cvideooverlaycontrol.h"
#include "libvideooverlay/cvideooverlaytext.h"
#include "libvideooverlay/renderedelement.h"
#include "libvideooverlay/videooverlaysettings.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Tavrin::VideoOverlay;

class TestOverlayLayout : public QObject
{
    Q_OBJECT

private slots:
    void capabilitiesWithoutBackend();
    void capabilitiesReplacedBackendIsCut();
    void capabilitiesEverySignal_data();
    void capabilitiesEverySignal();
    void capabilitiesDetachDropsToZero();
    void gridCentredOnFullHd();
    void fortyColumnsLowerTheGrid();
    void capabilityChanges_data();
    void capabilityChanges();
    void setResolution_data();
    void setResolution();
    void noBackendComputesNothing();
    void setGridAndFont();
    void defaultRenderedElement();
    void controlWithoutBackend();
    void controlUninitializedBackend();
    void controlActivation();
    void controlWithoutAccessAndFinalized();
    void renderOffSwitch_data();
    void renderOffSwitch();
    void controlReplacedBackendIsCut();
};

void TestOverlayLayout::capabilitiesWithoutBackend()
{
    CVideoOverlayCapabilities capabilities;
    QCOMPARE(capabilities.maximumColumnCount(), 0);
    QCOMPARE(capabilities.imageHeight(), 0);
    QSignalSpy changed(&capabilities, &CVideoOverlayCapabilities::capabilitiesChanged);
    // There was no backend before either, yet the call is announced: setBackend does not compare
    // the new pointer with the old one.
    capabilities.setBackend(nullptr);
    QCOMPARE(changed.count(), 1);
}

void TestOverlayLayout::capabilitiesReplacedBackendIsCut()
{
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend first;
    FakeCapabilitiesBackend second;
    capabilities.setBackend(&first);
    QCOMPARE(capabilities.imageWidth(), 1920);
    capabilities.setBackend(&second);
    // Created after the second backend is attached, so the announcement of the exchange itself is
    // not counted.
    QSignalSpy changed(&capabilities, &CVideoOverlayCapabilities::capabilitiesChanged);
    first.setColumns(10);
    QCOMPARE(changed.count(), 0);
    // The same change on the current backend does arrive, which shows that the silence after the
    // first one came from the cut connection.
    second.setColumns(10);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(capabilities.maximumColumnCount(), 10);
}

void TestOverlayLayout::capabilitiesEverySignal_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("columns") << 0;
    QTest::newRow("rows") << 1;
    QTest::newRow("width") << 2;
    QTest::newRow("height") << 3;
}

void TestOverlayLayout::capabilitiesEverySignal()
{
    QFETCH(int, which);
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    capabilities.setBackend(&backend);
    QSignalSpy changed(&capabilities, &CVideoOverlayCapabilities::capabilitiesChanged);
    switch (which) {
    case 0:
        // The signal is emitted without any value having changed, and the same goes for the other
        // three. The capabilities therefore pass on each signal as it comes, without comparing
        // values first.
        emit backend.maximumColumnCountChanged();
        break;
    case 1:
        emit backend.maximumRowCountChanged();
        break;
    case 2:
        emit backend.imageWidthChanged();
        break;
    default:
        emit backend.imageHeightChanged();
        break;
    }
    QCOMPARE(changed.count(), 1);
}

void TestOverlayLayout::capabilitiesDetachDropsToZero()
{
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    capabilities.setBackend(&backend);
    // A reading other than zero before the detach, so that the zeros below are known to come from
    // it.
    QCOMPARE(capabilities.maximumRowCount(), 160);
    QSignalSpy changed(&capabilities, &CVideoOverlayCapabilities::capabilitiesChanged);
    capabilities.setBackend(nullptr);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(capabilities.maximumColumnCount(), 0);
    QCOMPARE(capabilities.maximumRowCount(), 0);
    QCOMPARE(capabilities.imageWidth(), 0);
    QCOMPARE(capabilities.imageHeight(), 0);
    // A detached backend's late change reaches nobody.
    backend.setColumns(5);
    QCOMPARE(changed.count(), 1);
}

void TestOverlayLayout::gridCentredOnFullHd()
{
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    // The settings exist before the backend is attached, so their layout can come only from the
    // capabilitiesChanged signal. In setResolution and setGridAndFont the order is reversed and
    // the constructor finds the limits already there.
    VideoOverlaySettings settings(capabilities);
    capabilities.setBackend(&backend);

    // Rebuilds the settings' default font by hand, to have column width and row height from an
    // independent measurement. A change to that default must be repeated here.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(35);
    font.setFixedPitch(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 122);
    // Measuring against an image of the picture's size gives the metrics for that paint device
    // rather than for the screen.
    QImage image(1920, 1080, QImage::Format_ARGB32);
    const QFontMetricsF metrics(font, &image);

    QCOMPARE(settings.columns(), 54);
    QCOMPARE(settings.rows(), 27);
    QCOMPARE(settings.font().family(), QStringLiteral("DejaVu Sans Mono"));
    // One column is the advance of a single X including its letter spacing, and one row is the
    // font height less two pixels.
    QCOMPARE(settings.colWidth(), metrics.horizontalAdvance(QStringLiteral("X")));
    QCOMPARE(settings.rowHeight(), metrics.height() - 2.0);
    // The letter spacing widens a column beyond the plain glyph advance.
    QFont plain = font;
    plain.setLetterSpacing(QFont::PercentageSpacing, 100);
    QVERIFY(settings.colWidth() > QFontMetricsF(plain, &image).horizontalAdvance(QLatin1Char('X')));
    // The grid is centred: 960 is half of 1920 and 540 half of 1080. The margins on opposite sides
    // are therefore equal, whatever size the font gives the cells.
    const QRectF grid = settings.marginRect();
    QCOMPARE(grid.left() + grid.width() / 2, 960.0);
    QCOMPARE(grid.top() + grid.height() / 2, 540.0);
    QCOMPARE(grid.width(), 54 * settings.colWidth());
}

void TestOverlayLayout::fortyColumnsLowerTheGrid()
{
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    VideoOverlaySettings settings(capabilities);
    capabilities.setBackend(&backend);
    QStringList order;
    // Both slots write to one list, so the check covers the order between the two signals:
    // listeners hear the reason before they are told to read the new layout.
    connect(&settings, &VideoOverlaySettings::settingsError, this,
            [&](const QString &message) { order << message; });
    connect(&settings, &VideoOverlaySettings::settingsChanged, this,
            [&] { order << QStringLiteral("changed"); });
    // 40 is below the 54 columns in use, so the count drops to 40. The 27 rows still fit, so there
    // is no message about rows.
    backend.setColumns(40);
    QCOMPARE(order,
             QStringList({QStringLiteral("VideoOverlaySettings::onCapabilitiesChanged() error: "
                                         "lowering column count to current possible maximum."),
                          QStringLiteral("changed")}));
    QCOMPARE(settings.columns(), 40);
    QCOMPARE(settings.marginRect().width(), 40 * settings.colWidth());
}

namespace {
// Whole messages are compared, so a new wording in the settings has to be repeated here and in
// fortyColumnsLowerTheGrid, which spells the text out itself.
const QString columnsLowered = QStringLiteral(
        "VideoOverlaySettings::onCapabilitiesChanged() error: lowering column count to current "
        "possible maximum.");
const QString rowsLowered = QStringLiteral(
        "VideoOverlaySettings::onCapabilitiesChanged() error: lowering row count to current "
        "possible maximum.");
} // namespace

void TestOverlayLayout::capabilityChanges_data()
{
    QTest::addColumn<int>("maxColumns");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<bool>("detach");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("signalsSeen");
    // 54 columns fit into 320 and stay, while 27 rows exceed 20 and are cut to 20, so only the row
    // message appears.
    QTest::newRow("rows lowered") << 320 << 20 << false << 54 << 20
                                  << QStringList{rowsLowered, QStringLiteral("changed")};
    QTest::newRow("both lowered") << 30 << 10 << false << 30 << 10
                                  << QStringList{columnsLowered, rowsLowered,
                                                 QStringLiteral("changed")};
    // Counts are only lowered, never raised back.
    QTest::newRow("raised again") << 400 << 200 << false << 54 << 27
                                  << QStringList{QStringLiteral("changed")};
    // Detaching drops both limits to 0, so both counts are lowered to 0 and both messages appear.
    // The 320 and 160 in this row are not used.
    QTest::newRow("backend detached")
            << 320 << 160 << true << 0 << 0
            << QStringList{columnsLowered, rowsLowered, QStringLiteral("changed")};
}

void TestOverlayLayout::capabilityChanges()
{
    QFETCH(int, maxColumns);
    QFETCH(int, maxRows);
    QFETCH(bool, detach);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, signalsSeen);
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    VideoOverlaySettings settings(capabilities);
    capabilities.setBackend(&backend);
    // Remembers the layout before the change. The check that the width is above 0 keeps the later
    // comparisons from passing on zeros alone.
    const double colWidth = settings.colWidth();
    const double rowHeight = settings.rowHeight();
    const double left = settings.leftMargin();
    const double top = settings.topMargin();
    QVERIFY(colWidth > 0);
    QStringList order;
    connect(&settings, &VideoOverlaySettings::settingsError, this,
            [&](const QString &message) { order << message; });
    connect(&settings, &VideoOverlaySettings::settingsChanged, this,
            [&] { order << QStringLiteral("changed"); });
    if (detach) {
        capabilities.setBackend(nullptr);
    } else {
        // Both fields are set first and a single signal follows, so the settings see the two new
        // limits in one pass and emit settingsChanged once. Two separate announcements would put
        // "changed" into the list twice.
        backend.columns = maxColumns;
        backend.rows = maxRows;
        emit backend.maximumRowCountChanged();
    }
    QCOMPARE(order, signalsSeen);
    QCOMPARE(settings.columns(), columns);
    QCOMPARE(settings.rows(), rows);
    // The cell size comes from the font alone, so it stays the same whatever happens to the
    // counts.
    QCOMPARE(settings.colWidth(), colWidth);
    QCOMPARE(settings.rowHeight(), rowHeight);
    if (detach) {
        // No picture to measure on: the layout keeps its last numbers.
        QCOMPARE(settings.width(), 0);
        QCOMPARE(settings.leftMargin(), left);
        QCOMPARE(settings.topMargin(), top);
    } else {
        // Each margin is half of what the grid leaves free. Going from 27 to 20 rows frees seven
        // row heights, so the top margin grows by three and a half of them.
        QCOMPARE(settings.leftMargin(), (1920 - colWidth * columns) * 0.5);
        QCOMPARE(settings.topMargin(), (1080 - rowHeight * rows) * 0.5);
    }
}

void TestOverlayLayout::setResolution_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");
    // One fitting dimension is enough, and to fit means above 0 and within the backend's picture.
    // So 4000 by 720 is accepted for its height, and 1280 by 0 for its width, while 0 by 2000 has
    // neither.
    QTest::newRow("both fit") << 1280 << 720 << true;
    QTest::newRow("only the width fits") << 1280 << 0 << true;
    QTest::newRow("only the height fits") << 4000 << 720 << true;
    QTest::newRow("neither fits") << 0 << 2000 << false;
    QTest::newRow("wider and higher") << 1921 << 1081 << false;
}

void TestOverlayLayout::setResolution()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, accepted);
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    capabilities.setBackend(&backend);
    VideoOverlaySettings settings(capabilities);
    const double left = settings.leftMargin();
    QSignalSpy changed(&settings, &VideoOverlaySettings::settingsChanged);
    QCOMPARE(settings.setResolution(width, height), accepted);
    // A refused size sends no signal and leaves the picture at 1920 by 1080.
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    QCOMPARE(settings.width(), accepted ? width : 1920);
    QCOMPARE(settings.height(), accepted ? height : 1080);
    // With a height of 0 the size is stored but there is no picture to lay out, so the margin
    // keeps its former value. For 1280 by 720 it becomes half of 1280 less 54 column widths.
    if (accepted && height > 0)
        QCOMPARE(settings.leftMargin(), (width - settings.colWidth() * 54) * 0.5);
    else
        QCOMPARE(settings.leftMargin(), left);
}

void TestOverlayLayout::noBackendComputesNothing()
{
    CVideoOverlayCapabilities capabilities;
    VideoOverlaySettings settings(capabilities);
    // Without a backend the picture has no size, so nothing is measured and the layout numbers
    // stay at zero.
    QCOMPARE(settings.colWidth(), 0.0);
    QCOMPARE(settings.rowHeight(), 0.0);
    QCOMPARE(settings.leftMargin(), 0.0);
    QCOMPARE(settings.topMargin(), 0.0);
}

void TestOverlayLayout::setGridAndFont()
{
    CVideoOverlayCapabilities capabilities;
    FakeCapabilitiesBackend backend;
    capabilities.setBackend(&backend);
    VideoOverlaySettings settings(capabilities);
    // The rows come first: this asks for 0 rows and 10 columns. As with setResolution, one usable
    // count is enough; the call with two zeros is refused and leaves the 10 columns standing.
    QVERIFY(settings.setGrid(0, 10));
    QCOMPARE(settings.rows(), 0);
    QVERIFY(!settings.setGrid(0, 0));
    QCOMPARE(settings.columns(), 10);

    QSignalSpy changed(&settings, &VideoOverlaySettings::settingsChanged);
    QFont proportional(QStringLiteral("DejaVu Sans"));
    proportional.setFixedPitch(false);
    // The grid relies on characters of equal width, so a font that is not fixed pitch is refused.
    QVERIFY(!settings.setFont(proportional));
    // Setting the same font again succeeds but announces nothing, which spares listeners a
    // needless new layout.
    QVERIFY(settings.setFont(settings.font()));
    QCOMPARE(changed.count(), 0);
    QFont larger = settings.font();
    larger.setPixelSize(50);
    const double oldColumn = settings.colWidth();
    QVERIFY(settings.setFont(larger));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings.font().pixelSize(), 50);
    QVERIFY(settings.colWidth() > oldColumn);
}

void TestOverlayLayout::defaultRenderedElement()
{
    RenderedElement element;
    QCOMPARE(element.id(), -1);
    QCOMPARE(element.type(), 0);
    QCOMPARE(element.x(), 0.0);
    QCOMPARE(element.y(), 0.0);
    QVERIFY(!element.visible());
    QVERIFY(!element.repaint());
    QVERIFY(element.getImage().isNull());
    // The overload with an argument sets the flag that the one without reads. Marking an element
    // for repainting leaves its id and visibility alone.
    element.repaint(true);
    QVERIFY(element.repaint());
    QCOMPARE(element.id(), -1);
    QVERIFY(!element.visible());
}

void TestOverlayLayout::controlWithoutBackend()
{
    CVideoOverlayControl control;
    CVideoOverlayText text;
    QVERIFY(!control.controlActive());
    QVERIFY(!control.displayElement(text));
    QVERIFY(!control.deleteElement(text));
    QVERIFY(!control.videoOverlayEnabled());
    // Returns nothing that could be checked; the point is that the call is harmless without a
    // backend.
    control.setVideoOverlayEnabled(true);
    QVERIFY(!control.setPaintMargins(QRectF(0, 0, 10, 10)));
}

void TestOverlayLayout::controlUninitializedBackend()
{
    CVideoOverlayControl control;
    FakeControlBackend backend;
    control.setBackend(&backend);
    CVideoOverlayText text;
    QVERIFY(!control.controlActive());
    QVERIFY(!control.displayElement(text));
    QVERIFY(!control.deleteElement(text));
    control.setVideoOverlayEnabled(true);
    QVERIFY(!control.setPaintMargins(QRectF(0, 0, 10, 10)));
    // Attaching alone is not enough: until the backend is initialised, not one call may reach it.
    QVERIFY(backend.calls.isEmpty());
}

void TestOverlayLayout::controlActivation()
{
    CVideoOverlayControl control;
    FakeControlBackend backend;
    control.setBackend(&backend);
    QSignalSpy active(&control, &CVideoOverlayControl::controlActiveChanged);
    QSignalSpy enabled(&control, &CVideoOverlayControl::videoOverlayEnabledChanged);
    backend.initialize();
    QCOMPARE(active.count(), 1);
    QVERIFY(control.controlActive());
    // Activation clears the backend first and switches the overlay on afterwards, so nothing left
    // from before is shown. The control does this by itself once the backend reports that it is
    // initialised.
    QCOMPARE(backend.calls, QStringList({QStringLiteral("clear"), QStringLiteral("enable 1")}));
    QCOMPARE(enabled.count(), 1);
    // Already on: no backend call.
    control.setVideoOverlayEnabled(true);
    QCOMPARE(backend.calls.size(), 2);

    CVideoOverlayText text;
    text.setId(7);
    QVERIFY(control.deleteElement(text));
    QCOMPARE(backend.lockedDeletes, 1);
}

// A backend that paints but gives no control access is neither cleared nor switched on; its
// start and its stop are both announced.
void TestOverlayLayout::controlWithoutAccessAndFinalized()
{
    CVideoOverlayControl control;
    FakeControlBackend backend;
    // Must be set before initialize, because the control decides at that moment whether to clear
    // and enable.
    backend.accessEnabled = false;
    control.setBackend(&backend);
    QSignalSpy active(&control, &CVideoOverlayControl::controlActiveChanged);
    backend.initialize();
    QCOMPARE(active.count(), 1);
    QVERIFY(!control.controlActive());
    QVERIFY(backend.calls.isEmpty());

    backend.accessEnabled = true;
    // Starting the same backend again, now with access, is announced a second time and makes the
    // control active.
    backend.initialize();
    QCOMPARE(active.count(), 2);
    QVERIFY(control.controlActive());
    // The flag is cleared before the signal, so a slot that asks the backend during finalized
    // already finds it stopped.
    backend.initializedFlag = false;
    emit backend.finalized();
    QCOMPARE(active.count(), 3);
    QVERIFY(!control.controlActive());
    CVideoOverlayText text;
    QVERIFY(!control.displayElement(text));
    QVERIFY(!control.videoOverlayEnabled());
}

void TestOverlayLayout::renderOffSwitch_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("reachesPainter");
    QTest::newRow("set") << QByteArray("1") << false;
    // The text is not interpreted: "no" turns rendering off just as "1" does.
    QTest::newRow("any text") << QByteArray("no") << false;
    QTest::newRow("empty") << QByteArray() << true;
}

void TestOverlayLayout::renderOffSwitch()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, reachesPainter);
    // The variable is set only while the control is being constructed. Rendering stays off after
    // it is removed, so the control reads it once, in its constructor. Removing it at once keeps
    // it from reaching the following rows and cases.
    qputenv("QJ2_DISABLE_OSD_RENDER", value);
    CVideoOverlayControl control;
    qunsetenv("QJ2_DISABLE_OSD_RENDER");
    FakeControlBackend backend;
    control.setBackend(&backend);
    backend.initialize();
    // Drops the clear and enable calls of the activation, so that only the calls made below are
    // examined.
    backend.calls.clear();
    CVideoOverlayText text;
    text.setId(3);
    // Displaying reports success even when rendering is off; the element just never reaches the
    // backend.
    QVERIFY(control.displayElement(text));
    QCOMPARE(backend.displayCount(3), reachesPainter ? 1 : 0);
    // The switch stops painting alone: deleting, margins and turning the overlay off still go
    // through to the backend.
    QVERIFY(control.deleteElement(text));
    QVERIFY(control.setPaintMargins(QRectF(1, 2, 3, 4)));
    control.setVideoOverlayEnabled(false);
    QVERIFY(backend.calls.contains(QStringLiteral("delete 3")));
    QVERIFY(backend.calls.contains(QStringLiteral("margins")));
    QVERIFY(backend.calls.contains(QStringLiteral("enable 0")));
}

void TestOverlayLayout::controlReplacedBackendIsCut()
{
    CVideoOverlayControl control;
    // Held by pointer so that it can be destroyed in the middle of the case, while the control
    // still exists.
    auto old = std::make_unique<FakeControlBackend>();
    FakeControlBackend current;
    control.setBackend(old.get());
    control.setBackend(&current);
    QSignalSpy active(&control, &CVideoOverlayControl::controlActiveChanged);
    QSignalSpy enabled(&control, &CVideoOverlayControl::videoOverlayEnabledChanged);
    // On an attached backend this would make the control active, clear the backend and enable it.
    // The empty call list shows that none of this reaches the replaced one.
    old->initialize();
    emit old->finalized();
    emit old->videoOverlayEnabledChanged();
    QCOMPARE(active.count(), 0);
    QCOMPARE(enabled.count(), 0);
    QVERIFY(old->calls.isEmpty());
    QVERIFY(!control.controlActive());
    // A backend that goes away before it is replaced leaves no dangling pointer.
    control.setBackend(old.get());
    // Destroys the backend while it is attached. The control must notice this by itself, since
    // nobody calls setBackend, and the next query must answer false without touching the deleted
    // object.
    old.reset();
    QVERIFY(!control.controlActive());
}

// The font measurements need the GUI application object that this macro creates.
QTEST_MAIN(TestOverlayLayout)
#include "tst_layout.moc"
