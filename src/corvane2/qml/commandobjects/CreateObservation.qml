import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0
import "ObservationCommandSupport.js" as Support

// "Create Observation": checks the entry of the observation edit model, may create and inspect a
// new lateral first, asks about renaming the section, and creates the observation under the
// inspection through the database manager. The run ends at once; the database work is followed
// by its operation id.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var catalogNavigationModel: null
    property var parentObject: null
    // Returns the distance to store with the new observation.
    property var distanceProvider: null
    // Negative: the recorder's duration at the time of creation.
    property var videoTime: -1
    property var stateData: _merivane ? _merivane.appStateData : null
    property var projectObject: stateData ? stateData.activeProject : null
    property var lateralParentObject: projectObject
    property var newLateral: undefined
    property var databaseManager: _merivane ? _merivane.databaseManager : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var distanceCounter: _merivane ? _merivane.sectionDistanceCounter : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var globals: Globals
    // The entry screen, whose empty mandatory rows turn red once creation was tried.
    property var entryScreen: null
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    property int dbOperationId: 0
    property bool _waitingForRecorder: false
    // Read once when the run starts: the closing distance checked against the defect's start is
    // the value stored (not the section counter's, which a typed or played-back distance may
    // differ from), however long the questions and the lateral form take while the reel moves;
    // otherwise the stored defect could get a negative length.
    property var _runDistance: 0

    // The texts and the lateral form entry that "Create Observation + Photo" words its own way.
    property string invalidDistanceText: tr.txt("TextInvalidDistanceContinuousDefectEnd",
                                                "When closing an open continuous defect, the distance must be larger than the start distance")
    property string invalidDistanceCaption: tr.txt("TitleInvalidDistanceContinuousDefectEnd", "Info")
    property string tooManyPhotosCaption: tr.msg("InfoObservationPhotoSlotsFull", "Info")
    property string lateralQuestionCaption: tr.txt("TxtCreateObservationNewLateralQuestionCaption",
                                                   "Lateral fill")
    // False: the lateral form is opened without the copy flag.
    property bool lateralFormCopyEntry: true

    signal observationCreated(var observation)
    signal observationCreationFailed()

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.CreateObservation"
    }

    text: tr.txt("TxtButtonCreateObservation", "Create Observation")

    function _isNodeInspection() {
        return parentObject && parentObject.valid
                && parentObject.objectType === Database.ObjectTypeNodeInspection
    }

    // The distance that will be stored: typed, from playback, the satellite counter or the
    // section counter, as the entry screen decides.
    function _distance() {
        if (distanceProvider)
            return distanceProvider()
        return distanceCounter ? distanceCounter.localizedDistanceValue : 0
    }

    function _lateralName() {
        var name = catalogNavigationModel.getLateralName()
        return name === undefined || name === null ? "" : String(name)
    }

    function run() {
        var model = catalogNavigationModel
        Support.markEntryScreen(command)
        if (!_isNodeInspection()) {
            globals.obsLastCode = model.currentItemId
            globals.obsLastShortCode = model.observationCode
        }
        running = false
        _runDistance = _distance()
        if (!model.validateDistance(_runDistance)) {
            messageBox.info(invalidDistanceText, invalidDistanceCaption)
            return
        }
        if (!model.isLateralConnValid) {
            messageBox.info(tr.msg("InfoLateralLoopDetectedMessage", "Lateral loop detected!"),
                            tr.msg("InfoLateralLoopDetected", "Info"))
            return
        }
        if (model.hasTooManyPendingPhotos()) {
            messageBox.info(tr.msg("InfoObservationPhotoSlotsFullMessage",
                                   "Maximum 2 photos can be attached to an observation. Remove one pending photo and try again."),
                            tooManyPhotosCaption)
            return
        }
        if (!model.inputComplete)
            return
        newLateral = undefined
        var namedLateral = model.hasLateralConnection && _lateralName() !== ""
        var inspection = stateData ? stateData.activeInspection : null
        if (namedLateral && !(inspection && inspection.valid))
            _askForLateral()
        else if (namedLateral)
            _create(null, true)
        else
            Support.decideRenaming(command, function() { command._create(null, undefined) })
    }

    function _askForLateral() {
        messageBox.question(tr.txt("TxtCreateObservationNewLateralQuestion",
                                   "Do you want to fill out the lateral form and do the lateral inspection now?"),
                            lateralQuestionCaption,
                            function(answer) {
                                if (answer === 1 || answer === true)
                                    command._prepareLateralForm()
                                else
                                    command._create(null, undefined)
                            })
    }

    function _prepareLateralForm() {
        if (typeof Velk !== "undefined" && Velk.uiHelper)
            Velk.uiHelper.stopInclinationMeasurement()
        // 0: the recorder's StateIdle.
        if (recorder && recorder.state !== 0) {
            _waitingForRecorder = true
            if (waitingBox)
                waitingBox.visible = true
            recorder.stop()
            return
        }
        _openLateralForm(undefined)
    }

    property Connections _recorderConnections: Connections {
        target: command._waitingForRecorder ? command.recorder : null
        ignoreUnknownSignals: true
        function onStateChanged() {
            if (command.recorder.state !== 0)
                return
            command._waitingForRecorder = false
            if (command.waitingBox)
                command.waitingBox.visible = false
            command._openLateralForm(false)
        }
    }

    function _openLateralForm(copy) {
        var properties = {
            screenCallback: function(result) { command._lateralFormClosed(result) },
            allowRestoreFields: true,
            defaultPLR: _lateralName(),
            projectObject: projectObject,
            parentObject: lateralParentObject,
            newObjectType: Database.ObjectTypeLateral,
            newObjectType2: Database.ObjectTypePipeInspection
        }
        if (lateralFormCopyEntry)
            properties.allowCurrentInspParamsCopy = copy
        var shown = screens ? screens.show("ProjectOverview::CreateObjectScreen", properties) : null
        if (!shown)
            _lateralFormClosed(null)
    }

    function _lateralFormClosed(result) {
        if (result && result.valid) {
            // The observation references the new lateral by its id.
            newLateral = result
            _create(result.parentObject().id(), undefined)
            return
        }
        messageBox.info(tr.txt("TxtCreateObservationParentSection", "Parent section will be continued."),
                        tr.txt("TxtCreateObservationParentSectionInfo", "Info"),
                        function() { command._create(null, undefined) })
    }

    function _create(lateralKey, copy) {
        var model = catalogNavigationModel
        Support.markEntryScreen(command)
        running = false
        if (!model.inputComplete)
            return
        var time = videoTime >= 0 ? videoTime : (recorder ? recorder.duration() : -1)
        // An empty key: no lateral was created on the way.
        var changeSet = model.createNewObservationChangeSet(_runDistance, time,
                                                            lateralKey ? String(lateralKey) : "",
                                                            copy === true)
        var type = _isNodeInspection() ? Database.ObjectTypeNodeObservation
                                       : Database.ObjectTypePipeObservation
        dbOperationId = databaseManager.createObject(type, parentObject, changeSet)
    }

    property Connections _databaseConnections: Connections {
        target: command.dbOperationId !== 0 ? command.databaseManager : null
        ignoreUnknownSignals: true
        function onObjectCreationFinished(operationId, object, errorCode) {
            if (operationId !== command.dbOperationId)
                return
            command.dbOperationId = 0
            if (errorCode.isNoError) {
                command.observationCreated(object)
                command.running = false
                if (command.newLateral && command.stateData) {
                    command.stateData.activeStructure = command.newLateral.parentObject()
                    command.stateData.activeInspection = command.newLateral
                }
                command.newLateral = undefined
                return
            }
            Support.showDatabaseError(command, errorCode, function() {
                command.observationCreationFailed()
                command.running = false
            })
        }
    }
}
