import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC

// A list entry of the settings lists: black text, marked while highlighted.
QQC.ItemDelegate {
    id: item

    property string textModel: typeof modelData !== "undefined" ? String(modelData) : ""

    width: 1000
    height: 50

    contentItem: Text {
        text: item.textModel
        color: "black"
        font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
        font.pointSize: design.misc.listItem.fontSize
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 40
        visible: item.highlighted
        color: design.colors.markedListItemBackground
    }
}
