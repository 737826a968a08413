import QtQuick 2.15
import Tavrin.Database 1.0
import "RelatedObjectHelpers.js" as RelatedObjectHelpers

// Writes an object's form, then its second object's, then deletes, creates and updates the
// node's parts and connections, one after the other.
ObjectFormCommand {
    id: command

    property var primaryObject: DomainObjectProvider.invalidObject
    property var secondaryObject: DomainObjectProvider.invalidObject

    signal rejectEmptyFields(var model, int index)
    signal objectSavingFailed()
    signal objectSaved()
    // Declared for the screens that listen to both commands; saving never stops there.
    signal stoppedAfterUpstreamNodeValidation()
    signal stoppedAfterDownstreamNodeValidation()

    translationClassName: "Tavrin.Merivane.App.SaveObject"
    text: tr.txt("TxtButtonOK", "OK")

    function emptyFieldsRejected(model, index) {
        rejectEmptyFields(model, index)
    }

    // Database failures of a save come as information boxes.
    function showDatabaseError(errorCode, failed) {
        var text = translationHelper ? translationHelper.errorMessageFromErrorCode(errorCode) : ""
        messageBox.info(text, tr.msg("ErrorMessageCaption", "Error"), function() {
            command.resetState(false)
            failed()
        })
    }

    function run() {
        if (checksEndNodes()) {
            if (upstreamNodeObjectContentListModel
                    && !validateModelData(upstreamNodeObjectContentListModel,
                                          DatabaseManager.ObjectTypeNode))
                return
            if (downstreamNodeObjectContentListModel
                    && !validateModelData(downstreamNodeObjectContentListModel,
                                          DatabaseManager.ObjectTypeNode))
                return
        }
        var primaryType = primaryObject && primaryObject.valid ? primaryObject.objectType
                                                               : DatabaseManager.ObjectTypeInvalid
        if (!validateModelData(primaryObjectContentListModel, primaryType))
            return
        // Checked whenever given, also before its object exists.
        if (secondaryObjectContentListModel) {
            var secondaryType = secondaryObject && secondaryObject.valid
                    ? secondaryObject.objectType : primaryType
            if (!validateModelData(secondaryObjectContentListModel, secondaryType))
                return
        }
        if (!validateRelated())
            return
        _state.emptyFieldsAccepted = false
        _state.dbOperationId = databaseManager.writeChangeSetToObject(
                    primaryObject, primaryObjectContentListModel.getChangeSet())
    }

    function _startRelated() {
        _state.queue = RelatedObjectHelpers.buildSaveOperations(
                    nodePartEditors, connectionItems, DatabaseManager.ObjectTypeNodePart,
                    DatabaseManager.ObjectTypeNodeEntry, primaryObject)
        if (!runNextRelated()) {
            resetState(false)
            objectSaved()
        }
    }

    function _written() {
        if (_state.current) {
            if (!runNextRelated()) {
                resetState(false)
                objectSaved()
            }
            return
        }
        if (_state.primaryDone) {
            _startRelated()
            return
        }
        _state.primaryDone = true
        if (secondaryObject && secondaryObject.valid && secondaryObjectContentListModel) {
            _state.dbOperationId = databaseManager.writeChangeSetToObject(
                        secondaryObject, secondaryObjectContentListModel.getChangeSet())
            return
        }
        _startRelated()
    }

    // A related creation or deletion counts only while such an operation is current.
    function _relatedDone(operationId, errorCode, kind) {
        if (operationId !== _state.dbOperationId)
            return
        if (!takeResult(operationId, errorCode, function() { command.objectSavingFailed() }))
            return
        if (_state.current && _state.current.kind === kind)
            _written()
    }

    property Connections _databaseConnections: Connections {
        target: command._state.dbOperationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectChangeSetWritingFinished(operationId, object, errorCode) {
            if (operationId !== command._state.dbOperationId)
                return
            if (command.takeResult(operationId, errorCode,
                                   function() { command.objectSavingFailed() }))
                command._written()
        }
        function onObjectCreationFinished(operationId, object, errorCode) {
            command._relatedDone(operationId, errorCode, "create")
        }
        function onObjectDeletionFinished(operationId, object, errorCode) {
            command._relatedDone(operationId, errorCode, "delete")
        }
    }
}
