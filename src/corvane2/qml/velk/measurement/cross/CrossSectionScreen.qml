import QtQuick 2.15
import velk.controls 1.0 as Shell
import QtQuick.Controls 2.15
import "../../../utils"
import "../components"
import "../components/GestureLogic.js" as Gestures

// Cross section: the operator clicks the corners of the free area in the cross-section plane;
// the result is its share of the pipe's cross-section in percent, rounded to the step.
MeasurementScreenFormBase {
    id: screen

    property int crossSectionLossSteps: 1
    property real measuredShare: renderItem.measure2
    readonly property real resultValue: Gestures.crossSectionResult(measuredShare,
                                                                     crossSectionLossSteps)
    property alias positionSlider: position

    caption: tr.txt("CrossSectionScreen", "Cross Section")
    renderItem.iWantToMeasure: "CrossSection"
    renderItem.percentage: position.value
    onCurrentAngleChanged: renderItem.rotate(currentAngle)
    overlayContent: tr.txt("CrossSectionScreenMeasureCaption", "Area:") + " "
                    + Number(resultValue).toLocaleString(Qt.locale(), "f", 0) + " %" + "\n"
                    + mainPipeInfo()

    function ok() {
        finish({ measurement: resultValue })
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CrossSectionScreen" }
    Translator { id: panelTr; translationClassName: "Velk.Corvane.App.CrossSectionCommandPanel" }

    MeasurementCommandColumn {
        screen: screen
        context: "Velk.Corvane.App.CrossSectionCommandPanel"
        okKey: "OKCrossSectionMeasurement"
        cancelKey: "CancelCrossSectionMeasurement"
        onOk: screen.ok()
        Shell.CommandButton {
            objectName: "undoButton"
            enabled: true
            text: panelTr.txt("CrossSectionMeasurementUndoButton", "Undo")
            onClicked: screen.renderItem.undo()
        }
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        Text {
            objectName: "infoHeader"
            color: "white"
            style: Text.Outline
            styleColor: "black"
            text: panelTr.txt("InfoCrossSectionMeasurementValue", "CrossSection: ")
                  + Number(screen.resultValue).toLocaleString(Qt.locale(), "f", 0) + " %"
        }
        Text { objectName: "infoBody"; color: "white"; style: Text.Outline; styleColor: "black"; text: screen.pinchInfo(true) }
        LabelledSlider {
            id: position
            objectName: "positionSlider"
            label: panelTr.txt("CrossSectionPositionFrontBehindSlider", "Cross Section Position")
            from: 0
            to: 100
            value: 0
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
