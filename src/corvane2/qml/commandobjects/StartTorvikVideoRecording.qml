import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// Starts the video of a helical scan: a new file in the active project's scan folder, whose name
// the scan keeps (it deletes the video when the scan is discarded). The run lasts until the
// recording is created or its error box is closed.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var handler: _merivane ? _merivane.videoCreationHandler : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var systemControl: _merivane ? _merivane.systemControl : null
    property var torvik: typeof Velk !== "undefined" && Velk ? Velk.measurementTorvik : null
    // The message boxes; tests give their own.
    property var messageBox: MessageBox
    // The operator confirmed the low pressure once: not asked again while the program runs.
    property bool _ignorePressure: false
    // The low pressure state of the system control.
    readonly property int _pressureTooLow: 2
    readonly property var _project: stateData && stateData.activeProject
                                    && stateData.activeProject.valid ? stateData.activeProject
                                                                     : null

    text: tr.txt("StartRecording", "Start Recording")
    available: _project !== null
    executionEnabled: _project !== null && handler !== null && handler.state === 0

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.StartTorvikVideoRecordingCommand"
    }

    function run() {
        if (!_ignorePressure && systemControl
                && systemControl.systemPressureState === _pressureTooLow) {
            messageBox.question(tr.msg("LowPressureWarningText",
                                       "The inspection system indicates that system pressure is too low.\nAre you sure really want to perform an inspection?"),
                                tr.msg("LowPressureWarningCaption", "Warning"),
                                function(action) {
                                    if (action === 1) {
                                        command._ignorePressure = true
                                        command._record()
                                    } else {
                                        command.running = false
                                    }
                                })
            return
        }
        _record()
    }

    function _record() {
        var path = handler.generateTorvikVideoFileName(_project, recorder)
        if (!path) {
            running = false
            return
        }
        if (torvik)
            torvik.videofilePath = path
        handler.createVideoForTorvik(_project, path, recorder)
    }

    property Connections _handlerConnections: Connections {
        target: command.running ? command.handler : null
        ignoreUnknownSignals: true
        function onVideoCreated() { command.running = false }
        function onErrorOccurred(errorCode) {
            var helper = command._merivane ? command._merivane.translationHelper : null
            command.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                                     command.tr.msg("ErrorMessageCaption", "Error"),
                                     function() { command.running = false },
                                     { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }
}
