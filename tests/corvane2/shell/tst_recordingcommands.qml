import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiTools 1.0
import utils 1.0
import commandobjects 1.0
import velk.commands 1.0
import velk.design 1.0
import "../fakes/InputScreenAnswer.js" as InputScreenAnswer

// The dashboard's recording, photo, observation and counter commands over stand-ins of the
// handlers, the recorder, the screen manager and the message boxes, which record what the
// commands ask of them; the stand-ins carry the real objects' property and signal names.
Item {
    id: root
    width: 400
    height: 300

    Design { id: design }
    Global { id: globalCommands }

    QtObject {
        id: boxes
        property var shown: []
        property var lastCallback: null
        function _add(kind, msg, caption, callback, args) {
            shown = shown.concat([{ kind: kind, msg: msg, caption: caption, args: args }])
            lastCallback = callback ? callback : null
        }
        function error(msg, caption, callback, args) { _add("error", msg, caption, callback, args) }
        function info(msg, caption, callback, args) { _add("info", msg, caption, callback) }
        function warning(msg, caption, callback, args) { _add("warning", msg, caption, callback) }
        function question(msg, caption, callback, args) { _add("question", msg, caption, callback) }
        function answer(action) {
            var callback = lastCallback
            lastCallback = null
            if (callback)
                callback(action)
        }
    }
    QtObject {
        id: translations
        function errorMessageFromErrorCode(code) { return "error " + code.errorCode }
    }
    QtObject {
        id: screenManager
        property var _stackView: null
        function currentItemName() { return "Screens::InspectionScreen" }
        property var shown: []
        // What show() gives back: null for a screen that cannot open.
        property var screen: ({})
        function show(key, args) {
            shown = shown.concat([{ key: key, args: args }])
            return screen
        }
        function topScreenKey() { return "Screens::InspectionScreen" }
        function close() { }
    }
    QtObject {
        id: waitingBox
        property bool visible: false
        property int progressValue: -1
        property string textTitle: ""
    }
    QtObject {
        id: recorder
        property int state: 0
        property int stops: 0
        function stop() { stops += 1 }
    }
    QtObject {
        id: videoHandler
        property int state: 0
        property var calls: []
        property string nextName: "/projects/p/video.mp4"
        signal videoCreated()
        signal objectCreated()
        signal torvikVideoCreated()
        signal videoMergeStarted()
        signal videoMergeAborted()
        signal videoMergeFinished()
        signal videoMergeProgress(int percent)
        signal errorOccurred(var errorCode)
        function generateSimpleVideoFileName(project, recorder) { return nextName }
        function createVideoForProject(project, path, recorder) {
            calls = calls.concat([path])
        }
    }
    QtObject {
        id: photoHandler
        property var calls: []
        property string nextName: "/projects/p/photo.jpg"
        signal photoCreated(string fileName)
        signal errorOccurred(var errorCode)
        function generateSimplePhotoFileName(project, source) { return nextName }
        function createPhotoForProject(project, path, source) { calls = calls.concat([path]) }
    }
    QtObject {
        id: simpleProject
        property var activeProject: ({ valid: true })
        property var activeInspection: ({ valid: false })
        property bool simpleProjectActive: true
    }
    QtObject {
        id: inspectionOpen
        property var activeProject: ({ valid: true })
        property var activeInspection: ({ valid: true })
        property bool simpleProjectActive: false
    }
    QtObject {
        id: counter
        property real localizedDistanceValue: 7.5
    }

    StopVideoRecording {
        id: stop
        handler: videoHandler
        recorder: recorder
        stateData: simpleProject
        messageBox: boxes
        waitingBox: waitingBox
    }
    StartSimpleVideoRecording {
        id: start
        handler: videoHandler
        recorder: recorder
        stateData: simpleProject
        systemControl: null
        messageBox: boxes
        screens: screenManager
        files: FileSystemHelper { }
    }
    TakeLivePhoto {
        id: photo
        handler: photoHandler
        videoStreamer: null
        stateData: simpleProject
        messageBox: boxes
        translations: translations
        screens: screenManager
    }
    OpenObservationInputScreen {
        id: observation
        stateData: inspectionOpen
        recorder: recorder
        messageBox: boxes
        screens: screenManager
    }
    SetDistanceValue {
        id: setCounter
        counter: counter
        screens: screenManager
        captionKey: "TxtSetSectionDistanceCounterCaption"
        captionText: "Set Section Distance Counter"
        promptKey: "TxtSetSectionDistanceCounter"
        promptText: "New Section Distance Value"
    }
    // The autostop counter's command, whose suggestion is another counter's value.
    QtObject {
        id: overall
        property real localizedDistanceValue: 42.5
    }
    SetDistanceValue {
        id: setSuggested
        counter: counter
        suggestionCounter: overall
        screens: screenManager
    }
    // The push stick measurement's stick as the real object keeps it: a user stick keeps its
    // length, a fixed one brings its own.
    QtObject {
        id: pushStick
        property int pushStickType: 1
        property real pushStickLength: 295
        onPushStickTypeChanged: {
            if (pushStickType === 1)
                pushStickLength = 295
        }
    }
    QtObject {
        id: inchFormat
        function distanceUnitString() { return "ft" }
    }
    QtObject {
        id: metreFormat
        function distanceUnitString() { return "m" }
    }
    // The reel and its terminations as the autostop counter's command reads them.
    QtObject {
        id: autostopVelk
        property var capability: ({})
        property QtObject reel: QtObject { property bool autostopState: false }
    }
    SetDistanceCounterAutostop {
        id: setAutostop
        velk: autostopVelk
        screens: screenManager
    }
    SetPushStickType {
        id: setStick
        measurement: pushStick
        screens: screenManager
    }
    UnavailableCommand {
        id: unavailable
        text: "Start\nRecording"
        messageBox: boxes
    }

    SignalSpy { id: photoTaken; target: Globals; signalName: "photoTaken" }

    TestCase {
        id: testCase
        name: "RecordingCommands"

        function init() {
            boxes.shown = []
            boxes.lastCallback = null
            screenManager.shown = []
            screenManager.screen = {}
            waitingBox.visible = false
            recorder.state = 0
            recorder.stops = 0
            videoHandler.state = 0
            videoHandler.calls = []
            videoHandler.nextName = "/projects/p/video.mp4"
            photoHandler.calls = []
            photoHandler.nextName = "/projects/p/photo.jpg"
            simpleProject.simpleProjectActive = true
            counter.localizedDistanceValue = 7.5
            photoTaken.clear()
            photo.defaultPathEnable = true
            start.defaultPathEnable = true
            for (var command of [stop, start, photo, observation, setCounter])
                command.running = false
        }

        function test_projectRecordingStartsWithTheProjectsFile() {
            verify(start.available)
            verify(start.executionEnabled)
            start.execute()
            compare(videoHandler.calls, ["/projects/p/video.mp4"])
            verify(start.running)
            videoHandler.videoCreated()
            verify(!start.running)
            // A busy handler or a full project's inspection is not its business.
            videoHandler.state = 1
            verify(!start.executionEnabled)
            videoHandler.state = 0
            simpleProject.simpleProjectActive = false
            verify(!start.available)
            verify(!start.executionEnabled)
        }

        function test_projectRecordingWithoutAFileNameEnds() {
            videoHandler.nextName = ""
            start.execute()
            compare(videoHandler.calls, [])
            verify(!start.running)
        }

        function test_projectRecordingInAFileOfTheOperatorsChoice() {
            start.defaultPathEnable = false
            start.execute()
            compare(screenManager.shown.length, 1)
            var args = screenManager.shown[0].args
            compare(screenManager.shown[0].key, "Input::FileDialogScreen")
            compare(args.initialPath, "/projects/p/")
            compare(args.defaultFileName, "video.mp4")
            verify(args.fileSelection)
            compare(videoHandler.calls, [])
            verify(start.running)
            // Cancelled in the dialog: nothing recorded.
            args.screenCallback(undefined)
            verify(!start.running)
            compare(videoHandler.calls, [])
            start.execute()
            screenManager.shown[1].args.screenCallback("/usb/chosen.mp4")
            compare(videoHandler.calls, ["/usb/chosen.mp4"])
            videoHandler.videoCreated()
            verify(!start.running)
            // A dialog that cannot open ends the run.
            screenManager.screen = null
            start.execute()
            verify(!start.running)
            compare(videoHandler.calls, ["/usb/chosen.mp4"])
        }

        function test_projectRecordingErrorShowsTheErrorBox() {
            start.execute()
            videoHandler.errorOccurred({ errorCode: 9 })
            compare(boxes.shown.length, 1)
            compare(boxes.shown[0].kind, "error")
            compare(boxes.shown[0].args.errorCode, 9)
            // The run lasts until the operator has closed the box.
            verify(start.running)
            boxes.answer(1)
            verify(!start.running)
        }

        function test_stopEndsWithTheCreatedObject_data() {
            return [
                { tag: "plain", signals: ["videoCreated", "objectCreated"], warning: false },
                { tag: "merged", signals: ["videoMergeStarted", "videoMergeFinished",
                                           "objectCreated"], warning: false },
                { tag: "merge aborted", signals: ["videoMergeStarted", "videoMergeAborted",
                                                  "objectCreated"], warning: true },
                { tag: "helical scan", signals: ["torvikVideoCreated"], warning: false },
            ]
        }
        function test_stopEndsWithTheCreatedObject(data) {
            verify(!stop.executionEnabled)
            videoHandler.state = 1
            verify(stop.executionEnabled)
            stop.execute()
            compare(recorder.stops, 1)
            // With a simple project the waiting box shows until the video is there.
            verify(waitingBox.visible)
            for (var i = 0; i < data.signals.length; ++i) {
                verify(stop.running, data.signals[i])
                videoHandler[data.signals[i]]()
            }
            verify(!stop.running)
            verify(!waitingBox.visible)
            compare(boxes.shown.length, data.warning ? 1 : 0)
            if (data.warning) {
                compare(boxes.shown[0].kind, "warning")
                compare(boxes.shown[0].caption, "Recording warning")
            }
        }

        function test_stopShowsTheMergeProgress() {
            videoHandler.state = 1
            stop.execute()
            videoHandler.videoMergeStarted()
            verify(waitingBox.visible)
            compare(waitingBox.progressValue, 0)
            compare(waitingBox.textTitle, "Video merging in progress ...")
            videoHandler.videoMergeProgress(42)
            compare(waitingBox.progressValue, 42)
            videoHandler.videoMergeFinished()
            verify(!waitingBox.visible)
            verify(stop.running)
            videoHandler.objectCreated()
            verify(!stop.running)
        }

        function test_stopErrorShowsTheErrorBox() {
            videoHandler.state = 1
            stop.execute()
            videoHandler.errorOccurred({ errorCode: 7 })
            verify(!stop.running)
            verify(!waitingBox.visible)
            compare(boxes.shown.length, 1)
            compare(boxes.shown[0].kind, "error")
            compare(boxes.shown[0].caption, "Error")
            compare(boxes.shown[0].args.errorCode, 7)
            // Signals after the run are not its business.
            videoHandler.objectCreated()
            compare(boxes.shown.length, 1)
        }

        function test_photoOfTheLiveVideo() {
            verify(photo.available)
            verify(photo.executionEnabled)
            photo.execute()
            compare(photoHandler.calls, ["/projects/p/photo.jpg"])
            compare(photoTaken.count, 1)
            // The flash and an observation being entered learn the photo's file.
            compare(photoTaken.signalArguments[0][1], "/projects/p/photo.jpg")
            verify(photo.running)
            photoHandler.photoCreated("/projects/p/photo.jpg")
            verify(!photo.running)
        }

        function test_photoErrorAndNoName() {
            photo.execute()
            photoHandler.errorOccurred({ errorCode: 3 })
            compare(boxes.shown.length, 1)
            compare(boxes.shown[0].kind, "error")
            verify(photo.running)
            boxes.answer(1)
            verify(!photo.running)
            photoHandler.calls = []
            photoHandler.nextName = ""
            photo.execute()
            compare(photoHandler.calls, [])
            verify(!photo.running)
            simpleProject.simpleProjectActive = false
            verify(!photo.available)
        }

        function test_photoInAFileOfTheOperatorsChoice() {
            photo.defaultPathEnable = false
            photo.execute()
            compare(screenManager.shown.length, 1)
            compare(screenManager.shown[0].key, "Input::FileDialogScreen")
            compare(screenManager.shown[0].args.defaultFileName, "photo.jpg")
            compare(photoHandler.calls, [])
            screenManager.shown[0].args.screenCallback(undefined)
            verify(!photo.running)
            compare(photoHandler.calls, [])
            photo.execute()
            screenManager.shown[1].args.screenCallback("/usb/chosen.jpg")
            compare(photoHandler.calls, ["/usb/chosen.jpg"])
        }

        function test_observationEntryWhileRecording() {
            recorder.state = 2
            observation.initialObservationHint = "{CRACK}"
            observation.execute()
            compare(boxes.shown.length, 0)
            compare(screenManager.shown.length, 1)
            compare(screenManager.shown[0].key, "Observation::ObservationScreen")
            compare(screenManager.shown[0].args.initialObservationHint, "{CRACK}")
            verify(screenManager.shown[0].args.inspectionObject.valid)
            verify(!screenManager.shown[0].args.observationObject.valid)
            // The hint is for one run only.
            compare(observation.initialObservationHint, undefined)
            verify(observation.running)
            screenManager.shown[0].args.screenCallback(undefined)
            verify(!observation.running)
        }

        function test_observationEntryAsksWithoutRecording_data() {
            return [
                { tag: "yes", answer: 1, opened: 1 },
                { tag: "no", answer: 2, opened: 0 },
            ]
        }
        function test_observationEntryAsksWithoutRecording(data) {
            observation.execute()
            compare(boxes.shown.length, 1)
            compare(boxes.shown[0].kind, "question")
            compare(boxes.shown[0].msg, "Video is not recording would you like to continue ?")
            boxes.answer(data.answer)
            compare(screenManager.shown.length, data.opened)
            if (data.opened) {
                verify(observation.running)
                screenManager.shown[0].args.screenCallback(undefined)
            }
            verify(!observation.running)
        }

        function test_observationEntryThatCannotOpenEnds() {
            recorder.state = 2
            screenManager.screen = null
            observation.execute()
            compare(screenManager.shown.length, 1)
            verify(!observation.running)
            inspectionOpen.activeInspection = { valid: false }
            verify(!observation.executionEnabled)
            inspectionOpen.activeInspection = { valid: true }
        }

        function test_counterValue_data() {
            return [
                { tag: "decimal point", text: "12.5", written: true, value: 12.5 },
                { tag: "decimal comma", text: "-3,25", written: true, value: -3.25 },
                { tag: "whole", text: "  40 ", written: true, value: 40 },
                { tag: "the limit", text: "-9999.99", written: true, value: -9999.99 },
                { tag: "beyond the limit", text: "10000", written: false, value: 7.5 },
                { tag: "no number", text: "abc", written: false, value: 7.5 },
                { tag: "number and text", text: "12m", written: false, value: 7.5 },
                { tag: "empty", text: "", written: false, value: 7.5 },
                { tag: "cancelled", text: undefined, written: false, value: 7.5 },
            ]
        }
        function test_counterValue(data) {
            setCounter.execute()
            verify(!setCounter.running)
            compare(screenManager.shown.length, 1)
            var args = screenManager.shown[0].args
            compare(screenManager.shown[0].key, "Input::ValueInputScreen")
            compare(args.caption, "Set Section Distance Counter")
            compare(args.text, "New Section Distance Value")
            compare(args.minimumValue, -9999.99)
            compare(args.maximumValue, 9999.99)
            verify(String(args.defaultValue).indexOf("7") === 0, args.defaultValue)
            args.screenCallback(data.text)
            fuzzyCompare(counter.localizedDistanceValue, data.value, 1e-9)
        }

        // On the real input screen: Cancel keeps the counter, even where the suggestion is
        // another counter's value; OK writes the typed value.
        function test_counterValueOnTheInputScreen_data() {
            return [
                { tag: "cancelled", typed: undefined, value: 7.5 },
                { tag: "typed", typed: "3,5", value: 3.5 }
            ]
        }
        function test_counterValueOnTheInputScreen(data) {
            screenManager.shown = []
            counter.localizedDistanceValue = 7.5
            setSuggested.execute()
            var input = InputScreenAnswer.answer(testCase, root, screenManager.shown[0].args,
                                                 data.typed)
            // The suggestion is the other counter's value.
            compare(input.defaultValue, "42.5")
            compare(counter.localizedDistanceValue, data.value)
        }

        function test_counterCommandsOfTheGlobalSet() {
            compare(globalCommands.setDistanceCounter1.text, "Set Section Distance Counter")
            verify(globalCommands.setDistanceCounter1.counter !== null)
            // The total counter needs the reel's distance counter, which is not on this bus.
            verify(!globalCommands.setDistanceCounter2.executionEnabled)
            verify(!globalCommands.setDistanceCounterAutostop.executionEnabled)
        }

        // Offered for a reel with automatic and manual modes and no termination that counts
        // itself; it suggests the autostop distance while the autostop runs, else the overall one.
        function test_autostopCounter_data() {
            var modes = { reelAutoManualModeAvailable: true }
            return [
                { tag: "reel with modes", capability: modes, enabled: true },
                { tag: "no modes", capability: {}, enabled: false },
                { tag: "Dovrel", capability: { reelAutoManualModeAvailable: true, dovrelConnected: true },
                  enabled: false },
                { tag: "backyard", capability: { reelAutoManualModeAvailable: true, backyardConnected: true },
                  enabled: false },
                { tag: "autostop on", capability: modes, enabled: true, autostop: true },
                { tag: "autostop off", capability: modes, enabled: true, autostop: false }
            ]
        }
        function test_autostopCounter(data) {
            autostopVelk.capability = data.capability
            compare(setAutostop.executionEnabled, data.enabled)
            if (data.autostop === undefined)
                return
            autostopVelk.reel.autostopState = data.autostop
            var own = merivane.autostopDistanceCounter
            var overall = merivane.overallDistanceCounter
            compare(setAutostop.suggestionCounter, data.autostop ? own : overall)
            screenManager.shown = []
            setAutostop.execute()
            var args = screenManager.shown[0].args
            compare(args.caption, "Set Autostop Distance Counter")
            compare(args.text, "New Distance Value")
            compare(args.minimumValue, -9999.99)
            args.screenCallback("-9999.99")
            fuzzyCompare(own.localizedDistanceValue, -9999.99, 1e-6)
            autostopVelk.reel.autostopState = false
        }

        function test_userStick_data() {
            return [
                { tag: "millimetres", format: metreFormat, typed: "120", unit: "mm",
                  shown: "295", limit: 9999, type: 5, length: 120 },
                { tag: "inches", format: inchFormat, typed: "3,5", unit: "inch",
                  shown: "11.61", limit: 9999.99, type: 5, length: 88.9 },
                { tag: "the limit", format: inchFormat, typed: "-9999.99", unit: "inch",
                  shown: "11.61", limit: 9999.99, type: 5, length: -9999.99 * 25.4 },
                { tag: "cancelled", format: metreFormat, typed: undefined, unit: "mm",
                  shown: "295", limit: 9999, type: 1, length: 295 },
            ]
        }
        function test_userStick(data) {
            pushStick.pushStickType = 1
            pushStick.pushStickLength = 295
            setStick.format = data.format
            setStick.running = false
            compare(setStick.text, "User\nstick")
            verify(!setStick.active)
            setStick.execute()
            verify(!setStick.running)
            compare(screenManager.shown.length, 1)
            compare(screenManager.shown[0].key, "Input::ValueInputScreen")
            var args = screenManager.shown[0].args
            compare(args.caption, "Set User Stick Length")
            compare(args.text, "New Stick Length Value")
            compare(args.defaultUnit, data.unit)
            compare(args.minimumValue, -data.limit)
            compare(args.maximumValue, data.limit)
            var input = InputScreenAnswer.answer(testCase, root, args, data.typed)
            compare(input.defaultValue, data.shown)
            compare(pushStick.pushStickType, data.type)
            fuzzyCompare(pushStick.pushStickLength, data.length, 1e-6)
            // The button shows the user stick highlighted.
            compare(setStick.active, data.type === 5)
        }

        // The menu tells the observation list from a new observation by its picture.
        function test_observationListHasItsOwnIcon() {
            compare(globalCommands.openObservationListScreen.icon, design.icons.observationsList)
            verify(globalCommands.openObservationListScreen.icon
                   !== globalCommands.openObservationInputScreen.icon)
        }

        function test_userStickOfTheGlobalSet() {
            compare(globalCommands.setPushStickType.text, "User\nstick")
            verify(globalCommands.setPushStickType.hasActiveState)
        }

        function test_unavailableCommandTellsTheOperator() {
            unavailable.execute()
            verify(!unavailable.running)
            compare(boxes.shown.length, 1)
            compare(boxes.shown[0].kind, "info")
            verify(boxes.shown[0].msg.indexOf("Start Recording") >= 0, boxes.shown[0].msg)
        }

        function test_recordingButtonsWithoutAProject() {
            // No project and no easy mode: they stand for the project management.
            merivane.appSettings.easyProjectMode = false
            compare(globalCommands.startVideoRecording.text, "Start Recording")
            verify(globalCommands.startVideoRecording.executionEnabled)
            verify(globalCommands.startVideoRecording !== globalCommands._startInspectionRecording)
            compare(globalCommands.openPhotoManagement.text, "Take Photo")
            // In the easy mode the observation's stand-in is disabled, the others create the
            // project.
            merivane.appSettings.easyProjectMode = true
            verify(globalCommands.startVideoRecording.executionEnabled)
            verify(globalCommands.openPhotoManagement.executionEnabled)
            verify(!globalCommands.openObservationInput.executionEnabled)
            merivane.appSettings.easyProjectMode = false
            verify(globalCommands.openObservationInput.executionEnabled)
        }
    }
}
