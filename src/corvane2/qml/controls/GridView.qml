import QtQuick 2.15

GridView {
    id: root

    property alias showScrollBar: scrollBar.visible

    clip: true

    ScrollBar {
        id: scrollBar
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        position: root.visibleArea.yPosition
        pageSize: root.visibleArea.heightRatio
        active: root.moving
    }
}
