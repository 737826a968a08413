import QtQuick 2.15
import Tavrin.UiTools 1.0
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts

// Renames a project folder: Glenmar projects by their three name parts, others by one name.
// A typed name must stay one visible folder name: separators, a leading "." and ".." are refused
// before the database manager sees them.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var nameValidator: typeof specialCharacterValidator !== "undefined"
                                ? specialCharacterValidator : null

    property string projectPath: ""
    property string projectName: ""
    property int _operationId: 0
    property string _newFolder: ""
    // The folder being renamed, held for the run: the list may re-read the projects folder
    // before the rename ends and hand this command another row's path.
    property string _renamedPath: ""
    readonly property var _stateData: _merivane ? _merivane.appStateData : null

    property FileSystemHelper _fileSystem: FileSystemHelper { }
    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenProjectRenameScreen"
    }

    text: tr.txt("TxtButtonRenameProject", "Rename Project")
    icon: typeof design !== "undefined" ? design.icons.editButton : null
    executionEnabled: projectPath !== "" && projectName !== ""

    // The folder's name: the last component, or the one before a trailing "/".
    function folderName(path) {
        var parts = path.split("/")
        if (parts.length > 1 && parts[parts.length - 1] === "")
            parts.pop()
        return parts.length > 0 ? parts[parts.length - 1] : ""
    }

    function rootPath(path) {
        var trimmed = path.length > 1 && path.charAt(path.length - 1) === "/"
                ? path.substring(0, path.length - 1) : path
        var cut = trimmed.lastIndexOf("/")
        return cut > 0 ? trimmed.substring(0, cut) : ""
    }

    function run() {
        if (projectPath === "") {
            running = false
            return
        }
        var type = databaseManager.detectProjectType(projectPath)
        if (type === Database.DetectionFailed) {
            messageBox.error(tr.msg("TxtDatabaseInaccessible",
                                    "Cannot access project database. Project might be open or corrupted."),
                             tr.msg("TxtErrorCaption", "Error"),
                             function() { command.running = false })
            return
        }
        var caption = tr.txt("TxtCaption", "Rename Project")
        var shown
        if (type === Database.Glenmar) {
            var parts = folderName(projectPath).split("_")
            var current = parts.length === 3 ? parts : ["", "", ""]
            shown = screens ? screens.show("ProjectManagementBase::GlenmarProjectRenameScreen", {
                screenCallback: function(result) { command._glenmarChosen(current, result) },
                caption: caption,
                currentPrefix: current[0],
                currentMiddle: current[1],
                currentSuffix: current[2],
                rootProjectPath: rootPath(projectPath)
            }) : null
        } else {
            var oldName = projectName
            shown = screens ? screens.show("Input::ValueInputScreen", {
                screenCallback: function(value) { command._nameChosen(oldName, value) },
                caption: caption,
                text: tr.txt("TxtProjectName", "Project Name"),
                validator: nameValidator,
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase
                                  | Qt.ImhNoPredictiveText,
                defaultValue: oldName
            }) : null
        }
        if (!shown)
            running = false
    }

    function _refuseName(name) {
        messageBox.info(tr.msg("MsgInvalidProjectName",
                               "A project name cannot contain \"/\" or \"\\\", cannot begin with \".\" and cannot be \"..\"")
                        + ": \"" + name + "\"",
                        tr.msg("TxtErrorCaption", "Error"),
                        function() { command.running = false })
    }

    function _nameChosen(oldName, value) {
        var name = value === undefined || value === null ? "" : String(value)
        if (name === "" || name === oldName) {
            running = false
            return
        }
        if (!_fileSystem.isPlainProjectName(name)) {
            _refuseName(name)
            return
        }
        _newFolder = name
        _start(databaseManager.renameProject(projectPath, oldName, name))
    }

    function _glenmarChosen(current, result) {
        if (!result || (result.newPrefix === current[0] && result.newMiddle === current[1]
                        && result.newSuffix === current[2])) {
            running = false
            return
        }
        var parts = [result.newPrefix, result.newMiddle, result.newSuffix]
        for (var i = 0; i < parts.length; ++i) {
            if (!_fileSystem.isPlainFolderName(parts[i])) {
                _refuseName(parts.join("_"))
                return
            }
        }
        // The joined name is the folder: a hidden one would vanish from the project list.
        if (!_fileSystem.isPlainProjectName(parts.join("_"))) {
            _refuseName(parts.join("_"))
            return
        }
        _newFolder = parts.join("_")
        _start(databaseManager.renameGlenmarProject(projectPath, current[0], current[1],
                                                    current[2], parts[0], parts[1], parts[2]))
    }

    function _start(id) {
        _renamedPath = projectPath
        _operationId = id
        if (id === 0)
            running = false
    }

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onProjectRenamingFinished(operationId, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            if (!errorCode.isNoError) {
                command.messageBox.error(command.translationHelper
                                         ? command.translationHelper.errorMessageFromErrorCode(errorCode)
                                         : "", command.tr.msg("ErrorMessageCaption", "Error"),
                                         function() { command.running = false },
                                         CommandTexts.codeArgs(errorCode))
                return
            }
            command._followLastProject()
            command.running = false
        }
    }

    // The last project moved with its folder: continuing it must find it under its new name.
    function _followLastProject() {
        if (!_stateData)
            return
        var last = _stateData.lastProjectPath
        var trimmed = function(path) { return path.replace(/\/+$/, "") }
        if (last === "" || trimmed(last) !== trimmed(_renamedPath))
            return
        _stateData.lastProjectPath = rootPath(_renamedPath) + "/" + _newFolder
                + (last.charAt(last.length - 1) === "/" ? "/" : "")
    }
}
