import QtQuick 2.15
import Tavrin.Database 1.0
import screens.screens 1.0
import utils 1.0

// "Create Observation": opens the observation entry for the active inspection, after asking when
// the video does not record. The entry's photo flow result goes to the command's photo handler;
// the command runs as long as that handler does.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    property var initialObservationHint: undefined
    // What the plumber catalog's shortcuts set before they run the command.
    property alias observationHint: command.initialObservationHint
    // The recorder's StateRecording.
    readonly property int _recording: 2
    readonly property var _inspection: stateData && stateData.activeInspection
                                       && stateData.activeInspection.valid
                                       ? stateData.activeInspection : null
    property ObservationPhotoHandler photoHandler: ObservationPhotoHandler {
        onCompleted: command.running = false
        onFailed: command.running = false
    }

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.OpenObservationInputScreen"
    }

    text: tr.txt("TxtCommandOpenObservationInputScreen", "Create Observation")
    icon: typeof design !== "undefined" ? design.icons.newObservationWithPhoto : null
    executionEnabled: _inspection !== null
    available: _inspection !== null

    function _open() {
        var inspection = _inspection
        if (!inspection || !screens) {
            running = false
            return
        }
        var shown = screens.show("Observation::ObservationScreen", {
            observationObject: DomainObjectProvider.invalidObject,
            inspectionObject: inspection,
            initialObservationHint: command.initialObservationHint,
            playbackObservationContext: ({}),
            photoHandler: command.photoHandler,
            screenCallback: function(result) { command._screenClosed(result) }
        })
        // A shortcut's hint is for its own opening only.
        initialObservationHint = undefined
        if (!shown)
            running = false
    }

    function _screenClosed(result) {
        if (result && photoHandler.handleObservationResult(result) && photoHandler.running)
            return
        running = false
    }

    function run() {
        if (recorder && recorder.state === _recording) {
            _open()
            return
        }
        messageBox.question(tr.msg("VideoNotRecordingWarning",
                                   "Video is not recording would you like to continue ?"),
                            tr.msg("MsgVideoNotRecordingCaption", "Confirmation required"),
                            function(answer) {
                                if (answer === MessageBox.Action.Yes)
                                    command._open()
                                else
                                    command.running = false
                            })
    }
}
