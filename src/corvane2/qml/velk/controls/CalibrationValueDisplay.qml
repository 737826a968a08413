import QtQuick 2.15
import commandobjects 1.0
import "ServicePanelLogic.js" as Logic

// The laser calibration constants on a button: the crack calibration's, rounded to two decimals,
// until the camera reports its own, then those, rounded to whole numbers and not in capitals.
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
                display.button.text = Logic.calibrationText(slope, yIntersection, display.tr,
                                                            Logic.wholeNumber)
            }
        }
    }
}
