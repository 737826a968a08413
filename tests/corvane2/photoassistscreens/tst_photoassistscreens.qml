import QtQuick 2.15
import QtTest 1.2
import "../../../src/corvane2/qml/velk/measurement/waterlevel"
import "../../../src/corvane2/qml/velk/measurement/branch"
import "../../../src/corvane2/qml/velk/measurement/cross"
import "../../../src/corvane2/qml/velk/measurement/bend"
import "../../../src/corvane2/qml/velk/measurement/diameter"
import "../../../src/corvane2/qml/velk/measurement/clock"
import "../../../src/corvane2/qml/velk/measurementscreens"
import velk.commands 1.0
import velk.design 1.0

// The photo assistant's measurement screens and the crack screen over the real item, with
// stand-ins for the shell and the crack calibration.
TestCase {
    id: testCase
    name: "PhotoAssistScreens"
    when: windowShown
    width: 1000
    height: 600
    visible: true

    // The shell's design: the screens' command buttons take their images from it.
    Design { id: design }
    Global { id: globalCommands }
    // The shell's format helper: its distance unit, the template's unit and the locale change.
    // Like the real one it tells of a new unit only by the locale change.
    QtObject {
        id: formatHelper
        property var units: ({ distance: "m", template: "m" })
        signal currentLocaleChanged()
        function distanceUnitString() { return units.distance }
        function templateColumnUnit(column) { return units.template }
    }

    Component { id: waterComponent; WaterLevelScreen { visible: true } }
    Component { id: branchComponent; BranchAngleScreen { visible: true } }
    Component { id: crossComponent; CrossSectionScreen { visible: true } }
    Component { id: bendComponent; BendAngleScreen { visible: true } }
    Component { id: diameterComponent; DiameterMeshScreen { visible: true } }
    Component { id: clockComponent; ClockScreen { visible: true } }
    Component { id: cracksComponent; CracksScreen { visible: true } }

    Component {
        id: calibrationComponent
        QtObject {
            property int cracksCalibrationState: 1
            property int calibrationLaserState: 0
            property bool isVelkServiceDebug: false
            property bool autoCalibrationState: true
            property real mmxPixel: 0
            property point laserPoint1: Qt.point(760, 540)
            property point laserPoint2: Qt.point(1160, 540)
            property string headerMeasurementText: ""
            property string bodyMeasurementText: ""
            property int measurementProgressBar: 0
            property var calls: []
            function startCalibration() { calls = calls.concat(["start"]) }
            function stopCalibration() { calls = calls.concat(["stop"]) }
            function focusReady() { calls = calls.concat(["focus"]) }
            function laserPositionReady() { calls = calls.concat(["position"]) }
        }
    }

    Component {
        id: crackCameraComponent
        QtObject {
            property int focusMode: 3
            property int focusSpeed: 0
            property int lightIntensity: 0
            property int extraLightIntensity: 0
            property int ledsIntensityNear: 0
            property int ledsIntensityFar: 0
            property int ledsIntensityLateral: 0
            property int ledsSwitchAngle: 0
            property bool ledsAutomaticMode: false
            property bool laserState: false
            property int laserIntensity: 0
            property int autoExposureMode: 0
            property bool exposureModeActivated: false
            property int gainValue: 0
            property int irisValue: 0
            property int shutterValue: 0
            property int pulses: 0
            function setFocusPulsePlus() { pulses += 1 }
            function setFocusPulseMinus() { pulses -= 1 }
        }
    }

    function make(component, properties) {
        var screen = createTemporaryObject(component, testCase, properties || {})
        verify(screen)
        screen.enter()
        return screen
    }

    function init() {
        screenManager.reset()
        formatHelper.units.distance = "m"
        formatHelper.units.template = "m"
    }

    function test_waterLevel() {
        var screen = make(waterComponent)
        compare(screen.renderItem.iWantToMeasure, "WaterLevel")
        screen.waterLevelSlider.value = 35
        compare(screen.renderItem.percentage, 0.35)
        compare(screen.overlayShown, "Water Level: 35 %\nMain pipe diameter: 300 mm")
        screen.ok()
        fuzzyCompare(screen.result.measurement, 0.35, 1e-12)
        compare(screenManager.closes, 1)
        verify(!screen.cacheable)
        verify(!screen.rememberThisScreen)
    }

    function test_branchAngle() {
        var screen = make(branchComponent)
        compare(screen.renderItem.viewObject, 1)
        screen.branchAngleSlider.value = 95
        compare(screen.renderItem.angle, 85)
        screen.ok()
        compare(screen.result.measurement, 95)
    }

    function test_crossSection_data() {
        return [
            { tag: "step 5", share: 0.237, step: 5, result: 25 },
            { tag: "step 1", share: 0.237, step: 1, result: 24 },
            { tag: "step 0 is 1", share: 0.5, step: 0, result: 50 }
        ]
    }

    function test_crossSection(data) {
        var screen = make(crossComponent, { crossSectionLossSteps: data.step })
        compare(screen.renderItem.measureType, 2)
        screen.measuredShare = data.share
        screen.ok()
        compare(screen.result.measurement, data.result)
    }

    function test_bendAngle() {
        var screen = make(bendComponent)
        compare(screen.renderItem.viewObject, 2)
        screen.bendAngleSlider.value = 45
        screen.ok()
        compare(screen.result.measurement, 45)
    }

    function test_clock() {
        var screen = make(clockComponent, { isRangeSelectionClock: true })
        verify(!screen.okEnabled)
        screen.touchHour(3)
        screen.touchHour(6)
        compare(screen.infoText(), "Clock position from: 3 to: 6")
        screen.ok()
        compare(screen.result.measurement, 3)
        compare(screen.result.measurement2, 6)
        screen.touchCentre()
        compare(screen.selection.from, 12)
        compare(screen.selection.to, 12)
        // Touching "from" again deselects it.
        screen.touchCentre()
        screen.touchHour(9)
        screen.touchHour(9)
        verify(!screen.okEnabled)
        // The button at the top is 12; a click on it selects it.
        var top = findChild(screen, "hour12")
        var one = findChild(screen, "hour1")
        verify(top.y < one.y)
        mouseClick(top)
        compare(screen.selection.from, 12)

        var single = make(clockComponent)
        single.touchHour(3)
        single.touchHour(7)
        single.ok()
        compare(single.result.measurement, 7)
        compare(single.result.measurement2, undefined)
    }

    // The overlay's free text and the camera's zoom as the clock screen meets them.
    Component {
        id: overlayComponent
        QtObject {
            property QtObject freeText: QtObject {
                property string text: ""
                property bool visible: false
                property bool timeoutDisabled: false
            }
        }
    }
    Component {
        id: zoomComponent
        QtObject {
            property var calls: []
            function resetDigitalZoom() { calls = calls.concat(["resetDigital"]) }
            function resetOpticalZoom() { calls = calls.concat(["resetOptical"]) }
            function restoreDigitalZoom() { calls = calls.concat(["restoreDigital"]) }
            function restoreOpticalZoom() { calls = calls.concat(["restoreOptical"]) }
        }
    }

    // The clock position stays on the picture while the operator takes its photo on the photo
    // management screen, and goes when the screen is left otherwise; the zoom is reset while
    // the dial is shown.
    function test_clockOverlayAndZoom_data() {
        return [{ tag: "to the photo management", next: "Observation::PhotoManagementScreen", kept: true },
                { tag: "back", next: "", kept: false }]
    }
    function test_clockOverlayAndZoom(data) {
        var overlay = createTemporaryObject(overlayComponent, testCase)
        var zoom = createTemporaryObject(zoomComponent, testCase)
        var screen = make(clockComponent, { overlayModel: overlay, zoomController: zoom })
        compare(zoom.calls, ["resetDigital", "resetOptical"])
        mouseClick(findChild(screen, "hour3"))
        compare(overlay.freeText.text, "Clock position: 3")
        verify(overlay.freeText.visible)
        screenManager.ongoingScreenKey = data.next
        screen.leave()
        compare(zoom.calls, ["resetDigital", "resetOptical", "restoreDigital", "restoreOptical"])
        compare(overlay.freeText.visible, data.kept)
        compare(overlay.freeText.text, data.kept ? "Clock position: 3" : "")
    }

    function test_dragAndMainPipeDiameter() {
        var screen = make(diameterComponent)
        compare(screen.renderItem.iWantToMeasure, "PipeDimension")
        screen.dragTo(-300, 0)
        compare(screen.currentXY, Qt.point(85, -100))
        screen.dragTo(-15, -100)
        compare(screen.currentXY, Qt.point(-85, 0))
        compare(screen.gestureState, 2)
        screen.dragReleased()
        compare(screen.gestureState, 1)
        screen.askMainPipeDiameter()
        compare(screenManager.shown[0], "Input::ValueInputScreen")
        compare(screenManager.lastProperties.minimum, -9999.99)
        var callback = screenManager.lastProperties.screenCallback
        callback(0)
        callback(-20)
        callback(undefined)
        compare(screen.renderItem.diameter, 300)
        callback(250)
        compare(screen.renderItem.diameter, 250)
        screen.renderItem.diameter = 300
    }

    // The branch and bend screens swap the camera height slider for the mesh rotation slider;
    // the height slider moves the rear circle while that is active, and says so.
    function test_slideRotationAndRearCircle_data() {
        return [{ tag: "branch", component: branchComponent },
                { tag: "bend", component: bendComponent }]
    }
    function test_slideRotationAndRearCircle(data) {
        var screen = make(data.component)
        var height = findChild(screen, "cameraHeightSlider")
        var rotation = findChild(screen, "rotationSlider")
        verify(height.visible)
        verify(!rotation.visible)
        compare(height.label, "Camera Height Position")
        screen.toggleRearCircle()
        compare(height.label, "Rear Circle Angle")
        screen.toggleRearCircle()
        findChild(screen, "slideRotationButton").clicked()
        verify(!height.visible)
        verify(rotation.visible)
        compare(rotation.label.indexOf("rotation angle") > 0, true)
        // A two-finger turn moves the rotation slider with it.
        screen.pinchRotated(30, true)
        compare(rotation.value, 30)
    }

    function test_cracksScreen() {
        var calibration = createTemporaryObject(calibrationComponent, testCase)
        var screen = make(cracksComponent, { calibration: calibration, width: 1000, height: 600 })
        compare(screen.renderItem.iWantToMeasure, "CrackWidth")
        compare(screen.handedCalibration, 0)
        // Clicks measure only once calibrated.
        mouseClick(screen.mouseArea, 300, 300)
        compare(screen.renderItem.isTwoHitpointList, false)
        calibration.mmxPixel = 0.5
        // The item lies over the picture's place (768 pixels wide), not the whole screen.
        compare(screen.screenshotArea.width, 768)
        fuzzyCompare(screen.handedCalibration, 0.5 * 1920 / 768, 1e-9)
        calibration.cracksCalibrationState = 4
        verify(screen.okEnabled)
        mouseClick(screen.mouseArea, 300, 300)
        mouseClick(screen.mouseArea, 400, 300)
        verify(screen.renderItem.isTwoHitpointList)
        // 100 item pixels at 1.25 mm each.
        tryCompare(screen.renderItem, "measure1", 125, 10000)
        compare(screen.overlayShown, "CRACK: 125 mm")
        // A scale of 0 is never handed over (it would calibrate from the item's own points).
        calibration.mmxPixel = 0
        fuzzyCompare(screen.handedCalibration, 1.25, 1e-9)
        verify(screen.renderItem.isTwoHitpointList)
        // Play restarts a finished run; closing stops it.
        screen.play()
        compare(calibration.calls, ["start"])
        calibration.cracksCalibrationState = 3
        screen.play()
        compare(calibration.calls, ["start", "position"])
        calibration.calibrationLaserState = 2
        calibration.cracksCalibrationState = 1
        screen.play()
        compare(calibration.calibrationLaserState, 3)
        screen.destroy()
        wait(0)
        compare(calibration.calls[calibration.calls.length - 1], "stop")
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // A camera without selectable focus waits for the operator at the focus step: the crack
    // screen offers its focus speed or pulse controls; without any focus there is no panel. The
    // side panels open one at a time.
    function test_cracksSidePanels_data() {
        return [
            { tag: "focus speed only", caps: { cameraFocusSpeedAvailable: true }, focus: true },
            { tag: "focus pulse only", caps: { cameraFocusPulseAvailable: true }, focus: true },
            { tag: "no focus", caps: {}, focus: false }
        ]
    }
    function test_cracksSidePanels(data) {
        var calibration = createTemporaryObject(calibrationComponent, testCase,
                                                { cracksCalibrationState: 2 })
        var camera = createTemporaryObject(crackCameraComponent, testCase)
        globalCommands.deviceCommands.velk = { camera: camera, capability: data.caps }
        var screen = make(cracksComponent, { calibration: calibration, camera: camera,
                                             capability: data.caps, width: 1000, height: 600 })
        var focusButton = findNamed(screen, "focusButton")
        compare(focusButton.enabled, data.focus)
        verify(findNamed(screen, "focusButton").visible)
        var light = findNamed(screen, "lightLaserButton")
        mouseClick(light)
        verify(screen.lightLaserPanel.visible)
        mouseClick(findNamed(screen, "exposureButton"))
        verify(screen.exposurePanel.visible)
        verify(!screen.lightLaserPanel.visible)
        if (!data.focus)
            return
        mouseClick(focusButton)
        verify(screen.focusPanel.visible)
        verify(!screen.exposurePanel.visible)
        if (data.caps.cameraFocusSpeedAvailable) {
            var up = findNamed(screen.focusPanel, "focusUp")
            verify(up.enabled)
            mousePress(up)
            compare(camera.focusSpeed, 100)
            mouseRelease(up)
            compare(camera.focusSpeed, 0)
        } else {
            mouseClick(findNamed(screen.focusPanel, "focusPulseUp"))
            compare(camera.pulses, 1)
        }
        // The operator then confirms the focus with Play.
        mouseClick(findNamed(screen, "playButton"))
        compare(calibration.calls, ["focus"])
    }

    // One finger moves the mesh by dragging: the offset follows the finger within the drag
    // limits, a drag adds no point, and the next drag goes on from where the last one ended.
    function test_oneFingerDragMovesTheMesh() {
        var screen = make(diameterComponent)
        var area = screen.mouseArea
        var x = area.width / 2
        var y = area.height / 2
        mousePress(area, x, y)
        mouseMove(area, x - 20, y + 5)
        mouseMove(area, x - 40, y + 10)
        compare(screen.gestureState, 2)
        mouseRelease(area, x - 40, y + 10)
        compare(screen.gestureState, 1)
        // The drag starts at the camera height of 50.
        compare(screen.currentXY, Qt.point(40, -60))
        compare(screen.cameraHeightValue, 60)
        compare(screen.renderItem.isTwoHitpointList, false)
        // From there on, past the left limit: the pan stops at 85; up lowers the camera height.
        mousePress(area, x, y)
        mouseMove(area, x - 60, y - 20)
        mouseMove(area, x - 120, y - 40)
        mouseRelease(area, x - 120, y - 40)
        compare(screen.currentXY, Qt.point(85, -20))
        compare(screen.cameraHeightValue, 20)
        // The rear circle keeps an offset of its own; toggling back restores the front one.
        screen.toggleRearCircle()
        mousePress(area, x, y)
        mouseMove(area, x + 20, y)
        mouseMove(area, x + 30, y)
        mouseRelease(area, x + 30, y)
        compare(screen.currentXYSecondValue, Qt.point(-30, -50))
        compare(screen.currentXY, Qt.point(85, -20))
        screen.toggleRearCircle()
        compare(screen.cameraHeightValue, 20)
        mousePress(area, x, y)
        mouseMove(area, x + 20, y)
        mouseMove(area, x + 30, y)
        mouseRelease(area, x + 30, y)
        compare(screen.currentXY, Qt.point(55, -20))
    }

    // Toggling to the rear circle and back without a drag leaves the camera on the axis; a
    // height set with the slider comes back with its circle.
    function test_rearCircleToggleKeepsTheCamera_data() {
        return [{ tag: "water level", component: waterComponent },
                { tag: "cross section", component: crossComponent },
                { tag: "branch diameter", component: diameterComponent }]
    }
    function test_rearCircleToggleKeepsTheCamera(data) {
        var screen = make(data.component)
        var toggle = findChild(screen, "rearCircleButton")
        var height = findChild(screen, "cameraHeightSlider")
        compare(screen.renderItem.cameraHeight, 0.5)
        toggle.clicked()
        verify(screen.renderItem.rearCircleActive)
        compare(height.value, 50)
        toggle.clicked()
        verify(!screen.renderItem.rearCircleActive)
        compare(height.value, 50)
        compare(screen.renderItem.cameraHeight, 0.5)
        // The operator sets the front height by the slider, then looks at the rear circle.
        var front = touchSlider(height, 0.7)
        verify(Math.abs(front - 70) < 5)
        fuzzyCompare(screen.renderItem.cameraHeight, front / 100, 1e-9)
        toggle.clicked()
        compare(height.value, 50)
        var rear = touchSlider(height, 0.2)
        verify(Math.abs(rear - 20) < 5)
        toggle.clicked()
        compare(height.value, front)
        fuzzyCompare(screen.renderItem.cameraHeight, front / 100, 1e-9)
        toggle.clicked()
        compare(height.value, rear)
        // A drag of the rear circle goes on from the height the slider gave it.
        compare(screen.currentXYSecondValue.y, -rear)
    }

    // A touch on a labelled slider at the given share of its track, as the operator gives it.
    function touchSlider(labelled, share) {
        var slider = labelled.children[1]
        mouseClick(slider, slider.leftPadding + slider.availableWidth * share, slider.height / 2)
        return labelled.value
    }

    // The branch diameter slider goes to the other side while the rotation is past half a turn.
    function test_branchDiameterSliderSide_data() {
        return [
            { tag: "first quarter", rotation: 45, left: false },
            { tag: "second quarter", rotation: 179, left: false },
            { tag: "third quarter", rotation: 180, left: true },
            { tag: "fourth quarter", rotation: 300, left: true }
        ]
    }
    function test_branchDiameterSliderSide(data) {
        var screen = make(branchComponent)
        screen.rotationSlider.value = data.rotation
        var slider = screen.branchDiameterSlider
        compare(slider.x + slider.width / 2 < screen.width / 2, data.left)
    }

    // A new locale computes the screen's unit and the pipe size unit again.
    function test_unitsFollowTheLocale() {
        var screen = make(waterComponent)
        compare(screen.unit, "mm")
        compare(screen.diameterUnit, "mm")
        formatHelper.units.distance = "ft"
        formatHelper.units.template = "ft"
        compare(screen.unit, "mm")
        formatHelper.currentLocaleChanged()
        compare(screen.unit, "inch")
        compare(screen.diameterUnit, "inch")
        formatHelper.units.distance = "m"
        formatHelper.units.template = "m"
        formatHelper.currentLocaleChanged()
        compare(screen.unit, "mm")
    }

    // What the operator reads has the locale's decimal comma; the result handed on stays a number.
    function test_diameterTextsFollowTheLocale() {
        formatHelper.units.distance = "ft"
        formatHelper.units.template = "ft"
        var screen = make(diameterComponent)
        compare(screen.unit, "inch")
        compare(screen.diameterUnit, "inch")
        compare(screen.mainPipeInfo(), "Main pipe diameter: 11,81 \"")
        verify(screen.overlayContent.indexOf("BRANCH DIAMETER: 0,00 \"") === 0, screen.overlayContent)
        compare(findChild(screen, "infoHeader").text, "Diameter measurement: 0,00 \"")
        screen.ok()
        compare(screen.result.measurement, "0.00")
    }

    // The branch diameter's mouse area hands composed events on to what lies below it.
    function test_diameterMeshPassesEventsOn() {
        verify(make(diameterComponent).mouseArea.propagateComposedEvents)
        verify(!make(waterComponent).mouseArea.propagateComposedEvents)
    }
}
