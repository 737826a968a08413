import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
import velk.design 1.0
import "../../../src/corvane2/qml/velk/dashboard"

// The video page of the dashboard over the real command set, with stand-ins of the device fronts
// (their property and signal names) that record what the page asks of them; presses are mouse
// events on the page's buttons.
Item {
    id: root
    width: 1254
    height: 690

    Design { id: design }
    FontLoader { id: font_Regular; name: "DejaVu Sans" }
    FontLoader { id: font_SemiBold; name: "DejaVu Sans Bold" }
    Global { id: globalCommands; deviceCommands.velk: fakeVelk }
    Item { id: waitingBox_Main; visible: false }
    QtObject {
        id: screenManager
        property var shown: []
        function show(key, args) { shown = shown.concat([key]); return null }
        function delayedShow(key, args) { shown = shown.concat([key]) }
        function topScreenKey() { return "Screens::InspectionScreen" }
    }

    QtObject {
        id: fakeVelk
        property QtObject camera: QtObject {
            property int lightIntensity: 0
            property int focusMode: 2
            property int focusSpeed: 0
            property bool isSmartCameraMovement: false
            property int tiltPosition: 0
            property int panPosition: 0
            property int pan360Position: 0
            property bool autoFlipRotationActivated: false
            property int pulsesPlus: 0
            property int pulsesMinus: 0
            function setFocusPulsePlus() { pulsesPlus += 1 }
            function setFocusPulseMinus() { pulsesMinus += 1 }
            signal circularTOFMeasurementChanged(int diameter)
            signal noncircularTOFMeasurementChanged(int height, int width)
        }
        property QtObject crawler: QtObject {
            property int crawlerSpeed: 0
            property int elevatorMoves: 0
            function setElevatorUp() { elevatorMoves += 1 }
            function setElevatorDown() { elevatorMoves -= 1 }
        }
        property QtObject system: QtObject {
            property int fullStops: 0
            function sendFullStopCmd() { fullStops += 1 }
        }
        property var capability: ({})
        property QtObject controlPanel: QtObject {
            property bool zoomCtrlEnabled: false
            signal joystickRightChanged(int right_x, int right_y)
            signal buttonJoystickRightChanged(bool isPressed)
        }
        property var reel: null
        property var setting: null
        property var zoomController: null
        property var uiHelper: null
    }

    ExtraInfoRegionLeftSide {
        id: leftRegion
        x: 1000
        velk: QtObject {
            property QtObject camera: QtObject {
                property real zoomPosition: 1
                property int tiltPosition: 0
                property int pan360Position: 0
                property int focusMode: 2
                property bool laserState: false
                property bool locatorState: false
                property int activeCamera: 0
            }
            property QtObject reel: QtObject {
                signal calculatedReelSpeedChanged(real speed)
                signal calculatedReelSpeedWarningChanged(int level)
            }
            property QtObject zoomController: QtObject { property real digitalZoomFactor: 1 }
            property var capability: ({ cameraPanTiltSupportAvailable: true })
        }
    }

    DashboardCenterPage {
        id: page
        velk: fakeVelk
        freeText: QtObject {
            property string text: ""
            property bool visible: false
            property bool timeoutDisabled: true
        }
    }

    // Two pages to swipe between, as with a 3D project.
    ListView {
        id: swipeView
        width: 1140
        height: 50
        y: 640
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 200
        model: 2
        delegate: Item { width: swipeView.width; height: swipeView.height }
    }

    TestCase {
        name: "Dashboard"
        when: windowShown

        readonly property var noCrawler: ({ cameraLightAvailable: true,
                                            cameraFocusPulseAvailable: true,
                                            reelAkku1ControlAvailable: true })
        readonly property var crawler: ({ cameraLightAvailable: true,
                                          crawlerInGeneralAvailable: true,
                                          crawlerSpeedControlAvailable: true,
                                          elevatorInGeneralAvailable: true })
        readonly property var cutter: ({ cameraLightAvailable: true,
                                         cutterInGeneralAvailable: true,
                                         crawlerInGeneralAvailable: true,
                                         cameraMacroSupportAvailable: true })

        function init() {
            fakeVelk.camera.lightIntensity = 0
            fakeVelk.camera.pulsesPlus = 0
            fakeVelk.camera.pulsesMinus = 0
            fakeVelk.crawler.crawlerSpeed = 0
            fakeVelk.crawler.elevatorMoves = 0
            fakeVelk.system.fullStops = 0
            page.crawlerPanel.expanded = false
        }
        function useCapabilities(set) {
            fakeVelk.capability = set
            wait(0)
        }

        // The finger's travel to the left: up to 100 returns the view to its page, more flicks
        // it to the next one.
        function test_swipeOverTheVideo_data() {
            return [
                { tag: "100 returns", travel: 100, index: 0 },
                { tag: "101 flicks", travel: 101, index: 1 },
                { tag: "past half a page", travel: 800, index: 1 },
                { tag: "to the right returns", travel: -150, index: 0 },
            ]
        }
        function swipeOverTheVideo(travel) {
            var area = page.videoTapArea
            var x = area.width / 2 + 100
            var y = area.height / 2
            mousePress(area, x, y)
            var start = swipeView.contentX
            for (var step = 1; step <= 5; ++step) {
                mouseMove(area, x - travel * step / 5, y)
                fuzzyCompare(swipeView.contentX, start + travel * step / 5, 1)
            }
            mouseRelease(area, x - travel, y)
        }
        function startSwiping(index) {
            page.pageView = swipeView
            swipeView.currentIndex = index
            swipeView.positionViewAtIndex(index, ListView.Beginning)
            verify(page.swipeable)
        }
        function endsOnPage(index) {
            tryCompare(swipeView, "moving", false)
            tryCompare(swipeView, "currentIndex", index)
            tryCompare(swipeView, "contentX", index * swipeView.width)
            page.pageView = null
            verify(!page.swipeable)
        }
        function test_swipeOverTheVideo(data) {
            startSwiping(0)
            swipeOverTheVideo(data.travel)
            endsOnPage(data.index)
        }

        // A swipe does not depend on where the finger last pressed the view itself (here while
        // it rebounded from its left end).
        function test_swipeAfterAPressOnTheView() {
            startSwiping(0)
            swipeView.contentX = -500
            mousePress(swipeView, 10, 10)
            mouseRelease(swipeView, 10, 10)
            tryCompare(swipeView, "moving", false)
            tryCompare(swipeView, "contentX", 0)
            swipeOverTheVideo(101)
            endsOnPage(1)
        }
        // Nor on a move of the view still running when the finger comes down.
        function test_swipeWhileTheViewStillMoves() {
            startSwiping(0)
            swipeView.flick(-3000, 0)
            verify(swipeView.flicking)
            swipeOverTheVideo(150)
            endsOnPage(1)
        }
        function test_swipeOnTheLastPageReturns() {
            startSwiping(1)
            swipeOverTheVideo(300)
            endsOnPage(1)
        }

        function test_cells_data() {
            return [
                { tag: "no crawler", caps: noCrawler, observation: true, cutter: false,
                  crawler: false, battery: true, batteryEnabled: true, macro: false },
                { tag: "crawler", caps: crawler, observation: true, cutter: false,
                  crawler: true, battery: false, batteryEnabled: false, macro: false },
                { tag: "cutter", caps: cutter, observation: false, cutter: true,
                  crawler: true, battery: false, batteryEnabled: false, macro: false }
            ]
        }
        function test_cells(data) {
            useCapabilities(data.caps)
            compare(page.newObservationButton.visible, data.observation)
            compare(page.cutterPopupButton.visible, data.cutter)
            compare(page.crawlerPopupButton.visible, data.crawler)
            compare(page.batteryPopupButton.visible, data.battery)
            compare(page.batteryPopupButton.enabled, data.batteryEnabled)
            compare(page.macroPopupButton.enabled, data.macro)
            verify(page.lightPopupButton.enabled)
            verify(page.zoomPopupButton.enabled)
        }

        function test_joystickLight_data() {
            return [
                { tag: "+30 nothing", y: 30, from: 40, to: 40 },
                { tag: "-30 nothing", y: -30, from: 40, to: 40 },
                { tag: "full up", y: 100, from: 20, to: 70 },
                { tag: "full down", y: -100, from: 20, to: 0 }
            ]
        }
        function test_joystickLight(data) {
            useCapabilities(noCrawler)
            fakeVelk.camera.lightIntensity = data.from
            fakeVelk.controlPanel.joystickRightChanged(0, data.y)
            compare(fakeVelk.camera.lightIntensity, data.to)
        }
        function test_joystickFocus() {
            useCapabilities(noCrawler)
            fakeVelk.controlPanel.joystickRightChanged(30, 0)
            fakeVelk.controlPanel.joystickRightChanged(-30, 0)
            compare(fakeVelk.camera.pulsesMinus + fakeVelk.camera.pulsesPlus, 0)
            fakeVelk.controlPanel.joystickRightChanged(31, 0)
            compare(fakeVelk.camera.pulsesMinus, 1)
            fakeVelk.controlPanel.joystickRightChanged(-31, 0)
            compare(fakeVelk.camera.pulsesPlus, 1)
        }

        // Presses act, releases never: a lost change cannot turn a release into a press.
        function test_joystickButton_data() {
            return [
                { tag: "standard camera", hd: false, first: 100 },
                { tag: "HD camera", hd: true, first: 60 }
            ]
        }
        function test_joystickButton(data) {
            var caps = { cameraLightAvailable: true, cameraHDAvailable: data.hd }
            useCapabilities(caps)
            fakeVelk.controlPanel.buttonJoystickRightChanged(true)
            compare(fakeVelk.camera.lightIntensity, data.first)
            fakeVelk.controlPanel.buttonJoystickRightChanged(false)
            compare(fakeVelk.camera.lightIntensity, data.first)
            // A release reported twice (one press missed) still does nothing.
            fakeVelk.controlPanel.buttonJoystickRightChanged(false)
            compare(fakeVelk.camera.lightIntensity, data.first)
            fakeVelk.controlPanel.buttonJoystickRightChanged(true)
            compare(fakeVelk.camera.lightIntensity, 0)
        }
        function test_joystickIgnoredWithCrawler() {
            useCapabilities(crawler)
            fakeVelk.camera.lightIntensity = 30
            fakeVelk.controlPanel.joystickRightChanged(100, 100)
            fakeVelk.controlPanel.buttonJoystickRightChanged(true)
            compare(fakeVelk.camera.lightIntensity, 30)
            compare(fakeVelk.camera.pulsesMinus, 0)
        }

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // Held drive buttons move while pressed and stop everything at release.
        function test_driveStopsAtRelease_data() {
            return [
                { tag: "forward", button: "crawler10", speed: 50 },
                { tag: "backward", button: "crawler11", speed: -50 },
                { tag: "elevator up", button: "crawler0", speed: 0 }
            ]
        }
        function test_driveStopsAtRelease(data) {
            useCapabilities(crawler)
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", true)
            wait(300)
            var button = find(page.crawlerPanel, data.button)
            verify(button)
            verify(button.enabled)
            mousePress(button)
            compare(fakeVelk.crawler.crawlerSpeed, data.speed)
            compare(fakeVelk.system.fullStops, 0)
            verify(globalCommands.deviceCommands.driving)
            mouseRelease(button)
            compare(fakeVelk.system.fullStops, 1)
            compare(fakeVelk.crawler.crawlerSpeed, 0)
            verify(!globalCommands.deviceCommands.driving)
        }
        // The crawler panel is as wide as its buttons reach, its right edge one cell right of its
        // button: no empty column of it hides the picture.
        function test_crawlerPanelHasNoEmptyColumn() {
            useCapabilities(crawler)
            var panel = page.crawlerPanel
            var right = 0
            for (var i = 0; i < panel.entries.length; ++i) {
                var button = find(panel, "crawler" + i)
                verify(button, "crawler" + i)
                right = Math.max(right, button.x + button.width)
            }
            compare(panel.width, right)
            compare(panel.x + panel.width,
                    page.crawlerPopupButton.x + 2 * page.crawlerPopupButton.width)
        }
        // The panel closing under a held button (another screen opens) ends the press: the
        // release still stops the crawler.
        function test_driveStopsWhenThePanelGoes() {
            useCapabilities(crawler)
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", true)
            wait(300)
            var button = find(page.crawlerPanel, "crawler10")
            mousePress(button)
            compare(fakeVelk.crawler.crawlerSpeed, 50)
            page.crawlerPanel.expanded = false
            wait(50)
            compare(fakeVelk.system.fullStops, 1)
            compare(fakeVelk.crawler.crawlerSpeed, 0)
            mouseRelease(button)
        }
        // A tap at the touch area's right edge, level with its centre, points the camera 111
        // degrees up, turned by -90 (upright camera) or 0 (horizontal camera).
        function test_smartCameraTap_data() {
            return [
                { tag: "upright camera", caps: { cameraLaserAvailable: true }, pan: -90 },
                { tag: "horizontal camera", caps: { cameraLaserAvailable: true,
                                                    cameraHorizontalAvailable: true }, pan: 0 }
            ]
        }
        function test_smartCameraTap(data) {
            useCapabilities(data.caps)
            var frame = page.smartCameraFrame
            verify(!frame.visible)
            fakeVelk.camera.isSmartCameraMovement = true
            verify(frame.visible)
            mouseClick(frame.touchArea, frame.cursorAreaWidth, frame.cursorAreaWidth / 2)
            compare(fakeVelk.camera.tiltPosition, 111)
            compare(fakeVelk.camera.panPosition, data.pan)
            verify(fakeVelk.camera.autoFlipRotationActivated)
            verify(frame.isSmartCameraFrameContaintVisible)
            fakeVelk.camera.isSmartCameraMovement = false
            verify(!frame.visible)
        }
        function test_smartCameraPin() {
            var frame = page.smartCameraFrame
            fakeVelk.camera.isSmartCameraMovement = true
            frame.togglePin()
            verify(frame.pinSmartCameraFrame)
            frame.hideTimer.triggered()
            verify(frame.isSmartCameraFrameContaintVisible)
            frame.togglePin()
            verify(!frame.isSmartCameraFrameContaintVisible)
            frame.showForAWhile()
            verify(frame.isSmartCameraFrameContaintVisible)
            frame.hideTimer.triggered()
            verify(!frame.isSmartCameraFrameContaintVisible)
            fakeVelk.camera.isSmartCameraMovement = false
        }

        function test_timeOfFlightReadings() {
            fakeVelk.camera.circularTOFMeasurementChanged(305)
            verify(page.freeText.visible)
            verify(!page.freeText.timeoutDisabled)
            var metric = page.metricUnits
            compare(page.freeText.text, metric ? "DIAMETER: 305mm" : "DIAMETER: 12\"")
            fakeVelk.camera.noncircularTOFMeasurementChanged(254, 508)
            compare(page.freeText.text, metric ? "HEIGHT: 254mm WIDTH: 508mm"
                                               : "HEIGHT: 10\" WIDTH: 20\"")
        }

        function test_regionZoomBox_data() {
            return [
                { tag: "1.01", digital: 1.01, optical: 1, green: false, text: "1.0\n  x" },
                { tag: "1.02", digital: 1.02, optical: 0.5, green: true, text: "1.0\n  x" },
                { tag: "12.4", digital: 3.1, optical: 4, green: true, text: "12\n  x" }
            ]
        }
        function test_regionZoomBox(data) {
            leftRegion.velk.zoomController.digitalZoomFactor = data.digital
            leftRegion.velk.camera.zoomPosition = data.optical
            compare(Qt.colorEqual(leftRegion.zoomBox.color, design.colors.green), data.green)
            compare(find(leftRegion.zoomBox, "zoomBoxText").text, data.text)
        }
        function test_regionReelBars() {
            leftRegion.velk.reel.calculatedReelSpeedChanged(-3.5)
            var track = leftRegion.backwardBar.parent.width
            fuzzyCompare(leftRegion.backwardBar.width, track * 3.5 / 12, 0.01)
            compare(leftRegion.forwardBar.width, 0)
            leftRegion.velk.reel.calculatedReelSpeedChanged(20)
            compare(leftRegion.forwardBar.width, track)
            compare(leftRegion.backwardBar.width, 0)
            leftRegion.velk.reel.calculatedReelSpeedWarningChanged(2)
            verify(Qt.colorEqual(leftRegion.forwardBar.color, "red"))
            leftRegion.velk.reel.calculatedReelSpeedWarningChanged(7)
            verify(Qt.colorEqual(leftRegion.forwardBar.color, "red"))
        }

        function test_driveDisabledWithoutSpeedControl() {
            useCapabilities(noCrawler)
            verify(!globalCommands.crawlerDriveForward.executionEnabled)
            useCapabilities(crawler)
            verify(globalCommands.crawlerDriveForward.executionEnabled)
        }
    }
}
