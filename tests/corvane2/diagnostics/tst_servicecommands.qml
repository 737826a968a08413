import QtQuick 2.15
import QtTest 1.2
import velk.commands 1.0
import velk.design 1.0

// The device commands of the service area's panels in the global command set, over the real
// settings store and stand-ins of the devices, the snapshot provider and the screen manager.
TestCase {
    id: testCase
    name: "ServiceCommands"

    Design { id: design }
    Component { id: globalComponent; Global { } }

    function init() {
        screenManager.reset()
        merivane.appSettings.setCustomSetting("TradeFair", "Off")
        Velk.reel.fairExibitionTrade = false
        Velk.cracksCalibration.calls = []
        Velk.cracksCalibration.autoLaserCalibrationDone = false
        Velk.camera.laserParamValid = false
        Velk.capability.cameraPanTiltSupportAvailable = true
        Velk.capability.cameraSwRotationAvailable = false
        Velk.capability.crawlerInGeneralAvailable = false
        Ombrix.periodic = true
        Ombrix.calls = []
    }

    function commands() {
        var created = createTemporaryObject(globalComponent, testCase)
        verify(created)
        return created
    }

    function test_tradeFairSurvivesARestart() {
        var first = commands()
        verify(!first.toggleTradeFairOnOff.active)
        first.toggleTradeFairOnOff.execute()
        verify(first.toggleTradeFairOnOff.active)
        verify(!first.toggleTradeFairOnOff.running)
        compare(merivane.appSettings.getCustomSetting("TradeFair", "Off"), "On")
        verify(Velk.reel.fairExibitionTrade)
        // A new command set, as after a restart, reads the setting.
        var second = commands()
        verify(second.toggleTradeFairOnOff.active)
        second.toggleTradeFairOnOff.execute()
        compare(merivane.appSettings.getCustomSetting("TradeFair", "On"), "Off")
        verify(!Velk.reel.fairExibitionTrade)
    }

    function test_periodicSnapshotsStartFromTheProvider() {
        var set = commands()
        verify(set.toggleOmbrixOnOff.active)
        set.toggleOmbrixOnOff.execute()
        compare(Ombrix.calls, ["stop"])
        verify(!set.toggleOmbrixOnOff.active)
        set.toggleOmbrixOnOff.execute()
        compare(Ombrix.calls, ["stop", "start"])
        Ombrix.periodic = false
        verify(!commands().toggleOmbrixOnOff.active)
    }

    function test_videoRestart() {
        var restarts = Velk.videoInputController.restarts
        commands().triggerVideoPipelineRestart.execute()
        compare(Velk.videoInputController.restarts, restarts + 1)
    }

    // A tool opens its screen once; the command stays busy until that screen closes.
    function test_toolsOpenTheirScreens_data() {
        return [
            { tag: "crack calibration", command: "openAutoLaserCalibrationTool",
              screen: "Measurement::CracksScreen" },
            { tag: "3-point laser", command: "open3PtsLaserDiameterMeasurementTool",
              screen: "Measurement::Diameter3PointsLaserScreen" },
            { tag: "1-point laser", command: "open1PtLaserDiameterMeasurementTool",
              screen: "Measurement::Diameter1PointLaserScreen" }
        ]
    }

    function test_toolsOpenTheirScreens(data) {
        Velk.measurement3PointsLaser.isAuto3pointsCenterElevator = true
        Velk.measurement1PointLaser.diameter1PointLaserState = 5
        var command = commands()[data.command]
        command.execute()
        compare(screenManager.shown, [data.screen])
        verify(command.running)
        command.execute()
        compare(screenManager.shown.length, 1)
        screenManager.answer(undefined)
        verify(!command.running)
        if (data.command === "openAutoLaserCalibrationTool")
            compare(Velk.cracksCalibration.calls, ["start"])
        if (data.command === "open3PtsLaserDiameterMeasurementTool")
            verify(!Velk.measurement3PointsLaser.isAuto3pointsCenterElevator)
        if (data.command === "open1PtLaserDiameterMeasurementTool")
            compare(Velk.measurement1PointLaser.diameter1PointLaserState, 0)
    }

    // A screen that cannot open ends the run and takes back what the tool started.
    function test_toolWhoseScreenCannotOpen_data() {
        return [
            { tag: "crack calibration", command: "openAutoLaserCalibrationTool",
              screen: "Measurement::CracksScreen", calls: ["start", "stop"], onePointState: 1 },
            { tag: "3-point laser", command: "open3PtsLaserDiameterMeasurementTool",
              screen: "Measurement::Diameter3PointsLaserScreen", calls: [], onePointState: 1 },
            { tag: "1-point laser", command: "open1PtLaserDiameterMeasurementTool",
              screen: "Measurement::Diameter1PointLaserScreen", calls: [], onePointState: 5 }
        ]
    }

    function test_toolWhoseScreenCannotOpen(data) {
        // 1: waiting; the 1-point tool's set-up starts a run (0), which has to end (5).
        Velk.measurement1PointLaser.diameter1PointLaserState = 1
        screenManager.unavailable = [data.screen]
        var command = commands()[data.command]
        command.execute()
        compare(screenManager.shown, [data.screen])
        verify(!command.running)
        compare(Velk.cracksCalibration.calls, data.calls)
        compare(Velk.measurement1PointLaser.diameter1PointLaserState, data.onePointState)
        // The button is free again.
        screenManager.unavailable = []
        command.execute()
        compare(screenManager.shown, [data.screen, data.screen])
        verify(command.running)
    }

    function test_toolConditions_data() {
        return [
            { tag: "pan and tilt", swRotation: false, crawler: false, crack: true, onePoint: true },
            { tag: "software rotation", swRotation: true, crawler: false, crack: false,
              onePoint: true },
            { tag: "crawler", swRotation: false, crawler: true, crack: true, onePoint: false },
            { tag: "no pan and tilt", panTilt: false, swRotation: false, crawler: false,
              crack: false, onePoint: false }
        ]
    }

    function test_toolConditions(data) {
        Velk.capability.cameraPanTiltSupportAvailable = data.panTilt !== false
        Velk.capability.cameraSwRotationAvailable = data.swRotation
        Velk.capability.crawlerInGeneralAvailable = data.crawler
        var set = commands()
        compare(set.openAutoLaserCalibrationTool.executionEnabled, data.crack)
        compare(set.open3PtsLaserDiameterMeasurementTool.executionEnabled, data.crack)
        compare(set.open1PtLaserDiameterMeasurementTool.executionEnabled, data.onePoint)
        set.openAutoLaserCalibrationTool.execute()
        compare(screenManager.shown.length, data.crack ? 1 : 0)
    }

    function test_calibrationParameters() {
        var set = commands()
        verify(!set.saveAutoLaserCalibrationParam.executionEnabled)
        verify(!set.resetAutoLaserCalibrationParam.executionEnabled)
        verify(set.requestAutoLaserCalibrationParam.executionEnabled)
        set.saveAutoLaserCalibrationParam.execute()
        set.resetAutoLaserCalibrationParam.execute()
        compare(Velk.cracksCalibration.calls, [])
        set.requestAutoLaserCalibrationParam.execute()
        Velk.cracksCalibration.autoLaserCalibrationDone = true
        Velk.camera.laserParamValid = true
        set.saveAutoLaserCalibrationParam.execute()
        set.resetAutoLaserCalibrationParam.execute()
        compare(Velk.cracksCalibration.calls, ["request", "save", "reset"])
        verify(!set.resetAutoLaserCalibrationParam.running)
    }
}
