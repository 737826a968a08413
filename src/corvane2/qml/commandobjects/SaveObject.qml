import QtQuick 2.15
import Tavrin.Database 1.0
import "RelatedObjectHelpers.js" as Helpers

// Writes an object's form, then its inspection's, then deletes, creates and writes its parts
// and connections, one database operation after the other.
ObjectFormCommand {
    id: command

    property var primaryObject: DomainObjectProvider.invalidObject
    property var secondaryObject: DomainObjectProvider.invalidObject
    signal rejectEmptyFields(var model, int index)
    signal objectSavingFailed()
    signal objectSaved()

    property bool _primarySaved: false

    databaseErrorAsInfo: true
    tr.translationClassName: "Tavrin.Merivane.App.SaveObject"
    text: tr.txt("TxtButtonOK", "OK")

    function emptyFieldsRefused(model, index) {
        rejectEmptyFields(model, index)
    }

    function resetSaving() {
        _primarySaved = false
        resetState(false)
    }

    function run() {
        if (!validateNodeModels(false))
            return
        var secondaryType = secondaryObject && secondaryObject.valid ? secondaryObject.objectType
                                                                     : DatabaseManager.ObjectTypePipeInspection
        if (!validateModelData(primaryObjectContentListModel, primaryObject.objectType))
            return
        if (secondaryObjectContentListModel
                && !validateModelData(secondaryObjectContentListModel, secondaryType))
            return
        if (!validateRelatedObjects())
            return
        _emptyFieldsAccepted = false
        dbOperationId = databaseManager.writeChangeSetToObject(
                    primaryObject, primaryObjectContentListModel.getChangeSet())
        if (dbOperationId === 0) {
            resetSaving()
            objectSavingFailed()
        }
    }

    function _startRelated() {
        _queue = Helpers.buildSaveOperations(nodePartEditors, connectionItems,
                                             DatabaseManager.ObjectTypeNodePart,
                                             DatabaseManager.ObjectTypeNodeEntry, primaryObject)
        if (!startNextRelated(primaryObject))
            _finish()
    }

    function _finish() {
        resetSaving()
        objectSaved()
    }

    function _failed(errorCode) {
        showDatabaseError(errorCode, function() {
            command.resetSaving()
            command.objectSavingFailed()
        })
    }

    // A related operation's end: the next one, or the end of the run.
    function _relatedFinished(operationId, errorCode) {
        if (operationId !== dbOperationId)
            return
        dbOperationId = 0
        if (!errorCode.isNoError) {
            _failed(errorCode)
            return
        }
        if (!startNextRelated(primaryObject))
            _finish()
    }

    property Connections _databaseConnections: Connections {
        target: command.dbOperationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectChangeSetWritingFinished(operationId, object, errorCode) {
            if (command._current !== null) {
                command._relatedFinished(operationId, errorCode)
                return
            }
            if (operationId !== command.dbOperationId)
                return
            command.dbOperationId = 0
            if (!errorCode.isNoError) {
                command._failed(errorCode)
                return
            }
            if (command._primarySaved) {
                command._startRelated()
                return
            }
            command._primarySaved = true
            if (command.secondaryObject && command.secondaryObject.valid
                    && command.secondaryObjectContentListModel) {
                command.dbOperationId = command.databaseManager.writeChangeSetToObject(
                            command.secondaryObject,
                            command.secondaryObjectContentListModel.getChangeSet())
                if (command.dbOperationId !== 0)
                    return
            }
            command._startRelated()
        }
        function onObjectCreationFinished(operationId, object, errorCode) {
            command._relatedFinished(operationId, errorCode)
        }
        function onObjectDeletionFinished(operationId, object, errorCode) {
            command._relatedFinished(operationId, errorCode)
        }
    }
}
