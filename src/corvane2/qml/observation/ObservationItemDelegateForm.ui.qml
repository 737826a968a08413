import QtQuick 2.15

// One parameter row of the observation entry: caption on the left, the control on the right and
// a trailing area for the photo delete button; the measurement column stays free.
Item {
    id: form

    property alias captionBackground: captionBackground
    property alias captionText: captionText
    property alias photoIcon: photoIcon
    property alias separator: separator
    property alias controlArea: controlArea
    property alias controlBackground: controlBackground
    property alias trailingArea: trailingArea
    property int trailingWidth: 0
    property int measurementColumnWidth: 50

    Item {
        id: halves
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width - form.trailingWidth - form.measurementColumnWidth

        Rectangle {
            id: captionBackground
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: parent.width / 2
            Image {
                id: photoIcon
                anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
                width: visible ? 28 : 0
                height: 28
                fillMode: Image.PreserveAspectFit
                visible: false
            }
            Text {
                id: captionText
                objectName: "rowCaption"
                anchors {
                    left: photoIcon.right; leftMargin: 8; right: parent.right; rightMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.Wrap
                font.pixelSize: 20
            }
        }
        Rectangle {
            id: controlBackground
            anchors {
                left: captionBackground.right; right: parent.right; top: parent.top
                bottom: parent.bottom
            }
            Item {
                id: controlArea
                anchors { fill: parent; margins: 4 }
            }
        }
        Rectangle {
            id: separator
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: "#131313"
        }
    }
    Item {
        id: trailingArea
        anchors { left: halves.right; top: parent.top; bottom: parent.bottom }
        width: form.trailingWidth
    }
}
