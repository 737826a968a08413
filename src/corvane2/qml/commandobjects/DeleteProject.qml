import QtQuick 2.15
import Tavrin.Shared.FileIO 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts

// Deletes project folders after a question. A folder that could not be removed is reported
// with its error; the last project path is cleared only when that project is gone.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var codes: _merivane ? _merivane.errorCodeHelper : null
    property var messageBox: MessageBox

    property var projectPath: []
    property var projectName: []
    property int projectsItemNumber: 0
    signal projectDeleted()

    property var _deleting: []
    property int _deleteError: 0
    property bool _started: false
    // The deletion runs on its own thread: its end is the return to idle after a busy state.
    property bool _busySeen: false

    property FileDeleteController deleteController: FileDeleteController { }
    property FileSystemHelper _files: FileSystemHelper { }

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.DeleteProjectCommand"
    }

    readonly property bool _hasSelection: projectPath !== undefined && projectPath !== null
                                          && String(projectPath) !== ""
                                          && projectName !== undefined && projectName !== null
                                          && String(projectName) !== ""

    text: tr.txt("TxtButtonDeleteProject", "Delete Project")
    icon: typeof design !== "undefined" ? design.icons.deleteButton : null
    executionEnabled: _hasSelection || projectsItemNumber > 0

    function _list(value) {
        if (value === undefined || value === null)
            return []
        if (typeof value === "string")
            return value === "" ? [] : [value]
        var list = []
        for (var i = 0; i < value.length; ++i)
            list.push(String(value[i]))
        return list
    }

    function run() {
        var paths = _list(projectPath)
        var names = _list(projectName)
        messageBox.question(tr.msg("MsgDeleteProject",
                                   "Are you sure you want to delete selected project?: ")
                            + CommandTexts.quoted(names),
                            tr.msg("MsgDeleteProjectCaption", "Confirmation required"),
                            function(answer) {
                                if (answer === MessageBox.Action.Yes)
                                    command._delete(paths)
                                else
                                    command.running = false
                            })
    }

    function _delete(paths) {
        _deleting = paths
        _deleteError = 0
        if (paths.length === 0) {
            running = false
            return
        }
        _busySeen = false
        _started = true
        deleteController.deleteDirectories(paths)
    }

    function _stateChanged() {
        if (!_started)
            return
        if (deleteController.state !== FileDeleteController.StateIdle) {
            _busySeen = true
            return
        }
        if (!_busySeen)
            return
        _started = false
        var left = []
        for (var i = 0; i < _deleting.length; ++i) {
            if (_files.folderExists(_deleting[i]))
                left.push(_files.dirNameFromPath(_deleting[i]))
        }
        var last = stateData ? stateData.lastProjectPath : ""
        if (last !== "" && _deleting.indexOf(last) >= 0 && !_files.folderExists(last))
            stateData.lastProjectPath = ""
        _deleting = []
        if (left.length > 0 || _deleteError !== 0) {
            var code = codes ? codes.fileDeleteErrorCode(_deleteError !== 0
                                                         ? _deleteError
                                                         : FileDeleteController.ErrorDirectoryDeletionFailed)
                             : null
            messageBox.error(tr.msg("MsgDeleteProjectFailed", "The project could not be deleted")
                             + (left.length > 0 ? ": " + CommandTexts.quoted(left) : ""),
                             tr.msg("ErrorMessageCaption", "Error"),
                             function() {
                                 command.running = false
                                 command.projectDeleted()
                             }, CommandTexts.codeArgs(code))
            return
        }
        running = false
        projectDeleted()
    }

    property Connections _controllerConnections: Connections {
        target: command.deleteController
        function onStateChanged() { command._stateChanged() }
        function onErrorOccurred(errorCode) {
            if (command._deleteError === 0)
                command._deleteError = errorCode
        }
    }
}
