import QtQuick 2.15
import QtTest 1.2
import velk.measurementscreens 1.0
import "../../../src/corvane2/qml/velk/measurementscreens/PushStickTexts.js" as PushStickTexts

// The diameter and Torvik screens over stand-ins of the measurement objects: the crosses follow
// the points and write dragged ones back in picture pixels, OK only after a successful run, the
// push-stick texts, the overlay text and zoom, skid and stick choices, the user's stick, the
// Torvik recording and parameters.
TestCase {
    id: testCase
    name: "MeasurementScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    Component {
        id: laserComponent
        QtObject {
            property int diameter3PointsLaserState: 1
            property real diameterMM3PointsLaser: 0
            property point laserPoint1: Qt.point(0, 0)
            property point laserPoint2: Qt.point(0, 0)
            property string headerMeasurementText: ""
            property string bodyMeasurementText: ""
            property int measurementProgressBar: 0
            property bool autoLaserRecognition: false
            property var states: []
            signal updateBodyText()
            onDiameter3PointsLaserStateChanged: states = states.concat([diameter3PointsLaserState])
        }
    }

    Component {
        id: screenComponent
        Diameter3PointsLaserScreen { visible: true; anchors.fill: parent }
    }

    Component {
        id: onePointComponent
        QtObject {
            property int diameter1PointLaserState: 1
            property real diameterMM1PointLaser: 0
            property int skidType: 0
            property point laserPoint1: Qt.point(0, 0)
            property point laserPoint2: Qt.point(0, 0)
            property string headerMeasurementText: ""
            property string bodyMeasurementText: ""
            property int measurementProgressBar: 0
            property bool autoLaserRecognition: false
            signal updateBodyText()
        }
    }

    Component {
        id: onePointScreenComponent
        Diameter1PointLaserScreen { visible: true; anchors.fill: parent }
    }

    Component {
        id: pushStickComponent
        QtObject {
            property int pushStickState: 0
            property int pushStickType: 0
            property real pushStickLength: 0
            property real diameterMMPushStick: 0
            property string errorText: ""
        }
    }

    Component {
        id: pushStickScreenComponent
        DiameterPushStickScreen { visible: true; anchors.fill: parent }
    }

    Component {
        id: torvikComponent
        QtObject {
            property int torvikState: -1
            property int torvikType: 1
            property real torvikCruiseSpeed: -20
            property string headerMeasurementText: ""
            property string bodyMeasurementText: ""
            property var presses: []
            function playButtonPressed(longPress) { presses = presses.concat([longPress]) }
            function redoButtonPressed() { torvikState = 8 }
            function cancelButtonPressed() { torvikState = 8 }
            function closeButtonPressed() { torvikState = -1 }
        }
    }

    Component {
        id: torvikScreenComponent
        TorvikScreen { visible: true; anchors.fill: parent }
    }

    // The overlay's free text, the zoom controller, the screen manager and the recorder.
    Component {
        id: freeTextComponent
        QtObject {
            property string text: "old"
            property bool visible: false
            property bool timeoutDisabled: false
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
    Component {
        id: screensComponent
        QtObject {
            property string ongoingScreenKey: ""
            property var shown: []
            property var lastProperties: null
            property int closes: 0
            function show(key, properties) {
                shown = shown.concat([key])
                lastProperties = properties
            }
            function close() { closes += 1 }
        }
    }
    Component {
        id: recorderComponent
        QtObject {
            property bool recording: false
            property bool paused: false
            property var calls: []
            function startTorvikVideoRecording() { recording = true; calls = calls.concat(["start"]) }
            function pause() { paused = true; calls = calls.concat(["pause"]) }
            function resume() { paused = false; calls = calls.concat(["resume"]) }
            function stop() { recording = false; paused = false; calls = calls.concat(["stop"]) }
        }
    }

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = findChild(children[i], name)
            if (found)
                return found
        }
        return null
    }

    function makeScreen(measurement) {
        var screen = createTemporaryObject(screenComponent, testCase, { measurement: measurement })
        verify(screen)
        screen.enter()
        return screen
    }

    function test_crossesMapBothWays() {
        var m = createTemporaryObject(laserComponent, testCase)
        var screen = makeScreen(m)
        var area = screen.videoArea
        verify(area.width > 0 && area.height > 0)
        m.laserPoint1 = Qt.point(960, 540)
        fuzzyCompare(screen.cross1.centre.x, area.width / 2, 0.01)
        fuzzyCompare(screen.cross1.centre.y, area.height / 2, 0.01)
        m.laserPoint2 = Qt.point(1920, 0)
        fuzzyCompare(screen.cross2.centre.x, area.width, 0.01)
        fuzzyCompare(screen.cross2.centre.y, 0, 0.01)
        // A cross dropped at a quarter of the video writes a quarter of the picture.
        screen.cross2.dropAt(area.width / 4, area.height / 4)
        compare(m.laserPoint2, Qt.point(480, 270))
        // Dropped where it stands, nothing is written.
        m.laserPoint1 = Qt.point(100, 100)
        var writes = 0
        m.laserPoint1Changed.connect(function() { writes += 1 })
        var c = screen.cross1.centre
        screen.cross1.dropAt(c.x, c.y)
        compare(writes, 0)
        compare(m.laserPoint1, Qt.point(100, 100))
    }

    function test_okOnlyAfterASuccessfulRun() {
        var m = createTemporaryObject(laserComponent, testCase)
        var screen = makeScreen(m)
        compare(m.states, [0]) // the first entry starts a run
        screen.enter()
        compare(m.states, [0])
        // A failed run ends in Result without the success line.
        m.diameter3PointsLaserState = 4
        verify(screen.startEnabled)
        verify(!screen.okEnabled)
        screen.ok()
        compare(screen.result, undefined)
        screen.start()
        compare(m.diameter3PointsLaserState, 2)
        m.diameterMM3PointsLaser = 321.6
        m.updateBodyText()
        compare(m.bodyMeasurementText, "Successfully finished, Diameter: 322 mm")
        m.diameter3PointsLaserState = 4
        verify(screen.okEnabled)
        screen.ok()
        compare(screen.result, 322)
    }

    function test_closingEndsTheRun() {
        var m = createTemporaryObject(laserComponent, testCase)
        var screen = makeScreen(m)
        screen.destroy()
        wait(0)
        compare(m.states[m.states.length - 1], 5)
    }

    function test_pushStickTexts_data() {
        return [
            { tag: "none", state: 0, type: 0, header: "Diameter Push Stick", body: "TIP: please select one stick" },
            { tag: "chosen", state: 2, type: 2, header: "Stick length: 160 mm", body: "TIP: please define the BOTTOM stick position" },
            { tag: "bottom", state: 6, type: 2, header: "Stick length: 160 mm", body: "TIP: please define the TOP stick position" },
            { tag: "result", state: 7, type: 2, header: "Diameter: 307 mm", body: "(Stick length: 160 mm)" }
        ]
    }

    function test_pushStickTexts(data) {
        var tr = { txt: function(key, text) { return text } }
        var t = PushStickTexts.texts(tr, data.state, data.type, 160, 306.65, true)
        compare(t.header, data.header)
        compare(t.body, data.body)
    }

    function test_overlayTextAndZoom() {
        var m = createTemporaryObject(laserComponent, testCase)
        var text = createTemporaryObject(freeTextComponent, testCase)
        var zoom = createTemporaryObject(zoomComponent, testCase)
        var screens = createTemporaryObject(screensComponent, testCase)
        var screen = createTemporaryObject(screenComponent, testCase, {
            measurement: m, freeText: text, zoomController: zoom, screens: screens, unit: "mm"
        })
        screen.enter()
        compare(zoom.calls, ["resetDigital", "resetOptical"])
        compare(text.text, "DIAMETER: 0 mm")
        verify(text.visible)
        verify(text.timeoutDisabled)
        m.diameterMM3PointsLaser = 321.6
        compare(text.text, "DIAMETER: 322 mm")
        // The photo of the measurement keeps the text on the video.
        screens.ongoingScreenKey = "Observation::PhotoManagementScreen"
        screen.leave()
        compare(zoom.calls, ["resetDigital", "resetOptical", "restoreDigital", "restoreOptical"])
        verify(text.visible)
        compare(text.text, "DIAMETER: 322 mm")
        screen.enter()
        screens.ongoingScreenKey = "Main::MainScreen"
        screen.leave()
        verify(!text.visible)
        compare(text.text, "")
        verify(!text.timeoutDisabled)
        // In inches the value has two decimals and the inch mark.
        screen.unit = "inch"
        screen.enter()
        compare(text.text, "DIAMETER: 12.66 \"")
    }

    function test_skidSelection() {
        var m = createTemporaryObject(onePointComponent, testCase)
        m.skidType = 2
        var screen = createTemporaryObject(onePointScreenComponent, testCase, { measurement: m })
        verify(screen)
        screen.enter()
        var button = findChild(screen, "skidSelection")
        verify(button && button.visible && button.enabled)
        verify(!screen.skidPanel.visible)
        button.clicked()
        verify(screen.skidPanel.visible)
        compare(findChild(screen.skidPanel, "choice2").checked, true)
        compare(findChild(screen.skidPanel, "choice0").checked, false)
        compare(findChild(screen.skidPanel, "choice3").text, "Skid\n130 mm\n\n(5.11\")")
        findChild(screen.skidPanel, "choice5").clicked()
        compare(m.skidType, 5)
        verify(!screen.skidPanel.visible)
        // The three-point screen has no skids.
        var three = makeScreen(createTemporaryObject(laserComponent, testCase))
        verify(!findChild(three, "skidSelection").visible)
    }

    function test_stickSelection_data() {
        return [
            { tag: "metric", metric: true, typed: "123", length: 123, limit: 9999,
              shownLength: "160" },
            { tag: "inch", metric: false, typed: "5.5", length: 139.7, limit: 9999.99,
              shownLength: "6.30" }
        ]
    }

    function test_stickSelection(data) {
        var m = createTemporaryObject(pushStickComponent, testCase)
        m.pushStickLength = 160
        var text = createTemporaryObject(freeTextComponent, testCase)
        var screens = createTemporaryObject(screensComponent, testCase)
        var screen = createTemporaryObject(pushStickScreenComponent, testCase, {
            measurement: m, metric: data.metric, freeText: text, screens: screens
        })
        screen.enter()
        verify(text.visible)
        findChild(screen, "stickSelection").clicked()
        verify(screen.stickPanel.visible)
        findChild(screen.stickPanel, "choice2").clicked()
        compare(m.pushStickType, 2)
        verify(!screen.stickPanel.visible)
        verify(findChild(screen.stickPanel, "choice2").checked)

        // The user's stick: the value input screen in the display unit.
        findChild(screen, "stickSelection").clicked()
        findChild(screen.stickPanel, "choice5").clicked()
        compare(m.pushStickType, 2)
        compare(screens.shown, ["Input::ValueInputScreen"])
        var asked = screens.lastProperties
        compare(asked.caption, "Set User Stick Length")
        compare(asked.text, "New Stick Length Value")
        compare(asked.defaultValue, data.shownLength)
        compare(asked.minimumValue, -data.limit)
        compare(asked.maximumValue, data.limit)
        asked.screenCallback(undefined) // cancelled
        compare(m.pushStickType, 2)
        asked.screenCallback(data.typed)
        compare(m.pushStickType, 5)
        fuzzyCompare(m.pushStickLength, data.length, 0.001)

        // Cancel closes without a result; the overlay text goes with the screen.
        findChild(screen, "cancelButton").clicked()
        compare(screens.closes, 1)
        compare(screen.result, undefined)
        screen.leave()
        verify(!text.visible)
    }

    function test_torvikRecordingFollowsTheState() {
        var t = createTemporaryObject(torvikComponent, testCase)
        var recorder = createTemporaryObject(recorderComponent, testCase)
        var screens = createTemporaryObject(screensComponent, testCase)
        var screen = createTemporaryObject(torvikScreenComponent, testCase, {
            torvik: t, recorder: recorder, screens: screens
        })
        screen.enter()
        compare(t.torvikState, 0)
        t.torvikState = 5
        t.torvikState = 6
        t.torvikState = 5
        compare(recorder.calls, ["start", "pause", "resume"])
        // Left for a message while measuring: the scan pauses and the recording with it.
        screen.enter()
        compare(t.torvikState, 6)
        compare(recorder.calls, ["start", "pause", "resume", "pause"])
        screen.play(true)
        compare(t.presses, [true])
        compare(recorder.calls, ["start", "pause", "resume", "pause", "stop"])
        t.torvikState = 7
        compare(recorder.calls.length, 5) // stopped once
        findChild(screen, "okButton").clicked()
        compare(t.torvikState, -1)
        compare(screens.closes, 1)

        // A redo while measuring stops the film.
        t.torvikState = 5
        findChild(screen, "redoButton").clicked()
        compare(recorder.calls[recorder.calls.length - 1], "stop")
        verify(!recorder.recording)

        // The ToF kind films nothing.
        var tof = createTemporaryObject(torvikComponent, testCase, { torvikType: 2 })
        var quiet = createTemporaryObject(recorderComponent, testCase)
        var tofScreen = createTemporaryObject(torvikScreenComponent, testCase, {
            torvik: tof, recorder: quiet, screens: screens
        })
        tofScreen.enter()
        tof.torvikState = 5
        tof.torvikState = 7
        compare(quiet.calls, [])
        verify(!findChild(tofScreen, "exposureButton").visible)
    }

    function test_torvikSidePanel() {
        var t = createTemporaryObject(torvikComponent, testCase)
        var camera = createTemporaryObject(cameraComponent, testCase)
        var capability = createTemporaryObject(capabilityComponent, testCase)
        var screen = createTemporaryObject(torvikScreenComponent, testCase, {
            torvik: t, camera: camera, capability: capability, recorder: null
        })
        screen.enter()
        var centring = []
        screen.elevatorCentringRequested.connect(function(tof) { centring.push(tof) })
        verify(screen.centringEnabled)
        findChild(screen, "centringButton").clicked()
        compare(centring, [false])
        t.torvikState = 1
        verify(!screen.centringEnabled)
        screen.centreElevator()
        compare(centring, [false])
        t.torvikState = 0
        capability.elevatorAvailable = false
        verify(!screen.centringEnabled)

        findChild(screen, "parametersButton").clicked()
        verify(screen.parametersPanel.visible)
        compare(screen.crawlerSpeed.value, -20)
        compare(screen.crawlerSpeed.from, -100)
        compare(screen.crawlerSpeed.to, 0)
        screen.crawlerSpeed.value = -45
        screen.crawlerSpeed.moved()
        compare(t.torvikCruiseSpeed, -45)
        compare(screen.cameraSpeed.value, 30)
        screen.cameraSpeed.value = 70
        screen.cameraSpeed.moved()
        compare(camera.cameraSpeedTorvik, 70)
        verify(!screen.reelPower.enabled) // no reel
        // One panel at a time.
        findChild(screen, "exposureButton").clicked()
        verify(!screen.parametersPanel.visible)
        verify(findChild(screen, "exposureBox").visible)
    }

    Component {
        id: cameraComponent
        QtObject { property int cameraSpeedTorvik: 30 }
    }
    Component {
        id: capabilityComponent
        QtObject { property bool elevatorAvailable: true }
    }
}
