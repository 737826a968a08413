import QtQuick 2.15
import QtQuick.Layouts 1.15
import velk.systemcontrol 1.0
import "../../utils"

// The maker's service buttons: trade fair mode, video restart, periodic snapshots and the laser
// calibration and measurement tools with the calibration constants.
GridLayout {
    id: grid

    property bool isVerticalPanel: true
    readonly property int serviceLevel: Velk.systemMonitor ? Velk.systemMonitor.serviceAreaState : 0
    readonly property bool unlocked: serviceLevel === 3
    property alias calibrationButton: calibrationButtonItem

    columns: 7
    rowSpacing: 0
    columnSpacing: 0
    flow: GridLayout.LeftToRight
    visible: unlocked

    Translator { id: texts; translationClassName: "Velk.Corvane.App.VelkServiceControl" }

    ServiceToolCommand {
        id: crackCalibration
        target: globalCommands.openAutoLaserCalibrationTool
        debugObject: Velk.cracksCalibration
        unlocked: grid.unlocked
    }
    ServiceToolCommand {
        id: threePointLaser
        target: globalCommands.open3PtsLaserDiameterMeasurementTool
        debugObject: Velk.measurement3PointsLaser
        unlocked: grid.unlocked
        function run() {
            console.info("VelkService commandButton_Diameter3Points")
            if (unlocked && debugObject)
                debugObject.isVelkServiceDebug = true
            running = false
            startTool()
        }
    }
    ServiceToolCommand {
        id: onePointLaser
        target: globalCommands.open1PtLaserDiameterMeasurementTool
        debugObject: Velk.measurement1PointLaser
        unlocked: grid.unlocked
    }
    ServiceToolCommand {
        id: requestParameters
        target: globalCommands.requestAutoLaserCalibrationParam
        debugObject: Velk.measurement1PointLaser
        unlocked: grid.unlocked
    }
    ServiceToolCommand {
        id: saveParameters
        target: globalCommands.saveAutoLaserCalibrationParam
        debugObject: Velk.measurement1PointLaser
        unlocked: grid.unlocked
    }
    ServiceToolCommand {
        id: resetParameters
        target: globalCommands.resetAutoLaserCalibrationParam
        debugObject: Velk.measurement1PointLaser
        unlocked: grid.unlocked
    }
    CalibrationValueDisplay {
        id: calibrationValues
        calibration: Velk.cracksCalibration
        camera: Velk.camera
        button: calibrationButtonItem
    }

    CommandButton { objectName: "tradeFairButton"; commandObject: globalCommands.toggleTradeFairOnOff }
    CommandButton { objectName: "videoRestartButton"; commandObject: globalCommands.triggerVideoPipelineRestart }
    CommandButton { }
    CommandButton { objectName: "ombrixButton"; commandObject: globalCommands.toggleOmbrixOnOff }
    CommandButton { }
    CommandButton { }
    CommandButton { }
    CommandButton { objectName: "crackCalibrationButton"; commandObject: crackCalibration }
    CommandButton { objectName: "threePointLaserButton"; commandObject: threePointLaser }
    CommandButton { objectName: "onePointLaserButton"; commandObject: onePointLaser }
    CommandButton { objectName: "requestParametersButton"; commandObject: requestParameters }
    CommandButton { objectName: "saveParametersButton"; commandObject: saveParameters }
    CommandButton { id: calibrationButtonItem; objectName: "calibrationValueButton"; commandObject: calibrationValues }
    CommandButton { objectName: "resetParametersButton"; commandObject: resetParameters }
}
