import QtQuick 2.15
import commandobjects 1.0
import velk.controls 1.0
import "../../devices/exportdevice"

// The overview's buttons: five empty places, then the device list export.
CommandPanelBase {
    id: panel

    property alias exportCommand: exportDevices

    ExportDevices { id: exportDevices }
    CommandBase { id: emptyCommand; available: false; executionEnabled: false }

    Column {
        parent: panel.leftPanel
        Repeater {
            model: 5
            CommandButton { objectName: "emptyButton" + index; commandObject: emptyCommand }
        }
        CommandButton { objectName: "exportDevicesButton"; commandObject: exportDevices }
    }
}
