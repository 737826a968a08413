import QtQuick 2.15
import screens.screens 1.0
import utils 1.0
import utils.contactmanagement 1.0
import "CommandTexts.js" as CommandTexts

// Writes the project data screen's form to the project. The run ends on a failure; on success
// the data screen ends it after projectSaved, which waits until the project's participant
// models have reloaded.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var metaModels: MetaModels

    property var projectPropertyListModel: null
    property var projectObject: null
    signal projectSavingFailed()
    signal projectSaved()
    signal validationFailed(int index)

    property int _operationId: 0
    property bool _saved: false

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.SaveProject"
    }

    text: tr.txt("TxtButtonOK", "OK")
    icon: typeof design !== "undefined" ? design.icons.ok : null

    function run() {
        var model = projectPropertyListModel
        // The form validates as it is edited; it is not validated again here.
        if (model.hasValidationErrors) {
            var results = model.queryValidationResults()
            messageBox.info(translationHelper ? translationHelper.validationFailuresToString(results) : "",
                            tr.msg("ValidationFailedTitle", "Input validation failed"),
                            function() {
                                command.running = false
                                var first = -1
                                for (var i = 0; i < results.length && first < 0; ++i) {
                                    if (results[i] !== 0)
                                        first = i
                                }
                                command.validationFailed(first)
                            })
            return
        }
        _operationId = databaseManager.writeChangeSetToObject(projectObject, model.getChangeSet())
        if (_operationId === 0) {
            running = false
            projectSavingFailed()
        }
    }

    function _announceWhenIdle() {
        if (!_saved || metaModels.pendingProjectParticipantReload)
            return
        _saved = false
        projectSaved()
    }

    property Connections _metaModelsConnections: Connections {
        target: command._saved ? command.metaModels : null
        ignoreUnknownSignals: true
        function onPendingProjectParticipantReloadChanged() { command._announceWhenIdle() }
    }

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectChangeSetWritingFinished(operationId, object, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            if (!errorCode.isNoError) {
                command.messageBox.error(command.translationHelper
                                         ? command.translationHelper.errorMessageFromErrorCode(errorCode)
                                         : "", command.tr.msg("ErrorMessageCaption", "Error"),
                                         function() {
                                             command.running = false
                                             command.projectSavingFailed()
                                         }, CommandTexts.codeArgs(errorCode))
                return
            }
            command.metaModels.reloadProjectModels(command.projectObject)
            command._saved = true
            command._announceWhenIdle()
        }
    }
}
