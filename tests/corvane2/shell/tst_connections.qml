import QtQuick 2.15
import QtTest 1.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import velk.commands 1.0
import velk.connections 1.0
import velk.design 1.0

// The program-wide connections over stand-ins of the device, recorder and command objects, with
// the real screen manager, message box library and UI message bus.
Item {
    id: root
    width: 1280
    height: 800

    Design { id: design }
    PageStack { id: pageStack; anchors.fill: parent }
    ScreenManager { id: screenManager }
    Global { id: globalCommandSet }

    QtObject {
        id: helper
        property int remainingVideoRecordingTime: 100000
        property int remainingVideoRecordingOverall: -1
        property int remainingVideoRecordingSlice: -1
        readonly property var storageMonitorErrorCode: 0x80300010
    }
    QtObject {
        id: recorder
        property int state: 0
        property var calls: []
        function stop() { calls = calls.concat(["stop"]); state = 0 }
        function pauseAuto() { calls = calls.concat(["pauseAuto"]) }
        function resumeAuto() { calls = calls.concat(["resumeAuto"]) }
    }
    QtObject {
        id: handler
        property int state: 0
        property var created: []
        signal storageFullRecordingEnded(var milliseconds, int outcome, string fileName)
        signal errorOccurred(var errorCode)
        function generateSimpleVideoFileName(project, rec) {
            return "/media/sdcard/projects/p1/video_0002.mp4"
        }
        function createVideoForProject(project, name, rec) { created = created.concat([name]) }
    }
    QtObject {
        id: names
        function extractPath(path) { return path.substring(0, path.lastIndexOf("/")) }
        function fileNameFromFilePath(path) { return path.substring(path.lastIndexOf("/") + 1) }
    }
    QtObject {
        id: settings
        property string autopause: "ON"
        function getCustomSetting(key, fallback) { return key === "AUTOPAUSE" ? autopause : fallback }
    }
    QtObject {
        id: commands
        property QtObject startSimpleVideoRecording: QtObject {
            property bool enabled: true
            property bool running: false
        }
        property QtObject startVideoRecording: QtObject {
            property bool enabled: true
            property bool running: false
        }
        property QtObject stopVideoRecording: QtObject {
            property bool enabled: true
            property bool running: false
        }
        property QtObject pauseVideoRecording: QtObject {
            property bool enabled: true
            property bool running: false
        }
        property QtObject resumeVideoRecording: QtObject {
            property bool enabled: true
            property bool running: false
        }
        property QtObject takePhotoFromLiveVideo: QtObject { property bool enabled: true }
        property QtObject closeProject: QtObject {
            property int stops: 0
            property int shutdowns: 0
            function handleVideoRecordingStop() { stops += 1 }
            function closeForShutdown() { shutdowns += 1 }
        }
        function recordingEnabled() {
            return [startSimpleVideoRecording.enabled, startVideoRecording.enabled,
                    stopVideoRecording.enabled, pauseVideoRecording.enabled,
                    resumeVideoRecording.enabled]
        }
    }
    QtObject {
        id: panel
        property bool joystickEnabled: false
    }
    QtObject {
        id: system
        property bool fullStopActive: false
        property bool touchScreenActive: true
        property int fullStops: 0
        signal touchScreenStatusChanged()
        function sendFullStopCmd() { fullStops += 1 }
    }
    QtObject {
        id: reel
        property bool internalActiveControlAvailable: true
    }
    QtObject {
        id: power
        signal closeProjectAndStopVideoChanged()
        signal showShutDownMessageChanged()
        signal showEmptyBatteryShutDownMessageChanged()
    }
    QtObject {
        id: notifier
        property var calls: []
        signal newerVersionAvailable(var packageInfo)
        function rejectUpdate() { calls = calls.concat(["reject"]) }
        function remindMeLater() { calls = calls.concat(["remind"]) }
    }
    Rectangle { id: cover; visible: false }
    Rectangle { id: batteryCover; visible: false }

    PopupArea {
        id: popups
        anchors.fill: parent
        system: system
        reel: reel
        controlPanel: panel
        manager: screenManager
    }

    VelkConnections {
        id: connections
        uiHelper: helper
        power: power
        updateNotifier: notifier
        system: system
        reel: reel
        controlPanel: panel
        recorder: recorder
        creationHandler: handler
        appState: QtObject { property var activeProject: "project" }
        appSettings: settings
        commands: commands
        manager: screenManager
        popups: popups
        shutDownCover: cover
        batteryEmptyCover: batteryCover
        fileNames: names
        translationHelper: QtObject {
            function errorMessageFromErrorCode(code) {
                return "Could not write the video file (" + code.errorCode + ")"
            }
        }
    }

    // Every message that became current, as the operator would read it.
    property var messages: []
    Connections {
        target: UiMessenger
        function onMessageChanged(message) {
            if (message)
                root.messages = root.messages.concat([{ title: message.title, body: message.body,
                                                        level: message.level,
                                                        code: message.errorCode }])
        }
    }

    TestCase {
        name: "GlobalConnections"
        when: windowShown

        function init() {
            while (pageStack.depth > 0) {
                var item = pageStack._stack[pageStack.depth - 1]
                pageStack._stack = pageStack._stack.slice(0, pageStack.depth - 1)
                item.destroy()
            }
            screenManager._screens = ({})
            screenManager._postponedScreensQueue = []
            screenManager._postponedCloseScreen = 0
            screenManager.init(pageStack)
            MessageBox.init(screenManager, UiMessenger)
            screenManager.show("Screens::InspectionScreen", {})
            root.messages = []
            recorder.calls = []
            recorder.state = 0
            handler.created = []
            handler.state = 0
            commands.closeProject.stops = 0
            commands.closeProject.shutdowns = 0
            for (var name of ["startSimpleVideoRecording", "startVideoRecording",
                              "stopVideoRecording", "pauseVideoRecording",
                              "resumeVideoRecording"]) {
                commands[name].enabled = true
                commands[name].running = false
            }
            connections.slicesRecording = false
            connections.recordingUnderWay = false
            connections.sdcardUsageConnection.warningWasDisplayed = false
            connections.sdcardUsageConnection.errorWasDisplayed = false
            connections.videoDurationConnection.warningWasDisplayed = false
            connections.videoDurationConnection.errorWasDisplayed = false
            connections.createVideoForProjectTimer.stop()
            helper.remainingVideoRecordingTime = 100000
            helper.remainingVideoRecordingOverall = -1
            helper.remainingVideoRecordingSlice = -1
            settings.autopause = "ON"
            reel.internalActiveControlAvailable = true
            panel.joystickEnabled = false
            system.fullStops = 0
            notifier.calls = []
            popups.delay = 6000
            popups.visible = true
            popups.fullStopItem.visible = false
            popups.touchScreenDisablePopup.visible = false
            root.messages = []
        }

        function answerAll() {
            for (var i = 0; i < 10 && pageStack.top()._key === "MessageBox"; ++i)
                pageStack.top().answer()
        }

        function titles() {
            return root.messages.map(function(m) { return m.title })
        }

        function test_sdCardTime_data() {
            return [
                { tag: "2000 to 1500 warns once", values: [2000, 1500, 1400, 1000],
                  titles: ["LOW STORAGE"], stops: 0, enabled: true },
                { tag: "re-armed above 1800", values: [1500, 1900, 1700],
                  titles: ["LOW STORAGE", "LOW STORAGE"], stops: 0, enabled: true },
                { tag: "not re-armed at 1800", values: [1500, 1800, 1700],
                  titles: ["LOW STORAGE"], stops: 0, enabled: true },
                { tag: "0 stops and disables once", values: [1500, 0, 0, -5],
                  titles: ["LOW STORAGE", "VERY LOW STORAGE"], stops: 1, enabled: false },
                { tag: "above 0 enables again", values: [0, 600],
                  titles: ["VERY LOW STORAGE", "LOW STORAGE"], stops: 1, enabled: true }
            ]
        }
        function test_sdCardTime(data) {
            for (var i = 0; i < data.values.length; ++i)
                helper.remainingVideoRecordingTime = data.values[i]
            compare(titles(), data.titles)
            compare(recorder.calls.filter(function(c) { return c === "stop" }).length, data.stops)
            compare(commands.recordingEnabled(),
                    [data.enabled, data.enabled, data.enabled, data.enabled, data.enabled])
            // Other commands are not touched.
            verify(commands.takePhotoFromLiveVideo.enabled)
            for (var j = 0; j < root.messages.length; ++j)
                compare(root.messages[j].code, 0x80300010)
            answerAll()
        }

        function test_overallTime_data() {
            return [
                { tag: "-1 after 0 shows nothing more", values: [0, -1], stops: 1,
                  titles: ["RECORDING LIMIT REACHED"] },
                { tag: "-1 alone", values: [-1], stops: 0, titles: [] },
                { tag: "600 warns once", values: [1000, 600, 500], stops: 0,
                  titles: ["RECORDING CLOSE TO LIMIT"] },
                { tag: "warned then stopped", values: [600, 0, 0], stops: 1,
                  titles: ["RECORDING CLOSE TO LIMIT", "RECORDING LIMIT REACHED"] }
            ]
        }
        function test_overallTime(data) {
            for (var i = 0; i < data.values.length; ++i)
                helper.remainingVideoRecordingOverall = data.values[i]
            compare(titles(), data.titles)
            compare(recorder.calls.filter(function(c) { return c === "stop" }).length, data.stops)
            answerAll()
        }

        // A recording the full sdcard ended: one error box that says so and where the recorded
        // part went, by the handler's outcome.
        function test_storageFullRecordingEnded_data() {
            return [
                { tag: "inspection video", outcome: 0, file: "/p/Video/Sec/S1_0001.mp4",
                  says: ["6.3 s", "kept as the video of the inspection", "S1_0001.mp4"] },
                { tag: "joined", outcome: 1, file: "/p/Video/Sec/S1_0001.mp4",
                  says: ["6.3 s", "joined to the video of the inspection", "S1_0001.mp4"] },
                { tag: "document video", outcome: 2, file: "/p/Misc/Docu/S1_0002.mp4",
                  says: ["6.3 s", "kept as the document video S1_0002.mp4"] },
                { tag: "not linked", outcome: 3, file: "/p/Video/Sec/2026-12-30_10-00_0001.mp4",
                  says: ["6.3 s", "could not be added", "2026-12-30_10-00_0001.mp4"] }
            ]
        }
        function test_storageFullRecordingEnded(data) {
            handler.storageFullRecordingEnded(6300, data.outcome, data.file)
            compare(titles(), ["VERY LOW STORAGE"])
            var body = root.messages[0].body
            verify(body.indexOf("The sdcard is full: the recording was stopped.") === 0, body)
            for (var i = 0; i < data.says.length; ++i)
                verify(body.indexOf(data.says[i]) >= 0, data.says[i] + " in " + body)
            compare(root.messages[0].level, MessageBox.Type.Error)
            compare(pageStack.top()._key, "MessageBox")
            answerAll()
        }

        // The end of a slice stops the video and starts the next one once the recorder and the
        // video creation handler are idle.
        function test_sliceStartsNextVideoWhenIdle() {
            helper.remainingVideoRecordingSlice = 30
            compare(recorder.calls, [])
            helper.remainingVideoRecordingSlice = -1
            helper.remainingVideoRecordingSlice = 0
            compare(recorder.calls, ["stop"])
            compare(commands.closeProject.stops, 1)
            handler.state = 1
            recorder.state = 4
            verify(connections.createVideoForProjectTimer.running)
            wait(500)
            compare(handler.created, [])
            handler.state = 0
            recorder.state = 0
            tryCompare(handler, "created", ["/media/sdcard/projects/p1/video_0002.mp4"], 2000)
            verify(!connections.createVideoForProjectTimer.running)
        }

        // A slice started by the connections runs under no command: its failure reaches the
        // operator from here, once, and only while the slices go on.
        function test_sliceVideoFailureIsTold() {
            var failure = { errorCode: 0x10202 }
            handler.errorOccurred(failure) // no slices yet: another recording's, not told here
            compare(root.messages.length, 0)

            helper.remainingVideoRecordingSlice = 0
            helper.remainingVideoRecordingSlice = -1
            tryCompare(handler, "created", ["/media/sdcard/projects/p1/video_0002.mp4"], 2000)
            handler.state = 1
            handler.errorOccurred(failure)
            handler.state = 0
            compare(root.messages.length, 1)
            compare(root.messages[0].level, MessageBox.Type.Error)
            compare(root.messages[0].body, "Could not write the video file (66050)")
            compare(root.messages[0].code, 0x10202)
            compare(pageStack.top()._key, "MessageBox")
            answerAll()

            // The slices ended with that failure: a later recording's error is its command's.
            wait(0)
            verify(!connections.slicesRecording)
            handler.errorOccurred(failure)
            compare(root.messages.length, 1)
        }

        // While a recording command runs, it tells the failure itself: not twice.
        function test_sliceVideoFailureToldByARunningCommand() {
            helper.remainingVideoRecordingSlice = 0
            helper.remainingVideoRecordingSlice = -1
            tryCompare(handler, "created", ["/media/sdcard/projects/p1/video_0002.mp4"], 2000)
            handler.state = 1
            commands.stopVideoRecording.running = true
            handler.errorOccurred({ errorCode: 0x10202 })
            compare(root.messages.length, 0)
            commands.stopVideoRecording.running = false
            handler.state = 0
        }

        // An error of a recording that no running command tells (its start command ended when
        // the program stopped the recorder, or only the pause command runs) is told here, once;
        // one that a running command tells, or one outside any recording, is not.
        function test_recordingErrorUnderNoCommand_data() {
            return [
                { tag: "the start command runs", running: "startVideoRecording", stopped: false,
                  told: 0 },
                { tag: "only the pause command runs", running: "pauseVideoRecording",
                  stopped: false, told: 1 },
                { tag: "end of a recording the program stopped", running: "", stopped: true,
                  told: 1 },
                { tag: "the stop command runs at the end", running: "stopVideoRecording",
                  stopped: true, told: 0 }
            ]
        }

        function test_recordingErrorUnderNoCommand(data) {
            var failure = { errorCode: 0x10208 }
            recorder.state = 2
            handler.state = 1
            if (data.running !== "")
                commands[data.running].running = true
            if (data.stopped) {
                connections._stopRecording()
                handler.state = 3
                wait(0)
            }
            handler.errorOccurred(failure)
            handler.state = 0
            recorder.state = 0
            compare(root.messages.length, data.told)
            if (data.told > 0) {
                compare(root.messages[0].level, MessageBox.Type.Error)
                compare(root.messages[0].body, "Could not write the video file (66056)")
                compare(root.messages[0].code, 0x10208)
                compare(pageStack.top()._key, "MessageBox")
                answerAll()
            }
            if (data.running !== "")
                commands[data.running].running = false
            // The recording is over once the handler is idle: a later error is another's.
            wait(0)
            verify(!connections.recordingUnderWay)
            handler.errorOccurred(failure)
            compare(root.messages.length, data.told)
        }

        function test_screenChange_data() {
            // recorder: 0 idle, 1 starting, 2 recording, 3 paused.
            return [
                { tag: "recording screen resumes", autopause: "ON", recording: true, joystick: true,
                  state: 3, remote: false, calls: ["resumeAuto"], stick: true, fullStops: 0 },
                { tag: "other screen pauses", autopause: "ON", recording: false, joystick: false,
                  state: 2, remote: false, calls: ["pauseAuto"], stick: false, fullStops: 1 },
                { tag: "starting pauses", autopause: "ON", recording: false, joystick: true,
                  state: 1, remote: false, calls: ["pauseAuto"], stick: true, fullStops: 0 },
                { tag: "idle untouched", autopause: "ON", recording: false, joystick: false,
                  state: 0, remote: false, calls: [], stick: false, fullStops: 1 },
                { tag: "AUTOPAUSE OFF never pauses", autopause: "OFF", recording: false,
                  joystick: false, state: 2, remote: false, calls: [], stick: false, fullStops: 1 },
                { tag: "AUTOPAUSE OFF never resumes", autopause: "OFF", recording: true,
                  joystick: true, state: 3, remote: false, calls: [], stick: true, fullStops: 0 },
                { tag: "remote control leaves the joystick", autopause: "ON", recording: false,
                  joystick: false, state: 0, remote: true, calls: [], stick: false, fullStops: 0 }
            ]
        }
        function test_screenChange(data) {
            settings.autopause = data.autopause
            recorder.state = data.state
            popups.remoteControlActive = data.remote
            panel.joystickEnabled = data.remote ? false : !data.stick
            system.fullStops = 0
            recorder.calls = []
            var screen = screenManager.show("Test::Plain", {})
            screen._hasVideoRecording = data.recording
            screen._joystickEnabled = data.joystick
            recorder.calls = []
            system.fullStops = 0
            panel.joystickEnabled = !data.stick
            if (data.remote)
                panel.joystickEnabled = false
            screenManager.emitEnterScreen()
            compare(recorder.calls, data.calls)
            compare(panel.joystickEnabled, data.remote ? false : data.stick)
            compare(system.fullStops, data.fullStops)
            popups.remoteControlActive = false
        }

        // A remote control takes over: the box shows and the joystick goes; a tap gives control
        // back, and the screen's joystick rule applies again.
        function test_remoteControlBox() {
            var screen = screenManager.show("Test::Plain", {})
            screen._joystickEnabled = true
            screenManager.emitEnterScreen()
            verify(panel.joystickEnabled)
            reel.internalActiveControlAvailable = false
            verify(popups.remoteControlItem.visible)
            verify(!panel.joystickEnabled)
            screenManager.emitEnterScreen()
            verify(!panel.joystickEnabled)
            system.fullStops = 0
            mouseClick(popups.remoteControlItem)
            compare(system.fullStops, 1)
            verify(reel.internalActiveControlAvailable)
            verify(!popups.remoteControlItem.visible)
            verify(panel.joystickEnabled)
        }

        // The screen that holds the boxes covered by another keeps the remote control in force:
        // the joystick stays locked on the screen on top, and the box is there on return.
        function test_remoteControlOutlivesACoveredArea() {
            var screen = screenManager.show("Test::Plain", {})
            screen._joystickEnabled = true
            screenManager.emitEnterScreen()
            reel.internalActiveControlAvailable = false
            verify(!panel.joystickEnabled)
            popups.visible = false
            screenManager.emitEnterScreen()
            verify(!panel.joystickEnabled)
            popups.visible = true
            verify(popups.remoteControlItem.visible)
            verify(!panel.joystickEnabled)
            reel.internalActiveControlAvailable = true
            verify(!popups.remoteControlItem.visible)
            verify(panel.joystickEnabled)
        }

        // Two full stops within the delay keep the box until the delay after the first.
        function test_fullStopsWithinTheDelay() {
            popups.delay = 1000
            system.fullStopActive = true
            verify(popups.fullStopItem.visible)
            var first = Date.now()
            wait(500)
            system.fullStopActive = false
            system.fullStopActive = true
            verify(popups.fullStopItem.visible)
            tryCompare(popups.fullStopItem, "visible", false, 2000)
            var shownFor = Date.now() - first
            verify(shownFor < 1450, "shown for " + shownFor + " ms")
            system.fullStopActive = false
        }

        function test_touchScreenSwitchReplacesFullStop() {
            popups.delay = 300
            system.fullStopActive = true
            verify(popups.fullStopItem.visible)
            system.touchScreenActive = false
            system.touchScreenStatusChanged()
            verify(!popups.fullStopItem.visible)
            verify(popups.touchScreenDisablePopup.visible)
            tryCompare(popups.touchScreenDisablePopup, "visible", false, 2000)
            system.fullStopActive = false
            system.touchScreenActive = true
        }

        function test_newUpdateMessage_data() {
            return [
                { tag: "update", action: 0, screen: "UpdateSettings::StartingUpdateScreen",
                  calls: [] },
                { tag: "reject", action: 1, screen: "Screens::InspectionScreen",
                  calls: ["reject"] },
                { tag: "remind me later", action: 2, screen: "Screens::InspectionScreen",
                  calls: ["remind"] }
            ]
        }
        function test_newUpdateMessage(data) {
            notifier.newerVersionAvailable({ Version: "2.16.0" })
            compare(pageStack.top()._key, "MessageBox")
            var message = pageStack.top().uiMessage
            compare(message.title, "New online update available!")
            verify(message.body.indexOf("New version: 2.16.0") > 0, message.body)
            compare(message.actions.length, 3)
            compare([message.actions[0].text, message.actions[1].text, message.actions[2].text],
                    ["Update", "Reject", "Remind me later"])
            // As the message box does: it closes, then runs the chosen action.
            pageStack.top().answer()
            message.actions[data.action].trigger()
            compare(pageStack.top()._key, data.screen)
            compare(notifier.calls, data.calls)
            if (data.action === 0) {
                compare(pageStack.top().packageIndex, 0)
                compare(pageStack.depth, 2)
            }
        }

        // Whatever is sent on the bus comes up as the message box.
        function test_notificationShowsMessageBox() {
            var message = UiMessenger.showMessage("Reel", "Cable end reached", 0, 1, 1, 0x80200001)
            compare(pageStack.top()._key, "MessageBox")
            compare(pageStack.top().uiMessage, message)
            pageStack.top().answer()
            compare(pageStack.top()._key, "Screens::InspectionScreen")
        }

        function test_powerShutDown() {
            // Before power-off the project closes, not only the recording.
            power.closeProjectAndStopVideoChanged()
            compare(commands.closeProject.shutdowns, 1)
            compare(commands.closeProject.stops, 0)
            power.showShutDownMessageChanged()
            verify(cover.visible)
            verify(!batteryCover.visible)
            power.showEmptyBatteryShutDownMessageChanged()
            verify(batteryCover.visible)
            cover.visible = false
            batteryCover.visible = false
        }

        // Without a project the recording, photo and observation buttons carry the project
        // management, or in easy project mode the easy project command.
        function test_replaceButtonCommandWithoutProject_data() {
            return [
                { tag: "normal mode", easy: false, chosen: "management" },
                { tag: "easy project mode", easy: true, chosen: "easy" }
            ]
        }
        function test_replaceButtonCommandWithoutProject(data) {
            var settings = merivane.appSettings
            var before = settings.easyProjectMode
            settings.easyProjectMode = data.easy
            var chosen = globalCommandSet.replaceButtonCommand("management", "overview", "easy",
                                                               "target")
            settings.easyProjectMode = before
            compare(chosen, data.chosen)
        }

        // The information before the project management comes once per installation.
        function test_messageBeforeOpenOnce() {
            var settings = merivane.appSettings
            settings.startProjectInfoShown = false
            var runs = 0
            globalCommandSet.messageBeforeOpen(function() { runs += 1 })
            compare(runs, 0)
            compare(pageStack.top()._key, "MessageBox")
            verify(pageStack.top().uiMessage.body.indexOf("please first define a project") > 0)
            verify(settings.startProjectInfoShown)
            pageStack.top().uiMessage.finish(1)
            pageStack.top().answer()
            compare(runs, 1)
            globalCommandSet.messageBeforeOpen(function() { runs += 1 })
            compare(runs, 2)
            compare(pageStack.top()._key, "Screens::InspectionScreen")
        }
    }
}
