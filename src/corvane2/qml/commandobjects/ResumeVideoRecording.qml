import QtQuick 2.15

// Resumes a paused recording; shown active while the recorder records.
RecordingCommand {
    id: command

    tr.translationClassName: "Tavrin.Merivane.App.ResumeVideoRecordingCommand"
    text: tr.txt("TxtCommandResumeVideoRecording", "(click) RESUME\n(hold) STOP")
    icon: typeof design !== "undefined" ? design.icons.resumeVideoRecording : null
    available: recorderState !== 0
    executionEnabled: recorderState === 3

    function run() {
        if (!stateSettled()) {
            running = false
            return
        }
        recorder.resume()
        running = recorder.state === 2
    }

    property Connections _recorderConnections: Connections {
        target: command.recorder
        ignoreUnknownSignals: true
        function onStateChanged() { command.running = command.recorder.state === 2 }
    }
}
