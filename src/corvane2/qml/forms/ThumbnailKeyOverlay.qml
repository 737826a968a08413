import QtQuick 2.15

// Key label in the bottom right corner of a thumbnail.
Rectangle {
    id: root

    property string text
    property int overlayMargins: 4
    property int overlayFontPixelSize: 10

    visible: text !== ""
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.margins: overlayMargins
    color: "#B0000000"
    radius: 3
    width: label.implicitWidth + 10
    height: label.implicitHeight + 4

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.parent ? root.parent.width - 10 : implicitWidth)
        color: "white"
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        font.family: font_SemiBold.name
        font.pixelSize: root.overlayFontPixelSize
        text: root.text
    }
}
