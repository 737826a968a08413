import QtQuick 2.15
import Tavrin.Database 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0

// Opens the observation entry for a new observation of the active inspection, with the hint of
// a shortcut. Without a running recording the operator confirms first. The run lasts while the
// photo capture that the entry's result plans is running.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    // The preselected observation of the next run ("{START}", "{CRACK}", ...); cleared by it.
    property var initialObservationHint: undefined
    property ObservationPhotoHandler photoHandler: ObservationPhotoHandler {
        onCompleted: command.running = false
        onFailed: command.running = false
    }
    // The recorder's StateRecording.
    readonly property int _recording: 2
    readonly property string screenKey: "Observation::ObservationScreen"
    readonly property bool _inspectionActive: stateData !== null && stateData.activeInspection
                                              && stateData.activeInspection.valid === true

    text: tr.txt("TxtCommandOpenObservationInputScreen", "Create Observation")
    icon: typeof design !== "undefined" ? design.icons.newObservation : null
    available: _inspectionActive
    executionEnabled: _inspectionActive

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenObservationInputScreen"
    }

    function run() {
        var hint = initialObservationHint
        initialObservationHint = undefined
        if (recorder && recorder.state === _recording) {
            _open(hint)
            return
        }
        running = false
        messageBox.question(tr.msg("VideoNotRecordingWarning",
                                   "Video is not recording would you like to continue ?"),
                            tr.msg("MsgVideoNotRecordingCaption", "Confirmation required"),
                            function(action) {
                                if (action === MessageBox.Action.Yes && !command.running) {
                                    command.running = true
                                    command._open(hint)
                                }
                            })
    }

    function _open(hint) {
        var postponed = screens && screens.topScreenKey() === "MessageBox"
        var shown = screens ? screens.show(screenKey, {
            inspectionObject: stateData.activeInspection,
            observationObject: DomainObjectProvider.invalidObject,
            initialObservationHint: hint,
            playbackObservationContext: ({}),
            photoHandler: photoHandler,
            screenCallback: function(result) { command._closed(result) }
        }) : null
        // A screen that cannot open has told the operator so and never calls back.
        if (!shown && !postponed)
            running = false
    }

    function _closed(result) {
        if (!photoHandler.handleObservationResult(result) || !photoHandler.running)
            running = false
    }
}
