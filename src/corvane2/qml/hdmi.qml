import QtQuick 2.15
import QtQuick.Window 2.15
import org.freedesktop.gstreamer.GLVideoItem 1.0

// The window on the second screen: the live video or a mirror of the main window.
Window {
    id: hdmiWindow

    property var mirrorSource: undefined
    readonly property int hdmiState: Velk.setting ? Velk.setting.hdmiState : 0

    function setSourceRectangle(sourceRectangle) {
        // Bound, not set once: the window is given its full-screen height only after start-up
        // has made this call, and a width taken then would stay 0.
        shaderEffectHdmi.width = Qt.binding(function() {
            return sourceRectangle.height > 0
                    ? shaderEffectHdmi.height * sourceRectangle.width / sourceRectangle.height : 0
        })
        mirrorSource = sourceRectangle
    }

    color: "black"

    onHdmiStateChanged: {
        console.log("hdmi change to " + hdmiState + " connection source is " + mirrorSource)
        // The mirror stays black after becoming visible unless its source is set again.
        shaderEffectHdmi.source = undefined
        shaderEffectHdmi.source = Qt.binding(function() { return hdmiWindow.mirrorSource })
    }

    ShaderEffect {
        id: shaderEffectHdmi
        objectName: "shaderEffectHdmi"
        property var source: hdmiWindow.mirrorSource
        anchors.centerIn: parent
        height: parent.height
        width: parent.width
        visible: hdmiWindow.hdmiState === 2
    }

    GstGLVideoItem {
        id: videoItemHdmi
        objectName: "videoItemHdmi"
        anchors.fill: parent
        visible: hdmiWindow.hdmiState === 1
    }
}
