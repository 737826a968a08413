import QtQuick 2.15
import QtTest 1.2
import Tavrin.Database 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import utils 1.0
import velk.commands 1.0
import velk.design 1.0
import velk.measurementscreens 1.0
import velk.screens 1.0
import "../../../src/corvane2/qml/velk/measurementscreens/PushStickTexts.js" as PushStickTexts

// The diameter and Torvik screens over stand-ins of the measurement objects: the crosses follow
// the points and write dragged ones back in picture pixels, OK only after a successful run, the
// push-stick texts, the overlay text and zoom, skid and stick choices, the user's stick, the
// Torvik recording and parameters, the popups of the left columns with the photo and measurement
// panel's photo commands and tools, and the shell's recording and elevator centring commands that
// the Torvik screen reaches.
TestCase {
    id: testCase
    name: "MeasurementScreens"
    when: windowShown
    width: 1280
    height: 800
    visible: true

    // What the shell's screens expect around them.
    Design { id: design }
    QtObject {
        id: globalCommands
        property CommandBase goToHome: CommandBase { }
        property CommandBase goBack: CommandBase { }
        property CommandBase toggleHelp: CommandBase { }
        property CommandBase toggleDashboardMenu: CommandBase { }
        // The focus panels' commands, over each test's camera.
        property DeviceCommands deviceCommands: DeviceCommands { velk: null }
    }
    QtObject {
        id: screenManager
        property string ongoingScreenKey: ""
        property var shown: []
        property var lastProperties: null
        // Keys whose screens cannot be made.
        property var unavailable: []
        function show(key, properties) {
            shown = shown.concat([key])
            if (unavailable.indexOf(key) >= 0)
                return undefined
            lastProperties = properties
            return {}
        }
        function topScreenKey() { return "" }
        function close() { }
    }
    FileSystemHelper { id: fileSystemHelper }
    // The main window's live video.
    Rectangle { id: flickable_VideoOutput; color: "red"; width: 100; height: 60 }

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
            property bool isVelkServiceDebug: false
            property bool isAuto3pointsCenterElevator: false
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
            property bool isVelkServiceDebug: true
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
            property string videofilePath: ""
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
        // The crosses stand over the picture's place on the screen.
        var area = screen.screenshotArea
        verify(area.width > 0 && area.height > 0)
        compare(area.width, Raster.videoContentWidth)
        compare(area.height, Raster.videoContentHeight)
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

    // A bound measurement hands its diameter to the form row waiting for it through the
    // global value; a free one leaves that value alone.
    function test_boundResultIsPublished_data() {
        return [ { tag: "bound", free: false, published: 254 },
                 { tag: "free", free: true, published: -1 } ]
    }
    function test_boundResultIsPublished(data) {
        Globals.measurementValue = -1
        var m = createTemporaryObject(laserComponent, testCase)
        var screen = makeScreen(m)
        screen.freeMeasurement = data.free
        var announced = 0
        var count = function() { announced += 1 }
        Globals.measurementValueChanged.connect(count)
        screen.start()
        m.diameterMM3PointsLaser = 254.2
        m.updateBodyText()
        m.diameter3PointsLaserState = 4
        screen.ok()
        Globals.measurementValueChanged.disconnect(count)
        compare(Globals.measurementValue, data.published)
        compare(announced, data.free ? 0 : 1)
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

    // The observation opens the screen with its field's unit: the diameter goes back and is
    // shown in that unit.
    function test_resultInTheObservationsUnit_data() {
        return [ { tag: "mm", unit: "mm", value: 322, text: "DIAMETER: 322 mm" },
                 { tag: "cm", unit: "cm", value: 32.2, text: "DIAMETER: 32.2 cm" },
                 { tag: "m", unit: "m", value: 0.322, text: "DIAMETER: 0.322 m" },
                 { tag: "ft", unit: "ft", value: 1.055, text: "DIAMETER: 1.055 ft" },
                 { tag: "inch", unit: "inch", value: 12.66, text: "DIAMETER: 12.66 \"" } ]
    }
    function test_resultInTheObservationsUnit(data) {
        Globals.measurementValue = -1
        var m = createTemporaryObject(laserComponent, testCase)
        var text = createTemporaryObject(freeTextComponent, testCase)
        var screen = createTemporaryObject(screenComponent, testCase, {
            measurement: m, freeText: text, unit: data.unit, freeMeasurement: false
        })
        screen.enter()
        screen.start()
        m.diameterMM3PointsLaser = 321.6
        m.updateBodyText()
        m.diameter3PointsLaserState = 4
        compare(text.text, data.text)
        screen.ok()
        compare(screen.result, data.value)
        compare(Globals.measurementValue, data.value)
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
              shownLength: "6.30" },
            // As the input hands it back under a locale with the decimal comma.
            { tag: "inch with a decimal comma", metric: false, typed: "5,5", length: 139.7,
              limit: 9999.99, shownLength: "6.30" }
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
        capability.elevatorInGeneralAvailable = false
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
        QtObject {
            property int cameraSpeedTorvik: 30
            property int activeCamera: 0
            property bool autoFlipRotationActivated: true
            property int focusMode: 2
            property int focusSpeed: 0
            property bool laserState: false
            property int laserIntensity: 1
            property int lightIntensity: 0
            property int extraLightIntensity: 0
            property int ledsIntensityNear: 0
            property int ledsIntensityFar: 0
            property int ledsIntensityLateral: 0
            property int ledsSwitchAngle: 0
            property bool ledsAutomaticMode: false
            property int tofCenterElevatorStatus: 0
            property var calls: []
            function setFocusPulsePlus() { calls = calls.concat(["pulse+"]) }
            function setFocusPulseMinus() { calls = calls.concat(["pulse-"]) }
            function setTOFControlParameter(parameter, value) {
                calls = calls.concat(["tof " + parameter + " " + value])
            }
        }
    }
    Component {
        id: inputControllerComponent
        QtObject {
            property var camera: null
            property bool cameraSwitchLocked: false
            function changeActiveCamera(value) { camera.activeCamera = value }
        }
    }
    Component {
        id: reelComponent
        QtObject {
            property real distanceCounterTotal: 12.5
            property real distanceCounterSection: 3.25
            property real distanceCounterAutostop: 0
        }
    }

    // The application state, the photo workers and the message box of the photo commands.
    Component {
        id: observationComponent
        QtObject {
            property bool valid: true
            property bool dummy: false
            function isDummy() { return dummy }
        }
    }
    Component {
        id: inspectionComponent
        QtObject {
            property bool valid: true
            property int objectType: Database.ObjectTypePipeInspection
            property var observations: []
            property var askedTypes: []
            function getChildObjectCount(type) {
                askedTypes = askedTypes.concat([type])
                return observations.length
            }
            function getChildObject(type, index) { return observations[index] }
        }
    }
    Component {
        id: stateDataComponent
        QtObject {
            property var activeProject: ({ valid: true })
            property var activeInspection: null
            property bool simpleProjectActive: false
        }
    }
    Component {
        id: photoHandlerComponent
        QtObject {
            property var sources: []
            property var calls: []
            signal photoCreated(string fileName)
            signal errorOccurred(var errorCode)
            function generateSimplePhotoFileName(project, source) {
                sources = sources.concat([source])
                return "/projects/p1/Photos/P_0001.jpg"
            }
            // What a request returns: nothing taken as no refusal, as the handler's no error.
            property var refusal: undefined
            function createPhotoForProject(project, path, source) {
                calls = calls.concat([{ what: "project", path: path, source: source }])
                return refusal
            }
            function createPhotoForObservation(observation, slot, source) {
                calls = calls.concat([{ what: "observation", observation: observation,
                                        slot: slot, source: source }])
                return refusal
            }
        }
    }
    Component {
        id: shooterComponent
        QtObject {
            property var images: []
            function setImage(image) { images = images.concat([image]) }
        }
    }
    Component {
        id: messageBoxComponent
        QtObject {
            property var shown: []
            property var callback: null
            function info(text, caption, done) { shown = shown.concat(["info " + caption]) }
            function error(text, caption, done) {
                shown = shown.concat(["error " + caption])
                callback = done
            }
            function question(text, caption, done) {
                shown = shown.concat(["question " + caption])
                callback = done
            }
        }
    }
    Component {
        id: operatorRecorderComponent
        QtObject {
            property int state: 2
            property int stops: 0
            function stop() { stops += 1; state = 4 }
        }
    }
    Component {
        id: toolCapabilityComponent
        QtObject {
            property bool cameraPanTiltSupportAvailable: true
            property bool cameraSwRotationAvailable: false
            property bool crawlerInGeneralAvailable: false
        }
    }
    SignalSpy { id: photoTakenSpy; target: Globals; signalName: "photoTaken" }

    // A laser screen with its "Photo & Measurement" panel over stand-ins of the photo workers.
    function photoScreen(free, simple, observations) {
        var inspection = createTemporaryObject(inspectionComponent, testCase,
                                               { observations: observations })
        var stateData = createTemporaryObject(stateDataComponent, testCase, {
            activeInspection: inspection, simpleProjectActive: simple
        })
        var environment = {
            inspection: inspection,
            stateData: stateData,
            handler: createTemporaryObject(photoHandlerComponent, testCase),
            shooter: createTemporaryObject(shooterComponent, testCase),
            streamer: { state: 2 },
            messageBox: createTemporaryObject(messageBoxComponent, testCase)
        }
        var screen = createTemporaryObject(screenComponent, testCase, {
            measurement: createTemporaryObject(laserComponent, testCase),
            freeMeasurement: free
        })
        var panel = screen.measurementPanel
        panel.stateData = stateData
        panel.photoHandler = environment.handler
        panel.screenShooter = environment.shooter
        panel.videoStreamer = environment.streamer
        panel.observationPhoto.messageBox = environment.messageBox
        panel.projectPhoto.messageBox = environment.messageBox
        panel.photoManagement.messageBox = environment.messageBox
        environment.screen = screen
        environment.panel = panel
        screenManager.shown = []
        screenManager.lastProperties = null
        screenManager.unavailable = []
        photoTakenSpy.clear()
        Globals.measurementPhoto = undefined
        screen.enter()
        findChild(screen, "photoMeasurePopup").clicked()
        verify(panel.visible)
        return environment
    }

    // The popup's photo button follows the measurement: for an observation the grab becomes the
    // measurement photo and no file is written; a simple project stores it as a project photo.
    function test_photoOfTheMeasurement_data() {
        return [
            { tag: "for an observation", free: false, simple: false, command: "observationPhoto",
              source: "shooter", writes: false },
            { tag: "free, simple project", free: true, simple: true, command: "projectPhoto",
              source: "streamer", writes: true }
        ]
    }

    function test_photoOfTheMeasurement(data) {
        var env = photoScreen(data.free, data.simple, [])
        // The photo takes the live video under the crosses.
        compare(flickable_VideoOutput.parent, findChild(env.screen, "videoHolder"))
        verify(flickable_VideoOutput.parent.parent === env.screen.screenshotArea)
        compare(env.panel.takePhotoCommand, env.panel[data.command])
        var button = findChild(env.panel, "commandButton_TakePhoto")
        verify(button.enabled)
        button.clicked()
        // The file name follows the picture format of the one that writes the picture.
        compare(env.handler.sources, [data.source === "shooter" ? env.shooter : env.streamer])
        tryCompare(photoTakenSpy, "count", 1)
        var image = photoTakenSpy.signalArguments[0][0]
        verify(image)
        compare(photoTakenSpy.signalArguments[0][1], "/projects/p1/Photos/P_0001.jpg")
        compare(Globals.measurementPhoto, image)
        var command = env.panel.takePhotoCommand
        if (!data.writes) {
            compare(env.handler.calls, [])
            compare(env.shooter.images, [])
            verify(!command.running)
        } else {
            compare(env.handler.calls.length, 1)
            compare(env.handler.calls[0].path, "/projects/p1/Photos/P_0001.jpg")
            compare(env.handler.calls[0].source, env.shooter)
            compare(env.shooter.images, [image])
            verify(command.running)
            env.handler.photoCreated("/projects/p1/Photos/P_0001.jpg")
            verify(!command.running)
        }
        // A free measurement's photo goes with the screen; an observation keeps it.
        env.screen.succeeded = true
        env.screen.measurement.diameter3PointsLaserState = 4
        env.screen.ok()
        compare(Globals.measurementPhoto === undefined, data.free)
    }

    // Another photo is in progress: the handler refuses without a signal, so the command tells
    // the operator itself and ends when the box is closed; a photo of another request that ends
    // meanwhile is not this command's.
    function test_photoRefusedWhileAnotherIsInProgress() {
        var env = photoScreen(true, true, [])
        env.handler.refusal = { isNoError: false, errorCode: 0x10102 }
        var command = env.panel.projectPhoto
        findChild(env.panel, "commandButton_TakePhoto").clicked()
        env.handler.photoCreated("/projects/p1/Photos/other.jpg")
        verify(command.running)
        tryVerify(function() { return env.handler.calls.length === 1 })
        compare(env.messageBox.shown, ["error Error"])
        verify(command.running)
        env.handler.photoCreated("/projects/p1/Photos/other.jpg")
        verify(command.running)
        env.messageBox.callback()
        verify(!command.running)
    }

    // A free measurement in an inspection stores the grab into the slot the operator picks on
    // the photo management screen; without observations nothing opens.
    function test_photoIntoAnObservationSlot() {
        var observation = createTemporaryObject(observationComponent, testCase)
        var env = photoScreen(true, false, [observation])
        var command = env.panel.photoManagement
        compare(env.panel.takePhotoCommand, command)
        findChild(env.panel, "commandButton_TakePhoto").clicked()
        compare(screenManager.shown, ["Observation::PhotoManagementScreen"])
        var properties = screenManager.lastProperties
        verify(properties.hideRightPanel)
        compare(properties.observationObject, observation)
        compare(properties.inspectionObject, env.inspection)
        verify(properties.allowNewPhotos)
        compare(env.inspection.askedTypes, [Database.ObjectTypePipeObservation])
        verify(command.running)
        properties.screenCallback({ observation: observation, slotNumber: 2 })
        tryVerify(function() { return env.handler.calls.length === 1 })
        compare(env.handler.calls[0].what, "observation")
        compare(env.handler.calls[0].observation, observation)
        compare(env.handler.calls[0].slot, 2)
        compare(env.handler.calls[0].source, env.shooter)
        compare(env.shooter.images.length, 1)
        compare(photoTakenSpy.count, 1)
        compare(photoTakenSpy.signalArguments[0][1], "")
        // A failed photo: the error box, and the run ends when it is closed.
        env.handler.errorOccurred({ errorCode: 7 })
        compare(env.messageBox.shown, ["error Error"])
        verify(command.running)
        env.messageBox.callback()
        verify(!command.running)

        // Left without a choice: nothing stored.
        findChild(env.panel, "commandButton_TakePhoto").clicked()
        screenManager.lastProperties.screenCallback(undefined)
        verify(!command.running)
        compare(env.handler.calls.length, 1)

        // Only a dummy observation: a message, no screen.
        observation.dummy = true
        screenManager.shown = []
        findChild(env.panel, "commandButton_TakePhoto").clicked()
        compare(screenManager.shown, [])
        compare(env.messageBox.shown, ["error Error", "info Message"])
        verify(!command.running)
        // Without an active inspection there is nothing to take a photo for.
        env.stateData.activeInspection = null
        verify(!findChild(env.panel, "commandButton_TakePhoto").enabled)
    }

    // A picture that cannot be grabbed is no photo: no flash, nothing stored, and the operator
    // is told; the run ends when the box is closed.
    function test_photoThatCannotBeGrabbed_data() {
        return [
            { tag: "for an observation", free: false, simple: false, command: "observationPhoto" },
            { tag: "free, simple project", free: true, simple: true, command: "projectPhoto" },
            { tag: "free, into a slot", free: true, simple: false, command: "photoManagement" }
        ]
    }

    function test_photoThatCannotBeGrabbed(data) {
        var observation = createTemporaryObject(observationComponent, testCase)
        var env = photoScreen(data.free, data.simple, [observation])
        var command = env.panel[data.command]
        compare(env.panel.takePhotoCommand, command)
        // What a screen that is no longer shown gives: no grab.
        command.screenshotArea = null
        findChild(env.panel, "commandButton_TakePhoto").clicked()
        if (data.command === "photoManagement")
            screenManager.lastProperties.screenCallback({ observation: observation, slotNumber: 1 })
        tryCompare(env.messageBox, "shown", ["error Error"])
        compare(photoTakenSpy.count, 0)
        compare(Globals.measurementPhoto, undefined)
        compare(env.handler.calls, [])
        compare(env.shooter.images, [])
        verify(command.running)
        env.messageBox.callback()
        verify(!command.running)
        screenManager.shown = []
    }

    // The popup's diameter tools open their screens as free measurements, set up as the
    // regular entry does.
    function test_measurementToolsOfThePopup() {
        var env = photoScreen(true, false, [])
        var three = createTemporaryObject(laserComponent, testCase,
                                          { isVelkServiceDebug: true,
                                            isAuto3pointsCenterElevator: true })
        var one = createTemporaryObject(onePointComponent, testCase)
        var stick = createTemporaryObject(pushStickComponent, testCase,
                                          { diameterMMPushStick: 300 })
        var capability = createTemporaryObject(toolCapabilityComponent, testCase)
        env.panel.velk = { measurement3PointsLaser: three, measurement1PointLaser: one,
                           measurementPushStick: stick, capability: capability }
        findChild(env.panel, "commandButton_Diameter3Points").clicked()
        compare(screenManager.shown, ["Measurement::Diameter3PointsLaserScreen"])
        verify(screenManager.lastProperties.freeMeasurement)
        verify(!three.isVelkServiceDebug)
        verify(!three.isAuto3pointsCenterElevator)
        findChild(env.panel, "commandButton_Diameter1Point").clicked()
        compare(one.diameter1PointLaserState, 0)
        findChild(env.panel, "commandButton_DiameterPushStick").clicked()
        compare(stick.diameterMMPushStick, 0)
        compare(screenManager.shown.length, 3)
        // Software rotation rules the three points out; a crawler the other two.
        capability.cameraSwRotationAvailable = true
        capability.crawlerInGeneralAvailable = true
        verify(!findChild(env.panel, "commandButton_Diameter3Points").enabled)
        verify(!findChild(env.panel, "commandButton_Diameter1Point").enabled)
        verify(!findChild(env.panel, "commandButton_DiameterPushStick").enabled)
    }

    // The laser scan films its own video: a running recording is stopped only when the operator
    // says yes; no keeps the recording and opens nothing. The time-of-flight scan asks nothing.
    function test_helicalScanAsksToStopARecording_data() {
        return [
            { tag: "recording, yes", state: 2, answer: 1,
              asked: true, opens: true, stops: 1, type: 1 },
            { tag: "recording, no", state: 2, answer: 2,
              asked: true, opens: false, stops: 0, type: 0 },
            { tag: "paused, yes", state: 3, answer: 1,
              asked: true, opens: true, stops: 1, type: 1 },
            { tag: "idle", state: 0, answer: 0,
              asked: false, opens: true, stops: 0, type: 1 },
            { tag: "time of flight", state: 2, answer: 0,
              asked: false, opens: true, stops: 0, type: 2, tof: true }
        ]
    }
    function test_helicalScanAsksToStopARecording(data) {
        var env = photoScreen(true, false, [])
        var t = createTemporaryObject(torvikComponent, testCase, { torvikType: 0 })
        env.panel.velk = { measurementTorvik: t,
                           capability: { cameraLaserAvailable: true,
                                         camera4RadialTOFSensorsAvailable: true } }
        var recorder = createTemporaryObject(operatorRecorderComponent, testCase,
                                             { state: data.state })
        env.panel.videoRecorder = recorder
        env.panel.messageBox = env.messageBox
        var index = data.tof ? 2 : 1
        var command = env.panel.moreTools[index]
        var button = findChild(env.panel, "commandButton_TorvikScreen")
        compare(button.commandObject, env.panel.moreTools[1])
        if (data.tof)
            command.execute()
        else
            button.clicked()
        compare(env.messageBox.shown, data.asked ? ["question Confirmation required"] : [])
        if (data.asked) {
            compare(screenManager.shown, [])
            compare(recorder.stops, 0)
            verify(command.running)
            env.messageBox.callback(data.answer)
        }
        compare(screenManager.shown, data.opens ? ["Measurement::TorvikScreen"] : [])
        compare(recorder.stops, data.stops)
        compare(t.torvikType, data.type)
        compare(command.running, data.opens)
    }

    // The 1-point tool's set-up starts a run; without its screen the run ends and the tool is
    // free again.
    function test_onePointToolWhoseScreenCannotOpen() {
        var env = photoScreen(true, false, [])
        var one = createTemporaryObject(onePointComponent, testCase)
        env.panel.velk = { measurement1PointLaser: one,
                           capability: createTemporaryObject(toolCapabilityComponent, testCase) }
        screenManager.unavailable = ["Measurement::Diameter1PointLaserScreen"]
        var button = findChild(env.panel, "commandButton_Diameter1Point")
        button.clicked()
        compare(screenManager.shown, ["Measurement::Diameter1PointLaserScreen"])
        compare(one.diameter1PointLaserState, 5)
        verify(button.enabled)
        screenManager.unavailable = []
        button.clicked()
        compare(one.diameter1PointLaserState, 0)
        verify(!button.enabled)
    }

    // The left column's popups: one open at a time; focus held and stepped, lights and laser
    // and the distance counters of the devices.
    function test_laserScreenPopups() {
        var m = createTemporaryObject(laserComponent, testCase)
        var camera = createTemporaryObject(cameraComponent, testCase)
        var capability = createTemporaryObject(capabilityComponent, testCase)
        var reel = createTemporaryObject(reelComponent, testCase)
        globalCommands.deviceCommands.velk = { camera: camera, capability: capability }
        var screen = createTemporaryObject(screenComponent, testCase, {
            measurement: m, camera: camera, capability: capability, reel: reel
        })
        screen.enter()
        var focusButton = findChild(screen, "focusButton")
        verify(focusButton.enabled)
        focusButton.clicked()
        verify(screen.focusPanel.visible)
        var up = findChild(screen.focusPanel, "focusUp")
        mousePress(up)
        compare(camera.focusMode, 3) // automatic focus gives way to the held button
        compare(camera.focusSpeed, 100)
        mouseRelease(up)
        compare(camera.focusSpeed, 0)
        mouseClick(findChild(screen.focusPanel, "focusPulseUp"))
        compare(camera.calls, []) // no focus steps on this camera
        capability.cameraFocusPulseAvailable = true
        mouseClick(findChild(screen.focusPanel, "focusPulseUp"))
        compare(camera.calls, ["pulse+"])

        findChild(screen, "lightLaserButton").clicked()
        verify(screen.lightLaserPanel.visible)
        verify(!screen.focusPanel.visible)
        var light = findChild(screen.lightLaserPanel, "lightIntensity")
        light.value = 40
        light.moved()
        compare(camera.lightIntensity, 40)
        mouseClick(findChild(screen.lightLaserPanel, "laserOnOff"))
        verify(camera.laserState)
        mouseClick(findChild(screen.lightLaserPanel, "laser100"))
        compare(camera.laserIntensity, 3)

        findChild(screen, "distanceCountersButton").clicked()
        verify(screen.distancePanel.visible)
        verify(!screen.lightLaserPanel.visible)
        compare(findChild(screen.distancePanel, "distanceCounter0").text, "Total: 12.50 m")
        compare(findChild(screen.distancePanel, "distanceCounter1").text, "Section: 3.25 m")
        findChild(screen, "distanceCountersButton").clicked()
        verify(!screen.distancePanel.visible)

        findChild(screen, "photoMeasurePopup").clicked()
        verify(screen.measurementPanel.visible)
        findChild(screen, "focusButton").clicked()
        verify(screen.focusPanel.visible)
        verify(!screen.measurementPanel.visible)
        findChild(screen, "photoMeasurePopup").clicked()
        verify(!screen.focusPanel.visible)
        findChild(screen, "photoMeasurePopup").clicked()
        verify(!screen.measurementPanel.visible)

        // Without any focus capability the popup is not offered.
        capability.cameraFocusSpeedAvailable = false
        capability.cameraFocusPulseAvailable = false
        verify(!focusButton.enabled)
        // Leaving closes what is open.
        findChild(screen, "lightLaserButton").clicked()
        screen.leave()
        verify(!screen.lightLaserPanel.visible)
    }

    // The rear camera films no scan: switching to it while measuring pauses the recording and
    // the automatic flip; the ToF kind has no focus controls.
    function test_torvikRearCameraLightsAndFocus() {
        var t = createTemporaryObject(torvikComponent, testCase)
        var camera = createTemporaryObject(cameraComponent, testCase)
        var capability = createTemporaryObject(capabilityComponent, testCase)
        var controller = createTemporaryObject(inputControllerComponent, testCase,
                                               { camera: camera })
        var recorder = createTemporaryObject(recorderComponent, testCase)
        globalCommands.deviceCommands.velk = { camera: camera, capability: capability }
        var screen = createTemporaryObject(torvikScreenComponent, testCase, {
            torvik: t, camera: camera, capability: capability, inputController: controller,
            recorder: recorder
        })
        screen.enter()
        t.torvikState = 5
        compare(recorder.calls, ["start"])
        var rear = findChild(screen, "rearCameraButton")
        verify(rear.visible && rear.enabled)
        rear.clicked()
        compare(camera.activeCamera, 1)
        verify(!camera.autoFlipRotationActivated)
        compare(recorder.calls, ["start", "pause"])
        verify(rear.checked)
        rear.clicked()
        compare(camera.activeCamera, 0)
        compare(recorder.calls, ["start", "pause"])
        controller.cameraSwitchLocked = true
        verify(!rear.enabled)
        screen.toggleRearCamera()
        compare(camera.activeCamera, 0)
        capability.crawlerRearViewCameraAvailable = false
        verify(!rear.visible)

        findChild(screen, "lightLaserButton").clicked()
        verify(screen.lightLaserPanel.visible)
        findChild(screen, "focusButton").clicked()
        verify(screen.focusPanel.visible)
        verify(!screen.lightLaserPanel.visible)
        var down = findChild(screen.focusPanel, "focusDown")
        mousePress(down)
        compare(camera.focusSpeed, -100)
        mouseRelease(down)
        compare(camera.focusSpeed, 0)

        t.torvikType = 2
        verify(!findChild(screen, "focusButton").visible)
    }

    Component {
        id: globalComponent
        Global { }
    }
    Component {
        id: handlerComponent
        QtObject {
            property int state: 0
            property var created: []
            property var recorder: null
            signal videoCreated()
            signal errorOccurred(var errorCode)
            function generateTorvikVideoFileName(project, recorder) {
                return project && project.valid ? "/p/Module/Laser/Torvik/Torvik_0001.mp4" : ""
            }
            function createVideoForTorvik(project, path, recorder) {
                created = created.concat([path])
                recorder.state = 2
            }
        }
    }
    Component {
        id: recorderFrontComponent
        QtObject {
            property int state: 0
            property var calls: []
            function pause() { calls = calls.concat(["pause"]); state = 3 }
            function resume() { calls = calls.concat(["resume"]); state = 2 }
            function stop() { calls = calls.concat(["stop"]); state = 0 }
        }
    }
    Component {
        id: boxesComponent
        QtObject {
            property var asked: []
            property var callback: null
            function question(text, caption, cb) { asked = asked.concat(["question"]); callback = cb }
            function error(text, caption, cb, options) { asked = asked.concat(["error"]); callback = cb }
        }
    }

    // The Torvik screen on the shell's recording: the file named in the project and kept by the
    // scan, the recorder paused, resumed and stopped with the scan's state.
    function test_torvikRecordingThroughTheGlobalCommands() {
        var g = createTemporaryObject(globalComponent, testCase)
        var recorder = createTemporaryObject(recorderFrontComponent, testCase)
        var handler = createTemporaryObject(handlerComponent, testCase)
        var boxes = createTemporaryObject(boxesComponent, testCase)
        var t = createTemporaryObject(torvikComponent, testCase, { videofilePath: "" })
        var stateData = { activeProject: { valid: true } }
        var recording = g.torvikRecording
        recording.recorder = recorder
        var start = g.startTorvikVideoRecording
        compare(start, recording.startCommand)
        start.handler = handler
        start.stateData = stateData
        start.torvik = t
        start.messageBox = boxes
        start.systemControl = { systemPressureState: 0 }
        var screen = createTemporaryObject(torvikScreenComponent, testCase, {
            torvik: t, recorder: recording, commands: g
        })
        screen.enter()
        t.torvikState = 5
        compare(handler.created, ["/p/Module/Laser/Torvik/Torvik_0001.mp4"])
        compare(t.videofilePath, "/p/Module/Laser/Torvik/Torvik_0001.mp4")
        verify(recording.recording)
        verify(start.running) // until the recording is created
        handler.videoCreated()
        verify(!start.running)
        t.torvikState = 6
        verify(recording.paused)
        t.torvikState = 5
        verify(!recording.paused)
        compare(handler.created.length, 1)
        t.torvikState = 7
        compare(recorder.calls, ["pause", "resume", "stop"])
        verify(!recording.recording)

        // No project, no recording.
        start.stateData = { activeProject: { valid: false } }
        verify(!start.executionEnabled)
        recording.startTorvikVideoRecording()
        compare(handler.created.length, 1)

        // Low pressure: asked once; no ends the command without a file, yes records.
        start.stateData = stateData
        start.systemControl = { systemPressureState: 2 }
        recording.startTorvikVideoRecording()
        compare(boxes.asked, ["question"])
        boxes.callback(2)
        verify(!start.running)
        compare(handler.created.length, 1)
        recording.startTorvikVideoRecording()
        boxes.callback(1)
        compare(handler.created.length, 2)
        // A failure shows the error box; the command ends when it is closed.
        handler.errorOccurred({ errorCode: 7 })
        compare(boxes.asked, ["question", "question", "error"])
        verify(start.running)
        boxes.callback(1)
        verify(!start.running)
        recorder.state = 0
        recording.startTorvikVideoRecording()
        compare(boxes.asked.length, 3) // the pressure is not asked again
        compare(handler.created.length, 3)
    }

    // "Auto Center Elevator" of the Torvik screen: the time-of-flight centring of the camera for
    // the ToF kind, the three-point laser centring otherwise.
    function test_torvikElevatorCentringThroughTheGlobalCommands() {
        var camera = createTemporaryObject(cameraComponent, testCase)
        var capability = createTemporaryObject(capabilityComponent, testCase)
        var laser = createTemporaryObject(laserComponent, testCase)
        laser.isVelkServiceDebug = true
        var velk = { camera: camera, capability: capability, measurement3PointsLaser: laser }
        var g = createTemporaryObject(globalComponent, testCase, { velk: velk })
        var t = createTemporaryObject(torvikComponent, testCase, { torvikType: 2 })
        var screen = createTemporaryObject(torvikScreenComponent, testCase, {
            torvik: t, capability: capability, commands: g, recorder: null
        })
        screen.enter()
        findChild(screen, "centringButton").clicked()
        compare(camera.calls, ["tof 5 1"])
        compare(screenManager.shown, [])

        t.torvikType = 1
        findChild(screen, "centringButton").clicked()
        compare(screenManager.shown, ["Measurement::Diameter3PointsLaserScreen"])
        verify(!laser.isVelkServiceDebug)
        verify(laser.isAuto3pointsCenterElevator)
        // The centring run ends once its screen is asked for.
        verify(!g.auto3pointsCenterElevator.running)
        // Without a laser on the camera there is no laser centring.
        capability.cameraLaserAvailable = false
        verify(!g.auto3pointsCenterElevator.executionEnabled)
        capability.camera4RadialTOFSensorsAvailable = false
        verify(!g.autoCenterElevatorTOF.executionEnabled)
    }
    Component {
        id: capabilityComponent
        QtObject {
            property bool elevatorInGeneralAvailable: true
            property bool crawlerRearViewCameraAvailable: true
            property bool cameraFocusSpeedAvailable: true
            property bool cameraFocusAutoManualAvailable: false
            property bool cameraFocusPulseAvailable: false
            property bool camera4RadialTOFSensorsAvailable: true
            property bool cameraLaserAvailable: true
        }
    }
}
