import QtQuick 2.15
import QtQuick.Layouts 1.15

// The partner's calibration buttons: the laser tools and the calibration constants.
GridLayout {
    id: grid

    readonly property int serviceLevel: Velk.systemMonitor ? Velk.systemMonitor.serviceAreaState : 0
    readonly property bool unlocked: serviceLevel === 1
    property alias calibrationButton: calibrationButtonItem

    columns: 4
    rowSpacing: 0
    columnSpacing: 0
    flow: GridLayout.LeftToRight
    visible: unlocked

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

    CommandButton { objectName: "crackCalibrationButton"; commandObject: crackCalibration }
    CommandButton { objectName: "threePointLaserButton"; commandObject: threePointLaser }
    CommandButton { objectName: "onePointLaserButton"; commandObject: onePointLaser }
    CommandButton { objectName: "requestParametersButton"; commandObject: requestParameters }
    CommandButton { objectName: "saveParametersButton"; commandObject: saveParameters }
    CommandButton { id: calibrationButtonItem; objectName: "calibrationValueButton"; commandObject: calibrationValues }
    CommandButton { objectName: "resetParametersButton"; commandObject: resetParameters }
}
