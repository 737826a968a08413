import QtQuick 2.15

// The part types of the node template; opening widens it, a tap picks a type.
Rectangle {
    id: selector

    property bool expanded: false
    property real headerHeight: 50
    property color columnSeparatorColor: "black"
    property real columnSeparatorWidth: 1
    property var optionsModel: null
    signal optionSelected(string partCode)

    width: expanded ? 220 : 0
    opacity: expanded ? 1 : 0
    visible: width > 0
    clip: true
    color: design.colors.backgroundClearGrey

    Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    Behavior on opacity { NumberAnimation { duration: 120 } }

    Column {
        width: 220
        Repeater {
            model: selector.optionsModel
            Rectangle {
                objectName: "partType_" + model.partCode
                width: 220
                height: Math.max(36, selector.headerHeight - 8)
                color: mouseArea.pressed ? design.colors.green : "transparent"
                Text {
                    anchors { fill: parent; leftMargin: 12 }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: model.partLabel !== "" ? model.partLabel : model.partCode
                    color: design.colors.white
                    font.pixelSize: design.misc.listItem.fontPixelSize * 0.7
                }
                MouseArea {
                    id: mouseArea
                    anchors.fill: parent
                    onClicked: selector.optionSelected(model.partCode)
                }
            }
        }
    }
    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: selector.columnSeparatorWidth
        color: selector.columnSeparatorColor
    }
}
