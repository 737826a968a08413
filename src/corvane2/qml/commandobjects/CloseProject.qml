import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import utils.contactmanagement 1.0
import "CommandTexts.js" as CommandTexts

// Closes the active project: a running recording is stopped first (after asking the operator),
// then the project is unloaded, the screens cached for it dropped and the participant models
// read again. Offered while a project and no inspection is open. The dashboard menu and the
// power front's shut-down use this one command.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var metaModels: MetaModels
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    // The container of the domain object values shown, cleared when no recording needs it.
    property var valuesContainer: typeof domainObjectValuesContainer !== "undefined"
                                  ? domainObjectValuesContainer : null

    // Follows the state's announcement of the project, which comes once its template is loaded.
    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true
    readonly property bool _inspectionActive: stateData !== null && stateData.activeInspection
                                              && stateData.activeInspection.valid === true
    // The recorder's StateIdle and StateEnding.
    readonly property bool _recording: recorder !== null && recorder.state !== 0
                                       && recorder.state !== 4
    property bool _stoppingRecording: false
    property bool _wasRecording: false
    property int _operationId: 0

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.CloseProjectCommand"
    }

    text: tr.txt("TxtCommandCloseProject", "Close Project")
    icon: typeof design !== "undefined" ? design.icons.closeProject : null
    available: _projectActive && !_inspectionActive
    executionEnabled: _projectActive

    function run() {
        Globals.obsLastCode = "undefined"
        if (!_recording) {
            _wasRecording = false
            _unload()
            return
        }
        messageBox.question(tr.msg("MsgStopVideoRecording",
                                   "A video recording is currently in progress - it will be stopped upon exit.\n\nAre you sure you want to exit?"),
                            tr.msg("MsgStopVideoRecordingCaption", "Confirmation required"),
                            function(answer) {
                                if (answer !== MessageBox.Action.Yes) {
                                    command.running = false
                                    return
                                }
                                command._stopThenUnload()
                            })
    }

    // The end of a recording that stops on its own (a slice, the power front): the recorder is
    // stopped; the video's record belongs to the video creation handler.
    function handleVideoRecordingStop() {
        if (_recording)
            recorder.stop()
    }

    // Before the unit powers off: no question, the recording stops and the project closes. The
    // stored project counts, announced or not: nothing may stay open at power-off.
    function closeForShutdown() {
        var open = stateData !== null && stateData.activeProject
                && stateData.activeProject.valid === true
        if (!open || running) {
            handleVideoRecordingStop()
            return
        }
        running = true
        Globals.obsLastCode = "undefined"
        _stopThenUnload()
    }

    function _stopThenUnload() {
        if (!_recording) {
            _wasRecording = false
            _unload()
            return
        }
        _wasRecording = true
        _stoppingRecording = true
        if (waitingBox)
            waitingBox.visible = true
        recorder.stop()
        _recorderStateChanged()
    }

    function _recorderStateChanged() {
        if (!_stoppingRecording || recorder.state !== 0)
            return
        _stoppingRecording = false
        if (waitingBox)
            waitingBox.visible = false
        _unload()
    }

    function _unload() {
        _operationId = databaseManager.unloadProject(stateData.activeProject)
        if (screens && screens.clearCache)
            screens.clearCache()
        if (!_wasRecording && valuesContainer)
            valuesContainer.contextDomainObject = DomainObjectProvider.invalidObject
        if (_operationId === 0)
            running = false
    }

    property Connections _recorderConnections: Connections {
        target: command._stoppingRecording ? command.recorder : null
        ignoreUnknownSignals: true
        function onStateChanged() { command._recorderStateChanged() }
    }

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onProjectUnloadingFinished(operationId, object, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            if (!errorCode.isNoError) {
                var text = command.translationHelper
                        ? command.translationHelper.errorMessageFromErrorCode(errorCode) : ""
                command.messageBox.error(text !== "" ? text
                                                     : command.tr.msg("MsgCloseProjectFailed",
                                                                      "The project could not be closed."),
                                         command.tr.msg("ErrorMessageCaption", "Error"),
                                         function() { command.running = false },
                                         CommandTexts.codeArgs(errorCode))
                return
            }
            var invalid = DomainObjectProvider.invalidObject
            command.stateData.activeInspection = invalid
            command.stateData.activeStructure = invalid
            command.stateData.activeJob = invalid
            command.stateData.activeProject = invalid
            // Read again only now: the unloading closes the project's database meanwhile.
            command.metaModels.init()
            command.metaModels.initEditModel()
            // Screens of the closed project stay nowhere on the stack.
            if (command.screens && command.screens.closeAllExceptTopAndBottom)
                command.screens.closeAllExceptTopAndBottom()
            command.running = false
        }
    }
}
