import QtQuick 2.15

// One day cell big button of the calendar's bars and keypad.
Rectangle {
    id: root

    property alias iconSource: icon.source
    property alias label: labelText
    property bool selected: false
    property real cellWidth: 80
    property real cellHeight: 80 * 0.7639320225
    signal clicked()

    readonly property real _fibo62: 0.6180339887
    readonly property real _fibo38: 1 - _fibo62

    width: cellWidth
    height: cellHeight
    color: mouseArea.pressed ? design.colors.backgroundGrey
                             : selected ? design.colors.markedListItemBackground
                                        : design.colors.backgroundClearGrey

    Image {
        id: icon
        anchors.centerIn: parent
        scale: root._fibo62
    }
    Text {
        id: labelText
        anchors.centerIn: parent
        font.bold: true
        font.pixelSize: Math.max(1, root.height * root._fibo38)
        color: root.selected ? design.colors.backgroundDark : design.colors.white
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
