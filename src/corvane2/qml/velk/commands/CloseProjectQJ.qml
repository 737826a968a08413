import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import utils.contactmanagement 1.0

// Closes the active project: a running recording is stopped first (after asking the operator),
// then the project is unloaded, the screens cached for it dropped and the participant models
// read again. Offered while a project and no inspection is open.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var _state: _merivane ? _merivane.appStateData : null
    readonly property var _recorder: _merivane ? _merivane.videoRecorder : null
    readonly property bool _projectOpen: _state !== null && _state.activeProject.valid
    // Recorder states: idle 0, ending 4.
    readonly property bool _recording: _recorder !== null && _recorder.state !== 0
                                       && _recorder.state !== 4
    property bool _closeWhenStopped: false
    property bool _recordingWasRunning: false
    property int _unloadOperation: -1

    property Translator translator: Translator {
        translationClassName: "Tavrin.Merivane.App.CloseProjectCommand"
    }

    text: translator.txt("TxtCommandCloseProject", "Close Project")
    icon: design.icons.closeProject
    executionEnabled: _projectOpen
    available: _projectOpen && !_state.activeInspection.valid

    function run() {
        if (_recording) {
            MessageBox.question(translator.msg("MsgStopVideoRecording",
                                               "A video recording is currently in progress - it will be stopped upon exit.\n\nAre you sure you want to exit?"),
                                translator.msg("MsgStopVideoRecordingCaption",
                                               "Confirmation required"),
                                function(result) {
                                    if (result === MessageBox.Action.Yes)
                                        command._stopThenClose()
                                    else
                                        command.running = false
                                })
            return
        }
        _unload()
    }

    // The end of a recording that stops on its own (a slice, the power front): the recorder is
    // stopped; the video's record belongs to the video creation handler.
    function handleVideoRecordingStop() {
        if (_recording)
            _recorder.stop()
    }

    // Before the unit powers off: no question, the recording stops and the project closes.
    function closeForShutdown() {
        if (!_projectOpen) {
            handleVideoRecordingStop()
            return
        }
        running = true
        _stopThenClose()
    }

    function _stopThenClose() {
        if (!_recording) {
            _unload()
            return
        }
        _recordingWasRunning = true
        _closeWhenStopped = true
        if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
            waitingBox_Main.visible = true
        _recorder.stop()
    }

    function _unload() {
        var manager = _merivane.databaseManager
        _unloadOperation = manager.unloadProject(_state.activeProject)
        screenManager.clearCache()
        MetaModels.init()
        MetaModels.initEditModel()
        if (!_recordingWasRunning && typeof domainObjectValuesContainer !== "undefined")
            domainObjectValuesContainer.contextDomainObject = undefined
        _recordingWasRunning = false
    }

    property Connections _recorderWatch: Connections {
        target: command._recorder
        ignoreUnknownSignals: true
        function onStateChanged() {
            if (command._closeWhenStopped && command._recorder.state === 0) {
                command._closeWhenStopped = false
                if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
                    waitingBox_Main.visible = false
                command._unload()
            }
        }
    }

    property Connections _unloadWatch: Connections {
        target: command._merivane ? command._merivane.databaseManager : null
        ignoreUnknownSignals: true
        function onProjectUnloadingFinished(operationId, object, errorCode) {
            if (operationId !== command._unloadOperation)
                return
            command._unloadOperation = -1
            if (errorCode.isNoError) {
                // An invalid handle for each of the four.
                var none = command._state.lookupObject("")
                command._state.activeInspection = none
                command._state.activeStructure = none
                command._state.activeJob = none
                command._state.activeProject = none
                screenManager.closeAllExceptTopAndBottom()
                command.running = false
            } else {
                MessageBox.error(translator.msg("MsgCloseProjectFailed",
                                                "The project could not be closed."),
                                 translator.msg("MsgCaptionError", "Error"),
                                 function() { command.running = false },
                                 { errorCode: errorCode.errorCode })
            }
        }
    }
}
