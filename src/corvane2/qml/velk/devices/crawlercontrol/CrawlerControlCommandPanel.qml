import QtQuick 2.15
import commandobjects 1.0
import velk.commands 1.0
import velk.controls 1.0
import velk.systemcontrol 1.0
import "../../../utils"

// The crawler screen's buttons: clutch and gear, elevator, anti-roll, inclination zero and the
// yaw panel; the last place stays empty.
CommandPanelBase {
    id: crawlerPanel

    readonly property var crawler: Velk.crawler
    readonly property var capability: Velk.capability
    readonly property bool hasCrawler: crawler !== null && crawler !== undefined
    readonly property bool clutchOffered: capability !== null
                                          && (capability.crawlerClutchOnOffAvailable
                                              || capability.crawlerGear1Available
                                              || capability.crawlerGear2Available)
    readonly property bool elevatorOffered: capability !== null
                                            && (capability.elevatorInGeneralAvailable
                                                || capability.crawlerElevatorAvailable
                                                || capability.elevatorCalibrationAvailable)
    readonly property bool antiRollOffered: capability !== null && capability.crawlerAntiRollAvailable
    readonly property bool pitchZeroOffered: capability !== null
                                             && capability.crawlerPitchCalibrationAvailable
    readonly property bool yawOffered: capability !== null && capability.crawlerSpeedControlAvailable

    property alias clutchPopupCommand: clutchPopup
    property alias elevatorPopupCommand: elevatorPopup
    property alias pitchZeroCommand: pitchZero
    property alias yawPopupCommand: yawPopup
    property alias nullSpeedCommand: nullSpeed
    property alias clutchPanel: clutchPanelItem
    property alias elevatorPanel: elevatorPanelItem
    property alias yawPanel: yawPanelItem
    property alias leftYawSlider: leftYaw
    property alias rightYawSlider: rightYaw
    property alias cruiseSpeedSlider: cruiseSpeed

    onClutchOfferedChanged: if (!clutchOffered) clutchPanelItem.expanded = false
    onElevatorOfferedChanged: if (!elevatorOffered) elevatorPanelItem.expanded = false
    onYawOfferedChanged: if (!yawOffered) yawPanelItem.expanded = false

    Translator { id: texts; translationClassName: "Velk.Corvane.App.CrawlerControlCommandPanel" }

    ToggleSlidingPanel {
        id: clutchPopup
        panel: clutchPanelItem
        executionEnabled: crawlerPanel.clutchOffered
        text: texts.txt("CrawlerClutchPopup", "Crawler\nClutch\nPopup")
    }
    ToggleSlidingPanel {
        id: elevatorPopup
        panel: elevatorPanelItem
        executionEnabled: crawlerPanel.elevatorOffered
        text: texts.txt("ElevatorPopup", "Elevator\nPopup")
    }
    CommandBase {
        id: pitchZero
        executionEnabled: crawlerPanel.pitchZeroOffered && crawlerPanel.hasCrawler
        text: texts.txt("CrawlerZeroInclinationPosition", "Zero\nCrawler\nInclination\nPosition")
        function run() {
            crawlerPanel.crawler.setCrawlerPitchZero()
            running = false
        }
    }
    ToggleSlidingPanel {
        id: yawPopup
        panel: yawPanelItem
        executionEnabled: crawlerPanel.yawOffered
        text: texts.txt("CrawlerYawControl", "Crawler\nYaw\nControl")
    }
    CommandBase { id: emptyCommand; available: false; executionEnabled: false }

    // Elevator: moves while a button is held, stops on release.
    CommandBase {
        id: elevatorUp
        executionEnabled: crawlerPanel.hasCrawler
        text: texts.txt("ElevatorUp", "Elevator\nUp")
        function run() { crawlerPanel.crawler.elevatorSpeed = 100; running = false }
    }
    CommandBase {
        id: elevatorDown
        executionEnabled: crawlerPanel.hasCrawler
        text: texts.txt("ElevatorDown", "Elevator\nDown")
        function run() { crawlerPanel.crawler.elevatorSpeed = -100; running = false }
    }
    CommandBase {
        id: elevatorStop
        executionEnabled: crawlerPanel.hasCrawler
        function run() { crawlerPanel.crawler.elevatorSpeed = 0; running = false }
    }

    CommandBase {
        id: nullSpeed
        executionEnabled: crawlerPanel.yawOffered && crawlerPanel.hasCrawler
        text: texts.txt("NullSpeedCruiseControlButton", "Null\nSpeed\nCruise")
        function run() {
            crawlerPanel.crawler.crawlerSpeed = 0
            crawlerPanel.crawler.cruiseControlState = VelkCrawler.ECruiseControlOff
            running = false
        }
    }

    Column {
        parent: crawlerPanel.leftPanel
        CommandButton { objectName: "clutchPopupButton"; commandObject: clutchPopup }
        CommandButton { objectName: "elevatorPopupButton"; commandObject: elevatorPopup }
        CommandButton {
            objectName: "antiRollButton"
            commandObject: globalCommands.clawlerAntirollONOFF
        }
        CommandButton { objectName: "pitchZeroButton"; commandObject: pitchZero }
        CommandButton { objectName: "yawPopupButton"; commandObject: yawPopup }
        CommandButton { objectName: "emptyButton5"; commandObject: emptyCommand }
    }

    SlidingPanel {
        id: clutchPanelItem
        objectName: "clutchPanel"
        y: 0
        width: 0
        height: crawlerPanel.rasterWidth
        fullWidth: 3 * crawlerPanel.rasterWidth
        orientation: Qt.Horizontal
        enabled: crawlerPanel.clutchOffered
        z: 3
        Row {
            // The shell's clutch and gear commands: a gear already engaged with the clutch on
            // is not sent again, which would hold back the clutch until the crawler answers.
            CommandButton {
                objectName: "clutchOnOffButton"
                commandObject: globalCommands.crawlerClutchONOFF
            }
            CommandButton {
                objectName: "gear1Button"
                commandObject: globalCommands.crawlerGearSpeed
            }
            CommandButton {
                objectName: "gear2Button"
                commandObject: globalCommands.crawlerGearSlow
            }
        }
    }

    SlidingPanel {
        id: elevatorPanelItem
        objectName: "elevatorPanel"
        y: crawlerPanel.rasterWidth
        width: 0
        height: crawlerPanel.rasterWidth
        fullWidth: 2 * crawlerPanel.rasterWidth
        orientation: Qt.Horizontal
        enabled: crawlerPanel.elevatorOffered
        z: 3
        Row {
            CommandButton {
                objectName: "elevatorUpButton"
                executeOnPress: true
                commandObject: elevatorUp
                commandObject2: elevatorStop
            }
            CommandButton {
                objectName: "elevatorDownButton"
                executeOnPress: true
                commandObject: elevatorDown
                commandObject2: elevatorStop
            }
        }
    }

    SlidingPanel {
        id: yawPanelItem
        objectName: "yawPanel"
        y: 0
        // As wide as its three sliders and the button, which a fixed width cut off.
        width: yawRow.implicitWidth + 2 * yawRow.anchors.margins
        height: 0
        fullHeight: 5 * crawlerPanel.rasterWidth
        orientation: Qt.Vertical
        enabled: crawlerPanel.yawOffered
        z: 3
        Rectangle {
            anchors.fill: parent
            color: "#c0303030"
            Row {
                id: yawRow
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                BoundSlider {
                    id: leftYaw
                    objectName: "leftYawSlider"
                    label: texts.txt("LeftMotorYawCorrection", "Left motor correction")
                    from: -10
                    to: 0
                    suffix: " %"
                    boundValue: crawlerPanel.hasCrawler
                                ? crawlerPanel.crawler.crawlerYawCorrectionLeft : 0
                    write: function (value) { crawlerPanel.crawler.crawlerYawCorrectionLeft = value }
                }
                BoundSlider {
                    id: rightYaw
                    objectName: "rightYawSlider"
                    label: texts.txt("RightMotorYawCorrection", "Right motor correction")
                    from: -10
                    to: 0
                    suffix: " %"
                    boundValue: crawlerPanel.hasCrawler
                                ? crawlerPanel.crawler.crawlerYawCorrectionRight : 0
                    write: function (value) { crawlerPanel.crawler.crawlerYawCorrectionRight = value }
                }
                BoundSlider {
                    id: cruiseSpeed
                    objectName: "cruiseSpeedSlider"
                    label: texts.txt("CrawlerCruiseSpeedSlider", "Cruise\nSpeed")
                    from: -100
                    to: 100
                    boundValue: crawlerPanel.hasCrawler
                                ? crawlerPanel.crawler.crawlerSpeed : 0
                    write: function (value) { crawlerPanel.crawler.crawlerSpeed = value }
                }
                CommandButton { objectName: "nullSpeedButton"; commandObject: nullSpeed }
            }
        }
    }
}
