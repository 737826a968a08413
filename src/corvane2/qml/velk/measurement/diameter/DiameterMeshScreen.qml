import QtQuick 2.15
import velk.controls 1.0 as Shell
import QtQuick.Controls 2.15
import "../../../utils"
import "../components"
import "../components/GestureLogic.js" as Gestures

// Branch diameter: two clicks across the lateral's opening on the pipe wall.
MeasurementScreenFormBase {
    id: screen

    caption: tr.txt("BranchDiameterMeasureScreen", "Branch Diameter")
    cacheable: false
    renderItem.iWantToMeasure: "PipeDimension"
    // Clicks also reach what lies below the model.
    mouseArea.propagateComposedEvents: true
    measurementValueConverted: Units.roundValues(
                                       Gestures.fromMillimetres(renderItem.measure1, unit), unit)
    onCurrentAngleChanged: renderItem.rotate(currentAngle)
    overlayContent: tr.txt("BranchDiameterScreenMeasureCaption", "BRANCH DIAMETER:") + " "
                    + Units.localized(measurementValueConverted) + " " + displayUnit + "\n"
                    + mainPipeInfo()

    function ok() {
        // The text in the C form, not localized: the observation entry reads it back as a number.
        finish({ measurement: String(measurementValueConverted), unit: unit })
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.DiameterMeasureScreen" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.DiameterMeshCommandPanel" }

    MeasurementCommandColumn {
        screen: screen
        context: "Velk.Corvane.App.DiameterMeshCommandPanel"
        okKey: "OKDiameterMeasurement"
        onOk: screen.ok()
        Shell.CommandButton {
            objectName: "redrawButton"
            enabled: true
            text: panelTr.txt("RedrawDiameterMeasurement", "Redraw (clear points)")
            onClicked: screen.renderItem.clearMeasurementPoints()
        }
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        Text {
            objectName: "infoHeader"
            color: "white"
            style: Text.Outline
            styleColor: "black"
            text: panelTr.txt("DiameterMeasurementValue", "Diameter measurement: ")
                  + Units.localized(screen.measurementValueConverted) + " " + screen.displayUnit
        }
        LabelledSlider {
            objectName: "cameraHeightSlider"
            label: screen.heightSliderLabel()
            from: 0
            to: 100
            value: screen.cameraHeightValue
            onMoved: screen.heightSliderMoved(value)
        }
    }
}
