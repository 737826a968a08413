import QtQuick 2.15
import QtQuick.Controls 2.15
import velk.controls 1.0 as Shell
import "../../../utils"
import "../components"

// Bend angle: the bend model is turned in 5 degree steps until it follows the pipe.
MeasurementScreenFormBase {
    id: screen

    property alias bendAngleSlider: angleSlider
    // The mesh rotation slider in place of the camera height slider.
    property bool slideRotation: false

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
        Shell.CommandButton {
            objectName: "slideRotationButton"
            enabled: true
            text: panelTr.txt("EnableSliderToRotateBend", "Enable\nslide\nrotation")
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
            text: panelTr.txt("InfoBendAngleMeasurementValue", "Bend angle: ")
                  + angleSlider.value + " \u02da"
        }
        LabelledSlider {
            id: angleSlider
            objectName: "bendAngleSlider"
            label: panelTr.txt("SliderBendAngle", "Bend Angle")
            from: 0
            to: 90
            stepSize: 5
            value: 60
        }
        LabelledSlider {
            id: meshRotation
            objectName: "rotationSlider"
            visible: screen.slideRotation
            label: panelTr.txt("ActivateBendSlidRotation", "Bend\nrotation\nangle")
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
}
