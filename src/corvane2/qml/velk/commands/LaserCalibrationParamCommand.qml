import QtQuick 2.15
import commandobjects 1.0

// One operation on the camera's laser calibration parameters of the crack calibration.
CommandBase {
    property string operation: ""
    readonly property var calibration: typeof Velk !== "undefined" ? Velk.cracksCalibration : null

    function run() {
        if (calibration && typeof calibration[operation] === "function")
            calibration[operation]()
        running = false
    }
}
