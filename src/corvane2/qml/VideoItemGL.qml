import QtQuick 2.15
import org.freedesktop.gstreamer.GLVideoItem 1.0

// The live video's sink on the main screen.
GstGLVideoItem {
    objectName: "videoItem"
    anchors.fill: parent
    transformOrigin: Item.Center
}
