import QtQuick 2.15
import "DashboardLogic.js" as Logic

// The strip right of the video: the crawler's roll, what the right joystick drives, the
// inclination, reel, clutch, anti-roll and cruise control states and the elevator's position.
Item {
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
    property real elevatorPercentage: 0
    property alias elevatorBar: elevatorBarItem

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

    width: 129
    height: 576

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

    Column {
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 10
        spacing: 18

        Item {
            objectName: "crawlerRoll"
            visible: region.can("crawlerSpeedControlAvailable")
            width: 109
            height: 109
            // Roll states: OK 0, Left 1, Right 2, Stop 3; a crawler rolled left tips right.
            readonly property int rollState: region.crawler ? region.crawler.crawlerRollState : 0
            Image {
                objectName: "crawlerRollBackground"
                anchors.fill: parent
                source: parent.rollState === 1 ? region.areas.crawler.tipRight
                        : parent.rollState === 2 ? region.areas.crawler.tipLeft
                        : parent.rollState === 3 ? region.areas.crawler.stop
                        : region.areas.crawler.normal
            }
            Image {
                anchors.fill: parent
                source: region.areas.crawler.crawler
                rotation: region.crawler ? -region.crawler.crawlerRoll : 0
            }
        }
        Image {
            objectName: "rightJoystickAssignment"
            // The camera front is there with or without a camera: the capability tells.
            visible: !region.can("crawlerInGeneralAvailable")
                     && region.can("cameraInGeneralAvailable")
            width: 109
            height: 109
            fillMode: Image.PreserveAspectFit
            source: Logic.anyOf(region.capability, Logic.focusNames)
                    ? region.areas.lightAndFocusIcon.enabled : region.areas.lightIcon.enabled
        }
        // Each icon keeps its own cell: a missing device leaves a gap rather than moving the
        // others.
        Item {
            objectName: "statusIcons"
            width: 3 * 34 + 2 * 6
            height: clutchIcon.visible ? 3 * 34 + 2 * 6
                    : manualReelIcon.visible || reverseReelIcon.visible || cruiseControlIcon.visible
                      ? 2 * 34 + 6 : 34
            Image {
                objectName: "backwardInclinationIcon"
                visible: region.can("crawlerInGeneralAvailable")
                width: 34; height: 34
                source: region.onOff(region.areas.tiltMeasurementBackward,
                                     region.uiHelper !== null
                                     && region.uiHelper.backwardInclinationEnabled === true)
            }
            Image {
                id: manualReelIcon
                objectName: "manualReelIcon"
                visible: region.can("reelAutoManualModeAvailable")
                y: 40
                width: 34; height: 34
                source: region.onOff(region.areas.manualReel, region.reel !== null
                                     && region.reel.reelMode === 1)
            }
            Image {
                id: clutchIcon
                objectName: "clutchIcon"
                visible: region.can("crawlerClutchOnOffAvailable")
                y: 80
                width: 34; height: 34
                source: region.onOff(region.areas.clutch, region.crawler !== null
                                     && region.crawler.clutchState === 1)
            }
            Image {
                objectName: "forwardInclinationIcon"
                visible: region.can("crawlerInGeneralAvailable")
                x: 40
                width: 34; height: 34
                source: region.onOff(region.areas.tiltMeasurementForward,
                                     region.uiHelper !== null
                                     && region.uiHelper.forwardInclinationEnabled === true)
            }
            Image {
                id: reverseReelIcon
                objectName: "reverseReelIcon"
                visible: region.can("reelReverseModeAvailable")
                x: 40; y: 40
                width: 34; height: 34
                // 1: the reel runs reversed.
                source: region.onOff(region.areas.invertReelMode, region.reel !== null
                                     && region.reel.reelDirMode === 1)
            }
            Image {
                objectName: "antiRollIcon"
                visible: region.can("crawlerInGeneralAvailable")
                x: 80
                width: 34; height: 34
                source: region.onOff(region.areas.crawlerAntiRollOnOff, region.crawler !== null
                                     && region.crawler.crawlerAntiRollState !== 0)
            }
            Image {
                id: cruiseControlIcon
                objectName: "cruiseControlIcon"
                visible: region.can("crawlerSpeedControlAvailable")
                x: 80; y: 40
                width: 34; height: 34
                // 2: the crawler's cruise control is on.
                source: region.onOff(region.areas.cruiseControl, region.crawler !== null
                                     && region.crawler.cruiseControlState === 2)
            }
        }
        Item {
            objectName: "elevatorPosition"
            visible: region.can("elevatorInGeneralAvailable")
            width: 114
            height: 34
            Image { anchors.fill: parent; source: region.areas.elevatorPositionInfo.enabled }
            Rectangle {
                id: elevatorBarItem
                objectName: "elevatorBar"
                x: 37
                y: parent.height - 5 - height
                height: 5
                width: (parent.width - 37 - 35) * Math.max(0, Math.min(region.elevatorPercentage,
                                                                       102)) / 102
                color: "green"
            }
            Text {
                x: 85
                anchors.bottom: parent.bottom
                color: "white"
                font.pixelSize: 14
                text: "%"
            }
            Text {
                objectName: "elevatorValue"
                x: 55
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 15
                color: "white"
                font.pixelSize: 11
                text: region.elevatorValue
            }
            Text {
                objectName: "elevatorUnit"
                x: 85
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 15
                color: "white"
                font.pixelSize: 11
                text: region.elevatorUnit
            }
        }
    }
}
