import QtQuick 2.15
import Tavrin.Database 1.0
import "RelatedObjectHelpers.js" as RelatedObjectHelpers

// Creates an object from its form, then its second object under it (a section's inspection, a
// node's inspection), then the node's new parts and connections, one after the other.
ObjectFormCommand {
    id: command

    property var parentObject: DomainObjectProvider.invalidObject
    property int newObjectType: DatabaseManager.ObjectTypeInvalid
    property int newObjectType2: DatabaseManager.ObjectTypeInvalid
    property bool stopAfterFirstValidation: true
    property bool creationObjectInProgress: false

    signal objectCreationFailed()
    signal objectCreated(var object, var dep, var ref)
    signal stoppedAfterFirstValidation()
    signal stoppedAfterUpstreamNodeValidation()
    signal stoppedAfterDownstreamNodeValidation()

    translationClassName: "Tavrin.Merivane.App.CreateObject"
    text: tr.txt("TxtButtonCreate", "Create")

    function run() {
        creationObjectInProgress = false
        if (checksEndNodes()) {
            if (upstreamNodeObjectContentListModel
                    && !validateModelData(upstreamNodeObjectContentListModel,
                                          DatabaseManager.ObjectTypeNode)) {
                _state.stoppedAfterUpstreamNodeValidation = true
                stoppedAfterUpstreamNodeValidation()
                return
            }
            if (downstreamNodeObjectContentListModel
                    && !validateModelData(downstreamNodeObjectContentListModel,
                                          DatabaseManager.ObjectTypeNode)) {
                _state.stoppedAfterDownstreamNodeValidation = true
                stoppedAfterDownstreamNodeValidation()
                return
            }
        }
        if (!validateModelData(primaryObjectContentListModel, newObjectType))
            return
        if (stopAfterFirstValidation && newObjectType2 !== DatabaseManager.ObjectTypeInvalid
                && !_state.stoppedAfterFirstValidation) {
            _state.stoppedAfterFirstValidation = true
            _state.emptyFieldsAccepted = false
            running = false
            stoppedAfterFirstValidation()
            return
        }
        if (!validateModelData(secondaryObjectContentListModel, newObjectType2))
            return
        if (!validateRelated())
            return
        _state.emptyFieldsAccepted = false
        creationObjectInProgress = true
        _state.dbOperationId = databaseManager.createObject(
                    newObjectType, parentObject, primaryObjectContentListModel.getChangeSet())
    }

    function _startRelated() {
        _state.queue = RelatedObjectHelpers.buildCreateOperations(
                    nodePartEditors, connectionItems, DatabaseManager.ObjectTypeNodePart,
                    DatabaseManager.ObjectTypeNodeEntry)
        for (var i = 0; i < _state.queue.length; ++i)
            _state.queue[i].parent = _state.createdObject
        if (!runNextRelated())
            _finish()
    }

    function _finish() {
        var object = _state.createdObject
        var standaloneNode = newObjectType === DatabaseManager.ObjectTypeNode
                && newObjectType2 === DatabaseManager.ObjectTypeInvalid
        var model = primaryObjectContentListModel
        var withReferences = standaloneNode && model && model.isEmptyRef()
        var dep = withReferences ? model.dependencyFields : undefined
        var ref = withReferences ? model.referenceFields : undefined
        resetState(false)
        _state.emptyFieldsAccepted = false
        objectCreated(object, dep, ref)
    }

    function _created(object) {
        if (_state.current) {
            if (!runNextRelated())
                _finish()
            return
        }
        if (newObjectType === DatabaseManager.ObjectTypeNode
                && newObjectType2 === DatabaseManager.ObjectTypeInvalid && !_state.primaryDone) {
            _state.createdObject = object
            _startRelated()
            return
        }
        if (_state.primaryDone) {
            _startRelated()
            return
        }
        if (newObjectType2 !== DatabaseManager.ObjectTypeInvalid) {
            _state.primaryDone = true
            _state.createdObject = object
            _state.dbOperationId = databaseManager.createObject(
                        newObjectType2, object, secondaryObjectContentListModel.getChangeSet())
            return
        }
        if (newObjectType === DatabaseManager.ObjectTypePipeInspection
                || newObjectType === DatabaseManager.ObjectTypeNodeInspection) {
            // The creation screen closes on this; the run stays marked until then.
            objectCreated(object, undefined, undefined)
            return
        }
        resetState(false)
    }

    property Connections _databaseConnections: Connections {
        target: command._state.dbOperationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectCreationFinished(operationId, object, errorCode) {
            if (operationId !== command._state.dbOperationId)
                return
            if (command.takeResult(operationId, errorCode,
                                   function() { command.objectCreationFailed() }))
                command._created(object)
            command.creationObjectInProgress = false
        }
    }
}
