import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0

// "Delete Photo N" of the photo management screen, through the database manager.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property int slot: -1
    property var photoObject: DomainObjectProvider.invalidObject
    property int _operationId: 0

    signal photoDeleted()

    property Translator tr: Translator { translationClassName: "Tavrin.Merivane.App.DeletePhotoInSlot" }

    text: tr.txt("TxtButtonDeletePhotoSlot", "Delete Photo {0}", [slot])
    icon: typeof design !== "undefined" ? design.icons.deleteButton : null
    executionEnabled: photoObject && photoObject.valid === true

    function run() {
        messageBox.question(tr.msg("MsgPhotoDeletionQuery", "Are you sure you want to delete this photo?"),
                            tr.msg("MsgConfirmationRequired", "Confirmation required"),
                            function(answer) {
                                if (answer !== MessageBox.Action.Yes || !command.databaseManager) {
                                    command.running = false
                                    return
                                }
                                command._operationId = command.databaseManager.deleteObject(
                                            command.photoObject)
                                if (command._operationId === 0)
                                    command.running = false
                            })
    }

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectDeletionFinished(operationId, object, errorCode) {
            if (operationId !== command._operationId)
                return
            command._operationId = 0
            if (!errorCode.isNoError) {
                command.messageBox.error(command.translationHelper
                                         ? command.translationHelper.errorMessageFromErrorCode(errorCode)
                                         : "", command.tr.msg("ErrorMessageCaption", "Error"),
                                         function() { command.running = false },
                                         { errorCode: errorCode.errorCode })
                return
            }
            command.running = false
            command.photoDeleted()
        }
    }
}
