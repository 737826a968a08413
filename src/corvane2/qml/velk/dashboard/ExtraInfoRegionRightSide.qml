import QtQuick 2.15
import "DashboardLogic.js" as Logic

// The strip right of the video: the crawler's roll, what the right joystick drives, and the
// reel, clutch, anti-roll and cruise control states.
Item {
    id: region

    property var velk: typeof Velk !== "undefined" ? Velk : null
    readonly property var camera: velk ? velk.camera : null
    readonly property var crawler: velk ? velk.crawler : null
    readonly property var reel: velk ? velk.reel : null
    readonly property var capability: velk ? velk.capability : null
    readonly property var areas: design.icons.extraAreas
    property string unit: "mm"

    function can(name) { return Logic.has(capability, name) }
    function onOff(icon, on) { return on ? icon.enabled : icon.disabled }

    width: 129
    height: 576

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
            readonly property int rollState: region.crawler ? region.crawler.crawlerRollState : 0
            Image {
                anchors.fill: parent
                source: region.areas.crawler.normal
            }
            Image {
                anchors.fill: parent
                source: region.areas.crawler.crawler
                rotation: region.crawler ? -region.crawler.crawlerRoll : 0
            }
        }
        Image {
            objectName: "rightJoystickAssignment"
            visible: !region.can("crawlerInGeneralAvailable") && region.camera !== null
            width: 109
            height: 109
            fillMode: Image.PreserveAspectFit
            source: Logic.anyOf(region.capability, Logic.focusNames)
                    ? region.areas.lightAndFocusIcon.enabled : region.areas.lightIcon.enabled
        }
        Grid {
            columns: 3
            spacing: 6
            Image {
                visible: region.can("reelAutoManualModeAvailable")
                width: 34; height: 34
                source: region.onOff(region.areas.manualReel, region.reel !== null
                                     && region.reel.reelMode === 1)
            }
            Image {
                visible: region.can("crawlerClutchOnOffAvailable")
                width: 34; height: 34
                source: region.onOff(region.areas.clutch, region.crawler !== null
                                     && region.crawler.clutchState === 1)
            }
            Image {
                visible: region.can("crawlerInGeneralAvailable")
                width: 34; height: 34
                source: region.onOff(region.areas.crawlerAntiRollOnOff, region.crawler !== null
                                     && region.crawler.crawlerAntiRollState !== 0)
            }
            Image {
                visible: region.can("crawlerSpeedControlAvailable")
                width: 34; height: 34
                source: region.onOff(region.areas.cruiseControl, region.crawler !== null
                                     && region.crawler.cruiseControlState === 1)
            }
        }
    }
}
