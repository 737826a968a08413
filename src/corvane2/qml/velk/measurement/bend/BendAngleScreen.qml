import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../utils"
import "../components"

// Bend angle: the bend model is turned in 5 degree steps until it follows the pipe.
MeasurementScreenFormBase {
    id: screen

    property alias bendAngleSlider: angleSlider

    caption: tr.txt("BendAngleScreen", "Bend angle")
    renderItem.iWantToMeasure: "BendAngle"
    renderItem.angle: angleSlider.value
    renderItem.clock: meshRotation.value
    onCurrentAngleChanged: meshRotation.value = currentAngle
    overlayContent: tr.txt("BendAngleScreenMeasureCaption", "Bend angle:") + " "
                    + angleSlider.value + " \u02da" + "\n" + mainPipeInfo()

    function ok() {
        finish({ measurement: renderItem.angle })
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.BendAngleScreen" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.BendAngleCommandPanel" }

    MeasurementCommandColumn {
        screen: screen
        context: "Velk.Corvane.App.BendAngleCommandPanel"
        cancelKey: "CancelBendAngleMeasurement"
        showStreamType: true
        onOk: screen.ok()
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        Text {
            objectName: "infoHeader"
            color: "white"
            text: panelTr.txt("InfoBendAngleMeasurementValue", "Bend angle: ")
                  + angleSlider.value + " \u02da"
        }
        Slider { id: angleSlider; objectName: "bendAngleSlider"; from: 0; to: 90; stepSize: 5; value: 60 }
        Slider { id: meshRotation; objectName: "rotationSlider"; from: 0; to: 360; value: 0 }
    }
}
