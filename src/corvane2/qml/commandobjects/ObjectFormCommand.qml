import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import "RelatedObjectHelpers.js" as Helpers
import "CommandTexts.js" as CommandTexts

// What the object create and save commands share: the forms of the object, its inspection, its
// nodes, parts and connections; their validation with the operator's answers to duplicate names
// and empty fields; and the one database operation at a time they wait for.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var translationHelper: _merivane ? _merivane.translationHelper : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var messageBox: MessageBox
    property Translator tr: Translator { }

    property var primaryObjectContentListModel: null
    property var secondaryObjectContentListModel: null
    property var nodePartEditors: []
    property var connectionItems: []
    property var upstreamNodeObjectContentListModel: null
    property var downstreamNodeObjectContentListModel: null

    signal validationFailed(var model, int index)
    signal stoppedAfterUpstreamNodeValidation()
    signal stoppedAfterDownstreamNodeValidation()

    property int dbOperationId: 0
    property bool _nodeDuplicateAccepted: false
    property bool _pipeDuplicateAccepted: false
    property bool _emptyFieldsAccepted: false
    property var _failedModel: null
    property var _queue: []
    property var _current: null
    // The form whose name check the run waits for.
    property var _nameCheckModel: null

    icon: typeof design !== "undefined" ? design.icons.ok : null

    readonly property bool nodeDetailsOn: stateData !== null
                                          && (stateData.project3dActive === true
                                              || (stateData.featureFlags
                                                  && stateData.featureFlags.manholeInspection === true))

    // Each press reads the names again: one stored since a form's answer came counts.
    function beforeRun(runCallback) {
        var models = [primaryObjectContentListModel, secondaryObjectContentListModel,
                      upstreamNodeObjectContentListModel, downstreamNodeObjectContentListModel]
        for (var i = 0; i < models.length; ++i) {
            if (models[i] && typeof models[i].recheckNames === "function")
                models[i].recheckNames()
        }
        runCallback()
    }

    // Overridden: what the emptied-field refusal does besides ending the run.
    function emptyFieldsRefused(model, index) { }

    function resetState(keepDuplicateNameAccepted) {
        _failedModel = null
        _nameCheckModel = null
        if (!keepDuplicateNameAccepted) {
            _nodeDuplicateAccepted = false
            _pipeDuplicateAccepted = false
        }
        _queue = []
        _current = null
        dbOperationId = 0
        running = false
    }

    function _firstFailure(results) {
        for (var i = 0; i < results.length; ++i) {
            var code = results[i]
            if (code === Helpers.ValidationSuccess
                    || (code === Helpers.NodeNameDuplicate && _nodeDuplicateAccepted)
                    || (code === Helpers.PipeNameDuplicate && _pipeDuplicateAccepted))
                continue
            return i
        }
        return -1
    }

    function _failureText(results) {
        var shown = []
        for (var i = 0; i < results.length; ++i)
            shown.push(results[i] === Helpers.PipeNameDuplicate
                       || results[i] === Helpers.NodeNameDuplicate ? Helpers.ValidationSuccess
                                                                  : results[i])
        return translationHelper ? translationHelper.validationFailuresToString(shown) : ""
    }

    // True when the model may be stored; false when a message took over the run.
    function validateModelData(model, objectType) {
        if (objectType === DatabaseManager.ObjectTypeInvalid || !model)
            return true
        model.validateModel()
        // A key's check against the project's other names is read off the screens' thread: the
        // run starts again once its answer is in, so that a duplicate is asked about before
        // anything is stored.
        if (model.nameCheckPending === true) {
            _nameCheckModel = model
            return false
        }
        if (!model.hasValidationErrors)
            return true
        var results = model.queryValidationResults()
        var nodeDuplicate = false
        var pipeDuplicate = false
        var empty = false
        var other = false
        for (var i = 0; i < results.length; ++i) {
            var code = results[i]
            if (code === Helpers.NodeNameDuplicate)
                nodeDuplicate = true
            else if (code === Helpers.PipeNameDuplicate)
                pipeDuplicate = true
            else if (code === Helpers.EmptyInput)
                empty = true
            else if (code !== Helpers.ValidationSuccess)
                other = true
        }
        var index = _firstFailure(results)
        var caption = tr.msg("CaptionNameDuplicate", "Duplicated name")
        if (nodeDuplicate && !_nodeDuplicateAccepted) {
            _failedModel = model
            messageBox.question(tr.msg("TxtNodeNameDuplicate",
                                       "A node with the same name exists already.\nAre you sure you want to continue?"),
                                caption, function(action) {
                                    if (action === MessageBox.Action.Yes) {
                                        command._nodeDuplicateAccepted = true
                                        command.run()
                                        return
                                    }
                                    command.resetState(false)
                                    command.validationFailed(model, index)
                                })
            return false
        }
        if (pipeDuplicate && !_pipeDuplicateAccepted) {
            _failedModel = model
            messageBox.question(tr.msg("TxtNameDuplicate",
                                       "A section or lateral with the same name exists already.\nAre you sure you want to continue?"),
                                caption, function(action) {
                                    if (action === MessageBox.Action.Yes) {
                                        command._pipeDuplicateAccepted = true
                                        command.run()
                                        return
                                    }
                                    command.resetState(false)
                                    command.validationFailed(model, index)
                                })
            return false
        }
        if (!other && !empty)
            return true
        var title = tr.msg("ValidationFailedTitle", "Input validation failed")
        if (!other) {
            if (_emptyFieldsAccepted)
                return true
            messageBox.question(_failureText(results), title, function(action) {
                if (action === MessageBox.Action.Yes) {
                    command._emptyFieldsAccepted = true
                    command.run()
                    return
                }
                command.emptyFieldsRefused(model, index)
                command.running = false
            })
            return false
        }
        _failedModel = model
        messageBox.info(_failureText(results), title, function() {
            command.resetState(true)
            command.validationFailed(model, index)
        })
        return false
    }

    // Tells the operator that a connection lacks its type, then ends the run.
    function connectionTypeMissing(item) {
        var text = item.queryRequiredTypeValidationMessage
                ? item.queryRequiredTypeValidationMessage()
                : tr.msg("TxtConnectionTypeRequired", "NOE_Type is required for connections.")
        var index = item.queryRequiredTypeValidationIndex ? item.queryRequiredTypeValidationIndex()
                                                          : -1
        var model = item.contentModel
        messageBox.info(text, tr.msg("ValidationFailedTitle", "Input validation failed"), function() {
            command.resetState(true)
            command.validationFailed(model, index)
        })
    }

    function validateRelatedObjects() {
        var validate = function(model, type) { return command.validateModelData(model, type) }
        return Helpers.validateNodePartEditors(nodePartEditors, validate,
                                               DatabaseManager.ObjectTypeNodePart)
                && Helpers.validateConnectionItems(connectionItems, validate,
                                                   DatabaseManager.ObjectTypeNodeEntry,
                                                   function(item) { command.connectionTypeMissing(item) })
    }

    // The node forms of a pipe, when node details are on; false when one failed. A form still
    // waiting for its name check is not shown for it: the run goes on when the answer is in.
    function validateNodeModels(signalStops) {
        if (!nodeDetailsOn)
            return true
        if (upstreamNodeObjectContentListModel
                && !validateModelData(upstreamNodeObjectContentListModel, DatabaseManager.ObjectTypeNode)) {
            if (signalStops && _nameCheckModel === null)
                stoppedAfterUpstreamNodeValidation()
            return false
        }
        if (downstreamNodeObjectContentListModel
                && !validateModelData(downstreamNodeObjectContentListModel, DatabaseManager.ObjectTypeNode)) {
            if (signalStops && _nameCheckModel === null)
                stoppedAfterDownstreamNodeValidation()
            return false
        }
        return true
    }

    property Connections _nameCheckConnections: Connections {
        target: command._nameCheckModel
        ignoreUnknownSignals: true
        function onNameCheckPendingChanged() {
            if (!command._nameCheckModel || command._nameCheckModel.nameCheckPending)
                return
            command._nameCheckModel = null
            if (command.running)
                command.run()
        }
    }

    // How a failed database step reaches the operator; the save command shows an information box.
    property bool databaseErrorAsInfo: false

    function showDatabaseError(errorCode, done) {
        var show = databaseErrorAsInfo ? messageBox.info : messageBox.error
        show(translationHelper ? translationHelper.errorMessageFromErrorCode(errorCode) : "",
             tr.msg("ErrorMessageCaption", "Error"), done, CommandTexts.codeArgs(errorCode))
    }

    // Starts the next queued part or connection operation; false when none is left.
    function startNextRelated(parent) {
        while (_queue.length > 0) {
            _current = _queue.shift()
            var id = 0
            if (_current.kind === "create")
                id = databaseManager.createObject(_current.objectType, parent,
                                                  _current.model.getChangeSet())
            else if (_current.kind === "update" && _current.object && _current.object.valid)
                id = databaseManager.writeChangeSetToObject(_current.object,
                                                            _current.model.getChangeSet())
            else if (_current.kind === "delete" && _current.object && _current.object.valid)
                id = databaseManager.deleteObject(_current.object)
            if (id !== 0) {
                dbOperationId = id
                return true
            }
        }
        _current = null
        return false
    }
}
