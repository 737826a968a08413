import QtQuick 2.15

// The device objects the service area and the logged messages reach through "Velk": the
// service level, the core dump switch, power, reel, capability, camera, live video and the
// measurement objects with their service-debug flags. Records what the screens do to them.
QtObject {
    property QtObject systemMonitor: QtObject { property int serviceAreaState: 0 }
    property QtObject system: QtObject { property bool coreDumpEnabled: false }
    property QtObject uiHelper: QtObject { property bool isVersionHd: true }
    property QtObject power: QtObject { property bool shutdownActive: false }
    property QtObject capability: QtObject {
        property bool reelSpeedAvailable: true
        property bool cameraPanTiltSupportAvailable: true
        property bool cameraSwRotationAvailable: false
        property bool crawlerInGeneralAvailable: false
        property bool controlPanelHdAvailable: false
    }
    property QtObject videoInputController: QtObject {
        property int restarts: 0
        function restartPipeline() { restarts += 1 }
    }
    property QtObject reel: QtObject {
        property bool fairExibitionTrade: false
        property int learningRequests: 0
        // As the front without a reel: refused, with no outcome announced.
        property bool learningRefused: false
        signal remoteControlLearningModeActivated(bool success)
        function setRemoteControlLearningMode() {
            learningRequests += 1
            if (learningRefused)
                return false
            remoteControlLearningModeActivated(true)
            return true
        }
    }
    property QtObject camera: QtObject {
        property bool laserParamValid: false
        signal laserCalibrationParamReceived(real slope, real yIntersection)
    }
    property QtObject cracksCalibration: QtObject {
        property bool isVelkServiceDebug: false
        property bool autoLaserCalibrationDone: false
        property var calls: []
        function startCalibration() { calls = calls.concat(["start"]) }
        function stopCalibration() { calls = calls.concat(["stop"]) }
        function saveAutoLaserCalibrationParam() { calls = calls.concat(["save"]) }
        function resetAutoLaserCalibrationParam() { calls = calls.concat(["reset"]) }
        function requestAutoLaserCalibrationParam() { calls = calls.concat(["request"]) }
        property real cameraLaserCalibrationSlopeConstant: 1.2345
        property real cameraLaserCalibrationYintConstant: 10.5
    }
    property QtObject measurement3PointsLaser: QtObject {
        property bool isVelkServiceDebug: false
        property bool isAuto3pointsCenterElevator: true
    }
    property QtObject measurement1PointLaser: QtObject {
        property bool isVelkServiceDebug: false
        property int diameter1PointLaserState: 5
    }
}
