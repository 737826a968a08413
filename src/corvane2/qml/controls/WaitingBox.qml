import QtQuick 2.15
import utils 1.0

// The application-wide modal waiting box; it returns to its defaults whenever it hides.
Item {
    id: root

    property string textTitle: translator.txt("TxtWaiting", "Waiting ...")
    property bool cancelButtonEnabled: false
    property bool rotationAnimationEnabled: true
    property int progressValue: 0
    property int widthBox: 500
    property int heightBox: 260
    signal boxClosed()

    function _restoreDefaults() {
        textTitle = Qt.binding(function() { return translator.txt("TxtWaiting", "Waiting ...") })
        cancelButtonEnabled = false
        rotationAnimationEnabled = true
        progressValue = 0
        widthBox = 500
        heightBox = 260
    }

    anchors.fill: parent
    onVisibleChanged: {
        if (!visible)
            _restoreDefaults()
    }

    Translator {
        id: translator
        translationClassName: "Tavrin.Merivane.App.WaitingBox"
    }

    Rectangle {
        anchors.fill: parent
        color: design.controls.transparentCover.backgroundColor
        opacity: 0.5
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: box
        objectName: "box"
        anchors.centerIn: parent
        width: root.widthBox
        height: root.heightBox
        color: design.colors.headerBackground

        Image {
            id: wheel
            objectName: "wheel"
            anchors.centerIn: parent
            visible: root.rotationAnimationEnabled
            source: design.controls.waitingAnimation.image
            RotationAnimation on rotation {
                from: 0
                to: 360
                duration: 1500
                loops: Animation.Infinite
                running: wheel.visible && root.visible
            }
        }
        Text {
            objectName: "progressLine"
            anchors.top: wheel.bottom
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: box.width - 40
            visible: root.rotationAnimationEnabled && root.progressValue > 0
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: 16
            color: design.colors.headerText
            text: translator.msg("txtProgressLabel", "Progress: ") + root.progressValue + "%"
        }

        Rectangle {
            id: bar
            objectName: "progressBar"
            visible: !root.rotationAnimationEnabled
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            height: 40
            implicitWidth: 200
            implicitHeight: 24
            radius: 2
            color: design.colors.backgroundVeryClearGrey
            border.width: 1
            border.color: design.colors.backgroundClearGrey
            Rectangle {
                height: parent.height
                width: parent.width * Math.max(0, Math.min(100, root.progressValue)) / 100
                color: design.colors.green
                border.color: design.colors.black
                radius: 2
            }
            Text {
                anchors.centerIn: parent
                font.pixelSize: 16
                text: root.progressValue + "%"
            }
        }

        Text {
            objectName: "title"
            anchors.bottom: root.rotationAnimationEnabled ? wheel.top : bar.top
            anchors.bottomMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: box.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.bold: true
            font.pixelSize: 16
            color: design.colors.headerText
            text: root.textTitle
        }

        Rectangle {
            objectName: "cancelButton"
            visible: root.cancelButtonEnabled
            width: 64
            height: 64
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 20
            color: design.colors.backgroundClearGrey
            Image {
                anchors.fill: parent
                source: cancelArea.pressed ? design.icons.cancel.active : design.icons.cancel.enabled
            }
            MouseArea {
                id: cancelArea
                anchors.fill: parent
                onClicked: {
                    root.boxClosed()
                    root.visible = false
                }
            }
        }
    }
}
