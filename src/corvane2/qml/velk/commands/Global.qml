import QtQuick 2.15
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0

// The commands shared by all screens; the main window creates it once as `globalCommands`.
// Commands of the project, recording and observation work, and device commands other than those
// of the service area, are stand-ins that are not offered until that work provides them.
QmlObject {
    id: global

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.DashboardCenterPage"
    }

    // Navigation.
    property CommandBase goBack: GoBack { }
    property CommandBase goToHome: GoToHome { }
    property CommandBase toggleHelp: ToggleHelp { }
    property CommandBase toggleDashboardMenu: ToggleDashboardMenu { }
    property CommandBase toggleExtraInfoRegions: ToggleExtraInfoRegions { }

    // Screen openers.
    property CommandBase openLanguageSettings: OpenLanguageSettingsScreen { }
    property CommandBase openContactManagement: OpenContactManagement { }
    property CommandBase openAutonaming: OpenAutonamingScreen { }
    property CommandBase closeProject: CloseProjectQJ { }
    property CommandBase openProjectManagement: OpenProjectManagementScreen { }
    property CommandBase openProjectCreation: OpenProjectCreationScreen { }
    property CommandBase continueLastProject: ContinueLastProject { }
    property CommandBase editProjectData: OpenProjectDataScreen { }
    property CommandBase openProjectOverview: OpenProjectOverviewScreen { }
    property CommandBase closeInspection: CloseInspection { }
    property CommandBase openObservationListScreen: OpenObservationListScreen { }
    property CommandBase openUpdateMenu: CommandBase {
        property Translator translator: Translator {
            translationClassName: "Velk.Corvane.App.OpenUpdateMenuScreen"
        }
        text: translator.txt("TxtManagingUpdatesButton", "Managing Updates")
        icon: design.icons.updateSW
        function run() {
            screenManager.show("UpdateSettings::UpdateMenuScreen", { screenCallback: function() { } })
            running = false
        }
    }

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null

    // The command a button carries in place of the target while no project (or, with a full
    // project, no inspection) is open. Used in bindings: follows the project, the inspection and
    // the easy project mode.
    function replaceButtonCommand(projectManagement, inspectionOverview, easyProject, target) {
        var state = _merivane ? _merivane.appStateData : null
        if (state && state.activeProject.valid) {
            if (state.simpleProjectActive)
                return target
            if (!state.activeInspection.valid)
                return inspectionOverview
            return target
        }
        var easy = _merivane && _merivane.appSettings && _merivane.appSettings.easyProjectMode
        return easy ? easyProject : projectManagement
    }

    // Once per installation, tells the operator that a project comes first.
    function messageBeforeOpen(runCallback) {
        var settings = _merivane ? _merivane.appSettings : null
        if (settings && !settings.startProjectInfoShown) {
            settings.startProjectInfoShown = true
            MessageBox.info(translator.msg("MessageBoxText",
                                           "To start collect data for the inspection please first define a project. The project manager screen will be opened automatically for you. Then you will be able to start collect data in your defined project."),
                            translator.msg("MessageBoxInfo", "Info"), function() { runCallback() })
            return
        }
        runCallback()
    }

    // Device commands of the dashboard and its panels.
    property DeviceCommands deviceCommands: DeviceCommands {
        id: deviceCommandSet
        translator: global.translator
    }
    readonly property alias increaseFocus: deviceCommandSet.increaseFocus
    readonly property alias decreaseFocus: deviceCommandSet.decreaseFocus
    readonly property alias stopFocus: deviceCommandSet.stopFocus
    readonly property alias plusStepFocus: deviceCommandSet.plusStepFocus
    readonly property alias minusStepFocus: deviceCommandSet.minusStepFocus
    readonly property alias toggleAutoFocus: deviceCommandSet.toggleAutoFocus
    readonly property alias autoFocusgDN300: deviceCommandSet.autoFocusgDN300
    readonly property alias autoFocuslDN300: deviceCommandSet.autoFocuslDN300
    readonly property alias autoFocusAllover: deviceCommandSet.autoFocusAllover
    readonly property alias toggleLocator: deviceCommandSet.toggleLocator
    readonly property alias locator512Hz: deviceCommandSet.locator512Hz
    readonly property alias locator640Hz: deviceCommandSet.locator640Hz
    readonly property alias locator33k: deviceCommandSet.locator33k
    readonly property alias autoCenterElevatorIR: deviceCommandSet.autoCenterElevatorIR
    readonly property alias crawlerClutchONOFF: deviceCommandSet.crawlerClutchONOFF
    readonly property alias crawlerGearSlow: deviceCommandSet.crawlerGearSlow
    readonly property alias crawlerGearSpeed: deviceCommandSet.crawlerGearSpeed
    readonly property alias clutchSaveMode: deviceCommandSet.clutchSaveMode
    readonly property alias clawlerAntirollONOFF: deviceCommandSet.clawlerAntirollONOFF
    readonly property alias restoreCruiseControlSpeed: deviceCommandSet.restoreCruiseControlSpeed
    readonly property alias crawlerDriveForward: deviceCommandSet.crawlerDriveForward
    readonly property alias crawlerDriveBackward: deviceCommandSet.crawlerDriveBackward
    readonly property alias elevatorUp: deviceCommandSet.elevatorUp
    readonly property alias elevatorDown: deviceCommandSet.elevatorDown
    readonly property alias driveStop: deviceCommandSet.driveStop
    readonly property alias toggleReelMode: deviceCommandSet.toggleReelMode
    readonly property alias toggleReelAutostop: deviceCommandSet.toggleReelAutostop
    readonly property alias resetTotalDistanceCounter: deviceCommandSet.resetTotalDistanceCounter
    readonly property alias resetSectionDistanceCounter: deviceCommandSet.resetSectionDistanceCounter
    readonly property alias toggleWhiteBalanceMode: deviceCommandSet.toggleWhiteBalanceMode
    readonly property alias enterFreeText: deviceCommandSet.enterFreeText

    // Device commands of the service area's panels.
    property var velk: typeof Velk !== "undefined" ? Velk : null
    function capability(name) {
        return velk !== null && velk.capability !== null && velk.capability[name] === true
    }
    readonly property bool laserToolsPossible: capability("cameraPanTiltSupportAvailable")
                                               && !capability("cameraSwRotationAvailable")

    property CommandBase toggleTradeFairOnOff: ToggleTradeFairOnOff { translator: global.translator }
    property CommandBase toggleOmbrixOnOff: ToggleOmbrixOnOff { translator: global.translator }
    property CommandBase triggerVideoPipelineRestart: TriggerVideoPipelineRestart {
        translator: global.translator
    }
    property CommandBase openAutoLaserCalibrationTool: OpenMeasurementTool {
        text: global.translator.txt("Auto laser calibration", "Auto\nlaser\ncalibration")
        executionEnabled: global.laserToolsPossible
        screenKey: "Measurement::CracksScreen"
        prepare: function() {
            if (global.velk && global.velk.cracksCalibration)
                global.velk.cracksCalibration.startCalibration()
        }
        // The crack screen stops the calibration when it goes; without it, this does.
        abandon: function() {
            if (global.velk && global.velk.cracksCalibration)
                global.velk.cracksCalibration.stopCalibration()
        }
    }
    property CommandBase open3PtsLaserDiameterMeasurementTool: OpenMeasurementTool {
        text: global.translator.txt("Debug3PtsLaserDiameterMeasurementTool",
                                    "Debug 3Pts laser diameter")
        executionEnabled: global.laserToolsPossible
        screenKey: "Measurement::Diameter3PointsLaserScreen"
        prepare: function() {
            if (global.velk && global.velk.measurement3PointsLaser)
                global.velk.measurement3PointsLaser.isAuto3pointsCenterElevator = false
        }
    }
    property CommandBase open1PtLaserDiameterMeasurementTool: OpenMeasurementTool {
        text: global.translator.txt("Debug1PtLaserDiameterMeasurementTool",
                                    "Debug 1Pt laser diameter")
        executionEnabled: global.capability("cameraPanTiltSupportAvailable")
                          && !global.capability("crawlerInGeneralAvailable")
        screenKey: "Measurement::Diameter1PointLaserScreen"
        prepare: function() {
            // 0: the measurement starts over.
            if (global.velk && global.velk.measurement1PointLaser)
                global.velk.measurement1PointLaser.diameter1PointLaserState = 0
        }
        // 5: the run ends and the camera is restored, as when its screen goes.
        abandon: function() {
            if (global.velk && global.velk.measurement1PointLaser)
                global.velk.measurement1PointLaser.diameter1PointLaserState = 5
        }
    }
    property CommandBase saveAutoLaserCalibrationParam: LaserCalibrationParamCommand {
        text: global.translator.txt("SaveAutoLaserCalibration",
                                    "Save\nLaser\nCalibration\nParam")
        operation: "saveAutoLaserCalibrationParam"
        executionEnabled: calibration !== null && calibration.autoLaserCalibrationDone === true
    }
    property CommandBase resetAutoLaserCalibrationParam: LaserCalibrationParamCommand {
        text: global.translator.txt("ResetAutoLaserCalibration",
                                    "Reset\nLaser\nCalibration\nParam")
        operation: "resetAutoLaserCalibrationParam"
        executionEnabled: global.velk !== null && global.velk.camera !== null
                          && global.velk.camera.laserParamValid === true
    }
    property CommandBase requestAutoLaserCalibrationParam: LaserCalibrationParamCommand {
        text: global.translator.txt("ReadAutoLaserCalibrationTool",
                                    "Request\nLaser\nCalibration\nParam")
        operation: "requestAutoLaserCalibrationParam"
    }

    readonly property var _camera: velk !== null ? velk.camera : null

    // Elevator centring: by the three-point laser measurement or by the time-of-flight sensors.
    property CommandBase auto3pointsCenterElevator: OpenMeasurementTool {
        text: global.translator.txt("Auto3PointsCenterElevator",
                                    "3Points\nlaser\nAuto\nCenter\nElevator")
        icon: design.icons.autoCenterElevator
        executionEnabled: (global.capability("elevatorInGeneralAvailable")
                           || global.capability("crawlerElevatorAvailable"))
                          && global.capability("cameraLaserAvailable")
        screenKey: "Measurement::Diameter3PointsLaserScreen"
        runsWhileOpen: false
        prepare: function() {
            var laser = global.velk ? global.velk.measurement3PointsLaser : null
            if (laser) {
                laser.isVelkServiceDebug = false
                laser.isAuto3pointsCenterElevator = true
            }
        }
    }
    property CommandBase autoCenterElevatorTOF: CommandBase {
        text: global.translator.txt("AutoCenterElevatorTOF", "Auto\nCenter\nElevator")
        icon: design.icons.autoCenterElevator
        hasActiveState: true
        executionEnabled: global.capability("camera4RadialTOFSensorsAvailable")
        // 2: the camera reports the centring in progress.
        active: global._camera !== null && global._camera.tofCenterElevatorStatus === 2
        function run() {
            // 5: the time-of-flight auto centre parameter.
            global._camera.setTOFControlParameter(5, 1)
            running = false
        }
    }
    // What the helical scan's screen asks for with its "Auto Center Elevator".
    function centreElevator(timeOfFlight) {
        if (timeOfFlight)
            autoCenterElevatorTOF.execute()
        else
            auto3pointsCenterElevator.execute()
    }

    // The helical scan's video: started, paused, resumed and stopped as the scan's screen asks.
    property var torvikRecording: TorvikRecording { }
    property CommandBase startTorvikVideoRecording: torvikRecording.startCommand

    // Recording, photo and observation, and the project commands.
    property CommandBase startVideoRecording: StartVideoRecording { }
    property CommandBase openPhotoManagement: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.newPhoto
    }
    property CommandBase openObservationInput: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.newObservation
    }
    property CommandBase startSimpleVideoRecording: StartSimpleVideoRecording { }
    property CommandBase stopVideoRecording: StopVideoRecording { }
    property CommandBase pauseVideoRecording: PauseVideoRecording { }
    property CommandBase resumeVideoRecording: ResumeVideoRecording { }
    property CommandBase setDistanceCounter1: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.setDistanceCounter1
    }
    property CommandBase setDistanceCounter2: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.setDistanceCounter2
    }
    property CommandBase takePhotoFromLiveVideo: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.newPhoto
    }
    // The overlay counter toggles wait for the overlay element filter.
    property CommandBase toggleOsdTotalDistanceCounter: CommandBase {
        available: false
        executionEnabled: false
        text: global.translator.txt("OsdTotDistCountONOFF",
                                    "Osd\nTotal\nDistance\nCounter\n(ON/OFF)")
        icon: design.icons.osdTotalDistanceCounter
    }
    property CommandBase toggleOsdSectionDistanceCounter: CommandBase {
        available: false
        executionEnabled: false
        text: global.translator.txt("OsdSecDistCountONOFF",
                                    "Osd\nSection\nDistance\nCounter\n(ON/OFF)")
        icon: design.icons.osdSectionDistanceCounter
    }
    property CommandBase setDistanceCounterAutostop: CommandBase {
        available: false
        executionEnabled: false
        icon: design.icons.setAutostopDistanceCounter
    }
}
