import QtQuick 2.15

// Pauses the recording; shown active while the recorder is paused, whoever paused it.
RecordingCommand {
    id: command

    tr.translationClassName: "Tavrin.Merivane.App.PauseVideoRecordingCommand"
    text: tr.txt("TxtCommandPauseVideoRecording", "(click) PAUSE\n(hold) STOP")
    icon: typeof design !== "undefined" ? design.icons.pauseVideoRecording : null
    available: recorderState !== 0
    executionEnabled: recorderState === 2

    function run() {
        if (!stateSettled()) {
            running = false
            return
        }
        recorder.pause()
        running = recorder.state === 3
    }

    property Connections _recorderConnections: Connections {
        target: command.recorder
        ignoreUnknownSignals: true
        function onStateChanged() { command.running = command.recorder.state === 3 }
    }
}
