import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts

// Deletes an object of the project after a question; a node that other objects still use is
// refused without asking.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox
    property var dbObject: DomainObjectProvider.invalidObject
    signal objectDeleted()
    property int _operationId: 0

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.DeleteObjectCommand"
    }

    readonly property int _type: dbObject && dbObject.valid ? dbObject.objectType
                                                           : DatabaseManager.ObjectTypeInvalid
    // Caption key, caption, confirmation key, confirmation, by object type.
    readonly property var _texts: {
        switch (_type) {
        case DatabaseManager.ObjectTypeSection:
            return ["TxtButtonDeleteSection", "Delete Section", "MsgDeleteSection",
                    "Are you sure you want to delete the currently selected section?"]
        case DatabaseManager.ObjectTypeLateral:
            return ["TxtButtonDeleteLateral", "Delete Lateral", "MsgDeleteLateral",
                    "Are you sure you want to delete the currently selected lateral?"]
        case DatabaseManager.ObjectTypeNode:
            return ["TxtButtonDeleteManhole", "Delete Manhole", "MsgDeleteManhole",
                    "Are you sure you want to delete the currently selected manhole?"]
        case DatabaseManager.ObjectTypeNodePart:
            return ["TxtButtonDeleteNodePart", "Delete Node Part", "MsgDeleteNodePart",
                    "Are you sure you want to delete the currently selected node part?"]
        case DatabaseManager.ObjectTypePipeInspection:
            return ["TxtButtonDeleteInspection", "Delete Inspection", "MsgDeleteInspection",
                    "Are you sure you want to delete the currently selected inspection?"]
        case DatabaseManager.ObjectTypeNodeInspection:
            return ["TxtButtonDeleteNodeInspection", "Delete Node Inspection",
                    "MsgDeleteNodeInspection",
                    "Are you sure you want to delete the currently selected node inspection?"]
        case DatabaseManager.ObjectTypePipeObservation:
        case DatabaseManager.ObjectTypeNodeObservation:
            return ["TxtButtonDeleteObservation", "Delete Observation", "MsgDeleteObservation",
                    "Are you sure you want to delete the currently selected observation?"]
        case DatabaseManager.ObjectTypePipeObservationPhoto:
        case DatabaseManager.ObjectTypeNodeObservationPhoto:
        case DatabaseManager.ObjectTypeDocumentPhoto:
            return ["TxtButtonDeletePhoto", "Delete Photo", "MsgDeletePhoto",
                    "Are you sure you want to delete the currently selected photo?"]
        case DatabaseManager.ObjectTypePipeObservationVideo:
        case DatabaseManager.ObjectTypeNodeObservationVideo:
        case DatabaseManager.ObjectTypeDocumentVideo:
            return ["TxtButtonDeleteVideo", "Delete Video", "MsgDeleteVideo",
                    "Are you sure you want to delete the currently selected video?"]
        case DatabaseManager.ObjectTypeParticipant:
            return ["TxtButtonDeleteParticipant", "Delete Participant", "", ""]
        case DatabaseManager.ObjectTypeOperator:
            return ["TxtButtonDeleteOperatorEntry", "Delete Operator", "", ""]
        case DatabaseManager.ObjectTypeEquipment:
            return ["TxtButtonDeleteEquipment", "Delete Equipment", "", ""]
        default:
            return ["TxtButtonDeleteObject", "Delete...", "", ""]
        }
    }

    text: tr.txt(_texts[0], _texts[1])
    icon: typeof design !== "undefined" ? design.icons.deleteButton : null
    executionEnabled: dbObject !== null && dbObject !== undefined && dbObject.valid === true

    function run() {
        if (_type === DatabaseManager.ObjectTypeNode && databaseManager.hasDependencies(dbObject)) {
            messageBox.info(tr.msg("MsgDeleteObjectNodeDependencyText", "Node cannot be deleted"),
                            tr.msg("MsgDeleteObjectNodeDependencyCaption", "Confirmation required"),
                            function() { command.running = false })
            return
        }
        messageBox.question(_texts[2] !== "" ? tr.msg(_texts[2], _texts[3]) : "",
                            tr.msg("MsgDeleteObjectCaption", "Confirmation required"),
                            function(answer) {
                                if (answer !== MessageBox.Action.Yes) {
                                    command.running = false
                                    return
                                }
                                command._operationId = command.databaseManager.deleteObject(command.dbObject)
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
                                         CommandTexts.codeArgs(errorCode))
                return
            }
            command.running = false
            command.objectDeleted()
        }
    }
}
