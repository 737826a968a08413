import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// What the recording commands share: the video creation handler, the recorder and merger, the
// application state, the error box of a handler error and the low-pressure question.
CommandBase {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var handler: _merivane ? _merivane.videoCreationHandler : null
    property var recorder: _merivane ? _merivane.videoRecorder : null
    property var merger: _merivane ? _merivane.videoMerger : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var systemControl: _merivane ? _merivane.systemControl : null
    property var messageBox: MessageBox
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    property Translator tr: Translator { }
    // Once confirmed, the low pressure is not asked about again while the program runs.
    property bool _ignorePressure: false
    readonly property int _pressureTooLow: 2
    readonly property bool handlerIdle: handler !== null && handler.state === 0
    readonly property int recorderState: recorder ? recorder.state : 0
    // The second tap of a double tap must not undo the first: a tap leaves the recorder's state
    // only once that state has stood this long.
    readonly property int settleMs: 500
    property double _stateSince: 0

    function stateSettled() {
        return Date.now() - _stateSince >= settleMs
    }

    function showError(errorCode, done) {
        var helper = _merivane ? _merivane.translationHelper : null
        messageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                         tr.msg("ErrorMessageCaption", "Error"), done,
                         { errorCode: errorCode ? errorCode.errorCode : 0 })
    }

    function showWaiting(visible) {
        if (waitingBox)
            waitingBox.visible = visible
    }

    property Connections _stateTime: Connections {
        target: command.recorder
        ignoreUnknownSignals: true
        function onStateChanged() { command._stateSince = Date.now() }
    }

    // Calls `proceed` unless the operator declines recording at low pressure.
    function checkPressure(proceed) {
        if (_ignorePressure || !systemControl
                || systemControl.systemPressureState !== _pressureTooLow) {
            proceed()
            return
        }
        messageBox.question(tr.msg("LowPressureWarningText",
                                   "The inspection system indicates that system pressure is too low.\nAre you sure really want to perform an inspection?"),
                            tr.msg("LowPressureWarningCaption", "Warning"),
                            function(action) {
                                if (action === MessageBox.Action.Yes) {
                                    command._ignorePressure = true
                                    proceed()
                                } else {
                                    command.running = false
                                }
                            })
    }
}
