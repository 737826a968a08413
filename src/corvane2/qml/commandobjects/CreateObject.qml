import QtQuick 2.15
import Tavrin.Database 1.0
import "RelatedObjectHelpers.js" as Helpers

// Creates an object from its form, then its inspection, then its new parts and connections,
// one database operation after the other. The first run stops once after the object's form
// when an inspection follows, so that the operator sees the inspection's form first.
ObjectFormCommand {
    id: command

    property var parentObject: DomainObjectProvider.invalidObject
    property int newObjectType: DatabaseManager.ObjectTypeInvalid
    property int newObjectType2: DatabaseManager.ObjectTypeInvalid
    property bool stopAfterFirstValidation: true
    // Stays set while the object's inspection, parts and connections are still being stored, so
    // that the screen's waiting sign covers the whole creation.
    property bool creationObjectInProgress: false
    // createdObject: what was stored before the failure (the object itself where its inspection
    // or a part failed), or null when nothing was.
    signal objectCreationFailed(var createdObject)
    signal objectCreated(var object, var dependencyFields, var referenceFields)
    signal stoppedAfterFirstValidation()

    // Kept when a later form fails: the operator has seen the inspection's page once, and is not
    // sent back to it on the next press.
    property bool _stoppedOnce: false
    property bool _primaryCreated: false
    property var _createdObject: null

    tr.translationClassName: "Tavrin.Merivane.App.CreateObject"
    text: tr.txt("TxtButtonCreate", "Create")

    function resetCreation(keepDuplicateNameAccepted) {
        _primaryCreated = false
        _stoppedOnce = false
        _createdObject = null
        creationObjectInProgress = false
        resetState(keepDuplicateNameAccepted)
    }

    function run() {
        creationObjectInProgress = false
        if (!validateNodeModels(true))
            return
        if (!validateModelData(primaryObjectContentListModel, newObjectType))
            return
        if (stopAfterFirstValidation && newObjectType2 !== DatabaseManager.ObjectTypeInvalid
                && !_stoppedOnce) {
            _stoppedOnce = true
            _emptyFieldsAccepted = false
            running = false
            stoppedAfterFirstValidation()
            return
        }
        if (!validateModelData(secondaryObjectContentListModel, newObjectType2))
            return
        if (!validateRelatedObjects())
            return
        _emptyFieldsAccepted = false
        creationObjectInProgress = true
        dbOperationId = databaseManager.createObject(newObjectType, parentObject,
                                                     primaryObjectContentListModel.getChangeSet())
        if (dbOperationId === 0)
            _failWithoutCode()
    }

    // The database did not take the operation at all: nothing says why, so the box says what.
    function _failWithoutCode() {
        var created = _createdObject
        resetCreation(false)
        messageBox.error(tr.msg("MsgObjectNotCreated", "The object could not be created."),
                         tr.msg("ErrorMessageCaption", "Error"), function() {
                             command.objectCreationFailed(created)
                         })
    }

    function _createRelated() {
        _queue = Helpers.buildCreateOperations(nodePartEditors, connectionItems,
                                               DatabaseManager.ObjectTypeNodePart,
                                               DatabaseManager.ObjectTypeNodeEntry)
        if (!startNextRelated(_createdObject))
            _finish()
    }

    function _finish() {
        var object = _createdObject
        var standaloneNode = newObjectType === DatabaseManager.ObjectTypeNode
                && newObjectType2 === DatabaseManager.ObjectTypeInvalid
        var model = primaryObjectContentListModel
        var withFields = standaloneNode && model && model.isEmptyRef()
        var dependencies = withFields ? model.dependencyFields : undefined
        var references = withFields ? model.referenceFields : undefined
        resetCreation(false)
        _emptyFieldsAccepted = false
        objectCreated(object, dependencies, references)
    }

    property Connections _databaseConnections: Connections {
        target: command.dbOperationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectCreationFinished(operationId, object, errorCode) {
            if (operationId !== command.dbOperationId)
                return
            command.dbOperationId = 0
            if (!errorCode.isNoError) {
                var created = command._createdObject
                command.showDatabaseError(errorCode, function() {
                    command.resetCreation(false)
                    command.objectCreationFailed(created)
                })
                return
            }
            if (command._current !== null) {
                if (!command.startNextRelated(command._createdObject))
                    command._finish()
                return
            }
            var type = command.newObjectType
            var type2 = command.newObjectType2
            if (type === DatabaseManager.ObjectTypeNode && type2 === DatabaseManager.ObjectTypeInvalid
                    && !command._primaryCreated) {
                command._createdObject = object
                command._primaryCreated = true
                command._createRelated()
                return
            }
            if (command._primaryCreated) {
                command._createRelated()
                return
            }
            if (type2 !== DatabaseManager.ObjectTypeInvalid) {
                command._primaryCreated = true
                command._createdObject = object
                command.dbOperationId = command.databaseManager.createObject(
                            type2, object, command.secondaryObjectContentListModel.getChangeSet())
                if (command.dbOperationId === 0)
                    command._failWithoutCode()
                return
            }
            if (type === DatabaseManager.ObjectTypePipeInspection
                    || type === DatabaseManager.ObjectTypeNodeInspection) {
                // Ended here too: a command left running could never be pressed again.
                command.resetCreation(false)
                command.objectCreated(object, undefined, undefined)
                return
            }
            // Any other object created alone is stored whole: its screen must hear so and close,
            // not wait for a signal that never comes.
            command._createdObject = object
            command._primaryCreated = true
            command._createRelated()
        }
    }
}
