import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts

// Combines the two inspections picked in the abandoned inspection list into one.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var abandonedInspectionModel: null
    property var dbObject: DomainObjectProvider.invalidObject
    signal inspectionsCombined(var inspection)
    property int _operationId: 0

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.CombineInspections"
    }

    text: tr.txt("TxtCombine", "Combine")
    executionEnabled: abandonedInspectionModel !== null
                      && abandonedInspectionModel.selectionReadyForCombining === true

    function run() {
        var inspections = abandonedInspectionModel.queryInspectionsForCombination()
        if (!inspections || inspections.length !== 2) {
            running = false
            return
        }
        _operationId = databaseManager.combineInspections(dbObject, inspections[0].id(),
                                                          inspections[1].id())
        if (_operationId === 0)
            running = false
    }

    property Connections _databaseConnections: Connections {
        target: command._operationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onInspectionCombiningFinished(operationId, object, errorCode) {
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
            var combined = object
            command.messageBox.info(command.tr.msg("MsgCombiningCompletedText",
                                                   "Inspections were successfully combined."),
                                    command.tr.msg("MsgCombiningCompletedTitle",
                                                   "Combine operation completed"),
                                    function() {
                                        command.running = false
                                        command.inspectionsCombined(combined)
                                    })
        }
    }
}
