import QtQuick 2.15
// The utilities bring a loading indicator named Loader.
import QtQuick 2.15 as QQ
import QtQuick.Controls 2.15 as QQC
import screens.screens 1.0
import velk.systemcontrol 1.0
import "../../utils"

// "Atex and pressure monitor": one row per CAN node as the ATEX monitor reports it, and the
// button that switches the monitoring of a full ATEX system on and off.
ScreenBase {
    id: screen

    property var monitor: Velk.atexMonitor
    // The frame with home, menu and back; only where the shell's command set exists.
    readonly property bool _inShell: typeof globalCommands !== "undefined"
    readonly property real _columnWidth: _inShell ? 114 : 0
    caption: texts.txt("AtexAndPressureMonitor", "Atex and pressure monitor")

    function enter() {
        monitor.triggerSignalsForGuiInformation()
    }
    readonly property int nodeCount: 256

    // One row as a plain object (for whoever shows or checks it).
    function row(nodeId) {
        var r = rows.get(nodeId)
        return { shown: r.shown, deviceName: r.deviceName, description: r.description,
                 status: r.status, pressure1: r.pressure1, pressure2: r.pressure2, colour: r.colour }
    }

    function toggleMonitoring() {
        monitor.atexMonitorState = monitor.atexMonitorState === VelkAtexMonitor.AtexMonitorDisabled
                ? VelkAtexMonitor.AtexMonitorActiveOk : VelkAtexMonitor.AtexMonitorDisabled
    }

    Translator { id: texts; translationClassName: "Velk.Corvane.App.AtexMonitorScreen" }
    Translator { id: headerTexts; translationClassName: "Tavrin.Merivane.App.AtexDeviceListViewHeader" }
    Translator { id: panelTexts; translationClassName: "Velk.Corvane.App.AtexMonitorCommandPanel" }

    ListModel { id: rows }

    Connections {
        target: screen.monitor
        function onSendAtexInfoForGuiTable(nodeId, deviceName, descr, isAtexCertified, pressureSensor1, pressureSensor2, colorStr) {
            if (nodeId < 0 || nodeId >= screen.nodeCount)
                return
            rows.set(nodeId, {
                shown: true,
                deviceName: deviceName,
                description: descr === "" ? "-" : descr,
                status: isAtexCertified ? texts.txt("AtexDevice", "ATEX device")
                                        : texts.txt("NoAtexDevice", "no ATEX device"),
                pressure1: pressureSensor1,
                pressure2: pressureSensor2,
                colour: colorStr
            })
        }
    }

    Component.onCompleted: {
        for (var i = 0; i < nodeCount; ++i)
            rows.append({ shown: false, deviceName: "", description: "", status: "",
                          pressure1: "", pressure2: "", colour: "black" })
        monitor.triggerSignalsForGuiInformation()
    }

    QQ.Loader {
        anchors.fill: parent
        // By file, so that the monitor's own tests need none of the shell's modules.
        source: screen._inShell ? "AtexMonitorCommandPanel.qml" : ""
        onLoaded: item.screen = screen
    }

    Rectangle {
        anchors.fill: contentArea
        color: "white"
    }

    Item {
        id: contentArea
        x: screen._columnWidth
        width: parent.width - 2 * screen._columnWidth - (screen._inShell ? 0 : commandPanel.width)
        height: parent.height
    }

    // The table stands 10 in from the white area's edges.
    Row {
        id: header
        x: contentArea.x + 10
        width: contentArea.width - 20
        height: 40
        Repeater {
            model: [headerTexts.txt("TxtAtexDevice", "Device"),
                    headerTexts.txt("TxtAtexStatus", "ATEX Status"),
                    headerTexts.txt("TxtAtexPressureSensor1", "Pressure Sensor 1"),
                    headerTexts.txt("TxtAtexPressureSensor2", "Pressure Sensor 2")]
            Text {
                width: header.width / 4
                height: header.height
                verticalAlignment: Text.AlignVCenter
                font.bold: true
                text: modelData
            }
        }
    }

    Flickable {
        anchors { top: header.bottom; bottom: parent.bottom }
        x: header.x
        width: header.width
        contentHeight: table.height
        clip: true

        Column {
            id: table
            width: parent.width
            Repeater {
                model: rows
                Row {
                    objectName: "atexRow" + index
                    visible: model.shown
                    width: table.width
                    height: visible ? 56 : 0
                    Column {
                        width: parent.width / 4
                        Text { text: model.deviceName; color: model.colour }
                        Text { text: model.description; color: model.colour; font.pixelSize: 16 }
                    }
                    Text { width: parent.width / 4; text: model.status; color: model.colour }
                    Text { width: parent.width / 4; text: model.pressure1; color: model.colour }
                    Text { width: parent.width / 4; text: model.pressure2; color: model.colour }
                }
            }
        }
    }

    // Outside the shell; in it the command panel brings the button in the program's look.
    Column {
        id: commandPanel
        visible: !screen._inShell
        x: parent.width - width
        width: screen._inShell ? 0 : 140

        QQC.Button {
            id: onOffButton
            objectName: "atexMonitorOnOffButton"
            width: parent.width
            height: 100
            text: panelTexts.txt("TxtAtexMonitorOnOff", "Atex Monitor\non/off")
            enabled: screen.monitor.fullAtexSystem
            checkable: true
            contentItem: Text {
                text: onOffButton.text
                color: onOffButton.enabled ? "black" : "grey"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPointSize: 7
            }
            checked: screen.monitor.atexMonitorState !== VelkAtexMonitor.AtexMonitorDisabled
            onClicked: {
                screen.toggleMonitoring()
                checked = Qt.binding(function() {
                    return screen.monitor.atexMonitorState !== VelkAtexMonitor.AtexMonitorDisabled
                })
            }
        }
    }
}
