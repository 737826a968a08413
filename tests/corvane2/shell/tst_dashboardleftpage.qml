import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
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

    DashboardLeftPage {
        id: page
        sceneRoot: scene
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
