import QtQuick 2.15
import forms 1.0 as Forms
import controls 1.0 as Controls

// A thumbnail cell: the picture, its name in up to two lines below and a key in its corner.
Rectangle {
    id: form

    property alias picture: picture
    property alias label: label
    property alias keyOverlay: keyOverlay
    property int state3: 0 // 0 normal, 1 focused, 2 active

    readonly property QtObject _style: design.misc.thumbnailItem

    color: state3 === 2 ? _style.backgroundColor.active
                        : (state3 === 1 ? _style.backgroundColor.inactive : _style.backgroundColor.normal)
    radius: _style.cornerRadius

    Image {
        id: picture
        anchors {
            left: parent.left; right: parent.right; top: parent.top; bottom: label.top
            margins: form._style.borderMargin
        }
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
        Controls.WaitingAnimation {
            anchors.centerIn: parent
            visible: picture.status === Image.Loading
        }
        Forms.ThumbnailKeyOverlay {
            id: keyOverlay
            overlayMargins: 6
            overlayFontPixelSize: Math.max(10, form._style.fontSize - 2)
        }
    }
    Text {
        id: label
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
        height: 40
        maximumLineCount: 2
        wrapMode: Text.WrapAnywhere
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: form.state3 === 2 ? form._style.textColor.active : form._style.textColor.normal
    }
}
