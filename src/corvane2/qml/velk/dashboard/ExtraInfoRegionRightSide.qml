import QtQuick 2.15
import "DashboardLogic.js" as Logic

// The strip right of the video: the crawler's roll, what the right joystick drives, the
// inclination, reel, clutch, anti-roll and cruise control states and the elevator's position.
ExtraInfoRegionRightSideForm {
    id: region

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk ? velk.camera : null
    readonly property var crawler: velk ? velk.crawler : null
    readonly property var reel: velk ? velk.reel : null
    readonly property var capability: velk ? velk.capability : null
    readonly property var uiHelper: velk && velk.uiHelper ? velk.uiHelper : null
    property var format: typeof formatHelper !== "undefined" ? formatHelper : null
    readonly property var areas: design.icons.extraAreas
    property string unit: "mm"
    property string elevatorUnit: ""
    property string elevatorValue: ""

    function can(name) { return Logic.has(capability, name) }
    function onOff(icon, on) { return on ? icon.enabled : icon.disabled }
    function updateUnit() {
        unit = !format || format.distanceUnitString() === "m" ? "mm" : "inch"
    }
    function updateElevator() {
        if (!crawler)
            return
        elevatorPercentage = crawler.elevatorPositionPercentage
        if (!can("elevatorHeightValid")) {
            elevatorValue = ""
            elevatorUnit = ""
            return
        }
        var height = crawler.elevatorPositionHeight
        var shown = unit === "mm" || !format ? height : format.convertLength("mm", unit, height)
        elevatorValue = Number(shown).toFixed(0)
        elevatorUnit = unit === "mm" ? "mm" : "\""
    }

    Component.onCompleted: {
        updateUnit()
        updateElevator()
    }
    Connections {
        target: region.format
        ignoreUnknownSignals: true
        function onCurrentLocaleChanged() {
            region.updateUnit()
            region.updateElevator()
        }
    }
    Connections {
        target: region.crawler
        ignoreUnknownSignals: true
        function onElevatorPositionPercentageChanged() { region.updateElevator() }
    }

    // Roll states: OK 0, Left 1, Right 2, Stop 3; a crawler rolled left tips right.
    readonly property int rollState: crawler ? crawler.crawlerRollState : 0
    crawlerRoll.visible: can("crawlerSpeedControlAvailable")
    crawlerRollBackground.source: rollState === 1 ? areas.crawler.tipRight
                                  : rollState === 2 ? areas.crawler.tipLeft
                                  : rollState === 3 ? areas.crawler.stop
                                  : areas.crawler.normal
    crawlerRollPicture.source: areas.crawler.crawler
    crawlerRollPicture.rotation: crawler ? -crawler.crawlerRoll : 0
    // The camera front is there with or without a camera: the capability tells.
    rightJoystickAssignment.visible: !can("crawlerInGeneralAvailable")
                                     && can("cameraInGeneralAvailable")
    rightJoystickAssignment.source: Logic.anyOf(capability, Logic.focusNames)
                                    ? areas.lightAndFocusIcon.enabled : areas.lightIcon.enabled
    backwardInclinationIcon.visible: can("crawlerInGeneralAvailable")
    backwardInclinationIcon.source: onOff(areas.tiltMeasurementBackward, uiHelper !== null
                                          && uiHelper.backwardInclinationEnabled === true)
    manualReelIcon.visible: can("reelAutoManualModeAvailable")
    manualReelIcon.source: onOff(areas.manualReel, reel !== null && reel.reelMode === 1)
    clutchIcon.visible: can("crawlerClutchOnOffAvailable")
    clutchIcon.source: onOff(areas.clutch, crawler !== null && crawler.clutchState === 1)
    forwardInclinationIcon.visible: can("crawlerInGeneralAvailable")
    forwardInclinationIcon.source: onOff(areas.tiltMeasurementForward, uiHelper !== null
                                         && uiHelper.forwardInclinationEnabled === true)
    reverseReelIcon.visible: can("reelReverseModeAvailable")
    // 1: the reel runs reversed.
    reverseReelIcon.source: onOff(areas.invertReelMode, reel !== null && reel.reelDirMode === 1)
    antiRollIcon.visible: can("crawlerInGeneralAvailable")
    antiRollIcon.source: onOff(areas.crawlerAntiRollOnOff, crawler !== null
                               && crawler.crawlerAntiRollState !== 0)
    cruiseControlIcon.visible: can("crawlerSpeedControlAvailable")
    // 2: the crawler's cruise control is on.
    cruiseControlIcon.source: onOff(areas.cruiseControl, crawler !== null
                                    && crawler.cruiseControlState === 2)
    elevatorPosition.visible: can("elevatorInGeneralAvailable")
    elevatorBackground.source: areas.elevatorPositionInfo.enabled
    elevatorValueLabel.text: elevatorValue
    elevatorUnitLabel.text: elevatorUnit
}
