import QtQuick 2.15
import Tavrin.Database 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import velk.commands 1.0
import "../measurement/components"

// The photo and measurement tools: the take-photo button, the diameter measurements and, on
// home, the inclination run of the active pipe inspection. Its photo command follows the
// measurement: for an observation the measurement photo, for a free measurement the project
// photo in a simple project, else the photo management screen.
SlidingPanel {
    id: panel

    // True when opened from the live view, false from the observation entry.
    property bool freeMeasurement: true
    // The time-of-flight measurements, where the page shows their results.
    property bool timeOfFlightShown: false
    // What the photo commands grab: the video picture with the measurement drawn over it.
    property Item screenshotArea: null
    property url imageButtonBackgroundSource: ""
    property var velk: typeof Velk !== "undefined" ? Velk : null
    property var capability: velk ? velk.capability : null
    // The application state and the photo workers; stand-ins in tests.
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var stateData: _merivane ? _merivane.appStateData : null
    property var photoHandler: _merivane ? _merivane.photoCreationHandler : null
    property var screenShooter: _merivane ? _merivane.screenShooter : null
    property var videoStreamer: _merivane ? _merivane.videoStreamer : null
    property var videoRecorder: _merivane ? _merivane.videoRecorder : null
    property var messageBox: MessageBox
    property var uiHelper: velk && velk.uiHelper ? velk.uiHelper : null
    property var sectionCounter: _merivane && _merivane.sectionDistanceCounter
                                 ? _merivane.sectionDistanceCounter : null

    readonly property var takePhotoCommand: !freeMeasurement
                                            ? observationPhoto
                                            : stateData && stateData.simpleProjectActive
                                              ? projectPhoto : photoManagement
    property alias commandButton_TakePhoto: takePhotoButton
    readonly property alias observationPhoto: observationPhoto
    readonly property alias projectPhoto: projectPhoto
    readonly property alias photoManagement: photoManagement

    readonly property url _background: imageButtonBackgroundSource.toString() !== ""
                                       ? imageButtonBackgroundSource
                                       : design.misc.button.background

    function can(name) {
        return capability !== null && capability !== undefined && capability[name] === true
    }

    width: tools.width
    height: tools.height
    fullWidth: tools.width
    fullHeight: tools.height

    Translator { id: tr; translationClassName: "Velk.Corvane.App.MeasurementPanel" }

    TakePhotoCommand {
        id: observationPhoto
        screenshotArea: panel.screenshotArea
        stateData: panel.stateData
        handler: panel.photoHandler
        screenShooter: panel.screenShooter
        videoStreamer: panel.videoStreamer
    }
    TakePhotoForProjectCommand {
        id: projectPhoto
        screenshotArea: panel.screenshotArea
        stateData: panel.stateData
        handler: panel.photoHandler
        screenShooter: panel.screenShooter
        videoStreamer: panel.videoStreamer
    }
    PhotoManagementScreenForMeasurement {
        id: photoManagement
        screenshotArea: panel.screenshotArea
        stateData: panel.stateData
        handler: panel.photoHandler
        screenShooter: panel.screenShooter
        videoStreamer: panel.videoStreamer
    }

    OpenMeasurementTool {
        id: threePoints
        text: tr.txt("Diameter3PointsLaser", "Diameter 3 Points Laser")
        executionEnabled: panel.can("cameraPanTiltSupportAvailable")
                          && !panel.can("cameraSwRotationAvailable")
        screenKey: "Measurement::Diameter3PointsLaserScreen"
        parameters: ({ freeMeasurement: panel.freeMeasurement })
        prepare: function() {
            var laser = panel.velk ? panel.velk.measurement3PointsLaser : null
            if (laser) {
                laser.isVelkServiceDebug = false
                laser.isAuto3pointsCenterElevator = false
            }
        }
    }
    OpenMeasurementTool {
        id: onePoint
        text: tr.txt("Diameter1PointLaser", "Diameter 1 Point Laser")
        executionEnabled: panel.can("cameraPanTiltSupportAvailable")
                          && !panel.can("crawlerInGeneralAvailable")
        screenKey: "Measurement::Diameter1PointLaserScreen"
        parameters: ({ freeMeasurement: panel.freeMeasurement })
        prepare: function() {
            var laser = panel.velk ? panel.velk.measurement1PointLaser : null
            if (laser) {
                laser.isVelkServiceDebug = false
                // 0: a new run.
                laser.diameter1PointLaserState = 0
            }
        }
        // 5: the run ends and the camera is restored, as when its screen goes.
        abandon: function() {
            var laser = panel.velk ? panel.velk.measurement1PointLaser : null
            if (laser)
                laser.diameter1PointLaserState = 5
        }
    }
    OpenMeasurementTool {
        id: pushStick
        text: tr.txt("DiameterPushStickMeasurement", "Diameter Push Stick Measurement")
        executionEnabled: panel.can("cameraPanTiltSupportAvailable")
                          && !panel.can("crawlerInGeneralAvailable")
        screenKey: "Measurement::DiameterPushStickScreen"
        parameters: ({ freeMeasurement: panel.freeMeasurement })
        prepare: function() {
            var stick = panel.velk ? panel.velk.measurementPushStick : null
            if (stick)
                stick.diameterMMPushStick = 0
        }
    }

    // The inclination run records the crawler's pitch along the active pipe inspection.
    readonly property bool _pipeInspectionActive: {
        var inspection = stateData ? stateData.activeInspection : null
        return inspection !== null && inspection !== undefined && inspection.valid === true
                && inspection.objectType === Database.ObjectTypePipeInspection
    }
    readonly property bool _inclinationRunning: uiHelper !== null
                                                && (uiHelper.forwardInclinationEnabled
                                                    || uiHelper.backwardInclinationEnabled)
    // A backward run ends when the counter reaches 0: from 0 it would end at its start.
    function _backwardPossible() {
        return sectionCounter !== null && sectionCounter.localizedDistanceValue > 0
    }
    function startInclination(command, backward) {
        var caption = tr.msg("InclinationMeasurementCaption", "Inclination measurement")
        var done = function() { command.running = false }
        if (backward && !_backwardPossible()) {
            messageBox.error(tr.msg("MsgBackwardInclinationNotPossible",
                                    "A backward inclination measurement ends when the distance counter reaches 0, so it cannot start at 0.\n\nMove the crawler into the pipe or set the distance counter first."),
                             caption, done,
                             { errorCode: uiHelper.measurementPanelBackwardInclinationErrorCode })
            return
        }
        var begin = function() {
            if (backward)
                uiHelper.startBackwardInclinationMes()
            else
                uiHelper.startForwardInclinationMes()
        }
        if (!uiHelper.inclinationMesAlreadyExists()) {
            begin()
            done()
            return
        }
        messageBox.question(tr.msg("MsgInclinationMeasurementExists",
                                   "This inspection already has an inclination measurement. A new run replaces its points.\n\nStart a new run?"),
                            caption, function(action) {
                                if (action === MessageBox.Action.Yes)
                                    begin()
                                done()
                            })
    }
    CommandBase {
        id: inclinationForward
        text: tr.txt("InclinationForward", "Inclination\nForward")
        icon: design.icons.inclinationMeasurementForward
        hasActiveState: true
        active: panel.uiHelper !== null && panel.uiHelper.forwardInclinationEnabled
        // Its own run, shown active, is stopped by a tap; the other direction's blocks it.
        executionEnabled: panel.uiHelper !== null && panel._pipeInspectionActive
                          && (active || !panel._inclinationRunning)
        function run() {
            if (active) {
                panel.uiHelper.stopInclinationMeasurement()
                running = false
                return
            }
            panel.startInclination(inclinationForward, false)
        }
    }
    CommandBase {
        id: inclinationBackward
        text: tr.txt("InclinationBackward", "Inclination\nBackward")
        icon: design.icons.inclinationMeasurementBackward
        hasActiveState: true
        active: panel.uiHelper !== null && panel.uiHelper.backwardInclinationEnabled
        // Its own run, shown active, is stopped by a tap; the other direction's blocks it.
        executionEnabled: panel.uiHelper !== null && panel._pipeInspectionActive
                          && (active || !panel._inclinationRunning)
        function run() {
            if (active) {
                panel.uiHelper.stopInclinationMeasurement()
                running = false
                return
            }
            panel.startInclination(inclinationBackward, true)
        }
    }
    CommandBase {
        id: inclinationStop
        text: tr.txt("InclinationStop", "Inclination\nStop")
        icon: design.icons.inclinationMeasurementStop
        executionEnabled: panel._inclinationRunning
        function run() {
            panel.uiHelper.stopInclinationMeasurement()
            running = false
        }
    }

    // The time-of-flight sensors measure the pipe where the head stands; the camera reports
    // the result, which home shows on the overlay.
    property var camera: velk ? velk.camera : null
    // The camera's time-of-flight parameters CircularMeasurement and NoncircularMeasurement:
    // the panel is also built where the device types are not registered.
    readonly property int tofCircularParameter: 2
    readonly property int tofNoncircularParameter: 3
    CommandBase {
        id: tofCircular
        text: tr.txt("TofCircularMeasurement", "ToF\nDiameter")
        icon: design.icons.circularTOFMeasurement
        executionEnabled: panel.camera !== null && panel.can("camera4RadialTOFSensorsAvailable")
        function run() {
            panel.camera.requestTOFMeasurement(panel.tofCircularParameter)
            running = false
        }
    }
    CommandBase {
        id: tofNoncircular
        text: tr.txt("TofNoncircularMeasurement", "ToF\nHeight\nWidth")
        icon: design.icons.noncircularTOFMeasurement
        executionEnabled: panel.camera !== null && panel.can("camera4RadialTOFSensorsAvailable")
        function run() {
            panel.camera.requestTOFMeasurement(panel.tofNoncircularParameter)
            running = false
        }
    }

    // The measurement screens reached from here besides the diameters.
    Component {
        id: screenEntry
        OpenMeasurementTool {
            parameters: ({ freeMeasurement: panel.freeMeasurement })
        }
    }
    function entry(key, english, icon, screenKey, capabilityName, prepare) {
        // No parent: under one that is no 3D node Qt 3D's QML warns of a misplaced graphical
        // object. What holds it keeps it.
        var command = screenEntry.createObject(null, {
            text: tr.txt(key, english), icon: icon, screenKey: screenKey, prepare: prepare || null
        })
        if (capabilityName !== "")
            command.executionEnabled = Qt.binding(function() { return panel.can(capabilityName) })
        return command
    }
    function torvik(type) {
        return function() {
            var scan = panel.velk ? panel.velk.measurementTorvik : null
            if (scan)
                scan.torvikType = type
        }
    }
    // The laser scan films a video of its own: a recording that runs is stopped first, once the
    // operator agrees; otherwise the scan does not open and the recording goes on.
    function stopRecordingFirst(command) {
        command.confirm = function(proceed) {
            // Recorder states: idle 0, starting 1, recording 2, paused 3, ending 4.
            if (!panel.videoRecorder || panel.videoRecorder.state === 0) {
                proceed(true)
                return
            }
            panel.messageBox.question(
                        tr.msg("MsgStopVideoRecordingForTorvik",
                               "A video recording is in progress. The helical scan records a video of its own.\n\nStop the recording and start the helical scan?"),
                        tr.msg("MsgStopVideoRecordingForTorvikCaption", "Confirmation required"),
                        function(action) {
                            if (action !== MessageBox.Action.Yes) {
                                proceed(false)
                                return
                            }
                            if (panel.videoRecorder && panel.videoRecorder.state !== 0)
                                panel.videoRecorder.stop()
                            proceed(true)
                        })
        }
        return command
    }
    property var moreTools: []
    Component.onCompleted: moreTools = [
        entry("CracksMeasurement", "Cracks\nMeasurement", design.icons.cracksMeasurement,
              "Measurement::CracksScreen", "cameraLaserAvailable", function() {
                  var cracks = panel.velk ? panel.velk.cracksCalibration : null
                  if (cracks)
                      cracks.isVelkServiceDebug = false
              }),
        // 1: the laser kind of the helical scan, 2: the time-of-flight kind.
        stopRecordingFirst(entry("TorvikMeasurement", "Torvik\nMeasurement",
                                 design.icons.torvikMeasurement, "Measurement::TorvikScreen",
                                 "cameraLaserAvailable", torvik(1))),
        entry("TorvikTofMeasurement", "Torvik\nToF\nMeasurement", design.icons.torvikTofMeasurement,
              "Measurement::TorvikScreen", "camera4RadialTOFSensorsAvailable", torvik(2)),
        entry("WaterLevelMeasurement", "Water\nLevel", design.icons.waterLevelMeasurement,
              "Measurement::WaterLevel", ""),
        entry("BranchMeasurement", "Branch\nAngle", design.icons.branchMeasurement,
              "Measurement::BranchAngle", ""),
        entry("CrossSectionMeasurement", "Cross\nSection", design.icons.crossSectionMeasurement,
              "Measurement::CrossSection", ""),
        entry("BendMeasurement", "Bend\nAngle", design.icons.bendMeasurement,
              "Measurement::BendAngle", ""),
        entry("ClockMeasurement", "Clock\nPosition", design.icons.clockMeasurement,
              "Measurement::Clock", ""),
        entry("DiameterMeshMeasurement", "Branch\nDiameter", design.icons.diameterMeshMeasurement,
              "Measurement::DiameterMeshScreen", "")
    ]

    Grid {
        id: tools
        columns: 9
        CommandButton {
            id: takePhotoButton
            objectName: "commandButton_TakePhoto"
            imageBackgroundSource: panel._background
            commandObject: panel.takePhotoCommand
        }
        CommandButton {
            objectName: "commandButton_Diameter3Points"
            imageBackgroundSource: panel._background
            commandObject: threePoints
        }
        CommandButton {
            objectName: "commandButton_Diameter1Point"
            imageBackgroundSource: panel._background
            commandObject: onePoint
        }
        CommandButton {
            objectName: "commandButton_DiameterPushStick"
            imageBackgroundSource: panel._background
            commandObject: pushStick
        }
        CommandButton {
            objectName: "commandButton_TofCircular"
            visible: panel.timeOfFlightShown
            imageBackgroundSource: panel._background
            commandObject: tofCircular
        }
        CommandButton {
            objectName: "commandButton_TofNoncircular"
            visible: panel.timeOfFlightShown
            imageBackgroundSource: panel._background
            commandObject: tofNoncircular
        }
        CommandButton {
            objectName: "commandButton_InclinationForward"
            visible: panel.freeMeasurement
            imageBackgroundSource: panel._background
            commandObject: inclinationForward
        }
        CommandButton {
            objectName: "commandButton_InclinationBackward"
            visible: panel.freeMeasurement
            imageBackgroundSource: panel._background
            commandObject: inclinationBackward
        }
        CommandButton {
            objectName: "commandButton_InclinationStop"
            visible: panel.freeMeasurement
            imageBackgroundSource: panel._background
            commandObject: inclinationStop
        }
        Repeater {
            model: panel.moreTools.length
            CommandButton {
                objectName: "commandButton_" + panel.moreTools[index].screenKey.split("::")[1]
                imageBackgroundSource: panel._background
                commandObject: panel.moreTools[index]
            }
        }
    }
}
