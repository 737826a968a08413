import QtQuick 2.15
import commandobjects 1.0
import "ServicePanelLogic.js" as Logic

// The laser calibration constants on a button: the crack calibration's until the camera reports
// its own, then those, not in capitals. Both keep two decimals: a slope such as 0.12 rounded to a
// whole number would read 0.
CommandBase {
    id: display

    property var calibration: null
    property var camera: null
    property var button: null
    property bool reported: false

    function tr(text) { return qsTr(text) }

    text: Logic.calibrationText(calibration ? calibration.cameraLaserCalibrationSlopeConstant : NaN,
                                calibration ? calibration.cameraLaserCalibrationYintConstant : NaN,
                                tr)

    property Connections cameraReports: Connections {
        target: display.camera
        ignoreUnknownSignals: true
        function onLaserCalibrationParamReceived(slope, yIntersection) {
            display.reported = true
            if (display.button) {
                display.button.upperCaseText = false
                display.button.text = Logic.calibrationText(slope, yIntersection, display.tr)
            }
        }
    }
}
