import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0

// Leaves the active inspection; a recording in progress is stopped first when the operator
// agrees.
RecordingCommand {
    id: command

    property var uiHelper: typeof Velk !== "undefined" && Velk ? Velk.uiHelper : null
    readonly property bool _inspectionActive: stateData !== null && stateData.activeInspection.valid

    tr.translationClassName: "Tavrin.Merivane.App.CloseInspectionCommand"
    text: tr.txt("TxtCommandCloseInspection", "Close Inspection")
    icon: typeof design !== "undefined" ? design.icons.closeInspection : null
    available: _inspectionActive
    executionEnabled: _inspectionActive

    function _leave() {
        if (uiHelper)
            uiHelper.stopInclinationMeasurement()
        stateData.activeInspection = DomainObjectProvider.invalidObject
    }

    function run() {
        if (handlerIdle) {
            _leave()
            running = false
            return
        }
        messageBox.question(tr.msg("MsgStopVideoRecording",
                                   "A video recording is currently in progress - it will be stopped upon exit.\n\nAre you sure you want to close the current inspection?"),
                            tr.msg("MsgStopVideoRecordingCaption", "Confirmation required"),
                            function(action) {
                                if (action !== MessageBox.Action.Yes) {
                                    command.running = false
                                    return
                                }
                                command.showWaiting(true)
                                command.recorder.stop()
                                command._leave()
                            })
    }

    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onVideoCreated() {
            command.showWaiting(false)
            command.running = false
        }
        // A recording already stopped and still merging or being stored has sent its
        // videoCreated before the question: its stored object ends the wait instead.
        function onObjectCreated() {
            command.showWaiting(false)
            command.running = false
        }
        function onErrorOccurred(errorCode) {
            command.showWaiting(false)
            command.running = false
            command.showError(errorCode, function() { })
        }
    }
}
