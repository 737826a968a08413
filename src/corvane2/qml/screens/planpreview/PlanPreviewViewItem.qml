import QtQuick 2.15
import Tavrin.UiTools 1.0

// One page of the preview: the page's picture, as large as fits, its proportions kept.
Item {
    id: page

    property string source: ""
    property bool zoomed: false
    readonly property alias status: picture.status

    function resetZoom() { zoomed = false }

    UrlHelper { id: urls }

    Rectangle { anchors.fill: parent; color: "#5A5A5A" }
    // The sheet of paper under the page's drawing.
    Rectangle {
        anchors.centerIn: picture
        width: picture.paintedWidth
        height: picture.paintedHeight
        color: "white"
    }
    Image {
        id: picture
        objectName: "planPage"
        anchors.fill: parent
        anchors.margins: 10
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
        sourceSize.width: width
        sourceSize.height: height
        source: page.source === "" ? "" : urls.fromLocalFile(page.source)
    }
}
