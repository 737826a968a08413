import QtQuick 2.15
import "../../../utils"

// Column titles of the CAN device list; `widths` are the columns' shares of the list width.
Rectangle {
    id: header

    readonly property var widths: [0.18, 0.08, 0.08, 0.12, 0.12, 0.17, 0.17]
    readonly property var titles: [
        texts.txt("TxtSystemDeviceName", "Device name"),
        texts.txt("TxtSystemDeviceNodeId", "Node Id"),
        texts.txt("TxtSystemDeviceFirmwareVersion", "Firmware"),
        texts.txt("TxtSystemDeviceDeviceId", "Device Id"),
        texts.txt("TxtSystemDeviceSerialNumber", "Serial Number"),
        texts.txt("TxtSystemDeviceSerialNumberPt1", "Part SNo 1"),
        texts.txt("TxtSystemDeviceSerialNumberPt2", "Part SNo 2")
    ]

    height: design.misc.listViewHeader.height
    color: design.misc.listViewHeader.backgroundColor

    Translator {
        id: texts
        translationClassName: "Tavrin.Merivane.App.SystemDeviceConfigurationListViewHeader"
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: header.titles.length
            Text {
                width: header.widths[index] * header.width
                height: header.height
                leftPadding: 6
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.bold: true
                color: design.misc.listViewHeader.textColor
                text: header.titles[index]
            }
        }
    }
}
