import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// Repairs the databases of the listed projects one after the other; the first failure stops
// the rest. The list is consumed: callers fill it anew for every run. The callback gets an
// error text and code, or nothing when every repair succeeded.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var codes: _merivane ? _merivane.errorCodeHelper : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var projectPathList: []
    property var executionAfterProjectsFixed: function(errorText, errorCode) { }
    property int _operationId: 0

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.FixProjectDatabaseCommand"
    }

    function run() {
        if (!projectPathList || projectPathList.length === 0) {
            _finish(tr.msg("FailedToFixProjectEmptyPathList",
                           "Error during fixing procedure, project path list is empty."),
                    codes ? codes.fixProjectDatabaseEmptyErrorCode : null)
            return
        }
        _fixNext()
    }

    function _fixNext() {
        var path = String(projectPathList[0])
        projectPathList = projectPathList.slice(1)
        _operationId = databaseManager ? databaseManager.fixProjectDatabase(path) : 0
        // Nothing started: no answer will come, and the project stays unrepaired.
        if (_operationId === 0) {
            projectPathList = []
            _finish(tr.msg("FailedToFixProject", "Error during fixing procedure."),
                    codes ? codes.fixProjectDatabaseEmptyErrorCode : null)
        }
    }

    // Ends the run before the callback, which may start the next command.
    function _finish(errorText, errorCode) {
        running = false
        executionAfterProjectsFixed(errorText, errorCode)
    }

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onProjectDatabaseFixed(operationId, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            if (!errorCode.isNoError) {
                command.projectPathList = []
                command._finish(command.translationHelper
                                ? command.translationHelper.errorMessageFromErrorCode(errorCode)
                                : "", errorCode)
                return
            }
            if (command.projectPathList.length > 0)
                command._fixNext()
            else
                command._finish("", null)
        }
    }
}
