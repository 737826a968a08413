import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0

// "Take Photo" of inspections: the operator picks an observation of the active inspection on the
// photo management screen, and its photo is taken from the live video. The run lasts until the
// photo is written, fails, or the screen is left without a choice.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var handler: _merivane ? _merivane.photoCreationHandler : null
    property var videoStreamer: _merivane ? _merivane.videoStreamer : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    // The screen's right side disabled.
    property bool hideRightPanel: false
    // 2: the streamer's StateStreaming.
    readonly property int _streaming: 2

    readonly property var _inspection: stateData && stateData.activeInspection
                                       && stateData.activeInspection.valid
                                       ? stateData.activeInspection : null
    readonly property bool _projectActive: stateData !== null && stateData.activeProject
                                           && stateData.activeProject.valid === true

    text: tr.txt("TxtCommandTakePhoto", "Take Photo")
    icon: typeof design !== "undefined" ? design.icons.newPhoto : null
    available: _projectActive && !stateData.simpleProjectActive
    executionEnabled: _inspection !== null

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenPhotoManagementScreen"
    }

    function run() {
        var inspection = _inspection
        var type = inspection.objectType === Database.ObjectTypeNodeInspection
                ? Database.ObjectTypeNodeObservation : Database.ObjectTypePipeObservation
        var count = inspection.getChildObjectCount(type)
        var last = count > 0 ? inspection.getChildObject(type, count - 1) : null
        if (!last || !last.valid || last.isDummy()) {
            messageBox.info(tr.msg("ErrorFaildRenamePicture",
                                   "This inspection does not contain any observations a screenshot could be assigned to. You have to add at least one observation to your inspection to take a screenshot."),
                            tr.msg("PhotoManagmentMessageCaption", "Message"))
            running = false
            return
        }
        var shown = screens ? screens.show("Observation::PhotoManagementScreen", {
            screenCallback: function(result) { command.photoChosen(result) },
            hideRightPanel: command.hideRightPanel,
            inspectionObject: inspection,
            observationObject: last,
            allowNewPhotos: videoStreamer !== null && videoStreamer.state === _streaming
        }) : null
        // A screen that does not open never calls back.
        if (!shown)
            running = false
    }

    // The photo management screen's result: the observation and the slot, or nothing.
    function photoChosen(result) {
        if (!result) {
            running = false
            return
        }
        if (_request(result.observation, result.slotNumber, videoStreamer))
            Globals.photoTaken(null, "")
    }
    // False when the handler refused the photo; the operator was told.
    function _request(observation, slotNumber, source) {
        // The handler is shared: its answers are this command's only while its request runs.
        _requested = true
        var refusal = handler.createPhotoForObservation(observation, slotNumber, source)
        if (refusal && !refusal.isNoError && _requested) {
            _requested = false
            _showError(refusal)
            return false
        }
        return true
    }
    property bool _requested: false
    function _showError(errorCode) {
        var helper = command._merivane ? command._merivane.translationHelper : null
        command.messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                                 command.tr.msg("ErrorMessageCaption", "Error"),
                                 function() { command.running = false },
                                 { errorCode: errorCode ? errorCode.errorCode : 0 })
    }

    property Connections _handlerConnections: Connections {
        target: command._requested ? command.handler : null
        ignoreUnknownSignals: true
        function onPhotoCreated() {
            command._requested = false
            command.running = false
        }
        function onErrorOccurred(errorCode) {
            command._requested = false
            command._showError(errorCode)
        }
    }
}
