import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts

// Renames the observation photos of the project after their observations' order.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var hostScreenController: null
    property var projectObject: DomainObjectProvider.invalidObject
    property bool operationInProgress: false
    property int dbOperationId: 0

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.RegenerateObservationPictureNumberingCommand"
    }

    text: tr.txt("TxtButtonRegeneratePhotoNumbering", "Regenerate\nPhoto\nNumbers")
    executionEnabled: projectObject !== null && projectObject !== undefined
                      && projectObject.valid === true && !operationInProgress

    function _finish() {
        if (hostScreenController)
            hostScreenController.operationInProgress = false
        running = false
    }

    function run() {
        if (!projectObject || !projectObject.valid) {
            running = false
            return
        }
        if (hostScreenController)
            hostScreenController.operationInProgress = true
        dbOperationId = databaseManager.regenerateObservationPictureNumbering(projectObject)
        if (dbOperationId === 0)
            _finish()
    }

    property Connections _databaseConnections: Connections {
        target: command.dbOperationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObservationPictureNumberingGenerationFinished(operationId, errorCode) {
            if (operationId !== command.dbOperationId)
                return
            command.dbOperationId = 0
            if (errorCode.isNoError) {
                command.messageBox.info(command.tr.msg("MsgRegeneratePhotoNumberingFinishedText",
                                                       "Photo numbers were regenerated successfully."),
                                        command.tr.msg("MsgRegeneratePhotoNumberingFinishedTitle",
                                                       "Photo numbering updated"),
                                        function() { command._finish() })
                return
            }
            command.messageBox.error(command.translationHelper
                                     ? command.translationHelper.errorMessageFromErrorCode(errorCode) : "",
                                     command.tr.msg("ErrorMessageCaption", "Error"),
                                     function() { command._finish() },
                                     CommandTexts.codeArgs(errorCode))
        }
    }
}
