import QtQuick 2.15
import Tavrin.AppLogic.Validation 1.0
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts
import "RelatedObjectHelpers.js" as RelatedObjectHelpers

// What CreateObject and SaveObject share: the forms of an object, its second object, its node's
// parts and connections and the nodes at either end; their validation with the operator's
// answers to duplicates and empty fields; and the queue of related operations that run one after
// the other once the object itself is written. A failure stops the queue; what ran stays done.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var messageBox: MessageBox

    property var primaryObjectContentListModel: null
    property var secondaryObjectContentListModel: null
    property var nodePartEditors: []
    property var connectionItems: []
    property var upstreamNodeObjectContentListModel: null
    property var downstreamNodeObjectContentListModel: null

    property string translationClassName: ""
    property Translator tr: Translator { translationClassName: command.translationClassName }

    signal validationFailed(var model, int index)

    // The one database operation waited for, and what the run has seen so far.
    property QtObject _state: QtObject {
        property int dbOperationId: 0
        property var failedModel: null
        property bool primaryDone: false
        property bool pipeDuplicateAccepted: false
        property bool nodeDuplicateAccepted: false
        property bool emptyFieldsAccepted: false
        property bool stoppedAfterFirstValidation: false
        property bool stoppedAfterUpstreamNodeValidation: false
        property bool stoppedAfterDownstreamNodeValidation: false
        property var createdObject: null
        property var queue: []
        property var current: null
    }

    icon: typeof design !== "undefined" ? design.icons.ok : null

    // Validation with the answers of this run; false when the run waits for the operator or ends.
    function validateModelData(model, objectType) {
        if (objectType === DatabaseManager.ObjectTypeInvalid || !model)
            return true
        model.validateModel()
        if (!model.hasValidationErrors)
            return true
        var results = model.queryValidationResults()
        var original = results.slice()
        var pipeDuplicate = false
        var nodeDuplicate = false
        var empty = false
        var other = false
        for (var i = 0; i < results.length; ++i) {
            switch (results[i]) {
            case Validator.ValidationSuccess:
                break
            case Validator.ValidationFailedPipeNameDuplicate:
                pipeDuplicate = true
                results[i] = Validator.ValidationSuccess
                break
            case Validator.ValidationFailedNodeNameDuplicate:
                nodeDuplicate = true
                results[i] = Validator.ValidationSuccess
                break
            case Validator.ValidationFailedEmptyInput:
                empty = true
                break
            default:
                other = true
            }
        }
        var firstFailure = _firstFailure(original)
        if (nodeDuplicate && !_state.nodeDuplicateAccepted) {
            _askDuplicate(model, firstFailure, true)
            return false
        }
        if (pipeDuplicate && !_state.pipeDuplicateAccepted) {
            _askDuplicate(model, firstFailure, false)
            return false
        }
        if (!other && !empty)
            return true
        var caption = tr.msg("ValidationFailedTitle", "Input validation failed")
        var text = translationHelper ? translationHelper.validationFailuresToString(results) : ""
        if (empty && !other) {
            if (_state.emptyFieldsAccepted)
                return true
            messageBox.question(text, caption, function(answer) {
                if (answer === MessageBox.Action.Yes) {
                    command._state.emptyFieldsAccepted = true
                    command.run()
                    return
                }
                command.emptyFieldsRejected(model, firstFailure)
                command.running = false
            })
            return false
        }
        _state.failedModel = model
        messageBox.info(text, caption, function() {
            command.resetState(true)
            command.validationFailed(model, firstFailure)
        })
        return false
    }

    // A hook for SaveObject, which tells its screen which field the operator left empty.
    function emptyFieldsRejected(model, index) {
    }

    // The first row that failed and is not a duplicate the operator accepted; -1 when none.
    function _firstFailure(results) {
        for (var i = 0; i < results.length; ++i) {
            var result = results[i]
            if (result === Validator.ValidationSuccess
                    || (result === Validator.ValidationFailedPipeNameDuplicate
                        && _state.pipeDuplicateAccepted)
                    || (result === Validator.ValidationFailedNodeNameDuplicate
                        && _state.nodeDuplicateAccepted))
                continue
            return i
        }
        return -1
    }

    function _askDuplicate(model, firstFailure, node) {
        _state.failedModel = model
        var text = node ? tr.msg("TxtNodeNameDuplicate",
                                 "A node with the same name exists already.\nAre you sure you want to continue?")
                        : tr.msg("TxtNameDuplicate",
                                 "A section or lateral with the same name exists already.\nAre you sure you want to continue?")
        messageBox.question(text, tr.msg("CaptionNameDuplicate", "Duplicated name"),
                            function(answer) {
                                if (answer === MessageBox.Action.Yes) {
                                    if (node)
                                        command._state.nodeDuplicateAccepted = true
                                    else
                                        command._state.pipeDuplicateAccepted = true
                                    command.run()
                                    return
                                }
                                command.resetState(false)
                                command.validationFailed(model, firstFailure)
                            })
    }

    // The node's parts and connections; a connection without its type is refused with its text.
    function validateRelated() {
        var validate = function(model, type) { return command.validateModelData(model, type) }
        if (!RelatedObjectHelpers.validateNodePartEditors(nodePartEditors, validate,
                                                          DatabaseManager.ObjectTypeNodePart))
            return false
        return RelatedObjectHelpers.validateConnectionItems(
                    connectionItems, validate, DatabaseManager.ObjectTypeNodeEntry,
                    function(item) { command._missingConnectionType(item) })
    }

    function _missingConnectionType(item) {
        var text = typeof item.queryRequiredTypeValidationMessage === "function"
                ? item.queryRequiredTypeValidationMessage() : ""
        if (!text)
            text = tr.msg("TxtConnectionTypeRequired", "NOE_Type is required for connections.")
        var index = typeof item.queryRequiredTypeValidationIndex === "function"
                ? item.queryRequiredTypeValidationIndex() : -1
        messageBox.info(text, tr.msg("ValidationFailedTitle", "Input validation failed"),
                        function() {
                            command.resetState(true)
                            command.validationFailed(item.contentModel, index)
                        })
    }

    // Whether the nodes at either end are checked first: 3D projects and manhole inspections.
    function checksEndNodes() {
        if (!stateData)
            return false
        var flags = stateData.featureFlags
        return stateData.project3dActive === true || (flags && flags.manholeInspection === true)
    }

    function resetState(keepDuplicateNameAccepted) {
        _state.failedModel = null
        _state.primaryDone = false
        if (!keepDuplicateNameAccepted) {
            _state.pipeDuplicateAccepted = false
            _state.nodeDuplicateAccepted = false
        }
        _state.stoppedAfterFirstValidation = false
        _state.createdObject = null
        _state.queue = []
        _state.current = null
        running = false
    }

    // Starts the next related operation; false when none is left.
    function runNextRelated() {
        while (_state.queue.length > 0) {
            var operation = _state.queue[0]
            _state.queue = _state.queue.slice(1)
            _state.current = operation
            var id = 0
            if (operation.kind === "create")
                id = databaseManager.createObject(operation.type, operation.parent,
                                                  operation.model.getChangeSet())
            else if (operation.kind === "update")
                id = databaseManager.writeChangeSetToObject(operation.object,
                                                            operation.model.getChangeSet())
            else if (operation.kind === "delete")
                id = databaseManager.deleteObject(operation.object)
            else
                continue
            _state.dbOperationId = id
            return true
        }
        _state.current = null
        return false
    }

    // The result of a database operation; true when it is this command's and succeeded.
    function takeResult(operationId, errorCode, failed) {
        if (operationId !== _state.dbOperationId)
            return false
        _state.dbOperationId = 0
        if (errorCode.isNoError)
            return true
        showDatabaseError(errorCode, failed)
        return false
    }

    function showDatabaseError(errorCode, failed) {
        var text = translationHelper ? translationHelper.errorMessageFromErrorCode(errorCode) : ""
        messageBox.error(text, tr.msg("ErrorMessageCaption", "Error"), function() {
            command.resetState(false)
            failed()
        }, CommandTexts.codeArgs(errorCode))
    }
}
