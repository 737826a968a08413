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
    // The zoom going back: the content point (x, y) stays where it is shown while the content
    // shrinks from the size it had to the item's.
    property real _resetProgress: 0
    property var _resetFrom: null

    signal clicked()
    signal doubleClicked()

    function resetZoom(x, y) {
        resetAnimation.stop()
        _resetFrom = { width: flick.contentWidth, height: flick.contentHeight, x: x, y: y,
                       viewX: x - flick.contentX, viewY: y - flick.contentY }
        _resetProgress = 0
        resetAnimation.start()
    }

    on_ResetProgressChanged: {
        var from = _resetFrom
        if (!from || from.width <= 0 || from.height <= 0)
            return
        var w = from.width + (width - from.width) * _resetProgress
        var h = from.height + (height - from.height) * _resetProgress
        flick.contentWidth = w
        flick.contentHeight = h
        flick.contentX = from.x * w / from.width - from.viewX
        flick.contentY = from.y * h / from.height - from.viewY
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
    NumberAnimation {
        id: resetAnimation
        target: item
        property: "_resetProgress"
        from: 0
        to: 1
        duration: 200
        easing.type: Easing.InOutQuad
        onFinished: flick.returnToBounds()
    }
}
