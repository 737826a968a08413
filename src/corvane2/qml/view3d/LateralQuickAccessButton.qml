import QtQuick 2.15
import screens.screens 1.0
import utils 1.0

// Leaves the inspection for the project overview of the lateral the camera is near to.
Rectangle {
    id: button

    property alias text: label.text
    property var selectedLateral: null
    property bool isLateralQuickAccessRunning: false
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property var _handler: _merivane ? _merivane.videoCreationHandler : null

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LateralQuickAccessButton" }

    visible: false
    enabled: true
    width: label.implicitWidth + 2 * 12
    height: label.implicitHeight + 12
    color: design.misc.floatingObject.backgroundColor
    radius: 4

    function _project() {
        return _merivane && _merivane.appStateData ? _merivane.appStateData.activeProject : null
    }
    function _closeInspection() {
        if (typeof Velk !== "undefined" && Velk && Velk.uiHelper)
            Velk.uiHelper.stopInclinationMeasurement()
        if (_merivane && _merivane.appStateData)
            _merivane.appStateData.activeInspection = _merivane.appStateData.lookupObject("")
    }
    function _showOverview() {
        screenManager.show("ProjectOverview::ProjectOverviewScreen", {
                               requestSelectedObject: button.selectedLateral,
                               projectObject: button._project()
                           })
    }
    // Idle means the recorder is not recording. The creation handler stays busy after the
    // recording ended (merging, writing the video's record) and announces videoCreated once,
    // when the recorder stops: waiting for that announcement then would never end.
    function _idle() {
        var recorder = _merivane ? _merivane.videoRecorder : null
        return !recorder || recorder.state === 0
    }

    function openLateral() {
        if (!selectedLateral)
            return
        if (_idle()) {
            _closeInspection()
            _showOverview()
            return
        }
        MessageBox.question(tr.msg("MsgStopVideoRecording",
                                   "A video recording is currently in progress - it will be stopped upon exit.\n\nAre you sure you want to close the current inspection?"),
                            tr.msg("MsgStopVideoRecordingCaption", "Confirmation required"),
                            function(result) {
                                if (result !== MessageBox.Action.Yes)
                                    return
                                button.isLateralQuickAccessRunning = true
                                if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
                                    waitingBox_Main.visible = true
                                if (button._merivane.videoRecorder)
                                    button._merivane.videoRecorder.stop()
                                button._closeInspection()
                            })
    }

    function _finishWaiting() {
        isLateralQuickAccessRunning = false
        if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
            waitingBox_Main.visible = false
    }

    Connections {
        target: button.isLateralQuickAccessRunning ? button._handler : null
        ignoreUnknownSignals: true
        function onVideoCreated() {
            button._finishWaiting()
            button._showOverview()
        }
        function onErrorOccurred(errorCode) {
            button._finishWaiting()
            var helper = button._merivane ? button._merivane.translationHelper : null
            // The overview comes once the operator has read the error.
            MessageBox.error(helper ? helper.errorMessageFromErrorCode(errorCode) : "",
                             tr.msg("ErrorMessageCaption", "Error"),
                             function() { button._showOverview() },
                             { errorCode: errorCode ? errorCode.errorCode : 0 })
        }
    }

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: design.misc.floatingObject.textColor.normal
        font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
        font.pixelSize: design.misc.floatingObject.fontSize
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.openLateral()
    }
}
