import QtQuick 2.15
import QtQuick.Controls 2.15
import "../../../utils"

// The screens' buttons: OK and Cancel on the right, the tools on the left.
Item {
    id: column
    property var screen: null
    property bool okEnabled: true
    property bool showMeshStyle: true
    property bool showPipeDiameter: true
    property string okKey: "OKWaterLevelMeasurement"
    property string cancelKey: "CancelWaterLevelMeasurement"
    property string context: "Velk.Corvane.App.WaterLevelCommandPanel"
    default property alias extraButtons: extra.data

    signal ok()

    anchors.fill: parent

    Translator { id: tr; translationClassName: column.context }
    Translator { id: diameterTr; translationClassName: "Velk.Corvane.App.MeasurementToolsPipeDiameter" }

    Column {
        anchors { right: parent.right; top: parent.top }
        Button {
            objectName: "okButton"
            text: tr.txt(column.okKey, "OK")
            enabled: column.okEnabled
            onClicked: column.ok()
        }
        Button {
            objectName: "cancelButton"
            text: tr.txt(column.cancelKey, "Cancel")
            onClicked: column.screen.cancel()
        }
    }

    Column {
        anchors { left: parent.left; top: parent.top }
        Button {
            objectName: "pipeDiameterButton"
            visible: column.showPipeDiameter
            text: diameterTr.txt("PipeDiameterInputButton", "Main pipe\ndiameter")
            onClicked: column.screen.askMainPipeDiameter()
        }
        Button {
            objectName: "rearCircleButton"
            visible: column.showPipeDiameter
            text: tr.txt("ToggleFrontRearCircle", "Toggle\nTo\nRear\nCircle")
            onClicked: column.screen.toggleRearCircle()
        }
        MeshStyleSlidingPanel {
            visible: column.showMeshStyle
            renderItem: column.showMeshStyle ? column.screen.renderItem : null
        }
        Column { id: extra }
    }
}
