import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"
import "PushStickTexts.js" as PushStickTexts

// "Measurement::DiameterPushStickScreen": the diameter from the tilts at which the stick
// touches the bottom and the top of the pipe.
ScreenBase {
    id: screen

    property var measurement: typeof Velk !== "undefined" && Velk ? Velk.measurementPushStick
                                                                  : null
    property bool metric: typeof formatHelper === "undefined"
                          || formatHelper.distanceUnitString() === "m"
    readonly property int measurementState: measurement ? measurement.pushStickState : 0
    readonly property var infoTexts: measurement
            ? PushStickTexts.texts(infoTr, measurement.pushStickState, measurement.pushStickType,
                                   measurement.pushStickLength, measurement.diameterMMPushStick,
                                   metric)
            : PushStickTexts.texts(infoTr, 0, 0, 0, 0, metric)
    readonly property bool okEnabled: measurementState === 7
                                      && (!measurement || measurement.errorText === "")

    caption: tr.txt("Caption", "Diameter Push Stick")
    cacheable: false

    Translator { id: tr; translationClassName: "Velk.Corvane.App.DiameterPushStickScreen" }
    Translator { id: infoTr; translationClassName: "Velk.Corvane.App.PushStickInfoBox" }

    function chooseStick(type) { measurement.pushStickType = type }
    function userStick(lengthInDisplayUnit) {
        var mm = metric ? lengthInDisplayUnit : lengthInDisplayUnit * 25.4
        measurement.pushStickType = 5
        measurement.pushStickLength = mm
    }
    function ok() {
        if (!okEnabled)
            return
        result = Number(PushStickTexts.lengthText(measurement.diameterMMPushStick, metric))
        if (typeof screenManager !== "undefined")
            screenManager.close()
    }

    CommandPanelBase {
        anchors.fill: parent
        Column {
            anchors.fill: parent
            Text { objectName: "infoHeader"; color: "white"; text: screen.infoTexts.header }
            Text {
                objectName: "infoBody"
                color: "white"
                text: screen.measurement && screen.measurement.errorText !== ""
                      ? screen.measurement.errorText : screen.infoTexts.body
            }
        }
        rightPanel: [
            CommandButton {
                objectName: "bottomButton"
                text: "Push stick\nat the\nbottom"
                enabled: screen.measurementState !== 0
                onClicked: screen.measurement.setCameraPushStickBotton()
            },
            CommandButton {
                objectName: "topButton"
                text: "Push stick\nat the\ntop"
                enabled: screen.measurementState === 6
                onClicked: screen.measurement.setCameraPushStickTop()
            },
            CommandButton {
                objectName: "okButton"
                text: "Ok"
                enabled: screen.okEnabled
                onClicked: screen.ok()
            }
        ]
    }
}
