import QtQuick 2.15
import QtTest 1.15
import velk.commands 1.0
import velk.controls 1.0
import velk.screens 1.0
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
            property int extraLightIntensity: 0
            property int ledsIntensityNear: 0
            property int ledsIntensityFar: 0
            property int ledsIntensityLateral: 0
            property int ledsSwitchAngle: 0
            property bool ledsAutomaticMode: false
            property bool laserState: false
            property int laserIntensity: 0
            property real zoomPosition: 1
            property int zoomSpeed: 0
            // The macros the page ran and the order of the smart movement's switches.
            property var calls: []
            function call(name) { calls = calls.concat([name]) }
            function executeMacro90Up() { call("executeMacro90Up") }
            function executeMacroFlip90Right() { call("executeMacroFlip90Right") }
            onIsSmartCameraMovementChanged: call("smart " + isSmartCameraMovement)
            onAutoFlipRotationActivatedChanged: call("flip " + autoFlipRotationActivated)
            property bool locatorState: false
            property int activeCamera: 0
            property int focusMode: 2
            property int focusSpeed: 0
            // Tuning of the automatic focus: allover 4, > DN300 5, < DN300 6.
            property int focusModeTune: 2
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
            property int insertionRoll: 0
            property int insertionPitch: 0
            property int crawlerRollState: 0
            property real crawlerRoll: 0
            property int clutchState: 0
            property int crawlerAntiRollState: 0
            property int elevatorPositionPercentage: 0
            property int elevatorPositionHeight: 0
            // Off 0, Hide (paused) 1, On 2.
            property int cruiseControlState: 0
            property real desiredCruiseSpeed: 0
            property real savedCruiseSpeed: 0
            function setElevatorUp() { elevatorMoves += 1 }
            function setElevatorDown() { elevatorMoves -= 1 }
        }
        property QtObject cutter: QtObject {
            // Inactive 0, Active 1; fan manual 0, automatic 1.
            property int cutterMode: 0
            property var modes: []
            property int cutterTargetSpeed: 0
            property int lightIntensity: 0
            property bool cutterAxisAuto: false
            property bool isFanEnabled: false
            property int fanMode: 0
            property int cutterPanPosition: 0
            property int cutterTiltPosition: 0
            property real cutterPowerConsumption: 0
            function setCutterMode(mode) { modes = modes.concat([mode]) }
            function setCutterAxisAuto(on) { cutterAxisAuto = on }
            function setFanEnabled(on) { isFanEnabled = on }
        }
        property QtObject system: QtObject {
            property int fullStops: 0
            function sendFullStopCmd() { fullStops += 1 }
        }
        property var capability: ({})
        property QtObject controlPanel: QtObject {
            property bool zoomCtrlEnabled: false
            // The camera 0, the insertion unit 1, the cutter 2.
            property int leftJoystickActiveControl: 0
            // The right joystick as the panel reports it: each axis that changed, then both.
            property int rightX: 0
            property int rightY: 0
            signal joystickRight_X_changed(int rightJoystick_X)
            signal joystickRight_Y_changed(int rightJoystick_Y)
            signal joystickRightChanged(int right_x, int right_y)
            signal buttonJoystickRightChanged(bool isPressed)
            signal joystickLeft_X_changed(int joystickLeft_X)
            signal joystickLeft_Y_changed(int leftJoystick_Y)
            signal buttonJoystickLeftChanged(bool isPressed)
            function moveRight(x, y) {
                var changed = false
                if (x !== rightX) {
                    rightX = x
                    joystickRight_X_changed(x)
                    changed = true
                }
                if (y !== rightY) {
                    rightY = y
                    joystickRight_Y_changed(y)
                    changed = true
                }
                if (changed)
                    joystickRightChanged(rightX, rightY)
            }
        }
        property var reel: null
        // HDMI: Off 0, LiveStreaming 1, Mirroring 2.
        property QtObject setting: QtObject {
            property int hdmiState: 0
            property bool mirroringOrLiveEnabled: true
        }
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

    ExtraInfoRegionLeftSide {
        id: deviceLeftRegion
        x: 900
        velk: fakeVelk
    }
    ExtraInfoRegionRightSide {
        id: rightRegion
        x: 1100
        velk: fakeVelk
    }

    // The home screen's distance counters at the top right, in an item of their own as on the
    // home screen: what counts is where they stand on the screen.
    Item {
        x: 600
        y: 20
        SlidingPanel {
            id: counters
            x: Raster.calcWidth(7) - 600
            y: -20
            width: Raster.calcWidth(3)
            orientation: Qt.Vertical
            fullHeight: Raster.calcHeight(3)
            Rectangle { width: Raster.calcWidth(3); height: Raster.calcHeight(3) }
        }
    }

    DashboardCenterPage {
        id: page
        velk: fakeVelk
        overlapExternalPanel: counters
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

        readonly property var noCrawler: ({ cameraInGeneralAvailable: true,
                                            cameraLightAvailable: true,
                                            cameraFocusPulseAvailable: true,
                                            cameraPanTiltSupportAvailable: true,
                                            reelReverseModeAvailable: true,
                                            reelAkku1ControlAvailable: true })
        readonly property var crawler: ({ cameraLightAvailable: true,
                                          cameraPanTiltSupportAvailable: true,
                                          crawlerInGeneralAvailable: true,
                                          crawlerSpeedControlAvailable: true,
                                          crawlerSATAvailable: true,
                                          elevatorInGeneralAvailable: true,
                                          elevatorHeightValid: true })
        readonly property var cutter: ({ cameraLightAvailable: true,
                                         cutterInGeneralAvailable: true,
                                         crawlerInGeneralAvailable: true,
                                         cameraMacroSupportAvailable: true })

        // The crawler front a test took away, given back before the next.
        property var keptCrawler: null

        function init() {
            if (keptCrawler) {
                fakeVelk.crawler = keptCrawler
                keptCrawler = null
            }
            fakeVelk.camera.lightIntensity = 0
            fakeVelk.camera.isSmartCameraMovement = false
            fakeVelk.camera.autoFlipRotationActivated = false
            fakeVelk.camera.calls = []
            fakeVelk.zoomController = null
            fakeVelk.controlPanel.zoomCtrlEnabled = false
            fakeVelk.camera.pulsesPlus = 0
            fakeVelk.camera.pulsesMinus = 0
            fakeVelk.crawler.crawlerSpeed = 0
            fakeVelk.crawler.elevatorMoves = 0
            fakeVelk.crawler.cruiseControlState = 0
            fakeVelk.crawler.desiredCruiseSpeed = 0
            fakeVelk.crawler.savedCruiseSpeed = 0
            fakeVelk.system.fullStops = 0
            page.crawlerPanel.expanded = false
            fakeVelk.controlPanel.rightX = 0
            fakeVelk.controlPanel.rightY = 0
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
            fakeVelk.controlPanel.moveRight(0, data.y)
            compare(fakeVelk.camera.lightIntensity, data.to)
        }
        function test_joystickFocus() {
            useCapabilities(noCrawler)
            fakeVelk.controlPanel.moveRight(30, 0)
            fakeVelk.controlPanel.moveRight(-30, 0)
            compare(fakeVelk.camera.pulsesMinus + fakeVelk.camera.pulsesPlus, 0)
            fakeVelk.controlPanel.moveRight(31, 0)
            compare(fakeVelk.camera.pulsesMinus, 1)
            fakeVelk.controlPanel.moveRight(-31, 0)
            compare(fakeVelk.camera.pulsesPlus, 1)
        }
        // One action per change of its own axis: the other axis held past its threshold does
        // not act again.
        function test_joystickAxesActApart_data() {
            return [
                { tag: "y moves, x held", moves: [[40, 0], [40, 65], [40, 100]],
                  minus: 1, plus: 0, light: 75 },
                { tag: "x moves, y held", moves: [[0, 65], [50, 65], [-50, 65]],
                  minus: 1, plus: 1, light: 25 },
                { tag: "both move", moves: [[50, 65], [-50, 100]],
                  minus: 1, plus: 1, light: 75 },
                { tag: "x back within the threshold", moves: [[50, 0], [10, 0], [10, 65]],
                  minus: 1, plus: 0, light: 25 }
            ]
        }
        function test_joystickAxesActApart(data) {
            useCapabilities(noCrawler)
            for (var i = 0; i < data.moves.length; ++i)
                fakeVelk.controlPanel.moveRight(data.moves[i][0], data.moves[i][1])
            compare(fakeVelk.camera.pulsesMinus, data.minus)
            compare(fakeVelk.camera.pulsesPlus, data.plus)
            compare(fakeVelk.camera.lightIntensity, data.light)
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
            fakeVelk.controlPanel.moveRight(100, 100)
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
                { tag: "forward", button: "crawler17", speed: 50 },
                { tag: "backward", button: "crawler18", speed: -50 },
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
        // button: no empty column of it hides the picture. Its grid lays the buttons out in a
        // later polish, on a loaded machine after the capabilities' turn.
        function test_crawlerPanelHasNoEmptyColumn() {
            useCapabilities(crawler)
            var panel = page.crawlerPanel
            function buttonsRight() {
                var right = 0
                for (var i = 0; i < panel.entries.length; ++i) {
                    var button = find(panel, "crawler" + i)
                    verify(button, "crawler" + i)
                    right = Math.max(right, button.x + button.width)
                }
                return right
            }
            tryVerify(function() { return panel.width === buttonsRight() }, 5000)
            compare(panel.width, buttonsRight())
            compare(panel.x + panel.width,
                    page.crawlerPopupButton.x + 2 * page.crawlerPopupButton.width)
        }
        // The crawler panel's columns: the elevator, the gears and clutch, the cruise control's
        // slider and commands, and the anti-roll only while the crawler has one.
        function test_crawlerPanelColumns_data() {
            return [
                { tag: "without anti-roll", antiRoll: false, columns: 4 },
                { tag: "with anti-roll", antiRoll: true, columns: 5 }
            ]
        }
        function test_crawlerPanelColumns(data) {
            var caps = Object.assign({}, crawler)
            caps.crawlerAntiRollAvailable = data.antiRoll
            useCapabilities(caps)
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", true)
            wait(300)
            compare(page.crawlerPanel.columns, data.columns)
            var column = function(name) {
                return Math.round(find(page.crawlerPanel, name).x / find(page.crawlerPanel, name).width)
            }
            compare(find(page.crawlerPanel, "crawler0").commandObject, globalCommands.elevatorUp)
            compare(column("crawler4"), 0)
            compare(find(page.crawlerPanel, "crawler5").commandObject,
                    globalCommands.crawlerGearSpeed)
            compare(column("crawler8"), 1)
            var slider = find(page.crawlerPanel, "cruiseSpeedSlider")
            compare(Math.round(slider.x / find(page.crawlerPanel, "crawler10").width), 2)
            compare(slider.height, 5 * find(page.crawlerPanel, "crawler10").height)
            compare(find(page.crawlerPanel, "crawler15").commandObject,
                    globalCommands.crawlerCruiseControlONOFF)
            compare(find(page.crawlerPanel, "crawler16").commandObject,
                    globalCommands.restoreCruiseControlSpeed)
            compare(column("crawler16"), 3)
            var antiRoll = find(page.crawlerPanel, "crawler20")
            compare(antiRoll !== null, data.antiRoll)
            if (data.antiRoll) {
                compare(antiRoll.commandObject, globalCommands.clawlerAntirollONOFF)
                compare(column("crawler20"), 4)
            }
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", false)
        }

        // The three elevator centrings stand side by side on the crawler panel; without help
        // texts only the icon tells the laser one from the other two.
        function test_elevatorCentringIcons_data() {
            return [
                { tag: "infrared", button: "crawler2", command: "autoCenterElevatorIR",
                  icon: "autoCenterElevator", image: "b_autoCenterLift_normal" },
                { tag: "time of flight", button: "crawler3", command: "autoCenterElevatorTOF",
                  icon: "autoCenterElevator", image: "b_autoCenterLift_normal" },
                { tag: "3-point laser", button: "crawler4", command: "auto3pointsCenterElevator",
                  icon: "auto3pointsCenterElevator", image: "b_autoCenterLaserLift_normal" }
            ]
        }
        function test_elevatorCentringIcons(data) {
            useCapabilities(crawler)
            var button = find(page.crawlerPanel, data.button)
            verify(button, data.button)
            compare(button.commandObject, globalCommands[data.command])
            compare(button.icon, design.icons[data.icon])
            verify(String(button.icon.enabled).indexOf(data.image) >= 0, String(button.icon.enabled))
        }

        // The panel closing under a held button (another screen opens) ends the press: the
        // release still stops the crawler.
        function test_driveStopsWhenThePanelGoes() {
            useCapabilities(crawler)
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", true)
            wait(300)
            var button = find(page.crawlerPanel, "crawler17")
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
        // Every half second the cursor shows where the camera looks: 90 degrees of tilt two
        // cells from the centre, turned by the pan (a quarter turn less on an upright camera);
        // a tilt beyond 180 degrees keeps it at two cells.
        function test_smartCameraTracking_data() {
            var c = 256.5
            return [
                { tag: "upright, pan 90", caps: {}, tilt: 45, pan: 90, x: c + 114, y: c },
                { tag: "upright, pan 0", caps: {}, tilt: 90, pan: 0, x: c, y: c - 228 },
                { tag: "horizontal, pan 90", caps: { cameraHorizontalAvailable: true },
                  tilt: 45, pan: 90, x: c, y: c + 114 },
                { tag: "beyond the range", caps: {}, tilt: 200, pan: 90, x: c + 228, y: c }
            ]
        }
        function test_smartCameraTracking(data) {
            useCapabilities(data.caps)
            var frame = page.smartCameraFrame
            fakeVelk.camera.tiltPosition = data.tilt
            fakeVelk.camera.pan360Position = data.pan
            fakeVelk.camera.isSmartCameraMovement = true
            tryVerify(function() {
                return Math.abs(frame.cursor.x - data.x) < 0.01
                        && Math.abs(frame.cursor.y - data.y) < 0.01
            }, 5000, "the cursor at " + frame.cursor.x + ", " + frame.cursor.y)
            fakeVelk.camera.isSmartCameraMovement = false
            fakeVelk.camera.tiltPosition = 0
            fakeVelk.camera.pan360Position = 0
        }
        // The cursor dragged and let go aims the camera like a tap, without the tap's automatic
        // flip rotation.
        function test_smartCameraDragAims() {
            useCapabilities({})
            var frame = page.smartCameraFrame
            fakeVelk.camera.tiltPosition = 0
            fakeVelk.camera.pan360Position = 0
            fakeVelk.camera.isSmartCameraMovement = true
            tryCompare(frame.cursor, "x", frame.cursorCenter, 5000)
            tryCompare(frame.cursor, "y", frame.cursorCenter, 5000)
            var area = frame.touchArea
            var from = frame.cursorCenter + frame.cursorWidth / 2
            mousePress(area, from, from)
            for (var step = 1; step <= 10; ++step)
                mouseMove(area, from + step * 10, from)
            mouseRelease(area, from + 100, from)
            // The drag starts past its threshold: the cursor lies right of the centre by what
            // the finger moved after it.
            var x = frame.cursor.x - frame.cursorCenter
            verify(x > 50 && x <= 100, "the cursor moved by " + x)
            compare(frame.cursor.y, frame.cursorCenter)
            // Level with the centre: a quarter turn, the tilt of the enlarged beam.
            var beam = x * (1 + (frame.cursorWidth / 2) / frame.cursorCenter)
            compare(fakeVelk.camera.tiltPosition, Math.round(beam * 90 / frame.cursorCenter))
            compare(fakeVelk.camera.panPosition, -90)
            verify(!fakeVelk.camera.autoFlipRotationActivated)
            fakeVelk.camera.isSmartCameraMovement = false
            fakeVelk.camera.tiltPosition = 0
        }
        // The left joystick shows the hidden content again and sets the automatic flip rotation
        // on; each event adds a millisecond to the hide delay, 2000 to 2002 in turn. Pinned, the
        // content stays after the delay; with the movement off the joystick changes nothing.
        function test_smartCameraJoystickShowsTheContent() {
            var frame = page.smartCameraFrame
            var panel = fakeVelk.controlPanel
            fakeVelk.camera.isSmartCameraMovement = true
            frame.hideTimer.triggered()
            verify(!frame.isSmartCameraFrameContaintVisible)
            var events = [function() { panel.joystickLeft_X_changed(40) },
                          function() { panel.joystickLeft_Y_changed(-40) },
                          function() { panel.buttonJoystickLeftChanged(true) },
                          function() { panel.joystickLeft_X_changed(0) }]
            for (var i = 0; i < events.length; ++i) {
                var before = frame.hideTimer.interval
                frame.isSmartCameraFrameContaintVisible = false
                fakeVelk.camera.autoFlipRotationActivated = false
                events[i]()
                verify(frame.isSmartCameraFrameContaintVisible)
                verify(fakeVelk.camera.autoFlipRotationActivated)
                verify(frame.hideTimer.running)
                compare(frame.hideTimer.interval, before + 1 >= 2003 ? 2000 : before + 1)
                verify(frame.hideTimer.interval >= 2000 && frame.hideTimer.interval <= 2002)
            }
            frame.togglePin()
            panel.joystickLeft_X_changed(30)
            frame.hideTimer.triggered()
            verify(frame.isSmartCameraFrameContaintVisible)
            frame.togglePin()
            verify(!frame.isSmartCameraFrameContaintVisible)
            fakeVelk.camera.isSmartCameraMovement = false
            fakeVelk.camera.autoFlipRotationActivated = false
            panel.joystickLeft_Y_changed(20)
            verify(!frame.isSmartCameraFrameContaintVisible)
            verify(!fakeVelk.camera.autoFlipRotationActivated)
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
            var metric = page.metricUnits()
            compare(page.freeText.text, metric ? "DIAMETER: 305mm" : "DIAMETER: 12\"")
            fakeVelk.camera.noncircularTOFMeasurementChanged(254, 508)
            compare(page.freeText.text, metric ? "HEIGHT: 254mm WIDTH: 508mm"
                                               : "HEIGHT: 10\" WIDTH: 20\"")
        }

        function test_regionZoomBox_data() {
            return [
                { tag: "1.01", digital: 1.01, optical: 1, green: false, text: "1.0\n  x" },
                { tag: "1.02", digital: 1.02, optical: 0.5, green: true, text: "1.0\n  x" },
                { tag: "12.4", digital: 3.1, optical: 4, green: true, text: "12\n  x" },
                // A camera that reports no zoom position: the box's empty state.
                { tag: "no position", digital: 2, optical: NaN, green: false, text: "" }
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

        // A paused cruise control resumes at its saved speed; one that is on stops everything.
        function test_cruiseResume_data() {
            return [
                { tag: "paused resumes", state: 1, desired: 30, enabled: true, active: false,
                  speed: 25, after: 2, stops: 0 },
                { tag: "on stops", state: 2, desired: 30, enabled: true, active: true,
                  speed: 0, after: 2, stops: 1 },
                { tag: "off", state: 0, desired: 30, enabled: false, active: false,
                  speed: 0, after: 0, stops: 0 },
                { tag: "no desired speed", state: 1, desired: 0, enabled: false, active: false,
                  speed: 0, after: 1, stops: 0 }
            ]
        }
        function test_cruiseResume(data) {
            useCapabilities(crawler)
            fakeVelk.crawler.savedCruiseSpeed = 25
            fakeVelk.crawler.desiredCruiseSpeed = data.desired
            fakeVelk.crawler.cruiseControlState = data.state
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", true)
            wait(300)
            var button = find(page.crawlerPanel, "crawler16")
            verify(button)
            compare(button.commandObject, globalCommands.restoreCruiseControlSpeed)
            compare(button.enabled, data.enabled)
            compare(globalCommands.restoreCruiseControlSpeed.active, data.active)
            compare(find(rightRegion, "cruiseControlIcon").source,
                    data.active ? design.icons.extraAreas.cruiseControl.enabled
                                : design.icons.extraAreas.cruiseControl.disabled)
            mouseClick(button)
            compare(fakeVelk.crawler.crawlerSpeed, data.speed)
            compare(fakeVelk.crawler.cruiseControlState, data.after)
            compare(fakeVelk.system.fullStops, data.stops)
        }

        // The cruise control's on and off: only with a crawler that takes a speed and a chosen
        // speed (or to switch one off that is on); on drives at the chosen speed and keeps it
        // for resuming; off stops and forgets the speed.
        function test_cruiseOnOff_data() {
            return [
                { tag: "no crawler", crawler: false, caps: "crawler", state: 0, desired: 40,
                  enabled: false },
                { tag: "no speed control", crawler: true, caps: "noCrawler", state: 0,
                  desired: 40, enabled: false },
                { tag: "no chosen speed", crawler: true, caps: "crawler", state: 0, desired: 0,
                  enabled: false },
                { tag: "full stop without a chosen speed", crawler: true, caps: "crawler",
                  state: 1, desired: 0, enabled: false },
                { tag: "off turns on", crawler: true, caps: "crawler", state: 0, desired: 40,
                  enabled: true, active: false, speed: 40, after: 2, saved: 40, desiredAfter: 40 },
                { tag: "paused by a full stop turns on", crawler: true, caps: "crawler",
                  state: 1, desired: 40, enabled: true, active: false, speed: 40, after: 2,
                  saved: 40, desiredAfter: 40 },
                { tag: "on turns off", crawler: true, caps: "crawler", state: 2, desired: -30,
                  enabled: true, active: true, speed: 0, after: 0, saved: 25, desiredAfter: 0 }
            ]
        }
        function test_cruiseOnOff(data) {
            var front = fakeVelk.crawler
            useCapabilities(data.caps === "crawler" ? crawler : noCrawler)
            front.savedCruiseSpeed = 25
            front.desiredCruiseSpeed = data.desired
            front.cruiseControlState = data.state
            front.crawlerSpeed = data.state === 2 ? data.desired : 0
            var command = globalCommands.crawlerCruiseControlONOFF
            if (!data.crawler) {
                keptCrawler = front
                fakeVelk.crawler = null
            }
            compare(command.executionEnabled, data.enabled)
            if (!data.enabled)
                return
            compare(command.active, data.active)
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", true)
            wait(300)
            var button = find(page.crawlerPanel, "crawler15")
            compare(button.commandObject, command)
            mouseClick(button)
            compare(front.crawlerSpeed, data.speed)
            compare(front.cruiseControlState, data.after)
            compare(front.savedCruiseSpeed, data.saved)
            compare(front.desiredCruiseSpeed, data.desiredAfter)
            compare(fakeVelk.system.fullStops, 0)
        }

        // The cruise speed slider chooses the speed: while off it only chooses it (and the
        // resume stays off until a speed is chosen), while paused the resume takes it, while on
        // the crawler drives it at once.
        function test_cruiseSpeedSlider_data() {
            return [
                { tag: "off", state: 0, speed: 0, saved: 25 },
                { tag: "paused", state: 1, speed: 0, saved: "chosen" },
                { tag: "on", state: 2, speed: "chosen", saved: "chosen" }
            ]
        }
        function test_cruiseSpeedSlider(data) {
            var front = fakeVelk.crawler
            useCapabilities(crawler)
            front.savedCruiseSpeed = 25
            front.cruiseControlState = data.state
            mouseClick(page.crawlerPopupButton)
            tryCompare(page.crawlerPanel, "expanded", true)
            wait(300)
            var slider = find(page.crawlerPanel, "cruiseSpeedSlider")
            verify(slider.enabled)
            compare(slider.value, 0)
            verify(!globalCommands.restoreCruiseControlSpeed.executionEnabled)
            // Up from the middle: forwards.
            var x = slider.width / 2
            mousePress(slider, x, slider.height / 2)
            for (var step = 1; step <= 6; ++step)
                mouseMove(slider, x, slider.height / 2 - step * 20, 10)
            mouseRelease(slider, x, slider.height / 2 - 120)
            var chosen = front.desiredCruiseSpeed
            verify(chosen > 20 && chosen <= 100, chosen)
            compare(Math.round(slider.value), Math.round(chosen))
            compare(front.crawlerSpeed, data.speed === "chosen" ? Math.round(chosen) : data.speed)
            compare(front.savedCruiseSpeed, data.saved === "chosen" ? chosen : data.saved)
            compare(front.cruiseControlState, data.state)
            compare(globalCommands.restoreCruiseControlSpeed.executionEnabled, data.state !== 0)
            // Switched off by anyone, the cruise control forgets its speed; the slider follows.
            front.cruiseControlState = 1
            front.cruiseControlState = 0
            compare(front.desiredCruiseSpeed, 0)
            compare(slider.value, 0)
        }
        function test_cruiseSpeedSliderWithoutSpeedControl() {
            useCapabilities(noCrawler)
            verify(!page.cruiseSpeedSlider.enabled)
        }

        // The cutter panel drives the cutter: its motor, arm and fan; speed and fan only while
        // the motor runs, the fan only in its manual mode.
        function test_cutterPanel() {
            useCapabilities(cutter)
            var cutterFront = fakeVelk.cutter
            cutterFront.cutterMode = 0
            cutterFront.modes = []
            cutterFront.fanMode = 0
            mouseClick(page.cutterPopupButton)
            tryCompare(page.cutterPanel, "expanded", true)
            tryCompare(page.cutterPanel, "width", page.cutterPanel.fullWidth)
            compare(page.cutterPanel.y + page.cutterPanel.height,
                    page.cutterPopupButton.y + 3 * page.cutterPopupButton.height)
            var motor = find(page.cutterPanel, "cutterMotor")
            var fan = find(page.cutterPanel, "cutterFan")
            var speed = find(page.cutterPanel, "cutterSpeedSlider")
            verify(motor.enabled)
            verify(!motor.checked)
            verify(!fan.enabled)
            verify(!speed.enabled)
            mouseClick(motor)
            compare(cutterFront.modes, [1])
            cutterFront.cutterMode = 1
            verify(motor.checked)
            verify(fan.enabled)
            verify(speed.enabled)
            mousePress(speed, speed.width / 2, speed.height * 0.8)
            mouseMove(speed, speed.width / 2, speed.height * 0.5)
            mouseMove(speed, speed.width / 2, speed.height * 0.2)
            mouseRelease(speed, speed.width / 2, speed.height * 0.2)
            verify(cutterFront.cutterTargetSpeed > 50, cutterFront.cutterTargetSpeed)
            mouseClick(fan)
            verify(cutterFront.isFanEnabled)
            mouseClick(find(page.cutterPanel, "cutterAxisAuto"))
            verify(cutterFront.cutterAxisAuto)
            cutterFront.fanMode = 1
            verify(!fan.enabled)
            mouseClick(motor)
            compare(cutterFront.modes, [1, 0])
            cutterFront.cutterMode = 0
            mouseClick(page.cutterPopupButton)
            tryCompare(page.cutterPanel, "expanded", false)
        }

        // The button offers what a tap selects: mirroring unless it mirrors already.
        function test_hdmiButton() {
            var button = page.hdmiButton
            verify(button.visible)
            fakeVelk.setting.hdmiState = 0
            mouseClick(button)
            compare(fakeVelk.setting.hdmiState, 2)
            compare(button.commandObject.text, "HDMI \nLive")
            mouseClick(button)
            compare(fakeVelk.setting.hdmiState, 1)
            compare(button.commandObject.text, "HDMI \nMirroring")
            mouseClick(button)
            compare(fakeVelk.setting.hdmiState, 2)
        }

        // The extra information button and any other store of the setting (the 3D page stores
        // "inactive") both move the command, however often the operator tapped before; a screen
        // may show the regions for a while without storing anything.
        function test_extraInfoFollowsItsSetting() {
            var settings = merivane.appSettings
            var command = globalCommands.toggleExtraInfoRegions
            var before = settings.showExtraInfo
            settings.setShowExtraInfo("active")
            verify(command.active)
            mouseClick(page.extraInfoButton)
            compare(settings.showExtraInfo, "inactive")
            verify(!command.active)
            mouseClick(page.extraInfoButton)
            compare(settings.showExtraInfo, "active")
            verify(command.active)
            settings.setShowExtraInfo("inactive")
            verify(!command.active)
            settings.setShowExtraInfo("active")
            verify(command.active)

            settings.setShowExtraInfo("inactive")
            command.shownWithoutSetting = true
            verify(command.active)
            compare(settings.showExtraInfo, "inactive")
            command.shownWithoutSetting = false
            verify(!command.active)
            settings.setShowExtraInfo(before)
        }

        // The light panel holds the lights and the laser of the page's camera.
        function test_lightPanelHoldsLightsAndLaser() {
            useCapabilities(noCrawler)
            openFully(page.lightPanel)
            // Lights and laser fit above the bottom row of the page.
            verify(page.lightPanel.y >= 0, page.lightPanel.y)
            var light = find(page.lightPanel, "lightIntensity")
            verify(light && light.visible)
            fakeVelk.camera.lightIntensity = 40
            compare(light.value, 40)
            mouseClick(find(page.lightPanel, "laserOnOff"))
            verify(fakeVelk.camera.laserState)
            mouseClick(find(page.lightPanel, "laser100"))
            compare(fakeVelk.camera.laserIntensity, 3)
            mouseClick(find(page.lightPanel, "laserOnOff"))
            verify(!fakeVelk.camera.laserState)
            page.lightPanel.expanded = false
            fakeVelk.camera.laserIntensity = 0
        }

        // The observation button hidden by a cutter closes its plumber panel.
        function test_plumberPanelClosesWithItsButton() {
            useCapabilities(noCrawler)
            page.plumberPanel.expanded = true
            useCapabilities(cutter)
            verify(!page.newObservationButton.visible)
            compare(page.plumberPanel.expanded, false)
            useCapabilities(noCrawler)
        }

        // The macro panel's rules, by the cell's index in the panel (column by column, empty
        // cells included), as capabilities come after the page was made.
        readonly property var macroCells: [0, 1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 14]
        function test_macroRules_data() {
            var none = [false, false, false, false, false, false, false, false, false, false,
                        false, false]
            return [
                { tag: "no macro support", caps: { cameraLightAvailable: true }, enabled: none },
                { tag: "macros", caps: { cameraMacroSupportAvailable: true },
                  enabled: [false, true, true, true, true, true, true, true, true, true, true,
                            true] },
                { tag: "macros and laser", caps: { cameraMacroSupportAvailable: true,
                                                   cameraLaserAvailable: true },
                  enabled: [true, true, true, true, true, true, true, true, true, true, true,
                            true] },
                { tag: "software rotation", caps: { cameraMacroSupportAvailable: true,
                                                    cameraSwRotationAvailable: true },
                  enabled: [false, true, true, true, true, false, false, true, true, true, true,
                            true] },
                { tag: "horizontal camera", caps: { cameraMacroSupportAvailable: true,
                                                    cameraHorizontalAvailable: true },
                  enabled: [false, true, true, true, true, true, true, true, true, true, false,
                            false] }
            ]
        }
        function test_macroRules(data) {
            useCapabilities(data.caps)
            for (var i = 0; i < macroCells.length; ++i) {
                var button = find(page.macroPanel, "macro" + macroCells[i])
                verify(button, String(macroCells[i]))
                compare(button.commandObject.executionEnabled, data.enabled[i],
                        "cell " + macroCells[i])
            }
        }
        // Each tap runs its macro and closes the panel; the smart movement switches the flip
        // rotation on before itself and off after itself; an active flip switches the flip
        // rotation off instead of running again.
        function test_macroTaps() {
            useCapabilities({ cameraMacroSupportAvailable: true, cameraLaserAvailable: true })
            var taps = [
                { cell: 1, calls: ["executeMacro90Up"] },
                { cell: 0, calls: ["flip true", "smart true"] },
                { cell: 0, calls: ["smart false", "flip false"] },
                { cell: 13, calls: ["executeMacroFlip90Right"] }
            ]
            for (var i = 0; i < taps.length; ++i) {
                fakeVelk.camera.calls = []
                openFully(page.macroPanel)
                mouseClick(find(page.macroPanel, "macro" + taps[i].cell))
                compare(fakeVelk.camera.calls, taps[i].calls, String(i))
                tryCompare(page.macroPanel, "expanded", false)
            }
            fakeVelk.zoomController = { videoZoomRotation: 90, digitalZoomFactor: 1,
                                        digitalZoomPos: Qt.point(0, 0),
                                        digitalZoomSize: Qt.point(0, 0) }
            var flip = find(page.macroPanel, "macro13")
            verify(flip.commandObject.active)
            verify(!find(page.macroPanel, "macro14").commandObject.active)
            fakeVelk.camera.autoFlipRotationActivated = true
            fakeVelk.camera.calls = []
            openFully(page.macroPanel)
            mouseClick(flip)
            compare(fakeVelk.camera.calls, ["flip false"])
            tryCompare(page.macroPanel, "expanded", false)
        }

        // Opening the zoom panel switches the smart movement off and hands the left joystick to
        // the digital zoom while it zooms; closing gives both back.
        function test_zoomPanelTakesTheJoystick_data() {
            return [
                { tag: "digital zoom on", factor: 2, joystick: true },
                { tag: "no digital zoom", factor: 1, joystick: false }
            ]
        }
        function test_zoomPanelTakesTheJoystick(data) {
            useCapabilities(noCrawler)
            fakeVelk.zoomController = { digitalZoomFactor: data.factor, videoZoomRotation: 0,
                                        digitalZoomPos: Qt.point(0, 0),
                                        digitalZoomSize: Qt.point(0, 0) }
            fakeVelk.camera.isSmartCameraMovement = true
            mouseClick(page.zoomPopupButton)
            tryCompare(page.zoomPanel, "expanded", true)
            verify(!fakeVelk.camera.isSmartCameraMovement)
            compare(fakeVelk.controlPanel.zoomCtrlEnabled, data.joystick)
            mouseClick(page.zoomPopupButton)
            tryCompare(page.zoomPanel, "expanded", false)
            verify(fakeVelk.camera.isSmartCameraMovement)
            verify(!fakeVelk.controlPanel.zoomCtrlEnabled)
        }

        // With the colour mode on, each panel's buttons and slider handles show their group's
        // colour; off, all are neutral.
        function test_panelsShowTheirColourGroups() {
            var settings = merivane.appSettings
            var before = settings.buttonsColorMode
            var button = design.misc.button
            var handle = design.misc.slider
            var cases = [
                [find(page.macroPanel, "macro1"), "imageBackgroundSource", button.backgroundBlue],
                [find(page.crawlerPanel, "crawler0"), "imageBackgroundSource",
                 button.backgroundGreen],
                [find(page.batteryPanel, "battery0"), "imageBackgroundSource",
                 button.backgroundGreen],
                [page.reelModeButton, "imageBackgroundSource", button.backgroundGreen],
                [page.nullSpeedButton, "imageBackgroundSource", button.backgroundGreen],
                [page.reelPowerSlider, "imageBackgroundSource", handle.handleButtonGreen],
                [page.reelSpeedSlider, "imageBackgroundSource", handle.handleButtonGreen],
                [page.cruiseSpeedSlider, "imageBackgroundSource", handle.handleButtonGreen],
                [page.measurementPanel, "_background", button.backgroundOrange],
                [find(page.lightPanel, "lightIntensity").handle, "source", handle.handleButtonBlue],
                [find(page.lightPanel, "laserOnOff"), "imageBackgroundSource",
                 button.backgroundBlue],
                [find(page.lightPanel, "laser75"), "imageBackgroundSource", button.backgroundBlue]
            ]
            var neutral = [button.background, button.background, button.background,
                           button.background, button.background, handle.handleButton,
                           handle.handleButton, handle.handleButton, button.background,
                           handle.handleButton, button.background, button.background]
            var i
            settings.buttonsColorMode = "ON"
            for (i = 0; i < cases.length; ++i)
                compare(cases[i][0][cases[i][1]], cases[i][2], String(i))
            settings.buttonsColorMode = "OFF"
            for (i = 0; i < cases.length; ++i)
                compare(cases[i][0][cases[i][1]], neutral[i], String(i))
            settings.buttonsColorMode = before
        }

        // The rear camera panel is one cell wide: the cameras the devices have, one above the
        // other, and the locator below them, or at the top without a rear camera.
        function test_rearCameraPanel_data() {
            return [
                { tag: "crawler rear camera and locator",
                  caps: { crawlerRearViewCameraAvailable: true,
                          cameraAdjustableLocatorAvailable: true },
                  cameras: ["front", "rear1"], locatorY: 2 },
                { tag: "extra light rear camera, no locator",
                  caps: { extraLightRearViewCameraAvailable: true },
                  cameras: ["front", "rear1"], locatorY: -1 },
                { tag: "two rear cameras and a cutter",
                  caps: { crawlerRearViewCameraAvailable: true,
                          extraLightRearViewCameraAvailable: true,
                          cutterInGeneralAvailable: true,
                          crawlerAdjustableLocatorAvailable: true },
                  cameras: ["front", "rear1", "rear2", "cutter"], locatorY: 4 },
                { tag: "locator alone", caps: { crawlerAdjustableLocatorAvailable: true },
                  cameras: [], locatorY: 0 }
            ]
        }
        function test_rearCameraPanel(data) {
            useCapabilities(data.caps)
            var panel = page.rearCameraPanel
            openFully(panel)
            compare(panel.width, Raster.rasterSize)
            var names = ["front", "rear1", "rear2", "cutter"]
            for (var i = 0; i < names.length; ++i) {
                var button = find(panel, "camera_" + names[i])
                var row = data.cameras.indexOf(names[i])
                compare(button.visible, row >= 0, names[i])
                if (row < 0)
                    continue
                var at = button.mapToItem(panel, 0, 0)
                compare(at.x, 0, names[i])
                compare(at.y, Raster.calcHeight(row), names[i])
            }
            var locator = find(panel, "locatorOnOff")
            compare(locator.visible, data.locatorY >= 0)
            if (data.locatorY >= 0) {
                compare(locator.mapToItem(panel, 0, 0).x, 0)
                compare(locator.mapToItem(panel, 0, 0).y, Raster.calcHeight(data.locatorY))
            }
            var shown = data.cameras.length + (data.locatorY >= 0 ? 1 : 0)
            compare(panel.height, Raster.calcHeight(shown))
            panel.expanded = false
        }

        SignalSpy { id: expandedSpy; signalName: "panelExpanded" }
        // The handler acts once the opening has ended.
        function openFully(panel) {
            expandedSpy.clear()
            expandedSpy.target = panel
            panel.expanded = true
            expandedSpy.wait(3000)
        }

        // A panel that has finished opening collapses the open ones it overlaps on the screen,
        // the home screen's counters among them; panels beside it stay.
        function test_openedPanelCollapsesTheOnesItOverlaps_data() {
            return [
                { tag: "reel panel under the counters", first: "counters", second: "reelPanel",
                  collapses: true },
                { tag: "counters over the reel panel", first: "reelPanel", second: "counters",
                  collapses: true },
                { tag: "macros beside the counters", first: "counters", second: "macroPanel",
                  collapses: false },
                { tag: "zoom over the light", first: "lightPanel", second: "zoomPanel",
                  collapses: true },
                { tag: "measurement beside the counters", first: "counters",
                  second: "measurementPanel", collapses: false }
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

        // What each region shows for the devices present and what the left joystick drives.
        function test_regionElements_data() {
            return [
                { tag: "no crawler", caps: noCrawler, joystick: 0,
                  left: ["camPanTilt"],
                  right: ["rightJoystickAssignment", "reverseReelIcon"],
                  hidden: ["insertionPosition", "cutterPosition", "joystickAssignment",
                           "cutterPower", "crawlerRoll", "backwardInclinationIcon",
                           "forwardInclinationIcon", "elevatorPosition", "cruiseControlIcon"] },
                { tag: "crawler, insertion unit", caps: crawler, joystick: 1,
                  left: ["insertionPosition", "joystickAssignment", "insertionControlIcon"],
                  right: ["crawlerRoll", "backwardInclinationIcon", "forwardInclinationIcon",
                          "antiRollIcon", "cruiseControlIcon", "elevatorPosition"],
                  hidden: ["camPanTilt", "cutterPosition", "cutterControlIcon", "cutterPower",
                           "rightJoystickAssignment", "reverseReelIcon"] },
                { tag: "cutter", caps: cutter, joystick: 2,
                  left: ["cutterPosition", "joystickAssignment", "cutterControlIcon",
                         "cutterPower"],
                  right: ["backwardInclinationIcon", "forwardInclinationIcon"],
                  hidden: ["camPanTilt", "insertionPosition", "insertionControlIcon",
                           "crawlerRoll", "rightJoystickAssignment", "elevatorPosition",
                           "cruiseControlIcon"] }
            ]
        }
        function test_regionElements(data) {
            useCapabilities(data.caps)
            fakeVelk.controlPanel.leftJoystickActiveControl = data.joystick
            var i
            for (i = 0; i < data.left.length; ++i)
                verify(find(deviceLeftRegion, data.left[i]).visible, data.left[i])
            for (i = 0; i < data.right.length; ++i)
                verify(find(rightRegion, data.right[i]).visible, data.right[i])
            for (i = 0; i < data.hidden.length; ++i) {
                var item = find(deviceLeftRegion, data.hidden[i]) || find(rightRegion, data.hidden[i])
                verify(item, data.hidden[i])
                verify(!item.visible, data.hidden[i])
            }
            var areas = design.icons.extraAreas
            if (data.joystick === 1)
                compare(find(deviceLeftRegion, "insertionControlIcon").source,
                        areas.insertionControl.enabled)
            if (data.joystick === 2) {
                compare(find(deviceLeftRegion, "cutterControlIcon").source,
                        areas.cutterControl.enabled)
                fakeVelk.cutter.cutterPowerConsumption = 12.345
                compare(find(deviceLeftRegion, "cutterPowerText").text, "Power: 12.35 W")
            }
            fakeVelk.controlPanel.leftJoystickActiveControl = 0
        }

        // The reel and camera fronts exist with or without their devices: what the regions show
        // of them follows the capabilities.
        function test_regionDeviceStrips_data() {
            return [
                { tag: "no devices", caps: {}, reelStrip: false, joystick: false },
                { tag: "reel", caps: { reelInGeneralAvailable: true }, reelStrip: true,
                  joystick: false },
                { tag: "reel with cutter", caps: { reelInGeneralAvailable: true,
                                                   cutterInGeneralAvailable: true },
                  reelStrip: false, joystick: false },
                { tag: "camera", caps: { cameraInGeneralAvailable: true }, reelStrip: false,
                  joystick: true },
                { tag: "camera on a crawler", caps: { cameraInGeneralAvailable: true,
                                                      crawlerInGeneralAvailable: true },
                  reelStrip: false, joystick: false }
            ]
        }
        function test_regionDeviceStrips(data) {
            useCapabilities(data.caps)
            verify(fakeVelk.camera !== null)
            compare(find(deviceLeftRegion, "reelSpeed").visible, data.reelStrip)
            compare(find(rightRegion, "rightJoystickAssignment").visible, data.joystick)
            // The region's own reel front is never null either.
            var caps = leftRegion.velk.capability
            leftRegion.velk.capability = data.caps
            compare(find(leftRegion, "reelSpeed").visible, data.reelStrip)
            leftRegion.velk.capability = caps
        }

        // A status icon whose device is missing leaves its cell empty; the others stay put.
        function test_regionStatusIconsKeepTheirCells_data() {
            return [
                { tag: "laser alone", region: "left", caps: { cameraLaserAvailable: true },
                  icon: "laserIcon", x: 80, y: 0 },
                { tag: "locator alone", region: "left",
                  caps: { crawlerAdjustableLocatorAvailable: true },
                  icon: "locatorIcon", x: 0, y: 40 },
                { tag: "rear camera alone", region: "left",
                  caps: { extraLightRearViewCameraAvailable: true },
                  icon: "rearCameraIcon", x: 80, y: 40 },
                { tag: "focus beside the laser", region: "left",
                  caps: { cameraFocusAutoManualAvailable: true, cameraLaserAvailable: true },
                  icon: "laserIcon", x: 80, y: 0 },
                { tag: "manual reel alone", region: "right",
                  caps: { reelAutoManualModeAvailable: true },
                  icon: "manualReelIcon", x: 0, y: 40 },
                { tag: "clutch without reel", region: "right",
                  caps: { crawlerClutchOnOffAvailable: true },
                  icon: "clutchIcon", x: 0, y: 80 },
                { tag: "cruise control alone", region: "right",
                  caps: { crawlerSpeedControlAvailable: true },
                  icon: "cruiseControlIcon", x: 80, y: 40 },
                { tag: "reversed reel alone", region: "right",
                  caps: { reelReverseModeAvailable: true },
                  icon: "reverseReelIcon", x: 40, y: 40 }
            ]
        }
        function test_regionStatusIconsKeepTheirCells(data) {
            useCapabilities(data.caps)
            var region = data.region === "left" ? deviceLeftRegion : rightRegion
            var icons = find(region, "statusIcons")
            var icon = find(region, data.icon)
            verify(icon.visible)
            var at = icon.mapToItem(icons, 0, 0)
            compare(at.x, data.x)
            compare(at.y, data.y)
            verify(icons.height >= data.y + 34)
        }

        function test_regionRollBackground_data() {
            var crawlerAreas = design.icons.extraAreas.crawler
            return [
                { tag: "ok", state: 0, source: crawlerAreas.normal },
                { tag: "rolled left", state: 1, source: crawlerAreas.tipRight },
                { tag: "rolled right", state: 2, source: crawlerAreas.tipLeft },
                { tag: "stop", state: 3, source: crawlerAreas.stop },
                { tag: "unknown", state: 7, source: crawlerAreas.normal }
            ]
        }
        function test_regionRollBackground(data) {
            useCapabilities(crawler)
            fakeVelk.crawler.crawlerRollState = data.state
            compare(find(rightRegion, "crawlerRollBackground").source, data.source)
            fakeVelk.crawler.crawlerRollState = 0
        }

        // The elevator's bar follows its percentage; its height shows only while it is valid.
        function test_regionElevator() {
            useCapabilities(crawler)
            fakeVelk.crawler.elevatorPositionHeight = 250
            fakeVelk.crawler.elevatorPositionPercentage = 51
            var bar = rightRegion.elevatorBar
            fuzzyCompare(bar.width, (114 - 37 - 35) / 2, 0.01)
            var metric = rightRegion.unit === "mm"
            compare(find(rightRegion, "elevatorValue").text, metric ? "250" : "10")
            compare(find(rightRegion, "elevatorUnit").text, metric ? "mm" : "\"")
            useCapabilities({ crawlerInGeneralAvailable: true, elevatorInGeneralAvailable: true })
            fakeVelk.crawler.elevatorPositionPercentage = 102
            compare(bar.width, 114 - 37 - 35)
            compare(find(rightRegion, "elevatorValue").text, "")
            compare(find(rightRegion, "elevatorUnit").text, "")
            verify(find(rightRegion, "elevatorPosition").visible)
            fakeVelk.crawler.elevatorPositionPercentage = 0
        }

        // A horizontal camera's tilt moves its position picture to the side, an upright one's up.
        function test_regionCameraTilt_data() {
            return [
                { tag: "upright", horizontal: false, x: 0, y: -16 },
                { tag: "horizontal", horizontal: true, x: 16, y: 0 }
            ]
        }
        function test_regionCameraTilt(data) {
            useCapabilities({ cameraPanTiltSupportAvailable: true,
                              cameraHorizontalAvailable: data.horizontal })
            fakeVelk.camera.tiltPosition = 50
            var position = find(deviceLeftRegion, "camPanTiltPosition")
            compare(position.transform[0].x, data.x)
            compare(position.transform[0].y, data.y)
            compare(position.rotation, data.horizontal ? 90 : 0)
            fakeVelk.camera.tiltPosition = 0
        }

        // The focus panel tunes the automatic focus by taps, with the camera's choice shown.
        function test_focusTuningByTaps_data() {
            return [
                { tag: "over DN300", button: "focusTuneGreaterDN300", tune: 5 },
                { tag: "under DN300", button: "focusTuneLessDN300", tune: 6 },
                { tag: "allover", button: "focusTuneAllover", tune: 4 }
            ]
        }
        function test_focusTuningByTaps(data) {
            useCapabilities({ cameraFocusAutoManualAvailable: true })
            fakeVelk.camera.focusModeTune = 2
            mouseClick(page.focusPopupButton)
            var panel = page.focusPanel
            tryVerify(function() { return panel.expanded && panel.width === panel.fullWidth })
            var tune = find(panel, data.button)
            verify(tune && tune.visible && tune.enabled, data.button)
            verify(!tune.checked)
            mouseClick(tune)
            compare(fakeVelk.camera.focusModeTune, data.tune)
            verify(tune.checked)
            // The panel stays within the page.
            verify(panel.x + panel.fullWidth <= page.width)
            useCapabilities({ cameraFocusPulseAvailable: true })
            verify(!tune.enabled)
            mouseClick(page.focusPopupButton)
            tryVerify(function() { return !panel.expanded })
        }

        function test_driveDisabledWithoutSpeedControl() {
            useCapabilities(noCrawler)
            verify(!globalCommands.crawlerDriveForward.executionEnabled)
            useCapabilities(crawler)
            verify(globalCommands.crawlerDriveForward.executionEnabled)
        }
    }
}
