import QtQuick 2.15
import "DashboardLogic.js" as Logic

// The strip left of the video: the camera's pan and tilt (or the insertion unit's or the cutter's
// position, whichever the left joystick drives), the zoom factor, the locator, focus, laser and
// rear camera, easy mode, the joystick assignment, the reel speed and the cutter's power.
ExtraInfoRegionLeftSideForm {
    id: region

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk ? velk.camera : null
    readonly property var reel: velk ? velk.reel : null
    readonly property var crawler: velk ? velk.crawler : null
    readonly property var cutter: velk ? velk.cutter : null
    readonly property var capability: velk ? velk.capability : null
    // What the left joystick drives: the camera 0, the insertion unit 1, the cutter 2.
    readonly property int leftJoystick: velk && velk.controlPanel
                                        ? velk.controlPanel.leftJoystickActiveControl : 0
    readonly property bool horizontalCamera: can("cameraHorizontalAvailable")
    readonly property var areas: design.icons.extraAreas
    readonly property real zoomFactor: Logic.combinedZoom(
                                           velk && velk.zoomController
                                           ? velk.zoomController.digitalZoomFactor : 1,
                                           camera ? camera.zoomPosition : 1)
    property real reelSpeed: 0
    property int reelWarning: 0
    readonly property var bars: Logic.reelBars(reelSpeed)

    function can(name) { return Logic.has(capability, name) }
    function onOff(icon, on) { return on ? icon.enabled : icon.disabled }

    Connections {
        target: region.reel
        function onCalculatedReelSpeedChanged(speed) { region.reelSpeed = speed }
        function onCalculatedReelSpeedWarningChanged(level) {
            if (level >= 0 && level <= 2)
                region.reelWarning = level
        }
    }

    camPanTilt.visible: can("cameraPanTiltSupportAvailable") && leftJoystick === 0
    camPanTiltBackground.source: areas.camPan.background
    camPanTiltRotation.source: horizontalCamera ? areas.camPan.rotationH : areas.camPan.rotationV
    camPanTiltRotation.rotation: camera ? camera.pan360Position : 0
    camPanTiltPosition.source: areas.camPan.pos
    // A horizontal camera tilts to the side of its picture.
    camPanTiltPosition.rotation: horizontalCamera ? 90 : 0
    readonly property real _tiltShift: camera ? camera.tiltPosition * 0.32 : 0
    camPanTiltShift.x: horizontalCamera ? _tiltShift : 0
    camPanTiltShift.y: horizontalCamera ? 0 : -_tiltShift
    insertionPosition.visible: leftJoystick === 1
    insertionBackground.source: areas.insertionPosition.background
    insertionRotation.source: areas.insertionPosition.rotation
    insertionRotation.rotation: crawler ? crawler.insertionRoll : 0
    insertionPitch.source: areas.insertionPosition.pos
    insertionPitchShift.y: crawler ? -crawler.insertionPitch * 0.60 : 0
    cutterPosition.visible: leftJoystick === 2
    cutterBackground.source: areas.camPan.background
    cutterRotation.source: areas.camPan.rotationV
    cutterRotation.rotation: cutter ? cutter.cutterPanPosition : 0
    cutterTilt.source: areas.camPan.pos
    cutterTiltShift.y: cutter ? -cutter.cutterTiltPosition * 0.32 : 0
    zoomBox.color: Logic.zoomBoxActive(zoomFactor) ? design.colors.green
                                                   : design.colors.backgroundGrey
    zoomBoxText.text: Logic.zoomBoxText(zoomFactor)
    locatorIcon.visible: can("cameraAdjustableLocatorAvailable")
                         || can("crawlerAdjustableLocatorAvailable")
    locatorIcon.source: onOff(areas.locator, camera !== null && camera.locatorState)
    manualFocusIcon.visible: can("cameraFocusAutoManualAvailable")
    // 2: automatic focus.
    manualFocusIcon.source: onOff(areas.mf, camera !== null && camera.focusMode !== 2)
    easyModeBox.visible: typeof merivane !== "undefined" && merivane.appSettings.easyProjectMode === true
    easyModeBox.color: design.colors.green
    laserIcon.visible: can("cameraLaserAvailable")
    laserIcon.source: onOff(areas.laser, camera !== null && camera.laserState)
    rearCameraIcon.visible: can("crawlerRearViewCameraAvailable")
                            || can("extraLightRearViewCameraAvailable")
    // 0: the front camera.
    rearCameraIcon.source: onOff(areas.camRear, camera !== null && camera.activeCamera !== 0)
    joystickAssignment.visible: can("crawlerSATAvailable") || can("cutterInGeneralAvailable")
    insertionControlIcon.visible: can("crawlerSATAvailable")
    insertionControlIcon.source: onOff(areas.insertionControl, leftJoystick === 1)
    cutterControlIcon.visible: can("cutterInGeneralAvailable")
    cutterControlIcon.source: onOff(areas.cutterControl, leftJoystick === 2)
    // The reel front is there with or without a reel: the capability tells.
    reelSpeedInfo.visible: can("reelInGeneralAvailable") && !can("cutterInGeneralAvailable")
    reelSpeedBackground.source: areas.crawlerSpeedInfo.enabled
    reelSpeedText.text: typeof formatHelper !== "undefined" ? formatHelper.getSpeedString(reelSpeed)
                                                            : reelSpeed.toFixed(1)
    readonly property color _barColor: ["green", "yellow", "red"][reelWarning]
    backwardBarFill: bars.backward
    backwardBar.color: _barColor
    forwardBarFill: bars.forward
    forwardBar.color: _barColor
    cutterPower.visible: can("cutterInGeneralAvailable")
    cutterPowerBackground.source: areas.crawlerSpeedInfo.enabled
    cutterPowerText.text: "Power: " + (cutter ? cutter.cutterPowerConsumption : 0).toFixed(2) + " W"
}
