import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import utils.contactmanagement 1.0
import "CommandTexts.js" as CommandTexts

// Opens a project: its database is repaired first (a failed repair never loads it), then it is
// loaded and its data screen shown; accepting that screen makes it the active project,
// rejecting it unloads it again.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var metaModels: MetaModels

    property string projectPath: ""
    // The caption of the repair's error box; ContinueLastProject gives its own.
    property string repairErrorCaption: tr.msg("ErrorMessageCaption", "Error")
    property bool emitsProjectLoaded: true
    signal projectLoaded(var project)

    property int _operationId: 0
    property var _project: null

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.LoadProjectCommand"
    }
    property FixProjectDatabase _fix: FixProjectDatabase { }
    property DBCheck _dbCheck: DBCheck { }
    property CheckDBVersion _versionCheck: CheckDBVersion { dbCheck: command._dbCheck }

    text: tr.txt("TxtCommandLoadProject", "Load Project")
    icon: typeof design !== "undefined" ? design.icons.continueProject : null
    executionEnabled: projectPath !== ""

    function run() {
        loadPath(projectPath)
    }

    function loadPath(path) {
        _fix.projectPathList = [path]
        _fix.executionAfterProjectsFixed = function(errorText, errorCode) {
            if (errorText || errorCode) {
                command.messageBox.error(errorText, command.repairErrorCaption,
                                         function() { command.running = false },
                                         CommandTexts.codeArgs(errorCode))
                return
            }
            command._operationId = command.databaseManager.loadProject(path)
            if (command._operationId === 0)
                command.running = false
        }
        _fix.execute()
    }

    function _showError(errorCode, done) {
        messageBox.error(translationHelper ? translationHelper.errorMessageFromErrorCode(errorCode)
                                           : "",
                         tr.msg("ErrorMessageCaption", "Error"), done,
                         CommandTexts.codeArgs(errorCode))
    }

    function _loaded(project) {
        _project = project
        var job = project.getChildObject(Database.ObjectTypeJob, 0)
        metaModels.init()
        // Behind a message box the data screen only waits: it calls back once it was shown,
        // or could not be.
        var postponed = screens !== null && typeof screens.topScreenKey === "function"
                && screens.topScreenKey() === "MessageBox"
        var shown = screens ? screens.show("ProjectManagment::ProjectEditScreen", {
            screenCallback: function(result) { command._dataScreenClosed(result, job) },
            projectObject: project,
            jobObject: job,
            rejectButtonText: tr.txt("TxtButtonCloseProject", "Close Project"),
            acceptButtonText: tr.txt("TxtButtonContinueProject", "Continue Project"),
            participantEditMode: false
        }) : null
        if (!shown && !postponed) {
            // No data screen to accept: the project must not stay loaded behind the operator.
            _unload()
            return
        }
        _versionCheck.validateDB(project.queryDatabaseFileName())
    }

    function _dataScreenClosed(result, job) {
        if (result !== undefined && result !== null) {
            stateData.activeProject = _project
            stateData.activeJob = job
            var project = stateData.activeProject
            _project = null
            running = false
            if (emitsProjectLoaded)
                projectLoaded(project)
            return
        }
        _unload()
    }

    function _unload() {
        var project = _project
        _project = null
        _operationId = databaseManager.unloadProject(project)
        if (_operationId === 0)
            running = false
    }

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onProjectLoadingFinished(operationId, object, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            if (!errorCode.isNoError || !object.valid) {
                command._showError(errorCode, function() { command.running = false })
                return
            }
            command._loaded(object)
        }
        function onProjectUnloadingFinished(operationId, object, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            command.running = false
            if (!errorCode.isNoError)
                command._showError(errorCode, null)
        }
    }
}
