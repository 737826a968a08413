import QtQuick 2.15

// Layout of the strip right of the video: the crawler's roll, what the right joystick drives,
// the status icons in three columns and the elevator's position.
Item {
    id: form

    property alias crawlerRoll: crawlerRollItem
    property alias crawlerRollBackground: crawlerRollBackgroundItem
    property alias crawlerRollPicture: crawlerRollPictureItem
    property alias rightJoystickAssignment: rightJoystickAssignmentItem
    property alias statusIcons: statusIconsItem
    property alias backwardInclinationIcon: backwardInclinationIconItem
    property alias manualReelIcon: manualReelIconItem
    property alias clutchIcon: clutchIconItem
    property alias forwardInclinationIcon: forwardInclinationIconItem
    property alias reverseReelIcon: reverseReelIconItem
    property alias antiRollIcon: antiRollIconItem
    property alias cruiseControlIcon: cruiseControlIconItem
    property alias elevatorPosition: elevatorPositionItem
    property alias elevatorBackground: elevatorBackgroundItem
    property alias elevatorBar: elevatorBarItem
    property alias elevatorValueLabel: elevatorValueLabelItem
    property alias elevatorUnitLabel: elevatorUnitLabelItem
    // The bar's value, 0 to 102.
    property real elevatorPercentage: 0

    width: 129
    height: 576

    Column {
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 10
        spacing: 18

        Item {
            id: crawlerRollItem
            objectName: "crawlerRoll"
            width: 109
            height: 109
            Image {
                id: crawlerRollBackgroundItem
                objectName: "crawlerRollBackground"
                anchors.fill: parent
            }
            Image {
                id: crawlerRollPictureItem
                anchors.fill: parent
            }
        }
        Image {
            id: rightJoystickAssignmentItem
            objectName: "rightJoystickAssignment"
            width: 109
            height: 109
            fillMode: Image.PreserveAspectFit
        }
        // Each icon keeps its own cell: a missing device leaves a gap rather than moving the
        // others.
        Item {
            id: statusIconsItem
            objectName: "statusIcons"
            width: 3 * 34 + 2 * 6
            height: clutchIconItem.visible
                    ? 3 * 34 + 2 * 6
                    : manualReelIconItem.visible || reverseReelIconItem.visible
                      || cruiseControlIconItem.visible ? 2 * 34 + 6 : 34
            Image {
                id: backwardInclinationIconItem
                objectName: "backwardInclinationIcon"
                width: 34; height: 34
            }
            Image {
                id: manualReelIconItem
                objectName: "manualReelIcon"
                y: 40
                width: 34; height: 34
            }
            Image {
                id: clutchIconItem
                objectName: "clutchIcon"
                y: 80
                width: 34; height: 34
            }
            Image {
                id: forwardInclinationIconItem
                objectName: "forwardInclinationIcon"
                x: 40
                width: 34; height: 34
            }
            Image {
                id: reverseReelIconItem
                objectName: "reverseReelIcon"
                x: 40; y: 40
                width: 34; height: 34
            }
            Image {
                id: antiRollIconItem
                objectName: "antiRollIcon"
                x: 80
                width: 34; height: 34
            }
            Image {
                id: cruiseControlIconItem
                objectName: "cruiseControlIcon"
                x: 80; y: 40
                width: 34; height: 34
            }
        }
        Item {
            id: elevatorPositionItem
            objectName: "elevatorPosition"
            width: 114
            height: 34
            Image {
                id: elevatorBackgroundItem
                anchors.fill: parent
            }
            Rectangle {
                id: elevatorBarItem
                objectName: "elevatorBar"
                x: 37
                width: (parent.width - 37 - 35)
                       * Math.max(0, Math.min(form.elevatorPercentage, 102)) / 102
                y: parent.height - 5 - height
                height: 5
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
                id: elevatorValueLabelItem
                objectName: "elevatorValue"
                x: 55
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 15
                color: "white"
                font.pixelSize: 11
            }
            Text {
                id: elevatorUnitLabelItem
                objectName: "elevatorUnit"
                x: 85
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 15
                color: "white"
                font.pixelSize: 11
            }
        }
    }
}
