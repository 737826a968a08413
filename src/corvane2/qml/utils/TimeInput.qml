import QtQuick 2.15
import Tavrin.UiTools 1.0

// Time field that opens three spin wheels over the window instead of the keyboard.
Rectangle {
    id: root

    property date currentTime: new Date()
    property bool pressed: mouseArea.pressed
    property string displayFormat
    property Item anchorParent: parent
    property bool forceRefresh: false
    readonly property bool twelveHourClock: !formatHelper.APStyle
    readonly property alias dialogVisible: overlay.visible
    signal editingFinished()

    function open() {
        var start = currentTime
        if (!(start instanceof Date) || isNaN(start.getTime()))
            start = new Date()
        hoursWheel.value = start.getHours()
        minutesWheel.value = start.getMinutes()
        secondsWheel.value = start.getSeconds()
        overlay.visible = true
    }
    function close() {
        overlay.visible = false
    }
    // The date part is always the day of the edit.
    function accept() {
        var today = new Date()
        currentTime = new Date(today.getFullYear(), today.getMonth(), today.getDate(),
                               hoursWheel.value, minutesWheel.value, secondsWheel.value)
        close()
        forceRefresh = !forceRefresh
        editingFinished()
    }

    color: pressed ? design.misc.timeInput.backgroundColor.pressed
                   : design.misc.timeInput.backgroundColor.normal

    FormatHelper {
        id: formatHelper
        onCurrentLocaleChanged: root.forceRefresh = !root.forceRefresh
    }
    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.App.TimeInput"
    }

    Text {
        id: label
        objectName: "timeText"
        anchors.fill: parent
        anchors.leftMargin: design.misc.timeInput.margin
        verticalAlignment: Text.AlignVCenter
        font.family: font_Regular.name
        font.pixelSize: design.misc.timeInput.regularFontSize
        text: (root.forceRefresh, formatHelper.timeToString(root.currentTime))
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: root.open()
    }

    Rectangle {
        id: overlay
        objectName: "timeOverlay"
        parent: root.anchorParent
        anchors.fill: parent
        visible: false
        color: "#663e3e3e"
        z: 100
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }

        Rectangle {
            id: dialog
            width: 580
            height: 300
            anchors.centerIn: parent
            color: "white"
            MouseArea { anchors.fill: parent }

            Row {
                anchors.centerIn: parent
                spacing: 15
                SpinBoxLarge {
                    id: hoursWheel
                    objectName: "hoursWheel"
                    width: 80
                    height: 120
                    minValue: 0
                    maxValue: 23
                    wrapValue: true
                    displayValue: !root.twelveHourClock ? value : (value % 12 === 0 ? 12 : value % 12)
                }
                Text {
                    height: 120
                    verticalAlignment: Text.AlignVCenter
                    font.family: font_SemiBold.name
                    font.pixelSize: design.misc.timeInput.regularFontSize
                    text: ":"
                }
                SpinBoxLarge {
                    id: minutesWheel
                    objectName: "minutesWheel"
                    width: 80
                    height: 120
                    minValue: 0
                    maxValue: 59
                    wrapValue: true
                }
                Text {
                    height: 120
                    verticalAlignment: Text.AlignVCenter
                    font.family: font_SemiBold.name
                    font.pixelSize: design.misc.timeInput.regularFontSize
                    text: ":"
                }
                SpinBoxLarge {
                    id: secondsWheel
                    objectName: "secondsWheel"
                    width: 80
                    height: 120
                    minValue: 0
                    maxValue: 59
                    wrapValue: true
                }
                Text {
                    objectName: "amPmText"
                    height: 120
                    verticalAlignment: Text.AlignVCenter
                    visible: root.twelveHourClock
                    font.family: font_SemiBold.name
                    font.pixelSize: design.misc.timeInput.largeFontSize
                    text: {
                        var locale = Qt.locale(formatHelper.currentLocaleName)
                        return hoursWheel.value >= 12 ? locale.pmText : locale.amText
                    }
                }
            }
            Text {
                objectName: "cancelButton"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 25
                font.family: font_SemiBold.name
                font.pixelSize: design.misc.timeInput.smallFontSize
                text: translator.txt("TextInputCancel", "CANCEL")
                MouseArea { anchors.fill: parent; onClicked: root.close() }
            }
            Text {
                objectName: "doneButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 25
                font.family: font_SemiBold.name
                font.pixelSize: design.misc.timeInput.smallFontSize
                text: translator.txt("TextInputDone", "DONE")
                MouseArea { anchors.fill: parent; onClicked: root.accept() }
            }
        }
    }
}
