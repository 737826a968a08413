import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import utils 1.0
import "ConnectionsLogic.js" as Logic

// The handlers of events that concern the whole program: recording time and storage, video
// slices, shut-down, new updates, full stops and touch screen switching, remote control, every
// screen change and the notifications of the UI message bus.
Item {
    id: connections

    readonly property var _velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    // The objects acted on; the main window's by default (tests hand in their own).
    property var uiHelper: _velk ? _velk.uiHelper : null
    property var power: _velk ? _velk.power : null
    property var updateNotifier: _velk ? _velk.updateNotifier : null
    property var system: _velk ? _velk.system : null
    property var reel: _velk ? _velk.reel : null
    property var controlPanel: _velk ? _velk.controlPanel : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var creationHandler: _merivane ? _merivane.videoCreationHandler : null
    property var appState: _merivane ? _merivane.appStateData : null
    property var appSettings: _merivane ? _merivane.appSettings : null
    property var commands: typeof globalCommands !== "undefined" ? globalCommands : null
    property var manager: typeof screenManager !== "undefined" ? screenManager : null
    property var popups: typeof popUpArea !== "undefined" ? popUpArea : null
    property var shutDownCover: typeof shutDownRect !== "undefined" ? shutDownRect : null
    property var batteryEmptyCover: typeof shutDownRectBatteryEmpty !== "undefined"
                                    ? shutDownRectBatteryEmpty : null
    property var fileNames: typeof fileSystemHelper !== "undefined" ? fileSystemHelper : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null

    property alias sdcardUsageConnection: sdcardUsage
    property alias videoDurationConnection: videoDuration
    property alias createVideoForProjectTimer: sliceTimer
    property alias updateMsg: updateMessageComponent

    readonly property var recordingCommandNames: ["startSimpleVideoRecording",
                                                  "startVideoRecording", "stopVideoRecording",
                                                  "pauseVideoRecording", "resumeVideoRecording"]

    Translator {
        id: texts
        translationClassName: "Velk.Corvane.App.VelkConnections"
    }

    function _errorCode() {
        return uiHelper ? uiHelper.storageMonitorErrorCode : 0
    }
    function _stopRecording() {
        if (recorder)
            recorder.stop()
    }
    function setRecordingCommandsEnabled(enabled) {
        if (!commands)
            return
        for (var i = 0; i < recordingCommandNames.length; ++i) {
            var command = commands[recordingCommandNames[i]]
            if (command)
                command.enabled = enabled
        }
    }
    function _closeProjectRecording() {
        if (commands && commands.closeProject
                && typeof commands.closeProject.handleVideoRecordingStop === "function")
            commands.closeProject.handleVideoRecordingStop()
    }

    function onSdCardTime(seconds) {
        var act = Logic.sdCardTime(sdcardUsage, seconds)
        if (act.stop)
            _stopRecording()
        if (act.disableRecording)
            setRecordingCommandsEnabled(false)
        if (act.enableRecording)
            setRecordingCommandsEnabled(true)
        if (act.error)
            MessageBox.error(texts.msg("MsgCriticalVideoStorage",
                                       "No more storage on sdcard left.\nVideo recording has been stopped."),
                             "VERY LOW STORAGE", null, { errorCode: _errorCode() })
        if (act.warning)
            MessageBox.warning(texts.msg("MsgLowVideoStorage",
                                         "Low storage on sdcard. Recording will stop soon."),
                               "LOW STORAGE", null, { errorCode: _errorCode() })
    }

    // A recording that the full sdcard ended: what it holds and where it went (the handler's
    // StorageFullOutcome: inspection video, joined, document video, not linked).
    function storageFullText(milliseconds, outcome, fileName) {
        var seconds = (Math.max(0, milliseconds) / 1000).toFixed(1)
        var name = fileNames && fileName ? fileNames.fileNameFromFilePath(fileName) : fileName
        var head = texts.msg("MsgStorageFullRecordingStopped",
                             "The sdcard is full: the recording was stopped.")
        var kept
        switch (outcome) {
        case 0:
            kept = texts.msg("MsgStorageFullKeptAsInspectionVideo",
                             "The %1 s recorded were kept as the video of the inspection (%2).")
            break
        case 1:
            kept = texts.msg("MsgStorageFullJoined",
                             "The %1 s recorded were joined to the video of the inspection (%2).")
            break
        case 2:
            kept = texts.msg("MsgStorageFullKeptAsDocumentVideo",
                             "The %1 s recorded were kept as the document video %2.")
            break
        default:
            kept = texts.msg("MsgStorageFullKeptUnlinked",
                             "The %1 s recorded could not be added to the project; they are kept in the file %2.")
        }
        return head + "\n" + kept.replace("%1", seconds).replace("%2", name)
    }
    function onStorageFullRecordingEnded(milliseconds, outcome, fileName) {
        MessageBox.error(storageFullText(milliseconds, outcome, fileName), "VERY LOW STORAGE", null,
                         { errorCode: _errorCode() })
    }

    function onOverallTime(seconds) {
        console.log("onRemainingVideoRecordingOverallChanged: " + seconds)
        var act = Logic.overallTime(videoDuration, seconds)
        if (act.stop)
            _stopRecording()
        if (act.error)
            MessageBox.error(texts.msg("MsgCriticalVideoDuration",
                                       "No more recording time left.\nVideo recording has been stopped."),
                             texts.msg("MsgCaptionLimitReached", "RECORDING LIMIT REACHED"), null,
                             { errorCode: _errorCode() })
        if (act.warning)
            MessageBox.warning(texts.msg("MsgLowVideoDuration",
                                         "Close to limit of maximum recording time. Recording will stop in 15 minutes."),
                               texts.msg("MsgCaptionCloseTolimit", "RECORDING CLOSE TO LIMIT"), null,
                               { errorCode: _errorCode() })
    }

    // The video of a later slice starts under no command, and the first slice's command ends
    // with its recording: from a slice's end on, no command would tell the operator that a
    // slice's recording or its entry in the project failed. Until the slices end, this does,
    // unless a recording command that tells it itself is running.
    property bool slicesRecording: false
    // From the recorder's start until the video creation handler is idle after the recording.
    // A start command's run ends when the recorder stops, and a recording stopped by the
    // program (full storage, time limit, the project closed, the power going) has no stop
    // command: an error of its end, or of the recording while no command runs, is told here.
    property bool recordingUnderWay: false
    // The commands that tell a recording's error themselves while they run. Pause and resume
    // tell none; the inspection's own start command is named besides the button's, which is
    // replaced as soon as the inspection closes.
    readonly property var errorTellingCommandNames: ["startSimpleVideoRecording",
                                                     "startVideoRecording",
                                                     "_startInspectionRecording",
                                                     "startTorvikVideoRecording",
                                                     "stopVideoRecording", "closeInspection"]

    function _recordingCommandRunning() {
        if (!commands)
            return false
        for (var i = 0; i < errorTellingCommandNames.length; ++i) {
            var command = commands[errorTellingCommandNames[i]]
            if (command && command.running === true)
                return true
        }
        return false
    }
    function onRecordingError(errorCode) {
        if (!(slicesRecording || recordingUnderWay) || _recordingCommandRunning())
            return
        MessageBox.error(translationHelper ? translationHelper.errorMessageFromErrorCode(errorCode)
                                           : "",
                         texts.msg("ErrorMessageCaption", "Error"), null,
                         { errorCode: MessageBox.codeNumber(errorCode) })
    }
    // Later: the handler reports an error before it goes idle, or right after.
    function _endRecordingWhenIdle() {
        if (!sliceTimer.running && (!creationHandler || creationHandler.state === 0))
            slicesRecording = false
        if ((!creationHandler || creationHandler.state === 0)
                && (!recorder || recorder.state === 0))
            recordingUnderWay = false
    }

    function onSliceTime(seconds) {
        console.log("onRemainingVideoRecordingSliceChanged: " + seconds)
        if (!Logic.sliceEnded(seconds))
            return
        slicesRecording = true
        _stopRecording()
        _closeProjectRecording()
        sliceTimer.start()
    }

    // Polls until the recorder and the video creation handler are idle, then starts the next
    // slice's video for the active project.
    function startNextSlice() {
        var handlerState = creationHandler ? creationHandler.state : -1
        var recorderState = recorder ? recorder.state : -1
        console.log("Slice recording states: handler " + handlerState + ", recorder "
                    + recorderState)
        if (handlerState !== 0 || recorderState !== Logic.recorderIdle)
            return
        var project = appState ? appState.activeProject : null
        var name = creationHandler.generateSimpleVideoFileName(project, recorder)
        var fullName
        if (name !== undefined && name !== null && name !== "" && fileNames) {
            // The folder comes with its closing separator.
            var folder = fileNames.extractPath(name)
            fullName = folder + (folder.endsWith("/") ? "" : "/")
                    + fileNames.fileNameFromFilePath(name)
        }
        console.log("Slice recording file name: " + fullName)
        slicesRecording = fullName !== undefined
        if (fullName !== undefined)
            creationHandler.createVideoForProject(project, fullName, recorder)
        sliceTimer.stop()
    }

    function onScreenEntered(screen) {
        var autopause = appSettings ? appSettings.getCustomSetting("AUTOPAUSE", "ON") : "ON"
        var remoteShown = popups !== null && popups.remoteControlActive === true
        var act = Logic.screenChange(screen, autopause, recorder ? recorder.state : -1,
                                     remoteShown)
        if (act.resume)
            recorder.resumeAuto()
        if (act.pause)
            recorder.pauseAuto()
        if (act.joystick === true && controlPanel) {
            controlPanel.joystickEnabled = true
        } else if (act.joystick === false) {
            if (controlPanel)
                controlPanel.joystickEnabled = false
            // No drive keeps moving on a screen without joystick control.
            if (system)
                system.sendFullStopCmd()
        }
    }

    function announceUpdate(packageInfo) {
        var message = updateMessageComponent.createObject(connections, { pcInfo: packageInfo })
        UiMessenger.send(message)
        return message
    }

    QtObject {
        id: sdcardUsage
        property bool warningWasDisplayed: false
        property bool errorWasDisplayed: false
    }
    QtObject {
        id: videoDuration
        property bool warningWasDisplayed: false
        property bool errorWasDisplayed: false
    }

    Connections {
        target: connections.uiHelper
        ignoreUnknownSignals: true
        function onRemainingVideoRecordingTimeChanged() {
            connections.onSdCardTime(connections.uiHelper.remainingVideoRecordingTime)
        }
        function onRemainingVideoRecordingOverallChanged() {
            connections.onOverallTime(connections.uiHelper.remainingVideoRecordingOverall)
        }
        function onRemainingVideoRecordingSliceChanged() {
            connections.onSliceTime(connections.uiHelper.remainingVideoRecordingSlice)
        }
    }

    Connections {
        target: connections.creationHandler
        ignoreUnknownSignals: true
        function onStorageFullRecordingEnded(milliseconds, outcome, fileName) {
            connections.onStorageFullRecordingEnded(milliseconds, outcome, fileName)
        }
        function onErrorOccurred(errorCode) { connections.onRecordingError(errorCode) }
        function onStateChanged() {
            if (connections.creationHandler.state === 0)
                Qt.callLater(connections._endRecordingWhenIdle)
        }
    }

    Connections {
        target: connections.recorder
        ignoreUnknownSignals: true
        function onStateChanged() {
            if (connections.recorder.state !== 0)
                connections.recordingUnderWay = true
            else
                Qt.callLater(connections._endRecordingWhenIdle)
        }
    }

    Timer {
        id: sliceTimer
        interval: 200
        repeat: true
        triggeredOnStart: false
        onTriggered: connections.startNextSlice()
    }

    Connections {
        target: connections.power
        ignoreUnknownSignals: true
        // The power front waits for this before it powers off: the video stops and the project
        // closes, not only the recording's end.
        function onCloseProjectAndStopVideoChanged() {
            var close = connections.commands ? connections.commands.closeProject : null
            if (close && typeof close.closeForShutdown === "function")
                close.closeForShutdown()
            else
                connections._stopRecording()
        }
        function onShowShutDownMessageChanged() {
            if (connections.shutDownCover)
                connections.shutDownCover.visible = true
        }
        function onShowEmptyBatteryShutDownMessageChanged() {
            if (connections.batteryEmptyCover)
                connections.batteryEmptyCover.visible = true
        }
    }

    Component {
        id: updateMessageComponent
        // Native ownership kept: the message deletes itself once closed; under the engine's
        // ownership it would stay alive as a child of the connections object.
        UiMessage {
            id: message
            property var pcInfo: []
            title: texts.msg("titleTxt", "New online update available!")
            body: texts.msg("bodyTxt",
                            "A new update is available. It's recommended to install it! Please select your choice.\n\n New version: ")
                  + (pcInfo && pcInfo.Version !== undefined ? pcInfo.Version : "")
            // The device messages' category.
            category: 1
            level: 3
            actions: [
                UiMessageAction {
                    objectName: "updateAction"
                    text: texts.msg("MsgUpdate", "Update")
                    onTriggered: {
                        // Our message box closes itself before it runs an action; only a box
                        // still on top is closed here, so that the screen below stays.
                        if (connections.manager.topScreenKey() === "MessageBox")
                            connections.manager.close(true)
                        connections.manager.show("UpdateSettings::StartingUpdateScreen", {
                            screenCallback: function() { },
                            packageIndex: 0
                        })
                    }
                },
                UiMessageAction {
                    objectName: "rejectAction"
                    text: texts.msg("MsgReject", "Reject")
                    onTriggered: connections.updateNotifier.rejectUpdate()
                },
                UiMessageAction {
                    objectName: "remindAction"
                    text: texts.msg("MsgRemindMeLater", "Remind me later")
                    onTriggered: connections.updateNotifier.remindMeLater()
                }
            ]
            onFinished: console.log(" advanced result: " + result)
        }
    }

    Connections {
        target: connections.updateNotifier
        ignoreUnknownSignals: true
        function onNewerVersionAvailable(packageInfo) {
            connections.announceUpdate(packageInfo)
        }
    }

    Connections {
        target: connections.system
        ignoreUnknownSignals: true
        function onFullStopActiveChanged() {
            if (connections.system.fullStopActive && connections.popups)
                connections.popups.fullStopItem.showFullStopMsg()
        }
        function onTouchScreenStatusChanged() {
            if (connections.popups)
                connections.popups.touchScreenDisablePopup.showTouchScreenDisableMsg()
        }
    }

    Connections {
        target: connections.reel
        ignoreUnknownSignals: true
        function onInternalActiveControlAvailableChanged() {
            if (connections.popups)
                connections.popups.remoteControlActive =
                        !connections.reel.internalActiveControlAvailable
        }
    }

    Connections {
        target: connections.manager
        ignoreUnknownSignals: true
        function onScreenEntered(screen) {
            connections.onScreenEntered(screen)
        }
    }

    Connections {
        target: UiMessenger
        function onDisplayNotification(msg) {
            MessageBox.advancedInfo(msg)
        }
    }
}
