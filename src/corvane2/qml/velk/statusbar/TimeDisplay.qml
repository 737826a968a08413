import QtQuick 2.15
import "StatusBarLogic.js" as Logic

// Hours, a blinking colon and minutes.
Item {
    id: display

    property int hours: 0
    property int minutes: 0
    readonly property string text: hoursText.text + ":" + minutesText.text

    width: 100
    height: colon.implicitHeight

    CaptionLabel {
        id: colon
        text: ":"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        SequentialAnimation on opacity {
            loops: Animation.Infinite
            PropertyAction { value: 1.0 }
            PauseAnimation { duration: 1000 }
            PropertyAction { value: 0.0 }
            PauseAnimation { duration: 1000 }
        }
    }
    CaptionLabel {
        id: hoursText
        objectName: "clockHours"
        text: Logic.twoDigits(display.hours)
        anchors.right: colon.left
        anchors.bottom: parent.bottom
    }
    CaptionLabel {
        id: minutesText
        objectName: "clockMinutes"
        text: Logic.twoDigits(display.minutes)
        anchors.left: colon.right
        anchors.bottom: parent.bottom
    }
}
