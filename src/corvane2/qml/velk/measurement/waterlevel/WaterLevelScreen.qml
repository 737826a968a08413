import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../utils"
import "../components"

// Water level: the operator raises or lowers the water surface of the mesh until it meets the
// water line in the picture; the result is the level as a fraction of the diameter.
MeasurementScreenFormBase {
    id: screen

    property int waterLevelStepSize: 1
    property alias waterLevelSlider: levelSlider

    caption: tr.txt("WaterLevelScreen", "Water Level")
    cacheable: false
    rememberThisScreen: false
    _resetZoom: false
    renderItem.iWantToMeasure: "WaterLevel"
    renderItem.percentage: levelSlider.value
    overlayContent: tr.txt("WaterLevelScreenMeasureCaption", "Water Level:") + " "
                    + Math.round(levelSlider.value) + " %" + "\n" + mainPipeInfo()

    function ok() {
        finish({ measurement: renderItem.percentage })
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.WaterLevelScreen" }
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
            style: Text.Outline
            styleColor: "black"
            text: panelTr.txt("InfoWaterLevelMeasurementValue", "Waterlevel: ")
                  + Math.round(levelSlider.value) + " %"
        }
        Text { objectName: "infoBody"; color: "white"; style: Text.Outline; styleColor: "black"; text: screen.pinchInfo(false) }
        LabelledSlider {
            id: levelSlider
            objectName: "waterLevelSlider"
            label: panelTr.txt("WaterLevelUpDownSlider", "Water Level Up/Down")
            from: 0
            to: 100
            stepSize: screen.waterLevelStepSize > 0 ? screen.waterLevelStepSize : 1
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
