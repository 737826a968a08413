import QtQuick 2.15
import utils 1.0

// The transient boxes over the screens: remote control active, full stop, touch screen switched.
Item {
    id: area

    property string type: "PopupArea"
    property int delay: 6000
    property alias remoteControlItem: remoteControlBox
    property alias fullStopItem: fullStopBox
    property alias touchScreenDisablePopup: touchScreenBox
    // The device objects; the main window's by default.
    property var system: typeof Velk !== "undefined" && Velk ? Velk.system : null
    property var reel: typeof Velk !== "undefined" && Velk ? Velk.reel : null
    property var controlPanel: typeof Velk !== "undefined" && Velk ? Velk.controlPanel : null
    property var manager: typeof screenManager !== "undefined" ? screenManager : null

    readonly property bool _touchActive: system !== null && system.touchScreenActive === true
    // A remote control has the unit. Held here, not read from the box: the box is also hidden
    // while the screen that holds the area is covered, and the remote control goes on then.
    property bool remoteControlActive: false

    onRemoteControlActiveChanged: {
        if (remoteControlActive) {
            if (controlPanel)
                controlPanel.joystickEnabled = false
        } else if (manager) {
            manager.emitEnterScreen()
        }
    }

    Translator {
        id: texts
        translationClassName: "Velk.Corvane.App.PopupAreas"
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 20
        spacing: 12
        z: 20

        PopupBox {
            id: remoteControlBox
            objectName: "remoteControlPopup"
            width: 600
            height: 250
            visible: area.remoteControlActive
            iconSource: design.icons.popUpArea.remoteControl
            iconSize: 59
            tappable: true

            onTapped: {
                if (area.system)
                    area.system.sendFullStopCmd()
                if (area.reel)
                    area.reel.internalActiveControlAvailable = true
            }

            PopupText {
                font.pixelSize: design.misc.popupArea.regularFontSize
                maximumLineCount: 4
                text: texts.txt("txtPopupAreaRemoteControl",
                                "Remote control is active!\n Tap this box to regain control")
            }

        }

        PopupBox {
            id: fullStopBox
            objectName: "fullStopPopup"
            width: 400
            height: 200
            visible: false
            iconSource: design.icons.popUpArea.fullStop

            function showFullStopMsg() {
                opacity = 1
                visible = true
                // A second full stop within the delay keeps the first one's end.
                fullStopTimer.start()
            }

            Behavior on opacity { NumberAnimation { duration: 300 } }

            PopupText {
                font.pixelSize: design.misc.popupArea.largeFontSize
                maximumLineCount: 2
                text: texts.txt("txtPopupAreaFullStop", "Full Stop")
            }
            PopupText {
                font.pixelSize: design.misc.popupArea.smallFontSize
                maximumLineCount: 2
                text: area._touchActive
                      ? texts.txt("txtPopupTouchDisable",
                                  "Hold button for more than 3 seconds to disable touchscreen.")
                      : texts.txt("txtPopupTouchEnable",
                                  "Hold button for more than 3 seconds to enable touchscreen.")
            }

            Timer {
                id: fullStopTimer
                interval: area.delay
                repeat: false
                onTriggered: {
                    fullStopBox.opacity = 0
                    fullStopBox.visible = false
                }
            }
        }

        PopupBox {
            id: touchScreenBox
            objectName: "touchScreenPopup"
            width: 400
            height: 200
            visible: false
            iconSource: design.icons.popUpArea.fullStop

            function showTouchScreenDisableMsg() {
                fullStopTimer.stop()
                fullStopBox.visible = false
                opacity = 1
                visible = true
                touchScreenTimer.start()
            }

            Behavior on opacity { NumberAnimation { duration: 300 } }

            PopupText {
                font.pixelSize: design.misc.popupArea.regularFontSize
                maximumLineCount: 2
                text: area._touchActive ? texts.txt("txtPopupTouchEnabled", "Touchscreen enabled!")
                                        : texts.txt("txtPopupTouchDisabled", "Touchscreen disabled!")
            }

            Timer {
                id: touchScreenTimer
                interval: area.delay
                repeat: false
                onTriggered: {
                    touchScreenBox.opacity = 0
                    touchScreenBox.visible = false
                }
            }
        }
    }
}
