import QtQuick 2.15
import org.freedesktop.gstreamer.GLVideoItem 1.0

// The playback sink of the gallery.
GstGLVideoItem {
    objectName: "VideogalleryItem"
    anchors.fill: parent
    transformOrigin: Item.Center
    visible: true
}
