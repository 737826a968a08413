import QtQuick 2.15
import utils 1.0
import screens.screens 1.0
import "ObservationCommandSupport.js" as Support

// "Save Changes": writes the changes of a stored observation from the observation edit model
// through the database manager, after the closing distance check, the lateral loop check and the
// renaming question.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var catalogNavigationModel: null
    property var observationObject: null
    // Undefined keeps the stored distance.
    property var distance: undefined
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var messageBox: MessageBox
    property var entryScreen: null
    property int dbOperationId: 0

    signal observationSaved(var observation)
    signal observationSavingFailed()

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.SaveObservation"
    }

    text: tr.txt("TxtButtonApplyChanges", "Save Changes")

    function run() {
        var model = catalogNavigationModel
        Support.markEntryScreen(command)
        // A closing observation moved to or before its start would store a negative length.
        var stored = distance !== undefined && distance !== null ? distance
                                                                 : model.distanceValue()
        if (stored !== undefined && stored !== null && !model.validateDistance(Number(stored))) {
            running = false
            messageBox.info(tr.txt("TextInvalidDistanceContinuousDefectEnd",
                                   "When closing an open continuous defect, the distance must be larger than the start distance"),
                            tr.txt("TitleInvalidDistanceContinuousDefectEnd", "Info"))
            return
        }
        if (!model.isLateralConnValid) {
            running = false
            messageBox.info(tr.msg("InfoLateralLoopDetectedMessage", "Lateral loop detected!"),
                            tr.msg("InfoLateralLoopDetected", "Info"))
            return
        }
        Support.decideRenaming(command, function() { command._save() })
    }

    function _save() {
        var model = catalogNavigationModel
        running = false
        if (!model.inputComplete)
            return
        var name = model.getLateralName()
        var copy = model.hasLateralConnection && name !== undefined && name !== null
                && String(name) !== ""
        var changeSet = model.createExistingObservationChangeSet(distance, copy)
        // An observation that could not be read is not written over; the model told the operator.
        if (model.loadFailed)
            return
        dbOperationId = databaseManager.writeChangeSetToObject(observationObject, changeSet)
    }

    property Connections _databaseConnections: Connections {
        target: command.dbOperationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectChangeSetWritingFinished(operationId, object, errorCode) {
            if (operationId !== command.dbOperationId)
                return
            command.dbOperationId = 0
            if (errorCode.isNoError) {
                command.observationSaved(object)
                command.running = false
                return
            }
            Support.showDatabaseError(command, errorCode, function() {
                command.observationSavingFailed()
                command.running = false
            })
        }
    }
}
