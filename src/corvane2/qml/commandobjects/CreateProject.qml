import QtQuick 2.15
import Tavrin.UiTools 1.0
import Tavrin.AppLogic.Models 1.0
import screens.screens 1.0
import utils 1.0
import utils.contactmanagement 1.0
import "CommandTexts.js" as CommandTexts

// Creates a project from the creation screen's form. The run ends on a failure; on success the
// creation screen ends it after projectCreated, which waits until the participant models have
// reloaded for the new project.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var metaModels: MetaModels

    property var projectPropertyListModel: null
    signal projectCreationFailed()
    signal projectCreated(var project)
    signal validationFailed(int index)

    property int _operationId: 0
    property var _createdProject: null
    readonly property bool _modelsBusy: metaModels.pendingProjectParticipantReload
                                        || metaModels.globalModelsWorking

    property FileSystemHelper _fileSystem: FileSystemHelper { }
    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.CreateProject"
    }

    text: tr.txt("TxtButtonCreateProject", "Create Project")
    icon: typeof design !== "undefined" ? design.icons.ok : null

    // The index of the first failing row, -1 when every row passed.
    function firstFailure(results) {
        for (var i = 0; i < results.length; ++i) {
            if (results[i] !== 0)
                return i
        }
        return -1
    }

    function validationText(results) {
        return translationHelper ? translationHelper.validationFailuresToString(results) : ""
    }

    function run() {
        var model = projectPropertyListModel
        model.validateModel()
        if (model.hasValidationErrors) {
            var results = model.queryValidationResults()
            messageBox.info(validationText(results),
                            tr.msg("ValidationFailedTitle", "Input validation failed"),
                            function() {
                                command.running = false
                                command.validationFailed(command.firstFailure(results))
                            })
            return
        }
        // The name becomes the project's folder under the projects root.
        var nameRow = ProjectPropertyListModelPrivate.PropertyIndexProjectName
        var name = model.data(model.index(nameRow, 0), ProjectPropertyListModel.RoleInputValue)
        if (!_fileSystem.isPlainProjectName(name)) {
            messageBox.info(tr.msg("MsgInvalidProjectName",
                                   "A project name cannot contain \"/\" or \"\\\", cannot begin with \".\" and cannot be \"..\"")
                            + ": \"" + name + "\"",
                            tr.msg("ValidationFailedTitle", "Input validation failed"),
                            function() {
                                command.running = false
                                command.validationFailed(nameRow)
                            })
            return
        }
        create(model)
    }

    // Starts the creation; the run goes on in the answer.
    function create(model) {
        _createdProject = null
        _operationId = databaseManager.createProject(model.getChangeSet())
        if (_operationId === 0) {
            running = false
            projectCreationFailed()
        }
    }

    function _announceWhenIdle() {
        if (_createdProject === null || _modelsBusy)
            return
        var project = _createdProject
        _createdProject = null
        projectCreated(project)
    }

    on_ModelsBusyChanged: _announceWhenIdle()

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onProjectCreationFinished(operationId, object, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            if (!errorCode.isNoError || !object.valid) {
                command.messageBox.error(command.translationHelper
                                         ? command.translationHelper.errorMessageFromErrorCode(errorCode)
                                         : "", command.tr.msg("ErrorMessageCaption", "Error"),
                                         function() {
                                             command.running = false
                                             command.projectCreationFailed()
                                         }, CommandTexts.codeArgs(errorCode))
                return
            }
            command.projectPropertyListModel.updateProjectsList()
            command.metaModels.reloadProjectModels(object)
            command.metaModels.reloadGlobalModels()
            if (command.stateData)
                command.stateData.lastProjectPath = object.queryProjectPath()
            command._createdProject = object
            command._announceWhenIdle()
        }
    }
}
