import QtQuick 2.15
import velk.screens 1.0
import "DashboardMenuLogic.js" as Logic

// A section header of the menu: a white text, or an icon instead, over a line as wide as the
// header.
Item {
    id: section

    property string text: ""
    property url icon
    property bool textVisible: false

    Text {
        objectName: "sectionText"
        anchors.fill: parent
        anchors.bottomMargin: 12
        visible: section.textVisible
        text: section.text
        color: "white"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignBottom
        font.family: typeof font_SemiBold !== "undefined" ? font_SemiBold.name : "DejaVu Sans"
        font.pointSize: design.misc.button.fontSize + 4
        font.bold: true
        elide: Text.ElideRight
    }
    Image {
        anchors.centerIn: parent
        visible: !section.textVisible
        source: section.icon
    }
    Image {
        objectName: "sectionLine"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: 4
        source: Logic.sectionLine(section.width, Raster.rasterSize, design.misc.menuSection)
    }
}
