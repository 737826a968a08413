import QtQuick 2.15
import QtQuick.Controls 2.15
import velk.controls 1.0 as Shell
import velk.screens 1.0
import "../../../utils"
import "../components"

// Branch angle: the lateral's angle and diameter are set with sliders until the curve where it
// opens into the main pipe lies on the picture's opening.
MeasurementScreenFormBase {
    id: screen

    property alias branchAngleSlider: angleSlider
    property alias branchDiameterSlider: diameterSlider
    property alias rotationSlider: meshRotation
    // The mesh rotation slider in place of the camera height slider.
    property bool slideRotation: false
    // In the third and fourth quarter of the rotation the lateral lies on the other side: its
    // diameter slider moves there too.
    readonly property bool diameterSliderLeft: meshRotation.value >= 180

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
        Shell.CommandButton {
            objectName: "slideRotationButton"
            enabled: true
            text: panelTr.txt("EnableSliderToRotateBranch", "Enable\nslide\nrotation")
            checked: screen.slideRotation
            onClicked: screen.slideRotation = !screen.slideRotation
        }
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        Text {
            objectName: "infoHeader"
            color: "white"
            style: Text.Outline
            styleColor: "black"
            text: panelTr.txt("InfoBranchAngleMeasurementValue", "Branch Angle: ")
                  + angleSlider.value + " \u02da"
        }
        LabelledSlider {
            id: angleSlider
            objectName: "branchAngleSlider"
            label: panelTr.txt("BranchAngleSlider", "Branch Angle")
            from: 30
            to: 150
            stepSize: 5
            value: 95
        }
        LabelledSlider {
            id: meshRotation
            objectName: "rotationSlider"
            visible: screen.slideRotation
            label: panelTr.txt("ActivateBranchSlidRotation", "Branch\nrotation\nangle")
                   .replace(/\n/g, " ")
            from: 0
            to: 360
            value: 0
        }
        LabelledSlider {
            objectName: "cameraHeightSlider"
            visible: !screen.slideRotation
            label: screen.heightSliderLabel()
            from: 0
            to: 100
            value: screen.cameraHeightValue
            onMoved: screen.heightSliderMoved(value)
        }
    }
    LabelledSlider {
        id: diameterSlider
        objectName: "branchDiameterSlider"
        anchors.verticalCenter: parent.verticalCenter
        x: screen.diameterSliderLeft ? Raster.rasterSize + 8
                                     : parent.width - Raster.rasterSize - 8 - width
        label: panelTr.txt("BranchDiameterSlider", "Branch Diameter")
        from: 10
        to: 100
        value: 80
    }
}
