import QtQuick 2.15

// One box of the pop-up area: a red, white-framed rectangle with an icon over its texts.
Rectangle {
    id: box

    property url iconSource
    property int iconSize: 48
    default property alias texts: textColumn.data
    property bool tappable: false

    signal tapped()

    color: "transparent"
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined

    Rectangle {
        anchors.fill: parent
        color: design.colors.backgroundRed
        opacity: 0.75
        border.color: "white"
        border.width: 5
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 20
        spacing: 4
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: box.iconSize
            height: box.iconSize
            source: box.iconSource
        }
        Column {
            id: textColumn
            width: parent.width
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: box.tappable
        onClicked: box.tapped()
    }
}
