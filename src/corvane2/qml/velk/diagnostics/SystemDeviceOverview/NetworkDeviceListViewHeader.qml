import QtQuick 2.15
import "../../../utils"

// Column titles of the network device list; `widths` are the columns' shares of the list width.
Rectangle {
    id: header

    readonly property var widths: [0.3, 0.3, 0.3]
    readonly property var titles: [
        texts.txt("TxtDeviceName", "Device name"),
        texts.txt("TxtProductId", "Product Id"),
        texts.txt("TxtSoftwareVersion", "Version")
    ]

    height: design.misc.listViewHeader.height
    color: design.misc.listViewHeader.backgroundColor

    Translator {
        id: texts
        translationClassName: "Tavrin.Merivane.App.NetworkDeviceListViewHeader"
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
