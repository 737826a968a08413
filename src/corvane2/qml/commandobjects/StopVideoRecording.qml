import QtQuick 2.15

// Stops the recording; a merge onto an earlier video shows its progress, and a merge aborted
// for lack of space warns that the recorded part became a documentation video.
RecordingCommand {
    id: command

    property bool _recordCreated: false
    property bool _mergeStarted: false
    property bool _mergeFinished: false
    property bool _mergeAborted: false

    tr.translationClassName: "Tavrin.Merivane.App.StopVideoRecordingCommand"
    text: tr.txt("TxtCommandStopVideoRecording", "Stop Recording")
    icon: typeof design !== "undefined" ? design.icons.stopVideoRecording : null
    // Written on the face of a button that runs it on press and hold.
    holdHint: tr.txt("TxtCommandStopVideoRecordingHold", "Hold: Stop")
    executionEnabled: handler !== null && handler.state === 1

    function run() {
        _recordCreated = false
        _mergeStarted = false
        _mergeFinished = false
        _mergeAborted = false
        if (stateData && stateData.simpleProjectActive)
            showWaiting(true)
        recorder.stop()
    }

    function _end() {
        showWaiting(false)
        running = false
    }

    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onVideoCreated() { command._recordCreated = true }
        function onVideoMergeStarted() {
            command._mergeStarted = true
            if (command.waitingBox) {
                command.waitingBox.progressValue = 0
                command.waitingBox.textTitle = command.tr.msg("MsgVideoMergeProgressTextTitle",
                                                          "Video merging in progress ...")
            }
            command.showWaiting(true)
        }
        function onVideoMergeProgress(percent) {
            if (command.waitingBox)
                command.waitingBox.progressValue = percent
        }
        function onVideoMergeFinished() {
            command._mergeFinished = true
            command.showWaiting(false)
        }
        function onVideoMergeAborted() {
            command._mergeAborted = true
            command.showWaiting(false)
        }
        function onTorvikVideoCreated() { command._end() }
        function onObjectCreated() {
            // The handler tells videoCreated before it finds too little space to merge, so
            // a created record does not hold the warning back.
            var warn = command._mergeAborted && !command._mergeFinished
            command._end()
            if (warn)
                command.messageBox.warning(command.tr.msg("MsgVideoMergeAbortedText",
                                                          "Unable to continue video recording, due to lack of enougth disk space.\nRecorded video will be placed in documents folder."),
                                           command.tr.msg("MsgVideoMergeAbortedCaption",
                                                          "Recording warning"))
        }
        function onErrorOccurred(errorCode) {
            command._end()
            command.showError(errorCode, function() { })
        }
    }
}
