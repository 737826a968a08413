import QtQuick 2.15

// A zoomable page: pinch to zoom about the pinch centre, double click to go back to the page's
// size; the content comes from `delegate`.
FocusScope {
    id: item

    property Component delegate: null
    property bool resetZoomOnDoubleClick: true
    readonly property alias flickable: flick
    property real _startWidth: 0
    property real _startHeight: 0

    signal clicked()
    signal doubleClicked()

    function resetZoom(x, y) {
        resetWidth.to = width
        resetHeight.to = height
        resetAnimation.start()
    }

    Rectangle { anchors.fill: parent; color: "#3E3E3D" }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: item.width
        contentHeight: item.height
        clip: true

        PinchArea {
            width: Math.max(flick.contentWidth, flick.width)
            height: Math.max(flick.contentHeight, flick.height)
            onPinchStarted: {
                item._startWidth = flick.contentWidth
                item._startHeight = flick.contentHeight
            }
            onPinchUpdated: {
                flick.contentX += pinch.previousCenter.x - pinch.center.x
                flick.contentY += pinch.previousCenter.y - pinch.center.y
                flick.resizeContent(item._startWidth * pinch.scale, item._startHeight * pinch.scale,
                                    pinch.center)
            }
            onPinchFinished: {
                if (flick.contentWidth < item.width || flick.contentHeight < item.height)
                    item.resetZoom(pinch.center.x, pinch.center.y)
                else
                    flick.returnToBounds()
            }
            Loader {
                anchors.fill: parent
                sourceComponent: item.delegate
            }
            MouseArea {
                anchors.fill: parent
                onClicked: item.clicked()
                onDoubleClicked: {
                    if (item.resetZoomOnDoubleClick)
                        item.resetZoom(mouse.x, mouse.y)
                    item.doubleClicked()
                }
            }
        }
    }
    ParallelAnimation {
        id: resetAnimation
        NumberAnimation {
            id: resetWidth; target: flick; property: "contentWidth"; duration: 200
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            id: resetHeight; target: flick; property: "contentHeight"; duration: 200
            easing.type: Easing.InOutQuad
        }
        onFinished: flick.returnToBounds()
    }
}
