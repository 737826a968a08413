import QtQuick 2.15
import velk.controls 1.0
import velk.screens 1.0
import "../../../utils"

// The screens' command panel: OK and Cancel on the right (rows 1 and 4), the tools on the left
// (photo and measurement tools, distance counters, mesh style, the bend's viewing direction, the
// main pipe diameter in row 4 and the rear circle in row 5). Home, menu and back are not offered:
// a measurement ends with OK or Cancel.
CommandPanelBase {
    id: column
    property var screen: null
    property bool okEnabled: true
    property bool showMeshStyle: true
    property bool showPipeDiameter: true
    // The bend's upstream/downstream choice.
    property bool showStreamType: false
    property string okKey: "OKWaterLevelMeasurement"
    property string cancelKey: "CancelWaterLevelMeasurement"
    property string context: "Velk.Corvane.App.WaterLevelCommandPanel"
    // The screen's own action (undo, redraw) in the right column's row 2.
    default property alias extraButtons: extra.data
    // A screen's own tools in the left column from row 2 on, where it has no mesh style, viewing
    // direction or pipe diameter (the crack screen's calibration).
    property alias leftButtons: leftExtra.data
    readonly property alias measurementPanel: measurementPanelItem
    readonly property alias distancePanel: distancePanelItem
    readonly property alias meshStylePanel: meshStylePanelItem
    readonly property alias streamTypePanel: streamTypePanelItem

    signal ok()

    // The popups of the left column, one open at a time.
    function togglePanel(panel) {
        var open = panel === measurementPanelItem ? !panel.expanded : !panel.visible
        closePanels()
        if (panel === measurementPanelItem)
            panel.expanded = open
        else
            panel.visible = open
    }

    function closePanels() {
        measurementPanelItem.expanded = false
        for (var p of [distancePanelItem, meshStylePanelItem, streamTypePanelItem])
            p.visible = false
    }

    function rowY(row) {
        return Raster.calcHeight(row)
    }

    Component.onCompleted: {
        homeButton.visible = false
        menuButton.visible = false
        backButton.visible = false
    }

    Translator { id: tr; translationClassName: column.context }
    Translator { id: sharedTr; translationClassName: "Velk.Corvane.App.WaterLevelCommandPanel" }
    Translator { id: diameterTr; translationClassName: "Velk.Corvane.App.MeasurementToolsPipeDiameter" }
    Translator { id: popupTr; translationClassName: "Velk.Corvane.App.MeasurementPanel" }

    // The panels open right of the left column, level with their buttons.
    MeasurementPanel {
        id: measurementPanelItem
        objectName: "measurementPanel"
        y: column.rowY(0)
        z: 3
        freeMeasurement: column.screen ? column.screen.freeMeasurement : true
        screenshotArea: column.screen ? column.screen.screenshotArea : null
    }
    DistanceCountersPanel {
        id: distancePanelItem
        objectName: "distancePanel"
        y: column.rowY(1)
        z: 3
        visible: false
        width: 300
        height: 90
    }
    Rectangle {
        id: meshStylePanelItem
        objectName: "meshStylePanel"
        y: column.rowY(2)
        z: 3
        visible: false
        color: "#d0202020"
        width: meshStyle.width
        height: meshStyle.height
        MeshStyleSlidingPanel {
            id: meshStyle
            renderItem: column.showMeshStyle && column.screen ? column.screen.renderItem : null
        }
    }
    Rectangle {
        id: streamTypePanelItem
        objectName: "streamTypePanel"
        y: column.rowY(3)
        z: 3
        visible: false
        color: "#d0202020"
        width: streamType.width
        height: streamType.height
        StreamTypeSlidingPanel {
            id: streamType
            renderItem: column.showStreamType && column.screen ? column.screen.renderItem : null
        }
    }

    Item {
        parent: column.leftPanel
        anchors.fill: parent
        z: 2
        CommandButton {
            objectName: "photoMeasurePopup"
            y: column.rowY(0)
            text: sharedTr.txt("PhotoMeasurePopup", "Photo & Measurement")
            icon: typeof design !== "undefined" ? design.icons.photoMeasurementPopup : null
            enabled: true
            checked: measurementPanelItem.expanded
            onClicked: column.togglePanel(measurementPanelItem)
        }
        CommandButton {
            objectName: "distanceCountersButton"
            y: column.rowY(1)
            text: sharedTr.txt("DistanceCountersPopup", "Distance\nCounters\nPopup")
            enabled: true
            checked: distancePanelItem.visible
            onClicked: column.togglePanel(distancePanelItem)
        }
        Column {
            id: leftExtra
            y: column.rowY(2)
        }
        CommandButton {
            objectName: "meshStyleButton"
            y: column.rowY(2)
            visible: column.showMeshStyle
            text: sharedTr.txt("MeasurementToolMeshStyle", "Mesh\nStyle")
            enabled: true
            checked: meshStylePanelItem.visible
            onClicked: column.togglePanel(meshStylePanelItem)
        }
        CommandButton {
            objectName: "streamTypeButton"
            y: column.rowY(3)
            visible: column.showStreamType
            text: tr.txt("UpstreamDownstreamSwitch", "Upstream\nDownstream")
            enabled: true
            checked: streamTypePanelItem.visible
            onClicked: column.togglePanel(streamTypePanelItem)
        }
        CommandButton {
            objectName: "pipeDiameterButton"
            y: column.rowY(4)
            visible: column.showPipeDiameter
            text: diameterTr.txt("PipeDiameterInputButton", "Main pipe\ndiameter")
            enabled: true
            onClicked: {
                column.closePanels()
                column.screen.askMainPipeDiameter()
            }
        }
        CommandButton {
            objectName: "rearCircleButton"
            y: column.rowY(5)
            visible: column.showPipeDiameter
            text: sharedTr.txt("ToggleFrontRearCircle", "Toggle\nTo\nRear\nCircle")
            enabled: true
            checked: column.screen ? column.screen.rearCircleActive === true : false
            onClicked: column.screen.toggleRearCircle()
        }
    }

    Item {
        parent: column.rightPanel
        anchors.fill: parent
        z: 2
        CommandButton {
            objectName: "okButton"
            y: column.rowY(1)
            text: tr.txt(column.okKey, "OK")
            enabled: column.okEnabled
            onClicked: {
                column.closePanels()
                column.ok()
            }
        }
        Column {
            id: extra
            y: column.rowY(2)
        }
        CommandButton {
            objectName: "cancelButton"
            y: column.rowY(4)
            text: tr.txt(column.cancelKey, "Cancel")
            enabled: true
            onClicked: {
                column.closePanels()
                column.screen.cancel()
            }
        }
    }
}
