import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0

// Stops the running recording; the run lasts until the handler has made the video's file and
// object, or reports an error. A merge onto an earlier video shows its progress meanwhile.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var handler: _merivane ? _merivane.videoCreationHandler : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var messageBox: MessageBox
    property var translations: _merivane ? _merivane.translationHelper : null
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    // The handler's StateRecordingVideo.
    readonly property int _recordingVideo: 1
    property bool _created: false
    property bool _mergeFinished: false
    property bool _mergeAborted: false

    text: tr.txt("TxtCommandStopVideoRecording", "Stop Recording")
    icon: typeof design !== "undefined" ? design.icons.stopVideoRecording : null
    executionEnabled: handler !== null && recorder !== null && handler.state === _recordingVideo

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.StopVideoRecordingCommand"
    }

    function run() {
        _created = false
        _mergeFinished = false
        _mergeAborted = false
        if (waitingBox && stateData && stateData.simpleProjectActive)
            waitingBox.visible = true
        recorder.stop()
    }

    function _finish() {
        if (waitingBox)
            waitingBox.visible = false
        running = false
    }

    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onVideoCreated() { command._created = true }
        function onVideoMergeStarted() {
            if (!command.waitingBox)
                return
            command.waitingBox.progressValue = 0
            command.waitingBox.textTitle = command.tr.msg("MsgVideoMergeProgressTextTitle",
                                                          "Video merging in progress ...")
            command.waitingBox.visible = true
        }
        function onVideoMergeProgress(percent) {
            if (command.waitingBox)
                command.waitingBox.progressValue = percent
        }
        function onVideoMergeFinished() {
            command._mergeFinished = true
            if (command.waitingBox)
                command.waitingBox.visible = false
        }
        function onVideoMergeAborted() {
            command._mergeAborted = true
            if (command.waitingBox)
                command.waitingBox.visible = false
        }
        function onTorvikVideoCreated() { command._finish() }
        function onObjectCreated() {
            var warn = !command._created && !command._mergeFinished && command._mergeAborted
            command._finish()
            if (warn)
                command.messageBox.warning(
                            command.tr.msg("MsgVideoMergeAbortedText",
                                           "Unable to continue video recording, due to lack of enougth disk space.\nRecorded video will be placed in documents folder."),
                            command.tr.msg("MsgVideoMergeAbortedCaption", "Recording warning"))
        }
        function onErrorOccurred(errorCode) {
            command._finish()
            var helper = command.translations
            command.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                                     command.tr.msg("ErrorMessageCaption", "Error"), null,
                                     { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }
}
