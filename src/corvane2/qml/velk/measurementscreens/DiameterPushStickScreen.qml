import QtQuick 2.15
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0
import velk.screens 1.0
import "PushStickTexts.js" as PushStickTexts

// "Measurement::DiameterPushStickScreen": the diameter from the tilts at which the stick
// touches the bottom and the top of the pipe.
ScreenBase {
    id: screen

    // True when opened from the live view, false from the observation entry.
    property bool freeMeasurement: true
    property var measurement: typeof Velk !== "undefined" && Velk ? Velk.measurementPushStick
                                                                  : null
    property bool metric: typeof formatHelper === "undefined"
                          || formatHelper.distanceUnitString() === "m"
    // The overlay's free text element and the screen manager; stand-ins in tests.
    property var freeText: typeof VideoOverlayElementListModel !== "undefined"
                           && VideoOverlayElementListModel ? VideoOverlayElementListModel.freeText
                                                           : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    readonly property int measurementState: measurement ? measurement.pushStickState : 0
    readonly property real diameter: measurement ? measurement.diameterMMPushStick : 0
    readonly property var infoTexts: measurement
            ? PushStickTexts.texts(infoTr, measurement.pushStickState, measurement.pushStickType,
                                   measurement.pushStickLength, measurement.diameterMMPushStick,
                                   metric)
            : PushStickTexts.texts(infoTr, 0, 0, 0, 0, metric)
    readonly property bool okEnabled: measurementState === 7
                                      && (!measurement || measurement.errorText === "")
    readonly property alias stickPanel: stickPanel
    readonly property var stickChoices: [
        { text: stickTr.txt("Stick295", "Stick\n295 mm\n\n(11.61") + "\")", type: 1 },
        { text: stickTr.txt("Stick160", "Stick\n160 mm\n\n(6.30") + "\")", type: 2 },
        { text: stickTr.txt("Stick100", "Stick\n100 mm\n\n(3.94") + "\")", type: 3 },
        { text: stickTr.txt("Stick85", "Stick\n85 mm\n\n(3.35") + "\")", type: 4 },
        { text: stickTr.txt("UserStick", "User\nstick"), type: 5 }
    ]
    property bool _entered: false

    caption: tr.txt("Caption", "Diameter Push Stick")
    cacheable: false

    Translator { id: tr; translationClassName: "Velk.Corvane.App.DiameterPushStickScreen" }
    Translator { id: infoTr; translationClassName: "Velk.Corvane.App.PushStickInfoBox" }
    Translator { id: stickTr; translationClassName: "Velk.Corvane.App.StickSelectionPanel" }

    function chooseStick(type) {
        if (type === 5)
            askUserStick()
        else
            measurement.pushStickType = type
    }

    // The value input screen for the user's own stick, in the display unit.
    function askUserStick() {
        if (!screens)
            return
        var limit = metric ? 9999 : 9999.99
        screens.show("Input::ValueInputScreen", {
            caption: tr.txt("UserStickCaption", "Set User Stick Length"),
            text: tr.txt("UserStickText", "New Stick Length Value"),
            defaultValue: PushStickTexts.lengthText(measurement ? measurement.pushStickLength : 0,
                                                    metric),
            defaultUnit: metric ? "mm" : "inch",
            minimumValue: -limit,
            maximumValue: limit,
            // Cancel keeps the stick chosen before; only a confirmed value makes the user stick.
            cancelGivesNothing: true,
            // The input hands the value back with the locale's decimal mark, "5,5" as well.
            screenCallback: function (value) {
                screen.userStick(Validators.typedNumber(value))
            }
        })
    }

    function userStick(lengthInDisplayUnit) {
        if (!isFinite(lengthInDisplayUnit))
            return
        var mm = metric ? lengthInDisplayUnit : lengthInDisplayUnit * 25.4
        measurement.pushStickType = 5
        measurement.pushStickLength = mm
    }

    function showOverlayText() {
        if (!freeText)
            return
        freeText.text = "DIAMETER: " + PushStickTexts.lengthText(diameter, metric)
                + PushStickTexts.unitText(metric)
        freeText.timeoutDisabled = true
        freeText.visible = true
    }

    function hideOverlayText() {
        if (!freeText)
            return
        freeText.visible = false
        freeText.text = ""
        freeText.timeoutDisabled = false
    }

    function enter() {
        // The full-stop and remote-control boxes are seen where the operator is.
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
        // The operator sees the stick touch the pipe in the live picture.
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoHolder
        _entered = true
        showOverlayText()
    }

    function leave() {
        if (!screens || screens.ongoingScreenKey !== "Observation::PhotoManagementScreen")
            hideOverlayText()
        stickPanel.close()
    }

    function ok() {
        if (!okEnabled)
            return
        result = Number(PushStickTexts.lengthText(measurement.diameterMMPushStick, metric))
        // A measurement photo of a free measurement belongs to no observation.
        if (freeMeasurement)
            Globals.measurementPhoto = undefined
        else
            Globals.publishMeasurement(result)
        if (screens)
            screens.close()
    }

    function cancel() {
        result = undefined
        Globals.measurementPhoto = undefined
        if (screens)
            screens.close()
    }

    onDiameterChanged: if (_entered && freeText && freeText.visible) showOverlayText()

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Component.onCompleted: {
            homeButton.visible = false
            menuButton.visible = false
            backButton.visible = false
        }

        // The picture's place; a photo of the measurement shows it without the popups.
        ScreenshotArea {
            id: screenshotArea
            objectName: "screenshotArea"
            anchors.verticalCenter: parent.verticalCenter
            Item {
                id: videoHolder
                objectName: "videoHolder"
                anchors.fill: parent
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                      leftMargin: 8; rightMargin: 8 }
            Text { objectName: "infoHeader"; color: "white"; text: screen.infoTexts.header }
            Text {
                objectName: "infoBody"
                color: "white"
                text: screen.measurement && screen.measurement.errorText !== ""
                      ? screen.measurement.errorText : screen.infoTexts.body
            }
        }

        SelectionPanel {
            id: stickPanel
            objectName: "stickPanel"
            anchors { left: parent.left; top: parent.top }
            choices: screen.stickChoices
            current: screen.measurement ? screen.measurement.pushStickType : -1
            onChosen: screen.chooseStick(type)
        }

        Column {
            parent: panel.leftPanel
            z: 2
            CommandButton {
                objectName: "stickSelection"
                text: "Stick\nSelection"
                enabled: true
                onClicked: stickPanel.visible ? stickPanel.close() : stickPanel.open()
            }
        }
        Column {
            parent: panel.rightPanel
            anchors.bottom: parent.bottom
            z: 2
            CommandButton {
                objectName: "bottomButton"
                text: "Push stick\nat the\nbottom"
                enabled: screen.measurementState !== 0
                onClicked: screen.measurement.setCameraPushStickBotton()
            }
            CommandButton {
                objectName: "topButton"
                text: "Push stick\nat the\ntop"
                enabled: screen.measurementState === 6
                onClicked: screen.measurement.setCameraPushStickTop()
            }
            CommandButton {
                objectName: "okButton"
                text: "Ok"
                enabled: screen.okEnabled
                onClicked: screen.ok()
            }
            CommandButton {
                objectName: "cancelButton"
                text: "Cancel"
                enabled: true
                onClicked: screen.cancel()
            }
        }
    }
}
