import QtQuick 2.15

ListView {
    id: root

    property alias showScrollBar: scrollBar.visible

    // Scrolls so that the item is fully visible.
    function ensureItemVisible(index) {
        positionViewAtIndex(index, ListView.Contain)
    }
    // After pending layout, so that a just added item is already there.
    function ensureCurrentItemVisible() {
        _pendingIndex = currentIndex
        _ensureTimer.restart()
    }

    property int _pendingIndex: -1

    clip: true
    spacing: design.controls.listView.itemSpacing
    highlightFollowsCurrentItem: true
    highlightMoveDuration: 500

    Timer {
        id: _ensureTimer
        interval: 1
        onTriggered: root.ensureItemVisible(root._pendingIndex)
    }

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
