import QtQuick 2.15
import QtMultimedia 5.12

// The live video through a video surface.
VideoOutput {
    anchors.fill: parent
    transformOrigin: Item.Center
    source: merivane.videoStreamer ? merivane.videoStreamer.videoSurfaceSink : null
}
