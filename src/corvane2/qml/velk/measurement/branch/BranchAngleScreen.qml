import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../utils"
import "../components"

// Branch angle: the lateral's angle and diameter are set with sliders until the curve where it
// opens into the main pipe lies on the picture's opening.
MeasurementScreenFormBase {
    id: screen

    property alias branchAngleSlider: angleSlider
    property alias branchDiameterSlider: diameterSlider
    property alias rotationSlider: meshRotation

    caption: tr.txt("BranchAngleScreen", "Branch angle")
    renderItem.iWantToMeasure: "BranchAngle"
    renderItem.percentage: diameterSlider.value
    renderItem.angle: 180 - angleSlider.value
    renderItem.clock: meshRotation.value
    onCurrentAngleChanged: meshRotation.value = currentAngle
    overlayContent: tr.txt("BranchAngleScreenMeasureCaption", "Branch angle:") + " "
                    + angleSlider.value + " \u02da" + "\n" + mainPipeInfo()

    function ok() {
        finish({ measurement: 180 - renderItem.angle })
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.BranchAngleScreen" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.WaterLevelCommandPanel" }

    MeasurementCommandColumn {
        screen: screen
        onOk: screen.ok()
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        Text {
            objectName: "infoHeader"
            color: "white"
            text: panelTr.txt("InfoBranchAngleMeasurementValue", "Branch Angle: ")
                  + angleSlider.value + " \u02da"
        }
        Slider { id: angleSlider; objectName: "branchAngleSlider"; from: 30; to: 150; stepSize: 5; value: 95 }
        Slider { id: diameterSlider; objectName: "branchDiameterSlider"; from: 10; to: 100; value: 80 }
        Slider { id: meshRotation; objectName: "rotationSlider"; from: 0; to: 360; value: 0 }
    }
}
