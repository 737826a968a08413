import QtQuick 2.15
import QtMultimedia 5.12

// Playback through a video surface.
VideoOutput {
    anchors.fill: parent
    transformOrigin: Item.Center
    source: merivane.videoPlayer ? merivane.videoPlayer.videoSurfaceSink : null
}
