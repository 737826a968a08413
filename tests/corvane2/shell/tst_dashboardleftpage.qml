import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
import velk.controls 1.0
import velk.design 1.0
import velk.screens 1.0
import "../../../src/corvane2/qml/velk/dashboard"

// The 3D page of the dashboard over the real command set, with a stand-in of the 3D scene's
// selection: its layout follows the selection while the page is shown.
Item {
    id: root
    width: 1254
    height: 690

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands }
    QtObject {
        id: screenManager
        function show(key, args) { return null }
        function topScreenKey() { return "Screens::InspectionScreen" }
    }
    QtObject {
        id: scene
        property var selectedRenderable: null
    }

    // The home screen's distance counters: three cells by three at the top right, opening
    // downwards.
    SlidingPanel {
        id: counters
        x: Raster.calcWidth(7)
        width: Raster.calcWidth(3)
        orientation: Qt.Vertical
        fullHeight: Raster.calcHeight(3)
        Rectangle { width: Raster.calcWidth(3); height: Raster.calcHeight(3) }
    }

    DashboardLeftPage {
        id: page
        sceneRoot: scene
        overlapExternalPanel: counters
    }

    TestCase {
        name: "DashboardLeftPage"
        when: windowShown

        function cellOf(item) { return Math.round(item.x / Raster.rasterSize) }
        // The columns of the bottom row that show something.
        function shownColumns() {
            var columns = []
            for (var i = 0; i < page.children.length; ++i) {
                var item = page.children[i]
                if (item.visible && item.width > 0 && item.y === page.bottomY
                        && columns.indexOf(cellOf(item)) < 0)
                    columns.push(cellOf(item))
            }
            return columns.sort(function(a, b) { return a - b })
        }

        function init() {
            scene.selectedRenderable = null
            page.init()
            compare(page.layout, "normal")
        }

        function test_layoutFollowsTheSelection() {
            var normal = [page.videoRecordingButton, page.photoButton, page.newObservationButton,
                          page.lightPopupButton, page.zoomPopupButton, page.focusPopupButton]
            var i
            for (i = 0; i < normal.length; ++i)
                verify(normal[i].visible, normal[i].objectName)
            compare([cellOf(page.layersPopupButton), cellOf(page.goToPopupButton),
                     cellOf(page.switchViewPopupButton)], [0, 1, 2])
            verify(!page.infoBox.visible)
            verify(!page.emptyButton.visible)
            // Without a selection there is nothing to operate on: column 3 stays empty.
            verify(!page.operationToolsPopupButton.visible)
            compare(shownColumns(), [0, 1, 2, 4, 5, 6, 7, 8, 9])

            scene.selectedRenderable = { name: "S-12" }
            verify(page.isRenderableObjectSelected)
            compare(page.layout, "selected")
            for (i = 0; i < normal.length; ++i)
                verify(!normal[i].visible, normal[i].objectName)
            verify(page.infoBox.visible)
            compare(page.infoBox.setHeaderLine, "Structure name: S-12")
            compare(page.infoBox.setBodyText,
                    "TIP: Select the desired operating tools to make changes")
            compare(cellOf(page.infoBox), 0)
            compare(page.infoBox.x, 9)
            compare(page.infoBox.x + page.infoBox.width, Raster.calcWidth(5) - 9)
            // No edit or add node command is given here: its cell stays empty, with no blank
            // button in it.
            verify(!page.emptyButton.visible)
            compare(shownColumns(), [6, 7, 8, 9])
            compare([cellOf(page.operationToolsPopupButton), cellOf(page.layersPopupButton),
                     cellOf(page.goToPopupButton), cellOf(page.switchViewPopupButton)],
                    [6, 7, 8, 9])
            // The go-to panel opens one cell further left.
            compare(cellOf(page.goToPanel), 7)

            scene.selectedRenderable = null
            compare(page.layout, "normal")
            verify(page.videoRecordingButton.visible)
        }

        // While another page is shown, the layout keeps its last value until the page returns.
        function test_layoutKeptWhileAnotherPageIsShown() {
            page.leave()
            scene.selectedRenderable = { name: "N-1" }
            compare(page.layout, "normal")
            page.init()
            compare(page.layout, "selected")
            page.leave()
            scene.selectedRenderable = null
            compare(page.layout, "selected")
        }

        // The recording, photo and observation buttons are purple, the light, zoom and focus
        // pop-ups blue, while the colour mode is on.
        function test_buttonsShowTheirColourGroups() {
            var settings = merivane.appSettings
            var before = settings.buttonsColorMode
            var button = design.misc.button
            var purple = [page.videoRecordingButton, page.photoButton, page.newObservationButton]
            var blue = [page.lightPopupButton, page.zoomPopupButton, page.focusPopupButton]
            var i
            settings.buttonsColorMode = "ON"
            for (i = 0; i < purple.length; ++i)
                compare(purple[i].imageBackgroundSource, button.backgroundPurple)
            for (i = 0; i < blue.length; ++i)
                compare(blue[i].imageBackgroundSource, button.backgroundBlue)
            compare(page.layersPopupButton.imageBackgroundSource, button.background)
            settings.buttonsColorMode = "OFF"
            for (i = 0; i < purple.length; ++i)
                compare(purple[i].imageBackgroundSource, button.background)
            for (i = 0; i < blue.length; ++i)
                compare(blue[i].imageBackgroundSource, button.background)
            settings.buttonsColorMode = before
        }

        SignalSpy { id: expandedSpy; signalName: "panelExpanded" }
        // The handler acts once the opening has ended.
        function openFully(panel) {
            expandedSpy.clear()
            expandedSpy.target = panel
            panel.expanded = true
            expandedSpy.wait(3000)
        }

        // A panel that has finished opening collapses the open ones it overlaps, the home
        // screen's counters among them; one beside it stays.
        function test_openedPanelCollapsesTheOnesItOverlaps_data() {
            return [
                { tag: "light over the plumber panel", first: "plumberPanel",
                  second: "lightPanel", collapses: true },
                { tag: "plumber panel over the light", first: "lightPanel",
                  second: "plumberPanel", collapses: true },
                { tag: "light under the counters", first: "counters", second: "lightPanel",
                  collapses: true },
                { tag: "counters over the light", first: "lightPanel", second: "counters",
                  collapses: true },
                { tag: "focus beside the zoom", first: "zoomPanel", second: "focusPanel",
                  collapses: false }
            ]
        }
        function test_openedPanelCollapsesTheOnesItOverlaps(data) {
            var first = data.first === "counters" ? counters : page[data.first]
            var second = data.second === "counters" ? counters : page[data.second]
            openFully(first)
            openFully(second)
            compare(first.expanded, !data.collapses)
            verify(second.expanded)
            first.expanded = false
            second.expanded = false
        }

        // A pop-up whose button goes with the selection collapses its panel.
        function test_hiddenButtonsCollapseTheirPanels() {
            page.zoomPanel.expanded = true
            page.lightPanel.expanded = true
            page.plumberPanel.expanded = true
            scene.selectedRenderable = { name: "S-12" }
            verify(!page.zoomPanel.expanded)
            verify(!page.lightPanel.expanded)
            verify(!page.plumberPanel.expanded)
            page.operationToolsPanel.expanded = true
            scene.selectedRenderable = null
            verify(!page.operationToolsPopupButton.visible)
            verify(!page.operationToolsPanel.expanded)
        }
    }
}
