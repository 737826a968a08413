import QtQuick 2.15
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0

// The commands shared by all screens; the main window creates it once as `globalCommands`.
// The recording of inspection videos tells the operator that this unit lacks it.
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
    property CommandBase closeProject: CloseProject { }
    property CommandBase openProjectManagement: OpenProjectManagementScreen { }
    property CommandBase openProjectCreation: OpenProjectCreationScreen { }
    property CommandBase continueLastProject: ContinueLastProject { }
    property CommandBase editProjectData: OpenProjectDataScreen { }
    property CommandBase showReportPreview: ShowReportPreview { }
    // Offered only for a project with 3D data.
    property CommandBase showPlanPreview: ShowPlanPreview {
        readonly property var _state: global._merivane ? global._merivane.appStateData : null
        readonly property bool _project3d: _state !== null && _state.activeProject.valid
                                           && _state.project3dActive
        available: _project3d
        executionEnabled: _project3d
    }
    property CommandBase openProjectOverview: OpenProjectOverviewScreen { }
    property CommandBase closeInspection: CloseInspection { }
    // The menu's observation list under its own picture, apart from the new observation's.
    property CommandBase openObservationListScreen: OpenObservationListScreen {
        icon: design.icons.observationsList
    }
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
    readonly property alias crawlerCruiseControlONOFF: deviceCommandSet.crawlerCruiseControlONOFF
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
        // The laser lift: beside the infrared and time-of-flight centring on the crawler panel,
        // which share the plain lift, the icon alone tells it apart.
        icon: design.icons.auto3pointsCenterElevator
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

    // Recording, photo and observation, each replaced while no project (or, with a full project,
    // no inspection) is open: see replaceButtonCommand.
    readonly property var _stateData: _merivane ? _merivane.appStateData : null
    readonly property bool _easyMode: _merivane !== null && _merivane.appSettings
                                      && _merivane.appSettings.easyProjectMode === true
    property Translator _recordingTexts: Translator {
        translationClassName: "Tavrin.Merivane.App.StartVideoRecordingCommand"
    }
    // Recording of an inspection video.
    property CommandBase _startInspectionRecording: StartVideoRecording { }
    // The menu offers the observation input itself, without the substitutes of the dashboard.
    readonly property CommandBase openObservationInputScreen: _observationInput
    property CommandBase openPhotoGallery: OpenPhotoGalleryScreen { }
    property CommandBase openVideoGallery: OpenVideoGalleryScreen { }
    property CommandBase _photoManagement: OpenPhotoManagementScreen { }
    property CommandBase _observationInput: OpenObservationInputScreen { }

    // The substitutes: the project management, the project overview, or an easy project that
    // then records or takes the photo; each with the text and icon of the command it stands for.
    property Component _managementSubstitute: Component {
        OpenProjectManagementScreen {
            property var source: null
            text: source.text
            icon: source.icon
            function beforeRun(runCallback) { global.messageBeforeOpen(runCallback) }
        }
    }
    property Component _overviewSubstitute: Component {
        CommandBase {
            id: overview
            property var source: null
            text: source.text
            icon: source.icon
            function beforeRun(runCallback) { global.messageBeforeOpen(runCallback) }
            function run() {
                var postponed = screenManager.topScreenKey() === "MessageBox"
                var shown = screenManager.show("ProjectOverview::ProjectOverviewScreen", {
                    projectObject: global._stateData.activeProject,
                    screenCallback: function() { overview.running = false }
                })
                if (!shown && !postponed)
                    running = false
            }
        }
    }
    property Component _easySubstitute: Component {
        CreateEasyProject {
            property var source: null
            // What runs once the project exists; none: the substitute is disabled.
            property var then: null
            text: source.text
            icon: source.icon
            executionEnabled: then !== null && global._easyMode
            onProjectCreated: {
                var next = then
                Qt.callLater(function() { next.execute() })
            }
        }
    }
    function _substitute(component, target, then) {
        // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
        // object. What holds it keeps it.
        return component.createObject(null, { source: target, then: then === undefined ? null
                                                                                      : then })
    }
    readonly property var _management: [
        _substitute(_managementSubstitute, _startInspectionRecording),
        _substitute(_managementSubstitute, _photoManagement),
        _substitute(_managementSubstitute, _observationInput)
    ]
    readonly property var _overview: [
        _substitute(_overviewSubstitute, _startInspectionRecording),
        _substitute(_overviewSubstitute, _photoManagement),
        _substitute(_overviewSubstitute, _observationInput)
    ]
    readonly property var _easy: [
        _substitute(_easySubstitute, _photoManagement, takePhotoFromLiveVideo),
        _substitute(_easySubstitute, _startInspectionRecording, startSimpleVideoRecording),
        _substitute(_easySubstitute, _observationInput, null)
    ]

    readonly property CommandBase startVideoRecording: replaceButtonCommand(
        _management[0], _overview[0], _easy[1], _startInspectionRecording)
    readonly property CommandBase openPhotoManagement: replaceButtonCommand(
        _management[1], _overview[1], _easy[0], _photoManagement)
    readonly property CommandBase openObservationInput: replaceButtonCommand(
        _management[2], _overview[2], _easy[2], _observationInput)

    property CommandBase startSimpleVideoRecording: StartSimpleVideoRecording { }
    property CommandBase stopVideoRecording: StopVideoRecording { }
    property CommandBase pauseVideoRecording: PauseVideoRecording { }
    property CommandBase resumeVideoRecording: ResumeVideoRecording { }
    property CommandBase takePhotoFromLiveVideo: TakeLivePhoto { }

    // The distance counters, set by the operator's value.
    readonly property var _reel: velk !== null ? velk.reel : null
    property CommandBase setDistanceCounter1: SetDistanceValue {
        translator: Translator {
            translationClassName: "Tavrin.Merivane.App.SetDistanceCounter1Command"
        }
        text: translator.txt("TxtCommandSetMeterCounter", "Set Section Distance Counter")
        icon: design.icons.setDistanceCounter1
        counter: global._merivane ? global._merivane.sectionDistanceCounter : null
        captionKey: "TxtSetSectionDistanceCounterCaption"
        captionText: "Set Section Distance Counter"
        promptKey: "TxtSetSectionDistanceCounter"
        promptText: "New Section Distance Value"
    }
    property CommandBase setDistanceCounter2: SetDistanceValue {
        translator: Translator {
            translationClassName: "Tavrin.Merivane.App.SetDistanceCounter2Command"
        }
        text: translator.txt("TxtCommandSetTotalDistanceCounter", "Set Total Distance Counter")
        icon: design.icons.setDistanceCounter2
        counter: global._merivane ? global._merivane.overallDistanceCounter : null
        executionEnabled: counter !== null && global.capability("reelDistanceCounterAvailable")
        captionKey: "TxtSetTotalDistanceCounterCaption"
        captionText: "Set Total Distance Counter"
        promptKey: "TxtSetTotalDistanceCounter"
        promptText: "New Total Distance Value"
    }
    property CommandBase toggleOsdTotalDistanceCounter: ToggleOsdCounterElement {
        text: global.translator.txt("OsdTotDistCountONOFF",
                                    "Osd\nTotal\nDistance\nCounter\n(ON/OFF)")
        icon: design.icons.osdTotalDistanceCounter
        columnBound: "TOTAL_DISTANCE_COUNTER"
    }
    property CommandBase toggleOsdSectionDistanceCounter: ToggleOsdCounterElement {
        text: global.translator.txt("OsdSecDistCountONOFF",
                                    "Osd\nSection\nDistance\nCounter\n(ON/OFF)")
        icon: design.icons.osdSectionDistanceCounter
        columnBound: "SECTION_DISTANCE_COUNTER"
    }
    property CommandBase setPushStickType: SetPushStickType { }
    property CommandBase setDistanceCounterAutostop: SetDistanceCounterAutostop {
        velk: global.velk
    }
}
